// The grouped monster report: one row per attack on a monster, newest first, with a load-more row at the end while
// the server holds more reports than the group; a pull past the end loads the next page. The keep toggle and
// delete act on the whole group; leaving marks it read.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "net/AwaitedRequest.h"

#include <string_view>

class MailFreakCellList;
class MailFreakInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One row of the list: the view of its report, or the load-more label.
class MonsterMailCell : public engine::Creatable<MonsterMailCell, engine::TableViewCell> {
public:
    static constexpr int kLoadingLabelTag = 10001;

    MonsterMailCell();
    ~MonsterMailCell() override;

    /// `loadMore` makes the load-more row of the list's end.
    virtual bool init(MailFreakInfo* entry, MailFreakCellList* group, int index, bool loadMore);
    void setData(MailFreakInfo* entry, MailFreakCellList* group, int index, bool loadMore);

    RVLabel* getLoadingLabel() const { return m_loadingLabel; }
    engine::Node* getHolder() const { return m_holder; }

private:
    MailFreakInfo* m_entry = nullptr;
    MailFreakCellList* m_group = nullptr;
    int m_index = 0;
    SafeObject<engine::Node> m_holder;
    SafeObject<RVLabel> m_loadingLabel;
};

class MailMonsterListWindow : public engine::Creatable<MailMonsterListWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailMonsterLayout";
    static constexpr float kRowWidth = 604;
    static constexpr float kLoadMoreHeight = 50;
    static constexpr int kWindowTouchPriority = -2;
    static constexpr int kTableTouchPriority = 1;
    static constexpr float kPullDistance = 30;

    MailMonsterListWindow();
    ~MailMonsterListWindow() override;

    virtual bool init(MailFreakCellList* group);
    void onEnter() override;
    void onExit() override;

    void refreshWindow();
    /// After a page arrived: the number of mails it brought.
    void refreshAddMailList(engine::Ref* object);
    void setWindowData();
    void readDialogContent();
    void addLoadingAnimation();
    void removeLoadingAnimation();
    void sendReloadMoreMailReq(float dt);
    void onAddSaveClickHandler();
    void onDeleteClickHandler();

    /// The height of a report's row by its result and its rewards.
    static float rowHeightOf(const MailFreakInfo* entry);

    engine::Size cellSizeForTable(engine::TableView* table) override { return {580, 980}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailFreakCellList* getGroup() const { return m_group; }
    engine::Array* getEntries() const { return m_entries; }
    bool hasMoreEntries() const { return m_hasMoreEntries; }
    bool isSpinnerShown() const { return m_spinner.getObject() != nullptr; }
    /// A page request is out and its answer has not come.
    bool isPageRequested() const { return m_pageRequest.isOut(); }
    /// Observer of the page answers: the one to this window's request lets it ask again.
    void pageAnswered(engine::Ref* object);
    engine::TableView* getTableView() const { return m_tableView; }
    engine::ControlButton* getKeepButton() const { return m_unSaveBtn; }
    engine::ControlButton* getUnkeepButton() const { return m_addSaveBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void applySaveButtons();
    bool isPlaceholder(unsigned idx) const;
    /// The group's reports that the window counts: never more than the server's total.
    unsigned shownReports() const;

    SafeObject<MailFreakCellList> m_group;
    SafeObject<engine::Array> m_entries;
    bool m_hasMoreEntries = false;
    AwaitedRequest m_pageRequest;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Sprite> m_spinner;
    float m_lastMinOffsetY = 0;
    float m_releaseOffsetY = 0;
    float m_loadedMinOffsetY = 0;
    engine::Vec2 m_touchStart;

    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_deleteBtn;
};
