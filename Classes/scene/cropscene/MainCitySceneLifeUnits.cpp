// The city's people: marching soldiers, the airship, the caravan and the standing townspeople; the squares of free
// soldiers on the parade ground; the troop reward at the palace; and the advisor's timed talk.
#include "scene/cropscene/MainCityScene.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/unit/BaseUnit.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/TroopRewardController.h"
#include "view/guiExt/NpcTalkView.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string_view>
#include <vector>

using UnitDefine::eUnitDirection;

namespace {

using enum UnitDefine::eUnitDirection;

constexpr int kAnchorZ = 2007;
constexpr int kMoveFrames = 8;
constexpr int kStandFrames = 1;
constexpr int kTownsfolkFrames = 8;

// One soldier's patrol. The anchor is both the layout node's name and the key in m_npcNodes. The
// two directions are those that get frames; start may be another one, as in the first eight rows,
// which have frames for NW and SW but set out to the SE.
struct Marcher {
    std::string_view anchor;
    std::string_view unit;
    std::array<eUnitDirection, 2> directions;
    eUnitDirection start;
    std::vector<UnitMovePath> route;
};

// The names must run from fs_r_1 upwards without a gap, because initCitizen counts up to the
// table's size to clear the markers. Rows 5 to 8 share their middle points, while their starts lie
// 20 left and 10 up from one another and their ends 20 right and 10 up, so these four neither
// begin nor end on the same spot.
const std::vector<Marcher>& marchers()
{
    static const std::vector<Marcher> table = {
        {"fs_r_1",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{0, 0, kDirSE}, {35.7F, -21.5F, kDirSE}, {-243.2F, -179.2F, kDirSW}, {-307.4F, -141.6F, kDirNW}}},
        {"fs_r_2",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{0, 0, kDirSE}, {64.8F, -38.5F, kDirSE}, {-214.4F, -195.8F, kDirSW}, {-248.5F, -174.7F, kDirNW}}},
        {"fs_r_3",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{0, 0, kDirSE}, {29.2F, -21.4F, kDirSE}, {-413.4F, -274.1F, kDirSW}}},
        {"fs_r_4",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{0, 0, kDirSE}, {50.9F, -35.7F, kDirSE}, {-369.2F, -276.3F, kDirSW}}},
        {"fs_r_5",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{0, 0, kDirSE},
          {50.9F, -35.7F, kDirSE},
          {-104, -134.7F, kDirSW},
          {426.4F, -489.9F, kDirSE},
          {282.4F, -595.5F, kDirSW}}},
        {"fs_r_6",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{-20, 10, kDirSE},
          {50.9F, -35.7F, kDirSE},
          {-104, -134.7F, kDirSW},
          {426.4F, -489.9F, kDirSE},
          {302.4F, -585.5F, kDirSW}}},
        {"fs_r_7",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{-40, 20, kDirSE},
          {50.9F, -35.7F, kDirSE},
          {-104, -134.7F, kDirSW},
          {426.4F, -489.9F, kDirSE},
          {322.4F, -575.5F, kDirSW}}},
        {"fs_r_8",
         "soldier60_0",
         {kDirNW, kDirSW},
         kDirSE,
         {{-60, 30, kDirSE},
          {50.9F, -35.7F, kDirSE},
          {-104, -134.7F, kDirSW},
          {426.4F, -489.9F, kDirSE},
          {342.4F, -565.5F, kDirSW}}},
        {"fs_r_9", "soldier10_0", {kDirN, kDirS}, kDirS, {{0, 0, kDirS}, {-28.6F, -180.9F, kDirS}}},
        {"fs_r_10", "soldier10_0", {kDirNW, kDirSW}, kDirSW, {{0, 0, kDirSW}, {-133.3F, -69.2F, kDirSW}}},
        {"fs_r_11", "soldier10_0", {kDirNW, kDirSW}, kDirSW, {{0, 0, kDirSW}, {-131.6F, -70.9F, kDirSW}}},
        {"fs_r_12", "soldier10_0", {kDirNW, kDirSW}, kDirSW, {{0, 0, kDirSW}, {-209.2F, -115.4F, kDirSW}}},
    };
    return table;
}

// Each point faces NW, the one direction for which initCitizen gives the airship frames. A leg in
// another direction would need frames added there.
const std::vector<UnitMovePath>& airshipRoute()
{
    static const std::vector<UnitMovePath> route = {
        {10.2F, -276.9F, kDirNW}, {-925, 465.2F, kDirNW}, {-1708, 1095.2F, kDirNW}};
    return route;
}

// The caravan gets frames for S, W and SW, while the last point faces SE. Keep the frame list in
// initCitizen in mind when changing directions here.
const std::vector<UnitMovePath>& caravanRoute()
{
    static const std::vector<UnitMovePath> route = {
        {25.9F, 8.1F, kDirW},        {-307.5F, 29.6F, kDirW},    {-324.5F, -69.4F, kDirS},
        {-456.5F, -203.4F, kDirSW},  {-925.7F, -387.9F, kDirSW}, {-985, -641.4F, kDirS},
        {-1441.6F, -874.7F, kDirSW}, {-1466.7F, -997.5F, kDirS}, {-890.5F, -1389.6F, kDirSE}};
    return route;
}

// frames is the direction whose pictures are registered, facing the one the person is set to. They
// differ in a few rows, such as the third with SW frames and an SE facing.
struct Townsperson {
    std::string_view unit;
    eUnitDirection frames;
    eUnitDirection facing;
};

// Row i stands at the anchor fs_s_ followed by i + 1, so the order decides who stands where, and
// inserting a row moves all those after it.
constexpr std::array<Townsperson, 16> kTownsfolk = {{
    {"citizens3_0", kDirSW, kDirSW},
    {"citizens2_0", kDirNW, kDirNW},
    {"citizens1_0", kDirSW, kDirSE},
    {"citizens1_0", kDirSW, kDirSW},
    {"citizens3_0", kDirSW, kDirSW},
    {"citizens2_0", kDirW, kDirE},
    {"citizens2_0", kDirS, kDirS},
    {"citizens1_0", kDirN, kDirN},
    {"citizens3_0", kDirNW, kDirNW},
    {"citizens2_0", kDirSW, kDirSW},
    {"citizens1_0", kDirSW, kDirSW},
    {"citizens3_0", kDirSW, kDirSW},
    {"citizens2_0", kDirNW, kDirNW},
    {"citizens4_0", kDirSW, kDirSE},
    {"citizens3_0", kDirSW, kDirSW},
    {"citizens2_0", kDirNW, kDirNW},
}};
// These anchors, fs_st_1 to fs_st_18 and fs_box_1 to fs_box_5, get no unit here; they are only
// entered in m_npcNodes so that dialogs can find them.
constexpr int kStillAnchors = 18;
constexpr int kBoxAnchors = 5;

// The advisor speaks at most once in this many seconds of city time.
constexpr int kAdviceSeconds = 600;

// The troop squares.
struct SquareLook {
    std::string_view frame;
    // The offset from one figure to its right-hand neighbour in the same row; row below is the
    // offset from one row to the next. Both slant, which gives the square its diagonal look.
    engine::Vec2 column;
    engine::Vec2 row;
};
// Indexed by soldier class minus 1, so class 1 takes the first entry.
constexpr std::array<SquareLook, 4> kSquareLooks = {{
    {"soldier10_1_stand.png", {24, 12}, {-30, 15}},
    {"soldier20_1_stand.png", {35, 23}, {-50, 25}},
    {"soldier60_1_stand.png", {24, 12}, {-30, 15}},
    {"Wagon_1_stand.png", {44, 22}, {-56, 28}},
}};
// The place in this list, not the class number, selects the counts and the ground: place 0 is
// class 2 and owns the first two points of kSquarePoints.
constexpr std::array<int, 4> kSquareClasses = {2, 1, 3, 4};
// Two points for each entry of kSquareClasses, in the same order. They are defaults, used where no
// stored point exists.
constexpr std::array<engine::Vec2, 8> kSquarePoints = {
    {{2095, 1854}, {2204, 1915}, {1911, 1765}, {1994, 1816}, {1528, 1563}, {1622, 1615}, {1243, 1375}, {1398, 1462}}};
constexpr int kSquareSide = 3;
constexpr int kMaxFigures = kSquareSide * kSquareSide;

// The troop reward.
constexpr std::string_view kRewardUnit = "soldier60_0";
// Starting places of the eight soldiers, two to a rank. The fade in playAndReceiveTroopReward
// counts on this pairing.
constexpr std::array<engine::Vec2, 8> kRewardFormation = {
    {{-10, 170}, {15, 180}, {10, 160}, {35, 170}, {30, 150}, {55, 160}, {50, 140}, {75, 150}}};
// Added to a soldier's place to get the end of the walk: the one at (-10, 170) goes to (-200,
// 290), and the formation keeps its shape.
constexpr engine::Vec2 kRewardWalk{-190, 120};
constexpr int kRewardStandFrame = 6;
constexpr int kRewardSheet = 504;
constexpr engine::Vec2 kRewardIconPlace{40, 260};
constexpr engine::Size kRewardIconSize{100, 100};
constexpr engine::Size kRewardArea{200, 270};
// Counted from the moment the reward is taken. With eight soldiers the last pair starts to fade at
// 5 + 3 * 0.8 = 7.4 seconds, so a longer fade plan needs a later clearing.
constexpr float kRewardLeaveSeconds = 8;
constexpr float kRewardFadeStart = 5;
constexpr float kRewardFadeStep = 0.8F;
constexpr float kRewardFadeSeconds = 1;
// The turns add up to zero (15 - 30 + 22 - 14 + 7), so the icon ends upright. With any other sum
// it would tilt further at every repeat.
constexpr std::array<float, 5> kWiggle = {15, -30, 22, -14, 7};
constexpr float kWiggleStep = 0.1F;
constexpr float kWiggleRest = 5;

engine::Action* wiggleForever()
{
    // Five turns of 0.1 seconds and then five seconds of rest, joined into one sequence that
    // repeats until the node's actions are stopped.
    std::vector<engine::FiniteTimeAction*> steps;
    for (const float angle : kWiggle) {
        steps.push_back(engine::RotateBy::create(kWiggleStep, angle));
    }
    steps.push_back(engine::DelayTime::create(kWiggleRest));
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

std::map<eUnitDirection, int> framesOf(const std::array<eUnitDirection, 2>& directions, int count)
{
    return {{directions[0], count}, {directions[1], count}};
}

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

} // namespace

// --- citizens and soldiers -------------------------------------------------------------------------------------------

void MainCityScene::initCitizen()
{
    engine::Node* anchors = unitAnchor("m_fsNode");
    if (!anchors || !m_touchLayer) {
        return;
    }
    {
        // For a moment the node has no parent, so it is held here until the touch layer takes it.
        // Passing false to the removal keeps the node's actions and timers.
        const SafeObject<engine::Node> keep(anchors);
        anchors->removeFromParentAndCleanup(false);
        m_touchLayer->addChild(anchors, kAnchorZ);
    }
    // The layout's route markers only show where a route starts.
    for (int i = 1; i <= static_cast<int>(marchers().size()); ++i) {
        // Done before the units are added, since clearing afterwards would remove them as well.
        if (engine::Node* anchor = unitAnchor(fmt::format("fs_r_{}", i))) {
            anchor->removeAllChildrenWithCleanup(true);
        }
    }
    for (const char* name : {"fs_l_1", "fs_l_2"}) {
        if (engine::Node* anchor = unitAnchor(name)) {
            anchor->removeAllChildrenWithCleanup(true);
        }
    }

    for (const Marcher& marcher : marchers()) {
        engine::Node* anchor = unitAnchor(marcher.anchor);
        MoveableUnit* unit = MoveableUnit::create(std::string(marcher.unit));
        // A name missing from the layout only costs that one soldier; the others still appear.
        if (!anchor || !unit) {
            continue;
        }
        // The actions and their frames are registered before setAction picks one, and the path is
        // set before the tour starts.
        unit->addAction(UnitDefine::kActionMove, framesOf(marcher.directions, kMoveFrames));
        unit->addAction(UnitDefine::kActionStand, framesOf(marcher.directions, kStandFrames));
        unit->setAction(UnitDefine::kActionMove, marcher.start);
        unit->setPath(marcher.route);
        unit->doTour(true, -1);
        anchor->addChild(unit);
        m_npcNodes[std::string(marcher.anchor)] = unit;
    }

    if (engine::Node* anchor = unitAnchor("fs_l_1")) {
        if (Airship* airship = Airship::create("citizens5_0")) {
            airship->setShadow("citizens6_0_NW_stand_0.png", {-100, -180});
            airship->setSprOffset({0, 0});
            // The airship hovers on its stand action while it travels, so eight frames are given
            // to that action and not to a move.
            airship->addAction(UnitDefine::kActionStand, {{kDirNW, kMoveFrames}});
            airship->setAction(UnitDefine::kActionStand, kDirNW);
            airship->setPath(airshipRoute());
            airship->doFlayover(true, -1);
            anchor->addChild(airship);
            m_npcNodes["fs_l_1"] = airship;
        }
    }
    if (engine::Node* anchor = unitAnchor("fs_l_2")) {
        if (MoveableUnit* caravan = MoveableUnit::create("Trade_army")) {
            caravan->setCustomAction("");
            caravan->setUseAngle(true);
            caravan->setSprOffset({0, 0});
            // The caravan uses the custom action throughout, so its frames are registered under
            // that and not under move or stand.
            caravan->addAction(UnitDefine::kActionCustom,
                               {{kDirS, kMoveFrames}, {kDirW, kMoveFrames}, {kDirSW, kMoveFrames}});
            caravan->setAction(UnitDefine::kActionCustom, kDirW);
            caravan->setPath(caravanRoute());
            caravan->doFlayover(true, -1);
            anchor->addChild(caravan);
            m_npcNodes["fs_l_2"] = caravan;
        }
    }

    for (size_t i = 0; i < kTownsfolk.size(); ++i) {
        const std::string name = fmt::format("fs_s_{}", i + 1);
        engine::Node* anchor = unitAnchor(name);
        BaseUnit* person = BaseUnit::create(std::string(kTownsfolk[i].unit));
        if (!anchor || !person) {
            continue;
        }
        person->addAction(UnitDefine::kActionStand, {{kTownsfolk[i].frames, kTownsfolkFrames}});
        person->setAction(UnitDefine::kActionStand, kTownsfolk[i].facing);
        anchor->addChild(person);
        m_npcNodes[name] = person;
    }

    for (int i = 1; i <= kStillAnchors; ++i) {
        const std::string name = fmt::format("fs_st_{}", i);
        // Stored even when the layout has no such anchor, so the map can hold null and readers
        // must check the node as well as the name.
        m_npcNodes[name] = unitAnchor(name);
    }
    for (int i = 1; i <= kBoxAnchors; ++i) {
        const std::string name = fmt::format("fs_box_{}", i);
        m_npcNodes[name] = unitAnchor(name);
    }
}

void MainCityScene::onShowTalkWindow(engine::Ref* /*object*/)
{
    // All three must fit: enough time has passed, no tutorial is running and no popup is open. The
    // counter is left alone on refusal, so the talk can come at the next call that finds the way
    // clear.
    if (m_adviceCount < kAdviceSeconds || InstructController::share()->isInEmpiral() ||
        PopupWindowManager::getInstance()->getCurrViewCount() != 0) {
        return;
    }
    const std::string advice = FunctionBuildingController::getInstance()->getAdviceTips();
    // Without advice the counter is not reset either, and the next call asks again at once instead
    // of waiting another 600.
    if (advice.empty()) {
        return;
    }
    if (NpcTalkView* view = NpcTalkView::create(advice)) {
        PopupWindowManager::getInstance()->addPopupView(view, false, true, nullptr);
    }
    // Reset once there was advice, even if no view could be made.
    m_adviceCount = 0;
}

// Starts the wait again, so that the advisor stays quiet for another full period.
void MainCityScene::updateTalkTime()
{
    m_adviceCount = 0;
}

// --- troop squares ---------------------------------------------------------------------------------------------------

void MainCityScene::refreshTroops(engine::Ref* /*object*/)
{
    if (!m_troopBatch) {
        return;
    }
    m_troopBatch->removeAllChildrenWithCleanup(true);
    if (m_troopList) {
        m_troopList->removeAllObjects();
    }
    const std::vector<int32_t> counts = ForcesController::getInstance()->getSoldierSqerCount();
    const std::vector<engine::Vec2>& stored = FunctionBuildingController::getInstance()->troopSquarePoints;
    // Two values are needed per class: the first four are numbers of squares, the next four
    // numbers of units. With fewer than eight the reads below would run past the end.
    if (counts.size() < 2 * kSquareClasses.size()) {
        return;
    }
    for (size_t p = 0; p < kSquareClasses.size(); ++p) {
        // Units of this class not yet placed. Each square takes a full load while enough remain
        // and the last takes the rest: one and a half loads on two squares give a full one and a
        // half one.
        int remaining = counts[p + kSquareClasses.size()];
        const int squares = counts[p];
        for (int s = 0; s < squares; ++s) {
            int count = remaining;
            if (remaining >= ForcesController::kUnitsPerSquare) {
                count = ForcesController::kUnitsPerSquare;
                remaining -= ForcesController::kUnitsPerSquare;
            }
            // The second square of the second class has p = 1 and s = 1, which gives point 3,
            // (1994, 1816) by default.
            const size_t point = p * 2 + static_cast<size_t>(s);
            if (point >= kSquarePoints.size()) {
                break;
            }
            // Chosen point by point, so a stored list shorter than the table replaces only the
            // points it covers.
            const engine::Vec2 at = point < stored.size() ? stored[point] : kSquarePoints[point];
            addTroopsToMap(kSquareClasses[p], count, static_cast<int>(at.x), static_cast<int>(at.y));
        }
    }
}

// Figures grow with the cube root of half the count, rounded up, so that large armies do not flood
// the ground. 1 unit gives 1 figure, 100 give 4 (the root of 50 is about 3.7), 1000 give 8, and
// the cap of 9 fills the three by three square.
int MainCityScene::troopFigureCount(int count)
{
    if (count <= 0) {
        return 0;
    }
    const int figures = static_cast<int>(std::ceil(std::pow(static_cast<double>(count) / 2, 1.0 / 3)));
    return std::min(figures, kMaxFigures);
}

void MainCityScene::addTroopsToMap(int soldierClass, int count, int x, int y)
{
    // Checked before the look table is read, since a class outside 1 to 4 would index beyond it.
    if (soldierClass < 1 || soldierClass > static_cast<int>(kSquareLooks.size()) || !m_troopBatch) {
        return;
    }
    const SquareLook& look = kSquareLooks[static_cast<size_t>(soldierClass - 1)];
    const int figures = troopFigureCount(count);
    for (int i = 0; i < figures; ++i) {
        // Figures fill a row of three before the next one starts. For class 2, figure 4 is row 1,
        // column 1: x + 35 - 50 = x - 15 and y + 23 + 25 = y + 48.
        const int row = i / kSquareSide;
        const int column = i % kSquareSide;
        const int fx = x + column * static_cast<int>(look.column.x) + row * static_cast<int>(look.row.x);
        const int fy = y + column * static_cast<int>(look.column.y) + row * static_cast<int>(look.row.y);
        engine::Sprite* figure = RVReloadRes::create_sprite(look.frame);
        figure->setPosition(static_cast<float>(fx), static_cast<float>(fy));
        figure->setAnchorPoint({0.5F, 0.5F});
        figure->setScale(1);
        if (m_troopList) {
            // refreshTroops empties this list together with the batch, so the two must be filled
            // together.
            m_troopList->addObject(figure);
        }
        // The figures draw in the order they are made.
        m_troopBatch->addChild(figure);
    }
}

void MainCityScene::doPlayMoveTroops(int /*unused*/)
{
    post("msg_troops_change");
}

void MainCityScene::doPlayBattleHandle() {}

// The last step of each spark from launchSparks. The spark's move may still be running at this
// point, so the actions are stopped before the node is removed. Null or an object that is not a
// node is ignored.
void MainCityScene::doFlyTroopFinish(engine::Ref* object)
{
    if (auto* node = dynamic_cast<engine::Node*>(object)) {
        node->stopAllActions();
        node->removeFromParentAndCleanup(true);
    }
}

// The text comes from launchSparks, which writes "power" or "exp"; the spelling must agree in both
// places, because other text is dropped without a message.
void MainCityScene::doFlyTroopFinishToUI(engine::Ref* object)
{
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text) {
        return;
    }
    if (text->getString() == "power") {
        post("msg.show.power.particle");
    } else if (text->getString() == "exp") {
        post("msg.show.exp.particle");
    }
}

// --- the troop reward ----------------------------------------------------------------------------------------------

void MainCityScene::showTroopReward()
{
    // Children on the node mean that the reward is already shown or that its soldiers are still
    // leaving, so a repeated call adds no second troop.
    if (!m_troopRewardNode || !m_troopRewardNode->getChildren().empty()) {
        return;
    }
    const TroopRewardMarchInfo* march = TroopRewardController::getInstance()->rewardMarch.get();
    // The reward is shown only once the march has arrived; a missing march or any other state
    // leaves the node empty.
    if (!march || march->getTroopRewardState() != TroopRewardState::Arrived) {
        return;
    }
    for (const engine::Vec2& place : kRewardFormation) {
        MoveableUnit* soldier = MoveableUnit::create(std::string(kRewardUnit));
        if (!soldier) {
            continue;
        }
        soldier->addAction(UnitDefine::kActionMove, {{kDirNW, kMoveFrames}});
        soldier->addAction(UnitDefine::kActionStand, {{kDirNW, kStandFrames}});
        soldier->setPath({{place.x, place.y, kDirNW}, {place.x + kRewardWalk.x, place.y + kRewardWalk.y, kDirNW}});
        // Holds the soldier still on one frame of its walk. The path is already set, so go() in
        // playAndReceiveTroopReward is enough to send it off.
        soldier->standAtActionFrame(kRewardStandFrame, UnitDefine::kActionMove);
        m_troopRewardNode->addChild(soldier);
    }
    // playAndReceiveTroopReward makes the same call with false once the icon is gone, so the two
    // calls must stay a pair.
    RVReloadRes::do_resource_by_zpv_common_index(kRewardSheet, true);
    m_troopRewardUnit = engine::Node::create();
    m_troopRewardUnit->setContentSize(kRewardIconSize);
    m_troopRewardUnit->setPosition(kRewardIconPlace);
    m_troopRewardUnit->addChild(RVReloadRes::create_sprite("button_bg03.png"));
    // The order of 1 puts this picture above the button background, which is added with the
    // default order.
    m_troopRewardUnit->addChild(RVReloadRes::create_sprite("jingjieta_wanggong.png"), 1, 1);
    m_troopRewardUnit->runAction(wiggleForever());
    m_troopRewardNode->addChild(m_troopRewardUnit);
    m_troopRewardNode->setContentSize(kRewardArea);
}

// Takes the icon away at once, lets the soldiers walk off and fade, asks for the reward and
// empties the node later.
void MainCityScene::playAndReceiveTroopReward()
{
    // The icon pointer is cleared below, so a second tap during the walk ends here and makes no
    // second request.
    if (!m_troopRewardUnit || !m_troopRewardNode) {
        return;
    }
    // Posted while the icon is still in place; the waiting step follows only after it is gone.
    post("guide_index_change", engine::String::create("MAINSCENE_troopReceive"));
    m_troopRewardUnit->stopAllActions();
    m_troopRewardUnit->removeFromParentAndCleanup(true);
    // The pointer must not outlive the removed node: getGuideNode hands it out, and the check at
    // the top relies on it.
    m_troopRewardUnit = nullptr;
    RVReloadRes::do_resource_by_zpv_common_index(kRewardSheet, false);

    engine::Node* node = m_troopRewardNode;
    // Runs on the reward node itself, not on a soldier, so it does not depend on how many soldiers
    // there are. Once the children are gone, showTroopReward can fill the node again.
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRewardLeaveSeconds),
                                 engine::CallFunc::create([node] { node->removeAllChildrenWithCleanup(true); })));
    post("guide_index_change", engine::String::create("troopReceive_WAITING"));
    TroopRewardController::getInstance()->request(1);

    // A copy of the list, taken after the icon was removed, so the indexes run over the soldiers
    // alone and changes to the node do not disturb the loop.
    const std::vector<engine::Node*> children = node->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* soldier = dynamic_cast<MoveableUnit*>(children[i]);
        if (!soldier) {
            continue;
        }
        soldier->go();
        if (engine::Sprite* sprite = soldier->getAnimSpr()) {
            // The integer division pairs the soldiers: indexes 0 and 1 wait 5 seconds, 2 and 3
            // wait 5.8, and 6 and 7 wait 7.4, so the ranks vanish one after another.
            const float wait = static_cast<float>(i / 2) * kRewardFadeStep + kRewardFadeStart;
            sprite->runAction(
                engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeOut::create(kRewardFadeSeconds)));
        }
    }
}
