// The level selection's row of ten pictures as a small state machine. The state is the row's
// index i (0..8): picture i+1 stands at the left place and picture i+2 at the right place. A
// press of an arrow moves the index by one and looks up what that step does: which pictures
// slide where and how fast, which arrow changes its opacity, and where an index that ran off
// the row is set back to. Pure data, so the whole machine can be checked without a scene.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/types.h"

namespace carousel {

inline constexpr int kPictureCount = 10;
inline constexpr int kFirstIndex = 0;
inline constexpr int kLastIndex = kPictureCount - 2;

// Design places of the row.
inline constexpr platform::Vec2 kLeftPlace{250, 368};
inline constexpr platform::Vec2 kRightPlace{730, 368};
inline constexpr platform::Vec2 kOutLeft{-1536, 368};
inline constexpr platform::Vec2 kOutRight{1536, 368};

// Where picture k (1..10) waits when the screen is built. Pictures 5 to 10 stand 2 units higher
// than the row and settle at y 368 when they first slide in.
platform::Vec2 start_place(int picture);

enum class Press { Next, Previous };
enum class Arrow { None, Next, Previous };

struct OpacityChange {
    Arrow arrow = Arrow::None;
    std::uint8_t opacity = 255;
};

// One move-to: picture number (new index + pictureOffset) slides to `place`.
struct Slide {
    int pictureOffset = 0;
    platform::Vec2 place{};
};

struct Step {
    int fromIndex = 0;  // the rows cover the new index fromIndex..toIndex
    int toIndex = 0;
    float slideSeconds = 0.0f;       // 0: nothing slides
    OpacityChange beforeSlides{};    // applied before the slides start
    OpacityChange afterSlides{};     // applied once they have been started
    std::optional<int> setBackTo{};  // an index off the row goes back here
    const char* enterLog = nullptr;  // a debug line for this index, if any
};

// The three slides of a press, by direction; they start together.
const std::array<Slide, 3>& slides_of(Press press);

// The step for the index a press has just produced (after its +1 or -1); nullptr for an
// index that no press can produce.
const Step* step_for(Press press, int newIndex);

}  // namespace carousel
