// Level 4: the level design with level 4's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level4 : public LevelScene {
public:
    Level4();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
