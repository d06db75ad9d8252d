// The first scene of every run: a progress bar that fills in 10 s (it measures time only,
// nothing loads meanwhile), three blinking dots and a percent label, then a fade to the main
// menu. It hides the banner, plays no sound and claims every touch without acting on it.
#pragma once

#include <array>
#include <memory>

#include "platform/core/layer.h"
#include "platform/core/touch.h"

namespace platform {
class Sprite;
class Label;
class ProgressTimer;
}  // namespace platform

class LoadingScreen : public platform::Layer {
public:
    LoadingScreen() : platform::Layer("LoadingScreen") {}
    ~LoadingScreen() override;

    static std::unique_ptr<platform::Scene> createScene();

    bool setup() override;
    virtual bool on_touch_began(const platform::Touch& touch);
    virtual void on_touch_moved(const platform::Touch& touch);
    virtual void on_touch_ended(const platform::Touch& touch);

    // Timer callbacks; the elapsed time they are given is not used.
    void loadingProcess(float dt);
    void replaceScreen(float dt);

private:
    float designScaleX = 0.0f;
    float designScaleY = 0.0f;
    platform::Sprite* background = nullptr;
    platform::Sprite* landscape = nullptr;
    std::array<platform::Sprite*, 3> loadingDot{};
    platform::Sprite* barFrame = nullptr;
    platform::ProgressTimer* progressBar = nullptr;
    int loadingPercent = 0;
    platform::Label* percentLabel = nullptr;
};
