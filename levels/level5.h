// Level 5: the level design with level 5's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level5 : public LevelScene {
public:
    Level5();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
