#include "screens/common/button_animations.h"

#include <gtest/gtest.h>

#include "platform/core/node.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void run_frames(platform::Node& node, int frames) {
    for (int i = 0; i < frames; ++i) node.update_tree(kFrame);
}

struct Scales {
    float sx, sy;
};

TEST(ButtonAnimations, BounceEndsAtTheMeanScaleWhateverTheStart) {
    const Scales sizes[] = {{1.0f, 1.0f}, {1.25f, 0.9375f}, {0.5f, 2.0f}};
    for (auto [sx, sy] : sizes) {
        auto node = platform::Node::create();
        node->set_scale(3.0f, 0.1f);
        buttonBounce(node.get(), sx, sy);
        // Peak after the first 0.1 s step.
        run_frames(*node, 6);
        // The peak is 1.2 times the mean of the two design scales, on both axes. For 1.25 and
        // 0.9375 the mean is 1.09375 and the peak 1.3125.
        const float peak = static_cast<float>((static_cast<double>(sx) + sy) * 1.2 / 2.0);
        EXPECT_FLOAT_EQ(node->scale_x(), peak);
        EXPECT_FLOAT_EQ(node->scale_y(), peak);
        // Six frames finish the second step, and the other six show that the scale then stays put.
        run_frames(*node, 12);
        EXPECT_EQ(node->scale_x(), meanDesignScale(sx, sy));
        EXPECT_EQ(node->scale_y(), meanDesignScale(sx, sy));
        EXPECT_EQ(node->running_action_count(), 0u) << "0.2 s in all";
    }
}

TEST(ButtonAnimations, SquashHoldsThenReturnsToTheDesignScale) {
    const float sx = 1.25f;
    const float sy = 0.9375f;
    const float narrowX = static_cast<float>(static_cast<double>(sx) * 0.7);
    const float narrowY = static_cast<float>(static_cast<double>(sy) * 0.7);
    // One entry per 0.1 s: x and y are narrowed to 0.7 in turn, 1.25 to 0.875 and 0.9375 to
    // 0.65625. The repeated entry is the hold before the return.
    const Scales steps[] = {{narrowX, sy}, {sx, narrowY}, {narrowX, sy},
                            {sx, narrowY}, {sx, narrowY}, {sx, sy}};

    auto node = platform::Node::create();
    node->set_scale(2.0f);
    buttonSquash(node.get(), sx, sy);
    for (const auto& step : steps) {
        run_frames(*node, 6);
        EXPECT_FLOAT_EQ(node->scale_x(), step.sx);
        EXPECT_FLOAT_EQ(node->scale_y(), step.sy);
    }
    // One frame beyond the 36 makes sure the action has finished, however the frame times add up,
    // before the exact checks.
    run_frames(*node, 1);
    EXPECT_EQ(node->scale_x(), sx);
    EXPECT_EQ(node->scale_y(), sy);
    EXPECT_EQ(node->running_action_count(), 0u) << "0.6 s in all";
}

}  // namespace
