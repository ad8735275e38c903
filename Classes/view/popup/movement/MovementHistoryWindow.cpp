/*
 * Shows an event's rankings page by page: the past lists first and the current one last. Depending
 * on the mode, init either asks the server and shows a loading sign or uses the lists the event
 * already holds. Both ways meet in getTopHistoryData, which collects the pages, opens the last one
 * and fills the table. From then on a page change follows a fixed order: set m_pageIndex, update
 * the arrow buttons, rebuild m_rankRows, reload the table. The table callbacks read m_rankRows
 * directly, so changing the rows without a reload leaves the view out of step.
 */
#include "view/popup/movement/MovementHistoryWindow.h"
#include "view/popup/movement/MovementAwardWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceActivityRank.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kSheet = 510;
constexpr int kHistoryRequest = 3;
constexpr float kSpinnerSeconds = 0.5F;
constexpr float kSpinnerDegrees = 720;
/// Over every row the list may add.
constexpr int kSpinnerZ = 1000000;
constexpr int kBgZ = -10;
constexpr float kBgWidth = 590;
constexpr float kBgHeight = 635;
constexpr int kNotStartedZ = 10;
constexpr float kHintSeconds = 7;
// The rank is also part of the picture names, so a higher value needs a grade picture and a
// background for each added rank.
constexpr int kMedals = 3;

} // namespace

// --- a ranking row ---------------------------------------------------------------------------------------------------

ActivityHistoryCell::ActivityHistoryCell() = default;
ActivityHistoryCell::~ActivityHistoryCell() = default;

// Keeps the row but does not draw it; the table calls setData for new and reused cells alike.
bool ActivityHistoryCell::init(engine::Dictionary* row, int mode)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_mode = mode;
    m_rankRow = row;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    return true;
}

void ActivityHistoryCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numspr", m_numspr);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numText", m_numText);
    bind.member("m_rankScroebgleft", m_rankScroebgleft);
    bind.member("m_rankScroebgright", m_rankScroebgright);
}

// A reused cell still carries its previous row, so the number is hidden and the medal shown first,
// and the branch for lower ranks turns both around. setOwnRank has to be called before this,
// because the background depends on m_ownRank.
void ActivityHistoryCell::setData(engine::Dictionary* row)
{
    m_rankRow = row;
    const int rank = dict_read::integer(row, "rank");
    if (m_numText) {
        m_numText->setString(rank > kLastShownRank ? std::string("1000+") : dict_read::text(row, "rank"));
        m_numText->setVisible(false);
    }
    if (m_numspr) {
        m_numspr->setVisible(true);
    }
    std::string background;
    // Rank 2 gets "paihang_grade2.png" on "huodong_img_02.png". Other ranks show their number,
    // with a background of its own for the player's rank. A player among the first three keeps the
    // medal background, since this test comes first.
    if (rank >= 1 && rank <= kMedals) {
        if (m_numspr) {
            m_numspr->setSpriteFrame(RVReloadRes::load_resource(fmt::sprintf("paihang_grade%d.png", rank)));
        }
        background = fmt::sprintf("huodong_img_0%d.png", rank);
    } else {
        if (m_numspr) {
            m_numspr->setVisible(false);
        }
        if (m_numText) {
            m_numText->setVisible(true);
        }
        background = rank == m_ownRank ? "huodong_img_05.png" : "huodong_img_04.png";
    }
    // Read once before the frames are changed, so both halves get the same height, that of the
    // left one.
    const float height = m_rankScroebgleft ? m_rankScroebgleft->getContentSize().height : 0;
    for (engine::Scale9Sprite* half : {m_rankScroebgleft.getObject(), m_rankScroebgright.getObject()}) {
        if (half) {
            half->setSpriteFrame(RVReloadRes::load_resource(background));
            half->setPreferredSize({kHalfWidth, height});
        }
    }
    if (m_nameTxt) {
        const std::string abbr = dict_read::text(row, "abbr");
        const std::string name = dict_read::text(row, "name");
        // With the abbreviation "AB" the name "Tom" becomes "(AB)Tom"; without one the name stands
        // alone, with no empty brackets.
        m_nameTxt->setString(abbr.empty() ? name : "(" + abbr + ")" + name);
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

MovementHistoryWindow::MovementHistoryWindow() = default;
MovementHistoryWindow::~MovementHistoryWindow() = default;

// Uses UTC, so the result does not depend on the time zone of the device. tm_year counts from 1900
// and tm_mon from 0, hence the two additions: year 70 and month 0 become 1970 and 1.
std::string MovementHistoryWindow::dateOf(long long seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm day{};
    gmtime_r(&time, &day);
    return fmt::sprintf("%4d-%2d-%2d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
}

// Refuses a null event, so the other methods read m_event without a check.
bool MovementHistoryWindow::init(int mode, MovementEventObj* event)
{
    if (!BasePopWindow::init() || !event) {
        return false;
    }
    m_mode = mode;
    // Held: the event list may be replaced while the window is open.
    m_event = event;
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Registered straight after the load, so the sheet is given back even if the layout fails to
    // load.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_bgNode) {
        m_bgNode->setZOrder(kBgZ);
        // The new z order puts the background behind its siblings; the parent is sorted at once to
        // apply it.
        if (m_bgNode->getParent()) {
            m_bgNode->getParent()->sortAllChildren();
        }
        RVUsualMeths::addWindowBg(m_bgNode, "tongyong_di01.png", false, {0, 0}, kBgWidth, kBgHeight);
    }
    m_pageIndex = 0;
    // Has to exist before the table is created, because the table callbacks use m_rankRows without
    // a null check.
    m_rankRows = engine::Array::create();
    if (m_MyPosition) {
        // Uses the same limit as the rows, so the player's own line and the list agree on when a
        // rank turns into "1000+".
        m_MyPosition->setString(RegionalController::shared()->getLangForKey1(
            "260012",
            m_event->rank > ActivityHistoryCell::kLastShownRank ? std::string("1000+") : RV_ITOA(m_event->rank)));
    }
    for (engine::ControlButton* button :
         {m_actRewardBtn.getObject(), m_leftButton.getObject(), m_rightButton.getObject(), m_closeBtn.getObject()}) {
        if (button) {
            button->setTouchPriority(0);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_actRewardBtn, langText("260015"));
    const engine::Size area = m_infoList ? m_infoList->getContentSize() : engine::Size{};
    m_tableView = engine::TableView::create(this, area);
    m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
    m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_tableView->setTouchPriority(kTableTouchPriority);
    if (m_infoList) {
        m_infoList->addChild(m_tableView);
    }
    m_historyPages = engine::Array::create();
    // The request only starts the exchange; the lists are drawn when one of the two notices
    // observed in onEnter arrives. In other modes the event's own lists are drawn here, before the
    // window is entered.
    if (m_mode == kAskServer) {
        addLoadingAni();
        DceActivityRank request;
        request.set_type(kHistoryRequest);
        // The event keeps its id as text, while the message wants a number: "12" is sent as 12,
        // and text without leading digits as 0.
        request.set_id(static_cast<int32_t>(std::strtol(m_event->id.c_str(), nullptr, 10)));
        NetManager::getInstance()->SendMessage(kMessageId<DceActivityRank>, request, true);
    } else {
        getTopHistoryData();
    }
    return true;
}

void MovementHistoryWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_titleText", m_titleText);
    bind.member("m_MyPosition", m_MyPosition);
    bind.member("m_actRankTime", m_actRankTime);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_actRewardBtn", m_actRewardBtn);
    bind.member("m_leftButton", m_leftButton);
    bind.member("m_rightButton", m_rightButton);
    bind.member("m_closeBtn", m_closeBtn);
    bind.handler("onCloseClick", this, &MovementHistoryWindow::onCloseClick);
    bind.handler("onbuttonClick", this, &MovementHistoryWindow::onRewardClick);
    bind.handler("onPrevHistroyClick", this, &MovementHistoryWindow::onPrevHistroyClick);
    bind.handler("onNextHistroyClick", this, &MovementHistoryWindow::onNextHistroyClick);
}

void MovementHistoryWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (m_titleText) {
        m_titleText->setString(langText("260014"));
    }
    // The two possible outcomes of the request: lists to show, or no history at all. Each handler
    // takes the loading sign away first, so the spinner ends in both cases.
    observeUntilExit(kHistoryNotice, &MovementHistoryWindow::getTopHistoryData);
    observeUntilExit(kNoHistoryNotice, &MovementHistoryWindow::getTopHistoryNull);
    claimTouches(kTouchPriority, true);
}

// The sprite outlives its time on screen, so its existence proves nothing; having a parent is what
// marks it as shown.
bool MovementHistoryWindow::isLoading() const
{
    return m_loadingSprite && m_loadingSprite->getParent();
}

// The sign is made once and kept: hiding it only takes it off the list.
void MovementHistoryWindow::addLoadingAni()
{
    if (!m_loadingSprite) {
        m_loadingSprite = RVReloadRes::create_sprite("loading.png");
        if (!m_loadingSprite) {
            return;
        }
        m_loadingSprite->setAnchorPoint({0.5F, 0.5F});
        if (m_infoList) {
            const engine::Size area = m_infoList->getContentSize();
            m_loadingSprite->setPosition({area.width / 2, area.height / 2});
        }
    }
    // Started on each call, because removeLoadingAni stops all actions of the kept sprite.
    m_loadingSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinnerSeconds, kSpinnerDegrees))));
    // A node can have only one parent, so a sign already on the list is not added again.
    if (!m_loadingSprite->getParent() && m_infoList) {
        m_infoList->addChild(m_loadingSprite, kSpinnerZ);
    }
}

void MovementHistoryWindow::removeLoadingAni(engine::Ref*)
{
    if (m_loadingSprite) {
        m_loadingSprite->stopAllActions();
        // The window's own reference keeps the sprite for the next addLoadingAni. No cleanup is
        // asked for, which is why the actions are stopped by hand beforehand.
        m_loadingSprite->removeFromParentAndCleanup(false);
    }
}

// Serves both as the notice handler and as the direct path from init. Three past lists and a
// current one give pages 0 to 3 and open page 3, with only the left arrow enabled.
void MovementHistoryWindow::getTopHistoryData(engine::Ref*)
{
    removeLoadingAni();
    engine::Array* past = m_event->getRankLstData();
    engine::Array* current = m_event->getRankLst();
    // The early way out needs both lists present and empty; a list that is null is skipped below
    // instead.
    if (past && current && past->count() == 0 && current->count() == 0) {
        getTopHistoryNull();
        return;
    }
    m_historyPages = engine::Array::create();
    for (size_t i = 0; past && i < past->count(); ++i) {
        m_historyPages->addObject(past->objectAt<engine::Ref>(i));
    }
    if (current) {
        // Added last on purpose: reFreshHistoryData treats the last page as the current ranking.
        // The page is the event's own list, not a copy.
        m_historyPages->addObject(current);
    }
    // Gives a valid index and disabled arrows in case there are no pages; with pages the index
    // moves on to the last one.
    m_pageIndex = 0;
    setPreNextBtnStatus();
    if (getPageCount() > 0) {
        m_pageIndex = lastPage();
        setPreNextBtnStatus();
    }
    reFreshHistoryData();
    reFresh();
}

// Tells the player that there is no history and switches the arrows off. The rows and the table
// are left as they were.
void MovementHistoryWindow::getTopHistoryNull(engine::Ref*)
{
    removeLoadingAni();
    RVUsualMeths::flyTip("", "", langText("260116"), kHintSeconds, 0, false, INT_MAX);
    for (engine::ControlButton* button : {m_leftButton.getObject(), m_rightButton.getObject()}) {
        if (button) {
            button->setEnabled(false);
        }
    }
}

// Enables both arrows and then switches off the one that leads past an end. With a single page
// both tests apply, so both end up disabled. It must run after each change of m_pageIndex.
void MovementHistoryWindow::setPreNextBtnStatus()
{
    if (!m_leftButton || !m_rightButton) {
        return;
    }
    if (getPageCount() == 0) {
        m_leftButton->setEnabled(false);
        m_rightButton->setEnabled(false);
        return;
    }
    m_leftButton->setEnabled(true);
    m_rightButton->setEnabled(true);
    if (m_pageIndex >= lastPage()) {
        m_rightButton->setEnabled(false);
    }
    if (m_pageIndex <= 0) {
        m_leftButton->setEnabled(false);
    }
}

void MovementHistoryWindow::onNextHistroyClick(engine::Ref*, engine::ControlEvent)
{
    if (getPageCount() == 0) {
        setPreNextBtnStatus();
        return;
    }
    // Only a real step rebuilds the rows and reloads the table. At the end the index is set back
    // to the last page and the arrows are brought in line.
    if (m_pageIndex < lastPage()) {
        ++m_pageIndex;
        setPreNextBtnStatus();
        reFreshHistoryData();
        reFresh();
        return;
    }
    m_pageIndex = lastPage();
    setPreNextBtnStatus();
}

void MovementHistoryWindow::onPrevHistroyClick(engine::Ref*, engine::ControlEvent)
{
    // Covers the empty case as well, since the index is 0 when there are no pages.
    if (m_pageIndex <= 0) {
        m_pageIndex = 0;
        setPreNextBtnStatus();
        return;
    }
    --m_pageIndex;
    setPreNextBtnStatus();
    reFreshHistoryData();
    reFresh();
}

// Turns the page at m_pageIndex into the rows of the table and sets the date and own-rank labels.
// It does not touch the table itself, so reFresh has to follow.
void MovementHistoryWindow::reFreshHistoryData()
{
    m_rankRows->removeAllObjects();
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number.
    const bool held = m_pageIndex >= 0 && static_cast<size_t>(m_pageIndex) < getPageCount();
    const auto* page = held ? m_historyPages->objectAt<engine::Array>(static_cast<size_t>(m_pageIndex)) : nullptr;
    // Before the start and without pages, a notice takes the place of the rows. Its tag keeps a
    // second call from adding it twice and lets a later call remove it.
    if (WorldData::shared()->getWorldTime() < m_event->startTime && getPageCount() == 0) {
        if (m_infoList && !m_infoList->getChildByTag(kNotStartedTag)) {
            RVLabel* notice = RVLabel::create(langText("260100"));
            notice->setAnchorPoint({0.5F, 0.5F});
            const engine::Size area = m_infoList->getContentSize();
            notice->setPosition({area.width / 2, area.height / 2});
            m_infoList->addChild(notice, kNotStartedZ, kNotStartedTag);
        }
        if (m_MyPosition) {
            m_MyPosition->setVisible(false);
        }
        return;
    }
    if (m_infoList && m_infoList->getChildByTag(kNotStartedTag)) {
        m_infoList->removeChildByTag(kNotStartedTag);
    }
    for (size_t i = 0; page && i < page->count(); ++i) {
        auto* row = page->objectAt<engine::Dictionary>(i);
        if (!row) {
            break;
        }
        // An entry with "time" carries the date of the list and is no ranking row. It sets the
        // label and is skipped, so a page of one such entry and ten players gives ten rows.
        if (dict_read::has(row, "time")) {
            if (m_actRankTime) {
                m_actRankTime->setString(dateOf(engine::String::toLong(dict_read::text(row, "time"))));
            }
            continue;
        }
        m_rankRows->addObject(row);
    }
    // The own rank comes from the event and belongs to the current ranking, so it is hidden on
    // other pages. The fixed text is set after the loop and replaces a date that the loop may have
    // written.
    const bool current = m_pageIndex == lastPage();
    if (m_MyPosition) {
        m_MyPosition->setVisible(current);
    }
    if (current && m_actRankTime) {
        m_actRankTime->setString(langText("260115"));
    }
}

void MovementHistoryWindow::reFresh()
{
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

unsigned MovementHistoryWindow::numberOfCellsInTableView(engine::TableView*)
{
    return static_cast<unsigned>(m_rankRows->count());
}

engine::Size MovementHistoryWindow::cellSizeForTable(engine::TableView*)
{
    return {kRowWidth, kRowHeight};
}

// An index past the rows gets an empty size, in line with tableCellAtIndex, which returns no cell
// for it.
engine::Size MovementHistoryWindow::tableCellSizeForIndex(engine::TableView*, unsigned idx)
{
    return idx < m_rankRows->count() ? engine::Size{kRowWidth, kRowHeight} : engine::Size{};
}

engine::TableViewCell* MovementHistoryWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rankRows->count()) {
        return nullptr;
    }
    auto* row = m_rankRows->objectAt<engine::Dictionary>(idx);
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new one is made in either case.
    auto* cell = dynamic_cast<ActivityHistoryCell*>(table->dequeueCell(""));
    if (!cell) {
        cell = ActivityHistoryCell::create(row, m_mode);
    }
    // Has to come before setData, which compares the row's rank with it. It is set on reused cells
    // too, as the event's rank may have changed since.
    cell->setOwnRank(m_event->rank);
    cell->setData(row);
    return cell;
}

// Reward and reward rank are read from the held event at the moment of the tap.
void MovementHistoryWindow::onRewardClick(engine::Ref*, engine::ControlEvent)
{
    PopupWindowManager::getInstance()->addPopupView(
        MovementAwardWindow::create(m_event->getReward(), MovementAwardWindow::kFromHistory, m_event->rewardRank),
        false, true, nullptr);
}

void MovementHistoryWindow::onCloseClick(engine::Ref*, engine::ControlEvent)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool MovementHistoryWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // If the layout gave no m_touchNode, a tap anywhere closes the window. The touch is accepted
    // either way.
    if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
    return true;
}
