// A screen's base: a node that stands for one screen class of the game. The class name is what
// the trace reports for the scene ("Level_screen", "Level3", ...).
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"

namespace platform {

class Layer : public Node {
public:
    explicit Layer(std::string class_name) : m_class_name(std::move(class_name)) {}
    NodeKind kind() const override { return NodeKind::Layer; }
    const std::string& class_name() const { return m_class_name; }

    // The layer's own part of a screen's set-up; screens call it first. The platform's layer
    // needs nothing, so it succeeds.
    virtual bool setup() { return true; }

private:
    std::string m_class_name;
};

// The root of what the director runs. A screen's scene holds its one layer.
class Scene : public Node {
public:
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    NodeKind kind() const override { return NodeKind::Scene; }
    // Class name of the first layer child, or "" when the scene holds none.
    std::string screen_name() const;
};

}  // namespace platform
