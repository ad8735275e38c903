/*
 * Shows one alliance battle in detail: the target, the progress of gathering or marching, and a
 * list of the teams taking part, whose rows open to show their soldiers. The window copies the
 * teams of its battle record into its own array and the table builds row cells from that array.
 * Rows never call the window; they post notices with a march's uuid, and the window changes the
 * array, reloads the table and rewrites the totals. The row objects are shared with the battle
 * record, so the open flag and arrival time outlive the cells. Countdowns are recomputed each
 * second from world time.
 */
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/allianceWar/UnionWarResultWindow.h"
#include "view/popup/items/UseCDToolWindow.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The scheduler finds a tick by these keys, so the key given to schedule must be the one given to
// unschedule.
constexpr const char* kRowTickKey = "union_team_tick";
constexpr const char* kWindowTickKey = "union_detail_tick";
constexpr const char* kFortSheet = "Fort";
constexpr int kSoldierSheet = 205;
constexpr int kCommonSheets[] = {501, 505};
constexpr int kWorldSheet = 4;
constexpr int kPageShowType = 15;
constexpr int kTableTouchPriority = 1;
constexpr int kWindowTouchPriority = 0;
constexpr int kJoinRallyMarch = 16;
// Read with at() in teamLimit, so the rally config must be filled up to this index before a window
// counts its teams.
constexpr int kRallyLimitIndex = 5;
// Where the progress group stands when the dismiss button is shown beside it; without the button
// it stands at 0.
constexpr float kDismissShift = -90;
constexpr float kHeadScale = 0.8F;
constexpr float kLabelGap = 10;
constexpr float kCountGap = 5;
// Height of the bottom bar in a closed row. An open row puts the bar lower by the soldier block's
// height, less kBarLift.
constexpr float kBottomBar = -75;
constexpr float kSoldierTop = 10;
constexpr float kSoldierPad = 20;
constexpr float kBarLift = 12;
constexpr float kRowBgTrim = 10;
constexpr float kSoldierBgTrim = 15;

// Accepts null, so callers can pass a member that the layout did not bind.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

// Callers name the label type outright, as in setText<RVLabel>, because template deduction does
// not look through a SafeObject member's conversion to a pointer. A null label is skipped.
template <class Label>
void setText(Label* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// The width as drawn: 60 units at a scale of 0.5 give 30. The absolute value keeps a mirrored
// label, with its negative scale, from giving a negative width. Null counts as 0.
template <class Label>
float boxWidth(Label* label)
{
    return label ? label->getContentSize().width * std::abs(label->getScaleX()) : 0;
}

void flyTip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, 7.0F, 0.0F, false, INT_MAX);
}

// The one clock of this code. Arrival, wait and march times are compared with it, so all of them
// must be world time in seconds.
int32_t now()
{
    return WorldData::shared()->getWorldTime();
}

const std::string& ownUid()
{
    return WorldData::shared()->playerInfo.uid;
}

/// The leading decimal digits of a text, 0 without any.
int32_t leadingNumber(const std::string& text)
{
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// A null list counts as empty, so a row without a soldier array is laid out like one with no
// soldiers.
int sizeOf(const engine::Array* list)
{
    return list ? static_cast<int>(list->count()) : 0;
}

} // namespace

// --- a soldier kind
// ----------------------------------------------------------------------------------------------------

UnionSoldierCell::~UnionSoldierCell() = default;

// Builds one soldier icon with picture, name and count. The sheet is loaded before the layout and
// the picture ask for its images, and the cleanup function gives it back. When the base init
// fails, neither has happened, so loads and releases stay paired.
bool UnionSoldierCell::init(const std::string& armyId, int count)
{
    if (!engine::Node::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kSoldierSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSoldierSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // A negative count is shown as 0.
    setText<RVLabel>(m_countLabel, count < 0 ? std::string("0") : RV_CMD_ITOA(count));
    // An unknown kind has no picture; the lookup adds no record to the world state.
    const std::map<std::string, troopsInfo>& kinds = WorldData::shared()->soldierKinds;
    if (const auto found = kinds.find(armyId); found != kinds.end() && m_picNode) {
        if (engine::Sprite* head = RVReloadRes::create_sprite(found->second.getsHeadIcon())) {
            RVUsualMeths::setSpriteMaxSize(head, kPictureSize, false);
            m_picNode->addChild(head, 0);
        }
    }
    setText<RVLabel>(m_nameLabel, RVUsualMeths::getNameByPropId(armyId));
    setShown(m_bg9Spr, false);
    return true;
}

// --- a team row
// --------------------------------------------------------------------------------------------------------

UnionWarDetailWindowCell::UnionWarDetailWindowCell() = default;
UnionWarDetailWindowCell::~UnionWarDetailWindowCell() = default;

// The fields are stored before anything can fail, then the layout is bound, then setData picks the
// page. The record may be null; the row then keeps its layout look and its touch and button
// handlers do nothing.
bool UnionWarDetailWindowCell::init(reinforcementInfo* record, engine::Node* node, bool own, int battleType,
                                    const std::string& teamId, int targetType, bool gathering)
{
    m_reinforceInfo = record;
    m_isOwn = own;
    m_battleType = battleType;
    m_teamId = teamId;
    m_targetType = targetType;
    m_isGathering = gathering;
    // The list node stands in for the tap area only until the layout binds the real one.
    m_clickNode = node;
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // initSoldierInfo adds to this height without resetting it, so filling an open row relies on
    // the 0 set here.
    m_contentHeight = 0;
    setText<RVLabel>(m_addLabel, langText("230111"));
    RVUsualMeths::setButtonLabelStr(m_dismissBtn, langText("230124"));
    RVUsualMeths::setButtonLabelStr(m_speedupBtn, langText("220283"));
    setData(m_reinforceInfo, m_isOwn, m_battleType, m_teamId);
    return true;
}

// The quoted names are the keys by which the layout is bound, so they change together with the
// layout. They need not match the C++ names: onSpeedupClick leads to onClickSpeedup.
void UnionWarDetailWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_TopNode", m_TopNode);
    bind.member("m_normalBGNode", m_normalBGNode);
    bind.member("m_addBGNode", m_addBGNode);
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_spr_bg", m_spr_bg);
    bind.member("m_bottomBGBar", m_bottomBGBar);
    bind.member("m_normalNode", m_normalNode);
    bind.member("m_normalHeadBg", m_normalHeadBg);
    bind.member("m_leaderHeadBg", m_leaderHeadBg);
    bind.member("m_headNode", m_headNode);
    bind.member("m_leaderNameLabel", m_leaderNameLabel);
    bind.member("m_armyLabel", m_armyLabel);
    bind.member("m_armyCountLabel", m_armyCountLabel);
    bind.member("m_hasGatherLabel", m_hasGatherLabel);
    bind.member("m_gatheringLabel", m_gatheringLabel);
    bind.member("m_dismissBtn", m_dismissBtn);
    bind.member("m_speedupBtn", m_speedupBtn);
    bind.member("m_arrowSpr", m_arrowSpr);
    bind.member("m_addNode", m_addNode);
    bind.member("m_addLabel", m_addLabel);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_clickHeadNode", m_clickHeadNode);
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_bg9Spr", m_bg9Spr);
    bind.member("m_soldierBg9Spr", m_soldierBg9Spr);
    bind.handler("onSpeedupClick", this, &UnionWarDetailWindowCell::onClickSpeedup);
    bind.handler("onDismissClick", this, &UnionWarDetailWindowCell::onClickDismiss);
}

// Fills the row in two steps. The record's kind and open flag pick the page: add row, open team or
// closed team. Then the arrival time picks between a countdown with the speed-up button and the
// arrived text. With an arrival at 1000 and the clock at 940 the row counts down from 60; at 1000
// it shows as arrived.
void UnionWarDetailWindowCell::setData(reinforcementInfo* record, bool own, int battleType, const std::string& teamId)
{
    m_reinforceInfo = record;
    m_isOwn = own;
    m_battleType = battleType;
    m_teamId = teamId;
    if (!record) {
        return;
    }
    if (record->getIndex() == union_war::kAddRowKind) {
        initAddPage();
    } else if (record->getOpen()) {
        initSoldierPage();
    } else {
        initNormalPage();
    }
    const int left = record->getArrivalTime() - now();
    // The leader's row is shown as arrived whatever its arrival time says, and it gets no
    // countdown and no dismiss button.
    if (left > 0 && !record->getIsLeader()) {
        setText<RVLabel>(m_gatheringLabel, RegionalController::shared()->getLangForKey1("230104", RV_SECTOA(left)));
        setShown(m_hasGatherLabel, false);
        setShown(m_gatheringLabel, true);
        setShown(m_dismissBtn, false);
        setShown(m_speedupBtn, true);
        // Dropping a tick left from an earlier setData keeps the row at one tick a second.
        unschedule(kRowTickKey);
        // Must be set before updateTime(0) below, which returns at once while the flag is off.
        m_ticking = true;
        schedule([this](float elapsed) { updateTime(elapsed); }, kRowTickKey, 1.0F);
        // The branch above looked only at the time. updateTime also takes march state 1 as
        // arrived, so this direct call switches such a row over immediately instead of a second
        // later.
        updateTime(0);
        return;
    }
    setText<RVLabel>(m_hasGatherLabel, langText("230110"));
    setShown(m_hasGatherLabel, true);
    setShown(m_gatheringLabel, false);
    // Sending a team home is offered just to the owner of the battle side, for teams other than
    // the leader's, and while the gathering lasts.
    setShown(m_dismissBtn, m_isOwn && !record->getIsLeader() && m_isGathering);
    setShown(m_speedupBtn, false);
}

// Shows either the team content or the add content and leaves the other as the layout has it. That
// is enough because tableCellAtIndex makes a new cell for each request, so a cell does not change
// from one kind to the other.
void UnionWarDetailWindowCell::showNormalPage(bool flag)
{
    setShown(m_normalBGNode, false);
    setShown(m_addBGNode, false);
    if (flag) {
        setShown(m_normalNode, true);
    } else {
        setShown(m_addNode, true);
    }
}

void UnionWarDetailWindowCell::showSoldierPage(bool flag)
{
    setShown(m_baseNode, flag);
}

void UnionWarDetailWindowCell::initAddPage()
{
    showNormalPage(false);
    showSoldierPage(false);
}

void UnionWarDetailWindowCell::initNormalPage()
{
    showNormalPage(true);
    showSoldierPage(false);
    initGatherInfo();
}

void UnionWarDetailWindowCell::initSoldierPage()
{
    showNormalPage(true);
    showSoldierPage(true);
    initGatherInfo();
    // Must come after initGatherInfo, which puts the bottom bar at its closed place; this call
    // then moves it below the soldiers. In the other order the bar would end up across the open
    // block.
    initSoldierInfo();
}

void UnionWarDetailWindowCell::initGatherInfo()
{
    if (!m_reinforceInfo) {
        return;
    }
    setText<RVLabel>(m_leaderNameLabel, m_reinforceInfo->getName());
    setText<RVLabel>(m_armyLabel, langText("230108"));
    setText<RVLabel>(m_armyCountLabel, RV_ITOA_S(m_reinforceInfo->getNum()));
    // The count stands right behind its caption, so the caption's text has to be set first. A
    // caption at 20 with a drawn width of 30 puts the count at 20 + 30 + 5 = 55.
    if (m_armyCountLabel && m_armyLabel) {
        m_armyCountLabel->setPositionX(m_armyLabel->getPositionX() + boxWidth<RVLabel>(m_armyLabel) + kCountGap);
    }
    if (m_headNode) {
        // Emptied first, so that filling the row again does not stack a second portrait on the
        // first.
        m_headNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(m_reinforceInfo->getPic() + ".png")) {
            RVUsualMeths::setSpriteMaxSize(portrait, static_cast<int>(kPortraitSize), false);
            m_headNode->addChild(portrait);
        }
    }
    if (m_arrowSpr) {
        m_arrowSpr->setRotation(m_reinforceInfo->getOpen() ? 90.0F : 0.0F);
    }
    if (m_bottomBGBar) {
        m_bottomBGBar->setPositionY(kBottomBar);
    }
}

// Lays the soldier icons out in two columns under m_baseNode, then resizes the backgrounds, the
// cell and its top node to the height reached. m_contentHeight gathers the top margin of 10, the
// icon lines and the bottom margin of 20.
void UnionWarDetailWindowCell::initSoldierInfo()
{
    if (!m_reinforceInfo) {
        return;
    }
    m_contentHeight += kSoldierTop;
    const engine::Array* soldiers = m_reinforceInfo->getSoldiers();
    const int n = sizeOf(soldiers);
    for (int i = 0; i < n; ++i) {
        const engine::Dictionary* entry =
            RVUsualMeths::dynamciCaseDict(soldiers->objectAtIndex(static_cast<size_t>(i)));
        const auto* count = entry ? entry->objectAs<engine::String>("count") : nullptr;
        const auto* armyId = entry ? entry->objectAs<engine::String>("armyId") : nullptr;
        UnionSoldierCell* icon = UnionSoldierCell::create(armyId ? std::string(armyId->getCString()) : std::string(),
                                                          count ? count->intValue() : 0);
        // The place of an icon comes from its index, not from the number already placed, so a
        // failed icon leaves a gap and the later ones keep their positions.
        if (!icon || !m_baseNode) {
            continue;
        }
        // Anchored at its top left corner, so the negative y below is the icon's upper edge. Index
        // 4 lands in the left column on the third line: x is one column width left of the node, y
        // is 10 plus two line heights below it.
        icon->setAnchorPoint(engine::Vec2(0, 1));
        icon->setPosition(kSoldierColumn * static_cast<float>(i % 2) - kSoldierColumn,
                          -m_contentHeight - kSoldierLine * static_cast<float>(i / 2));
        m_baseNode->addChild(icon);
    }
    // Rounds up to whole lines: five kinds take (5 + 1) / 2 = 3. An empty list still takes one
    // line, so the open block does not collapse.
    const int lines = n == 0 ? 1 : (n + 1) / 2;
    m_contentHeight += kSoldierLine * static_cast<float>(lines);
    m_contentHeight += kSoldierPad;
    const float height = m_contentHeight;
    setShown(m_spr_bg, false);
    if (m_bottomBGBar) {
        // For a block 230 high the bar goes to -75 - 230 + 12 = -293.
        m_bottomBGBar->setPositionY(kBottomBar - height + kBarLift);
    }
    // The block hangs down from m_baseNode, so the node's own y counts into the row's full height.
    // With the node at -75 and a block of 230 the row becomes 305 high.
    const float base = m_baseNode ? m_baseNode->getPositionY() : 0;
    if (m_bg9Spr) {
        m_bg9Spr->setContentSize({m_bg9Spr->getContentSize().width, height - base - kRowBgTrim});
    }
    if (m_soldierBg9Spr) {
        m_soldierBg9Spr->setContentSize({m_soldierBg9Spr->getContentSize().width, height - kSoldierBgTrim});
    }
    setContentSize({getContentSize().width, height - base});
    // The content is drawn downwards from the top node, while the cell grows upwards from its
    // origin. Raising the node by the full height brings the content back inside the cell.
    if (m_TopNode) {
        m_TopNode->setPositionY(height - base);
    }
}

void UnionWarDetailWindowCell::stopTicking()
{
    m_ticking = false;
    unschedule(kRowTickKey);
}

// The state a running row takes once its march is in. It reads the record without a null check,
// which updateTime has done before calling it.
void UnionWarDetailWindowCell::showArrived()
{
    setText<RVLabel>(m_hasGatherLabel, langText("230110"));
    setShown(m_hasGatherLabel, true);
    setShown(m_gatheringLabel, false);
    if (m_isOwn && !m_reinforceInfo->getIsLeader()) {
        setShown(m_dismissBtn, true);
    }
    setShown(m_speedupBtn, false);
    // m_isGathering was fixed when the cell was built. Its change at the end of the wait reaches
    // the row through the window's reload in refreshTime, which builds new cells.
    if (!m_isGathering) {
        setShown(m_dismissBtn, false);
    }
}

// One step of the countdown. The time left is worked out anew from the record, not counted down,
// so a changed arrival time or a delayed tick corrects itself on the next call. March state 1 ends
// it even with time left.
void UnionWarDetailWindowCell::updateTime(float /*elapsed*/)
{
    if (!m_reinforceInfo || !m_ticking) {
        return;
    }
    const int left = m_reinforceInfo->getArrivalTime() - now();
    if (m_reinforceInfo->getMarchState() == 1 || left <= 0) {
        stopTicking();
        showArrived();
        return;
    }
    setText<RVLabel>(m_gatheringLabel, RegionalController::shared()->getLangForKey1("230104", RV_SECTOA(left)));
    setShown(m_gatheringLabel, true);
    setShown(m_hasGatherLabel, false);
    setShown(m_dismissBtn, false);
    setShown(m_speedupBtn, true);
}

// The row listens for touches just while it is on the stage; onExit takes it off the dispatcher
// again before the base class leaves.
void UnionWarDetailWindowCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void UnionWarDetailWindowCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

// Keeps the starting point, from which onTouchEnded tells a tap from a scroll of the list.
bool UnionWarDetailWindowCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBeganPos = touch->getLocation();
    return m_clickNode && isNodeContainTouch(m_clickNode, touch);
}

// Sorts a finished touch in a fixed order: scrolls and button presses are dropped, a tap on the
// portrait goes to the team's tile, a tap on the add row asks to join, and any other tap opens or
// closes the row.
void UnionWarDetailWindowCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_reinforceInfo || !m_clickNode || !isNodeContainTouch(m_clickNode, touch)) {
        return;
    }
    // The list scrolls vertically, so the vertical distance decides; a sideways slip of the finger
    // still counts as a tap.
    if (std::abs(touch->getLocation().y - m_touchBeganPos.y) >= kScrollSlack) {
        return;
    }
    // Visible buttons have their own handlers. Without this check a press on one would also open
    // or close the row. A hidden button does not block the tap.
    if ((m_speedupBtn && m_speedupBtn->isVisible() && isNodeContainTouch(m_speedupBtn, touch)) ||
        (m_dismissBtn && m_dismissBtn->isVisible() && isNodeContainTouch(m_dismissBtn, touch))) {
        return;
    }
    const bool addRow = m_reinforceInfo->getIndex() == union_war::kAddRowKind;
    // The add row is left out because initEmptyCell gives its record no grid id, so there is no
    // tile to go to.
    if (!addRow && m_clickHeadNode && isNodeContainTouch(m_clickHeadNode, touch)) {
        // Every window closes, this row's table with it: nothing more of the touch may run.
        engine::RefPtr<UnionWarDetailWindowCell> hold(this);
        union_war::goToTile(
            WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m_reinforceInfo->getGridId())));
        PopupWindowManager::getInstance()->removeAllPopupView();
        return;
    }
    if (addRow) {
        // The deadline of an add row is the end of the wait, then the end of the march, and 0 when
        // both had passed as the window was built. With 0 the difference is negative and the tap
        // gives the tip instead of the notice.
        const int left = m_reinforceInfo->getDeadLine() - now();
        // The add record carries the attacker's uid, so this branch is the rally's own leader
        // tapping the empty place.
        if (m_reinforceInfo->getUid() == ownUid()) {
            flyTip(langText("230130"));
        } else if (m_reinforceInfo->getCanUse()) {
            if (left > 0) {
                RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                    union_war::kCellAddNotice);
            } else {
                flyTip("notime");
            }
        } else {
            flyTip(langText("230131"));
        }
        return;
    }
    // The window answers this notice by reloading its table, which can drop this very cell while
    // its method is still running; the reference keeps it alive until the end.
    engine::RefPtr<UnionWarDetailWindowCell> hold(this);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        union_war::kCellClickNotice, engine::String::create(m_reinforceInfo->getUuid()));
}

void UnionWarDetailWindowCell::onClickSpeedup()
{
    if (!m_reinforceInfo) {
        return;
    }
    if (UseCDToolWindow* window = UseCDToolWindow::create(m_reinforceInfo->getUuid(), -1)) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

// Sends a team home: asks the server, drops the march from the local list of incoming ones, and
// tells the window, which removes the row without waiting for the reply. The request takes the
// number at the start of the uuid, while the local lists are searched by the whole text.
void UnionWarDetailWindowCell::onClickDismiss()
{
    if (!m_reinforceInfo) {
        return;
    }
    // Keeps the cell alive through the notice, since returnCallBack reloads the table this cell
    // sits in.
    engine::RefPtr<UnionWarDetailWindowCell> hold(this);
    const std::string uuid = m_reinforceInfo->getUuid();
    DceAllianceOpt request;
    request.set_type(AllianceOp::RecallFromWar);
    request.set_marchid(leadingNumber(uuid));
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    std::vector<EnemyDataInfo>& incoming = EnemysDataController::getInstance()->enemies;
    const auto found = std::find_if(incoming.begin(), incoming.end(),
                                    [&uuid](const EnemyDataInfo& march) { return march.uuid == uuid; });
    if (found != incoming.end()) {
        incoming.erase(found);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kSentHomeNotice,
                                                                                         engine::String::create(uuid));
}

// --- the window
// --------------------------------------------------------------------------------------------------------

UnionWarDetailPopupWindow::UnionWarDetailPopupWindow() = default;

// Removes just the arrival observer, which init added. The others are bound to the time on the
// stage and are let go in onExit.
UnionWarDetailPopupWindow::~UnionWarDetailPopupWindow()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       union_war::kArriveTimeNotice);
}

// The order matters: the layout is bound, the list area gets its final height, the table takes
// that size, the array is filled by side, and then the labels and the add row are made from it.
// The clock starts last, because its first step already draws on all of these.
bool UnionWarDetailPopupWindow::init(UnionTeamDataInfo* record, bool /*fromMarch*/)
{
    m_teamInfo = record;
    m_isOwnTeam = false;
    // Kept from here to the destructor: the rows stay current while another page covers the window.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &UnionWarDetailPopupWindow::refreshArriveTime, union_war::kArriveTimeNotice);
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    RVReloadRes::do_resource_by_world_index(kWorldSheet, true);
    RVReloadRes::do_resource_by_zpv_common_name(kFortSheet, true);
    // Must name the same sheets as the loads above, so that each load has its release.
    setCleanupFunction([] {
        for (const int sheet : kCommonSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
        RVReloadRes::do_resource_by_world_index(kWorldSheet, false);
        RVReloadRes::do_resource_by_zpv_common_name(kFortSheet, false);
    });
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // Measures in whole units how much the background was stretched, and lengthens the list and
    // side bar by as much. From 600 to 740 they grow by 140. This has to precede the table, which
    // takes its size from m_infoList.
    float growth = 0;
    if (m_viewBg) {
        const auto before = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height));
        changeShowBgHeight(m_viewBg);
        growth = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height)) - before;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_infoList), static_cast<engine::Node*>(m_sideBar9Spr)}) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize({size.width, size.height + growth});
        }
    }
    RVUsualMeths::setButtonLabelStr(m_dismissBtn, langText("230112"));

    // An array of the window's own, so adding the add row or removing a team leaves the record's
    // lists as they are. The row objects in it are still the record's.
    m_teamArr = engine::Array::create();
    if (m_infoList) {
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }

    m_isDefence = 0;
    if (m_teamInfo) {
        // Side 0 is the defence: the list holds the reinforcements, and the side is the player's
        // own if the player is the target. On any other side it holds the rally's members, and the
        // attacker owns it.
        if (m_teamInfo->getMySide() == 0) {
            m_isDefence = 1;
            if (const engine::Array* reinforcements = m_teamInfo->getReinforce()) {
                for (engine::Ref* entry : *reinforcements) {
                    auto* row = dynamic_cast<reinforcementInfo*>(entry);
                    // The target's own entry is passed over, so the defence list shows the helpers
                    // alone.
                    if (row && row->getUid() != m_teamInfo->getTargetUid()) {
                        m_teamArr->addObject(row);
                    }
                }
            }
            m_isOwnTeam = m_teamInfo->getTargetUid() == ownUid();
        } else {
            if (const engine::Array* members = m_teamInfo->getMember()) {
                for (engine::Ref* entry : *members) {
                    if (auto* row = dynamic_cast<reinforcementInfo*>(entry)) {
                        m_teamArr->addObject(row);
                    }
                }
            }
            m_isOwnTeam = m_teamInfo->getAttackUid() == ownUid();
        }
    }
    m_isAttackPer = false;
    if (m_teamInfo) {
        initCityHeadInfo();
        initDetailLabelsInfo();
        initGatherProgress();
        // Comes last because it appends the add row, and hasAddRow and attendRally look for it at
        // the end of the array.
        initEmptyCell();
    }
    m_phaseChanged = false;
    if (m_teamInfo) {
        const int w = m_teamInfo->getWaitTime() - now();
        const int m = m_teamInfo->getMarchTime() - now();
        // When both times have passed nothing is scheduled, so refreshTime does not run and the
        // window is not closed by it.
        if (w > 0 || m > 0) {
            unschedule(kWindowTickKey);
            m_ticking = true;
            schedule([this](float elapsed) { refreshTime(elapsed); }, kWindowTickKey, 1.0F);
            refreshTime(0);
        }
    }
    return true;
}

void UnionWarDetailPopupWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_statusTxt", m_statusTxt);
    bind.member("m_dismissBtn", m_dismissBtn);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_cityBaseNode", m_cityBaseNode);
    bind.member("m_targetPosTxt", m_targetPosTxt);
    bind.member("m_targetLabel", m_targetLabel);
    bind.member("m_targetTitle", m_targetTitle);
    bind.member("m_teamLabel", m_teamLabel);
    bind.member("m_teamCountLabel", m_teamCountLabel);
    bind.member("m_gatherLabel", m_gatherLabel);
    bind.member("m_gatherProLabel", m_gatherProLabel);
    bind.member("m_defPro", m_defPro);
    bind.member("m_atkPro", m_atkPro);
    bind.member("m_proBaseNode", m_proBaseNode);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
    bind.handler("jieSanAlliacne", this, &UnionWarDetailPopupWindow::jieSanUnion);
}

// Draws the target inside a square clip. At city level 0 it is a single centred picture; at other
// levels it is put together from the pictures of four base parts. Without m_cityBaseNode the
// method returns early and the position texts stay unset too.
void UnionWarDetailPopupWindow::initCityHeadInfo()
{
    if (!m_cityBaseNode) {
        return;
    }
    CutNode* clip = CutNode::create(engine::Size(kHeadSize, kHeadSize));
    clip->setPosition(0, 0);
    clip->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    m_cityBaseNode->addChild(clip);
    engine::Node* container = engine::Node::create();
    clip->addChild(container);
    const int level = m_teamInfo->getTargetCityLevel();
    if (level == 0) {
        if (engine::Sprite* picture = RVReloadRes::create_sprite(m_teamInfo->getTargetPic() + ".png")) {
            picture->setPosition(clip->getContentSize().width / 2, clip->getContentSize().height / 2);
            container->addChild(picture);
        }
    } else {
        container->setScale(kHeadScale);
        struct Base {
            int part;
            float x;
            float y;
        };
        // The parts are added from 3 down to 0, and siblings added later are drawn over earlier
        // ones, so reordering this list changes which part covers which.
        constexpr Base kParts[] = {{3, 384, 144}, {2, 256, 216}, {1, 128, 144}, {0, 256, 72}};
        for (const Base& base : kParts) {
            engine::Array* pictures = GlobalPlatScene::getCityPicArrData(base.part, level, false, -1, false);
            if (!pictures) {
                continue;
            }
            for (engine::Ref* element : *pictures) {
                const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(element);
                const auto* pic = entry ? entry->objectAs<engine::String>("pic") : nullptr;
                const auto* x = entry ? entry->objectAs<engine::String>("x") : nullptr;
                const auto* y = entry ? entry->objectAs<engine::String>("y") : nullptr;
                engine::Sprite* sprite = RVReloadRes::create_sprite(pic ? pic->getCString() : "");
                if (!sprite) {
                    continue;
                }
                sprite->setAnchorPoint(engine::Vec2(0, 0));
                // The picture's own offset is added to its base, and a missing offset counts as 0.
                // For part 3 with an offset of 10 and 20 this gives x = 384 - 128 + 10 - 165 = 101
                // and y = 144 - 72 + 20 - 90 = 2.
                sprite->setPosition(base.x - 128 + static_cast<float>(x ? x->intValue() : 0) - 165,
                                    base.y - 72 + static_cast<float>(y ? y->intValue() : 0) - 90);
                container->addChild(sprite);
            }
        }
    }
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m_teamInfo->getTargetId()));
    // The format prints no decimals, so a tile at 12.0 and 7.0 reads 12,7.
    setText<RVLabel>(m_targetPosTxt,
                     std::string(engine::String::createWithFormat("%.f", static_cast<double>(tile.x))->getCString()) +
                         "," + engine::String::createWithFormat("%.f", static_cast<double>(tile.y))->getCString());
    setText<RVLabel>(m_targetLabel, langText("230105"));
}

void UnionWarDetailPopupWindow::initDetailLabelsInfo()
{
    // The alliance's abbreviation goes in brackets before the name, as in (ABC)Name; a target
    // without one shows the bare name.
    const std::string name = m_teamInfo->getTargetAAbbr().empty()
                                 ? m_teamInfo->getTargetName()
                                 : "(" + m_teamInfo->getTargetAAbbr() + ")" + m_teamInfo->getTargetName();
    setText<RVLabelTTF>(m_targetTitle, RegionalController::shared()->getLangForKey1("230138", name));
    setText<RVLabelTTF>(m_teamLabel, langText("230107"));
    setText<RVLabelTTF>(m_gatherLabel, langText("230802"));
    if (m_gatherProLabel && m_gatherLabel) {
        m_gatherProLabel->setPositionX(m_gatherLabel->getPositionX() + boxWidth<RVLabelTTF>(m_gatherLabel) + kLabelGap);
    }
    refreshLabelNums();
}

// Tells whether a team counts as being there. The attacker's row counts at once in a defence, and
// in a rally as soon as its march state is not 0. Any other row, and an attacker's row that failed
// the first test, counts with march state 1 or once its arrival time is reached: state 0 with
// arrival 500 is present at 520. Needs m_teamInfo.
bool UnionWarDetailPopupWindow::isPresent(const reinforcementInfo& row) const
{
    if (row.getUid() == m_teamInfo->getAttackUid() && (m_isDefence == 1 || row.getMarchState() != 0)) {
        return true;
    }
    return row.getMarchState() == 1 || row.getArrivalTime() <= now();
}

int UnionWarDetailPopupWindow::teamLimit() const
{
    return WorldData::shared()->rallyConfig.at(kRallyLimitIndex);
}

// Counts the teams whether or not they have arrived; the add row is no team and is left out.
int UnionWarDetailPopupWindow::teamRows() const
{
    int rows = 0;
    for (engine::Ref* entry : *m_teamArr) {
        const auto* row = dynamic_cast<const reinforcementInfo*>(entry);
        if (row && row->getIndex() != union_war::kAddRowKind) {
            ++rows;
        }
    }
    return rows;
}

// Looks at the last entry alone, which is enough because nothing is appended after the add row.
bool UnionWarDetailPopupWindow::hasAddRow() const
{
    const auto* last =
        m_teamArr && m_teamArr->count() > 0 ? dynamic_cast<const reinforcementInfo*>(m_teamArr->lastObject()) : nullptr;
    return last && last->getIndex() == union_war::kAddRowKind;
}

// Writes the soldier and team counts. During the wait they come from the rows present: in a rally
// with three rows, two of them present with 1000 and 2500 soldiers, and a team limit of 5, the sum
// is 3500 and the teams read 2 / 5. After the wait the record's own soldier total is used and all
// rows count, so the teams read 3 / 5.
void UnionWarDetailPopupWindow::refreshLabelNums()
{
    int64_t soldiers = 0;
    int present = 0;
    for (engine::Ref* entry : *m_teamArr) {
        const auto* row = dynamic_cast<const reinforcementInfo*>(entry);
        // The add row must be skipped here: its number field holds the attack id, not soldiers.
        if (!row || row->getIndex() == union_war::kAddRowKind || !isPresent(*row)) {
            continue;
        }
        soldiers += row->getNum();
        ++present;
    }
    const int rows = teamRows();
    const int limit = m_isDefence == 1 ? m_teamInfo->getreinforceMax() : m_teamInfo->getMaxSoldiers();
    std::string gathered = RV_CMD_ITOA(soldiers) + " / " + RV_CMD_ITOA(limit);
    std::string teams =
        m_isDefence == 1 ? std::to_string(rows) : std::to_string(present) + " / " + std::to_string(teamLimit());
    // Strictly less, so in the very second the wait ends the counts still come from the rows.
    if (m_teamInfo->getWaitTime() < now()) {
        gathered = RV_CMD_ITOA(m_teamInfo->getCurrSoldiers()) + " / " + RV_CMD_ITOA(limit);
        teams = std::to_string(rows) + " / " + std::to_string(teamLimit());
    }
    setText<RVLabel>(m_gatherProLabel, gathered);
    setText<RVLabel>(m_teamCountLabel, teams);
}

// Shows the bar of the battle's side. The dismiss button appears just for the leader of a rally,
// and the progress group then moves aside by 90 to make room for it.
void UnionWarDetailPopupWindow::initGatherProgress()
{
    if (m_isDefence == 0) {
        setShown(m_atkPro, true);
        setShown(m_defPro, false);
        const bool leader = m_teamInfo->getAttackUid() == ownUid();
        setShown(m_dismissBtn, leader);
        if (m_proBaseNode) {
            m_proBaseNode->setPositionX(leader ? kDismissShift : 0);
        }
        return;
    }
    setShown(m_atkPro, false);
    setShown(m_defPro, true);
    setShown(m_dismissBtn, false);
    if (m_proBaseNode) {
        m_proBaseNode->setPositionX(0);
    }
}

// The share of a phase still left, kept between 0 and 1. With 30 of 120 seconds left it is 0.25; a
// clock that puts 150 seconds in a span of 120 gives 1. A span of 0 also gives 1, which avoids the
// division by zero.
float UnionWarDetailPopupWindow::barRatio(int part, int span)
{
    if (span == 0) {
        return 1;
    }
    const float r = static_cast<float>(part) / static_cast<float>(span);
    return std::clamp(r, 0.0F, 1.0F);
}

void UnionWarDetailPopupWindow::stopTicking()
{
    m_ticking = false;
    unschedule(kWindowTickKey);
}

// The window's clock step. While the wait runs the bar fills up, while the march runs it empties,
// and when both are over the ticking stops and the window removes itself.
void UnionWarDetailPopupWindow::refreshTime(float /*elapsed*/)
{
    if (!m_teamInfo || !m_ticking) {
        return;
    }
    const int w = m_teamInfo->getWaitTime() - now();
    const int m = m_teamInfo->getMarchTime() - now();
    if (w == 0) {
        m_phaseChanged = true;
    }
    // Dismissing a rally is possible until the wait ends; from then on the button stays visible
    // but disabled.
    if (m_dismissBtn) {
        m_dismissBtn->setEnabled(w > 0);
    }
    auto sizeBars = [this](float width) {
        for (engine::Scale9Sprite* bar : {m_atkPro.getObject(), m_defPro.getObject()}) {
            if (bar) {
                bar->setContentSize({width, kBarHeight});
            }
        }
    };
    if (w >= 1) {
        // With 30 of 120 seconds left the ratio is 0.25, and the bar is drawn at 0.75 of its
        // length.
        const float r = barRatio(w, m_teamInfo->getWaitTime() - m_teamInfo->getCreateTime());
        sizeBars((1 - r) * kBarLength);
        setText<RVLabel>(m_statusTxt, RegionalController::shared()->getLangForKey1("230103", RV_SECTOA(w)));
    } else if (m >= 1) {
        const float r = barRatio(m, m_teamInfo->getMarchTime() - m_teamInfo->getWaitTime());
        sizeBars(r * kBarLength);
        setText<RVLabel>(m_statusTxt, RegionalController::shared()->getLangForKey1("230104", RV_SECTOA(m)));
    } else {
        setText<RVLabel>(m_statusTxt, "");
        sizeBars(0);
        // The tick is stopped before the window goes, and the method returns right after
        // dealRemoveSelf so that it touches no member of a window that may be gone.
        stopTicking();
        dealRemoveSelf();
        return;
    }
    // At the change from wait to march the table is rebuilt, because the rows were made with
    // gathering switched on; the new ones get it off and hide their dismiss buttons. Clearing the
    // flag keeps the table from being rebuilt on each later tick.
    if (m_phaseChanged && w <= 0) {
        m_phaseChanged = false;
        if (m_tableView) {
            m_tableView->reloadData();
        }
    }
}

// Appends the row that invites the player to join, if there is room. The row is added even when
// this player may not join; its tap then gives a tip. Such a row reuses the team record with other
// meanings, so the loops that count teams or soldiers have to skip it.
void UnionWarDetailPopupWindow::initEmptyCell()
{
    const int w = m_teamInfo->getWaitTime() - now();
    const int m = m_teamInfo->getMarchTime() - now();
    int present = 0;
    for (engine::Ref* entry : *m_teamArr) {
        const auto* row = dynamic_cast<const reinforcementInfo*>(entry);
        if (row && row->getIndex() != union_war::kAddRowKind && isPresent(*row)) {
            ++present;
        }
    }
    // In a defence the record's reinforcement count is compared with its maximum; in a rally the
    // teams present are compared with the team limit, so teams still on their way do not fill a
    // place.
    const bool room =
        m_isDefence == 1 ? m_teamInfo->getReinfoceCount() < m_teamInfo->getreinforceMax() : present < teamLimit();
    if (!room) {
        return;
    }
    bool joinable = true;
    // The rally's leader and the city's owner cannot join their own side.
    if ((m_isDefence == 0 && m_teamInfo->getAttackUid() == ownUid()) ||
        (m_isDefence == 1 && m_teamInfo->getTargetUid() == ownUid())) {
        joinable = false;
    }
    // Runs before the add row is appended, which matters because that row carries the attacker's
    // uid and would be taken for a team of the attacker. A player found here already has a team,
    // which addTeamCallBack refuses in a rally.
    for (engine::Ref* entry : *m_teamArr) {
        const auto* row = dynamic_cast<const reinforcementInfo*>(entry);
        if (row && row->getUid() == ownUid()) {
            joinable = false;
            m_isAttackPer = true;
            break;
        }
    }
    // A battle for this tile leaves the row usable even for a player who is already in it.
    // m_isAttackPer stays set, though, so in a rally addTeamCallBack still answers with its tip.
    const uint32_t relic = WorldNewManager::getCityIndexByCityPos(engine::Vec2(kRelicX, kRelicY));
    if (static_cast<uint32_t>(m_teamInfo->getTargetId()) == relic) {
        joinable = true;
    }
    reinforcementInfo* add = reinforcementInfo::create();
    add->setCanUse(joinable);
    add->setIndex(union_war::kAddRowKind);
    add->setTeamId(m_teamInfo->getTeamId());
    add->setTeamSoldier(m_teamInfo->getMaxSoldiers() - m_teamInfo->getCurrSoldiers());
    add->setArrivalTime(m_teamInfo->getWaitTime());
    // With the wait ending at 1000 and the march at 1300, a window built at 900 stores 1000, one
    // built at 1100 stores 1300, and one built at 1400 stores 0.
    add->setDeadLine(w > 0 ? m_teamInfo->getWaitTime() : (m > 0 ? m_teamInfo->getMarchTime() : 0));
    add->setUid(m_teamInfo->getAttackUid());
    add->setIsLeader(false);
    add->setSoldiers(engine::Array::create());
    // The attack id travels in the number field; attendRally reads it back from there to open the
    // dispatch.
    add->setNum(m_teamInfo->getAttackId());
    m_teamArr->addObject(add);
}

// The table asks for this height before a cell exists, so it is worked out apart from the size
// initSoldierInfo gives the cell. A change to the line height or margins there needs the matching
// change here, or open rows overlap or leave gaps.
float UnionWarDetailPopupWindow::rowHeight(const reinforcementInfo& row) const
{
    if (row.getOpen()) {
        const int n = sizeOf(row.getSoldiers());
        return kSoldierLine * static_cast<float>((n + 1) / 2) + kOpenRowBase;
    }
    return kClosedRowHeight;
}

engine::Size UnionWarDetailPopupWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    const auto* row = m_teamArr && idx < m_teamArr->count() ? m_teamArr->objectAt<reinforcementInfo>(idx) : nullptr;
    if (!row) {
        return {0, 0};
    }
    return {kRowWidth, rowHeight(*row)};
}

unsigned UnionWarDetailPopupWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_teamArr ? static_cast<unsigned>(m_teamArr->count()) : 0;
}

// A cell offered for reuse is discarded and a new one made, since a row's page, height and ticking
// are set up for one record from a fresh layout. The last argument tells the row whether the
// gathering still runs.
engine::TableViewCell* UnionWarDetailPopupWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    auto* row = m_teamArr && idx < m_teamArr->count() ? m_teamArr->objectAt<reinforcementInfo>(idx) : nullptr;
    if (!row || !m_teamInfo) {
        return nullptr;
    }
    if (engine::TableViewCell* offered = table->dequeueCell()) {
        offered->removeFromParentAndCleanup(true);
    }
    return UnionWarDetailWindowCell::create(row, m_infoList.getObject(), m_isOwnTeam, m_teamInfo->getBattleType(),
                                            m_teamInfo->getTeamId(), m_teamInfo->getTargetType(),
                                            m_teamInfo->getWaitTime() > now());
}

// Opens or closes the row of the given march. The flag is kept in the record, so the cells built
// by the reload pick it up. On the way the heights of the rows down to the tapped one are summed,
// that one with its new state.
void UnionWarDetailPopupWindow::olClickCell(engine::Ref* object)
{
    const auto* uuid = dynamic_cast<const engine::String*>(object);
    if (!uuid) {
        return;
    }
    float height = 0;
    for (engine::Ref* entry : *m_teamArr) {
        auto* row = dynamic_cast<reinforcementInfo*>(entry);
        if (!row) {
            continue;
        }
        if (row->getUuid() != uuid->getCString()) {
            height += rowHeight(*row);
            continue;
        }
        row->setOpen(!row->getOpen());
        height += rowHeight(*row);
        break;
    }
    if (!m_tableView) {
        return;
    }
    m_tableView->reloadData();
    const float list = m_infoList ? m_infoList->getContentSize().height : 0;
    // If the rows down to the tapped one are taller than the list, the content is shifted by the
    // excess: 900 in a list of 700 adds 200 to the offset read after the reload.
    if (height > list) {
        const engine::Vec2 offset = m_tableView->getContentOffset();
        m_tableView->setContentOffset(engine::Vec2(0, offset.y + height - list), false);
    }
}

void UnionWarDetailPopupWindow::returnCallBack(engine::Ref* object)
{
    const auto* sent = dynamic_cast<const engine::String*>(object);
    if (!sent) {
        return;
    }
    // A member may have two marches in one battle: the row names its march, and only a bare uid falls back to the
    // member's first row. Taking the member's first row for every uid would drop the wrong march when the member
    // sends home the second.
    reinforcementInfo* gone = nullptr;
    // The first pass compares march uuids, the second the members' uids, and the second runs just
    // when the first found nothing.
    for (const bool byMarch : {true, false}) {
        for (engine::Ref* entry : *m_teamArr) {
            auto* row = dynamic_cast<reinforcementInfo*>(entry);
            if (row && row->getIndex() != union_war::kAddRowKind &&
                (byMarch ? row->getUuid() : row->getUid()) == sent->getCString()) {
                gone = row;
                break;
            }
        }
        if (gone) {
            break;
        }
    }
    // Removed after the loops, so the array is not changed while it is being walked.
    if (gone) {
        m_teamArr->removeObject(gone);
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
    refreshLabelNums();
}

// Drops a team when a reply names its march. The number is turned into text because rows are known
// by their uuid text. If returnCallBack has already taken the row out, nothing matches and the
// counts are simply written again.
void UnionWarDetailPopupWindow::removeOneCell(engine::Ref* object)
{
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    const auto* marchId = reply ? reply->objectAs<engine::Integer>("marchid") : nullptr;
    if (!marchId) {
        return;
    }
    const std::string uuid = RV_ITOA_S(marchId->getValue());
    for (engine::Ref* entry : *m_teamArr) {
        auto* row = dynamic_cast<reinforcementInfo*>(entry);
        if (row && row->getUuid() == uuid) {
            m_teamArr->removeObject(row);
            // Leaving the loop at once is required: the array has just been changed under its
            // iterator.
            break;
        }
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
    refreshLabelNums();
}

// Takes a new arrival time for a march, for example after a speed-up. It writes to the shared
// record and reloads, and the new cell starts its own countdown from it. A message without an
// arrival time stores 0, which makes the team count as arrived.
void UnionWarDetailPopupWindow::refreshArriveTime(engine::Ref* object)
{
    const engine::Dictionary* march = RVUsualMeths::dynamciCaseDict(object);
    const auto* uuid = march ? march->objectAs<engine::String>("uuid") : nullptr;
    // The observer is added at the start of init, before the array exists, hence the check.
    if (uuid && m_teamArr) {
        for (engine::Ref* entry : *m_teamArr) {
            auto* row = dynamic_cast<reinforcementInfo*>(entry);
            if (row && row->getUuid() == uuid->getCString()) {
                const auto* type = march->objectAs<engine::String>("lastMsgType");
                const auto* arrival = march->objectAs<engine::String>("et");
                row->setLastMsgType(static_cast<WorldPushType>(type ? type->intValue() : 0));
                row->setArrivalTime(arrival ? arrival->intValue() : 0);
                break;
            }
        }
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void UnionWarDetailPopupWindow::openWarRecordView()
{
    if (UnionWarResultWindow* records = UnionWarResultWindow::create()) {
        PopupWindowManager::getInstance()->addPopupInView(records, true, false, false);
    }
}

// Answers a tap on the add row. A defence opens the reinforcement window straight away, before the
// checks on an existing team and on the shield, which apply to rallies alone.
void UnionWarDetailPopupWindow::addTeamCallBack()
{
    if (!m_teamInfo) {
        return;
    }
    if (m_isDefence == 1) {
        UnionManager::getInstance()->openYuanYunWindow(m_teamInfo->getTargetId());
        return;
    }
    if (m_isAttackPer) {
        flyTip(langText("230101"));
        return;
    }
    // The shield's status (effect 340) keeps its end time in the player's record, which also falls to 0 when the
    // shield breaks; the status list's own entry is not cleared then and would ask about a shield that is gone.
    if (WorldData::shared()->playerInfo.protectEndTime > WorldNewManager::getTime()) {
        engine::RefPtr<UnionWarDetailPopupWindow> self(this);
        YesNoPanel::showPanel(langText("200279"),
                              engine::CallFunc::create(this, &UnionWarDetailPopupWindow::attendRally), 0, false,
                              nullptr, nullptr, "", "");
        return;
    }
    attendRally();
}

// Opens the dispatch for joining the rally, either directly or after the shield question is
// confirmed, so it checks the record and the add row itself.
void UnionWarDetailPopupWindow::attendRally()
{
    if (!m_teamInfo || !hasAddRow()) {
        return;
    }
    const auto* add = dynamic_cast<const reinforcementInfo*>(m_teamArr->lastObject());
    int64_t soldiers = 0;
    for (engine::Ref* entry : *m_teamArr) {
        const auto* row = dynamic_cast<const reinforcementInfo*>(entry);
        if (row && row->getIndex() != union_war::kAddRowKind && isPresent(*row)) {
            soldiers += row->getNum();
        }
    }
    // A rally whose teams already hold more than its limit leaves no room, not a negative one for the dispatch.
    const auto room = static_cast<int32_t>(std::max<int64_t>(0, m_teamInfo->getMaxSoldiers() - soldiers));
    WorldNewManager::getInstance()->openParadeDeploy(static_cast<uint32_t>(add->getNum()), 1, room, kJoinRallyMarch, -1,
                                                     add->getTeamId(), m_teamInfo->getTargetType());
}

void UnionWarDetailPopupWindow::jieSanUnion()
{
    YesNoPanel::showPanel(langText("230133"), engine::CallFunc::create(this, &UnionWarDetailPopupWindow::sureJieSan), 0,
                          false, nullptr, nullptr, "", "");
}

// Runs after the player confirms. The request names the rally by the number at the start of its
// team id, and closing all popups takes this window with them, so a reference holds it until the
// method ends.
void UnionWarDetailPopupWindow::sureJieSan()
{
    if (!m_teamInfo) {
        return;
    }
    DceAllianceOpt request;
    request.set_type(AllianceOp::DismissRally);
    request.set_marchid(leadingNumber(m_teamInfo->getTeamId()));
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    engine::RefPtr<UnionWarDetailPopupWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
}

// The tile is worked out first and kept in a local, so the jump after the popups are closed needs
// nothing from the window.
void UnionWarDetailPopupWindow::goToGlobal()
{
    if (!m_teamInfo) {
        return;
    }
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m_teamInfo->getTargetId()));
    engine::RefPtr<UnionWarDetailPopupWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    union_war::goToTile(tile);
}

bool UnionWarDetailPopupWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return m_clickNode && isNodeContainTouch(m_clickNode, touch);
}

// The jump needs the touch to both begin and end on the node, so sliding off it cancels.
void UnionWarDetailPopupWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_clickNode && isNodeContainTouch(m_clickNode, touch)) {
        goToGlobal();
    }
}

void UnionWarDetailPopupWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    setWindowTitleName(langText(m_isDefence == 1 ? "230553" : "230552"), "");
    // Rows may have changed while another page covered the window, since arrival times are
    // followed off the stage too.
    if (m_tableView) {
        m_tableView->reloadData();
    }
    claimTouches(kWindowTouchPriority, false);
    // These notices are heard just while the window is on the stage. The rows' taps and dismissals
    // arrive here, so without them a row could post a notice and nothing would change.
    observeUntilExit(union_war::kCellClickNotice, &UnionWarDetailPopupWindow::olClickCell);
    observeUntilExit(union_war::kSentHomeNotice, &UnionWarDetailPopupWindow::returnCallBack);
    observeUntilExit(union_war::kWarRecordNotice, &UnionWarDetailPopupWindow::openWarRecordView);
    observeUntilExit(union_war::kCellAddNotice, &UnionWarDetailPopupWindow::addTeamCallBack);
    observeUntilExit(union_war::kRemoveCellNotice, &UnionWarDetailPopupWindow::removeOneCell);
}

void UnionWarDetailPopupWindow::onExit()
{
    // The touches and observers go first, then the list hears of it, then the node leaves.
    releaseUntilExit();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kRefreshNotice);
    BasePopWindow::onExit();
}
