// Particle systems on the platform's clock: repeatable from the seed, emission at the given
// rate up to the cap, world-space particles, and a malformed file as an empty system.
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_context.h"

namespace platform {
namespace {

using testing::TempFolder;
using testing::TestContext;

// Runs particle systems frame by frame from small plist files written on the spot. Each test
// writes its file into the temporary assets folder, installs a context whose catalog points there,
// builds a system by file name and advances it with run(). The step is a fixed 1/60 s, so frame
// counts stand for time: 60 frames are one second on any machine. Checks then read the particle
// list directly.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Wraps the key/value pairs in the plist shell. The stream is a temporary and closes at the
    // end of the statement, so the file is complete before a system loads it.
    void write(const std::string& name, const std::string& body) {
        std::ofstream(m_assets / name) << "<plist version=\"1.0\"><dict>" << body << "</dict></plist>";
    }
    std::unique_ptr<TestContext> context(std::uint64_t seed) {
        Context::Parts parts;
        parts.assets = std::make_unique<AssetCatalog>(m_assets.path());
        parts.seed = seed;
        return std::make_unique<TestContext>(std::move(parts));
    }
    static void run(ParticleSystem& system, int frames) {
        for (int i = 0; i < frames; ++i) system.update_tree(kFrame);
    }

    TempFolder m_assets;
};

// Nearly everything here has a variance, so the seed shows up in the positions. One simulated
// second is short against the lifespan of 5.
constexpr const char* kSpray =
    "<key>emissionRate</key><real>30</real><key>lifespan</key><real>5</real>"
    "<key>lifespanVariance</key><real>1</real><key>speed</key><real>50</real>"
    "<key>speedVariance</key><real>20</real><key>angleVariance</key><real>180</real>"
    "<key>sourceVarianceX</key><real>10</real>";

// Flattens x and y in list order, so comparing two results checks count, order and exact float
// values at once.
std::vector<float> positions(const ParticleSystem& system) {
    std::vector<float> out;
    for (const Particle& p : system.particles()) {
        out.push_back(p.position.x);
        out.push_back(p.position.y);
    }
    return out;
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesOtherSeedOthers) {
    write("spray.plist", kSpray);
    // A new context per call restarts from the seed. As a local declared first, it also outlives
    // the system.
    auto simulate = [&](std::uint64_t seed) {
        auto ctx = context(seed);
        ParticleSystem system("spray.plist");
        run(system, 60);
        return positions(system);
    };
    const auto a = simulate(7);
    // Without this, two empty runs would pass the equality check below.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, simulate(7));
    EXPECT_NE(a, simulate(8));
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheCapAndForItsDuration) {
    write("rate.plist", "<key>emissionRate</key><real>10</real><key>lifespan</key><real>100</real>");
    write("capped.plist",
          "<key>emissionRate</key><real>1000</real><key>lifespan</key><real>100</real>"
          "<key>maxParticles</key><integer>25</integer>");
    write("brief.plist",
          "<key>emissionRate</key><real>10</real><key>lifespan</key><real>0.25</real>"
          "<key>duration</key><real>0.5</real>");
    auto ctx = context(1);

    ParticleSystem rate("rate.plist");
    run(rate, 60);
    // 60 frames at 10 per second give 10, and 180 frames give 30. The lifespan of 100 keeps deaths
    // out of the count.
    EXPECT_EQ(rate.particles().size(), 10u);
    run(rate, 120);
    EXPECT_EQ(rate.particles().size(), 30u);

    ParticleSystem capped("capped.plist");
    run(capped, 60);
    // The rate asks for about 16.7 a frame, so the cap of 25 is met in the second frame.
    EXPECT_EQ(capped.particles().size(), 25u);

    ParticleSystem brief("brief.plist");
    // 30 frames reach the duration of 0.5 s. Another 30 are twice the lifespan of 0.25 s, enough
    // for the last particle to die.
    run(brief, 30);
    EXPECT_FALSE(brief.particles().empty());
    run(brief, 30);
    EXPECT_TRUE(brief.particles().empty()) << "stopped emitting and the last ones died";
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhenTheSystemMoves) {
    write("still.plist",
          "<key>emissionRate</key><real>60</real><key>lifespan</key><real>100</real>"
          "<key>endColor</key><array><real>1</real><real>1</real><real>1</real><real>1</real></array>");
    auto ctx = context(1);
    ParticleSystem system("still.plist");
    system.set_position({100, 100});
    // At 60 per second each frame gives birth to one particle, here one before the move and one
    // after it.
    run(system, 1);
    system.set_position({300, 50});
    run(system, 1);
    ASSERT_EQ(system.particles().size(), 2u);
    EXPECT_EQ(system.particles()[0].position, (Vec2{100, 100}));
    EXPECT_EQ(system.particles()[1].position, (Vec2{300, 50}));
}

TEST_F(ParticleSystemTest, FollowsGravityAndBlendsSizeOverItsLife) {
    write("fall.plist",
          "<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>1</integer>"
          "<key>lifespan</key><real>2</real><key>gravityY</key><real>-60</real>"
          "<key>startSize</key><real>10</real><key>endSize</key><real>30</real>");
    auto ctx = context(1);
    ParticleSystem system("fall.plist");
    // The cap of 1 keeps later frames from adding more. The birth frame does not age the particle:
    // 61 frames leave a life of 1.0, not 0.983.
    run(system, 1);  // born at the origin, at rest
    run(system, 60);
    ASSERT_EQ(system.particles().size(), 1u);
    const Particle& p = system.particles()[0];
    EXPECT_NEAR(p.velocity.y, -60.0f, 1e-3);
    // Velocity changes before position, so step k moves by -k/60, and the sum of 1 to 60 is 1830,
    // giving -30.5.
    EXPECT_NEAR(p.position.y, -30.5f, 0.1);  // sum of 60 semi-implicit Euler steps
    // Halfway through its life of 2 s: 10 + (30 - 10) * 0.5.
    EXPECT_NEAR(p.size, 20.0f, 1e-3);
    EXPECT_NEAR(p.life, 1.0f, 1e-4);
}

TEST_F(ParticleSystemTest, MalformedOrMissingGivesOneErrorPerFileAndAnEmptySystem) {
    // Ends after a key, with no value and open tags.
    std::ofstream(m_assets / "broken.plist") << "<plist><dict><key>speed</key>";
    auto ctx = context(1);
    ::testing::internal::CaptureStderr();
    ParticleSystem broken("broken.plist");
    ParticleSystem again("broken.plist");
    ParticleSystem missing("Partical/none.plist");
    // Updating an invalid system must do no harm and emit nothing.
    run(broken, 60);
    run(missing, 60);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(broken.valid());
    EXPECT_FALSE(missing.valid());
    EXPECT_TRUE(broken.particles().empty());
    EXPECT_TRUE(missing.particles().empty());
    const auto errors = ctx->events("error");
    // Three systems but two errors, because the second load of broken.plist adds none.
    ASSERT_EQ(errors.size(), 2u) << err;
    EXPECT_NE(errors[0]["text"].get<std::string>().find("broken.plist"), std::string::npos);
    EXPECT_NE(errors[1]["text"].get<std::string>().find("none.plist"), std::string::npos);
}

}  // namespace
}  // namespace platform
