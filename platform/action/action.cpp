#include "platform/action/action.h"

#include <algorithm>
#include <cmath>

#include "platform/action/easing.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"

namespace platform {

namespace {

// Same tolerance as the timers: an action due exactly on a frame of 1/60 s ends on that frame.
constexpr double kTimeEpsilon = 1e-6;

// Exact at t = 1 so that an action ends on its target; eased t may go past 1 and back.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// An action with a fixed duration whose effect is a function of its progress t in [0, 1]. The
// last step always applies t = 1, so end values are exact. Zero-length ones finish on their
// first step and hand the whole step on.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float seconds) : m_duration(std::max(0.0f, seconds)) {}

    void start(Node* target) override {
        m_target = target;
        m_elapsed = 0.0;
        m_done = false;
        on_start();
    }

    float step(float dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        if (m_elapsed + kTimeEpsilon >= m_duration) {
            m_done = true;
            update(1.0f);
            return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
        }
        update(static_cast<float>(m_elapsed / m_duration));
        return 0.0f;
    }

    bool done() const override { return m_done; }
    float duration() const override { return m_duration; }

    // Applies the effect at progress t; easing wrappers call it with a reshaped t.
    virtual void update(float t) = 0;

protected:
    virtual void on_start() {}
    Node* target() const { return m_target; }

private:
    float m_duration;
    double m_elapsed = 0.0;
    bool m_done = false;
    Node* m_target = nullptr;
};

class MoveTo final : public IntervalAction {
public:
    MoveTo(float seconds, Vec2 to) : IntervalAction(seconds), m_to(to) {}
    void update(float t) override { target()->set_position(lerp(m_from, m_to, t)); }

private:
    void on_start() override { m_from = target()->position(); }
    Vec2 m_from{};
    Vec2 m_to;
};

class MoveBy final : public IntervalAction {
public:
    MoveBy(float seconds, Vec2 delta) : IntervalAction(seconds), m_delta(delta) {}
    void update(float t) override { target()->set_position(lerp(m_from, m_from + m_delta, t)); }

private:
    void on_start() override { m_from = target()->position(); }
    Vec2 m_from{};
    Vec2 m_delta;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(float seconds, float sx, float sy) : IntervalAction(seconds), m_to_x(sx), m_to_y(sy) {}
    void update(float t) override {
        target()->set_scale(lerp(m_from_x, m_to_x, t), lerp(m_from_y, m_to_y, t));
    }

private:
    void on_start() override {
        m_from_x = target()->scale_x();
        m_from_y = target()->scale_y();
    }
    float m_from_x = 1.0f;
    float m_from_y = 1.0f;
    float m_to_x;
    float m_to_y;
};

class JumpTo final : public IntervalAction {
public:
    JumpTo(float seconds, Vec2 to, float height, int jumps)
        : IntervalAction(seconds), m_to(to), m_height(height), m_jumps(std::max(0, jumps)) {}

    void update(float t) override {
        if (t == 1.0f) {
            target()->set_position(m_to);
            return;
        }
        // Each hop is a parabola over its share of the line: 0 at its ends, `height` mid-hop.
        const float hops = t * static_cast<float>(m_jumps);
        const float f = hops - std::floor(hops);
        const Vec2 along = lerp(m_from, m_to, t);
        target()->set_position({along.x, along.y + m_height * 4.0f * f * (1.0f - f)});
    }

private:
    void on_start() override { m_from = target()->position(); }
    Vec2 m_from{};
    Vec2 m_to;
    float m_height;
    int m_jumps;
};

class FadeIn final : public IntervalAction {
public:
    explicit FadeIn(float seconds) : IntervalAction(seconds) {}
    void update(float t) override {
        const float o = lerp(static_cast<float>(m_from), 255.0f, t);
        target()->set_opacity(static_cast<std::uint8_t>(std::clamp(std::lround(o), 0L, 255L)));
    }

private:
    // Read when the fade begins, not when the action is made: in a sequence that is after the
    // steps before it.
    void on_start() override { m_from = target()->opacity(); }
    std::uint8_t m_from = 0;
};

class Delay final : public IntervalAction {
public:
    explicit Delay(float seconds) : IntervalAction(seconds) {}
    void update(float) override {}
};

class SetVisible final : public IntervalAction {
public:
    explicit SetVisible(bool visible) : IntervalAction(0.0f), m_visible(visible) {}
    void update(float) override { target()->set_visible(m_visible); }

private:
    bool m_visible;
};

class Animate final : public IntervalAction {
public:
    Animate(std::vector<std::string> frames, float seconds_per_frame)
        : IntervalAction(static_cast<float>(frames.size()) * std::max(0.0f, seconds_per_frame)),
          m_frames(std::move(frames)) {}

    void update(float t) override {
        if (m_sprite == nullptr || m_frames.empty()) return;
        // floor(elapsed / seconds_per_frame), the last frame held at the very end.
        const double shown = static_cast<double>(t) * static_cast<double>(m_frames.size()) + kTimeEpsilon;
        const auto index =
            std::min(m_frames.size() - 1, static_cast<std::size_t>(std::max(0.0, std::floor(shown))));
        if (index == m_shown) return;
        m_shown = index;
        m_sprite->set_image(m_frames[index]);
    }

private:
    void on_start() override {
        m_sprite = dynamic_cast<Sprite*>(target());
        m_shown = kNone;
        if (m_sprite == nullptr && !m_reported) {
            m_reported = true;
            report_error("animate: the action runs on a node that is not a sprite; it shows no frames");
        }
    }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::string> m_frames;
    Sprite* m_sprite = nullptr;
    std::size_t m_shown = kNone;
    bool m_reported = false;
};

class Ease final : public IntervalAction {
public:
    Ease(std::unique_ptr<IntervalAction> inner, float (*curve)(float))
        : IntervalAction(inner->duration()), m_inner(std::move(inner)), m_curve(curve) {}
    void update(float t) override { m_inner->update(m_curve(t)); }

private:
    void on_start() override { m_inner->start(target()); }
    std::unique_ptr<IntervalAction> m_inner;
    float (*m_curve)(float);
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : m_steps(std::move(steps)) {
        std::erase_if(m_steps, [](const ActionPtr& a) { return !a; });
        for (const auto& s : m_steps) m_duration += s->duration();
    }

    void start(Node* target) override {
        m_target = target;
        m_index = 0;
        if (!m_steps.empty()) m_steps[0]->start(target);
    }

    float step(float dt) override {
        float left = dt;
        while (m_index < m_steps.size()) {
            left = m_steps[m_index]->step(left);
            if (!m_steps[m_index]->done()) return 0.0f;
            // The next step starts now and gets what this one left over, so zero-length steps
            // finish in the same frame and timed ones do not drift.
            if (++m_index < m_steps.size()) m_steps[m_index]->start(m_target);
        }
        return left;
    }

    bool done() const override { return m_index >= m_steps.size(); }
    float duration() const override { return m_duration; }

private:
    std::vector<ActionPtr> m_steps;
    std::size_t m_index = 0;
    float m_duration = 0.0f;
    Node* m_target = nullptr;
};

class RepeatForever final : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : m_inner(std::move(inner)) {}

    void start(Node* target) override {
        m_target = target;
        m_inner->start(target);
    }

    float step(float dt) override {
        float left = dt;
        // One round per step for an inner action that takes no time, or it would spin forever;
        // otherwise each round uses up time, and the cap only guards against tiny durations.
        const bool takes_time = m_inner->duration() > 0.0f;
        for (int round = 0; round < kMaxRoundsPerStep; ++round) {
            left = m_inner->step(left);
            if (!m_inner->done()) break;
            m_inner->start(m_target);
            if (!takes_time || left <= 0.0f) break;
        }
        return 0.0f;
    }

    bool done() const override { return false; }
    float duration() const override { return kForever; }

private:
    static constexpr int kMaxRoundsPerStep = 1000;
    ActionPtr m_inner;
    Node* m_target = nullptr;
};

// An action that does nothing and is over at once: what a combinator made from nothing becomes.
ActionPtr nothing() { return std::make_unique<Delay>(0.0f); }

ActionPtr ease(ActionPtr inner, float (*curve)(float), const char* name) {
    if (!inner) return nothing();
    auto* interval = dynamic_cast<IntervalAction*>(inner.get());
    if (interval == nullptr) {
        report_error(std::string(name) +
                     ": easing needs a single timed action (move, scale, jump, fade, delay); the action runs "
                     "unchanged");
        return inner;
    }
    inner.release();
    return std::make_unique<Ease>(std::unique_ptr<IntervalAction>(interval), curve);
}

}  // namespace

namespace actions {

ActionPtr move_to(float seconds, Vec2 target) { return std::make_unique<MoveTo>(seconds, target); }
ActionPtr move_by(float seconds, Vec2 delta) { return std::make_unique<MoveBy>(seconds, delta); }
ActionPtr scale_to(float seconds, float scale) { return std::make_unique<ScaleTo>(seconds, scale, scale); }
ActionPtr scale_to(float seconds, float scale_x, float scale_y) {
    return std::make_unique<ScaleTo>(seconds, scale_x, scale_y);
}
ActionPtr jump_to(float seconds, Vec2 target, float height, int jumps) {
    return std::make_unique<JumpTo>(seconds, target, height, jumps);
}
ActionPtr fade_in(float seconds) { return std::make_unique<FadeIn>(seconds); }
ActionPtr delay(float seconds) { return std::make_unique<Delay>(seconds); }
ActionPtr show() { return std::make_unique<SetVisible>(true); }
ActionPtr hide() { return std::make_unique<SetVisible>(false); }
ActionPtr animate(std::vector<std::string> frames, float seconds_per_frame) {
    return std::make_unique<Animate>(std::move(frames), seconds_per_frame);
}

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }

ActionPtr repeat_forever(ActionPtr inner) {
    if (!inner) return nothing();
    return std::make_unique<RepeatForever>(std::move(inner));
}

ActionPtr ease_back_out(ActionPtr inner) {
    return ease(std::move(inner), &easing::back_out, "ease_back_out");
}
ActionPtr ease_back_in_out(ActionPtr inner) {
    return ease(std::move(inner), &easing::back_in_out, "ease_back_in_out");
}
ActionPtr ease_bounce_in_out(ActionPtr inner) {
    return ease(std::move(inner), &easing::bounce_in_out, "ease_bounce_in_out");
}

}  // namespace actions
}  // namespace platform
