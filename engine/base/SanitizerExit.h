// The sanitizer builds' exit: the leak check at exit stops and scans every thread of the process, and a thread that
// is still winding down while it does can bring the checker itself down. Programs of those builds wait here, once
// everything they started has been told to stop, until they are the only thread left.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RV_LEAK_CHECK_AT_EXIT 1
#endif
#endif

namespace engine {

namespace exitdetail {

constexpr const char* kTasks = "/proc/self/task";

inline int countThreads()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it(kTasks, error), end; !error && it != end; it.increment(error))
        ++count;
    return error ? -1 : count;
}

inline void nameTheOtherThreads()
{
    const std::string self = std::to_string(gettid());
    std::error_code error;
    for (std::filesystem::directory_iterator it(kTasks, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() == self)
            continue;
        std::ifstream comm(it->path() / "comm");
        std::string name;
        std::getline(comm, name);
        std::fprintf(stderr, "still running at exit: thread %s (%s)\n", it->path().filename().c_str(), name.c_str());
    }
}

} // namespace exitdetail

/// Waits up to `timeoutMs` for the calling thread to be the process's only one; names on standard error the threads
/// that are left when the time is up. Answers whether the process is down to one thread.
inline bool waitToBeTheOnlyThread(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int count = exitdetail::countThreads();
        if (count == 1 || count < 0)
            return count == 1;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    exitdetail::nameTheOtherThreads();
    return false;
}

/// Makes `waitToBeTheOnlyThread` run at exit, ahead of the leak check. Does nothing in builds without the sanitizers.
inline void waitForOtherThreadsAtExit()
{
#ifdef RV_LEAK_CHECK_AT_EXIT
    static const bool registered = [] {
        std::atexit([] { waitToBeTheOnlyThread(1000); });
        return true;
    }();
    (void)registered;
#endif
}

} // namespace engine
