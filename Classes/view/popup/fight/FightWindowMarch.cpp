// The march dispatch window's quick selection and its march button: the range, commander and free-mine checks,
// then the hand-over to the challenge controller or the world scene, or the world request sent by the window.
#include "view/popup/fight/FightWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/city/ForcesController.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/UnionTeamDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"
#include "view/popup/fight/SoldierCell.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cmath>

namespace {

constexpr const char* kMarchBackNotice = "BATTLE_VIEW_MARCH_BACK";
/// A free mine's amount is rounded up by this much before the quick selection stops at it.
constexpr int32_t kResourceMargin = 3;
/// Tile types at which a second march to a free mine is questioned.
constexpr int32_t kTileOccupiable = 2;
/// "world_march" "k2": the farthest a march may go, in tiles.
constexpr size_t kMarchRangeValue = 1;
constexpr engine::Color3B kTooFarColour{255, 0, 0};
constexpr float kTooFarSeconds = 0.5F;

// These two kinds leave onClickMarchBtn through ChallengeControl, so they never reach the range,
// commander and mine checks or march().
bool isChallenge(int32_t kind)
{
    return kind == fight_march::kChallengeLine || kind == fight_march::kChallengeStage;
}

void guideStep(const char* text)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(text));
}

/// The number at the start of a text; 0 when there is none.
int32_t leadingNumber(const std::string& text)
{
    // Parsing stops at the first character that is not a digit, so "107x" gives 107. The number
    // has to fit an int, because atoi reports no overflow.
    return static_cast<int32_t>(std::atoi(text.c_str()));
}

/// The selected counts as (kind, count) pairs, in the dictionary's order.
std::vector<std::pair<int32_t, int32_t>> troopsOf(const engine::Dictionary* chosen)
{
    std::vector<std::pair<int32_t, int32_t>> troops;
    // An entry is keyed either by text or by number; an empty text key means the number is the
    // real one. A value that is not an Integer still yields a pair, with count 0.
    for (const engine::Dictionary::Entry& entry : *chosen) {
        const auto* count = dynamic_cast<const engine::Integer*>(entry.value.get());
        const std::string key = entry.key.empty() ? std::to_string(entry.intKey) : entry.key;
        troops.emplace_back(leadingNumber(key), count ? count->getValue() : 0);
    }
    return troops;
}

} // namespace

// --- quick selection ---------------------------------------------------------------------------------------------

void FightWindow::onClickQuickBtn()
{
    if (m_soldierList.empty()) {
        return;
    }
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    // The button is a toggle driven by the carried load, cut to a whole number: a load of 0.8
    // still counts as nothing selected and leads to selectAll.
    if (static_cast<int32_t>(troops->troopsLoad) != 0) {
        unselectAll();
    } else {
        selectAll();
    }
    troops->changeTroopsArrayTime();
    refreshRows();
}

void FightWindow::unselectAll()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    for (const std::string& id : m_soldierList) {
        troops->refreshTmpTroopsWarData(id, 0, id);
    }
}

// Fills the march greedily in list order: each kind gives as many soldiers as it has until the
// capacity, or the mine's remaining amount, is used up. The loop reads troopsLoad back after each
// refreshTmpTroopsWarData call, so it relies on that call keeping the load current.
void FightWindow::selectAll()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    int32_t capacity = troops->getMaxTroopsSoiler();
    // These two kinds also have a limit set by the target, and march() refuses anything above it.
    // With a march size of 5000 and a limit of 3000, the selection stops at 3000.
    if (m_marchType == fight_march::kJoinRally || m_marchType == fight_march::kReinforce) {
        capacity = std::min(capacity, m_troopLimit);
    }
    // Start from zero: the loop below can stop early, and the kinds it does not reach would
    // otherwise keep old counts. Old soldiers would also count in the load and make the mine's
    // share come out too small.
    for (const std::string& id : m_soldierList) {
        troops->refreshTmpTroopsWarData(id, 0, id);
    }

    // A free mine that no march is heading for: stop once the march carries what it still holds.
    bool resourceLimit = false;
    // weight is the load one unit of the resource takes up, and room is the number of units to
    // carry, so room * weight is the load that empties the mine.
    double weight = 0;
    double room = 0;
    if (const WorldCityInfo* tile = targetTile();
        tile && tile->type == kTileResource && tile->resourceKind != kSilver) {
        const auto& marches = WorldNewManager::getInstance()->marches;
        // A march to this tile in any state lifts the limit, whereas checkCanMarch looks at
        // outbound marches only.
        const bool targeted = std::any_of(marches.begin(), marches.end(), [&](const auto& entry) {
            return entry.second.targetIndex == static_cast<int32_t>(m_targetIndex);
        });
        weight = static_cast<double>(RVUsualMeths::getResLoadByType(tile->resourceKind));
        room = static_cast<double>(tile->resourceAmount) + kResourceMargin;
        // A carry weight of 0 would make every soldier carry without end; such a mine limits nothing.
        resourceLimit = !targeted && weight > 0;
    }

    const auto& kinds = WorldData::shared()->soldierKinds;
    const bool withCommanders = !troops->commandersToSend.empty();
    int64_t taken = 0;
    for (const std::string& id : m_soldierList) {
        int64_t n = troops->openFreeTroops[id];
        // Cut the last kind to what still fits: with capacity 1000, 800 taken and 300 available, n
        // becomes 200.
        if (taken + n >= capacity) {
            n = capacity - taken;
        }
        if (resourceLimit) {
            const auto kind = kinds.find(id);
            // A kind missing from the configuration carries 0 here, which skips the mine limit for
            // it; only the capacity then bounds its count.
            const double each =
                kind == kinds.end() ? 0 : ForcesController::getInstance()->getLoader(kind->second, withCommanders, 1);
            const double load = troops->troopsLoad;
            // Compare in whole resource units, counting what earlier kinds already carry. With
            // room 1003, weight 2, each 10, load 0 and n 300, the full count would carry 1500
            // units, so need is ceil(2006 / 10) = 201 soldiers.
            if (each > 0 && room < std::floor(std::floor(load + static_cast<double>(n) * each) / weight)) {
                const auto need = static_cast<int64_t>(std::ceil((room * weight - load) / each));
                n = std::min(n, std::max<int64_t>(need, 0));
            }
        }
        // A negative capacity makes n negative above; it must not reach the troop counts.
        n = std::max<int64_t>(n, 0);
        troops->refreshTmpTroopsWarData(id, static_cast<int32_t>(n), id);
        if (taken + n >= capacity) {
            break;
        }
        // Strictly less, so a load of exactly room * weight does not stop the loop; the next kinds
        // that would pass the room then get a need of 0. In the example above, 201 soldiers carry
        // 2010, which is more than 2006, and the loop ends.
        if (resourceLimit && room * weight < std::floor(troops->troopsLoad)) {
            break;
        }
        taken += n;
    }
    guideStep("ED_quick");
}

// --- the march button --------------------------------------------------------------------------------------------

void FightWindow::onClickMarchBtn()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    // A challenge has no world tile to check. The army goes to the controller as pairs, and the
    // window goes back at once without waiting for a reply.
    if (isChallenge(m_marchType)) {
        engine::Dictionary* chosen = troops->saveWarTroops();
        if (chosen->count() == 0) {
            YesNoPanel::showYesPanel(langText("200262"));
            return;
        }
        const auto army = troopsOf(chosen);
        if (m_marchType == fight_march::kChallengeLine) {
            ChallengeControl::getInstance()->sendMsgForMoreArmy(army);
        } else {
            ChallengeControl::getInstance()->sendMsgForFight(army);
        }
        guideStep("ED_attack");
        PopupWindowManager::getInstance()->goBackPopupView();
        return;
    }

    WorldNewManager* world = WorldNewManager::getInstance();
    const engine::Vec2 target = WorldNewManager::getCityPosByCityIndex(targetGrid());
    const double distance = WorldNewManager::getHandleDistanceHandle(world->selfPoint, target, false, false, false);
    // Kept in a member so that isTooFar() reports the result of the last press. A distance equal
    // to the limit is still allowed.
    m_tooFar = distance > WorldData::shared()->worldConfig.marchValues[kMarchRangeValue];
    if (m_tooFar) {
        RVUsualMeths::flyTips(langText("200304"), kTooFarColour, kTooFarSeconds);
        return;
    }
    // The panel gets march() and notice() as callbacks, so this press ends here and the march goes
    // on only from the panel. The flag lives in the manager, so a change made by notice() outlasts
    // this window.
    if (troops->isHaveTroopsDefHeroInWarHandle() && troops->warnDefenceCommander) {
        YesNoPanel::showPanel(langText("102193"), engine::CallFunc::create(this, &FightWindow::march), 0, false,
                              nullptr, engine::CallFunc::create(this, &FightWindow::notice), "", "");
        return;
    }
    const int32_t type = targetTileType();
    if (type == kTileResource || type == kTileBlank || type == kTileOccupiable) {
        // The argument is ignored by checkCanMarch; an empty dictionary merely satisfies its
        // callback signature.
        checkCanMarch(engine::Dictionary::create());
    } else {
        march();
    }
}

// Asks before sending a second march to an ownerless resource tile that an outbound march is
// already heading for. Every other case, including a tile that is not in the cache, goes straight
// on to march().
void FightWindow::checkCanMarch(engine::Ref* /*object*/)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    const WorldCityInfo* tile = targetTile();
    if (tile && tile->type == kTileResource && tile->ownerName.empty()) {
        const auto& marches = WorldNewManager::getInstance()->marches;
        const bool outbound = std::any_of(marches.begin(), marches.end(), [&](const auto& entry) {
            return entry.second.state == march_state::kOutbound &&
                   entry.second.targetIndex == static_cast<int32_t>(m_targetIndex);
        });
        if (outbound) {
            // One callback sends the march, the other closes this window; nothing is sent until
            // the player answers.
            YesNoPanel::marchAlertPanelShow(langText("200259"), engine::CallFunc::create(this, &FightWindow::march),
                                            engine::CallFunc::create([this] { dealRemoveSelf(); }));
            return;
        }
    }
    march();
}

// Flips the flag rather than setting it, so a second call restores the warning.
void FightWindow::notice()
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    troops->warnDefenceCommander = !troops->warnDefenceCommander;
}

// The last step for every world march, called directly or from a panel's callback. It packs the
// selection, enforces the troop limit, then either hands over to the world scene or calls
// sendDirect().
void FightWindow::march()
{
    guideStep("ED_attack");
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    engine::Dictionary* chosen = troops->saveWarTroops();
    if (chosen->count() == 0) {
        YesNoPanel::showYesPanel(langText("200262"));
        return;
    }
    engine::Dictionary* deploy = engine::Dictionary::create();
    deploy->setObject(chosen, "soldier");
    deploy->setObject(engine::Integer::create(static_cast<int>(m_targetIndex)), "targetIndex");
    deploy->setObject(engine::Integer::create(static_cast<int>(m_haveOwner)), "haveOwner");
    deploy->setObject(engine::Array::create(), "generals");
    // What goes in here depends on the kind: the wait time index when starting a rally, the target
    // march's id when joining one, and nothing otherwise.
    std::string extra;
    const RegionalController* texts = RegionalController::shared();
    if (m_marchType == fight_march::kStartRally) {
        extra = std::to_string(m_waitTimeIdx);
    } else if (m_marchType == fight_march::kJoinRally) {
        extra = m_targetMarchId;
        // selectAll already respects this limit, but counts can also be set by other means. A
        // total equal to the limit passes; one soldier more is refused.
        if (m_troopLimit < troops->warTroopsTotal) {
            YesNoPanel::showYesPanel(texts->getLangForKey1("115194", std::to_string(m_troopLimit)));
            return;
        }
    } else if (m_marchType == fight_march::kReinforce && m_troopLimit < troops->warTroopsTotal) {
        YesNoPanel::showYesPanel(texts->getLangForKey1("115166", std::to_string(m_troopLimit)));
        return;
    }

    SoundNewManager::sharedSound()->playEffects("w_march");
    // Disabled only after all the refusals above, so the player can correct the selection and
    // press again, while a march under way cannot be sent twice from this button.
    if (m_marchBtn) {
        m_marchBtn->setEnabled(false);
    }
    // Starting a rally is excluded even in the world scene, because callSuccess needs the reply to
    // open the new team's window.
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld &&
        m_marchType != fight_march::kStartRally) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->doAfterMarchDeploy(deploy, m_marchType, extra, m_targetKind);
        }
        PopupWindowManager::getInstance()->removeAllPopupView();
        return;
    }
    if (m_marchType == fight_march::kPlain) {
        // Outside the world scene a plain attack has no dispatcher; the window stays as it is.
        return;
    }
    sendDirect();
}

// Reached when starting a rally from any scene, and for the other kinds except a plain march when
// outside the world scene.
void FightWindow::sendDirect()
{
    DceWorldOpt request;
    request.set_type(WorldOp::SendMarch);
    request.set_gridid(static_cast<int32_t>(targetGrid()));
    ExMarchUse* use = request.mutable_marchuse();
    use->set_marchtype(m_marchType);
    use->set_waittimeidx(m_waitTimeIdx);
    // An empty id, as for a march that joins nothing, becomes 0.
    use->set_tarmarchid(leadingNumber(m_targetMarchId));
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    for (const auto& [id, count] : troops->warTroops) {
        if (count > 0) {
            ExMarchArmy* army = use->add_army();
            army->set_armyid(leadingNumber(id));
            army->set_count(count);
        }
    }
    // The flag and the observer are set before the request goes out, so that no reply can arrive
    // unobserved.
    m_awaitingReply = true;
    watchMarchReply(true);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void FightWindow::watchMarchReply(bool watching)
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Removing first keeps repeated calls from registering this window twice, which would run
    // callSuccess twice for one reply.
    bus->removeObserver(this, kMarchBackNotice);
    if (watching) {
        bus->addObserver(this, &FightWindow::callSuccess, kMarchBackNotice);
    }
}

// Runs once per request, since it stops watching before anything else. Starting a rally ends in
// the team's detail window; every other kind ends in the world scene.
void FightWindow::callSuccess(engine::Ref* object)
{
    m_awaitingReply = false;
    watchMarchReply(false);
    const int32_t kind = m_marchType;
    engine::Dictionary* team = nullptr;
    if (kind == fight_march::kStartRally) {
        // team stays null when the reply is not a dictionary; the windows are then closed and no
        // detail window opens.
        if (auto* reply = dynamic_cast<engine::Dictionary*>(object)) {
            team = RVUsualMeths::dynamciCaseDict(reply->objectForKey("allianceBattleTeam"));
        }
    }
    // Closing every window releases this one; nothing of it is read after.
    engine::RefPtr<FightWindow> keep(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    if (kind != fight_march::kStartRally) {
        SceneNewManager::getInstance()->gotoSceneById(scene_id::kWorld, false, true, -1);
        return;
    }
    if (team) {
        UnionTeamDataInfo* rally = UnionTeamDataInfo::create();
        rally->analysisInfo(team);
        PopupWindowManager::getInstance()->addPopupInView(UnionWarDetailPopupWindow::create(rally, true), true, false,
                                                          false);
    }
}
