// Level 8: the level design with level 8's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level8 : public LevelScene {
public:
    Level8();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
