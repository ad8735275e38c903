// A count of the work that runs away from the main thread and has yet to hand its result over: HTTP transfers,
// loads on a worker, connects and downloads. A host that steps the clock waits between frames until it is zero, so
// that a run plays the same way each time; the game itself never waits on it.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class BackgroundWork {
public:
    /// Pending from its making until `done` is called or the last copy goes. Work takes one when it is started (on
    /// the thread that starts it) and lets go once its result is queued for the main thread.
    class Token {
    public:
        Token();
        void done() { m_held.reset(); }

    private:
        struct Held;
        std::shared_ptr<Held> m_held;
    };

    /// How many pieces of work are under way.
    static int pending();

    /// While a host that settles runs a frame, it shuts the gate: work whose effects the main thread would read in
    /// passing (a connect, the game link's traffic, an HTTP transfer) waits at it, so that it happens between frames.
    /// Open unless a host shuts it.
    static void setGateOpen(bool open);
    /// Waits while the gate is shut, or until `giveUp` answers true (asked every millisecond); at once when open.
    static void waitAtGate(const std::function<bool()>& giveUp = {});
    /// The same for work that nothing can call back: it goes on after `seconds` of real time at most, so that a
    /// frame that waits for it cannot wait for ever.
    static void waitAtGateAtMost(double seconds);

    /// A host that settles also has work of one kind run in the order it was started, where the order of the
    /// answers would otherwise be a race (HTTP transfers). Off unless a host turns it on.
    static void setInOrder(bool inOrder);
    static bool inOrder();
};

} // namespace engine
