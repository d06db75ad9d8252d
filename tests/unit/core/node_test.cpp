/*
 * Covers the node tree: draw order, boxes in parent and world space, entering and leaving, and how
 * many nodes are alive. It also checks the nodes whose size or visible part is derived, namely
 * progress bars and labels. Parents own their children through unique_ptr, and add_child hands
 * back a raw pointer that the tests use to reach into the tree. Most trees here are entered by
 * hand with on_enter, without a director running them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/action/action.h"
#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/progress_timer.h"
#include "platform/core/sprite.h"
#include "platform/core/touch.h"

namespace platform {
namespace {

using testing::CoreTest;

class NodeTest : public CoreTest {
protected:
    // The base fixture has already made the temporary root, so the file can be written here.
    // Sprites of box.png are 100 by 50, the numbers behind the boxes below.
    NodeTest() { write_png("box.png", 100, 50); }
};

// Records its enter and exit steps into a shared list.
class RecordingNode : public Node {
public:
    RecordingNode(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // Logs before the base call, because Node::on_enter goes on to the children; the other way
    // round, they would be listed before their parent.
    void on_enter() override {
        m_log.push_back("enter " + m_name);
        Node::on_enter();
    }
    // Logs after the base call for the mirrored reason: by then the children have left.
    void on_exit() override {
        Node::on_exit();
        m_log.push_back("exit " + m_name);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST_F(NodeTest, DrawOrderIsZThenOrderOfAdding) {
    auto root = Node::create();
    std::vector<Node*> added;
    for (int z : {2, 0, -1, 0, 2, 1, 0}) added.push_back(root->add_child(Node::create(), z));
    // The -1 comes first, then the three zeros in the order they were added, then the 1, then both
    // twos. Equal z must keep the order of adding, so the sort has to be stable.
    const std::vector<Node*> expected = {added[2], added[1], added[3], added[6],
                                         added[5], added[0], added[4]};
    EXPECT_EQ(root->children_in_draw_order(), expected);
    EXPECT_EQ(root->count_nodes(), 8u);
}

TEST_F(NodeTest, BoundingBoxIsContentTimesScaleAroundThePosition) {
    struct Case {
        const char* name;
        Vec2 position;
        float sx, sy;
        Rect box;
    };
    // Per axis, 100 * 0.5 gives a width of 50 and 50 * 2 a height of 100, centred on (200, 100). A
    // negative scale mirrors the image but the box keeps its minimum below its maximum.
    const std::vector<Case> cases = {
        {"unscaled", {200, 100}, 1.0f, 1.0f, {150, 75, 250, 125}},
        {"per axis", {200, 100}, 0.5f, 2.0f, {175, 50, 225, 150}},
        {"flipped", {0, 0}, -1.0f, 1.0f, {-50, -25, 50, 25}},
        {"scaled to nothing", {10, 20}, 0.0f, 0.0f, {10, 20, 10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Sprite::create("box.png");
        s->set_position(c.position);
        s->set_scale(c.sx, c.sy);
        EXPECT_EQ(s->bounding_box(), c.box);
    }
    auto point = Sprite::create("box.png");
    point->set_position({10, 20});
    point->set_scale(0.0f);
    EXPECT_TRUE(point->bounding_box().contains({10, 20}));  // a box of size zero holds its own point
    EXPECT_FALSE(point->bounding_box().contains({10.01f, 20}));
}

TEST_F(NodeTest, WorldBoxCarriesTheBoxThroughEveryAncestor) {
    auto scene = Scene::create();
    Layer* layer = scene->add_child(std::make_unique<Layer>("L"));
    Node* menu = layer->add_child(Node::create());
    menu->set_position({300, 200});
    menu->set_scale(2.0f, 1.0f);
    Sprite* item = menu->add_child(Sprite::create("box.png"));
    item->set_position({10, -10});
    item->set_scale(0.5f);
    // Item box in the menu's space: [-15, -22.5] .. [35, 2.5]; the menu doubles x, then moves.
    EXPECT_EQ(item->world_box(), (Rect{270, 177.5f, 370, 202.5f}));
    // The item's origin is its position in the menu, (10, -10). The menu doubles x and adds its
    // own position: 10 * 2 + 300 = 320 and -10 + 200 = 190.
    EXPECT_EQ(item->to_world({0, 0}), (Vec2{320, 190}));
    EXPECT_EQ(menu->world_box(), (Rect{300, 200, 300, 200}));  // a plain node is a point
}

TEST_F(NodeTest, EnterIsParentFirstExitIsChildrenFirst) {
    std::vector<std::string> log;
    auto root = std::make_unique<RecordingNode>("root", log);
    auto* a = root->add_child(std::make_unique<RecordingNode>("a", log));
    a->add_child(std::make_unique<RecordingNode>("a1", log));
    root->add_child(std::make_unique<RecordingNode>("b", log));
    root->on_enter();
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter a", "enter a1", "enter b"}));
    log.clear();
    root->on_exit();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a1", "exit a", "exit b", "exit root"}));
    EXPECT_FALSE(a->is_running());
}

TEST_F(NodeTest, AddingToARunningNodeEntersTheSubtreeAtOnce) {
    std::vector<std::string> log;
    auto root = Node::create();
    root->on_enter();
    auto branch = std::make_unique<RecordingNode>("branch", log);
    auto* leaf = branch->add_child(std::make_unique<RecordingNode>("leaf", log));
    EXPECT_TRUE(log.empty());  // not running yet: no enter
    // The branch is entered as part of add_child, parent first, just as when a whole tree starts.
    root->add_child(std::move(branch));
    EXPECT_EQ(log, (std::vector<std::string>{"enter branch", "enter leaf"}));
    EXPECT_TRUE(leaf->is_running());
}

TEST_F(NodeTest, ExitStopsActionsAndTimersAndRemovesListeners) {
    auto root = Node::create();
    Node* child = root->add_child(Node::create());
    root->on_enter();
    child->run_action(actions::move_by(1.0f, {1, 1}));
    child->schedule(
        "tick", [](float) {}, 0.1f);
    // The listener is held by the dispatcher but tied to the child, so it has to go when the child
    // exits, even though only the root is told to.
    director().dispatcher().add_listener(TouchListener::create(), child);
    root->on_exit();
    EXPECT_EQ(child->running_action_count(), 0u);
    EXPECT_FALSE(child->is_scheduled("tick"));
    EXPECT_EQ(director().dispatcher().listener_count(), 0u);
}

TEST_F(NodeTest, LiveCountFollowsTheTree) {
    const std::size_t before = Node::live_count();
    {
        auto root = Node::create();
        // Chaining works because add_child returns the child it took over, so the sprite ends up
        // under the inner node: three nodes in all.
        root->add_child(Node::create())->add_child(Sprite::create("box.png"));
        EXPECT_EQ(Node::live_count(), before + 3);
    }
    EXPECT_EQ(Node::live_count(), before);
}

TEST_F(NodeTest, SceneIsNamedAfterItsFirstLayer) {
    auto scene = Scene::create();
    EXPECT_EQ(scene->screen_name(), "");
    // A plain node gives no name even though it comes first; the search goes on to the first
    // Layer, and later layers don't change the result.
    scene->add_child(Node::create());
    scene->add_child(std::make_unique<Layer>("Level3"));
    scene->add_child(std::make_unique<Layer>("Other"));
    EXPECT_EQ(scene->screen_name(), "Level3");
}

TEST_F(NodeTest, ProgressBarShowsItsPartFromTheMidpoint) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        Rect visible;
    };
    // On an axis with rate 1 the part grows from the midpoint m to both sides: from m - m * p to m
    // + (1 - m) * p. For m = 0.5 and p = 0.5 that is 0.25 to 0.75. An axis with rate 0 shows its
    // full 0 to 1. The percentage is clamped to 0 to 100 for this result only.
    const std::vector<Case> cases = {
        {"from the left", {0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"from the right", {1, 0}, {1, 0}, 25, {0.75f, 0, 1, 1}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.75f, 1}},
        {"upwards from the bottom", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"both axes", {0, 1}, {1, 1}, 50, {0, 0.5f, 0.5f, 1}},
        {"above 100 is full", {0, 0}, {1, 0}, 130, {0, 0, 1, 1}},
        {"below 0 is empty", {0, 0}, {1, 0}, -5, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = ProgressTimer::create(Sprite::create("box.png"));
        bar->set_midpoint(c.midpoint);
        bar->set_bar_change_rate(c.rate);
        bar->set_percentage(c.percent);
        EXPECT_EQ(bar->percentage(), c.percent);  // kept as given
        const Rect v = bar->visible_fraction();
        EXPECT_NEAR(v.min_x, c.visible.min_x, 1e-6f);
        EXPECT_NEAR(v.min_y, c.visible.min_y, 1e-6f);
        EXPECT_NEAR(v.max_x, c.visible.max_x, 1e-6f);
        EXPECT_NEAR(v.max_y, c.visible.max_y, 1e-6f);
        // The size stays that of the whole sprite, however little of it is visible.
        EXPECT_EQ(bar->content_size(), (Size{100, 50}));
    }
}

class FixedMeasurer final : public TextMeasurer {
public:
    // Half the font size per character makes the widths easy to work out: "+10" at 40 is 3 * 40 *
    // 0.5 = 60.
    Size measure(const std::string&, float size, const std::string& text) override {
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
};

TEST_F(NodeTest, LabelIsMeasuredByTheHostsMeasurerIfAny) {
    auto label = Label::create("+10", "fonts/arial.ttf", 40.0f);
    EXPECT_EQ(label->content_size(), (Size{}));
    FixedMeasurer measurer;
    // The label existed before the measurer did, so its size must be worked out after the switch
    // and not fixed at creation.
    m_context->set_text_measurer(&measurer);
    EXPECT_EQ(label->content_size(), (Size{60, 40}));
    // Compared only for being different, which is what a change of text has to cause.
    const unsigned revision = label->revision();
    label->set_text("-5");
    EXPECT_NE(label->revision(), revision);
    EXPECT_EQ(label->content_size(), (Size{40, 40}));
    // The context holds a plain pointer to a local object and outlives this test body, so it must
    // let go before the measurer is destroyed.
    m_context->set_text_measurer(nullptr);
}

}  // namespace
}  // namespace platform
