// The particle definition: every key of the format described in docs/particles.md, with its
// default, and the parser.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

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
    std::vector<std::string> warnings;             // unknown keys
};

ParticleParseResult parse_particle_definition(std::string_view xml);

}  // namespace platform
