// A pool of five worker threads, and calls posted to the main thread's queue. A call names a target, a member
// function of the target taking one object, and the object; neither is retained, so the caller keeps both alive
// until the call has run. The game stops the workers on its way out; a later call starts them again.
#pragma once

#include "engine/base/BackgroundWork.h"
#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class MessageThread;
struct ThreadMessage;
} // namespace engine

class LineWindow : public engine::Ref {
public:
    /// The message ids of the three kinds of call.
    static constexpr int kWorkerMessage = 200;
    static constexpr int kNetMessage = 400;
    static constexpr int kMainMessage = 800;
    static constexpr int kThreadCount = 5;
    /// `runInNewThread` rotates over the first four threads; the last is `runInNetThread`'s.
    static constexpr int kWorkerCount = 4;
    static constexpr int kNetThread = 4;

    /// One call, made for each post and deleted by the handler that runs it.
    struct LineCaller {
        engine::Ref* object = nullptr;
        /// The target's member function, bound; may be empty.
        std::function<void(engine::Ref*)> selector;
        /// Only tested for null: the selector already holds the target.
        const void* target = nullptr;
        /// Held by a call to a worker (not by one to the main thread) until it has run.
        std::optional<engine::BackgroundWork::Token> work;
    };

    static LineWindow* getCasee();
    ~LineWindow() override;

    /// Lets each worker finish the calls already posted to it, then ends and joins the five threads. Does nothing
    /// when no pool was made. Called from the main thread, as the posts are.
    static void stopWorkers();

    template <class T>
    void runInNewThread(T* target, void (T::*selector)(engine::Ref*), engine::Ref* object)
    {
        postToWorker(makeCaller(target, selector, object));
    }
    template <class T>
    void runInNetThread(T* target, void (T::*selector)(engine::Ref*), engine::Ref* object)
    {
        postTo(kNetThread, kNetMessage, makeCaller(target, selector, object));
    }
    template <class T>
    void runInMainThread(T* target, void (T::*selector)(engine::Ref*), engine::Ref* object)
    {
        postToMain(makeCaller(target, selector, object));
    }

    /// Runs the message's call, if it has a target and a function, and deletes it.
    bool threadHandleMsg(const engine::ThreadMessage& message);

    /// The thread that the next `runInNewThread` goes to.
    static int nextWorkerIndex();

private:
    LineWindow();

    void startWorkers();
    void joinWorkers();

    template <class T>
    static std::unique_ptr<LineCaller> makeCaller(T* target, void (T::*selector)(engine::Ref*), engine::Ref* object)
    {
        auto caller = std::make_unique<LineCaller>();
        caller->object = object;
        caller->target = target;
        if (target && selector) {
            caller->selector = [target, selector](engine::Ref* argument) { (target->*selector)(argument); };
        }
        return caller;
    }
    void postToWorker(std::unique_ptr<LineCaller> caller);
    void postTo(int thread, int id, std::unique_ptr<LineCaller> caller);
    void postToMain(std::unique_ptr<LineCaller> caller);

    std::vector<std::unique_ptr<engine::MessageThread>> m_threads;
};
