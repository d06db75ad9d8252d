#include "platform/sdl/renderer_choice.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform::sdl {

namespace {

// Lower case; the old swrast driver calls itself "Software Rasterizer".
constexpr std::array<std::string_view, 4> kCpuRasterisers{"llvmpipe", "softpipe", "swrast",
                                                          "software rasterizer"};
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the GL headers
constexpr std::size_t kMaxAnswerBytes = 256;

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// In the child: the GL_RENDERER string of a context made for a hidden 1 x 1 window; empty when
// there is none.
std::string probe_gl_renderer() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
    std::string name;
    if (SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GL_CreateContext(window) != nullptr) {
            using GetString = const unsigned char* (*)(unsigned);
            auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            if (get_string != nullptr) {
                if (const unsigned char* text = get_string(kGlRenderer))
                    name = reinterpret_cast<const char*>(text);
            }
        }
    }
    return name.substr(0, kMaxAnswerBytes);
}

}  // namespace

bool is_cpu_rasteriser(std::string_view gl_renderer) {
    const std::string name = lower(gl_renderer);
    return std::any_of(kCpuRasterisers.begin(), kCpuRasterisers.end(), [&](std::string_view rasteriser) {
        return name.find(rasteriser) != std::string::npos;
    });
}

RendererChoice choice_for(std::string_view gl_renderer) {
    if (gl_renderer.empty()) return {false, "no OpenGL renderer name to judge by"};
    const std::string name(gl_renderer);
    if (is_cpu_rasteriser(gl_renderer)) return {true, "OpenGL here is " + name + ", a CPU rasteriser"};
    return {false, "OpenGL here is " + name};
}

RendererProbe::RendererProbe() {
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver != nullptr && *driver != '\0') {
        m_choice = {SDL_strcasecmp(driver, "software") == 0, std::string("SDL_RENDER_DRIVER=") + driver};
        m_decided = true;
        return;
    }
    // A bare console has a single display device to share; there the GPU is real anyway.
    if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
        m_choice = {false, "no desktop session to ask OpenGL in"};
        m_decided = true;
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_child = ::fork();
    if (m_child == 0) {
        ::close(fds[0]);
        const std::string name = probe_gl_renderer();
        const ssize_t written = ::write(fds[1], name.data(), name.size());
        // No clean-up: the process ends here, and SDL's and GL's exit work belongs to the parent.
        ::_exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    if (m_child < 0) {
        ::close(fds[0]);
        return;
    }
    m_answer = fds[0];
}

RendererProbe::~RendererProbe() {
    if (m_answer >= 0) ::close(m_answer);
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
}

const RendererChoice& RendererProbe::choice() {
    if (m_decided) return m_choice;
    m_decided = true;
    std::string answer;
    bool finished = false;
    if (m_answer >= 0) {
        pollfd ready{m_answer, POLLIN, 0};
        char buffer[kMaxAnswerBytes];
        while (::poll(&ready, 1, kTimeoutMilliseconds) > 0) {
            const ssize_t got = ::read(m_answer, buffer, sizeof buffer);
            if (got <= 0) {
                finished = got == 0;
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(m_answer);
        m_answer = -1;
    }
    if (m_child > 0) {
        if (!finished) ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
        m_child = -1;
    }
    m_choice = finished ? choice_for(answer) : RendererChoice{false, "the OpenGL probe gave no answer"};
    return m_choice;
}

}  // namespace platform::sdl
