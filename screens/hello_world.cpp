#include "screens/hello_world.h"

#include <array>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/action/action.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "screens/common/button_animations.h"
#include "screens/common/design_space.h"
#include "screens/common/screen_factory.h"
#include "screens/common/screen_touch.h"
#include "screens/level_screen.h"

namespace {

constexpr const char* kBackgroundImage = screens::kMenuBackgroundImage;
constexpr const char* kPlayImage = "main_screen/btns/play.png";
constexpr const char* kSoundOnImage = screens::soundOnImage;
constexpr const char* kMuteImage = screens::soundMuteImage;
constexpr const char* kTitleUpperImage = "main_screen/name/Frostmere.png";
constexpr const char* kTitleLowerImage = "main_screen/name/Vesk.png";
constexpr const char* kSantaImage = "main_screen/santa/Santa_1.png";
constexpr const char* kTreeImage = "main_screen/frostmere_tree/frostmeretree_1.png";
constexpr const char* kLightImage = "main_screen/light/Light_1.png";
constexpr const char* kSantaFaceImage = "main_screen/santa_face/SantaFace_1.png";
constexpr const char* kSantaHatImage = "main_screen/Santa_Hat.png";
constexpr const char* kMoreImage = "mmore_btn.png";  // at the asset root, "mmore" as the tree spells it
constexpr const char* kSnowFile = "main_screen/Partical/Snow.plist";

constexpr platform::Vec2 kTitleUpperPos{464, 518};
constexpr platform::Vec2 kTitleLowerPos{454, 379};
constexpr platform::Vec2 kSantaPos{144, 128};
constexpr platform::Vec2 kTreePos{827, 222};
constexpr platform::Vec2 kLightPos{230, 400};
constexpr platform::Vec2 kSantaFacePos{671, 601};
constexpr platform::Vec2 kSantaHatPos{187, 619};
constexpr platform::Vec2 kPlayPos{470, 205};
constexpr platform::Vec2 kSoundPos{943, 589};
constexpr platform::Vec2 kSnowPos{100, 1200};  // above the top edge, so the snow falls in
constexpr platform::Vec2 kMorePos{945, 375};

// Frame animations: frames 1..frameCount named by the pattern, each shown this long, forever.
struct FrameAnimation {
    // A format string with one %d for the frame number: the santa pattern with a count of 12 gives
    // Santa_1.png to Santa_12.png.
    const char* pattern;
    int frameCount;
};
// One round lasts the frame count times this: 4.8 s for the santa, 1.2 s for the tree and the
// face, 0.8 s for the light.
constexpr float kSecondsPerFrame = 0.4f;
constexpr FrameAnimation kSantaFrames{"main_screen/santa/Santa_%d.png", 12};
constexpr FrameAnimation kTreeFrames{"main_screen/frostmere_tree/frostmeretree_%d.png", 3};
constexpr FrameAnimation kSantaFaceFrames{"main_screen/santa_face/SantaFace_%d.png", 3};
constexpr FrameAnimation kLightFrames{"main_screen/light/Light_%d.png", 2};

constexpr const char* kMenuMusic = "Sound/Mainscreen.mp3";
constexpr const char* kButtonSound = screens::kButtonSound;
constexpr float kButtonSoundPan = 1.0f;
constexpr float kPlainPitch = 1.0f;
constexpr float kPlainGain = 1.0f;

constexpr int kBannerArg = 1;
constexpr float kMoreSquashDelay = 2.5f;
constexpr float kCrossFadeSeconds = 2.0f;

// Volumes of the two sound states. Unmuting sets the effects to 5.0 where the set-up sets 1.0;
// the audio service clamps what it cannot play.
constexpr float kVolumeOff = 0.0f;
constexpr float kMusicVolumeOn = 1.0f;
constexpr float kEffectsVolumeAtBuild = 1.0f;
constexpr float kEffectsVolumeUnmuted = 5.0f;

// Turns the numbered pattern into a list of image names and leaves the sprite cycling through it
// with no further calls.
void start_frame_animation(platform::Sprite* sprite, const FrameAnimation& animation) {
    std::vector<std::string> frames;
    frames.reserve(static_cast<std::size_t>(animation.frameCount));
    // Counts from 1 and includes frameCount, because the image files are numbered that way: a
    // count of 3 gives frames 1, 2 and 3.
    for (int frame = 1; frame <= animation.frameCount; ++frame) {
        frames.push_back(platform::format(animation.pattern, frame));
    }
    sprite->run_action(
        platform::actions::repeat_forever(platform::actions::animate(std::move(frames), kSecondsPerFrame)));
}

}  // namespace

HelloWorld::~HelloWorld() = default;

std::unique_ptr<platform::Scene> HelloWorld::createScene() { return create_screen_scene<HelloWorld>(); }

// Registers the handlers on entering rather than in setup(), after the base class has done its own
// entry work.
void HelloWorld::on_enter() {
    platform::Layer::on_enter();
    touchListener = listen_to_touches(this, &HelloWorld::on_touch_began, &HelloWorld::on_touch_moved,
                                      &HelloWorld::on_touch_ended);
}

// If the base set-up fails, this returns before any sprite exists and the sprite pointers stay
// null.
bool HelloWorld::setup() {
    using namespace platform::actions;
    if (!platform::Layer::setup()) return false;

    auto& ctx = platform::context();
    visibleSize = ctx.director().visible_size();
    // Each axis gets its own factor: a visible width of twice the design width gives 2.0 here,
    // whatever the height gives. The factors are kept because the button animations need them
    // later.
    designScaleX = visibleSize.width / screens::kDesignWidth;
    designScaleY = visibleSize.height / screens::kDesignHeight;

    ctx.ads().show_banner(kBannerArg);

    const float sx = designScaleX;
    const float sy = designScaleY;
    background = screens::add_centred_sprite(*this, kBackgroundImage, visibleSize, sx, sy);
    titleUpper = screens::add_design_sprite(*this, kTitleUpperImage, kTitleUpperPos, sx, sy);
    titleLower = screens::add_design_sprite(*this, kTitleLowerImage, kTitleLowerPos, sx, sy);
    santa = screens::add_design_sprite(*this, kSantaImage, kSantaPos, sx, sy);
    tree = screens::add_design_sprite(*this, kTreeImage, kTreePos, sx, sy);
    light = screens::add_design_sprite(*this, kLightImage, kLightPos, sx, sy);
    santaFace = screens::add_design_sprite(*this, kSantaFaceImage, kSantaFacePos, sx, sy);
    santaHat = screens::add_design_sprite(*this, kSantaHatImage, kSantaHatPos, sx, sy);
    playButton = screens::add_design_sprite(*this, kPlayImage, kPlayPos, sx, sy);
    soundButton = screens::add_design_sprite(*this, kSoundOnImage, kSoundPos, sx, sy);

    // Each of these four sprites was created with its frame 1 image, so the animation starts from
    // the picture already shown.
    start_frame_animation(santa, kSantaFrames);
    start_frame_animation(tree, kTreeFrames);
    start_frame_animation(santaFace, kSantaFaceFrames);
    start_frame_animation(light, kLightFrames);

    auto& sound = ctx.sound();
    // Only the value 1 counts as sound on; every other value takes the muted branch.
    if (music == 1) {
        // Brings the effects back to 1.0 even if an unmute had set 5.0. The music volume is not
        // touched here, since sound_method() restores it when it unmutes.
        sound.set_effects_volume(kEffectsVolumeAtBuild);
        sound.play_background_music(kMenuMusic, true);
        soundButton->set_image(kSoundOnImage);
    } else {
        // Muted in an earlier screen: the music started by the first menu keeps looping silently.
        sound.set_background_music_volume(kVolumeOff);
        // The button was created with the sound-on picture, so a muted visit has to swap it to
        // match `music`.
        soundButton->set_image(kMuteImage);
    }

    auto snow = platform::ParticleSystem::create(kSnowFile);
    snow->set_position(screens::to_points(kSnowPos, sx, sy));
    // The position is set first because the move gives the particle system away; from here on only
    // the pointer returned by add_child() is used.
    snowParticle = add_child(std::move(snow));

    moreButton = screens::add_design_sprite(*this, kMoreImage, kMorePos, sx, sy);
    // The delay comes first in the sequence, so the button rests 2.5 s before its first squash and
    // again before each later one.
    moreButton->run_action(repeat_forever(sequence(delay(kMoreSquashDelay), buttonSquashAction(sx, sy))));

    return true;
}

// Buttons act as soon as the finger goes down, not on release, and are tested against their boxes
// at that moment.
bool HelloWorld::on_touch_began(const platform::Touch& touch) {
    // Every test runs: one touch in two boxes triggers both.
    if (playButton->bounding_box().contains(touch.location)) play_method();
    if (soundButton->bounding_box().contains(touch.location)) sound_method();
    if (moreButton->bounding_box().contains(touch.location))
        platform::context().ads().show_fullscreen_chartboost();
    // True even when no button was hit, so the menu claims every touch.
    return true;
}

void HelloWorld::on_touch_moved(const platform::Touch& /*touch*/) {}

void HelloWorld::on_touch_ended(const platform::Touch& touch) {
    // The logged "Width" and "Height" are the x and y of the touch, not a size.
    platform::log("Width=%f", touch.location.x);
    platform::log("Height=%f", touch.location.y);
}

void HelloWorld::play_method() {
    auto& ctx = platform::context();
    // Played whatever `music` is; muting has set the effects volume to 0.
    ctx.sound().play_effect(kButtonSound, false, kPlainPitch, kButtonSoundPan, kPlainGain);
    // The level selection is created while the arguments are evaluated, so it exists before the
    // cross-fade is requested.
    ctx.director().replace_scene(Level_screen::createScene(),
                                 platform::Transition::crossfade(kCrossFadeSeconds));
    // Runs after the replacement was requested, so it relies on this layer and its button still
    // being alive at that point.
    buttonSquash(playButton, designScaleX, designScaleY);
}

// Keeps four things in step: picture, music volume, effects volume and `music`. From 1, a press
// shows the mute picture, sets both volumes to 0 and stores 0; the next press shows the sound-on
// picture, sets 1.0 and 5.0 and stores 1. The picture shows the present state, not what a press
// will do.
void HelloWorld::sound_method() {
    auto& sound = platform::context().sound();
    if (music == 1) {
        soundButton->set_image(kMuteImage);
        sound.set_background_music_volume(kVolumeOff);
        sound.set_effects_volume(kVolumeOff);
        // The next setup() reads this value; without it a new menu would show and play the wrong
        // state.
        music = 0;
    } else {
        // No new music: the loop the first menu started becomes audible again.
        soundButton->set_image(kSoundOnImage);
        sound.set_background_music_volume(kMusicVolumeOn);
        sound.set_effects_volume(kEffectsVolumeUnmuted);
        music = 1;
    }
    buttonSquash(soundButton, designScaleX, designScaleY);
}
