// Where a hidden object can be tapped: the largest square inside its box and inside the picture
// band that no blocking box covers. The level checks use it to judge the assets, and the play
// tests to pick their tap points. Header-only; all values are design units.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace levels_check {

struct Box {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The picture band, in which taps count (its bounds themselves do not).
inline constexpr Box kPlayBand{0, 115, 1024, 620};

struct Square {
    double x = 0;  // lower-left corner
    double y = 0;
    double side = 0;
    double centre_x() const { return x + side / 2; }
    double centre_y() const { return y + side / 2; }
};

// True when the square [x, x+side] x [y, y+side] lies in `target` clipped to `band` and its
// inside meets none of the blockers. A blocker's edge is part of it (a tap on it hits it), so the
// square may touch a blocker but not overlap it.
inline bool square_fits(double x, double y, double side, const Box& target, const std::vector<Box>& blockers,
                        const Box& band = kPlayBand) {
    if (x < std::max(target.minX, band.minX) || x + side > std::min(target.maxX, band.maxX)) return false;
    if (y < std::max(target.minY, band.minY) || y + side > std::min(target.maxY, band.maxY)) return false;
    for (const Box& b : blockers) {
        if (x < b.maxX && x + side > b.minX && y < b.maxY && y + side > b.minY) return false;
    }
    return true;
}

// A square of the given side that fits, or nullopt. Any square that fits can slide left and then
// down until it meets an edge, so the corners to try are the left edges (the target's, the
// band's, the blockers' right edges) crossed with the lower edges likewise.
inline std::optional<Square> fitting_square(double side, const Box& target, const std::vector<Box>& blockers,
                                            const Box& band = kPlayBand) {
    std::vector<double> xs{std::max(target.minX, band.minX)};
    std::vector<double> ys{std::max(target.minY, band.minY)};
    for (const Box& b : blockers) {
        xs.push_back(b.maxX);
        ys.push_back(b.maxY);
    }
    for (double x : xs) {
        for (double y : ys) {
            if (square_fits(x, y, side, target, blockers, band)) return Square{x, y, side};
        }
    }
    return std::nullopt;
}

// The largest free square (to 1/1000 of a unit), or nullopt when no tap on the target can count.
inline std::optional<Square> largest_free_square(const Box& target, const std::vector<Box>& blockers,
                                                 const Box& band = kPlayBand) {
    double lo = 0;
    double hi = std::max(0.0, std::min(target.maxX - target.minX, target.maxY - target.minY));
    std::optional<Square> best;
    while (hi - lo > 0.001) {
        const double mid = (lo + hi) / 2;
        if (auto s = fitting_square(mid, target, blockers, band)) {
            best = s;
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace levels_check
