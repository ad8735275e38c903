/*
 * Offers the actions for a tapped city or camp and runs the one the player picks. init shows what
 * the shared world records already hold and asks the server for the owner's uid, which
 * getDetailback stores for the profile and trade windows. updateWindow chooses labels and states
 * from the tile's type and the player's relation to its owner, and runs again on each refresh
 * notice while the panel is on stage. The buttons it fills share one handler, which reads the
 * state of the tapped button and calls the matching method. Actions that may wait for a
 * confirmation carry what they need with them, since the panel can be closed by then.
 */
#include "scene/world/CityTilePanel.h"

#include "controller/scene/PopupWindowManager.h"
#include "view/popup/city/ItemStatusWindow.h"
#include "view/popup/general/GeneralsWindows.h"

#include "scene/world/AddFavoritePosWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/EnemyDataInfo.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/TroopInformationWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"

#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

constexpr float kTipSeconds = 7.0F;
// These are the relation values in the owner's record; relation() adds -1 for an owner without a
// record.
constexpr int kRelationSelf = 0;
constexpr int kRelationAlly = 1;
constexpr int kRelationOther = 2;

void hint(const std::string& key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

// A negative answer from the controller counts as level 0, so callers can compare with a required
// level directly.
int buildingLevel(int type)
{
    return std::max(0, FunctionBuildingController::getInstance()->getMaxLvByBuildingType(type));
}

/// The march of a queue, or null when it is not in sight.
const MarchInfo* queueMarch(const stackInfo& queue)
{
    // The result points into the shared march map. Use it at once and do not keep it, because it
    // dies with the entry.
    const auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(queue.uuid);
    return found == marches.end() ? nullptr : &found->second;
}

} // namespace

bool CityTilePanel::init(const WorldCityInfo& tile)
{
    setTile(tile, true);
    setLargeLayout(m_tile.type == WORLD_CITY_BIG);
    if (!NewBaseTileInfo::init()) {
        return false;
    }
    // A big city can be tapped on a tile other than its main one. The position line then shows the
    // main tile, so the same city reads the same wherever it was tapped; -1 means no main tile is
    // known.
    if (m_tile.type == WORLD_CITY_BIG && m_tilePoint && m_tile.mainIndex != -1) {
        m_tilePoint->setString(positionLine(static_cast<uint32_t>(m_tile.mainIndex)));
    }
    // The window is filled right away and does not wait for the answer. The answer sets the uid
    // and does not rebuild the buttons.
    getDetailFromServer();
    updateWindow(nullptr);
    addToParent();
    PopupGuideControl::getInstance()->check(5, nullptr);
    return true;
}

void CityTilePanel::onEnter()
{
    NewBaseTileInfo::onEnter();
    // Paired with the removal in onExit, so a notice cannot reach a panel that has left the stage.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &CityTilePanel::updateWindow,
                                                                                    kRefreshNotice);
}

void CityTilePanel::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRefreshNotice);
    NewBaseTileInfo::onExit();
}

// Records are keyed by the owner's name, not by uid. The result is null when no record exists, and
// callers must test it; it points into the shared map and should not be kept.
const cityTileInfo* CityTilePanel::owner() const
{
    const auto& owners = WorldNewManager::getInstance()->ownerCityInfos;
    const auto found = owners.find(m_tile.ownerName);
    return found == owners.end() ? nullptr : &found->second;
}

// An unknown owner gives -1, which matches none of the relation constants. In the player's own
// kingdom updateWindow then stops without filling a button.
int CityTilePanel::relation() const
{
    const cityTileInfo* record = owner();
    return record ? record->relation : -1;
}

// The index under which a city is known as a whole, used for the occupant lookup and for trade. If
// tile 1205 is tapped and the main index is 1204, the key is 1204; with a main index of -1 it is
// 1205.
uint32_t CityTilePanel::detailKey() const
{
    return m_tile.mainIndex != -1 ? static_cast<uint32_t>(m_tile.mainIndex) : m_tile.cityIndex;
}

void CityTilePanel::getDetailFromServer()
{
    // Differs from detailKey in one case: a tile that is not a big city is always asked for by its
    // own index, even when it has a main index.
    const uint32_t key = (m_tile.type == WORLD_CITY_BIG && m_tile.mainIndex != -1)
                             ? static_cast<uint32_t>(m_tile.mainIndex)
                             : m_tile.cityIndex;
    WorldNewManager::sendTileDataInfolReq(static_cast<int32_t>(key),
                                          engine::CallFuncO::create(this, &CityTilePanel::getDetailback, nullptr));
}

void CityTilePanel::getDetailback(engine::Ref* object)
{
    const auto* dict = dynamic_cast<const engine::Dictionary*>(object);
    // An answer of another type, or none, leaves the uid as it was.
    if (!dict) {
        return;
    }
    m_ownerUid = dict->valueForKey("uid").getString();
}

bool CityTilePanel::isUnderProtect() const
{
    const cityTileInfo* record = owner();
    // The cast drops the fraction, so protection counts as over during its last second: 1.4 left
    // gives 1 and protects, 0.6 left gives 0 and does not. An owner without a record counts as
    // unprotected.
    return record && static_cast<int>(record->protectTime - WorldNewManager::getTime()) > 0;
}

bool CityTilePanel::isUnderResProtect() const
{
    const cityTileInfo* record = owner();
    // Same reckoning as isUnderProtect, on the separate time for resources. doAttack uses it to
    // ask for a confirmation, not to refuse.
    return record && static_cast<int>(record->resourceProtect - WorldNewManager::getTime()) > 0;
}

bool CityTilePanel::ownProtectionActive() const
{
    // This is the player's own protection, not the target's. Scouting, attacking and rallying ask
    // for a confirmation while it runs.
    return WorldNewManager::getTime() < WorldData::shared()->playerInfo.protectEndTime;
}

AddFavoritePosWindow* CityTilePanel::getFavoritePanel()
{
    // A bookmark is set on the main tile, so it points to the same place whichever part of the
    // city was tapped. A main index of 0 or less falls back to the tapped tile.
    const uint32_t index = m_tile.mainIndex > 0 ? static_cast<uint32_t>(m_tile.mainIndex) : m_tile.cityIndex;
    return AddFavoritePosWindow::create(index, m_tile.ownerName, FavoriteType::Place, false);
}

// Also the observer for the refresh notice, whose object is ignored: everything is read again from
// the shared records. It must therefore be able to run repeatedly on one panel.
void CityTilePanel::updateWindow(engine::Ref* /*object*/)
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // In another kingdom the title is left as it is.
    if (player.isMySelfServer() && m_title) {
        if (m_tile.type == WORLD_CITY_SMALL) {
            m_title->setString(langText("200096"));
            if (!m_tile.ownerName.empty() && m_tile.ownerName != player.name) {
                addNameNode();
            }
        } else {
            // Alliance "ABC" and owner "Mira" give "(ABC)Mira"; without an alliance the name
            // stands alone.
            m_title->setString(m_tile.allianceShortName.empty()
                                   ? m_tile.ownerName
                                   : "(" + m_tile.allianceShortName + ")" + m_tile.ownerName);
        }
    }

    // Clears the arrangement of an earlier run, because the branches below fill differing sets of
    // slots.
    setButtonCount(0, false);
    // The label is for the player; the state is what onClickButtonHandle acts on. Both must be set
    // together.
    auto fill = [this](unsigned slot, const char* key, int state) {
        setButtonName(slot, langText(key));
        setButtonState(slot, state);
    };
    const int rel = relation();
    // Visitors in another kingdom get the profile alone, whatever the relation.
    if (!player.isMySelfServer()) {
        fill(1, "200162", TILE_BTN_STATE::kProfile);
    } else if (m_tile.type == WORLD_CITY_SMALL) {
        if (rel == kRelationSelf) {
            fill(4, "200165", TILE_BTN_STATE::kTroops);
            fill(5, "200166", TILE_BTN_STATE::kRecall);
        } else if (rel == kRelationAlly) {
            fill(1, "200162", TILE_BTN_STATE::kProfile);
        } else if (rel == kRelationOther) {
            // Scouting needs the scout building at kScoutLevel; below it the scout button is left
            // out and the other two keep their slots.
            if (buildingLevel(kScoutBuilding) < kScoutLevel) {
                fill(5, "200162", TILE_BTN_STATE::kProfile);
                fill(4, "200164", TILE_BTN_STATE::kAttack);
            } else {
                fill(1, "200163", TILE_BTN_STATE::kScout);
                fill(5, "200162", TILE_BTN_STATE::kProfile);
                fill(4, "200164", TILE_BTN_STATE::kAttack);
            }
        } else {
            // Leaves before the callbacks are attached, as there is no button to serve.
            return;
        }
    } else if (rel == kRelationSelf) {
        fill(5, "200183", TILE_BTN_STATE::kProfile);
        fill(1, "220180", TILE_BTN_STATE::kItemEffects);
        fill(4, "200168", TILE_BTN_STATE::kEnterCity);
    } else if (rel == kRelationAlly) {
        // Worked out afresh on each run, because doReinforce later reads this member to choose
        // between showing troops and sending them.
        m_ownReinforce = false;
        bool allianceBattle = false;
        const int32_t city = m_tile.mainIndex;
        for (const auto& [qid, queue] : WorldData::shared()->queues) {
            if (queue.type != kStayingQueue && queue.type != kWaitingQueue) {
                continue;
            }
            // A queue whose march is not in the shared map cannot be tied to this city and is
            // passed over.
            const MarchInfo* march = queueMarch(queue);
            if (!march) {
                continue;
            }
            // Staying troops count when the city is their target. A waiting queue counts when the
            // city is either end of its march. The loop does not stop at the first match because
            // it looks for two separate answers.
            if (queue.type == kStayingQueue && march->targetIndex == city) {
                m_ownReinforce = true;
            } else if (queue.type == kWaitingQueue && (march->startIndex == city || march->targetIndex == city)) {
                allianceBattle = true;
            }
        }
        // The label changes when the player already has troops here, but the state stays
        // kReinforce; doReinforce makes the same distinction at the click.
        const char* reinforce = m_ownReinforce ? "200182" : "200169";
        if (allianceBattle) {
            fill(2, "200032", TILE_BTN_STATE::kProfile);
            fill(4, reinforce, TILE_BTN_STATE::kReinforce);
            fill(5, "200180", TILE_BTN_STATE::kAllianceWar);
            fill(3, "200170", TILE_BTN_STATE::kTrade);
        } else {
            fill(5, "200032", TILE_BTN_STATE::kProfile);
            fill(1, reinforce, TILE_BTN_STATE::kReinforce);
            fill(4, "200170", TILE_BTN_STATE::kTrade);
        }
        setButtonEnable(1, false);
    } else if (rel == kRelationOther) {
        const cityTileInfo* record = owner();
        // A rally needs the rally building, membership in an alliance, and a worthy target: either
        // the owner's level reaches the configured minimum or he belongs to an alliance. An owner
        // below that level without an alliance cannot be rallied against, and without a record the
        // alliance name alone decides.
        const bool rally =
            FunctionBuildingController::getInstance()->getBuildingCountByType(kRallyBuilding) > 0 &&
            player.isInUnion() &&
            ((record && record->level >= WorldData::shared()->rallyConfig[4]) || !m_tile.allianceShortName.empty());
        const bool scout = buildingLevel(kScoutBuilding) >= kScoutLevel;
        // With both scouting and rallying available, four buttons fill slots 2 to 5. Otherwise
        // attack and profile take slots 4 and 5, and slot 1 holds whichever of the two is
        // available, or stays empty.
        if (scout && rally) {
            fill(3, "200164", TILE_BTN_STATE::kAttack);
            fill(2, "200162", TILE_BTN_STATE::kProfile);
            fill(5, "200163", TILE_BTN_STATE::kScout);
            fill(4, "200167", TILE_BTN_STATE::kRally);
        } else {
            fill(4, "200164", TILE_BTN_STATE::kAttack);
            fill(5, "200162", TILE_BTN_STATE::kProfile);
            if (rally) {
                fill(1, "200167", TILE_BTN_STATE::kRally);
            } else if (scout) {
                fill(1, "200163", TILE_BTN_STATE::kScout);
            }
        }
    } else {
        return;
    }
    // One handler serves all slots, so moving an action to another slot needs no change here; the
    // state set by fill decides what happens.
    for (unsigned slot = 1; slot <= kSlotCount; ++slot) {
        setButtonCallback(slot, &CityTilePanel::onClickButtonHandle);
    }
}

// A case that breaks goes on to closeThis at the end. A case that returns skips it: doRecall and
// doRally decide for themselves whether to close, and entering the city leaves the map.
void CityTilePanel::onClickButtonHandle(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    const int state = getButtonState(sender);
    switch (state) {
    case TILE_BTN_STATE::kProfile:
    case TILE_BTN_STATE::kScout:
    case TILE_BTN_STATE::kAttack:
    case TILE_BTN_STATE::kRally:
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        break;
    default:
        break;
    }
    switch (state) {
    case TILE_BTN_STATE::kProfile:
        // The uid comes from the server's answer, so it is not yet filled in if the player taps
        // before getDetailback has run.
        GeneralsWindows::create(m_ownerUid);
        break;
    case TILE_BTN_STATE::kScout:
        doScout();
        break;
    case TILE_BTN_STATE::kAttack:
        doAttack();
        break;
    case TILE_BTN_STATE::kTroops:
        updateTroopInfo();
        break;
    case TILE_BTN_STATE::kRecall:
        doRecall();
        return;
    case TILE_BTN_STATE::kRally:
        doRally();
        return;
    case TILE_BTN_STATE::kEnterCity:
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->onGlobalLeave();
        }
        return;
    case TILE_BTN_STATE::kReinforce:
        doReinforce();
        break;
    case TILE_BTN_STATE::kTrade: {
        const cityTileInfo* record = owner();
        // An owner without a record is passed on with level 0.
        UnionManager::getInstance()->openUnionTradeWindow(m_ownerUid, record ? record->level : 0,
                                                          static_cast<int32_t>(detailKey()), m_tile.ownerName);
        break;
    }
    case TILE_BTN_STATE::kAllianceWar:
        PopupWindowManager::getInstance()->addPopupInView(UnionWarPopupWindow::create(), true, false, false);
        break;
    case TILE_BTN_STATE::kItemEffects:
        if (ItemStatusWindow* window = ItemStatusWindow::create()) {
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        }
        break;
    default:
        break;
    }
    closeThis();
}

void CityTilePanel::doScout()
{
    if (isUnderProtect()) {
        hint("200091");
        return;
    }
    // The step keeps only the tile index: the panel may be gone when the player confirms.
    const uint32_t index = m_tile.cityIndex;
    auto scout = [index]() {
        if (!GlobalPlatScene::instance()) {
            return;
        }
        WorldNewManager* world = WorldNewManager::getInstance();
        // The tile is looked up again when the step runs, since a confirmation may come much
        // later; if its record has gone by then, nothing opens.
        const auto found = world->tileRecords.find(index);
        if (found == world->tileRecords.end()) {
            return;
        }
        ScoutPanel* panel = ScoutPanel::create(found->second);
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->addWindowPanel(panel);
        }
    };
    // A refusal because of the target's protection comes first, so the player is not asked about
    // his own protection for a scout that cannot go.
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), scout, 0);
    } else {
        scout();
    }
}

void CityTilePanel::doAttack()
{
    // The owner's protection covers his city but not a small tile such as a camp, which can be
    // attacked all the same.
    if (isUnderProtect() && m_tile.type != WORLD_CITY_SMALL) {
        hint("200091");
        return;
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    // The mark is 0 for an unowned tile, 1 for an unowned tile that an outbound march is heading
    // for, and 2 for an owned one. It is shared state and is set before any question is shown, so
    // it remains set if the player declines.
    if (m_tile.ownerName.empty()) {
        world->marchTargetMark = 0;
        for (const auto& [id, march] : world->marches) {
            if (march.state == march_state::kOutbound && march.targetIndex == static_cast<int32_t>(m_tile.cityIndex)) {
                world->marchTargetMark = 1;
                break;
            }
        }
    } else {
        world->marchTargetMark = 2;
    }
    // The step reads m_tile through openBattlePanel, and the click handler closes this panel right
    // after doAttack returns. The reference keeps the panel alive until the confirmation is
    // answered.
    engine::RefPtr<CityTilePanel> self(this);
    auto attack = [self]() { self->openBattlePanel(); };
    // At most one question is asked. The player's own protection goes first, and the target's
    // resource protection is mentioned when the player has none.
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), attack, 0);
    } else if (isUnderResProtect()) {
        YesNoPanel::showPanel(langText("103764"), attack, 0);
    } else {
        attack();
    }
}

void CityTilePanel::openBattlePanel()
{
    // A small tile is attacked with an encamp march; for other types -1 is passed as the kind.
    const int32_t kind = m_tile.type == WORLD_CITY_SMALL ? MarchType::Encamp : -1;
    WorldNewManager::getInstance()->openParadeDeploy(m_tile.cityIndex, 1, 0, kind, -1, "", 0);
}

void CityTilePanel::doRecall()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const auto found = world->tileOccupants.find(detailKey());
    // With no march recorded on the tile there is nothing to call back, and the panel stays open.
    if (found == world->tileOccupants.end() || found->second.empty()) {
        return;
    }
    // Copied out of the shared map, so the id stays valid if the entry goes while the recall is
    // handled.
    const std::string marchId = found->second;
    if (m_tile.type == WORLD_CITY_SMALL) {
        auto& enemies = EnemysDataController::getInstance()->enemies;
        // Drops the warnings about plain and rally marches that are heading for this tile, as the
        // camp is being given up. Warnings of other types stay, and so do those whose march is not
        // in the shared map.
        std::erase_if(enemies, [&](const EnemyDataInfo& enemy) {
            if (enemy.type != MarchType::Plain && enemy.type != MarchType::Rally) {
                return false;
            }
            const auto march = world->marches.find(enemy.uid);
            return march != world->marches.end() && march->second.targetIndex == static_cast<int32_t>(m_tile.cityIndex);
        });
    }
    // doAfterMarchCancel takes its input as a dictionary and finds the march under the key
    // "marchId".
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(marchId), "marchId");
    GlobalPlatScene::doAfterMarchCancel(dict);
    closeThis();
}

void CityTilePanel::doRally()
{
    // Protection and a missing alliance close the panel along with the tip. The check for a
    // running rally further down leaves it open, so another action can still be chosen.
    if (isUnderProtect()) {
        hint("200091");
        closeThis();
        return;
    }
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        hint("230126");
        closeThis();
        return;
    }
    for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
        // A player may have one rally at a time. Own marches with an empty id or the id "0" are
        // not counted as running.
        if (march.ownerType == MarchInfo::kOwnMarch && !march.uuid.empty() && march.uuid != "0" &&
            march.marchType == MarchType::Rally) {
            hint("230125");
            return;
        }
    }
    const int32_t index = static_cast<int32_t>(m_tile.cityIndex);
    // The panel closes inside the step, after the rally window has opened, and not when the
    // question appears. The reference keeps it alive until then.
    engine::RefPtr<CityTilePanel> self(this);
    auto rally = [index, self]() {
        UnionManager::getInstance()->openUnionMassWindow(index);
        self->closeThis();
    };
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), rally, 0);
    } else {
        rally();
    }
}

void CityTilePanel::doReinforce()
{
    // Troops already standing here are shown instead of sending more. Otherwise the reinforcement
    // building is needed, and without it a tip is all that happens.
    if (m_ownReinforce) {
        updateTroopInfo();
    } else if (FunctionBuildingController::getInstance()->getBuildingCountByType(kReinforceBuilding) > 0) {
        UnionManager::getInstance()->openYuanYunWindow(static_cast<int32_t>(m_tile.cityIndex));
    } else {
        hint("230510");
    }
}

// Serves both the troops button and a reinforcement already in place. The occupant is looked up by
// the main tile, so tapping any part of a big city finds the same march; with no occupant, no
// window opens.
void CityTilePanel::updateTroopInfo()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const auto found = world->tileOccupants.find(detailKey());
    if (found == world->tileOccupants.end() || found->second.empty()) {
        return;
    }
    TroopInformationWindow* window = TroopInformationWindow::create(found->second, false, 0);
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->addWindowPanel(window);
    }
}
