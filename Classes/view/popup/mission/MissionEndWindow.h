// Announces one finished quest by name: one button claims its reward and closes, the other only closes; either way
// the quest's tutorial step, if it has one, starts after the close.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
}

class MissionEndWindow : public engine::Creatable<MissionEndWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "AchieveFinishView";
    /// The HUD's frame while the window shows.
    static constexpr int kHudPopupType = 2;

    MissionEndWindow();
    ~MissionEndWindow() override;

    bool init(const std::string& questId);
    void onEnter() override;

    void keypressedBtnOk(engine::Ref* sender, engine::ControlEvent event);
    void keypressedBtnCancel(engine::Ref* sender, engine::ControlEvent event);
    /// Closes the window and starts the quest's tutorial step.
    void onCloseHandleType2();

    const std::string& getQuestId() const { return m_questId; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void reportMissingMembers() const;

    std::string m_questId;
    SafeObject<engine::Node> m_root;
    SafeObject<engine::ControlButton> m_btnOk;
    SafeObject<engine::ControlButton> m_btnCancel;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_descTxt;
};
