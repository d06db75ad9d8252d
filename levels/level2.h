// Level 2: the level design with level 2's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level2 : public LevelScene {
public:
    Level2();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
