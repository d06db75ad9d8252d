#include "platform/services/ad_bridge.h"

#include <string>

#include "platform/core/context.h"
#include "platform/core/log.h"

namespace platform {

// Each call is traced as `ad`, and noted for the console; `log` trace events stay the game's own
// lines.

void AdBridge::show_banner(int arg) {
    context().trace().emit("ad", {{"call", "banner-show"}, {"arg", arg}});
    note("ad: show banner (" + std::to_string(arg) + ")");
}

void AdBridge::hide_banner() {
    context().trace().emit("ad", {{"call", "banner-hide"}});
    note("ad: hide banner");
}

void AdBridge::show_fullscreen_admob() {
    context().trace().emit("ad", {{"call", "fullscreen"}, {"network", "AdMob"}});
    note("ad: full-screen advertisement through AdMob");
}

void AdBridge::show_fullscreen_chartboost() {
    context().trace().emit("ad", {{"call", "fullscreen"}, {"network", "Chartboost"}});
    note("ad: full-screen advertisement through Chartboost");
}

}  // namespace platform
