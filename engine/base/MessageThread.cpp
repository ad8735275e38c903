/*
 * Passes work between threads through locked queues. `post` appends a message and wakes a waiter;
 * the owning thread takes messages from the front, in a batch with `drain` or singly with
 * `waitAndHandleOne`, and `handle` runs the closure or offers the message to the handlers.
 * Callbacks run with the lock released, so they may post and may add or remove handlers. A
 * MessageThread loops on its queue until `stop`, while the main thread's queue has no loop here
 * and relies on its owner to empty it.
 */
#include "engine/base/MessageThread.h"

#include <algorithm>
#include <atomic>

namespace engine {

void MessageQueue::post(ThreadMessage message)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
    }
    m_wake.notify_one();
}

void MessageQueue::post(std::function<void()> closure)
{
    ThreadMessage message;
    message.closure = std::move(closure);
    post(std::move(message));
}

void MessageQueue::addHandler(const void* key, Handler handler)
{
    std::lock_guard lock(m_mutex);
    for (auto& [k, h] : m_handlers) {
        if (k == key) {
            // Replaced in place, so the handler keeps its turn in the order.
            h = std::move(handler);
            return;
        }
    }
    m_handlers.emplace_back(key, std::move(handler));
}

void MessageQueue::removeHandler(const void* key)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_handlers, [key](const auto& entry) { return entry.first == key; });
}

bool MessageQueue::handle(const ThreadMessage& message)
{
    if (message.closure) {
        message.closure();
        return true;
    }
    // A copy: a handler may add or remove handlers.
    std::vector<std::pair<const void*, Handler>> handlers;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_handlers;
    }
    // A handler removed during this loop is still in the copy and may yet be called.
    for (const auto& [key, handler] : handlers)
        if (handler(message))
            return true;
    return false;
}

size_t MessageQueue::drain()
{
    size_t count = 0;
    {
        std::lock_guard lock(m_mutex);
        count = m_messages.size();
    }
    // Only what was queued when the drain began: a message posted meanwhile waits for the next drain.
    for (size_t i = 0; i < count; ++i) {
        ThreadMessage message;
        {
            std::lock_guard lock(m_mutex);
            // A handler may itself drain: with three messages queued, a nested drain by the first
            // takes the other two, and this one answers 1.
            if (m_messages.empty())
                return i;
            message = std::move(m_messages.front());
            m_messages.pop_front();
        }
        handle(message);
    }
    return count;
}

bool MessageQueue::waitAndHandleOne()
{
    ThreadMessage message;
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopped || !m_messages.empty(); });
        // Stopping wins over waiting messages, which stay in the queue unhandled.
        if (m_stopped)
            return false;
        message = std::move(m_messages.front());
        m_messages.pop_front();
    }
    handle(message);
    return true;
}

bool MessageQueue::waitAndHandleOne(std::chrono::milliseconds limit)
{
    ThreadMessage message;
    {
        std::unique_lock lock(m_mutex);
        // A timeout and a stop both answer false, so the caller cannot tell them apart.
        if (!m_wake.wait_for(lock, limit, [this] { return m_stopped || !m_messages.empty(); }) || m_stopped)
            return false;
        message = std::move(m_messages.front());
        m_messages.pop_front();
    }
    handle(message);
    return true;
}

void MessageQueue::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_wake.notify_all();
}

size_t MessageQueue::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

// The thread starts running inside the initialiser list, so `m_queue` has to stay declared before
// `m_thread`.
MessageThread::MessageThread(std::string name)
    : m_name(std::move(name)), m_thread([this] {
          while (m_queue.waitAndHandleOne()) {
          }
      })
{
}

MessageThread::~MessageThread()
{
    // Without the stop first, the join would wait for ever on an idle queue.
    m_queue.stop();
    if (m_thread.joinable())
        m_thread.join();
}

namespace {
std::atomic<std::thread::id>& mainThreadId()
{
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
} // namespace

MessageQueue& mainThreadQueue()
{
    static MessageQueue* queue = [] {
        // Called for its effect: the first use records the calling thread as the main one.
        mainThreadId();
        // Never destroyed: workers may post to it until the process ends.
        return new MessageQueue();
    }();
    return *queue;
}

void runOnMainThread(std::function<void()> closure)
{
    mainThreadQueue().post(std::move(closure));
}

bool isMainThread()
{
    return mainThreadId().load() == std::this_thread::get_id();
}

void setMainThread()
{
    mainThreadId().store(std::this_thread::get_id());
}

} // namespace engine
