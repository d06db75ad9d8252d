#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/action/action.h"
#include "platform/core/layer.h"
#include "platform/core/touch.h"

namespace platform {
namespace {

using testing::CoreTest;

// A screen that tells what happens to it: entered, exited, ticks of a 0.1 s timer, touches.
class ProbeLayer : public Layer {
public:
    // Lives outside the layer because exits are checked after the layer may have been destroyed.
    struct Log {
        bool entered = false;
        bool exited = false;
        int ticks = 0;
        int touches = 0;
    };
    ProbeLayer(std::string name, Log& log) : Layer(std::move(name)), m_log(log) {}
    void on_enter() override {
        Layer::on_enter();
        m_log.entered = true;
        // At 1/60 s a frame, this timer fires once in six frames, so tick counts tell how long the
        // layer was updated.
        schedule(
            "tick", [this](float) { ++m_log.ticks; }, 0.1f);
        auto l = TouchListener::create();
        l->swallow = true;
        l->on_began = [this](const Touch&) {
            ++m_log.touches;
            return true;
        };
        // The listener is registered with this layer as its node, so leaving the scene removes it
        // and no touch reaches a dead layer.
        context().director().dispatcher().add_listener(std::move(l), this);
    }
    void on_exit() override {
        Layer::on_exit();
        m_log.exited = true;
    }

private:
    Log& m_log;
};

class DirectorTest : public CoreTest {
protected:
    // Scenes still held are released here, while the logs they write to are still alive.
    ~DirectorTest() override { director().shutdown(); }

    // Creates the entry on first use. References into a std::map survive later insertions, so a
    // test can hold several logs at once.
    ProbeLayer::Log& log(const std::string& name) { return m_logs[name]; }
    // The caller owns the scene until it is handed to the director. The pointer given back through
    // layer is only borrowed and ends with the scene.
    std::unique_ptr<Scene> probe_scene(const std::string& name, ProbeLayer::Log& log,
                                       ProbeLayer** layer = nullptr) {
        auto scene = Scene::create();
        auto* l = scene->add_child(std::make_unique<ProbeLayer>(name, log));
        if (layer != nullptr) *layer = l;
        return scene;
    }
    std::map<std::string, ProbeLayer::Log> m_logs;
    void tap() {
        director().touch_began({{1, 1}});
        director().touch_ended({{1, 1}});
    }
};

TEST_F(DirectorTest, RequestsAreTracedAtOnceAndTakeEffectOnTheNextFrame) {
    auto& first = log("first");
    auto& second = log("second");
    director().run_with_scene(probe_scene("LoadingScreen", first));
    director().replace_scene(probe_scene("HelloWorld", second), Transition::fade(1.0f));
    // No frame has run yet: both requests are in the trace although neither scene has entered.
    const auto scenes = trace().of("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].fields.dump(),
              R"({"op":"run","screen":"LoadingScreen","transition":"none","duration":0.0})");
    EXPECT_EQ(scenes[1].fields.dump(),
              R"({"op":"replace","screen":"HelloWorld","transition":"fade","duration":1.0})");
    EXPECT_EQ(director().running_scene(), nullptr);
    EXPECT_FALSE(first.entered);

    frames(1);  // both, in the order asked: the first scene runs, the fade to the second starts
    EXPECT_TRUE(first.entered);
    EXPECT_TRUE(second.entered);
    ASSERT_NE(director().running_scene(), nullptr);
    EXPECT_EQ(director().running_scene()->screen_name(), "HelloWorld");
    ASSERT_TRUE(director().in_transition());
    EXPECT_EQ(director().transition()->outgoing->screen_name(), "LoadingScreen");

    director().replace_scene(probe_scene("Level_screen", second), Transition::none());
    EXPECT_EQ(director().running_scene()->screen_name(), "HelloWorld");  // not before the next frame
}

TEST_F(DirectorTest, TransitionNames) {
    EXPECT_STREQ(transition_name(TransitionKind::None), "none");
    EXPECT_STREQ(transition_name(TransitionKind::Fade), "fade");
    EXPECT_STREQ(transition_name(TransitionKind::CrossFade), "crossfade");
    EXPECT_STREQ(transition_name(TransitionKind::TurnOffTiles), "turn-off-tiles");
}

TEST_F(DirectorTest, TransitionRunsTheIncomingHoldsTheOutgoingAndReleasesItAtTheEnd) {
    const std::size_t baseline = Node::live_count();
    auto& old_log = log("old_log");
    auto& new_log = log("new_log");
    ProbeLayer* old_layer = nullptr;
    director().run_with_scene(probe_scene("Old", old_log, &old_layer));
    frames(1);
    // Ten seconds outlast the whole test, so the layer would move on by 10 units in each tenth of
    // a second if the outgoing scene were still updated.
    old_layer->run_action(actions::move_by(10.0f, {600.0f, 0.0f}));
    frames(6);
    ASSERT_EQ(old_log.ticks, 1);
    // Taken before the transition is asked for, to show later that the layer stayed where it was.
    const Vec2 old_at = old_layer->position();

    director().replace_scene(probe_scene("New", new_log), Transition::crossfade(1.0f));
    frames(1);  // the transition starts: incoming entered and running
    EXPECT_TRUE(new_log.entered);
    EXPECT_TRUE(director().in_transition());
    EXPECT_EQ(director().running_scene()->screen_name(), "New");
    ASSERT_TRUE(director().transition().has_value());
    EXPECT_EQ(director().transition()->kind, TransitionKind::CrossFade);
    EXPECT_EQ(director().transition()->incoming, director().running_scene());

    tap();  // no scene takes a touch during a transition
    // With the starting frame this makes 59, or about 0.98 s: nine full tenths for the new layer's
    // timer, and one frame short of the transition's end.
    frames(58);
    EXPECT_EQ(old_log.touches, 0);
    EXPECT_EQ(new_log.touches, 0);
    EXPECT_EQ(old_log.ticks, 1);  // the outgoing scene holds
    EXPECT_EQ(old_layer->position(), old_at);
    EXPECT_EQ(new_log.ticks, 9);  // the incoming one runs: 59 frames
    EXPECT_FALSE(old_log.exited);
    // Two scenes with one layer each are alive; after the last frame only the incoming pair
    // remains.
    EXPECT_EQ(Node::live_count(), baseline + 4);

    frames(1);  // 60 frames of 1/60 s: exactly 1.0 s
    EXPECT_TRUE(old_log.exited);
    EXPECT_FALSE(director().in_transition());
    EXPECT_EQ(Node::live_count(), baseline + 2);
    // The same tap that was dropped before now reaches the incoming layer, since its listener was
    // registered on entering.
    tap();
    EXPECT_EQ(new_log.touches, 1);
}

TEST_F(DirectorTest, ReplaceAskedDuringATransitionWaitsForItsEnd) {
    auto& a = log("a");
    auto& b = log("b");
    auto& c = log("c");
    director().run_with_scene(probe_scene("A", a));
    frames(1);
    director().replace_scene(probe_scene("B", b), Transition::fade(0.5f));
    // The first of these ten frames starts B's transition and already counts towards its 0.5 s.
    frames(10);
    director().replace_scene(probe_scene("C", c), Transition::fade(0.5f));
    frames(19);  // B's transition has 30 frames: 29 so far
    EXPECT_FALSE(c.entered);
    EXPECT_FALSE(a.exited);
    frames(1);
    EXPECT_TRUE(a.exited);
    EXPECT_FALSE(c.entered);  // starts at the start of the next frame
    frames(1);
    EXPECT_TRUE(c.entered);
    EXPECT_EQ(director().running_scene()->screen_name(), "C");
    EXPECT_TRUE(director().in_transition());
    // C's transition has run one frame, so it is over well within these thirty.
    frames(30);
    EXPECT_TRUE(b.exited);
    EXPECT_FALSE(director().in_transition());
}

TEST_F(DirectorTest, TheNextSceneIsTheOneTheNextFrameStarts) {
    auto& a = log("a");
    auto& b = log("b");
    auto& c = log("c");
    EXPECT_EQ(director().next_scene(), nullptr);
    auto first = probe_scene("A", a);
    const Scene* first_view = first.get();
    director().run_with_scene(std::move(first));
    EXPECT_EQ(director().next_scene(), first_view);
    frames(1);
    EXPECT_EQ(director().next_scene(), nullptr);
    director().replace_scene(probe_scene("B", b), Transition::fade(0.5f));
    frames(1);
    auto third = probe_scene("C", c);
    const Scene* third_view = third.get();
    director().replace_scene(std::move(third), Transition::fade(0.5f));
    EXPECT_EQ(director().next_scene(), nullptr) << "waits for the transition's end";
    frames(29);
    EXPECT_EQ(director().next_scene(), third_view);
    director().stop_animation();
    EXPECT_EQ(director().next_scene(), nullptr) << "no frame starts anything while stopped";
    director().start_animation();
}

TEST_F(DirectorTest, NoTransitionOrZeroDurationSwapsAtOnce) {
    // A duration of zero or less counts as no transition, whatever the kind.
    for (const Transition t :
         {Transition::none(), Transition::fade(0.0f), Transition::turn_off_tiles(-1.0f)}) {
        SCOPED_TRACE(transition_name(t.kind));
        auto& a = log("a");
        auto& b = log("b");
        // The map hands back the same entries on each pass, so flags from the previous transition
        // must be cleared.
        a = {};
        b = {};
        director().run_with_scene(probe_scene("A", a));
        frames(1);
        director().replace_scene(probe_scene("B", b), t);
        frames(1);
        EXPECT_TRUE(a.exited);
        EXPECT_TRUE(b.entered);
        EXPECT_FALSE(director().in_transition());
        // Releases B and leaves the director ready for run_with_scene on the next pass.
        director().shutdown();
    }
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameAtAll) {
    auto& a = log("a");
    auto& b = log("b");
    director().run_with_scene(probe_scene("A", a));
    frames(1);
    director().stop_animation();
    director().replace_scene(probe_scene("B", b), Transition::none());
    // Two seconds' worth of frames would give A many ticks and bring in B if the stop did not hold
    // back both updates and pending requests.
    frames(120);
    EXPECT_EQ(a.ticks, 0);
    EXPECT_FALSE(b.entered);
    director().start_animation();
    // The first frame swaps in B and also advances it, so six frames complete its first 0.1 s
    // tick.
    frames(6);
    EXPECT_TRUE(b.entered);
    EXPECT_EQ(b.ticks, 1);
    EXPECT_EQ(trace().of("frames-stop").size(), 1u);
    EXPECT_EQ(trace().of("frames-start").size(), 1u);
}

TEST_F(DirectorTest, EachTransitionDrawsItsOwnSeed) {
    auto& a = log("a");
    auto& b = log("b");
    auto& c = log("c");
    director().run_with_scene(probe_scene("A", a));
    frames(1);
    director().replace_scene(probe_scene("B", b), Transition::turn_off_tiles(0.1f));
    frames(1);
    // The seed has to be read while the transition is active, as it is part of the transition's
    // state.
    const auto first = director().transition()->seed;
    // Six frames cover 0.1 s, so B's transition is over and C's can start on the next frame
    // instead of waiting.
    frames(6);
    director().replace_scene(probe_scene("C", c), Transition::turn_off_tiles(0.1f));
    frames(1);
    const auto second = director().transition()->seed;
    EXPECT_NE(first, second);

    Context::Parts parts;
    parts.seed = 7;  // the fixture's seed: the same draws in the same order
    Context same(std::move(parts));
    // This holds only while nothing else draws a seed from the fixture's context before or between
    // the two transitions. A new draw elsewhere in the core would shift the sequence and fail
    // here.
    EXPECT_EQ(first, same.next_seed());
    EXPECT_EQ(second, same.next_seed());
}

TEST_F(DirectorTest, ShutdownReleasesEveryScene) {
    // Covers the three states a scene can be in at shutdown: A is outgoing, B is incoming and C is
    // still waiting in the queue.
    const std::size_t baseline = Node::live_count();
    auto& a = log("a");
    auto& b = log("b");
    auto& c = log("c");
    director().run_with_scene(probe_scene("A", a));
    frames(1);
    director().replace_scene(probe_scene("B", b), Transition::fade(1.0f));
    frames(1);
    director().replace_scene(probe_scene("C", c), Transition::fade(1.0f));  // still pending
    director().shutdown();
    EXPECT_TRUE(a.exited);
    EXPECT_TRUE(b.exited);
    // C is freed without ever having entered, so it gets no exit either; the node count below
    // shows that it is gone.
    EXPECT_FALSE(c.entered);
    EXPECT_EQ(Node::live_count(), baseline);
    EXPECT_EQ(director().running_scene(), nullptr);
    EXPECT_EQ(director().dispatcher().listener_count(), 0u);
}

TEST_F(DirectorTest, MissingSceneIsReportedAndIgnored) {
    auto& a = log("a");
    director().run_with_scene(probe_scene("A", a));
    frames(1);
    director().replace_scene(nullptr, Transition::fade(1.0f));
    // The null request leaves A running and starts no fade, and the second frame does not report
    // it again.
    frames(2);
    EXPECT_EQ(director().running_scene()->screen_name(), "A");
    EXPECT_EQ(trace().of("error").size(), 1u);
    EXPECT_EQ(trace().of("scene").size(), 2u);  // traced as the game asked
}

TEST_F(DirectorTest, CreateViewCallsTheHostsFactory) {
    std::vector<std::string> opened;
    director().set_view_factory([&](const std::string& name) { opened.push_back(name); });
    EXPECT_FALSE(director().has_view());
    director().create_view("My Game");
    // The factory returns nothing, so having a view follows from the call to create_view.
    EXPECT_TRUE(director().has_view());
    EXPECT_EQ(director().view_name(), "My Game");
    EXPECT_EQ(opened, (std::vector<std::string>{"My Game"}));
}

}  // namespace
}  // namespace platform
