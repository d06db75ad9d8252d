#include "platform/core/node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/touch.h"

namespace platform {

namespace {

std::size_t g_live_nodes = 0;

// Update passes are numbered so that timers and actions added during a pass can be told apart
// from older ones: they wait for the next pass, wherever in the tree they were added.
std::uint64_t g_pass = 0;  // the current pass, or the last one between passes
int g_pass_depth = 0;

// 1/60 is not exact in binary: a timer or action that is due "exactly" on a frame must not slip
// to the next one by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

struct PassScope {
    PassScope() {
        if (g_pass_depth++ == 0) ++g_pass;
    }
    ~PassScope() { --g_pass_depth; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

}  // namespace

struct Node::Timer {
    std::string key;
    TimerCallback callback;
    double interval = 0.0;
    double elapsed = 0.0;     // towards the next call; a repeating timer keeps its overshoot
    double since_call = 0.0;  // what the callback is told
    bool once = false;
    bool removed = false;
    std::uint64_t born = 0;  // pass it was scheduled in; it counts from the pass after
};

struct Node::RunningAction {
    ActionPtr action;
    bool removed = false;
    std::uint64_t born = 0;
};

const char* kind_name(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
            return "node";
        case NodeKind::Scene:
            return "scene";
        case NodeKind::Layer:
            return "layer";
        case NodeKind::Sprite:
            return "sprite";
        case NodeKind::Label:
            return "label";
        case NodeKind::Menu:
            return "menu";
        case NodeKind::Button:
            return "button";
        case NodeKind::Particles:
            return "particles";
        case NodeKind::Progress:
            return "progress";
    }
    return "node";
}

Node::Node() { ++g_live_nodes; }

Node::~Node() {
    if (m_listener_host != nullptr) m_listener_host->remove_listeners_of(this);
    --g_live_nodes;
}

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

std::size_t Node::live_count() { return g_live_nodes; }

// --- tree ---------------------------------------------------------------------------------

void Node::attach(std::unique_ptr<Node> child, int z) {
    if (!child) return;  // nothing to add; the caller gets the null it passed back
    Node* raw = child.get();
    raw->m_parent = this;
    raw->m_z = z;
    m_children.push_back(std::move(child));
    if (m_running && !raw->m_running) raw->on_enter();
}

std::vector<Node*> Node::children_in_draw_order() const {
    std::vector<Node*> out;
    out.reserve(m_children.size());
    for (const auto& c : m_children) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->m_z < b->m_z; });
    return out;
}

std::size_t Node::count_nodes() const {
    std::size_t n = 1;
    for (const auto& c : m_children) n += c->count_nodes();
    return n;
}

// --- transform ------------------------------------------------------------------------------

Rect Node::bounding_box() const {
    const Size s = content_size();
    const float half_w = s.width * std::fabs(m_scale_x) * 0.5f;
    const float half_h = s.height * std::fabs(m_scale_y) * 0.5f;
    return {m_position.x - half_w, m_position.y - half_h, m_position.x + half_w, m_position.y + half_h};
}

Vec2 Node::to_world(Vec2 local) const {
    const Vec2 p{m_position.x + local.x * m_scale_x, m_position.y + local.y * m_scale_y};
    return m_parent != nullptr ? m_parent->to_world(p) : p;
}

Rect Node::world_box() const {
    const Rect b = bounding_box();
    if (m_parent == nullptr) return b;
    const Vec2 a = m_parent->to_world({b.min_x, b.min_y});
    const Vec2 c = m_parent->to_world({b.max_x, b.max_y});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// --- actions --------------------------------------------------------------------------------

Action* Node::run_action(ActionPtr action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    auto running = std::make_unique<RunningAction>();
    running->action = std::move(action);
    running->born = g_pass;
    m_actions.push_back(std::move(running));
    raw->start(this);
    return raw;
}

void Node::stop_all_actions() {
    for (auto& a : m_actions) a->removed = true;
    if (m_updating == 0) collect_finished();
}

std::size_t Node::running_action_count() const {
    return static_cast<std::size_t>(
        std::count_if(m_actions.begin(), m_actions.end(), [](const auto& a) { return !a->removed; }));
}

// --- timers ---------------------------------------------------------------------------------

void Node::schedule(const std::string& key, TimerCallback callback, float interval) {
    for (auto& t : m_timers) {
        if (!t->removed && t->key == key) {
            t->callback = std::move(callback);
            t->interval = std::max(0.0f, interval);
            t->once = false;
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->callback = std::move(callback);
    t->interval = std::max(0.0f, interval);
    t->born = g_pass;
    m_timers.push_back(std::move(t));
}

void Node::schedule_once(const std::string& key, TimerCallback callback, float delay) {
    if (is_scheduled(key)) return;  // still pending: neither restarted nor repeated
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->callback = std::move(callback);
    t->interval = std::max(0.0f, delay);
    t->once = true;
    t->born = g_pass;
    m_timers.push_back(std::move(t));
}

void Node::unschedule(const std::string& key) {
    for (auto& t : m_timers) {
        if (t->key == key) t->removed = true;
    }
    if (m_updating == 0) collect_finished();
}

void Node::unschedule_all() {
    for (auto& t : m_timers) t->removed = true;
    if (m_updating == 0) collect_finished();
}

bool Node::is_scheduled(const std::string& key) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const auto& t) { return !t->removed && t->key == key; });
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::on_enter() {
    m_running = true;
    // Index loop: a child's on_enter may add further children here (those enter in attach).
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (!m_children[i]->m_running) m_children[i]->on_enter();
    }
}

void Node::on_exit() {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i]->m_running) m_children[i]->on_exit();
    }
    stop_all_actions();
    unschedule_all();
    if (m_listener_host != nullptr) m_listener_host->remove_listeners_of(this);
    m_running = false;
}

void Node::update_tree(float dt) {
    PassScope pass;
    update_self(dt);
    // Children added during this pass are left for the next one.
    for (std::size_t i = 0, n = m_children.size(); i < n; ++i) m_children[i]->update_tree(dt);
}

void Node::update_self(float dt) {
    const std::uint64_t pass = g_pass;
    ++m_updating;
    // Indexes, not iterators: a callback may schedule more timers or run more actions here.
    for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
        Timer& t = *m_timers[i];
        if (t.removed || t.born >= pass) continue;
        t.elapsed += dt;
        t.since_call += dt;
        if (t.elapsed + kTimeEpsilon < t.interval) continue;
        const auto since = static_cast<float>(t.since_call);
        t.since_call = 0.0;
        if (t.once) {
            t.removed = true;
        } else {
            // Keep the overshoot so the period does not drift. A frame longer than the interval
            // leaves a backlog that the next frames work off, one call each.
            t.elapsed = t.interval > 0.0 ? t.elapsed - t.interval : 0.0;
        }
        // A copy: the callback may reschedule its own key, which replaces t.callback.
        TimerCallback callback = t.callback;
        if (callback) callback(since);
    }
    for (std::size_t i = 0, n = m_actions.size(); i < n; ++i) {
        RunningAction& a = *m_actions[i];
        if (a.removed || a.born >= pass) continue;
        a.action->step(dt);
        if (a.action->done()) a.removed = true;
    }
    --m_updating;
    if (m_updating == 0) collect_finished();
    on_update(dt);
}

void Node::collect_finished() {
    std::erase_if(m_timers, [](const auto& t) { return t->removed; });
    std::erase_if(m_actions, [](const auto& a) { return a->removed; });
}

}  // namespace platform
