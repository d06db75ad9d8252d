#include "tests/play/monkey/player.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "app/globals.h"
#include "level/design.h"
#include "level/level_content.h"
#include "levels/levels.h"
#include "platform/core/context.h"
#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"
#include "tests/play/monkey/watch_trace.h"

namespace monkey {

namespace {

using platform::headless::Command;
using platform::headless::CommandKind;
using platform::headless::kFramesPerSecond;

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
// Taps anywhere reach a little beyond the screen's edges, as a finger can.
constexpr float kEdgeReach = 24.0f;
constexpr std::size_t kRecentCommands = 40;

// What the level selection shows, as its sprites name their images.
constexpr const char* kLevelSelection = "Level_screen";
constexpr const char* kPicturePrefix = "level_screen/levels/Level_";
constexpr const char* kNextArrowImage = "level_screen/btns/next.png";
constexpr const char* kPreviousArrowImage = "level_screen/btns/previous.png";

// Percentages of the event kinds, in the order step() draws them.
constexpr int kTapTargetShare = 40;
constexpr int kTapAnywhereShare = 12;
constexpr int kDragShare = 8;
constexpr int kStrayPhaseShare = 2;
constexpr int kBackgroundShare = 3;
// The rest are waits.
constexpr int kTouchShare = kTapTargetShare + kTapAnywhereShare + kDragShare + kStrayPhaseShare;
constexpr int kSteeringShare = 85;

// Waits: mostly a few frames, often a few seconds, now and then long enough for a level's clock
// to run out.
constexpr std::int64_t kShortWaitFrames = 20;
constexpr std::int64_t kMediumWaitFrames = 4 * kFramesPerSecond;
constexpr std::int64_t kLongWaitFrames = 150 * kFramesPerSecond;

const platform::Layer* screen_layer(const platform::Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children()) {
        if (child->kind() == platform::NodeKind::Layer)
            return static_cast<const platform::Layer*>(child.get());
    }
    return nullptr;
}

// The level number of a layer of class "Level1" ... "Level10", else 0.
int level_number(const platform::Layer* layer) {
    if (layer == nullptr) return 0;
    const std::string& name = layer->class_name();
    if (name.size() < 6 || name.compare(0, 5, "Level") != 0) return 0;
    int n = 0;
    for (std::size_t i = 5; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::string format_command(const Command& c) {
    char line[96];
    switch (c.kind) {
        case CommandKind::Tap:
            std::snprintf(line, sizeof line, "tap %.3f %.3f", c.x, c.y);
            break;
        case CommandKind::Down:
            std::snprintf(line, sizeof line, "down %.3f %.3f", c.x, c.y);
            break;
        case CommandKind::Move:
            std::snprintf(line, sizeof line, "move %.3f %.3f", c.x, c.y);
            break;
        case CommandKind::Up:
            std::snprintf(line, sizeof line, "up %.3f %.3f", c.x, c.y);
            break;
        case CommandKind::Wait:
        case CommandKind::Frames:
            std::snprintf(line, sizeof line, "frames %lld", static_cast<long long>(c.frames));
            break;
        case CommandKind::Background:
            return "background";
        case CommandKind::Foreground:
            return "foreground";
        case CommandKind::Dump:
            return "dump";
        case CommandKind::Shot:
            return "shot " + c.file;
    }
    return line;
}

bool is_number_text(const std::string& text) {
    return text.size() >= 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Player::Player(platform::Context& context, WatchTrace& trace, platform::Size size, std::uint64_t seed)
    : m_context(context), m_trace(trace), m_size(size), m_runner(context, size), m_random(seed) {
    m_start_hints = HINTS;
    m_trace.set_start_hints(HINTS);
}

void Player::write_script_to(const std::string& file) {
    m_script.emplace(file, std::ios::binary | std::ios::trunc);
}

bool Player::play(std::uint64_t events) {
    for (std::uint64_t i = 0; i < events; ++i) {
        step();
        ++m_played;
        if (std::string problem = check(); !problem.empty()) {
            m_fault = std::move(problem);
            return false;
        }
    }
    return true;
}

void Player::step() {
    m_ran_frames = false;
    const int roll = static_cast<int>(m_random() % 100);
    // Far levels take many arrow presses in a row: while the level seen least is off screen,
    // every touch goes for the arrow that brings it nearer.
    if (roll < kTouchShare) {
        if (const auto goal = towards_rare_level(); goal && !goal->on_screen) {
            ++m_tally.taps_towards_levels;
            return touch(CommandKind::Tap, point_in(goal->box));
        }
    }
    int bound = kTapTargetShare;
    if (roll < bound) return tap_target();
    if (roll < (bound += kTapAnywhereShare)) return tap_anywhere();
    if (roll < (bound += kDragShare)) return drag();
    if (roll < (bound += kStrayPhaseShare)) return stray_phase();
    if (roll < (bound += kBackgroundShare)) return go_background();
    wait();
}

// --- the events ----------------------------------------------------------------------------

void Player::tap_target() {
    // In the level selection most taps make for the level visited least.
    if (m_random() % 100 < kSteeringShare) {
        if (const auto goal = towards_rare_level()) {
            ++m_tally.taps_towards_levels;
            return touch(CommandKind::Tap, point_in(goal->box));
        }
    }
    // In a level, half of the taps go for a hidden object still in the picture.
    if (m_random() % 2 == 0) {
        const std::vector<Target> objects = hidden_objects();
        if (!objects.empty()) {
            ++m_tally.taps_on_objects;
            touch(CommandKind::Tap, point_in(objects[m_random() % objects.size()].box));
            return;
        }
    }
    const std::vector<Target> all = targets();
    if (all.empty()) return tap_anywhere();
    ++m_tally.taps_on_targets;
    touch(CommandKind::Tap, point_in(all[m_random() % all.size()].box));
}

void Player::tap_anywhere() {
    ++m_tally.taps_anywhere;
    touch(CommandKind::Tap, anywhere());
}

void Player::drag() {
    ++m_tally.drags;
    const std::vector<Target> all = targets();
    platform::Vec2 at =
        all.empty() || m_random() % 2 == 0 ? anywhere() : point_in(all[m_random() % all.size()].box);
    touch(CommandKind::Down, at);
    const int moves = 1 + static_cast<int>(m_random() % 6);
    for (int i = 0; i < moves; ++i) {
        const platform::Vec2 next = anywhere();
        const float share = static_cast<float>(m_random() % 101) / 100.0f;  // a short or a long move
        at = {at.x + (next.x - at.x) * share, at.y + (next.y - at.y) * share};
        touch(CommandKind::Move, at);
        run_frames(static_cast<std::int64_t>(m_random() % 4));
    }
    touch(CommandKind::Up, at);
}

// A touch phase out of order: an up with no down, a move with none, or a down left hanging.
void Player::stray_phase() {
    ++m_tally.stray_phases;
    static constexpr CommandKind kPhases[] = {CommandKind::Down, CommandKind::Move, CommandKind::Up};
    touch(kPhases[m_random() % 3], anywhere());
}

void Player::wait() {
    ++m_tally.waits;
    const int roll = static_cast<int>(m_random() % 100);
    std::int64_t frames = 0;
    if (roll < 70) {
        frames = 1 + static_cast<std::int64_t>(m_random() % kShortWaitFrames);
    } else if (roll < 98) {
        frames = kShortWaitFrames + static_cast<std::int64_t>(m_random() % kMediumWaitFrames);
    } else {
        frames = kMediumWaitFrames + static_cast<std::int64_t>(m_random() % kLongWaitFrames);
    }
    run_frames(frames);
}

void Player::go_background() {
    ++m_tally.backgrounds;
    Command command;
    command.kind = CommandKind::Background;
    execute(command);
    // Time passes in the background, but no frame runs.
    command.kind = CommandKind::Frames;
    command.frames = static_cast<std::int64_t>(m_random() % (10 * kFramesPerSecond));
    execute(command);
    command.kind = CommandKind::Foreground;
    execute(command);
}

// --- carrying commands out -----------------------------------------------------------------

void Player::execute(const Command& command) {
    m_runner.execute(command);
    std::string line = format_command(command);
    if (m_script) *m_script << line << '\n';
    m_recent.push_back(std::move(line));
    if (m_recent.size() > kRecentCommands) m_recent.pop_front();
}

void Player::touch(CommandKind kind, platform::Vec2 at) {
    Command command;
    command.kind = kind;
    command.x = at.x;
    command.y = at.y;
    execute(command);
}

void Player::run_frames(std::int64_t frames) {
    if (frames <= 0) return;
    Command command;
    command.kind = CommandKind::Frames;
    command.frames = frames;
    execute(command);
    if (m_context.director().animating()) m_ran_frames = true;
}

// --- reading the scene graph ---------------------------------------------------------------

// The boxes of every visible sprite and button of the running scene, in design units.
std::vector<Player::Target> Player::targets() const {
    std::vector<Target> out;
    const platform::Scene* scene = m_context.director().running_scene();
    if (scene == nullptr) return out;
    const float to_x = kDesignWidth / m_size.width;
    const float to_y = kDesignHeight / m_size.height;
    std::vector<const platform::Node*> stack{scene};
    while (!stack.empty()) {
        const platform::Node* node = stack.back();
        stack.pop_back();
        if (!node->visible()) continue;
        const auto kind = node->kind();
        if (kind == platform::NodeKind::Sprite || kind == platform::NodeKind::Button) {
            const platform::Rect box = node->world_box();
            if (box.width() > 0 && box.height() > 0) {
                out.push_back({{box.min_x * to_x, box.min_y * to_y, box.max_x * to_x, box.max_y * to_y}});
            }
        }
        for (const auto& child : node->children()) stack.push_back(child.get());
    }
    return out;
}

// In a level: the boxes of the hidden objects still in the picture, in design units.
std::vector<Player::Target> Player::hidden_objects() const {
    std::vector<Target> out;
    const platform::Layer* layer = screen_layer(m_context.director().running_scene());
    const int n = level_number(layer);
    const LevelContent* content = n > 0 ? level_content(n) : nullptr;
    if (content == nullptr) return out;
    const float to_x = kDesignWidth / m_size.width;
    const float to_y = kDesignHeight / m_size.height;
    for (const auto& child : layer->children()) {
        if (child->kind() != platform::NodeKind::Sprite || child->scale_x() <= 0.0f) continue;
        const auto& image = static_cast<const platform::Sprite&>(*child).image();
        if (std::find(content->objectImage.begin(), content->objectImage.end(), image) ==
            content->objectImage.end()) {
            continue;
        }
        const platform::Rect box = child->world_box();
        const float centre_y = (box.min_y + box.max_y) / 2 * to_y;
        // Icons share the images, below the picture band.
        if (centre_y <= design::playArea.minY || centre_y >= design::playArea.maxY) continue;
        out.push_back({{box.min_x * to_x, box.min_y * to_y, box.max_x * to_x, box.max_y * to_y}});
    }
    return out;
}

// In the level selection: the box of the picture of the level asked for least often when it is
// on screen, else of the arrow that brings it nearer.
std::optional<Player::Goal> Player::towards_rare_level() const {
    const platform::Layer* layer = screen_layer(m_context.director().running_scene());
    if (layer == nullptr || layer->class_name() != kLevelSelection) return std::nullopt;
    int goal = 1;
    std::uint64_t fewest = UINT64_MAX;
    for (int n = 1; n <= kLevelCount; ++n) {
        const auto found = m_trace.screens().find("Level" + std::to_string(n));
        const std::uint64_t visits = found == m_trace.screens().end() ? 0 : found->second;
        if (visits < fewest) {
            fewest = visits;
            goal = n;
        }
    }
    const std::string picture = std::string(kPicturePrefix) + std::to_string(goal) + ".png";
    const platform::Node* goal_node = nullptr;
    const platform::Node* next = nullptr;
    const platform::Node* previous = nullptr;
    for (const auto& child : layer->children()) {
        if (child->kind() != platform::NodeKind::Sprite) continue;
        const std::string& image = static_cast<const platform::Sprite&>(*child).image();
        if (image == picture) goal_node = child.get();
        if (image == kNextArrowImage) next = child.get();
        if (image == kPreviousArrowImage) previous = child.get();
    }
    if (goal_node == nullptr || next == nullptr || previous == nullptr) return std::nullopt;
    const float to_x = kDesignWidth / m_size.width;
    const float to_y = kDesignHeight / m_size.height;
    auto design_box = [&](const platform::Node* node) {
        const platform::Rect b = node->world_box();
        return platform::Rect{b.min_x * to_x, b.min_y * to_y, b.max_x * to_x, b.max_y * to_y};
    };
    const platform::Rect box = design_box(goal_node);
    if (box.min_x >= 0 && box.max_x <= kDesignWidth) return Goal{box, true};
    return Goal{design_box(box.min_x > 0 ? next : previous), false};
}

platform::Vec2 Player::point_in(const platform::Rect& box) {
    const float min_x = std::max(box.min_x, 0.0f);
    const float max_x = std::min(box.max_x, kDesignWidth);
    const float min_y = std::max(box.min_y, 0.0f);
    const float max_y = std::min(box.max_y, kDesignHeight);
    if (min_x > max_x || min_y > max_y) return anywhere();
    std::uniform_real_distribution<float> x(min_x, max_x);
    std::uniform_real_distribution<float> y(min_y, max_y);
    return {x(m_random), y(m_random)};
}

platform::Vec2 Player::anywhere() {
    std::uniform_real_distribution<float> x(-kEdgeReach, kDesignWidth + kEdgeReach);
    std::uniform_real_distribution<float> y(-kEdgeReach, kDesignHeight + kEdgeReach);
    return {x(m_random), y(m_random)};
}

// --- what must hold after every step -------------------------------------------------------

std::string Player::check() {
    m_trace.end_step();
    if (!m_trace.faults().empty()) return m_trace.faults().front();

    // The scene launch asks for runs from the first frame on.
    const platform::Scene* scene = m_context.director().running_scene();
    if (scene == nullptr && m_runner.frame() == 0) return {};
    if (scene == nullptr || !scene->is_running()) return "no running scene";
    if (screen_layer(scene) == nullptr) return "the running scene holds no screen layer";

    if (m_start_hints >= 0 && HINTS < 0) return "HINTS is " + std::to_string(HINTS);
    if (std::string problem = check_level_labels(); !problem.empty()) return problem;
    return check_released();
}

// The score and the hint count on a level's HUD are never below "00".
std::string Player::check_level_labels() const {
    const platform::Layer* layer = screen_layer(m_context.director().running_scene());
    if (level_number(layer) == 0) return {};
    for (const auto& child : layer->children()) {
        if (child->kind() != platform::NodeKind::Label) continue;
        const auto& label = static_cast<const platform::Label&>(*child);
        const bool score = label.font_size() == design::kScoreLabelSize;
        const bool hints = label.font_size() == design::kHintLabelSize && m_start_hints >= 0;
        if ((score || hints) && !is_number_text(label.text())) {
            return std::string(score ? "score" : "hint") + " label reads '" + label.text() + "' in " +
                   layer->class_name();
        }
    }
    return {};
}

// Once a visit's scene is settled (every request carried out, no transition running) every
// node alive belongs to it, or at least no more nodes than at the screen's first visit live
// outside it: replaced scenes are released.
std::string Player::check_released() {
    const platform::Director& director = m_context.director();
    if (!m_ran_frames || director.in_transition()) return {};
    const std::uint64_t requests = m_trace.scene_requests();
    if (requests == m_settled_request) return {};
    if (m_context.now() < m_trace.scenes_settled_at()) return {};
    m_settled_request = requests;

    const platform::Scene* scene = director.running_scene();
    const std::size_t live = platform::Node::live_count();
    const std::size_t inside = scene->count_nodes();
    const std::uint64_t outside = live > inside ? live - inside : 0;
    ++m_tally.settles;
    m_tally.max_nodes_outside = std::max(m_tally.max_nodes_outside, outside);
    const std::string& screen = screen_layer(scene)->class_name();
    const auto [first, inserted] = m_first_outside.emplace(screen, outside);
    if (!inserted && outside > first->second) {
        return std::to_string(outside) + " nodes live outside the running " + screen + ", " +
               std::to_string(first->second) + " at its first visit: a replaced scene was not released";
    }
    return {};
}

}  // namespace monkey
