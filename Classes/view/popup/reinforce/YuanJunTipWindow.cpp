/*
 * Shows how many reinforcement troops a target tile holds against its maximum, and leads on to
 * choosing the troops to send. Opening the window sends a count request and keeps the send button
 * disabled; the answer arrives as a notice, which fills the numbers and the bar and decides
 * whether sending is possible. Sending checks the march distance, closes the window and opens the
 * march deployment with the remaining room as its limit. The held and maximum counts from the
 * answer are shared by the display and the send step, so they stay zero until it arrives.
 */
#include "view/popup/reinforce/YuanJunTipWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>

namespace {

const engine::Color3B kCancelTitle(255, 235, 142);
const engine::Color3B kSendTitle(151, 253, 253);
const engine::Color3B kRefused(255, 0, 0);
constexpr float kFarTipSeconds = 0.5F;
/// Below this share of its width the fill bar would only show its caps.
constexpr float kSmallestShownShare = 0.1F;
constexpr int kTouchPriority = 0;
/// The throne's position: a march there is an attack on it, whoever holds it.
const engine::Vec2 kThronePosition(751, 1500);
// March types handed to the deployment; dealSendClick picks between them by comparing the target
// tile with the throne's.
constexpr int32_t kReinforceMarch = 64;
constexpr int32_t kAttackMarch = 1;
/// "world_march" k2 among the march values.
constexpr size_t kReinforceDistanceValue = 1;

// Accepts null, so a layout that leaves a node unbound only loses that node.
void showNode(engine::Node* node, bool on)
{
    if (node) {
        node->setVisible(on);
    }
}

} // namespace

YuanJunTipWindow::YuanJunTipWindow() = default;

// Covers a window destroyed without onExit having run, so the observer list keeps no pointer to
// it.
YuanJunTipWindow::~YuanJunTipWindow()
{
    stopObserving();
}

bool YuanJunTipWindow::init(int gridIndex)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_gridIndex = gridIndex;
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleText) {
        m_titleText->setString(langText("230119"));
    }
    if (m_tipTxt1) {
        m_tipTxt1->setString(langText("230120"));
    }
    RVUsualMeths::setButtonLabelStr(m_cancelBtn, langText("E100016"));
    RVUsualMeths::setButtonLabelStr(m_sendBtn, langText("230122"));
    RVUsualMeths::setButtonLabelColor(m_cancelBtn, kCancelTitle);
    RVUsualMeths::setButtonLabelColor(m_sendBtn, kSendTitle);
    m_held = 0;
    m_maximum = 0;
    // The layout's width stands for a full bar. It is taken here, before getInfoData resizes the
    // bar, because that width is the base for every share.
    m_barWidth = m_progress ? m_progress->getContentSize().width : 0;
    showNode(m_numNode, false);
    // Stays disabled until the answer shows room for at least one more troop.
    if (m_sendBtn) {
        m_sendBtn->setEnabled(false);
    }
    // Registered before the request goes out, so the answer cannot come before there is an
    // observer.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &YuanJunTipWindow::getInfoData, kCountNotice);
    claimTouches(kTouchPriority, false);

    DceWorldOpt request;
    request.set_type(WorldOp::ReinforcementCount);
    request.set_gridid(gridIndex);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    return true;
}

void YuanJunTipWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_cancelBtn", m_cancelBtn);
    bind.member("m_sendBtn", m_sendBtn);
    bind.member("m_numTxt0", m_numTxt0);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_tipTxt1", m_tipTxt1);
    bind.member("m_numNode", m_numNode);
    bind.member("m_progress", m_progress);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onCloseClick", this, &YuanJunTipWindow::dealCancelClick);
    bind.handler("onCancelClick", this, &YuanJunTipWindow::dealCancelClick);
    bind.handler("onSendClick", this, &YuanJunTipWindow::dealSendClick);
}

void YuanJunTipWindow::onExit()
{
    stopObserving();
    BasePopWindow::onExit();
}

// Runs after the answer, on exit and on destruction, so it is often called with the observer
// already removed.
void YuanJunTipWindow::stopObserving()
{
    if (auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager()) {
        bus->removeObserver(this, kCountNotice);
    }
}

// Handles one answer only: it unregisters first, so later notices are ignored. An object that is
// not a dictionary leaves the counts at zero and the send button disabled.
void YuanJunTipWindow::getInfoData(engine::Ref* object)
{
    stopObserving();
    const auto* answer = dynamic_cast<engine::Dictionary*>(object);
    if (!answer) {
        return;
    }
    m_held = answer->valueForKey("forces").intValue();
    m_maximum = answer->valueForKey("max").intValue();
    if (m_numTxt0) {
        m_numTxt0->setString(RV_CMD_ITOA(m_held) + "/");
    }
    if (m_numTxt) {
        m_numTxt->setString(RV_CMD_ITOA(m_maximum));
        if (m_numTxt0) {
            // The maximum follows the held count, however wide that is.
            m_numTxt->setPositionX(m_numTxt0->getPositionX() + m_numTxt0->getContentSize().width);
        }
    }
    if (m_maximum > 0) {
        showNode(m_numNode, true);
    } else {
        showNode(m_numNode, false);
        if (m_sendBtn) {
            m_sendBtn->setEnabled(false);
        }
        if (m_tipTxt1) {
            m_tipTxt1->setString(langText("230129"));
            m_tipTxt1->setColor(kRefused);
        }
    }
    // A target without room, or one that holds more than its room, draws an empty or a full bar.
    const float share =
        m_maximum > 0 ? std::clamp(static_cast<float>(m_held) / static_cast<float>(m_maximum), 0.0F, 1.0F) : 0.0F;
    // The width scales from the stored full width: with a width of 200, 100 held of 400 gives a
    // share of 0.25 and a bar of 50. With 30 of 400 the share is 0.075, below the smallest shown,
    // so the bar is hidden.
    if (m_progress) {
        m_progress->setPreferredSize({m_barWidth * share, m_progress->getContentSize().height});
        m_progress->setVisible(share >= kSmallestShownShare);
    }
    if (m_sendBtn) {
        // Widened to 64 bits so that the subtraction cannot overflow. A full target, such as 400
        // of 400, leaves 0 and keeps the button disabled.
        m_sendBtn->setEnabled(static_cast<int64_t>(m_maximum) - m_held >= 1);
    }
}

void YuanJunTipWindow::dealSendClick()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    uint32_t place = static_cast<uint32_t>(m_gridIndex);
    // A tile of a larger object counts from the object's main tile.
    const auto tile = world->tileRecords.find(place);
    if (tile != world->tileRecords.end() && tile->second.mainIndex != -1) {
        place = static_cast<uint32_t>(tile->second.mainIndex);
    }
    // Measured from the player's own point to the main tile found above; the deployment below
    // still gets the tile the window was opened for.
    const double distance = WorldNewManager::getHandleDistanceHandle(
        world->selfPoint, WorldNewManager::getCityPosByCityIndex(place), false, false, false);
    // A distance equal to the limit passes. Beyond it a tip appears and the window stays open.
    if (distance > WorldData::shared()->worldConfig.marchValues[kReinforceDistanceValue]) {
        RVUsualMeths::flyTips(langText("200304"), kRefused, kFarTipSeconds);
        return;
    }
    // Removing the popup may drop the last reference to this window, yet its members are read
    // afterwards; the hold keeps it alive until the method returns.
    const engine::RefPtr<YuanJunTipWindow> hold(this);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    // The room left for troops, never negative: a maximum of 500 with 120 held gives 380, and 500
    // with 600 held gives 0.
    const int32_t room = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(m_maximum) - m_held));
    const int32_t type = static_cast<uint32_t>(m_gridIndex) == WorldNewManager::getCityIndexByCityPos(kThronePosition)
                             ? kAttackMarch
                             : kReinforceMarch;
    world->openParadeDeploy(static_cast<uint32_t>(m_gridIndex), 1, room, type, -1, "", 0);
}

void YuanJunTipWindow::dealCancelClick()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool YuanJunTipWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Claims every touch, so that onTouchEnded can judge where it was released.
    return true;
}

void YuanJunTipWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A release outside the touch node closes the window, just as cancelling does.
    if (!isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
