/*
 * Shows a form for choosing a game server by hand and a grid of buttons built from the downloaded
 * server list. init sends the list request and builds the form; the answer arrives in
 * onRequestList, which fills m_groups and m_buttons, then creates the table and names the current
 * server. The two vectors run in parallel, so one index means the same server in both. A tap on
 * the grid only copies a server into the edit boxes, and onChangeClick is what writes the form to
 * UserDefault and NetManager.
 */
#include "view/popup/setting/ServerChangeWindow.h"

#include "view/popup/setting/ServerListService.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"
#include "net/NetManager.h"

#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr const char* kTitle = "ChangeServer";
constexpr const char* kIdleButton = "btn_04grey.png";
constexpr const char* kChosenButton = "btn_04.png";
constexpr float kTopMargin = 30;
constexpr float kRowStep = 50;
constexpr float kRowLabelX = 170;
constexpr float kEditWidth = 400;
constexpr float kEditHeight = 45;
constexpr float kEditFontSize = 22;
constexpr float kEditXShare = 0.6F;
// The drops are distances downward from the top of the form. The change button sits at top - 255,
// the status lines run from top - 335 to top - 495, and the list ends at top - 535.
constexpr float kChangeDrop = 255;
constexpr float kStatusX = 200;
constexpr float kStatusFirstDrop = 335;
constexpr float kStatusStep = 40;
constexpr float kListBottom = 535;
constexpr float kListWidth = 640;
constexpr float kButtonFirstX = 106;
constexpr float kButtonStepX = 213;
constexpr float kButtonHalfRow = 35;
constexpr float kChangeTitleSize = 28;
const engine::Color3B kTextColor{90, 52, 20};

// Caption of a form row and the maximum text length of its edit box.
struct FormRow {
    const char* label;
    int limit;
};
// buildForm indexes this table with the same number as m_edits, so its order has to follow the Row
// enum.
constexpr std::array<FormRow, ServerChangeWindow::kRows> kForm{{
    {"IP", 15},
    {"PORT", 4},
    {"ZONE", 15},
    {"GAME UID", 20},
}};

// Rounds up to whole rows: 7 servers in 3 columns give (7 + 2) / 3 = 3 rows, and 0 servers give 0.
unsigned rowsFor(size_t count)
{
    return static_cast<unsigned>((count + ServerChangeWindow::kColumns - 1) / ServerChangeWindow::kColumns);
}

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

} // namespace

ServerChangeWindow::~ServerChangeWindow() = default;

ServerGroup::ServerGroup(const engine::Dictionary* group)
    : name(dict_read::text(group, "name")), zone(dict_read::text(group, "zone")), address(dict_read::text(group, "ip")),
      port(server_list::integer(dict_read::text(group, "port"), -1))
{
}

bool ServerChangeWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    changeShowBgHeight(m_BG);
    changeShowBgHeight(m_container);
    const float width = m_container ? m_container->getContentSize().width : kListWidth;
    // Clears whatever the layout put into the container, since buildForm fills it from scratch.
    if (m_container) {
        m_container->removeAllChildren();
    }
    m_address.clear();
    m_zone.clear();
    m_port = 0;
    m_gameUid.clear();
    m_selected = -1;
    setData();
    // Kept in a member because setNowServer may have to place a status label after init has ended.
    m_top = (m_BG ? m_BG->getContentSize().height : getWindowBgH()) - kTopMargin;
    buildForm(m_top, width);
    claimTouches(kTouchPriority, false);
    return true;
}

void ServerChangeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_BG", m_BG);
    bind.member("m_container", m_container);
}

void ServerChangeWindow::buildForm(float top, float width)
{
    // Without a container there is nothing to attach to: no edit boxes, change button or list node
    // are made, and later code checks for their absence.
    if (!m_container) {
        return;
    }
    for (size_t row = 0; row < kRows; ++row) {
        const float y = top - kRowStep * static_cast<float>(row);
        RVLabel* label = RVLabel::create(kForm.at(row).label, kEditFontSize, engine::TextHAlignment::Right);
        // Anchored at the right middle, so captions of different widths end at the same x of 170.
        label->setAnchorPoint({1, 0.5F});
        label->setColor(kTextColor);
        label->setPosition(kRowLabelX, y);
        m_container->addChild(label);
        m_rowLabels.at(row) = label;

        engine::EditBox* box = engine::EditBox::create(engine::Size(kEditWidth, kEditHeight),
                                                       RVReloadRes::create_scale_9sprite("UI_Chat_text.png"));
        box->setFontColor(engine::Color3B(0, 0, 0));
        box->setFontSize(kEditFontSize);
        box->setReturnType(engine::KeyboardReturnType::Done);
        box->setMaxLength(kForm.at(row).limit);
        box->setText("");
        if (row == kGameUid) {
            box->setPlaceHolder("GAME UID");
        }
        // The x follows the container width: 640 * 0.6 puts the box at 384.
        box->setPosition(width * kEditXShare, y);
        m_container->addChild(box);
        m_edits.at(row) = box;
    }

    m_changeBtn = engine::ControlButton::create(RVReloadRes::create_scale_9sprite("btn_green3.png"));
    m_changeBtn->setPreferredSize(engine::Size(240, 70));
    RVUsualMeths::setButtonLabelStr(m_changeBtn, "change");
    m_changeBtn->setTitleTTFSizeForState(kChangeTitleSize, engine::ControlState::Normal);
    m_changeBtn->addTargetWithActionForControlEvents(this, &ServerChangeWindow::onChangeClick,
                                                     engine::ControlEvent::TouchUpInside);
    m_changeBtn->setPosition(width / 2, top - kChangeDrop);
    m_container->addChild(m_changeBtn);

    // The order follows the Line enum. The first text is blank because the server's name is known
    // only once the list has arrived; the others are read from the store once, while the form is
    // built.
    const std::array<std::string, kLines> lines{
        "",
        fmt::format("curIP:{}", store().getStringForKey("account_ip")),
        fmt::format("curPort:{}", store().getIntegerForKey("account_port", 0)),
        fmt::format("curZone:{}", store().getStringForKey("account_zone")),
        fmt::format("curGameUid:{}", store().getStringForKey("game_uid")),
    };
    for (size_t line = 0; line < kLines; ++line) {
        // A current-server label that setNowServer has already made is kept, so the blank text
        // does not replace its name.
        if (line == kCurrentServer && m_status.at(line)) {
            continue;
        }
        RVLabel* label = RVLabel::create(lines.at(line), kEditFontSize);
        label->setAnchorPoint({0, 0.5F});
        label->setColor(kTextColor);
        label->setPosition(kStatusX, top - kStatusFirstDrop - kStatusStep * static_cast<float>(line));
        m_container->addChild(label);
        m_status.at(line) = label;
    }

    m_listNode = engine::Node::create();
    m_listNode->setAnchorPoint({0, 0});
    // The list gets the space left under the status lines: a top of 900 leaves 365. A top below
    // 535 would give a negative height, hence the floor of 0.
    m_listNode->setContentSize(engine::Size(kListWidth, std::max(0.0F, top - kListBottom)));
    m_listNode->setPosition(0, 0);
    m_container->addChild(m_listNode);
}

void ServerChangeWindow::onEnter()
{
    setWindowTitleName(kTitle, "");
    BasePopWindow::onEnter();
}

void ServerChangeWindow::setData()
{
    server_list::request(this, &ServerChangeWindow::onRequestList);
}

void ServerChangeWindow::onRequestList(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    // After a failed request there is no grid and the current-server line stays blank, but the
    // form can still be filled by hand.
    if (!response || !response->isSucceed()) {
        return;
    }
    // Each entry gives the name in the answer, the default for a missing value and the key in the
    // dictionary, which must match what ServerGroup and buttonCreate look up.
    static const std::vector<server_list::Member> kMembers = {
        {"port", "-1", "port"}, {"name", "-1", "name"}, {"zone", "", "zone"}, {"ip", "", "ip"}};
    const auto servers = server_list::read(response, kMembers);
    for (size_t i = 0; i < servers.size(); ++i) {
        m_groups.emplace_back(new ServerGroup(servers[i].get()));
        // Gives up the reference that came with new, so the group lives as long as the RefPtr in
        // m_groups holds it.
        m_groups.back()->autorelease();
        buttonCreate(static_cast<int>(i), servers[i].get());
    }
    // Both steps need the finished vectors: reloadData lays out all buttons in a single cell, and
    // setNowServer searches m_groups.
    showTableView();
    setNowServer();
}

// The button gets no parent and no click target here. tableCellAtIndex places it in the grid, and
// onTouchEnded finds the tapped one by its bounds.
void ServerChangeWindow::buttonCreate(int index, engine::Dictionary* group)
{
    RVLabel* title = RVLabel::create(dict_read::text(group, "name"), 24);
    engine::ControlButton* button =
        engine::ControlButton::create(title, RVReloadRes::create_scale_9sprite(kIdleButton));
    button->setPreferredSize(engine::Size(200, 60));
    button->setTouchPriority(kButtonPriority);
    button->setEnabled(true);
    button->setTag(index);
    m_buttons.emplace_back(button);
}

void ServerChangeWindow::showTableView()
{
    // Does nothing without a list node, and a second call keeps the existing table.
    if (!m_listNode || m_table) {
        return;
    }
    m_table = engine::TableView::create(this, m_listNode->getContentSize());
    m_table->setDelegate(this);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_listNode->addChild(m_table);
    m_table->reloadData();
}

void ServerChangeWindow::setNowServer()
{
    const std::string stored = store().getStringForKey("account_ip");
    std::string name;
    for (const auto& group : m_groups) {
        // The first group with the stored address wins when several share it. Without a match the
        // name stays empty and the line reads just "curServer:".
        if (group->address == stored) {
            name = group->name;
            break;
        }
    }
    const std::string text = fmt::format("curServer:{}", name);
    // The label is missing when buildForm has not made it, so it is created with the same look and
    // position as the first status line there.
    if (!m_status.at(kCurrentServer)) {
        RVLabel* label = RVLabel::create(text, kEditFontSize);
        label->setAnchorPoint({0, 0.5F});
        label->setColor(kTextColor);
        label->setPosition(kStatusX, m_top - kStatusFirstDrop);
        if (m_container) {
            m_container->addChild(label);
        }
        m_status.at(kCurrentServer) = label;
        return;
    }
    m_status.at(kCurrentServer)->setString(text);
}

void ServerChangeWindow::onChangeClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const auto textOf = [this](size_t row) { return m_edits.at(row) ? m_edits.at(row)->getText() : std::string(); };
    m_address = textOf(kAddress);
    m_zone = textOf(kZone);
    // An empty port field becomes 0.
    m_port = server_list::integer(textOf(kPort), 0);
    m_gameUid = textOf(kGameUid);
    // The game user id is required: without it neither the store nor NetManager is changed.
    if (m_gameUid.empty()) {
        return;
    }
    store().setStringForKey("account_ip", m_address);
    store().setStringForKey("account_zone", m_zone);
    store().setIntegerForKey("account_port", m_port);
    store().setStringForKey("game_uid", m_gameUid);
    NetManager::getInstance()->SetServerIp(m_address);
    // NetManager takes the port as text, so the parsed number is turned back into a string; an
    // empty field arrives there as "0".
    NetManager::getInstance()->SetServerPort(std::to_string(m_port));
}

bool ServerChangeWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Remembered so that onTouchEnded can tell a tap from a scroll; returning true is what lets
    // the end of this touch reach the window.
    m_touchBegan = touch->getLocation();
    return true;
}

void ServerChangeWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only vertical travel counts: a touch that goes from y 300 to 309 is a tap, one that reaches
    // 310 is a scroll.
    if (std::fabs(touch->getLocation().y - m_touchBegan.y) >= kScrollSlack) {
        return;
    }
    // Buttons scrolled out of the list still have their bounds: only a touch on the list may pick one.
    if (!isNodeContainTouch(m_listNode, touch)) {
        return;
    }
    // All buttons go back to the idle picture first, and the chosen one is painted after the
    // search. A tap between buttons leaves m_selected alone, so the earlier choice is painted
    // again.
    for (auto& button : m_buttons) {
        RVUsualMeths::setButtonSprite(button, kIdleButton);
    }
    // Checking both sizes keeps the shared index valid in either vector. The game user id is not
    // part of a server and stays as typed.
    for (size_t i = 0; i < m_buttons.size() && i < m_groups.size(); ++i) {
        if (!isNodeContainTouch(m_buttons[i], touch)) {
            continue;
        }
        m_selected = static_cast<int>(i);
        const ServerGroup& group = *m_groups[i];
        if (m_edits.at(kAddress)) {
            m_edits.at(kAddress)->setText(group.address);
        }
        if (m_edits.at(kPort)) {
            m_edits.at(kPort)->setText(std::to_string(group.port));
        }
        if (m_edits.at(kZone)) {
            m_edits.at(kZone)->setText(group.zone);
        }
    }
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_buttons.size()) {
        RVUsualMeths::setButtonSprite(m_buttons[static_cast<size_t>(m_selected)], kChosenButton);
    }
}

engine::Size ServerChangeWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    // The whole grid is one table cell, so its height covers all rows: 7 servers give 3 * 70 =
    // 210.
    return {kListWidth, kButtonRowHeight * static_cast<float>(rowsFor(m_groups.size()))};
}

engine::Size ServerChangeWindow::tableCellSizeForIndex(engine::TableView* table, unsigned /*idx*/)
{
    return cellSizeForTable(table);
}

unsigned ServerChangeWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return 1;
}

engine::TableViewCell* ServerChangeWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx != 0) {
        return nullptr;
    }
    // A reused cell already carries the buttons, so it goes back unchanged.
    if (engine::TableViewCell* reused = table->dequeueCell()) {
        return reused;
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    // Rows are counted down from the top of the cell. With 7 buttons the top is 210, and button 4
    // falls in column 1, row 1: x = 106 + 213 = 319, y = 210 - 35 - 70 = 105.
    const float top = kButtonRowHeight * static_cast<float>(rowsFor(m_buttons.size()));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        m_buttons[i]->setPosition(kButtonFirstX + kButtonStepX * column, top - kButtonHalfRow - kButtonRowHeight * row);
        // A button may still sit in an earlier cell and must leave it before it gets a new parent;
        // passing false skips the cleanup, because the button goes on being used.
        if (m_buttons[i]->getParent()) {
            m_buttons[i]->removeFromParentAndCleanup(false);
        }
        cell->addChild(m_buttons[i]);
    }
    return cell;
}
