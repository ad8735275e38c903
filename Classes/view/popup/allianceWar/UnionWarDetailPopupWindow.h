// One battle or rally of the alliance in detail: the target with its position, the teams and soldiers gathered, the
// gathering or march count-down with its bar, one row per team with its troops, the row through which the player
// joins, and the dismissal of the player's own rally.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/ReinforcementInfo.h"
#include "model/UnionTeamDataInfo.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/mail/MailSoldierCell.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

// RVLabel, RVLabelTTF and the engine types below are named without their headers, so code that
// calls methods on what the getters return has to include those headers itself.
class RVLabel;
class RVLabelTTF;

namespace engine {
class Array;
class Scale9Sprite;
class Sprite;
} // namespace engine

namespace union_war {
// Sender and observer meet only through the text of a notice, so both sides should use these
// constants and a changed text has to change for both at once.
inline constexpr const char* kCellClickNotice = "msg_alliance_war_detail_cell_click";
inline constexpr const char* kCellAddNotice = "alliance_detail_cell_add";
/// Posted by a team row that sent its march home, with the march's id.
inline constexpr const char* kSentHomeNotice = "alliance_qianfan";
inline constexpr const char* kRemoveCellNotice = "REMOVE_ONE_WAR_DETAIL_CELL";
inline constexpr const char* kArriveTimeNotice = "msg_change_alliance_team_arrive_time";
/// The row kind of the add row.
inline constexpr int32_t kAddRowKind = 2;
} // namespace union_war

/// One soldier kind of an open team row: its head, its name and its count.
class UnionSoldierCell : public engine::Creatable<UnionSoldierCell, MailSoldierCell> {
public:
    static constexpr std::string_view kLayout = "UnionArmyItem";
    static constexpr int kPictureSize = 95;

    // Defined outside the header, where the member types that are only forward declared here can
    // be complete.
    ~UnionSoldierCell() override;

    using MailSoldierCell::init;
    // Declaring an init here would hide the ones inherited from MailSoldierCell; the using line
    // above keeps them callable beside this one.
    virtual bool init(const std::string& armyId, int count);
};

/// One team of a rally or of a defended city, or the row through which the player joins.
class UnionWarDetailWindowCell : public engine::Creatable<UnionWarDetailWindowCell, engine::TableViewCell>,
                                 public LayoutBinder,
                                 public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "UnionTeamDetailItem";
    static constexpr int kTouchPriority = 0;
    static constexpr float kPortraitSize = 80;
    static constexpr float kScrollSlack = 30;
    static constexpr float kSoldierColumn = 270;
    // UnionWarDetailPopupWindow declares a kSoldierLine of 110 as well. The row knows its own
    // content height while the window gives the table its row heights, so the two values should
    // change together.
    static constexpr float kSoldierLine = 110;

    UnionWarDetailWindowCell();
    // Kept out of line because the row holds SafeObject members of types this header only forward
    // declares, such as RVLabel and Scale9Sprite.
    ~UnionWarDetailWindowCell() override;

    // Takes the target type and the gathering flag besides the data that setData() accepts.
    // setData() has no parameters for these two, so a later call to it cannot pass new values for
    // them.
    virtual bool init(reinforcementInfo* record, engine::Node* node, bool own, int battleType,
                      const std::string& teamId, int targetType, bool gathering);
    void onEnter() override;
    void onExit() override;

    void setData(reinforcementInfo* record, bool own, int battleType, const std::string& teamId);
    void initAddPage();
    void initNormalPage();
    void initSoldierPage();
    void showNormalPage(bool flag);
    void showSoldierPage(bool flag);
    void initGatherInfo();
    void initSoldierInfo();
    void updateTime(float elapsed);
    void onClickSpeedup();
    void onClickDismiss();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // A moving finger does nothing by itself; the row keeps the starting point in m_touchBeganPos.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The getters hand out pointers to objects the row goes on holding, so the caller does not own
    // them and must expect null where nothing was bound. Several names differ from the member
    // behind them: the arrived label is m_hasGatherLabel, the count-down label m_gatheringLabel
    // and the soldier holder m_baseNode.
    engine::ControlButton* getDismissButton() const { return m_dismissBtn; }
    engine::ControlButton* getSpeedupButton() const { return m_speedupBtn; }
    RVLabel* getArrivedLabel() const { return m_hasGatherLabel; }
    RVLabel* getCountdownLabel() const { return m_gatheringLabel; }
    engine::Node* getSoldierHolder() const { return m_baseNode; }
    engine::Node* getClickArea() const { return m_clickNode; }
    engine::Node* getHeadArea() const { return m_clickHeadNode; }
    engine::Node* getAddPage() const { return m_addNode; }
    engine::Node* getMarchPage() const { return m_normalNode; }
    // Stays 0 until the row has set it, so a row that was just constructed reports no height.
    float getContentHeight() const { return m_contentHeight; }
    bool isTicking() const { return m_ticking; }

private:
    // Private here although it overrides a method of LayoutBinder, so outside code reaches it
    // through that base and not through a row.
    void bindLayout(LayoutBindings& bind) override;
    void showArrived();
    void stopTicking();

    SafeObject<engine::Node> m_TopNode;
    SafeObject<engine::Node> m_normalBGNode;
    SafeObject<engine::Node> m_addBGNode;
    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Sprite> m_spr_bg;
    SafeObject<engine::Sprite> m_bottomBGBar;
    SafeObject<engine::Node> m_normalNode;
    SafeObject<engine::Scale9Sprite> m_normalHeadBg;
    SafeObject<engine::Scale9Sprite> m_leaderHeadBg;
    SafeObject<engine::Node> m_headNode;
    SafeObject<RVLabel> m_leaderNameLabel;
    SafeObject<RVLabel> m_armyLabel;
    SafeObject<RVLabel> m_armyCountLabel;
    SafeObject<RVLabel> m_hasGatherLabel;
    SafeObject<RVLabel> m_gatheringLabel;
    SafeObject<engine::ControlButton> m_dismissBtn;
    SafeObject<engine::ControlButton> m_speedupBtn;
    SafeObject<engine::Sprite> m_arrowSpr;
    SafeObject<engine::Node> m_addNode;
    SafeObject<RVLabel> m_addLabel;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Node> m_clickHeadNode;
    // Refers to a record object and does not copy its fields one by one into the row.
    SafeObject<reinforcementInfo> m_reinforceInfo;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<engine::Scale9Sprite> m_bg9Spr;
    SafeObject<engine::Scale9Sprite> m_soldierBg9Spr;
    engine::Vec2 m_touchBeganPos;
    // The plain values from here on have defaults, so a row whose init() gave up early still reads
    // as not own, not gathering and not ticking.
    bool m_isOwn = false;
    int m_battleType = 0;
    std::string m_teamId;
    float m_contentHeight = 0;
    int m_targetType = 0;
    bool m_isGathering = false;
    bool m_ticking = false;
};

// The window is the data source of its own table. The row count, the row sizes and the rows come
// from separate calls, so they have to agree on the same state of the team list; after a change to
// the list the table needs to be told before it asks again.
class UnionWarDetailPopupWindow : public engine::Creatable<UnionWarDetailPopupWindow, BasePopWindow>,
                                  public engine::TableViewDataSource,
                                  public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionBattleDetailWindow";
    // The size given when the table asks without an index; the height of a particular row comes
    // from tableCellSizeForIndex().
    static constexpr engine::Size kDefaultRowSize{604, 150};
    static constexpr float kRowWidth = 640;
    static constexpr float kClosedRowHeight = 135;
    static constexpr float kOpenRowBase = 168;
    // The same 110 as UnionWarDetailWindowCell::kSoldierLine, declared separately in each class.
    static constexpr float kSoldierLine = 110;
    static constexpr float kHeadSize = 170;
    static constexpr float kBarLength = 308;
    static constexpr float kBarHeight = 18;
    /// The relic's tile, which every member may join a rally against.
    static constexpr float kRelicX = 751;
    static constexpr float kRelicY = 1500;

    UnionWarDetailPopupWindow();
    // Out of line for the same reason as in the row class: the members include types that are
    // incomplete in this header.
    ~UnionWarDetailPopupWindow() override;

    // The list of battles opens the window with fromMarch set to false.
    bool init(UnionTeamDataInfo* record, bool fromMarch);
    void onEnter() override;
    void onExit() override;
    bool getIsAttackPer() const { return m_isAttackPer; }

    // Gives the same size whatever table asks. Rows of different heights depend on the override
    // below, which gets the index.
    engine::Size cellSizeForTable(engine::TableView* table) override { return kDefaultRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void refreshTime(float elapsed);
    void olClickCell(engine::Ref* object);
    void returnCallBack(engine::Ref* object);
    void removeOneCell(engine::Ref* object);
    void refreshArriveTime(engine::Ref* object);
    void openWarRecordView();
    void addTeamCallBack();
    void attendRally();
    void jieSanUnion();
    void sureJieSan();
    void goToGlobal();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // As with the row's getters, the window keeps its hold on these objects and a getter gives
    // null while its member is unset. getHeadHolder() returns m_cityBaseNode and getTargetArea()
    // returns m_clickNode.
    engine::Array* getTeams() const { return m_teamArr; }
    engine::TableView* getTable() const { return m_tableView; }
    RVLabel* getStatusLabel() const { return m_statusTxt; }
    RVLabel* getTeamCountLabel() const { return m_teamCountLabel; }
    RVLabel* getGatheredLabel() const { return m_gatherProLabel; }
    RVLabel* getPositionLabel() const { return m_targetPosTxt; }
    RVLabelTTF* getTitleLabel() const { return m_targetTitle; }
    engine::ControlButton* getDismissButton() const { return m_dismissBtn; }
    engine::Scale9Sprite* getAttackBar() const { return m_atkPro; }
    engine::Scale9Sprite* getDefenceBar() const { return m_defPro; }
    engine::Node* getTargetArea() const { return m_clickNode; }
    engine::Node* getHeadHolder() const { return m_cityBaseNode; }
    bool isOwnTeam() const { return m_isOwnTeam; }
    bool isTicking() const { return m_ticking; }
    /// Whether the last row is the add row.
    bool hasAddRow() const;

    /// The bar's ratio: part over span, within 0 and 1 (a span of 0 gives 1).
    static float barRatio(int part, int span);

private:
    // Reached through the base class during the loading of a layout, hence private.
    void bindLayout(LayoutBindings& bind) override;
    void initCityHeadInfo();
    void initDetailLabelsInfo();
    void refreshLabelNums();
    void initGatherProgress();
    void initEmptyCell();
    bool isPresent(const reinforcementInfo& row) const;
    float rowHeight(const reinforcementInfo& row) const;
    int teamLimit() const;
    int teamRows() const;
    void stopTicking();

    // The members from here to m_teamInfo are SafeObject holders and start empty, so anything that
    // runs before they are filled has to allow for null.
    SafeObject<engine::Array> m_teamArr;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_viewBg;
    SafeObject<RVLabel> m_statusTxt;
    SafeObject<engine::ControlButton> m_dismissBtn;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Node> m_cityBaseNode;
    SafeObject<RVLabel> m_targetPosTxt;
    SafeObject<RVLabel> m_targetLabel;
    SafeObject<RVLabelTTF> m_targetTitle;
    SafeObject<RVLabelTTF> m_teamLabel;
    SafeObject<RVLabel> m_teamCountLabel;
    SafeObject<RVLabelTTF> m_gatherLabel;
    SafeObject<RVLabel> m_gatherProLabel;
    SafeObject<engine::Scale9Sprite> m_defPro;
    SafeObject<engine::Scale9Sprite> m_atkPro;
    SafeObject<engine::Node> m_proBaseNode;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<UnionTeamDataInfo> m_teamInfo;
    bool m_phaseChanged = false;
    bool m_isOwnTeam = false;
    // A number and not a bool, unlike its neighbours, so it should be compared with the value
    // meant.
    int32_t m_isDefence = 0;
    bool m_isAttackPer = false;
    bool m_ticking = false;
};
