// Every level's record against its design sheet, typed here a second time and row by row (the
// records hold one array per field), so a slip in either copy shows up as a difference.
#include "level/level_content.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>

#include "level/level_content_check.h"
#include "levels/levels.h"

namespace {

using B = HudButton;

// Rows are filled by position, and the last five fields are all floats, so the compiler cannot
// notice two swapped values. Reordering these fields means reordering every row of every sheet.
struct ObjectRow {
    // Compared with objectPos. These are whole numbers, which floating point holds exactly, so the
    // test can ask for exact equality.
    DesignPoint pos;
    // Compared with iconPos. Places repeat within a sheet: objects 1 and 6 both have {299, 66}, so
    // equal icon points are expected and are not a copying slip.
    DesignPoint icon;
    // Compared with iconPopDelay. The sheets use only 0 and 1.0, and object 1 of level 3 has 0
    // where the other levels give it 1.0.
    float popDelay;
    // Compared with iconPopScale. It cannot be worked out from fly: object 1 of level 2 has 0.5
    // here and 1.0 there, while object 10 has 0.3 in both.
    float popScale;
    float hold;
    float fly;
    // Compared with hintJumpHeight. The rows write it as a plain 1 or 10, which brace
    // initialisation accepts because both constants fit a float exactly. Level 1 uses 10 for all
    // but its first object; the later levels use 1 throughout.
    float jump;
};

// One row per icon slot, kept apart from the objects because there are fewer slots than objects:
// each sheet lists five of these against ten object rows.
struct SlotRow {
    float startScale;
    // Compared with partnerRevealScale. It is typed separately from popScale because the two can
    // differ: the third slot of level 2 has 0.8, while none of that level's objects has a popScale
    // of 0.8.
    float revealScale;
};

// A sheet holds only numbers, enum values and pointers to string literals. Literals live as long
// as the program, so the copies the test framework makes of a sheet stay valid.
struct Sheet {
    // The key for looking up the record, and also the source of the test's name, so no two sheets
    // may share a number.
    int level;
    const char* background;
    const char* overlay;
    // Typed out for each level because it does not follow from the level number: level 2 uses the
    // stem Level1_Obj, so its tenth image is level_2/find_objects/Level1_Obj10.png.
    const char* objectStem;  // object k's image is stem + k + ".png"
    // The x differs between levels: 540 in levels 1, 2, 4 and 10, and 510 in the others. The y is
    // 380 in all of them.
    DesignPoint home;
    std::array<HudButton, 4> order;
    const char* hintSound;
    const char* nextSound;
    // A std::array given too few rows still compiles and fills the rest with zeros. A forgotten
    // row therefore shows up only when the test compares those zeros with the record.
    std::array<ObjectRow, kObjectCount> objects;
    std::array<SlotRow, kSlotCount> slots;
};

// Level 1 has Pause second; the later levels have it last. The order is part of what is checked,
// so the same four buttons in another sequence count as a difference.
constexpr std::array<HudButton, 4> kLevel1Order{B::Menu, B::Pause, B::Sound, B::Hint};
constexpr std::array<HudButton, 4> kLaterOrder{B::Menu, B::Sound, B::Hint, B::Pause};

// Level 1 keeps its sounds under Sound/; levels 2 to 10 name files at the asset root.
const Sheet kSheets[] = {
    {1,
     "level_1/bg.png",
     "level_1/extra_objects.png",
     "level_1/find_objects/Level1_Obj",
     {540, 380},
     kLevel1Order,
     "Sound/Hints.mp3",
     "Sound/Button_press.mp3",
     {{{{418, 459}, {299, 66}, 1.0f, 1.3f, 0.5f, 1.5f, 1},
       {{758, 419}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 10},
       {{265, 420}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 10},
       {{218, 147}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 10},
       {{101, 204}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 10},
       {{805, 591}, {299, 66}, 1.0f, 1.3f, 1.5f, 1.5f, 10},
       {{853, 247}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 10},
       {{472, 202}, {494, 66}, 0, 0.8f, 1.5f, 1.5f, 10},
       {{558, 496}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 10},
       {{253, 265}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 10}}},
     {{{1.0f, 1.3f}, {1.0f, 1.3f}, {1.0f, 0.8f}, {1.0f, 1.3f}, {1.0f, 1.3f}}}},
    {2,
     "level_2/Level2_bg.png",
     "level_2/Level2_extra_objects.png",
     "level_2/find_objects/Level1_Obj",
     {540, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{217, 152}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{693, 351}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{473, 620}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{53, 272}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{374, 228}, {684, 66}, 0, 0.5f, 1.5f, 0.5f, 1},
       {{135, 426}, {299, 66}, 1.0f, 1.3f, 1.5f, 1.5f, 1},
       {{487, 298}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{70, 542}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{958, 347}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{614, 449}, {684, 66}, 0, 0.3f, 1.5f, 0.3f, 1}}},
     {{{0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.8f}, {1.0f, 1.2f}, {0.5f, 0.3f}}}},
    {3,
     "level_3/Level3_bg.png",
     "level_3/Level3_extra_objects.png",
     "level_3/find_objects/Level3_Obj",
     {510, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{703, 143}, {299, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{281, 188}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{443, 249}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{762, 338}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{154, 377}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{138, 571}, {299, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{855, 587}, {392, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{79, 160}, {494, 66}, 0, 0.6f, 1.5f, 0.6f, 1},
       {{877, 436}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{324, 351}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.7f}, {1.0f, 1.0f}, {1.0f, 1.3f}}}},
    {4,
     "level_4/Level4_bg.png",
     "level_4/Level4_extra_objects.png",
     "level_4/find_objects/Level4_Obj",
     {540, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{960, 340}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{370, 146}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{534, 279}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{662, 175}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{571, 391}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{974, 154}, {299, 66}, 1.0f, 1.3f, 1.5f, 1.5f, 1},
       {{208, 141}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{988, 269}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{796, 169}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{115, 314}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}}},
    {5,
     "level_5/Level5_bg.png",
     "level_5/Level5_extra_objects.png",
     "level_5/find_objects/Level5_Obj",
     {510, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{702, 345}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{316, 282}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{383, 619}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{208, 416}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{111, 169}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{42, 588}, {299, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{994, 566}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{588, 617}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{966, 145}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{460, 492}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}}},
    {6,
     "level_6/Level6_bg.png",
     "level_6/Level6_extra_objects.png",
     "level_6/find_objects/Level6_Obj",
     {510, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{560, 336}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{954, 159}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{38, 149}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{42, 456}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{328, 571}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{754, 533}, {299, 66}, 0, 0.5f, 1.5f, 0.5f, 1},
       {{999, 441}, {392, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{575, 526}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{759, 595}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{43, 308}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{0.5f, 0.5f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}}},
    {7,
     "level_7/Level7_bg.png",
     "level_7/Level7_extra_objects.png",
     "level_7/find_objects/Level7_Obj",
     {510, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{238, 278}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{957, 163}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{535, 255}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{523, 496}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{158, 220}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{670, 638}, {299, 66}, 0, 0.5f, 1.5f, 1.5f, 1},
       {{106, 566}, {397, 66}, 0, 0.2f, 1.5f, 0.2f, 1},
       {{741, 371}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{409, 583}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{188, 315}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.7f}, {1.0f, 1.0f}, {0.5f, 0.3f}}}},
    {8,
     "level_8/Level8_bg.png",
     "level_8/Level8_extra_objects.png",
     "level_8/find_objects/Level8_Obj",
     {510, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{940, 586}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{224, 554}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{154, 240}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{659, 577}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{369, 219}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{34, 560}, {299, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{723, 487}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{124, 427}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{292, 584}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{873, 429}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 0.8f}, {1.0f, 1.0f}, {0.7f, 0.6f}, {1.0f, 1.0f}, {0.5f, 1.0f}}}},
    {9,
     "level_9/Level9_bg.png",
     "level_9/Level9_extra_objects.png",
     "level_9/find_objects/Level9_Obj",
     {510, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{980, 375}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{204, 242}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{264, 521}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{726, 386}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{952, 165}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{96, 426}, {299, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{230, 166}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{141, 571}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{580, 585}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{742, 525}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 0.8f}, {0.8f, 0.8f}, {0.8f, 0.8f}, {1.0f, 0.8f}, {1.0f, 0.8f}}}},
    {10,
     "level_10/Level10_bg.png",
     "level_10/Level10_extra_objects.png",
     "level_10/find_objects/Level10_Obj",
     {540, 380},
     kLaterOrder,
     "Hints.mp3",
     "Button_press.mp3",
     {{{{556, 513}, {299, 66}, 1.0f, 0.5f, 0.5f, 1.0f, 1},
       {{385, 259}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{154, 328}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{65, 193}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{494, 150}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{307, 479}, {299, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{115, 530}, {397, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{884, 307}, {494, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{284, 326}, {590, 66}, 0, 1.3f, 1.5f, 1.5f, 1},
       {{751, 162}, {684, 66}, 0, 1.3f, 1.5f, 1.5f, 1}}},
     {{{1.0f, 0.8f}, {1.0f, 0.8f}, {1.0f, 0.8f}, {1.0f, 0.8f}, {1.0f, 0.8f}}}},
};

// Names the level in failure messages instead of dumping the sheet's bytes.
void PrintTo(const Sheet& sheet, std::ostream* os) { *os << "level " << sheet.level; }

// Building a std::string from a null pointer is undefined, so a null field becomes readable text
// and fails the comparison instead of crashing. Returning a string also makes EXPECT_EQ compare
// characters rather than addresses.
std::string text(const char* s) { return s != nullptr ? s : "(null)"; }

// Holds no state of its own. Both tests below run once per sheet, so ten sheets give twenty tests.
// A new level is covered here only once it has a sheet in kSheets.
class LevelRecord : public testing::TestWithParam<Sheet> {};

// Uses EXPECT for the fields, so one run reports every field that differs and not just the first.
TEST_P(LevelRecord, MatchesItsSheetFieldByField) {
    const Sheet& sheet = GetParam();
    const LevelContent* c = level_content(sheet.level);
    // Must be an ASSERT: everything after it reads through the pointer, and a missing level has to
    // end the test here.
    ASSERT_NE(c, nullptr);

    EXPECT_EQ(c->levelNumber, sheet.level);
    EXPECT_EQ(text(c->backgroundImage), sheet.background);
    EXPECT_EQ(text(c->overlayImage), sheet.overlay);
    EXPECT_EQ(c->completeHomePos.x, sheet.home.x);
    EXPECT_EQ(c->completeHomePos.y, sheet.home.y);
    // Arrays compare element by element, so position counts as well as content.
    EXPECT_EQ(c->buttonTestOrder, sheet.order);
    EXPECT_EQ(text(c->hintSound), sheet.hintSound);
    EXPECT_EQ(text(c->nextSound), sheet.nextSound);

    // k counts from 1 because the image files do, and i is the matching array index. For k = 10
    // the row is objects[9] and the file name ends in 10.png.
    for (int k = 1; k <= kObjectCount; ++k) {
        // Adds the object number to any failure in this pass of the loop. Without it, a mismatch
        // in a float would not say which object it belongs to.
        SCOPED_TRACE("object " + std::to_string(k));
        const auto i = static_cast<std::size_t>(k - 1);
        const ObjectRow& row = sheet.objects[i];
        EXPECT_EQ(text(c->objectImage[i]), sheet.objectStem + std::to_string(k) + ".png");
        EXPECT_EQ(c->objectPos[i].x, row.pos.x);
        EXPECT_EQ(c->objectPos[i].y, row.pos.y);
        EXPECT_EQ(c->iconPos[i].x, row.icon.x);
        EXPECT_EQ(c->iconPos[i].y, row.icon.y);
        // Values such as 1.3 have no exact binary form, so the scales and times use
        // EXPECT_FLOAT_EQ, which allows a difference of a few units in the last place.
        EXPECT_FLOAT_EQ(c->iconPopDelay[i], row.popDelay);
        EXPECT_FLOAT_EQ(c->iconPopScale[i], row.popScale);
        EXPECT_FLOAT_EQ(c->iconHold[i], row.hold);
        EXPECT_FLOAT_EQ(c->flyScale[i], row.fly);
        EXPECT_FLOAT_EQ(c->hintJumpHeight[i], row.jump);
    }
    // Slots are a separate loop with their own count, and both of their arrays are indexed by
    // slot, not by object.
    for (int s = 1; s <= kSlotCount; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const auto i = static_cast<std::size_t>(s - 1);
        EXPECT_FLOAT_EQ(c->iconStartScale[i], sheet.slots[i].startScale);
        EXPECT_FLOAT_EQ(c->partnerRevealScale[i], sheet.slots[i].revealScale);
    }
}

// The record check runs at compile time next to each table; running it over the registry as
// well catches a level that lost its static_assert. Distinct files: a copied path would make
// two objects look alike.
TEST_P(LevelRecord, KeepsTheRecordInvariants) {
    // Dereferenced without a check, so the level must be registered. MatchesItsSheetFieldByField
    // and the registry test are the ones that assert this.
    const LevelContent& c = *level_content(GetParam().level);
    const char* problem = level_content_problem(c);
    // A null result means that no rule is broken; otherwise it is the text of the problem. The
    // streamed message is evaluated only on failure, when the pointer is not null.
    EXPECT_EQ(problem, nullptr) << problem;
    // The set holds strings, not pointers, so two separate literals with the same text count as
    // one. With ten images, a single repeated path leaves nine entries.
    const std::set<std::string> images(c.objectImage.begin(), c.objectImage.end());
    // The braces turn the count into the unsigned type that size() returns, and they would refuse
    // to compile if the constant were negative.
    EXPECT_EQ(images.size(), std::size_t{kObjectCount}) << "two objects share an image file";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelRecord, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<Sheet>& info) {
                             // Gives names such as Level7 in place of a bare index. The framework
                             // requires these names to be unique and free of spaces and
                             // punctuation.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(LevelRegistry, KnowsExactlyTheTenLevels) {
    // 0 and kLevelCount + 1 are the nearest numbers outside the range, where an off-by-one in the
    // lookup would show. -1 and 99 lie further out. Both lookups must answer null for all four.
    for (int n : {-1, 0, kLevelCount + 1, 99}) {
        EXPECT_EQ(level_scene_factory(n), nullptr) << n;
        EXPECT_EQ(level_content(n), nullptr) << n;
    }
    // Collects the factories by value, so two levels that share one end up as a single entry.
    std::set<SceneFactory> factories;
    for (int n = 1; n <= kLevelCount; ++n) {
        ASSERT_NE(level_scene_factory(n), nullptr) << n;
        // Stops the test before the next line reads through the pointer.
        ASSERT_NE(level_content(n), nullptr) << n;
        // Catches a record filed under the wrong number, which a null check alone would let
        // through.
        EXPECT_EQ(level_content(n)->levelNumber, n);
        factories.insert(level_scene_factory(n));
    }
    // If level 7 opened level 6's scene, ten levels would give only nine different factories.
    EXPECT_EQ(factories.size(), std::size_t{kLevelCount}) << "two numbers open the same level class";
}

}  // namespace
