// A particle definition file: any bytes. A definition that parses must hold only values the
// simulation can use (finite numbers, a particle count and sizes within the bounds).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/particles/particle_definition.h"

namespace {

// Uses abort() rather than assert(), so the check stays in builds with NDEBUG and the fuzzer sees
// a failure as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

void require_finite(float value) { require(std::isfinite(value)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        platform::parse_particle_definition(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.definition) {
        require(!result.error.empty());
        return 0;
    }
    const platform::ParticleDefinition& d = *result.definition;
    require(d.max_particles >= 1 && d.max_particles <= platform::kMaxParticles);
    for (float size : {d.start_size, d.start_size_variance, d.end_size, d.end_size_variance}) {
        require(std::fabs(size) <= platform::kMaxParticleSize);
    }
    const double largest = std::fabs(d.start_size) + std::fabs(d.start_size_variance);
    require(d.end_size != -1.0f || d.max_particles * largest * largest <= platform::kMaxParticleArea);
    require(result.unknown_keys.size() <= result.unknown_key_count);
    require(d.emission_rate >= 0.0f);
    for (float value : {d.emission_rate, d.duration, d.lifespan, d.lifespan_variance, d.source_variance_x,
                        d.source_variance_y, d.angle, d.angle_variance, d.speed, d.speed_variance,
                        d.gravity_x, d.gravity_y, d.start_size, d.start_size_variance, d.end_size,
                        d.end_size_variance, d.rotate_per_second, d.rotate_per_second_variance}) {
        require_finite(value);
    }
    for (const auto* colour :
         {&d.start_color, &d.start_color_variance, &d.end_color, &d.end_color_variance}) {
        for (float part : *colour) require_finite(part);
    }
    return 0;
}
