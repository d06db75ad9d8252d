// The files a headless run takes from outside: only a regular script of bounded size is read,
// outputs that name an input are recognised under any spelling, and a trace that cannot be
// written says so instead of passing for a whole one.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/trace.h"
#include "platform/headless/same_file.h"
#include "platform/headless/script.h"
#include "platform/services/regular_file_reader.h"
#include "tests/unit/services/test_context.h"

namespace platform::headless {
namespace {

using platform::testing::TempFolder;

void write(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// A socket file left at `file`; the descriptor is closed, the name stays.
void make_socket(const std::filesystem::path& file) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof address.sun_path);
    file.string().copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// The script goes through the reader the settings use, with the script's own limit.
TEST(ScriptFile, OnlyARegularFileOfBoundedSizeIsRead) {
    TempFolder folder;
    using Outcome = RegularFileRead::Outcome;
    struct Case {
        const char* name;
        std::function<std::string()> make;  // returns the path to read
        Outcome outcome;
        const char* problem;  // the end of the problem
    };
    const Case cases[] = {
        {"a script",
         [&] {
             write(folder / "ok.txt", "wait 1\n");
             return (folder / "ok.txt").string();
         },
         Outcome::Read, ""},
        {"a script of exactly the largest size",
         [&] {
             write(folder / "full.txt", "");
             std::filesystem::resize_file(folder / "full.txt", kMaxScriptBytes);
             return (folder / "full.txt").string();
         },
         Outcome::Read, ""},
        {"one byte more",
         [&] {
             write(folder / "big.txt", "");
             std::filesystem::resize_file(folder / "big.txt", kMaxScriptBytes + 1);
             return (folder / "big.txt").string();
         },
         Outcome::TooLarge, "more than the 64 MiB it may be"},
        {"a folder", [&] { return folder.path().string(); }, Outcome::NotRegular,
         "a directory, not a regular file"},
        {"a FIFO",
         [&] {
             ::mkfifo((folder / "fifo").c_str(), 0600);
             return (folder / "fifo").string();
         },
         Outcome::NotRegular, "a FIFO, not a regular file"},
        {"a device", [] { return std::string("/dev/zero"); }, Outcome::NotRegular,
         "a character device, not a regular file"},
        {"a socket",
         [&] {
             make_socket(folder / "socket");
             return (folder / "socket").string();
         },
         Outcome::NotRegular, "a socket, not a regular file"},
        {"nothing", [&] { return (folder / "absent.txt").string(); }, Outcome::Missing, ""},
    };
    for (const Case& c : cases) {
        const RegularFileRead read = read_regular_file(c.make(), kMaxScriptBytes);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_TRUE(read.problem.ends_with(c.problem)) << c.name << ": " << read.problem;
    }
}

TEST(SameFile, KnowsAFileUnderAnySpelling) {
    TempFolder folder;
    const auto settings = folder / "settings.txt";
    write(settings, "get_Hints=3\n");
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(settings, folder / "link.txt");
    std::filesystem::create_symlink("link.txt", folder / "link-to-link.txt");
    std::filesystem::create_hard_link(settings, folder / "hard.txt");
    std::filesystem::create_symlink(folder / "sub", folder / "sub-link");
    std::filesystem::create_directories(folder / "elsewhere" / "deep");
    std::filesystem::create_symlink(folder / "elsewhere" / "deep", folder / "deep-link");
    // A link to a file that is not there yet: writing through it makes the other file.
    std::filesystem::create_symlink("later.txt", folder / "dangling.txt");

    struct Case {
        std::filesystem::path a;
        std::filesystem::path b;
        bool same;
    };
    const Case cases[] = {
        {settings, settings, true},
        {settings, folder / "sub" / ".." / "settings.txt", true},
        {settings, folder / "link.txt", true},
        {settings, folder / "link-to-link.txt", true},
        {settings, folder / "hard.txt", true},
        {folder / "sub-link" / ".." / "settings.txt", settings, true},
        // `..` after a link leaves the link's target, not the link: not the same, though it reads so.
        {folder / "deep-link" / ".." / "settings.txt", settings, false},
        {folder / "dangling.txt", folder / "later.txt", true},
        {folder / "sub" / "new.txt", folder / "sub-link" / "new.txt", true},
        {folder / "a.txt", folder / "b.txt", false},
        {settings, folder / "sub", false},
        {settings, folder / "settings.txt.tmp", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " and " << c.b;
        EXPECT_EQ(same_file(c.b, c.a), c.same) << c.b << " and " << c.a;
    }
}

// A stream whose every write fails, as on a full disk.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        return 0;
    }
};

TEST(StreamTraceFailure, TheFirstFailedWriteIsKeptAndNothingMoreIsWritten) {
    std::ostringstream good;
    StreamTrace fine(good, [] { return 0.0; });
    fine.emit("store-flush");
    EXPECT_FALSE(fine.failed());
    EXPECT_EQ(good.str(), "{\"t\":0.0,\"ev\":\"store-flush\"}\n");

    FullDisk disk;
    std::ostream full(&disk);
    StreamTrace trace(full, [] { return 0.0; });
    trace.emit("store-flush");
    ASSERT_TRUE(trace.failed());
    EXPECT_EQ(trace.failure(), std::strerror(ENOSPC));
    errno = 0;
    trace.emit("log", {{"text", "after the failure"}});
    EXPECT_EQ(errno, 0) << "no write was tried";
    EXPECT_EQ(trace.failure(), std::strerror(ENOSPC));
}

}  // namespace
}  // namespace platform::headless
