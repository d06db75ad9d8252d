// Walks the list of every asset file the game names and loads each one the way the game will:
// pictures decode, sounds decode, particle definitions parse (with their textures), the font
// opens. The list is written out here on its own, so a file renamed in the game's tables or in
// the asset tree shows up as a failure. The level's HUD images keep out of the picture band,
// where a tap on what looks like the HUD would cost points.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/design.h"
#include "platform/particles/particle_definition.h"
#include "platform/sdl/effect_decoder.h"
#include "platform/sdl/png_decoder.h"

namespace {

// The names in the lists below are relative to this folder.
const std::filesystem::path kRoot = FROSTMERE_TEST_ASSETS;

// Builds the list from literal names first, then from numbered patterns. The names are used as
// paths letter for letter, odd spellings and spaces included, so tidying one here makes its load
// fail unless the file is renamed too.
std::vector<std::string> pictures() {
    std::vector<std::string> list = {"main_screen/MainScreen_bg.png",
                                     "loading_landscape.png",
                                     "Loadinddot.png",
                                     "Loadindbar_1.png",
                                     "Loadindbar_2.png",
                                     "main_screen/name/Frostmere.png",
                                     "main_screen/name/Vesk.png",
                                     "main_screen/Santa_Hat.png",
                                     "main_screen/btns/play.png",
                                     "main_screen/btns/sound.png",
                                     "main_screen/btns/mute.png",
                                     "main_screen/btns/pause.png",
                                     "mmore_btn.png",
                                     "level_screen/bg.png",
                                     "level_screen/btns/home.png",
                                     "level_screen/btns/next.png",
                                     "level_screen/btns/previous.png",
                                     "level_1/menu.png",
                                     "level_1/Object Panel.png",
                                     "level_1/score.png",
                                     "level_1/time.png",
                                     "level_1/hint.png",
                                     "GameOver/GameOver_panel.png",
                                     "GameOver/txt.png",
                                     "GameOver/home.png",
                                     "GameOver/refresh.png",
                                     "Pause_screen/Pause_txt.png",
                                     "Pause_screen/resume.png",
                                     "Level_Complit/Levelcomplet_txt.png",
                                     "Level_Complit/next.png",
                                     "level_1/bg.png",
                                     "level_1/extra_objects.png",
                                     "level_2/Level2_bg.png",
                                     "level_2/Level2_extra_objects.png"};
    // Frames are numbered from 1, and `frames` is the last number as well as the count. The five
    // rows give 12 + 3 + 3 + 2 + 10 = 30 names.
    const struct {
        const char* pattern;
        int frames;
    } animations[] = {{"main_screen/santa/Santa_%d.png", 12},
                      {"main_screen/frostmere_tree/frostmeretree_%d.png", 3},
                      {"main_screen/santa_face/SantaFace_%d.png", 3},
                      {"main_screen/light/Light_%d.png", 2},
                      {"level_screen/levels/Level_%d.png", 10}};
    // One buffer serves all the patterns, since emplace_back copies the text into a new string
    // before the next snprintf overwrites it.
    char name[128];
    for (const auto& animation : animations) {
        for (int frame = 1; frame <= animation.frames; ++frame) {
            std::snprintf(name, sizeof name, animation.pattern, frame);
            list.emplace_back(name);
        }
    }
    // Starts at 3 because the backgrounds and extra objects of levels 1 and 2 are among the
    // literal names above; level 1's do not fit this pattern. Eight levels with two files each
    // give 16 names.
    for (int level = 3; level <= 10; ++level) {
        std::snprintf(name, sizeof name, "level_%d/Level%d_bg.png", level, level);
        list.emplace_back(name);
        std::snprintf(name, sizeof name, "level_%d/Level%d_extra_objects.png", level, level);
        list.emplace_back(name);
    }
    for (int level = 1; level <= 10; ++level) {
        // Level 2's objects carry level 1's file names, in level 2's folder.
        const int named = level == 2 ? 1 : level;
        // Ten objects for each of ten levels give 100 names. For level 2 and k = 5 the result is
        // level_2/find_objects/Level1_Obj5.png.
        for (int k = 1; k <= 10; ++k) {
            std::snprintf(name, sizeof name, "level_%d/find_objects/Level%d_Obj%d.png", level, named, k);
            list.emplace_back(name);
        }
    }
    return list;
}

// The music streams from its file; everything else is played as an effect, decoded whole.
const std::string kMusic = "Sound/Mainscreen.mp3";
const std::vector<std::string> kSounds = {"Sound/Right.mp3",
                                          "Sound/Wrong.mp3",
                                          "Sound/Hints.mp3",
                                          "Sound/Button.mp3",
                                          "Sound/Button_press.mp3",
                                          "Sound/Butoon_press.mp3",
                                          "Sound/Level_Selection.mp3",
                                          "Sound/mantle_clock_quick_tick_tock.mp3",
                                          "Sound/Level fail.mp3",
                                          "Sound/Level complete.mp3",
                                          "Hints.mp3",
                                          "Button_press.mp3"};

const std::vector<std::string> kParticles = {"main_screen/Partical/Snow.plist",
                                             "Partical/Object_Found_plist.plist"};

// A missing file reads as empty text, so a wrong path shows up in what the parser returns and not
// here.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    const std::string text = read_file(path);
    return {text.begin(), text.end()};
}

// Decodes a picture as the renderer does; the problem when it cannot.
std::string picture_problem(const std::string& name) {
    std::string problem;
    const auto surface = platform::sdl::decode_png(read_bytes(kRoot / name), problem);
    if (surface && surface->w <= 0) problem = "no pixels";
    return problem;
}

class AssetTree : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

TEST_F(AssetTree, EveryPictureDecodes) {
    const auto list = pictures();
    EXPECT_EQ(list.size(), 34u + 30u + 16u + 100u);
    for (const auto& name : list) EXPECT_EQ(picture_problem(name), "") << name;
}

TEST_F(AssetTree, EverySoundDecodes) {
    for (const auto& name : kSounds) {
        // As an effect, within the bound on its length.
        std::string problem;
        const auto chunk = platform::sdl::decode_effect(read_bytes(kRoot / name), problem);
        EXPECT_NE(chunk, nullptr) << name << ": " << problem;
        if (chunk) {
            EXPECT_GT(chunk->alen, 0u) << name;
        }
    }
}

TEST_F(AssetTree, TheMusicOpens) {
    Mix_Music* music = Mix_LoadMUS((kRoot / kMusic).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_GT(Mix_MusicDuration(music), 0.0);
    Mix_FreeMusic(music);
}

TEST_F(AssetTree, EveryParticleDefinitionParsesAndItsTextureDecodes) {
    for (const auto& name : kParticles) {
        const auto parsed = platform::parse_particle_definition(read_file(kRoot / name));
        ASSERT_TRUE(parsed.definition.has_value()) << name << ": " << parsed.error;
        EXPECT_EQ(platform::unknown_keys_warning(parsed), "") << name;
        const std::string& texture = parsed.definition->texture;
        ASSERT_FALSE(texture.empty()) << name;
        EXPECT_EQ(picture_problem(texture), "") << name << " names " << texture;
    }
}

// Every image the level's HUD draws, at each place it stands. The bars slide sideways only, so
// their two ends cover the whole slide.
struct HudImage {
    const char* image;
    DesignPoint centre;
};
const HudImage kHudImages[] = {
    {design::menuButtonImage, design::menuButtonPos}, {design::panelImage, design::panelPos},
    {design::scoreBarImage, design::scoreBarFrom},    {design::scoreBarImage, design::scoreBarTo},
    {design::timeBarImage, design::timeBarFrom},      {design::timeBarImage, design::timeBarTo},
    {design::hintButtonImage, design::hintButtonPos}, {design::soundOnImage, design::soundButtonPos},
    {design::soundMuteImage, design::soundButtonPos}, {design::pauseButtonImage, design::pauseButtonPos},
};

// At 1024 x 768 a HUD image is drawn at scale 1, one pixel a design unit; at other sizes the
// band scales in y with the image, so the verdict is the same. Only rows matter: the band spans
// the screen's whole width.
TEST_F(AssetTree, NoHudImageShowsAPixelInThePictureBand) {
    EXPECT_EQ(design::scoreBarFrom.y, design::scoreBarTo.y);
    EXPECT_EQ(design::timeBarFrom.y, design::timeBarTo.y);
    for (const HudImage& hud : kHudImages) {
        SCOPED_TRACE(hud.image);
        std::string problem;
        const auto loaded = platform::sdl::decode_png(read_bytes(kRoot / hud.image), problem);
        ASSERT_NE(loaded, nullptr) << problem;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr) << SDL_GetError();
        const double top = hud.centre.y + rgba->h / 2.0;  // design y of the image's top edge
        for (int row = 0; row < rgba->h; ++row) {
            const auto* pixels = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch;
            bool visible = false;
            for (int x = 0; x < rgba->w && !visible; ++x) visible = pixels[4 * x + 3] != 0;
            const double upper = top - row;
            const double lower = upper - 1.0;
            if (visible && upper > design::playArea.minY && lower < design::playArea.maxY) {
                ADD_FAILURE() << "row " << row << " shows pixels at design y " << lower << ".." << upper
                              << ", inside the band " << design::playArea.minY << " < y < "
                              << design::playArea.maxY;
                break;
            }
        }
        SDL_FreeSurface(rgba);
    }
}

TEST_F(AssetTree, TheFontOpensAndItsLicenceIsBesideIt) {
    TTF_Font* font = TTF_OpenFont((kRoot / "fonts/arial.ttf").c_str(), 30);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int width = 0;
    int height = 0;
    // Measures the text without drawing it; a width above zero shows that the font has sizes for
    // these characters.
    EXPECT_EQ(TTF_SizeUTF8(font, "00:00", &width, &height), 0);
    EXPECT_GT(width, 0);
    TTF_CloseFont(font);
    EXPECT_TRUE(std::filesystem::exists(kRoot / "fonts/LICENSE"));
}

}  // namespace
