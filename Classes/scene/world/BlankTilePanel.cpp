/*
 * Fills the button panel for an empty tile according to the player's kingdom and alliance rank,
 * and carries out the chosen action. init picks one of three button arrangements and binds a
 * handler to each button it names. The handlers check their own conditions, pass the tile on
 * through a new window or the shared world and alliance managers, and then close the panel. A
 * refused action shows a tip and leaves the panel open.
 */
#include "scene/world/BlankTilePanel.h"

#include "scene/world/AddFavoritePosWindow.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/CrossServerMoveCityPopUpView.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "view/popup/world/UnionTerritoryBuildView.h"

#include "RequestOperations.h"

#include <limits>

namespace {

const engine::Color3B kRefusal{255, 0, 0};
constexpr float kRefusalSeconds = 0.5F;
constexpr float kTipSeconds = 7.0F;

// Takes a text key, not the text itself; langText looks up the wording.
void hint(const std::string& key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

} // namespace

bool BlankTilePanel::init(const WorldCityInfo& tile)
{
    setTile(tile, false);
    if (!NewBaseTileInfo::init()) {
        return false;
    }
    // Land whose terrain has no name keeps the layout's title.
    if (m_title && !m_tile.terrainName.empty()) {
        m_title->setString(langText(m_tile.terrainName));
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Starts from no buttons; the branches below then fill the slots. A lone button uses slot 1,
    // three buttons use slots 1 to 3, and a pair uses slots 4 and 5.
    setButtonCount(0, false);
    if (!player.isMySelfServer()) {
        setButtonName(1, langText("200160"));
        setButtonState(1, TILE_BTN_STATE::kMoveCity);
        // In another kingdom moving the city is the single action offered; occupying and inviting
        // belong to the player's own kingdom.
        setButtonCallback(1, &BlankTilePanel::onClickMoveCtiy);
    } else if (player.getAllianceRank() >= kInviteRank) {
        setButtonName(3, langText("200161"));
        setButtonState(3, TILE_BTN_STATE::kOccupy);
        setButtonCallback(3, &BlankTilePanel::onClickOccupyHandle);
        setButtonName(2, langText("200160"));
        setButtonState(2, TILE_BTN_STATE::kMoveCity);
        setButtonCallback(2, &BlankTilePanel::onClickMoveCtiy);
        setButtonName(1, langText("230670"));
        setButtonState(1, TILE_BTN_STATE::kInviteMove);
        setButtonCallback(1, &BlankTilePanel::onClickInviteMoveCity);
    } else {
        setButtonName(4, langText("200161"));
        setButtonState(4, TILE_BTN_STATE::kOccupy);
        setButtonCallback(4, &BlankTilePanel::onClickOccupyHandle);
        setButtonName(5, langText("200160"));
        setButtonState(5, TILE_BTN_STATE::kMoveCity);
        setButtonCallback(5, &BlankTilePanel::onClickMoveCtiy);
    }
    updateBtnState();
    addToParent();
    return true;
}

// Refusal needs a blank tile whose terrain is "stop", "neutrally" or empty. A blank tile with any
// other terrain name passes, and so does a tile of another type whatever its terrain.
bool BlankTilePanel::judgeCanOccupy() const
{
    const std::string& terrain = m_tile.terrainType;
    return !(m_tile.type == WORLD_CITY_BLANK && (terrain == "stop" || terrain == "neutrally" || terrain.empty()));
}

void BlankTilePanel::updateBtnState()
{
    if (!judgeCanOccupy()) {
        setButtonEnable(3, false);
    }
}

void BlankTilePanel::onClickMoveCtiy(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    const int level = FunctionBuildingController::getInstance()->getMainBuildingLv();
    // Both conditions must hold for a refusal: on a tile that the check reports, main building
    // level 6 is turned away and level 7 goes on.
    if (WorldNewManager::getInstance()->checkInNewerForbidenMap(m_tile.cityIndex) && level <= kNewPlayerLevel) {
        RVUsualMeths::flyTips(langText("200240"), kRefusal, kRefusalSeconds);
        return;
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (player.isMySelfServer()) {
        PopupWindowManager::getInstance()->addPopupView(
            MoveCityPopupNewView::create(static_cast<int>(m_tile.cityIndex), false), false, true, nullptr);
    } else {
        // Moving to another kingdom is open up to main building level 6 and to players without an
        // alliance. Level 7 is refused first, so a level 7 alliance member sees the level tip and
        // not the alliance one.
        if (level > kNewPlayerLevel) {
            hint("200192");
            return;
        }
        if (player.isInUnion()) {
            hint("230604");
            return;
        }
        PopupWindowManager::getInstance()->addPopupView(
            CrossServerMoveCityPopUpView::create(static_cast<int>(m_tile.cityIndex)), false, true, nullptr);
    }
    closeThis();
}

void BlankTilePanel::onClickOccupyHandle(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // Checked again at the click, so the outcome does not rest on whether the button was disabled.
    if (!judgeCanOccupy()) {
        hint("200174");
        return;
    }
    // Disabled before the deploy screen opens, so a second tap cannot open it twice.
    if (auto* button = dynamic_cast<engine::ControlButton*>(sender)) {
        button->setEnabled(false);
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    world->deployFlag = true;
    // deployKind tells what stands on the tile: 0 for no owner and no march on its way, 1 for no
    // owner but an outbound march aimed at it, 2 for an owned tile. The march test looks at state
    // and target alone, not at who sent it. The values are shared state in the manager and are set
    // before openParadeDeploy is called.
    if (m_tile.ownerName.empty()) {
        world->deployKind = 0;
        for (const auto& [id, march] : world->marches) {
            if (march.state == march_state::kOutbound && march.targetIndex == static_cast<int32_t>(m_tile.cityIndex)) {
                world->deployKind = 1;
                break;
            }
        }
    } else {
        world->deployKind = 2;
    }
    world->openParadeDeploy(m_tile.cityIndex, 0, 0, MarchType::Encamp, -1, "", 0);
    closeThis();
}

void BlankTilePanel::onClickInviteMoveCity(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The tile for an invitation goes into entry 1 of the shared values, before the member list
    // opens; onClickPlace uses entry 0. The two entries must not be swapped.
    UnionManager::getInstance()->moveCityValues[1] = static_cast<int32_t>(m_tile.cityIndex);
    PopupWindowManager::getInstance()->addPopupInView(
        UnionInfoMembersWindow::create(WorldData::shared()->playerInfo.alliance.allianceId, false, 1), true, false,
        false);
    closeThis();
}

void BlankTilePanel::onClickPlace(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    UnionManager::getInstance()->moveCityValues[0] = static_cast<int32_t>(m_tile.cityIndex);
    PopupWindowManager::getInstance()->addPopupView(UnionTerritoryBuildView::create(static_cast<int>(m_tile.cityIndex)),
                                                    false, true, nullptr);
    closeThis();
}

// Offers a new bookmark, not an edit, with the translated terrain name as its first name. The
// caller receives the panel and has to show it.
AddFavoritePosWindow* BlankTilePanel::getFavoriteView()
{
    return AddFavoritePosWindow::create(m_tile.cityIndex, langText(m_tile.terrainName), FavoriteType::Place, false);
}
