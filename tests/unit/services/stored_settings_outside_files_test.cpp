// What a hostile or careless user can put at the settings path or beside it: special files,
// links, planted temporary files, odd permission bits, huge files, folders that cannot be
// written. Nothing the player has is lost, nothing is written where it must not be, and each
// case says one clear line.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/services/atomic_file.h"
#include "platform/services/stored_settings.h"
#include "settings_files.h"
#include "test_context.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::count_lines;
using testing::read;
using testing::TempFolder;
using testing::TestContext;
using testing::write;

constexpr unsigned kSpecialFileSeconds = 10;

// Ends the test binary if a case blocks: opening a FIFO to read waits for a writer forever.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) {
        std::signal(SIGALRM, on_alarm);
        ::alarm(seconds);
    }
    ~Watchdog() {
        ::alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static void on_alarm(int) {
        constexpr char kMessage[] = "timed out: a special file at the settings path blocked the store\n";
        if (::write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) std::_Exit(2);
        std::_Exit(1);
    }
};

fs::perms permissions(const fs::path& file) { return fs::status(file).permissions(); }

bool make_socket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.string().size() >= sizeof address.sun_path) return false;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays
    return bound;
}

TEST(StoredSettingsOutsideFiles, ASpecialFileIsNeverReadReplacedOrWrittenAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path& at)> make;  // false: cannot be made here (no privilege)
        fs::file_type type;                            // what the path is, after the links
        const char* kind;                              // as the message names it
    };
    const Case cases[] = {
        {"directory", [](const fs::path& at) { return fs::create_directory(at); }, fs::file_type::directory,
         "a directory"},
        {"FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0644) == 0; }, fs::file_type::fifo,
         "a FIFO"},
        {"socket", make_socket, fs::file_type::socket, "a socket"},
        // The same numbers as /dev/null; making one needs root.
        {"character device",
         [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         fs::file_type::character, "a character device"},
        {"link to a FIFO",
         [](const fs::path& at) {
             return ::mkfifo((at.parent_path() / "pipe").c_str(), 0644) == 0 &&
                    ::symlink("pipe", at.c_str()) == 0;
         },
         fs::file_type::fifo, "a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder / "settings.txt";
        if (!c.make(file)) {
            std::printf("skipped the case \"%s\": it cannot be made here\n", c.name);
            continue;
        }
        const bool link = fs::is_symlink(file);
        const Watchdog watchdog(kSpecialFileSeconds);
        TestContext ctx;
        ::testing::internal::CaptureStderr();
        {
            StoredSettings store(file);
            EXPECT_TRUE(store.values().empty());
            store.set_int("get_Hints", 5);
            store.flush();
            store.flush();
            EXPECT_EQ(store.get_int("get_Hints"), 5) << "the game plays on with the values in memory";
        }
        // Should the path become one of these after the start, a write refuses it too.
        std::string error;
        EXPECT_FALSE(write_file_atomically(file, "get_Hints=1\n", error));
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(ctx.events("error").size(), 1u) << err;
        EXPECT_EQ(count_lines(err), 1u) << err;
        const std::string named = "'" + file.string() + "' is " + c.kind + ", not a regular file";
        EXPECT_NE(err.find(named), std::string::npos) << err;
        EXPECT_NE(err.find("will not be written back"), std::string::npos) << err;
        EXPECT_NE(error.find(std::string(c.kind) + ", not a regular file"), std::string::npos) << error;

        EXPECT_EQ(fs::status(file).type(), c.type);
        EXPECT_EQ(fs::is_symlink(file), link);
        EXPECT_TRUE(temporaries_of(file).empty());
    }
}

// A link is followed to the file it names, which is replaced in its own folder; the link stays
// a link. Permission bits are the file's own, before and after.
TEST(StoredSettingsOutsideFiles, ALinkStaysALinkAndTheFileKeepsItsPermissionBits) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // (link, what it names), in the folder
        const char* file;                                        // the file at the end, in the folder
        fs::perms mode;
    };
    using P = fs::perms;
    const Case cases[] = {
        {"plain 0600", {}, "settings.txt", P::owner_read | P::owner_write},
        {"plain 0640", {}, "settings.txt", P::owner_read | P::owner_write | P::group_read},
        {"plain 0444", {}, "settings.txt", P::owner_read | P::group_read | P::others_read},
        {"link into a folder",
         {{"settings.txt", "real/kept.txt"}},
         "real/kept.txt",
         P::owner_read | P::owner_write},
        {"two links",
         {{"settings.txt", "hop"}, {"hop", "real/kept.txt"}},
         "real/kept.txt",
         P::owner_read | P::owner_write | P::group_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory(folder / "real");
        const fs::path file = folder / c.file;
        write(file, "get_Hints=40\nisRunMoreThanOnce=true\n");
        fs::permissions(file, c.mode);
        for (const auto& [link, target] : c.links) fs::create_symlink(target, folder / link);

        const fs::path settings = folder / "settings.txt";
        TestContext ctx;
        StoredSettings store(settings);
        EXPECT_EQ(store.get_int("get_Hints"), 40);
        store.set_int("get_Hints", 39);
        store.flush();
        EXPECT_TRUE(ctx.events("error").empty());

        EXPECT_EQ(read(file), "get_Hints=39\nisRunMoreThanOnce=true\n");
        EXPECT_EQ(permissions(file), c.mode);
        for (const auto& [link, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
            EXPECT_EQ(fs::read_symlink(folder / link), target) << link;
        }
        EXPECT_TRUE(temporaries_of(file).empty());
        EXPECT_TRUE(fs::exists(lock_path_for(file))) << "the lock sits beside the file itself";
    }
}

// Run as root (sudo) on a player's file, a save must not leave it root's: the player could no
// longer read a 0600 file.
TEST(StoredSettingsOutsideFiles, ASaveByRootLeavesThePlayersFileThePlayers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kPlayer = 4321;
    constexpr gid_t kPlayersGroup = 4322;
    TempFolder folder;
    const fs::path file = folder / "settings.txt";
    write(file, "get_Hints=40\n");
    ASSERT_EQ(::chown(file.c_str(), kPlayer, kPlayersGroup), 0);
    ::chmod(file.c_str(), 0600);
    TestContext ctx;
    StoredSettings store(file);
    store.set_int("get_Hints", 39);
    store.flush();
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kPlayer);
    EXPECT_EQ(after.st_gid, kPlayersGroup);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    EXPECT_EQ(read(file), "get_Hints=39\n");

    // The player's own next run reads the file and saves, root's lock file beside it or not.
    fs::permissions(folder.path(), fs::perms::all);
    const pid_t player = ::fork();
    if (player == 0) {
        if (::setgid(kPlayersGroup) != 0 || ::setuid(kPlayer) != 0) std::_Exit(3);
        TestContext player_ctx;
        StoredSettings own(file);
        own.set_int("get_Hints", own.get_int("get_Hints") - 1);
        own.flush();
        std::_Exit(player_ctx.events("error").empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(player, &status, 0), player);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's save failed";
    EXPECT_EQ(read(file), "get_Hints=38\n");
}

TEST(StoredSettingsOutsideFiles, ANewFileGetsTheUsualPermissionBits) {
    TempFolder folder;
    const fs::path file = folder / "settings.txt";
    const mode_t before = ::umask(022);
    {
        TestContext ctx;
        StoredSettings store(file);
        store.set_int("get_Hints", 5);
        store.flush();
    }
    ::umask(before);
    using P = fs::perms;
    EXPECT_EQ(permissions(file), P::owner_read | P::owner_write | P::group_read | P::others_read);
}

// Whatever sits at a temporary file's name is left alone: a write takes a name nobody has.
TEST(StoredSettingsOutsideFiles, FilesPlantedAtTemporaryNamesAreNeverFollowedOrTruncated) {
    TempFolder folder;
    const fs::path file = folder / "settings.txt";
    const fs::path victim = folder / "victim.txt";
    const std::string precious = "not the settings\n";
    write(victim, precious);
    write(file, "get_Hints=40\nisRunMoreThanOnce=true\n");
    struct Planted {
        const char* suffix;  // the name is settings.txt.tmp-<suffix>; "" is the plain .tmp
        std::function<void(const fs::path& at)> plant;
    };
    const std::vector<Planted> planted = {
        {"", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"Linked", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"Dangle", [&](const fs::path& at) { fs::create_symlink(folder / "made-through-link.txt", at); }},
        {"FifoPl", [&](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        // A regular file there looks like a dead write's leftover and is cleared away: unlinking
        // a name leaves the file it shares alone.
        {"HardLk", [&](const fs::path& at) { fs::create_hard_link(victim, at); }},
    };
    auto name = [&](const Planted& p) {
        return folder / (std::string("settings.txt.tmp") + (*p.suffix ? "-" : "") + p.suffix);
    };
    for (const Planted& p : planted) p.plant(name(p));

    TestContext ctx;
    StoredSettings store(file);
    // Each attempt meets the next planted name, then a fresh one.
    AtomicWriteHooks hooks;
    hooks.temporary_suffix = [&](int attempt) -> std::string {
        return attempt + 1 < static_cast<int>(planted.size()) ? planted[attempt + 1].suffix : "Fresh0";
    };
    store.set_write_hooks(hooks);
    store.set_int("get_Hints", 39);
    store.flush();
    EXPECT_TRUE(ctx.events("error").empty());

    EXPECT_EQ(read(file), "get_Hints=39\nisRunMoreThanOnce=true\n");
    EXPECT_EQ(read(victim), precious);
    EXPECT_FALSE(fs::exists(folder / "made-through-link.txt"));
    EXPECT_TRUE(fs::is_symlink(name(planted[0])));
    EXPECT_TRUE(fs::is_symlink(name(planted[1])));
    EXPECT_TRUE(fs::is_symlink(name(planted[2])));
    EXPECT_TRUE(fs::is_fifo(name(planted[3])));
    EXPECT_TRUE(fs::is_regular_file(file) && !fs::is_symlink(file));
}

// The lock file is never followed or waited on either; a save that cannot lock does not save.
TEST(StoredSettingsOutsideFiles, SomethingPlantedAtTheLockFileIsNeverFollowedOrWaitedOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& lock, const fs::path& victim)> plant;
        const char* said;
    };
    const Case cases[] = {
        {"link", [](const fs::path& lock, const fs::path& victim) { fs::create_symlink(victim, lock); },
         "is a symbolic link, not followed"},
        {"FIFO", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
         "is a FIFO, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder / "settings.txt";
        const fs::path victim = folder / "victim.txt";
        write(file, "get_Hints=40\n");
        write(victim, "precious\n");
        c.plant(lock_path_for(file), victim);
        const Watchdog watchdog(kSpecialFileSeconds);
        TestContext ctx;
        ::testing::internal::CaptureStderr();
        StoredSettings store(file);
        store.set_int("get_Hints", 39);
        store.flush();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(count_lines(err), 1u) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(read(file), "get_Hints=40\n");
        EXPECT_EQ(read(victim), "precious\n");
        EXPECT_TRUE(temporaries_of(file).empty());
    }
}

TEST(StoredSettingsOutsideFiles, AFileOverTheSizeLimitIsRefusedOnceAndLeftUntouched) {
    struct Case {
        const char* name;
        std::size_t size;
        bool read;
    };
    const Case cases[] = {
        {"at the limit", StoredSettings::kMaxFileBytes, true},
        {"one byte over", StoredSettings::kMaxFileBytes + 1, false},
        {"200 MB", std::size_t{200} * 1000 * 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder / "settings.txt";
        const std::string start = "get_Hints=40\nisRunMoreThanOnce=true\n";
        write(file, start);
        fs::resize_file(file, c.size);  // sparse: the rest reads as NUL bytes, one bad line
        TestContext ctx;
        ::testing::internal::CaptureStderr();
        {
            StoredSettings store(file);
            EXPECT_EQ(store.get_int("get_Hints"), c.read ? 40 : 0);
            store.set_int("get_Hints", 39);
            store.flush();
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(count_lines(err), 1u) << err;  // the refusal, or the skipped line of NUL bytes
        if (c.read) {
            EXPECT_TRUE(ctx.events("error").empty()) << err;
            EXPECT_EQ(read(file), "get_Hints=39\nisRunMoreThanOnce=true\n");
            continue;
        }
        EXPECT_EQ(ctx.events("error").size(), 1u);
        EXPECT_NE(err.find("more than the 1 MiB it may be"), std::string::npos) << err;
        EXPECT_EQ(fs::file_size(file), c.size);
        std::ifstream in(file, std::ios::binary);
        std::string head(start.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, start);
    }
}

// Every save into such a folder fails the same way; the player hears of it once.
TEST(StoredSettingsOutsideFiles, AFolderThatCannotBeWrittenGivesOneErrorNotOnePerSave) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempFolder& folder)> settings;  // empty path: not here
    };
    const Case cases[] = {
        {"the folder is a file",
         [](const TempFolder& folder) {
             write(folder / "plain", "not a folder");
             return folder / "plain" / "settings.txt";
         }},
        // Even root cannot make files there.
        {"a folder in /proc", [](const TempFolder&) { return fs::path("/proc/self/settings.txt"); }},
        {"a read-only folder",
         [](const TempFolder& folder) {
             if (::geteuid() == 0) return fs::path();  // root writes there anyway
             fs::create_directory(folder / "locked");
             fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return folder / "locked" / "settings.txt";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path settings = c.settings(folder);
        if (settings.empty()) {
            std::printf("skipped the case \"%s\": it cannot be made here\n", c.name);
            continue;
        }
        TestContext ctx;
        ::testing::internal::CaptureStderr();
        StoredSettings store(settings);
        for (int hint = 5; hint > 0; --hint) {
            store.set_int("get_Hints", hint);
            store.flush();
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        std::error_code ec;  // lets the folder's removal in
        fs::permissions(folder / "locked", fs::perms::owner_all, fs::perm_options::replace, ec);
        EXPECT_EQ(ctx.events("error").size(), 1u) << err;
        EXPECT_EQ(count_lines(err), 1u) << err;
        EXPECT_NE(err.find("settings not saved"), std::string::npos) << err;
        EXPECT_EQ(store.get_int("get_Hints"), 1);
    }
}

}  // namespace
}  // namespace platform
