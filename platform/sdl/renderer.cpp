#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/core/director.h"
#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/core/progress_timer.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/scene_images.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/still_layer.h"
#include "platform/sdl/texture_cache.h"

namespace platform::sdl {

namespace {

// Text not drawn for this many frames gives its raster back, so floating labels that come and
// go during a long level do not pile up.
constexpr std::uint64_t kTextIdleFrames = 600;
// Pixel size of the dot drawn for particles without a texture.
constexpr int kDotSize = 32;
// Scenes whose still pictures are kept at once: the two of a transition.
constexpr std::size_t kStillLayerSlots = 2;

// A node's place in the world: where its origin lands, its scale on each axis, and the
// opacity it inherits (0..1).
struct WorldTransform {
    Vec2 origin{};
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float alpha = 1.0f;
};

// Position is scaled by the parent but not by the node's own scale, which affects its picture and
// its children. With a parent at (100, 50) and scale 2, a node at (10, 5) lands at (120, 60).
// Opacity multiplies down the tree, so a faded parent fades its whole subtree.
WorldTransform child_transform(const WorldTransform& parent, const Node& node) {
    WorldTransform t;
    t.origin = {parent.origin.x + node.position().x * parent.scale_x,
                parent.origin.y + node.position().y * parent.scale_y};
    t.scale_x = parent.scale_x * node.scale_x();
    t.scale_y = parent.scale_y * node.scale_y();
    t.alpha = parent.alpha * (static_cast<float>(node.opacity()) / 255.0f);
    return t;
}

// Out-of-range input is clamped before the cast, which would otherwise wrap; 0.5 gives 127.5 and
// rounds to 128.
Uint8 to_byte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// The pixel format the renderer's output has, so that the still pictures are drawn exactly as
// the output would be and copied onto it without conversion. A software renderer draws into its
// window's format; a renderer without a window is taken to draw into ARGB8888, as the shots do.
Uint32 output_format_of(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
            const Uint32 format = SDL_GetWindowPixelFormat(window);
            if (format != SDL_PIXELFORMAT_UNKNOWN) return format;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Returns an empty handle when SDL cannot make the surface, so the caller must check it.
SurfacePtr make_dot_surface() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return surface;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float radius = kDotSize / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (x + 0.5f - radius) / radius;
            const float dy = (y + 0.5f - radius) / radius;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid core, soft rim: reads as a round flake at any size.
            const float edge = std::clamp((1.0f - r) / 0.5f, 0.0f, 1.0f);
            // Smoothstep of the distance to the rim: r up to 0.5 is fully opaque, r = 0.75 gives
            // edge 0.5 and alpha 0.5, and r of 1 or more is transparent.
            const float a = edge * edge * (3.0f - 2.0f * edge);
            // The pitch is in bytes, hence the division by four for 32-bit pixels. Colour stays
            // white even where alpha is zero, so filtering does not pull a dark fringe into the
            // rim.
            pixels[y * (surface->pitch / 4) + x] = (Uint32{to_byte(a)} << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

}  // namespace

// A negative count gives an empty order, as zero does: the size is clamped and neither loop runs.
std::vector<int> tile_order(std::uint64_t seed, int count) {
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    // Our own Fisher-Yates rather than std::shuffle, whose draws differ between libraries.
    std::mt19937_64 random(seed);
    // Walks down from the last place, swapping each with a place at or below it, so the result
    // stays a permutation. The generator's sequence is fixed by the C++ standard, and changing how
    // its draws are used would change the order for a given seed.
    for (int i = count - 1; i > 0; --i) {
        const auto j = static_cast<int>(random() % static_cast<std::uint64_t>(i + 1));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

struct Renderer::Impl {
    struct Text {
        unsigned revision = 0;
        std::string text;
        std::string font;
        float size = 0.0f;
        float raster_scale = 0.0f;
        std::uint64_t serial = 0;  // which rasterisation made the texture
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t last_drawn = 0;
    };

    struct StillSlot {
        const Node* scene = nullptr;
        std::uint64_t last_painted = 0;
        StillLayer layer;
    };

    SDL_Renderer* sdl;
    AssetCatalog& assets;
    Size visible;
    TextureCache textures;
    FontCache fonts;
    std::unordered_map<const Label*, Text> texts;
    std::size_t rasterisations = 0;
    TexturePtr dot;
    std::array<TexturePtr, 2> targets;  // off-screen pictures of the scenes of a transition
    int target_w = 0;
    int target_h = 0;
    DrawList list;  // the draws of the scene being painted
    std::array<StillSlot, kStillLayerSlots> still;
    bool merging = true;
    Uint32 output_format;
    std::vector<int> tiles;  // tile order of the transition in progress
    std::uint64_t tiles_seed = 0;
    std::uint64_t frame = 0;
    // The running and outgoing scenes of the last draw, compared by address to notice when a
    // cleanup is due.
    std::pair<const Node*, const Node*> scenes{nullptr, nullptr};
    int out_w = 0;
    int out_h = 0;
    float kx = 1.0f;  // output pixels per point
    float ky = 1.0f;

    Impl(SDL_Renderer* renderer, AssetCatalog& catalog, Size size, Uint32 format)
        : sdl(renderer),
          assets(catalog),
          visible(size),
          textures(renderer, catalog),
          fonts(catalog),
          output_format(format != SDL_PIXELFORMAT_UNKNOWN ? format : output_format_of(renderer)) {}

    // --- y-up points to y-down pixels: the only place where the axis flips -------------------
    SDL_FRect to_pixels(const Rect& r) const {
        // The upper edge in points becomes the top in pixels. With a visible height of 320 and ky
        // = 2, a box from y 100 to 140 starts at pixel row 360 and is 80 rows high.
        return {r.min_x * kx, (visible.height - r.max_y) * ky, r.width() * kx, r.height() * ky};
    }
    SDL_FPoint to_pixels(Vec2 p) const { return {p.x * kx, (visible.height - p.y) * ky}; }

    void begin_frame() {
        // The target is reset before measuring, so the size read is that of the output and not of
        // an off-screen picture.
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_GetRendererOutputSize(sdl, &out_w, &out_h);
        // Each axis has its own factor, so an output of a different shape stretches the picture to
        // fill it. A visible size of zero falls back to 1 and avoids a division by zero.
        kx = visible.width > 0 ? static_cast<float>(out_w) / visible.width : 1.0f;
        ky = visible.height > 0 ? static_cast<float>(out_h) / visible.height : 1.0f;
        // The first frame is number 1, which leaves 0 free to mean that a label entry has never
        // been drawn.
        ++frame;
    }

    void clear() {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }

    // --- the scene graph, written down as a draw list --------------------------------------------
    void draw_tree(const Node& node, const WorldTransform& parent) {
        // A hidden node takes its whole subtree with it.
        if (!node.visible()) return;
        const WorldTransform t = child_transform(parent, node);
        const auto children = node.children_in_draw_order();
        // Children with a negative z go beneath their parent, the others above it.
        auto first_above = std::find_if(children.begin(), children.end(),
                                        [](const Node* child) { return child->z_order() >= 0; });
        // The split relies on the children being sorted by z. For children at -2, 0 and 3, the
        // first is drawn, then the node itself, then the other two.
        for (auto it = children.begin(); it != first_above; ++it) draw_tree(**it, t);
        draw_self(node, t);
        for (auto it = first_above; it != children.end(); ++it) draw_tree(**it, t);
    }

    void draw_self(const Node& node, const WorldTransform& t) {
        switch (node.kind()) {
            case NodeKind::Sprite:
                draw_image(textures.get(static_cast<const Sprite&>(node).image()), t, node.color());
                break;
            case NodeKind::Button:
                draw_image(textures.get(static_cast<const MenuItemImage&>(node).current_image()), t,
                           node.color());
                break;
            case NodeKind::Label:
                draw_label(static_cast<const Label&>(node), t);
                break;
            case NodeKind::Progress:
                draw_progress(static_cast<const ProgressTimer&>(node), t);
                break;
            case NodeKind::Particles:
                // Particles get just the inherited opacity: their positions are used as world
                // points, so the node's own origin and scale are not applied here.
                draw_particles(static_cast<const ParticleSystem&>(node), t.alpha);
                break;
            default:
                break;  // scenes, layers, menus and plain nodes show nothing of their own
        }
    }

    // The box of a picture of w x h points centred on the transform's origin.
    static Rect centred_box(const WorldTransform& t, float w, float h) {
        // A negative scale means mirroring, so its size is taken without the sign to keep the box
        // the right way round; copy does the flip.
        const float hw = w * std::fabs(t.scale_x) / 2.0f;
        const float hh = h * std::fabs(t.scale_y) / 2.0f;
        return {t.origin.x - hw, t.origin.y - hh, t.origin.x + hw, t.origin.y + hh};
    }

    struct Look {
        Color3 tint = kWhite;
        float alpha = 1.0f;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::uint64_t content = 0;  // see Copy::content
    };

    void copy(SDL_Texture* texture, const SDL_Rect* src, const Rect& box, const WorldTransform& t,
              const Look& look) {
        Copy c;
        c.texture = texture;
        c.content = look.content;
        if (src != nullptr) {
            c.whole = false;
            c.source = {src->x, src->y, src->w, src->h};
        }
        const SDL_FRect dst = to_pixels(box);
        c.place = {dst.x, dst.y, dst.w, dst.h};
        c.modulation = {look.tint.r, look.tint.g, look.tint.b, to_byte(look.alpha)};
        c.blend = look.blend;
        if (t.scale_x < 0) c.flip |= SDL_FLIP_HORIZONTAL;
        if (t.scale_y < 0) c.flip |= SDL_FLIP_VERTICAL;
        list.draws.emplace_back(c);
    }

    // Opaque pictures (the full-screen backgrounds) skip blending unless they are faded: it
    // is most of what a frame costs in the software renderer.
    static SDL_BlendMode blend_for(const TextureRef& image, float alpha) {
        return image.opaque && alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }

    void draw_image(const TextureRef& image, const WorldTransform& t, Color3 tint) {
        if (image.texture == nullptr || t.alpha <= 0.0f) return;
        copy(image.texture, nullptr,
             centred_box(t, static_cast<float>(image.width), static_cast<float>(image.height)), t,
             {tint, t.alpha, blend_for(image, t.alpha)});
    }

    void draw_progress(const ProgressTimer& bar, const WorldTransform& t) {
        const TextureRef image = textures.get(bar.sprite().image());
        if (image.texture == nullptr || t.alpha <= 0.0f) return;
        const Rect f = bar.visible_fraction();
        if (f.width() <= 0.0f || f.height() <= 0.0f) return;
        const Rect full = centred_box(t, static_cast<float>(image.width), static_cast<float>(image.height));
        const Rect part{full.min_x + f.min_x * full.width(), full.min_y + f.min_y * full.height(),
                        full.min_x + f.max_x * full.width(), full.min_y + f.max_y * full.height()};
        // Texture rows run downwards, the fraction's y upwards.
        const SDL_Rect src{static_cast<int>(std::lround(f.min_x * image.width)),
                           static_cast<int>(std::lround((1.0f - f.max_y) * image.height)),
                           static_cast<int>(std::lround(f.width() * image.width)),
                           static_cast<int>(std::lround(f.height() * image.height))};
        if (src.w <= 0 || src.h <= 0) return;
        copy(image.texture, &src, part, t, {bar.color(), t.alpha, blend_for(image, t.alpha)});
    }

    Text& text_of(const Label& label) {
        Text& entry = texts[&label];
        // Raster at the output's density so text stays sharp in a high-density window.
        const float scale = ky;
        if (entry.revision != label.revision() || entry.text != label.text() || entry.font != label.font() ||
            entry.size != label.font_size() || entry.raster_scale != scale || entry.last_drawn == 0) {
            entry.revision = label.revision();
            entry.text = label.text();
            entry.font = label.font();
            entry.size = label.font_size();
            entry.raster_scale = scale;
            entry.texture.reset();
            entry.width = entry.height = 0;
            TTF_Font* font =
                label.text().empty() ? nullptr : fonts.get(label.font(), label.font_size() * scale);
            if (font != nullptr) {
                // White glyphs, tinted when drawn: a colour change needs no new raster.
                SurfacePtr surface(
                    TTF_RenderUTF8_Blended(font, label.text().c_str(), SDL_Color{255, 255, 255, 255}));
                if (surface) {
                    entry.texture.reset(SDL_CreateTextureFromSurface(sdl, surface.get()));
                    entry.width = surface->w;
                    entry.height = surface->h;
                }
            }
            entry.serial = ++rasterisations;
        }
        entry.last_drawn = frame;
        return entry;
    }

    void draw_label(const Label& label, const WorldTransform& t) {
        Text& text = text_of(label);
        if (text.texture == nullptr || t.alpha <= 0.0f) return;
        copy(text.texture.get(), nullptr,
             centred_box(t, static_cast<float>(text.width) / text.raster_scale,
                         static_cast<float>(text.height) / text.raster_scale),
             t, {label.color(), t.alpha, SDL_BLENDMODE_BLEND, text.serial});
    }

    // Made on first use and then kept for the renderer's lifetime; after a failure the next call
    // tries again.
    SDL_Texture* dot_texture() {
        if (!dot) {
            SurfacePtr surface = make_dot_surface();
            if (surface) dot.reset(SDL_CreateTextureFromSurface(sdl, surface.get()));
        }
        return dot.get();
    }

    void draw_particles(const ParticleSystem& system, float alpha) {
        const auto& particles = system.particles();
        if (particles.empty() || alpha <= 0.0f) return;
        const ParticleDefinition& definition = system.definition();
        SDL_Texture* texture = nullptr;
        if (!definition.texture.empty()) texture = textures.get(definition.texture).texture;
        if (texture == nullptr) texture = dot_texture();
        if (texture == nullptr) return;

        Triangles batch;
        batch.texture = texture;
        batch.blend = definition.blend_additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        batch.first_vertex = list.vertices.size();
        batch.first_index = list.indices.size();
        for (const Particle& p : particles) {
            const SDL_Color colour{to_byte(p.color[0]), to_byte(p.color[1]), to_byte(p.color[2]),
                                   to_byte(p.color[3] * alpha)};
            if (colour.a == 0 || p.size <= 0.0f) continue;
            const float half = p.size / 2.0f;
            const float radians = p.rotation * static_cast<float>(M_PI) / 180.0f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            // Corners in y-up points, turned clockwise by the particle's rotation.
            static constexpr std::array<std::array<float, 4>, 4> kCorners{{
                {-1, 1, 0, 0},  // corner x, corner y, texture u, texture v
                {1, 1, 1, 0},
                {1, -1, 1, 1},
                {-1, -1, 0, 1},
            }};
            const int base = static_cast<int>(list.vertices.size() - batch.first_vertex);
            for (const auto& corner : kCorners) {
                const float x = corner[0] * half;
                const float y = corner[1] * half;
                const Vec2 world{p.position.x + x * c + y * s, p.position.y - x * s + y * c};
                list.vertices.push_back(
                    SDL_Vertex{to_pixels(world), colour, SDL_FPoint{corner[2], corner[3]}});
            }
            for (int i : {0, 1, 2, 0, 2, 3}) list.indices.push_back(base + i);
        }
        batch.vertex_count = list.vertices.size() - batch.first_vertex;
        batch.index_count = list.indices.size() - batch.first_index;
        if (batch.vertex_count == 0) return;
        list.draws.emplace_back(batch);
    }

    void record(const Node& scene) {
        list.clear();
        draw_tree(scene, WorldTransform{});
    }

    // --- painting a scene -----------------------------------------------------------------------
    Uint32 current_format() const {
        SDL_Texture* target = SDL_GetRenderTarget(sdl);
        Uint32 format = output_format;
        if (target != nullptr) SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
        return format;
    }

    StillLayer& still_layer_of(const Node& scene) {
        auto slot =
            std::find_if(still.begin(), still.end(), [&](const StillSlot& s) { return s.scene == &scene; });
        if (slot == still.end()) {
            slot = std::min_element(still.begin(), still.end(), [](const StillSlot& a, const StillSlot& b) {
                return a.last_painted < b.last_painted;
            });
            slot->layer.forget();
            slot->scene = &scene;
        }
        slot->last_painted = frame;
        return slot->layer;
    }

    // Fills the current target with black and the scene.
    void paint(const Node& scene) {
        record(scene);
        if (merging && SDL_RenderTargetSupported(sdl)) {
            still_layer_of(scene).paint(sdl, list, current_format(), out_w, out_h);
            return;
        }
        clear();
        play(sdl, list);
    }

    void forget_still_layers(const Node* keep_a, const Node* keep_b) {
        for (StillSlot& slot : still) {
            if (slot.scene != nullptr && slot.scene != keep_a && slot.scene != keep_b) {
                slot.layer.forget();
                slot.scene = nullptr;
            }
        }
    }

    // --- transitions --------------------------------------------------------------------------
    SDL_Texture* target(int index) {
        if (target_w != out_w || target_h != out_h) {
            for (auto& t : targets) t.reset();
            target_w = out_w;
            target_h = out_h;
        }
        auto& slot = targets[static_cast<std::size_t>(index)];
        if (!slot && SDL_RenderTargetSupported(sdl)) {
            slot.reset(SDL_CreateTexture(sdl, output_format, SDL_TEXTUREACCESS_TARGET, out_w, out_h));
        }
        return slot.get();
    }

    // Draws a scene into an off-screen picture; nullptr when the renderer cannot.
    SDL_Texture* picture_of(const Node& scene, int index) {
        SDL_Texture* picture = target(index);
        if (picture == nullptr || SDL_SetRenderTarget(sdl, picture) != 0) return nullptr;
        paint(scene);
        SDL_SetRenderTarget(sdl, nullptr);
        return picture;
    }

    void fill_black(float alpha) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, to_byte(alpha));
        SDL_RenderFillRect(sdl, nullptr);
    }

    void paint_or_clear(const Node* scene) {
        if (scene != nullptr) {
            paint(*scene);
        } else {
            clear();
        }
    }

    void draw_transition(const TransitionView& view) {
        const float progress =
            view.duration > 0.0f ? std::clamp(view.elapsed / view.duration, 0.0f, 1.0f) : 1.0f;
        const Node* out = view.outgoing;
        const Node* in = view.incoming;
        switch (view.kind) {
            case TransitionKind::Fade:
                // Out to black over the first half, in from black over the second.
                if (progress < 0.5f) {
                    paint_or_clear(out);
                    fill_black(progress * 2.0f);
                } else {
                    paint_or_clear(in);
                    fill_black(2.0f - progress * 2.0f);
                }
                return;
            case TransitionKind::CrossFade: {
                paint_or_clear(out);
                if (in == nullptr) return;
                SDL_Texture* picture = picture_of(*in, 0);
                if (picture == nullptr) {
                    if (progress >= 0.5f) {
                        // No off-screen pictures: the incoming scene over the outgoing one.
                        record(*in);
                        play(sdl, list);
                    }
                    return;
                }
                SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(picture, 255, 255, 255);
                SDL_SetTextureAlphaMod(picture, to_byte(progress));
                SDL_RenderCopy(sdl, picture, nullptr, nullptr);
                return;
            }
            case TransitionKind::TurnOffTiles: {
                SDL_Texture* picture = out != nullptr ? picture_of(*out, 1) : nullptr;
                paint_or_clear(in);
                if (picture == nullptr) return;
                draw_tiles(picture, view.seed, progress);
                return;
            }
            case TransitionKind::None:
                paint_or_clear(in);
                return;
        }
    }

    // The outgoing picture's tiles that are still on, over the incoming scene.
    void draw_tiles(SDL_Texture* picture, std::uint64_t seed, float progress) {
        constexpr int kCount = kTileColumns * kTileRows;
        // The order is worked out once per seed and reused on later frames; a tile that is off
        // must stay off.
        if (tiles.empty() || tiles_seed != seed) {
            tiles = tile_order(seed, kCount);
            tiles_seed = seed;
        }
        // Of the 108 tiles, progress 0.5 switches off the first 54 in the order, and progress 1
        // switches off all of them.
        const int off = std::min(kCount, static_cast<int>(std::floor(progress * kCount)));
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(picture, 255);
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        for (int rank = off; rank < kCount; ++rank) {
            const int tile = tiles[static_cast<std::size_t>(rank)];
            const int col = tile % kTileColumns;
            const int row = tile / kTileColumns;
            // Integer edges shared by neighbours, so no seams open between tiles.
            const int x0 = col * out_w / kTileColumns;
            // For an output 1000 pixels wide, the first three columns end at 83, 166 and 250, so
            // widths vary by a pixel but each column begins where the last one ended.
            const int x1 = (col + 1) * out_w / kTileColumns;
            const int y0 = row * out_h / kTileRows;
            const int y1 = (row + 1) * out_h / kTileRows;
            const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            // Source and destination are the same rectangle because the picture has the output's
            // size.
            SDL_RenderCopy(sdl, picture, &r, &r);
        }
    }

    // --- releasing what the scenes no longer use ---------------------------------------------
    void release_unused(const Node* running, const Node* outgoing) {
        // Hidden nodes count too, so hiding a node does not cost it its texture.
        std::set<std::string> images;
        if (running != nullptr) images = images_of(*running);
        if (outgoing != nullptr) images.merge(images_of(*outgoing));
        const std::size_t held = textures.size();
        textures.keep_only(images);
        // A texture let go may come back at the same address with other pixels.
        if (textures.size() < held) forget_still_layers(nullptr, nullptr);
        forget_still_layers(running, outgoing);
        std::erase_if(texts, [&](const auto& item) { return item.second.last_drawn + 1 < frame; });
    }

    void release_idle_text() {
        // The map is swept once per 600 frames rather than on each one. At frame 1200, a label
        // last drawn at 599 is dropped, while one drawn at 600 waits for the sweep at 1800.
        if (frame % kTextIdleFrames != 0) return;
        std::erase_if(texts,
                      [&](const auto& item) { return item.second.last_drawn + kTextIdleFrames < frame; });
    }
};

Renderer::Renderer(SDL_Renderer* renderer, AssetCatalog& assets, Size visible_size,
                   std::uint32_t output_format)
    : m_impl(std::make_unique<Impl>(renderer, assets, visible_size, output_format)) {}

Renderer::~Renderer() = default;

// Takes effect at the next frame, when begin_frame works out the scale factors again.
void Renderer::set_visible_size(Size size) { m_impl->visible = size; }

void Renderer::draw(const Director& director) {
    Impl& r = *m_impl;
    r.begin_frame();
    const auto view = director.transition();
    const Node* running = director.running_scene();
    const Node* outgoing = view ? view->outgoing : nullptr;
    if (view) {
        r.draw_transition(*view);
    } else {
        r.paint_or_clear(running);
        // Full-screen pictures are held only while they are in use: between transitions the
        // scenes' still pictures are.
        for (auto& t : r.targets) t.reset();
    }
    if (std::make_pair(running, outgoing) != r.scenes) {
        r.scenes = {running, outgoing};
        r.release_unused(running, outgoing);
    } else {
        r.release_idle_text();
    }
}

void Renderer::draw_scene(const Node& scene) {
    m_impl->begin_frame();
    m_impl->paint(scene);
    m_impl->release_idle_text();
}

void Renderer::set_merging_still_draws(bool on) {
    m_impl->merging = on;
    if (!on) m_impl->forget_still_layers(nullptr, nullptr);
}

std::size_t Renderer::merged_draws(const Node& scene) const {
    for (const auto& slot : m_impl->still) {
        if (slot.scene == &scene) return slot.layer.merged();
    }
    return 0;
}

std::size_t Renderer::still_picture_rebuilds() const {
    std::size_t n = 0;
    for (const auto& slot : m_impl->still) n += slot.layer.rebuilds();
    return n;
}

std::size_t Renderer::texture_count() const { return m_impl->textures.size(); }
bool Renderer::holds_texture(const std::string& image) const { return m_impl->textures.holds(image); }
std::size_t Renderer::text_count() const { return m_impl->texts.size(); }
std::size_t Renderer::text_rasterisations() const { return m_impl->rasterisations; }

}  // namespace platform::sdl
