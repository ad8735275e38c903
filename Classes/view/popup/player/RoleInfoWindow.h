// The full-page profile of one player: the portrait, the name with the alliance tag, server, power, level and kills,
// the statistics in titled sections, and the actions on that player (the alliance, a personal message and the
// comments). The own profile lets the name and the portrait be changed and has room for more sections.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

class PlayerDataInfo;
class RVLabel;
class RVUserHImgNode;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

class RoleInfoWindow : public engine::Creatable<RoleInfoWindow, BasePopWindow>,
                       public engine::TableViewDataSource,
                       public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "RoleInfoWindow";
    static constexpr int kRowHeight = 50;
    /// Rows, titles included, that the own and another player's list have room for.
    static constexpr int kOwnRows = 22;
    static constexpr int kOtherRows = 11;

    RoleInfoWindow();
    /// A window that keeps the user id alone, for `createRoleInfoByUid`.
    explicit RoleInfoWindow(std::string userId);
    ~RoleInfoWindow() override;

    /// The flag is kept and has no effect: whose profile it is follows from the record.
    virtual bool init(PlayerDataInfo* player, int flag);
    void onEnter() override;
    void onExit() override;

    void refreshPlayerData();
    void initPlayerStats();
    void onGetPlayerInfoCallback(engine::Ref* reply);
    void onChangePicHandler();
    void updatePlayerName();
    void enableScroll();
    void onAllianceClickHandler();
    void onMessageClickHandler();
    void onCommentsClickHandler();
    void onClickPicBtnHandler();
    void inviteFunction(engine::Ref* reply);

    // Nothing in the game calls these.
    void updatePlayerInfo(engine::Ref* object);
    void refreshContent();
    void hideButtons();
    void updateRoleInfo() {}
    void onHeroCkickHandler() {}
    void onCloseClickHandler();
    void onGiftClickHandler();
    /// Asks for a player's profile on a window that holds no record; its reply is dropped with the window.
    static void createRoleInfoByUid(const std::string& userId);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override { return {640, 360}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    bool isOwn() const;
    PlayerDataInfo* getRecord() const { return m_player; }
    engine::ScrollView* getScroll() const { return m_scroll; }
    const std::string& getPage() const { return m_page; }
    float getListHeight() const { return m_listHeight; }
    RVLabel* getNameLabel() const { return m_nameTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTitle();
    void showPortrait(float scaleWidth, const engine::Vec2& at, const engine::Vec2& customAt);
    void openPortraitChooser();

    SafeObject<PlayerDataInfo> m_player;
    std::string m_userId;
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<RVUserHImgNode> m_headImage;
    std::vector<int> m_sections;
    std::string m_page;
    int m_flag = 0;
    int m_rowHeight = kRowHeight;
    float m_listHeight = 0;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_viewNode;
    SafeObject<engine::Node> m_head;
    SafeObject<engine::Node> m_otherNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_powerTxt;
    SafeObject<RVLabel> m_killTxt;
    SafeObject<RVLabel> m_serverTxt;
    SafeObject<engine::Node> m_midNode;
    SafeObject<engine::Scale9Sprite> m_expBar;
    SafeObject<RVLabel> m_levelTxt;
    SafeObject<engine::ControlButton> m_btnAlliance;
    SafeObject<engine::ControlButton> m_comBtn;
    SafeObject<engine::ControlButton> m_msgBtn;
    SafeObject<engine::ControlButton> m_heroBtn;
    SafeObject<engine::ControlButton> m_picBtn;
    SafeObject<engine::Node> m_nameTouchNode;
    SafeObject<engine::Sprite> m_nameSpr;
    SafeObject<engine::Sprite> m_changPicSpr;
    SafeObject<RVLabel> m_achieveTTF;
    SafeObject<RVLabel> m_medalTTF;
    SafeObject<engine::Sprite> m_medalIcon;
    SafeObject<RVLabel> m_commonTTF;
    SafeObject<RVLabel> m_serverTxtValue;
    SafeObject<RVLabel> m_powerTxtValue;
    SafeObject<RVLabel> m_levelTxtValue;
    SafeObject<RVLabel> m_killTxtValue;
    SafeObject<engine::Node> m_picTouchNode;
    SafeObject<engine::Scale9Sprite> m_sideBG9Spr;
};
