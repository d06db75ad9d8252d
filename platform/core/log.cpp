#include "platform/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/core/context.h"

namespace platform {

namespace {

bool g_verbose = false;
std::vector<std::string>* g_early_errors = nullptr;

std::string vformat(const char* fmt, std::va_list args) {
    std::va_list copy;
    // Each vsnprintf call uses up the list it is given, so measuring runs on a copy and args stays
    // fresh for the writing pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Negative means a formatting failure, zero an empty result; both return an empty string.
    if (needed <= 0) return {};
    // The extra byte holds the terminator: "%02d" with 7 needs 2, so the buffer is 3 and the
    // string keeps 2.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

}  // namespace

std::string format(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    return text;
}

void log(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    Context& ctx = context();
    ctx.trace().emit("log", {{"text", text}});
    if (ctx.log_sink()) ctx.log_sink()(text);
}

void set_verbose(bool on) { g_verbose = on; }

bool verbose() { return g_verbose; }

void print_if_verbose(const std::string& line) {
    if (!g_verbose) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void note(const std::string& text) {
    Context* ctx = installed_context();
    if (ctx != nullptr && ctx->log_sink()) ctx->log_sink()(text);
}

EarlyErrors::EarlyErrors() { g_early_errors = &m_texts; }

EarlyErrors::~EarlyErrors() {
    if (g_early_errors == &m_texts) g_early_errors = nullptr;
}

std::vector<std::string> EarlyErrors::take() {
    if (g_early_errors == &m_texts) g_early_errors = nullptr;
    return std::move(m_texts);
}

void report_error(const std::string& text) {
    // Settings are loaded before the host installs the context; their faults still get a line.
    if (Context* ctx = installed_context()) {
        ctx->trace().emit("error", {{"text", text}});
    } else if (g_early_errors != nullptr) {
        g_early_errors->push_back(text);
    }
    std::fprintf(stderr, "frostmere: error: %s\n", text.c_str());
}

void report_warning(const std::string& text) {
    std::fprintf(stderr, "frostmere: warning: %s\n", text.c_str());
}

}  // namespace platform
