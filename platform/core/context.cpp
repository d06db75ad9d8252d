/*
 * Builds the context from the parts a host supplies and holds the global pointer to it.
 * Construction does not install it; install_context does that, and the pointer does not own its
 * target.
 */
#include "platform/core/context.h"

#include <cstdio>
#include <cstdlib>

#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace platform {

namespace {
Context* g_context = nullptr;
}

Context::Context(Parts parts)
    : m_parts(std::move(parts)), m_director(std::make_unique<Director>()), m_seeds(m_parts.seed) {
    // Every null service is replaced here, because the accessors dereference these pointers
    // unchecked.
    if (!m_parts.trace) m_parts.trace = std::make_unique<Trace>();
    if (!m_parts.assets) m_parts.assets = std::make_unique<AssetCatalog>(".");
    if (!m_parts.settings) m_parts.settings = std::make_unique<StoredSettings>();
    if (!m_parts.sound) m_parts.sound = std::make_unique<SoundPlayer>(std::make_unique<SilentAudio>());
    if (!m_parts.ads) m_parts.ads = std::make_unique<AdBridge>();
}

Context::~Context() {
    // Scenes go first: their nodes may still reach the services while they are released.
    m_director->shutdown();
    // Cleared only after the shutdown, so exit steps can still call context(), and only if no
    // other context has been installed since.
    if (g_context == this) g_context = nullptr;
}

Context& context() {
    if (g_context == nullptr) {
        std::fputs("frostmere: no platform context installed (a host installs one at start)\n", stderr);
        std::abort();
    }
    return *g_context;
}

void install_context(Context* context) { g_context = context; }

Context* installed_context() { return g_context; }

}  // namespace platform
