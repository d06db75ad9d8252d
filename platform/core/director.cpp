/*
 * Queues scene requests and carries them out at the start of a frame. run_with_scene and
 * replace_scene only append to m_pending; frame() drains it through begin(), updates the running
 * scene and counts the transition's time. A non-null m_outgoing is what marks a transition: it
 * holds back the queue and the touches until release() has taken that scene. Requests are traced
 * through context(), so one must be installed before they are made.
 */
#include "platform/core/director.h"

#include "platform/core/context.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// As for timers: a transition of 1.0 s ends on frame 60 of 1/60 s, not a frame later.
constexpr double kTimeEpsilon = 1e-6;

// A fade of 0 seconds therefore switches at once, just like None.
bool runs_a_transition(const Transition& t) { return t.kind != TransitionKind::None && t.duration > 0.0f; }

void trace_request(const char* op, const Scene* scene, const Transition& transition) {
    context().trace().emit("scene", {{"op", op},
                                     {"screen", scene != nullptr ? scene->screen_name() : std::string()},
                                     {"transition", transition_name(transition.kind)},
                                     {"duration", transition.duration}});
}

}  // namespace

const char* transition_name(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::None:
            return "none";
        case TransitionKind::Fade:
            return "fade";
        case TransitionKind::CrossFade:
            return "crossfade";
        case TransitionKind::TurnOffTiles:
            return "turn-off-tiles";
    }
    return "none";
}

Director::Director() = default;

Director::~Director() { shutdown(); }

void Director::create_view(const std::string& name) {
    m_view_name = name;
    if (m_view_factory) m_view_factory(name);
}

const std::string& Director::view_name() const {
    // Gives the returned reference something lasting to point at when there is no view yet.
    static const std::string kNoView;
    return m_view_name ? *m_view_name : kNoView;
}

void Director::run_with_scene(std::unique_ptr<Scene> scene) {
    // Traced before the null check and before the scene is moved away, so a refused request also
    // shows, with an empty screen name.
    trace_request("run", scene.get(), Transition::none());
    if (!scene) {
        report_error("run_with_scene: no scene was given; the request is ignored");
        return;
    }
    m_pending.push_back({std::move(scene), Transition::none()});
}

void Director::replace_scene(std::unique_ptr<Scene> scene, Transition transition) {
    trace_request("replace", scene.get(), transition);
    if (!scene) {
        report_error("replace_scene: no scene was given; the running scene stays");
        return;
    }
    m_pending.push_back({std::move(scene), transition});
}

void Director::stop_animation() {
    context().trace().emit("frames-stop");
    m_animating = false;
}

void Director::start_animation() {
    context().trace().emit("frames-start");
    m_animating = true;
}

void Director::frame(float dt) {
    // While animation is stopped, queued requests wait as well and transition time stands still.
    if (!m_animating) return;
    apply_pending();
    // Only the incoming scene is updated during a transition; the outgoing one gets no time.
    if (m_running) m_running->update_tree(dt);
    if (m_outgoing) {
        // Also runs in the frame that began the transition, so that frame's dt counts: with dt
        // 0.25 a 1.0 s fade ends on its fourth frame.
        m_transition_elapsed += dt;
        if (m_transition_elapsed + kTimeEpsilon >= m_transition.duration) release(std::move(m_outgoing));
    }
}

void Director::apply_pending() {
    // Only what was asked before this frame: a request made while a scene enters waits for the
    // next frame, like any other. One made during a transition waits for its end.
    for (std::size_t budget = m_pending.size(); budget > 0 && !m_outgoing && !m_pending.empty(); --budget) {
        // Taken out of the queue before begin(), since on_enter may append a request and
        // reallocate the vector under a reference.
        Pending next = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        begin(std::move(next.scene), next.transition);
    }
}

void Director::begin(std::unique_ptr<Scene> scene, Transition transition) {
    Scene* incoming = scene.get();
    std::unique_ptr<Scene> old = std::move(m_running);
    // Running before it enters, so that its enter step already sees itself as the running scene.
    m_running = std::move(scene);
    if (old && runs_a_transition(transition)) {
        m_outgoing = std::move(old);
        m_transition = transition;
        m_transition_elapsed = 0.0;
        // Drawn before on_enter, so seeds the new scene draws while entering come after this one.
        // Moving it would change the values of a repeated run.
        m_transition_seed = context().next_seed();
        incoming->on_enter();
        return;
    }
    // On both paths the new scene enters before the old one exits, so the two exist together for a
    // moment.
    incoming->on_enter();
    release(std::move(old));
}

void Director::release(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Passing the scene by value has already emptied the member it came from, so when a transition
    // ends, on_exit sees in_transition() as false.
    if (scene->is_running()) scene->on_exit();
    scene.reset();
}

// The scene pointers are borrowed and can dangle after the next frame() or shutdown(), so fetch a
// new view for each drawing.
std::optional<TransitionView> Director::transition() const {
    if (!m_outgoing) return std::nullopt;
    return TransitionView{m_outgoing.get(),
                          m_running.get(),
                          m_transition.kind,
                          m_transition.duration,
                          static_cast<float>(m_transition_elapsed),
                          m_transition_seed};
}

void Director::touch_began(const Touch& touch) {
    if (in_transition() || !m_running) return;
    m_dispatcher.touch_began(touch, m_running.get());
}

void Director::touch_moved(const Touch& touch) {
    if (in_transition() || !m_running) return;
    m_dispatcher.touch_moved(touch);
}

void Director::touch_ended(const Touch& touch) {
    // A touch that began before a transition gets no end call if it is lifted while the transition
    // runs.
    if (in_transition() || !m_running) return;
    m_dispatcher.touch_ended(touch);
}

// Can run twice, as when the context calls it and the destructor follows: release() ignores null
// and the queue is already empty.
void Director::shutdown() {
    release(std::move(m_outgoing));
    release(std::move(m_running));
    m_pending.clear();  // never entered: destroyed without an exit step
    m_transition = {};
    m_transition_elapsed = 0.0;
}

}  // namespace platform
