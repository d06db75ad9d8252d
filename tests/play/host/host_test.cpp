// The headless host as other tools see it: the command line's failures, the settings file, the
// virtual clock, the dump's fields and repeatable traces. The game is only the thing being run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/play/support/navigation.h"
#include "tests/play/support/play_harness.h"

namespace {

using play::Json;

// Runs the headless game on short scripts and judges it from outside: exit status, error output,
// the bytes of the settings file and the events of the trace. A test fills RunOptions, hands
// script and options to play::run_script, then picks events by name with run.with or reads the
// node tree with run.dump. The exit status is checked before the events where a run should
// succeed, so a failed start shows its error output instead of a puzzling count. File helpers work
// in binary mode, so contents are compared byte for byte.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the game
// finds the whole file. The folder must exist already, since ofstream creates none.
void write(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Scene changes in trace order, so an index tells how far the run got: [0] is the first screen,
// [1] the one after loading, [2] the one a tap on the play button leads to.
std::vector<Json> scene_events(const play::RunResult& run) { return run.with("scene"); }

TEST(Host, ABadScriptLineRunsNothingAndWritesNothing) {
    const auto settings = play::temp_dir() / "settings.txt";
    // Not the values of a first launch, so a store that was rewritten would show in the last
    // check.
    write(settings, "isRunMoreThanOnce=true\nget_Hints=3\n");
    play::RunOptions options;
    options.settings = settings;

    const auto run = play::run_script("wait 1\n# fine so far\ntapp 10 20\nwait 1\n", options);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.events.empty()) << "nothing ran";
    EXPECT_NE(run.error_output.find("script.txt:3: unknown command 'tapp'"), std::string::npos)
        << run.error_output;
    // One newline means one message, with no follow-up errors after the first.
    EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
    EXPECT_EQ(read(settings), "isRunMoreThanOnce=true\nget_Hints=3\n");
}

TEST(Host, BadArgumentsAndAnUnreadableScriptStopWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // One kind of failure per row: a malformed value, an unknown option, a missing folder, a
    // missing file. The last row names a second script, and the error must be about that one
    // although run_script is also given a good one.
    const Case cases[] = {
        {{"--size", "wide"}, "--size: expected WxH"},
        {{"--seed", "x"}, "--seed: expected a whole number"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--assets", "/no/such/folder"}, "no asset folder at '/no/such/folder'"},
        {{"--script", "/no/such/script.txt"}, "/no/such/script.txt: cannot read the script"},
    };
    for (const Case& c : cases) {
        play::RunOptions options;
        options.extra_args = c.args;
        const auto run = play::run_script("wait 1\n", options);
        // The message goes with each check because nothing else tells which row failed; EXPECT
        // lets the remaining rows run.
        EXPECT_EQ(run.exit_code, 2) << c.message;
        EXPECT_TRUE(run.events.empty()) << c.message;
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << run.error_output;
    }
}

TEST(Host, BothHostsRefuseAnAssetRootThatIsNotAFolderBeforeStarting) {
    const auto folder = play::temp_dir();
    const auto file = folder / "assets.txt";
    write(file, "not a folder\n");
    const auto settings = folder / "settings.txt";
    struct Case {
        bool window;
        std::filesystem::path assets;
    };
    for (const Case& c : {Case{true, file}, Case{true, folder / "missing"}, Case{false, file}}) {
        SCOPED_TRACE((c.window ? "window: " : "headless: ") + c.assets.string());
        play::RunOptions options;
        options.window = c.window;
        options.settings = settings;
        options.extra_args = {"--assets", c.assets.string()};
        options.timeout = std::chrono::seconds(60);
        const auto run = play::run_script("wait 1\n", options);
        EXPECT_EQ(run.exit_code, 2) << run.error_output;
        EXPECT_EQ(run.error_output,
                  "frostmere: no asset folder at '" + c.assets.string() + "' (give one with --assets DIR)\n");
        EXPECT_FALSE(std::filesystem::exists(settings)) << "nothing is written";
    }
}

TEST(Host, AMissingSettingsFileIsAFirstLaunchAndIsWrittenOnFlush) {
    // The test does not create the folder "absent", so the flush has to make the folder as well as
    // the file.
    const auto settings = play::temp_dir() / "absent" / "settings.txt";
    play::RunOptions options;
    options.settings = settings;
    const auto run = play::run_script("wait 0.1\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto sets = run.with("store-set");
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]["key"], "isRunMoreThanOnce");
    EXPECT_EQ(sets[0]["value"], true);
    EXPECT_EQ(sets[1]["key"], "get_Hints");
    EXPECT_EQ(sets[1]["value"], 5);
    EXPECT_EQ(run.with("store-flush").size(), 1u);
    // The file does not follow the order of the sets: get_Hints was set second but stands first,
    // as sorting by key gives.
    EXPECT_EQ(read(settings), "get_Hints=5\nisRunMoreThanOnce=true\n");
}

TEST(Host, WithoutASettingsFileTheStoreIsInMemory) {
    // No options are passed, so no settings path is either; the two sets are the same two a
    // missing file causes.
    const auto run = play::run_script("wait 0.1\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_EQ(run.with("store-set").size(), 2u) << "an empty store is a first launch";
}

TEST(Host, BadSettingsLinesAreSkippedWithAWarningAndTheRestIsKept) {
    const auto settings = play::temp_dir() / "settings.txt";
    write(settings, "isRunMoreThanOnce=true\nget_Hints=many\njunk line\nget_Hints=2\n");
    play::RunOptions options;
    options.settings = settings;
    const auto run = play::run_script("wait 0.1\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_NE(run.error_output.find(settings.string() + ": line 2: "), std::string::npos) << run.error_output;
    EXPECT_NE(run.error_output.find(settings.string() + ": line 3: "), std::string::npos) << run.error_output;
    EXPECT_TRUE(run.with("store-set").empty()) << "not a first launch: the marker line was read";
    EXPECT_EQ(read(settings), "isRunMoreThanOnce=true\nget_Hints=many\njunk line\nget_Hints=2\n")
        << "nothing flushed, so nothing rewritten";
}

TEST(Host, TheSameSeedAndScriptGiveTheSameTrace) {
    // The dumps fall after loading, half a second after the tap and three seconds later, so moving
    // screens are compared as well as resting ones.
    const std::string script = std::string("wait ") + std::to_string(play::kLoadingDoneSeconds) +
                               "\ndump\ntap " + play::kPlayButtonTap + "\nwait 0.5\ndump\nwait 3\ndump\n";
    play::RunOptions options;
    options.seed = 12345;
    const auto first = play::run_script(script, options);
    const auto second = play::run_script(script, options);
    ASSERT_EQ(first.exit_code, 0) << first.error_output;
    // Two empty traces would be equal too, and the comparison below would prove nothing.
    ASSERT_FALSE(first.events.empty());
    EXPECT_EQ(first.events, second.events);
}

TEST(Host, VirtualTimeCountsFramesAndHoldsWhileInTheBackground) {
    // Frames run for 10.5 s in the first script and for 1 + 10 = 11 s in the second, enough in
    // both for loading to end. A change at time T in the first comes at T + 20 in the second.
    const auto plain = play::run_script("wait 10.5\n");
    const auto held = play::run_script("wait 1\nbackground\nwait 20\nforeground\nwait 10\n");
    ASSERT_EQ(plain.exit_code, 0) << plain.error_output;
    ASSERT_EQ(held.exit_code, 0) << held.error_output;

    // Launch happens at 0.000 and everything before the first frame carries that time.
    EXPECT_EQ(plain.events.front()["t"], 0.0);
    const auto plain_scenes = scene_events(plain);
    const auto held_scenes = scene_events(held);
    ASSERT_EQ(plain_scenes.size(), 2u);
    ASSERT_EQ(held_scenes.size(), 2u);
    // The loading screen's frames stood still for the 20 s in the background, no more, no less.
    EXPECT_NEAR(held_scenes[1]["t"].get<double>() - plain_scenes[1]["t"].get<double>(), 20.0, 1e-9);

    const auto stops = held.with("frames-stop");
    const auto starts = held.with("frames-start");
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_EQ(starts.size(), 1u);
    // Exact comparison of doubles: virtual time must land on 1 and on 1 + 20 = 21 without drift.
    EXPECT_EQ(stops[0]["t"], 1.0);
    EXPECT_EQ(starts[0]["t"], 21.0);
}

TEST(Host, DumpCarriesEveryFieldOfItsNodes) {
    const auto run = play::run_script("wait 0.5\ndump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const Json tree = run.dump();
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree["kind"], "scene");

    const char* common[] = {"kind",    "x", "y",   "sx",      "sy",      "opacity",
                            "visible", "z", "box", "actions", "children"};
    // A stack instead of recursion: each node taken off is checked and its children are pushed,
    // until the whole tree has been visited.
    std::vector<Json> pending = {tree};
    std::map<std::string, int> kinds;
    while (!pending.empty()) {
        const Json node = pending.back();
        pending.pop_back();
        for (const char* field : common) EXPECT_TRUE(node.contains(field)) << field << " in " << node.dump();
        EXPECT_EQ(node["box"].size(), 4u);
        const std::string kind = node["kind"];
        ++kinds[kind];
        if (kind == "layer") {
            EXPECT_TRUE(node["class"].is_string());
        }
        if (kind == "sprite" || kind == "button" || kind == "progress") {
            EXPECT_TRUE(node["image"].is_string()) << node.dump();
        }
        if (kind == "progress") {
            EXPECT_TRUE(node["percent"].is_number());
        }
        if (kind == "particles") {
            EXPECT_TRUE(node["file"].is_string());
        }
        if (kind == "label") {
            EXPECT_TRUE(node["text"].is_string());
            EXPECT_TRUE(node["font"].is_string());
            EXPECT_TRUE(node["size"].is_number());
            EXPECT_EQ(node["color"].size(), 3u);
        }
        for (const Json& child : node["children"]) pending.push_back(child);
    }
    // A kind that was never met reads as 0 here, because operator[] inserts it.
    EXPECT_EQ(kinds["layer"], 1);
    EXPECT_GE(kinds["sprite"], 1);
    const auto layer = play::find_node(tree, {{"kind", "layer"}});
    ASSERT_TRUE(layer);
    EXPECT_EQ((*layer)["class"], "LoadingScreen");
}

TEST(Host, TouchesAreGivenInDesignUnitsWhateverTheSize) {
    const std::string script = std::string("wait ") + std::to_string(play::kLoadingDoneSeconds) + "\ntap " +
                               play::kPlayButtonTap + "\nwait 0.1\n";
    // The design size, half of it, and a wider shape. Were the tap read as window pixels, the same
    // numbers would miss the button at half size.
    for (const char* size : {"1024x768", "512x384", "1366x768"}) {
        play::RunOptions options;
        options.size = size;
        const auto run = play::run_script(script, options);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;
        const auto scenes = scene_events(run);
        // A tap that missed would leave two scenes, and ASSERT stops before index 2 is read.
        ASSERT_EQ(scenes.size(), 3u) << size;
        EXPECT_EQ(scenes[2]["screen"], "Level_screen") << size;
    }
}

TEST(Host, AShotWritesAPicture) {
    const auto file = play::temp_dir() / "loading.png";
    const auto run = play::run_script("wait 0.5\nshot " + file.string() + "\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto shots = run.with("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["file"], file.string());
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1. On an empty file substr throws, which fails the test as well.
    EXPECT_EQ(read(file).substr(1, 3), "PNG");
}

}  // namespace
