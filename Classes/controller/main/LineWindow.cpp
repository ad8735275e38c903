#include "controller/main/LineWindow.h"

#include "engine/base/MessageThread.h"

#include <atomic>
#include <latch>

namespace {

/// Only the main thread posts, so the rotation needs no lock.
unsigned g_rotation = 0;
/// The pool once made, for `stopWorkers`, which must not make one.
std::atomic<LineWindow*> g_pool = nullptr;

bool isPoolMessage(int id)
{
    return id == LineWindow::kWorkerMessage || id == LineWindow::kNetMessage || id == LineWindow::kMainMessage;
}

} // namespace

LineWindow* LineWindow::getCasee()
{
    // Lives for the run and is never destroyed: the process's end must not wait on a worker's call.
    static LineWindow* const pool = [] {
        auto* made = new LineWindow();
        g_pool = made;
        return made;
    }();
    return pool;
}

void LineWindow::stopWorkers()
{
    if (LineWindow* pool = g_pool.load())
        pool->joinWorkers();
}

LineWindow::LineWindow()
{
    startWorkers();
    engine::mainThreadQueue().addHandler(this, &LineWindow::threadHandleMsg);
}

void LineWindow::startWorkers()
{
    for (int i = 0; i < kThreadCount; ++i) {
        auto thread = std::make_unique<engine::MessageThread>();
        thread->queue().addHandler(this, &LineWindow::threadHandleMsg);
        m_threads.push_back(std::move(thread));
    }
}

void LineWindow::joinWorkers()
{
    if (m_threads.empty())
        return;
    // A worker takes its messages in posting order, so once it has reached this mark every call posted to it before
    // has run: none is dropped with what it was handed. Only then is the thread told to end.
    std::latch reached(kThreadCount);
    for (const std::unique_ptr<engine::MessageThread>& thread : m_threads)
        thread->post([&reached] { reached.count_down(); });
    reached.wait();
    for (std::unique_ptr<engine::MessageThread>& thread : m_threads) {
        thread->queue().removeHandler(this);
        thread.reset();
    }
    m_threads.clear();
}

LineWindow::~LineWindow()
{
    joinWorkers();
    engine::mainThreadQueue().removeHandler(this);
}

int LineWindow::nextWorkerIndex()
{
    return int(g_rotation % kWorkerCount);
}

void LineWindow::postToWorker(std::unique_ptr<LineCaller> caller)
{
    const int index = nextWorkerIndex();
    ++g_rotation;
    postTo(index, kWorkerMessage, std::move(caller));
}

void LineWindow::postTo(int thread, int id, std::unique_ptr<LineCaller> caller)
{
    // Under way until the worker has run the call, and with it queued what it hands to the main thread.
    caller->work = engine::BackgroundWork::Token();
    engine::ThreadMessage message;
    message.id = id;
    message.object = caller.release();
    if (m_threads.empty())
        startWorkers();
    m_threads[size_t(thread)]->post(std::move(message));
}

void LineWindow::postToMain(std::unique_ptr<LineCaller> caller)
{
    engine::ThreadMessage message;
    message.id = kMainMessage;
    message.object = caller.release();
    engine::mainThreadQueue().post(std::move(message));
}

bool LineWindow::threadHandleMsg(const engine::ThreadMessage& message)
{
    // The main thread's queue is shared with others: only the pool's own messages carry a call.
    if (!isPoolMessage(message.id)) {
        return false;
    }
    const std::unique_ptr<LineCaller> caller(static_cast<LineCaller*>(message.object));
    if (caller && caller->target && caller->selector) {
        caller->selector(caller->object);
    }
    return true;
}
