// The one platform context: the director, the asset catalog, the services, the trace, the
// clock and the run's random source. A host builds it at start and installs it; tests can
// install their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/director.h"
#include "platform/core/trace.h"

namespace platform {

class StoredSettings;
class SoundPlayer;
class AdBridge;

// Measures a line of text; installed by a host that can rasterise fonts.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& font, float size, const std::string& text) = 0;
};

class Context {
public:
    struct Parts {
        std::unique_ptr<AssetCatalog> assets;
        std::unique_ptr<StoredSettings> settings;
        std::unique_ptr<SoundPlayer> sound;
        std::unique_ptr<AdBridge> ads;
        std::unique_ptr<Trace> trace;  // null: no trace
        std::uint64_t seed = 0;
        // Where debug lines go besides the trace (the desktop prints them); may be empty.
        std::function<void(const std::string&)> log_sink;
    };

    explicit Context(Parts parts);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Director& director() { return *m_director; }
    AssetCatalog& assets() { return *m_parts.assets; }
    StoredSettings& settings() { return *m_parts.settings; }
    SoundPlayer& sound() { return *m_parts.sound; }
    AdBridge& ads() { return *m_parts.ads; }
    Trace& trace() { return *m_parts.trace; }

    // Virtual seconds since launch; the host advances it.
    double now() const { return m_now; }
    void set_now(double seconds) { m_now = seconds; }

    std::uint64_t seed() const { return m_parts.seed; }
    // A fresh seed for one consumer (a particle system, a transition), drawn from the run's
    // seed in a fixed order so that the same run gives the same values.
    std::uint64_t next_seed() { return m_seeds(); }

    TextMeasurer* text_measurer() const { return m_measurer; }
    void set_text_measurer(TextMeasurer* measurer) { m_measurer = measurer; }

    const std::function<void(const std::string&)>& log_sink() const { return m_parts.log_sink; }

private:
    Parts m_parts;
    std::unique_ptr<Director> m_director;
    double m_now = 0.0;
    std::mt19937_64 m_seeds;
    TextMeasurer* m_measurer = nullptr;
};

// The installed context. Calling it with none installed is a programming error (it aborts with
// a message naming the missing install).
Context& context();
void install_context(Context* context);  // nullptr uninstalls
// The installed context or nullptr, for code that may run before a host has installed one.
Context* installed_context();

}  // namespace platform
