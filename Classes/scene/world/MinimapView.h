// The minimap: a page over the world scene that shows the whole kingdom as one picture. The player pans it with a
// finger, reads the kingdom's title, king and throne count-down, and taps a place to send the world camera there.
// Markers show the own city, the alliance's cities and territory, and the small fortresses; a settings panel turns
// the member markers, the resource-level labels and the fortress markers on and off.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"
#include "scene/world/MinimapInfo.h"

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class LayerColor;
class Scale9Sprite;
class Sprite;
class SpriteBatchNode;
class Touch;
class TouchEvent;
enum class ControlEvent : uint32_t;
} // namespace engine

class RVLabel;

class MinimapView : public engine::Creatable<MinimapView, BasePopWindow>, public ITouchDelegate {
public:
    /// The tag of the minimap page on the popup layer; its presence means the minimap is shown.
    static constexpr int kPageTag = 99999999;
    /// The minimap picture, in points, and the camera's world around it.
    static constexpr float kMapWidth = 1280;
    static constexpr float kMapHeight = 1440;
    static constexpr float kWorldWidth = 1380;
    static constexpr float kWorldHeight = 1602;
    /// Stored once the minimap has shown its resource labels for the first time.
    static constexpr const char* kOpenedKey = "isMiniMapOpened";

    MinimapView();
    ~MinimapView() override;

    void update(float dt) override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The camera's gestures: only a tap does something.
    void onStepScroll(const engine::Vec2& point, const engine::Vec2& delta) override {}
    bool onBeginScroll(const engine::Vec2& point) override { return false; }
    void onEndScroll(const engine::Vec2& point) override {}
    void onSingleTouchBegin(const engine::Vec2& point) override {}
    void onSingleTouchEnd(const engine::Vec2& point) override;
    void onBeginZoom(const engine::Vec2& first, const engine::Vec2& second) override {}
    void onStepZoom(const engine::Vec2& first, const engine::Vec2& second) override {}
    void onEndZoom(float scale) override {}
    void autoMoveEnd() override {}

    /// A world position to its point on the minimap (origin at the lower left, 1280 × 1440).
    static engine::Vec2 getMiniMapPosByWorldNewPos(const engine::Vec2& world);
    /// A minimap point to the world position under it, each coordinate truncated.
    static engine::Vec2 getWorldMapNewViewPosByMiniMapPos(const engine::Vec2& mini);

    // --- opening, tap and closing -----------------------------------------------------------------------------
    void showSelfCity();
    void scaleBack();
    void moveBack();
    void dealRemoveSelf();
    void doClickBackBtn();

    // --- the kingdom list button ------------------------------------------------------------------------------
    void clickServerBtn();
    void doClickServerBtn(float elapsed);
    void loadingIconRun();
    void loadingIconStopRun();

    // --- the title bar ----------------------------------------------------------------------------------------
    void addTitle();
    /// The flag picture of a banner id, without extension; "lan_language" when no row names it.
    static std::string getFlagTextureNameByID(int id);

    // --- markers ----------------------------------------------------------------------------------------------
    void getData();
    void onMemberDataBack(engine::Ref* object);
    void showAllianceMember();
    void addCity(int index, int kind);
    void addFortressLit();
    void addOneFortressLit(int index, int kind);

    // --- the settings panel and its three toggles -------------------------------------------------------------
    void doClickShowMember();
    void setAllianceMemeberVisible(bool show);
    void doClickShowFortressLit();
    void setFortressLitVisible(bool show);
    void clickResourceBtn(engine::Ref* sender, engine::ControlEvent event);
    void hideResource();
    void openResourceWithAnimation();
    void openResourceAnimationBack();
    void showResourceCallBack();
    void showResource(bool animate);
    void addResourceItem(const std::string& text, const engine::Vec2& point, int row, bool animate);
    void showFirstOpenGuide(float elapsed);
    void showSettingNode();
    void resetSettingNode(engine::Ref* object);

    // --- the legend -------------------------------------------------------------------------------------------
    void addLegend();
    void addLegendItem(const std::string& label, const std::string& icon, int& w, int& h, engine::Node* legend);
    void showLegendEffect();
    void endShowLegendEffect();

    // Read by tests and the gallery.
    MinimapInfo* getInfo() const { return m_info; }
    engine::Node* getMapLayer() const { return m_mapLayer; }
    engine::Scale9Sprite* getMapBoard() const { return m_mapBoard; }
    engine::SpriteBatchNode* getCityMarkers() const { return m_cityMarkerBatch; }
    engine::SpriteBatchNode* getFortressMarkers() const { return m_fortressMarkerBatch; }
    engine::Node* getResourceLabels() const { return m_resourceLabelNode; }
    engine::Node* getResourceBackgrounds() const { return m_resourceBgNode; }
    engine::Node* getSettingNode() const { return m_settingNode; }
    RVLabel* getTitleLabel() const { return m_titleLabel; }
    RVLabel* getCountdownLabel() const { return m_countdownLabel; }
    JXSightDock* getSightDock() const { return m_sightDock; }
    bool isShowingMembers() const { return m_showMembers; }
    bool isShowingFortress() const { return m_showFortress; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void buildSettingNode();
    /// The camera position that puts a minimap point at the middle of the screen.
    engine::Vec2 cameraPointFor(const engine::Vec2& mini) const;
    /// The camera position that shows the six resource labels whole, between the title and the legend.
    engine::Vec2 cameraPointForResources() const;
    /// A marker of the batch's sheet, tagged and standing on its index's minimap point.
    engine::Sprite* placeMarker(engine::SpriteBatchNode* batch, const char* picture, int index, int zOrder);

    SafeObject<JXSightDock> m_sightDock;
    SafeObject<engine::Node> m_mapLayer;
    SafeObject<engine::Node> m_layoutNode;
    SafeObject<engine::Scale9Sprite> m_mapBoard;
    SafeObject<engine::SpriteBatchNode> m_fortressMarkerBatch;
    SafeObject<engine::SpriteBatchNode> m_cityMarkerBatch;
    SafeObject<engine::Node> m_resourceBgNode;
    SafeObject<engine::Node> m_resourceLabelNode;
    SafeObject<engine::Node> m_arrowNode;
    SafeObject<engine::Sprite> m_backButton;
    SafeObject<engine::Sprite> m_worldButton;
    SafeObject<engine::Sprite> m_loadingIcon;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_countdownLabel;
    SafeObject<MinimapInfo> m_info;

    SafeObject<engine::Node> m_settingNode;
    SafeObject<engine::Sprite> m_settingButton;
    SafeObject<engine::Sprite> m_resourceButton;
    SafeObject<engine::LayerColor> m_resourceHitArea;
    SafeObject<engine::Sprite> m_resourceOffMark;
    SafeObject<engine::Sprite> m_allianceButton;
    SafeObject<engine::LayerColor> m_allianceHitArea;
    SafeObject<engine::Sprite> m_allianceOffMark;
    SafeObject<engine::Sprite> m_fortressButton;
    SafeObject<engine::Sprite> m_fortressOffMark;

    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Sprite> m_fastness1;
    SafeObject<engine::Sprite> m_fastness2;
    SafeObject<engine::Sprite> m_fastness3;
    SafeObject<engine::Sprite> m_fastness4;
    SafeObject<engine::Sprite> m_fastness5;
    SafeObject<engine::Sprite> m_fastness6;
    SafeObject<engine::Sprite> m_fastness7;
    SafeObject<engine::Sprite> m_fastness8;
    SafeObject<engine::Sprite> m_throne;

    bool m_settingBusy = false;
    bool m_showMembers = true;
    bool m_worldButtonReady = true;
    bool m_showFortress = false;
};
