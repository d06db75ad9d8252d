#include "tests/play/support/play_harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this; passing it to posix_spawn lets the child inherit
// the test's environment.
extern char** environ;

namespace play {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// One folder for the whole test process, removed when it ends.
class TempRoot {
public:
    // mkdtemp writes the chosen name over the X's, so it needs a writable string, and the real
    // path is read back from that same string.
    TempRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostmere-play-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error(std::string("cannot make a temporary folder: ") + std::strerror(errno));
        }
        m_path = pattern;
    }
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // Folders are named 0, 1, 2 and so on, so two runs in one process never share files.
    std::filesystem::path fresh() {
        const auto folder = m_path / std::to_string(m_next++);
        std::filesystem::create_directory(folder);
        return folder;
    }

private:
    std::filesystem::path m_path;
    std::atomic<int> m_next{0};
};

// A line that does not parse fails the current test but reading goes on, so the result can hold
// fewer events than the file has lines. Blank lines are skipped yet counted, which keeps the
// reported number equal to the line in the file.
std::vector<Json> read_trace(const std::filesystem::path& file) {
    std::vector<Json> events;
    std::ifstream in(file, std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty()) continue;
        try {
            events.push_back(Json::parse(line));
        } catch (const Json::parse_error& error) {
            ADD_FAILURE() << "trace line " << number << " is not JSON (" << error.what() << "): " << line;
        }
    }
    return events;
}

// Keys of the node that are not in `fields` are ignored, so empty `fields` match any object.
bool matches(const Json& node, const Json& fields) {
    if (!node.is_object()) return false;
    for (const auto& [key, value] : fields.items()) {
        const auto found = node.find(key);
        if (found == node.end() || *found != value) return false;
    }
    return true;
}

// A node is tested before its children, which gives the document order of the tree. With
// first_only the caller must pass an empty `out`, because anything in it counts as a hit and ends
// the walk. Without it the search also goes below nodes that matched.
void collect(const Json& node, const Json& fields, std::vector<Json>& out, bool first_only) {
    if (!node.is_object()) return;
    if (matches(node, fields)) {
        out.push_back(node);
        if (first_only) return;
    }
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    for (const Json& child : *children) {
        collect(child, fields, out, first_only);
        if (first_only && !out.empty()) return;
    }
}

}  // namespace

std::vector<Json> RunResult::with(const std::string& ev) const {
    std::vector<Json> out;
    for (const Json& event : events) {
        if (event.value("ev", "") == ev) out.push_back(event);
    }
    return out;
}

Json RunResult::dump(int n) const {
    const std::vector<Json> dumps = with("dump");
    const int count = static_cast<int>(dumps.size());
    // Negative numbers count from the end: with 3 dumps, -1 gives index 2, while -4 gives -1 and
    // so a null Json.
    const int index = n < 0 ? count + n : n;
    if (index < 0 || index >= count) return Json();
    return dumps[static_cast<std::size_t>(index)].value("tree", Json());
}

RunResult run_script(const std::string& script, const RunOptions& options) {
    const std::filesystem::path folder = temp_dir();
    const std::filesystem::path script_file = folder / "script.txt";
    const std::filesystem::path trace_file = folder / "trace.jsonl";
    const std::filesystem::path out_file = folder / "stdout.txt";
    const std::filesystem::path err_file = folder / "stderr.txt";
    std::ofstream(script_file, std::ios::binary) << script;

    std::vector<std::string> args = {
        FROSTMERE_EXE,        "--size", options.size, "--seed", std::to_string(options.seed), "--assets",
        FROSTMERE_TEST_ASSETS};
    if (!options.window) {
        args.insert(args.end(),
                    {"--headless", "--script", script_file.string(), "--trace", trace_file.string()});
    }
    if (options.settings) {
        args.push_back("--settings");
        args.push_back(options.settings->string());
    }
    args.insert(args.end(), options.extra_args.begin(), options.extra_args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    RunResult result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (options.working_dir) posix_spawn_file_actions_addchdir_np(&actions, options.working_dir->c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.error_output = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    if (options.timeout) {
        constexpr auto kPoll = std::chrono::milliseconds(10);
        const auto deadline = std::chrono::steady_clock::now() + *options.timeout;
        while (true) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR)) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                result.timed_out = true;
                ::kill(pid, SIGKILL);
                break;
            }
            std::this_thread::sleep_for(kPoll);
        }
    }
    if (!options.timeout || result.timed_out) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.exit_code = 128 + WTERMSIG(status);
    }
    result.events = read_trace(trace_file);
    result.trace = read_file(trace_file);
    result.error_output = read_file(err_file);
    return result;
}

std::optional<Json> find_node(const Json& tree, const Json& fields) {
    std::vector<Json> found;
    collect(tree, fields, found, true);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<Json> find_nodes(const Json& tree, const Json& fields) {
    std::vector<Json> found;
    collect(tree, fields, found, false);
    return found;
}

// Averages opposite edges, then scales from the run's size to 1024 x 768. In a 2048 x 1536 run,
// the box 100, 200, 300, 260 has its centre at 200, 230, which becomes 100, 115.
Point box_centre(const Json& node, double width, double height) {
    const Json& box = node.at("box");
    const double x = (box.at(0).get<double>() + box.at(2).get<double>()) / 2.0;
    const double y = (box.at(1).get<double>() + box.at(3).get<double>()) / 2.0;
    return {x * 1024.0 / width, y * 768.0 / height};
}

// The root is made on the first call and removed when statics are destroyed at normal exit. If
// making it throws, the next call tries again.
std::filesystem::path temp_dir() {
    static std::mutex mutex;
    static TempRoot root;
    const std::lock_guard lock(mutex);
    return root.fresh();
}

}  // namespace play
