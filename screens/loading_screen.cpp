#include "screens/loading_screen.h"

#include "platform/action/action.h"
#include "platform/core/context.h"
#include "platform/core/label.h"
#include "platform/core/log.h"
#include "platform/core/progress_timer.h"
#include "platform/core/sprite.h"
#include "platform/services/ad_bridge.h"
#include "screens/common/design_space.h"
#include "screens/common/screen_factory.h"
#include "screens/common/screen_touch.h"
#include "screens/hello_world.h"

namespace {

// Asset names as the asset tree spells them ("Loadind..." is intentional).
constexpr const char* kBackgroundImage = screens::kMenuBackgroundImage;
constexpr const char* kLandscapeImage = "loading_landscape.png";
constexpr const char* kDotImage = "Loadinddot.png";
constexpr const char* kBarFrameImage = "Loadindbar_1.png";
constexpr const char* kBarImage = "Loadindbar_2.png";
constexpr const char* kFont = screens::fontFile;
constexpr float kFontSize = 30.0f;

// Each dot waits `showAfter`, shows, waits `hideAfter`, hides: a 1.5 s cycle in which the dots
// appear left to right and vanish together.
struct DotBlink {
    platform::Vec2 position;
    float showAfter;
    float hideAfter;
};
constexpr std::array<DotBlink, 3> kDots{{
    {{675, 440}, 0.5f, 1.0f},
    {{695, 440}, 0.8f, 0.7f},
    {{715, 440}, 1.0f, 0.5f},
}};

constexpr platform::Vec2 kPercentLabelPos{513, 381};
constexpr platform::Vec2 kBarFramePos{513, 300};
constexpr platform::Vec2 kProgressBarPos{518, 300};

// The label at build has two blanks before the percent sign, every later text one.
constexpr const char* kFirstPercentFormat = "%d  %%";
constexpr const char* kPercentFormat = "%d %%";

constexpr float kTickSeconds = 0.1f;
constexpr float kStepPercent = 1.0f;
// Whole steps of 1.0 are exact in float, so the bar meets this value exactly.
constexpr float kFullPercent = 100.0f;
constexpr float kFadeSeconds = 1.0f;

constexpr const char* kLoadingTimer = "loadingProcess";
constexpr const char* kReplaceTimer = "replaceScreen";

}  // namespace

LoadingScreen::~LoadingScreen() = default;

std::unique_ptr<platform::Scene> LoadingScreen::createScene() { return create_screen_scene<LoadingScreen>(); }

bool LoadingScreen::setup() {
    using namespace platform::actions;
    if (!platform::Layer::setup()) return false;

    loadingPercent = 0;

    auto& ctx = platform::context();
    const platform::Size visible = ctx.director().visible_size();
    platform::log("%3.0f", visible.width);

    ctx.ads().hide_banner();

    designScaleX = visible.width / screens::kDesignWidth;
    designScaleY = visible.height / screens::kDesignHeight;

    background = screens::add_centred_sprite(*this, kBackgroundImage, visible, designScaleX, designScaleY);
    landscape = screens::add_centred_sprite(*this, kLandscapeImage, visible, designScaleX, designScaleY);

    for (auto& dot : loadingDot) {
        auto sprite = platform::Sprite::create(kDotImage);
        sprite->set_scale(designScaleX, designScaleY);
        sprite->run_action(hide());
        dot = add_child(std::move(sprite));
    }
    for (std::size_t i = 0; i < kDots.size(); ++i) {
        loadingDot[i]->set_position(screens::to_points(kDots[i].position, designScaleX, designScaleY));
        loadingDot[i]->run_action(
            repeat_forever(sequence(delay(kDots[i].showAfter), show(), delay(kDots[i].hideAfter), hide())));
    }

    // Not scaled: the text keeps its font size on every screen.
    auto label =
        platform::Label::create(platform::format(kFirstPercentFormat, loadingPercent), kFont, kFontSize);
    label->set_position(screens::to_points(kPercentLabelPos, designScaleX, designScaleY));
    percentLabel = add_child(std::move(label));

    barFrame = screens::add_design_sprite(*this, kBarFrameImage, kBarFramePos, designScaleX, designScaleY);

    auto bar = platform::ProgressTimer::create(platform::Sprite::create(kBarImage));
    bar->set_type(platform::ProgressType::Bar);
    bar->set_scale(designScaleX, designScaleY);
    bar->set_midpoint({0.0f, 0.0f});  // with the rate below: grows along x from the left edge
    bar->set_bar_change_rate({1.0f, 0.0f});
    bar->set_percentage(0.0f);
    bar->set_position(screens::to_points(kProgressBarPos, designScaleX, designScaleY));
    progressBar = add_child(std::move(bar));

    schedule(
        kLoadingTimer, [this](float dt) { loadingProcess(dt); }, kTickSeconds);

    // Claimed at set-up so that no touch can reach anything while loading; not kept.
    listen_to_touches(this, &LoadingScreen::on_touch_began, &LoadingScreen::on_touch_moved,
                      &LoadingScreen::on_touch_ended);

    return true;
}

bool LoadingScreen::on_touch_began(const platform::Touch& /*touch*/) { return true; }

void LoadingScreen::on_touch_moved(const platform::Touch& touch) {
    platform::log("%3.0f %3.0f", touch.location.x, touch.location.y);
}

void LoadingScreen::on_touch_ended(const platform::Touch& /*touch*/) {}

void LoadingScreen::loadingProcess(float /*dt*/) {
    const float p = progressBar->percentage();
    if (p == kFullPercent) {
        unschedule(kLoadingTimer);
        schedule_once(
            kReplaceTimer, [this](float dt) { replaceScreen(dt); }, 0.0f);
        return;
    }
    // The label is written before the bar advances, so it lags one step: it never shows 100.
    loadingPercent = static_cast<int>(p);
    percentLabel->set_text(platform::format(kPercentFormat, loadingPercent));
    progressBar->set_percentage(p + kStepPercent);
}

void LoadingScreen::replaceScreen(float /*dt*/) {
    platform::context().director().replace_scene(HelloWorld::createScene(),
                                                 platform::Transition::fade(kFadeSeconds));
}
