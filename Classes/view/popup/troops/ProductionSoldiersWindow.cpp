/*
 * Runs the training window for soldiers, or for traps when the building is the wall. init() reads
 * the building, picks the strongest unlocked kind, fits the layout to the screen and looks for a
 * running queue. onEnter() then builds the picker, whose callback sets m_curArmyId and leads to
 * refreshWindow(), the one place that brings text, costs, lock state, count and buttons in line
 * with the kind. While m_queueId differs from kNoQueue, update() shows the count-down in place of
 * the build controls and closes the popups when it ends. Resource and army notices come back
 * through refreshWindow() while the window is on stage.
 */
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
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
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/tips/TipsWindows.h"
#include "view/popup/troops/ProductionSoldiersSelectList.h"
#include "view/popup/troops/SoldierInfoWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

/// The object a holder holds, for lists of nodes.
template <class T>
T* raw(const SafeObject<T>& holder)
{
    return holder;
}

constexpr int kCommonSheets[] = {500, 501, 505, 205, 200, 201, 202, 203};
// The destructor unsubscribes by this list, so it has to name the same notices that init()
// subscribes to.
constexpr std::string_view kReplyNotices[] = {"msg_quick_troops_harvest", "msg_soldier_normal_creat",
                                              "msg_soldier_goldcreat", "msg_soldier_creat_refused"};
constexpr int kFirstCamp = 423000;
constexpr int kPopupViewType = 6;
constexpr int kSoldierUnlockEffect = 318;
constexpr int kFortUnlockEffect = 319;
constexpr int kIconMaxSize = 110;
constexpr int kListType = 2;
constexpr int kBgColumn = 583;
constexpr int kBgColumnWidth = 298;
constexpr int kButtonInset = 2;
constexpr int kTimeKindTraining = 2;
constexpr int kTipSeconds = 7;
// Share of the extra screen height by which the figure and its description move down.
constexpr double kStripShare = 2.0 / 3.0;
// Where the row of cost entries stands, by which resources are open.
constexpr float kResRowNone = -90;
constexpr float kResRowOne = -173;
constexpr float kResRowBoth = -219;
const engine::Vec2 kStoneAlone(282, 0);
const engine::Vec2 kStoneBoth(401, 0);

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// Accepts null, so a layout without the node needs no test at the call.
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

void setInsets(engine::ControlButton* button)
{
    if (!button) {
        return;
    }
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
        if (engine::Scale9Sprite* background = button->getBackgroundSpriteForState(state)) {
            background->setInsetLeft(kButtonInset);
            background->setInsetTop(kButtonInset);
            background->setInsetRight(kButtonInset);
            background->setInsetBottom(kButtonInset);
        }
    }
}

} // namespace

ProductionSoldiersWindow::ProductionSoldiersWindow() = default;

// The bus calls back into this object, so its subscriptions must end with it. The refresh notices
// need no entry here, being bound until exit.
ProductionSoldiersWindow::~ProductionSoldiersWindow()
{
    removeWaitingPanel();
    for (const std::string_view name : kReplyNotices) {
        bus()->removeObserver(this, name);
    }
}

bool ProductionSoldiersWindow::init(int buildKey)
{
    m_buildKey = buildKey;
    // The replies are awaited for the whole life of the window, also while a dialog covers it.
    bus()->addObserver(this, &ProductionSoldiersWindow::immediatelyHarvestFinishHandler, "msg_quick_troops_harvest");
    bus()->addObserver(this, &ProductionSoldiersWindow::gotoCDPanel, "msg_soldier_normal_creat");
    bus()->addObserver(this, &ProductionSoldiersWindow::immediatelyFinishHandler, "msg_soldier_goldcreat");
    bus()->addObserver(this, &ProductionSoldiersWindow::trainingRefused, "msg_soldier_creat_refused");
    // The observers are already in place when this fails; the destructor takes them off again.
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(255);
    // A building key divided by 1000 gives its type: 423000001 becomes 423000.
    m_isFort = m_buildKey / 1000 == kWallType;

    for (const int sheet : kCommonSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }

    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setText(m_costTxt, langText("220377"));
    setText(m_productionCntTxt, langText("220069"));
    buildCountControls();
    showStocks();

    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    std::string unlock;
    // With a key of -1 there is no building to ask, so the unlock list and the type come from the
    // configuration row of the first camp.
    if (m_buildKey == -1) {
        if (engine::Dictionary* row =
                RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(kFirstCamp))) {
            const BuildDataInfoFun temporary(row);
            unlock = temporary.unlock;
            // The record lasts only for this block, so what is needed later is copied out of it.
            m_buildType = temporary.type;
        }
    } else if (const int best = buildings->getMaxLvBuildingByType(m_buildKey / 1000); best > 0) {
        if (const BuildDataInfoFun* building = buildings->getFuncBuildingById(best)) {
            unlock = building->unlock;
            m_buildNameKey = building->name;
            m_buildType = building->type;
            setWindowTitleName(langText(m_buildNameKey),
                               RegionalController::shared()->getLangForKey1("220177", RV_ITOA_S(building->level)));
        }
    }

    // Traps and soldiers have separate effects for their unlock level. The cast drops a fraction,
    // so 3.7 would count as 3.
    m_unlockLevel = static_cast<int32_t>(
        RVUsualMeths::getEffectValueById(m_isFort ? kFortUnlockEffect : kSoldierUnlockEffect, true));
    // Takes the millions of the key: 423000001 gives 423 - 223 = 200, and 424000001 gives 201.
    // AsyLoadRes2() passes the result on with the picker's entries.
    m_listTag = m_buildKey / 1000000 - 223;
    m_selectIndex = 0;

    std::vector<std::string> ids = ForcesController::getInstance()->getProduceSoldierIds(unlock, m_isFort);
    // The controller's order is turned round. From here on the index into m_armyIds is also the
    // page number in the picker.
    m_armyIds.assign(ids.rbegin(), ids.rend());
    auto& kinds = m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    int highest = 0;
    // Finds the highest kind the player may train. With an unlock level of 5 and kinds needing 9,
    // 6, 4 and 1, the walk from the end takes index 3, then 2, and passes over 6 and 9. On equal
    // levels the lower index wins; with nothing unlocked, index 0 remains.
    for (int i = static_cast<int>(m_armyIds.size()) - 1; i >= 0; --i) {
        const int level = kinds[m_armyIds[static_cast<size_t>(i)]].unlockLevel;
        if (level <= m_unlockLevel && level >= highest) {
            m_selectIndex = i;
            highest = level;
        }
    }
    // Without kinds m_curArmyId stays empty, which onInfoBtnClickHandler() tests for.
    if (!m_armyIds.empty()) {
        m_curArmyId = m_armyIds[static_cast<size_t>(m_selectIndex)];
    }

    // Negative on a screen shorter than the design; the three lower groups then move up instead of
    // down.
    const int extra = static_cast<int>(engine::Director::getInstance().getWinSize().height - kDesignHeight);
    for (engine::Node* node : {raw(m_resNode), raw(m_cdBarNode), raw(m_bottomNode)}) {
        if (node) {
            node->setPositionY(node->getPositionY() - static_cast<float>(extra));
        }
    }
    if (m_cdBarNode) {
        // Taken after the shift, since update() puts the bar back to this height whenever it has
        // moved.
        m_cdBarY = m_cdBarNode->getPositionY();
    }
    if (extra > 0) {
        // 150 extra moves these nodes down by 100. Unlike the lower groups they stay put on a
        // shorter screen.
        const auto drop = static_cast<float>(static_cast<double>(extra) * kStripShare);
        for (engine::Node* node : {raw(m_selectSoldierNode), raw(m_soldierBackEffectNode), raw(m_soliderDescNode)}) {
            if (node) {
                node->setPositionY(node->getPositionY() - drop);
            }
        }
    }
    if (m_blueBgNode) {
        engine::Size size = m_blueBgNode->getContentSize();
        // The background grows by the extra height and drops by the same amount, so with its
        // origin at the lower edge the top stays where it was.
        size.height += static_cast<float>(extra);
        m_blueBgNode->setContentSize(size);
        m_blueBgNode->setPositionY(m_blueBgNode->getPositionY() - static_cast<float>(extra));
        // The old tiles fit the former height and must go before the area is tiled at the new
        // size.
        m_blueBgNode->removeAllChildrenWithCleanup(true);
        RVUsualMeths::addViewBgPairs(m_blueBgNode, "durodedo_main_04.png", engine::Vec2(0, 0),
                                     engine::Vec2(kBgColumn, 0), size.width, size.height, kBgColumnWidth);
    }

    setText(m_immedTrainTxt, langText(m_isFort ? "220126" : "220129"));
    setText(m_trainTxt, langText(m_isFort ? "220124" : "220128"));
    m_isRequesting = false;
    setShown(m_cdBarNode, false);

    if (m_progrossBar) {
        // The clip takes the bar's whole points.
        const engine::Size size = m_progrossBar->getContentSize();
        m_cutNode =
            training_panel::clipBar(*m_progrossBar, engine::Size(std::trunc(size.width), std::trunc(size.height)));
    }

    m_queueId = kNoQueue;
    // Falls back to the type in the key when no building record supplied one. A negative result
    // means the type has no queue, and the id stays kNoQueue.
    if (const int queueType = RVUsualMeths::getQueueTypeByBuildingType(m_buildType ? m_buildType : m_buildKey / 1000);
        queueType >= 0) {
        m_queueId = QueueNewManager::getInstance()->getMinTimeListQidByType(queueType, "");
    }
    if (m_queueId != kNoQueue) {
        const auto& queues = WorldData::shared()->queues;
        // The queue's record may be absent from the world data; the name is then left as it is,
        // but the count-down panel still opens.
        if (const auto found = queues.find(m_queueId); found != queues.end()) {
            setText(m_nameText,
                    RVUsualMeths::getNameByPropId(std::to_string(QueueNewManager::getListItemId(found->second.key))));
        }
        setText(m_cdBtnTxt, langText("220283"));
        showQueuePanel(true);
    }

    if (buildings->getMainBuildingLv() < buildings->extraResLevel1) {
        setShown(m_ironNode, false);
    }
    setShown(m_stoneNode, false);
    // Fills in the remaining time and gold price at once, so the first picture does not show the
    // layout's placeholder texts.
    update(1.0F);
    setInsets(m_reduceBtn);
    setInsets(m_addBtn);
    claimTouches(kTouchPriority, false);
    return true;
}

// The strings are the names used in the layout, so renaming a node there means changing it here
// too. init() depends on this having run inside loadLayoutFile() before it touches a node.
void ProductionSoldiersWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_immediateBtn", m_immediateBtn);
    bind.member("m_trainBtn", m_trainBtn);
    bind.member("m_selectSoldierNode", m_selectSoldierNode);
    bind.member("m_soliderDescNode", m_soliderDescNode);
    bind.member("m_soliderDesc", m_soliderDesc);
    bind.member("m_resNode", m_resNode);
    bind.member("m_useStoneTxt", m_useStoneTxt);
    bind.member("m_useIronTxt", m_useIronTxt);
    bind.member("m_ironLabel", m_ironLabel);
    bind.member("m_useFoodTxt", m_useFoodTxt);
    bind.member("m_foodLabel", m_foodLabel);
    bind.member("m_useMoneyTxt", m_useMoneyTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_btnTitle1", m_btnTitle1);
    bind.member("m_btnUseGoldTxt", m_btnUseGoldTxt);
    bind.member("m_btnTitle2", m_btnTitle2);
    bind.member("m_useEditNode", m_useEditNode);
    bind.member("m_soidlerNameTxt", m_soidlerNameTxt);
    bind.member("m_costTxt", m_costTxt);
    bind.member("m_productionCntTxt", m_productionCntTxt);
    bind.member("m_reduceBtn", m_reduceBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_lockTxt", m_lockTxt);
    bind.member("m_makeResParentNode", m_makeResParentNode);
    bind.member("m_makeResNode", m_makeResNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_foodNode", m_foodNode);
    bind.member("m_ironNode", m_ironNode);
    bind.member("m_stoneNode", m_stoneNode);
    bind.member("m_sliderParentNode", m_sliderParentNode);
    bind.member("m_sliderNode", m_sliderNode);
    bind.member("m_cdBarNode", m_cdBarNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_progrossBar", m_progrossBar);
    bind.member("m_timeText", m_timeText);
    bind.member("m_clearCDBtn", m_clearCDBtn);
    bind.member("m_cdBtnTxt", m_cdBtnTxt);
    bind.member("m_cdGoldTxt", m_cdGoldTxt);
    bind.member("m_ownNumTxt", m_ownNumTxt);
    bind.member("m_costGoldIcon", m_costGoldIcon);
    bind.member("m_costTimeIcon", m_costTimeIcon);
    bind.member("m_immedTrainTxt", m_immedTrainTxt);
    bind.member("m_trainTxt", m_trainTxt);
    bind.member("m_lockNode", m_lockNode);
    bind.member("m_soldierBackEffectNode", m_soldierBackEffectNode);
    bind.member("m_blueBgNode", m_blueBgNode);
    bind.handler("onImmediateBtnClick", this, &ProductionSoldiersWindow::onImmediateBtnClickHandler);
    bind.handler("onTrainBtnClick", this, &ProductionSoldiersWindow::onTrainBtnClickHandler);
    bind.handler("onReduceClick", this, &ProductionSoldiersWindow::onReduceClickHandler);
    bind.handler("onAddClick", this, &ProductionSoldiersWindow::onAddClickHandler);
    bind.handler("onClearCDClick", this, &ProductionSoldiersWindow::onClearCDClickHandler);
    bind.handler("onInfoBtnClick", this, &ProductionSoldiersWindow::onInfoBtnClickHandler);
}

void ProductionSoldiersWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // A key of -1 has no building, so its title is not set from one.
    if (m_buildKey != -1) {
        if (const int best = buildings->getMaxLvBuildingByType(m_buildKey / 1000); best > 0) {
            if (const BuildDataInfoFun* building = buildings->getFuncBuildingById(best)) {
                setWindowTitleName(langText(m_buildNameKey),
                                   RegionalController::shared()->getLangForKey1("220177", RV_ITOA_S(building->level)));
            }
        }
    }
    // The picker is built on the first entry and kept; a later entry returns at the top of the
    // method.
    AsyLoadRes2(nullptr);
    // These two last while the window is on stage, unlike the reply notices of init(), which last
    // for its whole life.
    observeUntilExit("msg_update_army_data", &ProductionSoldiersWindow::refreshWindow);
    observeUntilExit("city_resources_update", &ProductionSoldiersWindow::refreshRes);
    scheduleUpdateWithPriority(0);
}

void ProductionSoldiersWindow::onExit()
{
    unscheduleUpdate();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPlayerResBar(false);
    }
    removeWaitingPanel();
    unscheduleAllSelectors();
    BasePopWindow::onExit();
}

engine::Node* ProductionSoldiersWindow::getGuideNode(const std::string& /*key*/) const
{
    // A disabled button is not offered, so the guide is not sent to one that cannot be pressed.
    return m_trainBtn && m_trainBtn->isEnabled() ? raw(m_trainBtn) : nullptr;
}

std::string ProductionSoldiersWindow::mapKey() const
{
    return m_curArmyId;
}

troopsInfo& ProductionSoldiersWindow::getCurArmy()
{
    auto& kinds = m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    // operator[] adds an empty record for an id the world does not know, so the reference is valid
    // but a caller that must not create one has to test the id first.
    return kinds[m_curArmyId];
}

bool ProductionSoldiersWindow::isLocked(const troopsInfo& kind) const
{
    // Equal levels count as unlocked: a kind needing 5 is open at 5 and locked at 4.
    return m_unlockLevel < kind.unlockLevel;
}

void ProductionSoldiersWindow::showStocks()
{
    const ShortageInfo& stocks = WorldData::shared()->resources;
    setText(m_foodLabel, "/" + RV_ITOA_K(stocks.food));
    setText(m_ironLabel, "/" + RV_ITOA_K(stocks.iron));
}

void ProductionSoldiersWindow::setTrainEnabled(bool enabled)
{
    if (m_immediateBtn) {
        m_immediateBtn->setEnabled(enabled);
    }
    if (m_trainBtn) {
        m_trainBtn->setEnabled(enabled);
    }
}

// Swaps the count-down and the build controls, so the two are not shown together. refreshWindow()
// shows the controls again and therefore has to call this afterwards.
void ProductionSoldiersWindow::showQueuePanel(bool running)
{
    setShown(m_cdBarNode, running);
    for (engine::Node* node :
         {static_cast<engine::Node*>(raw(m_costGoldIcon)), static_cast<engine::Node*>(raw(m_costTimeIcon)),
          static_cast<engine::Node*>(raw(m_btnUseGoldTxt)), static_cast<engine::Node*>(raw(m_timeTxt)), raw(m_resNode),
          static_cast<engine::Node*>(raw(m_slider))}) {
        setShown(node, !running);
    }
    setTrainEnabled(!running);
}

void ProductionSoldiersWindow::removeWaitingPanel()
{
    training_panel::removeWaiting(m_waitingPanel);
}

void ProductionSoldiersWindow::AsyLoadRes2(engine::Ref* /*object*/)
{
    if (m_selectList) {
        return;
    }
    engine::Array* entries = engine::Array::create();
    auto& kinds = m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    // Locked kinds go in as well, so pages and m_armyIds keep the same numbering; refreshWindow()
    // shows the lock when such a page is chosen.
    for (size_t i = 0; i < m_armyIds.size(); ++i) {
        troopsInfo& kind = kinds[m_armyIds[i]];
        entries->addObject(ArcInfo::create(static_cast<int32_t>(i), kind.getsName(),
                                           m_isFort ? kind.getsBodyIcon() : kind.getsHeadIcon(), isLocked(kind),
                                           kIconMaxSize, m_listTag, "", kind.id, m_isFort));
    }
    m_selectList = ProductionSoldiersSelectList::create(entries, kListType, m_selectIndex, m_buildType);
    if (!m_selectList) {
        return;
    }
    // Has to come before gotoPage(), which calls back before it returns when there are at least
    // two entries; that call fills the window for the start kind.
    m_selectList->setCallbackFunc(this, &ProductionSoldiersWindow::arcButtonClickHandler);
    if (m_selectSoldierNode) {
        m_selectSoldierNode->addChild(m_selectList);
    }
    m_selectList->gotoPage(m_selectIndex, false);
}

void ProductionSoldiersWindow::arcButtonClickHandler()
{
    if (!m_selectList) {
        return;
    }
    // Turns the page into a kind id. A page outside the list leaves the former kind selected.
    if (const int page = m_selectList->getCurPage(); page >= 0 && page < static_cast<int>(m_armyIds.size())) {
        m_curArmyId = m_armyIds[static_cast<size_t>(page)];
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // Null tells refreshWindow() that the kind was chosen anew and the count is to be set afresh.
    refreshWindow(nullptr);
}

// The argument serves as a flag: null after a new choice of kind, an object after a change of
// resources. It decides whether the count starts again.
void ProductionSoldiersWindow::refreshWindow(engine::Ref* object)
{
    troopsInfo& kind = getCurArmy();
    setText(m_soidlerNameTxt, kind.getsName());
    setText(m_soliderDesc, kind.getsDesc());

    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int level = buildings->getMainBuildingLv();
    const bool silverOpen = level >= buildings->extraResLevel2;
    const bool ironOpen = level >= buildings->extraResLevel1;
    setShown(m_stoneNode, silverOpen);
    setShown(m_ironNode, ironOpen);
    if (m_makeResNode) {
        // The row moves left as more resources are open: -90 with neither iron nor silver, -173
        // with one of them and -219 with both. The levels are compared with >=, so a resource
        // opens at its level and not one after.
        float x = kResRowNone;
        if (ironOpen && !silverOpen) {
            x = kResRowOne;
        } else if (silverOpen && !ironOpen) {
            if (m_stoneNode) {
                m_stoneNode->setPosition(kStoneAlone);
            }
            x = kResRowOne;
        } else if (silverOpen && ironOpen) {
            if (m_stoneNode) {
                m_stoneNode->setPosition(kStoneBoth);
            }
            x = kResRowBoth;
        }
        m_makeResNode->setPositionX(x);
    }
    setShown(m_stoneNode, false);

    // A locked kind gets its lock text and owned number, loses the build controls and leaves here,
    // so the code below cannot switch the buttons on again.
    if (isLocked(kind)) {
        setShown(m_lockNode, true);
        setShown(m_lockTxt, true);
        setText(m_lockTxt, RegionalController::shared()->getLangForKey2("220250", langText(m_buildNameKey),
                                                                        RV_ITOA_S(kind.unlockLevel)));
        for (engine::Node* node :
             {raw(m_makeResParentNode), static_cast<engine::Node*>(raw(m_costGoldIcon)),
              static_cast<engine::Node*>(raw(m_costTimeIcon)), static_cast<engine::Node*>(raw(m_btnUseGoldTxt)),
              static_cast<engine::Node*>(raw(m_timeTxt)), raw(m_sliderParentNode),
              static_cast<engine::Node*>(raw(m_slider))}) {
            setShown(node, false);
        }
        setTrainEnabled(false);
        // Added in 64 bits, so that two large counts do not overflow: 2,000,000,000 free and
        // 1,000,000,000 marching give 3,000,000,000, beyond a 32-bit int.
        setText(m_ownNumTxt, RV_CMD_ITOA(int64_t{kind.freeCount} + kind.marchCount));
        return;
    }
    for (engine::Node* node :
         {raw(m_makeResParentNode), static_cast<engine::Node*>(raw(m_costGoldIcon)),
          static_cast<engine::Node*>(raw(m_costTimeIcon)), static_cast<engine::Node*>(raw(m_btnUseGoldTxt)),
          static_cast<engine::Node*>(raw(m_timeTxt)), raw(m_sliderParentNode),
          static_cast<engine::Node*>(raw(m_slider))}) {
        setShown(node, true);
    }
    // Only a first setting; a running queue or a maximum of 0 takes it back further down, so the
    // order of these steps matters.
    setTrainEnabled(true);
    setShown(m_lockNode, false);
    setText(m_lockTxt, "");

    // Read before the slider is moved below, as it tells whether the player had more than 1
    // selected.
    const float value = m_slider ? m_slider->getValue() : 0;
    if (!kind.isSoldier && !object) {
        int32_t count = getLastGoldBuyCnt(0);
        const int32_t most = getMaxTrain();
        // A newly chosen trap starts from the last count, held to the maximum: 500 with a maximum
        // of 300 gives 300. Without a last count it starts from the suggested one, so 120 with the
        // same maximum stays 120.
        count = count < 1 ? std::min(getFortResTrainMax(), most) : std::min(count, most);
        moveSliderTo(count);
    } else if (value > 1 || (kind.isSoldier && !object)) {
        moveSliderTo(getMaxTrain());
    } else {
        // With the slider at 1 or below, the count is kept and only shown and priced again.
        refreshTrainNumShow(m_trainCount);
    }
    setText(m_ownNumTxt, RV_CMD_ITOA(int64_t{kind.freeCount} + kind.marchCount));
    if (m_queueId != kNoQueue) {
        // The build controls were made visible above, so a running queue has to hide them and
        // disable the buttons again.
        showQueuePanel(true);
    }
    // Last of all: when nothing can be trained, neither button may be pressed.
    if (getMaxTrain() <= 0) {
        setTrainEnabled(false);
    }
}

void ProductionSoldiersWindow::refreshRes(engine::Ref* /*object*/)
{
    // The empty dictionary carries no data; being non-null, it keeps refreshWindow() from treating
    // this as a new choice of kind.
    refreshWindow(engine::Dictionary::create());
    showStocks();
}

void ProductionSoldiersWindow::update(float /*delta*/)
{
    // Holds the bar at the height that init() worked out for this screen, in case something else
    // has moved it.
    if (m_cdBarNode && m_cdBarNode->getPositionY() != m_cdBarY) {
        m_cdBarNode->setPositionY(m_cdBarY);
    }
    if (m_queueId == kNoQueue) {
        return;
    }
    // Without a count-down, or with no time left, the code falls through to the end of the queue
    // below.
    if (const auto countdown = training_panel::tick(m_queueId, kTimeKindTraining)) {
        // Kept for ClearCD(), so the gold passed on is the amount last shown on the button.
        m_clearCdGold = countdown->gold;
        setText(m_cdGoldTxt, RV_ITOA(m_clearCdGold));
        setText(m_timeText, RV_SECTOA(countdown->left));
        training_panel::cutBar(m_cutNode, m_progrossBar, countdown->share, kBarWidth);
        if (countdown->left > 0) {
            return;
        }
    }
    // Cleared first, so that a further update() returns early and the end is handled once. Closing
    // the popups stands last because this window is one of them, and no member is used after it.
    m_queueId = kNoQueue;
    showQueuePanel(false);
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void ProductionSoldiersWindow::ClearCD()
{
    training_panel::finishQueue(m_queueId, m_clearCdGold);
}

void ProductionSoldiersWindow::onClearCDClickHandler()
{
    ClearCD();
}

void ProductionSoldiersWindow::onInfoBtnClickHandler()
{
    // Without a kind, getCurArmy() would add a record under the empty id, so the click is dropped.
    if (m_curArmyId.empty()) {
        return;
    }
    if (SoldierInfoWindow* window = SoldierInfoWindow::create(&getCurArmy())) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

void ProductionSoldiersWindow::immediatelyHarvestFinishHandler(engine::Ref* /*object*/)
{
    removeWaitingPanel();
}

void ProductionSoldiersWindow::instantCallBackHandler()
{
    if (m_editBox) {
        // The typed text is settled first; the slider then goes to the maximum, so the maximum has
        // the last word.
        editBoxReturn(m_editBox);
    }
    if (m_slider) {
        m_slider->setValue(static_cast<float>(getMaxTrain()));
    }
}

void ProductionSoldiersWindow::onFortHelpClickHandler()
{
    if (TipsWindow* tips = TipsWindow::create(langText("220229"), engine::TextHAlignment::Center)) {
        PopupWindowManager::getInstance()->addPopupView(tips, false, true, nullptr);
    }
}

bool ProductionSoldiersWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // refreshWindow() disables both buttons when nothing can be trained, so the touch itself is
    // watched to explain why. The touch is accepted in any case.
    if ((isNodeContainTouch(m_immediateBtn, touch) || isNodeContainTouch(m_trainBtn, touch)) && getMaxTrain() == 0) {
        RVUsualMeths::flyTip("", "", langText("291017"), kTipSeconds, 0, false, INT_MAX);
    }
    return true;
}
