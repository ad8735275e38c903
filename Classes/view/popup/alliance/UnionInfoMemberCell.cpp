/*
 * Fills one member's card from a UnionInfoMember record and turns a tap on it into an action.
 * create stores the mode and init loads the layout; updateData then shows a record and keeps it in
 * m_member, which the touch methods and inviteMoveCity read later. onTouchBegan saves the start
 * point that onTouchEnded compares with the point of release. Mode 0 opens the member actions at
 * the portrait, and other modes ask for confirmation before inviteMoveCity sends the invitation.
 */
#include "view/popup/alliance/UnionInfoMemberCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/alliance/UnionManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/alliance/UnionManagerFunWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <cmath>

namespace {

const engine::Color3B kOnlinePower(255, 235, 191);
const engine::Color3B kOfflinePower(172, 172, 172);

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

UnionInfoMemberCell::UnionInfoMemberCell() = default;
UnionInfoMemberCell::~UnionInfoMemberCell() = default;

// The card comes back autoreleased, so the caller has to add it to a parent to keep it. If init
// fails the card is deleted directly, since nothing else holds it yet, and the result is null.
UnionInfoMemberCell* UnionInfoMemberCell::create(int32_t openMode)
{
    auto* cell = new UnionInfoMemberCell();
    cell->m_openMode = openMode;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool UnionInfoMemberCell::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // A null root does not fail init: the card then takes no size from the layout. Later code
    // therefore tests each node before using it.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    fitPowerFont();
    return true;
}

void UnionInfoMemberCell::bindLayout(LayoutBindings& bind)
{
    bindCard(bind);
}

void UnionInfoMemberCell::onEnter()
{
    engine::Node::onEnter();
    joinTouches(this, kTouchPriority);
}

void UnionInfoMemberCell::onExit()
{
    leaveTouches(this);
    engine::Node::onExit();
}

void UnionInfoMemberCell::updateData(UnionInfoMember* record)
{
    // Stored before the null test, so a null record disarms the card: a tap or inviteMoveCity then
    // does nothing, although the nodes keep what they last showed.
    m_member = record;
    if (record == nullptr) {
        return;
    }
    if (m_headIcon) {
        m_headIcon->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(record->getPic())) {
            portrait->setScale(kPortraitScale);
            m_headIcon->addChild(portrait);
        }
    }
    if (m_nameTxt) {
        m_nameTxt->setString(record->getName());
    }
    if (m_powerTxt) {
        m_powerTxt->setString(RV_CMD_ITOA_L(record->getPower()));
    }
    if (m_powerValue) {
        m_powerValue->setColor(record->getOnline() ? kOnlinePower : kOfflinePower);
    }
    // Cleared ahead of the branches below, so no path leaves the previous member's last-seen text
    // behind.
    if (m_offlineLabel) {
        m_offlineLabel->setString("");
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Presence is shown only for members of the player's own alliance; for anyone else both labels
    // are hidden.
    if (!player.isInUnion() || record->getAllianceId() != player.alliance.allianceId) {
        setShown(m_onlineLabel, false);
        setShown(m_offlineLabel, false);
        return;
    }
    if (record->getOnline()) {
        setShown(m_onlineLabel, true);
        if (m_onlineLabel) {
            m_onlineLabel->setString(langText("230303"));
        }
        setShown(m_offlineLabel, false);
        return;
    }
    setShown(m_onlineLabel, false);
    setShown(m_offlineLabel, true);
    if (m_offlineLabel) {
        m_offlineLabel->setString(member_parts::lastSeenText(record->getOffLineTime()));
    }
}

void UnionInfoMemberCell::setLOrRMemberHandle(bool left)
{
    setShown(m_leftNode, left);
    setShown(m_rightNode, !left);
}

bool UnionInfoMemberCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return (member_parts::contains(m_clickNode1, m_touchStart) || member_parts::contains(m_clickNode2, m_touchStart)) &&
           member_parts::shownAt(this, m_touchStart);
}

void UnionInfoMemberCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    if (!member_parts::contains(m_clickNode1, end) && !member_parts::contains(m_clickNode2, end)) {
        return;
    }
    // Only vertical travel tells a tap from a scroll: from y 400 to 425 is 25 and counts, to 430
    // is 30 and does not. Sideways movement is limited only by the click nodes tested above.
    if (std::abs(end.y - m_touchStart.y) >= kTapTravel || !m_member) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    if (m_openMode == 0) {
        engine::Vec2 at;
        if (m_headIcon && m_headIcon->getParent()) {
            // The icon's position is relative to its parent, so the parent converts it to world
            // space. Without an icon or a parent the point stays at the origin.
            at = m_headIcon->getParent()->convertToWorldSpace(m_headIcon->getPosition());
        }
        PopupWindowManager::getInstance()->addPopupView(UnionManagerFunWindow::create(m_member, at, false), false,
                                                        false, nullptr);
        return;
    }
    // Players cannot invite themselves; they get a hint instead of the question.
    if (m_member->getUid() == WorldData::shared()->playerInfo.uid) {
        member_parts::hint("230676");
        return;
    }
    YesNoPanel::showPanel(langText("230672"), engine::CallFunc::create(this, &UnionInfoMemberCell::inviteMoveCity), 0,
                          false, nullptr, nullptr, "", "");
}

void UnionInfoMemberCell::inviteMoveCity()
{
    // Tested again because this runs from the panel's confirmation, after the tap, and updateData
    // may have cleared the record in between.
    if (!m_member) {
        return;
    }
    UnionManager* alliances = UnionManager::getInstance();
    alliances->startInviteMoveCity(m_member->getUid(), m_member->getAllianceId(), alliances->moveCityValues[1]);
}
