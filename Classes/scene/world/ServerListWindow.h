// The map of all kingdoms: each kingdom an icon with its name and king, neighbours joined by paths, the player's
// own kingdom marked. A tap on a kingdom shows that kingdom's world map.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <map>

struct ServerListInfo;

class ServerListWindow : public engine::Creatable<ServerListWindow, BasePopWindow>, public ITouchDelegate {
public:
    /// The tag the minimap gives the window.
    static constexpr int kTag = 99999999;

    bool init();
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    bool onBeginScroll(const engine::Vec2& point) override { return true; }
    void onStepScroll(const engine::Vec2& point, const engine::Vec2& delta) override {}
    void onEndScroll(const engine::Vec2& point) override {}
    void onSingleTouchBegin(const engine::Vec2& point) override {}
    void onSingleTouchEnd(const engine::Vec2& point) override;
    void onBeginZoom(const engine::Vec2& first, const engine::Vec2& second) override {}
    void onStepZoom(const engine::Vec2& first, const engine::Vec2& second) override {}
    void onEndZoom(float scale) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void doBGShowHandle();
    void doTitleAdd();
    void getDataBackHandle();
    void updateServerList(int limit);
    void doServerCellAdd(const ServerListInfo& kingdom);
    void doLinesAdd();
    /// The map point of a kingdom slot.
    static engine::Vec2 getRealPt(const engine::Vec2& slot);
    /// The slot index of a kingdom slot, for a map of `span` (d).
    static int getIndexByPosition(const engine::Vec2& slot, int span);
    /// The kingdom slot of a slot index, for a map of `span` (d).
    static engine::Vec2 getPointByIndex(int index, int span);
    /// The even map span for that many kingdoms.
    static int spanForKingdoms(int count);
    void gotoGlobal();

    int getSelectedKingdom() const { return selectedKingdom; }
    int getDrawnCount() const { return drawnCount; }
    int getMapSpan() const { return mapSpan; }
    /// The icon of a drawn kingdom, or null.
    engine::Node* iconOfKingdom(int id) const;
    /// The map point of a drawn kingdom's icon, in the window's space.
    engine::Vec2 screenPointOfKingdom(int id) const;
    engine::Sprite* getTitlePlate() const { return titlePlate; }
    RVLabel* getTitleLabel() const { return titleLabel; }

private:
    void addPath(int fromIndex, const engine::Vec2& from, const engine::Vec2& to);
    engine::Vec2 centredTarget(const engine::Vec2& point) const;

    SafeObject<engine::Node> mapLayer;
    SafeObject<engine::SpriteBatchNode> bgLayer;
    SafeObject<engine::SpriteBatchNode> pathLayer;
    SafeObject<engine::SpriteBatchNode> iconLayer;
    SafeObject<engine::Node> labelLayer;
    SafeObject<engine::Node> markLayer;
    SafeObject<JXSightDock> sightDock;
    SafeObject<engine::Sprite> backButton;
    SafeObject<engine::Sprite> titlePlate;
    SafeObject<RVLabel> titleLabel;
    int mapWidth = 0;
    int mapHeight = 0;
    int mapSpan = 10;
    std::map<int, int> occupiedSlots;
    SafeObject<engine::Array> pendingKingdoms;
    int selectedKingdom = -1;
    engine::Vec2 gridCentre{};
    int drawnCount = 0;
};
