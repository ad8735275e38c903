// The king's player picker: the members of the player's alliance grouped by rank, R5 down to R1 under headers that
// open and close, with the alliance's applicants as a sixth group in gift mode for its officers. A tapped card asks
// to confirm handing the player a king's gift (mode 0), an office (mode 1) or the throne (mode 2); the search box
// looks other players of the kingdom up by name.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dictionary;
class EditBox;
class LabelTTF;
class ParticleBatchNode;
class ParticleSystem;
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;
class RVLabelTTF;

/// One member card of the picker: portrait, name, power, and for the player's own alliance online or last seen. A
/// tap picks the member.
class CountryInfoMemberCell : public engine::Node, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLeaderLayout = "KingOfficeListItem";
    static constexpr std::string_view kLayout = "UnionInfoMemberItemEx";
    static constexpr int kTouchPriority = 3;
    /// A drag of this many points or more is no tap.
    static constexpr float kTapTravel = 30;
    static constexpr float kPortraitScale = 0.64F;

    CountryInfoMemberCell();
    // Declared here and defined out of line, like the constructor, so the release of the
    // SafeObject fields happens in one place when the card goes.
    ~CountryInfoMemberCell() override;
    static CountryInfoMemberCell* create(bool leader, int32_t mode);
    virtual bool init();
    void onEnter() override;
    // Must undo what onEnter registered. The touch dispatcher calls its delegates through raw
    // pointers, so a card that left the stage while still registered could be called after its
    // deletion.
    void onExit() override;

    void updateData(UnionInfoMember* member);
    /// Reports the member as picked, unless it is the player himself.
    void pickPlayer();
    // A row places its cards at two fixed positions, and this tells a card which side it stands
    // on. The flag is separate from updateData, so a card's side and its member can change
    // independently.
    void setLOrRMemberHandle(bool left);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Nothing is followed while the finger moves, so only the start and end points can tell a tap
    // from a drag. A finger that wanders off and comes back to within kTapTravel of its start
    // cannot be told from one that stayed.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // A borrowed pointer. The card's own reference keeps the record alive, so a caller that needs
    // it after the card shows another member must hold a reference of its own. It is null until a
    // member has been set.
    UnionInfoMember* getMember() const { return m_member; }
    bool isLeader() const { return m_isLeader; }
    engine::Node* getHeadIcon() const { return m_headIcon; }
    engine::LabelTTF* getNameText() const { return m_nameTxt; }
    RVLabel* getPowerText() const { return m_powerTxt; }
    RVLabel* getPowerValue() const { return m_powerValue; }
    RVLabel* getOnlineLabel() const { return m_onlineLabel; }
    RVLabel* getOfflineLabel() const { return m_offlineLabel; }
    engine::Node* getClickNode() const { return m_clickNode1; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // These references are empty until the layout has been loaded and bound, so the getters above
    // can return null and callers must test what they get.
    SafeObject<engine::Node> m_headIcon;
    SafeObject<engine::LabelTTF> m_nameTxt;
    SafeObject<RVLabel> m_powerTxt;
    SafeObject<RVLabel> m_powerValue;
    SafeObject<RVLabel> m_onlineLabel;
    SafeObject<RVLabel> m_offlineLabel;
    SafeObject<engine::Node> m_clickNode1;
    SafeObject<engine::Node> m_clickNode2;
    SafeObject<engine::Sprite> m_titleFlag;
    SafeObject<engine::Sprite> m_flagBg;
    SafeObject<engine::Scale9Sprite> m_officerHeadBg;
    SafeObject<engine::Scale9Sprite> m_normalHeadBg;
    SafeObject<engine::Node> m_leftNode;
    SafeObject<engine::Node> m_rightNode;
    /// The member shown, held so that a tap never reaches a record the picker has let go.
    SafeObject<UnionInfoMember> m_member;
    bool m_isLeader = false;
    int32_t m_mode = 0;
    // Where the current touch began. It has meaning only between onTouchBegan and the matching
    // onTouchEnded.
    engine::Vec2 m_touchStart;
    // Tells whether the dispatcher knows this card, so that leaving the stage removes only a
    // registration that was really made.
    bool m_touchRegistered = false;
};

/// One row of the picker: a rank group's header (badge, title, count, arrow), or one or two member cards.
class CountryInfoMembersCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "UnionInfoMembersItem";
    static constexpr int kTouchPriority = 3;
    static constexpr float kTapTravel = 30;
    static constexpr float kLeftCardX = 35;
    // The two card positions are 280 points apart (315 - 35), so a card wider than that would run
    // into its neighbour.
    static constexpr float kRightCardX = 315;

    CountryInfoMembersCell();
    ~CountryInfoMembersCell() override;
    static CountryInfoMembersCell* create(int32_t mode, int32_t unused);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    // Cells are recycled by the table, so one cell can be bound many times, as a header once and
    // as a card row the next time. Each call must therefore set or clear everything the row shows,
    // or parts of its former row remain.
    void bind(UnionInfoMember* left, UnionInfoMember* right, bool unused);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The hidden button bar's actions, which the picker never shows.
    void onBtnClick1Handle();
    void onBtnClick2Handle() {}
    void onBtnClick3Handle() {}
    void kickAllianceHandle() {}
    void onBtnClick4Handle();
    void sendChatFirstHandle();
    void exitAllianceHandle();
    void jieXianAllianceHandle();
    void leavelSuccessBack(engine::Ref* object);

    // The left and right members are borrowed from the row's own references. With a single card in
    // the row, the second one has nobody to name, so test it before use.
    UnionInfoMember* getLeft() const { return m_leftMember; }
    UnionInfoMember* getRight() const { return m_rightMember; }
    engine::Node* getInfoNode() const { return m_infoNode; }
    engine::Node* getRankNode() const { return m_rankNode; }
    engine::Node* getArrow() const { return m_arrow; }
    engine::Node* getRankIcon() const { return m_rankIcon; }
    engine::Node* getButtonNode() const { return m_btnNode; }
    RVLabelTTF* getTitleText() const { return m_titleTxt; }
    RVLabel* getCountText() const { return m_numTxt; }
    engine::Scale9Sprite* getTouchArea() const { return m_bg; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_rankNode;
    SafeObject<RVLabelTTF> m_titleTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Node> m_arrow;
    SafeObject<engine::Node> m_rankIcon;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<engine::Node> m_rankSpr;
    SafeObject<engine::ControlButton> m_btn1;
    SafeObject<engine::ControlButton> m_btn2;
    SafeObject<engine::ControlButton> m_btn4;
    // Held by reference, not by plain pointer, so the row's members stay valid while the picker
    // rebuilds its lists under a visible row.
    SafeObject<UnionInfoMember> m_leftMember;
    SafeObject<UnionInfoMember> m_rightMember;
    engine::Vec2 m_touchStart;
    int32_t m_mode = 0;
    bool m_touchRegistered = false;
};

// The popup is also its table's data source and delegate, so the table held in m_tableView asks
// this object for the number, size and content of the rows. What it shows is fixed by the
// arguments of create: the alliance, the dictionary of the gift or office, the any-alliance flag
// and the mode. Group headers, members and applicants are all UnionInfoMember records, kept in
// separate lists beside the row array.
class CountryOfficialSelectWindow : public engine::Creatable<CountryOfficialSelectWindow, BasePopWindow>,
                                    public engine::TableViewDataSource,
                                    public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "KingOfficalListWindow";
    static constexpr std::string_view kGroupStatesKey = "alliance_member_btn_status";
    static constexpr int kPageUiType = 11;
    static constexpr int kTouchPriority = 1;
    // The same number as the rows' and cards' kTouchPriority, so the list and its contents sit on
    // one level. Changing one of them alone would rank the table against its own cells.
    static constexpr int kTableTouchPriority = 3;
    // The five ranks and the applicants. It is also the length of the open-flag array, so valid
    // indexes run from 0 to 5.
    static constexpr int kGroupCount = 6;
    // The gifts page opens the picker in this mode, with a dictionary that holds the shown name as
    // "giftname" and the id as an engine integer under "giftid".
    static constexpr int kGiftMode = 0;
    static constexpr int kAppointMode = 1;
    static constexpr int kAbdicateMode = 2;

    CountryOfficialSelectWindow();
    ~CountryOfficialSelectWindow() override;

    /// The picker of an alliance, with the gift's or office's dictionary, the any-alliance flag and the mode.
    static CountryOfficialSelectWindow* create(const std::string& allianceId, engine::Dictionary* data,
                                               bool anyAlliance, int32_t mode);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    // --- requests and replies ---------------------------------------------------------------------------------------
    void dealUpDatePlayerUnionInfo();
    // A handler that takes an engine::Ref gets whatever object the sender posted, so its type has
    // to be established before it is read as a dictionary or a list.
    void getUnionMembers(engine::Ref* object);
    void GetAppUnionMembers(engine::Ref* object);
    void refreshMemberList();
    void refreshShowData(engine::Ref* object);
    using BasePopWindow::update;
    // An overload by argument type. A method of this name would hide the base class's update
    // functions, and the using declaration above keeps them callable.
    void update(engine::Ref* object);
    void changeUnionLeader(engine::Ref* object);
    void acceptOnePlayerHandle();
    void onTeleportInvited();
    void getPlayerInfoCallBack(engine::Ref* object);
    void onSelectOneUser(engine::Ref* object);
    void getUserSelectedBySearch(engine::Ref* object) {}
    void sendUid();
    void sendCountryGiftBack(engine::Ref* object);
    void officerAppointBack(engine::Ref* object);
    void kingAbdicateBack(engine::Ref* object);
    void onSearchClickHandle();

    // --- rows ------------------------------------------------------------------------------------------------------
    void generalDataHandle();
    void refreshPosition();
    // Asks about one rank at a time and, being const, leaves the lists as they are. Its
    // counterpart below does the same for applicants.
    int32_t getMemberNumByRankBack(int32_t rank) const;
    int32_t getAppNumByRankBack(int32_t rank) const;
    void addLoadAni();
    void removeLoadAni();
    // Static and returned as a mutable reference, so the flags belong to the class and not to one
    // window: a change made through it is seen by each picker opened afterwards.
    static std::array<int32_t, kGroupCount>& groupOpenFlags();

    // Operations that nothing calls, kept with the class.
    void refreshTitleStatus();
    void updateTitleData();
    static bool compareMember(UnionInfoMember* a, UnionInfoMember* b);
    void addParticleAniToBatch(engine::ParticleSystem* particle);
    void getUseApplyListHandle() { refreshPosition(); }
    int32_t getContentH() const { return 0; }
    UnionInfoMember* initLeaderByData(UnionInfoMember* member) { return member; }
    void refreshScrollPos() {}
    void refreshApplyListHandle() {}
    void updateLeader() {}

    // --- the table -------------------------------------------------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    // Sizes are asked for row by row because headers and card rows need not be equally high. Size,
    // count and cell must be answered from the same set of rows, and the table must be reloaded
    // when that set changes, or it goes on asking for indexes that no longer exist.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    // Accepts each touch it is offered, and the moved and ended handlers then do nothing with it,
    // so the window has no tap action of its own here.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    virtual engine::TableView* getTableView() const { return m_tableView; }
    // Only swaps the held reference. It neither puts the table on the window nor makes it read its
    // rows again.
    virtual void setTableView(engine::TableView* table) { m_tableView = table; }
    virtual const std::string& getAllianceId() const { return m_allianceId; }
    // Changes the stored id alone. Lists already loaded still belong to the former alliance until
    // new ones are requested.
    virtual void setAllianceId(const std::string& id) { m_allianceId = id; }

    int32_t getMode() const { return m_mode; }
    engine::Array* getRowList() const { return m_rowList; }
    // A view of the live vector, as with the two getters below. Refilling a list invalidates
    // iterators into it, so don't keep one across a refresh.
    const std::vector<SafeObject<UnionInfoMember>>& getGroupList() const { return m_groupList; }
    const std::vector<SafeObject<UnionInfoMember>>& getMemberList() const { return m_memberList; }
    const std::vector<SafeObject<UnionInfoMember>>& getApplicantList() const { return m_applicantList; }
    const std::string& getPickedUid() const { return m_pickedUid; }
    engine::Sprite* getLoadingSprite() const { return m_loadingSprite; }
    engine::EditBox* getSearchBox() const { return m_searchEditBox; }
    RVLabel* getTipsText() const { return m_tipsText2; }
    engine::Scale9Sprite* getListBackground() const { return m_listBg9Spr; }
    engine::Node* getListContainer() const { return m_infoList; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool listsOwnAlliance() const;
    // A group is represented by a UnionInfoMember as well, which lets a header travel through the
    // same lists and the same row binding as a person.
    UnionInfoMember* newGroup(int32_t rank, const std::string& title, int position);
    void placeInRows(const std::vector<SafeObject<UnionInfoMember>>& list, int32_t rank, bool onlineFirst);
    void saveGroupStates() const;

    SafeObject<engine::Scale9Sprite> m_listBg9Spr;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_searchNode;
    SafeObject<RVLabel> m_tipsText2;
    SafeObject<RVLabel> m_tipsText1;
    SafeObject<engine::Scale9Sprite> m_viewBg;

    std::string m_allianceId;
    // KingRewardCell::RewardCallBack builds its dictionary locally and keeps no reference to it,
    // so the window needs this one for as long as it reads the gift's name and id.
    SafeObject<engine::Dictionary> m_dataDict;
    bool m_anyAlliance = false;
    int32_t m_mode = 0;
    bool m_firstRefresh = true;
    std::vector<SafeObject<UnionInfoMember>> m_groupList;
    std::vector<SafeObject<UnionInfoMember>> m_memberList;
    std::vector<SafeObject<UnionInfoMember>> m_applicantList;
    std::vector<std::string> m_rankNames;
    SafeObject<engine::Array> m_rowList;
    int32_t m_rank3Count = 0;
    int32_t m_rank4Count = 0;
    std::string m_pickedUid;
    std::string m_pickedName;
    std::string m_searchKey;
    SafeObject<engine::EditBox> m_searchEditBox;
    SafeObject<engine::Sprite> m_loadingSprite;
    SafeObject<engine::TableView> m_tableView;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
};
