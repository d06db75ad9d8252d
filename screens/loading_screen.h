// Placeholder until the screen is built: a scene holding an empty LoadingScreen layer.
#pragma once

#include <memory>

#include "platform/core/layer.h"

class LoadingScreen : public platform::Layer {
public:
    LoadingScreen() : platform::Layer("LoadingScreen") {}
    static std::unique_ptr<platform::Scene> createScene();
};
