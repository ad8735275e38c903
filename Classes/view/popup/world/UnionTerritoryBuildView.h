// Placing the alliance base on the world map: the base's four-tile footprint over the block of the given tile, the
// map panned so that it shows, and the place button enabled only where the base may stand.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string_view>

class RVLabel;

namespace engine {
class Array;
class Sprite;
} // namespace engine

/// A row of the alliance building list that the view keeps without showing.
class AllianceTerritoryBuildCell : public engine::Creatable<AllianceTerritoryBuildCell, engine::TableViewCell> {
public:
    static constexpr float kSide = 122;

    bool init(int index);
    void setData(int /*index*/) {}

private:
    SafeObject<engine::Node> m_node;
    SafeObject<engine::Sprite> m_sprite;
    SafeObject<RVLabel> m_label;
};

class UnionTerritoryBuildView : public engine::Creatable<UnionTerritoryBuildView, BasePopWindow>,
                                public engine::TableViewDataSource,
                                public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "AllianceTerritoryBuildView";
    /// The alliance base; divided by 1000 it names the footprint's pictures.
    static constexpr int kAllianceBase = 800000;
    static constexpr float kFootprintWidth = 512;
    static constexpr float kFootprintHeight = 288;

    UnionTerritoryBuildView();
    ~UnionTerritoryBuildView() override;

    /// Fails when no world map is shown.
    virtual bool init(int tileIndex);
    void onEnter() override;

    virtual void onPlaceClick(engine::Ref* sender, engine::ControlEvent event);
    virtual void onCancelClick(engine::Ref* sender, engine::ControlEvent event);

    void updateAllianceBuilding();
    void refreshPicNode(bool instant);
    /// How far the footprint must move to lie inside the allowed box of the screen.
    engine::Vec2 getMovePoint() const;
    void reDraw(engine::Node* node = nullptr);
    bool canALlianceBaseBePlaced() const;
    bool canAllianceBuildBePlaced() const { return true; }
    bool canTilePlaceAllianceBase(const engine::Vec2& cell) const;
    bool canOuterTilePlaceAllianceBase(const engine::Vec2& cell) const;
    bool canTilePlaceAllianceBuilding(const engine::Vec2& /*cell*/) const { return true; }
    /// The centre of the four-tile block that holds the tile.
    static engine::Vec2 blockCentreOf(int tileIndex);

    void setAllianceTerritoryBuildingData();
    void refreshView();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* /*table*/) override { return 0; }

    const engine::Vec2& getBlockCentre() const { return m_blockCentre; }
    engine::ControlButton* getPlaceButton() const { return m_placeBtn; }
    engine::Node* getFootprint() const { return m_footprint; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Whether the map cell lies where the tile rules may look at all.
    static bool insideCells(const engine::Vec2& cell);

    int m_buildingType = kAllianceBase;
    int m_tileIndex = 0;
    engine::Vec2 m_blockCentre;
    SafeObject<engine::Node> m_footprint;
    SafeObject<engine::Node> m_pieces;
    SafeObject<engine::ControlButton> m_cancelBtn;
    SafeObject<engine::ControlButton> m_placeBtn;
    SafeObject<engine::Array> m_buildings;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_listNode;
};
