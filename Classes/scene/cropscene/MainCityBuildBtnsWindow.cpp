/*
 * Opens a ring of action buttons on one building, chooses the icons and captions by building type,
 * and closes the ring again. `doShowHandle` stores the key before anything else, since the record,
 * the state and the type are all read through it, then has `typeButtons` supply the icons, places
 * the containers and starts the fade-in. `onAnimationCompleted` marks the ring open once that fade
 * ends, and `getGuideNode` answers null until then. A flash runs alongside: a notice leaves a
 * number, `typeButtons` matches it to a container, and the end of the "Loop" sequence moves the
 * flash parts there.
 */
#include "scene/cropscene/MainCityBuildBtnsWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <vector>

namespace {

/// The root of the layout sits this much lower than the layout places it.
constexpr float kRootDrop = 20;
/// Children of a button container that receive the three parts of the flash.
constexpr std::array<int, 3> kFlashTags = {10, 11, 12};
/// The boost time of a running boost is white; the length of one not yet bought is green.
const engine::Color3B kBoostLengthColour{129, 212, 150};
const engine::Color3B kBoostLeftColour{255, 255, 255};
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kBoostRunningOpacity = 200;
/// `m_toolNode` must have finished growing before the tutorial may point at a button.
constexpr float kFullScale = 1.0F;

// Spots run from left to right, so the order of the nodes given to `place` decides who stands
// where. The inner two spots of four equal the spots of two.
constexpr std::array<engine::Vec2, 2> kTwo = {{{-52, -10}, {52, -10}}};
constexpr std::array<engine::Vec2, 3> kThree = {{{-107, 6}, {0, -16}, {107, 6}}};
constexpr std::array<engine::Vec2, 4> kFour = {{{-156, 30}, {-52, -10}, {52, -10}, {156, 30}}};
constexpr std::array<engine::Vec2, 5> kFive = {{{-200, 60}, {-107, 6}, {0, -16}, {107, 6}, {200, 60}}};

// Pairs the first node with the first spot and so on. Nodes beyond the last spot are left where
// they are.
template <size_t N>
void place(const std::array<engine::Vec2, N>& spots, std::initializer_list<engine::Node*> nodes)
{
    size_t index = 0;
    for (engine::Node* node : nodes) {
        if (node && index < N) {
            node->setPosition(spots[index]);
        }
        // Counts null nodes too, so a missing button leaves a gap instead of shifting the later
        // ones: {a, null, c} on three spots puts c at (107, 6).
        ++index;
    }
}

bool isResourceBuilding(int type)
{
    // This is a range test, so it depends on the numeric order of the constants; a new type
    // numbered between these two would count as a resource building.
    return type >= building_kind::kMint && type <= building_kind::kFarm;
}

/// The resource type that a resource building makes.
int resourceTypeOf(int type)
{
    switch (type) {
    case building_kind::kLumberYard:
        return 0;
    case building_kind::kFarm:
        return 1;
    case building_kind::kIronMine:
        return 2;
    case building_kind::kMint:
        return 3;
    default:
        return -1;
    }
}

/// One building type's function buttons: icons for buttons 3, 4 and 5 and the captions of buttons 3 and 4.
struct TypeButtons {
    int type = 0;
    const char* icon3 = nullptr;
    const char* icon4 = nullptr;
    const char* caption3 = nullptr;
    const char* caption4 = nullptr;
    /// Only while the building is idle: the fourth icon and its caption.
    bool fourthWhenIdleOnly = false;
    /// The number under which button 3 (or, with `flashOnFour`, button 4) takes the flash; 0 for none.
    int flash = 0;
    bool flashOnFour = false;
};

constexpr const char* kTrainCaption = "220128";
constexpr int kConsulate = 402000;
constexpr int kAllianceWar = 407000;
constexpr int kWatchtower = 417000;
constexpr int kWishing = 428000;
constexpr int kEquipment = 429000;

// A row needs `icon3`, because it is turned into a string unconditionally; a null `icon4` means no
// fourth button. The wall row reads: button 4 while idle, and flash number 4 goes to that button
// rather than to button 3.
constexpr std::array kTypeButtons = {
    TypeButtons{building_kind::kMain, "button_city.png", "gridFunBuildIcon20.png", "220251", "220180"},
    TypeButtons{building_kind::kCollege, "button_research.png", nullptr, "220327", nullptr, false, 3},
    TypeButtons{kAllianceWar, "button_alliancebattle.png", nullptr, "230100"},
    TypeButtons{building_kind::kHospital, "button_heal.png", nullptr, "220137"},
    TypeButtons{kWatchtower, "button_battlemessage.png", nullptr, "220254"},
    TypeButtons{building_kind::kWall, "button_defance.png", "button_trap.png", "220280", "220281", true, 4, true},
    TypeButtons{kWishing, "button_bless.png", nullptr, "220255"},
    TypeButtons{kEquipment, "button_jiangling.png", "button_zhuangbei.png", "220431", "220430"},
};

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

bool MainCityBuildBtnsWindow::init()
{
    if (!MainCityBuildRing::init()) {
        return false;
    }
    if (engine::Node* root = loadRing({m_IncreasedGlodTxt.getObject(), m_IncreasedTime.getObject()})) {
        // The shift is relative to the loaded position, so it must run once per load: a root at y
        // 100 goes to 80, and a second run would put it at 60.
        root->setPositionY(root->getPositionY() - kRootDrop);
    }
    setText(m_name1, langText("220176"));
    setText(m_name2, langText("220110"));
    return true;
}

// The quoted names are what the binder receives, so renaming a C++ member or handler does not
// change them; they have to stay as the layout spells them.
void MainCityBuildBtnsWindow::bindLayout(LayoutBindings& bind)
{
    MainCityBuildRing::bindLayout(bind);
    bind.member("m_flash1", m_flash1);
    bind.member("m_flash2", m_flash2);
    bind.member("m_flash3", m_flash3);
    bind.member("m_IncreasedNode", m_IncreasedNode);
    bind.member("m_IncreasedGold", m_IncreasedGold);
    bind.member("m_IncreasedGlodTxt", m_IncreasedGlodTxt);
    bind.member("m_IncreasedTime", m_IncreasedTime);
    bind.handler("onBtn1Click", this, &MainCityBuildBtnsWindow::onBtn1Click);
    bind.handler("onBtn2Click", this, &MainCityBuildBtnsWindow::onBtn2Click);
    bind.handler("onBtn3Click", this, &MainCityBuildBtnsWindow::onBtn3Click);
    bind.handler("onBtn4Click", this, &MainCityBuildBtnsWindow::onBtn4Click);
    bind.handler("onBtn5Click", this, &MainCityBuildBtnsWindow::onBtn5Click);
}

// The timer and the observer started here are paired with their removal in `onExit`. Any flash
// number from an earlier stay is dropped, so a flash needs a new notice after entering.
void MainCityBuildBtnsWindow::onEnter()
{
    MainCityBuildRing::onEnter();
    enterRing([this] { onAnimationCompleted(); });
    m_flashIndex = kNoFlash;
    m_flashTarget = nullptr;
    schedule(&MainCityBuildBtnsWindow::refreshTime, 1.0F);
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &MainCityBuildBtnsWindow::showFlashEvent, kFlashNotice);
}

void MainCityBuildBtnsWindow::onExit()
{
    m_flashIndex = kNoFlash;
    m_flashTarget = nullptr;
    // The parts may still hang under a button container after `showFlashAni`. They are hidden
    // there, not moved back.
    for (engine::Node* flash : {m_flash1.getObject(), m_flash2.getObject(), m_flash3.getObject()}) {
        if (flash) {
            flash->setVisible(false);
        }
    }
    unschedule(&MainCityBuildBtnsWindow::refreshTime);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kFlashNotice);
    exitRing();
    MainCityBuildRing::onExit();
}

// Gives the registry's own record, so changes through the reference reach it. On a miss the result
// is one static object shared by all rings and reset by the next miss, so don't keep the
// reference.
BuildDataInfoFun& MainCityBuildBtnsWindow::record() const
{
    // The callers pass keys of standing buildings; a key the registry lost meanwhile reads as a blank building.
    static BuildDataInfoFun blank;
    if (BuildDataInfoFun* found = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildKey)) {
        return *found;
    }
    // Wipes whatever a caller wrote into the blank after an earlier miss. Idle is set explicitly
    // because the button choice depends on the state.
    blank = BuildDataInfoFun();
    blank.state = building_state::kIdle;
    return blank;
}

int MainCityBuildBtnsWindow::buildState() const
{
    return record().state;
}

int MainCityBuildBtnsWindow::boostLeft() const
{
    // `effectTime` is an end time on the world clock: an end at 5000 with the clock at 4400 gives
    // 600, and an end already passed gives a negative number.
    return static_cast<int>(record().effectTime - WorldData::shared()->getWorldTime());
}

void MainCityBuildBtnsWindow::setIcon(int number, const std::string& iconName)
{
    engine::Node* holder = getIconNode(number);
    if (!holder) {
        return;
    }
    // The ring is reused for many buildings, so without this the icons of earlier openings would
    // pile up in the holder.
    holder->removeAllChildren();
    holder->addChild(RVReloadRes::create_sprite(iconName));
}

void MainCityBuildBtnsWindow::showContainer(int number, bool shown)
{
    if (engine::Node* container = getButtonNode(number)) {
        container->setVisible(shown);
    }
}

// Visibility belongs to the container and enabling to the button inside it. The two are looked up
// separately, so one being absent does not stop the other from being set.
void MainCityBuildBtnsWindow::showButton(int number, bool shown, bool enabled)
{
    showContainer(number, shown);
    if (engine::ControlButton* button = getButton(number)) {
        button->setEnabled(enabled);
    }
}

// Sets positions and leaves visibility alone. {2, 1, 3} puts button 2 at (-107, 6), button 1 at
// (0, -16) and button 3 at (107, 6). A list of fewer than two or more than five numbers moves
// nothing.
void MainCityBuildBtnsWindow::arrange(std::initializer_list<int> numbers)
{
    std::vector<engine::Node*> nodes;
    for (int number : numbers) {
        // Null containers are kept in the list, so its size, and with it the choice of spots,
        // follows the numbers asked for.
        nodes.push_back(getButtonNode(number));
    }
    switch (nodes.size()) {
    case 2:
        rearrange2Buttons(nodes[0], nodes[1]);
        break;
    case 3:
        rearrange3Buttons(nodes[0], nodes[1], nodes[2]);
        break;
    case 4:
        rearrange4Buttons(nodes[0], nodes[1], nodes[2], nodes[3]);
        break;
    case 5:
        rearrange5Buttons(nodes[0], nodes[1], nodes[2], nodes[3], nodes[4]);
        break;
    default:
        break;
    }
}

void MainCityBuildBtnsWindow::rearrange2Buttons(engine::Node* a, engine::Node* b)
{
    place(kTwo, {a, b});
}

void MainCityBuildBtnsWindow::rearrange3Buttons(engine::Node* a, engine::Node* b, engine::Node* c)
{
    place(kThree, {a, b, c});
}

void MainCityBuildBtnsWindow::rearrange4Buttons(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d)
{
    place(kFour, {a, b, c, d});
}

void MainCityBuildBtnsWindow::rearrange5Buttons(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d,
                                                engine::Node* e)
{
    place(kFive, {a, b, c, d, e});
}

// Entry 0 of the result is for button 3, entry 1 for button 4 and entry 2 for button 5; an
// unlisted type gives an empty list. It also writes captions and may set the flash target, so
// `m_buildKey` and `m_buildType` must be set first.
std::vector<std::string> MainCityBuildBtnsWindow::typeButtons()
{
    const bool idle = buildState() == building_state::kIdle;
    std::vector<std::string> icons;
    if (isResourceBuilding(m_buildType)) {
        // The mint gets the first icon as well, although `doShowHandle` does not show its button
        // 3; dropping it would move the collect icon from button 4 to button 3.
        icons = {"button_gold_up.png", RVUsualMeths::getResIconByType(resourceTypeOf(m_buildType))};
        const BuildDataInfoFun& building = record();
        const bool boosting = building.effectTime > 0 && building.effectTime > WorldData::shared()->getWorldTime();
        // With no boost running, `showBoostDisplay` later replaces this caption for the buildings
        // that show button 3; the running caption stays.
        setText(m_name3,
                boosting ? langText("220331")
                         : RVUsualMeths::changeTimeToDate(FunctionBuildingController::getInstance()->buildingBaseK6));
        setText(m_name4, langText("220253"));
        return icons;
    }
    if (m_buildType == kConsulate) {
        icons = {"button_help.png", "button_alliancearmy.png"};
        setText(m_name3, langText("200026"));
        setText(m_name4, langText("230119"));
        if (idle) {
            icons.emplace_back("button_trade.png");
            setText(m_msg5, langText("220179"));
        }
        return icons;
    }
    if (m_buildType >= building_kind::kFirstCamp && m_buildType <= building_kind::kLastCamp) {
        setText(m_name3, langText(kTrainCaption));
        setShowNode(getButtonNode(3), 2);
        return {"button_training.png"};
    }
    for (const TypeButtons& entry : kTypeButtons) {
        if (entry.type != m_buildType) {
            continue;
        }
        icons.emplace_back(entry.icon3);
        setText(m_name3, langText(entry.caption3));
        // For the wall, idle gives two icons and a possible flash on button 4; any other state
        // gives one icon and no flash, since the flash below requires the fourth button.
        const bool fourth = entry.icon4 && (!entry.fourthWhenIdleOnly || idle);
        if (fourth) {
            icons.emplace_back(entry.icon4);
            setText(m_name4, langText(entry.caption4));
        }
        if (entry.flash > 0 && (!entry.flashOnFour || fourth)) {
            setShowNode(getButtonNode(entry.flashOnFour ? 4 : 3), entry.flash);
        }
        break;
    }
    return icons;
}

// Button 3 has two looks: without a boost it shows the length on offer in green at full opacity;
// with one it shows the time left in white over a grey icon. Both branches set colour and opacity,
// because the widgets keep the values of the last building.
void MainCityBuildBtnsWindow::showBoostDisplay()
{
    if (m_IncreasedNode) {
        m_IncreasedNode->setVisible(true);
    }
    if (m_IncreasedGold) {
        m_IncreasedGold->setVisible(false);
    }
    setText(m_IncreasedGlodTxt, "");
    const int left = boostLeft();
    engine::ControlButton* button3 = getButton(3);
    if (left <= 0) {
        setText(m_IncreasedTime,
                RVUsualMeths::changeTimeToDate(FunctionBuildingController::getInstance()->buildingBaseK6));
        setText(m_name3, langText("220252"));
        if (m_IncreasedTime) {
            m_IncreasedTime->setColor(kBoostLengthColour);
        }
        if (button3) {
            button3->setOpacity(kOpaque);
        }
        return;
    }
    setText(m_IncreasedTime, RVUsualMeths::changeTimeToDate(left));
    RVUsualMeths::makeSpriteGray(getIconNode(3), true, false);
    if (m_IncreasedTime) {
        m_IncreasedTime->setColor(kBoostLeftColour);
    }
    if (button3) {
        // The button is dimmed but not disabled, so it still takes touches during a boost.
        button3->setOpacity(kBoostRunningOpacity);
    }
}

void MainCityBuildBtnsWindow::doShowHandle(int buildKey)
{
    m_guideKey.clear();
    m_itemId = 0;
    // Must come before the name is read below, as `record` looks the building up by this key.
    m_buildKey = buildKey;
    if (m_toolNode) {
        m_toolNode->setVisible(false);
    }
    setText(m_nameLabel, langText(record().name));
    m_queueId = kNoQueue;
    showContainer(1, true);
    showContainer(2, true);
    // This order stands for four-button types without a branch of their own further down, such as
    // the main building: 2, 1, 3, 4 from left to right.
    arrange({2, 1, 3, 4});
    for (const SafeObject<engine::ControlButton>& button : m_btns) {
        if (button) {
            button->setTouchPriority(kButtonTouchPriority);
        }
    }
    // Holds the highest button number in use rather than a true count: the mint goes from 2
    // straight to 4 while showing buttons 2, 1 and 4.
    int count = 2;
    // Integer division drops the part of the key below the factor: 402000 * `kKeyFactor` + 7 gives
    // type 402000, as long as the factor is above 7.
    m_buildType = buildKey / FunctionBuildingController::kKeyFactor;
    const std::vector<std::string> icons = typeButtons();

    // Buttons 3 and 4 are first switched off and then shown again if the type has an icon for
    // them, so nothing remains from the previous building.
    showButton(3, false, false);
    if (m_IncreasedNode) {
        m_IncreasedNode->setVisible(false);
    }
    if (!icons.empty() && m_buildType != building_kind::kMint) {
        setIcon(3, icons[0]);
        showButton(3, true, true);
        count = 3;
        if (isResourceBuilding(m_buildType)) {
            showBoostDisplay();
        }
    }

    showButton(4, false, false);
    if (icons.size() >= 2) {
        setIcon(4, icons[1]);
        showButton(4, true, true);
        count = 4;
        if (isResourceBuilding(m_buildType)) {
            // The collect button waits for the refresh to see something to collect.
            if (engine::ControlButton* collect = getButton(4)) {
                collect->setEnabled(false);
            }
            RVUsualMeths::makeSpriteGray(getIconNode(4), true, false);
        }
        if (m_buildType == kConsulate && buildState() == building_state::kIdle && icons.size() >= 3) {
            setIcon(5, icons[2]);
            showButton(5, true, true);
        }
    }
    // The consulate's trade icon stays in its holder; the state set-up shows button 5 again for the idle consulate.
    showButton(5, false, false);

    // The count is tested before the type, so a busy wall, with three buttons, is placed as 2, 1,
    // 3, and an idle one as 2, 3, 1, 4.
    if (count == 2) {
        arrange({2, 1});
    } else if (count == 3) {
        arrange({2, 1, 3});
    } else if (m_buildType == building_kind::kWall) {
        arrange({2, 3, 1, 4});
    } else if (m_buildType == building_kind::kMint) {
        arrange({2, 1, 4});
    } else if (isResourceBuilding(m_buildType)) {
        arrange({3, 2, 1, 4});
    } else if (m_buildType == kEquipment) {
        // This type keeps just its own two buttons, 4 on the left and 3 on the right. The next
        // opening shows containers 1 and 2 again near its start.
        showContainer(1, false);
        showContainer(2, false);
        arrange({4, 3});
    }

    m_shownCount = count;
    setVisible(true);
    // Runs after the type-based placement so that the state-dependent buttons and arrangement have
    // the last word.
    showBuildInfo();
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed("FadeIn");
    }
}

void MainCityBuildBtnsWindow::doHideHandle()
{
    // Cleared at once rather than when the fade ends, so the tutorial gets no button from a ring
    // that is closing. The flash number goes too, so the next opening flashes only after another
    // notice.
    m_opened = false;
    m_flashTarget = nullptr;
    m_flashIndex = kNoFlash;
    for (engine::Node* flash : {m_flash1.getObject(), m_flash2.getObject(), m_flash3.getObject()}) {
        if (flash) {
            flash->setVisible(false);
        }
    }
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed("FadeOut");
    } else {
        // Without an animation manager no "FadeOut" completion would arrive to hide the ring.
        setVisible(false);
    }
}

void MainCityBuildBtnsWindow::onAnimationCompleted()
{
    engine::AnimationManager* manager = getAnimManager();
    if (!manager) {
        return;
    }
    const std::string& name = manager->getLastCompletedSequenceName();
    if (name == "FadeOut") {
        setVisible(false);
    } else if (name == "FadeIn") {
        m_opened = true;
    } else if (name == "Loop" && isVisible()) {
        showFlashAni();
    }
}

void MainCityBuildBtnsWindow::showFlashEvent(engine::Ref* object)
{
    // Objects of another class are ignored and the old number stays. Storing the number moves
    // nothing by itself; it takes effect at the next matching `setShowNode` call.
    if (const auto* text = dynamic_cast<const engine::String*>(object)) {
        m_flashIndex = text->intValue();
    }
}

// With a stored 3, opening the college passes its button 3 container with number 3 and makes it
// the target. A number that differs leaves the current target unchanged.
void MainCityBuildBtnsWindow::setShowNode(engine::Node* container, int number)
{
    if (number == m_flashIndex) {
        m_flashTarget = container;
    }
}

void MainCityBuildBtnsWindow::showFlashAni()
{
    if (m_flashIndex == kNoFlash || !m_flashTarget) {
        return;
    }
    const std::array<engine::Node*, 3> parts = {m_flash1.getObject(), m_flash2.getObject(), m_flash3.getObject()};
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::Node* part = parts[i];
        if (!part) {
            continue;
        }
        // Held by its member while it moves between parents.
        part->setVisible(true);
        // A node has to leave its old parent before it can be added to another, and this also
        // makes repeated runs on the same container harmless. Passing false keeps the part's
        // actions from being cleaned up.
        part->removeFromParentAndCleanup(false);
        // Part 0 goes to the child tagged 10, part 1 to 11 and part 2 to 12. If the container
        // lacks that child, the part stays without a parent until a later run finds one.
        if (engine::Node* slot = m_flashTarget->getChildByTag(kFlashTags[i])) {
            slot->addChild(part);
        }
    }
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed("FadeOn");
    }
}

engine::ControlButton* MainCityBuildBtnsWindow::getGuideNode(const std::string& key)
{
    // Being visible is not enough: at a scale of 0.8 the button is still growing, so the answer is
    // null and the caller has to ask again.
    if (!m_opened || !isVisible() || !m_toolNode || !m_toolNode->isVisible() || m_toolNode->getScale() < kFullScale) {
        return nullptr;
    }
    engine::ControlButton* chosen = nullptr;
    if (key == "up" || key == "detail") {
        chosen = getButton(key == "up" ? 1 : 2);
    } else if (key == "cd") {
        engine::Node* container = getButtonNode(1);
        // Container 1 can be hidden, as for the equipment type, so this key checks it first; "up"
        // returns button 1 without that check.
        chosen = container && container->isVisible() ? getButton(1) : nullptr;
    } else if (key == "soldier" || key == "science" || key == "forge" || key == "bt3") {
        chosen = getButton(3);
    } else if (key == "bt4") {
        chosen = getButton(4);
    } else if (key == "bt5") {
        chosen = getButton(5);
    }
    if (chosen) {
        // The key is remembered only when a button was found, so a failed request leaves the
        // earlier key in place. Opening a building clears it.
        m_guideKey = key;
    }
    return chosen;
}
