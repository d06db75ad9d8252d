// The ten level classes by number, for the screens that open a level by its number and for the
// checks that walk every level's content.
#pragma once

#include <memory>

#include "platform/core/layer.h"

struct LevelContent;

inline constexpr int kLevelCount = 10;

using SceneFactory = std::unique_ptr<platform::Scene> (*)();

// The createScene of level n (1..10), or nullptr for a number with no level class.
SceneFactory level_scene_factory(int levelNumber);

// The constant content record of level n (1..10), or nullptr for a number with no level class.
const LevelContent* level_content(int levelNumber);
