// The relocation popup of the player's own kingdom: the ghost city follows the finger over the map, snaps to the
// grid, scrolls the map near the screen's edges and marks each of its four tiles free or blocked.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

#include <map>
#include <string>

namespace engine {
class Dictionary;
} // namespace engine

class MoveCityPopupNewView : public engine::Creatable<MoveCityPopupNewView, BasePopWindow> {
public:
    MoveCityPopupNewView() = default;
    explicit MoveCityPopupNewView(bool findNearby) : findNearby(findNearby) {}
    ~MoveCityPopupNewView() override;

    /// The popup for the tile at the position index; null when no world scene is shown.
    static MoveCityPopupNewView* create(int index, bool findNearby);

    virtual int getMoveItemId() const { return 200002; }
    virtual int getFreeMoveItemId() const { return 200005; }
    virtual void doWhenHasItem(engine::Dictionary* params);
    virtual int getMoveShopItemId() const { return 1002; }
    virtual bool init(int index);
    virtual void onMoveCityClick(engine::Ref* sender, engine::ControlEvent event);
    virtual void doWhenUseMoney(engine::Dictionary* params);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    /// Keeps the uid of the accepted move-city invitation mail.
    void addMailUid(const std::string& uid);
    void initShowNode();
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
    /// Snaps the ghost city to the grid for the screen point of its lower-left corner.
    void clipToGridPosByTouchPos(const engine::Vec2& point);
    /// Scrolls the map while the finger is near a screen edge.
    void checkScroll(const engine::Vec2& location);

    const engine::Vec2& getTargetPos() const { return targetPos; }
    const engine::Vec2& getScrollStep() const { return scrollStep; }
    const std::string& getMailUid() const { return mailUid; }

private:
    SafeObject<engine::Node> cityNode;
    SafeObject<engine::Node> overlayNode;
    engine::Vec2 dragStartPos{};
    engine::Vec2 targetPos{};
    SafeObject<engine::ControlButton> cancelButton;
    SafeObject<engine::ControlButton> moveButton;
    SafeObject<engine::Node> costNode;
    SafeObject<RVLabel> costLabel;
    std::string mailUid;
    int cityIndex = 0;
    bool findNearby = false;
    engine::Vec2 nodePos{};
    engine::Vec2 scrollStep{};
    std::map<int, SafeObject<engine::Sprite>> freeMarks;
    std::map<int, SafeObject<engine::Sprite>> blockedMarks;
    /// The touch now in progress began inside the ghost city.
    bool dragging = false;
};
