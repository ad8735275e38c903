// The march push handlers: each applies one march dictionary of a world push to the march table of the world store,
// with the tips, rewards and queue entries of the player's own marches. None keeps state; none does anything without
// a dictionary or without a march id in it.
#pragma once

namespace engine {
class Dictionary;
} // namespace engine

/// A march added or changed (world push 1).
class PushGlobalMarch {
public:
    static void handleResponse(engine::Dictionary* dict);
};

/// A march won at its target (world push 5).
class PushGlobaMarchWin {
public:
    static void handleResponse(engine::Dictionary* dict);
};

/// A march lost at its target (world push 6).
class PushGlobalMarchLose {
public:
    static void handleResponse(engine::Dictionary* dict);
};

/// A march turned back (world push 3).
class PushGlobalMarchCancel {
public:
    static void handleResponse(engine::Dictionary* dict);
};

/// A march's travel shortened (world push 2).
class PushGlobalMarchSpeedUp {
public:
    static void handleResponse(engine::Dictionary* dict);
};

/// Ends a march; reached by no push kind.
class PushDeleteGobalMarch {
public:
    static void handleResponse(engine::Dictionary* dict);
};
