// Finding the node that a tutorial step points at, and laying the guide window over it: the camera moves, the hole
// in the dark cover and the arrow.
#include "Ext/RVDevice.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MonsterInfoShowWindow.h"
#include "view/guide/GuideWindow.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"
#include "view/popup/challenge/ChallengeAttackWindowV2.h"
#include "view/popup/challenge/ChallengeMap.h"
#include "view/popup/challenge/ChallengeWinWindow.h"
#include "view/popup/challenge/ChallengeWindow.h"
#include "view/popup/equip/EquipBuildWindow.h"
#include "view/popup/equip/EquipSelectLite.h"
#include "view/popup/equipAct/EquipActWindow.h"
#include "view/popup/fight/FightWindow.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/items/UseCDToolWindow.h"
#include "view/popup/items/UseChestWindow.h"
#include "view/popup/items/UseResToolWindow.h"
#include "view/popup/levy/LevyWindow.h"
#include "view/popup/mission/MissionNewWindow.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/research/ScienceListWindow.h"
#include "view/popup/sacrifice/SacrificePopUpWindow.h"
#include "view/popup/store/StoreWindow.h"
#include "view/popup/troops/MakingSoldierWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <functional>
#include <string_view>

namespace {

constexpr int kCityScene = 1;
constexpr int kBattleScene = 2;
constexpr int kWorldScene = 11;
// Must have the same text as the key in the steps file: runRegion starts the timer under that key,
// and getInstructPosNode stops it under this one.
constexpr const char* kPosNodeTimer = "posNode";
constexpr int kWorldRelicOffsetY = 72;

using Parts = std::vector<std::string>;

/// One way of naming a target: the key it matches and the owner that answers for it.
struct TargetRow {
    // Receives the whole key and its parts, because some rows test the complete text and others
    // just the first part or the number of parts.
    std::function<bool(const std::string& key, const Parts& parts)> matches;
    /// The owner's guide-node operation.
    const char* owner = "";
};

bool firstIs(const Parts& parts, std::string_view first)
{
    return !parts.empty() && parts[0] == first;
}

long long numberOf(const std::string& text)
{
    return engine::String::toLong(text);
}

bool secondIs(const Parts& parts, std::string_view second)
{
    return parts.size() > 1 && parts[1] == second;
}

/// The HUD's return button, the target of the keys that go back a page.
constexpr std::string_view kHudReturnButton = "UIMainScence::m_popupReturnBtn";

/// The owners in the order in which a key is matched; the first matching row answers.
const std::vector<TargetRow>& targetRows()
{
    // Special cases must stand before the general row for the same first part: "SC2_out" before
    // "SC2", "GD_reward" before "GD", "TA_study" before "TA". The owner strings are compared again
    // in getUINode, windowTarget and cityTarget, so a renamed owner must be changed there too.
    static const std::vector<TargetRow> rows = {
        {[](auto&, auto& p) { return firstIs(p, "UI"); }, "UIMainScence::getUiNodeByKey"},
        {[](auto&, auto& p) { return firstIs(p, "MC") || firstIs(p, "CAMERA"); }, "MainCityScene::getBuildByItemId"},
        {[](auto&, auto& p) { return firstIs(p, "MCO"); }, "MainCityScene::getSpeBuildByItemId"},
        {[](auto&, auto& p) { return firstIs(p, "MAINSCENE"); }, "MainCityScene::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "AC"); }, "MissionNewWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "talk"); }, "GuideWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "LI"); }, "BuildListWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "BC"); }, "BuildLevelUpWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "BU") && p.size() >= 3; }, "MainCityScene::getBuildNameByItemId"},
        {[](auto&, auto& p) { return firstIs(p, "CZ"); }, "FightWindow::getGuideNode"},
        {[](auto& k, auto&) { return k == "SO_train"; }, "ProductionSoldiersWindow::getGuideNode"},
        {[](auto& k, auto&) { return k == "SO_back"; }, "MakingSoldierWindow::isTopWindow"},
        {[](auto&, auto& p) { return firstIs(p, "SC1"); }, "ScienceListWindow::getUiGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "SC2") && secondIs(p, "out"); }, "UIMainScence::m_popupReturnBtn"},
        {[](auto&, auto& p) { return firstIs(p, "SC2"); }, "ScienceListWindow::getUiGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "SC3"); }, "SciencePopupNewWindow::getUiGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "WL") || firstIs(p, "WR"); }, "GlobalPlatScene::getGuideNodeByType"},
        {[](auto&, auto& p) { return firstIs(p, "ED"); }, "FightWindow::getGuideNode"},
        {[](auto& k, auto&) { return k == "GD_reward"; }, "UseChestWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "GD"); }, "StoreWindow::getUiGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "WBU") || firstIs(p, "monster") || firstIs(p, "attack"); },
         "MonsterInfoShowWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "LE"); }, "GeneralsWindows::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "TA") && secondIs(p, "study"); },
         "GeneralSkillUpdateWindow::getGuidNode"},
        {[](auto&, auto& p) { return firstIs(p, "TA"); }, "GeneralSkillListWindow::getGuideNode"},
        {[](auto& k, auto&) { return k == "WB_speedup"; }, "UIMainScence::getUiNodeByKey"},
        {[](auto&, auto& p) { return firstIs(p, "SU") && p.size() == 2; }, "UseCDToolWindow::getUiGuideNode"},
        {[](auto& k, auto&) { return k == "UF_resource"; }, "BuildLevelUpWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "RL") && secondIs(p, "use"); }, "UseResToolWindow::getUiGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "RL") && secondIs(p, "out"); }, "UIMainScence::m_popupReturnBtn"},
        {[](auto&, auto& p) { return firstIs(p, "EQUIPACT") && p.size() > 1 && p[1].size() == 1; },
         "EquipActWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "EQUIP") && p.size() >= 3; }, "EquipBuildWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "EQUIPSEL"); }, "EquipSelectLite::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "LEVY") && secondIs(p, "START"); }, "LevyWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "challenge"); }, "ChallengeWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "challengeMap"); }, "ChallengeMap::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "challengeAttack"); }, "ChallengeAttackWindowV2::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "challengeResult"); }, "ChallengeWinWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "sacrifice"); }, "SacrificePopUpWindow::getUiGuideNode"},
        {[](auto& k, auto&) { return k == "TOWER_GO"; }, "WatchtowerWindow::getGuideNode"},
        {[](auto&, auto& p) { return firstIs(p, "WISH"); }, "MovementFinalWishes::getGuideNode"},
    };
    return rows;
}

/// A target counts only while it hangs in the scene graph and every node above it, up to the top one, is shown.
bool shownInScene(const engine::Node* node)
{
    // A node without a parent is not in the scene, however visible its own flag may say it is.
    if (!node || !node->getParent()) {
        return false;
    }
    // One hidden ancestor hides the target. The loop ends at the node that has no parent, so the
    // flag of that top node is not looked at.
    for (const engine::Node* at = node; at->getParent(); at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

int currentScene()
{
    return SceneNewManager::getInstance()->getCurrentSceneId();
}

bool isWorldPointRegion(const std::string& region)
{
    // For these regions getInstructPosNode holds the world touches, and addInstructWindow looks
    // the target up a second time after the pause.
    return region == "WL_wood" || region == "WL_relic" || region == "WL_food" || region == "WL_monster";
}

/// One correction of the hole: the region it applies to and what it adds to x, y, w and h.
struct HoleCorrection {
    // Tested against the whole region or its parts, in table order.
    std::function<bool(const std::string& region, const Parts& parts)> matches;
    float dx = 0;
    float dy = 0;
    float dw = 0;
    float dh = 0;
};

const std::vector<HoleCorrection>& holeCorrections()
{
    // Only the first matching row is applied, so "MC_12_collect" gets the "MC" correction and not
    // the one for "collect". Where x and y shrink by half of what w and h grow, the hole widens
    // evenly: -20 and +40 turn a 100 by 80 hole at (300, 200) into 140 by 120 at (280, 180).
    static const std::vector<HoleCorrection> rows = {
        {[](auto& r, auto&) { return r == "WL_wood" || r == "WL_food"; }, 10, 0, -90, -40},
        {[](auto& r, auto&) { return r == "WL_monster"; }, 0, 0, 0, 0},
        {[](auto& r, auto&) { return r == "SC2_out"; }, -3, -3, 20, 20},
        {[](auto&, auto& p) { return firstIs(p, "MC"); }, 0, -10, 0, 20},
        {[](auto&, auto& p) { return p.size() == 3 && p[2] == "collect"; }, -20, -20, 40, 40},
        {[](auto& r, auto&) { return r == "UI_leader"; }, 0, 70, 0, -70},
        {[](auto& r, auto&) { return r == "GD_use"; }, 0, 0, -50, -20},
        {[](auto& r, auto&) { return r == "SO_train" || r == "ED_attack"; }, 0, 5, 0, 0},
        {[](auto&, auto& p) { return p.size() == 4 && p[3] == "collect"; }, 10, 10, 0, 0},
        {[](auto& r, auto&) { return r == "UI_3day"; }, -10, -10, -20, -20},
        {[](auto&, auto& p) { return p.size() == 2 && p[0] == "TA" && p[1] != "study" && p[1] != "back"; }, 0, -20, 0,
         20},
        {[](auto& r, auto&) { return r == "UI_achievement"; }, 10, 0, -10, 0},
        {[](auto& r, auto&) { return r == "UI_goods"; }, 0, -10, 0, 10},
        {[](auto& r, auto&) { return r == "AC_normal"; }, 0, 0, -40, 0},
        {[](auto& r, auto&) { return r == "UI_target"; }, 10, 0, -50, 0},
        {[](auto& r, auto&) { return r == "LE_talent"; }, -50, -50, 0, 0},
        {[](auto& r, auto&) { return r == "sacrifice_3"; }, -140, -60, 0, 0},
        {[](auto& r, auto&) { return r == "MAINSCENE_troopReceive"; }, -50, -50, 0, 0},
        {[](auto& r, auto&) { return r == "challengeMap_medal"; }, -75, -75, 150, 150},
        {[](auto& r, auto&) { return r == "MCO_9990001"; }, -25, -70, 50, 140},
    };
    return rows;
}

// Added on top of the table row for "WL_wood" and "WL_food", which makes the total cut on a tablet
// 120 in width and 60 in height.
constexpr float kTabletWidthCut = -30;
constexpr float kTabletHeightCut = -20;

} // namespace

/// A target inside the window on top of the popup stack, by the row's operation; none while another window is on top.
static engine::Node* windowTarget(std::string_view owner, const std::string& key, const Parts& parts)
{
    // The parts are read below without a length check in several places. That holds because
    // getUINode, which calls this, turns away keys with fewer than two parts.
    BasePopWindow* top = PopupWindowManager::getInstance()->getCurrentPopupView();
    if (owner == "UseChestWindow::getGuideNode") {
        // The chest's reward is pointed at while the window is still animating in.
        auto* chest = dynamic_cast<UseChestWindow*>(top);
        return chest ? chest->getGuideNode() : nullptr;
    }
    // While a window animates in, its nodes are still moving and a hole would be cut in the wrong
    // place. Returning none lets the polling timer ask again later.
    if (!top || !top->isAnimEnded()) {
        return nullptr;
    }
    if (owner == "BuildListWindow::getGuideNode") {
        auto* list = dynamic_cast<BuildListWindow*>(top);
        return list ? list->getGuideNode(parts[1]) : nullptr;
    }
    if (owner == "BuildLevelUpWindow::getGuideNode") {
        auto* levelUp = dynamic_cast<BuildLevelUpWindow*>(top);
        if (!levelUp) {
            return nullptr;
        }
        // "UF_resource" is found by its name with index 0, whereas the other keys for this window
        // give a number in the second part and no name.
        if (key == "UF_resource") {
            return levelUp->getGuideNode(0, key);
        }
        return levelUp->getGuideNode(static_cast<int>(engine::String::toLong(parts[1])), "");
    }
    if (owner == "ProductionSoldiersWindow::getGuideNode") {
        auto* training = dynamic_cast<ProductionSoldiersWindow*>(top);
        return training ? training->getGuideNode(key) : nullptr;
    }
    if (owner == "LevyWindow::getGuideNode") {
        auto* levy = dynamic_cast<LevyWindow*>(top);
        return levy ? levy->getGuideNode("START") : nullptr;
    }
    if (owner == "StoreWindow::getUiGuideNode") {
        auto* store = dynamic_cast<StoreWindow*>(top);
        return store ? store->getUiGuideNode(key) : nullptr;
    }
    if (owner == "FightWindow::getGuideNode") {
        // "CZ" keys name the part by the whole key, "ED" keys by their second part.
        auto* fight = dynamic_cast<FightWindow*>(top);
        if (fight) {
            // "ED_attack" asks the window for "attack", while a "CZ" key is handed over complete.
            return fight->getGuideNode(firstIs(parts, "ED") ? parts[1] : key);
        }
        // The battle set-up was left for the challenge map: the tutorial goes on from its step there.
        if (firstIs(parts, "ED") && dynamic_cast<ChallengeMap*>(top)) {
            // This changes the current step in the middle of a lookup. getInstructPosNode compares
            // the step before and after, and gives up its own placement when they differ.
            InstructController::share()->setInstruct(InstructController::kFightWindowJumpStep);
        }
        return nullptr;
    }
    if (owner == "MakingSoldierWindow::isTopWindow") {
        // Over the training queue the way back is the HUD's return button.
        UIMainScence* hud = UIMainScence::getInstance();
        // Both the HUD and the training window must be there; the window itself is only tested,
        // because the target is the button outside it.
        return hud && dynamic_cast<MakingSoldierWindow*>(top) ? hud->m_popupReturnBtn : nullptr;
    }
    if (owner == "WatchtowerWindow::getGuideNode") {
        auto* tower = dynamic_cast<WatchtowerWindow*>(top);
        return tower ? tower->getGuideNode(key) : nullptr;
    }
    if (owner == "GeneralsWindows::getGuideNode") {
        auto* profile = dynamic_cast<GeneralsWindows*>(top);
        return profile ? profile->getGuideNode(key) : nullptr;
    }
    if (owner == "GeneralSkillUpdateWindow::getGuidNode") {
        auto* talent = dynamic_cast<GeneralSkillUpdateWindow*>(top);
        return talent ? talent->getGuidNode() : nullptr;
    }
    if (owner == "GeneralSkillListWindow::getGuideNode") {
        auto* tree = dynamic_cast<GeneralSkillListWindow*>(top);
        return tree ? tree->getGuideNode(key) : nullptr;
    }
    if (owner == "UseCDToolWindow::getUiGuideNode") {
        auto* speedUps = dynamic_cast<UseCDToolWindow*>(top);
        return speedUps ? speedUps->getUiGuideNode(parts[1]) : nullptr;
    }
    if (owner == "UseResToolWindow::getUiGuideNode") {
        // "RL_use_<goods>": the goods id is the third part.
        auto* resources = dynamic_cast<UseResToolWindow*>(top);
        // A key that ends after "use" names no goods and therefore has no target.
        return resources && parts.size() > 2 ? resources->getUiGuideNode(parts[2]) : nullptr;
    }
    if (owner == "ChallengeWindow::getGuideNode") {
        auto* main = dynamic_cast<ChallengeWindow*>(top);
        if (main) {
            return main->getGuideNode(parts[1]);
        }
        // The map is already open, so the step that would open it is skipped.
        if (parts[1] == "start" && dynamic_cast<ChallengeMap*>(top)) {
            InstructController* guide = InstructController::share();
            // The jump goes to the "skip_to" of the step now running, read before setInstruct
            // replaces it. As with the jump above, the caller notices the changed step.
            guide->setInstruct(InstructController::stepValue(guide->getCurrentInstructId(), "skip_to"));
        }
        return nullptr;
    }
    if (owner == "ChallengeMap::getGuideNode") {
        auto* map = dynamic_cast<ChallengeMap*>(top);
        return map && parts.size() > 1 ? map->getGuideNode(parts[1]) : nullptr;
    }
    if (owner == "ChallengeAttackWindowV2::getGuideNode") {
        auto* attack = dynamic_cast<ChallengeAttackWindowV2*>(top);
        return attack && parts.size() > 1 ? attack->getGuideNode(parts[1]) : nullptr;
    }
    if (owner == "ChallengeWinWindow::getGuideNode") {
        auto* win = dynamic_cast<ChallengeWinWindow*>(top);
        return win && parts.size() > 1 ? win->getGuideNode(parts[1]) : nullptr;
    }
    const std::string second = parts.size() > 1 ? parts[1] : std::string();
    if (owner == "ScienceListWindow::getUiGuideNode") {
        auto* research = dynamic_cast<ScienceListWindow*>(top);
        // The first part is passed along, since "SC1" and "SC2" keys share this window and it has
        // to tell them apart.
        return research ? research->getUiGuideNode(parts.empty() ? key : parts[0], second) : nullptr;
    }
    if (owner == "SciencePopupNewWindow::getUiGuideNode") {
        auto* popup = dynamic_cast<SciencePopupNewWindow*>(top);
        return popup ? popup->getUiGuideNode(static_cast<int>(engine::String::toLong(second))) : nullptr;
    }
    if (owner == "SacrificePopUpWindow::getUiGuideNode") {
        auto* shrine = dynamic_cast<SacrificePopUpWindow*>(top);
        return shrine ? shrine->getUiGuideNode(second) : nullptr;
    }
    if (owner == "EquipActWindow::getGuideNode") {
        auto* draw = dynamic_cast<EquipActWindow*>(top);
        return draw ? draw->getGuideNode(second) : nullptr;
    }
    if (owner == "EquipBuildWindow::getGuideNode") {
        auto* forge = dynamic_cast<EquipBuildWindow*>(top);
        return forge ? forge->getGuideNode(second, parts.size() > 2 ? parts[2] : std::string()) : nullptr;
    }
    if (owner == "EquipSelectLite::getGuideNode") {
        auto* choice = dynamic_cast<EquipSelectLite*>(top);
        return choice ? choice->getGuideNode(second) : nullptr;
    }
    if (owner == "MovementFinalWishes::getGuideNode") {
        auto* wishes = dynamic_cast<MovementFinalWishes*>(top);
        return wishes ? wishes->getGuideNode(parts[1]) : nullptr;
    }
    if (owner == "MissionNewWindow::getGuideNode") {
        auto* missions = dynamic_cast<MissionNewWindow*>(top);
        return missions ? missions->getGuideNode(key) : nullptr;
    }
    if (owner == "MonsterInfoShowWindow::getGuideNode") {
        auto* monster = dynamic_cast<MonsterInfoShowWindow*>(top);
        // The rows for "WBU", "monster" and "attack" all lead here, and all three get the same
        // node whatever the rest of the key says.
        return monster ? monster->getGuideNode("monster") : nullptr;
    }
    // City and world owners also arrive here when a window is open outside their scene. No name
    // above fits them, so they have no target.
    return nullptr;
}

// The building stands in a different place depending on the length: "BU_423000_cd" gives 423000
// and "cd", "BU_MV_423000_collect" gives 423000 and "collect". Any other length gives 0 and an
// empty button.
std::pair<int, std::string> InstructController::buildNameTarget(const Parts& parts)
{
    constexpr size_t kShortKey = 3;
    constexpr size_t kLongKey = 4;
    if (parts.size() == kShortKey) {
        return {static_cast<int>(engine::String::toLong(parts[1])), parts[2]};
    }
    if (parts.size() == kLongKey) {
        return {static_cast<int>(engine::String::toLong(parts[2])), parts[3]};
    }
    return {0, ""};
}

/// A target that the city scene gives, by the row's operation.
static engine::Node* cityTarget(std::string_view owner, const Parts& parts)
{
    MainCityScene* city = MainCityScene::current();
    if (!city) {
        return nullptr;
    }
    // Used by the lookups by number only. The "BU" keys take their number from buildNameTarget,
    // because their second part may be "MV".
    const int number = static_cast<int>(engine::String::toLong(parts[1]));
    if (owner == "MainCityScene::getBuildByItemId") {
        return city->getBuildByItemId(number);
    }
    if (owner == "MainCityScene::getSpeBuildByItemId") {
        return city->getSpeBuildByItemId(number);
    }
    if (owner == "MainCityScene::getBuildNameByItemId") {
        const auto [type, button] = InstructController::buildNameTarget(parts);
        return city->getBuildNameByItemId(type, button);
    }
    if (owner == "MainCityScene::getGuideNode") {
        return city->getGuideNode(parts[1]);
    }
    return nullptr;
}

engine::Node* InstructController::getUINode(const std::string& key)
{
    const Parts parts = splitRegion(key);
    // This check protects the reads of parts[1] here, in cityTarget and in windowTarget. Keys that
    // are empty or have no second part never have a target.
    if (parts.size() < 2) {
        return nullptr;
    }
    engine::Node* found = nullptr;
    for (const TargetRow& row : targetRows()) {
        if (!row.matches(key, parts)) {
            continue;
        }
        const std::string_view owner = row.owner;
        UIMainScence* hud = UIMainScence::getInstance();
        // The return button is tested before the general HUD prefix, which its owner string also
        // carries; in the other order it would be looked up by key.
        if (owner == kHudReturnButton) {
            found = hud ? hud->m_popupReturnBtn : nullptr;
        } else if (owner.starts_with("UIMainScence")) {
            // Only the HUD's own keys wait for a scene other than the battle; "WB_speedup" is asked at once.
            const bool hudKey = firstIs(parts, "UI");
            found = hud && (!hudKey || currentScene() != kBattleScene) ? hud->getUiNodeByKey(key) : nullptr;
        } else if (owner.starts_with("MainCityScene") && currentScene() == kCityScene) {
            // Of the "MAINSCENE" keys only "troopReceive" is answered. The break leaves the whole
            // search, so no later row is tried.
            if (firstIs(parts, "MAINSCENE") && !secondIs(parts, "troopReceive")) {
                break;
            }
            found = cityTarget(owner, parts);
        } else if (owner.starts_with("GlobalPlatScene") && currentScene() == kWorldScene) {
            GlobalPlatScene* world = GlobalPlatScene::instance();
            found = world ? world->getGuideNodeByType(parts[1]) : nullptr;
        } else if (owner == "GuideWindow::getGuideNode") {
            // The target is part of the guide window itself, so this works in any scene and
            // without an open popup.
            found = guideWindow() ? guideWindow()->getGuideNode() : nullptr;
        } else if (PopupWindowManager::getInstance()->getCurrentPopupView()) {
            // A window's target is its own once it is on top with its opening animation ended.
            found = windowTarget(owner, key, parts);
        }
        // The tutorial moves on during the lookup of this key, so currentStep may differ once this
        // method returns. Callers must not go on with a step they read before.
        if (key == "SO_back") {
            next();
        }
        break;
    }
    // A node that is hidden or detached is reported as not found, which keeps the search running
    // until it really appears.
    return shownInScene(found) ? found : nullptr;
}

void InstructController::getInstructPosNode(float)
{
    // With no step running, the timer ends itself at its next tick.
    if (currentStep.empty()) {
        scheduler().unschedule(this, kPosNodeTimer);
        return;
    }
    // A copy is needed here: getUINode can start another step, and the comparison below must still
    // know the old one.
    const std::string step = currentStep;
    const std::string region = stepValue(step, "region");
    engine::Node* target = getUINode(region);
    if (currentStep != step) {
        // The lookup moved the tutorial on; the new step has placed itself.
        return;
    }
    targetNode = target;
    // The timer is left running on purpose, so the search is repeated at the next tick.
    if (!target) {
        return;
    }
    PopupWindowManager::getInstance()->setPushPopEnabled(false);
    // The offsets belong to one step. Without the reset, the 72 set for "WL_relic" would shift the
    // hole of the steps after it.
    holeOffsetY = 0;
    holeOffsetX = 0;
    createInstructWindow();
    const Parts parts = splitRegion(region);
    // Once the target is found the polling must stop. Further ticks would start the camera move
    // again and push back the callback that ends it.
    scheduler().unschedule(this, kPosNodeTimer);
    // The pause gives the camera time to arrive before the hole is measured. Its timer key is one
    // that cancelStepTimers removes, and that method also gives the held touches back.
    auto afterMove = [this](float pause) { runOnce(kCameraMoveTimer, pause, [this] { dealMoveCallBack(nullptr); }); };
    if (firstIs(parts, "MC") || firstIs(parts, "CAMERA")) {
        // The player must not drag the city or tap through the cover while the camera moves.
        // addInstructWindow(true) gives the city touches back after the pause and lifts the lock
        // on the guide window when it places it.
        setCityTouches(false);
        swallowAllTouches(true);
        coverTransparent();
        if (MainCityScene* city = MainCityScene::current()) {
            // A "CAMERA" region shares this move but has no hole to show: addInstructWindow goes
            // straight to the next step when the pause is over.
            city->moveToBuildHandle(static_cast<int>(numberOf(parts[1])), true, firstIs(parts, "MC"), true);
        }
        afterMove(kCityMoveSeconds);
    } else if (firstIs(parts, "MCO")) {
        if (MainCityScene* city = MainCityScene::current()) {
            city->dealUnMoveScence(false);
            city->moveToSpeBuildAndPlayHandle(static_cast<int>(numberOf(parts[1])), false, false);
        }
        afterMove(kCityMoveSeconds);
    } else if (isWorldPointRegion(region) || region == "WL_markMonster") {
        coverTransparent();
        // No camera call is made in this branch. It holds the world touches for the length of the
        // pause, after which addInstructWindow goes on.
        setWorldTouches(false);
        afterMove(kWorldMoveSeconds);
    } else if (parts.size() == 4 && parts[1] == "MV") {
        setCityTouches(false);
        swallowAllTouches(true);
        coverTransparent();
        if (MainCityScene* city = MainCityScene::current()) {
            // In a four-part region such as "BU_MV_423000_collect" the building is the third part,
            // not the second.
            city->moveToBuildHandle(static_cast<int>(numberOf(parts[2])), true, true, true);
        }
        afterMove(kCityMoveSeconds);
    } else if (cameraMovePending) {
        // The flag comes from checkInstructStep, when a skipped step would have shown the
        // building. It is cleared at once so that only one step makes up for the move.
        cameraMovePending = false;
        setCityTouches(false);
        if (MainCityScene* city = MainCityScene::current()) {
            city->moveToBuildHandle(static_cast<int>(numberOf(parts[1])), true, true, true);
        }
        afterMove(kCityMoveSeconds);
    } else {
        // Nothing moves, so the hole can be measured right away, with scale 1 and no touches to
        // give back.
        addInstructWindow(false);
    }
}

void InstructController::dealMoveCallBack(engine::Node*)
{
    addInstructWindow(true);
}

void InstructController::correctHole(const std::string& region, bool tablet, Hole& hole)
{
    const Parts parts = splitRegion(region);
    // The search ends at the first matching row. A region that no row matches keeps the measured
    // hole.
    for (const HoleCorrection& row : holeCorrections()) {
        if (row.matches(region, parts)) {
            hole.x += row.dx;
            hole.y += row.dy;
            hole.w += row.dw;
            hole.h += row.dh;
            break;
        }
    }
    // Applied after the table: a 200 by 120 target at "WL_wood" is first cut to 110 by 80, and on
    // a tablet further to 80 by 60.
    if (tablet && (region == "WL_wood" || region == "WL_food")) {
        hole.w += kTabletWidthCut;
        hole.h += kTabletHeightCut;
    }
}

InstructController::Hole InstructController::holeFor(const std::string& region, float scale, bool tablet) const
{
    Hole hole;
    const engine::Node* target = targetNode;
    // Without a target in the scene the hole is returned with its default values and no
    // correction.
    if (!target || !target->getParent()) {
        return hole;
    }
    // A node's position is given in the space of its parent, so the parent has to convert it and
    // not the node.
    const engine::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    // The hole is drawn by the guide window and needs its coordinates, which is why the window
    // must be in place before this runs.
    const engine::Vec2 local = m_guideView ? m_guideView->convertToNodeSpaceAR(world) : world;
    const engine::Rect box = target->boundingBox();
    // The position marks the anchor, while the hole starts at the corner of the bounding box. For
    // a 100 by 80 node anchored at its centre, the difference moves the hole by -50 and -40.
    hole.x = local.x + static_cast<float>(holeOffsetX) + (box.origin.x - target->getPosition().x);
    hole.y = local.y + static_cast<float>(holeOffsetY) + (box.origin.y - target->getPosition().y);
    // The content size knows nothing of the city's zoom, so the scale is applied here: a width of
    // 100 at scale 0.8 gives a hole 80 wide.
    hole.w = target->getContentSize().width * scale;
    hole.h = target->getContentSize().height * scale;
    correctHole(region, tablet, hole);
    return hole;
}

void InstructController::addInstructWindow(bool afterCameraMove)
{
    if (!targetNode) {
        return;
    }
    // Only the city after a camera move supplies another scale. In the world and for direct
    // placement the size of the node is used unchanged.
    float scale = 1;
    if (afterCameraMove) {
        if (currentScene() == kCityScene) {
            if (MainCityScene* city = MainCityScene::current()) {
                scale = city->getTouchLayerScaleHandle();
            }
            setCityTouches(true);
        } else if (currentScene() == kWorldScene) {
            setWorldTouches(true);
        }
    }
    const std::string region = stepValue(currentStep, "region");
    if (isWorldPointRegion(region)) {
        // The node found before the pause may no longer be the right one, so it is looked up
        // afresh. If it has gone, the step is replaced by an empty one and nothing is drawn.
        targetNode = getUINode(region);
        moveWorldCamera = true;
        if (!targetNode) {
            setInstruct("");
            return;
        }
        if (region == "WL_relic") {
            holeOffsetY = kWorldRelicOffsetY;
        }
    }
    if (m_guideView && m_guideView->getParent()) {
        // The window is taken off its layer so that it can be added again below, as a node may
        // have only one parent. Passing false keeps its running actions and timers.
        m_guideView->removeFromParentAndCleanup(false);
    }
    if (region == "WL_markMonster") {
        if (GlobalPlatScene* world = GlobalPlatScene::instance(); world && monsterTileIndex > 0) {
            // This step opens the marked tile in place of a cover and returns with the guide
            // window detached. An index of 0 or less opens nothing.
            world->doTilePanelOpen(static_cast<uint32_t>(monsterTileIndex), true);
        }
        return;
    }
    // These steps are already complete: the camera has arrived, or the player is in the scene that
    // the button would lead to. They go on without a hole or arrow.
    if (region.find("CAMERA_") != std::string::npos || (region == "UI_world_back" && currentScene() == kCityScene) ||
        (region == "UI_world_go" && currentScene() == kWorldScene)) {
        next();
        return;
    }
    if (m_guideView) {
        // Position and layer are set before holeFor runs, because its conversion into the window's
        // space depends on both.
        m_guideView->setPosition(engine::Vec2(0, 0));
        swallowAllTouches(false);
        if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kGuideLayerLevel)) {
            layer->addChild(m_guideView);
        }
    }
    const bool tablet = RVDevice::getTargetPlatform() == RVDevice::getTargetPlatformName(RVDevice::kIPad) ||
                        RVUsualMeths::isAdriodPad();
    const Hole hole = holeFor(region, scale, tablet);
    const std::string angle = stepValue(currentStep, "angle");
    if (stepValue(currentStep, "step_type") == "1") {
        // The cover with its hole has to stay until the player acts, so the timer that would open
        // it is stopped.
        scheduler().unschedule(this, "unlock");
        if (GuideWindow* guide = guideWindow()) {
            engine::Rect rect(hole.x, hole.y, hole.w, hole.h);
            guide->minusCover(rect, static_cast<int>(numberOf(angle)));
        }
    }
    // The angle "-1" means that no arrow is drawn. The hole above does not depend on this, so a
    // step can have one without the other.
    if (angle != "-1") {
        if (GuideWindow* guide = guideWindow()) {
            guide->setsArrow(engine::Vec2(hole.x, hole.y), static_cast<int>(hole.w), static_cast<int>(hole.h),
                             static_cast<int>(numberOf(angle)), false);
        }
    }
    // The number after the current one is stored, so step 100 saves "101". This happens as soon as
    // the step is placed, not when the player completes it; steps that returned earlier in this
    // method save nothing here.
    saveInstructStep(std::to_string(engine::String::toLong(currentStep) + 1));
}
