// The alliance's battle list: its attacks, its defences and its gathering rallies on three tabs, one row per battle
// or rally with both sides and a count-down, unread badges on the other tabs, and the join prompt outside an alliance.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/UnionTeamDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

// Declared by name only: the getters below hand out RVLabel pointers, so code that calls a method
// on one has to include the class's own header.
class RVLabel;

namespace engine {
class Array;
class Dictionary;
class Scale9Sprite;
class Sprite;
} // namespace engine

namespace union_war {
/// Posted by a row whose count-down ran out and by the detail window when it leaves the scene.
inline constexpr const char* kRefreshNotice = "msg_update_alliance_war_cell_data";
/// Posted by the HUD's war-records button.
inline constexpr const char* kWarRecordNotice = "alliance_open_war_record";
/// The reply to the war list request.
inline constexpr const char* kWarListNotice = "ALLIANCE_GET_ALLIANCE_WAR";
inline constexpr const char* kMilitaryNumNotice = "msg_change_alliance_military_num";

/// The tabs, and the kinds of battle records they list.
enum Tab : int32_t { kAttackTab = 0, kDefenceTab = 1, kGatherTab = 2, kNoTab = -1 };
/// The tab of a record: its alliance's side and whether it is a rally.
Tab tabOf(const UnionTeamDataInfo& record);
/// The read-mark id of a record: the leading digits of its march id, 0 without any.
int32_t readMarkId(const UnionTeamDataInfo& record);
/// "portrait044.png" for an empty name or "0", else the name with ".png".
std::string portraitImage(const std::string& name);
/// "X:12 Y:345" for the tile of a world position index.
std::string positionText(int32_t index);
/// Leaves every window for a tile of the world map, opening its small tile window there.
void goToTile(const engine::Vec2& tile);
} // namespace union_war

/// A battle of the player's alliance against a city: the attacker on the left, the target on the right, the arrival
/// count-down between them.
class UnionWarWindowCell : public engine::Creatable<UnionWarWindowCell, engine::TableViewCell>,
                           public engine::TouchDelegate,
                           public LayoutBinder {
public:
    // The layout's name, as a view on a literal, so it costs no allocation and stays valid for the
    // whole run.
    static constexpr std::string_view kLayout = "UnionBattleWindowItem";
    static constexpr int kTouchPriority = 3;
    static constexpr float kPortraitSize = 95;
    // Leeway between press and release, so that a finger that trembles a little still counts as a
    // tap while one that drags the list does not.
    static constexpr float kTapSlack = 10;

    // Constructor and destructor have no body here because the SafeObject members hold types that
    // are only forward declared. An inline body would make each includer instantiate the members'
    // clean-up, even where those types are incomplete.
    UnionWarWindowCell();
    ~UnionWarWindowCell() override;

    // The parameter makes this a new virtual function and not an override, and the declaration
    // hides any init of the base classes that takes other arguments. setData accepts the same kind
    // of record, so an existing row can be given another battle without being built again.
    virtual bool init(UnionTeamDataInfo* record);
    void onEnter() override;
    void onExit() override;
    void setData(UnionTeamDataInfo* record);
    // Serves both halves of the row: own tells which side is meant, and side holds that party's
    // values, which are only read here. A full row therefore needs one call for each side.
    void setMemberInfo(bool own, const engine::Dictionary* side);
    void updateTime(float elapsed);
    void onClickHelp();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Movement is ignored on purpose: a tap is judged from its two ends, the press and the
    // release.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The label with the time itself; m_atkWalkLabel next to it is a separate label. The defending
    // side has its own pair, which has no getter.
    RVLabel* getTimeLabel() const { return m_atkWalkTimeLabel; }
    RVLabel* getSelfNameLabel() const { return m_selfNameLabel; }
    RVLabel* getSelfAbbrLabel() const { return m_selfAbbrLabel; }
    RVLabel* getSelfPosLabel() const { return m_selfPosLabel; }
    engine::Node* getSelfHead() const { return m_head1; }
    engine::Node* getEnemyHead() const { return m_head2; }
    // The touch areas are the even-numbered nodes, 2 for the own side and 4 for the enemy. The
    // odd-numbered ones, 1 and 3, are sprites and are not handed out.
    engine::Node* getSelfArea() const { return m_signClick2; }
    engine::Node* getEnemyArea() const { return m_signClick4; }
    bool isTicking() const { return m_ticking; }

private:
    void bindLayout(LayoutBindings& bind) override;
    // Private, so that only the row ends its own count-down; other code can just read the state
    // through isTicking.
    void stopTicking();

    SafeObject<UnionTeamDataInfo> m_teamData;
    SafeObject<engine::Node> m_signNode;
    SafeObject<engine::Node> m_atkNode;
    SafeObject<RVLabel> m_atkWalkLabel;
    SafeObject<RVLabel> m_atkWalkTimeLabel;
    SafeObject<engine::Node> m_defNode;
    SafeObject<RVLabel> m_defWalkLabel;
    SafeObject<RVLabel> m_defWalkTimeLabel;
    SafeObject<engine::Sprite> m_signClick1;
    SafeObject<engine::Node> m_head1;
    SafeObject<engine::Sprite> m_signSpr1;
    SafeObject<engine::Node> m_signClick2;
    SafeObject<RVLabel> m_selfAbbrLabel;
    SafeObject<RVLabel> m_selfNameLabel;
    SafeObject<RVLabel> m_selfPosLabel;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<engine::Sprite> m_signClick3;
    SafeObject<engine::Node> m_head2;
    SafeObject<engine::Sprite> m_signSpr2;
    SafeObject<engine::Node> m_signClick4;
    SafeObject<RVLabel> m_enemyAbbrLabel;
    SafeObject<RVLabel> m_enemyNameLabel;
    SafeObject<RVLabel> m_enemyPosLabel;
    // Where the press began, kept because the release alone cannot tell a tap from a drag. It is
    // compared under kTapSlack.
    engine::Vec2 m_touchBeganPos;
    // Both ends of the march are kept as Vec2, the form that goToTile takes. positionText works
    // from an int32_t index instead, so the two forms cannot be swapped without a conversion.
    engine::Vec2 m_attackPos;
    engine::Vec2 m_targetPos;
    // False until a count-down starts, so a row that has been built but given no running time does
    // not report itself as ticking.
    bool m_ticking = false;
};

/// A rally, or a battle that the alliance defends: both sides with their leader and up to two member portraits,
/// their head counts, and the gathering or march count-down between them. A tap opens the battle's detail.
class UnionWarWindowGatherCell : public engine::Creatable<UnionWarWindowGatherCell, engine::TableViewCell>,
                                 public engine::TouchDelegate,
                                 public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionBattleWindowGatherItem";
    // The same value as in UnionWarWindowCell, so neither kind of row goes ahead of the other for
    // touches.
    static constexpr int kTouchPriority = 3;
    // A leader's portrait is drawn larger than a member's, 69 against 57. Both kinds come from
    // getMemSprite, whose leader flag tells them apart.
    static constexpr float kLeaderSize = 69;
    static constexpr float kMemberSize = 57;
    static constexpr float kHelpGap = 73.5F;
    static constexpr float kArrowGap = 5;
    static constexpr float kTapSlack = 10;

    UnionWarWindowGatherCell();
    ~UnionWarWindowGatherCell() override;

    virtual bool init(UnionTeamDataInfo* record);
    void onEnter() override;
    void onExit() override;
    void setData(UnionTeamDataInfo* record);
    void setMemberInfo(bool own, const engine::Dictionary* side);
    // Static because a portrait depends on its two arguments alone and on nothing in the row.
    static engine::Sprite* getMemSprite(const std::string& portrait, bool leader);
    void updateTime(float elapsed);
    void onClickHelp();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Unlike in UnionWarWindowCell, each side has a single label here, so the caption and the time
    // share it. The same holds for getDefenceTimeLabel.
    RVLabel* getAttackTimeLabel() const { return m_atkWalkLabel; }
    RVLabel* getDefenceTimeLabel() const { return m_defWalkLabel; }
    RVLabel* getSelfNameLabel() const { return m_selfNameLabel; }
    RVLabel* getSelfPosLabel() const { return m_selfPosLabel; }
    RVLabel* getSelfCountLabel() const { return m_selfCountLabel; }
    RVLabel* getEnemyCountLabel() const { return m_enemyCountLabel; }
    engine::ControlButton* getHelpButton() const { return m_helpBtn; }
    engine::Node* getSelfLeaderHolder() const { return m_selfLeaderPicNode; }
    // Index 0 gives the first holder and any other value the second, without a range check: 1 is
    // the intended second index, but 2 or -1 would return the same node. The enemy holders and
    // getSelfFrame follow the same rule.
    engine::Node* getSelfMemberHolder(int i) const { return i == 0 ? m_selfPicNode1 : m_selfPicNode2; }
    engine::Node* getEnemyMemberHolder(int i) const { return i == 0 ? m_enemyPicNode1 : m_enemyPicNode2; }
    engine::Sprite* getSelfFrame(int i) const
    {
        return i == 0 ? m_selfHeadBG1Spr.getObject() : m_selfHeadBG2Spr.getObject();
    }
    engine::Node* getClickArea() const { return m_clickNode; }
    engine::Node* getAttackNode() const { return m_atkNode; }
    engine::Node* getDefenceNode() const { return m_defNode; }
    bool isTicking() const { return m_ticking; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void stopTicking();
    // Takes the text key together with the time, since the one label shows both. The time is in
    // whole seconds, although updateTime is passed a float.
    void showTime(const char* key, int seconds);
    void openDetail();

    SafeObject<UnionTeamDataInfo> m_teamData;
    SafeObject<engine::Node> m_atkNode;
    SafeObject<RVLabel> m_atkWalkLabel;
    SafeObject<engine::Sprite> m_atkArrSpr;
    SafeObject<engine::Node> m_defNode;
    SafeObject<RVLabel> m_defWalkLabel;
    SafeObject<engine::Sprite> m_defArrSpr;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Sprite> m_selfHeadBG1Spr;
    SafeObject<engine::Sprite> m_selfHeadBG2Spr;
    SafeObject<engine::Node> m_selfLeaderPicNode;
    SafeObject<engine::Node> m_selfPicNode1;
    SafeObject<engine::Node> m_selfPicNode2;
    SafeObject<engine::Sprite> m_selfIconSpr;
    SafeObject<RVLabel> m_selfNameLabel;
    SafeObject<RVLabel> m_selfPosLabel;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<RVLabel> m_selfCountLabel;
    SafeObject<engine::Sprite> m_enemyHeadBG1Spr;
    SafeObject<engine::Sprite> m_enemyHeadBG2Spr;
    SafeObject<engine::Node> m_enemyLeaderPicNode;
    SafeObject<engine::Node> m_enemyPicNode1;
    SafeObject<engine::Node> m_enemyPicNode2;
    SafeObject<engine::Sprite> m_enemyIconSpr;
    SafeObject<RVLabel> m_enemyNameLabel;
    SafeObject<RVLabel> m_enemyPosLabel;
    SafeObject<RVLabel> m_enemyCountLabel;
    engine::Vec2 m_touchBeganPos;
    engine::Vec2 m_attackPos;
    engine::Vec2 m_targetPos;
    bool m_ticking = false;
};

// The window is the data source of its own table: the table asks it for the row count, then for
// the size and the cell of an index. Those answers depend on the chosen tab in m_pageType and its
// records in m_pageArr, so after a change to either the table must be reloaded before its rows are
// used again.
class UnionWarPopupWindow : public engine::Creatable<UnionWarPopupWindow, BasePopWindow>,
                            public engine::TableViewDataSource,
                            public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionBattleWindow";
    static constexpr engine::Size kBattleRowSize{640, 135};
    // Rally rows are 50 taller than battle rows, 185 against 135, to make room for the member
    // portraits and head counts.
    static constexpr engine::Size kRallyRowSize{640, 185};
    static constexpr engine::Size kDefaultRowSize{640, 450};
    static constexpr engine::Size kTabSize{151, 50};
    // The chosen tab is 10 taller than the others, 60 against 50. kShownBadgeY lies the same 10
    // above kBadgeY, 328 against 318, so a badge keeps its place relative to the top edge; change
    // the two pairs together.
    static constexpr engine::Size kShownTabSize{151, 60};
    static constexpr float kBadgeY = 318;
    static constexpr float kShownBadgeY = 328;

    UnionWarPopupWindow();
    ~UnionWarPopupWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    // The three tab handlers carry no argument, so each stands for one tab, whereas switchTab
    // takes the tab as a number.
    void onClickAttack();
    void onClickDefence();
    void onClickGather();
    void openJoinUnion();
    void requestDataInfo();
    void refresh(engine::Ref* object);
    void updateInfo(engine::Ref* object);
    void openWarRecordView();
    void updatePage();

    // One fixed size for the table as a whole, whatever the tab. The real height of a row comes
    // from tableCellSizeForIndex.
    engine::Size cellSizeForTable(engine::TableView* table) override { return kDefaultRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int32_t getPageType() const { return m_pageType; }
    // Hands out the window's own array and not a copy, so a change made through it also changes
    // the list behind the rows.
    engine::Array* getPageRecords() const { return m_pageArr; }
    engine::TableView* getTable() const { return m_tableView; }
    engine::ControlButton* getTabButton(int tab) const;
    engine::Node* getBadge(int tab) const;
    RVLabel* getBadgeCount(int tab) const;
    bool isLoading() const;
    engine::Node* getJoinPrompt() const { return m_noAllianeNodeT; }
    engine::Node* getMainNode() const { return m_mainNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void switchTab(int32_t tab);
    void jumpToPage();
    void reloadDataByPageType();
    void refreshNotify();
    void addLoadAni();
    void removeLoadAni();
    void observeWarList();
    void sendRequest();

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::ControlButton> m_attackBtn;
    SafeObject<engine::ControlButton> m_defenceBtn;
    SafeObject<engine::ControlButton> m_gatherBtn;
    SafeObject<engine::Scale9Sprite> m_greenBg9Spr;
    SafeObject<engine::Scale9Sprite> m_redBg9Spr;
    SafeObject<engine::Scale9Sprite> m_blueBg9Spr;
    SafeObject<RVLabel> m_selfLabel;
    SafeObject<RVLabel> m_enemyLabel;
    SafeObject<engine::Sprite> m_loadingSpr;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_noAllianeNode;
    SafeObject<engine::ControlButton> m_btnJoin;
    SafeObject<RVLabel> m_noAllianceTip;
    SafeObject<RVLabel> m_noAllianceTip1;
    SafeObject<RVLabel> m_btnJoinTitle;
    SafeObject<engine::Node> m_noAllianceBg;
    // Differs from m_noAllianeNode only by the final T; this is the node that getJoinPrompt
    // returns.
    SafeObject<engine::Node> m_noAllianeNodeT;
    SafeObject<RVLabel> m_gatherNotifyNum;
    SafeObject<engine::Node> m_gatherNotifyNode;
    SafeObject<RVLabel> m_defenceNotifyNum;
    SafeObject<engine::Node> m_defenceNotifyNode;
    SafeObject<RVLabel> m_atkNotifyNum;
    SafeObject<engine::Node> m_atkNotifyNode;
    SafeObject<engine::Array> m_pageArr;
    SafeObject<engine::TableView> m_tableView;
    // init takes no tab, so a new window begins on the attack tab. The field is a plain int32_t,
    // the underlying type of Tab, and so can also hold kNoTab, -1, which is no valid index for a
    // tab.
    int32_t m_pageType = union_war::kAttackTab;
    bool m_autoPage = false;
    bool m_autoPage2 = false;
    bool m_refreshQueued = false;
};
