// The writes in a folder, as they happen: a test waits for the Nth one to kill a process in the middle of its work.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace kills {

class WriteWatch {
public:
    /// Watches the folder and every folder that is or comes to be in it.
    explicit WriteWatch(const std::filesystem::path& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        std::filesystem::create_directories(folder);
        watchTree(folder);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    ~WriteWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool valid() const { return m_fd >= 0; }

    /// Reads what has happened; counts each creation, change, rename into place and finished write of a file.
    /// Answers the count so far.
    int poll()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && event->len > 0) {
                    const auto folder = m_folders.find(event->wd);
                    if (folder != m_folders.end())
                        watchTree(folder->second / event->name);
                } else if (event->mask & kWrites) {
                    ++m_count;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

    /// Waits until `count` writes have happened or `stillGoing` says there will be no more; whether they did.
    bool waitFor(int count, const std::function<bool()>& stillGoing)
    {
        while (poll() < count) {
            if (!stillGoing())
                return poll() >= count;
            std::this_thread::yield();
        }
        return true;
    }

private:
    static constexpr uint32_t kWrites = IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE;

    void watchTree(const std::filesystem::path& folder)
    {
        const int wd = ::inotify_add_watch(m_fd, folder.c_str(), kWrites | IN_ONLYDIR);
        if (wd < 0)
            return;
        m_folders[wd] = folder;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.is_directory(ec))
                watchTree(entry.path());
        }
    }

    int m_fd = -1;
    int m_count = 0;
    std::map<int, std::filesystem::path> m_folders;
};

} // namespace kills
