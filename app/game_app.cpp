#include "app/game_app.h"

#include "app/globals.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"
#include "screens/loading_screen.h"

namespace {

constexpr const char* kViewName = "My Game";
constexpr const char* kRunBeforeKey = "isRunMoreThanOnce";
constexpr const char* kHintsKey = "get_Hints";
constexpr int kFirstLaunchHints = 5;

}  // namespace

GameApp::~GameApp() = default;

bool GameApp::launch() {
    auto& director = platform::context().director();
    if (!director.has_view()) director.create_view(kViewName);

    // The loading screen's set-up (its advertising call too) runs before the settings are read.
    director.run_with_scene(LoadingScreen::createScene());

    auto& settings = platform::context().settings();
    if (!settings.get_bool(kRunBeforeKey)) {
        settings.set_bool(kRunBeforeKey, true);
        // A lost or damaged marker beside a stock that reads is no first launch: the player's
        // hints stay. Only a store without a stock gets the first-launch hints.
        if (!settings.find_int(kHintsKey)) settings.set_int(kHintsKey, kFirstLaunchHints);
        settings.flush();
    }
    // No refill on later launches: a stock of 0 stays 0.
    HINTS = settings.get_int(kHintsKey);
    if (HINTS < 0) {
        // The game never stores less than 0: the file is damaged. Play with none; the file keeps
        // its value until the stock changes.
        platform::report_warning(platform::format(
            "the stored hint stock %s=%d is below 0; playing with 0 hints", kHintsKey, HINTS));
        HINTS = 0;
    }
    platform::log("%d", HINTS);
    return true;
}

// Only the music: music paused while muted resumes at volume 0 and stays silent.
void GameApp::background() {
    platform::context().director().stop_animation();
    platform::context().sound().pause_background_music();
}

void GameApp::foreground() {
    platform::context().director().start_animation();
    platform::context().sound().resume_background_music();
}

void GameApp::surface_attributes() {
    // Red, green, blue and alpha 8 bits each, depth 24, stencil 8.
    platform::context().director().set_surface_attributes(platform::SurfaceAttributes{8, 8, 8, 8, 24, 8});
}
