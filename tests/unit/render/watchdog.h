// For cases that would hang if an open waited (a FIFO in place of a file): the work runs on the
// test's own thread, where SDL keeps its per-thread state, and a watchdog ends the test program
// with a message should it take longer than the limit, so a regression fails the run at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace render_test {

inline void within(std::chrono::seconds limit, const char* what, const std::function<void()>& work) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, limit, [&] { return done; })) {
            std::fprintf(stderr, "%s did not finish within %lld s: an open is waiting\n", what,
                         static_cast<long long>(limit.count()));
            std::_Exit(1);
        }
    });
    work();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
}

}  // namespace render_test
