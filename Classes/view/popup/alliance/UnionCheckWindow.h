// The alliance's flag chooser: a paged row of flags with page dots (`UnionFlagList`, its cells `FlagCell`), the price
// and the change button. A confirmed change sends the new flag, and on the server's answer the alliance's record takes
// it and the windows that draw the flag rebuild it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}
class RVLabel;

/// One cell of the flag row: one flag's picture, or nothing.
class FlagCell : public engine::TableViewCell {
public:
    FlagCell();
    ~FlagCell() override;
    static FlagCell* create(int flagIndex);
    bool init(int flagIndex);
    /// Shows the flag of that index of the flag table; -1 leaves the cell empty.
    void setData(int flagIndex);
    void resetPicScale(float scale);
    engine::Sprite* getPicture() const { return m_picture; }

private:
    SafeObject<engine::Sprite> m_picture;
};

/// The flag row, paged by the finger: one flag a page, the middle one the largest, and the page dots below.
class UnionFlagList : public engine::Node,
                      public LayoutBinder,
                      public engine::TouchDelegate,
                      public engine::TableViewDataSource,
                      public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionFlagListWindow";
    static constexpr float kCellWidth = 230;
    static constexpr float kCellHeight = 300;
    static constexpr float kDotSpacing = 55;
    static constexpr int kTouchPriority = 1;
    /// The drag origin before a drag has begun.
    static constexpr int kNoOrigin = 1000;

    UnionFlagList();
    ~UnionFlagList() override;
    static UnionFlagList* create(engine::Array* entries, int startPage);
    bool init(engine::Array* entries, int startPage);
    void onEnter() override;
    void onExit() override;

    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }
    void gotoPage(int page);
    void initPageNodeHandle(int offset);
    void callBack();
    void refreshCellPicNodeScale();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    int getSelectedIndex() const { return m_selectedIndex; }
    engine::TableView* getTable() const { return m_table; }
    engine::Node* getListNode() const { return m_listNode; }
    engine::Node* getPageNode() const { return m_pageNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int count() const;

    int m_selectedIndex = 0;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_pageNode;
    SafeObject<engine::Array> m_entries;
    SafeObject<engine::TableView> m_table;
    int m_dragOrigin = kNoOrigin;
    int m_startPage = 0;
    std::function<void()> m_callback;
    bool m_touchRegistered = false;
};

class UnionCheckWindow : public engine::Creatable<UnionCheckWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionCheckWindow";
    static constexpr int kShadeOpacity = 180;
    static constexpr int kTouchPriority = 1;
    /// The HUD's return type that brings the chooser back after the gold store.
    static constexpr int kReturnType = 4;

    UnionCheckWindow();
    ~UnionCheckWindow() override;
    bool init();
    void onEnter() override;
    void onExit() override;

    void flagTableView();
    void setSelectFlag();
    void onChangeClickHandle();
    void saveSuccessBack(engine::Ref* object);
    void changeViewCloseBack(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The flags offered: the configured count, no more than the flag table holds.
    static int offeredFlags();

    const std::string& getSelectedFlag() const { return m_selectedFlag; }
    int getSelectedIndex() const { return m_selectedIndex; }
    engine::ControlButton* getChangeButton() const { return m_btnChange; }
    UnionFlagList* getFlagList() const { return m_list; }
    engine::Array* getEntries() const { return m_entries; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool outsideListAndButton(engine::Vec2 world) const;

    std::string m_selectedFlag;
    int m_selectedIndex = -1;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Node> m_bgNode1;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::ControlButton> m_btnChange;
    SafeObject<engine::Node> m_flagList;
    SafeObject<RVLabel> m_btnTxt;
    SafeObject<RVLabel> m_goldTxt;
    SafeObject<engine::Sprite> m_goldSpr;
    SafeObject<engine::Array> m_entries;
    SafeObject<UnionFlagList> m_list;
    bool m_awaiting = false;
};
