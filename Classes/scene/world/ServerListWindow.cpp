/*
 * Shows the kingdoms as a map that can be dragged and zoomed, and travels to the one tapped. init
 * builds the layers and requests the list; the "serverListBack" notification then runs
 * getDataBackHandle, which sizes the map and queues the kingdoms by distance from home. update
 * draws the queue a few per frame through updateServerList, which also joins neighbours with
 * paths. A tap glides the map to the kingdom, and gotoGlobal closes the windows and moves on. Slot
 * indices depend on mapSpan, so it has to be set before any kingdom is drawn.
 */
#include "scene/world/ServerListWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kCommonSheet = 19;
/// The world's markers, whose "you are here" pin marks the own kingdom.
constexpr int kWorldMarkerSheet = 520;
constexpr int kPageType = 2;
constexpr unsigned kBatchCapacity = 448;
constexpr int kSlotWidth = 450;
constexpr int kSlotHeight = 420;
constexpr float kBgTile = 384;
constexpr float kBgScale = 1.01F;
// A block holds three by three kingdoms and is two kSlotWidth wide and two kSlotHeight high. A
// span of 10 therefore means five blocks a side, or 15 kingdoms in a row.
constexpr int kBlockWidth = 900;
constexpr int kBlockHeight = 840;
constexpr int kPerFrame = 9;
// How far outside the screen a label may lie and still be shown, so that text reaching in from the
// edge does not vanish early.
constexpr float kLabelMargin = 300;
constexpr float kFontSize = 24;
const engine::Color3B kTitleColour{255, 234, 0};
const engine::Color3B kNameColour{246, 237, 216};
const engine::Color3B kKingColour{253, 228, 149};
constexpr float kTitleScale = 1.05F;
constexpr float kTitleDrop = 40;
constexpr float kBackY = 60;
constexpr float kNamePlateDrop = 70;
constexpr float kKingPlateScaleY = 1.2F;
constexpr uint8_t kKingPlateOpacity = 127;
constexpr float kMarkScale = 0.7F;
constexpr float kMarkLift = 5;
constexpr float kZoomMin = 0.5F;
constexpr float kZoomMax = 1.25F;
constexpr float kGlideSeconds = 0.4F;
constexpr float kGlideRate = 3;
// A path's tag is the start index times this plus the end index, which is unique as long as
// indices stay below it.
constexpr int kPathTagBase = 10000;
const engine::Vec2 kOtherKingdomTile{600, 600};

// Places within a block, indexed by (y mod 3) * 3 + (x mod 3). An offset may leave its block:
// entry 6 lies 90 to the left of it.
const std::array<engine::Vec2, 9> KINGDOM_SLOT_OFFSETS = {
    engine::Vec2{110, 100}, engine::Vec2{400, 180}, engine::Vec2{580, 40},
    engine::Vec2{80, 400},  engine::Vec2{340, 370}, engine::Vec2{620, 480},
    engine::Vec2{-90, 610}, engine::Vec2{250, 630}, engine::Vec2{500, 750}};
/// Indexed by picture number; entry 0 is unused.
const std::array<engine::Vec2, 19> KINGDOM_PATH_OFFSETS = {
    engine::Vec2{0, 0},    engine::Vec2{0, 20},   engine::Vec2{50, -80}, engine::Vec2{10, 45},  engine::Vec2{0, -28},
    engine::Vec2{40, 50},  engine::Vec2{30, -40}, engine::Vec2{0, 24},   engine::Vec2{40, 45},  engine::Vec2{20, -80},
    engine::Vec2{-47, 0},  engine::Vec2{65, 0},   engine::Vec2{30, 5},   engine::Vec2{-75, 30}, engine::Vec2{-40, 20},
    engine::Vec2{-30, 20}, engine::Vec2{75, 0},   engine::Vec2{50, 10},  engine::Vec2{30, 25}};

// A batch draws its children from one texture, here that of severlist_bg.png, so sprites added to
// these layers must share its sheet. If the frame does not load, the batch starts without a
// texture.
engine::SpriteBatchNode* makeBatch()
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource("severlist_bg.png");
    if (frame && frame->getTexture()) {
        return engine::SpriteBatchNode::create(frame->getTexture(), kBatchCapacity);
    }
    return engine::SpriteBatchNode::create();
}

// The plain remainder of a negative value is negative and could not index a table. Here -1 and 3
// give 2, and the result lies between 0 and divisor - 1.
int positiveMod(int value, int divisor)
{
    return ((value % divisor) + divisor) % divisor;
}

} // namespace

// Turns a kingdom's slot into a point on the map: the corner of its block plus the offset within
// it. Slot (4, 2) lies in the block at (900, 0) and takes entry 7, (250, 630), which makes (1150,
// 630).
engine::Vec2 ServerListWindow::getRealPt(const engine::Vec2& slot)
{
    const auto x = static_cast<int>(slot.x);
    const auto y = static_cast<int>(slot.y);
    const engine::Vec2 block{static_cast<float>((x / 3) * kBlockWidth), static_cast<float>((y / 3) * kBlockHeight)};
    return block + KINGDOM_SLOT_OFFSETS[static_cast<size_t>(positiveMod(y, 3) * 3 + positiveMod(x, 3))];
}

// Slots count from 1 and indices from 0, row by row. With span 10 a row has 15 places, so slot (4,
// 2) becomes 15 + 3 = 18. x has to stay within 1 to perRow, or the index falls into a neighbouring
// row.
int ServerListWindow::getIndexByPosition(const engine::Vec2& slot, int span)
{
    const int perRow = 3 * (span / 2);
    return (static_cast<int>(slot.y) - 1) * perRow + (static_cast<int>(slot.x) - 1);
}

// The inverse of getIndexByPosition for the same span: 18 with span 10 gives back (4, 2). The
// floor of 1 keeps a span below 2 from dividing by zero.
engine::Vec2 ServerListWindow::getPointByIndex(int index, int span)
{
    const int perRow = std::max(1, 3 * (span / 2));
    return {static_cast<float>(index % perRow + 1), static_cast<float>(index / perRow + 1)};
}

// Rounds the count up to whole blocks of nine, takes the side of a square of two by two slots per
// block, and adds 4 as a margin. The result is made even because the index functions halve it. 40
// kingdoms need 5 blocks, the root of 20 rounds up to 5, plus 4 is 9, which becomes 10. An empty
// list still gives 4.
int ServerListWindow::spanForKingdoms(int count)
{
    const int blocks = (count + 8) / 9;
    const int side = static_cast<int>(std::ceil(std::sqrt(4.0 * blocks))) + 4;
    return 2 * ((side + 1) / 2);
}

bool ServerListWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    mapWidth = 0;
    mapHeight = 0;
    drawnCount = 0;
    selectedKingdom = -1;
    pendingKingdoms = engine::Array::create();
    setColorShowLayerDisplay(false);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kCommonSheet);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kWorldMarkerSheet);
    setShowUItype(kPageType);

    const engine::Size win = engine::Director::getInstance().getWinSize();
    setContentSize(win);
    mapLayer = engine::Node::create();
    addChild(mapLayer);
    bgLayer = makeBatch();
    pathLayer = makeBatch();
    iconLayer = makeBatch();
    labelLayer = engine::Node::create();
    markLayer = engine::Node::create();
    // Everything under mapLayer moves and zooms together, stacked from background through paths,
    // icons and labels to the home mark. The title and the back button hang on the window itself
    // and stay in place.
    mapLayer->addChild(bgLayer, 1);
    mapLayer->addChild(pathLayer, 2);
    mapLayer->addChild(iconLayer, 5);
    mapLayer->addChild(labelLayer, 6);
    mapLayer->addChild(markLayer, 7);

    backButton = RVReloadRes::create_sprite("word_button_fanhui.png");
    addChild(backButton);
    backButton->setPosition({backButton->getContentSize().width / 2, kBackY});

    // A provisional span, so that there is a background to see before the list arrives;
    // getDataBackHandle replaces it with the real one.
    mapSpan = 10;
    doBGShowHandle();
    WorldNewManager::getInstance()->getServerListHandle();
    doTitleAdd();
    claimTouches(1);
    return true;
}

// While this window is on the stage the world scene's own dock is locked, so a drag here does not
// move the world as well. onExit unlocks it, and both allow for the scene not being there.
void ServerListWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && scene->getSightDock()) {
        scene->getSightDock()->movesLocked = true;
    }
    observeUntilExit("serverListBack", &ServerListWindow::getDataBackHandle);
    scheduleUpdate();
}

void ServerListWindow::onExit()
{
    unscheduleUpdate();
    unscheduleAllSelectors();
    // The counterpart of claimTouches in init.
    releaseTouches();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && scene->getSightDock()) {
        scene->getSightDock()->movesLocked = false;
    }
    BasePopWindow::onExit();
}

void ServerListWindow::doBGShowHandle()
{
    // Cleared first because this runs twice: once for the provisional span and again for the real
    // one.
    bgLayer->removeAllChildren();
    // Rounded up so that the last tile covers the rest: with span 10, 4500 / 384 gives 12 columns
    // and 4200 / 384 gives 11 rows.
    const int columns = static_cast<int>(std::ceil(static_cast<float>(kSlotWidth * mapSpan) / kBgTile));
    const int rows = static_cast<int>(std::ceil(static_cast<float>(kSlotHeight * mapSpan) / kBgTile));
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            engine::Sprite* tile = RVReloadRes::create_sprite("severlist_bg.png");
            tile->setScale(kBgScale);
            tile->setAnchorPoint({0, 0});
            tile->setPosition({static_cast<float>(column) * kBgTile, static_cast<float>(row) * kBgTile});
            bgLayer->addChild(tile);
        }
    }
}

void ServerListWindow::doTitleAdd()
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 at{win.width / 2, win.height - kTitleDrop};
    titlePlate = RVReloadRes::create_sprite("fuwuqi_di3.png");
    titlePlate->setScale(kTitleScale);
    titlePlate->setPosition(at);
    addChild(titlePlate);
    titleLabel = RVLabel::create(langText("200187"), kFontSize);
    titleLabel->setColor(kTitleColour);
    titleLabel->setPosition(at);
    addChild(titleLabel);
}

void ServerListWindow::getDataBackHandle()
{
    const auto& kingdoms = WorldNewManager::getInstance()->serverList;
    mapSpan = spanForKingdoms(static_cast<int>(kingdoms.size()));
    mapWidth = kSlotWidth * mapSpan;
    mapHeight = kSlotHeight * mapSpan;
    // Made on the first reply and not in init, because its bounds need the map's size, which
    // follows from the number of kingdoms.
    if (!sightDock) {
        sightDock = JXSightDock::create();
        sightDock->setWindowPortTarget(mapLayer);
        sightDock->setWindowsSize(mapWidth, mapHeight);
        sightDock->setZoomLimitationMin(kZoomMin);
        sightDock->setZoomLimitationMax(kZoomMax);
        mapLayer->setScale(1.0F);
        sightDock->setWorldBound(engine::Rect(0, 0, static_cast<float>(mapWidth), static_cast<float>(mapHeight)));
        sightDock->setTouchDelegate(this);
        addChild(sightDock);
        doBGShowHandle();
    }
    const int half = mapSpan / 2;
    gridCentre = {static_cast<float>(half * 3 / 2), static_cast<float>(half * 3 / 2)};

    // Emptied so that another reply does not queue the same kingdoms twice.
    pendingKingdoms->removeAllObjects();
    const int home = WorldData::shared()->playerInfo.serverId;
    // Stays at (0, 0) when the list lacks the home kingdom; distances are then measured from
    // there.
    engine::Vec2 origin{0, 0};
    for (const ServerListInfo& kingdom : kingdoms) {
        if (kingdom.id == home) {
            origin = {static_cast<float>(kingdom.x), static_cast<float>(kingdom.y)};
            break;
        }
    }
    // The map keeps its keys sorted, so walking it runs from near to far. Distance is the sum of
    // both axes: from (7, 7) to (5, 8) it is 2 + 1 = 3.
    std::map<int, std::vector<int>> byDistance;
    for (const ServerListInfo& kingdom : kingdoms) {
        const int distance =
            std::abs(kingdom.x - static_cast<int>(origin.x)) + std::abs(kingdom.y - static_cast<int>(origin.y));
        byDistance[distance].push_back(kingdom.id);
    }
    // Taken from the end: the nearest kingdoms first, and in list order within one distance.
    std::vector<int> ordered;
    for (const auto& [distance, ids] : byDistance) {
        ordered.insert(ordered.end(), ids.begin(), ids.end());
    }
    // Filled in reverse because updateServerList removes from the end. Home has distance 0 and
    // comes out first, so the view is centred on it at once.
    for (auto id = ordered.rbegin(); id != ordered.rend(); ++id) {
        pendingKingdoms->addObject(engine::Integer::create(*id));
    }
    // Draws the first batch right away instead of on the next frame.
    update(0);
}

void ServerListWindow::update(float /*delta*/)
{
    // Once as many kingdoms are drawn as the list holds, only the label check below still runs.
    if (static_cast<int>(WorldNewManager::getInstance()->serverList.size()) > drawnCount) {
        updateServerList(kPerFrame);
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    for (engine::Node* label : labelLayer->getChildren()) {
        // Through the layer: a game label answers itself as its parent, which would count its place twice.
        const engine::Vec2 at = labelLayer->convertToWorldSpace(label->getPosition());
        label->setVisible(at.x >= -kLabelMargin && at.x <= win.width + kLabelMargin && at.y >= -kLabelMargin &&
                          at.y <= win.height + kLabelMargin);
    }
}

// Draws queued kingdoms until limit new ones have been added. An id that is gone from the list or
// already drawn leaves the queue without counting towards the limit. With a limit of 9, 20
// kingdoms take three calls: 9, 9 and 2.
void ServerListWindow::updateServerList(int limit)
{
    const int drawnBefore = drawnCount;
    const size_t occupiedBefore = occupiedSlots.size();
    const auto& kingdoms = WorldNewManager::getInstance()->serverList;
    while (pendingKingdoms->count() > 0) {
        auto* last = dynamic_cast<engine::Integer*>(pendingKingdoms->lastObject());
        const int id = last ? last->getValue() : -1;
        pendingKingdoms->removeLastObject();
        for (const ServerListInfo& kingdom : kingdoms) {
            if (kingdom.id == id) {
                doServerCellAdd(kingdom);
                break;
            }
        }
        if (drawnCount - drawnBefore >= limit) {
            break;
        }
    }
    // Paths can only appear when a new slot was filled, so otherwise the walk over all slots is
    // spared.
    if (occupiedSlots.size() != occupiedBefore) {
        doLinesAdd();
    }
}

// Finds the layer position that puts a map point at the middle of the screen: the middle minus the
// point times the scale. At scale 1 on a 640 by 960 screen, (1150, 630) gives (-830, -150). The
// dock, once made, then keeps the result within the map's bounds, so a kingdom near the edge may
// end up off centre.
engine::Vec2 ServerListWindow::centredTarget(const engine::Vec2& point) const
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Vec2 target = point * -mapLayer->getScale() + engine::Vec2(win.width / 2, win.height / 2);
    if (sightDock) {
        sightDock->boundingPos(target);
    }
    return target;
}

void ServerListWindow::doServerCellAdd(const ServerListInfo& kingdom)
{
    // The icon's tag is the kingdom's id, which makes this the test for a kingdom already drawn.
    // iconOfKingdom and onSingleTouchEnd rely on the same tag.
    if (iconLayer->getChildByTag(kingdom.id)) {
        return;
    }
    const engine::Vec2 slot{static_cast<float>(kingdom.x), static_cast<float>(kingdom.y)};
    const engine::Vec2 point = getRealPt(slot);
    const bool home = kingdom.id == WorldData::shared()->playerInfo.serverId;
    if (home) {
        mapLayer->setPosition(centredTarget(point));
    }
    occupiedSlots[getIndexByPosition(slot, mapSpan)] = 1;

    engine::Sprite* icon = RVReloadRes::create_sprite("icon_server_3.png");
    icon->setTag(kingdom.id);
    icon->setPosition(point);
    iconLayer->addChild(icon, 0);

    engine::Sprite* namePlate = RVReloadRes::create_sprite("fuwuqi_di1.png");
    namePlate->setPosition(icon->getPosition() + engine::Vec2(0, -kNamePlateDrop));
    iconLayer->addChild(namePlate, 1);
    const engine::Size plateSize = namePlate->getContentSize();

    RVLabel* name = RVLabel::create(kingdom.name + "#" + std::to_string(kingdom.id), kFontSize);
    name->setAnchorPoint({0, 0.5F});
    name->setVerticalAlignment(engine::TextVAlignment::Center);
    name->setColor(kNameColour);
    name->setPosition({namePlate->getPositionX() - plateSize.width / 2, namePlate->getPositionY()});
    labelLayer->addChild(name);

    // Two units below the name plate, cut to a whole number: a plate centred at 500 and 40 high
    // gives 478.
    const float kingY = std::trunc(namePlate->getPositionY() - plateSize.height / 2 - 2);
    engine::Sprite* kingPlate = RVReloadRes::create_sprite("fuwuqi_di2.png");
    kingPlate->setScaleY(kKingPlateScaleY);
    kingPlate->setOpacity(kKingPlateOpacity);
    kingPlate->setPosition({namePlate->getPositionX(), kingY - kingPlate->getContentSize().height / 2});
    iconLayer->addChild(kingPlate, 1);

    // A kingdom without a king shows a fixed text instead of an empty plate.
    RVLabel* king = RVLabel::create(kingdom.kingName.empty() ? langText("200155") : kingdom.kingName, kFontSize);
    king->setAnchorPoint({0, 0.5F});
    king->setHorizontalAlignment(engine::TextHAlignment::Left);
    king->setVerticalAlignment(engine::TextVAlignment::Center);
    king->setColor(kKingColour);
    king->setPosition({namePlate->getPositionX() - plateSize.width / 2, kingPlate->getPositionY()});
    labelLayer->addChild(king);

    if (home) {
        engine::Sprite* mark = RVReloadRes::create_sprite("biaoji_me.png");
        mark->setAnchorPoint({0.5F, 0});
        mark->setScale(kMarkScale);
        mark->setPosition(icon->getPosition() + engine::Vec2(0, icon->getContentSize().height / 2 + kMarkLift));
        markLayer->addChild(mark);
    }
    // Counted only for a kingdom really added, since updateServerList measures its limit by this.
    ++drawnCount;
}

// Looks only up and to the right of each slot; the links to the left and below are found from the
// neighbour's side. All slots are walked again each time, because a new kingdom may complete a
// link of one drawn earlier.
void ServerListWindow::doLinesAdd()
{
    for (const auto& [index, occupied] : occupiedSlots) {
        const engine::Vec2 slot = getPointByIndex(index, mapSpan);
        addPath(index, slot, slot + engine::Vec2(0, 1));
        addPath(index, slot, slot + engine::Vec2(1, 0));
    }
}

void ServerListWindow::addPath(int fromIndex, const engine::Vec2& from, const engine::Vec2& to)
{
    const int toIndex = getIndexByPosition(to, mapSpan);
    // A path needs a kingdom at both ends; the start is occupied already, as doLinesAdd takes it
    // from occupiedSlots.
    if (!occupiedSlots.contains(toIndex) || from.x > to.x || from.y > to.y) {
        return;
    }
    // From 18 to 19 the tag is 180019. Finding it in the layer means the path was drawn in an
    // earlier pass.
    const int tag = fromIndex * kPathTagBase + toIndex;
    if (pathLayer->getChildByTag(tag)) {
        return;
    }
    const auto x = static_cast<int>(from.x);
    const auto y = static_cast<int>(from.y);
    // Pictures 1 to 9 run to the right and 10 to 18 upwards, one for each place in a block. From
    // slot (4, 2) that is 8 to the right and 17 upwards.
    int number = positiveMod(y, 3) * 3 + positiveMod(x, 3) + 1;
    // A path to the right is held by the middle of its left edge, one going up by the middle of
    // its bottom edge, so it extends from the start towards its neighbour.
    engine::Vec2 anchor{0, 0.5F};
    if (from.x == to.x) {
        number += 9;
        anchor = {0.5F, 0};
    }
    engine::Sprite* path = RVReloadRes::create_sprite("serverPath_" + std::to_string(number) + ".png");
    path->setTag(tag);
    path->setAnchorPoint(anchor);
    // Picture 8 from slot (4, 2) is placed at (1150, 630) + (40, 45) = (1190, 675).
    path->setPosition(getRealPt(from) + KINGDOM_PATH_OFFSETS[static_cast<size_t>(number)]);
    pathLayer->addChild(path);
}

// Null for a kingdom still waiting in the queue as well as for an unknown id.
engine::Node* ServerListWindow::iconOfKingdom(int id) const
{
    return iconLayer ? iconLayer->getChildByTag(id) : nullptr;
}

// Answers (-1, -1) when the kingdom has no icon yet.
engine::Vec2 ServerListWindow::screenPointOfKingdom(int id) const
{
    engine::Node* icon = iconOfKingdom(id);
    return icon ? iconLayer->convertToWorldSpace(icon->getPosition()) : engine::Vec2{-1, -1};
}

// The point has to be in the coordinates of the icon layer, as it is compared with the children's
// positions directly.
void ServerListWindow::onSingleTouchEnd(const engine::Vec2& point)
{
    engine::Node* hit = nullptr;
    for (engine::Node* child : iconLayer->getChildren()) {
        // Positions are centres, so half the size counts to each side: an icon of 100 by 80 at
        // (1150, 630) is hit from 1100 to 1200 and from 590 to 670. The first child that contains
        // the point ends the search.
        const engine::Size size = child->getContentSize() * child->getScale();
        const engine::Vec2 at = child->getPosition();
        if (point.x >= at.x - size.width / 2 && point.x <= at.x + size.width / 2 && point.y >= at.y - size.height / 2 &&
            point.y <= at.y + size.height / 2) {
            hit = child;
            break;
        }
    }
    // The plates carry no kingdom: only an icon is a kingdom.
    if (!hit || hit->getTag() == engine::Node::kInvalidTag) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("b_town");
    // Kept in a member because gotoGlobal reads it only after the glide.
    selectedKingdom = hit->getTag();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->doAddCover();
    }
    auto* glide =
        engine::EaseOut::create(engine::MoveTo::create(kGlideSeconds, centredTarget(hit->getPosition())), kGlideRate);
    // The callback holds the window, so it still exists when the glide ends and gotoGlobal is
    // called.
    SafeObject<ServerListWindow> self(this);
    mapLayer->runAction(engine::Sequence::create({glide, engine::CallFunc::create([self] { self->gotoGlobal(); })}));
}

void ServerListWindow::gotoGlobal()
{
    // The window goes with the others: hold it until this step is done.
    SafeObject<ServerListWindow> self(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    // Outside the world scene this step ends with the change of scene.
    if (SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kWorld) {
        SceneNewManager::getInstance()->gotoSceneById(scene_id::kWorld, false, true, -1);
        return;
    }
    if (!GlobalPlatScene::instance()) {
        return;
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // In the kingdom the player is viewing the jump goes to selfPoint; any other kingdom opens at
    // one fixed tile.
    const engine::Vec2 target =
        selectedKingdom == player.viewServerId ? WorldNewManager::getInstance()->selfPoint : kOtherKingdomTile;
    GlobalPlatScene::instance()->gotoTilePtInPlat(target, selectedKingdom, true);
}

// Claims only touches that start on the back button and leaves the rest of the window's touches to
// others.
bool ServerListWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return backButton && isNodeContainTouch(backButton, touch);
}

void ServerListWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The finger must also lift on the button; sliding off it before letting go cancels the step
    // back.
    if (backButton && isNodeContainTouch(backButton, touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        PopupWindowManager::getInstance()->goBackPopupView();
    }
}
