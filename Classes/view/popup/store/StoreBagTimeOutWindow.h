// The dialog that tells which time-limited items of the backpack ran out, one row per item with the number of units
// lost. A touch outside it or its close button closes it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

class RVLabel;

namespace engine {
class Array;
class Dictionary;
class Sprite;
} // namespace engine

class StoreBagTimeOutWindow : public engine::Creatable<StoreBagTimeOutWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public DefaultTableViewDelegate {
public:
    static constexpr int kAtlas = 100;
    static constexpr float kRowHeight = 130;
    static constexpr float kListX = 17;

    StoreBagTimeOutWindow();
    ~StoreBagTimeOutWindow() override;

    /// The expired items: "items", each with "itemId" and "losecount". False without that list.
    virtual bool init(engine::Dictionary* expired);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_clickArea;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<RVLabel> m_LoseTxt;
    SafeObject<engine::TableView> m_tableView;
    /// Kept for the window's whole life, so that it shows its list again when it returns to the screen.
    SafeObject<engine::Array> m_items;
    bool m_closed = false;
};

/// One expired item: its time-limited icon, its name and the units lost.
class StoreBagTimeOutCell : public engine::Creatable<StoreBagTimeOutCell, engine::TableViewCell>, public LayoutBinder {
public:
    StoreBagTimeOutCell();
    ~StoreBagTimeOutCell() override;

    virtual bool init();
    void setData(engine::Ref* entry);
    int getItemId() const { return m_itemId; }
    int getLoseCount() const { return m_loseCount; }
    RVLabel* getTimeText() const { return m_timeTxt; }
    engine::Node* getPicNode() const { return m_picNode1; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_itemId = 0;
    int m_loseCount = 0;
    SafeObject<engine::Node> m_picNode1;
    SafeObject<engine::Node> m_picBG1;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_markTxt;
    SafeObject<RVLabel> m_timeTxt;
};
