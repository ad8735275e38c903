// The march dispatch window: its set-up by march kind, the soldier list, and the totals it shows (chosen soldiers
// against the capacity, load or stamina, march time and the march tip). Quick selection and sending are in
// FightWindowMarch.cpp.
#include "view/popup/fight/FightWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/fight/SoldierCell.h"
#include "view/popup/items/UseItemStatusWindow.h"
#include "view/popup/items/UseResToolWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

/// The common sheets the window draws from while it lives.
constexpr int kSheets[] = {205, 512, 504, 501, 505};
constexpr float kBgX = -390;
constexpr float kBgY = -390;
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kPageUiType = 5;
constexpr int kShadeOpacity = 200;
constexpr int kTableTouchPriority = 3;
constexpr int kMarchBtnTouchPriority = 1;
// The backdrop is made one and a half screens high: 1500 on a screen of 1000.
constexpr float kBackdropScreens = 1.5F;
constexpr float kReloadDelay = 0.02F;
constexpr float kChallengeMarchBtnX = -113;
constexpr float kChallengeTimeTextX = -118;
constexpr float kChallengeAddNodeX = 120;
/// The march-size bonus below which the add button shows.
constexpr float kBonusEpsilon = 1.1920929e-7F;
constexpr int kMarchSizeEffect = 100;
constexpr int kMarchSizeItemStatus = 14;
constexpr int kStaminaResource = 13;
constexpr int kParadeGroundId = 427000;
constexpr int kMonsterTipOffset = 1000;
constexpr int kTileKingdomCity = 1;
constexpr int kTileFortress = 8;
constexpr int kTileThrone = 11;
constexpr int kTargetKindFortress = 10;
constexpr int kTargetKindThrone = 11;
constexpr float kPulseSeconds = 0.6F;
constexpr float kPulsePause = 2.0F;
constexpr uint8_t kPulseOpacity = 127;
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBonusGreen{86, 180, 29};
constexpr engine::Color3B kCapacityColour{255, 247, 255};
// Marks the pulse on the load label, so that updateLoadInfo can tell whether it is already
// running.
constexpr int kPulseTag = 7301;

bool isChallenge(int32_t kind)
{
    return kind == fight_march::kChallengeLine || kind == fight_march::kChallengeStage;
}

// For these kinds getCapacity caps the player's own march size with the limit given to init.
bool hasTroopLimit(int32_t kind)
{
    return kind == fight_march::kJoinRally || kind == fight_march::kReinforce || kind == fight_march::kChallengeStage;
}

/// The kind's tier: the last two digits of its id.
int tierOf(const std::string& id)
{
    const auto& kinds = WorldData::shared()->soldierKinds;
    if (const auto kind = kinds.find(id); kind != kinds.end()) {
        return kind->second.idLevel;
    }
    // Ids without an entry in soldierKinds can come from the challenge's army list. They fall back
    // to arithmetic: 107012 gives tier 12.
    return static_cast<int>(engine::String::toLong(id) % 100);
}

// An id without an entry stands for itself, so sortSoilders has something to compare for each
// soldier.
std::string configIdOf(const std::string& id)
{
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto kind = kinds.find(id);
    return kind == kinds.end() ? id : kind->second.getTrueItemId();
}

// This and the next two helpers accept an empty pointer, because a member stays empty when the
// layout does not provide it.
void showNode(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void titleButton(engine::ControlButton* button, const std::string& title)
{
    if (button) {
        RVUsualMeths::setButtonLabelStr(button, title);
    }
}

void showText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// The monster tip's second value: from the parade ground's "details", group `level`, entry 1, value 1, plus 1000.
int monsterTipValue(int32_t level)
{
    // The buildings' own row: another table's row of the same id says nothing of the parade ground.
    const engine::Dictionary* buildings = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("city_house");
    const auto* row =
        buildings ? dynamic_cast<const engine::Dictionary*>(buildings->objectForKey(std::to_string(kParadeGroundId)))
                  : nullptr;
    const auto* details = row ? dynamic_cast<engine::String*>(row->objectForKey("details")) : nullptr;
    // The sign is tested before the casts below, where a negative level would turn into a huge
    // index. This and each later gap in the data give the bare offset of 1000.
    if (!details || level < 0) {
        return kMonsterTipOffset;
    }
    // Groups are split by "|", entries by ";" and values by ",", all counted from 0. With
    // "1;5,30|2;7,45" and level 1, the group is "2;7,45", its entry 1 is "7,45", its value 1 is
    // 45, and the result is 1045.
    std::vector<std::string> levels;
    RVUsualMeths::splitStrByTag(details->getCString(), "|", levels);
    if (static_cast<size_t>(level) >= levels.size()) {
        return kMonsterTipOffset;
    }
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(levels[static_cast<size_t>(level)], ";", entries);
    if (entries.size() < 2) {
        return kMonsterTipOffset;
    }
    std::vector<std::string> values;
    RVUsualMeths::splitStrByTag(entries[1], ",", values);
    if (values.size() < 2) {
        return kMonsterTipOffset;
    }
    return static_cast<int>(engine::String::toLong(values[1])) + kMonsterTipOffset;
}

} // namespace

FightWindow::FightWindow() = default;

FightWindow::~FightWindow()
{
    // The flag lives in the shared world manager and would outlast the window if it were not
    // cleared here.
    WorldNewManager::getInstance()->deployFlag = false;
}

// The order matters: the arguments are stored before anything asks for the march kind, the layout
// is loaded before its labels are filled, and the soldier pools are built before rows and totals
// read them. Only a failing base class makes it return false. Without a layout the window takes
// the screen's size and goes on with its members empty.
bool FightWindow::init(uint32_t fromIndex, uint32_t targetIndex, uint32_t haveOwner, int32_t troopLimit,
                       int32_t marchType, int32_t waitTimeIdx, const std::string& targetMarchId, int32_t targetKind)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet("Zpv_Common/Zpv_Common_%d.plist", sheet);
    }
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(kBgX, kBgY), kBgWidth, kBgHeight);
    setShowUItype(kPageUiType);
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    troops->resetCommonderTroopsToSendHander();

    m_fromIndex = fromIndex;
    m_targetIndex = targetIndex;
    m_haveOwner = haveOwner;
    m_troopLimit = troopLimit;
    m_marchType = marchType;
    m_waitTimeIdx = waitTimeIdx;
    m_targetMarchId = targetMarchId;
    m_targetKind = targetKind;
    m_tooFar = false;

    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }

    // The extra window height is shared out: with 200 extra, the hint moves down by 50, the lower
    // part by 200, and the list moves down by 200 and grows by 200.
    const int extra = static_cast<int>(getWindowExtHeight());
    if (m_hintNode) {
        m_hintNode->setPositionY(m_hintNode->getPositionY() - static_cast<float>(extra / 4));
    }
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() - static_cast<float>(extra));
    }
    if (m_infoList) {
        m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(extra));
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height + static_cast<float>(extra)));
        // Created with the list's final size. The table exists only if the layout has m_infoList,
        // which is why the other methods test m_tableView before they use it.
        m_tableView = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_tableView->setMultiColTableViewDelegate(this);
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }
    if (m_showHeiSprite) {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        m_showHeiSprite->setPreferredSize(
            engine::Size(m_showHeiSprite->getContentSize().width, screen.height * kBackdropScreens));
    }

    // These two values live in the shared troop manager and can still hold figures from before
    // this window opened. They are reset before the load label below is written from troopsLoad.
    troops->heroCount = 0;
    troops->troopsLoad = 0.0F;

    titleButton(m_quickBtn, langText("200269"));
    showText(m_timeText, langText("200022"));
    showText(m_msg1Label, "0");
    // Comes after m_msg1Label has its text, because the capacity is placed by that label's width.
    placeCapacityLabel();
    showText(m_msg2Label, fmt::sprintf("%.f", troops->troopsLoad));
    showText(m_timeLabel, RV_SECTOA(0));
    setColorShowLayerOpacity(kShadeOpacity);

    // The stage takes its soldiers from the challenge data alone, the line from the city's free
    // soldiers plus those already in the challenge army, and the other kinds from the city's free
    // soldiers.
    if (m_marchType == fight_march::kChallengeStage) {
        generateDataForChallengeSmallStage();
    } else if (m_marchType == fight_march::kChallengeLine) {
        generateDataForChallengeBigStage();
    } else {
        generateData();
    }

    // The named kinds blank the march button's own title and put their text into m_timeText. Rally
    // and reinforcement use the same text keys here as onEnter does for the window title.
    switch (m_marchType) {
    case fight_march::kStartRally:
    case fight_march::kJoinRally:
        titleButton(m_marchBtn, "");
        showText(m_timeText, langText("200057"));
        break;
    case fight_march::kReinforce:
        titleButton(m_marchBtn, "");
        showText(m_timeText, langText("200169"));
        break;
    case fight_march::kChallengeLine:
        titleButton(m_marchBtn, "");
        showText(m_timeText, langText("E100015"));
        if (m_addNode) {
            m_addNode->setPositionX(kChallengeAddNodeX);
        }
        // A braced list in a range loop needs a single element type, so each member is cast to a
        // plain node pointer.
        for (engine::Node* node : {static_cast<engine::Node*>(m_costNode), static_cast<engine::Node*>(m_helpBtn),
                                   static_cast<engine::Node*>(m_addStamineBtn),
                                   static_cast<engine::Node*>(m_stamineNode), static_cast<engine::Node*>(m_timeNode)}) {
            showNode(node, false);
        }
        titleButton(m_quickBtn, langText("300018"));
        break;
    case fight_march::kChallengeStage:
        titleButton(m_marchBtn, "");
        if (m_marchBtn) {
            m_marchBtn->setPositionX(kChallengeMarchBtnX);
        }
        showText(m_timeText, langText("300017"));
        if (m_timeText) {
            m_timeText->setPositionX(kChallengeTimeTextX);
        }
        if (m_addNode) {
            m_addNode->setPositionX(kChallengeAddNodeX);
        }
        // Unlike the line, the stage also hides the quick button and the node of the add button.
        // updateLoadInfo leaves the stamina node alone for challenge kinds, so it does not undo
        // this.
        for (engine::Node* node : {static_cast<engine::Node*>(m_addBtnNode), static_cast<engine::Node*>(m_costNode),
                                   static_cast<engine::Node*>(m_helpBtn), static_cast<engine::Node*>(m_addStamineBtn),
                                   static_cast<engine::Node*>(m_stamineNode), static_cast<engine::Node*>(m_timeNode),
                                   static_cast<engine::Node*>(m_quickBtn)}) {
            showNode(node, false);
        }
        break;
    default:
        break;
    }
    // Marches to these two targets show no cost, stamina or help, whatever their march kind.
    if (m_targetKind == kTargetKindFortress || m_targetKind == kTargetKindThrone) {
        for (engine::Node* node : {static_cast<engine::Node*>(m_costNode), static_cast<engine::Node*>(m_addStamineBtn),
                                   static_cast<engine::Node*>(m_stamineNode), static_cast<engine::Node*>(m_helpBtn)}) {
            showNode(node, false);
        }
    }
    if (m_marchBtn) {
        m_marchBtn->setTouchPriority(kMarchBtnTouchPriority);
    }

    // The first call fills the table at once, so that the steps below can find its cells. The
    // second reloads it 0.02 seconds later, and the rows then take their counts from what
    // warTroops holds by that time.
    updateInfo();
    scheduleOnce([this](float) { updateInfo(); }, "loadResource", kReloadDelay);
    updateLoadInfo();

    const WorldCityInfo* tile = targetTile();
    // The icon tells what the number beside it means: the stamina cost for a monster, the load for
    // a resource tile. Other tiles keep the icon of the layout.
    if (tile && tile->type == kTileMonster && m_iconContainer) {
        m_iconContainer->removeAllChildren();
        m_iconContainer->addChild(RVReloadRes::create_sprite("icon_tili.png"));
        showText(m_msg2Label, langText("210020") + std::to_string(WorldData::shared()->worldConfig.monsterStaminaCost));
    } else if (tile && tile->type == kTileResource && m_iconContainer) {
        m_iconContainer->removeAllChildren();
        m_iconContainer->addChild(RVReloadRes::create_sprite("icon_fuzhong.png"));
    }

    // Ordinary marches open with the quick selection already made, which needs the pools from
    // generateData. The challenge kinds skip it and start from their own data: the line with its
    // present army chosen, the stage with nothing chosen.
    if (!isChallenge(m_marchType)) {
        onClickQuickBtn();
    }
    // The line's data step has already put soldiers into warTroops, so the rows are refreshed to
    // match.
    if (m_marchType == fight_march::kChallengeLine) {
        refreshRows();
    }
    // In this guide state the stage opens with each slider at its full value. Rows that have no
    // cell at the moment, or nothing to choose from, are passed over.
    if (InstructController::share()->isInEmpiral() && m_marchType == fight_march::kChallengeStage && m_tableView) {
        for (unsigned index = 0; index < m_soldierList.size(); ++index) {
            if (auto* row = dynamic_cast<SoldierCell*>(m_tableView->cellAtIndex(index));
                row && row->getMaxCount() > 0) {
                row->setSliderValue(1.0F);
            }
        }
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The monster's level is passed only for a target without an owner. Otherwise -1 goes in, and
    // showMarchTips shows no monster tip for a level that is not above 0.
    showMarchTips(m_marchType, tile ? tile->type : kTileBlank, tile && m_haveOwner == 0 ? tile->monster.level : -1);
    return true;
}

// Runs while init loads the layout. The names must match those in the layout file, since they are
// the only link between it and these members and handlers.
void FightWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_quickBtn", m_quickBtn);
    bind.member("m_marchBtn", m_marchBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_timeText", m_timeText);
    bind.member("m_helpBtn", m_helpBtn);
    bind.member("m_msg1Label", m_msg1Label);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_msg2Label", m_msg2Label);
    bind.member("m_msg3Label", m_msg3Label);
    bind.member("m_hintNode", m_hintNode);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_hintText", m_hintText);
    bind.member("m_downNode", m_downNode);
    bind.member("m_showHeiSprite", m_showHeiSprite);
    bind.member("m_iconContainer", m_iconContainer);
    bind.member("m_alertNode", m_alertNode);
    bind.member("m_addBtnNode", m_addBtnNode);
    bind.member("m_stamineNode", m_stamineNode);
    bind.member("m_costNode", m_costNode);
    bind.member("m_addStamineBtn", m_addStamineBtn);
    bind.member("m_addNode", m_addNode);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_spriteTips", m_spriteTips);
    bind.member("m_labelTips", m_labelTips);
    bind.handler("onClickQuickBtn", this, &FightWindow::onClickQuickBtn);
    bind.handler("onClickMarchBtn", this, &FightWindow::onClickMarchBtn);
    bind.handler("onHelpClick", this, &FightWindow::onHelpClick);
    bind.handler("onAddClick", this, &FightWindow::onAddClick);
    bind.handler("onAddStamineClick", this, &FightWindow::onAddStamineClick);
}

// Runs each time the window comes on stage, also after it was parked, so it sets the title again
// and renews the observers, which last only until the exit.
void FightWindow::onEnter()
{
    setAddBtnState();
    updateLoadInfo();
    std::string title = "200270";
    if (m_marchType == fight_march::kStartRally || m_marchType == fight_march::kJoinRally) {
        title = "200057";
    } else if (m_marchType == fight_march::kReinforce) {
        title = "200169";
    } else if (isChallenge(m_marchType)) {
        title = "300023";
    }
    setWindowTitleName(langText(title), "");
    BasePopWindow::onEnter();
    // The stage's soldiers come from the challenge data. updateArmyNumber would rebuild the list
    // from the city's own soldiers, so this kind does not listen for returning troops.
    if (m_marchType != fight_march::kChallengeStage) {
        observeUntilExit("msg_troops_back", &FightWindow::updateArmyNumber);
    }
    observeUntilExit("msg_troops_battle_load", &FightWindow::updateLoadInfo);
    observeUntilExit("msg_troops_time", &FightWindow::makeArrTime);
    if (m_awaitingReply) {
        watchMarchReply(true);
    }
    // Repeated now that the observers are in place: if changeTroopsArrayTime, called in there,
    // posts msg_troops_time, the message reaches makeArrTime and the march time is written.
    updateLoadInfo();
}

void FightWindow::onExit()
{
    // A page parked on the go-back stack takes the watch of a pending reply up again when it comes back.
    watchMarchReply(false);
    BasePopWindow::onExit();
}

engine::Size FightWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned FightWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(m_soldierList.size());
}

// Cells are reused while the list scrolls, so the chosen count is read from warTroops each time
// and not from the cell. A reused cell gets new data, and a new one is made only when none is
// waiting. An index past the list gives no cell.
engine::TableViewCell* FightWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= m_soldierList.size()) {
        return nullptr;
    }
    const std::string& id = m_soldierList[index];
    const auto& chosen = TroopsNewManager::getInstance()->warTroops;
    const auto found = chosen.find(id);
    const int32_t count = found == chosen.end() ? 0 : found->second;
    auto* cell = table ? dynamic_cast<SoldierCell*>(table->dequeueGrid()) : nullptr;
    if (cell) {
        cell->setData(id, count, m_marchType, m_troopLimit);
    } else {
        cell = SoldierCell::create(id, count, m_marchType, m_troopLimit);
    }
    if (cell) {
        cell->setIdx(index);
    }
    return cell;
}

engine::Node* FightWindow::getGuideNode(const std::string& name)
{
    if (name == "attack") {
        return m_marchBtn;
    }
    if (name == "quick") {
        return m_quickBtn;
    }
    return nullptr;
}

// Looks the record up afresh on each call and gives null when the tile is not known. The pointer
// leads into the shared map, so it should not be kept beyond the current step.
const WorldCityInfo* FightWindow::targetTile() const
{
    const auto& tiles = WorldNewManager::getInstance()->tileRecords;
    const auto found = tiles.find(m_targetIndex);
    return found == tiles.end() ? nullptr : &found->second;
}

int32_t FightWindow::targetTileType() const
{
    const WorldCityInfo* tile = targetTile();
    return tile ? tile->type : kTileBlank;
}

// A main index of -1 means the tile has none. A target of 5012 whose record names 5010 gives 5010;
// without a record, or with -1, it stays 5012.
uint32_t FightWindow::targetGrid() const
{
    const WorldCityInfo* tile = targetTile();
    return tile && tile->mainIndex != -1 ? static_cast<uint32_t>(tile->mainIndex) : m_targetIndex;
}

int32_t FightWindow::getCapacity() const
{
    const int32_t capacity = TroopsNewManager::getInstance()->getMaxTroopsSoiler();
    // With a march size of 5000 and a limit of 3000 a limited kind gets 3000; other kinds ignore
    // the limit and get 5000.
    return hasTroopLimit(m_marchType) ? std::min(capacity, m_troopLimit) : capacity;
}

// Adds count times power over the chosen soldiers: 100 at power 2.5 and 40 at power 5 give 450.
// Ids without an entry in soldierKinds add nothing.
float FightWindow::getCurrentPower() const
{
    float power = 0;
    const auto& kinds = WorldData::shared()->soldierKinds;
    for (const auto& [id, count] : TroopsNewManager::getInstance()->warTroops) {
        if (const auto kind = kinds.find(id); kind != kinds.end() && count > 0) {
            power += static_cast<float>(count) * kind->second.power;
        }
    }
    return power;
}

void FightWindow::placeCapacityLabel()
{
    if (!m_msg3Label || !m_msg1Label) {
        return;
    }
    const int32_t capacity = m_marchType == fight_march::kChallengeStage
                                 ? m_troopLimit
                                 : TroopsNewManager::getInstance()->getMaxTroopsSoiler();
    m_msg3Label->setString("/" + std::to_string(capacity));
    // The capacity follows the chosen count with a gap of 1: with that label at x 40 and 25 wide,
    // it goes to 66. The place depends on the width of the count, so updateLoadInfo repeats this
    // step whenever the count is rewritten.
    m_msg3Label->setPositionX(m_msg1Label->getPositionX() + m_msg1Label->getContentSize().width + 1);
}

void FightWindow::refreshRows()
{
    if (!m_tableView) {
        return;
    }
    for (unsigned index = 0; index < m_soldierList.size(); ++index) {
        // The table may have no cell for a row at the moment; the cast then gives null and the row
        // is skipped. Such a row takes its count from warTroops when gridAtIndex next builds it.
        if (auto* row = dynamic_cast<SoldierCell*>(m_tableView->cellAtIndex(index))) {
            row->refresh();
        }
    }
}

// --- the soldier list --------------------------------------------------------------------------------------------

bool FightWindow::sortSoilders(const std::string& a, const std::string& b)
{
    const int tierA = tierOf(a);
    const int tierB = tierOf(b);
    if (tierA != tierB) {
        return tierA < tierB;
    }
    return configIdOf(a) > configIdOf(b);
}

void FightWindow::sortList()
{
    // `sortSoilders` answers whether a goes after b; the list runs highest tier first.
    std::stable_sort(m_soldierList.begin(), m_soldierList.end(),
                     [](const std::string& a, const std::string& b) { return sortSoilders(b, a); });
}

// Starts the selection anew. The three maps are shared through the troop manager and must be
// emptied first. warTroops holds the chosen soldiers; the other two both start at the free count,
// and updateArmyNumber later measures changes against openFreeTroops.
void FightWindow::generateData()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    troops->warTroops.clear();
    troops->restTroops.clear();
    troops->openFreeTroops.clear();
    m_soldierList.clear();
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        if (kind.freeCount > 0 && kind.isSoldier) {
            troops->restTroops[id] = kind.freeCount;
            troops->openFreeTroops[id] = kind.freeCount;
            m_soldierList.push_back(id);
        }
    }
    sortList();
}

void FightWindow::generateDataForChallengeSmallStage()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    troops->warTroops.clear();
    troops->restTroops.clear();
    troops->openFreeTroops.clear();
    m_soldierList.clear();
    // The list comes only from the armies in the challenge data, and those with no soldiers left
    // are passed over. warTroops stays empty, so nothing is chosen at the start.
    const DseExperiment state = ChallengeControl::getInstance()->stageData;
    for (const ExOptArmy& army : state.bigarmy()) {
        if (army.count() <= 0) {
            continue;
        }
        const std::string key = std::to_string(army.id());
        m_soldierList.push_back(key);
        troops->restTroops[key] = army.count();
        troops->openFreeTroops[key] = army.count();
    }
    sortList();
}

// generateData must run first, because it clears the maps and fills in the city's free soldiers,
// to which the challenge army is then added. With 300 free and 120 in the army, both pools read
// 420 and 120 are chosen. For an id not yet in a pool, the count starts from 0.
void FightWindow::generateDataForChallengeBigStage()
{
    generateData();
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    const DseExperiment state = ChallengeControl::getInstance()->stageData;
    for (const ExOptArmy& army : state.bigarmy()) {
        if (army.count() <= 0) {
            continue;
        }
        const std::string key = std::to_string(army.id());
        troops->restTroops[key] += army.count();
        troops->openFreeTroops[key] += army.count();
        troops->warTroops[key] = army.count();
    }
}

// Takes in a change of the city's free soldiers while the window is open, without touching what is
// chosen in warTroops. The visible list is rebuilt from nothing, while the pools are only
// corrected by the difference.
void FightWindow::updateArmyNumber()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    m_soldierList.clear();
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        if (!kind.isSoldier) {
            continue;
        }
        int32_t& available = troops->openFreeTroops[id];
        // If the free count was 100 with 60 left in restTroops and 30 soldiers come home, the
        // difference of 30 makes it 90 and the new base is 130. If the count falls to 80 instead,
        // 20 are taken off and 40 are left. Storing the new base keeps the same change from being
        // counted twice.
        if (available != kind.freeCount) {
            troops->restTroops[id] += kind.freeCount - available;
            available = kind.freeCount;
        }
        // Tested only after the pools are corrected, so a kind that has dropped to zero loses its
        // remaining soldiers there before it is left out of the list.
        if (kind.freeCount == 0) {
            continue;
        }
        const int tier = tierOf(id);
        // Inserting before the first lower tier keeps the list running from high to low: tier 2
        // goes between 3 and 1. Kinds of equal tier stay in the order of soldierKinds.
        const auto lower = std::find_if(m_soldierList.begin(), m_soldierList.end(),
                                        [&](const std::string& listed) { return tierOf(listed) < tier; });
        m_soldierList.insert(lower, id);
    }
    updateInfo();
}

void FightWindow::updateInfo()
{
    if (m_tableView) {
        // Makes the table ask again for the number of rows and their cells, so m_soldierList must
        // be complete before this call.
        m_tableView->reloadData();
    }
    const bool empty = m_soldierList.empty();
    showText(m_hintText, empty ? langText("220321") : std::string());
    showNode(m_hintNode, empty);
}

// --- totals ------------------------------------------------------------------------------------------------------

void FightWindow::updateLoadInfo()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    int32_t load = static_cast<int32_t>(troops->troopsLoad);
    const WorldCityInfo* tile = targetTile();
    if (tile && tile->type == kTileResource && m_msg2Label) {
        // Turns the load into units of the tile's resource: a load of 1000 at weight 6 carries
        // 166. The lower bound of 1 keeps the division from failing on a weight of 0.
        const int weight = std::max(1, RVUsualMeths::getResLoadByType(tile->resourceKind));
        load /= weight;
        if (load == 0) {
            m_msg2Label->setColor(kRed);
            // This method runs often, and without the test each run at zero load would put another
            // pulse on top of the first. One round takes 3.2 seconds: 0.6 down to half opacity,
            // 0.6 back up and a pause of 2.
            if (!m_msg2Label->getActionByTag(kPulseTag)) {
                auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
                    {engine::FadeTo::create(kPulseSeconds, kPulseOpacity), engine::FadeTo::create(kPulseSeconds, 255),
                     engine::DelayTime::create(kPulsePause)}));
                pulse->setTag(kPulseTag);
                m_msg2Label->runAction(pulse);
            }
        } else {
            // The pulse may be stopped halfway through a fade, so the full opacity has to be set
            // again by hand.
            m_msg2Label->stopAllActions();
            m_msg2Label->setOpacity(255);
            m_msg2Label->setColor(kWhite);
        }
    }
    if (tile && tile->type == kTileMonster) {
        if (m_iconContainer) {
            m_iconContainer->removeAllChildren();
            m_iconContainer->addChild(RVReloadRes::create_sprite("icon_tili.png"));
        }
        showText(m_msg2Label, langText("210020") + std::to_string(WorldData::shared()->worldConfig.monsterStaminaCost));
        showNode(m_helpBtn, false);
        // init hides the stamina node for the challenge kinds, so it must not be shown again for
        // them here.
        if (!isChallenge(m_marchType)) {
            showNode(m_stamineNode, true);
        }
    } else {
        showText(m_msg2Label, RV_CMD_ITOA(static_cast<int64_t>(load)));
    }
    // For this resource the load display is hidden altogether, after the label has been written
    // above.
    if (tile && tile->resourceKind == kSilver) {
        hideLoadInfo();
    }
    // Summed in 64 bits, so that several large counts cannot overflow. Entries of zero or less are
    // left out.
    int64_t chosen = 0;
    for (const auto& [id, count] : troops->warTroops) {
        if (count > 0) {
            chosen += count;
        }
    }
    showText(m_msg1Label, " " + std::to_string(chosen));
    // Follows the new count, as its width decides where the capacity goes. The figure comes from
    // getCapacity and so respects the troop limit of the kinds that have one.
    if (m_msg3Label && m_msg1Label) {
        m_msg3Label->setString("/" + std::to_string(getCapacity()));
        m_msg3Label->setPositionX(m_msg1Label->getPositionX() + m_msg1Label->getContentSize().width + 1);
    }
    troops->changeTroopsArrayTime();
    showPowerAlert();
}

void FightWindow::hideLoadInfo()
{
    showNode(m_iconContainer, false);
    showNode(m_helpBtn, false);
    showNode(m_msg2Label, false);
}

void FightWindow::showPowerAlert()
{
    if (m_alertNode) {
        m_alertNode->removeAllChildren();
    }
}

void FightWindow::makeArrTime()
{
    // A negative march type is passed on as method 1, while 0 and above go through unchanged. The
    // time is cut to whole seconds, so 95.7 is shown as 95.
    const int32_t method = m_marchType < 0 ? 1 : m_marchType;
    const double seconds = WorldNewManager::getInstance()->getParadeTimeHandle(
        static_cast<int32_t>(m_fromIndex), static_cast<int32_t>(m_targetIndex),
        static_cast<WORLD_CITY_TYPE>(targetTileType()), static_cast<MARCH_METHOD_TYPE>(method), false, false);
    showText(m_timeLabel, RV_SECTOA(static_cast<int>(seconds)));
}

// The march kind decides first, and the tile type counts only for kinds without a tip of their
// own. The label is emptied at the start, so the paths that find no tip leave it blank.
void FightWindow::showMarchTips(int32_t kind, int32_t tileType, int32_t level)
{
    if (!m_labelTips) {
        return;
    }
    m_labelTips->setString("");
    if (m_spriteTips) {
        const engine::Size size = m_spriteTips->getContentSize();
        // Adding half the size to the position gives the middle of the picture when its anchor is
        // at the lower left.
        m_labelTips->setPosition(engine::Vec2(m_spriteTips->getPositionX() + size.width / 2,
                                              m_spriteTips->getPositionY() + size.height / 2));
    }
    std::string key;
    switch (kind) {
    case fight_march::kStartRally:
        key = "200320";
        break;
    case fight_march::kJoinRally:
        key = "200319";
        break;
    case fight_march::kReinforce:
        key = "200318";
        break;
    case fight_march::kGather:
        key = "200316";
        break;
    case fight_march::kOccupy:
        return;
    case fight_march::kChallengeLine:
    case fight_march::kChallengeStage:
        key = "200322";
        break;
    default:
        if (tileType == kTileKingdomCity) {
            key = "200317";
        } else if (tileType == kTileFortress) {
            key = "200323";
        } else if (tileType == kTileThrone) {
            // This tip takes two values, the level and the figure from monsterTipValue, so it is
            // written directly. The key stays empty, and the common step at the end then leaves
            // the text alone.
            key = "200324";
        } else if (tileType == kTileMonster && level > 0) {
            m_labelTips->setString(RegionalController::shared()->getLangForKey2(
                "200321", std::to_string(level), std::to_string(monsterTipValue(level))));
        }
        break;
    }
    if (!key.empty()) {
        m_labelTips->setString(langText(key));
    }
}

// With a march-size bonus running, the add button goes away and the capacity turns green. Without
// one the capacity gets its normal colour and the layout's animation plays. The challenge line is
// left out of showing the button, so there it stays as it was.
void FightWindow::setAddBtnState()
{
    if (RVUsualMeths::getEffectValueById(kMarchSizeEffect, true) > kBonusEpsilon) {
        showNode(m_addBtn, false);
        if (m_msg3Label) {
            m_msg3Label->setColor(kBonusGreen);
        }
        return;
    }
    if (m_marchType != fight_march::kChallengeLine) {
        showNode(m_addBtn, true);
    }
    if (m_msg3Label) {
        m_msg3Label->setColor(kCapacityColour);
    }
    if (engine::AnimationManager* animation = getAnimManager()) {
        animation->runAnimationsForSequenceNamed("Default Timeline");
    }
}

// --- the help, march-size and stamina buttons --------------------------------------------------------------------

void FightWindow::onHelpClick()
{
    const std::string text = langText(m_marchType == fight_march::kChallengeStage ? "300050" : "220325");
    if (auto* tips = TipsWindow::create(text, engine::TextHAlignment::Center)) {
        PopupWindowManager::getInstance()->addPopupView(tips, false, true, nullptr);
    }
}

void FightWindow::onAddClick()
{
    engine::Array* list = RVUsualMeths::getTypeList(kMarchSizeItemStatus);
    // The list goes into the shared cache, under the status type that the window is opened with,
    // before that window is created.
    ToolNewManager::getInstance()->statusTypeCache[kMarchSizeItemStatus] = list;
    // Gives up this method's reference, and so must come after the list is stored: the other way
    // round, the list could be gone before the cache had it.
    list->release();
    PopupWindowManager::getInstance()->addPopupInView(
        UseItemStatusWindow::create(kMarchSizeItemStatus, langText("220296"), langText("220319")), true, false, false);
}

void FightWindow::onAddStamineClick()
{
    PopupWindowManager::getInstance()->addPopupInView(
        UseResToolWindow::create(kStaminaResource, std::string(), std::string()), true, false, false);
}
