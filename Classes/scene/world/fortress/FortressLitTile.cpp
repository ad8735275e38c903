/*
 * Fills the tile panel of a small fortress and acts on its buttons. initPanel writes the title and
 * picks a button row from the state and the holder in m_tile; a tap then runs one of the handlers
 * below. They hand over to an information window, the march screen, the scout panel or the
 * garrison window. Apart from the information handler and one early return they close this panel,
 * so m_tile has to be read before that.
 */
#include "scene/world/fortress/FortressLitTile.h"

#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/fortress/FortressLitInfo.h"
#include "scene/world/fortress/FortressLitTroop.h"
#include "view/popup/YesNoPanel.h"

namespace {

/// What the occupy march of a fortress is: a fortress march, with the fortress's own dispatch kind.
constexpr int32_t kFortressMarch = 1;
// FortressLitTroop.cpp holds the same march and dispatch numbers for its help march, so change
// them together.
constexpr int32_t kFortressDispatch = 11;
constexpr const char* kNoHolder = "0";

} // namespace

bool FortressLitTile::initPanel()
{
    if (!NewBaseTileInfo::init()) {
        return false;
    }
    if (m_title) {
        m_title->setString(langTextOrEmpty(m_tile.terrainName));
    }
    setFortressButtons();
    addToParent();
    return true;
}

// The entries point to ThroneTilePanel methods, but a tap on information, occupy, scout or troops
// still reaches the override here, since those methods are virtual. A state other than the three
// known ones leaves the row unfilled.
void FortressLitTile::setFortressButtons()
{
    const int32_t state = m_tile.smallNpcState;
    if (state == kProtected) {
        fillRow({{6, "180002", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick}});
        return;
    }
    if (state != kOpen && state != kOpenCovered) {
        return;
    }
    const std::string& holder = m_tile.smallNpcAllianceId;
    // The unheld case is tested first, so a fortress with holder "0" gets this row whatever id the
    // player's alliance reports.
    if (holder == kNoHolder) {
        fillRow({{1, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick},
                 {2, "200167", TILE_BTN_STATE::kRally, &ThroneTilePanel::onClickRally},
                 {3, "200164", TILE_BTN_STATE::kAttack, &ThroneTilePanel::onClickOccupy}});
    } else if (holder == WorldData::shared()->playerInfo.getAllianceId()) {
        fillRow({{2, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick},
                 {3, "200169", TILE_BTN_STATE::kReinforce, &ThroneTilePanel::onClickSurpport},
                 {4, "180009", TILE_BTN_STATE::kDefendThrone, &ThroneTilePanel::onClickRally},
                 {5, "181010", TILE_BTN_STATE::kTroops, &ThroneTilePanel::onTroopClick}});
    } else {
        fillRow({{2, "180006", TILE_BTN_STATE::kDetails, &ThroneTilePanel::onInfoClick},
                 {3, "200164", TILE_BTN_STATE::kAttack, &ThroneTilePanel::onClickOccupy},
                 {4, "200167", TILE_BTN_STATE::kRally, &ThroneTilePanel::onClickRally},
                 {5, "200163", TILE_BTN_STATE::kScout, &ThroneTilePanel::onClickScout}});
    }
}

int FortressLitTile::getOwnerFlag() const
{
    return 1;
}

bool FortressLitTile::isInProtect() const
{
    return m_tile.smallNpcState == kProtected;
}

void FortressLitTile::onInfoClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The panel stays open under the information window.
    PopupWindowManager::getInstance()->addPopupView(FortressLitInfo::create(m_tile), false, true, nullptr);
}

void FortressLitTile::onClickOccupy(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        tip("180055");
        closeThis();
        return;
    }
    playButtonSound();
    WorldNewManager::getInstance()->openParadeDeploy(m_tile.cityIndex, static_cast<uint32_t>(getOwnerFlag()), 0,
                                                     kFortressMarch, -1, "", kFortressDispatch);
    closeThis();
}

void FortressLitTile::onClickScout(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        tip("180055");
        closeThis();
        return;
    }
    playButtonSound();
    if (isInProtect()) {
        tip("200091");
        closeThis();
        return;
    }
    // A copy: the confirmed scout opens after this panel has gone.
    const WorldCityInfo fortress = m_tile;
    // The scene is looked up when the lambda runs, not when it is made, as the player may answer
    // the question much later and the scene may be gone by then.
    auto scout = [fortress]() {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->addWindowPanel(ScoutPanel::create(fortress));
        }
    };
    if (ownProtectionActive()) {
        YesNoPanel::showPanel(langText("200279"), scout, 0);
    } else {
        scout();
    }
    closeThis();
}

void FortressLitTile::onTroopClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Unlike occupy and scout, a player outside an alliance gets no tip here and the panel stays
    // open.
    if (!player.isInUnion()) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(FortressLitTroop::create(player.getAllianceId()), true, false,
                                                      false);
    closeThis();
}
