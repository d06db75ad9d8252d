// Every level can be completed with the committed images: each hidden object keeps a square of
// at least 16 x 16 design units inside the picture band that no other object's box covers. With
// no box over it, the order in which the boxes are tested cannot take that square away, so the
// square is tappable whatever has been found before. Objects stand at scale 1 in 1024 x 768, so
// an image of w x h pixels is a box of w x h units centred on the object's place.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_content.h"
#include "levels/levels.h"
#include "platform/core/assets.h"
#include "tests/unit/levels/free_square.h"

namespace {

using levels_check::Box;

constexpr double kMinTapSide = 16.0;

std::optional<platform::Size> image_size(const std::string& relative) {
    std::ifstream in(std::string(FROSTMERE_ASSETS_DIR) + "/" + relative, std::ios::binary);
    std::array<std::uint8_t, 64> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    return platform::read_png_size(
        std::span<const std::uint8_t>(head.data(), static_cast<std::size_t>(in.gcount())));
}

class LevelCompletable : public testing::TestWithParam<int> {};

TEST_P(LevelCompletable, EveryObjectHasAFreeTapSquareInTheBand) {
    const LevelContent& c = *level_content(GetParam());
    std::vector<Box> boxes;
    for (int i = 0; i < kObjectCount; ++i) {
        const auto size = image_size(c.objectImage[i]);
        ASSERT_TRUE(size.has_value()) << "cannot read the PNG size of " << c.objectImage[i];
        const DesignPoint p = c.objectPos[i];
        boxes.push_back({p.x - size->width / 2.0, p.y - size->height / 2.0, p.x + size->width / 2.0,
                         p.y + size->height / 2.0});
    }
    for (int i = 0; i < kObjectCount; ++i) {
        std::vector<Box> others;
        for (int j = 0; j < kObjectCount; ++j) {
            if (j != i) others.push_back(boxes[static_cast<std::size_t>(j)]);
        }
        const Box& box = boxes[static_cast<std::size_t>(i)];
        if (levels_check::fitting_square(kMinTapSide, box, others)) continue;
        const auto best = levels_check::largest_free_square(box, others);
        const double side = best ? best->side : 0.0;
        std::ostringstream msg;
        msg << std::fixed << std::setprecision(1) << "level " << c.levelNumber << " object " << i + 1 << " ("
            << c.objectImage[i] << ", " << box.maxX - box.minX << " x " << box.maxY - box.minY << " at ("
            << c.objectPos[i].x << ", " << c.objectPos[i].y << ")): largest free square in the band is "
            << side << " units, " << kMinTapSide - side << " short of " << kMinTapSide;
        ADD_FAILURE() << msg.str();
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelCompletable, testing::Range(1, kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The search itself, on boxes whose answer is plain to see; a wrong search would make the level
// check above pass for nothing.
struct SquareCase {
    const char* name;
    Box target;
    std::vector<Box> blockers;
    double largest;  // 0: no free square at all
};

TEST(FreeSquare, FindsTheLargestFreeSquare) {
    const SquareCase cases[] = {
        {"free box", {100, 200, 140, 260}, {}, 40},
        {"cut by the band's top", {100, 600, 160, 640}, {}, 20},
        {"cut by the band's bottom", {100, 95, 160, 125}, {}, 10},
        {"wholly above the band", {100, 620, 160, 680}, {}, 0},
        {"covered whole", {100, 200, 140, 240}, {{90, 190, 150, 250}}, 0},
        {"left half covered", {100, 200, 160, 260}, {{90, 190, 130, 270}}, 30},
        {"corner bites leave a middle strip",
         {0, 200, 60, 260},
         {{-10, 190, 20, 270}, {40, 190, 70, 270}},
         20},
    };
    for (const SquareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto best = levels_check::largest_free_square(c.target, c.blockers);
        if (c.largest == 0) {
            EXPECT_FALSE(best.has_value());
            continue;
        }
        ASSERT_TRUE(best.has_value());
        EXPECT_NEAR(best->side, c.largest, 0.01);
        EXPECT_TRUE(levels_check::square_fits(best->x, best->y, best->side, c.target, c.blockers));
    }
}

}  // namespace
