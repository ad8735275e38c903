/*
 * Lets the player pick a building to create or upgrade at one city site and start the work, either
 * timed or instantly for gold. Once the opening sequence ends, updateInfo builds the cards and
 * refeash selects one; refeash then has updateBuildCondition refill the times, shortages and gold
 * prices the buttons later spend. Both buttons go through optional questions before a final step
 * asks FunctionBuildingController to start the job. The card vectors run opposite to the
 * controller's order, so an index shared with other code is mirrored as count - index - 1.
 */
#include "view/popup/building/BuildListWindow.h"

#include "view/guiExt/ArcScrollViewZpv.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/QuestionInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

using build_window::pairsOf;
using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

constexpr int kMainBuilding = 400000;
constexpr int kBuildQueue = 0;
// The answer of checkMakeItemByType that onCreateOrUpClick treats as a refusal: a tip appears and
// nothing is started.
constexpr int kNoQueue = 0x7FFF;
constexpr int kBuildingSpeedEffect = 300;
constexpr int kBuildGoldKind = 1;
constexpr int kGoldResource = 5;
constexpr int kPopupViewType = 12;
constexpr int kReturnViewType = 5;
constexpr int kCardKind = 2;
constexpr int kCardPictureSize = 70;
constexpr int kShownPictureSize = 100;
// Positions from this number up count as outer tiles; onInitEnd replays the opening for them
// alone.
constexpr int kOuterTiles = 100;
constexpr std::string_view kShow = "Show";
constexpr const char* kSheetPattern = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kSheets[] = {513, 523, 508};
/// The quests whose opening plays the window's sequence twice on an outer tile.
constexpr std::string_view kReplayQuests[] = {"2201001", "2102601"};

engine::Dictionary* configRow(int id)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(id));
}

MainCityScene* city()
{
    // The cast yields null when the layer at level 0 is missing or is not the main city, so
    // callers test the result before using it.
    return dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0));
}

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void postGuide(const std::string& step)
{
    // The step name is wrapped in an engine::String because a notification carries an engine::Ref,
    // not a plain string.
    post("guide_index_change", engine::String::create(step));
}

} // namespace

BuildListWindow::BuildListWindow() = default;
BuildListWindow::~BuildListWindow() = default;

// The strings are the names the layout file uses for its nodes and click handlers, so renaming one
// here needs the same change in the layout.
void BuildListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_arcNode", m_arcNode);
    bind.member("m_guidNode", m_guidNode);
    bind.member("m_upBtn", m_upBtn);
    bind.member("m_upBtnMsgLabel", m_upBtnMsgLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_instantBtn", m_instantBtn);
    bind.member("m_inBtnGoldIcon", m_inBtnGoldIcon);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_touchArea", m_touchArea);
    bind.handler("onCreateOrUpClick", this, &BuildListWindow::onCreateOrUpClick);
    bind.handler("onInstantClick", this, &BuildListWindow::onInstantClick);
}

// Prepares the window but leaves the list empty: cards come from updateInfo, which waits for the
// opening sequence. The position is the city site, and the index is a mirrored card index, with
// negative values raised to 0.
bool BuildListWindow::init(int position, int index)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // From here on the HUD's activity entry is hidden, so later ways out, including the failed
    // layout load below, have to call restoreActivityEntry. A failed base init returns before this
    // and has nothing to undo.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setActivityEntryShown(false);
    }
    setColorShowLayerOpacity(0);
    setContentSize(engine::Director::getInstance().getWinSize());
    for (int sheet : kSheets) {
        holdSheet(kSheetPattern, sheet);
    }
    if (!loadLayoutFile(kLayout, this, this)) {
        restoreActivityEntry();
        return false;
    }
    claimTouches(kTouchPriority, false);
    m_position = position;
    m_startIndex = std::max(0, index);
    // The callback is set before the sequence starts so that its end cannot be missed. Without an
    // animation manager there is no end to wait for, and the list is filled at once.
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->setAnimationCompletedCallback(this, &BuildListWindow::updateInfo);
        animations->runAnimationsForSequenceNamed(kShow);
    } else {
        updateInfo();
    }
    return true;
}

// Fills the window once: captions, then the parallel vectors of types, names and pictures, then
// the cards and their scroller. Selection and the quest check come last because they read what was
// built before them.
void BuildListWindow::updateInfo()
{
    // Dropped so that a later run of a sequence does not build the cards a second time. It happens
    // at the start because onInitEnd, called at the end, may install a callback of its own that
    // must survive.
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->clearAnimationCompletedCallback();
    }
    InstructController* guide = InstructController::share();
    const int preselected = guide ? guide->getNextBuildItemId() : 0;
    setLabelString(m_upBtnMsgLabel, langTextOrEmpty(isUpgradeMode() ? "220110" : "220124"));
    setLabelString(m_btnMsgLabel, langTextOrEmpty(isUpgradeMode() ? "220125" : "220126"));
    setLabelString(m_inBtnGoldNum, "1");

    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    std::vector<std::string> candidates;
    RVUsualMeths::splitStrByTag(buildings->orderSpringBuilding(buildings->getSpringBuildByPos(m_position)), ";",
                                candidates);
    m_types.clear();
    m_names.clear();
    m_pictures.clear();
    const std::string artStyle = RV_ITOA(WorldData::shared()->cityStyle);
    // Walking backwards puts the controller's first candidate at the highest index. The three
    // vectors are filled together, so one index fits them all and a skipped candidate leaves no
    // gap.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const int type = std::atoi(it->c_str());
        const int limit = std::atoi(RVUsualMeths::getPropValueByPropName(*it, "num").c_str());
        // A "num" of 0 or less means no cap. With a cap of 2, a type that stands once is still
        // offered, and one that stands twice is left out.
        if (limit > 0 && buildings->getBuildingCountByType(type) >= limit) {
            continue;
        }
        m_types.push_back(type);
        m_names.push_back(RVUsualMeths::getNameByPropId(*it));
        m_pictures.push_back(RVUsualMeths::getPropValueByPropName(*it, "picture") + "_b_" + artStyle + ".png");
    }
    const int count = getEntryCount();
    // Turns the mirrored start index back into a card index: with 5 cards, 0 gives 4 and 3 gives
    // 1. A start index past the end gives a negative number, which refeash refuses to select.
    m_selectedIndex = count - m_startIndex - 1;

    engine::Array* cards = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        const BuildDataInfoFun row(configRow(m_types[i]));
        // The guide's next building overrides the start index, but only if it made it into the
        // list.
        if (preselected > 0 && preselected == m_types[i]) {
            m_selectedIndex = i;
        }
        auto* card = new ArcInfoZpv(i, m_names[i], m_pictures[i], !row.isboolLock(), kCardPictureSize, -1,
                                    RV_ITOA(m_types[i]), "", false);
        card->setPictureSize(kShownPictureSize);
        cards->addObject(card);
        // Gives up the reference that came with new, leaving the array to keep the card alive.
        card->release();
    }
    if (ArcScrollViewZpv* scroller = ArcScrollViewZpv::create(cards, kCardKind, m_selectedIndex, m_position)) {
        m_scroller = scroller;
        scroller->setCallback(this, &BuildListWindow::arcButtonClick);
        if (m_arcNode) {
            m_arcNode->addChild(scroller);
        }
    }
    refeash(m_selectedIndex);
    onInitEnd(100);
}

// Looks the building up afresh on each call, with the selected card's value as its id. The result
// is null when the controller knows no such building, so callers must test it.
BuildDataInfoFun* BuildListWindow::selectedRecord() const
{
    return FunctionBuildingController::getInstance()->getFuncBuildingById(m_selectedType);
}

// Makes a card the current choice: stores its type, swaps the temporary building shown at the site
// and recalculates the costs. The index is stored even when it is out of range, but then the type
// and prices stay as they were.
void BuildListWindow::refeash(int index)
{
    m_selectedIndex = index;
    if (m_types.empty() || index < 0 || index >= getEntryCount()) {
        return;
    }
    m_selectedType = m_types[index];
    if (MainCityScene* scene = city()) {
        // Clears the previous choice from the site before the new one is shown there. Without a
        // city scene neither this nor the cost update takes place.
        scene->doHideTmpBuildHandle(m_position);
        scene->doShowTmpBuildHandle(m_position, m_selectedType);
        updateBuildCondition();
    }
}

void BuildListWindow::arcButtonClick()
{
    // The scroller passes no argument, so the chosen card is read back from it. The guide moves on
    // only if that card is the target getGuideNode stored; 0 stands for no target.
    if (m_scroller) {
        refeash(m_scroller->selectedIndex);
    }
    if (m_guideTargetType != 0 && m_guideTargetType == m_selectedType) {
        postGuide("LI_" + std::to_string(m_guideTargetType));
    }
}

// Recomputes all that depends on the selected card: time, button state, shortages and both gold
// sums. The confirm and start steps use these fields as they stand, so this must run after a
// change of selection.
void BuildListWindow::updateBuildCondition()
{
    SoundNewManager::sharedSound()->playEffects("ui_chengjian");
    int time = 0;
    int wood = 0;
    int stone = 0;
    int food = 0;
    int iron = 0;
    std::string items;
    std::string limits;
    if (isUpgradeMode()) {
        // Site 0 lists types, not buildings: a type that stands nowhere has nothing to upgrade.
        const BuildDataInfoFun* record = selectedRecord();
        if (record) {
            time = record->time;
            wood = record->wood;
            stone = record->stone;
            food = record->food;
            iron = record->iron;
            items = record->item;
            limits = record->buildingLimit;
        }
    } else {
        const engine::Dictionary* row = configRow(m_selectedType);
        time = dict_read::integer(row, "time");
        wood = dict_read::integer(row, "wood");
        stone = dict_read::integer(row, "stone");
        food = dict_read::integer(row, "food");
        iron = dict_read::integer(row, "iron");
        items = dict_read::text(row, "item");
        // The prerequisites are the row's "building_limit", as the card's lock reads them; the rows have no other.
        limits = dict_read::text(row, "building_limit");
    }
    const double bonus = RVUsualMeths::getEffectValueById(kBuildingSpeedEffect, true);
    // The bonus is a percentage that speeds up work rather than cutting time directly: 600 seconds
    // at a bonus of 50 become 600 / 1.5 = 400, not 300.
    const int adjusted = static_cast<int>(static_cast<double>(time) / (bonus / 100.0 + 1.0));
    setLabelString(m_timeLabel, RV_SECTOA(adjusted));
    // The label shows the full adjusted time, while pricing and the queue check use what is left
    // after the free time. With 400 seconds and 300 free, 100 count; with 500 free the result is
    // held at 0.
    m_buildSeconds = std::max(0, adjusted - WorldData::shared()->getFreeSpeedTime());
    const int timeGold = RVUsualMeths::getEnoughGoldCntByTime(m_buildSeconds, kBuildGoldKind);
    m_resourceGold = 0;

    // Creating needs no existing building, upgrading does. One unmet prerequisite then disables
    // both buttons. Missing resources do not, since they can be made up with gold.
    bool canBuild = !isUpgradeMode() || selectedRecord() != nullptr;
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    for (const auto& [type, level] : pairsOf(limits)) {
        if (!buildings->checkExistBuildByTypeLv(type, level)) {
            canBuild = false;
        }
    }
    if (m_instantBtn) {
        m_instantBtn->setEnabled(canBuild);
    }
    if (m_upBtn) {
        m_upBtn->setEnabled(canBuild);
    }

    // Shortages are kept from one selection to the next unless reset here, as the loop below
    // writes only those that exist.
    m_missingFood = m_missingWood = m_missingIron = m_missingStone = 0;
    struct Cost {
        int resource;
        int need;
        int* missing;
    };
    const Cost costs[] = {
        {1, food, &m_missingFood},
        {0, wood, &m_missingWood},
        {2, iron, &m_missingIron},
        {3, stone, &m_missingStone},
    };
    for (const Cost& cost : costs) {
        // Subtracts with saturation so that extreme amounts cannot wrap around. A result of 0 or
        // less means enough is held and adds no gold.
        const int missing = saturatingSub(cost.need, RVUsualMeths::getCurResCntByType(cost.resource));
        if (cost.need > 0 && missing > 0) {
            m_resourceGold += RVUsualMeths::getEnoughResGlodCntByType(cost.resource, missing);
            *cost.missing = missing;
        }
    }
    for (const auto& [itemId, need] : pairsOf(items)) {
        ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
        // An item without a tool record counts as none held, and its price then comes from the
        // configuration.
        const int held = tool ? tool->getCNT() : 0;
        const float price =
            tool
                ? tool->price
                : static_cast<float>(std::atof(RVUsualMeths::getPropValueByPropName(RV_ITOA(itemId), "price").c_str()));
        // Item shortages are added to the same gold sum, and the fraction is cut off after each
        // item: 10 gold plus 3 missing at 1.5 is 14.5, stored as 14.
        if (held < need) {
            m_resourceGold =
                static_cast<int>(static_cast<float>(m_resourceGold) + static_cast<float>(need - held) * price);
        }
    }
    // Instant building pays for the remaining time as well as the shortages, whereas the timed
    // path charges m_resourceGold alone.
    m_instantGold = timeGold + m_resourceGold;
    build_window::showInstantGold(m_inBtnGoldIcon, m_inBtnGoldNum, m_instantGold);
}

// Leaves the HUD what it needs to reopen this list at the same card. The index is mirrored to suit
// init: with 5 cards, card 1 is stored as 3, and 5 - 3 - 1 leads back to 1.
void BuildListWindow::recordReturnView()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnViewType);
        hud->setReturnPopViewParam(m_position, getEntryCount() - m_selectedIndex - 1);
    }
}

// True when the next upgrade would bring the main building exactly to the shield base level. With
// that level at 6, a main building at level 5 asks; at 4 or 6 it does not.
bool BuildListWindow::asksShieldQuestion() const
{
    const BuildDataInfoFun* record = selectedRecord();
    return record && record->type == kMainBuilding && record->level == WorldData::shared()->shieldBaseLevel - 1;
}

void BuildListWindow::onCreateOrUpClick()
{
    // Nothing is selected while the list is empty.
    if (m_selectedType == 0) {
        return;
    }
    recordReturnView();
    // The queue is tested before any question is asked, so the player does not confirm a job that
    // has no place to go.
    if (QueueNewManager::getInstance()->checkMakeItemByType(kBuildQueue, m_buildSeconds) == kNoQueue) {
        RVUsualMeths::flyTip("icon_clock.png", "", langTextOrEmpty("220119"), 7.0F, 0.0F, false, 2147483647);
        post("msg_build_cell");
    } else if (isUpgradeMode() && asksShieldQuestion()) {
        YesNoPanel::showPanel(
            RegionalController::shared()->getLangForKey1("200062", RV_ITOA(WorldData::shared()->shieldBaseLevel)),
            engine::CallFunc::create(this, &BuildListWindow::onOkUp), 0, false, nullptr, nullptr, "", "");
    } else {
        onOkUp();
    }
    // Sent whichever branch ran, since the guide waits for the press and not for the job's start.
    // The notice uses no field, as the window may already have been removed by onLastUp.
    postGuide("LI_build");
}

// With nothing to buy the job starts at once. Otherwise the dialog lists the four shortages with
// the total gold, and onLastUp runs as its callback.
void BuildListWindow::onOkUp()
{
    if (m_resourceGold <= 0) {
        onLastUp();
        return;
    }
    const bool upgrade = isUpgradeMode();
    DialogComfirmWindow* confirm =
        DialogComfirmWindow::create(m_missingFood, m_missingWood, m_missingIron, m_missingStone, 0, m_resourceGold, 0,
                                    this, &BuildListWindow::onLastUp, langTextOrEmpty(upgrade ? "220334" : "220335"),
                                    langTextOrEmpty(upgrade ? "220110" : "220124"));
    PopupWindowManager::getInstance()->addPopupView(confirm, false, true, nullptr);
}

void BuildListWindow::restoreActivityEntry()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setActivityEntryShown(true);
    }
}

// Starts the timed job, the last step of the build button's path. Popups are removed only after
// the controller accepts; on a refusal the window stays open with its selection.
void BuildListWindow::onLastUp()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    const bool buy = m_resourceGold > 0;
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    if (!isUpgradeMode()) {
        // Creation stops here when the gold for the shortages is not held, and the player is shown
        // the payment tip instead.
        if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, m_resourceGold)) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        // Copied before the start call so that the city can be updated afterwards without reading
        // a field of this window.
        const int position = m_position;
        if (buildings->startUncoverFuncBuilding(m_selectedType, position, m_resourceGold, buy, false)) {
            if (MainCityScene* scene = city()) {
                scene->doHideTmpBuildHandle(position);
            }
            PopupWindowManager::getInstance()->removeAllPopupView();
            restoreActivityEntry();
        }
        return;
    }
    // Fetched again because a dialog may have been open since the card was chosen. Only a building
    // whose state is 0 may begin an upgrade.
    const BuildDataInfoFun* record = selectedRecord();
    if (!record || record->state != 0) {
        return;
    }
    // Needed after the popups are removed, when this window's fields may no longer exist.
    const int buildingId = m_selectedType;
    if (buildings->startUpgradeFuncBuilding(buildingId, m_resourceGold, buy)) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        if (MainCityScene* scene = city()) {
            scene->doShowBuildBtns(buildingId);
        }
        restoreActivityEntry();
    }
}

// Same opening steps as the build button but without the queue check, since an instant job does
// not wait in a queue. The shield question, if due, leads on to the gold confirmation rather than
// replacing it.
void BuildListWindow::onInstantClick()
{
    if (m_selectedType == 0) {
        return;
    }
    recordReturnView();
    if (isUpgradeMode() && asksShieldQuestion()) {
        YesNoPanel::showPanel(
            RegionalController::shared()->getLangForKey1("200062", RV_ITOA(WorldData::shared()->shieldBaseLevel)),
            engine::CallFunc::create(this, &BuildListWindow::showWarningInstantUp), 0, false, nullptr, nullptr, "", "");
        return;
    }
    showWarningInstantUp();
}

void BuildListWindow::showWarningInstantUp()
{
    // Holds a language key, not the shown name. It comes from the configuration row for a new
    // building and from the building's own record for an upgrade.
    std::string nameKey;
    if (!isUpgradeMode()) {
        nameKey = dict_read::text(configRow(m_selectedType), "name");
    } else if (const BuildDataInfoFun* record = selectedRecord()) {
        nameKey = record->name;
    }
    YesNoPanel::showButtonAndGold(RegionalController::shared()->getLangForKey1("220336", langTextOrEmpty(nameKey)),
                                  engine::CallFunc::create(this, &BuildListWindow::onOkInstantUp),
                                  m_btnMsgLabel ? m_btnMsgLabel->getString() : langTextOrEmpty("220126"), m_instantGold,
                                  "");
}

// Mirrors onLastUp for the instant path, with m_instantGold as the price. For a new building the
// last argument is true here and false there; success also posts the notice to go back to the main
// scene.
void BuildListWindow::onOkInstantUp()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    if (!isUpgradeMode()) {
        const int position = m_position;
        if (buildings->startUncoverFuncBuilding(m_selectedType, position, m_instantGold, false, true)) {
            if (MainCityScene* scene = city()) {
                scene->doHideTmpBuildHandle(position);
            }
            PopupWindowManager::getInstance()->removeAllPopupView();
            post("msg_main_scence_goback");
            restoreActivityEntry();
        }
        return;
    }
    const BuildDataInfoFun* record = selectedRecord();
    if (!record || record->state != 0) {
        return;
    }
    if (buildings->startUpgradeFuncBuilding(m_selectedType, m_instantGold, false)) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        post("msg_main_scence_goback");
        restoreActivityEntry();
    }
}

bool BuildListWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // A step's target is its "region"; while it names a card or the build button, a touch elsewhere must not close
    // the window under the guide.
    InstructController* guide = InstructController::share();
    // Refusing the touch here means onTouchEnded is not called for it, so close is not reached.
    // With the build button disabled the guard does not apply, and the window can still be left.
    if (guide && guide->isInEmpiral() && m_upBtn && m_upBtn->isEnabled() &&
        RVUsualMeths::getPropValueByPropName(guide->getCurrentInstructId(), "region").find("LI_") !=
            std::string::npos) {
        return false;
    }
    return true;
}

void BuildListWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The test is made where the finger lifts, so a touch that began outside but ends within the
    // area keeps the window open.
    if (m_touchArea && !isNodeContainTouch(m_touchArea, touch)) {
        close(true);
    }
}

// Returns a node only for "build", and only while that button is enabled. A numeric key is a
// building type: the card is selected here directly, the guide is told, and null is returned
// because there is nothing left to point at.
engine::Node* BuildListWindow::getGuideNode(const std::string& key)
{
    if (key == "build") {
        return m_upBtn && m_upBtn->isEnabled() ? m_upBtn.getObject() : nullptr;
    }
    // Before the opening ends the vectors and scroller may not exist yet, so a card cannot be
    // looked up.
    if (!m_openingEnded) {
        return nullptr;
    }
    m_guideTargetType = std::atoi(key.c_str());
    const auto found = std::find(m_types.begin(), m_types.end(), m_guideTargetType);
    if (found == m_types.end()) {
        return nullptr;
    }
    const int i = static_cast<int>(found - m_types.begin());
    if (m_scroller) {
        // Steps are counted from the last card: with 5 cards and a target at index 1, the scroller
        // moves 5 - 1 - 1 = 3 times.
        for (int step = 0; step < getEntryCount() - 1 - i; ++step) {
            m_scroller->moveOneCell(false);
        }
    }
    refeash(i);
    postGuide("LI_" + std::to_string(m_guideTargetType));
    return nullptr;
}

// Ends the opening and reacts to the recommended quest. The flag is set first because
// getGuideNode, called further down, does nothing for a card without it.
void BuildListWindow::onInitEnd(float /*delay*/)
{
    m_openingEnded = true;
    QuestionInfo* quest = QuestNewManager::getInstance()->getRecommendQuest(false);
    if (!quest) {
        return;
    }
    const bool replays =
        std::find(std::begin(kReplayQuests), std::end(kReplayQuests), quest->id) != std::end(kReplayQuests);
    if (replays && m_position >= kOuterTiles) {
        if (engine::AnimationManager* animations = getAnimManager()) {
            animations->setAnimationCompletedCallback(this, &BuildListWindow::AnimationCallbackEnd);
            animations->runAnimationsForSequenceNamed(kShow);
        }
    }
    if (quest->gotoType != 1) {
        return;
    }
    // The record's icon already carries its ".png".
    std::vector<std::string> parts;
    // The building type is the third piece of the icon name: "a_b_401000.png" splits into three
    // parts, and "401000.png" then splits into "401000" and "png". Names of another shape are
    // ignored.
    RVUsualMeths::splitStrByTag(quest->icon, "_", parts);
    if (parts.size() == 3) {
        const std::string third = parts[2];
        parts.clear();
        RVUsualMeths::splitStrByTag(third, ".", parts);
        if (parts.size() == 2) {
            getGuideNode(parts[0]);
        }
    }
}

void BuildListWindow::AnimationCallback()
{
    if (engine::AnimationManager* animations = getAnimManager()) {
        // Restarts the sequence only if it was the one that just ended, so the end of a different
        // sequence does not set it off.
        if (animations->getLastCompletedSequenceName() == kShow) {
            animations->runAnimationsForSequenceNamed(kShow);
        }
    }
}

void BuildListWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("msg_buildlist_close", &BuildListWindow::onClose);
    observeUntilExit("msg_change_pop_layer_close_other", &BuildListWindow::onClose);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
}

void BuildListWindow::onExit()
{
    BasePopWindow::onExit();
    if (MainCityScene* scene = city()) {
        scene->doResetLastBuildId();
    }
    // Closes getGuideNode to card requests again until onInitEnd has run.
    m_openingEnded = false;
}

// Undoes what the window changed outside itself, the HUD entry and the temporary building, then
// removes it. Removal comes last because the window may be destroyed by it and m_position is still
// read before.
void BuildListWindow::close(bool goBack)
{
    restoreActivityEntry();
    if (goBack) {
        post("msg_main_scence_goback");
    }
    if (MainCityScene* scene = city()) {
        scene->doHideTmpBuildHandle(m_position);
    }
    PopupWindowManager::getInstance()->removePopupView(this, true, false);
}

void BuildListWindow::onClose(engine::Ref* /*object*/)
{
    // Remembers the selected card in the controller's order before closing. No notice to go back
    // is posted, as the closing was asked for by a notification and not by a touch outside.
    FunctionBuildingController::getInstance()->lastBuildListIndex = getEntryCount() - m_selectedIndex - 1;
    close(false);
}
