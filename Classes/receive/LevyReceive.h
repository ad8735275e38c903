// The troop levy's reply (525), kept by the levy controller for its windows.
#pragma once

class DseConscrip;

class LevyReceive {
public:
    static void handleResponseLevy(DseConscrip& message);
};
