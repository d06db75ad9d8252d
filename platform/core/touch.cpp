/*
 * Routes one touch at a time to listeners tied to scene nodes. touch_began ranks the nodes by
 * drawing order, asks their listeners from the top down and records those that claim; touch_moved
 * and touch_ended then go to the recorded ones without another search. Handlers may remove
 * listeners or destroy nodes mid-dispatch, so removal only marks an entry while m_dispatching is
 * above zero, and the outermost dispatch frees the marked entries when it finishes.
 */
#include "platform/core/touch.h"

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace platform {

struct EventDispatcher::Entry {
    std::unique_ptr<TouchListener> listener;
    Node* node = nullptr;  // not owned; never read once `removed` is set (it may be gone)
    bool removed = false;
};

namespace {

// The scene in drawing order: a node before its children, children by z then order of adding.
void collect_draw_order(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* child : node->children_in_draw_order()) collect_draw_order(child, out);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& e : m_entries) {
        // A node remembers only the dispatcher it last registered with. Clearing the link here
        // keeps the node's destructor from calling a dispatcher that is gone, and the comparison
        // leaves a link to another one alone.
        if (!e->removed && e->node != nullptr && e->node->m_listener_host == this)
            e->node->m_listener_host = nullptr;
    }
}

TouchListener* EventDispatcher::add_listener(std::unique_ptr<TouchListener> listener, Node* node) {
    if (!listener) {
        report_error("add_listener: no listener given; nothing registered");
        return nullptr;
    }
    // Reported but still stored: the entry counts in listener_count, while touch_began skips it
    // for having no node.
    if (node == nullptr)
        report_error("add_listener: a listener needs the node it belongs to; it gets no touches");
    auto entry = std::make_unique<Entry>();
    TouchListener* raw = listener.get();
    entry->listener = std::move(listener);
    entry->node = node;
    // Through this link the node's destructor and on_exit find the dispatcher to remove their
    // listeners from.
    if (node != nullptr) node->m_listener_host = this;
    m_entries.push_back(std::move(entry));
    return raw;
}

void EventDispatcher::remove_all_listeners() {
    for (auto& e : m_entries) {
        if (e->removed) continue;
        if (e->node != nullptr && e->node->m_listener_host == this) e->node->m_listener_host = nullptr;
        e->removed = true;
    }
    if (m_dispatching > 0) {
        m_aborted = true;  // the touch being dispatched goes no further
    } else {
        collect_garbage();
    }
}

void EventDispatcher::remove_listeners_of(const Node* node) {
    if (node == nullptr) return;
    for (auto& e : m_entries) {
        if (!e->removed && e->node == node) e->removed = true;
    }
    if (node->m_listener_host == this) node->m_listener_host = nullptr;
    // During a dispatch the loops still hold raw Entry pointers, so freeing waits for them to end.
    if (m_dispatching == 0) collect_garbage();
}

std::size_t EventDispatcher::listener_count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->removed; }));
}

void EventDispatcher::touch_began(const Touch& touch, Node* root) {
    // Claims left from a touch that never ended are dropped, even when there is no scene to ask.
    m_claimed.clear();
    if (root == nullptr) return;

    std::vector<Node*> order;
    collect_draw_order(root, order);
    // A higher rank is drawn later: a root with children at z 0 and z 5 gets 0, 1 and 2, so the z
    // 5 child is asked first. Nodes outside this scene have no rank and are left out.
    std::map<const Node*, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);

    // Listeners of nodes in this scene, the node drawn on top first; listeners of one node in
    // the order they were added.
    std::vector<std::pair<std::size_t, Entry*>> asked;
    for (auto& e : m_entries) {
        if (e->removed || e->node == nullptr) continue;
        const auto it = rank.find(e->node);
        if (it != rank.end()) asked.emplace_back(it->second, e.get());
    }
    std::stable_sort(asked.begin(), asked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    ++m_dispatching;
    m_aborted = false;
    for (const auto& [_, entry] : asked) {
        if (m_aborted) break;
        // A handler asked earlier in this loop may have removed this entry.
        if (entry->removed || !entry->listener->on_began) continue;
        // A copy: the handler may replace its own std::function.
        const auto on_began = entry->listener->on_began;
        const bool claimed = on_began(touch);
        if (m_aborted) break;
        // A listener removed by its own handler does not count as claiming, even if it returned
        // true, and so does not swallow the touch.
        if (!claimed || entry->removed) continue;
        m_claimed.push_back(entry);
        if (entry->listener->swallow) break;
    }
    --m_dispatching;
    // Only the outermost dispatch frees entries, as a handler may start another one.
    if (m_dispatching == 0) collect_garbage();
}

void EventDispatcher::touch_moved(const Touch& touch) {
    ++m_dispatching;
    m_aborted = false;
    for (std::size_t i = 0; i < m_claimed.size() && !m_aborted; ++i) {
        Entry* entry = m_claimed[i];
        if (entry->removed || !entry->listener->on_moved) continue;
        const auto on_moved = entry->listener->on_moved;
        on_moved(touch);
    }
    --m_dispatching;
    if (m_dispatching == 0) collect_garbage();
}

void EventDispatcher::touch_ended(const Touch& touch) {
    ++m_dispatching;
    m_aborted = false;
    for (std::size_t i = 0; i < m_claimed.size() && !m_aborted; ++i) {
        Entry* entry = m_claimed[i];
        if (entry->removed || !entry->listener->on_ended) continue;
        const auto on_ended = entry->listener->on_ended;
        on_ended(touch);
    }
    --m_dispatching;
    if (m_dispatching == 0) {
        m_claimed.clear();  // the touch is over
        collect_garbage();
    }
}

void EventDispatcher::collect_garbage() {
    // Claims go first: the test reads each entry through its pointer, which would dangle once
    // m_entries had freed it.
    std::erase_if(m_claimed, [](const Entry* e) { return e->removed; });
    std::erase_if(m_entries, [](const auto& e) { return e->removed; });
}

}  // namespace platform
