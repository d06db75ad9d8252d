// Two runs of the game saving the same settings file at once, as when the player starts it
// twice: every save goes through, a reader never sees an empty, torn or missing file, and runs
// killed in the middle of saving leave a whole file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>

#include "platform/services/atomic_file.h"
#include "platform/services/regular_file_reader.h"
#include "platform/services/stored_settings.h"
#include "settings_files.h"
#include "test_context.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::TestContext;
using Values = std::map<std::string, StoredSettings::Value>;

constexpr int kWriters = 2;
constexpr int kSavesEach = 500;
constexpr int kKillRounds = 60;
constexpr int kLongestKillDelayMicroseconds = 20'000;
constexpr const char* kWriterKey = "writer";
constexpr const char* kHintsKey = "get_Hints";

// A writer process: `saves` saves of its own stock (counting down to 0, or forever when
// `saves` is 0), then the exit status 0 when none failed.
[[noreturn]] void save_in_a_loop(const fs::path& file, int writer, int saves, int start_pipe) {
    char go = 0;
    if (::read(start_pipe, &go, 1) < 0) std::_Exit(3);  // returns when the parent closes it
    TestContext ctx;
    StoredSettings store(file);
    store.set_int(kWriterKey, writer);
    for (int i = 0; saves == 0 || i < saves; ++i) {
        store.set_int(kHintsKey, saves == 0 ? i : saves - 1 - i);
        store.flush();
    }
    std::_Exit(ctx.events("error").empty() ? 0 : 1);
}

std::vector<pid_t> start_writers(const fs::path& file, int saves) {
    int start[2];
    if (::pipe(start) != 0) return {};
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            save_in_a_loop(file, w, saves, start[0]);
        }
        writers.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // both start now
    return writers;
}

// What a reader finds, or why it is not a whole settings file.
std::string check_whole(const fs::path& file, Values* values = nullptr) {
    RegularFileRead read = read_regular_file(file, StoredSettings::kMaxFileBytes);
    if (read.outcome != RegularFileRead::Outcome::Read) return "no file to read: " + read.problem;
    if (read.content.empty()) return "an empty file";
    const auto parsed = StoredSettings::parse(read.content);
    if (!parsed.problems.empty()) return "a torn file: " + parsed.problems.front();
    const auto hints = parsed.values.find(kHintsKey);
    if (hints == parsed.values.end() || !std::holds_alternative<int>(hints->second)) return "no stock";
    if (values != nullptr) *values = parsed.values;
    return "";
}

int exit_status(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoredSettingsConcurrency, TwoRunsSavingAtOnceBothSucceedAndEveryReadFindsAWholeFile) {
    TempFolder folder;
    const fs::path file = folder / "settings.txt";
    testing::write(file, "get_Hints=40\nisRunMoreThanOnce=true\n");

    const std::vector<pid_t> writers = start_writers(file, kSavesEach);
    ASSERT_EQ(writers.size(), static_cast<std::size_t>(kWriters));
    std::vector<std::optional<int>> statuses(writers.size());
    int reads = 0;
    std::vector<std::string> faults;
    while (std::find(statuses.begin(), statuses.end(), std::nullopt) != statuses.end()) {
        const std::string fault = check_whole(file);
        ++reads;
        if (!fault.empty() && faults.size() < 10)
            faults.push_back("read " + std::to_string(reads) + ": " + fault);
        for (std::size_t w = 0; w < writers.size(); ++w) {
            int status = 0;
            if (!statuses[w] && ::waitpid(writers[w], &status, WNOHANG) == writers[w]) {
                statuses[w] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    for (const auto& status : statuses) EXPECT_EQ(status, 0) << "a save failed (its error is above)";
    std::printf("%d reads while %d runs saved %d times each\n", reads, kWriters, kSavesEach);

    // The last save wins: one writer's last stock, whole, and nothing left behind.
    Values last;
    ASSERT_EQ(check_whole(file, &last), "");
    EXPECT_EQ(last.at(kHintsKey), StoredSettings::Value{0});
    EXPECT_TRUE(temporaries_of(file).empty());
}

TEST(StoredSettingsConcurrency, TwoRunsKilledWhileSavingLeaveAWholeFile) {
    TempFolder folder;
    const fs::path file = folder / "settings.txt";
    testing::write(file, "get_Hints=40\nisRunMoreThanOnce=true\n");
    std::mt19937 random(11);
    std::uniform_int_distribution<int> delay(0, kLongestKillDelayMicroseconds);
    std::size_t left_behind = 0;  // temporary files of killed saves: kills that met a save midway
    for (int round = 0; round < kKillRounds; ++round) {
        const std::vector<pid_t> writers = start_writers(file, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        for (pid_t pid : writers) ::kill(pid, SIGKILL);
        for (pid_t pid : writers) exit_status(pid);
        const std::string fault = check_whole(file);
        EXPECT_EQ(fault, "") << "after round " << round;
        if (!fault.empty()) break;
        left_behind += temporaries_of(file).size();
    }
    std::printf("%d rounds of two runs killed while saving; %zu killed between creating and renaming\n",
                kKillRounds, left_behind);
    // The next save clears away what killed writes left.
    TestContext ctx;
    StoredSettings store(file);
    store.flush();
    EXPECT_TRUE(ctx.events("error").empty());
    EXPECT_TRUE(temporaries_of(file).empty());
}

}  // namespace
}  // namespace platform
