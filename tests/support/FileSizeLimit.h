// A full disk for one piece of work: it runs in a child process whose files may not grow past a few bytes, so that
// writes fail as they do when the disk is full (EFBIG rather than ENOSPC, through the same failing write calls).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testing_support {

/// Runs `work` in a child whose files may not grow past `bytes`; the child's answer, or false when it did not end
/// normally. The parent's own files are untouched by the limit.
inline bool underFileSizeLimit(rlim_t bytes, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testing_support
