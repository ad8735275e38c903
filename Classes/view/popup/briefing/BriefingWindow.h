// The briefing window: the newest short reports of the mailbox, battles and scouting on two tabs, or the monster
// attacks or the gathering of the newest report, whichever kind has unread reports first.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <cstdint>
#include <vector>

class BriefingCell;
class RVLabel;

class BriefingWindow : public engine::Creatable<BriefingWindow, BasePopWindow>,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "BriefingWindow";
    static constexpr int kCommonSheet = 503;
    /// The tab strip takes this much of the list area.
    static constexpr float kTabStripHeight = 68;
    /// The newest reports shown of a kind.
    static constexpr int kShownReports = 10;

    BriefingWindow();
    ~BriefingWindow() override;

    bool init();
    void onEnter() override;

    void onListBack(engine::Ref* object);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);
    void OnTabBattleClick(engine::Ref* sender, engine::ControlEvent event);
    void OnTabDetectingClick(engine::Ref* sender, engine::ControlEvent event);

    /// A new row of the class of the kind shown, or null for another kind.
    BriefingCell* createBriefingCell() const;
    /// The default row height of the kind shown.
    float getCellHeight() const;

    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int32_t getBriefingType() const { return m_briefingType; }
    engine::TableView* getTableView() const { return m_tableView; }
    engine::Node* getScrollArea() const { return m_scrollArea; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Builds the row at an index of the list, filled; null past the end.
    BriefingCell* buildRow(unsigned idx) const;
    /// The ids of the cached reports of the kind shown, newest first.
    std::vector<int32_t> shownIds() const;
    void switchTo(int32_t briefingType);

    int32_t m_briefingType = 0;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::ControlButton> m_btnConfirm;
    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::ControlButton> m_tabBattle;
    SafeObject<engine::ControlButton> m_tabDetecting;
    SafeObject<engine::Node> m_tabRootNode;
    SafeObject<engine::Node> m_numBattle;
    SafeObject<RVLabel> m_numBattleLabel;
    SafeObject<engine::Node> m_numDetecting;
    SafeObject<RVLabel> m_numDetectingLabel;
};
