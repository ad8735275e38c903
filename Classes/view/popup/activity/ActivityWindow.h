// The events list: a strip of pages for the featured events over a table with one row for every running event,
// each with its name, description and dates or count-down; a tap opens the event's own panel.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class ExOperItem;
class RVLabel;

namespace engine {
class ControlButton;
class ScrollView;
} // namespace engine

/// One page of the strip: a featured event's picture, name, description and dates; also the banner of the
/// cumulative-recharge window.
class ActivityTurnItem : public engine::Creatable<ActivityTurnItem, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ActivityTurnItem";
    /// Indices above this are no event of the list.
    static constexpr int kMaxIndex = 1000;
    /// The texts' height when the page is a banner.
    static constexpr float kRaisedTextsY = 40;

    ActivityTurnItem();
    ~ActivityTurnItem() override;
    bool init();
    /// Fills the page from the event at that position of the stored list.
    void setData(int index, bool raiseTexts);
    /// The count-down to the event's end, `now` in seconds of world time.
    void onEnterFrame(long now);

    int getIndex() const { return m_index; }
    RVLabel* getTimeText() const { return m_timeTxt; }
    RVLabel* getNameText() const { return m_nameTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_index = -1;
    int m_fixedText = 0;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_desTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Node> m_tfs_container;
};

/// One row of the table: a running event's icon, name, description and dates or count-down.
class ActivityTurnCell : public engine::Creatable<ActivityTurnCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ActivityListItem";

    ActivityTurnCell();
    ~ActivityTurnCell() override;
    bool init();
    void setData(int index);
    /// The count-down to the event's end; once it has passed, the list is asked for again.
    void onEnterFrame(long now);

    int getIndex() const { return m_index; }
    RVLabel* getTitleText() const { return m_titleTxt; }
    RVLabel* getTimeText() const { return m_timeTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_index = -1;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_desTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Node> iconNode;
};

class ActivityWindow : public engine::Creatable<ActivityWindow, BasePopWindow>,
                       public engine::TableViewDataSource,
                       public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ActivityWindow";
    static constexpr const char* kListNotice = "msgActivityBack";
    static constexpr int kPageWidth = 640;
    static constexpr float kRowWidth = 580;
    static constexpr float kRowHeight = 205;
    static constexpr float kDotPitch = 55;
    static constexpr int kTouchPriority = 1;
    /// The event types whose panel is the sign-in page, besides type 1.
    static constexpr int kFirstSignInType = 500;
    static constexpr int kLastSignInType = 10000;
    static constexpr int kSignInType = 1;
    static constexpr int kRechargeType = 2;

    ActivityWindow();
    ~ActivityWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    /// Rebuilds the pages and rows from the stored event list.
    void reflushlist(engine::Ref* object = nullptr);
    /// True when the event at index `a` sorts after the one at `b`: its weight is greater.
    static bool shortlist(int a, int b);
    /// The in-place quicksort of the list's engine: the first entry of a range is its pivot; not stable.
    static void sortByWeight(std::vector<int>& list);
    void gotoPage(int page);
    void initPageNode(int offset);
    void onLeftClick();
    void onRightClick();
    /// Opens the panel of an event type; other types open nothing.
    static void openActPanelByActID(int type);
    void onEnterFrame(float elapsed);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    const std::vector<int>* getPageList() const { return m_hasLists ? &m_pageList : nullptr; }
    const std::vector<int>& getRowList() const { return m_rowList; }
    int getCurrentPage() const { return m_currentPage; }
    engine::ScrollView* getPageStrip() const { return m_pageStrip; }
    engine::TableView* getTable() const { return m_table; }
    engine::Node* getPageDots() const { return m_pageParNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool insideStrip(engine::Touch* touch) const;
    int pageCount() const { return static_cast<int>(m_pageList.size()); }
    int clampOffset(int offset) const;

    bool m_hasLists = false;
    /// The event list the pages and rows were built from, as sent.
    std::string m_shownList;
    std::vector<int> m_pageList;
    std::vector<int> m_rowList;
    SafeObject<engine::ScrollView> m_pageStrip;
    SafeObject<engine::TableView> m_table;
    int m_touchStartOffset = 0;
    int m_currentPage = -1;

    SafeObject<RVLabel> m_activityTxt;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_turnNode;
    SafeObject<engine::Node> m_top;
    SafeObject<engine::Node> m_bottom;
    SafeObject<engine::Node> m_pageParNode;
    SafeObject<engine::ControlButton> m_btnArrowL;
    SafeObject<engine::ControlButton> m_btnArrowR;
};
