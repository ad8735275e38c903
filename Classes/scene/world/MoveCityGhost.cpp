/*
 * Supplies the steps of relocating a city: snapping a tapped tile to a slot, converting between
 * map positions and screen points, building the ghost city with its buttons and cost, asking for
 * confirmation, and preparing the request. The conversions go through the tile map when the world
 * scene has one. Otherwise they use a flat projection around s_centre, the one piece of state
 * shared here, which centreMapOn writes. confirmMove sends nothing itself; it hands the chosen
 * callback to a panel.
 */
#include "scene/world/MoveCityGhost.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "net/NetManager.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace move_city {
namespace {

constexpr int32_t kRowLength = 1501;
/// The HUD's return view that reopens the relocation popup.
constexpr int kReturnToRelocation = 2;
constexpr int kGoldType = 5;
const engine::Color3B kRefusal{255, 0, 0};
constexpr float kRefusalSeconds = 0.5F;
/// Half a tile of the map, in map points.
constexpr float kHalfTileX = 128;
constexpr float kHalfTileY = 72;
/// The corners of the quadrants inside the ghost: bottom, left, top, right.
const std::array<engine::Vec2, 4> kQuadrantCorners = {engine::Vec2{128, 0}, engine::Vec2{0, 72}, engine::Vec2{128, 144},
                                                      engine::Vec2{256, 72}};
const engine::Size kButtonSize{114, 42};
constexpr float kButtonFontSize = 22;
constexpr float kButtonGap = 15;
const engine::Color3B kCancelTitle{181, 162, 119};
constexpr float kStripScaleX = 0.6F;
constexpr float kItemIconScale = 0.5F;

/// The tile now at the centre of the screen, as the popups last centred or scrolled the map.
engine::Vec2 s_centre{-1, -1};

// A negative x means that no centre has been set yet. The player's own position is then taken and
// remembered, so a later change of selfPoint has no effect here until centreMapOn is called.
engine::Vec2 centre()
{
    if (s_centre.x < 0) {
        s_centre = WorldNewManager::getInstance()->selfPoint;
    }
    return s_centre;
}

// A negative index becomes 0, because the cast to unsigned would turn it into a huge one.
// slotOfTappedIndex can produce such values near the start of the map, for instance 0 - 1.
engine::Vec2 positionOfIndex(int index)
{
    return WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index < 0 ? 0 : index));
}

constexpr std::array<engine::ControlState, 3> kTitledStates = {
    engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled};

/// A button of the ghost on the nine-slice picture, titled in the three states.
engine::ControlButton* makeButton(std::string_view picture, std::string_view name, const std::string& title)
{
    auto* button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite(picture));
    button->setName(std::string(name));
    button->setPreferredSize(kButtonSize);
    for (const engine::ControlState state : kTitledStates) {
        button->setTitleForState(title, state);
        button->setTitleTTFSizeForState(kButtonFontSize, state);
    }
    return button;
}

} // namespace

// Snaps the four tiles around a slot to that slot. Taking one index step as one column and
// kRowLength as one row, the tiles (3,3), (3,5), (2,4) and (4,4) all give (3,4): the first has an
// odd pair with sum 6 % 4 = 2 and goes one row on, while the last has an even pair with 8 % 4 = 0
// and goes one column back. Tiles with one odd and one even coordinate are returned unchanged.
engine::Vec2 slotOfTappedIndex(int index)
{
    const engine::Vec2 tile = positionOfIndex(index);
    const auto x = static_cast<int>(tile.x);
    const auto y = static_cast<int>(tile.y);
    const bool odd = x % 2 != 0 && y % 2 != 0;
    const bool even = x % 2 == 0 && y % 2 == 0;
    const int sum = (x + y) % 4;
    if (odd && sum == 2) {
        return positionOfIndex(index + kRowLength);
    }
    if (odd && sum == 0) {
        return positionOfIndex(index - kRowLength);
    }
    if (even && sum == 2) {
        return positionOfIndex(index + 1);
    }
    if (even && sum == 0) {
        return positionOfIndex(index - 1);
    }
    return positionOfIndex(index);
}

// Tries the offsets in table order and takes the first that fits, the diagonal neighbours before
// the straight ones; the starting position itself is not tried. Each offset keeps the parity of
// both coordinates and changes their sum by 0 or 4, so a slot leads to slots again: (3,4) gives
// (1,2), then (5,6). When nothing fits the result is (-1,-1), which the caller must test for.
engine::Vec2 nearbyPosition(const engine::Vec2& from, const std::function<bool(const engine::Vec2&)>& fits)
{
    static const std::array<engine::Vec2, 8> kOffsets = {engine::Vec2{-2, -2}, engine::Vec2{2, 2}, engine::Vec2{-2, 2},
                                                         engine::Vec2{2, -2},  engine::Vec2{0, 4}, engine::Vec2{0, -4},
                                                         engine::Vec2{4, 0},   engine::Vec2{-4, 0}};
    for (const engine::Vec2& offset : kOffsets) {
        if (fits(from + offset)) {
            return from + offset;
        }
    }
    return {-1, -1};
}

// Adds up both kinds, so 2 free items and 3 ordinary ones give 5. An unknown id adds nothing. The
// two ids have to differ, or the same stock is counted twice.
int usableMoveItems(int freeItemId, int itemId)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    int count = 0;
    for (const int id : {freeItemId, itemId}) {
        if (const ToolDataInfo* tool = tools->getToolInfoByIdHandle(id); tool && tool->getCNT() >= 1) {
            count += tool->getCNT();
        }
    }
    return count;
}

int moveGoldPrice(int itemId)
{
    return RVUsualMeths::getBuyItemNeedGoldCnt(std::to_string(itemId));
}

// Prefers the live scale of the map and falls back on the stored zoom when there is no scene or no
// tile map.
float mapScale()
{
    const GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (scene && scene->getTileMap()) {
        return scene->getTileMap()->getScale();
    }
    return WorldNewManager::getInstance()->worldZoom;
}

engine::Vec2 screenPointOf(const engine::Vec2& position)
{
    const GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (scene && scene->getTileMap()) {
        return scene->getTileMap()->convertToWorldSpace(DynamicTilePlat::getWinPtByNewViewPt(position));
    }
    // Without a map the ghost stands as if the map were centred on the last position asked for.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 at = centre();
    const float scale = mapScale();
    // Map rows grow downwards and screen points upwards, hence the minus for y. In a window of
    // 1000 by 600 at scale 1, centred on (10,10), position (12,11) stands at 500 + 256 = 756 and
    // 300 - 72 = 228.
    return {win.width / 2 + (position.x - at.x) * kHalfTileX * scale,
            win.height / 2 - (position.y - at.y) * kHalfTileY * scale};
}

// The inverse of screenPointOf, with the result snapped to a whole position.
engine::Vec2 positionAtScreenPoint(const engine::Vec2& point)
{
    const GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (scene && scene->getTileMap()) {
        return DynamicTilePlat::getNewViewPtByWinPt(scene->getTileMap()->convertToNodeSpace(point));
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 at = centre();
    // The stored zoom may be zero or less, and the scale is a divisor below.
    const float scale = mapScale() > 0 ? mapScale() : 1.0F;
    const float fx = at.x + (point.x - win.width / 2) / (kHalfTileX * scale);
    const float fy = at.y - (point.y - win.height / 2) / (kHalfTileY * scale);
    // The diamonds lie on the positions whose coordinates add up to an even number: take the nearest of those. A
    // point on a corner shared by diamonds belongs to the one below it, whose top corner it is.
    float x = std::round(fx);
    float y = std::round(fy);
    // Comparing with 0 also works for negative odd sums, whose remainder is -1.
    if (static_cast<int>(x + y) % 2 != 0) {
        // Corrects the coordinate that was rounded by more. A point at 10.4 and 10.9 rounds to
        // (10,11), whose sum is odd; x is off by 0.4 and y by 0.1, so x moves towards the point
        // and the result is (11,11).
        if (std::fabs(fx - x) > std::fabs(fy - y)) {
            x += fx > x ? 1 : -1;
        } else {
            // Equal distances end up here, and the >= settles the exact corner: 10.0 and 11.0 give
            // (10,12), the diamond below.
            y += fy >= y ? 1 : -1;
        }
    }
    return {x, y};
}

void centreMapOn(const engine::Vec2& position)
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->gotoTilePtInPlat(position, false, 0.0F, false);
    }
    // Recorded even when the scene has moved the map, so the fallback projection can carry on from
    // the same place if the scene goes away.
    s_centre = position;
}

engine::Vec2 centreTilePosition()
{
    // Asks the scene first, because s_centre does not follow a map the player has scrolled by
    // hand.
    if (const GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        return scene->getWinCenterTilePoint();
    }
    return centre();
}

// The ghost is anchored at its lower left corner, so half its scaled size is taken off the tile's
// screen point to centre it there. The scale must be the one the ghost node itself carries.
engine::Vec2 ghostCornerFor(const engine::Vec2& position)
{
    const float scale = mapScale();
    return screenPointOf(position) + engine::Vec2(-kGhostWidth / 2 * scale, -kGhostHeight / 2 * scale);
}

// Assembles the ghost under one node, which is returned without a parent: the caller has to attach
// and place it. The buttons have no handlers yet and are handed back in the result together with
// the cost label.
Ghost buildGhost(bool special, int itemCount, int itemId,
                 const std::function<void(engine::Node*, int, const engine::Vec2&)>& afterQuadrant)
{
    Ghost ghost;
    ghost.cityNode = engine::Node::create();
    ghost.cityNode->setContentSize({kGhostWidth, kGhostHeight});
    ghost.cityNode->setAnchorPoint({0, 0});
    // Read once; this code does not adjust the node when the map is zoomed later.
    ghost.cityNode->setScale(mapScale());

    const int mainLevel = FunctionBuildingController::getInstance()->getMainBuildingLv();
    // From right over top and left to bottom. Children are drawn in the order they are added, so
    // the front quadrant comes last and covers those behind it.
    for (const int quadrant : {3, 2, 1, 0}) {
        // The city's pictures are the world scene's, which draws the same city on the map.
        const engine::Vec2 corner = kQuadrantCorners[static_cast<size_t>(quadrant)];
        engine::Vec2 last{};
        if (const engine::Array* pieces = GlobalPlatScene::getCityPicArrData(quadrant, mainLevel, special, -1, false)) {
            for (const auto& entry : *pieces) {
                const auto* piece = dynamic_cast<const engine::Dictionary*>(entry.get());
                engine::Sprite* sprite = piece ? RVReloadRes::create_sprite(dict_read::text(piece, "pic")) : nullptr;
                if (!sprite) {
                    // An entry that is no dictionary or yields no sprite is passed over, and last
                    // keeps the place of the piece before it.
                    continue;
                }
                sprite->setAnchorPoint({0, 0});
                sprite->setPosition(corner + engine::Vec2(static_cast<float>(dict_read::integer(piece, "x")),
                                                          static_cast<float>(dict_read::integer(piece, "y"))));
                ghost.cityNode->addChild(sprite);
                last = sprite->getPosition();
            }
        }
        // Stays at zero for a quadrant without pieces.
        ghost.lastPiece[static_cast<size_t>(quadrant)] = last;
        // Called between quadrants, even for an empty one, so that nodes added by the callback lie
        // over this quadrant and under the next.
        if (afterQuadrant) {
            afterQuadrant(ghost.cityNode, quadrant, last);
        }
    }

    engine::ControlButton* cancel = makeButton("anniu_jujue.png", "cancelButton", langText("230030"));
    for (const engine::ControlState state : kTitledStates) {
        cancel->setTitleColorForState(kCancelTitle, state);
    }
    engine::ControlButton* move = makeButton("anniu_baocun.png", "moveButton", langText("200160"));
    move->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("anniu_baocun.png"),
                                      engine::ControlState::Highlighted);
    move->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("anniu_jiasu00.png"),
                                      engine::ControlState::Disabled);
    ghost.cancelButton = cancel;
    ghost.moveButton = move;

    engine::Sprite* strip = RVReloadRes::create_sprite("toumingdi.png");
    strip->setScaleX(kStripScaleX);
    ghost.cityNode->addChild(strip);

    engine::Sprite* icon = nullptr;
    // With an item in hand the label shows 1, the number one move uses up, not the stock in
    // itemCount. Without one it shows the price in gold beside a coin.
    int number = 1;
    if (itemCount > 0) {
        icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(itemId)));
        icon->setScale(kItemIconScale);
    } else {
        icon = RVReloadRes::create_sprite("coin.png");
        number = moveGoldPrice(itemId);
    }
    ghost.costNode = engine::Node::create();
    ghost.costNode->addChild(icon);
    ghost.costLabel = RVLabel::create(std::to_string(number));

    const float cancelWidth = cancel->getContentSize().width;
    // The buttons stand on either side of the middle, each kButtonGap away from it. At a width of
    // 114 their centres are 57 + 15 = 72 from the middle, which leaves 30 between them.
    cancel->setPosition({kGhostWidth / 2 - cancelWidth / 2 - kButtonGap, 0});
    ghost.cityNode->addChild(cancel);
    const float moveWidth = move->getContentSize().width;
    move->setPosition({kGhostWidth / 2 + moveWidth / 2 + kButtonGap, cancel->getPositionY()});
    ghost.cityNode->addChild(move);
    strip->setPosition({kGhostWidth / 2, cancel->getPositionY()});
    ghost.costNode->setPosition({move->getPositionX() - 30, move->getPositionY() + 45});
    ghost.cityNode->addChild(ghost.costNode);
    // Anchored at its left edge, so a longer price grows away from the icon.
    ghost.costLabel->setAnchorPoint({0, 0.5F});
    ghost.costLabel->setPosition({move->getPositionX() - 8, move->getPositionY() + 39});
    ghost.cityNode->addChild(ghost.costLabel);
    return ghost;
}

// True means the move was refused and the player has already been told, so the caller should just
// stop. It takes both a main building of at most kNewcomerLevel and a tile inside the forbidden
// area.
bool refuseNewcomerAt(const engine::Vec2& position)
{
    const uint32_t index = WorldNewManager::getCityIndexByCityPos(position);
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() > kNewcomerLevel ||
        !WorldNewManager::getInstance()->checkInNewerForbidenMap(index)) {
        return false;
    }
    RVUsualMeths::flyTips(langText("200240"), kRefusal, kRefusalSeconds);
    return true;
}

// Ends in one of three ways: a held item leads to the question with useItem, enough gold to the
// question with buy, and too little gold to the payment hint, where neither callback is kept.
void confirmMove(int citySlot, int heldItems, int itemId, std::function<void()> useItem, std::function<void()> buy)
{
    // Done before the branches, so the way back to relocation is set for each outcome, the payment
    // hint included.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnToRelocation);
        hud->setReturnPopViewParam(citySlot, 0);
    }
    if (heldItems >= 1) {
        YesNoPanel::showPanel(langText("200202"), engine::CallFunc::create(std::move(useItem)), 0);
        return;
    }
    const int price = moveGoldPrice(itemId);
    if (!RVUsualMeths::getResIsEnoughByType(kGoldType, price)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    YesNoPanel::showButtonAndGold(langText("240023"), engine::CallFunc::create(std::move(buy)), langText("240010"),
                                  price, "");
}

// Puts the target's tile index as text under "point" and, for a move by item, the item's id under
// "goodsId". The free item is spent before the ordinary one. Null means that neither is in stock,
// so the caller must test the result before sending.
engine::Dictionary* moveParams(const engine::Vec2& position, bool withItem, int freeItemId, int itemId)
{
    engine::Dictionary* params = engine::Dictionary::create();
    params->setObject(engine::String::create(std::to_string(WorldNewManager::getCityIndexByCityPos(position))),
                      "point");
    if (!withItem) {
        return params;
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    const ToolDataInfo* freeItem = tools->getToolInfoByIdHandle(freeItemId);
    const ToolDataInfo* item = tools->getToolInfoByIdHandle(itemId);
    if (freeItem && freeItem->getCNT() >= 1) {
        params->setObject(engine::String::create(std::to_string(freeItemId)), "goodsId");
    } else if (item && item->getCNT() >= 1) {
        params->setObject(engine::String::create(item->idText), "goodsId");
    } else {
        return nullptr;
    }
    return params;
}

// Needs a non-null dictionary from moveParams and turns its "point" text back into a number. A
// "goodsId" in it is ignored, as this request pays with gold.
void sendGoldMove(engine::Dictionary* params)
{
    DceWorldOpt message;
    message.set_type(WorldOp::RelocateWithGold);
    message.set_gridid(params->valueForKey("point").intValue());
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, message, true);
}

} // namespace move_city
