// Placeholder until the screen is built: a scene holding an empty HelloWorld layer.
#pragma once

#include <memory>

#include "platform/core/layer.h"

class HelloWorld : public platform::Layer {
public:
    HelloWorld() : platform::Layer("HelloWorld") {}
    static std::unique_ptr<platform::Scene> createScene();
};
