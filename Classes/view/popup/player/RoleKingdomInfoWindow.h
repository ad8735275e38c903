// The logged-in player's kingdom information: the portrait, the name with the alliance tag, the UID, server, power,
// level and kills, and the statistics on three tabs (fight, resource, city). The name opens the rename and the
// portrait the paid portrait chooser.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

class PlayerDataInfo;
class WorldData;
class RVLabel;
class RVUserHImgNode;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

class RoleKingdomInfoWindow : public engine::Creatable<RoleKingdomInfoWindow, BasePopWindow>,
                              public engine::TableViewDataSource {
public:
    static constexpr const char* kLayout = "RoleKingdomInfoWindow";
    static constexpr int kFightTab = 0;
    static constexpr int kResourceTab = 1;
    static constexpr int kCityTab = 2;
    static constexpr float kRowHeight = 54;

    RoleKingdomInfoWindow();
    ~RoleKingdomInfoWindow() override;

    /// The flag is kept and has no effect.
    virtual bool init(PlayerDataInfo* player, int flag);
    void onEnter() override;
    void onExit() override;

    void onFightClickHandler();
    void onResClickHandler();
    void onCityClickHandler();
    void refreshPlayerData();
    void RefreshContent();
    void initPlayerStatus();
    void onGetPlayerInfoCallback(engine::Ref* reply);
    void onChangePic();
    void updatePlayerName();
    void enableScroll();
    void onEffectData();
    void updatePlayerInfo(engine::Ref* object);
    void updateWindowInfo() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getTab() const { return m_tab; }
    PlayerDataInfo* getRecord() const { return m_player; }
    engine::ScrollView* getScroll() const { return m_scroll; }
    bool isOwn() const;
    RVLabel* getNameLabel() const { return m_nameTxt; }

    /// A data source of one statistics section a cell, over the shown tab's sections; no table is attached to it.
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override { return {640, 360}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    const std::vector<int>& getSections() const { return m_sections; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTitle();
    void showPortrait(const engine::Vec2& customAt);
    const std::string& pageOfTab() const;

    /// The game state that holds the record when the record is the lord's own, held so that a reply arriving after
    /// a sign-out (which lets that state go) still finds the record it was asked for.
    std::vector<int> m_sections;
    SafeObject<WorldData> m_state;
    SafeObject<PlayerDataInfo> m_player;
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<RVUserHImgNode> m_headImage;
    int m_tab = kFightTab;
    float m_rowHeight = kRowHeight;
    std::string m_armPage = "armbuff";
    std::string m_cityPage = "citybuff";
    int m_flag = 0;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::ControlButton> m_resourceBtn;
    SafeObject<engine::ControlButton> m_FightBtn;
    SafeObject<engine::ControlButton> m_cityBtn;
    SafeObject<engine::Node> m_head;
    SafeObject<engine::ControlButton> m_picBtn;
    SafeObject<engine::Node> m_picTouchNode;
    SafeObject<engine::Sprite> m_changPicSpr;
    SafeObject<engine::Node> m_nameTouchNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Sprite> m_nameSpr;
    SafeObject<RVLabel> m_powerTxt;
    SafeObject<RVLabel> m_powerTxtValue;
    SafeObject<RVLabel> m_serverTxt;
    SafeObject<RVLabel> m_serverTxtValue;
    SafeObject<RVLabel> m_levelTxt;
    SafeObject<RVLabel> m_levelTxtValue;
    SafeObject<RVLabel> m_killTxt;
    SafeObject<RVLabel> m_killTxtValue;
    SafeObject<RVLabel> m_userIdLabel;
    SafeObject<engine::Scale9Sprite> m_infoBg;
};

namespace role_view {

/// A value label sits 5 points after its caption.
void placeValue(RVLabel* caption, RVLabel* value);
/// "(TAG)Name" for an alliance member, else the name.
std::string nameLine(const PlayerDataInfo& player);
/// Puts the rename marker after the name and fits the name's tap area to both.
void placeName(RVLabel* name, engine::Node* marker, engine::Node* touchArea);
/// A power cut to an int: saturated at both ends of the int range.
int powerOf(double power);
/// Whether a touch moved at most `limit` points on each axis (the distances cut to ints).
bool isTap(engine::Touch* touch, int limit);
bool holds(const engine::Node* node, engine::Touch* touch);

} // namespace role_view
