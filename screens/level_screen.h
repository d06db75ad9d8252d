// Placeholder until the screen is built: a scene holding an empty Level_screen layer.
#pragma once

#include <memory>

#include "platform/core/layer.h"

class Level_screen : public platform::Layer {
public:
    Level_screen() : platform::Layer("Level_screen") {}
    static std::unique_ptr<platform::Scene> createScene();
};
