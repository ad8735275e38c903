// The member action window: creation, layout, the header and the choice of action slots, the touches and closing.
// The actions behind the slots and buttons are in UnionManagerFunActions.cpp.
#include "view/popup/alliance/UnionManagerFunWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "engine/actions/ActionInstant.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"

#include <string>

namespace {

// Builds the popup for one alliance member and routes its touches. create stores the member before
// init, which loads the layout, sets the texts and reaches refreshPages through playFadeInAct; the
// portrait follows once the sheet requested in onEnter has loaded. refreshPages compares the
// player's id, alliance and rank with the member's and, through placeSlot, fills two parallel
// lists, m_slotNodes and m_slotActions. onTouchEnded finds the touched slot in the first and
// passes the code at the same index in the second to runSlotAction. A tap outside m_clickNode
// closes the window after a short delay, during which m_closing blocks further touches.
constexpr int kWorldScene = 11;
constexpr const char* kWorldSheet = "SJDT/SJ_DT_%d.plist";
constexpr int kWorldSheetIndex = 2;
constexpr const char* kPortraitSheet = "Zpv_General/Zpv_General_%d.plist";
/// Portrait indexes from here on lie five sheets lower.
constexpr int kPortraitSheetSplit = 11;
constexpr int kPortraitSheetShift = 5;
constexpr float kPowerGap = 20;

struct SlotLook {
    UnionButtonState code;
    const char* icon;
    const char* caption;
};

// A new action needs a row here as well as a case in runSlotAction; without the row placeSlot
// leaves its slot out.
constexpr SlotLook kLooks[] = {
    {UNION_BUTTON_HAND_OVER, "icon_durodedo_change.png", "230310"},
    {UNION_BUTTON_PROMOTE, "icon_durodedo_up.png", "230315"},
    {UNION_BUTTON_DEMOTE, "icon_durodedo_down.png", "230316"},
    {UNION_BUTTON_EXPEL, "icon_durodedo_T.png", "230317"},
    {UNION_BUTTON_ACCEPT, "icon_durodedo_yes.png", "230448"},
    {UNION_BUTTON_REFUSE, "icon_durodedo_no.png", "230449"},
    {UNION_BUTTON_REPLACE, "icon_durodedo_replace.png", "230311"},
    {UNION_BUTTON_INVITE_MOVE, "icon_durodedo_qiancheng.png", "230670"},
};

// Returns a pointer into the constant table, so the caller neither frees it nor has to worry about
// its lifetime; null means the code has no row.
const SlotLook* lookOf(UnionButtonState code)
{
    for (const SlotLook& look : kLooks) {
        if (look.code == code) {
            return &look;
        }
    }
    return nullptr;
}

// Rank 3 gives "icon_Alliance_03.png". The 0 is fixed text, not padding, so the pattern suits
// one-digit ranks.
std::string badgeFrame(int32_t rank)
{
    return "icon_Alliance_0" + std::to_string(rank) + ".png";
}

} // namespace

// Constructor and destructor are defined here, where the label and sprite classes that the header
// merely forward-declares are complete for the SafeObject members.
UnionManagerFunWindow::UnionManagerFunWindow() = default;
UnionManagerFunWindow::~UnionManagerFunWindow() = default;

UnionManagerFunWindow* UnionManagerFunWindow::create(UnionInfoMember* member, engine::Vec2 /*point*/, bool /*flag*/)
{
    auto* window = new UnionManagerFunWindow();
    // Set before init, which already reads the member for the badges and the first refreshPages.
    window->m_member = member;
    if (!window->init()) {
        // autorelease has not been called yet at this point, so a failed window is deleted
        // directly.
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool UnionManagerFunWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(kShadeOpacity);
    // Outside this scene the window loads the sheet itself and registers the matching release for
    // its cleanup. Both calls sit under one condition, so a sheet the window did not load is not
    // released by it.
    if (SceneNewManager::getInstance()->getCurrentSceneId() != kWorldScene) {
        RVReloadRes::do_resource_by_path_index(kWorldSheet, kWorldSheetIndex, true);
        setCleanupFunction([] { RVReloadRes::do_resource_by_path_index(kWorldSheet, kWorldSheetIndex, false); });
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_leaderLabel) {
        m_leaderLabel->setString(langText("200277"));
    }
    RVUsualMeths::setButtonLabelStr(m_mailBtn, langText("230402"));
    RVUsualMeths::setButtonLabelStr(m_tradeBtn, langText("230504"));
    RVUsualMeths::setButtonLabelStr(m_soldierBtn, langText("200169"));
    RVUsualMeths::setButtonLabelStr(m_checkBtn, langText("230117"));
    // Both badges start hidden; setBadges swaps their pictures without making them visible.
    if (m_rankUp) {
        m_rankUp->setVisible(false);
    }
    if (m_rankDown) {
        m_rankDown->setVisible(false);
    }
    for (int i = 0; i < kChoosableSlots; ++i) {
        if (m_node[static_cast<size_t>(i)]) {
            m_node[static_cast<size_t>(i)]->setVisible(false);
        }
    }
    // Rank 0 is an applicant and gets no badge picture. Otherwise both badges start at the present
    // rank, as no change has happened yet.
    if (m_member && m_member->getRank() > 0) {
        setBadges(m_member->getRank(), m_member->getRank());
    }
    // Comes after the layout is loaded, because refreshPages fills the bound labels and slots.
    playFadeInAct(nullptr);
    m_closing = false;
    return true;
}

void UnionManagerFunWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_icon", m_icon);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_nameTxt", m_nameTxt);
    for (size_t i = 0; i < kSlotCount; ++i) {
        // Layout names count from 1 and the arrays from 0: "m_node1" is bound to m_node[0] and
        // "m_node10" to m_node[9].
        const std::string number = std::to_string(i + 1);
        bind.member("m_node" + number, m_node[i]);
        bind.member("m_btnNode" + number, m_btnNode[i]);
        bind.member("m_nameText" + number, m_nameText[i]);
        bind.member("m_nodeClick" + number, m_nodeClick[i]);
    }
    bind.member("m_parNode", m_parNode);
    bind.member("m_parNode2", m_parNode2);
    bind.member("m_rankUp", m_rankUp);
    bind.member("m_rankDown", m_rankDown);
    bind.member("m_rankNameNode", m_rankNameNode);
    bind.member("m_leaderLabel", m_leaderLabel);
    bind.member("m_powerValueLabel", m_powerValueLabel);
    bind.member("m_powerNode", m_powerNode);
    bind.member("m_powerIconSpr", m_powerIconSpr);
    bind.member("m_mailBtn", m_mailBtn);
    bind.member("m_checkBtn", m_checkBtn);
    bind.member("m_soldierBtn", m_soldierBtn);
    bind.member("m_tradeBtn", m_tradeBtn);
    bind.handler("onClickConfirm", this, &UnionManagerFunWindow::onClickConfirm);
    bind.handler("onClickCancel", this, &UnionManagerFunWindow::onClickCancel);
    bind.handler("onMailClick", this, &UnionManagerFunWindow::onMailClickHandle);
    bind.handler("onCheckClick", this, &UnionManagerFunWindow::onCheckClickHandle);
    bind.handler("onSoldierClick", this, &UnionManagerFunWindow::onSoldierClickHandle);
    bind.handler("onTradeClick", this, &UnionManagerFunWindow::onTradeClickHandle);
}

void UnionManagerFunWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (m_member) {
        const int32_t index = m_member->getPicIndex();
        // The portrait is drawn in the callback, since its frame comes from a sheet that may still
        // be loading. Sheet choice by index: 10 loads sheet 10, 11 loads sheet 6 and 12 loads
        // sheet 7.
        RVReloadRes::do_load_resource_async(
            kPortraitSheet, engine::CallFuncO::create(this, &UnionManagerFunWindow::asyDelayLoadHandle, nullptr),
            index < kPortraitSheetSplit ? index : index - kPortraitSheetShift);
    }
    observeUntilExit("msg_alliance_data_change", &UnionManagerFunWindow::changeRankCallBack);
    observeUntilExit("msg_union_open_player_info", &UnionManagerFunWindow::getPlayerInfoCallBack);
    claimTouches(kTouchPriority, true);
}

void UnionManagerFunWindow::onExit()
{
    // The base class leaves first, so listeners hear of the closing after its exit work is done.
    BasePopWindow::onExit();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_alert_alliance_view_close", nullptr);
}

void UnionManagerFunWindow::asyDelayLoadHandle(engine::Ref* /*unused*/)
{
    if (!m_icon || !m_member) {
        return;
    }
    // Emptied first, so that entering the window again replaces the portrait instead of stacking a
    // second one.
    m_icon->removeAllChildrenWithCleanup(true);
    std::string name = RVUsualMeths::getPicByIndex(m_member->getPicIndex(), false);
    // An empty name or "0" means no usable portrait, so a fixed default takes its place.
    if (name.empty() || name == "0") {
        name = "portrait044";
    }
    m_portrait = RVReloadRes::create_sprite("lingzhu_lord_middle_" + name + ".png");
    if (m_portrait) {
        m_icon->addChild(m_portrait);
    }
    m_icon->setVisible(true);
}

// Changes pictures only, not ranks or visibility. A frame that cannot be loaded leaves the
// previous picture in place.
void UnionManagerFunWindow::setBadges(int32_t upRank, int32_t downRank)
{
    if (m_rankUp) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(badgeFrame(upRank))) {
            m_rankUp->setSpriteFrame(frame);
        }
    }
    if (m_rankDown) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(badgeFrame(downRank))) {
            m_rankDown->setSpriteFrame(frame);
        }
    }
}

// Both lists grow together, even for a null slot, because onTouchEnded uses one index for both.
// The touch code skips null entries.
void UnionManagerFunWindow::setButtonStateHandle(engine::Node* slot, UnionButtonState code)
{
    m_slotNodes.push_back(slot);
    m_slotActions.push_back(code);
}

// The number counts from 1, as in the layout names. A slot placed with shown set to false still
// enters the lists, but the touch code ignores it while it is invisible.
void UnionManagerFunWindow::placeSlot(int number, UnionButtonState code, bool shown)
{
    const auto index = static_cast<size_t>(number - 1);
    const SlotLook* look = lookOf(code);
    if (look == nullptr) {
        return;
    }
    if (engine::Node* holder = m_btnNode[index]) {
        // Removes the icon of an earlier choice, since the same slot can serve different actions.
        holder->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* icon = RVReloadRes::create_sprite(look->icon)) {
            holder->addChild(icon);
        }
    }
    if (m_nameText[index]) {
        m_nameText[index]->setString(langText(look->caption));
    }
    setButtonStateHandle(m_node[index], code);
    if (m_node[index]) {
        m_node[index]->setVisible(shown);
    }
}

// Rebuilds the header and the slots from the current records, so it can be called again after a
// rank change. The player's standing is read afresh from WorldData on each call.
void UnionManagerFunWindow::refreshPages()
{
    // Cleared before anything is placed; otherwise actions from the previous choice would stay
    // touchable beside the new ones.
    m_slotNodes.clear();
    m_slotActions.clear();
    for (int i = 0; i < kChoosableSlots; ++i) {
        if (m_node[static_cast<size_t>(i)]) {
            m_node[static_cast<size_t>(i)]->setVisible(false);
        }
    }
    if (!m_member) {
        return;
    }
    if (m_nameTxt) {
        m_nameTxt->setString(m_member->getName());
    }
    if (m_powerValueLabel) {
        m_powerValueLabel->setString(RV_CMD_ITOA_L(m_member->getPower()));
        const float icon = m_powerIconSpr ? m_powerIconSpr->getContentSize().width * m_powerIconSpr->getScaleX() : 0;
        // Centres icon, gap and number as one row around 0. Example: an icon 40 wide and a number
        // 100 wide give a total of 160, so the icon is placed at -60 and the number at -20.
        const float total = icon + m_powerValueLabel->getContentSize().width + kPowerGap;
        if (m_powerIconSpr) {
            m_powerIconSpr->setPositionX(-total / 2 + icon / 2);
        }
        m_powerValueLabel->setPositionX(-total / 2 + icon + kPowerGap);
    }
    const int32_t memberRank = m_member->getRank();
    if (m_rankNameNode) {
        m_rankNameNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* badge =
                RVReloadRes::create_sprite("icon_durodedo_r" + std::to_string(memberRank) + ".png")) {
            m_rankNameNode->addChild(badge);
        }
    }
    if (m_leaderLabel) {
        m_leaderLabel->setVisible(false);
    }

    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    const int32_t ownRank = player.alliance.rank;
    const bool self = m_member->getUid() == player.uid;
    const bool sameAlliance = player.alliance.allianceId == m_member->getAllianceId();
    // Rank 0 marks an applicant. This is decided before the alliance comparison below, and the
    // return keeps the member actions out of the slots.
    if (player.isInUnion() && !self && memberRank == 0) {
        placeSlot(1, UNION_BUTTON_ACCEPT);
        placeSlot(2, UNION_BUTTON_REFUSE);
        return;
    }
    // For the player's own entry, a member of another alliance or a player without one, no slot is
    // placed, and reinforcements and trade are hidden.
    if (!player.isInUnion() || !sameAlliance || self) {
        if (m_soldierBtn) {
            m_soldierBtn->setVisible(false);
        }
        if (m_tradeBtn) {
            m_tradeBtn->setVisible(false);
        }
        return;
    }
    if (m_tradeBtn) {
        m_tradeBtn->setVisible(true);
    }
    if (m_soldierBtn) {
        m_soldierBtn->setVisible(true);
    }
    placeSlot(1, UNION_BUTTON_INVITE_MOVE);
    // Slot 5 has two uses that cannot collide: replacing the leader needs own rank 4, handing over
    // needs own rank 5.
    if (ownRank == 4 && memberRank == 5) {
        placeSlot(5, UNION_BUTTON_REPLACE);
    }
    if (ownRank == 5) {
        placeSlot(5, UNION_BUTTON_HAND_OVER);
    }
    if (ownRank > memberRank) {
        placeSlot(2, UNION_BUTTON_PROMOTE);
        placeSlot(3, UNION_BUTTON_DEMOTE);
        // Promotion would raise the member to the player's own rank, which runSlotAction does not
        // allow, so the icon is greyed. Example: own rank 4 and member rank 3. The greying follows
        // placeSlot because that call creates the icon.
        if (ownRank == memberRank + 1) {
            RVUsualMeths::makeSpriteGray(m_btnNode[1], true, false);
        }
        // A member of rank 1 cannot go lower; runSlotAction ignores the tap when the new rank
        // would be 0.
        if (memberRank == 1) {
            RVUsualMeths::makeSpriteGray(m_btnNode[2], true, false);
        }
    }
    if (ownRank == 5) {
        placeSlot(4, UNION_BUTTON_EXPEL);
    }
    if (ownRank == 4) {
        // A player of rank 4 may expel ranks 1 to 3. For rank 4 or 5 the slot is listed but
        // hidden, so it takes no touch.
        placeSlot(4, UNION_BUTTON_EXPEL, memberRank <= 3);
    }
}

void UnionManagerFunWindow::playFadeInAct(engine::Ref* /*unused*/)
{
    refreshPages();
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->runAnimationsForSequenceNamed("Up");
    }
}

void UnionManagerFunWindow::playFadeOutAct()
{
    // Closing waits kCloseDelay, 0.12 seconds, before playFadeOutFinishBack removes the window.
    scheduleOnce(&UnionManagerFunWindow::playFadeOutFinishBack, kCloseDelay);
}

void UnionManagerFunWindow::playFadeOutFinishBack(float /*dt*/)
{
    closeSelf();
}

// The common way out for buttons, actions and the delayed close. The window may be destroyed by
// this call, so callers that still use its members afterwards must hold it.
void UnionManagerFunWindow::closeSelf()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void UnionManagerFunWindow::onClickConfirm()
{
    closeSelf();
}

void UnionManagerFunWindow::onClickCancel()
{
    closeSelf();
}

void UnionManagerFunWindow::getPlayerInfoCallBack(engine::Ref* /*object*/)
{
    closeSelf();
}

bool UnionManagerFunWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A confirmation over the window takes its own taps; they must not close the window below it.
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    const engine::Vec2 at = touch->getLocation();
    // A touch outside the panel is claimed, so that onTouchEnded can close the window.
    if (!member_parts::contains(m_clickNode, at)) {
        return true;
    }
    // Inside the panel a touch is claimed only on the visible touch area of a visible slot;
    // elsewhere on the panel it is declined.
    for (engine::Node* slot : m_slotNodes) {
        engine::Node* area = slot ? slot->getChildByTag(kSlotTouchTag) : nullptr;
        if (area && area->isVisible() && slot->isVisible() && member_parts::contains(area, at)) {
            return true;
        }
    }
    return false;
}

void UnionManagerFunWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // While the delayed close is pending, a second tap must neither start an action nor schedule
    // another close.
    if (m_closing) {
        return;
    }
    const engine::Vec2 at = touch->getLocation();
    for (size_t i = 0; i < m_slotNodes.size(); ++i) {
        engine::Node* slot = m_slotNodes[i];
        engine::Node* area = slot ? slot->getChildByTag(kSlotTouchTag) : nullptr;
        if (area && area->isVisible() && slot->isVisible() && member_parts::contains(area, at)) {
            // The return must follow at once: the action may close the window or rebuild the lists
            // this loop walks through.
            runSlotAction(m_slotActions[i]);
            return;
        }
    }
    // A touch released on the panel but off the slots does nothing, even if it began outside.
    if (member_parts::contains(m_clickNode, at)) {
        return;
    }
    playFadeOutAct();
    m_closing = true;
    // Indexes 8 and 9 are slots 9 and 10, which lie beyond kChoosableSlots and are therefore not
    // hidden by refreshPages.
    for (const size_t hidden : {size_t{8}, size_t{9}}) {
        if (m_node[hidden]) {
            m_node[hidden]->setVisible(false);
        }
    }
}
