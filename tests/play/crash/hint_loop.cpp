#include "tests/play/crash/hint_loop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "level/design.h"
#include "level/level_content.h"
#include "levels/levels.h"
#include "tests/play/support/navigation.h"
#include "tests/play/support/play_harness.h"
#include "tests/unit/levels/free_square.h"

namespace crash {

namespace {

using levels_check::Box;
using play::Json;

// A find's grow, flight and shrink take 1.2 s; after that its box has left the picture.
constexpr double kFindGap = 1.3;
// level_complit runs 2.5 s after the tenth find; retry has faded in 3.6 s after that.
constexpr double kCompleteWait = 2.6;
constexpr double kRetryFadeWait = 3.8;
constexpr double kRetryOpenWait = 1.2;  // the fade of 1.0 s to the fresh level
constexpr double kHintPressGap = 0.1;

std::string tap_line(double x, double y) {
    char line[64];
    std::snprintf(line, sizeof line, "tap %.3f %.3f\n", x, y);
    return line;
}

Box box_of(const Json& node) {
    const Json& b = node.at("box");
    return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

// Objects are tapped in the order their boxes are tested, so every box tested before the one
// tapped belongs to an object found already; only the HUD buttons can be in the way.
std::string find_all_script() {
    const LevelContent& content = *level_content(1);
    const play::RunResult probe = play::run_script(play::open_level_script(1) + "dump\n");
    const Json tree = probe.dump();
    std::vector<Box> buttons;
    for (const char* image :
         {design::menuButtonImage, design::pauseButtonImage, design::soundOnImage, design::hintButtonImage}) {
        const auto node = play::find_node(tree, {{"kind", "sprite"}, {"image", image}});
        if (!node) {
            ADD_FAILURE() << "no HUD button " << image << " in level 1";
            return {};
        }
        buttons.push_back(box_of(*node));
    }
    std::string script;
    for (int k : design::hitTestOrder) {
        // Icon k and hidden object k show the same file; the icon is added first.
        const auto both = play::find_nodes(tree, {{"kind", "sprite"}, {"image", content.objectImage[k - 1]}});
        if (both.size() != 2) {
            ADD_FAILURE() << "object " << k << " of level 1 is not in the dump twice";
            return {};
        }
        const auto square = levels_check::largest_free_square(box_of(both[1]), buttons);
        if (!square) {
            ADD_FAILURE() << "object " << k << " of level 1 has no free place to tap";
            return {};
        }
        script += tap_line(square->centre_x(), square->centre_y()) + play::script_wait(kFindGap);
    }
    return script;
}

}  // namespace

std::string open_level_script() { return play::open_level_script(1); }

std::string hint_press_script() {
    return tap_line(design::hintButtonPos.x, design::hintButtonPos.y) + play::script_wait(kHintPressGap);
}

std::string hint_round_script() {
    static std::once_flag once;
    static std::string finds;
    std::call_once(once, [] { finds = find_all_script(); });
    std::string round;
    for (int i = 0; i < kHintPressesPerRound; ++i) round += hint_press_script();
    round += finds + play::script_wait(kCompleteWait) + play::script_wait(kRetryFadeWait);
    round += tap_line(design::kCompleteRetry.pos.x, design::kCompleteRetry.pos.y) +
             play::script_wait(kRetryOpenWait);
    return round;
}

}  // namespace crash
