// A platform context for one test, with its trace captured in memory.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace platform::testing {

// Gives a test its own platform: TestContext builds a Context, installs it as the current one and
// catches its trace in a string, while TempFolder supplies a place for files. Events arrive as
// lines of JSON, which lines() splits and events() parses. Destruction installs null whatever is
// current, so a second TestContext must be built after the first is gone.
class TestContext {
public:
    explicit TestContext(Context::Parts parts = {}) {
        // Replaces any trace the caller passed in. The clock falls back to 0.0 because events may
        // be traced while the Context is still being built and m_context is null.
        parts.trace =
            std::make_unique<StreamTrace>(m_out, [this] { return m_context ? m_context->now() : 0.0; });
        m_context = std::make_unique<Context>(std::move(parts));
        install_context(m_context.get());
    }
    ~TestContext() {
        m_context.reset();
        install_context(nullptr);
    }

    Context& operator*() { return *m_context; }
    Context* operator->() { return m_context.get(); }

    // The trace so far, one string per line.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        // Reads a copy, so the trace is not used up and every call starts from the beginning.
        std::istringstream in(m_out.str());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    std::vector<nlohmann::json> events(const std::string& ev = "") const {
        std::vector<nlohmann::json> result;
        for (const std::string& line : lines()) {
            auto event = nlohmann::json::parse(line);
            // An empty name returns all events.
            if (ev.empty() || event["ev"] == ev) result.push_back(std::move(event));
        }
        return result;
    }

private:
    // Declared before the context so that it outlives it and can take events until the end.
    std::ostringstream m_out;
    std::unique_ptr<Context> m_context;
};

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostmere-test-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so pattern holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without a filesystem exception, which must
        // not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace platform::testing
