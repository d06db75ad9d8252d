/*
 * Maps a level number to its scene factory or content record through one constant table. Both
 * public lookups go through entry(), which handles the range check, so they agree on which numbers
 * exist. Finding a factory does not create a scene.
 */
#include "levels/levels.h"

#include <array>

#include "levels/level1.h"
#include "levels/level10.h"
#include "levels/level2.h"
#include "levels/level3.h"
#include "levels/level4.h"
#include "levels/level5.h"
#include "levels/level6.h"
#include "levels/level7.h"
#include "levels/level8.h"
#include "levels/level9.h"

namespace {

// Each row needs both pointers: raising kLevelCount without adding a row leaves null ones that
// entry() does not detect.
struct LevelEntry {
    SceneFactory createScene;
    const LevelContent& (*record)();
};

// Entry n-1 is level n.
constexpr std::array<LevelEntry, kLevelCount> kLevels{{
    {&Level1::createScene, &Level1::record},
    {&Level2::createScene, &Level2::record},
    {&Level3::createScene, &Level3::record},
    {&Level4::createScene, &Level4::record},
    {&Level5::createScene, &Level5::record},
    {&Level6::createScene, &Level6::record},
    {&Level7::createScene, &Level7::record},
    {&Level8::createScene, &Level8::record},
    {&Level9::createScene, &Level9::record},
    {&Level10::createScene, &Level10::record},
}};

// Checks the range before subtracting: 10 gives index 9, while 0 and 11 give nullptr.
const LevelEntry* entry(int levelNumber) {
    if (levelNumber < 1 || levelNumber > kLevelCount) return nullptr;
    return &kLevels[static_cast<std::size_t>(levelNumber - 1)];
}

}  // namespace

SceneFactory level_scene_factory(int levelNumber) {
    const LevelEntry* e = entry(levelNumber);
    return e != nullptr ? e->createScene : nullptr;
}

const LevelContent* level_content(int levelNumber) {
    const LevelEntry* e = entry(levelNumber);
    // Calls the stored function, then takes the address of the record it returns.
    return e != nullptr ? &e->record() : nullptr;
}
