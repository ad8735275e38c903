// A debug hook of the world map's camera: a press of two to four seconds opens a test window. Off in this game.
#pragma once

class ClickDebugController {
public:
    /// The hook's switch; nothing in the game turns it on.
    static inline bool isOpen = false;
    /// The world time at the start of the press.
    static inline int d_time = 0;

    static void delayClickTestBegin();
    static void delayClickTestEnd();
    static void delayClickDo(int seconds);
    /// low < value < high.
    static bool among(int value, int low, int high) { return low < value && value < high; }
};
