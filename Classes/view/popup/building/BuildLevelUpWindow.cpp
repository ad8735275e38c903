/*
 * Shows what the next level of a building, or a new building, needs, and starts it on the build
 * queue or at once for gold. updateInfo works out time, requirement rows, shortages, gold sums and
 * button states from currentRecord, and the click methods rely on those stored results. The queued
 * way runs onCreateOrUpClick, createOrUpClick, onOkUp, onLastUp; the instant way runs
 * onInstantClick, instantClick, showWarningInstantUp, onOkInstantUp. Each step either goes
 * straight on or shows a question whose callback is the next step. For a large enough rise,
 * onInstantClick opens the slider window instead.
 */
#include "view/popup/building/BuildLevelUpWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildLevelUpQuicklyWindow.h"
#include "view/popup/building/BuildWindowParts.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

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

#include "engine/actions/ActionInstant.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using build_window::pairsOf;
using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

constexpr int kMainBuilding = 400000;
constexpr int kBuildQueue = 0;
// The answer of checkMakeItemByType that means no queue can take the work; any other value is used
// as a queue id.
constexpr int kNoQueue = 0x7FFF;
constexpr int kBuildingSpeedEffect = 300;
constexpr int kBuildGoldKind = 1;
constexpr int kGoldResource = 5;
/// The item whose missing count the gold confirmation names.
constexpr int kCountedItem = 200020;
/// The main building's level at which both buttons warn first.
constexpr int kWarnedMainLevel = 5;
constexpr int kPopupViewType = 7;
constexpr int kReturnViewType = 1;
// A rise of one level stays with the plain instant upgrade; from two levels on, the slider window
// takes over.
constexpr int kMinimumMultiLevelRise = 2;
constexpr float kLevelLabelGap = 20;
/// The empty scroll view's container is this tall.
constexpr float kEmptyListHeight = 2;
constexpr int kLevelsPerIcon = 100;
constexpr int kSheet = 515;

// The cast gives null when the layer at level 0 is not the city, so callers test the result before
// using it.
MainCityScene* city()
{
    return dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0));
}

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

void tipNoBuildQueue()
{
    RVUsualMeths::flyTip("icon_clock.png", "", langTextOrEmpty("220119"), 7.0F, 0.0F, false, 2147483647);
}

} // namespace

BuildLevelUpWindow::BuildLevelUpWindow() = default;
BuildLevelUpWindow::~BuildLevelUpWindow() = default;

void BuildLevelUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_upBtn", m_upBtn);
    bind.member("m_instantBtn", m_instantBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_inBtnNode", m_inBtnNode);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_inBtnGoldIcon", m_inBtnGoldIcon);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_nextLabel", m_nextLabel);
    bind.member("m_nextLvLabel", m_nextLvLabel);
    bind.member("m_nextMsgLabel", m_nextMsgLabel);
    bind.member("m_upBtnMsgLabel", m_upBtnMsgLabel);
    bind.member("m_demandLabel", m_demandLabel);
    static constexpr const char* kParaNodes[] = {"m_para1Node", "m_para2Node", "m_para3Node", "m_para4Node",
                                                 "m_para5Node"};
    static constexpr const char* kParaNames[] = {"m_para1Name", "m_para2Name", "m_para3Name", "m_para4Name",
                                                 "m_para5Name"};
    static constexpr const char* kParaNums[] = {"m_para1Num", "m_para2Num", "m_para3Num", "m_para4Num", "m_para5Num"};
    static constexpr const char* kNextNums[] = {"m_next1Num", "m_next2Num", "m_next3Num", "m_next4Num", "m_next5Num"};
    // The layout counts its lines from 1 and the arrays from 0: "m_para1Node" goes to
    // m_paraNode[0].
    for (int line = 0; line < kParaLines; ++line) {
        bind.member(kParaNodes[line], m_paraNode[line]);
        bind.member(kParaNames[line], m_paraName[line]);
        bind.member(kParaNums[line], m_paraNum[line]);
        bind.member(kNextNums[line], m_nextNum[line]);
    }
    bind.member("m_afterDescribLabel", m_afterDescribLabel);
    bind.member("m_afterUpgradeLabel", m_afterUpgradeLabel);
    bind.member("m_upgradeRequireLabel", m_upgradeRequireLabel);
    bind.member("m_1from3Node", m_1from3Node);
    bind.member("m_2from3Node", m_2from3Node);
    bind.member("m_3from3Node", m_3from3Node);
    bind.member("m_1from2Node", m_1from2Node);
    bind.member("m_2from2Node", m_2from2Node);
    bind.member("m_1from1Node", m_1from1Node);
    static constexpr const char* kRequireNodes[] = {"m_require1Node", "m_require2Node", "m_require3Node",
                                                    "m_require4Node", "m_require5Node"};
    for (int holder = 0; holder < kRequirementHolders; ++holder) {
        // Bound through a temporary and copied only if the layout supplied a node, so an absent
        // holder keeps the null that init put in its slot.
        SafeObject<engine::Node> node;
        bind.member(kRequireNodes[holder], node);
        if (node) {
            m_requireNodes[holder] = node;
        }
    }
    bind.member("m_buildNode", m_buildNode);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onCreateOrUpClick", this, &BuildLevelUpWindow::onCreateOrUpClick);
    bind.handler("onInstantClick", this, &BuildLevelUpWindow::onInstantClick);
    bind.handler("onClickCloseBtn", this, &BuildLevelUpWindow::onClickCloseBtn);
}

bool BuildLevelUpWindow::init(int buildingId, int position)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kSheet);
    m_buildingId = buildingId;
    m_position = position;
    // Must come before the layout is loaded, because bindLayout fills these slots; clearing them
    // later would lose the holders.
    m_requireNodes.fill(nullptr);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    claimTouches(kTouchPriority);

    setLabelString(m_upBtnMsgLabel, langTextOrEmpty("220110"));
    setLabelString(m_btnMsgLabel, langTextOrEmpty("220125"));
    setLabelString(m_inBtnGoldNum, "1");
    setLabelString(m_demandLabel, langTextOrEmpty("220127"));
    setLabelString(m_upgradeRequireLabel, langTextOrEmpty("220127"));
    setLabelString(m_afterUpgradeLabel, langTextOrEmpty("220155"));
    RVUsualMeths::setButtonLabelStr(m_instantBtn, langTextOrEmpty("220125"));
    RVUsualMeths::setButtonLabelStr(m_upBtn, langTextOrEmpty("220110"));

    if (m_infoList) {
        engine::ScrollView* scroll = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        m_scrollView = scroll;
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(scroll);
    }
    // Needs the bound labels and the scroll view, so it runs after both are in place.
    updateInfo();
    // Zero tells the first onEnter that the contents have just been filled and need no second
    // pass.
    m_enterCount = 0;
    return true;
}

// Returns a copy, so a caller can go on reading it whatever happens to the controller's record.
// For a construction m_buildingId holds a type, not the id of a standing building, and the record
// is made from that type's row.
BuildDataInfoFun BuildLevelUpWindow::currentRecord() const
{
    if (isConstruction()) {
        // A type to be built has no record yet: its construction row stands in for one.
        BuildDataInfoFun record(RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(m_buildingId)));
        record.type = m_buildingId;
        record.pos = m_position;
        record.state = 0;
        return record;
    }
    if (BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingId)) {
        return *record;
    }
    // For an id with no record, dividing by kKeyFactor recovers the type; everything else keeps
    // its default.
    BuildDataInfoFun missing;
    missing.type = m_buildingId / FunctionBuildingController::kKeyFactor;
    return missing;
}

int BuildLevelUpWindow::getMissing(int resource) const
{
    // The codes are the ones used in updateInfo's cost table: 0 wood, 1 food, 2 iron, 3 stone. Any
    // other code reports nothing missing.
    switch (resource) {
    case 0:
        return m_missingWood;
    case 1:
        return m_missingFood;
    case 2:
        return m_missingIron;
    case 3:
        return m_missingStone;
    default:
        return 0;
    }
}

engine::Node* BuildLevelUpWindow::getRequireHolder(int index) const
{
    return index >= 0 && index < kRequirementHolders ? m_requireNodes[index] : nullptr;
}

RVLabel* BuildLevelUpWindow::getParaName(int line) const
{
    return line >= 1 && line <= kParaLines ? m_paraName[line - 1].getObject() : nullptr;
}

RVLabel* BuildLevelUpWindow::getParaNext(int line) const
{
    return line >= 1 && line <= kParaLines ? m_nextNum[line - 1].getObject() : nullptr;
}

engine::Node* BuildLevelUpWindow::getParaNode(int line) const
{
    return line >= 1 && line <= kParaLines ? m_paraNode[line - 1].getObject() : nullptr;
}

// Also serves as the observer for the refresh notification, so it may run many times on an open
// window. Rows, shortages and sums are therefore reset before they are added up again.
void BuildLevelUpWindow::updateInfo(engine::Ref* /*object*/)
{
    const BuildDataInfoFun record = currentRecord();
    const int maxLevel = WorldData::shared()->buildingMaxLevel;
    const bool atTop = record.level >= maxLevel;
    m_buildSeconds = record.time;
    setLabelString(m_nameLabel, langTextOrEmpty(record.name));

    std::string level = RegionalController::shared()->getLangForKey1("220177", RV_ITOA(record.level));
    if (atTop) {
        level += langTextOrEmpty("220161");
    }
    if (m_lvLabel) {
        m_lvLabel->setString(level);
        if (m_nameLabel) {
            // Places the level 20 to the right of the name, taking the name's x as its middle: x
            // 100 and width 60 give 100 + 30 + 20 = 150.
            m_lvLabel->setPositionX(m_nameLabel->getPositionX() + m_nameLabel->getContentSize().width / 2 +
                                    kLevelLabelGap);
        }
    }

    if (m_buildNode) {
        m_buildNode->removeAllChildren();
        // The icon is that of the level to come, rounded down to a full hundred. Type 400000 at
        // level 4 gives 400005 and so build_icon_400000.png; at level 99 it gives 400100. At the
        // top level there is no next one, so the type alone is used.
        const int number = atTop ? record.type : record.type + record.level + 1;
        const std::string icon = "build_icon_" + std::to_string(number / kLevelsPerIcon * kLevelsPerIcon) + ".png";
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon)) {
            m_buildNode->addChild(sprite);
        }
    }

    const float bonus = RVUsualMeths::getEffectValueById(kBuildingSpeedEffect, true);
    // The bonus is a percentage of speed, not of time: 100 seconds with a bonus of 25 become 100 /
    // 1.25 = 80. Fractions round up, so a bonus of 30 gives 77 rather than 76.9.
    m_buildSeconds = static_cast<int>(std::ceil(static_cast<double>(record.time) / (1.0 + bonus / 100.0)));
    setLabelString(m_timeLabel, RV_SECTOA(m_buildSeconds));
    setLabelString(m_nextMsgLabel, langTextOrEmpty(record.langUpgrade));
    setLabelString(m_afterDescribLabel, langTextOrEmpty(record.langUpgrade));

    // Taken off only after the time label is set, so the label shows the full time while gold is
    // charged for the rest. With 80 seconds and 60 free, 20 are charged; with more free time than
    // build time, max keeps it at 0.
    m_buildSeconds = std::max(0, m_buildSeconds - WorldData::shared()->getFreeSpeedTime());
    m_totalGold = RVUsualMeths::getEnoughGoldCntByTime(m_buildSeconds, kBuildGoldKind);
    m_extraGold = 0;

    if (m_instantBtn) {
        // Enabled again on each pass, because an earlier one may have switched it off for a
        // missing building.
        m_instantBtn->setEnabled(true);
    }
    m_prerequisitesPresent = true;

    if (m_scrollView && m_infoList) {
        const engine::Size list = m_infoList->getContentSize();
        if (engine::Node* container = m_scrollView->getContainer()) {
            container->removeAllChildren();
        }
        // The rows hang on the holders, not in this list, so it is reset to an empty strip at the
        // top: a list 400 high gets the offset 398. Touch stays off for any list higher than the
        // strip.
        m_scrollView->setContentSize(engine::Size(list.width, kEmptyListHeight));
        m_scrollView->setContentOffset(engine::Vec2(0, list.height - kEmptyListHeight), false);
        m_scrollView->setTouchEnabled(kEmptyListHeight >= list.height);
    }
    // Takes off the rows of the previous pass; without this the new ones would be drawn on top of
    // them.
    for (engine::Node* holder : m_requireNodes) {
        if (holder) {
            holder->removeAllChildren();
        }
    }
    m_rows.clear();
    m_missingIron = m_missingFood = m_missingWood = m_missingStone = 0;
    m_missingItem = 0;
    m_nextHolder = 0;

    // 1. A busy build queue: the one that ends first.
    QueueNewManager* queues = QueueNewManager::getInstance();
    // Only finds out whether a queue is free now. A busy one adds a row but disables neither
    // button; createOrUpClick checks again when the player clicks.
    const int freeQueue = queues->checkMakeItemByType(kBuildQueue, 1);
    if (freeQueue == kNoQueue) {
        // The same queue feeds the row and m_queueId, which onYesRent uses later.
        m_queueId = queues->getMinTimeListQidByType(kBuildQueue, "");
        addRequirementRow(UpgradeCell::kTime, 1, m_queueId);
    } else {
        m_queueId = freeQueue;
    }

    // 2. Prerequisite buildings: each one missing disables both buttons.
    for (const auto& [type, lv] : pairsOf(record.buildingLimit)) {
        // The limit comes as pairs of type and level, and their sum is the number the row takes:
        // type 400000 with level 3 gives 400003.
        addRequirementRow(UpgradeCell::kBuilding, type + lv, 0);
        if (!m_rows.back()->isMet()) {
            // Unlike resources and items, a missing building adds no gold to the sum: it cannot be
            // bought here, so the instant way is closed too.
            if (m_instantBtn) {
                m_instantBtn->setEnabled(false);
            }
            m_prerequisitesPresent = false;
        }
    }

    // 3. Resources, stone first; what is missing is bought with gold.
    struct Cost {
        int resource;
        int amount;
        // Points to the member that receives the shortage, so that one loop serves all four
        // resources.
        int* missing;
    };
    const Cost costs[] = {
        {3, record.stone, &m_missingStone},
        {2, record.iron, &m_missingIron},
        {1, record.food, &m_missingFood},
        {0, record.wood, &m_missingWood},
    };
    for (const Cost& cost : costs) {
        // A resource that is not needed gets no row and uses up no holder, so the next requirement
        // moves up.
        if (cost.amount <= 0) {
            continue;
        }
        addRequirementRow(UpgradeCell::kResource, cost.resource, cost.amount);
        // Only the shortfall is priced: a cost of 500 with 320 in stock charges for 180. With
        // enough in stock the member keeps the 0 set above.
        const int missing = cost.amount - RVUsualMeths::getCurResCntByType(cost.resource);
        if (missing > 0) {
            m_extraGold += RVUsualMeths::getEnoughResGlodCntByType(cost.resource, missing);
            *cost.missing = missing;
        }
    }

    // 4. Items.
    for (const auto& [itemId, count] : pairsOf(record.item)) {
        addRequirementRow(UpgradeCell::kItem, itemId, count);
        ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
        // An item the player has no entry for counts as none held.
        const int held = tool ? tool->getCNT() : 0;
        if (!m_rows.back()->isMet()) {
            int gold = 0;
            // Prices the pieces still lacking: 5 needed and 2 held ask for the gold of 3.
            RVUsualMeths::getHaojiaoGlodGapByType(count - held, gold);
            m_extraGold += gold;
        }
        // Other items add to the gold but not to this count, which onOkUp passes to the
        // confirmation.
        if (itemId == kCountedItem && held < count) {
            m_missingItem = count - held;
        }
    }

    // From here there are two prices. m_extraGold covers only what is missing and belongs to the
    // queued way; m_totalGold adds the time and belongs to the instant way. With 30 for the time
    // and 12 for shortages they are 12 and 42.
    m_totalGold += m_extraGold;
    build_window::showInstantGold(m_inBtnGoldIcon, m_inBtnGoldNum, m_totalGold);

    RVUsualMeths::setButtonLabelStr(m_instantBtn, langTextOrEmpty("220125"));
    // m_highestLevel is refreshed only under this condition, so onInstantClick repeats the
    // condition before it reads the value.
    if (record.type != kMainBuilding && !isConstruction()) {
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        m_highestLevel = buildings->getBuildingMaxLevelUpTo(m_buildingId);
        // At level 7 a highest level of 8 leaves the plain instant price standing, while 9
        // switches the button over to the slider window.
        if (m_highestLevel - record.level >= kMinimumMultiLevelRise) {
            const int gold = buildings->getBuildingLevelUpGoldNeed(record.type, record.level, m_highestLevel);
            // Replaces the price set by showInstantGold above, so it has to come after it. A rise
            // that costs gold shows no number here, since the sum depends on the level chosen
            // later; a free one gets a text.
            setLabelString(m_inBtnGoldNum, gold != 0 ? "" : langTextOrEmpty("220231"));
            setVisibleIf(m_inBtnGoldIcon, false);
            RVUsualMeths::setButtonLabelStr(m_instantBtn, langTextOrEmpty("220497"));
        }
    }

    if (m_upBtn) {
        // Missing resources or items do not disable this button, because gold can cover them; only
        // prerequisite buildings count.
        m_upBtn->setEnabled(m_prerequisitesPresent);
    }
    if (!isConstruction()) {
        updateParasInfo();
    }
}

// What first and second mean depends on kind: a time row takes 1 and the queue id, a building row
// type plus level and 0, a resource row its code and amount, an item row its id and count.
void BuildLevelUpWindow::addRequirementRow(int kind, int first, int second)
{
    UpgradeCell* row = UpgradeCell::create(kind, first, second, false);
    if (!row) {
        return;
    }
    row->setTouchNode(m_infoList, m_buildingId, UpgradeCell::kUpgradeWindow);
    row->setCellForUpgrade();
    m_rows.emplace_back(row);
    // A row beyond the holders has no place on the panel, but still counts for the gold and the buttons.
    if (m_nextHolder < m_requireNodes.size()) {
        if (engine::Node* holder = m_requireNodes[m_nextHolder]) {
            holder->addChild(row);
        }
    }
    // Counts on even when the slot is null or beyond the last holder, so each row keeps the slot
    // of its own place in the order.
    ++m_nextHolder;
}

void BuildLevelUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The first entry follows init, which has just filled the window. On a later entry stock,
    // queues or levels may have changed, so the contents are worked out again.
    if (m_enterCount > 0) {
        updateInfo();
    }
    ++m_enterCount;
    observeUntilExit("msg_refreash_build_upgrade", &BuildLevelUpWindow::updateInfo);
    observeUntilExit("msg_buildupgrade_close", &BuildLevelUpWindow::closeView);
    observeUntilExit("msg_change_pop_layer_close_other", &BuildLevelUpWindow::closeView);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
}

void BuildLevelUpWindow::onExit()
{
    BasePopWindow::onExit();
}

bool BuildLevelUpWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Claims only touches that begin outside the panel. One inside is left to others, and without
    // a touch node none is claimed.
    return m_touchNode && !isNodeContainTouch(m_touchNode, touch);
}

void BuildLevelUpWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Tested again on release: a finger that began outside but slid back onto the panel does not
    // close the window.
    if (m_touchNode && !isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

// True when the next level of the main building is the one at which the shield question applies:
// with shieldBaseLevel 8 it asks at level 7.
bool BuildLevelUpWindow::asksShieldQuestion() const
{
    const BuildDataInfoFun record = currentRecord();
    return record.type == kMainBuilding && record.level == WorldData::shared()->shieldBaseLevel - 1;
}

// Hands the HUD the two values this window was created with, so they outlive the window.
void BuildLevelUpWindow::recordReturnView()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnViewType);
        hud->setReturnPopViewParam(m_buildingId, m_position);
    }
}

void BuildLevelUpWindow::onCreateOrUpClick()
{
    const BuildDataInfoFun record = currentRecord();
    // The level warning comes before all other checks of the queued way; agreeing leads to the
    // same createOrUpClick as having no warning.
    if (record.type == kMainBuilding && record.level == kWarnedMainLevel) {
        YesNoPanel::showPanel(langTextOrEmpty("220412"),
                              engine::CallFunc::create(this, &BuildLevelUpWindow::createOrUpClick), 0, false, nullptr,
                              nullptr, "", "");
        return;
    }
    createOrUpClick();
}

void BuildLevelUpWindow::createOrUpClick()
{
    recordReturnView();
    // Asks again at the moment of the click, with the charged build time, because the queue found
    // by updateInfo may have changed since. Without a queue only a tip appears and nothing is
    // sent.
    if (QueueNewManager::getInstance()->checkMakeItemByType(kBuildQueue, m_buildSeconds) == kNoQueue) {
        tipNoBuildQueue();
        return;
    }
    if (!isConstruction() && asksShieldQuestion()) {
        YesNoPanel::showPanel(
            RegionalController::shared()->getLangForKey1("200062", RV_ITOA(WorldData::shared()->shieldBaseLevel)),
            engine::CallFunc::create(this, &BuildLevelUpWindow::onOkUp), 0, false, nullptr, nullptr, "", "");
        return;
    }
    onOkUp();
}

// The queued way charges for shortages only, so with nothing missing it goes on without a
// confirmation. The time gold in m_totalGold plays no part here.
void BuildLevelUpWindow::onOkUp()
{
    if (m_extraGold <= 0) {
        onLastUp();
        return;
    }
    const bool building = isConstruction();
    // The amounts go in as food, wood, iron, stone, which is not the order of the resource codes.
    // All are plain numbers, so a swap would compile and show wrong shortages.
    DialogComfirmWindow* confirm = DialogComfirmWindow::create(
        m_missingFood, m_missingWood, m_missingIron, m_missingStone, 0, m_extraGold, m_missingItem, this,
        &BuildLevelUpWindow::onLastUp, langTextOrEmpty(building ? "220335" : "220334"),
        langTextOrEmpty(building ? "220124" : "220110"));
    PopupWindowManager::getInstance()->addPopupView(confirm, false, true, nullptr);
}

void BuildLevelUpWindow::onLastUp()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const BuildDataInfoFun record = currentRecord();
    if (isConstruction()) {
        // The normal build: resources, with gold only for what is missing (the choice window's flags).
        if (!buildings->startUncoverFuncBuilding(m_buildingId, m_position, m_extraGold, m_extraGold > 0, false)) {
            return;
        }
        // The start has been accepted at this point; the gold in stock decides what the player
        // sees next. Enough for the shortages clears the temporary building and closes the
        // windows, otherwise the payment hint appears and the windows stay.
        if (RVUsualMeths::getResIsEnoughByType(kGoldResource, m_extraGold)) {
            if (MainCityScene* scene = city()) {
                scene->doHideTmpBuildHandle(m_position);
            }
            PopupWindowManager::getInstance()->removeAllPopupView();
        } else {
            YesNoPanel::gotoPanelPayTips();
        }
        return;
    }
    // A building whose state is not 0 gets no second request; the window stays open. The record
    // was fetched anew above, so a change made while a question was open is noticed.
    if (record.state != 0) {
        return;
    }
    const int buildingId = m_buildingId;
    if (!buildings->startUpgradeFuncBuilding(buildingId, m_extraGold, false)) {
        return;
    }
    // Closing every window releases this one: nothing of it is read after this line.
    PopupWindowManager::getInstance()->removeAllPopupView();
    if (MainCityScene* scene = city()) {
        scene->doShowBuildBtns(buildingId);
    }
    if (InstructController* guide = InstructController::share()) {
        guide->checkUpgrading(buildingId);
    }
}

void BuildLevelUpWindow::onInstantClick()
{
    const BuildDataInfoFun record = currentRecord();
    // The same test as in updateInfo, so the slider window opens exactly where the button was
    // relabelled for it, provided the record has not changed since.
    if (record.type != kMainBuilding && !isConstruction() && m_highestLevel - record.level >= kMinimumMultiLevelRise) {
        const int buildingId = m_buildingId;
        const int highest = m_highestLevel;
        // Keeps this window alive through its own removal, because release is still called on it
        // below. Id and highest level are copied first so that the new window does not depend on
        // members of the closed one.
        retain();
        dealRemoveSelf();
        if (BuildLevelUpQuicklyWindow* quick = BuildLevelUpQuicklyWindow::create(buildingId, highest)) {
            PopupWindowManager::getInstance()->addPopupView(quick, false, true, nullptr);
        }
        // Balances the retain above and may destroy the window, so no member may be used after it.
        release();
        return;
    }
    if (record.type == kMainBuilding && record.level == kWarnedMainLevel) {
        YesNoPanel::showPanel(langTextOrEmpty("220412"),
                              engine::CallFunc::create(this, &BuildLevelUpWindow::instantClick), 0, false, nullptr,
                              nullptr, "", "");
        return;
    }
    instantClick();
}

// Unlike createOrUpClick, this does not look for a free queue: the instant way finishes at once
// and needs none.
void BuildLevelUpWindow::instantClick()
{
    if (!isConstruction() && asksShieldQuestion()) {
        YesNoPanel::showPanel(
            RegionalController::shared()->getLangForKey1("200062", RV_ITOA(WorldData::shared()->shieldBaseLevel)),
            engine::CallFunc::create(this, &BuildLevelUpWindow::showWarningInstantUp), 0, false, nullptr, nullptr, "",
            "");
        return;
    }
    showWarningInstantUp();
}

void BuildLevelUpWindow::showWarningInstantUp()
{
    recordReturnView();
    const std::string nameKey =
        isConstruction()
            ? dict_read::text(RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(m_buildingId)), "name")
            : currentRecord().name;
    const std::string message = RegionalController::shared()->getLangForKey1("220336", langTextOrEmpty(nameKey));
    // With nothing to pay there is nothing to agree to, so the upgrade starts without a question.
    if (m_totalGold < 1) {
        onOkInstantUp();
        return;
    }
    YesNoPanel::showButtonAndGold(message, engine::CallFunc::create(this, &BuildLevelUpWindow::onOkInstantUp),
                                  m_btnMsgLabel ? m_btnMsgLabel->getString() : langTextOrEmpty("220125"), m_totalGold,
                                  "");
}

// Sends m_totalGold with the last flag set, where onLastUp sends m_extraGold with that flag clear.
// This pair of values is what separates the instant way from the queued one.
void BuildLevelUpWindow::onOkInstantUp()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    if (isConstruction()) {
        // Copied so that the city scene can be told the position without reading the window again.
        const int position = m_position;
        if (!buildings->startUncoverFuncBuilding(m_buildingId, position, m_totalGold, false, true)) {
            return;
        }
        if (MainCityScene* scene = city()) {
            scene->doHideTmpBuildHandle(position);
        }
        PopupWindowManager::getInstance()->removeAllPopupView();
        post("msg_main_scence_goback");
        return;
    }
    // Read again here because the building may have become busy while the gold question was open.
    if (currentRecord().state != 0) {
        return;
    }
    if (buildings->startUpgradeFuncBuilding(m_buildingId, m_totalGold, true)) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        // Sent only after an accepted start and once the windows are closed; it uses nothing of
        // this window, which may be gone by now.
        post("msg_main_scence_goback");
    }
}

void BuildLevelUpWindow::onClickCloseBtn()
{
    dealRemoveSelf();
}

void BuildLevelUpWindow::closeView(engine::Ref* /*object*/)
{
    dealRemoveSelf();
}

// Finds the node a guide step should point at. Key 0 with "UF_resource" means the first
// requirement row, in holder order, that offers a node; otherwise the key must match this
// building's id or its type.
engine::Node* BuildLevelUpWindow::getGuideNode(int key, const std::string& name)
{
    if (key == 0 && name == "UF_resource") {
        for (engine::Node* holder : m_requireNodes) {
            if (!holder || holder->getChildrenCount() == 0) {
                continue;
            }
            // A holder carries at most one row, since updateInfo empties it and addRequirementRow
            // fills each slot once, so the first child is enough.
            if (auto* row = dynamic_cast<UpgradeCell*>(holder->getChildren().front())) {
                if (engine::Node* target = row->getGuideNode()) {
                    return target;
                }
            }
        }
        return nullptr;
    }
    if (key == m_buildingId || key == m_buildingId / FunctionBuildingController::kKeyFactor) {
        // A disabled button yields null, so the guide is not sent to something the player cannot
        // press.
        return m_upBtn && m_upBtn->isEnabled() ? m_upBtn.getObject() : nullptr;
    }
    return nullptr;
}

void BuildLevelUpWindow::onGotoSpdView()
{
    WorldData* world = WorldData::shared();
    // Looks up the queue that ends first again instead of using m_queueId, which dates from the
    // last updateInfo.
    const int queueId = QueueNewManager::getInstance()->getMinTimeListQidByType(kBuildQueue, "");
    const auto found = world->queues.find(queueId);
    // If the queue is no longer listed, a default entry stands in, so the lookup does not fail.
    const stackInfo queue = found != world->queues.end() ? found->second : stackInfo();
    // An end time of 1000 at world time 880 leaves 120 seconds. Free time of 120 or more makes the
    // speed-up cost 0; with less, the whole 120 are priced.
    const int remaining = queue.updateTime - world->getWorldTime();
    const int gold =
        world->getFreeSpeedTime() >= remaining ? 0 : RVUsualMeths::getEnoughGoldCntByTime(remaining, kBuildGoldKind);
    FunctionBuildingController::getInstance()->dealConsumCD(std::atoi(queue.key.c_str()), "", gold);
}

void BuildLevelUpWindow::onYesRent()
{
    // m_queueId is the one set by the last updateInfo: the free queue, or the one that ends first
    // if none was free.
    QueueNewManager::getInstance()->rentQueList(m_queueId, m_rentSeconds, false);
}
