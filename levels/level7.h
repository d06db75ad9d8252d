// Level 7: the level design with level 7's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level7 : public LevelScene {
public:
    Level7();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
