// The actions on one alliance member over the member list: portrait, name, power and rank badge, the action slots
// that the player's rank allows towards the member's (accept or refuse an application, invite to move the city,
// promote, demote, expel, hand over or take over the leadership) and four fixed buttons: mail, profile,
// reinforcements and trade.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class LabelTTF;
class Sprite;
} // namespace engine
class RVLabel;

/// The action of a slot.
enum UnionButtonState : int32_t {
    UNION_BUTTON_HAND_OVER = 3,
    UNION_BUTTON_PROMOTE = 4,
    UNION_BUTTON_DEMOTE = 5,
    UNION_BUTTON_EXPEL = 6,
    UNION_BUTTON_ACCEPT = 7,
    UNION_BUTTON_REFUSE = 8,
    UNION_BUTTON_REPLACE = 9,
    UNION_BUTTON_INVITE_MOVE = 12,
};

class UnionManagerFunWindow : public engine::Creatable<UnionManagerFunWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionManagerFunWindow";
    static constexpr int kSlotCount = 10;
    /// Slots 1 to 8 are hidden before each choice.
    static constexpr int kChoosableSlots = 8;
    /// The touch area inside every slot.
    static constexpr int kSlotTouchTag = 88;
    static constexpr int kTouchPriority = 1;
    static constexpr int kShadeOpacity = 220;
    static constexpr float kCloseDelay = 0.12F;
    /// A leader away this long may be replaced.
    static constexpr int32_t kReplaceDays = 7;

    UnionManagerFunWindow();
    ~UnionManagerFunWindow() override;

    /// The point and the flag change nothing.
    static UnionManagerFunWindow* create(UnionInfoMember* member, engine::Vec2 point, bool flag);
    bool init();
    void onEnter() override;
    void onExit() override;

    void refreshPages();
    void setButtonStateHandle(engine::Node* slot, UnionButtonState code);
    void playFadeInAct(engine::Ref* unused);
    void playFadeOutAct();
    void playFadeOutFinishBack(float dt);
    void asyDelayLoadHandle(engine::Ref* unused);
    void getPlayerInfoCallBack(engine::Ref* object);
    void changeRankCallBack(engine::Ref* object);
    void onClickConfirm();
    void onClickCancel();

    // --- ranks, expulsion and applications -------------------------------------------------------------------------
    void upRankFunHandle();
    void downRankFunHandle();
    void kickOutFunHandle();
    void addParticleHandle(bool unused);

    // --- leadership, move invitation and the fixed buttons ---------------------------------------------------------
    void leaderTransFunHandle();
    void replaceLeaderFunHandle();
    void inviteMoveHandle();
    void leaderTransSuccessBack(engine::Ref* unused);
    void replaceSuccessBack(engine::Ref* object);
    void onMailClickHandle();
    void onCheckClickHandle();
    void onSoldierClickHandle();
    void onTradeClickHandle();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// Runs the action of a code as a touch of its slot would.
    void runSlotAction(UnionButtonState code);

    UnionInfoMember* getMember() const { return m_member; }
    const std::vector<UnionButtonState>& getSlotActions() const { return m_slotActions; }
    const std::vector<engine::Node*>& getSlotNodes() const { return m_slotNodes; }
    engine::Node* getSlot(int number) const { return m_node[static_cast<size_t>(number - 1)]; }
    engine::Node* getSlotIcon(int number) const { return m_btnNode[static_cast<size_t>(number - 1)]; }
    RVLabel* getSlotCaption(int number) const { return m_nameText[static_cast<size_t>(number - 1)]; }
    engine::ControlButton* getTradeButton() const { return m_tradeBtn; }
    engine::ControlButton* getSoldierButton() const { return m_soldierBtn; }
    engine::ControlButton* getMailButton() const { return m_mailBtn; }
    engine::ControlButton* getCheckButton() const { return m_checkBtn; }
    engine::Sprite* getRankUp() const { return m_rankUp; }
    engine::Sprite* getRankDown() const { return m_rankDown; }
    engine::Node* getClickNode() const { return m_clickNode; }
    engine::Node* getIcon() const { return m_icon; }
    RVLabel* getPowerLabel() const { return m_powerValueLabel; }
    bool isClosing() const { return m_closing; }
    int32_t getRequestedOldRank() const { return m_requestedOldRank; }
    int32_t getRequestedNewRank() const { return m_requestedNewRank; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void placeSlot(int number, UnionButtonState code, bool shown = true);
    void setBadges(int32_t upRank, int32_t downRank);
    /// Asks before a promotion or demotion to the new rank.
    void confirmRankChange(int32_t newRank, void (UnionManagerFunWindow::*yes)());
    void requestRankChange(int32_t step);
    void closeSelf();

    SafeObject<engine::Node> m_icon;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::LabelTTF> m_nameTxt;
    std::array<SafeObject<engine::Node>, kSlotCount> m_node;
    std::array<SafeObject<engine::Node>, kSlotCount> m_btnNode;
    std::array<SafeObject<RVLabel>, kSlotCount> m_nameText;
    std::array<SafeObject<engine::Node>, kSlotCount> m_nodeClick;
    SafeObject<engine::Node> m_parNode;
    SafeObject<engine::Node> m_parNode2;
    SafeObject<engine::Sprite> m_rankUp;
    SafeObject<engine::Sprite> m_rankDown;
    SafeObject<engine::Sprite> m_portrait;
    SafeObject<engine::Node> m_rankNameNode;
    SafeObject<RVLabel> m_leaderLabel;
    SafeObject<RVLabel> m_powerValueLabel;
    SafeObject<engine::Node> m_powerNode;
    SafeObject<engine::Sprite> m_powerIconSpr;
    SafeObject<engine::ControlButton> m_mailBtn;
    SafeObject<engine::ControlButton> m_checkBtn;
    SafeObject<engine::ControlButton> m_soldierBtn;
    SafeObject<engine::ControlButton> m_tradeBtn;

    /// The member shown, held for as long as the window lives: the list may rebuild its records meanwhile.
    SafeObject<UnionInfoMember> m_member;
    std::vector<engine::Node*> m_slotNodes;
    std::vector<UnionButtonState> m_slotActions;
    std::vector<engine::Node*> m_particleBatches;
    bool m_closing = false;
    int32_t m_requestedOldRank = 0;
    int32_t m_requestedNewRank = 0;
    /// The chat line of the last requested rank change, sent once the server confirms that change.
    std::string m_pendingAnnouncement;
};
