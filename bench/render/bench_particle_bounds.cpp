// The dearest frame a particle definition can ask for: one system at the largest particle
// count and size the format allows, spread over a 1024 x 768 picture drawn by the software
// renderer. The bounds in docs/particles.md are chosen so that this stays a small part of a
// frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/context.h"
#include "platform/core/layer.h"
#include "platform/particles/particle_definition.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/renderer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace {

using namespace platform;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

std::string definition(long particles, long size) {
    const auto real = [](const char* key, double value) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>";
    };
    return "<plist version=\"1.0\"><dict>"
           "<key>texture</key><string>sparkle.png</string>"
           "<key>maxParticles</key><integer>" +
           std::to_string(particles) + "</integer>" + real("emissionRate", 1e9) + real("lifespan", 1000) +
           real("sourceVarianceX", kWidth / 2.0) + real("sourceVarianceY", kHeight / 2.0) +
           real("startSize", static_cast<double>(size)) + real("rotatePerSecond", 45) +
           "<key>blendAdditive</key><true/></dict></plist>";
}

void BM_ParticleSystemAtItsBounds(benchmark::State& state) {
    const long particles = state.range(0);
    const long size = state.range(1);
    const auto root =
        std::filesystem::temp_directory_path() / ("frostmere-bench-particles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::filesystem::copy_file(std::filesystem::path(FROSTMERE_BENCH_ASSETS) / "Partical/sparkle.png",
                               root / "sparkle.png", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(root / "bounds.plist") << definition(particles, size);
    {
        Context::Parts parts;
        parts.assets = std::make_unique<AssetCatalog>(root);
        Context context(std::move(parts));
        install_context(&context);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            auto scene = Scene::create();
            Layer* layer = scene->add_child(std::make_unique<Layer>("BenchScreen"));
            auto* system = layer->add_child(ParticleSystem::create("bounds.plist"));
            system->set_position({kWidth / 2.0f, kHeight / 2.0f});
            Director& director = context.director();
            director.run_with_scene(std::move(scene));
            for (int i = 0; i < 3; ++i) director.frame(1.0f / 60.0f);
            sdl::Renderer renderer(sdl, context.assets(), {kWidth, kHeight});
            renderer.draw(director);
            for (auto _ : state) {
                director.frame(1.0f / 60.0f);
                renderer.draw(director);
                SDL_RenderPresent(sdl);
            }
            state.counters["particles"] = static_cast<double>(system->particles().size());
            director.shutdown();
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        install_context(nullptr);
    }
    std::filesystem::remove_all(root);
}
// The snow as shipped, then the two corners of the bounds: the most particles at the size that
// fills the area bound, and the largest size at the count that fills it.
BENCHMARK(BM_ParticleSystemAtItsBounds)
    ->Args({180, 22})
    ->Args({kMaxParticles, 32})
    ->Args({16, static_cast<long>(kMaxParticleSize)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
