// The shop's store page: five category tabs over a list of the category's goods, two to a row. A plain node that the
// shop window attaches while its store tab is open; it keeps its category and list while detached.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <array>
#include <string>
#include <vector>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

// One object is layout binder, touch delegate, table data source and table delegate, so the table
// view it creates calls back into the page itself.
class StoreMallWindow : public engine::Creatable<StoreMallWindow, engine::Node>,
                        public LayoutBinder,
                        public engine::TouchDelegate,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    // Sizes the category table and the stored title positions, so a further tab also needs a table
    // entry and a case in tabOf.
    static constexpr int kCategories = 5;
    // Returned for each index that has a row text; it is 7 higher than kCellSize, the general
    // answer of cellSizeForTable.
    static constexpr engine::Size kRowSize{540, 162};
    static constexpr engine::Size kCellSize{540, 155};

    StoreMallWindow();
    ~StoreMallWindow() override;

    // Expects a category from 1 to 5; another number leaves the list empty.
    virtual bool init(int category);
    void onEnter() override;
    void onExit() override;

    void refreshStoreMallView(engine::Ref* sender);
    void generateMallGoodsData();

    void dealClickBattle(engine::Ref* sender, engine::ControlEvent event);
    void dealClickBuffEffect(engine::Ref* sender, engine::ControlEvent event);
    void dealClickResource(engine::Ref* sender, engine::ControlEvent event);
    void dealClickOtherGoods(engine::Ref* sender, engine::ControlEvent event);
    void dealClickHotGoods(engine::Ref* sender, engine::ControlEvent event);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kCellSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getCategory() const { return m_category; }
    // The ids that passed the price and level filter at the last refresh, in the order of the
    // manager's list.
    const std::vector<int>& getShownGoods() const { return m_shownGoods; }
    const std::vector<std::string>& getRowTexts() const { return m_rowTexts; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;
    // Does nothing when the category is already the current one.
    void selectCategory(int category);
    /// The tab of a category 1 to 5, or null.
    engine::ControlButton* tabOf(int category) const;

    SafeObject<engine::ControlButton> m_warBtn;
    SafeObject<engine::ControlButton> m_buffBtn;
    SafeObject<engine::ControlButton> m_resBtn;
    SafeObject<engine::ControlButton> m_othBtn;
    SafeObject<engine::ControlButton> m_hotBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_timeTitleText;
    SafeObject<RVLabel> m_timeLeftText;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;

    // One text per row; the row count and the cells are both derived from it.
    std::vector<std::string> m_rowTexts;
    SafeObject<engine::TableView> m_tableView;
    // Zero, the value before init, matches no tab.
    int m_category = 0;
    std::vector<int> m_shownGoods;
    // Points into the shop manager's own data, is looked up again on each refresh, and is null
    // when the category has no group.
    const std::vector<int>* m_currentGroup = nullptr;
    int m_mainLevel = 1;
    // Where each title stood once the layout was loaded, with category 1 at index 0.
    std::array<engine::Vec2, kCategories> m_titlePositions{};
    bool m_touchRegistered = false;
};
