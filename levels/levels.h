// The ten level classes by number, for the screens that open a level by its number.
#pragma once

#include <memory>

#include "platform/core/layer.h"

using SceneFactory = std::unique_ptr<platform::Scene> (*)();

// The createScene of level n (1..10), or nullptr for a number with no level class.
SceneFactory level_scene_factory(int levelNumber);
