// A program of the build run as a process of its own, for the tests that stop it the hard way: its output (standard
// output and standard error together) is collected while it runs, and it can be killed at any moment.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace kills {

class Process {
public:
    struct Limits {
        /// When set, no file of the process may grow past this many bytes: its writes fail as on a full disk.
        std::optional<rlim_t> fileSizeBytes;
        /// Variables ("NAME=value") set for the process over those of this one.
        std::vector<std::string> environment;
    };

    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            reap(true);
        }
        if (m_reader.joinable())
            m_reader.join();
    }

    /// Starts the program; false when it could not be.
    bool start(const std::vector<std::string>& arguments, const Limits& limits = {})
    {
        int out[2] = {-1, -1};
        if (::pipe2(out, O_CLOEXEC) != 0)
            return false;
        // Everything the child needs is made before the fork: between fork and exec it only calls what is safe there.
        std::vector<std::string> all = arguments;
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = limits.environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view variable(*entry);
            const std::string_view name = variable.substr(0, variable.find('=') + 1);
            bool replaced = false;
            for (const std::string& own : limits.environment)
                replaced = replaced || own.starts_with(name);
            if (!replaced)
                variables.emplace_back(variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const rlimit limit{limits.fileSizeBytes.value_or(RLIM_INFINITY), limits.fileSizeBytes.value_or(RLIM_INFINITY)};
        const bool limited = limits.fileSizeBytes.has_value();
        m_started = std::chrono::steady_clock::now();
        m_pid = ::fork();
        if (m_pid < 0) {
            ::close(out[0]);
            ::close(out[1]);
            return false;
        }
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            if (limited) {
                // Ignored, a write past the limit fails with EFBIG instead of ending the process.
                ::signal(SIGXFSZ, SIG_IGN);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_reader = std::thread([this, fd = out[0]] {
            char buffer[4096];
            for (;;) {
                const ssize_t got = ::read(fd, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                std::lock_guard lock(m_mutex);
                m_output.append(buffer, static_cast<size_t>(got));
            }
            ::close(fd);
        });
        return true;
    }

    /// What it has written so far.
    std::string output() const
    {
        std::lock_guard lock(m_mutex);
        return m_output;
    }

    /// Waits until a line of its output holds `text`, for at most `seconds`; false when it ended or time ran out.
    bool waitForOutput(const std::string& text, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (output().find(text) != std::string::npos)
                return true;
            if (!running())
                return output().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool running()
    {
        if (m_pid <= 0)
            return false;
        reap(false);
        return m_pid > 0;
    }

    /// Waits for it to end, for at most `seconds`; its exit status (a signal as 128 + its number), or none when it is
    /// still running.
    std::optional<int> wait(double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (running())
            return std::nullopt;
        finishOutput();
        return m_status;
    }

    /// Kills it without warning, as the system does a phone's app, and waits for it to be gone.
    void killHard()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            reap(true);
        }
        finishOutput();
    }

    /// Sends it a signal, as a terminal or a service manager would; it goes on running until it ends by itself.
    void sendSignal(int signal)
    {
        if (m_pid > 0)
            ::kill(m_pid, signal);
    }

    /// Seconds since it was started.
    double age() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count(); }

private:
    void reap(bool block)
    {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
        if (done == m_pid) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            m_pid = -1;
        }
    }

    void finishOutput()
    {
        // The pipe ends when the child and anything it left running have let go of it.
        if (m_reader.joinable())
            m_reader.join();
    }

    pid_t m_pid = -1;
    int m_status = -1;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::string m_output;
};

} // namespace kills
