// A platform context for unit tests: a trace kept in memory, assets in a fresh temporary folder,
// and helpers to write PNG headers and to run frames of exactly 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/director.h"
#include "platform/core/node.h"
#include "platform/core/trace.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace platform::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

struct TraceEvent {
    std::string event;
    TraceFields fields;
};

class MemoryTrace final : public Trace {
public:
    bool enabled() const override { return true; }
    void emit(std::string_view event, const TraceFields& fields) override {
        events.push_back({std::string(event), fields});
    }
    std::vector<TraceEvent> of(std::string_view event) const {
        std::vector<TraceEvent> out;
        for (const auto& e : events) {
            if (e.event == event) out.push_back(e);
        }
        return out;
    }
    std::vector<TraceEvent> events;
};

// The bytes of a PNG file up to the end of its IHDR chunk, which is all the core reads.
inline std::vector<std::uint8_t> png_header(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    for (std::uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth, colour, ..., CRC
    return b;
}

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "frostmere-core-" + std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised tests have slashes in their names
        }
        m_root = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        Context::Parts parts;
        auto trace = std::make_unique<MemoryTrace>();
        m_trace = trace.get();
        parts.trace = std::move(trace);
        parts.assets = std::make_unique<AssetCatalog>(m_root);
        parts.seed = 7;
        m_context = std::make_unique<Context>(std::move(parts));
        install_context(m_context.get());
    }
    ~CoreTest() override {
        m_context.reset();
        install_context(nullptr);
        std::filesystem::remove_all(m_root);
    }

    void write_file(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write_png(const std::string& relative, std::uint32_t w, std::uint32_t h) {
        write_file(relative, png_header(w, h));
    }

    Director& director() { return m_context->director(); }
    MemoryTrace& trace() { return *m_trace; }

    // Frames of the director, as a host runs them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().frame(kFrame);
    }
    // Updates of a tree that no director runs.
    static void updates(Node& node, int n) {
        for (int i = 0; i < n; ++i) node.update_tree(kFrame);
    }

    std::filesystem::path m_root;
    MemoryTrace* m_trace = nullptr;
    std::unique_ptr<Context> m_context;
};

}  // namespace platform::testing
