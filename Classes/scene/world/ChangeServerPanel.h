// The short dialog shown while the world map switches to another kingdom.
#pragma once

#include "view/popup/BasePopWindow.h"

class ChangeServerPanel : public engine::Creatable<ChangeServerPanel, BasePopWindow> {
public:
    /// The panel for the kingdom of that id; null when the kingdom list does not hold it.
    static ChangeServerPanel* create(int kingdomId);
    bool init(int kingdomId);
    void onEnter() override;
    void onExit() override;
    /// Closes every popup, this one with them.
    void timeOutAct(float elapsed);
};
