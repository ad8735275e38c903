// The backpack: the items the player owns as a grid of framed icons with their counts, in four tabs (war, speed-up,
// resource, other). Touching an item opens the window that uses it.
#pragma once

#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/store/StoreWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One frame of the grid: an item's icon on its quality background with the owned count, or an empty frame (-1).
class BackpackCell : public engine::Creatable<BackpackCell, engine::TableViewCell>, public engine::TouchDelegate {
public:
    static constexpr int kEmpty = -1;
    static constexpr int kTouchPriority = 1;
    /// A touch that moves this far up or down is a scroll, not a tap.
    static constexpr float kScrollDistance = 30;
    static constexpr float kSide = 102;
    static constexpr float kIconSide = 92;

    BackpackCell();
    ~BackpackCell() override;

    virtual bool init(int itemId);
    void setData(int itemId);
    int getItemId() const { return m_itemId; }
    engine::Node* getOverlay() const { return m_overlay; }
    RVLabel* getCountLabel() const { return m_countLabel; }
    engine::Sprite* getBackground() const { return m_background; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void useItem();

    int m_itemId = kEmpty;
    SafeObject<engine::Sprite> m_background;
    engine::Vec2 m_touchBegan;
    SafeObject<engine::Node> m_overlay;
    SafeObject<RVLabel> m_countLabel;
};

class BackpackWindow : public engine::Creatable<BackpackWindow, BasePopWindow>,
                       public RVMultiColTableViewDataSource,
                       public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "BackpackView";
    static constexpr int kGridsInRow = 6;
    static constexpr float kGridWidth = 103;
    static constexpr float kGridHeight = 110;
    static constexpr int kTableTouchPriority = 3;
    /// Posted when the window goes, with "2" as its object.
    static constexpr const char* kRemoved = "msg_popup_remove";

    BackpackWindow();
    ~BackpackWindow() override;

    /// The page has no effect: the backpack always shows the bag.
    virtual bool init(STORE_TYPE page, STORE_RES_TYPE tab);
    void onEnter() override;

    void updateInfo();
    void refreashData(engine::Ref* object);
    void showList(bool show);

    void onClickWarBtn();
    void onClickSpdBtn();
    void onClickResBtn();
    void onClickOthBtn();

    // The grid.
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return {kGridWidth, kGridHeight}; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return kGridsInRow; }
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::vector<int>& getEntries() const { return m_entries; }
    STORE_RES_TYPE getTab() const { return m_tab; }
    STORE_TYPE getPage() const { return m_page; }
    int getCapacity() const { return m_capacity; }
    RVMultiColTableView* getTable() const { return m_table; }
    engine::ControlButton* getTabButton(STORE_RES_TYPE tab) const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void fillEntries();
    void selectTab(STORE_RES_TYPE tab);

    SafeObject<engine::ControlButton> m_resBtn;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::ControlButton> m_othBtn;
    SafeObject<engine::ControlButton> m_spdBtn;
    SafeObject<engine::ControlButton> m_warBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVMultiColTableView> m_table;
    std::vector<int> m_list;
    STORE_TYPE m_page = kStorePageMall;
    std::vector<int> m_entries;
    STORE_RES_TYPE m_tab = kStoreBattle;
    int m_capacity = 0;
};
