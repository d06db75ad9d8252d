// The scene graph's node: a place in the tree with a transform, a look (opacity, colour,
// visibility), a z-order, the actions and timers that run on it, and ownership of its children.
//
// A parent owns its children. add_child takes the unique_ptr and hands back a plain pointer that
// a screen may keep as a member: it stays valid while the child is in the tree, and the screen
// never deletes it. No anchor point exists: a node's position is the centre of its box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/action/action.h"
#include "platform/core/types.h"

namespace platform {

class EventDispatcher;

enum class NodeKind { Node, Scene, Layer, Sprite, Label, Menu, Button, Particles, Progress };

// Name of a kind as the trace's dump writes it ("sprite", "menu", ...).
const char* kind_name(NodeKind kind);

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create();

    // Nodes alive in the process, for leak checks: after a scene is released it drops back.
    static std::size_t live_count();

    virtual NodeKind kind() const { return NodeKind::Node; }

    // --- tree -------------------------------------------------------------------------------
    // Takes ownership. Nodes of equal z are drawn in the order they were added. Adding to a
    // node that is in the running scene enters the child (and its subtree) at once.
    template <class T>
    T* add_child(std::unique_ptr<T> child, int z = 0) {
        T* view = child.get();
        attach(std::unique_ptr<Node>(std::move(child)), z);
        return view;
    }
    Node* parent() const { return m_parent; }
    // Children in the order of adding.
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    // Children sorted by z, equal z in the order of adding.
    std::vector<Node*> children_in_draw_order() const;
    std::size_t count_nodes() const;  // this node and its whole subtree

    // --- transform and look -----------------------------------------------------------------
    void set_position(Vec2 p) { m_position = p; }
    Vec2 position() const { return m_position; }
    void set_scale(float s) { m_scale_x = m_scale_y = s; }
    void set_scale(float sx, float sy) {
        m_scale_x = sx;
        m_scale_y = sy;
    }
    void set_scale_x(float sx) { m_scale_x = sx; }
    void set_scale_y(float sy) { m_scale_y = sy; }
    float scale_x() const { return m_scale_x; }
    float scale_y() const { return m_scale_y; }
    void set_opacity(std::uint8_t o) { m_opacity = o; }
    std::uint8_t opacity() const { return m_opacity; }
    void set_color(Color3 c) { m_color = c; }
    Color3 color() const { return m_color; }
    void set_visible(bool v) { m_visible = v; }
    bool visible() const { return m_visible; }
    int z_order() const { return m_z; }

    // Unscaled size of what the node shows; 0 x 0 for a plain node.
    virtual Size content_size() const { return {}; }
    // Content size times scale, centred on the position, in the parent's space.
    Rect bounding_box() const;
    // The same box carried through every ancestor's transform into world points.
    Rect world_box() const;
    // A point of this node's own space (origin at the node's centre) in world points.
    Vec2 to_world(Vec2 local) const;

    // --- actions ----------------------------------------------------------------------------
    // Starts the action now; it first advances on the next update of the node's scene.
    // Several actions may run at once; none stops another.
    Action* run_action(ActionPtr action);
    void stop_all_actions();
    std::size_t running_action_count() const;

    // --- timers -----------------------------------------------------------------------------
    // Timer callbacks get the time since their last call. A repeating timer keeps its overshoot,
    // so it does not drift; one whose key is already scheduled is re-timed to the new interval.
    using TimerCallback = std::function<void(float)>;
    void schedule(const std::string& key, TimerCallback callback, float interval);
    // Runs once after `delay` (0: on the next timer pass). Asking again while the same key is
    // still pending changes nothing: it is neither restarted nor repeated.
    void schedule_once(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    void unschedule_all();
    bool is_scheduled(const std::string& key) const;

    // --- lifecycle --------------------------------------------------------------------------
    // True from on_enter until on_exit: the node is part of an active scene.
    bool is_running() const { return m_running; }
    // Called when the node's scene becomes active, parent first; again on an active node it
    // runs the node's own step once more but does not re-enter children already running.
    virtual void on_enter();
    // Called when the scene is released, children first; removes the node's touch listeners.
    virtual void on_exit();

    // Advances timers, then actions, then on_update, for this node and its subtree (pre-order,
    // children in the order of adding). Timers and actions added during the pass start with
    // the next one. Called by the director on the running scene only.
    void update_tree(float dt);

protected:
    // Per-frame hook for nodes that simulate something themselves (particles).
    virtual void on_update(float /*dt*/) {}

private:
    struct Timer;
    struct RunningAction;

    friend class EventDispatcher;

    void attach(std::unique_ptr<Node> child, int z);
    void update_self(float dt);
    void collect_finished();

    Node* m_parent = nullptr;                       // not owned
    std::vector<std::unique_ptr<Node>> m_children;  // owned, in the order of adding
    Vec2 m_position{};
    float m_scale_x = 1.0f;
    float m_scale_y = 1.0f;
    std::uint8_t m_opacity = 255;
    Color3 m_color = kWhite;
    bool m_visible = true;
    int m_z = 0;
    bool m_running = false;
    std::vector<std::unique_ptr<RunningAction>> m_actions;
    std::vector<std::unique_ptr<Timer>> m_timers;
    int m_updating = 0;  // >0 while this node's own timers/actions are being walked
    // The dispatcher holding listeners of this node, so that a node destroyed outside a scene
    // release still takes its listeners with it. Kept by the dispatcher, hence mutable.
    mutable EventDispatcher* m_listener_host = nullptr;
};

}  // namespace platform
