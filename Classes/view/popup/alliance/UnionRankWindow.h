// An alliance ranking by power or kills: one row per alliance with flag, place, tag and name, leader and value, and
// the own alliance's place above the rows.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class RVLabel;
class RVLabelTTF;
class UnionRankDataInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One alliance's row.
class UnionRankListCell : public engine::Creatable<UnionRankListCell, engine::TableViewCell>,
                          public engine::TouchDelegate,
                          public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionRankItem";
    static constexpr int kTouchPriority = 1;
    // Applied to every flag sprite in setData; a picture 100 wide is drawn 27 wide.
    static constexpr float kFlagScale = 0.27F;

    UnionRankListCell();
    ~UnionRankListCell() override;

    // Takes the same arguments as setData and returns false only when the base cell fails to
    // initialise.
    bool init(UnionRankDataInfo* entry, int place, int kind);
    void onEnter() override;
    void onExit() override;
    // May be called again at any time after init to turn the row over to another entry, place or
    // kind.
    void setData(UnionRankDataInfo* entry, int place, int kind);
    /// Opens the profile of the first listed alliance named as this row's; nothing registers it.
    void showUnionInfo(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVLabelTTF* getNameText() const { return m_text1; }
    RVLabel* getValueText() const { return m_text3; }
    RVLabel* getPlaceText() const { return m_numText; }
    engine::Node* getOwnBackground() const { return m_sprBGNode4; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Place label, handed to decoratePlace together with the three backgrounds and medals.
    SafeObject<RVLabel> m_numText;
    // Tag in brackets directly followed by the name, such as "(ABC)Wolves".
    SafeObject<RVLabelTTF> m_text1;
    SafeObject<RVLabelTTF> m_text2;
    SafeObject<RVLabel> m_text3;
    // The three place backgrounds are hidden together when the row is the own alliance's.
    SafeObject<engine::Node> m_sprBGNode1;
    SafeObject<engine::Node> m_sprBGNode2;
    SafeObject<engine::Node> m_sprBGNode3;
    SafeObject<engine::Sprite> m_numspr1;
    SafeObject<engine::Sprite> m_numspr2;
    SafeObject<engine::Sprite> m_numspr3;
    // Visible only on the own alliance's row, where it replaces the three place backgrounds.
    SafeObject<engine::Node> m_sprBGNode4;
    SafeObject<engine::Node> m_headNode;
    SafeObject<engine::Node> m_rankNode;
    // The only area of the row that reacts to a tap; if the layout lacks it, touches are refused.
    SafeObject<engine::Node> m_hintBGNode;
    /// Held: the alliance list's answer may reach the row after the page's entries were replaced.
    SafeObject<UnionRankDataInfo> m_entry;
    // Set when a touch is accepted and read when it ends, so it has meaning only between the two.
    engine::Vec2 m_touchStart;
    // Counted from 0, as the table index is.
    int m_place = 0;
    // One of UnionRankWindow::Kind once setData has run; the initial 0 matches neither kind.
    int m_kind = 0;
};

// One class serves both rankings: the kind given to init decides the title, the heading, the
// request and the value each row shows. The window is also its table's data source, so the table
// reads the rows straight from m_entries.
class UnionRankWindow : public engine::Creatable<UnionRankWindow, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionRankWindow";
    // Width and height of each row; both size callbacks return it, so they have to stay in step.
    static constexpr engine::Size kRowSize{620, 115};
    static constexpr int kTableTouchPriority = 1;
    static constexpr int kHudPopupType = 14;
    // Page kinds, not request values: getRankDataBack turns 1 into 0 and 2 into 1.
    enum Kind { kPower = 1, kKills = 2 };

    UnionRankWindow();
    ~UnionRankWindow() override;

    bool init(int kind);
    void onEnter() override;
    void onExit() override;

    // Despite its name, this sends the request; the answer is shown by updateData when the notice
    // arrives.
    void getRankDataBack();
    void updateData(engine::Ref* object);
    void updateInfo();
    void onClickTip();

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Nothing to undo when a row is recycled, because setData refills it before it is shown again.
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    static std::string titleOf(int kind);
    static std::string headingOf(int kind);

    int getKind() const { return m_kind; }
    RVLabel* getOwnPlace() const { return m_rankText; }
    RVLabel* getOwnPlaceTitle() const { return m_rankTitle; }
    engine::TableView* getTable() const { return m_table; }
    // Counts the rows after filtering, which can be fewer than the entries in WorldData.
    size_t getShownCount() const { return m_entries.size(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<RVLabel> m_rankTitle;
    SafeObject<RVLabel> m_rankText;
    SafeObject<RVLabel> m_textTitle1;
    SafeObject<RVLabel> m_textTitle2;
    SafeObject<RVLabel> m_freshTitle;
    SafeObject<engine::Node> m_totalNode;
    // Made by layOutPage during init, not bound from the layout as its neighbours are.
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Scale9Sprite> m_scrollBgSpr9;
    int m_kind = kPower;
    // Holds a reference to each shown entry, so rows asked for during scrolling stay valid even if
    // WorldData replaces its list before the next updateInfo.
    std::vector<engine::RefPtr<UnionRankDataInfo>> m_entries;
    // Every entry as found, nulls and uid "0" included, without holding references; do not follow
    // these pointers outside updateInfo.
    std::vector<UnionRankDataInfo*> m_entriesCopy;
};
