#include "screens/level_screen.h"

#include "levels/levels.h"
#include "platform/action/action.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/core/sprite.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "screens/common/button_animations.h"
#include "screens/common/design_space.h"
#include "screens/common/screen_factory.h"
#include "screens/common/screen_touch.h"
#include "screens/hello_world.h"

namespace {

constexpr const char* kBackgroundImage = "level_screen/bg.png";
constexpr const char* kHomeImage = "level_screen/btns/home.png";
constexpr const char* kNextImage = "level_screen/btns/next.png";
constexpr const char* kPreviousImage = "level_screen/btns/previous.png";
// Entry k - 1 belongs to level k, so the order matters. The size comes from the carousel: with too
// few names the remaining entries would be null.
constexpr std::array<const char*, carousel::kPictureCount> kPictureImages{
    "level_screen/levels/Level_1.png",  "level_screen/levels/Level_2.png", "level_screen/levels/Level_3.png",
    "level_screen/levels/Level_4.png",  "level_screen/levels/Level_5.png", "level_screen/levels/Level_6.png",
    "level_screen/levels/Level_7.png",  "level_screen/levels/Level_8.png", "level_screen/levels/Level_9.png",
    "level_screen/levels/Level_10.png",
};

constexpr platform::Vec2 kHomePos{948, 616};
constexpr platform::Vec2 kNextPos{924, 89};
constexpr platform::Vec2 kPreviousPos{130, 89};

// Dims the previous arrow at the start. This is appearance only: taps are decided by prevArmed,
// not by opacity.
constexpr std::uint8_t kPrevOpacityAtBuild = 50;

// The next arrow breathes between 0.9 of the design x scale and the plain scale 1.0 (not the
// design scale), a second each way.
constexpr float kPulseSeconds = 1.0f;
constexpr double kPulseFactor = 0.9;
constexpr float kPulsePlainScale = 1.0f;

// The flags are floats but hold only these two exact values, which is why comparing them with ==
// works.
constexpr float kArmed = 1.0f;
constexpr float kDisarmed = 0.0f;
constexpr float kRearmSeconds = 1.5f;

constexpr const char* kButtonSound = screens::kButtonSound;
constexpr const char* kPictureSound = "Sound/Level_Selection.mp3";
constexpr float kCentrePan = 0.0f;
constexpr float kArrowPan = 1.0f;
constexpr float kPlainPitch = 1.0f;
constexpr float kPlainGain = 1.0f;

constexpr float kHomeFadeSeconds = 1.0f;
constexpr float kLevelTilesSeconds = 1.0f;

// Each arrow has its own timer name, so the two re-arm timers can be pending at the same time.
constexpr const char* kNextTimer = "nextEnabled";
constexpr const char* kPrevTimer = "prevEnabled";

// Fixes pitch and gain, so callers choose only the sound and its pan.
void play_button_effect(const char* file, float pan) {
    platform::context().sound().play_effect(file, false, kPlainPitch, pan, kPlainGain);
}

}  // namespace

Level_screen::~Level_screen() = default;

std::unique_ptr<platform::Scene> Level_screen::createScene() { return create_screen_scene<Level_screen>(); }

void Level_screen::on_enter() {
    platform::Layer::on_enter();
    touchListener = listen_to_touches(this, &Level_screen::on_touch_began, &Level_screen::on_touch_moved,
                                      &Level_screen::on_touch_ended);
}

bool Level_screen::setup() {
    using namespace platform::actions;
    if (!platform::Layer::setup()) return false;

    // The flags start at 0.0 in the class, so without these two lines neither arrow would accept a
    // tap.
    nextArmed = kArmed;
    prevArmed = kArmed;

    auto& ctx = platform::context();
    visibleSize = ctx.director().visible_size();
    designScaleX = visibleSize.width / screens::kDesignWidth;
    designScaleY = visibleSize.height / screens::kDesignHeight;

    ctx.ads().show_fullscreen_admob();

    const float sx = designScaleX;
    const float sy = designScaleY;
    background = screens::add_centred_sprite(*this, kBackgroundImage, visibleSize, sx, sy);
    homeButton = screens::add_design_sprite(*this, kHomeImage, kHomePos, sx, sy);

    nextArrow = screens::add_design_sprite(*this, kNextImage, kNextPos, sx, sy);
    // With a design x scale of 2.0 the arrow swings between 1.8 and 1.0, one full round taking 2
    // s.
    const float pulseScale = static_cast<float>(designScaleX * kPulseFactor);
    nextArrow->run_action(repeat_forever(
        sequence(scale_to(kPulseSeconds, pulseScale), scale_to(kPulseSeconds, kPulsePlainScale))));

    prevArrow = screens::add_design_sprite(*this, kPreviousImage, kPreviousPos, sx, sy);
    prevArrow->set_opacity(kPrevOpacityAtBuild);

    // Levels and start places count from 1, the array from 0: picture 10 is stored in
    // levelPicture[9].
    for (int k = 1; k <= carousel::kPictureCount; ++k) {
        levelPicture[k - 1] =
            screens::add_design_sprite(*this, kPictureImages[k - 1], carousel::start_place(k), sx, sy);
    }
    return true;
}

bool Level_screen::on_touch_began(const platform::Touch& touch) {
    const platform::Vec2 p = touch.location;
    // Every test runs, in this order; a touch inside several boxes triggers each.
    if (homeButton->bounding_box().contains(p)) {
        // The handler does not return here: the arrow and picture tests below still run on this
        // layer's sprites after the change has been requested.
        platform::context().director().replace_scene(HelloWorld::createScene(),
                                                     platform::Transition::fade(kHomeFadeSeconds));
        play_button_effect(kButtonSound, kCentrePan);
    }
    if (nextArrow->bounding_box().contains(p) && nextArmed == kArmed) {
        play_button_effect(kButtonSound, kArrowPan);
        // Must come before carousel_step(), which expects the index after the press: the first tap
        // on a new screen looks up Next with 1, not 0.
        carouselIndex += 1;
        buttonBounce(nextArrow, designScaleX, designScaleY);
        // Further taps on this arrow are ignored for 1.5 s. The other arrow has its own flag and
        // still responds.
        nextArmed = kDisarmed;
        schedule_once(
            kNextTimer, [this](float dt) { nextEnabled(dt); }, kRearmSeconds);
        carousel_step(carousel::Press::Next);
    }
    if (prevArrow->bounding_box().contains(p) && prevArmed == kArmed) {
        play_button_effect(kButtonSound, kArrowPan);
        prevArmed = kDisarmed;
        schedule_once(
            kPrevTimer, [this](float dt) { prevEnabled(dt); }, kRearmSeconds);
        buttonBounce(prevArrow, designScaleX, designScaleY);
        // From index 0 this gives -1, and the lookup is made with that value; any correction comes
        // from the step's setBackTo.
        carouselIndex -= 1;
        carousel_step(carousel::Press::Previous);
    }
    // Tests each picture where it is now, even in mid-slide, and does not look at the arm flags.
    for (int k = 1; k <= carousel::kPictureCount; ++k) {
        platform::Sprite* picture = levelPicture[k - 1];
        if (!picture->bounding_box().contains(p)) continue;
        play_button_effect(kPictureSound, kCentrePan);
        buttonBounce(picture, designScaleX, designScaleY);
        open_level(k);
    }
    return true;
}

void Level_screen::on_touch_moved(const platform::Touch& /*touch*/) {}

void Level_screen::on_touch_ended(const platform::Touch& touch) {
    platform::log("Width=%f", touch.location.x);
    platform::log("Height=%f", touch.location.y);
}

void Level_screen::nextEnabled(float /*dt*/) { nextArmed = kArmed; }

void Level_screen::prevEnabled(float /*dt*/) { prevArmed = kArmed; }

// Turns the arrow named in a step into its sprite. None gives nullptr, which carousel_step() takes
// as "change no arrow".
platform::Sprite* Level_screen::arrow_node(carousel::Arrow arrow) const {
    switch (arrow) {
        case carousel::Arrow::Next:
            return nextArrow;
        case carousel::Arrow::Previous:
            return prevArrow;
        case carousel::Arrow::None:
            break;
    }
    return nullptr;
}

// "Before" and "after" the slides is the order of the calls, not of the movement: the slides take
// slideSeconds to play, while both opacities are set within this call.
void Level_screen::carousel_step(carousel::Press press) {
    platform::log("i = %d", carouselIndex);
    const carousel::Step* step = carousel::step_for(press, carouselIndex);
    if (step == nullptr) return;  // the arm flags and the set-backs keep the index in 0..8
    if (step->enterLog != nullptr) platform::log("%s", step->enterLog);

    if (platform::Sprite* arrow = arrow_node(step->beforeSlides.arrow))
        arrow->set_opacity(step->beforeSlides.opacity);
    // A step with zero seconds moves no picture; it can still change opacities and the index.
    if (step->slideSeconds > 0.0f) {
        // The slides start together; running ones are not stopped, so a quick press in the
        // other direction blends with them.
        for (const carousel::Slide& slide : carousel::slides_of(press)) {
            // The sum is a picture number counted from 1, hence the - 1: index 1 with offset 1 is
            // picture 2, stored in levelPicture[1]. The sum must stay within 1 to kPictureCount.
            platform::Sprite* picture = levelPicture[carouselIndex + slide.pictureOffset - 1];
            picture->run_action(platform::actions::move_to(
                step->slideSeconds, screens::to_points(slide.place, designScaleX, designScaleY)));
        }
    }
    if (platform::Sprite* arrow = arrow_node(step->afterSlides.arrow))
        arrow->set_opacity(step->afterSlides.opacity);
    // Comes last because the slides above compute their pictures from the uncorrected index.
    if (step->setBackTo) carouselIndex = *step->setBackTo;
}

// Takes the level number counted from 1. An empty factory means there is no scene to open, so it
// is tested before being called.
void Level_screen::open_level(int levelNumber) {
    if (SceneFactory factory = level_scene_factory(levelNumber)) {
        platform::context().director().replace_scene(
            factory(), platform::Transition::turn_off_tiles(kLevelTilesSeconds));
    } else {
        platform::log("Level%d has no scene yet; staying on the level selection", levelNumber);
    }
    // Logged on both paths, so this line alone does not show that the level was opened.
    platform::log("Level %d", levelNumber);
}
