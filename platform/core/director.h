// Scene control: the one running scene, replacement through a transition, the visible size,
// the frame animation, and the routing of touches. Requests are applied between frames, so a
// callback can safely ask to replace its own scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/layer.h"
#include "platform/core/touch.h"
#include "platform/core/types.h"

namespace platform {

enum class TransitionKind { None, Fade, CrossFade, TurnOffTiles };
const char* transition_name(TransitionKind kind);  // "none", "fade", "crossfade", "turn-off-tiles"

struct Transition {
    TransitionKind kind = TransitionKind::None;
    float duration = 0.0f;

    static Transition none() { return {}; }
    static Transition fade(float seconds) { return {TransitionKind::Fade, seconds}; }
    static Transition crossfade(float seconds) { return {TransitionKind::CrossFade, seconds}; }
    static Transition turn_off_tiles(float seconds) { return {TransitionKind::TurnOffTiles, seconds}; }
};

struct SurfaceAttributes {
    int red_bits = 8;
    int green_bits = 8;
    int blue_bits = 8;
    int alpha_bits = 8;
    int depth_bits = 24;
    int stencil_bits = 8;
};

// What a renderer needs to draw a transition in progress.
struct TransitionView {
    const Scene* outgoing = nullptr;
    const Scene* incoming = nullptr;
    TransitionKind kind = TransitionKind::None;
    float duration = 0.0f;
    float elapsed = 0.0f;
    std::uint64_t seed = 0;  // seeds the tile order of turn-off-tiles
};

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- what the game uses -----------------------------------------------------------------
    bool has_view() const { return m_view_name.has_value(); }
    void create_view(const std::string& name);
    const std::string& view_name() const;
    void set_surface_attributes(const SurfaceAttributes& attributes) { m_surface = attributes; }
    const SurfaceAttributes& surface_attributes() const { return m_surface; }

    Size visible_size() const { return m_visible_size; }

    void run_with_scene(std::unique_ptr<Scene> scene);
    void replace_scene(std::unique_ptr<Scene> scene, Transition transition);

    void stop_animation();
    void start_animation();
    bool animating() const { return m_animating; }

    EventDispatcher& dispatcher() { return m_dispatcher; }

    // --- what hosts and tests use -----------------------------------------------------------
    void set_visible_size(Size size) { m_visible_size = size; }
    // Called by the host when the game creates its view (the desktop host opens its window).
    void set_view_factory(std::function<void(const std::string&)> factory) {
        m_view_factory = std::move(factory);
    }

    // One frame: applies a pending run or replacement, then (while animating) updates the
    // running scene by dt and advances a transition, releasing the outgoing scene at its end.
    void frame(float dt);

    // The scene touches go to and a dump shows: the incoming one during a transition.
    Scene* running_scene() const { return m_running.get(); }
    std::optional<TransitionView> transition() const;
    bool in_transition() const { return m_outgoing != nullptr; }
    // The scene the next frame will start (run or replace with), if any: a host may get its
    // pictures ready first.
    const Scene* next_scene() const {
        return m_animating && !m_outgoing && !m_pending.empty() ? m_pending.front().scene.get() : nullptr;
    }

    // Touches from the host; dropped during a transition and when no scene runs.
    void touch_began(const Touch& touch);
    void touch_moved(const Touch& touch);
    void touch_ended(const Touch& touch);

    // Releases every scene (pending ones too) with their nodes; used at shutdown and in tests.
    void shutdown();

private:
    struct Pending {
        std::unique_ptr<Scene> scene;
        Transition transition;
    };
    void apply_pending();
    void begin(std::unique_ptr<Scene> scene, Transition transition);
    void release(std::unique_ptr<Scene> scene);

    std::optional<std::string> m_view_name;
    std::function<void(const std::string&)> m_view_factory;
    SurfaceAttributes m_surface{};
    Size m_visible_size{1024.0f, 768.0f};
    bool m_animating = true;
    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_outgoing;  // set while a transition runs
    Transition m_transition{};
    double m_transition_elapsed = 0.0;  // double: 60 steps of 1/60 s must reach 1.0
    std::uint64_t m_transition_seed = 0;
    std::vector<Pending> m_pending;  // a request made during a transition waits for its end
    EventDispatcher m_dispatcher;
};

}  // namespace platform
