// The shop's backpack page: the held items four to a row in five tabs, the time-limited units of an item listed
// apart from its lasting ones, a detail panel of the selected entry with its use button and the count-down of a
// time-limited one, a short effect over an item just used, and the ways an item is used (Item use from the
// backpack). A plain node that the shop window attaches while its bag tab is open.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/WaitingPanel.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class RVLabel;
class StoreBagCell;
class ToolDataInfo;

namespace engine {
class Scale9Sprite;
}

/// The backpack's tabs.
enum STORE_BAG_CATEGORY {
    kBagAll = 0,
    kBagResource = 1,
    kBagBattle = 2,
    kBagBuff = 3,
    kBagOther = 4,
};

class StoreBagWindow : public engine::Creatable<StoreBagWindow, engine::Node>,
                       public LayoutBinder,
                       public engine::TouchDelegate,
                       public engine::TableViewDataSource,
                       public DefaultTableViewDelegate {
public:
    static constexpr engine::Size kFirstRowSize{540, 150};
    static constexpr engine::Size kRowSize{540, 140};
    static constexpr float kIconSize = 110;
    static constexpr int kEffectTag = 10000;
    static constexpr int kWaitingOpacity = 64;
    static constexpr float kContainerDrop = 20;

    // Items with a way of their own.
    static constexpr int kRelocateItem = 200001;
    static constexpr int kQuietItemA = 200010;
    static constexpr int kChatItem = 200011;
    static constexpr int kQuietItemB = 200013;
    static constexpr int kAllianceItem = 200014;
    static constexpr int kRenameItem = 200021;
    static constexpr int kPortraitItem = 200026;
    static constexpr int kMoveBuildingItem = 200032;
    static constexpr int kStaminaItem = 200381;
    static constexpr int kDigBoostItem = 200427;
    static constexpr int kInstantItem = 200590;
    static constexpr int kDigBoostEffect = 8;

    StoreBagWindow();
    ~StoreBagWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void refreshStoreView();
    void refreashStoreData();
    void refreashStoreData(engine::Ref* object);
    void removeWaitingPanel(engine::Ref* object);
    void checkItemOutOfTime();
    void checkItemOutOfTimeBack(engine::Ref* object);
    void generateStoreData();
    void renewCurStoreByType(int category);
    static bool sortBagWithUsingOder(int a, int b);
    void dealSelectDefaultGoods();
    void setShowWindowHeight(bool full);
    void setDetailInfoVisible(bool visible);
    void showDetailWithInfo(ToolDataInfo* record, bool limited);
    void startShowUseEffect();
    void endShowEffect();
    engine::Node* getUiGuideNode(const std::string& key);

    void dealClickHotGoods(engine::Ref* sender, engine::ControlEvent event);
    void dealClickResource(engine::Ref* sender, engine::ControlEvent event);
    void dealClickBattle(engine::Ref* sender, engine::ControlEvent event);
    void dealClickBuff(engine::Ref* sender, engine::ControlEvent event);
    void dealClickOtherGoods(engine::Ref* sender, engine::ControlEvent event);
    void onTipClick(engine::Ref* sender, engine::ControlEvent event);

    // Item use.
    void dealClickUseGoods(engine::Ref* sender, engine::ControlEvent event);
    void dealConfirmUseTool();
    void dealUseTool(bool several);
    void onpopUpBuildInfo();

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int getCategory() const { return m_category; }
    const std::vector<int>& getShownIds() const { return m_shownIds; }
    const std::vector<std::string>& getRows() const { return m_rows; }
    engine::TableView* getTableView() const { return m_tableView; }
    engine::ControlButton* getUseButton() const { return m_useBtn; }
    bool hasWaitingPanel() const { return m_waitingPanel != nullptr; }

    /// The building type whose production an item speeds up (the bag, its cells and the tool rows ask alike), or 0.
    static int productionBuildingType(int itemId);

private:
    void bindLayout(LayoutBindings& bind) override;
    void selectCategory(int category);
    /// True when an item of the current category has a unit to list.
    bool categoryHasEntry() const;
    engine::ControlButton* tabOf(int category) const;
    void chooseProductionBuilding(int itemId);
    void showWaitingOverUse();
    void clearWaitingPanel();
    /// The used-item effect over the row that shows the item; false when no such row is on screen.
    bool playUseEffect(int itemId);

    SafeObject<engine::Node> m_infoList;
    std::vector<std::string> m_rows;
    SafeObject<engine::ControlButton> m_warBtn;
    SafeObject<engine::ControlButton> m_buffBtn;
    SafeObject<engine::ControlButton> m_resBtn;
    SafeObject<engine::ControlButton> m_othBtn;
    SafeObject<engine::ControlButton> m_hotBtn;
    SafeObject<engine::Node> m_desBaseNode;
    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<engine::Node> m_desNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<engine::Node> m_itemNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_newNode;
    SafeObject<engine::Scale9Sprite> m_desBG;
    SafeObject<engine::Scale9Sprite> m_bgSide9Spr;
    SafeObject<engine::Node> m_limiteNode;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Node> m_detail;
    SafeObject<engine::TableView> m_tableView;
    int m_category = kBagAll;
    std::vector<int> m_shownIds;
    std::vector<int> m_limitedIds;
    const std::vector<int>* m_itemIdList = nullptr;
    SafeObject<WaitingPanel> m_waitingPanel;
    int m_buildingKey = 0;
    float m_listHeight = 0;
    /// The backpack's change count at the last rebuild.
    uint64_t m_seenChanges = 0;
    bool m_touchRegistered = false;
};
