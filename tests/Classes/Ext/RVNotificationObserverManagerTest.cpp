#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A view that records what it is handed.
struct Listener : engine::Ref {
    explicit Listener(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void onEvent(engine::Ref* object)
    {
        const auto* text = dynamic_cast<engine::String*>(object);
        log->push_back(name + ":" + (object ? (text ? text->getString() : "object") : "null"));
    }
    void onOther(engine::Ref* object) { log->push_back(name + ":other"); }
    std::string name;
    std::vector<std::string>* log;
};

class Bus : public ::testing::Test {
protected:
    /// The bus lives for the whole process: the listeners, which die with the test, leave it as they found it.
    void TearDown() override
    {
        RVNotificationObserverManager* shared = RVNotificationObserverManager::sharedNotificationObserverManager();
        for (const Listener* listener : {&a, &b, &c}) {
            for (const char* name : {"evt", "java"}) {
                shared->removeObserver(listener, name);
            }
        }
    }

    RVNotificationObserverManager& bus = *RVNotificationObserverManager::sharedNotificationObserverManager();
    std::vector<std::string> log;
    Listener a{"a", &log};
    Listener b{"b", &log};
    Listener c{"c", &log};
};

TEST_F(Bus, CallsObserversInRegistrationOrderAndKeepsTheFirstHandler)
{
    bus.addObserver(&a, &Listener::onEvent, "evt");
    bus.addObserver(&b, &Listener::onEvent, "evt");
    bus.addObserver(&a, &Listener::onOther, "evt");
    bus.postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:null", "b:null"}));
    EXPECT_TRUE(bus.observerIsExisted(&a, "evt"));
    EXPECT_FALSE(bus.observerIsExisted(&c, "evt"));
}

TEST_F(Bus, BoundObjectsFilterAndFillIn)
{
    engine::RefPtr<engine::String> objectA = engine::String::create("A");
    engine::RefPtr<engine::String> objectB = engine::String::create("B");
    bus.addObserver(&a, &Listener::onEvent, "evt", objectA.get());
    bus.addObserver(&b, &Listener::onEvent, "evt");
    bus.postNotification("evt", objectA.get());
    bus.postNotification("evt", objectB.get());
    bus.postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:A", "b:A", "b:B", "a:A", "b:null"}));
}

TEST_F(Bus, HandlersMayChangeTheObserversWhileAPostRuns)
{
    struct Remover : engine::Ref {
        RVNotificationObserverManager* bus = nullptr;
        std::vector<const void*> targets;
        void onEvent(engine::Ref*)
        {
            for (const void* target : targets) {
                bus->removeObserver(target, "evt");
            }
        }
    };
    Remover remover;
    remover.bus = &bus;
    remover.targets = {&remover, &b};
    bus.addObserver(&a, &Listener::onEvent, "evt");
    bus.addObserver(&remover, &Remover::onEvent, "evt");
    bus.addObserver(&b, &Listener::onEvent, "evt");
    bus.addObserver(&c, &Listener::onEvent, "evt");
    bus.postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:null", "c:null"})) << "a removed observer is not called";
    EXPECT_FALSE(bus.observerIsExisted(&remover, "evt"));
    log.clear();
    bus.postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:null", "c:null"}));
}

TEST_F(Bus, AnObserverAddedDuringAPostIsCalledInIt)
{
    struct Adder : engine::Ref {
        RVNotificationObserverManager* bus = nullptr;
        Listener* late = nullptr;
        void onEvent(engine::Ref*) { bus->addObserver(late, &Listener::onEvent, "evt"); }
    };
    Adder adder;
    adder.bus = &bus;
    adder.late = &c;
    bus.addObserver(&adder, &Adder::onEvent, "evt");
    bus.addObserver(&a, &Listener::onEvent, "evt");
    bus.postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:null", "c:null"}));
    bus.removeObserver(&adder, "evt");
}

TEST_F(Bus, RemovingOrPostingWhatIsNotThereDoesNothing)
{
    bus.removeObserver(&a, "evt");
    bus.postNotification("nobody");
    bus.addObserver(&a, &Listener::onEvent, "evt");
    bus.removeObserver(&b, "evt");
    bus.postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:null"}));
}

TEST_F(Bus, TheJavaSidePostsTextArguments)
{
    bus.addObserver(&a, &Listener::onEvent, "java");
    RVNotificationObserverManager::nativePostNotificationArgs("java", "1");
    RVNotificationObserverManager::nativePostNotification("java");
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:null"}));
}

TEST_F(Bus, ClearingMakesANewEmptyBus)
{
    bus.addObserver(&a, &Listener::onEvent, "evt");
    RVNotificationObserverManager::clearNotificationObserverManager();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("evt");
    EXPECT_TRUE(log.empty());
}

} // namespace
