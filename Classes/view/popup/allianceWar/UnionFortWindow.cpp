/*
 * Shows the fortress of the player's alliance with its enemy army, bonus and count-down, and a
 * dialog listing the rewards still running. The page sends its requests when the first tab is
 * chosen; the answers come back as notices that carry serialized replies, and the page keeps the
 * latest of each and draws from them. Tapping the reward text hands the kept reply to the dialog,
 * which also listens to the reward notice itself. The count-downs of the page and of the reward
 * rows run against the world time and ask the server again once they end, with a record of what
 * was asked so that an unchanged answer does not start a loop.
 */
#include "view/popup/allianceWar/UnionFortWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/fortress/FortressLitInfo.h"
#include "scene/world/fortress/FortressLitTroop.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceReward.pb.h"
#include "DceWorldPoint.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kCommonSheet205 = 205;
constexpr int kPageShowType = 5;
constexpr int kTouchPriority = 1;
constexpr int kShadeOpacity = 210;
constexpr float kShadeFade = 0.3F;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr float kArmyIconScale = 0.9F;
constexpr float kHintFirstValue = 7.0F;
constexpr int kHintNumber = 2147483647;
constexpr const char* kTickKey = "fort_count_down";
constexpr const char* kCellTickKey = "fort_reward_count_down";
constexpr const char* kSpecialCities = "special_city";
/// The parts of a "special_city" row's "buff": kind;percent;name key.
constexpr size_t kBuffPercent = 1;
constexpr size_t kBuffName = 2;

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void hint(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kHintFirstValue, 0.0F, false, kHintNumber);
}

int32_t ownAllianceId()
{
    return std::atoi(WorldData::shared()->playerInfo.getAllianceId().c_str());
}

// Returns nothing to wait for: the answer arrives through kRewardNotice, which both the page and
// the reward dialog observe while they are in the scene, so one reply can refresh both.
void sendRewardRequest(int32_t type)
{
    DceReward request;
    request.set_type(type);
    NetManager::getInstance()->SendMessage(kMessageId<DceReward>, request, true);
}

/// A reward reply parsed from the notification's object; false for an object of another kind.
bool parseReward(engine::Ref* object, DseReward& reply)
{
    const auto* text = dynamic_cast<const engine::String*>(object);
    if (!text) {
        return false;
    }
    // A copy that does not parse lists nothing.
    if (!reply.ParseFromString(text->getString())) {
        // Drops fields that were read before the parse failed. The result is still true, so the
        // callers act as on an empty list: the page hides its reward strip and the dialog closes.
        reply.Clear();
    }
    return true;
}

} // namespace

// --- a reward box
// ------------------------------------------------------------------------------------------------------

UnionRewardCell::UnionRewardCell() = default;
UnionRewardCell::~UnionRewardCell() = default;

bool UnionRewardCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_titleLabel) {
        m_titleLabel->setString(langText("161252"));
    }
    if (m_iconNode) {
        if (engine::Sprite* box = RVReloadRes::create_sprite("durodedo_iconbox.png")) {
            m_iconNode->addChild(box);
        }
    }
    return true;
}

void UnionRewardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_iconNode", m_iconNode);
}

void UnionRewardCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The tick stops itself when a count-down ends, so entering the scene again has to start it
    // anew for a cell that is used once more.
    schedule([this](float elapsed) { tick(elapsed); }, kCellTickKey, 0);
}

void UnionRewardCell::onExit()
{
    unschedule(kCellTickKey);
    engine::TableViewCell::onExit();
}

// The value is a duration in seconds counted from the start: 1000 and 600 give an end of 1600, so
// at world time 1590 the row shows 10 seconds left.
void UnionRewardCell::setData(int64_t start, int64_t value)
{
    m_start = start;
    m_value = value;
    m_end = start + value;
}

void UnionRewardCell::tick(float /*elapsed*/)
{
    // An end of 0 means there is no count-down to show. Without this return the remaining time
    // would be negative and the row would at once report an end.
    if (m_end == 0) {
        return;
    }
    const int64_t remaining = m_end - WorldData::shared()->getWorldTime();
    if (remaining <= 0) {
        // The count-down is over, or was over when the row came on screen: ask for the state once.
        unschedule(kCellTickKey);
        if (m_onEnded) {
            // The end goes along so that the dialog can tell a count-down it has already asked
            // about from a new one on the same row.
            m_onEnded(m_end);
        }
        return;
    }
    if (m_timeLabel) {
        m_timeLabel->setString(
            RegionalController::shared()->getLangForKey1("181022", RV_SECTOA(static_cast<int>(remaining))));
    }
}

// --- the reward dialog
// -------------------------------------------------------------------------------------------------

UnionRewardWindow::UnionRewardWindow() = default;
UnionRewardWindow::~UnionRewardWindow() = default;

bool UnionRewardWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_receiveButton, langText("181021"));
    if (m_titleLabel) {
        m_titleLabel->setString(langText("181020"));
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_scrollArea) {
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTouchPriority);
        m_scrollArea->addChild(m_tableView);
    }
    return true;
}

void UnionRewardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_receiveButton", m_receiveButton);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_mainNode", m_mainNode);
    bind.handler("onCloseClick", this, &UnionRewardWindow::onCloseClick);
    bind.handler("onReceiveClick", this, &UnionRewardWindow::onReceiveClick);
}

void UnionRewardWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Notices reach the dialog only from here on, which is why its opener passes the first reply
    // to onDataChanged by hand.
    observeUntilExit(kRewardNotice, &UnionRewardWindow::onDataChanged);
}

void UnionRewardWindow::onExit()
{
    // The list stays with the dialog while it lives: its opener fills it before the dialog is shown, and a list
    // released on leaving the scene has left such a dialog without its rows.
    BasePopWindow::onExit();
}

// Takes a reply from the notice or straight from the fortress page. A list with entries replaces
// the rows and leaves the dialog open; an empty one closes it, with a hint first if the reply
// answers a claim. The load animation goes before the object is looked at, so that the wait
// started by onReceiveClick ends even when the object is of another kind.
void UnionRewardWindow::onDataChanged(engine::Ref* object)
{
    removeLoadAni();
    DseReward reply;
    if (!parseReward(object, reply)) {
        return;
    }
    m_rewards.assign(reply.rewardstate().begin(), reply.rewardstate().end());
    // One start time serves all rows, and each entry of m_rewards is a duration from it. Both must
    // be stored before reloadData, since tableCellAtIndex reads them.
    m_effectiveTime = reply.effectivetime();
    if (!m_rewards.empty()) {
        if (m_tableView) {
            m_tableView->reloadData();
        }
        return;
    }
    if (reply.type() == RewardOp::Claim) {
        hint(langText("160025"));
    }
    dealRemoveSelf();
}

void UnionRewardWindow::onCloseClick()
{
    dealRemoveSelf();
}

void UnionRewardWindow::onReceiveClick()
{
    addLoadAni();
    sendRewardRequest(RewardOp::Claim);
}

void UnionRewardWindow::askState(unsigned row, int64_t end)
{
    // emplace succeeds only when no equal entry is stored, so a row asks once for the same end. If
    // row 2 ends at 1600 and the reply still gives 1600, the reloaded row finds its time past
    // again but sends nothing.
    if (m_askedEnds.emplace(row, end).second) {
        sendRewardRequest(RewardOp::State);
    }
}

unsigned UnionRewardWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rewards.size());
}

engine::TableViewCell* UnionRewardWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rewards.size()) {
        return nullptr;
    }
    auto* cell = dynamic_cast<UnionRewardCell*>(table->dequeueCell());
    if (!cell) {
        cell = UnionRewardCell::create();
    }
    if (cell) {
        // Set again on each use, because a dequeued cell may have served another row and would
        // otherwise report its end under that row's number.
        cell->setOnEnded([this, idx](int64_t end) { askState(idx, end); });
        cell->setData(m_effectiveTime, m_rewards[idx]);
    }
    return cell;
}

// --- the fortress page
// -------------------------------------------------------------------------------------------------

UnionFortWindow::UnionFortWindow() = default;
UnionFortWindow::~UnionFortWindow() = default;

bool UnionFortWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet205, true);
    // Gives back the sheet taken just above, so the two calls must keep the same index.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet205, false); });
    setShadeAtOrigin(true);
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        // Starts clear and fades to the final opacity over 0.3 seconds; without the 0 there would
        // be no fade from nothing to see.
        shade->setOpacity(0);
        shade->runAction(engine::FadeTo::create(kShadeFade, kShadeOpacity));
    }
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_marchButton, langText("181010"));
    RVUsualMeths::setButtonLabelStr(m_watchButton, langText("181018"));
    RVUsualMeths::setButtonLabelStr(m_tab1, langText("181000"));
    RVUsualMeths::setButtonLabelStr(m_tab2, langText("181017"));
    // Both views stay hidden until the first reply tells which of them applies; onTab1DataBack
    // then shows one and hides the other.
    setShown(m_nofortress, false);
    setShown(m_fortressNode, false);
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + getWindowExtHeight());
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    // Comes last because it needs the bound tabs, and because it sends the first requests. Their
    // answers reach the page only once onEnter has registered the observers.
    onTabClick1();
    return true;
}

void UnionFortWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_marchButton", m_marchButton);
    bind.member("m_watchButton", m_watchButton);
    bind.member("m_tab1", m_tab1);
    bind.member("m_tab2", m_tab2);
    bind.member("m_collectionNum", m_collectionNum);
    bind.member("m_rewardTipsTxt", m_rewardTipsTxt);
    bind.member("m_getdrewardText", m_getdrewardText);
    bind.member("m_collectionText", m_collectionText);
    bind.member("m_noFortText", m_noFortText);
    bind.member("m_noFortTip", m_noFortTip);
    bind.member("m_soldierText", m_soldierText);
    bind.member("m_enemytipsText1", m_enemytipsText1);
    bind.member("m_enemytipsText2", m_enemytipsText2);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_fortressNode", m_fortressNode);
    bind.member("m_nofortress", m_nofortress);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_downNode", m_downNode);
    for (size_t k = 0; k < kSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        bind.member("m_armyIcon" + n, m_armyIcons.at(k));
        bind.member("m_army" + n, m_armies.at(k));
        bind.member("m_numTxt" + n, m_numTexts.at(k));
    }
    bind.handler("onTabClick1", this, &UnionFortWindow::onTabClick1);
    bind.handler("onTabClick2", this, &UnionFortWindow::onTabClick2);
    bind.handler("onMarchClick", this, &UnionFortWindow::onMarchClick);
    bind.handler("onWatchClick", this, &UnionFortWindow::onWatchClick);
    bind.handler("onHelpClick", this, &UnionFortWindow::onHelpClick);
}

void UnionFortWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    setWindowTitleName(langText("181010"), "");
    observeUntilExit(kPointNotice, &UnionFortWindow::onWorldPointBack);
    observeUntilExit(UnionRewardWindow::kRewardNotice, &UnionFortWindow::onRewardBack);
    claimTouches(kTouchPriority, true);
    // Restarts the count-down for a page that comes back with its reply still kept, since onExit
    // has stopped it. On a first entry there is no point yet, and onTab1DataBack starts it when
    // the reply is in.
    if (m_ownFortress != -1 && ownFortress()) {
        m_ticking = true;
        schedule([this](float elapsed) { tick(elapsed); }, kTickKey, 0);
    }
}

void UnionFortWindow::onExit()
{
    purgeWorldCityInfo();
    unschedule(kTickKey);
    // Has to go with the unschedule: if the flag stayed true, neither a later reply nor tick's own
    // ending would match the schedule, and onTab1DataBack would not start the count-down again.
    m_ticking = false;
    BasePopWindow::onExit();
}

void UnionFortWindow::askPoints()
{
    DceWorldPoint request;
    request.set_type(WorldPointOp::MemberPositions);
    request.set_alnid(ownAllianceId());
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldPoint>, request, true);
}

// Marks the first tab as chosen and draws from the kept reply if there is one. Only without one
// does it ask for the rewards and the points, so choosing the tab again costs no request.
void UnionFortWindow::onTabClick1()
{
    if (m_tab1) {
        m_tab1->setEnabled(false);
        m_tab1->setHighlighted(true);
    }
    if (m_tab2) {
        m_tab2->setEnabled(true);
        m_tab2->setHighlighted(false);
    }
    if (m_pointReply.has_type()) {
        onTab1DataBack();
        return;
    }
    sendRewardRequest(RewardOp::State);
    askPoints();
    // Taken away by onWorldPointBack; the reward answer alone does not end the wait.
    addLoadAni();
}

void UnionFortWindow::onTabClick2()
{
    // The second tab has only this hint: the first one stays chosen and the page keeps its
    // content.
    hint(langText("180060"));
}

void UnionFortWindow::onMarchClick()
{
    PopupWindowManager::getInstance()->addPopupInView(
        FortressLitTroop::create(WorldData::shared()->playerInfo.getAllianceId()), true, false, false);
}

void UnionFortWindow::onHelpClick()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("181025"), engine::TextHAlignment::Center), false, true, nullptr);
}

// Gives the first point of the kept reply, or null when it lists none. It does not tell whether
// the alliance holds a fortress, which is what m_ownFortress is for. The pointer leads into
// m_pointReply, so it must not be kept across a new reply.
const ExNpcSmall* UnionFortWindow::ownFortress() const
{
    return m_pointReply.point_size() > 0 ? &m_pointReply.point(0).npcsmall() : nullptr;
}

void UnionFortWindow::onWorldPointBack(engine::Ref* object)
{
    const auto* text = dynamic_cast<const engine::String*>(object);
    DseWorldPoint reply;
    if (!text || !reply.ParseFromString(text->getString())) {
        removeLoadAni();
        return;
    }
    // Only the points of the player's alliance describe its fortress; the garrison window asks with another type.
    // Taking every reply would let another window's answer overwrite the fortress and end this one's wait.
    if (reply.type() != WorldPointOp::MemberPositions) {
        return;
    }
    removeLoadAni();
    // Replaces the whole reply, so the index and the count taken from the old one are reset and
    // worked out again below.
    m_pointReply = std::move(reply);
    m_ownFortress = -1;
    m_heldCount = 0;
    const int32_t own = ownAllianceId();
    // Entry i of smallaln is the holder of the place at entry i of smallgrids. With own id 12,
    // holders 0, 12, 7, 12 and only three grids, i = 1 is taken, i = 3 is passed over for want of
    // a grid, and m_heldCount ends at 3. If several entries match, the last one counts.
    for (int i = 0; i < m_pointReply.smallaln_size(); ++i) {
        const int32_t holder = m_pointReply.smallaln(i);
        // A holder without its grid names no place the watch button could open.
        if (holder == own && i < m_pointReply.smallgrids_size()) {
            m_ownFortress = i;
        }
        if (holder != 0) {
            ++m_heldCount;
        }
    }
    onTab1DataBack();
}

// Adds in 64 bits and then limits the sum to the 32-bit range, so two armies of 2000000000 give
// 2147483647 and not a wrapped negative number.
int64_t UnionFortWindow::getEnemyTotal() const
{
    int64_t total = 0;
    if (const ExNpcSmall* fortress = ownFortress()) {
        for (const ExOptArmy& army : fortress->army()) {
            total += army.count();
        }
    }
    return std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Draws the first tab from the kept reply, so it can run as often as wanted. Without a fortress it
// shows how many places there are and how many are held; with one it fills the bonus, the army and
// the count-down.
void UnionFortWindow::onTab1DataBack()
{
    if (m_ownFortress == -1) {
        setShown(m_nofortress, true);
        setShown(m_fortressNode, false);
        setShown(m_downNode, false);
        if (m_noFortText) {
            m_noFortText->setString(langText("181028"));
        }
        if (m_noFortTip) {
            m_noFortTip->setString(RegionalController::shared()->getLangForKey2(
                "181027", RV_ITOA(m_pointReply.smallaln_size()), RV_ITOA(m_heldCount)));
        }
        return;
    }
    setShown(m_nofortress, false);
    setShown(m_fortressNode, true);
    setShown(m_downNode, true);

    std::string bonusName;
    std::string bonusValue;
    const int32_t type = WorldNewManager::getSpecialCityTypeByCityIndex(m_pointReply.smallgrids(m_ownFortress));
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey(kSpecialCities);
    const engine::Dictionary* row =
        table ? RVUsualMeths::dynamciCaseDictNull(table->objectForKey(std::to_string(type))) : nullptr;
    if (row) {
        const engine::Array* parts = RVUsualMeths::split(row->valueForKey("buff").getCString(), ";");
        // A row with fewer parts names no bonus.
        if (parts && parts->count() > kBuffName) {
            const auto* percent = parts->objectAt<engine::String>(kBuffPercent);
            const auto* name = parts->objectAt<engine::String>(kBuffName);
            bonusValue = std::string(percent ? percent->getCString() : "") + "%";
            bonusName = langText(name ? name->getCString() : "");
        }
    }
    if (m_collectionText) {
        m_collectionText->setString(bonusName);
    }
    if (m_collectionNum) {
        m_collectionNum->setString(bonusValue);
    }
    if (m_soldierText) {
        m_soldierText->setString(
            RegionalController::shared()->getLangForKey1("181011", std::to_string(getEnemyTotal())));
    }
    if (m_enemytipsText1) {
        m_enemytipsText1->setString(langText("181005"));
    }
    fillDownNode();
    // Without a point there is no enemy army and no time to count down to.
    if (ownFortress() && !m_ticking) {
        m_ticking = true;
        schedule([this](float elapsed) { tick(elapsed); }, kTickKey, 0);
    }
    if (!ownFortress() && m_enemytipsText2) {
        m_enemytipsText2->setString("");
    }
}

// Wraps each army as a serialized string, because the engine's array holds engine objects and not
// protobuf messages; fillDownNode parses them back. Without a point the list is empty, not null,
// so its users can ask for the count directly.
engine::Array* UnionFortWindow::getEnemyArmyArr() const
{
    engine::Array* list = engine::Array::create();
    if (const ExNpcSmall* fortress = ownFortress()) {
        for (const ExOptArmy& army : fortress->army()) {
            list->addObject(engine::String::create(army.SerializeAsString()));
        }
    }
    return list;
}

// Fills one slot for each army and hides the rest: with two armies, the slots from k = 2 on find
// no record, get a count of 0 and are hidden. Armies beyond kSlots are not drawn, though
// getEnemyTotal still counts them.
void UnionFortWindow::fillDownNode()
{
    const engine::Array* records = getEnemyArmyArr();
    for (size_t k = 0; k < kSlots; ++k) {
        engine::Node* slot = m_armies.at(k);
        engine::Node* holder = m_armyIcons.at(k);
        if (holder) {
            // Runs for each slot, the hidden ones too, since a new icon is added on every refresh
            // and would otherwise pile up on the old one.
            holder->removeAllChildrenWithCleanup(true);
        }
        ExOptArmy army;
        const auto* text = k < records->count() ? records->objectAt<engine::String>(k) : nullptr;
        const bool parsed = text && army.ParseFromString(text->getString());
        const int32_t count = parsed ? army.count() : 0;
        setShown(slot, count != 0);
        if (count == 0) {
            continue;
        }
        if (RVLabel* label = m_numTexts.at(k)) {
            label->setString(RV_CMD_ITOA(count));
        }
        if (holder) {
            // The army's id picks the picture: 107 gives arm107_small.png. If there is no sprite
            // for it, the slot shows its number alone.
            if (engine::Sprite* icon = RVReloadRes::create_sprite("arm" + std::to_string(army.id()) + "_small.png")) {
                icon->setScale(kArmyIconScale);
                holder->addChild(icon);
            }
        }
    }
}

// Shows the time left until the point's NPC time and asks for the points once it is reached. At
// NPC time 5000 and world time 5000 nothing is left: the tick stops and asks, and a reply with
// 8600 starts a new count-down of 3600 seconds through onTab1DataBack.
void UnionFortWindow::tick(float /*elapsed*/)
{
    const ExNpcSmall* fortress = ownFortress();
    // A reply without points leaves the tick scheduled but idle. As m_ticking stays true, a later
    // reply with a point is picked up here without another schedule.
    if (!fortress) {
        return;
    }
    const int64_t remaining = int64_t{fortress->npctime()} - WorldData::shared()->getWorldTime();
    if (m_pointReply.has_type() && remaining <= 0) {
        if (m_enemytipsText2) {
            m_enemytipsText2->setString("00:00:00");
        }
        unschedule(kTickKey);
        // Must be cleared before the answer comes, or onTab1DataBack would take the count-down to
        // be running still.
        m_ticking = false;
        // One question for each NPC time: a reply that keeps a time already past does not start a loop.
        if (m_askedForNpcTime != fortress->npctime()) {
            m_askedForNpcTime = fortress->npctime();
            askPoints();
        }
        return;
    }
    if (m_enemytipsText2) {
        m_enemytipsText2->setString(
            RegionalController::shared()->getLangForKey1("181007", RV_SECTOA(static_cast<int>(remaining))));
    }
}

// Keeps the reply for the dialog that onTouchEnded opens and shows the reward strip only while
// there are entries. As the dialog's claim is answered by the same notice, an emptied list hides
// the strip here too.
void UnionFortWindow::onRewardBack(engine::Ref* object)
{
    DseReward reply;
    if (!parseReward(object, reply)) {
        return;
    }
    m_rewardReply = std::move(reply);
    if (m_rewardReply.rewardstate_size() == 0) {
        setShown(m_rewardNode, false);
        return;
    }
    setShown(m_rewardNode, true);
    if (m_rewardTipsTxt) {
        m_rewardTipsTxt->setString(langText("181020"));
    }
    if (m_getdrewardText) {
        m_getdrewardText->setString("[u]" + langText("181021") + "[/u]");
    }
}

bool UnionFortWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only a shown reward text takes the tap: a hidden one would swallow taps meant for what lies under it.
    return m_rewardNode && m_rewardNode->isVisible() && isNodeContainTouch(m_getdrewardText, touch);
}

void UnionFortWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The finger must also be lifted on the text, so sliding off it cancels the tap. A reply
    // without a type is one that has not come or did not parse, and there is nothing to open from
    // it.
    if (!isNodeContainTouch(m_getdrewardText, touch) || !m_rewardReply.has_type()) {
        return;
    }
    UnionRewardWindow* window = UnionRewardWindow::create();
    if (!window) {
        return;
    }
    // Packs the kept reply in the form a notice has, so that the dialog fills itself by the same
    // path as later. It happens before the dialog is shown, while it does not observe the notice
    // yet.
    window->onDataChanged(engine::String::create(m_rewardReply.SerializeAsString()));
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

// Describes the alliance's fortress in a WorldCityInfo and opens the info window on it. The place
// comes from the kept reply's grid, the short name, name and flag from the player's own alliance
// record. When the reply has no point, the alliance id, state and NPC time are given as 0 and the
// army list is empty.
void UnionFortWindow::onWatchClick()
{
    // Without a fortress of the alliance there is nothing to describe.
    const ExNpcSmall* fortress = ownFortress();
    if (m_ownFortress == -1 || m_ownFortress >= m_pointReply.smallgrids_size()) {
        return;
    }
    purgeWorldCityInfo();
    // Held by the page and not by this call, so the object passed by reference outlives the click.
    // It is dropped on the next watch click and in onExit, and must not be used after that.
    m_lentPoint = std::make_unique<WorldCityInfo>();
    WorldCityInfo& point = *m_lentPoint;
    point.cityIndex = static_cast<uint32_t>(m_pointReply.smallgrids(m_ownFortress));
    point.smallNpcEnemyArmy = getEnemyArmyArr();
    point.smallNpcAllianceId = std::to_string(fortress ? fortress->alnid() : 0);
    point.smallNpcId = WorldNewManager::getSpecialCityTypeByCityIndex(static_cast<int32_t>(point.cityIndex));
    point.smallNpcState = fortress ? fortress->state() : 0;
    const UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    point.allianceShortName = alliance.abbr;
    point.allianceName = alliance.name;
    point.allianceFlag = alliance.icon;
    point.smallNpcNpcTime = fortress ? fortress->npctime() : 0;
    PopupWindowManager::getInstance()->addPopupView(FortressLitInfo::create(point), false, true, nullptr);
}

void UnionFortWindow::purgeWorldCityInfo()
{
    m_lentPoint.reset();
}
