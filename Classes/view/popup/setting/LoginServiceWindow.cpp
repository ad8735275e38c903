/*
 * Fills a page with the servers held in the world data and lets the player move the login to
 * another one. Opening the page draws that map at once or, when it is empty, requests the list and
 * draws after the reply has been copied into it. The grid then pulls its cells from the map by
 * position, while the current server gets a row of its own in a separate node. A tap on a cell
 * updates the network manager and the stored settings before a panel receives the action that
 * quits the game.
 */
#include "view/popup/setting/LoginServiceWindow.h"

#include "view/popup/setting/ServerListService.h"

#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <string>

namespace {

constexpr const char* kTitleKey = "105212";
constexpr const char* kLevelKey = "220061";

// Hands out the world data's own map, not a copy, so what the reply handler writes here outlives
// the page and a later opening finds it filled.
std::map<int32_t, ServerDataInfo>& servers()
{
    return WorldData::shared()->serverList;
}

} // namespace

ServerIdListsCell::~ServerIdListsCell() = default;
LoginServiceWindow::~LoginServiceWindow() = default;

// --- one server ----------------------------------------------------------------------------------------------------

ServerIdListsCell* ServerIdListsCell::create(int index, ServerDataInfo server)
{
    // Until autorelease is called nothing else owns the cell, so a failed init has to delete it
    // here. On success the caller must add or retain it to keep it alive.
    auto* cell = new ServerIdListsCell();
    if (!cell->init(index, std::move(server))) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool ServerIdListsCell::init(int index, ServerDataInfo server)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // The layout comes before the data because setServerCellInfo writes only to labels that are
    // already bound. Without a layout the cell keeps its record but shows nothing.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setServerCellInfo(index, std::move(server));
    return true;
}

void ServerIdListsCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_ipText", m_ipText);
    bind.member("m_levelText", m_levelText);
    bind.handler("onBtnClick", this, &ServerIdListsCell::onServerBtnClick);
}

// Runs for new cells and for recycled ones, so it replaces the whole record and both texts;
// anything left untouched would still show the previous server.
void ServerIdListsCell::setServerCellInfo(int index, ServerDataInfo server)
{
    m_index = index;
    m_server = std::move(server);
    if (m_ipText) {
        m_ipText->setString(m_server.name);
    }
    if (m_levelText) {
        // A negative level blanks the label, which also clears the text of a recycled cell. Level
        // 0 is not negative and is shown as a number.
        m_levelText->setString(m_server.level < 0 ? "" : langText(kLevelKey) + std::to_string(m_server.level));
    }
}

void ServerIdListsCell::onServerBtnClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    NetManager* net = NetManager::getInstance();
    // The address alone decides what counts as the current server: an entry with the same address
    // but another port or zone also ends here, with nothing stored.
    if (net->GetServerIp() == m_server.address) {
        return;
    }
    // The manager and the store are both changed before the panel appears, so the new choice does
    // not depend on the player's answer there.
    net->SetServerIp(m_server.address);
    net->SetServerPort(std::to_string(m_server.port));
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey("account_ip", m_server.address);
    store.setStringForKey("account_zone", m_server.zone);
    store.setIntegerForKey("account_port", m_server.port);
    store.setStringForKey("game_uid", m_server.gameUid);
    // Flushed before the panel is shown, so the values are written out by the time quitGame can
    // run.
    store.flush();
    engine::CallFunc* quit = engine::CallFunc::create([] { MainManagerController::getInstance()->quitGame(nullptr); });
    YesNoPanel::showPanelVariableTitle(langText("E100017"), quit, "OK", true, 0);
}

// --- the page ------------------------------------------------------------------------------------------------------

bool LoginServiceWindow::init(int kind)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_kind = kind;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // Without a layout the page takes the size of the whole window.
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText(kTitleKey), "");
    changeShowBgHeight(m_bg);
    if (m_text1) {
        m_text1->setString(langText("105211"));
    }
    if (m_text2) {
        m_text2->setString(langText("105212"));
    }
    if (m_newAccountBtn) {
        m_newAccountBtn->setVisible(false);
        RVUsualMeths::setButtonLabelStr(m_newAccountBtn, langText("105213"));
    }
    // The request path leaves init with a page that has no table yet; onGetServerListHandler
    // builds it later through showTableView.
    if (servers().empty()) {
        server_list::request(this, &LoginServiceWindow::onGetServerListHandler);
    } else {
        showTableView();
    }
    return true;
}

void LoginServiceWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_text1", m_text1);
    bind.member("m_text2", m_text2);
    bind.member("m_newAccountBtn", m_newAccountBtn);
    bind.member("m_listNode", m_listNode);
    bind.member("m_recentNode", m_recentNode);
    bind.handler("onNewAccountBtnClick", this, &LoginServiceWindow::onNewAccountBtnClick);
}

void LoginServiceWindow::onGetServerListHandler(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    // A failed reply leaves the map as it was. As the request is made only for an empty map, the
    // next opening of the page asks again.
    if (!response || !response->isSucceed()) {
        return;
    }
    static const std::vector<server_list::Member> kMembers = {
        {"id", "-1", "id"},         {"port", "-1", "port"},           {"new", "-1", "bNew"},
        {"name", "-1", "name"},     {"recommend", "", "bRecommend"},  {"zone", "", "zone"},
        {"ip", "", "ip"},           {"gameUserName", "", "nickName"}, {"gameUserLevel", "-1", "level"},
        {"gameUid", "", "gameUid"},
    };
    const auto list = server_list::read(response, kMembers);
    // Keyed by the entry's place in the reply, as this page's own description gives and as the grid reads them; the
    // server record's description keys them by server id.
    for (size_t i = 0; i < list.size(); ++i) {
        servers()[static_cast<int32_t>(i)] = ServerDataInfo(list[i].get());
    }
    showTableView();
}

void LoginServiceWindow::showTableView()
{
    // The table is built once. Later calls only reload it, which keeps the current server's row
    // from being added twice and the list node from being lowered twice.
    if (m_table) {
        refreshWindow();
        return;
    }
    const std::string current = NetManager::getInstance()->GetServerIp();
    for (const auto& [key, server] : servers()) {
        // Only the first match in ascending key order gets a row. If no server has the current
        // address, the node above the list stays empty.
        if (server.address == current) {
            if (ServerIdListsCell* row = ServerIdListsCell::create(key, server); row && m_recentNode) {
                m_recentNode->addChild(row);
            }
            break;
        }
    }
    m_table = RVMultiColTableView::create(this, engine::Size(550, 560), nullptr);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setMultiColTableViewDelegate(this);
    if (m_listNode) {
        m_listNode->addChild(m_table);
        // The shift is relative to the layout's position: a node at 700 ends at 400 with a drop of
        // 300.
        m_listNode->setPositionY(m_listNode->getPositionY() - kListDrop);
    }
    refreshWindow();
}

void LoginServiceWindow::refreshWindow()
{
    if (m_table) {
        m_table->reloadData();
    }
}

void LoginServiceWindow::onNewAccountBtnClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

engine::Size LoginServiceWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned LoginServiceWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(servers().size());
}

engine::TableViewCell* LoginServiceWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= servers().size()) {
        return nullptr;
    }
    // The lookup is by key, not by iterator position, so it relies on the keys running from 0
    // without gaps. With three servers under 0, 1 and 2, index 2 finds the third. A missing key
    // gives a default record, so a cell is still returned.
    const auto found = servers().find(static_cast<int32_t>(index));
    const ServerDataInfo server = found == servers().end() ? ServerDataInfo() : found->second;
    // An empty queue gives null, and so does a cell of another type; both fall through to a new
    // cell.
    if (auto* reused = dynamic_cast<ServerIdListsCell*>(table->dequeueGrid())) {
        reused->setServerCellInfo(static_cast<int>(index), server);
        return reused;
    }
    return ServerIdListsCell::create(static_cast<int>(index), server);
}
