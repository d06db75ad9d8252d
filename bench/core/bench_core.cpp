// One frame update of a busy screen: about 80 nodes, most with running actions, a clock and a
// loading-style tick, and two particle systems (the find sparkle and the falling snow).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/action/action.h"
#include "platform/core/context.h"
#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/menu.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// The remainder keeps the number within 1 to 10, so k = 13 gives Level5_Obj4.png and the 50
// sprites of busy_scene() show each picture five times.
std::string object_image(int k) {
    return "level_5/find_objects/Level5_Obj" + std::to_string(k % 10 + 1) + ".png";
}

// Picks one of five patterns by k % 5, so sprites 0 to 49 get ten of each. All are wrapped in
// repeat_forever: the number of timed frames is not fixed here, and actions that ended would make
// later frames cheaper than earlier ones.
ActionPtr busy_action(int k) {
    switch (k % 5) {
        case 0:
            // The two moves cancel out, so the sprite swings 20 units to and fro instead of
            // drifting away.
            return actions::repeat_forever(actions::sequence(actions::move_by(0.5f, {20.0f, 0.0f}),
                                                             actions::move_by(0.5f, {-20.0f, 0.0f})));
        case 1:
            return actions::repeat_forever(
                actions::sequence(actions::ease_bounce_in_out(actions::scale_to(0.1f, 1.2f)),
                                  actions::scale_to(0.1f, 1.0f), actions::delay(0.3f)));
        case 2:
            return actions::repeat_forever(
                actions::sequence(actions::jump_to(1.0f, {500.0f, 300.0f}, 10.0f, 2),
                                  actions::move_to(1.0f, {200.0f, 200.0f})));
        case 3:
            return actions::repeat_forever(actions::sequence(actions::hide(), actions::delay(0.2f),
                                                             actions::show(), actions::fade_in(0.4f)));
        default:
            return actions::repeat_forever(
                actions::ease_back_out(actions::move_to(0.8f, {static_cast<float>(k * 10), 400.0f})));
    }
}

// Builds the whole tree before it runs: the layer, 1 background, 50 sprites, 10 labels, 8 menus
// with an item each and 2 particle systems make 80 nodes below the scene.
std::unique_ptr<Scene> busy_scene() {
    auto scene = Scene::create();
    Layer* layer = scene->add_child(std::make_unique<Layer>("BenchScreen"));
    layer->add_child(Sprite::create("level_5/Level5_bg.png"), -1);
    for (int k = 0; k < 50; ++k) {
        Sprite* s = layer->add_child(Sprite::create(object_image(k)), k % 3);
        s->set_position({static_cast<float>(20 * k), static_cast<float>(10 * k)});
        s->run_action(busy_action(k));
    }
    for (int k = 0; k < 10; ++k) {
        Label* l = layer->add_child(Label::create("+10", "fonts/arial.ttf", 30.0f), 4);
        l->run_action(actions::repeat_forever(actions::move_by(1.0f, {0.0f, 40.0f})));
    }
    for (int k = 0; k < 8; ++k) {
        auto item = MenuItemImage::create(object_image(k), object_image(k), [](MenuItemImage*) {});
        Menu* m = layer->add_child(Menu::create_with_item(std::move(item)), 5);
        // The item was moved into the menu above, so it is reached through the menu from here on.
        m->item()->run_action(actions::repeat_forever(actions::sequence(
            actions::scale_to(0.1f, 0.7f, 1.0f), actions::scale_to(0.1f, 1.0f, 0.7f), actions::delay(2.5f))));
    }
    layer->add_child(ParticleSystem::create("Partical/Object_Found_plist.plist"), 6)
        ->set_position({300, 300});
    layer->add_child(ParticleSystem::create("main_screen/Partical/Snow.plist"), 6)->set_position({512, 768});
    // Empty callbacks leave just the scheduler's own cost; at 60 frames a second this one falls
    // due about every 60 frames, the next about every 6.
    layer->schedule(
        "clock", [](float) {}, 1.0f);
    layer->schedule(
        "tick", [](float) {}, 0.1f);
    return scene;
}

void frame_update(benchmark::State& state) {
    Context::Parts parts;
    parts.assets = std::make_unique<AssetCatalog>(FROSTMERE_BENCH_ASSETS);
    parts.seed = 1;
    Context ctx(std::move(parts));
    install_context(&ctx);
    ctx.director().run_with_scene(busy_scene());
    for (int i = 0; i < 180; ++i) ctx.director().frame(kFrame);  // particles reach their steady count

    for (auto _ : state) ctx.director().frame(kFrame);

    state.counters["nodes"] = static_cast<double>(ctx.director().running_scene()->count_nodes());
    std::size_t particles = 0;
    // Relies on the layer being the scene's first child and the systems being its direct children.
    // The count is a snapshot after the last frame, not an average.
    for (const auto& child : ctx.director().running_scene()->children()[0]->children()) {
        if (const auto* p = dynamic_cast<const ParticleSystem*>(child.get()))
            particles += p->particles().size();
    }
    state.counters["particles"] = static_cast<double>(particles);
    // The director is shut down while the context is still installed, and the installed pointer is
    // cleared before ctx, a local, is destroyed; otherwise it would dangle.
    ctx.director().shutdown();
    install_context(nullptr);
}

}  // namespace

BENCHMARK(frame_update);
