// The members of one alliance, grouped by rank under a header that shows the leader, with the pending applications
// for the officers of the player's own alliance; also the list from which a member is invited to move next to an
// empty world tile. The rows of the table are `UnionInfoMembersCell`: a group's title, or one or two member cards.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/ListRowSizes.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dictionary;
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;
class RVLabelTTF;

/// A row of the member table: the title of a rank group, or one or two member cards side by side.
class UnionInfoMembersCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "UnionInfoMembersItem";
    static constexpr int kTouchPriority = 3;
    /// A drag of the list this long (or longer) is no tap.
    static constexpr float kTapTravel = 30;
    static constexpr float kLeftCardX = 35;
    static constexpr float kRightCardX = 315;

    UnionInfoMembersCell();
    ~UnionInfoMembersCell() override;
    static UnionInfoMembersCell* create(int32_t openMode);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// Shows a title row (the first record is a title) or the cards of one or two members; two nulls leave it blank.
    void bind(UnionInfoMember* first, UnionInfoMember* second, bool unused);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    UnionInfoMember* getFirst() const { return m_first; }
    UnionInfoMember* getSecond() const { return m_second; }
    engine::Node* getInfoNode() const { return m_infoNode; }
    engine::Node* getRankNode() const { return m_rankNode; }
    engine::Node* getArrow() const { return m_arrow; }
    engine::Node* getRankIcon() const { return m_rankIcon; }
    engine::Node* getButtonNode() const { return m_btnNode; }
    engine::Scale9Sprite* getTouchArea() const { return m_bg; }
    RVLabelTTF* getTitleText() const { return m_titleTxt; }
    RVLabel* getCountText() const { return m_numTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_rankNode;
    SafeObject<RVLabelTTF> m_titleTxt;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_arrow;
    SafeObject<engine::Node> m_rankIcon;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<engine::Node> m_rankSpr;
    SafeObject<engine::ControlButton> m_btn1;
    SafeObject<engine::ControlButton> m_btn2;
    SafeObject<engine::ControlButton> m_btn4;
    SafeObject<RVLabel> m_numTxt;
    /// The records of the last bind; the rows of the window hold them too.
    SafeObject<UnionInfoMember> m_first;
    SafeObject<UnionInfoMember> m_second;
    engine::Vec2 m_touchStart;
    int32_t openMode = 0;
    bool m_touchRegistered = false;
};

class UnionInfoMembersWindow : public engine::Creatable<UnionInfoMembersWindow, BasePopWindow>,
                               public engine::TableViewDataSource,
                               public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionInfoMembersWindow";
    static constexpr std::string_view kGroupStatesKey = "alliance_member_btn_status";
    static constexpr int kPopupViewType = 11;
    static constexpr int kTableTouchPriority = 3;
    static constexpr int kTouchPriority = 1;
    /// A touch of the leader header that ends farther away than this on either axis is no tap.
    static constexpr float kHeaderTapTravel = 5;
    static constexpr int kGroupStateCount = 6;
    static constexpr float kLeaderPortraitWidth = 76.8F;

    UnionInfoMembersWindow();
    ~UnionInfoMembersWindow() override;

    /// The window of an alliance by its decimal id; `otherAlliance` for one not the player's; open mode 0 for the
    /// plain list, 1 for choosing whom to invite next to the tile the alliance controller holds.
    static UnionInfoMembersWindow* create(const std::string& allianceId, bool otherAlliance, int32_t openMode);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// a before b: a's rank is higher.
    static bool compareMember(UnionInfoMember a, UnionInfoMember b);
    /// a before b: a is online and b is not, or both alike and a's power is higher.
    static bool compareMember2(UnionInfoMember a, UnionInfoMember b);

    // --- requests and replies --------------------------------------------------------------------------------------
    void dealUpDatePlayerUnionInfo();
    void getUnionMembers(engine::Ref* object);
    void GetAppUnionMembers(engine::Ref* object);
    void onMemberChange(engine::Ref* object);
    void changeUnionLeader(engine::Ref* object);
    void acceptOnePlayerHandle();
    void onInviteSent();
    void getPlayerInfoCallBack(engine::Ref* object);
    void refreshMemberList();

    // --- groups, rows and the leader header ------------------------------------------------------------------------
    void generalDataHandle();
    void refreshPosition();
    void updateLeader();
    void initLeaderByData(UnionInfoMember* record);
    int32_t getMemberNumByRankBack(int32_t rank) const;
    int32_t getAppNumByRankBack(int32_t rank) const;
    void refreshShowData(engine::Ref* object);
    /// Reads the stored group states into the shared states, then builds the title records.
    void readGroupStates();
    void saveGroupStates() const;
    /// The states of the groups, shared by every members window of the run.
    static std::array<int32_t, kGroupStateCount>& groupStates();

    // --- buttons and touches ---------------------------------------------------------------------------------------
    void onHelpClick() {}
    void onApply() {}
    void openJoinAlliance();
    void onmemberMailClick();
    void oninviteClick();
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void addLoadAni();
    void removeLoadAni();

    // --- the table -------------------------------------------------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    engine::TableView* getTableView() const { return m_tableView; }
    void setTableView(engine::TableView* table) { m_tableView = table; }
    virtual const std::string& getAllianceId() const { return AllianceId; }
    virtual void setAllianceId(const std::string& id) { AllianceId = id; }

    const std::vector<SafeObject<UnionInfoMember>>& getMemberList() const { return memberList; }
    const std::vector<SafeObject<UnionInfoMember>>& getApplicantList() const { return applicantList; }
    const std::vector<SafeObject<UnionInfoMember>>& getTitleList() const { return titleList; }
    const std::map<std::string, std::string>& getRankNames() const { return rankNameList; }
    engine::Array* getRowList() const { return rowList; }
    UnionInfoMember* getLeaderRecord() const { return leaderRecord; }
    int32_t getRank3Count() const { return rank3Count; }
    int32_t getRank4Count() const { return rank4Count; }
    int32_t getOpenMode() const { return openMode; }
    bool isOtherAlliance() const { return otherAlliance; }
    engine::Sprite* getLoadingSprite() const { return loadingSprite; }
    engine::Node* getLeaderTouchNode() const { return m_leaderTouchNode; }
    engine::Node* getPicNode() const { return m_picNode; }
    RVLabel* getOnlineLabel() const { return m_onlineLabel; }
    RVLabel* getOfflineLabel() const { return m_offlineLabel; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getPowerLabel() const { return m_powerLabel; }
    engine::ControlButton* getInviteButton() const { return m_inviteBtn; }
    engine::ControlButton* getMailButton() const { return m_memberMailBtn; }
    engine::ControlButton* getHelpButton() const { return m_helpBtn; }
    engine::Node* getNoAllianceNode() const { return m_noAllianeNode; }
    RVLabel* getListTitle() const { return m_titleTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The window shows the alliance the player belongs to.
    bool showsOwnAlliance() const;
    /// Builds the five title records from the group states and the player's alliance titles.
    void buildTitleRecords();
    /// Appends the members of one rank (or the applicants) to the rows, two to a row.
    void placeInRows(const std::vector<SafeObject<UnionInfoMember>>& list, int32_t rank, bool onlineFirst);
    /// A record of the list replies' member form.
    UnionInfoMember* memberFromReply(const engine::Dictionary* entry) const;

    SafeObject<engine::Scale9Sprite> m_background;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<engine::Node> m_selfNode;
    SafeObject<engine::Node> m_noAllianeNode;
    SafeObject<RVLabel> m_noAllianceTip;
    SafeObject<RVLabel> m_noAllianceTip1;
    SafeObject<engine::ControlButton> m_btnJoin;
    SafeObject<RVLabel> m_btnJoinTitle;
    SafeObject<engine::Node> m_introNode;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::ControlButton> m_inviteBtn;
    SafeObject<engine::ControlButton> m_memberMailBtn;
    SafeObject<engine::Node> m_leaderInfoBgNode;
    SafeObject<engine::Node> m_leaderInfoNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_powerLabel;
    SafeObject<RVLabel> m_onlineLabel;
    SafeObject<RVLabel> m_offlineLabel;
    SafeObject<engine::Sprite> m_onLineSpr;
    SafeObject<engine::Node> m_leaderTouchNode;
    SafeObject<engine::Scale9Sprite> m_listBg9Spr;

    SafeObject<engine::Sprite> loadingSprite;
    std::vector<SafeObject<UnionInfoMember>> memberList;
    std::vector<SafeObject<UnionInfoMember>> applicantList;
    std::vector<SafeObject<UnionInfoMember>> titleList;
    /// Rank names of the last member reply, by rank as decimal text.
    std::map<std::string, std::string> rankNameList;
    SafeObject<engine::Array> rowList;
    SafeObject<UnionInfoMember> leaderRecord;
    SafeObject<engine::TableView> m_tableView;
    std::string AllianceId;
    bool otherAlliance = false;
    bool firstRefresh = true;
    int32_t openMode = 0;
    int32_t rank3Count = 0;
    int32_t rank4Count = 0;
    engine::Vec2 m_touchStart;
};
