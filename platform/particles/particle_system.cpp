#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "platform/core/context.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// emit_one divides by the life to get rates per second, so a lifespan that variance takes to zero
// or below is raised to this.
constexpr float kMinLife = 0.01f;

// A definition is a few KiB; the cap only keeps a damaged or hostile file from being read whole.
constexpr std::size_t kMaxDefinitionBytes = 16 * 1024 * 1024;
constexpr std::string_view kDefinitionUnusable = "the particle system emits nothing";

// Unknown keys are worth one line per file, not one per key or per system made from it.
void warn_once(const std::string& file, const ParticleParseResult& parsed) {
    static std::set<std::string> warned;
    const std::string warning = unknown_keys_warning(parsed);
    if (warning.empty() || !warned.insert(file).second) return;
    report_warning(file + ": " + warning);
}

float clamp_unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

ParticleSystem::ParticleSystem(std::string file) : m_file(std::move(file)), m_random(context().next_seed()) {
    AssetCatalog& assets = context().assets();
    const auto bytes = assets.read(m_file, kMaxDefinitionBytes, kDefinitionUnusable);
    if (!bytes) return;
    ParticleParseResult parsed = parse_particle_definition(*bytes);
    if (!parsed.definition) {
        assets.report_once(m_file, "malformed particle definition: " + parsed.error + "; " +
                                       std::string(kDefinitionUnusable));
        return;
    }
    warn_once(m_file, parsed);
    m_definition = std::move(*parsed.definition);
    // Reported here once if missing; the system still runs and draws plain dots.
    if (!m_definition.texture.empty()) assets.image_size(m_definition.texture);
    m_particles.reserve(static_cast<std::size_t>(m_definition.max_particles));
    m_valid = true;
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(std::string file) {
    return std::make_unique<ParticleSystem>(std::move(file));
}

// Uniform in [-1, 1] from the raw engine output: the standard fixes mt19937_64's sequence but
// not the distributions', so this keeps runs identical across standard libraries.
float ParticleSystem::spread() {
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly, so unit lies in [0, 1);
    // 0.25 becomes -0.5.
    const double unit = static_cast<double>(m_random() >> 11) * 0x1.0p-53;
    return static_cast<float>(unit * 2.0 - 1.0);
}

// The order of the spread calls is part of the result: moving, adding or dropping one changes what
// later particles get from the same seed.
void ParticleSystem::emit_one() {
    const ParticleDefinition& d = m_definition;
    Particle p;
    const Vec2 origin = to_world({0.0f, 0.0f});
    p.position = {origin.x + d.source_variance_x * spread(), origin.y + d.source_variance_y * spread()};

    p.life = std::max(kMinLife, d.lifespan + d.lifespan_variance * spread());
    const float angle = (d.angle + d.angle_variance * spread()) * std::numbers::pi_v<float> / 180.0f;
    const float speed = d.speed + d.speed_variance * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};

    const float start_size = std::max(0.0f, d.start_size + d.start_size_variance * spread());
    // An end size of -1 keeps the size constant and makes no draw.
    const float end_size =
        d.end_size == -1.0f ? start_size : std::max(0.0f, d.end_size + d.end_size_variance * spread());
    p.size = start_size;
    p.size_delta = (end_size - start_size) / p.life;

    // Alpha going from 1 to 0 over a life of 2 seconds gives a delta of -0.5 per second.
    for (std::size_t i = 0; i < 4; ++i) {
        const float start = clamp_unit(d.start_color[i] + d.start_color_variance[i] * spread());
        const float end = clamp_unit(d.end_color[i] + d.end_color_variance[i] * spread());
        p.color[i] = start;
        p.color_delta[i] = (end - start) / p.life;
    }
    p.rotation = 0.0f;
    p.rotation_delta = d.rotate_per_second + d.rotate_per_second_variance * spread();
    m_particles.push_back(p);
}

void ParticleSystem::on_update(float dt) {
    if (!m_valid || dt <= 0.0f) return;
    const ParticleDefinition& d = m_definition;

    for (Particle& p : m_particles) {
        p.life -= dt;
        p.velocity.x += d.gravity_x * dt;
        p.velocity.y += d.gravity_y * dt;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.size_delta * dt);
        for (std::size_t i = 0; i < 4; ++i) p.color[i] = clamp_unit(p.color[i] + p.color_delta[i] * dt);
        p.rotation += p.rotation_delta * dt;
    }
    // New particles are added after this sweep, so they are first aged in the next update.
    std::erase_if(m_particles, [](const Particle& p) { return p.life <= 0.0f; });

    m_elapsed += dt;
    const bool emitting = d.duration < 0.0f || m_elapsed <= d.duration;
    if (!emitting) return;
    // At 30 per second a step of 0.05 gives 1.5 credit: one particle now, and 0.5 is kept for the
    // next step.
    m_emit_credit += d.emission_rate * dt;
    const auto capacity = static_cast<std::size_t>(d.max_particles);
    while (m_emit_credit >= 1.0f && m_particles.size() < capacity) {
        emit_one();
        m_emit_credit -= 1.0f;
    }
    // A full system does not save up a burst for when particles die.
    m_emit_credit = std::min(m_emit_credit, 1.0f);
}

}  // namespace platform
