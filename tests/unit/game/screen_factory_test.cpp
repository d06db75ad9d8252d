#include "screens/common/screen_factory.h"

#include <gtest/gtest.h>

namespace {

struct CountingScreen : platform::Layer {
    CountingScreen() : platform::Layer("CountingScreen") {}
    bool setup() override {
        ++setups;
        return succeed;
    }
    // Static, because the factory creates the screen itself and the test has no object to
    // configure beforehand. The values outlive each screen, so the test resets them first.
    static inline bool succeed = true;
    static inline int setups = 0;
    int member = 0;  // starts from its initialiser
};

TEST(ScreenFactory, SetUpOnceAndAFailureLeavesTheSceneEmpty) {
    CountingScreen::setups = 0;
    CountingScreen::succeed = true;
    auto scene = create_screen_scene<CountingScreen>();
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->screen_name(), "CountingScreen");
    EXPECT_EQ(CountingScreen::setups, 1);

    CountingScreen::succeed = false;
    EXPECT_EQ(create_screen<CountingScreen>(), nullptr);
    auto empty = create_screen_scene<CountingScreen>();
    EXPECT_TRUE(empty->children().empty());
    // One successful scene, one failed screen and one failed scene make three calls, so a failure
    // is not retried.
    EXPECT_EQ(CountingScreen::setups, 3);
}

}  // namespace
