// The speed-up page: what is counting down (a march or a queue), its bar and time, and the speed-up goods that fit
// it, each row used at once when owned or bought first. Its item mode lists the items of one sub-type.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

class RVLabel;
class WaitingPanel;
class UseCDToolWindow;

namespace engine {
class Scale9Sprite;
}

namespace cd_tool {
/// The window's kind argument: a march, the items of one sub-type, or (0 and above) the queue of that key.
inline constexpr int kMarchMode = -1;
inline constexpr int kItemMode = -2;
} // namespace cd_tool

/// One speed-up goods of the page (or the free row of a building queue).
class UseToolCells : public engine::Creatable<UseToolCells, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UseToolWindowItemEx";

    UseToolCells();
    ~UseToolCells() override;

    bool init(int goodsId, const std::string& key, int kind, UseCDToolWindow* window);
    void setCellData(int goodsId, const std::string& key, int kind);
    void onEnter() override;
    void onExit() override;
    engine::ControlButton* getUiGuideNode() const { return m_useBtn; }

    void dealClickUse();
    void dealClickBuy();
    int getGoodsId() const { return m_goodsId; }
    bool isWaiting() const { return static_cast<bool>(m_waitingPanel); }

private:
    /// What a purchase was started for; the bought unit is used for these even if the row shows other goods by then.
    struct Purchase {
        int goodsId = 0;
        int itemId = 0;
        std::string key;
        int kind = 0;
    };

    void bindLayout(LayoutBindings& bind) override;
    void onEnterFrame(float dt);
    /// A purchase was answered (a bought unit's use follows in its call-back): the row stops waiting.
    void purchaseAnswered(engine::Ref* object);
    /// What the row shows now: the purchase a tap on it starts.
    Purchase shown() const;
    /// Buys (or, for the gold march items, uses with gold) what the row showed when the player tapped, for a row
    /// refilled under the confirmation may show other goods by then.
    void dealConfirm(const Purchase& purchase);
    void dealUseTools(const Purchase& purchase);
    /// Shows the buy part after the last unit went, or asks for a rebuild of the list when it cannot be bought.
    void afterLastUnit(int itemId);
    void showWaiting();
    void removeWaiting();

    UseCDToolWindow* m_window = nullptr;
    int m_itemId = 0;
    int m_goodsId = 0;
    std::string m_key;
    int m_kind = 0;
    int m_price = 0;

    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_des2Label;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_lockNode;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<engine::Node> m_buyNode;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
};

class UseCDToolWindow : public engine::Creatable<UseCDToolWindow, BasePopWindow>,
                        public RVMultiColTableViewDataSource,
                        public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "CoolDdownItemWindow";
    static constexpr engine::Size kGridSize{610, 140};

    UseCDToolWindow();
    ~UseCDToolWindow() override;

    bool init(const std::string& key, int kind);
    void onEnter() override;
    void onExit() override;

    /// The tutorial's target: the HUD's return button for "out", else the use button of the row of that goods id.
    engine::Node* getUiGuideNode(const std::string& key);
    /// The name of what is sped up, for a queue; empty otherwise.
    std::string getTollNameStr() const;
    void updateCdTollData();

    /// The goods whose purchase is under way, or 0: its row stays blocked until the purchase is answered.
    int getPendingGoods() const { return m_pendingGoods; }
    void setPendingGoods(int goodsId) { m_pendingGoods = goodsId; }

    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return kGridSize; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::vector<int>& getShownEntries() const { return m_shownEntries; }
    int getTotalTime() const { return m_totalTime; }
    int getRemainingTime() const { return m_remainingTime; }
    int getLongestShortTime() const { return m_longestShortTime; }
    RVMultiColTableView* getTable() const { return m_table; }
    /// The count-down's bar.
    engine::Scale9Sprite* getBar() const { return m_bar; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void refreshCdInfo();
    int getAllTime() const;
    void onEnterFrame(float dt);
    /// Draws the bar and the time left of a count-down of `m_totalTime` seconds.
    void drawCountdown(int remaining);
    void buildMarchList(const std::vector<int>& goods);
    void buildQueueList(const std::vector<int>& goods);

    std::string m_key;
    int m_kind = 0;
    double m_endTime = 0;
    int m_totalTime = 0;
    int m_remainingTime = 0;
    int m_longestShortTime = 0;
    int m_guideGoodsId = 0;
    int m_pendingGoods = 0;
    std::vector<int> m_shownEntries;
    SafeObject<RVMultiColTableView> m_table;

    SafeObject<engine::Node> m_progressBarNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<engine::Scale9Sprite> m_itemDesBg;
};

/// Shared by the item-use windows: the march id that a speed-up, recall or gold use names. A rally (march type 8)
/// with a team text sends that text; with `needsIdle` only while the march's state is 0.
std::string marchIdToSend(const std::string& marchId, bool needsIdle);
