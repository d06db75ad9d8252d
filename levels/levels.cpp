#include "levels/levels.h"

SceneFactory level_scene_factory(int /*levelNumber*/) { return nullptr; }
