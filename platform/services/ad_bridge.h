// The advertising bridge. There is no advertising network on the desktop or headless: each
// request is logged and traced, which is all the game relies on.
#pragma once

namespace platform {

class AdBridge {
public:
    void show_banner(int arg);
    void hide_banner();
    void show_fullscreen_admob();
    void show_fullscreen_chartboost();
};

}  // namespace platform
