// A particle system node from a definition file (docs/particles.md). Particles are simulated on
// the platform's clock from a seed drawn from the run's seed, so runs are repeatable; they live
// in world space, so a moving system leaves a trail. A malformed definition is reported and
// gives an empty system.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/particles/particle_definition.h"

namespace platform {

struct Particle {
    Vec2 position;  // world points
    Vec2 velocity;  // points per second
    float size = 0.0f;
    float size_delta = 0.0f;  // per second
    float color[4] = {1, 1, 1, 1};
    float color_delta[4] = {0, 0, 0, 0};  // per second
    float rotation = 0.0f;
    float rotation_delta = 0.0f;
    float life = 0.0f;  // seconds left
};

class ParticleSystem : public Node {
public:
    explicit ParticleSystem(std::string file);
    static std::unique_ptr<ParticleSystem> create(std::string file);

    NodeKind kind() const override { return NodeKind::Particles; }

    const std::string& file() const { return m_file; }
    const ParticleDefinition& definition() const { return m_definition; }
    const std::vector<Particle>& particles() const { return m_particles; }
    bool valid() const { return m_valid; }

protected:
    void on_update(float dt) override;

private:
    float spread();  // uniform in [-1, 1]
    void emit_one();

    std::string m_file;
    ParticleDefinition m_definition;
    bool m_valid = false;
    std::vector<Particle> m_particles;
    std::mt19937_64 m_random;
    float m_emit_credit = 0.0f;
    float m_elapsed = 0.0f;
};

}  // namespace platform
