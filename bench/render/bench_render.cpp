// One frame drawn by the software renderer into a 1024 x 768 picture: a level-like scene of 80
// sprites (the full-screen picture and its overlay, 78 hidden objects) and two particle
// systems (the falling snow and the find sparkle). The same frame is also drawn by a plain SDL
// loop that copies the same textures to the same places, with nothing of the scene graph: the
// difference is what walking the graph costs.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/layer.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/renderer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace {

using namespace platform;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kObjects = 78;

std::string object_image(int k) {
    return "level_5/find_objects/Level5_Obj" + std::to_string(k % 10 + 1) + ".png";
}

// The scene, its context and an off-screen software renderer, built once per benchmark.
struct Bench {
    std::unique_ptr<Context> context;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::vector<Sprite*> sprites;
    std::vector<ParticleSystem*> systems;

    Bench() {
        Context::Parts parts;
        parts.assets = std::make_unique<AssetCatalog>(FROSTMERE_BENCH_ASSETS);
        parts.seed = 11;
        context = std::make_unique<Context>(std::move(parts));
        install_context(context.get());
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);

        auto scene = Scene::create();
        Layer* layer = scene->add_child(std::make_unique<Layer>("BenchScreen"));
        auto add = [&](const std::string& image, Vec2 at, float scale, int z) {
            Sprite* s = layer->add_child(Sprite::create(image), z);
            s->set_position(at);
            s->set_scale(scale);
            sprites.push_back(s);
        };
        add("level_5/Level5_bg.png", {512, 384}, 1.0f, -1);
        add("level_5/Level5_extra_objects.png", {512, 384}, 1.0f, 0);
        for (int k = 0; k < kObjects; ++k) {
            add(object_image(k),
                {static_cast<float>(40 + (k * 131) % 950), static_cast<float>(130 + (k * 67) % 480)},
                1.0f + 0.1f * static_cast<float>(k % 5), k % 3);
        }
        auto* snow = layer->add_child(ParticleSystem::create("main_screen/Partical/Snow.plist"), 5);
        snow->set_position({512, 760});
        auto* sparkle = layer->add_child(ParticleSystem::create("Partical/Object_Found_plist.plist"), 5);
        sparkle->set_position({400, 300});
        systems = {snow, sparkle};

        Director& director = context->director();
        director.run_with_scene(std::move(scene));
        // A few seconds of play so the systems are full.
        for (int i = 0; i < 240; ++i) director.frame(1.0f / 60.0f);
    }

    ~Bench() {
        context->director().shutdown();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        install_context(nullptr);
    }
};

void BM_SceneGraphFrame(benchmark::State& state) {
    Bench bench;
    sdl::Renderer renderer(bench.sdl, bench.context->assets(), {kWidth, kHeight});
    Director& director = bench.context->director();
    renderer.draw(director);  // textures load on the first frame, not in the timing
    for (auto _ : state) {
        renderer.draw(director);
        SDL_RenderPresent(bench.sdl);
    }
    state.counters["sprites"] = static_cast<double>(bench.sprites.size());
    state.counters["particles"] =
        static_cast<double>(bench.systems[0]->particles().size() + bench.systems[1]->particles().size());
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMillisecond);

// The same pictures copied by hand: textures loaded up front, places worked out once.
void BM_PlainSdlFrame(benchmark::State& state) {
    Bench bench;
    std::map<std::string, SDL_Texture*> textures;
    auto texture = [&](const std::string& image) {
        auto it = textures.find(image);
        if (it != textures.end()) return it->second;
        SDL_Surface* s = IMG_Load(bench.context->assets().resolve(image).string().c_str());
        SDL_Texture* t = s != nullptr ? SDL_CreateTextureFromSurface(bench.sdl, s) : nullptr;
        SDL_FreeSurface(s);
        return textures[image] = t;
    };
    struct Copy {
        SDL_Texture* texture;
        SDL_FRect place;
    };
    std::vector<Copy> copies;
    for (const Node* node :
         bench.context->director().running_scene()->children().front()->children_in_draw_order()) {
        if (node->kind() != NodeKind::Sprite) continue;
        const auto* s = static_cast<const Sprite*>(node);
        const Rect box = s->world_box();
        copies.push_back({texture(s->image()), {box.min_x, kHeight - box.max_y, box.width(), box.height()}});
    }
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    for (ParticleSystem* system : bench.systems) {
        Batch batch{texture(system->definition().texture),
                    system->definition().blend_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                    {},
                    {}};
        for (const Particle& p : system->particles()) {
            const auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
            };
            const SDL_Color c{byte(p.color[0]), byte(p.color[1]), byte(p.color[2]), byte(p.color[3])};
            // The same turned quads the renderer draws (a turned quad costs the software
            // renderer more than an upright one), worked out once, outside the timed loop.
            const float h = p.size / 2;
            const float radians = p.rotation * static_cast<float>(M_PI) / 180.0f;
            const float cs = std::cos(radians) * h;
            const float sn = std::sin(radians) * h;
            const float x = p.position.x;
            const float y = kHeight - p.position.y;
            const int base = static_cast<int>(batch.vertices.size());
            const auto corner = [&](float cx, float cy) {  // cx, cy in -1..1, y up
                return SDL_FPoint{x + cx * cs + cy * sn, y - (-cx * sn + cy * cs)};
            };
            batch.vertices.push_back({corner(-1, 1), c, {0, 0}});
            batch.vertices.push_back({corner(1, 1), c, {1, 0}});
            batch.vertices.push_back({corner(1, -1), c, {1, 1}});
            batch.vertices.push_back({corner(-1, -1), c, {0, 1}});
            for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
        }
        batches.push_back(std::move(batch));
    }

    for (auto _ : state) {
        SDL_SetRenderDrawColor(bench.sdl, 0, 0, 0, 255);
        SDL_RenderClear(bench.sdl);
        for (const Copy& c : copies) SDL_RenderCopyF(bench.sdl, c.texture, nullptr, &c.place);
        for (const Batch& b : batches) {
            SDL_SetTextureBlendMode(b.texture, b.blend);
            SDL_RenderGeometry(bench.sdl, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
        SDL_RenderPresent(bench.sdl);
    }
    for (auto& [image, t] : textures) SDL_DestroyTexture(t);
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace
