/*
 * Holds the carousel's moves as constant tables and looks them up. The caller keeps the index,
 * changes it by one per press, and passes the new value to step_for for timing and arrows;
 * slides_of tells which three pictures move, counted from that same new index.
 */
#include "screens/carousel.h"

#include <span>

namespace carousel {

namespace {

constexpr platform::Vec2 kStartFar{2024, 368};      // pictures 3 and 4
constexpr platform::Vec2 kStartFarHigh{2024, 370};  // pictures 5 to 10
constexpr int kLastFarPicture = 4;

constexpr float kSlideSeconds = 0.5f;
// The one slow step: the previous press that brings the row from 5 back to 4.
constexpr float kSlowSlideSeconds = 1.0f;

constexpr std::uint8_t kPrevDim = 50;
constexpr std::uint8_t kPrevShown = 250;
constexpr std::uint8_t kNextShown = 255;
constexpr std::uint8_t kNextHidden = 0;

// Pressing next at index 0 gives 1: picture 1 leaves to the left, 2 takes the left place and 3 the
// right.
constexpr std::array<Slide, 3> kNextSlides{{{0, kOutLeft}, {1, kLeftPlace}, {2, kRightPlace}}};
// Pressing previous at index 1 gives 0: pictures 1 and 2 return to their places and 3 leaves to
// the right.
constexpr std::array<Slide, 3> kPreviousSlides{{{1, kLeftPlace}, {2, kRightPlace}, {3, kOutRight}}};

constexpr OpacityChange kNoChange{};

// The ranges cover 1 to 9 without overlap. Index 9 is past the end: nothing slides and the index
// goes back to 8.
constexpr std::array<Step, 6> kNextSteps{{
    {1, 1, kSlideSeconds, {Arrow::Previous, kPrevShown}, kNoChange, {}, "Enter in  Level1"},  // two blanks,
                                                                                              // as logged
    {2, 2, kSlideSeconds, {Arrow::Previous, kPrevShown}, kNoChange, {}, "Enter in Level2"},
    {3, 3, kSlideSeconds, {Arrow::Previous, kPrevShown}, kNoChange, {}, "Enter in Level3"},
    {4, 7, kSlideSeconds, {Arrow::Next, kNextShown}, kNoChange, {}, nullptr},
    // The last pictures: the next arrow ends invisible but still answers taps.
    {8, 8, kSlideSeconds, {Arrow::Next, kNextShown}, {Arrow::Next, kNextHidden}, {}, nullptr},
    {kLastIndex + 1, kLastIndex + 1, 0.0f, kNoChange, kNoChange, kLastIndex, nullptr},
}};

// Covers -1 to 7; -1 is set back to 0. Reaching 0 dims the previous arrow after the slides start.
constexpr std::array<Step, 5> kPreviousSteps{{
    {0, 0, kSlideSeconds, {Arrow::Next, kNextShown}, {Arrow::Previous, kPrevDim}, {}, nullptr},
    {1, 3, kSlideSeconds, {Arrow::Next, kNextShown}, kNoChange, {}, nullptr},
    {4, 4, kSlowSlideSeconds, {Arrow::Next, kNextShown}, kNoChange, {}, nullptr},
    {5, 7, kSlideSeconds, {Arrow::Next, kNextShown}, kNoChange, {}, nullptr},
    {kFirstIndex - 1, kFirstIndex - 1, 0.0f, kNoChange, kNoChange, kFirstIndex, nullptr},
}};

// Both ends of a range count. The pointer refers to a constant table and stays valid for the whole
// run.
const Step* find_step(std::span<const Step> steps, int newIndex) {
    for (const Step& step : steps) {
        if (newIndex >= step.fromIndex && newIndex <= step.toIndex) return &step;
    }
    return nullptr;
}

}  // namespace

platform::Vec2 start_place(int picture) {
    if (picture == 1) return kLeftPlace;
    if (picture == 2) return kRightPlace;
    return picture <= kLastFarPicture ? kStartFar : kStartFarHigh;
}

const std::array<Slide, 3>& slides_of(Press press) {
    return press == Press::Next ? kNextSlides : kPreviousSlides;
}

const Step* step_for(Press press, int newIndex) {
    return press == Press::Next ? find_step(kNextSteps, newIndex) : find_step(kPreviousSteps, newIndex);
}

}  // namespace carousel
