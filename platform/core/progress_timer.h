// A progress timer of bar type over a sprite: shows the part of the sprite that its percentage,
// midpoint and bar change rate give (midpoint (0, 0) and rate (1, 0) grow it from the left edge).
#pragma once

#include <memory>

#include "platform/core/node.h"
#include "platform/core/sprite.h"

namespace platform {

enum class ProgressType { Bar };

class ProgressTimer : public Node {
public:
    explicit ProgressTimer(std::unique_ptr<Sprite> sprite);
    static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);

    NodeKind kind() const override { return NodeKind::Progress; }
    Size content_size() const override;

    void set_type(ProgressType type) { m_type = type; }
    ProgressType type() const { return m_type; }
    void set_midpoint(Vec2 m) { m_midpoint = m; }
    Vec2 midpoint() const { return m_midpoint; }
    void set_bar_change_rate(Vec2 r) { m_rate = r; }
    Vec2 bar_change_rate() const { return m_rate; }
    // Kept as given; drawing clamps it to 0..100.
    void set_percentage(float p) { m_percentage = p; }
    float percentage() const { return m_percentage; }
    const Sprite& sprite() const { return *m_sprite; }

    // The visible part of the sprite as fractions of its size: [min_x, min_y, max_x, max_y] in 0..1,
    // y upwards.
    Rect visible_fraction() const;

private:
    std::unique_ptr<Sprite> m_sprite;  // drawn through the timer, not a child
    ProgressType m_type = ProgressType::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1.0f, 1.0f};
    float m_percentage = 0.0f;
};

}  // namespace platform
