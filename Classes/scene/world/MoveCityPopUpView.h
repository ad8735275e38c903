// The relocation popup whose ghost city stays where it opened: the base of the move to another kingdom.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

namespace engine {
class Dictionary;
} // namespace engine

class MoveCityPopUpView : public engine::Creatable<MoveCityPopUpView, BasePopWindow> {
public:
    MoveCityPopUpView() = default;
    explicit MoveCityPopUpView(bool findNearby) : findNearby(findNearby) {}
    ~MoveCityPopUpView() override;

    /// The popup for the tile at the position index; null when no world scene is shown.
    static MoveCityPopUpView* create(int index, bool findNearby);

    virtual int getMoveItemId() const { return 200002; }
    virtual int getFreeMoveItemId() const { return 200005; }
    /// Moves with an item and closes the popup.
    virtual void doWhenHasItem(engine::Dictionary* params);
    virtual int getMoveShopItemId() const { return 1002; }
    virtual bool init(int index);
    virtual void onMoveCityClick(engine::Ref* sender, engine::ControlEvent event);
    /// Moves with gold and closes the popup.
    virtual void doWhenUseMoney(engine::Dictionary* params);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onExit() override;

    void refreshShowNode(bool unused);
    void reDraw(engine::Node* unused);
    bool checkMoveCityAvailable(const engine::Vec2& position);
    void enableBtn(bool enabled);
    int getItemNum() const;
    engine::Vec2 getNearbyAvailableMapPoint(const engine::Vec2& position);
    void doClick(engine::Ref* sender);
    void confirmMove();
    void useTool();
    void confirmBuy();
    void onCancelClick(engine::Ref* sender, engine::ControlEvent event);
    void changeViewCloseCallBack(engine::Ref* object);

    const engine::Vec2& getTargetPos() const { return targetPos; }
    bool isBuyPending() const { return buyPending; }

protected:
    SafeObject<engine::Node> cityNode;
    SafeObject<engine::Node> overlayNode;
    engine::Vec2 dragStartPos{};
    engine::Vec2 targetPos{};
    bool buyPending = false;
    SafeObject<engine::ControlButton> cancelButton;
    SafeObject<engine::ControlButton> moveButton;
    SafeObject<engine::Node> costNode;
    SafeObject<RVLabel> costLabel;
    bool touchInside = false;
    int cityIndex = 0;
    bool findNearby = false;
};
