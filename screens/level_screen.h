// The level selection: the ten level pictures in a row, two on screen at a time, a next and a
// previous arrow that slide the row by one picture (see carousel.h), and a home button. A tap
// on a picture opens that level; no level is locked. Every build asks for a full-screen
// advertisement.
#pragma once

#include <array>
#include <memory>

#include "platform/core/layer.h"
#include "platform/core/touch.h"
#include "platform/core/types.h"
#include "screens/carousel.h"

namespace platform {
class Sprite;
}

class Level_screen : public platform::Layer {
public:
    Level_screen() : platform::Layer("Level_screen") {}
    ~Level_screen() override;

    static std::unique_ptr<platform::Scene> createScene();

    void on_enter() override;
    bool setup() override;
    virtual bool on_touch_began(const platform::Touch& touch);
    virtual void on_touch_moved(const platform::Touch& touch);
    virtual void on_touch_ended(const platform::Touch& touch);

    // One-shot callbacks that re-arm an arrow; the elapsed time they are given is not used.
    void nextEnabled(float dt);
    void prevEnabled(float dt);

private:
    void carousel_step(carousel::Press press);
    platform::Sprite* arrow_node(carousel::Arrow arrow) const;
    void open_level(int levelNumber);

    platform::Size visibleSize{};
    float designScaleX = 0.0f;
    float designScaleY = 0.0f;
    platform::Sprite* background = nullptr;
    platform::Sprite* homeButton = nullptr;
    platform::Sprite* nextArrow = nullptr;
    platform::Sprite* prevArrow = nullptr;
    std::array<platform::Sprite*, carousel::kPictureCount> levelPicture{};
    float nextArmed = 0.0f;  // 1.0 while the arrow takes a tap
    float prevArmed = 0.0f;
    int carouselIndex = 0;                             // never set at set-up: every visit starts at 0
    platform::TouchListener* touchListener = nullptr;  // owned by the dispatcher
};
