/*
 * Declares a popup that is its own table data source and delegate, so one table can serve two
 * record lists. currentTab decides which list the table callbacks answer for. The war tab works
 * apart from the table: whichever method last filled it leaves a state and a target time behind,
 * and the per-frame update reads both. Requests and replies are paired methods that meet only in
 * the members, so the page counters, the seen times and the list of kings have to change together.
 */
#pragma once
// The throne's information: who holds it for which alliance and the count-down to the next change of the throne war;
// its battles (fetched anew at each visit of the tab) and its former kings (fetched page by page as the list is
// pulled past its end).

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

class FightInfo;

class WarBuildInfoWindow : public engine::Creatable<WarBuildInfoWindow, BasePopWindow>,
                           public engine::TableViewDataSource,
                           public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "BattleStructureInfo.xml";
    static constexpr const char* kCrossDataNotice = "GET_CROSS_WORLD_DATA_BACK";
    static constexpr int kSheet = 521;
    static constexpr int kInfoTab = 1;
    static constexpr int kHistoryTab = 2;
    static constexpr int kKingTab = 3;
    static constexpr float kRowWidth = 640;
    static constexpr float kKingRowHeight = 131;
    // The lowest height allowed for the text of a battle; with kRowExtra added, no battle row is
    // lower than 56 + 48 = 104.
    static constexpr float kMinTextHeight = 56;
    static constexpr float kRowExtra = 48;

    ~WarBuildInfoWindow() override;
    // Takes the tile whose war is shown and copies it, so the caller's record need not outlive the
    // call.
    virtual bool init(const WorldCityInfo& tile);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Acts on currentTab as it stands, so set that first. Showing the battle tab sends a request
    // each time.
    void showTabHandle();
    void onClickInfo(engine::Ref* sender, engine::ControlEvent event);
    void onClickHistory(engine::Ref* sender, engine::ControlEvent event);
    void onClickKingRecord(engine::Ref* sender, engine::ControlEvent event);
    void refreshWarInfo();
    void dataCallBack(engine::Ref* object);
    void callHistoryData();
    void callHistoryDataBack(engine::Ref* object);
    void callKingRecordData();
    void CallkingRecordDataBack(engine::Ref* object);
    void sortRecordDataHandle();
    void sortDataHandle();
    // Gives the battle's finished sentence, or an empty string for a null record.
    static std::string getCellString(const FightInfo* info);
    /// The sentence of a battle of this kind; empty for an unknown kind.
    static std::string eventSentence(int type, const std::string& attacker, const std::string& defender);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, 60}; }
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int tab() const { return currentTab; }
    int state() const { return kingState; }
    double target() const { return countdownTarget; }
    // This and kings hand out the window's own lists, not copies; a change made through them needs
    // a reload of the table.
    engine::Array* history() const { return historyRecords; }
    engine::Array* kings() const { return kingRecords; }
    int nextKingPage() const { return kingNextPage; }
    engine::TableView* table() const { return recordTable; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTabButton(engine::ControlButton* button, bool selected);

    /// A copy: the tile cache may drop its record while the window is open.
    WorldCityInfo cityInfo;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_timeTitle;
    SafeObject<RVLabel> m_occupyTitle;
    SafeObject<RVLabel> m_soldierText;
    // Used only for measuring the height of battle texts.
    SafeObject<RVLabelTTF> rowMeasureLabel;
    SafeObject<RVLabelTTF> m_allianceName;
    SafeObject<RVLabelTTF> m_occupyName;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_historyBtn;
    SafeObject<engine::ControlButton> m_kingRecordBtn;
    SafeObject<engine::ControlButton> m_infoBtn;
    SafeObject<engine::Node> m_iconContainer;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_allianceNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_soldierNode;
    SafeObject<engine::Node> m_historyNode;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_listNode;
    SafeObject<RVLabel> m_noRecordText;
    SafeObject<engine::TableView> recordTable;
    SafeObject<RVUserHImgNode> portraitNode;
    SafeObject<engine::Scale9Sprite> m_scrollBg;
    SafeObject<engine::Node> m_outBgNode;
    SafeObject<engine::Scale9Sprite> frameBg;
    SafeObject<engine::Node> m_kingdomContainer;
    SafeObject<engine::Node> m_allianceContainer;
    // World time in seconds at which the count-down ends; 0 means that none is running.
    double countdownTarget = 0;
    // 0 when there is no war, 2 while one is awaited and 3 while it runs. It also chooses the
    // caption beside the clock.
    int kingState = 0;
    // Emptied at each visit of the battle tab and filled again by the reply.
    SafeObject<engine::Array> historyRecords;
    // Kept for as long as the window lives and extended page by page, sorted anew after each
    // reply.
    SafeObject<engine::Array> kingRecords;
    int currentTab = kInfoTab;
    // Where the current touch began, compared with its end to tell a pull from a tap.
    engine::Vec2 touchStart{};
    // The times of the kings already taken into the list, so that a king sent again on a later
    // page is not added twice.
    std::string seenKingTimes;
    // Known only from a reply; 0 until then, which keeps pulls from asking for more.
    int kingTotalPages = 0;
    // The page that the next request will ask for, counted from 0.
    int kingNextPage = 0;
    /// Set while the count-down refreshes the tab, whose own call of the count-down must not refresh it again.
    bool refreshingWar = false;
};
