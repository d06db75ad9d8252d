#include "level/level_scene.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "level/design.h"
#include "level/level_rules.h"
#include "levels/levels.h"
#include "platform/action/action.h"
#include "platform/core/context.h"
#include "platform/core/label.h"
#include "platform/core/log.h"
#include "platform/core/menu.h"
#include "platform/core/sprite.h"
#include "platform/core/touch.h"
#include "platform/particles/particle_system.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"
#include "screens/common/button_animations.h"
#include "screens/common/screen_touch.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"

namespace {

using namespace platform::actions;

// setup and playmethod schedule the clock under this key, and pause, game over and completion
// unschedule it by the same key, so all of them must use the one string.
constexpr const char* kClockKey = "timethod";
constexpr const char* kCompleteKey = "level_complit";

platform::SoundPlayer& sound() { return platform::context().sound(); }
platform::Director& director() { return platform::context().director(); }

// A factor applied in double precision, then narrowed, like the shared button animations.
float times(float value, double factor) { return static_cast<float>(static_cast<double>(value) * factor); }

// Shrinks to 70 % of (sx, sy) and grows back, 1.0 s each way, for ever.
platform::ActionPtr pulse(float sx, float sy) {
    // The full scale comes first, so a label already at (sx, sy) holds still for the first second
    // and shrinks in the next. The sequence ends at 70 %, and the next round grows it back.
    return repeat_forever(sequence(
        scale_to(design::kPulseSeconds, sx, sy),
        scale_to(design::kPulseSeconds, times(sx, design::kPulseShrink), times(sy, design::kPulseShrink))));
}

}  // namespace

LevelScene::LevelScene(std::string className, const LevelContent& content)
    : platform::Layer(std::move(className)), content(content) {
    score = 0;
}

LevelScene::~LevelScene() = default;

// Needs the design scales, so it is of use only after setup has computed them. On a 1280 x 720
// screen they are 1.25 and 0.9375, and the menu button's {880, 60} lands at (1100, 56.25).
platform::Vec2 LevelScene::at(DesignPoint p) const { return {p.x * designScaleX, p.y * designScaleY}; }

platform::Vec2 LevelScene::centre() const { return {visibleSize.width / 2, visibleSize.height / 2}; }

void LevelScene::play_if_sound_on(const char* file) {
    if (music == 1) sound().play_effect(file);
}

// The layer takes ownership through add_child; the returned pointer is borrowed and must not be
// used once the sprite is gone. Callers that need one scale on both axes override the per-axis
// scale afterwards.
platform::Sprite* LevelScene::add_sprite(const char* image, platform::Vec2 position, int z) {
    auto sprite = platform::Sprite::create(image);
    sprite->set_position(position);
    sprite->set_scale(designScaleX, designScaleY);
    return add_child(std::move(sprite), z);
}

// An image button with the same picture pressed and not, alone in its menu: the item carries
// the scale, the menu the place (and, once added, the z). The menu's own listener starts when
// it is added.
std::unique_ptr<platform::Menu> LevelScene::make_panel_button(const char* image, PanelCallback callback,
                                                              platform::Vec2 position,
                                                              platform::MenuItemImage** item) {
    // The member function is called on the captured scene, so the button must not outlive it.
    // Callers add the finished menu to this same scene.
    auto button = platform::MenuItemImage::create(
        image, image, [this, callback](platform::MenuItemImage* pressed) { (this->*callback)(pressed); });
    button->set_scale(designScaleX, designScaleY);
    *item = button.get();
    // The item's address is handed out before this move, after which button can no longer be
    // relied on to hold it. The menu owns the item from here, so the caller's pointer is good only
    // while the item lives there.
    auto menu = platform::Menu::create_with_item(std::move(button));
    menu->set_position(position);
    return menu;
}

// --- set-up and enter --------------------------------------------------------------------------

bool LevelScene::setup() {
    if (!platform::Layer::setup()) return false;

    // All flags at 0 mean that no first object is found and no second object is armed.
    pairFlag.fill(0);
    score = 0;
    foundCount = 0;
    objectFound.fill(0);
    tickIdle = 1;

    // Must come before any sprite is made, because at() and add_sprite both read these scales.
    visibleSize = director().visible_size();
    designScaleX = visibleSize.width / design::kDesignWidth;
    designScaleY = visibleSize.height / design::kDesignHeight;
    const float sx = designScaleX;
    const float sy = designScaleY;

    background = add_sprite(content.backgroundImage, centre());
    extraObjects = add_sprite(content.overlayImage, centre());
    menuButton = add_sprite(design::menuButtonImage, at(design::menuButtonPos));
    objectPanel = add_sprite(design::panelImage, at(design::panelPos));

    scoreBar = add_sprite(design::scoreBarImage, at(design::scoreBarFrom));
    scoreBar->run_action(sequence(delay(design::kBarSlideDelay),
                                  ease_back_out(move_to(design::kBarSlideSeconds, at(design::scoreBarTo)))));
    timeBar = add_sprite(design::timeBarImage, at(design::timeBarFrom));
    timeBar->run_action(sequence(delay(design::kBarSlideDelay),
                                 ease_back_out(move_to(design::kBarSlideSeconds, at(design::timeBarTo)))));

    auto label = platform::Label::create(design::kScoreLabelStart, design::fontFile, design::kScoreLabelSize);
    label->set_position(at(design::scoreLabelPos));
    label->set_scale(sx, sy);
    label->set_color(platform::kWhite);
    scoreLabel = add_child(std::move(label));
    platform::log("Score is %0d", score);

    label = platform::Label::create(design::kTimeLabelStart, design::fontFile, design::kTimeLabelSize);
    label->set_position(at(design::timeLabelPos));
    label->set_scale(sx, sy);
    label->set_color(platform::kWhite);
    timeLabel = add_child(std::move(label));

    hintButton = add_sprite(design::hintButtonImage, at(design::hintButtonPos));

    label = platform::Label::create("", design::fontFile, design::kHintLabelSize);
    label->set_position(at(design::hintLabelPos));
    // One scale on both axes at first; the pulse started below aims at (sx, sy), so the label
    // takes its per-axis scale within the first second.
    label->set_scale(sy);
    label->set_color(platform::kBlack);
    hintLabel = add_child(std::move(label), design::kHintLabelZ);
    hintLabel->run_action(pulse(sx, sy));

    soundButton = add_sprite(design::soundOnImage, at(design::soundButtonPos));
    pauseButton = add_sprite(design::pauseButtonImage, at(design::pauseButtonPos));
    pauseButton->set_scale(sy);

    // Icons and hidden objects keep their aspect on any screen: one scale, the height's.
    for (int k = 1; k <= kObjectCount; ++k) {
        platform::Sprite* icon = add_sprite(content.objectImage[k - 1], at(content.iconPos[k - 1]));
        // Second icons are in their slot from the start but cannot be seen until revealed.
        icon->set_scale(rules::is_first_object(k) ? sy * content.iconStartScale[k - 1] : 0.0f);
        objectIcon[k - 1] = icon;
    }
    for (int k = 1; k <= kObjectCount; ++k) {
        hiddenObject[k - 1] = add_sprite(content.objectImage[k - 1], at(content.objectPos[k - 1]));
        hiddenObject[k - 1]->set_scale(sy);
    }

    // Fills the hint label, which was created empty and must exist by now.
    user_hint();
    schedule(
        kClockKey, [this](float dt) { timethod(dt); }, design::kClockInterval);

    if (music == 1) {
        sound().set_effects_volume(design::kFullVolume);
        sound().play_background_music(design::kBackgroundMusic, true);
        soundButton->set_image(design::soundOnImage);
        platform::log("sound Is On");
    } else {
        sound().set_background_music_volume(design::kSilentVolume);
        soundButton->set_image(design::soundMuteImage);
        platform::log("Souund Mute");
    }

    // One pointer serves every hint: show_hint sends it into the picture, and each find puts it
    // back at this parking point.
    auto pointer = platform::ParticleSystem::create(design::foundParticleFile);
    pointer->set_position(at(design::foundParticlePark));
    foundParticle = add_child(std::move(pointer));
    return true;
}

void LevelScene::on_enter() {
    platform::Layer::on_enter();
    // playmethod comes through here again after a pause, because pausing removes every listener,
    // this one included.
    touchListener =
        listen_to_touches(this, &LevelScene::touch_began, &LevelScene::touch_moved, &LevelScene::touch_ended);
}

// --- object search and scoring -----------------------------------------------------------------

bool LevelScene::touch_began(const platform::Touch& touch) {
    const platform::Vec2 location = touch.location;  // the layer stands at the origin, unscaled

    // Every button test runs, whatever an earlier one did.
    for (HudButton button : content.buttonTestOrder) {
        switch (button) {
            case HudButton::Menu:
                if (menuButton->bounding_box().contains(location)) leave_to_level_selection();
                break;
            case HudButton::Pause:
                if (pauseButton->bounding_box().contains(location)) pause_method(touch);
                break;
            case HudButton::Sound:
                if (soundButton->bounding_box().contains(location)) sound_method();
                break;
            case HudButton::Hint:
                if (hintButton->bounding_box().contains(location)) {
                    buttonBounce(hintButton, designScaleX, designScaleY);
                    show_hint();
                }
                break;
        }
    }

    // The HUD buttons are centred at design y 60 to 65, below the band's lower bound of 115, so
    // this test must follow theirs. Returning here also keeps a tap below the band from costing
    // points as a miss.
    if (!rules::in_play_area(location, designScaleX, designScaleY)) return false;

    // Object numbers start at 1, so 0 is free to mean that nothing was hit; pair_rule turns it
    // into a Miss.
    int hit = 0;
    // The search ends at the first box that holds the point, whether or not that object counts
    // yet. A tap where just 6 and 2 overlap gives 6, which is a miss until object 1 is found.
    for (int k : design::hitTestOrder) {
        if (hiddenObject[k - 1]->bounding_box().contains(location)) {
            hit = k;
            break;
        }
    }
    switch (rules::pair_rule(hit, pairFlag)) {
        case rules::TapOutcome::FirstFind:
            first_find(hit);
            isScore(touch);
            break;
        case rules::TapOutcome::SecondFind:
            second_find(hit);
            isScore(touch);
            break;
        case rules::TapOutcome::Ignored:
            break;
        case rules::TapOutcome::Miss:
            minuslabelmethod(touch);
            break;
    }

    // Asked again on later touches too; a pending request stays as it is, so it runs once.
    if (foundCount == kObjectCount) {
        schedule_once(
            kCompleteKey, [this](float dt) { level_complit(dt); }, design::completeDelay);
    }
    return true;
}

void LevelScene::touch_moved(const platform::Touch& /*touch*/) {}

void LevelScene::touch_ended(const platform::Touch& touch) {
    // The score label is redrawn here, when the touch ends, not when the points are given or
    // taken.
    score_method();
    platform::log("Width=%f", static_cast<double>(touch.location.x));
    platform::log("Height=%f", static_cast<double>(touch.location.y));
}

// s is the first object's number and also its slot; object s + 5 is its partner. For s = 2 the
// flags at indexes 6 and 1 are set: object 7 can now be found, and further taps on object 2 are
// ignored.
void LevelScene::first_find(int s) {
    hiddenObject[s - 1]->set_scale(0.0f);
    pairFlag[s + kSlotCount - 1] = 1;  // its second object may be found from now on
    pairFlag[s - 1] = 1;
    // Kept apart from pairFlag, where 0 for a second object may mean not armed yet or already
    // found. first_unfound needs the plain answer.
    objectFound[s - 1] = 1;
    run_icon_pop(s);
    run_flight(s);

    const float m = meanDesignScale(designScaleX, designScaleY);
    // The wait starts at the find, and the flight into the same slot is over after 1.2 s, so the
    // partner's icon begins to appear about 0.6 s after the found picture has shrunk away.
    objectIcon[s + kSlotCount - 1]->run_action(sequence(
        delay(design::partnerRevealDelay),
        ease_back_in_out(scale_to(design::kPartnerRevealSeconds, m * content.partnerRevealScale[s - 1]))));

    foundCount += 1;
    // Only the place: a hint's movement still running goes on from here.
    foundParticle->set_position(at(design::foundParticlePark));
}

void LevelScene::second_find(int k) {
    hiddenObject[k - 1]->set_scale(0.0f);
    pairFlag[k - 1] = 0;
    objectFound[k - 1] = 1;
    // The reveal the first find started may still be pending: left alone it would scale the
    // icon of a found object up again after its own vanish. The pop starts from where it is.
    objectIcon[k - 1]->stop_all_actions();
    run_icon_pop(k);
    run_flight(k);
    foundCount += 1;
    foundParticle->set_position(at(design::foundParticlePark));
}

// The wait step is optional, so the sequence is built as a list. With a delay of 0.5 and a hold of
// 1.0, the icon pops from 0.5 to 0.6 s, holds until 1.6 s and is gone at 1.7 s.
void LevelScene::run_icon_pop(int k) {
    const float m = meanDesignScale(designScaleX, designScaleY);
    platform::Sprite* icon = objectIcon[k - 1];
    std::vector<platform::ActionPtr> steps;
    if (content.iconPopDelay[k - 1] > 0) steps.push_back(delay(content.iconPopDelay[k - 1]));
    steps.push_back(ease_bounce_in_out(scale_to(design::kIconPopSeconds, m * content.iconPopScale[k - 1])));
    steps.push_back(move_to(content.iconHold[k - 1], icon->position()));  // holds the pop in place
    steps.push_back(scale_to(design::kIconVanishSeconds, 0.0f));
    icon->run_action(sequence(std::move(steps)));
}

// The icon's position can serve as the target unchanged, because icon and object are both direct
// children of this layer. The find has just set the object's scale to 0, so it grows from nothing
// before it flies.
void LevelScene::run_flight(int k) {
    const float m = meanDesignScale(designScaleX, designScaleY);
    hiddenObject[k - 1]->run_action(sequence(scale_to(design::kFlyGrowSeconds, m * content.flyScale[k - 1]),
                                             move_to(design::flyTime, objectIcon[k - 1]->position()),
                                             scale_to(design::kFlyShrinkSeconds, 0.0f)));
}

void LevelScene::isScore(const platform::Touch& touch) {
    play_if_sound_on(design::kRightSound);
    auto label = platform::Label::create(design::kPlusText, design::fontFile, design::kFloatLabelSize);
    label->set_position(touch.location);
    // The label starts at the touch point and drifts up for 2 s, by the same distance on every
    // screen size.
    label->run_action(move_by(design::kFloatLabelSeconds, {0.0f, design::kFloatLabelRise}));
    plusLabel = add_child(std::move(label));
    score += design::findPoints;
}

void LevelScene::minuslabelmethod(const platform::Touch& touch) {
    play_if_sound_on(design::kWrongSound);
    auto label = platform::Label::create(design::kMinusText, design::fontFile, design::kFloatLabelSize);
    label->set_position(touch.location);
    label->set_color(platform::kRed);
    minusLabel = add_child(std::move(label));
    minusLabel->run_action(move_by(design::kFloatLabelSeconds, {0.0f, design::kFloatLabelRise}));
    // A score of 10 becomes 5, and a score of 0 stays there.
    score = rules::score_after_miss(score);
    platform::log("SCore is Minus %0d", score);
}

// Pads to at least two digits: 5 shows as 05, while 120 shows in full.
void LevelScene::score_method() { scoreLabel->set_text(platform::format("%02d", score)); }

// --- sound and the roads out -------------------------------------------------------------------

void LevelScene::sound_method() {
    // Muting stops no sound by itself: it sets both volumes to 0 and clears music, so
    // play_if_sound_on starts nothing more.
    if (music == 1) {
        soundButton->set_image(design::soundMuteImage);
        sound().set_background_music_volume(design::kSilentVolume);
        sound().set_effects_volume(design::kSilentVolume);
        music = 0;
    } else {
        soundButton->set_image(design::soundOnImage);
        // Unlike the main menu's toggle, a level asks for the music again: a level entered
        // while muted has none playing yet.
        sound().play_background_music(design::kBackgroundMusic, true);
        sound().set_background_music_volume(design::kFullVolume);
        sound().set_effects_volume(design::kUnmuteEffectsVolume);
        music = 1;
    }
    // The squash ends at (designScaleX, designScaleY), the scale add_sprite gave this button, so a
    // press leaves its size as it was.
    buttonSquash(soundButton, designScaleX, designScaleY);
}

// The warning loop belongs to the audio service, not the scene: every road out stops it, or it
// would tick on in the menus.
void LevelScene::leave_to_level_selection() {
    stop_warning();
    director().replace_scene(Level_screen::createScene(),
                             platform::Transition::crossfade(design::kMenuCrossfadeSeconds));
}

void LevelScene::homethod(platform::MenuItemImage* /*item*/) {
    play_if_sound_on(design::kButtonPressSound);
    stop_warning();
    director().replace_scene(HelloWorld::createScene(),
                             platform::Transition::fade(design::kLeaveFadeSeconds));
}

void LevelScene::resetmethod(platform::MenuItemImage* /*item*/) {
    play_if_sound_on(design::kButtonPressSound);
    const SceneFactory createScene = level_scene_factory(content.levelNumber);
    // Tested before anything is stopped or replaced, so a level number without a factory leaves
    // the panel and a running warning as they were.
    if (createScene == nullptr) {
        platform::report_error(platform::format("no scene for level %d: retry ignored", content.levelNumber));
        return;
    }
    stop_warning();
    director().replace_scene(createScene(), platform::Transition::fade(design::kLeaveFadeSeconds));
}

void LevelScene::gonextlevel(platform::MenuItemImage* /*item*/) {
    sound().play_effect(content.nextSound);
    stop_warning();
    director().replace_scene(Level_screen::createScene(),
                             platform::Transition::fade(design::kLeaveFadeSeconds));
}

// --- clock and game over -----------------------------------------------------------------------

void LevelScene::timethod(float /*dt*/) {
    // dt is ignored: each call counts as one second, so the count is right only while the schedule
    // interval is 1.0 s. Pausing does not reset it, and after a resume the clock goes on from
    // where it was.
    elapsedSeconds += 1;
    const rules::Clock clock = rules::clock_of(elapsedSeconds);
    clockSeconds = clock.seconds;
    clockMinutes = clock.minutes;
    timeLabel->set_text(platform::format("%02d:%02d", clockMinutes, clockSeconds));

    // The 120th call gives 2:00 and ends the level.
    if (rules::time_is_up(clock)) {
        sound().play_effect(design::kLevelFailSound);
        gameovermethod();
    }
    // The 100th call gives 1:40, which leaves 20 s on the clock.
    if (rules::is_warning_tick(clock)) {
        // The loop starts only on this one tick: sound turned on later brings no warning.
        if (music == 1 && tickIdle == 1) {
            tickIdle = 0;
            tickEffectId = sound().play_effect(design::kTickTockSound, true);
        }
        timeLabel->run_action(pulse(designScaleX, designScaleY));
    }
}

void LevelScene::stop_warning() {
    // A tickIdle of 0 means that a loop was started and tickEffectId names it. Setting it back to
    // 1 makes further calls do nothing, so game over and a later exit can both call this.
    if (tickIdle == 0) {
        tickIdle = 1;
        sound().stop_effect(tickEffectId);
    }
}

void LevelScene::gameovermethod() {
    // Must come before the panel's menus are added: each menu starts its own listener on being
    // added and would lose it here.
    director().dispatcher().remove_all_listeners();
    timeLabel->stop_all_actions();  // the clock keeps the scale its pulse had reached
    stop_warning();
    // With sound on the fail sound starts twice at once: the tick played it already.
    play_if_sound_on(design::kLevelFailSound);

    resultPanel = add_sprite(design::kPanelImage, at(design::gameOverPanelPos), design::kGameOverPanelZ);
    const platform::Vec2 titlePos{
        design::gameOverTextPos.x * designScaleX,
        design::gameOverTextPos.y * visibleSize.height / design::kGameOverTextHeightDivisor};
    gameOverText = add_sprite(design::kGameOverTextImage, titlePos, design::kGameOverTopZ);
    overRetryMenu = add_child(make_panel_button(design::kRetryImage, &LevelScene::resetmethod,
                                                at(design::kGameOverRetryPos), &overRetryItem),
                              design::kGameOverTopZ);
    overHomeMenu = add_child(make_panel_button(design::kHomeImage, &LevelScene::homethod,
                                               at(design::kGameOverHomePos), &overHomeItem),
                             design::kGameOverTopZ);
    // Makes this the last tick. Time counts as up for the whole of minute 2, so a further tick
    // would build a second panel on top of this one.
    unschedule(kClockKey);
}

// --- hints ---------------------------------------------------------------------------------------

void LevelScene::show_hint() {
    // Played before the stock is looked at, so the button answers even when no hints are left.
    play_if_sound_on(content.hintSound);
    // The comparison also turns away a negative stock, which a stored value could bring in.
    if (HINTS <= 0) return;

    HINTS -= 1;
    // Stored at once, so a process killed after the hint cannot give it back.
    auto& settings = platform::context().settings();
    settings.set_int(design::kHintsKey, HINTS);
    settings.flush();
    platform::log("Hint is : %02d", HINTS);
    user_hint();

    // Objects 1 to 5 are searched first, so a second object is chosen only once all first objects
    // are found, and by then every partner has been armed. A hint therefore never picks an object
    // that cannot be found yet.
    const int k = rules::first_unfound(objectFound);
    if (k == 0) return;  // all found: the hint stays spent and nothing moves
    sound().play_effect(content.hintSound);
    // Two hops to the object's icon take 1 s, and a straight glide to its hiding place takes
    // another. The pointer then stays there until a find parks it or the next hint moves it.
    foundParticle->run_action(sequence(jump_to(design::kHintJumpSeconds, objectIcon[k - 1]->position(),
                                               content.hintJumpHeight[k - 1], design::kHintJumps),
                                       move_to(design::kHintGlideSeconds, hiddenObject[k - 1]->position())));
}

void LevelScene::user_hint() { hintLabel->set_text(platform::format("%02d", HINTS)); }

// --- pause and level complete ------------------------------------------------------------------

void LevelScene::pause_method(const platform::Touch& /*touch*/) {
    // This takes away the scene's own touch listener too, so later taps do not reach the picture
    // while the panel is open; playmethod gives it back.
    director().dispatcher().remove_all_listeners();
    play_if_sound_on(design::kPauseSound);
    pausePanel = add_sprite(design::kPanelImage, centre());
    pauseText = add_sprite(design::kPauseTextImage, at(design::kPauseTextPos));
    pauseHomeMenu = add_child(make_panel_button(design::kHomeImage, &LevelScene::homethod,
                                                at(design::kPauseHomePos), &pauseHomeItem));
    resumeMenu = add_child(make_panel_button(design::kResumeImage, &LevelScene::playmethod,
                                             at(design::kPauseResumePos), &resumeItem));
    pauseRetryMenu = add_child(make_panel_button(design::kRetryImage, &LevelScene::resetmethod,
                                                 at(design::kPauseRetryPos), &pauseRetryItem));
    unschedule(kClockKey);
}

void LevelScene::playmethod(platform::MenuItemImage* /*item*/) {
    // The panel stays in the scene, invisible; a later pause builds a new one.
    const std::array<platform::Node*, 5> panel{pausePanel, pauseText, resumeItem, pauseRetryItem,
                                               pauseHomeItem};
    // The buttons are hidden through their items, not their menus, because make_panel_button puts
    // the scale on the item.
    for (platform::Node* node : panel) node->set_scale(0.0f);
    // Registers the touch callbacks that pause_method removed; without this the picture and the
    // HUD would not answer after a resume.
    on_enter();
    schedule(
        kClockKey, [this](float dt) { timethod(dt); }, design::kClockInterval);
}

void LevelScene::level_complit(float /*dt*/) {
    play_if_sound_on(design::kLevelCompleteSound);
    director().dispatcher().remove_all_listeners();
    // Without this, time could still run out and open the game-over panel over the finished level.
    unschedule(kClockKey);
    stop_warning();

    auto snow = platform::ParticleSystem::create(design::kSnowFile);
    snow->set_position(at(design::kSnowPos));
    snowParticle = add_child(std::move(snow), design::kSnowZ);
    resultPanel = add_sprite(design::kPanelImage, centre());
    completeText = add_sprite(design::kCompleteTextImage, at(design::kCompleteTextPos));

    // Each button waits invisible, then fades in. The opacity is set after the sequence
    // starts: the fade reads it only when it begins, so it runs from 0 to full.
    struct Button {
        const char* image;
        PanelCallback callback;
        // Held apart from timing, whose own pos does not apply to Home: each level's content sets
        // that place itself.
        DesignPoint pos;
        // Refers to a constant in the design namespace, which lives for the whole program, so the
        // reference stays valid.
        const design::FadingButton& timing;
        // This and the next field are addresses of the scene's own pointer members, which the loop
        // below fills in.
        platform::MenuItemImage** item;
        platform::Menu** menu;
    };
    const Button buttons[] = {
        {design::kNextImage, &LevelScene::gonextlevel, design::kCompleteNext.pos, design::kCompleteNext,
         &doneNextItem, &doneNextMenu},
        {design::kHomeImage, &LevelScene::homethod, content.completeHomePos, design::kCompleteHome,
         &doneHomeItem, &doneHomeMenu},
        {design::kRetryImage, &LevelScene::resetmethod, design::kCompleteRetry.pos, design::kCompleteRetry,
         &doneRetryItem, &doneRetryMenu},
    };
    // Home is fully visible first, at 0.5 + 0.8 = 1.3 s, then Retry at 2.0 + 1.6 = 3.6 s, and Next
    // last, at 2.0 + 3.0 = 5.0 s.
    for (const Button& b : buttons) {
        auto menu = make_panel_button(b.image, b.callback, at(b.pos), b.item);
        (*b.item)->run_action(sequence(delay(b.timing.wait), fade_in(b.timing.fade)));
        (*b.item)->set_opacity(0);
        *b.menu = add_child(std::move(menu), b.timing.z);
    }

    // Granted when the panel opens, not when a button is pressed, so it counts whichever way the
    // player leaves. A stock of 3 becomes 8 and is stored at once.
    HINTS = rules::hints_after_reward(HINTS);
    auto& settings = platform::context().settings();
    settings.set_int(design::kHintsKey, HINTS);
    settings.flush();
    platform::log("Hint is..level complete..%02d", HINTS);
}
