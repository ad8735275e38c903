// One mail group of the record-based mailbox: the cached mails newest first as preview rows, a notice when the
// group has none, and the bulk buttons (read all and delete all, and collect all for the system group). The group's
// first page is asked for when the window is made.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

// The window serves as its own table's data source and delegate, so the table keeps pointing back
// at it. Row counts and rows come from m_mailIdList, and the row size is fixed.
class MailNewPopupWindow : public engine::Creatable<MailNewPopupWindow, BasePopWindow>,
                           public engine::TableViewDataSource,
                           public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailNewWindow";
    static constexpr int kShowType = 5;
    // Both size methods return this width and height, so the list's length depends on the number
    // of mails alone: 10 mails make 1360 of height.
    static constexpr float kRowWidth = 604;
    static constexpr float kRowHeight = 136;

    MailNewPopupWindow();
    ~MailNewPopupWindow() override;

    virtual bool init(int mailGroup);
    void onEnter() override;

    // Takes over the ids after a list answer. It can be called again later, as it rebuilds the
    // table's content from the manager's current ids.
    void onMailListBack();
    void onMailDataBack() {}
    void onReadAllClick() {}
    void onDeleteAllClick() {}
    void onGetAllClick() {}

    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, kRowHeight}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override
    {
        return {kRowWidth, kRowHeight};
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Counts the ids, so it is 0 until onMailListBack has run with a list that has mails.
    unsigned numberOfCellsInTableView(engine::TableView* table) override
    {
        return static_cast<unsigned>(m_mailIdList.size());
    }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    int getMailGroup() const { return m_mailGroup; }
    const std::vector<int>& getMailIds() const { return m_mailIdList; }
    engine::TableView* getTableView() const { return m_tableView; }
    engine::Node* getEmptyNote() const { return m_noMailParNode; }
    engine::Node* getTwoButtons() const { return m_2buttons; }
    engine::Node* getThreeButtons() const { return m_3buttons; }
    // The value 1 gives the first container; any other value, 0 included, gives the second.
    engine::Node* getListContainer(int which) const { return which == 1 ? m_listContainer1 : m_listContainer2; }
    engine::Node* getBottomNode() const { return m_bottomNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Set by init before the layout is loaded; it decides the button row, the container and the
    // list requested.
    int m_mailGroup = 0;
    // The row index is the index into this vector. Change it together with a reloadData, or the
    // table's rows and the ids no longer agree.
    std::vector<int> m_mailIdList;
    /// Not retained: its container owns it.
    engine::TableView* m_tableView = nullptr;

    // The members from here down are filled through bindLayout while init loads the layout. They
    // are null before that, and the code that calls into them checks for null first.
    SafeObject<engine::Node> m_listContainer1;
    SafeObject<engine::Node> m_listContainer2;
    SafeObject<engine::Node> m_bottomNode;
    // At most one of m_2buttons and m_3buttons is visible, chosen by init from the mail group.
    SafeObject<engine::Node> m_2buttons;
    SafeObject<engine::ControlButton> m_readAllBtn2;
    SafeObject<engine::ControlButton> m_deleteAllBtn2;
    SafeObject<engine::Node> m_3buttons;
    SafeObject<engine::ControlButton> m_readAllBtn3;
    SafeObject<engine::ControlButton> m_deleteAllBtn3;
    SafeObject<engine::ControlButton> m_getAllBtn3;
    SafeObject<RVLabel> m_noMail;
    SafeObject<engine::Scale9Sprite> m_darkFrameMask;
    // Shown by onMailListBack exactly when the id list is empty; m_noMail holds the notice's text.
    SafeObject<engine::Node> m_noMailParNode;
};
