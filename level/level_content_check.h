// Compile-time check of a level's content record: what the types cannot say (real paths,
// durations not negative, scales above zero, partner icons in one slot, the four HUD buttons
// each tested once). Each level asserts it next to its record:
//   static_assert(level_content_problem(kLevel1) == nullptr);
#pragma once

#include "level/design.h"
#include "level/level_content.h"

namespace content_check {

constexpr bool is_path(const char* path) { return path != nullptr && path[0] != '\0'; }

constexpr float distance_x(DesignPoint a, DesignPoint b) { return a.x > b.x ? a.x - b.x : b.x - a.x; }

// The slot (1..5) whose panel point lies nearest to p across.
constexpr int nearest_slot(DesignPoint p) {
    int best = 1;
    for (int s = 2; s <= kSlotCount; ++s) {
        if (distance_x(p, design::iconSlotPos[s - 1]) < distance_x(p, design::iconSlotPos[best - 1]))
            best = s;
    }
    return best;
}

}  // namespace content_check

// The first broken invariant of the record, as a sentence; nullptr when the record is sound.
constexpr const char* level_content_problem(const LevelContent& c) {
    using namespace content_check;
    if (c.levelNumber < 1 || c.levelNumber > 10) return "levelNumber is not 1..10";
    if (!is_path(c.backgroundImage) || !is_path(c.overlayImage)) return "a picture path is empty";
    if (!is_path(c.hintSound) || !is_path(c.nextSound)) return "a sound path is empty";
    for (int k = 1; k <= kObjectCount; ++k) {
        const int i = k - 1;
        if (!is_path(c.objectImage[i])) return "an objectImage path is empty";
        if (c.iconPopDelay[i] < 0 || c.iconHold[i] < 0) return "a duration is negative";
        if (c.iconPopScale[i] <= 0 || c.flyScale[i] <= 0) return "a scale factor is not positive";
        const int slot = k <= kSlotCount ? k : k - kSlotCount;
        if (nearest_slot(c.iconPos[i]) != slot) return "an iconPos is not at its object's slot";
    }
    for (int s = 0; s < kSlotCount; ++s) {
        if (c.iconStartScale[s] <= 0 || c.partnerRevealScale[s] <= 0) return "a scale factor is not positive";
    }
    for (HudButton b : {HudButton::Menu, HudButton::Pause, HudButton::Sound, HudButton::Hint}) {
        int seen = 0;
        for (HudButton t : c.buttonTestOrder) seen += t == b ? 1 : 0;
        if (seen != 1) return "buttonTestOrder does not name each HUD button once";
    }
    return nullptr;
}
