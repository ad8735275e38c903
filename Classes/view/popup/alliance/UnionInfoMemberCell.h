// One member's card in the members window: portrait, name, power and, for the player's own alliance, online or how
// long ago the member was last seen. A tap opens the actions on the member, or in the move-invitation list offers to
// invite the member to move next to the chosen tile.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"
#include "view/popup/alliance/MemberCardNodes.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string_view>

namespace engine {
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;

class UnionInfoMemberCell : public engine::Node,
                            public LayoutBinder,
                            public engine::TouchDelegate,
                            private MemberCardNodes {
public:
    static constexpr std::string_view kLayout = "UnionInfoMemberItemEx";
    static constexpr int kTouchPriority = 3;
    static constexpr float kTapTravel = 30;
    static constexpr float kPortraitScale = 0.64F;

    UnionInfoMemberCell();
    ~UnionInfoMemberCell() override;
    static UnionInfoMemberCell* create(int32_t openMode);
    bool init();
    void onEnter() override;
    void onExit() override;

    void updateData(UnionInfoMember* record);
    /// Sends the move-city invitation for the member shown.
    void inviteMoveCity();
    /// True shows the left marker and hides the right one; false the reverse.
    void setLOrRMemberHandle(bool left);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    UnionInfoMember* getMember() const { return m_member; }
    engine::Node* getHeadIcon() const { return m_headIcon; }
    engine::LabelTTF* getNameText() const { return m_nameTxt; }
    RVLabel* getPowerValue() const { return m_powerValue; }
    RVLabel* getPowerText() const { return m_powerTxt; }
    RVLabel* getOnlineLabel() const { return m_onlineLabel; }
    RVLabel* getOfflineLabel() const { return m_offlineLabel; }
    engine::Node* getClickNode() const { return m_clickNode1; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// The record shown; the window's lists hold it too.
    SafeObject<UnionInfoMember> m_member;
    engine::Vec2 m_touchStart;
    int32_t m_openMode = 0;
};
