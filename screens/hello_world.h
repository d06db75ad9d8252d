// The main menu: title art, four looping frame animations, falling snow, and three buttons:
// play (to the level selection), sound (mutes and unmutes the game through `music`) and more
// (a full-screen advertisement). Every build asks for the banner and, with sound on, starts
// the background music that then loops for the rest of the run.
#pragma once

#include <memory>

#include "platform/core/layer.h"
#include "platform/core/touch.h"
#include "platform/core/types.h"

namespace platform {
class Sprite;
class ParticleSystem;
}  // namespace platform

class HelloWorld : public platform::Layer {
public:
    HelloWorld() : platform::Layer("HelloWorld") {}
    ~HelloWorld() override;

    static std::unique_ptr<platform::Scene> createScene();

    void on_enter() override;
    bool setup() override;
    virtual bool on_touch_began(const platform::Touch& touch);
    virtual void on_touch_moved(const platform::Touch& touch);
    virtual void on_touch_ended(const platform::Touch& touch);

    void play_method();
    void sound_method();

private:
    platform::Size visibleSize{};
    float designScaleX = 0.0f;
    float designScaleY = 0.0f;
    platform::Sprite* background = nullptr;
    platform::Sprite* playButton = nullptr;
    platform::Sprite* soundButton = nullptr;
    platform::Sprite* titleUpper = nullptr;
    platform::Sprite* titleLower = nullptr;
    platform::Sprite* santa = nullptr;
    platform::Sprite* tree = nullptr;
    platform::Sprite* light = nullptr;
    platform::Sprite* santaFace = nullptr;
    platform::Sprite* santaHat = nullptr;
    platform::Sprite* moreButton = nullptr;
    platform::ParticleSystem* snowParticle = nullptr;
    platform::TouchListener* touchListener = nullptr;  // owned by the dispatcher
};
