/*
 * Lists the trap kinds of the wall in a scroll view, opens a build panel under the selected one
 * and orders a batch for resources or gold. A showTrapBuildFun notice carries the chosen id;
 * refreshTrapCellPos lays the list out again, sets m_curArmyId and moves the slider, whose count
 * passes through refreshTrainNumText to the prices. The train buttons lead to train, which works
 * out count and cost afresh, sends the request and blocks further orders until a reply notice
 * arrives. While a queue runs, selection is closed and update shows the remaining time instead.
 * m_curArmyId must be set before limits, prices or times are asked for, since they go through
 * getCurArmy.
 */
#include "view/popup/troops/ProductTrapWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/CountControls.h"
#include "view/guiExt/SliderBar.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/TipsWindows.h"
#include "view/popup/troops/TrainingFigures.h"
#include "view/popup/troops/TrainingPanel.h"
#include "view/popup/troops/TrapCell.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

using training_figures::kFoodType;
using training_figures::kGoldType;
using training_figures::kIronType;
using training_figures::kWoodType;

namespace {

/// The object a holder holds, for lists of nodes.
template <class T>
T* raw(const SafeObject<T>& holder)
{
    // The holder converts to a plain pointer, so a braced list of holders deduces one pointer type
    // and its loop can test for null.
    return holder;
}

constexpr int kSheets[] = {500, 502, 507, 205, 501};
// Stands in for the type in a request when no building is found. It has its level digits at zero
// already, as train makes them for a found building: 419012 / 100 * 100 gives 419000.
constexpr int kWallType = 419000;
/// A building type counts its level in its last two digits.
constexpr int kLevelDigits = 100;
constexpr int kShowUIType = 5;
// A percentage off the resource cost of all trap kinds; reductionFactor adds the kind's own effect
// to it.
constexpr int kTrapEffect = 62;
// Indexed by trap type minus kFirstTrapType: type 101 takes effect 71, type 103 takes effect 73. A
// new entry widens the accepted range of types by itself, because reductionFactor uses the size of
// this array.
constexpr int kTrapTypeEffects[] = {71, 72, 73};
constexpr int kFirstTrapType = 101;
constexpr int kTimeKindTraps = 5;
// One batch may not take longer than this: ten hours are 36000 seconds of building time, turned
// into a count by getFortCountByH.
constexpr int kHoursPerBatch = 10;
constexpr int kRecommendSeconds = 14400;
constexpr int kSecondsPerHour = 3600;
// How long train(0) waits before startRefreshGame checks whether the reply is still outstanding.
constexpr float kReplySeconds = 3.0F;
// Twelve digits go beyond int32_t (999999999999 against 2147483647), so a typed count stays in
// int64_t until it has been cut to the batch limit.
constexpr int kMaxDigits = 12;
const count_controls::FieldLook kFieldLook{
    .background = "tongyong_bg07.png",
    .size = {100, 30},
    .insets = count_controls::Insets{10, 10, 10, 10},
    .place = {50, 15},
    .touchPriority = ProductTrapWindow::kTouchPriority,
    .maxLength = kMaxDigits,
};
// Above kCellZ, so an open panel is drawn over the cell background that is stretched behind it.
constexpr int kPanelZ = 5;
constexpr int kCellZ = 4;
constexpr float kPanelGap = 30;
// Added to the panel's height when a cell's background is stretched, so the background reaches a
// little further than the space reserved for the panel.
constexpr float kCellGrowth = 20;
constexpr float kTitleGap = 8;
constexpr float kCountGap = 4;
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kEnough(110, 218, 28);
const engine::Vec2 kBgOrigin(-390, -390);
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
const count_controls::SliderLook kSliderLook{
    .track = "jindutiao_up.png",
    .progress = "jindutiao_middle_2.png",
    .thumb = "button_tuodong.png",
    .trackSize = {220, 29},
    .trackPlace = {110, 25},
    .trackInsets = count_controls::Insets{25, 25, 8, 8},
    .progressWidth = 220,
    .progressPad = 4,
    .moveLimit = 20,
    .place = {-49, -3},
    .progressNudge = {17, 4},
    .touchPriority = ProductTrapWindow::kTouchPriority,
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// The notices observed from init until destruction, as opposed to those onEnter observes until
// exit. A notice added in init must be added here too, because the destructor unregisters by this
// list alone.
constexpr std::string_view kLifeNotices[] = {
    "msg_soldier_normal_creat", "msg_soldier_goldcreat", "msg_quick_troops_harvest", "showTrapBuildFun",
    "showTrapBuildingInfo",     "msg_troops_change",     "msg_soldier_creat_refused"};

int64_t wholeNumberOf(const std::string& text)
{
    return training_figures::wholeNumberOf(text, kMaxDigits);
}

// Takes null so that callers can pass layout members straight in, whether or not the layout
// supplied them.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

ProductTrapWindow::ProductTrapWindow() = default;

// Also cleans up after a failed init, since the observers are registered before the first point at
// which init can fail.
ProductTrapWindow::~ProductTrapWindow()
{
    removeWaitingPanel();
    for (const std::string_view name : kLifeNotices) {
        bus()->removeObserver(this, name);
    }
}

// Fails when the base window fails or the key is -1. The steps depend on each other: the layout
// supplies the nodes used below it, the queue decides how the cells look, and the scroll view must
// exist before panels and cells go into it.
bool ProductTrapWindow::init(int buildingKey)
{
    m_buildingKey = buildingKey;
    bus()->addObserver(this, &ProductTrapWindow::gotoCDPanel, "msg_soldier_normal_creat");
    bus()->addObserver(this, &ProductTrapWindow::immediatelyFinishHandler, "msg_soldier_goldcreat");
    bus()->addObserver(this, &ProductTrapWindow::immediatelyHarvestFinish, "msg_quick_troops_harvest");
    bus()->addObserver(this, &ProductTrapWindow::showTrapBuildFun, "showTrapBuildFun");
    bus()->addObserver(this, &ProductTrapWindow::showTrapBuildingInfo, "showTrapBuildingInfo");
    bus()->addObserver(this, &ProductTrapWindow::refreshTrapCcnt, "msg_troops_change");
    bus()->addObserver(this, &ProductTrapWindow::trainingRefused, "msg_soldier_creat_refused");
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(0);
    m_isFort = true;
    m_selectedTrapId = 0;
    m_producingTrapId = 0;
    for (const int sheet : kSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    changeShowBgHeight(m_bgUp);
    setShowUItype(kShowUIType);

    // The slider is built in code and hung into the layout's node. Without it the window still
    // works: moveSliderTo then writes the count directly.
    m_slider = count_controls::makeSlider(kSliderLook);
    if (m_slider) {
        m_slider->setName("m_slider");
        m_slider->addTargetWithActionForControlEvents(this, &ProductTrapWindow::moveSliderHandler,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderNode) {
            m_sliderNode->addChild(m_slider, 1);
        }
    }

    setShown(m_cdBarNode, false);
    // Keeps the clipping node that update narrows to the elapsed share of the queue.
    if (m_progrossBar) {
        m_cutNode = training_panel::clipBar(*m_progrossBar, m_progrossBar->getContentSize());
    }
    setText(m_trapNewTitle, langText("220364"));
    showTrapTotal();

    // A key of -1 names no building, so init gives up before a building type is derived from it.
    if (m_buildingKey == -1) {
        return false;
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    std::string unlock;
    // Dropping the last three digits of the key gives the building type: 419000001 / 1000 is
    // 419000. If no such building is found, the unlock text stays empty and no batch limit is read
    // from it.
    if (const int best = buildings->getMaxLvBuildingByType(m_buildingKey / 1000); best > 0) {
        m_building = buildings->getFuncBuildingById(best);
        if (m_building) {
            unlock = m_building->unlock;
            m_buildNameKey = m_building->name;
            setWindowTitleName(langText(m_buildNameKey),
                               RegionalController::shared()->getLangForKey1("220177", RV_ITOA(m_building->level)));
            // The building's own limit for one batch, one of the three limits getMaxTrain
            // compares.
            m_batchMax = static_cast<int32_t>(m_building->para4);
        }
    }

    // kNoQueue means nothing is being built; update returns at once for it and refreshWindow
    // leaves the order controls visible.
    m_queueId = kNoQueue;
    if (const int type = RVUsualMeths::getQueueTypeByBuildingType(m_buildingKey / 1000); type != -1) {
        m_queueId = QueueNewManager::getInstance()->getMinTimeListQidByType(type, "");
    }
    if (m_queueId != kNoQueue) {
        // The record is looked up, not assumed. If it has gone, m_producingTrapId stays 0 and the
        // cells are created in their normal look.
        const auto& queues = WorldData::shared()->queues;
        if (const auto found = queues.find(m_queueId); found != queues.end()) {
            m_producingTrapId = QueueNewManager::getListItemId(found->second.key);
        }
        setText(m_cdBtnTxt, langText("220283"));
        setShown(m_cdBarNode, true);
        setShown(m_btnUseGoldTxt, false);
        setShown(m_timeTxt, false);
        // With a queue running no further batch can be ordered from here, so buttons and costs
        // give way to the count-down bar.
        setTrainEnable(false);
        setShown(m_resNode, false);
    }

    // Stored in reverse, and the layout loops walk m_armyIds in reverse again. Cells are therefore
    // stacked from the bottom up in the order the controller gave, which makes m_armyIds the order
    // from top to bottom.
    const std::vector<std::string> ids = ForcesController::getInstance()->getProduceSoldierIds(unlock, true);
    m_armyIds.assign(ids.rbegin(), ids.rend());
    m_isRequesting = false;

    if (m_infoList) {
        // The window's extra height goes to the list. Moving the list down by the same amount
        // makes it grow downwards instead of pushing its top edge up.
        const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
        engine::Size size = m_infoList->getContentSize();
        size.height += extra;
        m_infoList->setContentSize(size);
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
        m_scrollView = engine::ScrollView::create(size);
        if (m_scrollView) {
            m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
            m_scrollView->setTouchPriority(1);
            m_scrollView->setName("m_scrollView");
            m_infoList->addChild(m_scrollView);
        }
    }
    // Ten list heights away, a parking place well outside the visible part for a panel that no
    // cell has opened.
    const float far = m_infoList ? 10 * m_infoList->getContentSize().height : 0;
    // Both panels leave their place in the layout for the scroll view, so that they scroll along
    // with the cell they belong to. They stay hidden until a layout pass places them.
    for (engine::Node* panel : {raw(m_mainBuildingTrapNode), raw(m_mainBuildInfoNode)}) {
        if (panel && m_scrollView) {
            SafeObject<engine::Node> keep = panel;
            panel->removeFromParentAndCleanup(false);
            m_scrollView->addChild(panel, kPanelZ, kPanelTag);
            panel->setVisible(false);
            panel->setPositionY(far);
        }
    }
    // Must follow the parking of the panels: for a trap in production this shows and places the
    // building panel, which the loop above would otherwise hide and move away again.
    addTrapCell();
    if (buildings->getMainBuildingLv() < buildings->extraResLevel1) {
        setShown(m_ironNode, false);
    }
    // Fills time, price and bar before the first scheduled tick; the argument is not read.
    update(1.0F);
    setText(m_immedTrainTxt, langText("220398"));
    setText(m_trainTxt, langText("220397"));
    claimTouches(kTouchPriority, false);
    return true;
}

// Ties the names used in the layout to members and button handlers. The strings belong to the
// layout, so renaming a member here must leave its string as it is.
void ProductTrapWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainBuildInfoNode", m_mainBuildInfoNode);
    bind.member("m_mainBuildingTrapNode", m_mainBuildingTrapNode);
    bind.member("m_trapNewTitle", m_trapNewTitle);
    bind.member("m_trapNewCount", m_trapNewCount);
    bind.member("m_trapNewMax", m_trapNewMax);
    bind.member("m_infoList", m_infoList);
    bind.member("m_immediateBtn", m_immediateBtn);
    bind.member("m_trainBtn", m_trainBtn);
    bind.member("m_reduceBtn", m_reduceBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_clearCDBtn", m_clearCDBtn);
    bind.member("m_resNode", m_resNode);
    bind.member("m_useEditNode", m_useEditNode);
    bind.member("m_makeResNode", m_makeResNode);
    bind.member("m_woodNode", m_woodNode);
    bind.member("m_foodNode", m_foodNode);
    bind.member("m_ironNode", m_ironNode);
    bind.member("m_sliderNode", m_sliderNode);
    bind.member("m_cdBarNode", m_cdBarNode);
    bind.member("m_sideBottomNode", m_sideBottomNode);
    bind.member("m_bgUp", m_bgUp);
    bind.member("m_progrossBar", m_progrossBar);
    bind.member("m_woodTxt", m_woodTxt);
    bind.member("m_foodTxt", m_foodTxt);
    bind.member("m_ironTxt", m_ironTxt);
    bind.member("m_useWoodTxt", m_useWoodTxt);
    bind.member("m_useFoodTxt", m_useFoodTxt);
    bind.member("m_useIronTxt", m_useIronTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_btnUseGoldTxt", m_btnUseGoldTxt);
    bind.member("m_timeText", m_timeText);
    bind.member("m_cdBtnTxt", m_cdBtnTxt);
    bind.member("m_cdGoldTxt", m_cdGoldTxt);
    bind.member("m_immedTrainTxt", m_immedTrainTxt);
    bind.member("m_trainTxt", m_trainTxt);
    bind.handler("onTrainBtnClick", this, &ProductTrapWindow::onTrainBtnClickHandler);
    bind.handler("onImmediateBtnClick", this, &ProductTrapWindow::onImmediateBtnClickHandler);
    bind.handler("onAddClick", this, &ProductTrapWindow::onAddClickHandler);
    bind.handler("onReduceClick", this, &ProductTrapWindow::onReduceClickHandler);
    bind.handler("onClearCDClick", this, &ProductTrapWindow::onClearCDClickHandler);
}

// The two observers added here last only until the window leaves the stage, unlike those of init,
// which stay until destruction. The title is written again on each entry.
void ProductTrapWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("msg_update_army_data", &ProductTrapWindow::refreshWindow);
    observeUntilExit("city_resources_update", &ProductTrapWindow::refreshRes);
    scheduleUpdateWithPriority(0);
    if (m_buildingKey != -1 && m_building) {
        setWindowTitleName(langText(m_buildNameKey),
                           RegionalController::shared()->getLangForKey1("220177", RV_ITOA(m_building->level)));
    }
}

void ProductTrapWindow::onExit()
{
    unscheduleUpdate();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPlayerResBar(false);
    }
    // Acts only if a waiting panel is still up: it then takes the panel away and brings the trap
    // count and the selected cell up to date before the window leaves.
    immediatelyHarvestFinish(nullptr);
    removeWaitingPanel();
    // Drops the late-reply check that train(0) may have scheduled, so it does not fire for a
    // window that has left.
    unscheduleAllSelectors();
    BasePopWindow::onExit();
}

// Indexes instead of searching, so callers get a record even while m_curArmyId is empty. They have
// to cope with a blank kind, as getFortCountByH does by testing its time.
troopsInfo& ProductTrapWindow::getCurArmy()
{
    return WorldData::shared()->trapKinds[m_curArmyId];
}

// Finds a cell by the number in its id, the same conversion addTrapCell uses for the tag. The
// panels are children of the same container, so the cast turns a tag match that is no cell into
// null.
TrapCell* ProductTrapWindow::getCell(const std::string& id) const
{
    if (!m_scrollView || !m_scrollView->getContainer()) {
        return nullptr;
    }
    return dynamic_cast<TrapCell*>(m_scrollView->getContainer()->getChildByTag(std::atoi(id.c_str())));
}

void ProductTrapWindow::setTrainEnable(bool enabled)
{
    if (m_trainBtn) {
        m_trainBtn->setEnabled(enabled);
    }
    if (m_immediateBtn) {
        m_immediateBtn->setEnabled(enabled);
    }
}

// The limit that the shown total, the button state after a refresh and the final test in train go
// by.
int32_t ProductTrapWindow::capacity() const
{
    return ForcesController::getInstance()->getMaxCountByType(ForcesController::kTrapCapacity, false);
}

// Builds the row of title, count and limit from left to right. A label is placed by the width of
// its left neighbour, so that neighbour's text has to be set first.
void ProductTrapWindow::showTrapTotal()
{
    const int32_t total = ForcesController::getInstance()->getFortAllNum();
    setText(m_trapNewCount, RV_CMD_ITOA(int64_t{total}));
    if (m_trapNewCount && m_trapNewTitle) {
        m_trapNewCount->setPositionX(m_trapNewTitle->getPositionX() + m_trapNewTitle->getContentSize().width +
                                     kTitleGap);
    }
    setText(m_trapNewMax, "/" + RV_CMD_ITOA(int64_t{capacity()}));
    if (m_trapNewMax && m_trapNewCount) {
        m_trapNewMax->setPositionX(m_trapNewCount->getPositionX() + m_trapNewCount->getContentSize().width + kCountGap);
    }
}

// Rewrites the count alone. The limit keeps its text but must move, since going from 999 to 1000
// widens the number before it.
void ProductTrapWindow::showTrapCount()
{
    setText(m_trapNewCount, RV_ITOA(ForcesController::getInstance()->getFortAllNum()));
    if (m_trapNewMax && m_trapNewCount) {
        m_trapNewMax->setPositionX(m_trapNewCount->getPositionX() + m_trapNewCount->getContentSize().width + kCountGap);
    }
}

void ProductTrapWindow::removeWaitingPanel()
{
    training_panel::removeWaiting(m_waitingPanel);
}

// --- the list ------------------------------------------------------------------------------------------------------

int ProductTrapWindow::showTrapBuildingPanel(bool shown, int y)
{
    // Returns the height the panel takes up in the list. A missing panel counts as 0, so the
    // caller can add the result without a test.
    if (!m_mainBuildingTrapNode) {
        return 0;
    }
    m_mainBuildingTrapNode->setVisible(shown);
    m_mainBuildingTrapNode->setPosition(engine::Vec2(0, static_cast<float>(y) + kPanelGap));
    return static_cast<int>(m_mainBuildingTrapNode->getContentSize().height - 10);
}

int ProductTrapWindow::showTrapBuildInfoPanel(bool shown, int y)
{
    // The stock labels are written before the panel test, so they are current even when there is
    // no panel to open.
    const ShortageInfo& stocks = WorldData::shared()->resources;
    setText(m_woodTxt, RV_ITOA_K(stocks.wood));
    setText(m_ironTxt, RV_ITOA_K(stocks.iron));
    setText(m_foodTxt, RV_ITOA_K(stocks.food));
    if (!m_mainBuildInfoNode) {
        return 0;
    }
    m_mainBuildInfoNode->setVisible(shown);
    m_mainBuildInfoNode->setPosition(engine::Vec2(0, static_cast<float>(y) + kPanelGap));
    // Opening the panel sets both buttons by the room left: at or above capacity they are off.
    setTrainEnable(ForcesController::getInstance()->getFortAllNum() < capacity());
    return static_cast<int>(m_mainBuildInfoNode->getContentSize().height);
}

// Creates the cells once, from the bottom of the list upwards; later changes go through
// refreshTrapCellPos, which moves the existing ones. height is the y at which the next item
// starts, and at the end the height of the whole content.
void ProductTrapWindow::addTrapCell()
{
    if (!m_scrollView || !m_infoList) {
        return;
    }
    int height = 0;
    // While one trap is being built the others get a different look, matching showTrapBuildFun,
    // which then ignores selections.
    const int ordinary = m_producingTrapId != 0 ? kTrapShowOtherProducing : kTrapShowNormal;
    auto& kinds = WorldData::shared()->trapKinds;
    for (auto it = m_armyIds.rbegin(); it != m_armyIds.rend(); ++it) {
        troopsInfo* trap = &kinds[*it];
        TrapCell* cell = nullptr;
        // The second test matters when nothing is being built: m_producingTrapId is then 0, and an
        // id that does not read as a number would match it.
        if (std::atoi(it->c_str()) == m_producingTrapId && m_producingTrapId != 0) {
            // The panel takes the lower place and the cell goes on top of it. With a panel 200
            // high the call returns 190, the cell moves up by 190, and its background becomes 210
            // high to reach behind the panel.
            const int panel = showTrapBuildingPanel(true, height);
            height += panel;
            m_curArmyId = RV_ITOA_S(m_producingTrapId);
            cell = TrapCell::create(m_building, trap, m_scrollView, kTrapShowProducing);
            if (cell) {
                cell->setBgHeight(static_cast<float>(panel) + kCellGrowth);
            }
        } else {
            cell = TrapCell::create(m_building, trap, m_scrollView, ordinary);
        }
        if (!cell) {
            continue;
        }
        cell->setPosition(engine::Vec2(0, static_cast<float>(height)));
        cell->setName("TrapCell_" + *it);
        // The numeric id becomes the tag, which is how getCell finds the cell later.
        m_scrollView->addChild(cell, kCellZ, std::atoi(it->c_str()));
        height += cell->getCellHeight();
    }
    m_contentHeight = height;
    const float listHeight = m_infoList->getContentSize().height;
    m_scrollView->setContentSize(engine::Size(m_infoList->getContentSize().width, static_cast<float>(height)));
    // Aligns the top of the content with the top of the list. A list of 600 with content of 1000
    // gives -400; content of only 400 gives 200, which keeps a short list at the top.
    m_scrollView->setContentOffset(engine::Vec2(0, listHeight - static_cast<float>(height)), false);
}

// Ignored while a trap is being built, because the list is then laid out around that trap. An
// object that is not a string carries no id and is ignored too.
void ProductTrapWindow::showTrapBuildFun(engine::Ref* object)
{
    if (m_producingTrapId != 0) {
        return;
    }
    const auto* id = dynamic_cast<engine::String*>(object);
    if (!id) {
        return;
    }
    m_selectedTrapId = id->intValue();
    if (m_scrollView) {
        refreshTrapCellPos();
    }
}

// Lays the existing cells out again around the selected trap, then prepares its panel. Scroll
// position, current kind and starting count are all set here, so a selection needs no further
// call.
void ProductTrapWindow::refreshTrapCellPos()
{
    if (!m_scrollView || !m_infoList) {
        return;
    }
    int height = 0;
    int target = 0;
    for (auto it = m_armyIds.rbegin(); it != m_armyIds.rend(); ++it) {
        TrapCell* cell = getCell(*it);
        if (!cell) {
            continue;
        }
        if (std::atoi(it->c_str()) == m_selectedTrapId) {
            const int panel = showTrapBuildInfoPanel(true, height);
            height += panel;
            // The offset that keeps the selected cell where it stands on the screen. With the cell
            // at 300 and an offset of -100 it appears at 200; if its new place is 450, the target
            // is -250 and it still appears at 200. This must be read before the cell is moved and
            // before the offset is reset below.
            target = static_cast<int>(cell->getPositionY() - static_cast<float>(height) +
                                      m_scrollView->getContentOffset().y);
            cell->refreshView(kTrapShowSelected);
            cell->setBgHeight(static_cast<float>(panel) + kCellGrowth);
        } else {
            cell->refreshView(kTrapShowNormal);
        }
        cell->setPosition(engine::Vec2(0, static_cast<float>(height)));
        height += cell->getCellHeight();
    }
    m_contentHeight = height;
    const float listHeight = m_infoList->getContentSize().height;
    m_scrollView->setContentSize(engine::Size(m_infoList->getContentSize().width, static_cast<float>(height)));
    m_scrollView->setContentOffset(engine::Vec2(0, listHeight - static_cast<float>(height)), false);
    // With no trap selected the plain list, scrolled to its top, is the whole result.
    if (m_selectedTrapId == 0) {
        return;
    }
    // The field is made before the count is written, so that it receives that count.
    addEditBox();
    // From here on limits, prices and times refer to the new trap; computing the count any earlier
    // would use the previous kind.
    m_curArmyId = RV_ITOA_S(m_selectedTrapId);
    // Avoids a gap above the first cell. With a list of 600, content of 1000 and a target of -450
    // the content would end at 550, so the target becomes -400.
    if (listHeight > static_cast<float>(target + height)) {
        target = static_cast<int>(listHeight) - height;
    }
    setAttentionTo(m_selectedTrapId, target);
    const int32_t total = ForcesController::getInstance()->getFortAllNum();
    // Starts with as many as stocks and batch limits allow, then cuts to the free room: 950 of
    // 1000 traps and a count of 100 leave 50.
    int32_t count = std::min(getFortResTrainMax(), getMaxTrain());
    if (total + count > capacity()) {
        count = capacity() - total;
    }
    // Written directly as well as through the slider, so the figures are those of the new trap
    // whatever the slider reports.
    refreshTrainNumText(count);
    moveSliderTo(count);
}

void ProductTrapWindow::setAttentionTo(int trapId, int offsetY)
{
    if (trapId != 0 && m_scrollView && getCell(std::to_string(trapId))) {
        m_scrollView->setContentOffset(engine::Vec2(0, static_cast<float>(offsetY)), false);
    }
}

void ProductTrapWindow::addEditBox()
{
    if (!m_useEditNode) {
        return;
    }
    // A selection gets a fresh field in place of the old one. If none can be made, train takes
    // m_trainCount instead of typed text.
    m_useEditNode->removeAllChildrenWithCleanup(true);
    m_editBox = count_controls::makeNumberField(kFieldLook, this);
    if (!m_editBox) {
        return;
    }
    m_useEditNode->addChild(m_editBox);
}

// --- counts and limits -----------------------------------------------------------------------------------------------

float ProductTrapWindow::reductionFactor()
{
    // A type outside 101 to 103 has no effect of its own and gets the common reduction alone.
    const int type = std::atoi(RVUsualMeths::getPropValueByPropName(m_curArmyId, "type").c_str());
    float own = 0;
    if (type >= kFirstTrapType && type < kFirstTrapType + static_cast<int>(std::size(kTrapTypeEffects))) {
        own = RVUsualMeths::getEffectValueById(kTrapTypeEffects[type - kFirstTrapType], true);
    }
    // Effects are percentages and add up: 10 in common and 5 for the type leave a factor of 0.85.
    // The floor below keeps reductions over 100 from turning a cost negative.
    const float reduction = RVUsualMeths::getEffectValueById(kTrapEffect, true) / 100 + own / 100;
    return std::max(1 - reduction, 0.0F);
}

int32_t ProductTrapWindow::getFortCountByH(int32_t hours)
{
    const troopsInfo& kind = getCurArmy();
    if (kind.time <= 0) {
        // No kind yet: nothing limits the count by time.
        return INT_MAX;
    }
    return training_figures::fortsInSeconds(int64_t{hours} * kSecondsPerHour, kind);
}

int32_t ProductTrapWindow::getFortRecommandCnt()
{
    return training_figures::fortsInSeconds(kRecommendSeconds, getCurArmy());
}

int32_t ProductTrapWindow::getMaxFort()
{
    return training_figures::wallFortRoom();
}

// The smallest of what ten hours, the building and the free room allow: 240, 200 and 50 give 50.
// The result is at least 1 even on a full wall, because callers clamp between 1 and this value,
// which is undefined for an upper bound below 1. It is therefore no proof of room; train tests
// that separately.
int32_t ProductTrapWindow::getMaxTrain()
{
    const int64_t left = int64_t{getMaxFort()} - ForcesController::getInstance()->getFortAllNum();
    const int64_t most = std::min<int64_t>({getFortCountByH(kHoursPerBatch), m_batchMax, left});
    return static_cast<int32_t>(std::max<int64_t>(most, 1));
}

// Counts with the reduced prices, the same factor that the displayed costs use.
int32_t ProductTrapWindow::getFortResTrainMax()
{
    return training_figures::countTheStocksPay(getCurArmy(), reductionFactor());
}

int32_t ProductTrapWindow::getTrainTime(int32_t count)
{
    return ForcesController::getInstance()->getProduceTime(count, getCurArmy(), m_buildingKey);
}

// Counts are remembered per trap id, and kinds marked as soldiers are left out, as in
// writeLastGoldBuyCnt. The fallback comes back for those; refreshWindow passes 0 to recognise that
// nothing usable is stored.
int32_t ProductTrapWindow::getLastGoldBuyCnt(int32_t fallback)
{
    if (getCurArmy().isSoldier) {
        return fallback;
    }
    return training_figures::rememberedCount(m_curArmyId, fallback);
}

void ProductTrapWindow::writeLastGoldBuyCnt(int32_t count)
{
    if (!getCurArmy().isSoldier) {
        training_figures::rememberCount(m_curArmyId, count);
    }
}

// --- the panel ---------------------------------------------------------------------------------------------------

void ProductTrapWindow::refreshTrainNumText(int32_t count)
{
    // Everything that depends on the count is brought up to date here: costs and their colours,
    // the field, time, gold price and button state. m_resLacking, set on the way, decides whether
    // onTrainBtnClickHandler asks before ordering.
    m_trainCount = count;
    const troopsInfo& kind = getCurArmy();
    const float f = reductionFactor();
    m_resLacking = false;
    int32_t gold = 0;
    const std::array<std::tuple<RVLabel*, int32_t, int>, 3> rows{{{m_useWoodTxt, kind.woodCost, kWoodType},
                                                                  {m_useIronTxt, kind.ironCost, kIronType},
                                                                  {m_useFoodTxt, kind.foodCost, kFoodType}}};
    for (const auto& [label, unit, type] : rows) {
        // Multiplied in 64 bits before the reduction, so a large count cannot overflow. A unit
        // cost of 50, a count of 120 and a factor of 0.5 make 3000; with 2900 in stock, 100 are
        // missing and their price is added to the gold.
        const float cost = static_cast<float>(int64_t{unit} * count) * f;
        const int32_t stock = training_figures::stockOf(type);
        const bool shortOf = cost > static_cast<float>(stock);
        if (shortOf) {
            m_resLacking = true;
            gold +=
                RVUsualMeths::getEnoughResGlodCntByType(type, static_cast<int32_t>(cost - static_cast<float>(stock)));
        }
        if (label) {
            label->setString(RV_ITOA_K(static_cast<int64_t>(cost)));
            label->setColor(shortOf ? kShort : kEnough);
        }
    }
    if (m_editBox) {
        m_editBox->setText(RV_ITOA(count));
    }
    const int32_t seconds = getTrainTime(count);
    setText(m_timeTxt, RVUsualMeths::timeLeftToCountDown(seconds, ":"));
    // The price of building at once: gold for the time plus gold for missing resources. train(1)
    // computes the same two parts again for the count it sends.
    setText(m_btnUseGoldTxt, RV_ITOA(RVUsualMeths::getEnoughGoldCntByTime(seconds, kTimeKindTraps) + gold));
    // Runs on each change of the count and may switch the buttons on, so a caller that wants them
    // off has to do that afterwards.
    if (m_isFort) {
        setTrainEnable(ForcesController::getInstance()->getFortAllNum() < getMaxFort());
    }
}

// The common way to change the count. Buttons and the typed field come through here, which keeps
// slider, field and prices in step.
void ProductTrapWindow::moveSliderTo(int32_t count)
{
    const int32_t most = getMaxTrain();
    if (!m_slider) {
        refreshTrainNumText(std::clamp(count, 1, most));
        return;
    }
    m_sliderCount.moveTo(*m_slider, count, most, [this](int32_t n) { refreshTrainNumText(n); });
}

void ProductTrapWindow::moveSliderHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    m_sliderCount.onChanged(m_slider, getMaxTrain(), [this](int32_t n) { refreshTrainNumText(n); });
}

void ProductTrapWindow::onReduceClickHandler()
{
    moveSliderTo(training_panel::countAfterReduce(m_trainCount));
}

void ProductTrapWindow::onAddClickHandler()
{
    moveSliderTo(training_panel::countAfterAdd(m_trainCount, getMaxTrain()));
}

// Grouped text such as "12,500" becomes "12500", which can then be read as a whole number.
void ProductTrapWindow::cmdStringToNormal(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
}

// Only the form of the text is looked after while typing; the limits are applied in editBoxReturn,
// so a half-typed number is not cut.
void ProductTrapWindow::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    training_panel::keepWholeNumber(box, text, kMaxDigits);
}

void ProductTrapWindow::editBoxReturn(engine::EditBox* box)
{
    std::string text = box ? box->getText() : std::string();
    cmdStringToNormal(text);
    // An empty field counts as 1. With a limit of 200, "12,500" ends as 200 and "0" as 1; the
    // clamp comes before the narrowing to int32_t.
    int64_t count = text.empty() ? 1 : wholeNumberOf(text);
    count = std::clamp<int64_t>(count, 1, getMaxTrain());
    moveSliderTo(static_cast<int32_t>(count));
}

// --- building --------------------------------------------------------------------------------------------------------

void ProductTrapWindow::showBusyQueuePanel(const std::string& key)
{
    // The callback holds the window, so it stays alive as long as the callback does, even if it
    // has been closed meanwhile.
    training_panel::showBusyQueue(key, [self = SafeObject<ProductTrapWindow>(this)] { self->gotoCDPanel(nullptr); });
}

void ProductTrapWindow::onTrainBtnClickHandler()
{
    // A tap during an open request is dropped, which keeps one batch from being ordered twice.
    if (m_isRequesting) {
        return;
    }
    if (!checkEmptyQuene()) {
        showBusyQueuePanel("220112");
        return;
    }
    if (!m_resLacking) {
        train(0);
        return;
    }
    // Cut in the same way as in train, so the dialog lists the shortage of the batch limit at
    // most. Confirming leads to train(0), which pays for the missing part in gold.
    const int32_t count = std::min(m_trainCount, getMaxTrain());
    const training_panel::Shortfall missing = training_panel::shortfallOf(getCurArmy(), count, reductionFactor());
    if (DialogComfirmWindow* dialog = DialogComfirmWindow::create(
            missing.food, missing.wood, missing.iron, missing.silver, 0, missing.gold, 0, this,
            &ProductTrapWindow::confirmCallBack, langText("220159"), langText("220124"))) {
        PopupWindowManager::getInstance()->addPopupView(dialog, false, true, nullptr);
    }
}

void ProductTrapWindow::onImmediateBtnClickHandler()
{
    // Needs no free queue, since train tests the queue for mode 0 alone.
    if (!m_isRequesting) {
        train(1);
    }
}

void ProductTrapWindow::onClearCDClickHandler()
{
    ClearCD();
}

void ProductTrapWindow::confirmCallBack()
{
    train(0);
}

bool ProductTrapWindow::checkEmptyQuene() const
{
    return training_panel::queueIsFree(m_buildingKey);
}

// Mode 0 puts a batch into the queue, paying gold just for missing resources; mode 1 builds at
// once for gold; mode 2 leaves the window. The queue is tested again here because the confirm
// dialog may have stood open for some time since the first test.
void ProductTrapWindow::train(int mode)
{
    if (mode == 0 && !checkEmptyQuene()) {
        showBusyQueuePanel("102106");
        return;
    }
    if (m_curArmyId.empty()) {
        return;
    }
    // The field may hold thousands commas: its whole number is the count, cut to the most one batch may hold. Every
    // mode builds that cut count, the instant build too: its price and time are those of the cut count, and sending
    // the larger typed count with them would build traps that were never paid for.
    const int64_t typed = m_editBox ? wholeNumberOf(m_editBox->getText()) : m_trainCount;
    const auto count = static_cast<int32_t>(std::min<int64_t>(typed, getMaxTrain()));
    ForcesController* forces = ForcesController::getInstance();
    // The real test for room, needed because getMaxTrain yields 1 on a full wall: 1000 traps plus
    // 1 exceed a capacity of 1000. The sum is taken in 64 bits.
    if (int64_t{forces->getFortAllNum()} + count > capacity()) {
        removeWaitingPanel();
        const engine::Size size = engine::Director::getInstance().getWinSize();
        RVUsualMeths::flyTipsOnParent(langText("15"), this, engine::Vec2(size.width / 2, size.height / 2), kShort);
        return;
    }
    const int32_t missingGold = training_panel::shortfallOf(getCurArmy(), count, reductionFactor()).gold;
    if (mode == 2) {
        maxInstantCallBack();
        return;
    }
    const int32_t seconds = getTrainTime(count);
    // The cut above sets no lower bound, so a typed 0 arrives here and ends without a request.
    if (count <= 0) {
        return;
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const BuildDataInfoFun* building =
        buildings->getFuncBuildingById(buildings->getMaxLvBuildingByType(m_buildingKey / 1000));
    // The request names the wall's kind of building, without its level digits.
    DceBaseModify request = training_panel::trainingRequest(
        m_buildingKey, building ? building->type / kLevelDigits * kLevelDigits : kWallType,
        building ? building->pos : 0, m_curArmyId, count);
    if (mode == 1) {
        const int32_t total = RVUsualMeths::getEnoughGoldCntByTime(seconds, kTimeKindTraps) + missingGold;
        // Tested before any state changes, so after the payment hint the window can be used as
        // before.
        if (!RVUsualMeths::getResIsEnoughByType(kGoldType, total)) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        training_panel::showWaiting(m_waitingPanel, m_immediateBtn);
        // The counts are stored before sending: the reply handlers record m_lastTrainCount, and
        // the remembered count is offered again by refreshWindow.
        writeLastGoldBuyCnt(count);
        m_lastTrainCount = count;
        training_panel::sendTraining(request, BaseOp::BuildTrapsAtOnce, total);
        m_isRequesting = true;
        return;
    }
    if (!RVUsualMeths::getResIsEnoughByType(kGoldType, missingGold)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    training_panel::showWaiting(m_waitingPanel, m_immediateBtn);
    m_isRequesting = true;
    m_lastTrainCount = count;
    // A queued batch is remembered only if gold was spent on it, whereas building at once always
    // stores its count.
    if (missingGold > 0) {
        writeLastGoldBuyCnt(count);
    }
    // The flag stays set until a reply or refusal clears it. The one-shot check scheduled below
    // looks at it after three seconds; mode 1 has no such check.
    m_waitNormalReply = true;
    training_panel::sendTraining(request, BaseOp::BuildTraps, missingGold);
    scheduleOnce(&ProductTrapWindow::startRefreshGame, kReplySeconds);
}

void ProductTrapWindow::maxInstantCallBack()
{
    PopupWindowManager::getInstance()->goBackPopupView(this);
}

// Passes on the price that update last showed, so the player is asked for the amount on the
// button.
void ProductTrapWindow::ClearCD()
{
    training_panel::finishQueue(m_queueId, m_clearCdGold);
}

// --- replies -----------------------------------------------------------------------------------------------------

void ProductTrapWindow::gotoCDPanel(engine::Ref* /*object*/)
{
    // Once the late-reply panel is up this handler does nothing until refreshGame clears the flag.
    if (m_timeoutPanelShown) {
        return;
    }
    m_waitNormalReply = false;
    m_isRequesting = false;
    training_panel::recordTraining(WorldData::shared()->trapKinds, m_curArmyId, m_lastTrainCount);
    // Going back may drop the last other hold on this window; keep lets the function finish first.
    // The building is told after the window has been taken off.
    SafeObject<ProductTrapWindow> keep = this;
    const int key = m_buildingKey;
    PopupWindowManager::getInstance()->goBackPopupView();
    training_panel::tellBuilding(key, false);
}

// Unlike a queued batch, building at once leaves the window open. The waiting panel is not touched
// here; immediatelyHarvestFinish takes it down when the traps are collected.
void ProductTrapWindow::immediatelyFinishHandler(engine::Ref* /*object*/)
{
    bus()->postNotification("guide_index_change", engine::String::create("SO_train"));
    m_isRequesting = false;
    training_panel::recordTraining(WorldData::shared()->trapKinds, m_curArmyId, m_lastTrainCount);
    training_panel::tellBuilding(m_buildingKey, true);
}

// The waiting panel is the sign that this window is waiting for something. Without it the notice
// is ignored, which also makes the call from onExit harmless in the usual case.
void ProductTrapWindow::immediatelyHarvestFinish(engine::Ref* /*object*/)
{
    if (!m_waitingPanel) {
        return;
    }
    removeWaitingPanel();
    showTrapCount();
    if (TrapCell* cell = getCell(std::to_string(m_selectedTrapId))) {
        cell->refreshView(kTrapShowSelected);
    }
}

void ProductTrapWindow::showTrapBuildingInfo(engine::Ref* /*object*/)
{
    removeWaitingPanel();
}

// Walks all known kinds, and those without a cell in the list are skipped. Total and button state
// follow, since a changed number of traps changes the room left.
void ProductTrapWindow::refreshTrapCcnt(engine::Ref* /*object*/)
{
    if (!m_scrollView || !m_scrollView->getContainer()) {
        return;
    }
    for (const auto& [id, trap] : WorldData::shared()->trapKinds) {
        if (TrapCell* cell = getCell(id)) {
            cell->refreshView(kTrapShowRefresh);
        }
    }
    showTrapCount();
    setTrainEnable(ForcesController::getInstance()->getFortAllNum() < capacity());
}

void ProductTrapWindow::trainingRefused(engine::Ref* /*object*/)
{
    // A refused request posts none of the replies: free the buttons again.
    m_isRequesting = false;
    // Cleared so that a late-reply check still pending finds nothing to report.
    m_waitNormalReply = false;
    removeWaitingPanel();
}

void ProductTrapWindow::startRefreshGame(float /*seconds*/)
{
    // Nothing to do if the reply has come in the meantime or the panel is already open.
    if (!m_waitNormalReply || m_timeoutPanelShown) {
        return;
    }
    // The callback keeps the window alive and clears m_timeoutPanelShown through refreshGame.
    training_panel::showLateReply("E100048",
                                  [self = SafeObject<ProductTrapWindow>(this)] { self->refreshGame(nullptr); });
    m_timeoutPanelShown = true;
}

void ProductTrapWindow::refreshGame(engine::Ref* /*object*/)
{
    m_timeoutPanelShown = false;
}

void ProductTrapWindow::refreshTest(engine::Ref* /*object*/)
{
    m_timeoutPanelShown = false;
}

void ProductTrapWindow::onFortHelpClickHandler()
{
    if (TipsWindow* tips = TipsWindow::create(langText("102466"), engine::TextHAlignment::Center)) {
        PopupWindowManager::getInstance()->addPopupView(tips, false, true, nullptr);
    }
}

void ProductTrapWindow::arcButtonClickHandler()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    refreshWindow(nullptr);
}

// The guide gets the train button only while it can be pressed; otherwise null, whatever the key.
engine::Node* ProductTrapWindow::getGuideNode(const std::string& /*key*/) const
{
    return m_trainBtn && m_trainBtn->isEnabled() ? raw(m_trainBtn) : nullptr;
}

// --- refresh and count-down ------------------------------------------------------------------------------------------

void ProductTrapWindow::refreshWindow(engine::Ref* /*object*/)
{
    // First restores the look of an idle window; the block at the end takes parts of it back if a
    // queue is running.
    setShown(m_makeResNode, true);
    setShown(m_btnUseGoldTxt, true);
    setShown(m_timeTxt, true);
    setTrainEnable(ForcesController::getInstance()->getFortAllNum() < capacity());
    setShown(m_sliderNode, true);
    // 0 means no remembered count, and then the stocks and limits decide. A remembered 80 with a
    // limit of 50 gives 50.
    int32_t count = getLastGoldBuyCnt(0);
    count = count < 1 ? std::min(getMaxTrain(), getFortResTrainMax()) : std::min(count, getMaxTrain());
    moveSliderTo(count);
    const ShortageInfo& stocks = WorldData::shared()->resources;
    setText(m_woodTxt, RV_ITOA_K(stocks.wood));
    setText(m_ironTxt, RV_ITOA_K(stocks.iron));
    setText(m_foodTxt, RV_ITOA_K(stocks.food));
    // Has to come last: moving the slider above goes through refreshTrainNumText, which may switch
    // the buttons on again.
    if (m_queueId != kNoQueue) {
        setShown(m_cdBarNode, true);
        setShown(m_btnUseGoldTxt, false);
        setShown(m_timeTxt, false);
        setShown(m_resNode, false);
        setTrainEnable(false);
    }
}

void ProductTrapWindow::refreshRes(engine::Ref* /*object*/)
{
    refreshWindow(engine::Dictionary::create());
}

void ProductTrapWindow::update(float /*delta*/)
{
    if (m_queueId == kNoQueue) {
        return;
    }
    // An empty result means the queue has gone and is treated like one that has run out. While
    // time is left, the function ends after refreshing price, time and bar.
    if (const auto countdown = training_panel::tick(m_queueId, kTimeKindTraps)) {
        m_clearCdGold = countdown->gold;
        setText(m_cdGoldTxt, RV_ITOA(m_clearCdGold));
        setText(m_timeText, RV_SECTOA(countdown->left));
        training_panel::cutBar(m_cutNode, m_progrossBar, countdown->share, kBarWidth);
        if (countdown->left > 0) {
            return;
        }
    }
    // Reset first, so the next tick returns at once and the end of the queue is handled a single
    // time.
    m_queueId = kNoQueue;
    setShown(m_cdBarNode, false);
    setShown(m_btnUseGoldTxt, true);
    setShown(m_timeTxt, true);
    setShown(m_resNode, true);
    // Removing all popups includes this window and may release it; keep holds it until the buttons
    // have been set.
    SafeObject<ProductTrapWindow> keep = this;
    PopupWindowManager::getInstance()->removeAllPopupView();
    setTrainEnable(ForcesController::getInstance()->getFortAllNum() < capacity());
}
