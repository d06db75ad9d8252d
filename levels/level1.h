// Level 1: the level design with level 1's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level1 : public LevelScene {
public:
    Level1();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
