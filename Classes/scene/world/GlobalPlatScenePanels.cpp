// Opening the panel of a tapped tile, and placing the windows that tiles and lists open over the world map.
#include "scene/world/BlankTilePanel.h"
#include "scene/world/CityTilePanel.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MonsterInfoShowWindow.h"
#include "scene/world/MonsterIntroduce.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ResourceTilePanel.h"
#include "scene/world/ThroneTilePanel.h"
#include "scene/world/fortress/FortressLitTile.h"

#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "view/popup/BasePopWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <iterator>
#include <limits>
#include <vector>

// Turns a tap on a map tile into the panel for that tile's type, and puts windows into the popup
// manager or the map's own nodes. A tap enters through doTilePanelOpen, which closes what is open,
// checks the tutorial, records the index in tappedIndexes and makes the panel. While tappedIndexes
// holds something, further taps are turned away; the addWindowPanel functions empty it once a
// window is placed, and the blinking touch effect does so as a fallback. openPanels keeps a tile
// panel from its making until it is placed or another tap clears it. The look-ups at the end
// search the loaded tile records for the nearest match.
void GlobalPlatScene::addWindowPanel(BasePopWindow* panel)
{
    if (!panel) {
        return;
    }
    tappedIndexes.clear();
    if (followPanelNode) {
        followPanelNode->addChild(panel);
    }
}

// The window goes to the popup manager instead of a node of the map, so it takes no part in
// panelLayer or openPanels. A null window leaves the pending tap as it was.
void GlobalPlatScene::addWindowPanel1(BasePopWindow* window)
{
    if (!window) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    tappedIndexes.clear();
}

// Releases the pending tap before handing over to addPopupInView; apart from that order and the
// call used, it works like addWindowPanel1.
void GlobalPlatScene::addWindowPanel2(BasePopWindow* window)
{
    if (!window) {
        return;
    }
    tappedIndexes.clear();
    PopupWindowManager::getInstance()->addPopupInView(window, false, false, false);
}

// --- opening the panel of a tapped tile ------------------------------------------------------------------------------

namespace {

/// Position indexes of the map: 1 to 1501 + 3000 × 1501.
constexpr uint32_t kLastIndex = WorldNewManager::kIndexLimit - 1;
// Adding this to a position index gives the same column one row further on, which is how the
// bottom tile of a four-tile city is reached from its main index.
constexpr uint32_t kRowStep = WorldNewManager::kMapWidth;
/// Half the size of a tile's diamond, in map points.
const engine::Vec2 kHalfTile{128, 72};
// Twice kHalfTile.x; the widths of the touch effect are multiples of it.
constexpr float kTileWidth = 256;
// One blink takes two of these, up to the peak and back to 0, so it lasts one second.
constexpr float kTouchEffectFadeSeconds = 0.5F;
constexpr uint8_t kTouchEffectPeakOpacity = 128;
constexpr int kTouchEffectZ = 9;
// Carried by the blinking tile and the guide ring alike, so the two count as one kind of mark.
constexpr int kTouchEffectTag = 2000000;
constexpr float kRingPulseSeconds = 0.3F;
constexpr float kRingPeakScale = 1.2F;
// 204 of 255 is 80 percent, so the ring dims but does not vanish.
constexpr uint8_t kRingLowOpacity = 204;
const engine::Vec2 kRingOffset{10, 10};
/// The quest arrow's batch type.
constexpr BatchTagType kQuestArrowBatch = 47;
constexpr float kTileTipSeconds = 7;
/// A tile that only shows a tip.
constexpr int32_t kTipTile = 10;
/// How far the troop panel stands above its march, in map points.
constexpr float kTroopPanelRaise = 130;

constexpr const char* kGrassSound = "w_grass";
constexpr const char* kTownSound = "b_town";
constexpr const char* kMonsterSound = "world_monster";
/// Sounds of the mine kinds 0 to 5.
constexpr const char* kMineSounds[] = {"b_wood", "b_farm", "b_iron", "b_mint", "b_iron", "b_iron"};
/// Mine kinds whose gathering waits for a main building level.
constexpr int32_t kIronMine = 2;
constexpr int32_t kSilverMine = 3;

void showTileTip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTileTipSeconds, 0, false, std::numeric_limits<int>::max());
}

// A null name is silent, which is how mine kinds without a sound pass through.
void playSound(const char* name)
{
    if (name) {
        SoundNewManager::sharedSound()->playEffects(name);
    }
}

/// The level gate of iron and silver mines: the tip, and false, below the needed main building level.
bool mineLevelReached(int32_t kind)
{
    // Kinds other than 2 and 3 have no gate and pass at once.
    if (kind != kIronMine && kind != kSilverMine) {
        return true;
    }
    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // Iron and silver each have their own limit. With a limit of 10, a main building at level 10
    // passes, while level 9 shows the tip with "10" in it and returns false.
    const int needed = kind == kIronMine ? buildings->extraResLevel1 : buildings->extraResLevel2;
    if (buildings->getMainBuildingLv() >= needed) {
        return true;
    }
    showTileTip(RegionalController::shared()->getLangForKey2("200116", std::to_string(needed),
                                                             langText(kind == kIronMine ? "200105" : "200104")));
    return false;
}

} // namespace

// Goes through the tile position: index to column and row first, then to the point on the map that
// sprites and panels are placed at.
engine::Vec2 GlobalPlatScene::mapPointOfIndex(uint32_t index)
{
    return DynamicTilePlat::getWinPtByNewViewPt(WorldNewManager::getCityPosByCityIndex(index));
}

// Gives the tile to measure from, the width to cover and a shift. The shift is added to the lower
// left corner of the target tile's box, since showTouchEffect subtracts kHalfTile itself.
GlobalPlatScene::TouchEffectPlace GlobalPlatScene::touchEffectPlaceOf(const WorldCityInfo& tile)
{
    // A mainIndex of -1 marks a tile that belongs to no larger building, so the effect covers just
    // that tile.
    if (tile.mainIndex == -1) {
        return {tile.cityIndex, kTileWidth, {}};
    }
    const auto main = static_cast<uint32_t>(tile.mainIndex);
    switch (tile.type) {
    case WORLD_CITY_BIG:
        // Measured from the bottom tile: with the half tile taken off later, the left edge lies
        // 128 + 128 = 256 points left of its centre, and the width of 512 reaches equally far to
        // the right.
        return {main + kRowStep, 2 * kTileWidth, {-kHalfTile.x, 0}};
    case WORLD_CITY_THRONE:
        // The corner ends up 4 half tiles from the main tile, at (-512, -288), so the width of
        // 1024 is centred on it.
        return {main, 4 * kTileWidth, kHalfTile * -3};
    case WORLD_CITY_SMALL_NPC:
        return {main, 2 * kTileWidth, kHalfTile * -1};
    default:
        return {main, 2 * kTileWidth, {-kHalfTile.x, 0}};
    }
}

// Outside the tutorial every type is allowed. Inside it, the current step's region narrows taps to
// one type, and a region not listed here restricts nothing. `mark` is only ever raised, so a true
// passed in by the caller stays true.
bool GlobalPlatScene::tutorialAllowsTile(int32_t type, bool& mark)
{
    const InstructController* guide = InstructController::share();
    if (!guide->isInEmpiral()) {
        return true;
    }
    const std::string region = RVUsualMeths::getPropValueByPropName(guide->getCurrentInstructId(), "region");
    if (region == "WL_monster") {
        return type == WORLD_CITY_MONSTER;
    }
    if (region == "WL_food") {
        return type == WORLD_CITY_RESOURCE;
    }
    if (region == "WL_markMonster") {
        mark = true;
        return type == WORLD_CITY_MONSTER;
    }
    return true;
}

// Opens the panel for one position index, or does nothing if the index is off the map, a tap is
// still pending or the tutorial forbids the tile. `mark` makes a monster tile show the guide ring
// instead of a window.
void GlobalPlatScene::doTilePanelOpen(uint32_t index, bool mark)
{
    if (index < 1 || index > kLastIndex) {
        return;
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    // Stands in where the cache has no record, for the tapped tile and again for the throne's
    // bottom tile below.
    WorldCityInfo empty;
    const auto held = world->tileRecords.find(index);
    WorldCityInfo& tile = held != world->tileRecords.end() ? held->second : empty;

    // removeGlobalPanel has to come first because it also closes the open panel. That happens even
    // when the tap is then refused as pending, and a tap on blank ground with a panel open ends
    // here as a mere close.
    if (removeGlobalPanel(index) || !tappedIndexes.empty() || tile.cityIndex == 0) {
        return;
    }
    if (!tutorialAllowsTile(tile.type, mark)) {
        return;
    }
    // Runs after the tutorial check, so a refused tap leaves the arrow standing.
    doDelBatchItem(kQuestArrowBatch, index);

    // A panel is made on the tile record the cache holds; the tap stays pending until the panel places itself.
    const auto openPending = [this, index](const char* sound, auto&& make) {
        playSound(sound);
        // The index goes in before the panel is made. Should the panel place itself while being
        // created, addWindowPanel3 must find the index to clear; added afterwards, it would linger
        // and block the next tap.
        tappedIndexes.push_back(index);
        engine::Node* panel = make();
        if (!panel) {
            // Nothing will place itself: the tap is settled at once, so that the next one opens.
            std::erase(tappedIndexes, index);
        }
        return panel;
    };
    engine::Node* panel = nullptr;
    // Set when a tile answers with the touch effect but no panel.
    bool blinkOnly = false;
    switch (tile.type) {
    case WORLD_CITY_BLANK:
        panel = openPending(kGrassSound, [&tile]() -> engine::Node* { return BlankTilePanel::create(tile); });
        break;
    case WORLD_CITY_BIG:
    case WORLD_CITY_SMALL:
        panel = openPending(tile.type == WORLD_CITY_BIG ? kTownSound : kGrassSound,
                            [&tile]() -> engine::Node* { return CityTilePanel::create(tile); });
        break;
    case WORLD_CITY_RESOURCE: {
        // Kinds 0 to 5 index the sound table; a kind of -1 or 6 would read outside it and gets no
        // sound instead.
        const bool known = tile.resourceKind >= 0 && tile.resourceKind < static_cast<int32_t>(std::size(kMineSounds));
        const char* sound = known ? kMineSounds[tile.resourceKind] : nullptr;
        // Below the needed level the player gets the tip and the sound, with no blink and no
        // pending tap.
        if (!mineLevelReached(tile.resourceKind)) {
            playSound(sound);
            return;
        }
        // openPending is bypassed here, so there is no tap to settle and the effect below is told
        // so.
        if (!WorldData::shared()->playerInfo.isMySelfServer()) {
            playSound(sound);
            blinkOnly = true;
            break;
        }
        panel = openPending(sound, [&tile]() -> engine::Node* { return ResourceTilePanel::create(tile); });
        break;
    }
    case WORLD_CITY_MONSTER:
        // Monsters use the popup manager directly, so neither tappedIndexes nor openPanels is
        // touched and the function ends inside this case.
        playSound(kMonsterSound);
        if (mark) {
            showGuideRing(index);
        } else if (InstructController::share()->isInEmpiral()) {
            PopupWindowManager::getInstance()->addPopupView(MonsterIntroduce::create(tile), false, true, nullptr);
        } else {
            PopupWindowManager::getInstance()->addPopupView(MonsterInfoShowWindow::create(tile), false, true, nullptr);
        }
        return;
    case WORLD_CITY_THRONE: {
        // The king data is read from the record one row past the main index, not from the tapped
        // tile, so a tap on any part of the throne leads to the same record.
        const uint32_t bottom = static_cast<uint32_t>(tile.mainIndex) + kRowStep;
        const auto record = world->tileRecords.find(bottom);
        WorldCityInfo& throne = record != world->tileRecords.end() ? record->second : empty;
        const KingActBuildInfo& act = throne.kingBuild;
        if (WorldNewManager::getKingMovementState(act.opt, act.startTime, act.endTime) == 2 &&
            throne.ownerName.empty()) {
            // Nothing opens, but the tap is heard as on any throne.
            playSound(kTownSound);
            return;
        }
        panel = openPending(kTownSound, [&throne]() -> engine::Node* { return ThroneTilePanel::create(throne); });
        break;
    }
    case kTipTile:
        playSound(kTownSound);
        // The text is shown as it stands: a stray % in a translation must not be read as a format.
        showTileTip(langText("180060"));
        return;
    case WORLD_CITY_SMALL_NPC: {
        // With a mainIndex of 0, or one whose record is not loaded, the tapped tile's own record
        // is used, so a panel can still be made.
        const auto main = tile.mainIndex != 0 ? world->tileRecords.find(static_cast<uint32_t>(tile.mainIndex))
                                              : world->tileRecords.end();
        const WorldCityInfo& fort = main != world->tileRecords.end() ? main->second : tile;
        panel = openPending(kTownSound, [&fort]() -> engine::Node* { return FortressLitTile::create(fort); });
        break;
    }
    default:
        return;
    }
    // A panel that could not be made leaves no effect on the map; openPending has already released
    // the tap.
    if (!panel && !blinkOnly) {
        return;
    }
    // The blink without a panel covers just the tapped tile, even if the record names a main
    // index.
    TouchEffectPlace place = blinkOnly ? TouchEffectPlace{index, kTileWidth, {}} : touchEffectPlaceOf(tile);
    showTouchEffect(place, panel != nullptr);
    if (panel) {
        // The tag ties the panel to its position index. It is not put into a layer here; that is
        // left to the addWindowPanel functions.
        panel->setTag(static_cast<int>(index));
        openPanels->addObject(panel);
    }
}

// Blinks until it is cleared. With `settlesTap`, the end of each blink also empties tappedIndexes,
// so a panel that is never placed blocks further taps for about one second.
void GlobalPlatScene::showTouchEffect(const TouchEffectPlace& place, bool settlesTap)
{
    engine::Sprite* effect = RVReloadRes::create_sprite("world_tile_white.png");
    // Without the picture the earlier effect stays, and the timed release of the tap does not
    // start either.
    if (!effect) {
        return;
    }
    // The lower left corner is the reference, which is what the offsets of touchEffectPlaceOf are
    // reckoned for.
    effect->setAnchorPoint(engine::Vec2(0, 0));
    const float ownWidth = effect->getContentSize().width;
    // Guards the division. A picture 128 points wide is scaled by 2 to cover one tile of 256,
    // height included.
    if (ownWidth > 0) {
        effect->setScale(place.width / ownWidth);
    }
    effect->setPosition(mapPointOfIndex(place.target) - kHalfTile + place.offset);
    effect->setOpacity(0);
    std::vector<engine::FiniteTimeAction*> blink{
        engine::FadeTo::create(kTouchEffectFadeSeconds, kTouchEffectPeakOpacity),
        engine::FadeTo::create(kTouchEffectFadeSeconds, 0)};
    if (settlesTap) {
        blink.push_back(engine::CallFunc::create([this] { tappedIndexes.clear(); }));
    }
    effect->runAction(engine::RepeatForever::create(engine::Sequence::create(blink)));
    effectLayer->addChild(effect, kTouchEffectZ);
    // The new effect is tagged only after this call, so a clear that goes by the tag meets the
    // previous effect and not the one just added.
    clearTouchEffect();
    effect->setTag(kTouchEffectTag);
}

// Takes the place of the blinking tile under the same tag, with the same order of clearing first
// and tagging last.
void GlobalPlatScene::showGuideRing(uint32_t index)
{
    engine::Sprite* ring = RVReloadRes::create_sprite("world_guangquan.png");
    if (!ring) {
        return;
    }
    ring->setPosition(mapPointOfIndex(index) - kRingOffset);
    // Growth and dimming run as two separate loops of equal length, 0.6 seconds, so the ring is
    // largest when it is faintest.
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kRingPulseSeconds, kRingPeakScale), engine::ScaleTo::create(kRingPulseSeconds, 1))));
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kRingPulseSeconds, kRingLowOpacity), engine::FadeTo::create(kRingPulseSeconds, 255))));
    effectLayer->addChild(ring);
    clearTouchEffect();
    ring->setTag(kTouchEffectTag);
}

// Returns true when the tap is used up: something stood in panelLayer and the tapped tile is
// blank. On other tiles the old panel is closed and the tap goes on to open a new one.
bool GlobalPlatScene::removeGlobalPanel(uint32_t index)
{
    const WorldNewManager* world = WorldNewManager::getInstance();
    const auto held = world->tileRecords.find(index);
    // A tile that is not loaded counts as blank.
    const int32_t type = held != world->tileRecords.end() ? held->second.type : WORLD_CITY_BLANK;
    if (panelLayer && !panelLayer->getChildren().empty()) {
        // Looking at the first child is enough because addWindowPanel3 keeps a single panel in
        // this layer.
        if (auto* open = dynamic_cast<NewBaseTileInfo*>(panelLayer->getChildren().front())) {
            open->closeThis();
        }
        if (type == WORLD_CITY_BLANK) {
            return true;
        }
    }
    openPanels->removeAllObjects();
    return false;
}

// Centres the panel on the tile. For a point of (1000, 500) and a panel of 400 by 300, a lone tile
// gives (800, 350).
engine::Vec2 GlobalPlatScene::panelPositionOf(const WorldCityInfo& tile, const engine::Size& panelSize)
{
    uint32_t target = tile.cityIndex;
    engine::Vec2 offset{};
    // Parts of a larger building share one place: half a tile height above the main tile, or above
    // the bottom tile for a four-tile city. The example above then becomes (800, 422).
    if (tile.mainIndex != -1) {
        target = static_cast<uint32_t>(tile.mainIndex) + (tile.type == WORLD_CITY_BIG ? kRowStep : 0);
        offset = {0, kHalfTile.y};
    }
    return mapPointOfIndex(target) + offset - engine::Vec2(panelSize.width / 2, panelSize.height / 2);
}

// Places a finished tile panel beside its tile and ends the pending tap. The panel needs its tile
// and its final content size beforehand, since the position is worked out from both.
void GlobalPlatScene::addWindowPanel3(NewBaseTileInfo* panel)
{
    if (!panel) {
        return;
    }
    panel->resetPos(panelPositionOf(panel->tile(), panel->getContentSize()));
    tappedIndexes.clear();
    // Only one tile panel is ever beside a tile.
    panelLayer->removeAllChildren();
    panelLayer->addChild(panel);
    // Comes after addChild, so the panel already has its parent when openPanels lets go of it.
    openPanels->removeAllObjects();
}

// Unlike addWindowPanel3, it keeps the place the panel already has and only raises it, empties the
// tile panel layer and removes the touch effect.
void GlobalPlatScene::addWindowPanel4(NewBaseTileInfo* panel)
{
    if (!panel) {
        return;
    }
    tappedIndexes.clear();
    // Into the follow-panel node, raised by 130 times the tile map's vertical scale.
    if (followPanelNode) {
        followPanelNode->addChild(panel);
    }
    // Without a tile map the scale counts as 1. At a scale of 0.5 the panel rises 65 points, so
    // the gap shrinks along with the map.
    const float scaleY = tileMap ? tileMap->getScaleY() : 1.0F;
    panel->setPositionY(panel->getPositionY() + kTroopPanelRaise * scaleY);
    if (panelLayer) {
        panelLayer->removeAllChildren();
    }
    if (openPanels) {
        openPanels->removeAllObjects();
    }
    clearTouchEffect();
}

// --- look-ups over the loaded tiles ----------------------------------------------------------------------------------

namespace {

/// The nearest of the loaded tiles that `matches`, by distance in tiles; on equal distance the lower index wins.
template <class Match>
engine::Vec2 nearestLoadedTile(const engine::Vec2& from, Match matches)
{
    // Returned unchanged when nothing matches, so callers get the zero point instead of an error.
    engine::Vec2 best{};
    float bestDistance = 0;
    bool found = false;
    for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
        if (!matches(tile)) {
            continue;
        }
        const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(index);
        const float distance = position.distance(from);
        // `found` is needed because bestDistance starts at 0, which no distance could undercut.
        // The strict comparison keeps the earlier tile on a tie.
        if (!found || distance < bestDistance) {
            best = position;
            bestDistance = distance;
            found = true;
        }
    }
    return best;
}

} // namespace

// Resource kinds without a case give an empty string.
std::string GlobalPlatScene::getResNameByType(GlobalResType kind)
{
    switch (kind) {
    case GLOBAL_RES_WOOD:
        return langText("115377");
    case GLOBAL_RES_FOOD:
        return langText("115376");
    case GLOBAL_RES_IRON:
        return langText("115378");
    case GLOBAL_RES_GOLD:
        return langText("115379");
    default:
        return "";
    }
}

// The level must match exactly; a near miss is not offered. The search covers loaded tiles, so the
// zero point means none is loaded, not that none exists.
engine::Vec2 GlobalPlatScene::findResPos(GlobalResType kind, int level, const engine::Vec2& from)
{
    return nearestLoadedTile(from, [kind, level](const WorldCityInfo& tile) {
        return tile.type == WORLD_CITY_RESOURCE && tile.resourceKind == kind && tile.level == level;
    });
}

// Compares the level inside the monster data, not the tile's own level that findResPos uses.
engine::Vec2 GlobalPlatScene::findMonsterPos(int level, const engine::Vec2& from)
{
    return nearestLoadedTile(from, [level](const WorldCityInfo& tile) {
        return tile.type == WORLD_CITY_MONSTER && tile.monster.level == level;
    });
}
