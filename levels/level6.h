// Level 6: the level design with level 6's content.
#pragma once

#include <memory>

#include "level/level_scene.h"

class Level6 : public LevelScene {
public:
    Level6();
    static std::unique_ptr<platform::Scene> createScene();
    // The level's constant record, for the level registry and its checks.
    static const LevelContent& record();
};
