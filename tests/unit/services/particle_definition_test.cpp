// The particle definition format: keys, defaults, and what counts as malformed.
#include "platform/particles/particle_definition.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Feeds short XML texts to parse_particle_definition() and checks both outcomes: a definition,
// perhaps with warnings, or no definition and an error that names the cause. plist() supplies a
// well-formed frame, so a case spells out only the keys it is about, while cases about the frame
// itself pass raw text. An unknown key merely warns, but a bad value under a known key rejects the
// whole file.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

TEST(ParticleDefinition, EmptyDictGivesTheDefaults) {
    const auto parsed = parse_particle_definition(plist(""));
    ASSERT_TRUE(parsed.definition) << parsed.error;
    const ParticleDefinition& d = *parsed.definition;
    const ParticleDefinition defaults;
    EXPECT_EQ(d.max_particles, defaults.max_particles);
    EXPECT_EQ(d.emission_rate, defaults.emission_rate);
    EXPECT_EQ(d.end_size, -1.0f);
    EXPECT_EQ(d.end_color, defaults.end_color);
    EXPECT_EQ(parsed.unknown_key_count, 0u);
    EXPECT_EQ(unknown_keys_warning(parsed), "");
}

TEST(ParticleDefinition, ReadsEveryKindOfValue) {
    const auto parsed = parse_particle_definition(plist(
        "<key>texture</key><string>Partical/snow.png</string>"
        "<key>maxParticles</key><integer>250</integer>"
        "<key>emissionRate</key><real>40.5</real>"
        "<key>duration</key><integer>-1</integer>"
        "<key>gravityY</key><real> -30 </real>"
        "<key>startColor</key><array><real>1</real><real>0.5</real><real>0.25</real><real>1</real></array>"
        "<key>blendAdditive</key><true/>"
        "<key>sparkle</key><real>3</real>"));
    ASSERT_TRUE(parsed.definition) << parsed.error;
    const ParticleDefinition& d = *parsed.definition;
    EXPECT_EQ(d.texture, "Partical/snow.png");
    EXPECT_EQ(d.max_particles, 250);
    EXPECT_FLOAT_EQ(d.emission_rate, 40.5f);
    EXPECT_EQ(d.duration, -1.0f);
    EXPECT_FLOAT_EQ(d.gravity_y, -30.0f);
    EXPECT_EQ(d.start_color, (std::array<float, 4>{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE(d.blend_additive);
    EXPECT_EQ(parsed.unknown_key_count, 1u);
    EXPECT_EQ(unknown_keys_warning(parsed), "1 unknown key ignored: 'sparkle'");
}

TEST(ParticleDefinition, UnknownKeysAreCountedAndTheFirstFewNamed) {
    std::string body = "<key>\x1b[2J</key><real>1</real>";  // a terminal escape, shown escaped
    for (int i = 0; i < 200000; ++i) body += "<key>k" + std::to_string(i) + "</key><real>1</real>";
    const auto parsed = parse_particle_definition(plist(body));
    ASSERT_TRUE(parsed.definition) << parsed.error;
    EXPECT_EQ(parsed.unknown_key_count, 200001u);
    EXPECT_EQ(parsed.unknown_keys.size(), 3u);
    EXPECT_EQ(unknown_keys_warning(parsed), "200,001 unknown keys ignored: '\\x1b[2J', 'k0', 'k1', ...");
}

TEST(ParticleDefinition, BoundsKeepAFrameCheap) {
    struct Case {
        std::string body;
        bool valid;
    };
    const Case cases[] = {
        {"<key>maxParticles</key><integer>1000</integer><key>startSize</key><real>32</real>", true},
        {"<key>maxParticles</key><integer>1001</integer>", false},
        {"<key>startSize</key><real>256</real><key>maxParticles</key><integer>16</integer>", true},
        {"<key>startSize</key><real>256.5</real>", false},
        {"<key>startSizeVariance</key><real>300</real>", false},
        {"<key>endSize</key><real>-300</real>", false},
        {"<key>endSizeVariance</key><real>257</real>", false},
        // Each within bounds, together more than a picture's worth of particles.
        {"<key>maxParticles</key><integer>1000</integer><key>startSize</key><real>32</real>"
         "<key>startSizeVariance</key><real>1</real>",
         false},
        {"<key>maxParticles</key><integer>17</integer><key>endSize</key><real>200</real>"
         "<key>endSizeVariance</key><real>56</real>",
         false},
        {"<key>maxParticles</key><integer>10000</integer><key>startSize</key><real>100000</real>", false},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_particle_definition(plist(c.body));
        EXPECT_EQ(parsed.definition.has_value(), c.valid) << c.body << " -> " << parsed.error;
    }
    const auto too_dear = parse_particle_definition(
        plist("<key>maxParticles</key><integer>1000</integer><key>startSize</key><real>100</real>"));
    EXPECT_EQ(too_dear.error,
              "1,000 particles of up to 100 points cover 10,000,000 square points, more than the 1,048,576 a "
              "system may (fewer or smaller particles)");
}

TEST(ParticleDefinition, MalformedFilesSayWhy) {
    struct Case {
        std::string xml;
        const char* why;
    };
    const Case cases[] = {
        {"", "well-formed"},
        {"<plist><dict><key>speed</key><real>1</real></dict>", "well-formed"},
        {"<dict></dict>", "<plist>"},
        {"<plist version=\"1.0\"><array/></plist>", "<dict>"},
        {plist("<key>speed</key><string>fast</string>"), "speed"},
        {plist("<key>speed</key><real>fast</real>"), "speed"},
        {plist("<key>speed</key><real>inf</real>"), "speed"},
        {plist("<key>maxParticles</key><real>10.5</real>"), "maxParticles"},
        {plist("<key>maxParticles</key><integer>0</integer>"), "maxParticles"},
        {plist("<key>maxParticles</key><integer>1001</integer>"), "maxParticles"},
        {plist("<key>startSize</key><real>1e6</real>"), "startSize"},
        {plist("<key>emissionRate</key><real>-1</real>"), "emissionRate"},
        {plist("<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>"),
         "startColor"},
        {plist("<key>endColor</key><real>1</real>"), "endColor"},
        {plist("<key>blendAdditive</key><integer>1</integer>"), "blendAdditive"},
        {plist("<key>speed</key>"), "no value"},
        {plist("<real>1</real>"), "expected <key>"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_particle_definition(c.xml);
        EXPECT_FALSE(parsed.definition) << c.xml;
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << c.xml << " -> " << parsed.error;
    }
}

}  // namespace
}  // namespace platform
