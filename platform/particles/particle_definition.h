// The particle definition: every key of the format described in docs/particles.md, with its
// default, and the parser.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Bounds that keep the dearest frame a definition can ask for cheap: drawing costs about the
// particles' area, so besides a count and a size there is a cap on the two together (about one
// 1024 x 1024 picture of particles at their largest). The game's own use a fifth of it.
inline constexpr int kMaxParticles = 1000;
inline constexpr float kMaxParticleSize = 256.0f;            // points, a size or its variance
inline constexpr double kMaxParticleArea = 1024.0 * 1024.0;  // maxParticles x largest diameter²

struct ParticleDefinition {
    std::string texture;  // asset path; "" draws a plain dot
    int max_particles = 100;
    float emission_rate = 10.0f;
    float duration = -1.0f;  // -1: forever
    float lifespan = 1.0f;
    float lifespan_variance = 0.0f;
    float source_variance_x = 0.0f;
    float source_variance_y = 0.0f;
    float angle = 90.0f;
    float angle_variance = 0.0f;
    float speed = 0.0f;
    float speed_variance = 0.0f;
    float gravity_x = 0.0f;
    float gravity_y = 0.0f;
    float start_size = 8.0f;
    float start_size_variance = 0.0f;
    float end_size = -1.0f;  // -1: as at birth
    float end_size_variance = 0.0f;
    std::array<float, 4> start_color{1, 1, 1, 1};
    std::array<float, 4> start_color_variance{0, 0, 0, 0};
    std::array<float, 4> end_color{1, 1, 1, 0};
    std::array<float, 4> end_color_variance{0, 0, 0, 0};
    float rotate_per_second = 0.0f;
    float rotate_per_second_variance = 0.0f;
    bool blend_additive = false;
};

struct ParticleParseResult {
    std::optional<ParticleDefinition> definition;  // nullopt: malformed
    std::string error;                             // why, when malformed
    std::size_t unknown_key_count = 0;             // keys ignored
    std::vector<std::string> unknown_keys;         // the first few of them, for the message
};

// The one warning a file with unknown keys gets ("3 unknown keys ignored: 'a', 'b', 'c'");
// "" when there are none.
std::string unknown_keys_warning(const ParticleParseResult& result);

ParticleParseResult parse_particle_definition(std::string_view xml);

}  // namespace platform
