/*
 * Moves the player's city to a spot fixed when the popup opens, with a ghost of the city drawn
 * there. init settles the target position once, and the availability test, the button state and
 * the paying step all read that same target afterwards. A press on the move button passes the
 * tests, then asks for confirmation, and the answer picks the item path or the gold path. In this
 * class both paths send the move and then close the popup.
 */
#include "scene/world/MoveCityPopUpView.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityGhost.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <string>

namespace {
constexpr int kTouchPriority = 1;
/// The HUD's frame for the relocation popups.
constexpr int kHudPopupType = 17;
} // namespace

MoveCityPopUpView::~MoveCityPopUpView() = default;

// init can fail, and the view is then deleted directly because it has not been handed to
// autorelease yet. A subclass needs a create of its own, since this one builds exactly this type.
MoveCityPopUpView* MoveCityPopUpView::create(int index, bool nearby)
{
    auto* view = new MoveCityPopUpView(nearby);
    if (!view->init(index)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool MoveCityPopUpView::init(int index)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    cityIndex = index;
    buyPending = false;
    touchInside = false;
    setColorShowLayerOpacity(0);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (!GlobalPlatScene::instance()) {
        return false;
    }
    targetPos = move_city::slotOfTappedIndex(cityIndex);
    // The search answers x = -1 when no nearby position fits. The tapped slot then stays the
    // target, and the button state set at the end of init tells whether it can be used.
    if (findNearby) {
        const engine::Vec2 nearby = getNearbyAvailableMapPoint(targetPos);
        if (nearby.x != -1) {
            targetPos = nearby;
        }
    }
    const bool king = WorldData::shared()->playerInfo.officer == "1800";
    // The item ids come from virtual getters, so a subclass changes the count and price shown by
    // overriding them. That works because create calls init after the constructor has finished.
    move_city::Ghost ghost = move_city::buildGhost(king, getItemNum(), getMoveItemId());
    cityNode = ghost.cityNode;
    cancelButton = ghost.cancelButton;
    moveButton = ghost.moveButton;
    costNode = ghost.costNode;
    costLabel = ghost.costLabel;
    cancelButton->addTargetWithActionForControlEvents(this, &MoveCityPopUpView::onCancelClick,
                                                      engine::ControlEvent::TouchUpInside);
    moveButton->addTargetWithActionForControlEvents(this, &MoveCityPopUpView::onMoveCityClick,
                                                    engine::ControlEvent::TouchUpInside);
    addChild(cityNode, 2);
    overlayNode = engine::Node::create();
    addChild(overlayNode, 1);
    claimTouches(kTouchPriority);
    // Uses cityNode and moveButton, so it has to come after the ghost's nodes are stored.
    refreshShowNode(false);
    return true;
}

void MoveCityPopUpView::onEnter()
{
    BasePopWindow::onEnter();
    // Both buttons are used without a null test, so init must have succeeded before the popup
    // enters the scene.
    for (engine::ControlButton* button : {moveButton.getObject(), cancelButton.getObject()}) {
        button->setTouchPriority(0);
        button->setTouchPriority(kTouchPriority);
    }
    observeUntilExit("msg_change_pop_layer_close_other", &MoveCityPopUpView::changeViewCloseCallBack);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
}

void MoveCityPopUpView::onExit()
{
    BasePopWindow::onExit();
}

// The map is centred first, because the ghost's corner is worked out from where the target then
// lies on the screen.
void MoveCityPopUpView::refreshShowNode(bool /*unused*/)
{
    move_city::centreMapOn(targetPos);
    cityNode->setPosition(move_city::ghostCornerFor(targetPos));
    reDraw(nullptr);
}

void MoveCityPopUpView::reDraw(engine::Node* /*unused*/)
{
    if (overlayNode) {
        overlayNode->removeAllChildren();
    }
    enableBtn(checkMoveCityAvailable(targetPos));
}

bool MoveCityPopUpView::checkMoveCityAvailable(const engine::Vec2& position)
{
    return WorldNewManager::getInstance()->checkCityCanSettle(position);
}

void MoveCityPopUpView::enableBtn(bool enabled)
{
    if (moveButton) {
        moveButton->setEnabled(enabled);
    }
}

int MoveCityPopUpView::getItemNum() const
{
    return move_city::usableMoveItems(getFreeMoveItemId(), getMoveItemId());
}

engine::Vec2 MoveCityPopUpView::getNearbyAvailableMapPoint(const engine::Vec2& position)
{
    return move_city::nearbyPosition(position, [this](const engine::Vec2& p) { return checkMoveCityAvailable(p); });
}

void MoveCityPopUpView::onMoveCityClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    doClick(nullptr);
}

// The spot is tested again at the press, as it may have been taken since the button was enabled.
// The newcomer test comes second because it shows a message, which is wanted only for a spot that
// is otherwise free.
void MoveCityPopUpView::doClick(engine::Ref* /*sender*/)
{
    if (checkMoveCityAvailable(targetPos) && !move_city::refuseNewcomerAt(targetPos)) {
        confirmMove();
    }
}

void MoveCityPopUpView::confirmMove()
{
    // The confirmations hold the popup until they are answered.
    SafeObject<MoveCityPopUpView> self(this);
    move_city::confirmMove(
        cityIndex, getItemNum(), getMoveItemId(), [self] { self->useTool(); }, [self] { self->confirmBuy(); });
}

// moveParams answers null when no item is held any more; nothing is sent then and the popup stays
// open.
void MoveCityPopUpView::useTool()
{
    buyPending = false;
    if (engine::Dictionary* params = move_city::moveParams(targetPos, true, getFreeMoveItemId(), getMoveItemId())) {
        doWhenHasItem(params);
    }
}

// The flag is set before the virtual doWhenUseMoney runs. An override that keeps the popup open
// therefore leaves onTouchBegan turning touches away.
void MoveCityPopUpView::confirmBuy()
{
    buyPending = true;
    doWhenUseMoney(move_city::moveParams(targetPos, false, getFreeMoveItemId(), getMoveItemId()));
}

void MoveCityPopUpView::doWhenHasItem(engine::Dictionary* params)
{
    GlobalPlatScene::doAfterCityMove(params);
    dealRemoveSelf();
}

void MoveCityPopUpView::doWhenUseMoney(engine::Dictionary* params)
{
    move_city::sendGoldMove(params);
    dealRemoveSelf();
}

void MoveCityPopUpView::onCancelClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

void MoveCityPopUpView::changeViewCloseCallBack(engine::Ref* /*object*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Touches outside the ghost are claimed too, because onTouchEnded has to see them to close the
// popup.
bool MoveCityPopUpView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (buyPending) {
        return false;
    }
    if (cityNode && isNodeContainTouch(cityNode, touch)) {
        touchInside = true;
        dragStartPos = cityNode->getPosition();
    }
    return true;
}

// Closes only for a touch that both began and ended off the ghost and did not end on the move
// button. A press that starts on the ghost and slides off it leaves the popup open, and so does
// one that starts outside and ends on the ghost.
void MoveCityPopUpView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const bool onMove = moveButton && isNodeContainTouch(moveButton, touch);
    if (cityNode && !isNodeContainTouch(cityNode, touch) && !touchInside && !onMove) {
        touchInside = false;
        dealRemoveSelf();
        return;
    }
    touchInside = false;
}
