/*
 * Lets the player place an alliance building on the world map by laying a see-through footprint
 * over the chosen block of four tiles. init works out the block's centre, sets the footprint there
 * at the map's scale and adds the two buttons. refreshPicNode then shifts footprint and map until
 * the footprint lies in the free part of the screen, after which reDraw enables the place button
 * if the cached tiles allow the building. Placing sends the centre's index to the server; placing,
 * cancelling or touching elsewhere closes the view. A small table of buildings is served by the
 * methods at the end.
 */
#include "view/popup/world/UnionTerritoryBuildView.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "net/NetManager.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "DceAllianceMap.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSheet = 505;
constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kRowLength = 1501;
constexpr int kFootprintZ = 2;
constexpr int kTouchPriority = 1;
/// The HUD's arrangement while the view is open.
constexpr int kHudShowType = 17;
const engine::Size kButtonSize(114, 42);
constexpr float kButtonFontSize = 22;
constexpr float kButtonSpread = 15;
constexpr float kStripScale = 0.6F;
const engine::Color3B kCancelTitle(181, 162, 119);
/// The box of the screen that the footprint's bottom left corner must lie in.
constexpr float kBoxBottom = 245;
// Measured down from the top edge, unlike kBoxBottom: on a screen 1136 high the corner may lie no
// higher than 708.
constexpr float kBoxTopMargin = 428;
constexpr float kPanSeconds = 0.2F;
constexpr float kLongestStep = 15;
/// Within this many tiles of the centre, at odd distances, nothing but land, mines and monsters may stand.
constexpr int kOuterReach = 5;
/// The map cells the rules may look at.
constexpr float kLastColumn = 749;
constexpr float kLastRow = 2999;
constexpr int kBlank = 0;
constexpr int kResource = 3;
constexpr int kMonster = 5;
const engine::Size kListCellSize(150, 122);

/// The piece pictures from the bottom cell round to the right one, with the middle of each cell.
constexpr std::pair<float, float> kCellMiddles[] = {{256, 72}, {128, 144}, {256, 216}, {384, 144}};
constexpr float kHalfCellWidth = 128;
constexpr float kHalfCellHeight = 72;

constexpr std::pair<int, int> kDormantBuildings[] = {{801000, 5}, {802000, 6}, {803000, 7},
                                                     {801000, 8}, {802000, 9}, {801000, 5}};

// Takes a view point, not a map cell. The pointer leads into the cache itself, so use it at once
// and do not keep it across an update of the records.
const ::WorldCityInfo* cachedTile(const engine::Vec2& position)
{
    const WorldNewManager* world = WorldNewManager::getInstance();
    const auto found = world->tileRecords.find(WorldNewManager::getCityIndexByCityPos(position));
    return found == world->tileRecords.end() ? nullptr : &found->second;
}

/// A tile the cache does not hold reads as blank land.
bool tileIs(const engine::Vec2& cell, std::initializer_list<int> types)
{
    const ::WorldCityInfo* tile = cachedTile(DynamicTilePlat::getNewViewPtByTilePt(cell));
    const int type = tile ? tile->type : kBlank;
    // Terrain marked "stop" fails whatever the type is, so even a blank tile is refused there.
    if (tile && tile->terrainType == "stop") {
        return false;
    }
    for (const int allowed : types) {
        if (type == allowed) {
            return true;
        }
    }
    return false;
}

// The normal picture also serves the pressed state, and the title gets one size in all three
// states, so the text does not jump when the button is pressed or disabled.
engine::ControlButton* makeButton(const std::string& normal, const std::string& disabled, const std::string& title)
{
    engine::ControlButton* button = engine::ControlButton::create();
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(normal), engine::ControlState::Normal);
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(normal), engine::ControlState::Highlighted);
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(disabled), engine::ControlState::Disabled);
    RVUsualMeths::setButtonLabelStr(button, title);
    button->setPreferredSize(kButtonSize);
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        button->setTitleTTFSizeForState(kButtonFontSize, state);
    }
    return button;
}

} // namespace

// --- the dormant building list's row ---------------------------------------------------------------------------------

bool AllianceTerritoryBuildCell::init(int /*index*/)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_node = engine::Node::create();
    m_node->setContentSize({kSide, kSide});
    m_sprite = RVReloadRes::create_sprite("durodedo_kuang.png");
    if (m_sprite) {
        m_sprite->setPosition(kSide / 2, kSide / 2);
        m_node->addChild(m_sprite);
    }
    addChild(m_node);
    return true;
}

// --- the view --------------------------------------------------------------------------------------------------------

UnionTerritoryBuildView::UnionTerritoryBuildView() = default;
UnionTerritoryBuildView::~UnionTerritoryBuildView() = default;

// Finds the middle of the four-tile block from whichever of its tiles was touched, using the
// parity of the coordinates. For the block around (3, 4): the top (3, 3) is odd with sum 6,
// remainder 2; the bottom (3, 5) is odd with sum 8, remainder 0; the left (2, 4) is even with
// remainder 2; the right (4, 4) is even with remainder 0. The tile's x and y must be both odd or
// both even; a mixed pair would be treated like the right tile.
engine::Vec2 UnionTerritoryBuildView::blockCentreOf(int tileIndex)
{
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(tileIndex));
    const auto x = static_cast<int>(tile.x);
    const auto y = static_cast<int>(tile.y);
    const bool odd = x % 2 != 0 && y % 2 != 0;
    const bool even = x % 2 == 0 && y % 2 == 0;
    const int sum = (x + y) % 4;
    // The right tile is the default: its centre is one index back.
    int step = -1;
    if (odd && sum == 2) {
        step = kRowLength; // the given tile is the block's top
    } else if (odd && sum == 0) {
        step = -kRowLength; // its bottom
    } else if (even && sum == 2) {
        step = 1; // its left
    }
    return WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(tileIndex + step));
}

// Needs the world map on stage: without it there is nothing to line the footprint up with, and
// creation fails.
bool UnionTerritoryBuildView::init(int tileIndex)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheet(kCommonSheet, kSheet);
    loadLayoutFile(kLayout, this, this);
    m_tileIndex = tileIndex;
    setColorShowLayerOpacity(0);
    setContentSize(engine::Director::getInstance().getWinSize());
    m_footprint = engine::Node::create();
    m_footprint->setContentSize({kFootprintWidth, kFootprintHeight});
    m_footprint->setAnchorPoint({0, 0});
    m_buildings = engine::Array::create();

    GlobalPlatScene* world = GlobalPlatScene::instance();
    engine::Node* map = world ? world->getTileMap() : nullptr;
    if (!map) {
        return false;
    }
    m_blockCentre = blockCentreOf(tileIndex);
    const engine::Vec2 onScreen = map->convertToWorldSpace(DynamicTilePlat::getWinPtByNewViewPt(m_blockCentre));
    const float scale = map->getScale();
    // The footprint is anchored at its bottom left corner, so half its size as drawn is taken off
    // the centre. At a map scale of 0.5 that is a quarter of the unscaled width.
    m_footprint->setPosition(onScreen.x - kFootprintWidth / 2 * scale, onScreen.y - kFootprintHeight / 2 * scale);
    m_footprint->setScale(scale);

    m_pieces = engine::Node::create();
    m_pieces->setContentSize(m_footprint->getContentSize());
    m_pieces->setAnchorPoint(m_footprint->getAnchorPoint());
    m_pieces->setPosition(0, 0);
    m_footprint->addChild(m_pieces);
    // Must follow the creation of m_pieces, which receives the pictures.
    updateAllianceBuilding();

    m_cancelBtn = makeButton("anniu_jujue.png", "anniu_jujue.png", langText("230030"));
    RVUsualMeths::setButtonLabelColor(m_cancelBtn, kCancelTitle);
    m_cancelBtn->addTargetWithActionForControlEvents(this, &UnionTerritoryBuildView::onCancelClick,
                                                     engine::ControlEvent::TouchUpInside);
    m_placeBtn = makeButton("anniu_baocun.png", "anniu_jiasu00.png", langText("200160"));
    m_placeBtn->addTargetWithActionForControlEvents(this, &UnionTerritoryBuildView::onPlaceClick,
                                                    engine::ControlEvent::TouchUpInside);
    engine::Sprite* strip = RVReloadRes::create_sprite("toumingdi.png");
    if (strip) {
        strip->setScaleX(kStripScale);
        m_footprint->addChild(strip);
    }
    m_footprint->addChild(m_cancelBtn);
    m_footprint->addChild(m_placeBtn);
    const float width = m_cancelBtn->getContentSize().width;
    // Each button is set half its width plus 15 from the middle, level with the footprint's bottom
    // edge. For a width of 114 that puts them 72 to either side.
    m_cancelBtn->setPosition(kFootprintWidth / 2 - width / 2 - kButtonSpread, 0);
    m_placeBtn->setPosition(kFootprintWidth / 2 + m_placeBtn->getContentSize().width / 2 + kButtonSpread,
                            m_cancelBtn->getPositionY());
    if (strip) {
        strip->setPosition(kFootprintWidth / 2, m_cancelBtn->getPositionY());
    }
    addChild(m_footprint, kFootprintZ);
    claimTouches(kTouchPriority, true);
    // Comes last, since it may call reDraw at once, and that needs the place button and the
    // block's centre.
    refreshPicNode(false);
    return true;
}

void UnionTerritoryBuildView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_listNode", m_listNode);
}

void UnionTerritoryBuildView::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudShowType);
    }
    // Registered again after the view, the buttons are offered a touch before the view's own handler.
    for (engine::ControlButton* button :
         {static_cast<engine::ControlButton*>(m_placeBtn), static_cast<engine::ControlButton*>(m_cancelBtn)}) {
        if (button) {
            button->setTouchPriority(0);
            button->setTouchPriority(kTouchPriority);
        }
    }
}

// Picks the pictures by the type's thousands: 801000 gives group 801 and names from
// "AlliBuild_801_3.png" down to "AlliBuild_801_0.png". It only adds to m_pieces, so empty that
// node before calling it again.
void UnionTerritoryBuildView::updateAllianceBuilding()
{
    const std::string group = std::to_string(m_buildingType / 1000);
    // Counts down so that the bottom cell's piece is added last and is drawn over those behind it.
    for (int i = 3; i >= 0; --i) {
        engine::Sprite* piece = RVReloadRes::create_sprite("AlliBuild_" + group + "_" + std::to_string(i) + ".png");
        if (!piece) {
            continue;
        }
        const auto [x, y] = kCellMiddles[i];
        piece->setAnchorPoint({0, 0});
        // The table holds cell middles while the piece is anchored at its corner, hence the half
        // cell taken off: piece 1 with middle (128, 144) goes to (0, 72).
        piece->setPosition(x - kHalfCellWidth, y - kHalfCellHeight);
        m_pieces->addChild(piece);
    }
}

// Returns how far the footprint must move to bring its corner into the box, or zero on an axis
// that already fits. On a screen 1136 high, a corner at y 100 yields 145 and one at y 800 yields
// -92.
engine::Vec2 UnionTerritoryBuildView::getMovePoint() const
{
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const engine::Vec2 at = m_footprint->getPosition();
    const auto right = static_cast<float>(static_cast<int>(screen.width - kFootprintWidth));
    const auto top = static_cast<float>(static_cast<int>(screen.height - kBoxTopMargin));
    float dx = 0;
    if (at.x < 0) {
        dx = 0 - at.x;
    } else if (at.x > right) {
        dx = right - at.x;
    }
    float dy = 0;
    if (at.y < kBoxBottom) {
        dy = kBoxBottom - at.y;
    } else if (at.y > top) {
        dy = top - at.y;
    }
    // Dropping the fraction turns an overshoot of less than one unit into zero, which
    // refreshPicNode takes as being in place.
    return {static_cast<float>(static_cast<int>(dx)), static_cast<float>(static_cast<int>(dy))};
}

// Whichever path is taken, reDraw follows, so the place button is judged again after each call; in
// the animated case that happens when the pan ends.
void UnionTerritoryBuildView::refreshPicNode(bool instant)
{
    engine::Vec2 shift = getMovePoint();
    if (shift.x == 0 && shift.y == 0) {
        reDraw();
        return;
    }
    m_footprint->setPosition(m_footprint->getPosition() + shift);
    GlobalPlatScene* world = GlobalPlatScene::instance();
    engine::Node* map = world ? world->getTileMap() : nullptr;
    if (!map) {
        reDraw();
        return;
    }
    if (!instant) {
        // The action belongs to the map, not to this view, and may outlast it if the player closes
        // the view during the pan. The reference keeps the view alive until the callback has run.
        const engine::RefPtr<UnionTerritoryBuildView> self(this);
        map->runAction(engine::Sequence::create(engine::MoveTo::create(kPanSeconds, map->getPosition() + shift),
                                                engine::CallFunc::create([self] { self->reDraw(); })));
        return;
    }
    const float length = std::hypot(shift.x, shift.y);
    // Shortens a long step but keeps its direction: (30, 40) is 50 long, so it is multiplied by
    // 0.3 and becomes (9, 12).
    if (length > kLongestStep) {
        shift = shift * (kLongestStep / length);
    }
    map->setPosition(map->getPosition() + shift);
    reDraw();
}

// Draws nothing itself; it only decides whether the place button can be pressed. The alliance base
// has its own, wider rule.
void UnionTerritoryBuildView::reDraw(engine::Node* /*node*/)
{
    const bool allowed = m_buildingType == kAllianceBase ? canALlianceBaseBePlaced() : canAllianceBuildBePlaced();
    if (m_placeBtn) {
        m_placeBtn->setEnabled(allowed);
    }
}

// Expects map cells, not view points. The upper limits are exclusive: columns 1 to 748 and rows 1
// to 2998 pass, so (748, 2998) is inside and (749, 10) is not.
bool UnionTerritoryBuildView::insideCells(const engine::Vec2& cell)
{
    return cell.x >= 1 && cell.x < kLastColumn && cell.y >= 1 && cell.y < kLastRow;
}

bool UnionTerritoryBuildView::canTilePlaceAllianceBase(const engine::Vec2& cell) const
{
    return insideCells(cell) && tileIs(cell, {kBlank});
}

// Looser than the rule for the base's own tiles: mines and monsters may stand nearby, though not
// underneath.
bool UnionTerritoryBuildView::canOuterTilePlaceAllianceBase(const engine::Vec2& cell) const
{
    return insideCells(cell) && tileIs(cell, {kBlank, kResource, kMonster});
}

// Checks two sets of tiles and stops at the first that fails: the four under the base, which must
// be blank, then the surroundings out to kOuterReach. Positions are counted in view points and
// converted to map cells for each test.
bool UnionTerritoryBuildView::canALlianceBaseBePlaced() const
{
    const engine::Vec2 c = m_blockCentre;
    const engine::Vec2 own[] = {{c.x, c.y - 1}, {c.x, c.y + 1}, {c.x + 1, c.y}, {c.x - 1, c.y}};
    for (const engine::Vec2& position : own) {
        if (!canTilePlaceAllianceBase(DynamicTilePlat::getTilePtByNewViewPt(position))) {
            return false;
        }
    }
    for (int i = -kOuterReach; i <= kOuterReach; ++i) {
        for (int j = -kOuterReach; j <= kOuterReach; ++j) {
            const int reach = std::abs(i) + std::abs(j);
            // Tiles have coordinates that are both odd or both even, while the centre has one of
            // each, so only odd distances land on a tile. An offset of (2, 1) is 3 away and is
            // tested, (1, 1) falls between tiles, and (4, 3) is 7 away and out of reach. Distances
            // 1, 3 and 5 give 4 + 12 + 20 = 36 tiles, the base's own four among them.
            if (reach > kOuterReach || reach % 2 == 0) {
                continue;
            }
            const engine::Vec2 position(c.x + static_cast<float>(i), c.y + static_cast<float>(j));
            if (!canOuterTilePlaceAllianceBase(DynamicTilePlat::getTilePtByNewViewPt(position))) {
                return false;
            }
        }
    }
    return true;
}

void UnionTerritoryBuildView::onPlaceClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    DceAllianceMap request;
    // The server is given the block's centre, not the tile the player touched, so any of the four
    // tiles leads to the same request.
    request.set_gridid(static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(m_blockCentre)));
    request.set_bldtype(m_buildingType);
    request.set_type(AllianceMapOp::PlaceBuilding);
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceMap>, request, true);
    // Closes without waiting for an answer; a refusal has to be handled outside this view.
    dealRemoveSelf();
}

void UnionTerritoryBuildView::onCancelClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

// Claims each touch it is offered, so that onTouchEnded can decide whether the view closes.
bool UnionTerritoryBuildView::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void UnionTerritoryBuildView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The place button is tested separately because it sits on the footprint's bottom edge and can
    // reach beyond it. The cancel button needs no test, as a touch there closes the view anyway.
    if (isNodeContainTouch(m_footprint, touch) || isNodeContainTouch(m_placeBtn, touch)) {
        return;
    }
    dealRemoveSelf();
}

// Only appends, so refreshView empties the array first. Numbers are stored as text: the pair
// 802000 and 6 becomes "802000" and "6".
void UnionTerritoryBuildView::setAllianceTerritoryBuildingData()
{
    for (const auto& [id, level] : kDormantBuildings) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(std::to_string(id)), "AlliBuildId");
        entry->setObject(engine::String::create(std::to_string(level)), "AlliBuildLv");
        m_buildings->addObject(entry);
    }
}

// The array is refilled before the reload, because tableCellAtIndex checks its index against the
// array's count.
void UnionTerritoryBuildView::refreshView()
{
    m_buildings->removeAllObjects();
    setAllianceTerritoryBuildingData();
    if (m_table) {
        m_table->reloadData();
    }
}

engine::Size UnionTerritoryBuildView::tableCellSizeForIndex(engine::TableView* table, unsigned /*idx*/)
{
    return cellSizeForTable(table);
}

engine::Size UnionTerritoryBuildView::cellSizeForTable(engine::TableView* /*table*/)
{
    return kListCellSize;
}

// A recycled row is pointed at its new index through setData, while a new one receives the index
// on creation. An index past the end of m_buildings gives no row.
engine::TableViewCell* UnionTerritoryBuildView::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_buildings->count()) {
        return nullptr;
    }
    if (auto* row = table ? dynamic_cast<AllianceTerritoryBuildCell*>(table->dequeueCell()) : nullptr) {
        row->setData(static_cast<int>(idx));
        return row;
    }
    return AllianceTerritoryBuildCell::create(static_cast<int>(idx));
}
