/*
 * Turns a scene graph into nested JSON, one object for each node with its children inside it.
 * dump_tree writes the kind, lets add_kind_fields add what that kind alone has, then writes the
 * shared fields and calls itself for the children. The JSON type keeps insertion order, so the
 * order of the assignments is the order of the fields in the trace. Floats go through
 * trace_number, which keeps 0.3f as 0.3.
 */
#include "platform/headless/dump.h"

#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/core/progress_timer.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"

namespace platform::headless {

namespace {

// The fields only some kinds have, right after `kind` so a reader sees what the node is.
void add_kind_fields(const Node& node, TraceFields& out) {
    // The casts are unchecked, so kind() must match the node's real type. A new kind with fields
    // of its own needs a case here; without one it gets only the shared fields.
    switch (node.kind()) {
        case NodeKind::Layer:
            out["class"] = static_cast<const Layer&>(node).class_name();
            break;
        case NodeKind::Sprite:
            out["image"] = static_cast<const Sprite&>(node).image();
            break;
        case NodeKind::Button:
            out["image"] = static_cast<const MenuItemImage&>(node).normal_image();
            break;
        case NodeKind::Progress: {
            const auto& progress = static_cast<const ProgressTimer&>(node);
            out["image"] = progress.sprite().image();
            out["percent"] = trace_number(progress.percentage());
            break;
        }
        case NodeKind::Label: {
            const auto& label = static_cast<const Label&>(node);
            const Color3 color = label.color();
            out["text"] = label.text();
            out["font"] = label.font();
            out["size"] = trace_number(label.font_size());
            out["color"] = {color.r, color.g, color.b};
            break;
        }
        case NodeKind::Particles:
            out["file"] = static_cast<const ParticleSystem&>(node).file();
            break;
        case NodeKind::Node:
        case NodeKind::Scene:
        case NodeKind::Menu:
            break;
    }
}

}  // namespace

TraceFields dump_tree(const Node& node) {
    TraceFields out;
    out["kind"] = kind_name(node.kind());
    add_kind_fields(node, out);
    const Vec2 position = node.position();
    out["x"] = trace_number(position.x);
    out["y"] = trace_number(position.y);
    out["sx"] = trace_number(node.scale_x());
    out["sy"] = trace_number(node.scale_y());
    out["opacity"] = node.opacity();
    out["visible"] = node.visible();
    out["z"] = node.z_order();
    const Rect box = node.world_box();
    out["box"] = {trace_number(box.min_x), trace_number(box.min_y), trace_number(box.max_x),
                  trace_number(box.max_y)};
    out["actions"] = node.running_action_count();
    // Started as an array so that a leaf node is written with [] rather than null.
    TraceFields children = TraceFields::array();
    for (const Node* child : node.children_in_draw_order()) children.push_back(dump_tree(*child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace platform::headless
