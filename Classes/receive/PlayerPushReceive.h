// The player push (544): the commander's level, experience, defence and stamina, and the effects on the player.
#pragma once

class DsePlayerPush;

class PlayerPushReceive {
public:
    /// Ignored while the loading scene is shown.
    static void handleResponse(DsePlayerPush& message);
};
