// The shared scale animations of the game's buttons, and the mean design scale they use.
#pragma once

#include "platform/action/action.h"

namespace platform {
class Node;
}

// (designScaleX + designScaleY) / 2: the unit of the level's animation scale factors.
float meanDesignScale(float designScaleX, float designScaleY);

// Grows the node to 1.2 times the mean design scale and back to it, 0.1 s each; the node ends at
// the uniform scale meanDesignScale whatever its scale was. Stops nothing that runs.
void buttonBounce(platform::Node* node, float designScaleX, float designScaleY);

// Squashes the node in x, then y, twice, holding the last squash for one step, then returns it
// to its design scale: six steps of 0.1 s. Stops nothing that runs.
platform::ActionPtr buttonSquashAction(float designScaleX, float designScaleY);
void buttonSquash(platform::Node* node, float designScaleX, float designScaleY);
