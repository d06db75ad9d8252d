// The two-phase construction of a screen: build the object (every member starts from its
// default initialiser), then run its set-up; a failed set-up yields no screen, and the scene
// built for it then holds no child.
#pragma once

#include <memory>
#include <new>

#include "platform/core/layer.h"

template <class Screen>
std::unique_ptr<Screen> create_screen() {
    std::unique_ptr<Screen> screen(new (std::nothrow) Screen());
    if (!screen || !screen->setup()) return nullptr;
    return screen;
}

// A fresh scene holding one fresh screen of the class, or an empty scene when set-up failed.
template <class Screen>
std::unique_ptr<platform::Scene> create_screen_scene() {
    auto scene = platform::Scene::create();
    if (auto screen = create_screen<Screen>()) scene->add_child(std::move(screen));
    return scene;
}
