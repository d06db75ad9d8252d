// The file-backed store: round trip, first launch, bad lines, write failures and a crash in the
// middle of a flush.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/stored_settings.h"
#include "settings_files.h"
#include "test_context.h"

namespace platform {
namespace {

using testing::read;
using testing::TempFolder;
using testing::TestContext;
using testing::write;

TEST(StoredSettingsFile, RoundTripsThroughTheFileAndTracesEachCall) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    {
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
    EXPECT_EQ(read(file), "get_Hints=5\nisRunMoreThanOnce=true\n");
    EXPECT_TRUE(temporaries_of(file).empty());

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

TEST(StoredSettingsFile, AFailedWriteIsReportedOnceUntilAWriteGoesThroughAgain) {
    TempFolder folder;
    write(folder / "plain", "not a folder");
    TestContext ctx;
    StoredSettings store(folder / "plain" / "settings.txt");
    store.set_int("get_Hints", 4);
    ::testing::internal::CaptureStderr();
    store.flush();
    store.flush();
    store.flush();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.get_int("get_Hints"), 4);
    EXPECT_EQ(ctx.events("error").size(), 1u);
    EXPECT_EQ(testing::count_lines(err), 1u) << err;
    EXPECT_NE(err.find("settings not saved"), std::string::npos) << err;
    EXPECT_EQ(read(folder / "plain"), "not a folder");

    // The folder becomes writable: the next flush saves; a later failure is news again.
    std::filesystem::remove(folder / "plain");
    std::filesystem::create_directory(folder / "plain");
    ::testing::internal::CaptureStderr();
    store.flush();
    std::filesystem::remove_all(folder / "plain");
    write(folder / "plain", "not a folder");
    store.flush();
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ctx.events("error").size(), 2u) << err;
}

// A crash after the temporary file is written but before it is renamed must leave the old file
// whole. The child process really dies at that point; the parent then reads what is on disk.
TEST(StoredSettingsFile, CrashBetweenWriteAndRenameLeavesTheOldFile) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    const std::string old_content = "get_Hints=5\nisRunMoreThanOnce=true\n";
    write(file, old_content);

    EXPECT_EXIT(
        {
            TestContext ctx;
            StoredSettings store(file);
            store.set_int("get_Hints", 4);
            store.set_bool("torn", true);
            AtomicWriteHooks crash;
            crash.before_rename = [](const std::filesystem::path&) -> bool { std::_Exit(42); };
            store.set_write_hooks(crash);
            store.flush();
        },
        ::testing::ExitedWithCode(42), "");

    EXPECT_EQ(read(file), old_content);
    const auto left = temporaries_of(file);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(read(left.front()), "get_Hints=4\nisRunMoreThanOnce=true\ntorn=true\n")
        << "the crash happened after the new content was complete";

    TestContext ctx;
    StoredSettings store(file);
    EXPECT_EQ(store.get_int("get_Hints"), 5);
    EXPECT_FALSE(store.get_bool("torn"));
    // The next flush goes through and clears the dead write's temporary file away.
    store.set_int("get_Hints", 3);
    store.flush();
    EXPECT_EQ(read(file), "get_Hints=3\nisRunMoreThanOnce=true\n");
    EXPECT_TRUE(temporaries_of(file).empty());
}

TEST(StoredSettingsFile, AnAbandonedWriteKeepsTheOldFileAndReports) {
    TempFolder folder;
    const auto file = folder / "settings.txt";
    write(file, "get_Hints=5\n");
    TestContext ctx;
    StoredSettings store(file);
    store.set_int("get_Hints", 0);
    AtomicWriteHooks abandon;
    abandon.before_rename = [](const std::filesystem::path&) { return false; };
    store.set_write_hooks(abandon);
    ::testing::internal::CaptureStderr();
    store.flush();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read(file), "get_Hints=5\n");
    EXPECT_EQ(ctx.events("error").size(), 1u);
}

}  // namespace
}  // namespace platform
