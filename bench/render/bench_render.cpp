// What drawing a frame of level 1 costs the software renderer, against a floor: a plain SDL
// program that draws the same pixels as well as it can. Three moments (`moment`), each at
// 1024 x 768 and 1920 x 1080, into a picture of the window's pixel format (RGB888):
//   0  at rest: level 1 after its bars slid in; the clock ticks, the hint count pulses.
//   1  in play: the same with four finds flying to their icons, their points rising.
//   2  cross-fade: level 1's menu button, cross-fading to the level selection.
// `merge:0` runs the renderer with its still picture turned off (every node drawn every frame,
// as before it had one), beside `merge:1`, the game as it ships.
//
// The game advances one frame of 1/60 s between draws, outside the timing, as it would in a
// window. Each benchmark iteration is one block of frames drawn by the game's renderer followed
// by the same frames drawn by the floor, so drift of the machine lands on both sides of the
// ratio alike. The floor is worked out from the scene graph outside its timing, knowing the
// whole block in advance: the bottom run of draws that stays the same over the whole block is
// merged once into one picture, and each frame copies that picture and draws the rest.
//
// Counters: floor_ms (the floor's frame), ratio (game / floor over the same frames),
// differing_pixels (between the game's and the floor's picture of the last frame of each block,
// summed: 0 when they draw the same), draws (in a frame), merged and floor_merged (draws in the
// game's still picture at the end, in the floor's), rebuilds (still pictures made or added to,
// warm-up included), rasters (texts rasterised), unsupported (nodes the floor cannot draw: 0).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "level/design.h"
#include "level/level_content.h"
#include "levels/levels.h"
#include "platform/core/context.h"
#include "platform/core/director.h"
#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/menu.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr Uint32 kWindowFormat = SDL_PIXELFORMAT_RGB888;  // what an X11 window of depth 24 gives
constexpr int kBlockFrames = 60;                          // a find's flight lasts 1.2 s
constexpr int kBlocks = 8;
constexpr float kSettleSeconds = 4.0f;  // the bars have slid in and the first hint label is up
constexpr int kWarmFrames = 60;         // drawn before a block, as the window would have

enum class Moment { AtRest, InPlay, CrossFade };

// --- the game --------------------------------------------------------------------------------

// The game's context as the headless host builds it, at the window's size.
struct Game {
    std::unique_ptr<Context> context;
    std::unique_ptr<TextMeasurer> measurer;
    Size size;

    explicit Game(Size window) : size(window) {
        Context::Parts parts;
        parts.assets = std::make_unique<AssetCatalog>(FROSTMERE_BENCH_ASSETS);
        parts.settings = std::make_unique<StoredSettings>();
        parts.sound = std::make_unique<SoundPlayer>(std::make_unique<SilentAudio>());
        parts.ads = std::make_unique<AdBridge>();
        parts.seed = 3;
        context = std::make_unique<Context>(std::move(parts));
        install_context(context.get());
        measurer = sdl::make_text_measurer(context->assets());
        context->set_text_measurer(measurer.get());
        context->director().set_visible_size(window);
    }
    ~Game() {
        context->director().shutdown();
        context->set_text_measurer(nullptr);
        install_context(nullptr);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Director& director() { return context->director(); }
    void frame() {
        context->set_now(context->now() + kFrameSeconds);
        director().frame(kFrameSeconds);
    }
    void tap(Vec2 at) {
        director().touch_began({at});
        director().touch_ended({at});
    }
    // A design point of the 1024 x 768 layout in this window's points.
    Vec2 at(DesignPoint p) const {
        return {p.x * size.width / design::kDesignWidth, p.y * size.height / design::kDesignHeight};
    }

    // A fresh level 1, run until it is at rest.
    void open_level(const std::function<void()>& draw) {
        if (director().running_scene() == nullptr) {
            director().run_with_scene(level_scene_factory(1)());
        } else {
            director().replace_scene(level_scene_factory(1)(), Transition::none());
        }
        const int settle = static_cast<int>(kSettleSeconds * 60.0f);
        for (int i = 0; i < settle; ++i) {
            frame();
            if (i >= settle - kWarmFrames) draw();
        }
    }

    // Taps four finds, in the order their boxes are tested, inside the band where taps count.
    void tap_four_finds() {
        const LevelContent& content = *level_content(1);
        const Node& layer = *director().running_scene()->children().front();
        for (int i = 0; i < 4; ++i) {
            const int k = design::hitTestOrder[static_cast<std::size_t>(i)];
            int seen = 0;
            for (const auto& child : layer.children()) {
                if (child->kind() != NodeKind::Sprite) continue;
                if (static_cast<const Sprite&>(*child).image() != content.objectImage[k - 1]) continue;
                if (++seen != 2) continue;  // the icon showing the same image comes first
                const Rect box = child->world_box();
                const Rect band{0, at({0, design::playArea.minY}).y + 1, 0,
                                at({0, design::playArea.maxY}).y - 1};
                const float low = std::max(box.min_y, band.min_y);
                const float high = std::min(box.max_y, band.max_y);
                tap({(box.min_x + box.max_x) / 2, (low + high) / 2});
            }
        }
    }
};

// --- the floor -------------------------------------------------------------------------------

struct FloorCopy {
    SDL_Texture* texture = nullptr;
    bool whole = true;
    SDL_Rect source{};
    SDL_FRect place{};
    SDL_Color modulation{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

struct FloorQuads {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool same(const FloorCopy& a, const FloorCopy& b) {
    const auto rect = [](const SDL_Rect& r) { return std::tie(r.x, r.y, r.w, r.h); };
    const auto frect = [](const SDL_FRect& r) { return std::tie(r.x, r.y, r.w, r.h); };
    const auto colour = [](const SDL_Color& c) { return std::tie(c.r, c.g, c.b, c.a); };
    return a.texture == b.texture && a.whole == b.whole && (a.whole || rect(a.source) == rect(b.source)) &&
           frect(a.place) == frect(b.place) && colour(a.modulation) == colour(b.modulation) &&
           a.blend == b.blend && a.flip == b.flip;
}

bool same(const FloorQuads& a, const FloorQuads& b) {
    return a.texture == b.texture && a.blend == b.blend && a.indices == b.indices &&
           a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)) == 0;
}

using FloorDraw = std::variant<FloorCopy, FloorQuads>;

bool same(const FloorDraw& a, const FloorDraw& b) {
    if (a.index() != b.index()) return false;
    if (const auto* copy = std::get_if<FloorCopy>(&a)) return same(*copy, std::get<FloorCopy>(b));
    return same(std::get<FloorQuads>(a), std::get<FloorQuads>(b));
}

// One frame as the floor draws it: a scene, and during a cross-fade a second one over it.
struct FloorFrame {
    std::vector<FloorDraw> first;
    std::vector<FloorDraw> second;
    bool cross_fade = false;
    Uint8 second_alpha = 255;
};

Uint8 to_byte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Textures and text rasters for the floor, made from the files by hand.
class FloorAssets {
public:
    FloorAssets(SDL_Renderer* sdl, const AssetCatalog& assets) : m_sdl(sdl), m_assets(assets) { TTF_Init(); }
    ~FloorAssets() {
        for (auto& [name, image] : m_images) SDL_DestroyTexture(image.texture);
        for (auto& [key, text] : m_texts) SDL_DestroyTexture(text.texture);
        for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
        TTF_Quit();
    }
    FloorAssets(const FloorAssets&) = delete;
    FloorAssets& operator=(const FloorAssets&) = delete;

    struct Image {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        bool opaque = false;
    };

    const Image& image(const std::string& file) {
        auto it = m_images.find(file);
        if (it != m_images.end()) return it->second;
        Image image;
        if (SDL_Surface* s = IMG_Load(m_assets.resolve(file).string().c_str())) {
            image.texture = SDL_CreateTextureFromSurface(m_sdl, s);
            image.w = s->w;
            image.h = s->h;
            image.opaque = !SDL_ISPIXELFORMAT_ALPHA(s->format->format) && s->format->palette == nullptr;
            SDL_FreeSurface(s);
        }
        return m_images[file] = image;
    }

    const Image& text(const Label& label) {
        const auto key = std::make_tuple(label.text(), label.font(), label.font_size());
        auto it = m_texts.find(key);
        if (it != m_texts.end()) return it->second;
        Image image;
        const int size = std::max(1, static_cast<int>(std::lround(label.font_size())));
        TTF_Font*& font = m_fonts[{label.font(), size}];
        if (font == nullptr) font = TTF_OpenFont(m_assets.resolve(label.font()).string().c_str(), size);
        if (font != nullptr && !label.text().empty()) {
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, label.text().c_str(), SDL_Color{255, 255, 255, 255})) {
                image.texture = SDL_CreateTextureFromSurface(m_sdl, s);
                image.w = s->w;
                image.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        return m_texts[key] = image;
    }

private:
    SDL_Renderer* m_sdl;
    const AssetCatalog& m_assets;
    std::map<std::string, Image> m_images;
    std::map<std::tuple<std::string, std::string, float>, Image> m_texts;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
};

// Works out the draws of a scene from its nodes, in the order the game draws them.
class FloorScene {
public:
    FloorScene(FloorAssets& assets, float height) : m_assets(assets), m_height(height) {}

    std::vector<FloorDraw> draws_of(const Node& scene) {
        m_draws.clear();
        walk(scene, {}, 1.0f, 1.0f, 1.0f);
        return std::move(m_draws);
    }
    int unsupported() const { return m_unsupported; }

private:
    void walk(const Node& node, Vec2 origin, float sx, float sy, float alpha) {
        if (!node.visible()) return;
        const Vec2 at{origin.x + node.position().x * sx, origin.y + node.position().y * sy};
        const float nsx = sx * node.scale_x();
        const float nsy = sy * node.scale_y();
        const float a = alpha * static_cast<float>(node.opacity()) / 255.0f;
        const auto children = node.children_in_draw_order();
        auto above =
            std::find_if(children.begin(), children.end(), [](const Node* c) { return c->z_order() >= 0; });
        for (auto it = children.begin(); it != above; ++it) walk(**it, at, nsx, nsy, a);
        self(node, at, nsx, nsy, a);
        for (auto it = above; it != children.end(); ++it) walk(**it, at, nsx, nsy, a);
    }

    void self(const Node& node, Vec2 at, float sx, float sy, float alpha) {
        switch (node.kind()) {
            case NodeKind::Sprite:
                picture(m_assets.image(static_cast<const Sprite&>(node).image()), node.color(), at, sx, sy,
                        alpha, true);
                break;
            case NodeKind::Button:
                picture(m_assets.image(static_cast<const MenuItemImage&>(node).current_image()), node.color(),
                        at, sx, sy, alpha, true);
                break;
            case NodeKind::Label: {
                const auto& label = static_cast<const Label&>(node);
                picture(m_assets.text(label), label.color(), at, sx, sy, alpha, false);
                break;
            }
            case NodeKind::Particles:
                particles(static_cast<const ParticleSystem&>(node), alpha);
                break;
            case NodeKind::Progress:
                ++m_unsupported;
                break;
            default:
                break;
        }
    }

    void picture(const FloorAssets::Image& image, Color3 tint, Vec2 at, float sx, float sy, float alpha,
                 bool may_skip_blending) {
        if (image.texture == nullptr || alpha <= 0.0f) return;
        const float hw = static_cast<float>(image.w) * std::fabs(sx) / 2.0f;
        const float hh = static_cast<float>(image.h) * std::fabs(sy) / 2.0f;
        FloorCopy c;
        c.texture = image.texture;
        // Edges first, then the size between them, as the game rounds them.
        const float left = at.x - hw;
        const float right = at.x + hw;
        const float bottom = at.y - hh;
        const float top = at.y + hh;
        c.place = {left, m_height - top, right - left, top - bottom};
        c.modulation = {tint.r, tint.g, tint.b, to_byte(alpha)};
        c.blend =
            may_skip_blending && image.opaque && alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        int flip = SDL_FLIP_NONE;
        if (sx < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (sy < 0) flip |= SDL_FLIP_VERTICAL;
        c.flip = static_cast<SDL_RendererFlip>(flip);
        m_draws.emplace_back(c);
    }

    void particles(const ParticleSystem& system, float alpha) {
        if (system.particles().empty() || alpha <= 0.0f) return;
        if (system.definition().texture.empty()) {
            ++m_unsupported;
            return;
        }
        FloorQuads q;
        q.texture = m_assets.image(system.definition().texture).texture;
        q.blend = system.definition().blend_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        for (const Particle& p : system.particles()) {
            const SDL_Color c{to_byte(p.color[0]), to_byte(p.color[1]), to_byte(p.color[2]),
                              to_byte(p.color[3] * alpha)};
            if (c.a == 0 || p.size <= 0.0f) continue;
            const float h = p.size / 2;
            const float radians = p.rotation * static_cast<float>(M_PI) / 180.0f;
            const float cs = std::cos(radians);
            const float sn = std::sin(radians);
            const int base = static_cast<int>(q.vertices.size());
            const auto corner = [&](float cx, float cy, float u, float v) {
                const float x = cx * h;
                const float y = cy * h;
                const Vec2 world{p.position.x + x * cs + y * sn, p.position.y - x * sn + y * cs};
                q.vertices.push_back({{world.x, m_height - world.y}, c, {u, v}});
            };
            corner(-1, 1, 0, 0);
            corner(1, 1, 1, 0);
            corner(1, -1, 1, 1);
            corner(-1, -1, 0, 1);
            for (int i : {0, 1, 2, 0, 2, 3}) q.indices.push_back(base + i);
        }
        if (q.texture != nullptr && !q.vertices.empty()) m_draws.emplace_back(std::move(q));
    }

    FloorAssets& m_assets;
    float m_height;
    std::vector<FloorDraw> m_draws;
    int m_unsupported = 0;
};

void play_floor(SDL_Renderer* sdl, const std::vector<FloorDraw>& draws, std::size_t first) {
    for (std::size_t i = first; i < draws.size(); ++i) {
        if (const auto* c = std::get_if<FloorCopy>(&draws[i])) {
            SDL_SetTextureColorMod(c->texture, c->modulation.r, c->modulation.g, c->modulation.b);
            SDL_SetTextureAlphaMod(c->texture, c->modulation.a);
            SDL_SetTextureBlendMode(c->texture, c->blend);
            if (c->flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(sdl, c->texture, c->whole ? nullptr : &c->source, &c->place);
            } else {
                SDL_RenderCopyExF(sdl, c->texture, c->whole ? nullptr : &c->source, &c->place, 0.0, nullptr,
                                  c->flip);
            }
        } else {
            const auto& q = std::get<FloorQuads>(draws[i]);
            SDL_SetTextureColorMod(q.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.texture, 255);
            SDL_SetTextureBlendMode(q.texture, q.blend);
            SDL_RenderGeometry(sdl, q.texture, q.vertices.data(), static_cast<int>(q.vertices.size()),
                               q.indices.data(), static_cast<int>(q.indices.size()));
        }
    }
}

// One scene's part of a block: the run that stays the same over the block merged once.
struct FloorLayer {
    SDL_Texture* still = nullptr;
    std::size_t merged = 0;
};

std::size_t common_run(const std::vector<FloorFrame>& frames, bool second) {
    const auto& head = second ? frames.front().second : frames.front().first;
    std::size_t n = head.size();
    for (const FloorFrame& f : frames) {
        const auto& draws = second ? f.second : f.first;
        std::size_t k = 0;
        while (k < n && k < draws.size() && same(draws[k], head[k])) ++k;
        n = k;
    }
    return n;
}

class Floor {
public:
    Floor(SDL_Renderer* sdl, int w, int h) : m_sdl(sdl), m_w(w), m_h(h) {
        for (auto& t : m_targets) {
            t = SDL_CreateTexture(sdl, kWindowFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        }
    }
    ~Floor() {
        for (auto* t : m_targets) SDL_DestroyTexture(t);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Merges, for each scene of the block, the run of draws every frame shares.
    void prepare(const std::vector<FloorFrame>& frames) {
        m_layers[0] = merge(frames.front().first, common_run(frames, false), m_targets[0]);
        m_layers[1] = frames.front().cross_fade
                          ? merge(frames.front().second, common_run(frames, true), m_targets[1])
                          : FloorLayer{};
    }

    std::size_t merged() const { return m_layers[0].merged; }

    void draw(const FloorFrame& f) {
        paint(m_layers[0], f.first);
        if (!f.cross_fade) return;
        SDL_Texture* incoming = m_layers[1].still;
        if (m_layers[1].merged < f.second.size() || incoming == nullptr) {
            // Something of the incoming scene moves: its picture is made each frame.
            SDL_SetRenderTarget(m_sdl, m_targets[2]);
            paint(m_layers[1], f.second);
            SDL_SetRenderTarget(m_sdl, nullptr);
            incoming = m_targets[2];
        }
        SDL_SetTextureBlendMode(incoming, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(incoming, f.second_alpha);
        SDL_RenderCopy(m_sdl, incoming, nullptr, nullptr);
        SDL_SetTextureAlphaMod(incoming, 255);
    }

private:
    FloorLayer merge(const std::vector<FloorDraw>& draws, std::size_t run, SDL_Texture* target) {
        if (run == 0) return {};
        SDL_SetRenderTarget(m_sdl, target);
        SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
        SDL_RenderClear(m_sdl);
        std::vector<FloorDraw> head(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(run));
        play_floor(m_sdl, head, 0);
        SDL_SetRenderTarget(m_sdl, nullptr);
        return {target, run};
    }

    void paint(const FloorLayer& layer, const std::vector<FloorDraw>& draws) {
        if (layer.still != nullptr) {
            SDL_SetTextureBlendMode(layer.still, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(m_sdl, layer.still, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
            SDL_RenderClear(m_sdl);
        }
        play_floor(m_sdl, draws, layer.merged);
    }

    SDL_Renderer* m_sdl;
    int m_w;
    int m_h;
    std::array<SDL_Texture*, 3> m_targets{};
    std::array<FloorLayer, 2> m_layers{};
};

// --- the benchmark ---------------------------------------------------------------------------

std::vector<Uint32> pixels_of(const SDL_Surface* s) {
    const auto* p = static_cast<const Uint32*>(s->pixels);
    return {p, p + static_cast<std::ptrdiff_t>(s->h) * (s->pitch / 4)};
}

// The colour bits only: the window has no alpha.
long differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    long n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += ((a[i] ^ b[i]) & 0x00FFFFFFu) != 0 ? 1 : 0;
    return n;
}

void BM_Level1(benchmark::State& state) {
    const auto moment = static_cast<Moment>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    const int h = static_cast<int>(state.range(2));
    const bool merging = state.range(3) != 0;
    Game game({static_cast<float>(w), static_cast<float>(h)});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kWindowFormat);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        sdl::Renderer renderer(sdl, game.context->assets(), game.size, kWindowFormat);
        renderer.set_merging_still_draws(merging);
        FloorAssets floor_assets(sdl, game.context->assets());
        FloorScene floor_scene(floor_assets, static_cast<float>(h));
        Floor floor(sdl, w, h);
        const auto draw_game = [&] {
            renderer.draw(game.director());
            SDL_RenderPresent(sdl);
        };

        double game_seconds = 0.0;
        double floor_seconds = 0.0;
        long differing_pixels = 0;
        double floor_merged = 0;
        double floor_draws = 0;
        bool opened = false;
        std::vector<FloorFrame> frames;
        for (auto _ : state) {
            if (!opened || moment != Moment::AtRest) {
                game.open_level(draw_game);
                opened = true;
            }
            if (moment == Moment::InPlay) {
                game.tap_four_finds();
            } else if (moment == Moment::CrossFade) {
                game.tap(game.at(design::menuButtonPos));
            }

            frames.clear();
            double block = 0.0;
            for (int i = 0; i < kBlockFrames; ++i) {
                game.frame();
                FloorFrame f;
                if (const auto view = game.director().transition()) {
                    f.first = floor_scene.draws_of(*view->outgoing);
                    f.second = floor_scene.draws_of(*view->incoming);
                    f.cross_fade = true;
                    f.second_alpha = to_byte(view->duration > 0.0f ? view->elapsed / view->duration : 1.0f);
                } else {
                    f.first = floor_scene.draws_of(*game.director().running_scene());
                }
                frames.push_back(std::move(f));
                const auto began = Clock::now();
                draw_game();
                block += std::chrono::duration<double>(Clock::now() - began).count();
            }
            const std::vector<Uint32> game_picture = pixels_of(surface);

            floor.prepare(frames);
            floor_merged += static_cast<double>(floor.merged());
            floor_draws += static_cast<double>(frames.back().first.size());
            const auto began = Clock::now();
            for (const FloorFrame& f : frames) {
                floor.draw(f);
                SDL_RenderPresent(sdl);
            }
            floor_seconds += std::chrono::duration<double>(Clock::now() - began).count();
            differing_pixels += differing(game_picture, pixels_of(surface));

            game_seconds += block;
            state.SetIterationTime(block / kBlockFrames);
        }
        state.counters["floor_ms"] =
            1e3 * floor_seconds / (static_cast<double>(state.iterations()) * kBlockFrames);
        state.counters["ratio"] = game_seconds / floor_seconds;
        state.counters["differing_pixels"] = static_cast<double>(differing_pixels);
        state.counters["merged"] =
            static_cast<double>(renderer.merged_draws(*game.director().running_scene()));
        state.counters["unsupported"] = floor_scene.unsupported();
        state.counters["floor_merged"] = floor_merged / static_cast<double>(state.iterations());
        state.counters["draws"] = floor_draws / static_cast<double>(state.iterations());
        state.counters["rebuilds"] = static_cast<double>(renderer.still_picture_rebuilds());
        state.counters["rasters"] = static_cast<double>(renderer.text_rasterisations());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (auto moment : {Moment::AtRest, Moment::InPlay, Moment::CrossFade}) {
        for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
            for (long merging : {1, 0}) b->Args({static_cast<long>(moment), w, h, merging});
        }
    }
    b->ArgNames({"moment", "w", "h", "merge"});
}
BENCHMARK(BM_Level1)->Apply(sizes)->Iterations(kBlocks)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
