#include "platform/core/touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/layer.h"
#include "platform/core/menu.h"
#include "platform/core/sprite.h"

namespace platform {
namespace {

using testing::CoreTest;

// A screen that registers one listener every time its enter step runs, as a level does on resume.
class ListeningLayer : public Layer {
public:
    ListeningLayer() : Layer("ListeningLayer") {}
    // The base step runs first, then one more listener is registered on each call. Nothing here
    // removes an earlier one, so two calls without a removal between them would leave two
    // listeners.
    void on_enter() override {
        Layer::on_enter();
        ++enters;
        auto l = TouchListener::create();
        l->swallow = true;
        l->on_began = [this](const Touch&) {
            ++began;
            return true;
        };
        context().director().dispatcher().add_listener(std::move(l), this);
    }
    int enters = 0;
    int began = 0;
};

class CountingNode : public Node {
public:
    void on_enter() override {
        Node::on_enter();
        ++enters;
    }
    int enters = 0;
};

class TouchTest : public CoreTest {
protected:
    // The scene has to be running before a test taps, since listeners on nodes outside the running
    // scene are not asked. The single frame lets the director take up the scene. The picture, 100
    // x 40, sets the size of the menu items.
    TouchTest() {
        write_png("button.png", 100, 40);
        auto scene = Scene::create();
        layer = scene->add_child(std::make_unique<Layer>("TestLayer"));
        director().run_with_scene(std::move(scene));
        frames(1);
    }

    EventDispatcher& dispatcher() { return director().dispatcher(); }

    // A listener on `node` that writes its name into `asked` and claims when told to.
    TouchListener* listen(Node* node, std::string name, bool claims, bool swallows) {
        auto l = TouchListener::create();
        l->swallow = swallows;
        l->on_began = [this, name, claims](const Touch&) {
            asked.push_back(name);
            return claims;
        };
        l->on_moved = [this, name](const Touch&) { moved.push_back(name); };
        l->on_ended = [this, name](const Touch&) { ended.push_back(name); };
        return dispatcher().add_listener(std::move(l), node);
    }

    void tap(Vec2 at) { tap(at, at); }
    // A move is sent even when both points are the same, so every tap passes through all three
    // phases.
    void tap(Vec2 down, Vec2 up) {
        director().touch_began({down});
        director().touch_moved({up});
        director().touch_ended({up});
    }

    // A one-item menu at `at`, counting its activations.
    Menu* add_menu(Node* parent, Vec2 at, int* activations, int z = 0) {
        auto item = MenuItemImage::create("button.png", "button.png",
                                          [activations](MenuItemImage*) { ++*activations; });
        auto menu = Menu::create_with_item(std::move(item));
        menu->set_position(at);
        return parent->add_child(std::move(menu), z);
    }

    Layer* layer = nullptr;
    std::vector<std::string> asked, moved, ended;
};

TEST_F(TouchTest, ListenersAreAskedTopDrawnFirst) {
    Node* a = layer->add_child(Node::create(), 0);
    Node* b = layer->add_child(Node::create(), 1);
    Node* c = layer->add_child(Node::create(), 0);
    Node* d = c->add_child(Node::create(), -3);  // a child draws after its parent, whatever its z
    listen(layer, "layer", false, true);
    listen(a, "a", false, true);
    listen(b, "b", false, true);
    listen(c, "c", false, true);
    listen(d, "d", false, true);
    listen(d, "d2", false, true);  // one node's listeners in the order they were added
    tap({0, 0});
    // Drawing goes layer, a, c, d, b: equal z keeps the order of adding, and d follows its parent
    // c. The touch order is the reverse, except that listeners on one node keep their own order.
    // All of them swallow but none claims, so nothing cuts the list short.
    EXPECT_EQ(asked, (std::vector<std::string>{"b", "d", "d2", "c", "a", "layer"}));
    EXPECT_TRUE(ended.empty());  // nobody claimed
}

TEST_F(TouchTest, ClaimersGetMovedAndEndedAndASwallowingClaimerStopsTheDispatch) {
    struct Case {
        const char* name;
        bool top_claims, top_swallows;
        std::vector<std::string> asked, ended;
    };
    // Three layers of listeners: top (as the case says), middle and bottom (both claim and swallow).
    const std::vector<Case> cases = {
        {"swallowing claimer", true, true, {"top"}, {"top"}},
        {"claimer that lets through", true, false, {"top", "middle"}, {"top", "middle"}},
        {"swallower that does not claim", false, true, {"top", "middle"}, {"middle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nodes from earlier cases stay in the layer, but without listeners they take no part in
        // this one.
        dispatcher().remove_all_listeners();
        asked.clear();
        moved.clear();
        ended.clear();
        Node* bottom = layer->add_child(Node::create(), 0);
        Node* middle = layer->add_child(Node::create(), 1);
        Node* top = layer->add_child(Node::create(), 2);
        listen(bottom, "bottom", true, true);
        listen(middle, "middle", true, true);
        listen(top, "top", c.top_claims, c.top_swallows);
        tap({0, 0});
        // The bottom listener is never reached, because the middle one claims and swallows
        // whenever it is asked. Swallowing without claiming, as in the third case, stops nothing.
        EXPECT_EQ(asked, c.asked);
        // Moves go to the same listeners as the end, in the same order, so one expected list
        // serves both.
        EXPECT_EQ(moved, c.ended);
        EXPECT_EQ(ended, c.ended);
    }
}

TEST_F(TouchTest, RemoveAllInsideAHandlerEndsTheTouchThenANewMenuResponds) {
    Node* below = layer->add_child(Node::create(), 0);
    Node* above = layer->add_child(Node::create(), 1);
    listen(below, "below", true, true);
    auto l = TouchListener::create();
    l->swallow = true;
    l->on_began = [this](const Touch&) {
        asked.push_back("pause");
        dispatcher().remove_all_listeners();  // as pause does: all input goes away
        return false;
    };
    dispatcher().add_listener(std::move(l), above);
    tap({0, 0});
    // The listener below would have been asked next, since this one declined, but it was removed
    // while the touch was still being handed out.
    EXPECT_EQ(asked, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(dispatcher().listener_count(), 0u);

    int resumed = 0;
    add_menu(layer, {500, 300}, &resumed, 3);  // the pause panel's button, added after the removal
    EXPECT_EQ(dispatcher().listener_count(), 1u);
    // The unscaled item is centred on (500, 300) and covers 450 to 550 by 280 to 320, so this
    // point lies on it.
    tap({520, 310});
    EXPECT_EQ(resumed, 1);
}

TEST_F(TouchTest, RemoveAllInsideAnEndedHandlerStopsTheOtherClaimers) {
    Node* n = layer->add_child(Node::create());
    listen(n, "quiet", true, false);
    auto l = TouchListener::create();
    l->on_began = [](const Touch&) { return true; };
    l->on_ended = [this](const Touch&) {
        ended.push_back("remover");
        dispatcher().remove_all_listeners();
    };
    // With z 1 this node is drawn above the other claimer, so its handler is called first and can
    // remove the one still waiting for its end.
    dispatcher().add_listener(std::move(l), layer->add_child(Node::create(), 1));
    tap({0, 0});
    EXPECT_EQ(ended, (std::vector<std::string>{"remover"}));
}

TEST_F(TouchTest, SecondEnterOfARunningLayerRegistersAFurtherListenerOnly) {
    auto scene = Scene::create();
    auto* screen = scene->add_child(std::make_unique<ListeningLayer>());
    auto* child = screen->add_child(std::make_unique<CountingNode>());
    director().replace_scene(std::move(scene), Transition::none());
    frames(1);
    ASSERT_EQ(screen->enters, 1);
    // Takes away the listener from the first enter, so any later count can come only from the
    // second.
    dispatcher().remove_all_listeners();
    tap({0, 0});
    // The layer is still running and on screen, yet it hears nothing until its enter step
    // registers a listener again.
    EXPECT_EQ(screen->began, 0);

    screen->on_enter();  // resume
    EXPECT_EQ(screen->enters, 2);
    EXPECT_EQ(child->enters, 1);  // running children are not entered again
    EXPECT_EQ(dispatcher().listener_count(), 1u);
    tap({0, 0});
    EXPECT_EQ(screen->began, 1);
}

TEST_F(TouchTest, MenuActivatesOnlyWhenTheTouchEndsOnItsItem) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool item_visible, menu_visible;
        Vec2 item_scale;
        float menu_scale;
        int activations;
    };
    // Menu at (300, 200), item 100 x 40 scaled by 2 x 0.5: box [200, 190] .. [400, 210].
    const Vec2 kScaled{2.0f, 0.5f};
    const std::vector<Case> cases = {
        {"down and up on it", {250, 200}, {390, 209}, true, true, kScaled, 1.0f, 1},
        {"on its very edge", {200, 190}, {400, 210}, true, true, kScaled, 1.0f, 1},
        {"slides off before lifting", {250, 200}, {250, 215}, true, true, kScaled, 1.0f, 0},
        {"begins off, ends on", {250, 180}, {250, 200}, true, true, kScaled, 1.0f, 0},
        {"outside the scaled box", {410, 200}, {410, 200}, true, true, kScaled, 1.0f, 0},
        {"item hidden", {250, 200}, {250, 200}, false, true, kScaled, 1.0f, 0},
        {"menu hidden", {250, 200}, {250, 200}, true, false, kScaled, 1.0f, 0},
        // A box of no area still holds the points on it, but an item shrunk away is not there.
        {"item at scale 0, on its point", {300, 200}, {300, 200}, true, true, {0.0f, 0.0f}, 1.0f, 0},
        {"item flat, on its line", {250, 200}, {250, 200}, true, true, {2.0f, 0.0f}, 1.0f, 0},
        {"menu at scale 0, on its point", {300, 200}, {300, 200}, true, true, kScaled, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int activations = 0;
        Menu* menu = add_menu(layer, {300, 200}, &activations);
        menu->item()->set_scale(c.item_scale.x, c.item_scale.y);
        menu->item()->set_visible(c.item_visible);
        menu->set_visible(c.menu_visible);
        menu->set_scale(c.menu_scale);
        tap(c.down, c.up);
        EXPECT_EQ(activations, c.activations);
        EXPECT_FALSE(menu->item()->held());
        dispatcher().remove_all_listeners();
    }
}

TEST_F(TouchTest, MenuItemIsHeldWhileTheTouchIsOnIt) {
    int activations = 0;
    Menu* menu = add_menu(layer, {300, 200}, &activations);
    director().touch_began({{300, 200}});
    EXPECT_TRUE(menu->item()->held());
    EXPECT_EQ(menu->item()->current_image(), "button.png");
    // Leaving the item ends the hold at once, before the finger lifts, and lifting out there
    // activates nothing.
    director().touch_moved({{300, 400}});
    EXPECT_FALSE(menu->item()->held());
    director().touch_ended({{300, 400}});
    EXPECT_EQ(activations, 0);
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheRunningSceneGetNothing) {
    auto loose = Node::create();
    listen(loose.get(), "loose", true, true);
    auto pending = Scene::create();
    listen(pending.get(), "pending", true, true);  // registered at set-up, before the scene runs
    tap({0, 0});
    EXPECT_TRUE(asked.empty());
    // The listener registered before the scene ran is the one asked afterwards. It needs no second
    // registration, only a running scene, which the next frame provides.
    director().replace_scene(std::move(pending), Transition::none());
    frames(1);
    tap({0, 0});
    EXPECT_EQ(asked, (std::vector<std::string>{"pending"}));
}

TEST_F(TouchTest, ADestroyedNodeTakesItsListenersWithIt) {
    {
        auto loose = Node::create();
        listen(loose.get(), "loose", true, true);
        listen(loose.get(), "loose2", true, true);
        // Registration itself works for a node outside any scene, and both listeners count until
        // the block ends and destroys the node.
        EXPECT_EQ(dispatcher().listener_count(), 2u);
    }
    EXPECT_EQ(dispatcher().listener_count(), 0u);
}

TEST_F(TouchTest, AClaimerWhoseSceneWasReplacedGetsNoEnd) {
    listen(layer, "old", true, true);
    // The old layer claims the touch here, so the dispatcher has a claimer on record when the
    // scene is replaced.
    director().touch_began({{0, 0}});
    director().replace_scene(Scene::create(), Transition::none());
    frames(1);  // the old scene and its listener are gone
    // The end arrives after the claimer's node has been destroyed, so the dispatcher must have
    // dropped it by now instead of calling into it.
    director().touch_ended({{0, 0}});
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace platform
