/*
 * Checks on which frame a node's timers fire, by driving a lone node's tree update by hand and
 * noting the frame number inside the callbacks. The intervals are whole numbers of frames at 60
 * frames a second, so 0.1 s means 6 frames, and the expected lists are exact integers. The later
 * tests change the set of timers from inside a callback, where the outcome depends on whether the
 * current pass or the next one sees the change. The last one places timers in the order of a whole
 * tree update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/action/action.h"

namespace platform {
namespace {

using testing::CoreTest;
using testing::kFrame;

class TimerTest : public CoreTest {
protected:
    std::unique_ptr<Node> node = Node::create();
    int frame = 0;
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so a callback run by the first update reads frame 1
            // rather than 0.
            ++frame;
            node->update_tree(kFrame);
        }
    }
};

TEST_F(TimerTest, RepeatingTimersFireOnWholeFramesWithoutDrift) {
    struct Case {
        float interval;
        int frames_between;
        int run_frames;
    };
    // The long runs give rounding errors time to build up: 7200 frames at one tick per 60 must
    // give exactly 120 ticks, the last on frame 7200.
    for (const Case c : {Case{1.0f, 60, 120 * 60}, Case{0.1f, 6, 600}, Case{0.5f, 30, 60 * 60}}) {
        SCOPED_TRACE(c.interval);
        std::vector<int> fired;
        // A new node drops the previous case's timer, whose callback still refers to that case's
        // vector, which no longer exists.
        node = Node::create();
        frame = 0;
        node->schedule(
            "tick", [&](float) { fired.push_back(frame); }, c.interval);
        run_frames(c.run_frames);
        ASSERT_EQ(fired.size(), static_cast<std::size_t>(c.run_frames / c.frames_between));
        for (std::size_t k = 0; k < fired.size(); ++k) {
            ASSERT_EQ(fired[k], static_cast<int>(k + 1) * c.frames_between) << "tick " << k;
        }
    }
}

TEST_F(TimerTest, CallbackIsToldTheTimeSinceItsLastCall) {
    std::vector<float> told;
    node->schedule(
        "tick", [&](float dt) { told.push_back(dt); }, 0.1f);
    run_frames(12);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told[0], 0.1f, 1e-5f);
    EXPECT_NEAR(told[1], 0.1f, 1e-5f);
}

TEST_F(TimerTest, OneShotRequestedAgainWhilePendingStaysAsItWas) {
    std::vector<int> fired;
    const auto request = [&] {
        node->schedule_once(
            "complete", [&](float) { fired.push_back(frame); }, 2.5f);
    };
    request();
    run_frames(60);
    request();  // neither restarted (to 3.5 s) nor doubled
    run_frames(60);
    request();
    run_frames(120);
    // The first request alone counts: 2.5 s is 150 frames from frame 0. The requests at frames 60
    // and 120 leave no trace, although 240 frames have run.
    EXPECT_EQ(fired, (std::vector<int>{150}));

    request();  // once it has run, a new request is a new timer
    run_frames(150);
    // The new request is made at frame 240, so it fires at 240 + 150 = 390.
    EXPECT_EQ(fired, (std::vector<int>{150, 390}));
}

TEST_F(TimerTest, OneShotWithNoDelayRunsOnTheNextTimerPass) {
    std::vector<int> fired;
    node->schedule_once(
        "now", [&](float) { fired.push_back(frame); }, 0.0f);
    EXPECT_TRUE(fired.empty());  // not at once
    run_frames(1);
    EXPECT_EQ(fired, (std::vector<int>{1}));

    // Asked from a callback during a pass: the pass after.
    node->schedule_once(
        "outer",
        [&](float) {
            node->schedule_once(
                "inner", [&](float) { fired.push_back(frame); }, 0.0f);
        },
        0.0f);
    run_frames(3);
    // The outer timer is requested after frame 1 and runs on frame 2. The inner one, requested
    // during that pass, waits for frame 3, and the fourth frame shows that neither repeats.
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST_F(TimerTest, TimerScheduledDuringAPassStartsCountingOnTheNext) {
    std::vector<int> fired;
    node->schedule_once(
        "arm",
        [&](float) {
            node->schedule(
                "tick", [&](float) { fired.push_back(frame); }, 0.1f);
        },
        0.0f);
    run_frames(20);
    // The arming callback runs on frame 1, so frame 2 is the first that counts. Six frames, 2 to
    // 7, give the first tick, and later ticks follow every 6 frames.
    EXPECT_EQ(fired, (std::vector<int>{7, 13, 19}));
}

TEST_F(TimerTest, UnscheduleFromInsideItsOwnCallback) {
    int calls = 0;
    node->schedule(
        "tick",
        [&](float) {
            ++calls;
            node->unschedule("tick");
        },
        0.1f);
    run_frames(30);
    // Left alone, the timer would have fired five times in 30 frames.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->is_scheduled("tick"));
}

TEST_F(TimerTest, RescheduleFromInsideItsOwnCallbackKeepsRunning) {
    std::vector<int> fired;
    node->schedule(
        "tick",
        [&](float) {
            fired.push_back(frame);
            node->schedule(
                "tick", [&](float) { fired.push_back(-frame); }, 0.2f);  // re-timed, new callback
        },
        0.1f);
    run_frames(30);
    // Scheduling under the same key replaces both interval and callback. The old callback runs
    // once, on frame 6, and the new one, marked by negative numbers, follows every 12 frames, on
    // 18 and 30.
    EXPECT_EQ(fired, (std::vector<int>{6, -18, -30}));
}

TEST_F(TimerTest, UnscheduleAllFromACallbackStopsTheRestOfThePass) {
    int later = 0;
    // Both timers fall due on frame 6, so the second is removed in the very pass that was about to
    // run it.
    node->schedule(
        "first", [&](float) { node->unschedule_all(); }, 0.1f);
    node->schedule(
        "second", [&](float) { ++later; }, 0.1f);
    run_frames(30);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(node->is_scheduled("first"));
}

TEST_F(TimerTest, EachNodeRunsTimersThenActionsThenChildrenInOrderOfAdding) {
    std::vector<std::string> order;
    Node* first = node->add_child(Node::create(), 5);  // z does not change the update order
    Node* second = node->add_child(Node::create(), -5);
    for (auto [who, n] :
         {std::pair{"root", node.get()}, std::pair{"first", first}, std::pair{"second", second}}) {
        // An interval of 0 fires on every pass, so one frame is enough to record the order. The
        // name is captured by copy because the loop variable is gone by the time the timer runs.
        n->schedule(
            "t", [&order, who](float) { order.push_back(std::string(who) + " timer"); }, 0.0f);
    }
    // A move whose position the root's timer reads: the timer runs before the action's step.
    node->run_action(actions::move_by(1.0f, {60.0f, 0.0f}));
    float x_seen_by_timer = -1.0f;
    node->schedule(
        "look", [&](float) { x_seen_by_timer = node->position().x; }, 0.0f);
    run_frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"root timer", "first timer", "second timer"}));
    EXPECT_EQ(x_seen_by_timer, 0.0f);
    // The move covers 60 units in one second, so a single frame's step is 1 unit. The timer saw 0
    // because that step had not been taken yet.
    EXPECT_NEAR(node->position().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace platform
