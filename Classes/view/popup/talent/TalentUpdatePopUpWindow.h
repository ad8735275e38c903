// One talent of the player's talent tree: its level against its maximum, its effect now and at the next level, why
// it cannot be raised, and the raise by one talent point.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

class TalentUpdatePopUpWindow : public engine::Creatable<TalentUpdatePopUpWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "TalentUpdateLayout";
    /// The upgrade states of `checkCanUpdate`.
    enum UpdateState { kCanUpdate = 0, kLocked = 1, kAtMaximum = 2, kNoPoints = 3 };

    TalentUpdatePopUpWindow();
    ~TalentUpdatePopUpWindow() override;

    bool init(int talentId);
    void onEnter() override;

    void refreshTalentUpdateView(engine::Ref* object);
    int checkCanUpdate() const;
    void dealClickClose();
    void dealClickUpdate();

    engine::ControlButton* getUpdateButton() const { return m_updateBtn; }
    RVLabel* getHintLabel() const { return m_hintText; }
    RVLabel* getCurrentLabel() const { return m_curNumLabel; }
    RVLabel* getNextLabel() const { return m_nextNumLabel; }
    engine::Node* getPictureNode() const { return m_picContainer; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_talentId = 0;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_descriptionText;
    SafeObject<engine::Node> m_picContainer;
    SafeObject<engine::Node> m_lvNode;
    SafeObject<RVLabel> m_levelText;
    SafeObject<RVLabel> m_maxLvLabel;
    SafeObject<engine::Sprite> m_lockSpr;
    SafeObject<engine::Node> m_effectNode;
    SafeObject<engine::Node> m_effectNextNode;
    SafeObject<RVLabel> m_curNumLabel;
    SafeObject<RVLabel> m_nextNumLabel;
    SafeObject<RVLabel> m_hintText;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_updateBtn;
};
