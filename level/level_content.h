// What sets one level apart from another: its pictures, its ten hidden objects with their
// places and find animations, and a few per-level choices. Everything else a level does is the
// one level design in level_scene.h. Each level class owns one constant record.
#pragma once

#include <array>

// A point of the 1024 x 768 design space, y up.
struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;
};

enum class HudButton { Menu, Pause, Sound, Hint };

inline constexpr int kObjectCount = 10;
inline constexpr int kSlotCount = 5;

// Fields in this order so that each level's table reads like its design sheet; designated
// initialisers must follow it.
struct LevelContent {
    int levelNumber = 0;
    const char* backgroundImage = nullptr;  // asset paths, used exactly as written
    const char* overlayImage = nullptr;
    std::array<const char*, kObjectCount> objectImage{};  // object k and its icon share the file
    std::array<DesignPoint, kObjectCount> objectPos{};
    std::array<DesignPoint, kObjectCount> iconPos{};
    std::array<float, kSlotCount> iconStartScale{};      // factor of designScaleY
    std::array<float, kObjectCount> iconPopDelay{};      // seconds; 0 = no wait step
    std::array<float, kObjectCount> iconPopScale{};      // factor of meanDesignScale
    std::array<float, kObjectCount> iconHold{};          // seconds
    std::array<float, kObjectCount> flyScale{};          // factor of meanDesignScale
    std::array<float, kSlotCount> partnerRevealScale{};  // factor of meanDesignScale
    std::array<float, kObjectCount> hintJumpHeight{};    // points, not scaled
    DesignPoint completeHomePos{};
    std::array<HudButton, 4> buttonTestOrder{};
    const char* hintSound = nullptr;
    const char* nextSound = nullptr;
};
