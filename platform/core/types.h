// Plain value types shared by the whole platform: points, sizes, boxes, colours.
// Coordinates are points with y growing upwards, as in the game's design space.
#pragma once

#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(Vec2, Vec2) = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(Size, Size) = default;
};

// An axis-aligned box. Its edges belong to it, so a box of size zero holds its own point.
struct Rect {
    float min_x = 0.0f;
    float min_y = 0.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;

    bool contains(Vec2 p) const { return p.x >= min_x && p.x <= max_x && p.y >= min_y && p.y <= max_y; }
    float width() const { return max_x - min_x; }
    float height() const { return max_y - min_y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(Color3, Color3) = default;
};

inline constexpr Color3 kWhite{255, 255, 255};
inline constexpr Color3 kBlack{0, 0, 0};
inline constexpr Color3 kRed{255, 0, 0};

}  // namespace platform
