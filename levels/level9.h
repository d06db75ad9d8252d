// Level 9: the level design with level 9's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level9 : public LevelScene {
public:
    Level9();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
