// The file-backed store: round trip, first launch, bad lines, write failures and a crash in the
// middle of a flush.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/services/stored_settings.h"
#include "test_context.h"

namespace platform {
namespace {

using testing::TempFolder;
using testing::TestContext;

// Exercises StoredSettings against real files and checks both the store's values and the bytes on
// disk. The usual path is to put a file in place with write() or leave it absent, build a store
// that loads it, change values in memory, flush, and look at the result with read(). A flush
// writes a complete temporary file and then renames it over the old one; the write hook runs
// between those two steps, which is where the last tests step in. A TestContext is set up before
// each store to collect trace and error events.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Replaces the whole file and closes it within the statement. Binary mode, here and in read(),
// keeps line ends as they are, so contents can be compared exactly.
void write(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

TEST(StoredSettingsFile, RoundTripsThroughTheFileAndTracesEachCall) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    {
        // The block ends this context before the next is built. Its destructor clears the
        // installed context, which would otherwise hit the second one.
        TestContext ctx;
        StoredSettings store(file);
        store.set_bool("isRunMoreThanOnce", true);
        store.set_int("get_Hints", 5);
        store.flush();
        const auto lines = ctx.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], R"({"t":0.0,"ev":"store-set","key":"isRunMoreThanOnce","value":true})");
        EXPECT_EQ(lines[1], R"({"t":0.0,"ev":"store-set","key":"get_Hints","value":5})");
        EXPECT_EQ(lines[2], R"({"t":0.0,"ev":"store-flush"})");
    }
    // Keys come out sorted, not in the order they were set.
    EXPECT_EQ(read(file), "get_Hints=5\nisRunMoreThanOnce=true\n");
    EXPECT_FALSE(std::filesystem::exists(temporary_path_for(file)));

    TestContext ctx;
    const StoredSettings again(file);
    EXPECT_TRUE(again.get_bool("isRunMoreThanOnce"));
    EXPECT_EQ(again.get_int("get_Hints"), 5);
}

TEST(StoredSettingsFile, MissingFileIsAFirstLaunchAndTypesDoNotMix) {
    TempFolder folder;
    TestContext ctx;
    StoredSettings store(folder / "absent.txt");
    EXPECT_FALSE(store.get_bool("isRunMoreThanOnce"));
    EXPECT_EQ(store.get_int("get_Hints"), 0);
    store.set_int("n", 3);
    store.set_bool("b", true);
    // No conversion takes place: 3 does not read as true, nor true as 1. A value of the other type
    // gives the same default as an absent key.
    EXPECT_FALSE(store.get_bool("n"));
    EXPECT_EQ(store.get_int("b"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.txt")) << "only a flush writes";
}

TEST(StoredSettingsFile, InMemoryStoreFlushesNowhere) {
    TempFolder folder;
    const auto before = std::filesystem::current_path();
    // Works from inside the empty folder so that a file written by relative path would be found
    // there.
    std::filesystem::current_path(folder.path());
    {
        TestContext ctx;
        StoredSettings store;
        store.set_int("get_Hints", 5);
        store.flush();
        EXPECT_EQ(store.get_int("get_Hints"), 5);
        EXPECT_EQ(ctx.events("store-flush").size(), 1u);
    }
    // The working directory belongs to the whole process, so it is put back before the folder is
    // removed and other tests run.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(StoredSettingsFile, BadLinesAreSkippedWithAWarningNamingFileAndLine) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    write(file, "isRunMoreThanOnce=true\nget_Hints=lots\ngarbage\nother=7\n");
    TestContext ctx;
    ::testing::internal::CaptureStderr();
    const StoredSettings store(file);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.get_bool("isRunMoreThanOnce"));
    EXPECT_EQ(store.get_int("get_Hints"), 0);
    EXPECT_EQ(store.get_int("other"), 7);
    EXPECT_NE(err.find(file.string() + ": line 2: "), std::string::npos) << err;
    EXPECT_NE(err.find(file.string() + ": line 3: "), std::string::npos) << err;
    // One line of output per bad line and nothing more.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

TEST(StoredSettingsFile, CreatesAMissingFolderOnFlush) {
    TempFolder folder;
    // Two levels are missing, so creating just the last folder would not be enough.
    const auto file = folder / "deep" / "er" / "settings.txt";
    TestContext ctx;
    StoredSettings store(file);
    store.set_int("get_Hints", 1);
    store.flush();
    EXPECT_EQ(read(file), "get_Hints=1\n");
}

TEST(StoredSettingsFile, AFailedWriteIsReportedAndTheValuesStay) {
    TempFolder folder;
    // A plain file where a folder is needed makes the write fail for any user, which permission
    // bits would not do for root.
    write(folder / "plain", "not a folder");
    TestContext ctx;
    StoredSettings store(folder / "plain" / "settings.txt");
    store.set_int("get_Hints", 4);
    ::testing::internal::CaptureStderr();
    store.flush();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.get_int("get_Hints"), 4);
    ASSERT_EQ(ctx.events("error").size(), 1u);
    EXPECT_NE(err.find("settings not saved"), std::string::npos) << err;
    EXPECT_EQ(read(folder / "plain"), "not a folder");
}

TEST(StoredSettingsFile, AFileThatCannotBeReadIsNeverOverwritten) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    std::filesystem::create_directory(file);  // unreadable as a file, even for root
    TestContext ctx;
    ::testing::internal::CaptureStderr();
    StoredSettings store(file);
    // Something is there but could not be read, so it must not be taken for a first launch and
    // replaced. Setting values still works in memory.
    store.set_int("get_Hints", 5);
    store.flush();
    store.flush();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(ctx.events("error").size(), 2u) << err;  // the read at start, then one for the flushes
    EXPECT_EQ(store.get_int("get_Hints"), 5);
}

// A crash after the temporary file is written but before it is renamed must leave the old file
// whole. The child process really dies at that point; the parent then reads what is on disk.
TEST(StoredSettingsFile, CrashBetweenWriteAndRenameLeavesTheOldFile) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    const std::string old_content = "get_Hints=5\nisRunMoreThanOnce=true\n";
    write(file, old_content);

    // The block runs in a child process: its memory is lost, but its files stay for the parent to
    // inspect. _Exit skips destructors and stream flushing, so the new content is found below only
    // if the temporary file was fully written out before the hook ran.
    EXPECT_EXIT(
        {
            TestContext ctx;
            StoredSettings store(file);
            store.set_int("get_Hints", 4);
            store.set_bool("torn", true);
            store.set_write_hooks({[](const std::filesystem::path&) -> bool { std::_Exit(42); }});
            store.flush();
        },
        ::testing::ExitedWithCode(42), "");

    EXPECT_EQ(read(file), old_content);
    EXPECT_EQ(read(temporary_path_for(file)), "get_Hints=4\nisRunMoreThanOnce=true\ntorn=true\n")
        << "the crash happened after the new content was complete";

    TestContext ctx;
    StoredSettings store(file);
    // The store loads the real file and ignores the leftover one, which says 4.
    EXPECT_EQ(store.get_int("get_Hints"), 5);
    EXPECT_FALSE(store.get_bool("torn"));
    // The next flush goes through, over the leftover temporary file.
    store.set_int("get_Hints", 3);
    store.flush();
    // No torn key: nothing from the leftover file is merged in.
    EXPECT_EQ(read(file), "get_Hints=3\nisRunMoreThanOnce=true\n");
    EXPECT_FALSE(std::filesystem::exists(temporary_path_for(file)));
}

TEST(StoredSettingsFile, AnAbandonedWriteKeepsTheOldFileAndReports) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    write(file, "get_Hints=5\n");
    TestContext ctx;
    StoredSettings store(file);
    store.set_int("get_Hints", 0);
    // Returning false gives up the write before the rename. Unlike the crash, the process lives on
    // and must report the error.
    store.set_write_hooks({[](const std::filesystem::path&) { return false; }});
    ::testing::internal::CaptureStderr();
    store.flush();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read(file), "get_Hints=5\n");
    EXPECT_EQ(ctx.events("error").size(), 1u);
}

}  // namespace
}  // namespace platform
