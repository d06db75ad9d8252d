// Timed actions that animate a node: the building blocks (move, scale, jump, fade, show, hide,
// frame animation), the combinators (sequence, repeat forever, easing) and their factories.
//
// An action is owned by the node it runs on (Node::run_action) and dies with it. Time only
// moves when the node's scene is updated, so actions run on the platform's clock, never the
// wall clock.
#pragma once

#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/types.h"

namespace platform {

class Node;

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its target and captures start values (a fade-in reads the
    // opacity the node has now, a scale-to the scale it has now). Called again when a
    // sequence or a repeat reaches this action anew.
    virtual void start(Node* target) = 0;

    // Advances by dt seconds and returns the part of dt it did not use: 0 while still running,
    // the overshoot once it has finished, so that a sequence hands it on without drift.
    virtual float step(float dt) = 0;

    virtual bool done() const = 0;

    // Seconds from start to end; infinity for an action that never ends.
    virtual float duration() const = 0;

    static constexpr float kForever = std::numeric_limits<float>::infinity();
};

using ActionPtr = std::unique_ptr<Action>;

namespace actions {

ActionPtr move_to(float seconds, Vec2 target);
ActionPtr move_by(float seconds, Vec2 delta);
ActionPtr scale_to(float seconds, float scale);
ActionPtr scale_to(float seconds, float scale_x, float scale_y);
// Hops `jumps` times along the straight line to `target`, each hop `height` points high.
ActionPtr jump_to(float seconds, Vec2 target, float height, int jumps);
// Fades from the opacity the node has when the fade begins up to 255.
ActionPtr fade_in(float seconds);
ActionPtr delay(float seconds);
ActionPtr show();
ActionPtr hide();
// Shows each image in turn for `seconds_per_frame`; the target must be a Sprite.
ActionPtr animate(std::vector<std::string> frames, float seconds_per_frame);

ActionPtr sequence(std::vector<ActionPtr> steps);
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> steps;
    steps.reserve(1 + sizeof...(rest));
    steps.push_back(std::move(first));
    (steps.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(steps));
}
ActionPtr repeat_forever(ActionPtr inner);

ActionPtr ease_back_out(ActionPtr inner);
ActionPtr ease_back_in_out(ActionPtr inner);
ActionPtr ease_bounce_in_out(ActionPtr inner);

}  // namespace actions
}  // namespace platform
