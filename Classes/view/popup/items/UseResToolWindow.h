// The page that tops up one city resource (wood, food, iron, stone) or the world-map stamina: a tab per resource
// with the amount held, and the resource goods of the chosen one, used when owned or bought and used at once. A
// window that closed to make room for it is reopened when it leaves.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

class RVLabel;
class WaitingPanel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

namespace res_tool {
inline constexpr int kWood = 0;
inline constexpr int kFood = 1;
inline constexpr int kIron = 2;
inline constexpr int kStone = 3;
inline constexpr int kStamina = 13;
} // namespace res_tool

/// One resource goods of the page.
class UseResourceToolCells : public engine::Creatable<UseResourceToolCells, engine::TableViewCell>,
                             public LayoutBinder,
                             public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "UseToolWindowItem";

    UseResourceToolCells();
    ~UseResourceToolCells() override;

    bool init(int kind, int goodsId, engine::Node* listNode);
    void setCellData(int kind, int goodsId);
    void onEnter() override;
    void onExit() override;
    engine::Node* getUiGuideNode(const std::string& key) const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void dealClickBuy();
    void dealClickUse();
    int getGoodsId() const { return m_goodsId; }
    bool isWaiting() const { return static_cast<bool>(m_waitingPanel); }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Buys the unit that the row showed when the player tapped buy, for a row refilled meanwhile may show another.
    void dealConfirm(int itemId, int goodsId);
    void dealUseTools();
    void updateData(engine::Ref* object);
    void addWaitingInterface(engine::Ref* object);
    void showWaiting();
    void removeWaiting();

    engine::Node* m_listNode = nullptr;
    SafeObject<WaitingPanel> m_waitingPanel;
    engine::Vec2 m_touchStart;
    int m_kind = 0;
    int m_itemId = 0;
    int m_goodsId = 0;
    int m_price = 0;

    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_des2Label;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_useNode;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<engine::Node> m_buyNode;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
};

class UseResToolWindow : public engine::Creatable<UseResToolWindow, BasePopWindow>,
                         public RVMultiColTableViewDataSource,
                         public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UseResourceItemWindow";
    static constexpr engine::Size kGridSize{610, 140};

    UseResToolWindow();
    ~UseResToolWindow() override;

    /// `argument` is the id that the window named by `viewName` needs when it is reopened.
    bool init(int kind, const std::string& argument, const std::string& viewName);
    void onEnter() override;
    void onExit() override;
    void doWhenRemoving() override {}

    engine::Node* getUiGuideNode(const std::string& key);
    void updateResData();
    void refreashInfo();
    /// Selects the current kind's tab and lists its goods.
    void updateData();

    void dealClickWood();
    void dealClickFood();
    void dealClickIron();
    void dealClickStone();

    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return kGridSize; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    int getKind() const { return m_kind; }
    const std::vector<int>& getShownGoods() const { return m_shownGoods; }
    RVMultiColTableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void layoutTabs();
    void buildList();
    void selectKind(int kind);

    int m_kind = 0;
    std::string m_argument;
    std::string m_viewName;
    const std::vector<int>* m_goodsSource = nullptr;
    std::vector<int> m_shownGoods;
    SafeObject<RVMultiColTableView> m_table;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::ControlButton> m_woodBtn;
    SafeObject<engine::ControlButton> m_stoneBtn;
    SafeObject<engine::ControlButton> m_foodBtn;
    SafeObject<engine::ControlButton> m_ironBtn;
    SafeObject<RVLabel> m_woodLabel;
    SafeObject<RVLabel> m_stoneLabel;
    SafeObject<RVLabel> m_foodLabel;
    SafeObject<RVLabel> m_ironLabel;
    SafeObject<engine::Node> m_woodNode;
    SafeObject<engine::Node> m_foodNode;
    SafeObject<engine::Node> m_ironNode;
    SafeObject<engine::Node> m_stoneNode;
    SafeObject<engine::Sprite> m_itemIcon;
    SafeObject<engine::Node> m_woodInfoNode;
    SafeObject<engine::Node> m_foodInfoNode;
    SafeObject<engine::Node> m_ironInfoNode;
    SafeObject<engine::Node> m_stoneInfoNode;
};
