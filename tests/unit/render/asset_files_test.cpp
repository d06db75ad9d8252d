// A modded or damaged asset folder: every file that cannot be used gives one line, whatever
// uses it and however often, nothing waits on a FIFO or reads outside the folder, and the rest
// of the picture still draws.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/png_decoder.h"
#include "platform/sdl/texture_cache.h"
#include "render_fixture.h"
#include "watchdog.h"

using namespace platform;

namespace {

constexpr Color3 kRed{255, 0, 0};

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string particles_with_texture(const std::string& texture) {
    return "<plist version=\"1.0\"><dict><key>texture</key><string>" + texture +
           "</string><key>emissionRate</key><real>100</real></dict></plist>";
}

class AssetFilesTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render_test::write_png(assets_dir() / "red.png", 20, 10, kRed);
        m_outside = assets_dir().parent_path() / (assets_dir().filename().string() + "-outside.png");
        render_test::write_png(m_outside, 4, 4, kRed);
    }
    void TearDown() override {
        std::filesystem::remove(m_outside);
        RenderTest::TearDown();
    }

    // Builds a scene with `use` beside a red sprite, draws it twice (under a watchdog, so a
    // blocking open fails the run instead of hanging it) and gives what went to stderr.
    std::string draw_twice(const std::function<void(Layer&)>& use) {
        ::testing::internal::CaptureStderr();
        render_test::within(std::chrono::seconds(20), "drawing", [&] {
            auto scene = Scene::create();
            Layer* layer = scene->add_child(std::make_unique<Layer>("TestLayer"));
            layer->add_child(Sprite::create("red.png"))->set_position({90, 45});
            use(*layer);
            Director& director = context().director();
            director.run_with_scene(std::move(scene));
            for (int i = 0; i < 2; ++i) {
                director.frame(0.1f);
                canvas().renderer().draw(director);
            }
        });
        const auto red = canvas().at(90, 45);
        EXPECT_EQ(red.r, 255) << "the rest still draws";
        context().director().shutdown();
        return ::testing::internal::GetCapturedStderr();
    }

    std::filesystem::path m_outside;  // a picture beside the asset folder
};

TEST_F(AssetFilesTest, EachBadFileGivesOneLineAndNothingWaitsOrReadsOutside) {
    const auto& root = assets_dir();
    ASSERT_EQ(::mkfifo((root / "fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "fifo.ttf").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "fifo_texture.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "fifo.plist").c_str(), 0600), 0);
    std::ofstream(root / "huge.plist").close();
    std::filesystem::resize_file(root / "huge.plist", 17 * 1024 * 1024);  // sparse: takes no disk
    std::filesystem::create_symlink(m_outside, root / "link_out.png");
    render_test::write_png(root / "wide.png", 4097, 1, kRed);  // decodes fine, but is over the bound
    std::ofstream(root / "outside.plist") << particles_with_texture("../" + m_outside.filename().string());
    std::ofstream(root / "absolute.plist") << particles_with_texture(m_outside.string());
    std::ofstream(root / "fifo_texture.plist") << particles_with_texture("fifo_texture.png");

    const auto sprite = [](const char* image) {
        return [image](Layer& layer) { layer.add_child(Sprite::create(image))->set_position({30, 45}); };
    };
    const auto particles = [](const char* file) {
        return [file](Layer& layer) {
            layer.add_child(ParticleSystem::create(file))->set_position({30, 45});
            layer.add_child(ParticleSystem::create(file))->set_position({30, 45});
        };
    };
    const auto label = [](const char* font) {
        return [font](Layer& layer) {
            layer.add_child(Label::create("HEH", font, 20))->set_position({30, 45});
        };
    };
    struct Case {
        const char* name;
        std::function<void(Layer&)> use;
        const char* why;
    };
    const Case cases[] = {
        {"a FIFO for a picture", sprite("fifo.png"),
         "a FIFO, not a regular file; it is not drawn and reads as 0 x 0"},
        {"a FIFO for the font", label("fifo.ttf"),
         "a FIFO, not a regular file; text in this font is not drawn"},
        {"a link out of the folder", sprite("link_out.png"), "leads outside the asset folder"},
        {"a picture over the bound", sprite("wide.png"), "4097 x 1 pixels, larger than the 4096 x 4096"},
        {"a particle texture with '..'", particles("outside.plist"), "leads outside the asset folder"},
        {"a particle texture by absolute path", particles("absolute.plist"), "an absolute path"},
        {"a particle file that is a FIFO", particles("fifo.plist"),
         "a FIFO, not a regular file; the particle system emits nothing"},
        {"a particle file too large to read", particles("huge.plist"), "larger than the 16 MiB it may be"},
        {"a particle texture that is a FIFO", particles("fifo_texture.plist"), "a FIFO, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string err = draw_twice(c.use);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
}

TEST_F(AssetFilesTest, TheRendererRefusesAnOversizedPictureFromItsHeader) {
    // Straight to the texture cache, as nothing else has looked at the file.
    auto bytes = read_bytes(assets_dir() / "red.png");
    for (int at : {16, 20}) {  // width and height: 16384 each
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0x40;
        bytes[at + 3] = 0;
    }
    write_bytes(assets_dir() / "huge.png", bytes);
    std::string problem;
    EXPECT_EQ(sdl::decode_png(bytes, problem), nullptr);
    EXPECT_EQ(problem, "a PNG image of 16384 x 16384 pixels, larger than the 4096 x 4096 the game takes");
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(canvas().surface());
    {
        sdl::TextureCache cache(sdl, context().assets());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.get("huge.png").texture, nullptr);
        EXPECT_EQ(cache.get("huge.png").texture, nullptr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("16384 x 16384"), std::string::npos) << err;
    }
    SDL_DestroyRenderer(sdl);
}

TEST_F(AssetFilesTest, DecoderWarningsStayOffStandardError) {
    // A text chunk with a wrong checksum just after the header: libpng warns and reads on.
    auto bytes = read_bytes(assets_dir() / "red.png");
    const std::vector<std::uint8_t> chunk = {0, 0, 0, 4, 't', 'E', 'X', 't', 'a', 0, 'b', 'c', 1, 2, 3, 4};
    bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());
    write_bytes(assets_dir() / "red.png", bytes);
    const std::string err = draw_twice([](Layer&) {});
    EXPECT_EQ(err, "");
}

}  // namespace
