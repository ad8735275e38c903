// The servers that the server-list service names for this device, with the player's level on each; the current
// server stands above the list. Tapping another server stores it as the login memory and asks for a restart. The
// list, once it has come, lasts for the whole process.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Scale9Sprite.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "model/ShortageInfo.h"

#include "engine/io/HttpClient.h"
#include "engine/widgets/TableViewCell.h"

/// One server: its name and the player's level there.
class ServerIdListsCell : public engine::TableViewCell, public LayoutBinder {
public:
    ~ServerIdListsCell() override;
    static constexpr const char* kLayout = "servercell";

    static ServerIdListsCell* create(int index, ServerDataInfo server);
    bool init(int index, ServerDataInfo server);
    void setServerCellInfo(int index, ServerDataInfo server);
    /// Moves the login to this server and asks for a restart; the current server changes nothing.
    void onServerBtnClick(engine::Ref* sender, engine::ControlEvent event);

    const ServerDataInfo& server() const { return m_server; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_ipText;
    SafeObject<RVLabel> m_levelText;
    int m_index = 0;
    ServerDataInfo m_server;
};

class LoginServiceWindow : public engine::Creatable<LoginServiceWindow, BasePopWindow>,
                           public RVMultiColTableViewDataSource,
                           public RVMultiColTableViewDelegate {
public:
    ~LoginServiceWindow() override;
    static constexpr const char* kLayout = "LoginService";
    static constexpr float kGridWidth = 260;
    static constexpr float kGridHeight = 65;
    static constexpr float kListDrop = 300;

    virtual bool init(int kind);

    void onGetServerListHandler(engine::HttpClient* client, engine::HttpResponse* response);
    void showTableView();
    void refreshWindow();
    void onNewAccountBtnClick(engine::Ref* sender, engine::ControlEvent event);

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void gridTouched(RVMultiColTableView* /*table*/, engine::TableViewCell* /*grid*/) override {}
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* /*table*/) override { return 1; }

    RVMultiColTableView* table() const { return m_table; }
    engine::Node* recentNode() const { return m_recentNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<RVLabel> m_text1;
    SafeObject<RVLabel> m_text2;
    SafeObject<engine::ControlButton> m_newAccountBtn;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_recentNode;
    SafeObject<RVMultiColTableView> m_table;
    int m_kind = 0;
};
