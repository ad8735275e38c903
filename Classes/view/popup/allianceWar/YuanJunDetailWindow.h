// The market's reinforcements page: the troops that allies keep in the player's city, one row per ally with the
// soldier kinds, their total against the market's capacity, and a button that sends each one home.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/ReinforcementInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string_view>
#include <vector>

// A forward declaration is enough here because the label is used through pointers and SafeObject
// members; a source that calls into it must include its full header.
class RVLabel;

namespace engine {
class Dictionary;
class Scale9Sprite;
} // namespace engine

/// One soldier kind of a reinforcement: its head, name, tier and count.
class YuanJunSoldierCell : public engine::Creatable<YuanJunSoldierCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "YuanJunSoldierItem";

    YuanJunSoldierCell();
    ~YuanJunSoldierCell() override;

    // Takes the soldier kind as a dictionary, and the tile is a plain Node rather than a table
    // cell, so the table does not recycle it by itself.
    bool init(const engine::Dictionary* army);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Node> m_icon;
    SafeObject<RVLabel> m_lvTxt;
    // A raw pointer takes no reference, so the dictionary must stay alive for as long as this tile
    // can read it.
    const engine::Dictionary* m_armyDict = nullptr;
};

/// One ally's reinforcement: the ally, its troop total, its soldier kinds in two columns and the send-home button.
class YuanJunDetailCell : public engine::Creatable<YuanJunDetailCell, engine::TableViewCell>,
                          public LayoutBinder,
                          public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "YuanJunDetailItem";
    static constexpr int kTouchPriority = 2;
    static constexpr const char* kRemoveNotice = "msg_remove_one_yuan_jun_cell";

    YuanJunDetailCell();
    ~YuanJunDetailCell() override;

    bool init(reinforcementInfo* record);
    // Kept apart from init so that a row already built can be pointed at another record.
    void setData(reinforcementInfo* record);
    void onClickReturn();

    void onEnter() override;
    void onExit() override;
    // The row takes no touch of its own: only its button acts.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    // A targeted delegate that refuses a touch in onTouchBegan gets no later events for it, so
    // these two bodies stay empty.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    // Hands out the bound control without passing ownership; it is null while nothing is bound to
    // the member, so callers should check it.
    engine::ControlButton* getSendHomeButton() const { return m_sendHomeBtn; }
    engine::Node* getSoldierNode() const { return m_soldierNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_playerName;
    SafeObject<RVLabel> rv_numTitleTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_icon;
    SafeObject<engine::ControlButton> m_sendHomeBtn;
    SafeObject<engine::Node> m_soldierNode;
    SafeObject<engine::Node> m_rootNode;
    SafeObject<engine::Node> m_soldierListBGNode;
    // The row takes no reference to its record. The window's m_reinforceArray holds counted
    // pointers, so a record must stay there, or be held elsewhere, for as long as the row can use
    // it.
    reinforcementInfo* m_info = nullptr;
    float m_bgHeight = 0;
};

// Implements the data source and the delegate of its own table, so the table calls straight back
// into this window for counts, sizes and rows. The table must therefore not ask for rows once the
// window is gone.
class YuanJunDetailWindow : public engine::Creatable<YuanJunDetailWindow, BasePopWindow>,
                            public engine::TableViewDataSource,
                            public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "YuanJunDetailWindow";
    static constexpr engine::Size kFixedRowSize{550, 160};
    /// The bar's width at a full capacity, and its least width.
    static constexpr float kBarFull = 500;
    static constexpr float kBarLeast = 15;

    ~YuanJunDetailWindow() override;

    YuanJunDetailWindow();

    bool init();
    void onEnter() override;
    void onExit() override;

    // This call gets no row index, so it can give just one size, 550 by 160. Heights that depend
    // on a row belong in tableCellSizeForIndex.
    engine::Size cellSizeForTable(engine::TableView* table) override { return kFixedRowSize; }
    // Gets the row index, which lets a size follow that row's record; the size returned has to
    // agree with the height the cell draws, or rows would overlap or leave gaps.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void getServerDataBack(engine::Ref* object);
    void removeOneCellHandle(engine::Ref* object);
    void openJoinUnion();

    int getForces() const { return m_forces; }
    int getMaxForces() const { return m_maxForces; }
    size_t getReinforcementCount() const { return m_reinforceArray.size(); }
    engine::TableView* getTable() const { return m_tableView; }
    // Returns the filled bar, m_progrossBar, and not the sprite in m_progressBgSpr9.
    engine::Scale9Sprite* getBar() const { return m_progrossBar; }
    /// The stationed total of the header.
    RVLabel* getTotalLabel() const { return m_numTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void placeHeader();
    void sizeBar();
    void showList(bool shown);
    void tileBackdrop();

    SafeObject<RVLabel> m_numTxt;
    SafeObject<RVLabel> m_tip;
    SafeObject<engine::Node> m_viewBg;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::TableView> m_tableView;
    // The counted references that keep the records alive while the table's rows point at them;
    // getReinforcementCount reports its size, 0 when empty.
    std::vector<engine::RefPtr<reinforcementInfo>> m_reinforceArray;
    SafeObject<RVLabel> m_currentCntTitle1;
    SafeObject<RVLabel> m_totalTxt;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    SafeObject<engine::Node> m_scrollListContainer;
    SafeObject<engine::Node> m_noAllianeNode;
    SafeObject<RVLabel> m_noAllianceTip;
    SafeObject<RVLabel> m_noAllianceTip1;
    SafeObject<engine::ControlButton> m_btnJoin;
    SafeObject<RVLabel> m_btnJoinTitle;
    SafeObject<engine::Scale9Sprite> m_progressBgSpr9;
    SafeObject<engine::Scale9Sprite> m_scrollBgSpr9;
    // Both totals start at 0, so a ratio of m_forces to m_maxForces has no meaning until the
    // capacity is above 0; check that before dividing.
    int32_t m_maxForces = 0;
    int32_t m_forces = 0;
};
