#pragma once
// The details of a mine where the player's own troops gather: kind, level and place, what is left, the hourly rate
// with its bonus, what was gathered so far, the time left of a gathering boost, and the soldiers of the march.

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {
class Array;
class Dictionary;
} // namespace engine

/// One soldier kind of the gathering march.
class ResourceTroopInfo : public engine::Creatable<ResourceTroopInfo, engine::TableViewCell>, public LayoutBinder {
public:
    ~ResourceTroopInfo() override = default;
    static constexpr const char* kLayout = "TroopArmyItem";
    static constexpr int kSheet = 205;

    using engine::TableViewCell::init;
    virtual bool init(engine::Dictionary* soldier);
    void setData(engine::Dictionary* soldier);

private:
    void bindLayout(LayoutBindings& bind) override;
    void refresh();

    SafeObject<engine::Dictionary> m_soldier;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_levelNode;
};

class ResourceTileInfoWindow : public engine::Creatable<ResourceTileInfoWindow, BasePopWindow>,
                               public RVMultiColTableViewDataSource,
                               public RVMultiColTableViewDelegate {
public:
    static constexpr const char* kLayout = "TipsWindowNew";
    static constexpr const char* kMarchNotice = "WORLD_GET_MARCH";
    static constexpr int kGoldMine = 5;
    /// The effect kind of a gathering boost.
    static constexpr int kGatherBoost = 8;
    static constexpr float kShortHeight = 275;
    static constexpr float kTallHeight = 640;

    ~ResourceTileInfoWindow() override;
    virtual bool init(const WorldCityInfo& tile);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void refreshWindow();
    void getTroopData();
    void callTroopDataBack(engine::Ref* object);
    void onClickToolUse(engine::Ref* sender, engine::ControlEvent event);
    void onClickClose(engine::Ref* sender, engine::ControlEvent event);

    // The soldier table.
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// Gathered so far, between 0 and the march's load.
    int gathered() const;
    size_t soldierCount() const;
    const std::string& marchId() const { return m_marchId; }
    RVMultiColTableView* table() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// A copy: the tile cache may drop its record while the window is open.
    WorldCityInfo m_tile;
    SafeObject<engine::Array> m_soldiers;
    SafeObject<RVMultiColTableView> m_table;
    std::string m_marchId;
    bool m_observing = false;
    SafeObject<engine::Node> m_buildBG;
    SafeObject<RVLabel> m_nameTTF;
    SafeObject<RVLabel> m_levelTTF;
    SafeObject<RVLabel> m_capText;
    SafeObject<RVLabel> m_speedText;
    SafeObject<RVLabel> m_speedAddText;
    SafeObject<RVLabel> m_speedTimeText;
    SafeObject<RVLabel> m_alreadyGetText;
    SafeObject<RVLabel> m_troopTitleText;
    SafeObject<engine::Node> m_icon;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_bottomBgNode;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_lineNode;
    SafeObject<engine::ControlButton> m_toolUseBtn;
    SafeObject<engine::Scale9Sprite> m_leftBar;
    SafeObject<engine::Scale9Sprite> m_rightBar;
    SafeObject<engine::Scale9Sprite> m_centerBgShadow;
    SafeObject<engine::Scale9Sprite> m_centerBg;
};
