/*
 * Lets the player drag a ghost of the city over the world map and move the real city to where it
 * is dropped. Each finger move turns the ghost's corner into a grid place, updates the target
 * position, repaints the free and blocked marks and sets the move button. A timer runs during the
 * drag and scrolls the map while the finger is near a screen edge. The move button tests the
 * target again, asks for confirmation and pays with an item or with gold, after which the popup
 * closes.
 */
#include "scene/world/MoveCityPopupNewView.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/ToolDataInfo.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityGhost.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <string>

namespace {
// Used for the popup's own touches and for both of its buttons.
constexpr int kTouchPriority = 1;
constexpr int kHudPopupType = 17;
/// The timer of a drag, and how far the ghost city glides to its snapped place.
constexpr float kDragTick = 0.1F;
// Passed to MoveTo as the duration of the glide, so a larger value lets the ghost lag further
// behind the finger.
constexpr float kSnapSeconds = 0.1F;
/// A snapped place closer than this (squared, in points) to the last one leaves the ghost where it is.
constexpr float kSnapThreshold = 10;
/// How near a screen edge the finger scrolls the map, and by how many positions a tick.
constexpr float kEdge = 100;
// With a tick of 0.1 seconds this gives about 20 positions a second along each axis.
constexpr float kScrollStep = 2;
} // namespace

MoveCityPopupNewView::~MoveCityPopupNewView() = default;

MoveCityPopupNewView* MoveCityPopupNewView::create(int index, bool nearby)
{
    auto* view = new MoveCityPopupNewView(nearby);
    if (!view->init(index)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool MoveCityPopupNewView::init(int index)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    cityIndex = index;
    setColorShowLayerOpacity(0);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (!GlobalPlatScene::instance()) {
        return false;
    }
    targetPos = move_city::slotOfTappedIndex(cityIndex);
    // The markers are made further down; until then the four-tile test only answers.
    if (findNearby) {
        const engine::Vec2 nearby = getNearbyAvailableMapPoint(targetPos);
        if (nearby.x != -1) {
            targetPos = nearby;
        }
    }
    // buildGhost runs this once per quadrant. Both marks sit at the same point and only one is
    // shown at a time. The order of -1 draws them beneath the city node's children of order zero
    // and above.
    const auto addMarks = [this](engine::Node* city, int quadrant, const engine::Vec2& at) {
        engine::Sprite* free = RVReloadRes::create_sprite("word_di_01.png");
        engine::Sprite* blocked = RVReloadRes::create_sprite("word_di_02.png");
        for (engine::Sprite* mark : {free, blocked}) {
            mark->setAnchorPoint({0, 0});
            mark->setPosition(at);
            city->addChild(mark, -1);
        }
        blocked->setVisible(false);
        freeMarks[quadrant] = free;
        blockedMarks[quadrant] = blocked;
    };
    move_city::Ghost ghost = move_city::buildGhost(false, getItemNum(), getMoveItemId(), addMarks);
    cityNode = ghost.cityNode;
    cancelButton = ghost.cancelButton;
    moveButton = ghost.moveButton;
    costNode = ghost.costNode;
    costLabel = ghost.costLabel;
    cancelButton->addTargetWithActionForControlEvents(this, &MoveCityPopupNewView::onCancelClick,
                                                      engine::ControlEvent::TouchUpInside);
    moveButton->addTargetWithActionForControlEvents(this, &MoveCityPopupNewView::onMoveCityClick,
                                                    engine::ControlEvent::TouchUpInside);
    addChild(cityNode, 2);
    overlayNode = engine::Node::create();
    addChild(overlayNode, 1);
    claimTouches(kTouchPriority);
    // Needs the marks and the move button, so it follows buildGhost; its availability test gives
    // the marks their first real state.
    initShowNode();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->hideWorldMapUI(true);
    }
    return true;
}

void MoveCityPopupNewView::onEnter()
{
    BasePopWindow::onEnter();
    for (engine::ControlButton* button : {moveButton.getObject(), cancelButton.getObject()}) {
        button->setTouchPriority(0);
        button->setTouchPriority(kTouchPriority);
    }
    observeUntilExit("msg_change_pop_layer_close_other", &MoveCityPopupNewView::changeViewCloseCallBack);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
}

// A popup closed in the middle of a drag gets no onTouchEnded to stop the timer, so it is stopped
// here as well.
void MoveCityPopupNewView::onExit()
{
    unschedule(&MoveCityPopupNewView::update);
    BasePopWindow::onExit();
}

void MoveCityPopupNewView::addMailUid(const std::string& uid)
{
    mailUid = uid;
}

// The map is not centred here; the ghost goes to wherever the target lies on the screen at that
// moment.
void MoveCityPopupNewView::initShowNode()
{
    cityNode->setPosition(move_city::ghostCornerFor(targetPos));
    reDraw(nullptr);
}

void MoveCityPopupNewView::reDraw(engine::Node* /*unused*/)
{
    if (overlayNode) {
        overlayNode->removeAllChildren();
    }
    enableBtn(checkMoveCityAvailable(targetPos));
}

// More than a query: it also repaints the marks for the position asked about. Once the marks
// exist, a caller that probes some other position has to finish with a call for targetPos, or the
// marks will show the wrong place.
bool MoveCityPopupNewView::checkMoveCityAvailable(const engine::Vec2& position)
{
    const std::array<bool, 4> free = WorldNewManager::getInstance()->checkCityCanSettleFourPos(position);
    bool all = true;
    // The loop has no early exit, because each quadrant's marks must be set even after a blocked
    // one is found. With {true, true, false, true}, quadrant 2 shows its blocked mark, the others
    // their free marks, and the answer is false.
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool isFree = free[static_cast<size_t>(quadrant)];
        if (auto mark = freeMarks.find(quadrant); mark != freeMarks.end() && mark->second) {
            mark->second->setVisible(isFree);
        }
        if (auto mark = blockedMarks.find(quadrant); mark != blockedMarks.end() && mark->second) {
            mark->second->setVisible(!isFree);
        }
        all = all && isFree;
    }
    return all;
}

void MoveCityPopupNewView::enableBtn(bool enabled)
{
    if (moveButton) {
        moveButton->setEnabled(enabled);
    }
}

int MoveCityPopupNewView::getItemNum() const
{
    return move_city::usableMoveItems(getFreeMoveItemId(), getMoveItemId());
}

engine::Vec2 MoveCityPopupNewView::getNearbyAvailableMapPoint(const engine::Vec2& position)
{
    return move_city::nearbyPosition(position, [this](const engine::Vec2& p) { return checkMoveCityAvailable(p); });
}

void MoveCityPopupNewView::onMoveCityClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    doClick(nullptr);
}

// The target is tested again at the press, which also covers a spot taken since the last finger
// move. The newcomer test shows a message, so it runs only for a free spot.
void MoveCityPopupNewView::doClick(engine::Ref* /*sender*/)
{
    if (checkMoveCityAvailable(targetPos) && !move_city::refuseNewcomerAt(targetPos)) {
        confirmMove();
    }
}

// cityIndex is still the index the popup opened at, while useTool and confirmBuy read targetPos
// when the answer arrives, so the move goes to the dragged place.
void MoveCityPopupNewView::confirmMove()
{
    // The confirmations hold the popup until they are answered.
    SafeObject<MoveCityPopupNewView> self(this);
    move_city::confirmMove(
        cityIndex, getItemNum(), getMoveItemId(), [self] { self->useTool(); }, [self] { self->confirmBuy(); });
}

// Without a held item moveParams answers null, and the popup stays open with nothing sent.
void MoveCityPopupNewView::useTool()
{
    if (engine::Dictionary* params = move_city::moveParams(targetPos, true, getFreeMoveItemId(), getMoveItemId())) {
        doWhenHasItem(params);
    }
}

void MoveCityPopupNewView::confirmBuy()
{
    doWhenUseMoney(move_city::moveParams(targetPos, false, getFreeMoveItemId(), getMoveItemId()));
}

void MoveCityPopupNewView::doWhenHasItem(engine::Dictionary* params)
{
    GlobalPlatScene::doAfterCityMove(params);
    dealRemoveSelf();
}

void MoveCityPopupNewView::doWhenUseMoney(engine::Dictionary* params)
{
    move_city::sendGoldMove(params);
    dealRemoveSelf();
}

void MoveCityPopupNewView::onCancelClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

void MoveCityPopupNewView::changeViewCloseCallBack(engine::Ref* /*object*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// A touch on neither the ghost nor the move button closes the popup. One on the move button
// outside the ghost is claimed but starts no drag, so the later touch handlers ignore it.
bool MoveCityPopupNewView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    dragging = false;
    const bool inCity = cityNode && isNodeContainTouch(cityNode, touch);
    const bool onMove = moveButton && isNodeContainTouch(moveButton, touch);
    if (!inCity && !onMove) {
        dealRemoveSelf();
    }
    if (!inCity) {
        return true;
    }
    dragging = true;
    scrollStep = {0, 0};
    dragStartPos = cityNode->getPosition();
    // Both positions start equal, so the first snap measures its distance from where the ghost
    // stands now.
    nodePos = dragStartPos;
    schedule(&MoveCityPopupNewView::update, kDragTick);
    return true;
}

void MoveCityPopupNewView::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!dragging) {
        return;
    }
    // Adding the finger's travel to the starting corner keeps the ghost from jumping to the
    // finger. With the ghost at (300, 200), a touch from (350, 260) to (390, 240) travels (40,
    // -20) and asks for the corner (340, 180).
    clipToGridPosByTouchPos(dragStartPos + (touch->getLocation() - touch->getStartLocation()));
    // Has to follow the snap, which is what sets targetPos.
    enableBtn(checkMoveCityAvailable(targetPos));
    checkScroll(touch->getLocation());
}

void MoveCityPopupNewView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!dragging) {
        return;
    }
    dragging = false;
    unschedule(&MoveCityPopupNewView::update);
    // The timer may have scrolled the map since the last finger move, so the target is worked out
    // once more from the final touch.
    clipToGridPosByTouchPos(dragStartPos + (touch->getLocation() - touch->getStartLocation()));
}

void MoveCityPopupNewView::clipToGridPosByTouchPos(const engine::Vec2& point)
{
    // The point is in the popup's own space, as the ghost's position is, and has to be converted
    // before the map can be asked.
    const engine::Vec2 under = move_city::positionAtScreenPoint(convertToWorldSpace(point));
    // Going to a city index and back replaces the position under the corner with that of the city
    // slot it belongs to.
    const engine::Vec2 snapped = WorldNewManager::getCityPosByCityIndex(WorldNewManager::getCityIndexByCityPos(under));
    targetPos = snapped;
    const engine::Vec2 place = convertToNodeSpace(move_city::screenPointOf(snapped + engine::Vec2(0, -1)));
    // nodePos is the place the ghost was last sent to, not where its glide has got to. A shift of
    // (3, 1) gives 10 and is ignored, while (3, 2) gives 13 and starts a new glide.
    const engine::Vec2 moved = place - nodePos;
    if (moved.x * moved.x + moved.y * moved.y > kSnapThreshold) {
        cityNode->stopAllActions();
        cityNode->runAction(engine::MoveTo::create(kSnapSeconds, place));
        nodePos = place;
    }
    // The finger holds the lower-left corner; the city's own point is two columns on and three rows up.
    targetPos = targetPos + engine::Vec2(2, -3);
}

// World rows grow down the screen, so the bottom edge scrolls by a positive y and the top edge by
// a negative one. In a corner both axes scroll; away from the edges the step is zero and update
// does nothing.
void MoveCityPopupNewView::checkScroll(const engine::Vec2& location)
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    float x = 0;
    if (location.x < kEdge) {
        x = -kScrollStep;
    } else if (location.x > win.width - kEdge) {
        x = kScrollStep;
    }
    float y = 0;
    if (location.y < kEdge) {
        y = kScrollStep;
    } else if (location.y > win.height - kEdge) {
        y = -kScrollStep;
    }
    scrollStep = {x, y};
}

void MoveCityPopupNewView::update(float /*delta*/)
{
    if (scrollStep.x == 0 && scrollStep.y == 0) {
        return;
    }
    move_city::centreMapOn(move_city::centreTilePosition() + scrollStep);
}
