// Level 10: the level design with level 10's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level10 : public LevelScene {
public:
    Level10();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
