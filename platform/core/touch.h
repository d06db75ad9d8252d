// Single-touch input: listeners that claim touches, and the dispatcher that asks them in the
// order of the scene graph (the node drawn on top first).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/types.h"

namespace platform {

class Node;

struct Touch {
    Vec2 location;  // points, y up, in world space
};

class TouchListener {
public:
    static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }

    // Returning true claims the touch: moved and ended then go to this listener. A swallowing
    // listener that claims a touch keeps it from every listener below.
    std::function<bool(const Touch&)> on_began;
    std::function<void(const Touch&)> on_moved;
    std::function<void(const Touch&)> on_ended;
    bool swallow = false;
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers at scene-graph priority for `node`: it is asked when the node is in the running
    // scene, in the reverse of drawing order. The dispatcher owns the listener; the pointer
    // stays valid until the listener is removed.
    TouchListener* add_listener(std::unique_ptr<TouchListener> listener, Node* node);
    // Removes every listener. Safe from inside a handler: the touch being dispatched goes no
    // further, and the removed listeners are freed once the dispatch is over.
    void remove_all_listeners();
    void remove_listeners_of(const Node* node);
    std::size_t listener_count() const;

    // Entry points for the director; `root` is the running scene.
    void touch_began(const Touch& touch, Node* root);
    void touch_moved(const Touch& touch);
    void touch_ended(const Touch& touch);

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<Entry*> m_claimed;  // listeners that claimed the current touch
    int m_dispatching = 0;
    bool m_aborted = false;  // all listeners went during a dispatch: the touch goes no further
    void collect_garbage();
};

}  // namespace platform
