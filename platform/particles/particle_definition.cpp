#include "platform/particles/particle_definition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <system_error>

#include "platform/core/quoting.h"

namespace platform {

namespace {

constexpr int kMinParticles = 1;
// Unknown keys named in the warning; the rest are counted.
constexpr std::size_t kNamedUnknownKeys = 3;

std::string number_text(double value) {
    std::string text = std::to_string(static_cast<long long>(std::llround(value)));
    for (int at = static_cast<int>(text.size()) - 3; at > (text[0] == '-' ? 1 : 0); at -= 3) {
        text.insert(static_cast<std::size_t>(at), ",");
    }
    return text;
}

// Returns the value of a real or integer element, or nullopt for another element or for text that
// is not wholly a finite number: 1.5px is refused, and so is an empty element.
std::optional<double> number_of(const pugi::xml_node& value) {
    const std::string_view name = value.name();
    if (name != "real" && name != "integer") return std::nullopt;
    std::string_view text = value.child_value();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is removed: +2.5 reads as 2.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    // Every field is a float: a number beyond its range would become infinite there.
    if (std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    // A fraction is refused in an integer element, but 3.0 passes there because only the value is
    // tested.
    if (name == "integer" && number != std::floor(number)) return std::nullopt;
    return number;
}

// Reads one value into its field; returns the problem, or "" when the value fits.
using Reader = std::function<std::string(const pugi::xml_node&, ParticleDefinition&)>;

// Makes a reader for one float field, which the member pointer picks out. number_of also takes
// integer elements, so a whole number written as an integer fits too.
Reader real(float ParticleDefinition::*field) {
    return [field](const pugi::xml_node& value, ParticleDefinition& out) -> std::string {
        const auto number = number_of(value);
        if (!number) return "expected a <real>";
        out.*field = static_cast<float>(*number);
        return {};
    };
}

// A size or its variance: a real within +-kMaxParticleSize.
Reader size(float ParticleDefinition::*field) {
    return [field](const pugi::xml_node& value, ParticleDefinition& out) -> std::string {
        const auto number = number_of(value);
        if (!number || std::fabs(*number) > kMaxParticleSize) {
            return "expected a <real> from -" + number_text(kMaxParticleSize) + " to " +
                   number_text(kMaxParticleSize);
        }
        out.*field = static_cast<float>(*number);
        return {};
    };
}

// Values are gathered in parts and copied to the field only once there are exactly four. The
// components are not held to a range.
Reader colour(std::array<float, 4> ParticleDefinition::*field) {
    return [field](const pugi::xml_node& value, ParticleDefinition& out) -> std::string {
        if (std::string_view(value.name()) != "array") return "expected an <array> of 4 reals";
        std::array<float, 4> parts{};
        std::size_t count = 0;
        for (const pugi::xml_node& part : value.children()) {
            if (part.type() != pugi::node_element) continue;
            const auto number = number_of(part);
            // Testing count before the write keeps the index inside parts: a fifth number is
            // refused here, and three or fewer after the loop.
            if (!number || count == parts.size()) return "expected an <array> of 4 reals";
            parts[count++] = static_cast<float>(*number);
        }
        if (count != parts.size()) return "expected an <array> of 4 reals";
        out.*field = parts;
        return {};
    };
}

struct Key {
    std::string_view name;
    Reader read;
};

const std::vector<Key>& keys() {
    using D = ParticleDefinition;
    static const std::vector<Key> table = {
        {"texture",
         [](const pugi::xml_node& value, D& out) -> std::string {
             if (std::string_view(value.name()) != "string") return "expected a <string>";
             out.texture = value.child_value();
             return {};
         }},
        {"maxParticles",
         [](const pugi::xml_node& value, D& out) -> std::string {
             const auto number =
                 std::string_view(value.name()) == "integer" ? number_of(value) : std::nullopt;
             if (!number || *number < kMinParticles || *number > kMaxParticles) {
                 return "expected an <integer> from 1 to " + number_text(kMaxParticles);
             }
             out.max_particles = static_cast<int>(*number);
             return {};
         }},
        {"emissionRate",
         [](const pugi::xml_node& value, D& out) -> std::string {
             const auto number = number_of(value);
             if (!number || *number < 0.0) return "expected a <real> of 0 or more";
             out.emission_rate = static_cast<float>(*number);
             return {};
         }},
        {"duration", real(&D::duration)},
        {"lifespan", real(&D::lifespan)},
        {"lifespanVariance", real(&D::lifespan_variance)},
        {"sourceVarianceX", real(&D::source_variance_x)},
        {"sourceVarianceY", real(&D::source_variance_y)},
        {"angle", real(&D::angle)},
        {"angleVariance", real(&D::angle_variance)},
        {"speed", real(&D::speed)},
        {"speedVariance", real(&D::speed_variance)},
        {"gravityX", real(&D::gravity_x)},
        {"gravityY", real(&D::gravity_y)},
        {"startSize", size(&D::start_size)},
        {"startSizeVariance", size(&D::start_size_variance)},
        {"endSize", size(&D::end_size)},
        {"endSizeVariance", size(&D::end_size_variance)},
        {"startColor", colour(&D::start_color)},
        {"startColorVariance", colour(&D::start_color_variance)},
        {"endColor", colour(&D::end_color)},
        {"endColorVariance", colour(&D::end_color_variance)},
        {"rotatePerSecond", real(&D::rotate_per_second)},
        {"rotatePerSecondVariance", real(&D::rotate_per_second_variance)},
        {"blendAdditive",
         [](const pugi::xml_node& value, D& out) -> std::string {
             const std::string_view name = value.name();
             if (name != "true" && name != "false") return "expected <true/> or <false/>";
             out.blend_additive = name == "true";
             return {};
         }},
    };
    return table;
}

// Gives the node itself when it is already an element, otherwise the next sibling that is, or a
// null node at the end. To move on, callers pass next_sibling().
pugi::xml_node next_element(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// Drawing costs about the area of the particles alive: their count times the square of the
// largest diameter one can have.
std::string area_problem(const ParticleDefinition& d) {
    const double start = std::fabs(d.start_size) + std::fabs(d.start_size_variance);
    const double end = d.end_size == -1.0f ? start : std::fabs(d.end_size) + std::fabs(d.end_size_variance);
    const double largest = std::max(start, end);
    const double area = d.max_particles * largest * largest;
    if (area <= kMaxParticleArea) return {};
    return number_text(d.max_particles) + " particles of up to " + number_text(largest) + " points cover " +
           number_text(area) + " square points, more than the " + number_text(kMaxParticleArea) +
           " a system may (fewer or smaller particles)";
}

ParticleParseResult malformed(std::string why) {
    ParticleParseResult result;
    result.error = std::move(why);
    return result;
}

}  // namespace

ParticleParseResult parse_particle_definition(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return malformed(std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                         parsed.description());
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "plist") return malformed("the root element is not <plist>");
    const pugi::xml_node dict = next_element(root.first_child());
    if (!dict || std::string_view(dict.name()) != "dict") return malformed("no <dict> inside <plist>");

    ParticleParseResult result;
    ParticleDefinition definition;
    for (pugi::xml_node key = next_element(dict.first_child()); key; key = next_element(key.next_sibling())) {
        if (std::string_view(key.name()) != "key") {
            return malformed(std::string("expected <key>, found <") + key.name() + ">");
        }
        const std::string name = key.child_value();
        const pugi::xml_node value = next_element(key.next_sibling());
        if (!value) return malformed("key '" + name + "' has no value");
        key = value;

        const Key* known = nullptr;
        for (const Key& candidate : keys()) {
            if (candidate.name == name) known = &candidate;
        }
        if (known == nullptr) {
            if (result.unknown_keys.size() < kNamedUnknownKeys) result.unknown_keys.push_back(name);
            ++result.unknown_key_count;
            continue;
        }
        if (std::string problem = known->read(value, definition); !problem.empty()) {
            return malformed("key '" + name + "': " + problem);
        }
    }
    if (std::string problem = area_problem(definition); !problem.empty()) return malformed(problem);
    result.definition = std::move(definition);
    return result;
}

std::string unknown_keys_warning(const ParticleParseResult& result) {
    if (result.unknown_key_count == 0) return {};
    std::string text = number_text(static_cast<double>(result.unknown_key_count)) +
                       (result.unknown_key_count == 1 ? " unknown key ignored: " : " unknown keys ignored: ");
    for (std::size_t i = 0; i < result.unknown_keys.size(); ++i) {
        text += (i == 0 ? "" : ", ") + quoted(result.unknown_keys[i]);
    }
    if (result.unknown_key_count > result.unknown_keys.size()) text += ", ...";
    return text;
}

}  // namespace platform
