// The cumulative-recharge event's panel: the player's recharge points, a track of five reward boxes with a bar
// along them, the points still missing to the next box, and one row per reward tier that leads to the gold store.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string_view>

class ActivityTurnItem;
class RVLabel;

namespace engine {
class Array;
class ControlButton;
class Dictionary;
class Scale9Sprite;
} // namespace engine

/// One reward tier: its threshold, up to four rewards whose names show while touched, and the way to the store.
class AwardCell : public engine::Creatable<AwardCell, engine::TableViewCell>,
                  public LayoutBinder,
                  public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "ActivitySumItem";
    static constexpr int kSlots = 4;
    // Same value as kTipLabelTag, so a tag search tells the two apart only by the node it starts
    // from; under one parent they would clash.
    static constexpr int kIconTag = 1;
    static constexpr int kCountTag = 2;
    static constexpr int kTipLabelTag = 1;
    static constexpr float kTipPitch = 110;
    static constexpr float kTipX = 66;
    static constexpr float kStoreDelay = 0.1F;
    static constexpr std::string_view kStoreOpenKey = "award.cell.store";

    AwardCell();
    ~AwardCell() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    void setData(engine::Dictionary* tier);
    void updateTipItem(int slot);
    void gotoStore();
    void openChargeWindow(float elapsed);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Slots count from 0 to kSlots - 1. A slot of -1 or 4 gives null instead of reading outside
    // the array, and a valid slot still gives null while no node is bound to it, so callers test
    // the result.
    engine::Node* getSlot(int slot) const { return slot >= 0 && slot < kSlots ? m_item[slot].getObject() : nullptr; }
    engine::Node* getTip() const { return m_tipsNameNode; }
    RVLabel* getTitle() const { return m_titleTxt; }

private:
    // Private here, yet reachable through LayoutBinder, because the call is virtual.
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Array> m_rewards;
    bool m_storePending = false;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::ControlButton> m_btn;
    // Sized by kSlots like m_tuchItem, so a new slot count changes both arrays and the range
    // getSlot accepts at once.
    std::array<SafeObject<engine::Node>, kSlots> m_item;
    std::array<SafeObject<engine::Node>, kSlots> m_tuchItem;
    SafeObject<engine::Node> m_tipsNameNode;
};

// Acts as table data source and table delegate at once, so the rows are supplied by the window
// itself and not by a separate adapter.
class AwardForRechargeWindow : public engine::Creatable<AwardForRechargeWindow, BasePopWindow>,
                               public engine::TableViewDataSource,
                               public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ActivitySumWindow";
    static constexpr const char* kChargeNotice = "MSG_CHARGE_BACK";
    static constexpr int kBoxes = 5;
    static constexpr int kRechargeType = 2;
    static constexpr float kRowWidth = 620;
    static constexpr float kRowHeight = 170;
    /// Bar width for one box.
    static constexpr float kBoxBarWidth = 100;
    // Equals kBoxes * kBoxBarWidth, 5 * 100 = 500. The product is written out, so changing the
    // number of boxes or the width of one means changing this too.
    static constexpr float kFullBarWidth = 500;
    static constexpr float kBannerDrop = 80;

    AwardForRechargeWindow();
    ~AwardForRechargeWindow() override;

    // Returns nothing, so a caller gets no pointer to the window from it.
    static void createAndShow();
    virtual bool init();
    void onEnter() override;

    void resetRewardSign();
    void setBanner();
    // The Ref argument gives this the shape of a notice callback, as with
    // SignInWindow::reflushstatus; the null default lets it be called directly as well.
    void frushView(engine::Ref* object = nullptr);

    // Gets no row index, so one size holds for every row.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // The table asks tableCellAtIndex for indexes from 0 up to this count minus 1, so both must
    // work from the same list.
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // Boxes count from 0 here, whereas SignCell::getBox counts days from 1. An index outside 0 to
    // 4 gives null.
    engine::Node* getBox(int i) const { return i >= 0 && i < kBoxes ? m_box[i].getObject() : nullptr; }
    engine::Scale9Sprite* getBar() const { return m_progrossBar; }
    RVLabel* getInfo() const { return m_info; }
    RVLabel* getPoints() const { return m_HaveTxtNum; }
    RVLabel* getPointBegin() const { return m_pointBegin; }
    ActivityTurnItem* getBanner() const { return m_banner; }
    engine::TableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::TableView> m_table;
    SafeObject<ActivityTurnItem> m_banner;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_dayTxt;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    SafeObject<RVLabel> m_info;
    SafeObject<RVLabel> m_HaveTxt;
    SafeObject<RVLabel> m_HaveTxtNum;
    SafeObject<RVLabel> m_pointBegin;
    SafeObject<engine::Node> m_turnNode;
    std::array<SafeObject<engine::Node>, kBoxes> m_box;
};
