/*
 * Follows messages and notifications from the sender to those who receive them. Queued messages
 * wait until drain() runs them on the calling thread, a MessageThread runs its own in the
 * background, and the notification center calls its observers within postNotification(). The main
 * queue and the center are shared by the whole process, so tests empty the one first and take
 * their observers out of the other.
 */
#include "engine/base/Integer.h"
#include "engine/base/MessageThread.h"
#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <future>

namespace engine {
namespace {

TEST(MessageQueue, TheFirstHandlerThatAnswersTrueConsumesTheMessage)
{
    MessageQueue queue;
    std::vector<std::string> seen;
    int a = 0, b = 0;
    // This handler consumes only message 1, so message 2 passes on to b, which gives a1, a2, b2.
    queue.addHandler(&a, [&](const ThreadMessage& m) {
        seen.push_back("a" + std::to_string(m.id));
        return m.id == 1;
    });
    queue.addHandler(&b, [&](const ThreadMessage& m) {
        seen.push_back("b" + std::to_string(m.id));
        return true;
    });
    queue.post(ThreadMessage{1, nullptr, {}});
    queue.post(ThreadMessage{2, nullptr, {}});
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2"}));
    queue.removeHandler(&a);
    queue.removeHandler(&seen); // a stranger: nothing happens
    queue.post(ThreadMessage{3, nullptr, {}});
    queue.drain();
    EXPECT_EQ(seen.back(), "b3");
}

TEST(MessageQueue, AMessagePostedDuringADrainWaitsForTheNext)
{
    MessageQueue& main = mainThreadQueue();
    main.drain();
    int runs = 0;
    runOnMainThread([&] {
        ++runs;
        // Posted while the first drain is still running, this task must wait for the second one;
        // otherwise a task that reposts itself would keep a drain from ending.
        runOnMainThread([&] { ++runs; });
    });
    EXPECT_EQ(runs, 0) << "never at once, even from the main thread";
    main.drain();
    EXPECT_EQ(runs, 1);
    main.drain();
    EXPECT_EQ(runs, 2);
}

TEST(MessageThread, RunsItsMessagesInPostingOrderOneAtATime)
{
    MessageThread worker("worker");
    std::vector<int> order;
    std::promise<void> done;
    for (int i = 0; i < 5; ++i)
        worker.post([&order, i] { order.push_back(i); });
    worker.post([&] { done.set_value(); });
    // The promise is fulfilled by the last message posted, so all five numbers are in place once
    // the wait ends and order can be read without a lock.
    done.get_future().wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

struct Listener : Ref {
    std::vector<int> heard;
    void onPing(Ref* object)
    {
        heard.push_back(object ? static_cast<Integer*>(object)->getValue() : -1);
        NotificationCenter::getInstance().removeObserver(this, "ping");
        release(); // it owned itself
    }
};

TEST(NotificationCenter, AnObserverMayRemoveAndReleaseItselfInsideItsOwnCall)
{
    AutoreleasePool pool;
    auto& center = NotificationCenter::getInstance();
    auto* listener = new Listener();
    // The second reference keeps the listener alive for the checks: the count is 2 here and 1
    // after onPing releases it.
    RefPtr<Listener> watch(listener);
    center.addObserver(listener, &Listener::onPing, "ping");
    center.addObserver(listener, &Listener::onPing, "ping"); // the second is ignored
    std::vector<std::string> others;
    Ref other;
    center.addObserver(&other, "ping", [&](Ref*) { others.push_back("other"); });
    center.postNotification("ping", Integer::create(7));
    center.postNotification("ping", Integer::create(8));
    EXPECT_EQ(watch->heard, (std::vector<int>{7}));
    EXPECT_EQ(watch->getReferenceCount(), 1u);
    EXPECT_EQ(others.size(), 2u);
    // The observer refers to locals of this test, so it has to leave the shared center before they
    // go.
    EXPECT_EQ(center.removeAllObservers(&other), 1);
    EXPECT_EQ(center.removeAllObservers(&other), 0);
}

TEST(NotificationCenter, ASenderFilterPassesOnlyThatSender)
{
    auto& center = NotificationCenter::getInstance();
    Ref owner, mine, theirs;
    int calls = 0;
    center.addObserver(
        &owner, "changed", [&](Ref*) { ++calls; }, &mine);
    center.postNotification("changed", &theirs);
    center.postNotification("changed", &mine);
    EXPECT_EQ(calls, 1);
    center.removeAllObservers(&owner);
}

} // namespace
} // namespace engine
