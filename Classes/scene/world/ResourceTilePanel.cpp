/*
 * Runs the panel for a resource tile on the world map: it shows what is left in the tile and
 * offers buttons that depend on who holds it. init seeds the gathering figures from the player's
 * own march and asks the server for details, which getDetailback writes into m_tile before
 * updateWindow rebuilds the buttons. Meanwhile update counts the remaining amount down and asks
 * again when ownership changes or the gatherer's limit is reached. m_waitingDetail pauses update
 * while such a request is pending. A button click is dispatched by the state code that
 * updateWindow stored on the button, and normally ends by closing the panel.
 */
#include "scene/world/ResourceTilePanel.h"

#include "view/popup/general/GeneralsWindows.h"

#include "scene/world/AddFavoritePosWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/WorldConstants.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ResourceTileInfoWindow.h"
#include "scene/world/ScoutPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/TipsWithPicWindow.h"

#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace {

// Shared by updateWindow, which puts it on the button of a free tile, and getNodeByType, which
// finds the button by this text. Both must use the same id or the lookup fails.
constexpr const char* kGatherCaption = "200301";
/// The tips pages of the resource kinds 0 to 5; kind 4 has none.
constexpr std::array<const char*, 6> kTipsKinds = {"Wood", "Food", "Iron", "Stone", "", "Gold"};

// The scene id alone is not enough: the world scene must also be marked active before the panel
// touches its marches or map.
bool worldShown()
{
    return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld &&
           WorldNewManager::getInstance()->sceneActive;
}

// At the very second the protection ends it no longer counts as active, so the player is not asked
// to confirm.
bool ownProtectionActive()
{
    return WorldNewManager::getTime() < WorldData::shared()->playerInfo.protectEndTime;
}

} // namespace

bool ResourceTilePanel::init(const WorldCityInfo& tile)
{
    setTile(tile, false);
    if (!NewBaseTileInfo::init()) {
        return false;
    }
    getDetailFromServer();
    WorldNewManager* world = WorldNewManager::getInstance();
    // Takes the first march that is both the player's and aimed at this tile; marches of others to
    // the same tile are passed over.
    const MarchInfo* own = nullptr;
    for (const auto& [id, march] : world->marches) {
        if (march.ownerType == MarchInfo::kOwnMarch && march.targetIndex == static_cast<int32_t>(m_tile.cityIndex)) {
            own = &march;
            break;
        }
    }
    // The player's own march gives usable figures before the server answers. For other tiles load,
    // speed and start time are zeroed until getDetailback fills them.
    if (own) {
        m_tile.gatherLoad = own->gatherAmount;
        m_tile.gatherSpeed = own->gatherSpeed;
        m_tile.gatherStartTime = own->digStartTime;
        m_tile.gatherCollected = own->collected;
        m_tile.gatherSpeedChangeTime = own->speedChangeTime;
    } else {
        m_tile.gatherLoad = 0;
        m_tile.gatherSpeed = 0;
        m_tile.gatherStartTime = 0;
    }
    // Zero stands for an amount not known yet: updateWindow leaves the title blank for it, and
    // update does not take it for a reached limit. The real value arrives as "tq".
    m_tile.resourceAmount = 0;
    const std::string& self = WorldData::shared()->playerInfo.name;
    // The name is added for a foreign owner, not for a free tile or the player's own.
    if (!m_tile.ownerName.empty() && m_tile.ownerName != self) {
        addNameNode();
    }
    if (m_title && m_tile.resourceKind >= 0 &&
        static_cast<size_t>(m_tile.resourceKind) < RESOURCE_TILE_NAME_IDS.size()) {
        m_title->setString(
            fmt::format("{} {} ", m_tile.level, langText(std::string(RESOURCE_TILE_NAME_IDS[m_tile.resourceKind]))));
    }
    // Needs the tile figures set above, and records m_resState, against which update compares from
    // its first run.
    updateWindow();
    m_waitingDetail = false;
    addToParent();
    return true;
}

void ResourceTilePanel::onEnter()
{
    NewBaseTileInfo::onEnter();
    scheduleUpdate();
}

void ResourceTilePanel::onExit()
{
    unscheduleUpdate();
    unscheduleAllSelectors();
    NewBaseTileInfo::onExit();
}

AddFavoritePosWindow* ResourceTilePanel::getFavoritePanel()
{
    return AddFavoritePosWindow::create(m_tile.cityIndex, m_title ? m_title->getString() : std::string(),
                                        FavoriteType::Place, false);
}

// The flag goes up before the request is sent and comes down in getDetailback, so update does not
// send a new request each frame while one is pending.
void ResourceTilePanel::getDetailFromServer()
{
    m_waitingDetail = true;
    WorldNewManager::sendTileDataInfolReq(static_cast<int32_t>(m_tile.cityIndex),
                                          engine::CallFuncO::create(this, &ResourceTilePanel::getDetailback, nullptr));
}

// The owner's name is looked up in ownerCityInfos and the relation found there decides the state.
// An empty name, an owner without an entry and an unknown relation all count as free, so a free
// state does not prove that the owner name is empty.
RES_TILE_STATE ResourceTilePanel::getResState() const
{
    if (m_tile.ownerName.empty()) {
        return RES_TILE_FREE;
    }
    const auto& owners = WorldNewManager::getInstance()->ownerCityInfos;
    const auto found = owners.find(m_tile.ownerName);
    if (found == owners.end()) {
        return RES_TILE_FREE;
    }
    switch (found->second.relation) {
    case 0:
        return RES_TILE_OWN;
    case 1:
        return RES_TILE_ALLY;
    case 2:
        return RES_TILE_OTHER;
    default:
        return RES_TILE_FREE;
    }
}

// With a known speed change, the amount is what was collected until then plus the current speed
// since; otherwise it runs from the start time. The half second applies to the second case alone:
// speed 2 over 30 seconds gives 60, or 61 with it. The load is not applied here, so update does
// the capping. A negative result becomes 0 before the unsigned conversion, which it would not
// survive.
unsigned ResourceTilePanel::gathered(bool halfSecond) const
{
    if (getResState() == RES_TILE_FREE) {
        return 0;
    }
    const double now = std::trunc(WorldNewManager::getTime());
    double amount = 0;
    if (m_tile.gatherSpeedChangeTime != 0) {
        amount = m_tile.gatherCollected + m_tile.gatherSpeed * (now - m_tile.gatherSpeedChangeTime);
    } else {
        amount = m_tile.gatherSpeed * (now - m_tile.gatherStartTime + (halfSecond ? 0.5 : 0.0));
    }
    return amount > 0 ? static_cast<unsigned>(amount) : 0U;
}

// What is left is the server's total minus what the current gatherer has dug so far: 800 with 160
// gathered shows 640.
std::string ResourceTilePanel::amountText(bool halfSecond) const
{
    return RVUsualMeths::getResString(m_tile.resourceAmount - static_cast<int>(gathered(halfSecond)));
}

void ResourceTilePanel::updateWindow()
{
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(m_tile.resourceKind))) {
            RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(kIconSize), false);
            m_iconNode->addChild(icon);
        }
    }
    // Stored as the state the buttons are built for. update compares it with a fresh getResState
    // to notice a change of owner.
    m_resState = getResState();
    if (m_title) {
        m_title->setString(m_tile.resourceAmount == 0 ? std::string() : amountText(false));
    }
    // The caption and the state code are set together, because the click handler goes by the code
    // and getNodeByType by the caption.
    auto fill = [this](unsigned slot, const char* key, int state) {
        setButtonName(slot, langText(key));
        setButtonState(slot, state);
    };
    // The slots depend on the number of buttons: a single one uses slot 1, two use 4 and 5, three
    // use 1, 4 and 5. The count passed to setButtonCount and the slots filled must match. Away
    // from the player's own server there is one button, for details or the profile, with no
    // gathering, scouting or attacking.
    if (WorldData::shared()->playerInfo.isMySelfServer()) {
        switch (m_resState) {
        case RES_TILE_FREE:
            setButtonCount(1, true);
            fill(1, kGatherCaption, TILE_BTN_STATE::kOccupy);
            break;
        case RES_TILE_OWN:
            setButtonCount(2, true);
            fill(4, "200166", TILE_BTN_STATE::kRecall);
            fill(5, "200171", TILE_BTN_STATE::kDetails);
            break;
        case RES_TILE_ALLY:
            setButtonCount(1, true);
            fill(1, "200162", TILE_BTN_STATE::kProfile);
            break;
        case RES_TILE_OTHER:
            setButtonCount(3, true);
            fill(1, "200163", TILE_BTN_STATE::kScout);
            fill(4, "200164", TILE_BTN_STATE::kAttack);
            fill(5, "200162", TILE_BTN_STATE::kProfile);
            break;
        }
    } else {
        setButtonCount(1, true);
        if (m_resState == RES_TILE_FREE) {
            fill(1, "200171", TILE_BTN_STATE::kDetails);
        } else {
            fill(1, "200183", TILE_BTN_STATE::kProfile);
        }
    }
    // Every slot gets the same handler, since the slots in use change with the state; the handler
    // tells them apart by their state codes.
    for (unsigned slot = 1; slot <= kSlotCount; ++slot) {
        setButtonCallback(slot, &ResourceTilePanel::onClickButtonHandle);
    }
}

void ResourceTilePanel::update(float /*dt*/)
{
    // Nothing is updated while a reply is pending, outside the active world scene or after the
    // panel has left its parent.
    if (m_waitingDetail || !worldShown() || !getParent()) {
        return;
    }
    bool fresh = false;
    const RES_TILE_STATE now = getResState();
    if (now != m_resState) {
        // The player's troops have left the tile, so the recall and details buttons no longer
        // apply and the panel closes instead of reloading. Other changes of state ask the server
        // for new details.
        if (m_resState == RES_TILE_OWN && now == RES_TILE_FREE) {
            closeThis();
            return;
        }
        fresh = true;
    }
    if (m_resState != RES_TILE_FREE) {
        unsigned g = gathered(true);
        // The gatherer can take no more than the load, nor more than the tile holds. With a load
        // of 500, an amount of 800 and 520 computed, the value is cut to 500, the title shows 300
        // and new details are requested.
        const int cap = std::min(m_tile.gatherLoad, m_tile.resourceAmount);
        // Compared as signed 64-bit values, so a negative cap is not turned into a huge unsigned
        // number. An amount of 0 is excluded because the details have not arrived yet.
        if (static_cast<int64_t>(g) >= cap && m_tile.resourceAmount != 0) {
            g = static_cast<unsigned>(std::max(cap, 0));
            fresh = true;
        }
        if (m_title) {
            m_title->setString(RVUsualMeths::getResString(m_tile.resourceAmount - static_cast<int>(g)));
        }
    }
    if (fresh) {
        getDetailFromServer();
    }
}

void ResourceTilePanel::getDetailback(engine::Ref* object)
{
    // Cleared before the checks, so that even an empty or unusable reply lets update run and ask
    // again.
    m_waitingDetail = false;
    const auto* dict = dynamic_cast<const engine::Dictionary*>(object);
    if (!worldShown() || !dict || dict->count() == 0 || !getParent()) {
        return;
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    const std::string uid = dict_read::text(dict, "uid");
    // An empty uid means that nobody is gathering. A march still recorded for this tile is then
    // stale and is dropped, provided the scene can place it; clearing the owner name makes
    // getResState report a free tile.
    if (uid.empty()) {
        for (auto it = world->marches.begin(); it != world->marches.end(); ++it) {
            if (it->second.targetIndex != static_cast<int32_t>(m_tile.cityIndex)) {
                continue;
            }
            GlobalPlatScene* scene = GlobalPlatScene::instance();
            if (scene && scene->getMarchInfoPoint(it->second).x != -1) {
                // The display is removed first because the call reads the map entry that the next
                // line destroys. Erasing also invalidates the iterator, so the loop must be left
                // right after it.
                scene->removeMarchDisplay(it->second);
                world->marches.erase(it);
            }
            break;
        }
        m_tile.ownerName.clear();
    } else {
        m_gathererUid = uid;
        // Without "q" the gathering figures stay as they were. "spd" is a scaled number and is
        // divided back to units per second, the form gathered expects.
        if (dict_read::has(dict, "q")) {
            m_tile.gatherLoad = dict_read::integer(dict, "q");
            m_tile.gatherSpeed =
                static_cast<float>(dict_read::number(dict, "spd")) / static_cast<float>(MarchInfo::kGatherSpeedScale);
            m_tile.gatherStartTime = dict_read::integer(dict, "sdt");
            m_tile.gatherCollected = dict_read::integer(dict, "collected");
            m_tile.gatherSpeedChangeTime = dict_read::number(dict, "changeCollectSpdTime");
        }
    }
    if (dict_read::has(dict, "tq")) {
        m_tile.resourceAmount = dict_read::integer(dict, "tq");
        // An exhausted tile has nothing left to offer: the map is told to update and the panel
        // closes, so the buttons are not rebuilt.
        if (m_tile.resourceAmount == 0) {
            if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && scene->getTileMap()) {
                scene->getTileMap()->updateDynamicMap(engine::Vec2(-1, -1));
            }
            closeThis();
            return;
        }
    }
    if (m_title) {
        m_title->setString(amountText(false));
    }
    updateWindow();
}

// The key is ignored. The gather button is recognised by its visible caption, compared with the
// same translated text, so this works in whatever language is set. It returns null when no visible
// button has that caption, as on an occupied tile.
engine::Node* ResourceTilePanel::getNodeByType(const std::string& /*key*/)
{
    const std::string gather = langText(kGatherCaption);
    for (unsigned slot = 1; slot <= 5; ++slot) {
        RVLabel* caption = getNameText(slot);
        if (caption && caption->isVisible() && getButton(slot) && getButton(slot)->isVisible() &&
            caption->getString() == gather) {
            return getButton(slot);
        }
    }
    return nullptr;
}

void ResourceTilePanel::onClickButtonHandle(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // Reset before the dispatch, so that values from an earlier click do not linger; doAttack then
    // sets the kind, and for a free tile the flag as well.
    world->deployFlag = false;
    world->deployKind = -1;
    switch (getButtonState(sender)) {
    case TILE_BTN_STATE::kOccupy:
    case TILE_BTN_STATE::kAttack:
        doAttack();
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "guide_index_change", engine::String::create("WR_attack"));
        break;
    case TILE_BTN_STATE::kProfile:
        // The uid comes from getDetailback, so it is empty until a reply has named a gatherer.
        GeneralsWindows::create(m_gathererUid);
        break;
    case TILE_BTN_STATE::kScout:
        doScout();
        break;
    case TILE_BTN_STATE::kRecall:
        // When there is no march to recall the panel stays open, unlike the other cases, which
        // fall through to closeThis.
        if (!doRecall()) {
            return;
        }
        break;
    case TILE_BTN_STATE::kDetails:
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        if (m_resState == RES_TILE_OWN) {
            // The info window copies m_tile in its init, so it can outlive this panel.
            PopupWindowManager::getInstance()->addPopupView(ResourceTileInfoWindow::create(m_tile), false, true,
                                                            nullptr);
        } else if (m_tile.resourceKind >= 0 && static_cast<size_t>(m_tile.resourceKind) < kTipsKinds.size() &&
                   *kTipsKinds[m_tile.resourceKind] != '\0') {
            PopupWindowManager::getInstance()->addPopupView(TipsWithPicWindow::create(kTipsKinds[m_tile.resourceKind]),
                                                            false, true, nullptr);
        }
        break;
    default:
        break;
    }
    closeThis();
}

// A free tile opens the deploy screen at once, with kind 0, or 1 if some march is already on its
// way there. An occupied tile gets kind 2 and passes 1 instead of 0 as the second argument; a
// player still under protection must confirm first.
void ResourceTilePanel::doAttack()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const uint32_t index = m_tile.cityIndex;
    if (m_tile.ownerName.empty()) {
        world->deployKind = 0;
        for (const auto& [id, march] : world->marches) {
            if (march.state == march_state::kOutbound && march.targetIndex == static_cast<int32_t>(index)) {
                world->deployKind = 1;
                world->targetHasMarch = true;
                break;
            }
        }
        world->deployFlag = true;
        world->openParadeDeploy(index, 0, 0, MarchType::Gather, -1, "", 0);
        return;
    }
    world->deployKind = 2;
    // Captures the tile index by value and not this, because the click handler closes the panel
    // while the confirmation may still be open.
    auto attack = [index]() {
        WorldNewManager::getInstance()->openParadeDeploy(index, 1, 0, MarchType::Gather, -1, "", 0);
    };
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), attack, 0);
    } else {
        attack();
    }
}

void ResourceTilePanel::doScout()
{
    const uint32_t index = m_tile.cityIndex;
    // Like the attack, this may run after the panel has closed, so it carries just the index and
    // looks the tile up when it runs. The scene is checked again then, since the player may have
    // left the map before confirming.
    auto scout = [index]() {
        if (!GlobalPlatScene::instance()) {
            return;
        }
        ScoutPanel* panel = ScoutPanel::create(WorldNewManager::getInstance()->tileAt(index));
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->addWindowPanel(panel);
        }
    };
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), scout, 0);
    } else {
        scout();
    }
}

// Finds the march through the tile's occupant entry and returns false, without changing anything,
// if there is none. Otherwise it hands the march id to the cancel routine and clears the matching
// entries from the enemies list.
bool ResourceTilePanel::doRecall()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const auto found = world->tileOccupants.find(m_tile.cityIndex);
    if (found == world->tileOccupants.end() || found->second.empty()) {
        return false;
    }
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(found->second), "marchId");
    GlobalPlatScene::doAfterMarchCancel(dict);
    auto& enemies = EnemysDataController::getInstance()->enemies;
    // Removes plain and rally entries whose march heads for this tile. The entry holds just the
    // march id, so the target is read from world->marches; an entry whose march is no longer there
    // is kept.
    std::erase_if(enemies, [&](const EnemyDataInfo& enemy) {
        if (enemy.type != MarchType::Plain && enemy.type != MarchType::Rally) {
            return false;
        }
        const auto march = world->marches.find(enemy.uid);
        return march != world->marches.end() && march->second.targetIndex == static_cast<int32_t>(m_tile.cityIndex);
    });
    return true;
}
