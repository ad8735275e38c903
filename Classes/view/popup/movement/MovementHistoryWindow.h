// The ranking of a ranked event cycle by cycle: a page for each past cycle the server reports, headed by the day its
// rewards were given, and last the current ranking; buttons page through them and open the rank rewards.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

// Forward declarations are enough for the classes held here only by pointer or SafeObject; a
// source file that calls into them needs their full headers.
class MovementEventObj;
class RVLabel;

namespace engine {
class ControlButton;
class Dictionary;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One row of the ranking: the medal or the rank, and the player's alliance tag and name.
class ActivityHistoryCell : public engine::Creatable<ActivityHistoryCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MovementKingRankCell";
    // The cell's own rank until setOwnRank gives another. It lies far above kLastShownRank (10000
    // against 1000), so an unset rank cannot be mistaken for one within the shown range.
    static constexpr int kNoOwnRank = 10000;
    static constexpr int kLastShownRank = 1000;
    // Half of the window's kRowWidth: 2 * 283 = 566. Change the two together, or the cell and the
    // table row no longer agree on the width.
    static constexpr float kHalfWidth = 283;

    ActivityHistoryCell();
    ~ActivityHistoryCell() override;

    virtual bool init(engine::Dictionary* row, int mode);
    void setData(engine::Dictionary* row);
    // Only stores the rank and touches no label, so calling it does not by itself redraw a row
    // that is already filled.
    void setOwnRank(int rank) { m_ownRank = rank; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_ownRank = kNoOwnRank;
    // A plain pointer, unlike the SafeObject members below: it does not keep the dictionary alive,
    // so whoever supplies the row has to hold it for as long as the cell may read it.
    engine::Dictionary* m_rankRow = nullptr;
    int m_mode = 0;
    SafeObject<engine::Sprite> m_numspr;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numText;
    SafeObject<engine::Scale9Sprite> m_rankScroebgleft;
    SafeObject<engine::Scale9Sprite> m_rankScroebgright;
};

// The window is both data source and delegate for its table, so the table calls back into this
// object for the number of cells, their size and the cells themselves. The rows it serves and the
// page being shown are separate state: m_rankRows holds rows, while m_pageIndex selects an entry
// of m_historyPages.
class MovementHistoryWindow : public engine::Creatable<MovementHistoryWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MovementKingRank";
    static constexpr int kFromRecord = 0;
    static constexpr int kAskServer = 1;
    static constexpr float kRowWidth = 566;
    static constexpr float kRowHeight = 57;
    static constexpr int kTouchPriority = 1;
    static constexpr int kTableTouchPriority = -50;
    static constexpr int kNotStartedTag = 1000;
    static constexpr const char* kHistoryNotice = "activityHistoryDataGet";
    static constexpr const char* kNoHistoryNotice = "activityHistoryNull";

    MovementHistoryWindow();
    ~MovementHistoryWindow() override;

    virtual bool init(int mode, MovementEventObj* event);
    void onEnter() override;

    void addLoadingAni();
    // The defaulted sender gives the method the shape of a notification callback while still
    // letting it be called directly with no argument. The same holds for the two history callbacks
    // below.
    void removeLoadingAni(engine::Ref* sender = nullptr);
    void getTopHistoryData(engine::Ref* sender = nullptr);
    void getTopHistoryNull(engine::Ref* sender = nullptr);
    void setPreNextBtnStatus();
    void reFreshHistoryData();
    void reFresh();
    void onPrevHistroyClick(engine::Ref* sender, engine::ControlEvent event);
    void onNextHistroyClick(engine::Ref* sender, engine::ControlEvent event);
    void onRewardClick(engine::Ref* sender, engine::ControlEvent event);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Releasing a touch has no effect here; the window's actions hang on the button handlers
    // above.
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    /// A reward time as the page heads it: "%4d-%2d-%2d" of the UTC day.
    static std::string dateOf(long long seconds);

    int getPageIndex() const { return m_pageIndex; }
    // A missing page array counts as zero pages, so callers need no null test of their own.
    size_t getPageCount() const { return m_historyPages ? m_historyPages->count() : 0; }
    engine::Array* getRankRows() const { return m_rankRows; }
    bool isLoading() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    // Index of the last page: 3 pages give 2, and no pages give -1. The count is cast to int
    // before the subtraction because an unsigned 0 - 1 would wrap to a huge value.
    int lastPage() const { return static_cast<int>(getPageCount()) - 1; }

    int m_mode = kFromRecord;
    SafeObject<MovementEventObj> m_event;
    SafeObject<engine::Array> m_historyPages;
    // Counts from 0, and names an existing page only while it is no greater than lastPage(); with
    // no pages even 0 is out of range.
    int m_pageIndex = 0;
    SafeObject<engine::Array> m_rankRows;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Sprite> m_loadingSprite;

    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_MyPosition;
    SafeObject<RVLabel> m_actRankTime;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<engine::ControlButton> m_actRewardBtn;
    SafeObject<engine::ControlButton> m_leftButton;
    SafeObject<engine::ControlButton> m_rightButton;
    SafeObject<engine::ControlButton> m_closeBtn;
};
