/*
 * Drives the hospital window: it lists the wounded by kind, totals what healing the chosen ones
 * costs and sends the request. The choice lives in treatNum of the shared wounded map, where the
 * rows write it; the treatNumChange they post brings refreshTreatNum to update costs and buttons.
 * The heal buttons lead to treat, which sends the request, turns the player to buying gold or
 * opens a dialog about missing resources. Costs and request lines are read from treatNum, so they
 * have to be taken before resetTreatNum clears it.
 */
#include "view/popup/building/ConstructionHospitalWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/QueueType.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/CureInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"
#include "view/popup/items/UseResToolWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cstdlib>

namespace {

constexpr float kRowWidth = 640;
constexpr float kRowHeight = 146;
constexpr int kTableTouchPriority = 3;
constexpr float kInstantCaptionWidth = 240;
constexpr int kRowTag = 100;
constexpr int kHospitalCapacity = 2;
/// The highest building level before the configuration has told it.
constexpr int kUnreadMaxLevel = 99999;
constexpr int kKeysAtOrAboveTypes = 1000000;

const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kEnough(250, 196, 17);

// The numbers go as they are to UseResToolWindow and to the gold price per resource, so they
// cannot be renumbered here alone.
enum ResourceKind : int { kWood = 0, kFood = 1, kIron = 2, kStone = 3 };

void grow(engine::Node* node, int extra)
{
    if (node) {
        const engine::Size size = node->getContentSize();
        node->setContentSize(engine::Size(size.width, size.height + static_cast<float>(extra)));
    }
}

void lower(engine::Node* node, float by)
{
    if (node) {
        node->setPositionY(node->getPositionY() - by);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void enable(engine::ControlButton* button, bool on)
{
    if (button) {
        button->setEnabled(on);
    }
}

/// The wounded picked for healing, in the hospital map's order.
std::vector<std::pair<int, int>> chosenLines()
{
    std::vector<std::pair<int, int>> lines;
    for (const auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
        if (wounded.treatNum > 0) {
            // The map's key is text while the request takes a number; atoi gives 0 for a key that
            // does not begin with one.
            lines.emplace_back(std::atoi(key.c_str()), wounded.treatNum);
        }
    }
    return lines;
}

void sendHeal(int type, int gold, const std::vector<std::pair<int, int>>& lines)
{
    DceBaseModify request;
    request.set_type(type);
    request.set_gold(gold);
    for (const auto& [id, count] : lines) {
        ExOptArmy* line = request.add_optarmy();
        line->set_id(id);
        line->set_count(count);
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

} // namespace

// Hands over no choice: the figures follow the shared treatNum counts, so call it before those are
// cleared. The fields are filled by position, and food, wood, iron, stone is not the order in
// which treat adds them up.
HealingCost HealingCost::ofSelection()
{
    HealingCost cost;
    RVUsualMeths::getCureArmyCostGoldCnt(cost.food, cost.wood, cost.iron, cost.stone, cost.seconds, cost.instantGold,
                                         cost.resourceGold);
    return cost;
}

// Adds the suffix from the highest level on: with a maximum of 30, level 29 stays plain and 30
// gets it. While the maximum is still 0, 99999 is used instead, so ordinary levels get no suffix.
std::string build_window::levelText(int level)
{
    const int top = WorldData::shared()->buildingMaxLevel > 0 ? WorldData::shared()->buildingMaxLevel : kUnreadMaxLevel;
    std::string text = RegionalController::shared()->getLangForKey1("220177", RV_ITOA(level));
    if (level >= top) {
        text += langText("220161");
    }
    return text;
}

ConstructionHospitalWindow::ConstructionHospitalWindow() = default;
ConstructionHospitalWindow::~ConstructionHospitalWindow() = default;

// Returns false only when the base window does. If the layout does not load, the bound members
// stay null and the size falls back to the screen's, yet the result is true.
bool ConstructionHospitalWindow::init(const BuildDataInfoFun& record)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_record = record;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 205);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 506);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setShowUItype(5);
    changeShowBgMaxH(m_buildBG);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setTitles();
    // selectAllHandler keeps its state in the visibility of this tick, so hiding it makes the next
    // call choose everyone.
    if (m_yesSprite) {
        m_yesSprite->setVisible(false);
    }

    const int extra = static_cast<int>(getWindowExtHeight());
    for (engine::Node* node : {static_cast<engine::Node*>(m_listContainer), static_cast<engine::Node*>(m_sideLeft),
                               static_cast<engine::Node*>(m_sideRight), static_cast<engine::Node*>(m_noHurtBgNode),
                               static_cast<engine::Node*>(m_hurtBgNode)}) {
        grow(node, extra);
    }
    // Halved as a whole number: an extra of 101 moves the background by 50, while the text below,
    // halved as a float, moves by 50.5.
    lower(m_buildBG, static_cast<float>(extra / 2));
    lower(m_bottomNode, static_cast<float>(extra));
    lower(m_sideBottomNode, static_cast<float>(extra));
    lower(m_noJnjureTxt, static_cast<float>(extra) / 2);

    setText(m_healthLabel, langText("220137"));
    if (m_healInstantBtnText) {
        m_healInstantBtnText->setString(langText("220136"));
        m_healInstantBtnText->setMaxScaleXByWidth(kInstantCaptionWidth);
    }
    setText(m_selText, langText("220135"));
    setText(m_selectLabel, langText("220135"));
    setText(m_goldText, "0");
    setText(m_noJnjureTxt, langText("220182"));
    if (m_noHurtNode) {
        m_noHurtNode->setVisible(false);
    }

    if (m_listContainer) {
        // The table takes its size from the container, so it is made after the container has grown
        // by the extra height.
        m_table = RVMultiColTableView::create(this, m_listContainer->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_listContainer->addChild(m_table);
    }

    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int mainLevel = buildings->getMainBuildingLv();
    // Iron stays hidden while the main building is below extraResLevel1; a level equal to it
    // already shows iron. Stone follows the same rule with extraResLevel2.
    if (mainLevel < buildings->extraResLevel1) {
        if (m_ironNode) {
            m_ironNode->setVisible(false);
        }
        enable(m_ironIcon, false);
    }
    if (mainLevel < buildings->extraResLevel2) {
        if (m_stoneNode) {
            m_stoneNode->setVisible(false);
        }
        enable(m_stoneIcon, false);
    }
    return true;
}

void ConstructionHospitalWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_allBtn", m_allBtn);
    bind.member("m_instantBtn", m_instantBtn);
    bind.member("m_healthBtn", m_healthBtn);
    bind.member("m_selectBtn", m_selectBtn);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_woodText", m_woodText);
    bind.member("m_stoneText", m_stoneText);
    bind.member("m_ironText", m_ironText);
    bind.member("m_foodText", m_foodText);
    bind.member("m_totalText", m_totalText);
    bind.member("m_troopTextTitle", m_troopTextTitle);
    bind.member("m_troopText", m_troopText);
    bind.member("m_troopFullText", m_troopFullText);
    bind.member("m_healInstantBtnText", m_healInstantBtnText);
    bind.member("m_goldText", m_goldText);
    bind.member("m_woodNode", m_woodNode);
    bind.member("m_stoneNode", m_stoneNode);
    bind.member("m_ironNode", m_ironNode);
    bind.member("m_foodNode", m_foodNode);
    bind.member("m_woodLabel", m_woodLabel);
    bind.member("m_stoneLabel", m_stoneLabel);
    bind.member("m_ironLabel", m_ironLabel);
    bind.member("m_foodLabel", m_foodLabel);
    bind.member("m_selText", m_selText);
    bind.member("m_selectLabel", m_selectLabel);
    bind.member("m_woodIcon", m_woodIcon);
    bind.member("m_foodIcon", m_foodIcon);
    bind.member("m_ironIcon", m_ironIcon);
    bind.member("m_stoneIcon", m_stoneIcon);
    bind.member("m_yesSprite", m_yesSprite);
    bind.member("m_healthLabel", m_healthLabel);
    bind.member("m_timeText", m_timeText);
    bind.member("m_noJnjureTxt", m_noJnjureTxt);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_sideBottomNode", m_sideBottomNode);
    bind.member("m_sideLeft", m_sideLeft);
    bind.member("m_sideRight", m_sideRight);
    bind.member("m_noHurtNode", m_noHurtNode);
    bind.member("m_noHurtBgNode", m_noHurtBgNode);
    bind.member("m_hurtBgNode", m_hurtBgNode);
    bind.handler("onAllClick", this, &ConstructionHospitalWindow::selectAllHandler);
    bind.handler("onInstantClick", [this](engine::Ref*, engine::ControlEvent) { treat(1); });
    bind.handler("onHealthClick", [this](engine::Ref*, engine::ControlEvent) { treat(0); });
    bind.handler("onClickWoodIcon", [this](engine::Ref*, engine::ControlEvent) { openResourceItems(kWood); });
    bind.handler("onClickFoodIcon", [this](engine::Ref*, engine::ControlEvent) { openResourceItems(kFood); });
    bind.handler("onClickIronIcon", [this](engine::Ref*, engine::ControlEvent) { openResourceItems(kIron); });
    bind.handler("onClickStoneIcon", [this](engine::Ref*, engine::ControlEvent) { openResourceItems(kStone); });
}

void ConstructionHospitalWindow::setTitles()
{
    setWindowTitleName(langText(m_record.name), build_window::levelText(m_record.level));
}

// Turns the record's id into a building key. An id of 1000000 or more is already a key and is
// returned unchanged; a lower one, say 1200, is a type that getBuildingKey combines with the
// position.
int ConstructionHospitalWindow::hospitalKey() const
{
    return m_record.itemId >= kKeysAtOrAboveTypes
               ? m_record.itemId
               : FunctionBuildingController::getBuildingKey(m_record.itemId, m_record.pos);
}

void ConstructionHospitalWindow::openResourceItems(int kind)
{
    PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(kind, "", ""), true, false, false);
}

// Attaches the observers before the first refresh, so that the treatNumChange posted by rows as
// they are filled is heard.
void ConstructionHospitalWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("ARMY_NUM_CHANGE", &ConstructionHospitalWindow::refreshView);
    observeUntilExit("treatNumChange", &ConstructionHospitalWindow::refreshTreatNum);
    observeUntilExit("msg_queue_remove", &ConstructionHospitalWindow::refreshView);
    observeUntilExit("msg_queue_add", &ConstructionHospitalWindow::refreshView);
    observeUntilExit("GO_TO_HEALTHING", &ConstructionHospitalWindow::healthCallBack);
    observeUntilExit("resetTreatNum", &ConstructionHospitalWindow::resetTreatNum);
    refreshView();
    // Has to follow refreshView, which fills m_rowKeys; with no rows it returns at once. On a new
    // window the tick is hidden, so this call chooses all the wounded.
    selectAllHandler();
    setTitles();
    // Hides the tick but leaves the counts alone, so a new window opens with everyone chosen, and
    // the next press on the all button chooses everyone again.
    if (m_yesSprite) {
        m_yesSprite->setVisible(false);
    }
}

void ConstructionHospitalWindow::onExit()
{
    // No choice outlives the window.
    resetTreatNum();
    BasePopWindow::onExit();
}

// Lists the kinds that have wounded; despite its name, dead holds the number of wounded. Keys are
// kept and not pointers, so gridAtIndex can tell when an entry has gone since.
void ConstructionHospitalWindow::generateArr()
{
    m_rowKeys.clear();
    for (const auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
        if (wounded.dead > 0) {
            m_rowKeys.push_back(key);
        }
    }
}

// Shows the wounded total against the capacity. The labels stand left to right, each placed by the
// width of the one before it, so a text has to be set before the next label is placed.
void ConstructionHospitalWindow::setNumText()
{
    int total = 0;
    for (const auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
        total = saturatingAdd(total, wounded.dead);
    }
    const int capacity = ForcesController::getInstance()->getMaxCountByType(kHospitalCapacity, false);
    setText(m_troopTextTitle, langText("220134") + ": ");
    if (m_troopText) {
        if (m_troopTextTitle) {
            m_troopText->setPositionX(m_troopTextTitle->getPositionX() + m_troopTextTitle->boundingBox().size.width);
        }
        m_troopText->setString(RV_ITOA(total));
    }
    if (m_troopFullText) {
        m_troopFullText->setString("/" + std::string(RV_ITOA(capacity)));
        if (m_troopText) {
            m_troopFullText->setPositionX(m_troopText->getPositionX() + m_troopText->getContentSize().width + 2);
        }
    }
    // The smaller number is 0 when nobody is wounded or there is no capacity. This block only
    // switches buttons off; refreshTreatNum sets the two heal buttons again from the choice.
    if (std::min(total, capacity) == 0) {
        enable(m_allBtn, false);
        enable(m_instantBtn, false);
        enable(m_healthBtn, false);
        enable(m_selectBtn, false);
        setText(m_goldText, "0");
    }
}

// The keys come first because the table counts its rows by them. refreshTreatNum runs after the
// reload, since a refilled row may cut treatNum to the wounded who are left.
void ConstructionHospitalWindow::refreshView()
{
    generateArr();
    setNumText();
    showPorgress();
    if (m_table) {
        m_table->reloadData();
    }
    refreshTreatNum();
    const bool rows = !m_rowKeys.empty();
    if (m_noHurtNode) {
        m_noHurtNode->setVisible(!rows);
    }
    if (m_hurtBgNode) {
        m_hurtBgNode->setVisible(rows);
    }
    if (m_listContainer) {
        m_listContainer->setVisible(rows);
    }
}

// Sums the whole map, so kinds scrolled out of sight count too. A cost equal to the stock is still
// enough: 500 needed with 500 held keeps the kEnough colour, 501 turns red.
void ConstructionHospitalWindow::refreshTreatNum()
{
    m_healTime = 0;
    int64_t selected = 0;
    for (const auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
        selected += wounded.treatNum;
    }
    const HealingCost cost = HealingCost::ofSelection();
    const ShortageInfo& held = WorldData::shared()->resources;
    // Stone is compared with the stock field named silver; treat makes the same match.
    const std::pair<RVLabel*, bool> needs[] = {
        {m_foodText, cost.food > held.food},
        {m_ironText, cost.iron > held.iron},
        {m_woodText, cost.wood > held.wood},
        {m_stoneText, cost.stone > held.silver},
    };
    for (const auto& [label, shortOf] : needs) {
        if (label) {
            label->setColor(shortOf ? kShort : kEnough);
        }
    }
    enable(m_instantBtn, selected != 0);
    enable(m_healthBtn, selected != 0);
    // Kept for checkEmptyQuene, so treat asks about the queue with the time of the latest refresh.
    m_healTime = cost.seconds;
    setText(m_timeText, RVUsualMeths::timeLeftToCountDown(cost.seconds, ":"));
    // treat reads this text back with atoi, so it has to stay plain digits: a grouped 1,200 would
    // be read as 1.
    setText(m_goldText, RV_ITOA(cost.instantGold));
    setText(m_foodText, RV_ITOA_K(cost.food));
    setText(m_ironText, RV_ITOA_K(cost.iron));
    setText(m_woodText, RV_ITOA_K(cost.wood));
    setText(m_stoneText, RV_ITOA_K(cost.stone));
    setText(m_foodLabel, "/" + RV_ITOA_K(held.food));
    setText(m_ironLabel, "/" + RV_ITOA_K(held.iron));
    setText(m_woodLabel, "/" + RV_ITOA_K(held.wood));
    setText(m_stoneLabel, "/" + RV_ITOA_K(held.silver));
}

// Changes the map and the two heal buttons and posts nothing, so the rows go on showing their old
// numbers until the table is reloaded.
void ConstructionHospitalWindow::resetTreatNum()
{
    for (auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
        wounded.treatNum = 0;
    }
    enable(m_instantBtn, false);
    enable(m_healthBtn, false);
}

void ConstructionHospitalWindow::healthCallBack()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Switches between all and none by the tick. The counts are set straight in the map, also for rows
// out of sight; the reload then refills the visible rows, whose treatNumChange brings the costs up
// to date.
void ConstructionHospitalWindow::selectAllHandler()
{
    if (m_rowKeys.empty() || !m_yesSprite) {
        return;
    }
    m_yesSprite->setVisible(!m_yesSprite->isVisible());
    if (m_yesSprite->isVisible()) {
        for (auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
            if (wounded.dead > 0) {
                wounded.treatNum = wounded.dead;
            }
        }
    } else {
        resetTreatNum();
    }
    if (m_table) {
        m_table->reloadData();
    }
}

bool ConstructionHospitalWindow::checkEmptyQuene() const
{
    return QueueNewManager::getInstance()->checkMakeItemByType(kQueueHealing, m_healTime) != queue_id::kNone;
}

// Starts a heal: mode 0 is the ordinary one, mode 1 the one at once, and both need a free queue.
// In mode 0, with soldiers chosen and enough of all four resources, the request goes straight out;
// if a resource is short, a dialog shows the gaps and their price in gold. Mode 1 passes over the
// resources and looks at the gold alone.
void ConstructionHospitalWindow::treat(int mode)
{
    if (!checkEmptyQuene()) {
        RVUsualMeths::flyTips(langText("220141"), engine::Color3B(255, 255, 255), 1.0F);
        return;
    }
    const ForcesController* forces = ForcesController::getInstance();
    int64_t food = 0;
    int64_t wood = 0;
    int64_t stone = 0;
    int64_t iron = 0;
    int64_t selected = 0;
    for (const auto& [key, wounded] : WorldData::shared()->woundedSoldiers) {
        food += forces->getHandleFood(wounded.treatNum, wounded);
        wood += forces->getHandleWood(wounded.treatNum, wounded);
        stone += forces->getHandleStone(wounded.treatNum, wounded);
        iron += forces->getHandleIron(wounded.treatNum, wounded);
        selected += wounded.treatNum;
    }
    const ShortageInfo& held = WorldData::shared()->resources;
    if (held.food >= food && held.wood >= wood && held.silver >= stone && held.iron >= iron && selected > 0 &&
        mode == 0) {
        sendCommand(0);
        return;
    }
    if (mode == 1) {
        // This test uses the price shown on the label, while the request takes a freshly computed
        // instantGold in sendCommand.
        const int gold = m_goldText ? std::atoi(m_goldText->getString().c_str()) : 0;
        if (RVUsualMeths::isGoldIsNotEnough(gold)) {
            YesNoPanel::gotoPanelPayTips();
        } else {
            instantCallBack();
        }
        return;
    }
    // A need of 800 with 500 in stock gives 300; a stock that covers the need gives 0 and not a
    // negative number. A gap beyond int is held at INT32_MAX before the cast.
    const auto missing = [](int64_t need, int64_t have) {
        return static_cast<int>(std::min<int64_t>(need > have ? need - have : 0, INT32_MAX));
    };
    const int woodShort = missing(wood, held.wood);
    const int stoneShort = missing(stone, held.silver);
    const int ironShort = missing(iron, held.iron);
    const int foodShort = missing(food, held.food);
    const int gold = RVUsualMeths::getEnoughResGlodCntByType(kWood, woodShort) +
                     RVUsualMeths::getEnoughResGlodCntByType(kStone, stoneShort) +
                     RVUsualMeths::getEnoughResGlodCntByType(kIron, ironShort) +
                     RVUsualMeths::getEnoughResGlodCntByType(kFood, foodShort);
    // The dialog takes the gaps as food, wood, iron, stone, which is not the order worked out
    // above. confirmCallBack is not handed this gold; it computes the price again.
    DialogComfirmWindow* panel = DialogComfirmWindow::create(foodShort, woodShort, ironShort, stoneShort, 0, gold, 0,
                                                             this, &ConstructionHospitalWindow::confirmCallBack,
                                                             langText("220192"), langText("220137"));
    PopupWindowManager::getInstance()->addPopupView(panel, false, true, nullptr);
}

void ConstructionHospitalWindow::confirmCallBack()
{
    const std::vector<std::pair<int, int>> lines = chosenLines();
    if (!lines.empty()) {
        const HealingCost cost = HealingCost::ofSelection();
        // The request carries the gold of the missing resources only, so that is what the player must hold. Asking
        // here for the gold of an instant heal, heal time included, would turn away a player who holds enough to buy
        // what is missing.
        if (!RVUsualMeths::getResIsEnoughByType(5, cost.resourceGold)) {
            YesNoPanel::gotoPanelPayTips();
            // Leaves before the reset, so the choice is still there after the player has been told
            // about the gold.
            return;
        }
        sendHeal(BaseOp::Heal, cost.resourceGold, lines);
    }
    resetTreatNum();
    if (m_table) {
        m_table->reloadData();
    }
}

// Mode 0 sends the ordinary heal with the gold for missing resources, any other mode the heal at
// once with the instant price. The choice is cleared even when there was nothing to send.
void ConstructionHospitalWindow::sendCommand(int mode)
{
    const std::vector<std::pair<int, int>> lines = chosenLines();
    if (!lines.empty()) {
        const HealingCost cost = HealingCost::ofSelection();
        if (mode == 0) {
            sendHeal(BaseOp::Heal, cost.resourceGold, lines);
        } else {
            sendHeal(BaseOp::HealAtOnce, cost.instantGold, lines);
        }
    }
    resetTreatNum();
}

void ConstructionHospitalWindow::instantCallBack()
{
    sendCommand(1);
}

// Style 0 has no suffix: the picture abc gives abc.png, and with style 2 it gives abc_2.png.
std::string ConstructionHospitalWindow::getPicPath() const
{
    const int style = WorldData::shared()->cityStyle;
    return style == 0 ? m_record.picture + ".png" : m_record.picture + "_" + RV_ITOA(style) + ".png";
}

engine::Size ConstructionHospitalWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned ConstructionHospitalWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(m_rowKeys.size());
}

// Refills a row the table hands back for reuse, or makes a new one if there is none. An index past
// the keys gives nullptr. A kind that has left the map since generateArr gives a null record, and
// the row then hides its background and disables its slider.
engine::TableViewCell* ConstructionHospitalWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= m_rowKeys.size()) {
        return nullptr;
    }
    auto& wounded = WorldData::shared()->woundedSoldiers;
    const auto found = wounded.find(m_rowKeys[index]);
    cureInfo* record = found == wounded.end() ? nullptr : &found->second;
    auto* row = table ? dynamic_cast<ConstructionHospitalCell*>(table->dequeueGrid()) : nullptr;
    if (row) {
        row->setData(record);
    } else {
        row = ConstructionHospitalCell::create(record, hospitalKey());
    }
    if (row) {
        row->setTag(kRowTag);
    }
    return row;
}
