// The watchtower: the page that lists the marches coming towards the player's city, one counting-down row each, with
// the troop-reward march last and a button that ignores every hostile march; during the tutorial's watchtower step a
// single fixed row leads to the world map instead.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class EnemyDataInfo;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;
class TroopRewardMarchInfo;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One item of the watchtower's list: the position of a march in the incoming-march list, or the troop-reward march.
class WatchTowerData : public engine::Ref, public engine::Creatable<WatchTowerData> {
public:
    static constexpr int kTroopReward = -1;

    bool init(int index = kTroopReward)
    {
        marchIndex = index;
        return true;
    }

    bool isTroopReward() const { return marchIndex < 0; }
    /// The troop-reward march, as the controller holds it now; null when it is gone or this is a march item.
    TroopRewardMarchInfo* troopReward() const;

    int marchIndex = kTroopReward;
};

/// One row of the watchtower: a march with its owner, its kind and its count-down, or the troop-reward march.
class EnemyInfoCells : public engine::Creatable<EnemyInfoCells, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "RivalInfoItem";
    static constexpr float kWidth = 596;
    static constexpr float kHeight = 160;

    EnemyInfoCells();
    ~EnemyInfoCells() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    /// Fills the row from the item (which the window's list owns) and refreshes it at once.
    void setCellData(int buildingKey, WatchTowerData* item);
    /// The once-a-second refresh; it may tell the window that a march has arrived.
    void onEnterFrame(float elapsed);
    /// A tap on the row: the detail of its march.
    void dealCellTouchEnded(engine::Touch* touch);
    void dealClickWatch();
    void dealMoreClick();

    engine::ControlButton* getWatchButton() const { return m_watchBtn; }
    /// The march the row shows, as the list holds it now; null for the troop-reward row or a position gone stale.
    const EnemyDataInfo* march() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void fillMarch(const EnemyDataInfo& record);
    void fillTroopReward(const TroopRewardMarchInfo& reward);
    /// Brings the texts and bars up to date; `mayPost` lets it tell the window of an arrival (the scheduled tick
    /// only, so that filling a row during a rebuild never starts another one).
    void refresh(bool mayPost);
    void refreshTroopReward(const TroopRewardMarchInfo& reward, bool mayPost);
    void refreshMarch(bool mayPost);
    void openDetail();

    int m_buildingKey = 0;
    int m_marchTime = 0;
    double m_arrivalTime = 0;
    int m_marchType = 0;
    bool m_arrivalPosted = false;
    engine::Color3B m_titleColour;
    engine::Color3B m_barColour;
    WatchTowerData* m_item = nullptr;
    SafeObject<RVUserHImgNode> m_portrait;

    SafeObject<engine::ControlButton> m_watchBtn;
    SafeObject<RVLabelTTF> m_nameLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_barLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<engine::Node> m_node1;
    SafeObject<engine::Node> m_node2;
    SafeObject<RVLabel> m_titleLabel0;
    SafeObject<RVLabel> m_titleLabel1;
    SafeObject<engine::Scale9Sprite> m_bar0;
    SafeObject<engine::Scale9Sprite> m_bar1;
    SafeObject<RVLabel> m_barLabel0;
    SafeObject<RVLabel> m_barLabel1;
    SafeObject<RVLabel> m_titleNamedLabel;
    SafeObject<engine::Sprite> m_picNodeBg;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_barNode1;
    SafeObject<engine::Node> m_barNode2;
};

/// The tutorial's one row of the watchtower, whose button leads to the world map.
class GuideEnemyInfoCell : public engine::Creatable<GuideEnemyInfoCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "RivalInfoItemGuide";
    /// What the tutorial step waits for once the button was pressed.
    static constexpr const char* kGuideKey = "TOWER_GO";

    GuideEnemyInfoCell();
    ~GuideEnemyInfoCell() override;

    virtual bool init();
    void onClickWatchBtn();
    engine::ControlButton* getWatchButton() const { return m_watchBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_watchBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_timeLabel;
};

class WatchtowerWindow : public engine::Creatable<WatchtowerWindow, BasePopWindow>,
                         public RVMultiColTableViewDataSource,
                         public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "WatchTowerWindow";
    static constexpr const char* kRefreshNotice = "msg_watch_tower";
    static constexpr float kGridWidth = 596;
    static constexpr float kGridHeight = 150;

    WatchtowerWindow();
    ~WatchtowerWindow() override;

    virtual bool init(int buildingKey);
    void onEnter() override;
    void onExit() override;

    /// Rebuilds the list and the table from the incoming-march list and the troop-reward march.
    void updateData(engine::Ref* object = nullptr);
    /// The tutorial's target: the first row's button for "TOWER_GO", else null.
    engine::ControlButton* getGuideNode(const std::string& key) const;
    void dealIgoreAll();

    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override;
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    size_t getTowerCount() const { return m_towerList.size(); }
    bool endsWithTroopReward() const { return m_endsWithTroopReward; }
    RVMultiColTableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTitle();
    /// A notification asks for a rebuild: one runs on the next frame, however many ask in between.
    void requestRebuild();
    bool showsGuideRow() const;

    int m_buildingKey = 0;
    std::vector<engine::RefPtr<WatchTowerData>> m_towerList;
    bool m_endsWithTroopReward = false;
    bool m_rebuilding = false;
    bool m_rebuildPending = false;
    SafeObject<RVMultiColTableView> m_table;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_msgParNode;
    SafeObject<engine::Node> m_bottomIgnorNode;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::ControlButton> m_hushiAllBtn;
};
