// What one headless `shot` costs, in level 1 at 1024 x 768 (the PNG written to a temporary
// file): with the run's one camera, as the host takes shots, and with a fresh camera per shot,
// which decodes every image again (as every shot did before the camera was kept).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/sdl/shot.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"
#include "tests/play/support/navigation.h"

namespace {

constexpr platform::Size kSize{1024, 768};

// The game launched headless and played into level 1, as a script would.
class LevelOne {
public:
    LevelOne() {
        platform::Context::Parts parts;
        parts.assets = std::make_unique<platform::AssetCatalog>(FROSTMERE_BENCH_ASSETS);
        parts.settings = std::make_unique<platform::StoredSettings>();
        parts.sound = std::make_unique<platform::SoundPlayer>(std::make_unique<platform::SilentAudio>());
        parts.ads = std::make_unique<platform::AdBridge>();
        m_context = std::make_unique<platform::Context>(std::move(parts));
        platform::install_context(m_context.get());
        m_measurer = platform::sdl::make_text_measurer(m_context->assets());
        m_context->set_text_measurer(m_measurer.get());
        m_context->director().set_visible_size(kSize);
        frostmere_native_start();
        platform::Application::instance()->surface_attributes();
        platform::Application::instance()->launch();
        platform::headless::ScriptRunner runner(*m_context, kSize);
        const auto script = platform::headless::parse_script(play::open_level_script(1));
        for (const auto& command : std::get<platform::headless::Script>(script)) runner.execute(command);
    }
    ~LevelOne() {
        m_context->director().shutdown();
        m_context->set_text_measurer(nullptr);
        platform::install_context(nullptr);
    }
    LevelOne(const LevelOne&) = delete;
    LevelOne& operator=(const LevelOne&) = delete;

    platform::Context& context() { return *m_context; }

private:
    std::unique_ptr<platform::Context> m_context;
    std::unique_ptr<platform::TextMeasurer> m_measurer;
};

std::filesystem::path shot_file() {
    return std::filesystem::temp_directory_path() / ("bench-shot-" + std::to_string(::getpid()) + ".png");
}

void BM_Shot(benchmark::State& state) {
    const bool keep_camera = state.range(0) != 0;
    static LevelOne level;  // one game per process: launching twice would make a second application
    const auto file = shot_file();
    auto camera = std::make_unique<platform::sdl::ShotCamera>(level.context().assets(), kSize);
    std::string error;
    if (!camera->shoot(level.context().director(), file, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        if (!keep_camera)
            camera = std::make_unique<platform::sdl::ShotCamera>(level.context().assets(), kSize);
        if (!camera->shoot(level.context().director(), file, error)) state.SkipWithError(error.c_str());
    }
    std::error_code ec;
    state.counters["png_KiB"] = static_cast<double>(std::filesystem::file_size(file, ec)) / 1024.0;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_Shot)->ArgName("kept_camera")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
