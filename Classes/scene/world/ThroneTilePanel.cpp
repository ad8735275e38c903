/*
 * Opens the throne's panel with a button row chosen from the player's kingdom, the state of the
 * throne war and who holds the throne. The choice is made once, while the panel is being opened,
 * and is not made again here when the war state changes. Each button leads to a handler that opens
 * another window or shows a tip; most then close the panel. The handlers work from the panel's
 * copy of the tile, except where they look up fresher records in the world manager.
 */
#include "scene/world/ThroneTilePanel.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/TroopInformationWindow.h"
#include "scene/world/WarBuildInfoWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/kingdom/CheckCountryWindow.h"
#include "view/popup/kingdom/bossCountryWindow.h"

#include <limits>

namespace {

constexpr float kTipSeconds = 7.0F;

/// The throne war states that the button row follows.
constexpr int32_t kWarNotOpen = 1;
constexpr int32_t kWarPeace = 2;

} // namespace

// The tile must be set before initPanel, which reads it for the title and for the choice between
// attacker and defender.
bool ThroneTilePanel::init(const WorldCityInfo& tile)
{
    setTile(tile, true);
    return initPanel();
}

bool ThroneTilePanel::initPanel()
{
    if (!NewBaseTileInfo::init()) {
        return false;
    }
    if (m_title) {
        m_title->setString(langTextOrEmpty(m_tile.terrainName));
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    // In a foreign kingdom the peace row is shown whatever the war state. In the player's own
    // kingdom with no king war among the activities, no row is filled.
    if (!WorldData::shared()->playerInfo.isMySelfServer()) {
        setPeaceTimeButtons();
    } else if (world->worldActivities.contains(WORLD_ACT_KING_WAR)) {
        const int32_t state = world->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR);
        // States 0 and 1 count as not open and 2 as peace. Any other value, negative ones
        // included, falls through to the war rows, where the holder decides between defending and
        // attacking.
        if (state <= kWarNotOpen && state >= 0) {
            setNotOpenTimeButtons();
        } else if (state == kWarPeace) {
            setPeaceTimeButtons();
        } else if (isSelfBuild()) {
            setDefenderWarTimeButtons();
        } else {
            setAttackerWarTimeButtons();
        }
    }
    addToParent();
    return true;
}

// The button count comes from the list's length, while each entry names its own slot. A single
// button sits in slot 1; the longer rows here start at slot 2.
void ThroneTilePanel::fillRow(std::initializer_list<Slot> slots)
{
    setButtonCount(static_cast<unsigned>(slots.size()), true);
    for (const Slot& s : slots) {
        setButtonName(s.slot, langText(s.caption));
        setButtonState(s.slot, s.state);
        // The handler is copied into the callback because the list's entries are gone once the row
        // is filled. The handlers are virtual, so calling through the member pointer reaches a
        // derived panel's override.
        const Handler handler = s.handler;
        setButtonCallback(s.slot, [this, handler](engine::Ref* sender, engine::ControlEvent event) {
            (this->*handler)(sender, event);
        });
    }
}

void ThroneTilePanel::setNotOpenTimeButtons()
{
    fillRow({{1, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick}});
}

void ThroneTilePanel::setPeaceTimeButtons()
{
    fillRow({{2, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick},
             {3, "180007", TILE_BTN_STATE::kKingFunctions, &ThroneTilePanel::onClickKing}});
}

void ThroneTilePanel::setAttackerWarTimeButtons()
{
    fillRow({{2, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick},
             {3, "200164", TILE_BTN_STATE::kAttack, &ThroneTilePanel::onClickOccupy},
             {4, "200167", TILE_BTN_STATE::kRally, &ThroneTilePanel::onClickRally},
             {5, "200163", TILE_BTN_STATE::kScout, &ThroneTilePanel::onClickScout}});
}

// The fourth button shares onClickRally with the attacker's row; only its caption and state
// differ.
void ThroneTilePanel::setDefenderWarTimeButtons()
{
    fillRow({{2, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick},
             {3, "200169", TILE_BTN_STATE::kReinforce, &ThroneTilePanel::onClickSurpport},
             {4, "180009", TILE_BTN_STATE::kDefendThrone, &ThroneTilePanel::onClickRally},
             {5, "200165", TILE_BTN_STATE::kTroops, &ThroneTilePanel::onTroopClick}});
}

// An alliance or an owner alone is enough for 1; both ids must be empty for 0.
int ThroneTilePanel::getOwnerFlag() const
{
    return m_tile.kingBuild.ownerId.empty() && m_tile.kingBuild.allianceId.empty() ? 0 : 1;
}

bool ThroneTilePanel::isSelfBuild() const
{
    return WorldNewManager::getInstance()->checkSelfThrone(m_tile);
}

// False here, so the protection branches in onClickRally and onClickScout run only for a derived
// panel that overrides this.
bool ThroneTilePanel::isInProtect() const
{
    return false;
}

// The alliance id takes precedence over the owner's id; the text is empty when the throne has no
// holder.
std::string ThroneTilePanel::getShowText() const
{
    if (!m_tile.kingBuild.allianceId.empty()) {
        return m_tile.kingBuild.allianceId;
    }
    return m_tile.kingBuild.ownerId;
}

void ThroneTilePanel::tip(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

void ThroneTilePanel::playButtonSound()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
}

// The comparison is strict, so protection is over at the very second of its end time.
bool ThroneTilePanel::ownProtectionActive()
{
    return WorldNewManager::getTime() < WorldData::shared()->playerInfo.protectEndTime;
}

void ThroneTilePanel::onInfoClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    playButtonSound();
    PopupWindowManager::getInstance()->addPopupView(WarBuildInfoWindow::create(m_tile), false, true, nullptr);
    closeThis();
}

// Other popups are cleared before the kingdom window is added; clearing afterwards would remove
// that window too. Which window opens depends on whether this is the player's own kingdom.
void ThroneTilePanel::onClickKing(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    playButtonSound();
    PopupWindowManager::getInstance()->removeAllPopupView();
    if (WorldData::shared()->playerInfo.isMySelfServer()) {
        PopupWindowManager::getInstance()->addPopupInView(bossCountryWindow::create(), true, false, false);
    } else {
        PopupWindowManager::getInstance()->addPopupInView(CheckCountryWindow::create(0), true, false, false);
    }
    closeThis();
}

// Outside an alliance the player gets a tip instead of the march window. Otherwise the owner flag
// tells that window whether the throne is held.
void ThroneTilePanel::onClickOccupy(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        tip("180055");
        closeThis();
        return;
    }
    playButtonSound();
    WorldNewManager::getInstance()->openParadeDeploy(m_tile.cityIndex, static_cast<uint32_t>(getOwnerFlag()), 0, -1, -1,
                                                     "", 0);
    closeThis();
}

// The flag is a fixed 1 because this button belongs to the defender's row, shown when the player's
// side already holds the throne. There is no alliance check here.
void ThroneTilePanel::onClickSurpport(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    playButtonSound();
    WorldNewManager::getInstance()->openParadeDeploy(m_tile.cityIndex, 1, 0, -1, -1, "", 0);
    closeThis();
}

void ThroneTilePanel::onClickRally(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    playButtonSound();
    if (isInProtect()) {
        tip("200091");
        closeThis();
        return;
    }
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        tip("230126");
        closeThis();
        return;
    }
    const auto index = static_cast<int32_t>(m_tile.cityIndex);
    // The confirmation may outlive the panel: it holds the panel until its answer.
    engine::RefPtr<ThroneTilePanel> self(this);
    // The panel closes only when this runs. If the player is asked first and declines, this code
    // leaves the panel open.
    auto rally = [index, self]() {
        UnionManager::getInstance()->openUnionMassWindow(index);
        self->closeThis();
    };
    // A player under protection of their own must confirm first; otherwise the rally window opens
    // at once.
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), rally, 0);
    } else {
        rally();
    }
}

void ThroneTilePanel::onClickScout(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        tip("180055");
        closeThis();
        return;
    }
    const uint32_t index = m_tile.cityIndex;
    WorldNewManager* world = WorldNewManager::getInstance();
    const auto cached = world->tileRecords.find(index);
    // Scouting needs a tile record with an owner name. Without one the player gets a tip and the
    // panel stays open, unlike the alliance check above, which closes it.
    if (cached == world->tileRecords.end() || cached->second.ownerName.empty()) {
        RVUsualMeths::flyTips(langText("180063"), {255, 255, 255}, kTipSeconds);
        return;
    }
    playButtonSound();
    if (isInProtect()) {
        tip("200091");
        closeThis();
        return;
    }
    // Only the index is captured, so the question does not depend on the panel, which closes below
    // without waiting for the answer. The tile is looked up when this runs and so reflects the
    // records at that moment.
    auto scout = [index]() {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        // The world scene may be gone by the time the player answers.
        if (!scene) {
            return;
        }
        scene->addWindowPanel(ScoutPanel::create(WorldNewManager::getInstance()->tileAt(index)));
    };
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), scout, 0);
    } else {
        scout();
    }
    closeThis();
}

void ThroneTilePanel::onTroopClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    playButtonSound();
    // A tile with a main index is matched by that index, and -1 means it has none. With main index
    // 500 and city index 501, marches are sought by target 500.
    const int32_t key = m_tile.mainIndex != -1 ? m_tile.mainIndex : static_cast<int32_t>(m_tile.cityIndex);
    std::string troopId;
    // Takes the first of the player's own marches heading for this target. If there is none, the
    // id stays empty and the window still opens with the key. The panel is not closed here.
    for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
        if (march.ownerType == MarchInfo::kOwnMarch && march.targetIndex == key) {
            troopId = id;
            break;
        }
    }
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->addWindowPanel(TroopInformationWindow::create(troopId, true, key));
    }
}
