// The own alliance's home page: flag, name, leader, members and power, the help, member and war badges, and the
// ways to the help, members, war and fortress pages, the alliance chat and the function grid. An alliance list row
// shows another alliance on it too; its badges and buttons still speak of the player's own alliance.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/TableView.h"

#include <string>
#include <string_view>

class RVLabel;
class UnionInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class UnionInfoPopupWindow : public engine::Creatable<UnionInfoPopupWindow, BasePopWindow>,
                             public engine::TableViewDataSource,
                             public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionInfoWindow";
    static constexpr int kTouchPriority = -2;
    static constexpr float kTapSlop = 30;
    enum Badge { kHelpBadge = 0, kMemberBadge = 1, kWarBadge = 2 };
    /// Officers of this rank and above see the applicants' count.
    static constexpr int kMemberBadgeRank = 4;
    static constexpr int kAllianceConversationType = 10;

    UnionInfoPopupWindow();
    ~UnionInfoPopupWindow() override;

    bool init(UnionInfo* record);
    void onEnter() override;
    void onExit() override;
    void updateWhenReturning() override;

    void showNotifyByTypeNum(int kind, int count);
    void initFunHandle();
    void changeUnionIcon(engine::Ref* object);
    void refreshAnnounce(engine::Ref* object);
    /// The page never asks for the alliance's event log, as its own description gives, so no log arrives to be made
    /// into event entries here, although the entry record's description has this page make them.
    void updateUnionEvent(engine::Ref* object) {}
    void getNotifyDataBack(engine::Ref* object);

    void onHelpClickHandle();
    void onMemberClickHandle();
    void onWarClickHandle();
    void onBuildClickHandle();
    void onConfigClickHandle();
    void onMailClickHandle();

    // The table source: the page builds no table, so these answer an empty list.
    engine::Size cellSizeForTable(engine::TableView* table) override { return {640, 60}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned index) override { return nullptr; }
    unsigned numberOfCellsInTableView(engine::TableView* table) override { return 0; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The ids of the player's alliance conversations whose lines have not been fetched, joined by "|".
    static std::string emptyConversationIds();

    UnionInfo* getRecord() const { return m_record; }
    engine::Node* getBadge(int kind) const;
    RVLabel* getPowerLabel() const { return m_powerLabel; }
    engine::Sprite* getLanguageFlag() const { return m_smallFlagSpr; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void buildFlag();
    void fillName();

    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_flagNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_editNode;
    SafeObject<engine::Sprite> m_smallFlagSpr;
    SafeObject<RVLabel> m_AllianceNameLabel;
    SafeObject<RVLabel> m_presidentTitleLabel;
    SafeObject<RVLabel> m_presidentLabel;
    SafeObject<RVLabel> m_bottomLabel;
    SafeObject<RVLabel> m_powerLabel;
    SafeObject<RVLabel> m_memberLabel;
    SafeObject<RVLabel> m_helpButtonLabel;
    SafeObject<RVLabel> m_memberButtonLabel;
    SafeObject<RVLabel> m_warButtonLabel;
    SafeObject<RVLabel> m_buildButtonLabel;
    SafeObject<engine::ControlButton> m_mailButton;
    SafeObject<engine::ControlButton> m_configButton;
    SafeObject<engine::ControlButton> m_helpButton;
    SafeObject<engine::ControlButton> m_memberButton;
    SafeObject<engine::ControlButton> m_warButton;
    SafeObject<engine::ControlButton> m_buildButton;
    SafeObject<engine::Node> m_helpNotifyNode;
    SafeObject<engine::Node> m_memberNotifyNode;
    SafeObject<engine::Node> m_warNotifyNode;
    SafeObject<RVLabel> m_helpNotifyNum;
    SafeObject<RVLabel> m_memberNotifyNum;
    SafeObject<RVLabel> m_warNotifyNum;
    SafeObject<engine::Node> m_bottomUpNode;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_moveNode;
    SafeObject<engine::Node> m_plateNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Sprite> m_helpSpr;
    SafeObject<engine::Sprite> m_memberSpr;
    SafeObject<engine::Sprite> m_warSpr;
    SafeObject<engine::Sprite> m_buildSpr;
    SafeObject<engine::Sprite> m_AliMasterNameStone;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;
    /// The record shown. Another alliance's record is held for the window's life, since a list row's may otherwise go
    /// with its list; the player's own lives in the world state and is not held.
    UnionInfo* m_record = nullptr;
    SafeObject<UnionInfo> m_heldRecord;
    engine::Vec2 m_touchStart;
    bool m_moved = false;
};
