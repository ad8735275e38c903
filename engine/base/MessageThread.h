// Message queues with handlers, worker threads that drain them, and the main thread's queue.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// An id and an object; who posts decides what the object is.
struct ThreadMessage {
    int id = 0;
    void* object = nullptr;
    /// When set, runs in place of the handlers.
    std::function<void()> closure;
};

/// A queue of messages and the handlers that consume them: a message goes to each handler in turn until one answers
/// true. Posting is thread-safe; draining runs on the owning thread.
class MessageQueue {
public:
    using Handler = std::function<bool(const ThreadMessage&)>;

    void post(ThreadMessage message);
    void post(std::function<void()> closure);
    /// Handlers are known by their key; adding one again replaces its function.
    void addHandler(const void* key, Handler handler);
    template <class T>
    void addHandler(T* target, bool (T::*handler)(const ThreadMessage&))
    {
        addHandler(target, [target, handler](const ThreadMessage& m) { return (target->*handler)(m); });
    }
    void removeHandler(const void* key);
    /// Runs what was queued when the drain began; messages posted meanwhile wait for the next drain.
    /// Answers how many were handled.
    size_t drain();
    /// Waits for a message or for `stop`; answers false when stopped.
    bool waitAndHandleOne();
    /// Waits at most `limit` for a message; answers whether one was handled.
    bool waitAndHandleOne(std::chrono::milliseconds limit);
    void stop();
    size_t pending() const;

private:
    bool handle(const ThreadMessage& message);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<ThreadMessage> m_messages;
    std::vector<std::pair<const void*, Handler>> m_handlers;
    bool m_stopped = false;
};

/// A thread with its own queue; messages are handled one at a time in posting order.
class MessageThread {
public:
    explicit MessageThread(std::string name = {});
    ~MessageThread();
    MessageThread(const MessageThread&) = delete;
    MessageThread& operator=(const MessageThread&) = delete;

    MessageQueue& queue() { return m_queue; }
    void post(ThreadMessage message) { m_queue.post(std::move(message)); }
    void post(std::function<void()> closure) { m_queue.post(std::move(closure)); }
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
    MessageQueue m_queue;
    std::thread m_thread;
};

/// The queue that the director drains once per frame on the main thread.
MessageQueue& mainThreadQueue();
/// Runs the closure on the main thread at the next drain, never at once.
void runOnMainThread(std::function<void()> closure);
bool isMainThread();
/// Declares the calling thread to be the main thread (the first caller of `mainThreadQueue` is, by default).
void setMainThread();

} // namespace engine
