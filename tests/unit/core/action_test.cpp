/*
 * Checks how actions change a node over time: their length in frames, their end values, and how
 * sequences and repeats pass time on. Some tests drive an action by hand with start and step,
 * which shows the leftover time that step returns. The others hand it to a node with run_action
 * and advance whole frames of 1/60 s, which also covers the order of timers and actions within an
 * update. Exact comparisons are used where an action must land on its target, and tolerances for
 * points on the way.
 */
#include "platform/action/action.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/action/easing.h"
#include "platform/core/sprite.h"

namespace platform {
namespace {

using testing::CoreTest;
using testing::kFrame;

// Each test gets its own sprite, so no action or pose carries over from one to the next.
class ActionTest : public CoreTest {
protected:
    // The files are written before the sprite that loads one of them. Their sizes differ, so a
    // change of image can also be seen in the content size.
    ActionTest() {
        write_png("a.png", 10, 10);
        write_png("b.png", 20, 20);
        write_png("c.png", 30, 30);
        sprite = Sprite::create("a.png");
    }
    std::unique_ptr<Sprite> sprite;
};

// --- timing and end values ------------------------------------------------------------------

struct TimedCase {
    const char* name;
    // A factory rather than a ready action, so each case builds its own just before it runs.
    std::function<ActionPtr()> make;
    int frames;  // frames of 1/60 s until the action has finished
    std::function<void(const Sprite&)> check_end;
};

// Each case must still be running one frame before its end and be gone on the end frame, so an
// action that is a frame early or late fails. The frame count is the duration times 60, for
// example 0.8 s is 48 frames. An instant action such as hide counts as 1, with no updates before
// the last one.
TEST_F(ActionTest, EachActionEndsOnItsFrameWithExactEndValues) {
    const std::vector<TimedCase> cases = {
        {"move_to",
         [] {
             return actions::move_to(1.0f, {100.3f, -50.7f});
         },
         60,
         [](const Sprite& s) {
             EXPECT_EQ(s.position(), (Vec2{100.3f, -50.7f}));
         }},
        {"move_by",
         [] {
             return actions::move_by(0.5f, {5.0f, -5.0f});
         },
         30,
         [](const Sprite& s) {
             // The expected value repeats the sum of start and offset in float, so that it rounds
             // the same way and can be compared exactly.
             EXPECT_EQ(s.position(), (Vec2{10.1f + 5.0f, 10.1f - 5.0f}));
         }},
        {"scale_to uniform", [] { return actions::scale_to(0.1f, 0.37f); }, 6,
         [](const Sprite& s) {
             EXPECT_EQ(s.scale_x(), 0.37f);
             EXPECT_EQ(s.scale_y(), 0.37f);
         }},
        {"scale_to x y", [] { return actions::scale_to(0.1f, 0.7f * 1.3f, 1.3f); }, 6,
         [](const Sprite& s) {
             EXPECT_EQ(s.scale_x(), 0.7f * 1.3f);
             EXPECT_EQ(s.scale_y(), 1.3f);
         }},
        {"jump_to",
         [] {
             return actions::jump_to(1.0f, {400.1f, 300.9f}, 10.0f, 2);
         },
         60,
         [](const Sprite& s) {
             EXPECT_EQ(s.position(), (Vec2{400.1f, 300.9f}));
         }},
        {"fade_in", [] { return actions::fade_in(0.8f); }, 48,
         [](const Sprite& s) { EXPECT_EQ(s.opacity(), 255); }},
        {"delay", [] { return actions::delay(0.25f); }, 15, [](const Sprite&) {}},
        {"hide", [] { return actions::hide(); }, 1, [](const Sprite& s) { EXPECT_FALSE(s.visible()); }},
        {"animate",
         [] {
             // Each of the three images is held for the full 0.4 s, the last one too: 1.2 s or 72
             // frames.
             return actions::animate({"b.png", "c.png", "b.png"}, 0.4f);
         },
         72,
         [](const Sprite& s) {
             EXPECT_EQ(s.image(), "b.png");
             EXPECT_EQ(s.content_size(), (Size{20.0f, 20.0f}));
         }},
        {"ease_back_out",
         [] {
             return actions::ease_back_out(actions::move_to(1.0f, {0.3f, 77.7f}));
         },
         60,
         [](const Sprite& s) {
             EXPECT_EQ(s.position(), (Vec2{0.3f, 77.7f}));
         }},
        {"ease_back_in_out", [] { return actions::ease_back_in_out(actions::scale_to(0.5f, 1.9f)); }, 30,
         [](const Sprite& s) { EXPECT_EQ(s.scale_x(), 1.9f); }},
        {"ease_bounce_in_out", [] { return actions::ease_bounce_in_out(actions::scale_to(0.1f, 0.0f)); }, 6,
         [](const Sprite& s) { EXPECT_EQ(s.scale_y(), 0.0f); }},
        {"sequence",
         [] {
             // The lengths add up: 0.4 s + 1.0 s is 84 frames.
             return actions::sequence(actions::delay(0.4f), actions::move_to(1.0f, {9.9f, 9.9f}));
         },
         84,
         [](const Sprite& s) {
             EXPECT_EQ(s.position(), (Vec2{9.9f, 9.9f}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Sprite::create("a.png");
        // The starting pose differs from the end values in the table, so an action that does
        // nothing cannot pass by chance in the cases that compare a value.
        node->set_position({10.1f, 10.1f});
        node->set_scale(0.9f);
        node->set_opacity(40);
        node->run_action(c.make());
        updates(*node, c.frames - 1);
        EXPECT_EQ(node->running_action_count(), 1u) << "finished a frame early";
        updates(*node, 1);
        EXPECT_EQ(node->running_action_count(), 0u) << "not finished on its frame";
        c.check_end(*node);
    }
}

TEST(Easing, CurvesMeetTheirEndsExactlyAndOvershootWhereTheyShould) {
    for (const auto& [name, curve] :
         {std::pair{"back_out", &easing::back_out}, std::pair{"back_in_out", &easing::back_in_out},
          std::pair{"bounce_in_out", &easing::bounce_in_out}}) {
        SCOPED_TRACE(name);
        // Exact equality matters here: an eased action lands on its target exactly only if the
        // curve gives exactly 1 at the end.
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
    }
    EXPECT_GT(easing::back_out(0.7f), 1.0f);     // overshoots, then settles
    EXPECT_LT(easing::back_in_out(0.1f), 0.0f);  // pulls back first
    EXPECT_GT(easing::back_in_out(0.9f), 1.0f);  // and overshoots at the end
    EXPECT_FLOAT_EQ(easing::bounce_in_out(0.5f), 0.5f);
    // Adding 0.01 in float drifts, so the loop may not hit 1.0 itself; that end is checked above.
    // The small margin allows for rounding at the edges of the range.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(easing::bounce_in_out(t), -1e-6f) << t;
        EXPECT_LE(easing::bounce_in_out(t), 1.0f + 1e-6f) << t;
    }
}

TEST_F(ActionTest, EasedActionFollowsTheCurveOnTheWay) {
    sprite->run_action(actions::ease_back_out(actions::move_to(1.0f, {100.0f, 0.0f})));
    // 42 frames of 1/60 s in an action of 1 s.
    updates(*sprite, 42);  // t = 0.7, where back-out is past the target
    EXPECT_NEAR(sprite->position().x, 100.0f * easing::back_out(0.7f), 1e-3f);
    EXPECT_GT(sprite->position().x, 100.0f);
}

// --- sequence and repeat -------------------------------------------------------------------

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextStep) {
    auto seq = actions::sequence(actions::delay(0.1f), actions::move_by(0.1f, {60.0f, 0.0f}));
    // Started by hand, because run_action, which would otherwise do it, is not used here.
    seq->start(sprite.get());
    // step returns the time it did not need, so 0 means that all of it was used. Here 0.1 s goes
    // to the delay and 0.05 s to the move, half of its 60 units.
    EXPECT_EQ(seq->step(0.15f), 0.0f);
    EXPECT_NEAR(sprite->position().x, 30.0f, 1e-3f);  // 0.05 s of the move in the same step
    // The move needs only 0.05 s more, so the other half of this step is returned.
    EXPECT_NEAR(seq->step(0.1f), 0.05f, 1e-6f);       // overshoot comes back to the caller
    EXPECT_TRUE(seq->done());
    EXPECT_EQ(sprite->position().x, 60.0f);
}

TEST_F(ActionTest, ZeroLengthStepsFinishWithinTheSameStep) {
    auto seq = actions::sequence(actions::hide(), actions::delay(0.0f), actions::show(), actions::hide());
    seq->start(sprite.get());
    // None of the four steps takes time, so the whole frame comes back. The last hide decides the
    // visibility, which shows that they ran in order.
    EXPECT_EQ(seq->step(kFrame), kFrame);
    EXPECT_TRUE(seq->done());
    EXPECT_FALSE(sprite->visible());

    // A hide after a delay lands on the delay's last frame, not one later.
    sprite->set_visible(true);
    // 0.5 s is 30 frames: still visible after 29, hidden on the 30th.
    sprite->run_action(actions::sequence(actions::delay(0.5f), actions::hide()));
    updates(*sprite, 29);
    EXPECT_TRUE(sprite->visible());
    updates(*sprite, 1);
    EXPECT_FALSE(sprite->visible());
}

TEST_F(ActionTest, RepeatForeverRestartsWithTheLeftover) {
    auto rep = actions::repeat_forever(actions::move_by(0.3f, {3.0f, 0.0f}));
    rep->start(sprite.get());
    // The 0.2 s left over is two thirds of a round, or 2 units, which gives x = 5. Each round
    // moves on from where the last one ended, because move_by is relative.
    rep->step(0.5f);  // one round (x = 3), then 0.2 s of the next
    EXPECT_NEAR(sprite->position().x, 5.0f, 1e-4f);
    rep->step(0.1f);
    EXPECT_NEAR(sprite->position().x, 6.0f, 1e-4f);
    // 1.2 s at 0.3 s a round adds 4 x 3 = 12 units to the 6 reached so far.
    rep->step(1.2f);  // four whole rounds in one step
    EXPECT_NEAR(sprite->position().x, 18.0f, 1e-3f);
    EXPECT_FALSE(rep->done());
    EXPECT_EQ(rep->duration(), Action::kForever);
}

TEST_F(ActionTest, RepeatOfAZeroLengthActionDoesNotSpin) {
    auto rep = actions::repeat_forever(actions::sequence(actions::hide(), actions::show()));
    rep->start(sprite.get());
    // A round that takes no time never uses up the step, so a loop that waited for the leftover to
    // run out would not end. The repeat reports the frame as used and stays unfinished.
    EXPECT_EQ(rep->step(kFrame), 0.0f);  // returns at all
    EXPECT_FALSE(rep->done());
    // The round was completed, since its last action is show.
    EXPECT_TRUE(sprite->visible());
}

TEST_F(ActionTest, RepeatedFrameAnimationCyclesThroughItsFrames) {
    sprite->run_action(actions::repeat_forever(actions::animate({"b.png", "c.png"}, 0.5f)));
    std::vector<std::string> shown;
    // 150 frames cover 2.5 s, or two and a half rounds of 1 s, sampled every 15 frames. A sample
    // that falls on a swap sees the new image: frame 30 already shows c.png and frame 60 shows
    // b.png again.
    for (int frame = 1; frame <= 150; ++frame) {
        sprite->update_tree(kFrame);
        if (frame % 15 == 0) shown.push_back(sprite->image());
    }
    // Every quarter second: frames swap every 0.5 s, round after round.
    const std::vector<std::string> expected = {"b.png", "c.png", "c.png", "b.png", "b.png",
                                               "c.png", "c.png", "b.png", "b.png", "c.png"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sprite->running_action_count(), 1u);
}

TEST_F(ActionTest, ScaleToInASequenceStartsFromTheScaleAtItsTurn) {
    // The squash pattern: each step starts where the one before it ended.
    sprite->set_scale(2.0f);
    sprite->run_action(
        actions::sequence(actions::scale_to(0.1f, 1.0f, 2.0f), actions::scale_to(0.1f, 2.0f, 1.0f)));
    // Six frames finish the first step at 1 by 2, and three more are half of the second, which
    // leads to 2 by 1. Had the second step taken its start when it was built, x would be 2 here
    // and not 1.5.
    updates(*sprite, 9);  // halfway through the second step
    EXPECT_NEAR(sprite->scale_x(), 1.5f, 1e-4f);
    EXPECT_NEAR(sprite->scale_y(), 1.5f, 1e-4f);
}

// --- jump and fade -------------------------------------------------------------------------

TEST_F(ActionTest, JumpHopsAlongTheLineAndLandsExactly) {
    sprite->set_position({0.0f, 0.0f});
    // Two hops share the second, 0.5 s each. The height is the straight line from start to target
    // plus a parabola, 4 * p * (1 - p) of the 20 units, where p is the progress within the hop.
    auto jump = actions::jump_to(1.0f, {100.0f, 40.0f}, 20.0f, 2);
    jump->start(sprite.get());
    jump->step(0.25f);  // middle of the first hop
    EXPECT_NEAR(sprite->position().x, 25.0f, 1e-4f);
    EXPECT_NEAR(sprite->position().y, 10.0f + 20.0f, 1e-4f);
    jump->step(0.25f);  // between the hops: on the line
    EXPECT_NEAR(sprite->position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(sprite->position().y, 20.0f, 1e-4f);
    jump->step(0.125f);  // a quarter into the second hop: 4 * 0.25 * 0.75 = 0.75 of the height
    EXPECT_NEAR(sprite->position().y, 25.0f + 15.0f, 1e-4f);
    // The four steps are binary fractions that add up to exactly 1.0, so the jump is done without
    // a rounding error.
    jump->step(0.375f);
    EXPECT_TRUE(jump->done());
    EXPECT_EQ(sprite->position(), (Vec2{100.0f, 40.0f}));
}

TEST_F(ActionTest, FadeInStartsFromTheOpacityWhenItBegins) {
    // As the level-complete buttons do it: run a wait and a fade, then make the button clear.
    sprite->run_action(actions::sequence(actions::delay(2.0f), actions::fade_in(3.0f)));
    // Set after run_action on purpose: the fade reads its starting opacity when its turn comes,
    // after the wait, and so begins from 0.
    sprite->set_opacity(0);
    updates(*sprite, 120);
    EXPECT_EQ(sprite->opacity(), 0);  // hidden through the wait
    // 1.5 s of the 3 s fade gives 127.5, which has to be rounded to a whole opacity; hence the
    // tolerance of 1.
    updates(*sprite, 90);
    EXPECT_NEAR(sprite->opacity(), 128, 1);
    updates(*sprite, 90);
    EXPECT_EQ(sprite->opacity(), 255);
    EXPECT_EQ(sprite->running_action_count(), 0u);
}

TEST_F(ActionTest, FadeInFromAPartialOpacity) {
    sprite->set_opacity(55);
    sprite->run_action(actions::fade_in(1.0f));
    updates(*sprite, 30);
    // Halfway from 55 to 255 is 55 + 200 / 2 = 155.
    EXPECT_NEAR(sprite->opacity(), 155, 1);
}

// --- running on a node ----------------------------------------------------------------------

TEST_F(ActionTest, RunActionStartsAtOnceButFirstAdvancesOnTheNextUpdate) {
    sprite->set_position({0.0f, 0.0f});
    sprite->run_action(actions::move_to(1.0f, {60.0f, 0.0f}));
    // The move overwrites this position on its next step. Had it taken its start late, it would go
    // from 30 to 60 and be at 45 after half its time, not at 30.
    sprite->set_position({30.0f, 0.0f});  // the start was already taken
    updates(*sprite, 30);
    EXPECT_NEAR(sprite->position().x, 30.0f, 1e-3f);
}

TEST_F(ActionTest, SeveralActionsRunIndependently) {
    sprite->set_position({0.0f, 0.0f});
    sprite->run_action(actions::move_to(1.0f, {60.0f, 0.0f}));
    sprite->run_action(actions::scale_to(0.5f, 3.0f));
    sprite->run_action(actions::fade_in(2.0f));
    // 0.5 s is the full length of the scale, half of the move and a quarter of the fade.
    updates(*sprite, 30);
    EXPECT_EQ(sprite->running_action_count(), 2u);  // the scale has finished, the others run on
    EXPECT_EQ(sprite->scale_x(), 3.0f);
    EXPECT_NEAR(sprite->position().x, 30.0f, 1e-3f);
}

TEST_F(ActionTest, StopAllActionsFromInsideATimerCallback) {
    sprite->set_position({0.0f, 0.0f});
    sprite->run_action(actions::move_to(1.0f, {60.0f, 0.0f}));
    // An endless action stands beside the finite one, so the count can reach 0 only by the stop.
    sprite->run_action(actions::repeat_forever(actions::scale_to(0.1f, 2.0f)));
    sprite->schedule_once(
        "stop", [&](float) { sprite->stop_all_actions(); }, 0.5f);
    // The timer fires in the 30th update, before that update's actions advance, so the move has
    // had 29 steps and x stays below 30.
    updates(*sprite, 30);
    EXPECT_EQ(sprite->running_action_count(), 0u);
    const Vec2 at = sprite->position();
    EXPECT_LT(at.x, 30.0f);  // stopped before this frame's step of the move
    updates(*sprite, 30);
    // Another 30 frames show that the stopped move leaves nothing running.
    EXPECT_EQ(sprite->position(), at);
}

TEST_F(ActionTest, ActionRunFromACallbackDuringAnUpdateWaitsForTheNextUpdate) {
    auto parent = Node::create();
    Sprite* child = parent->add_child(Sprite::create("a.png"));
    child->set_position({0.0f, 0.0f});
    // The timer belongs to the parent and fires in the first update, before the same pass reaches
    // the child. The new action must not use that frame as well.
    parent->schedule_once(
        "go",
        [&](float) {
            child->run_action(actions::move_by(2 * kFrame, {2.0f, 0.0f}));
        },
        0.0f);
    updates(*parent, 1);
    EXPECT_EQ(child->position().x, 0.0f);
    updates(*parent, 1);
    // One of the two frames of the move has passed, so x is half of 2.
    EXPECT_NEAR(child->position().x, 1.0f, 1e-4f);
}

TEST_F(ActionTest, AnimateOnANodeThatIsNotASpriteReportsAndDoesNothing) {
    auto node = Node::create();
    node->run_action(actions::animate({"b.png"}, 0.1f));
    updates(*node, 10);
    // The action is dropped instead of waiting on a node that cannot show images.
    EXPECT_EQ(node->running_action_count(), 0u);
    // Ten updates give one report, not one for each frame.
    EXPECT_EQ(trace().of("error").size(), 1u);
}

}  // namespace
}  // namespace platform
