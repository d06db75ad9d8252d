// Level 3: the level design with level 3's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level3 : public LevelScene {
public:
    Level3();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
