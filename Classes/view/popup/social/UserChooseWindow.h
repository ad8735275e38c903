// The member chooser: the members of the player's own alliance in five collapsible groups, one per rank, each row
// with a check box. OK hands the chosen ids and names to the opener ("msg.user.choose") and goes back.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <map>
#include <string>
#include <vector>

/// Where the chooser's members come from.
enum USER_SOURCE {
    /// The members of the player's alliance, asked of the server.
    USER_SOURCE_ALLIANCE = 0,
};

/// One rank's group.
struct ChooseUserNodeItem {
    int rank = 0;
    std::string title;
    std::vector<UnionInfoMember> members;
    bool expanded = false;
};

/// One member: portrait, name and check box.
class ChooseUserCell : public engine::Node, public engine::TouchDelegate {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 75;

    static ChooseUserCell* create(const UnionInfoMember& member, bool separator, engine::Node* listArea);
    bool init(const UnionInfoMember& member, bool separator, engine::Node* listArea);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const UnionInfoMember& member() const { return m_member; }
    bool isChecked() const { return m_checkMark && m_checkMark->isVisible(); }
    engine::Sprite* checkBox() const { return m_checkBg; }
    engine::Node* separator() const { return m_line; }

private:
    bool touchesBox(engine::Touch* touch) const;

    SafeObject<engine::Node> m_portrait;
    SafeObject<engine::LabelTTF> m_nameLabel;
    SafeObject<engine::Sprite> m_checkBg;
    SafeObject<engine::Sprite> m_checkMark;
    SafeObject<engine::Scale9Sprite> m_line;
    /// The chooser's list area; the chooser outlives its rows.
    engine::Node* m_listArea = nullptr;
    UnionInfoMember m_member;
};

/// One group as a row of the chooser's table: its title bar and, when open, its members.
class ChooseUserNode : public engine::TableViewCell, public engine::TouchDelegate {
public:
    static constexpr float kRowHeight = 75;
    static constexpr float kBarHeight = 50;

    static ChooseUserNode* create(const ChooseUserNodeItem& group, engine::Node* listArea);
    bool init(const ChooseUserNodeItem& group, engine::Node* listArea);
    /// Shows another group: the member rows are built again.
    void setData(const ChooseUserNodeItem& group);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const ChooseUserNodeItem& group() const { return m_group; }
    engine::Scale9Sprite* titleBar() const { return m_titleBar; }
    engine::Node* memberRows() const { return m_memberRows; }
    engine::LabelTTF* titleLabel() const { return m_titleLabel; }

private:
    bool touchesBar(engine::Touch* touch) const;

    SafeObject<engine::Node> m_container;
    SafeObject<engine::Scale9Sprite> m_titleBar;
    SafeObject<engine::LabelTTF> m_titleLabel;
    SafeObject<engine::Node> m_memberRows;
    engine::Node* m_listArea = nullptr;
    ChooseUserNodeItem m_group;
};

class UserChooseWindow : public engine::Creatable<UserChooseWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "ChooseUserView";
    static constexpr const char* kToggleNotice = "msg.choose.user.title";
    static constexpr const char* kMembersNotice = "GET_ALLIANCE_MEMBERS";
    static constexpr const char* kChosenNotice = "msg.user.choose";
    static constexpr int kRanks = 5;
    static constexpr float kRowWidth = 640;
    static constexpr float kGroupHead = 55;
    static constexpr float kGroupFoot = 5;
    static constexpr float kMemberHeight = 75;

    /// The ids chosen, in the order chosen; one chooser at a time uses them.
    static std::vector<std::string> userList;
    /// The most ids the check boxes may choose; 0 or less: no limit.
    static int m_maxCount;
    /// The language key of the message shown when the most are chosen.
    static std::string m_dialogLimit;

    static bool isInChooseList(const std::string& uid);
    /// Appends the id unless the most are chosen already (then the limit message shows); true when appended.
    static bool addToChooseUsers(const std::string& uid);
    static void removeFromChooseUsers(const std::string& uid);

    UserChooseWindow();
    ~UserChooseWindow() override;
    /// The pre-chosen ids are separated by ",".
    static UserChooseWindow* create(USER_SOURCE source, int maxCount, std::string limitKey, const std::string& chosen);
    virtual bool init(USER_SOURCE source, int maxCount, std::string limitKey, const std::string& chosen);
    void onEnter() override;
    void onExit() override;

    void generateData();
    void getUnionMember(engine::Ref* object);
    void refreshView();
    void refreshList(engine::Ref* object);
    void onOKClick(engine::Ref* sender, engine::ControlEvent event);
    void onCancelClick(engine::Ref* sender, engine::ControlEvent event);
    void addLoadingAni();
    void removeLoadingAni(engine::Ref* object = nullptr);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned index) override;
    void tableCellWillRecycle(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    bool onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override { return false; }

    const std::map<int, ChooseUserNodeItem>& groups() const { return m_groups; }
    engine::TableView* table() const { return m_table; }
    engine::Sprite* spinner() const { return m_loading; }
    engine::Node* listArea() const { return m_infoList; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void reloadFromTop();

    SafeObject<engine::TableView> m_table;
    int m_groupCount = 0;
    USER_SOURCE m_source = USER_SOURCE_ALLIANCE;
    std::map<int, ChooseUserNodeItem> m_groups;
    SafeObject<engine::Sprite> m_loading;
    /// The member answer is awaited.
    bool m_waiting = false;

    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Scale9Sprite> m_sprBG;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::ControlButton> m_btnCancel;
    SafeObject<engine::ControlButton> m_btnOK;
};
