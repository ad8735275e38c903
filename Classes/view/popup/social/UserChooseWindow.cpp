/*
 * Lets the player tick members of their own alliance and, on OK, posts the chosen ids and names as
 * a notice. Opening the window asks the server for the members; the answer is sorted into one
 * group per rank, and a table shows each group as a single cell holding its member rows. The
 * choice lives in static data shared by the window and the rows, so a row can be destroyed and
 * rebuilt without losing its tick. Tapping a title bar does not change the cell directly: it posts
 * a notice, and the window updates its group map and reloads the table.
 */
#include "view/popup/social/UserChooseWindow.h"

#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The rows reach the choice through these statics, without a pointer to the window. Constructor
// and destructor both reset them, so an older chooser must be gone before a new one is created;
// its destructor would otherwise empty the new choice.
std::vector<std::string> UserChooseWindow::userList;
int UserChooseWindow::m_maxCount = -1;
std::string UserChooseWindow::m_dialogLimit;

namespace {

// Indexed by rank - 1, so rank 5 falls back to "230308". The array needs at least kRanks entries,
// or the lookup in getUnionMember would read past its end.
constexpr const char* kDefaultTitles[] = {"230304", "230305", "230306", "230307", "230308"};
const engine::Color3B kTitleColor{208, 186, 160};
constexpr float kTitleFontSize = 22;
constexpr float kNameFontSize = 24;
constexpr float kBarSideRoom = 50;
constexpr float kBarX = 305;
// Half of the 50-high title bar plus the 5 left free at the foot of a group. Centred 30 above the
// member rows, the bar covers 5 to 55 and so ends at kGroupHead.
constexpr float kBarLift = 25 + 5;
constexpr float kTitleX = 20;
constexpr float kPortraitScale = 0.6F;
// Measured inside the portrait node, which is itself scaled by 0.6, so 90 here comes out as 54 in
// the row.
constexpr float kPortraitSize = 90;
const engine::Vec2 kPortraitPlace{50, 37.5F};
const engine::Vec2 kNamePlace{100, 37.5F};
const engine::Vec2 kCheckPlace{540, 37.5F};
// Height 74 is the upper edge of a 75-high row, so the line parts a row from the one above it.
// That is why the first row of a group hides its line.
const engine::Vec2 kLinePlace{320, 74};

engine::TouchDispatcher* touches()
{
    return engine::Director::getInstance().getTouchDispatcher();
}

std::string fontName()
{
    return RVUsualMeths::getDefFontNameByLanguage("");
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// Online members first, then the stronger.
bool beforeInGroup(const UnionInfoMember& a, const UnionInfoMember& b)
{
    // The online flag outweighs power: an online member with power 10 comes before an offline one
    // with 9000. Two equal members compare false both ways, as the sort requires.
    if (a.getOnline() != b.getOnline()) {
        return a.getOnline();
    }
    return a.getPower() > b.getPower();
}

} // namespace

// --- a member row --------------------------------------------------------------------------------------------------

ChooseUserCell* ChooseUserCell::create(const UnionInfoMember& member, bool separator, engine::Node* listArea)
{
    auto* row = new ChooseUserCell();
    if (!row->init(member, separator, listArea)) {
        delete row;
        return nullptr;
    }
    // From here the row lives only as long as something retains it; setData adds it to the row
    // holder at once.
    row->autorelease();
    return row;
}

bool ChooseUserCell::init(const UnionInfoMember& member, bool separator, engine::Node* listArea)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_listArea = listArea;
    m_member = member;
    setContentSize(engine::Size(kWidth, kHeight));

    m_portrait = engine::Node::create();
    m_portrait->setPosition(kPortraitPlace);
    addChild(m_portrait);
    if (engine::Sprite* frame = RVReloadRes::create_sprite("icon_kuang.png")) {
        m_portrait->addChild(frame);
    }
    m_portrait->setScale(kPortraitScale);

    m_nameLabel = engine::LabelTTF::create("", fontName(), kNameFontSize);
    m_nameLabel->setColor(engine::Color3B(0, 0, 0));
    m_nameLabel->setAnchorPoint(engine::Vec2(0, 0.5F));
    m_nameLabel->setPosition(kNamePlace);
    addChild(m_nameLabel);

    m_checkBg = RVReloadRes::create_sprite("mail_check_bg.png");
    if (m_checkBg) {
        m_checkBg->setPosition(kCheckPlace);
        addChild(m_checkBg);
    }
    m_checkMark = RVReloadRes::create_sprite("mail_check_icon.png");
    if (m_checkMark) {
        m_checkMark->setPosition(kCheckPlace);
        m_checkMark->setVisible(false);
        addChild(m_checkMark);
    }
    m_line = RVReloadRes::create_scale_9sprite("mail_line.png");
    if (m_line) {
        m_line->setPreferredSize(engine::Size(kWidth, 1));
        m_line->setVisible(separator);
        m_line->setPosition(kLinePlace);
        addChild(m_line);
    }

    const std::string head = m_member.getHead();
    engine::Sprite* face = nullptr;
    if (head.empty()) {
        face = RVReloadRes::create_sprite("guidePlayerIcon.png");
        // The width test prevents a division by zero. An icon 180 wide gets 90 / 180 = 0.5.
        if (face && face->getContentSize().width > 0) {
            face->setScale(kPortraitSize / face->getContentSize().width);
        }
    } else {
        face = RVReloadRes::create_sprite(head + ".png");
    }
    if (face) {
        RVUsualMeths::setSpriteMaxSize(face, static_cast<int>(kPortraitSize), true);
        m_portrait->addChild(face);
    }
    m_nameLabel->setString(m_member.getName());
    // The tick is read from the shared list whenever a row is built, so pre-chosen ids, and rows
    // rebuilt after a toggle or a recycled cell, show the right state.
    if (m_checkMark && UserChooseWindow::isInChooseList(m_member.getUid())) {
        m_checkMark->setVisible(true);
    }
    return true;
}

void ChooseUserCell::onEnter()
{
    engine::Node::onEnter();
    // The row is registered only while it is on stage. onExit takes it out again, so the
    // dispatcher is not left with a pointer to a row that setData has removed.
    if (engine::TouchDispatcher* dispatcher = touches()) {
        dispatcher->addTargetedDelegate(this, 1, true);
    }
}

void ChooseUserCell::onExit()
{
    if (engine::TouchDispatcher* dispatcher = touches()) {
        dispatcher->removeDelegate(this);
    }
    engine::Node::onExit();
}

bool ChooseUserCell::touchesBox(engine::Touch* touch) const
{
    // A row scrolled out of view still has a position, and its box could lie beneath the title or
    // the buttons. The list area test keeps such hidden boxes from reacting.
    return isNodeContainTouch(m_listArea, touch) && isNodeContainTouch(m_checkBg, touch);
}

bool ChooseUserCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return touchesBox(touch);
}

void ChooseUserCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Tested again on release, so a finger that slides off the box leaves the choice alone.
    if (!touchesBox(touch)) {
        return;
    }
    const std::string uid = m_member.getUid();
    // The shared list decides the direction, not the visible mark. addToChooseUsers does not look
    // for duplicates itself, so this test also keeps an id from being entered twice.
    if (UserChooseWindow::isInChooseList(uid)) {
        UserChooseWindow::removeFromChooseUsers(uid);
        if (m_checkMark) {
            m_checkMark->setVisible(false);
        }
    } else if (UserChooseWindow::addToChooseUsers(uid) && m_checkMark) {
        // Reached only when the id was really appended; a refusal at the limit leaves the mark
        // hidden.
        m_checkMark->setVisible(true);
    }
}

// --- a group -------------------------------------------------------------------------------------------------------

ChooseUserNode* ChooseUserNode::create(const ChooseUserNodeItem& group, engine::Node* listArea)
{
    auto* node = new ChooseUserNode();
    if (!node->init(group, listArea)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ChooseUserNode::init(const ChooseUserNodeItem& group, engine::Node* listArea)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_listArea = listArea;
    m_container = engine::Node::create();
    addChild(m_container);
    m_titleBar = RVReloadRes::create_scale_9sprite("Mail_biaoti.png");
    if (m_titleBar) {
        m_titleBar->setCapInsets(engine::Rect(10, 10, 10, 10));
        m_titleBar->setPreferredSize(
            engine::Size(engine::Director::getInstance().getWinSize().width - kBarSideRoom, kBarHeight));
        m_container->addChild(m_titleBar);
    }
    m_titleLabel = engine::LabelTTF::create("", fontName(), kTitleFontSize);
    m_titleLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_titleLabel->setAnchorPoint(engine::Vec2(0, 0.5F));
    m_titleLabel->setColor(kTitleColor);
    m_container->addChild(m_titleLabel);
    m_memberRows = engine::Node::create();
    m_container->addChild(m_memberRows);
    // Comes last, because setData writes to the label and the row holder created above.
    setData(group);
    return true;
}

// Lays the cell out from its lower edge upwards. With two open members y runs 0, -75, -150, so b
// is 150 and the row holder sits at 75: the first member lands at 75, the second at 0. The bar is
// centred at 180 and spans 155 to 205, inside the 210 that tableCellSizeForIndex reports. The two
// calculations must change together.
void ChooseUserNode::setData(const ChooseUserNodeItem& group)
{
    m_group = group;
    // The old rows go in either case, so a closed group has no rows at all and no hidden check box
    // that could still take touches.
    m_memberRows->removeAllChildren();
    m_titleLabel->setString(m_group.title);
    float b = 0;
    if (m_group.expanded) {
        float y = 0;
        for (size_t i = 0; i < m_group.members.size(); ++i) {
            if (ChooseUserCell* row = ChooseUserCell::create(m_group.members[i], i > 0, m_listArea)) {
                row->setPosition(0, y);
                m_memberRows->addChild(row);
            }
            // Moves on even when a row could not be made, because the table's cell height counts
            // members, not rows.
            y -= kRowHeight;
        }
        b = std::fabs(y);
        m_memberRows->setPosition(0, b - kRowHeight);
        // This visibility doubles as the open state: onTouchEnded reads it to work out the
        // opposite one.
        m_memberRows->setVisible(true);
    } else {
        m_memberRows->setPosition(0, 0);
        m_memberRows->setVisible(false);
    }
    const float barY = b + kBarLift;
    if (m_titleBar) {
        m_titleBar->setPosition(kBarX, barY);
    }
    m_titleLabel->setPosition(kTitleX, barY);
}

void ChooseUserNode::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* dispatcher = touches()) {
        dispatcher->addTargetedDelegate(this, 1, true);
    }
}

void ChooseUserNode::onExit()
{
    if (engine::TouchDispatcher* dispatcher = touches()) {
        dispatcher->removeDelegate(this);
    }
    engine::TableViewCell::onExit();
}

bool ChooseUserNode::touchesBar(engine::Touch* touch) const
{
    return isNodeContainTouch(m_listArea, touch) && isNodeContainTouch(m_titleBar, touch);
}

bool ChooseUserNode::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return touchesBar(touch);
}

void ChooseUserNode::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!touchesBar(touch)) {
        return;
    }
    // Carries the rank and the wanted state, which is the reverse of the present one: tapping the
    // open rank 3 sends 3 and false. refreshList reads the entries by position, so their order is
    // fixed.
    engine::Array* toggle = engine::Array::create();
    toggle->addObject(engine::Integer::create(m_group.rank));
    toggle->addObject(engine::Bool::create(!m_memberRows->isVisible()));
    // refreshList gives this extra reference back once it has read the array.
    toggle->retain();
    // The table may be reloaded during this call and this cell given another group, so nothing of
    // the cell is used after it.
    bus()->postNotification(UserChooseWindow::kToggleNotice, toggle);
}

// --- the chosen ids ------------------------------------------------------------------------------------------------

bool UserChooseWindow::isInChooseList(const std::string& uid)
{
    return std::find(userList.begin(), userList.end(), uid) != userList.end();
}

bool UserChooseWindow::addToChooseUsers(const std::string& uid)
{
    // With a limit of 3, three ids pass; the fourth gets the message and false, and the list stays
    // as it was.
    if (m_maxCount > 0 && static_cast<int>(userList.size()) >= m_maxCount) {
        YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey(m_dialogLimit), false, nullptr);
        return false;
    }
    userList.push_back(uid);
    return true;
}

void UserChooseWindow::removeFromChooseUsers(const std::string& uid)
{
    const auto found = std::find(userList.begin(), userList.end(), uid);
    // An id that is not in the list is ignored; erasing the end iterator would be undefined
    // behaviour.
    if (found != userList.end()) {
        userList.erase(found);
    }
}

// --- the window ----------------------------------------------------------------------------------------------------

UserChooseWindow::UserChooseWindow()
{
    userList.clear();
    m_maxCount = 0;
    m_dialogLimit.clear();
    // Toggles are listened for during the window's whole life, whereas the member notice is
    // observed only while a request is open.
    bus()->addObserver(this, &UserChooseWindow::refreshList, kToggleNotice);
}

UserChooseWindow::~UserChooseWindow()
{
    userList.clear();
    m_maxCount = 0;
    m_dialogLimit.clear();
    bus()->removeObserver(this, kToggleNotice);
    // Usually gone already, through the answer or onExit. This covers a window that sent its
    // request in init but was never put on stage.
    bus()->removeObserver(this, kMembersNotice);
}

UserChooseWindow* UserChooseWindow::create(USER_SOURCE source, int maxCount, std::string limitKey,
                                           const std::string& chosen)
{
    auto* window = new UserChooseWindow();
    if (!window->init(source, maxCount, std::move(limitKey), chosen)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool UserChooseWindow::init(USER_SOURCE source, int maxCount, std::string limitKey, const std::string& chosen)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_maxCount = maxCount;
    m_dialogLimit = std::move(limitKey);
    m_source = source;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    // The other parts follow the change in the background's height. If it grows from 700 to 900, d
    // is 200: the bottom node moves down by 200, and the panel and the list area each gain 200.
    // This has to happen before generateData, since the table takes its view size from the list
    // area once, on creation.
    if (m_buildBG) {
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        const int d = static_cast<int>(m_buildBG->getContentSize().height - static_cast<float>(before));
        if (m_downNode) {
            m_downNode->setPositionY(m_downNode->getPositionY() - static_cast<float>(d));
        }
        if (m_sprBG) {
            const engine::Size size = m_sprBG->getContentSize();
            m_sprBG->setPreferredSize(engine::Size(size.width, size.height + static_cast<float>(d)));
        }
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setContentSize(engine::Size(size.width, size.height + static_cast<float>(d)));
        }
    }
    setWindowTitleName(RegionalController::shared()->getLangForKey("230025"), "");
    setButtonTitle(m_btnCancel, RegionalController::shared()->getLangForKey("E100016"), 0.9F, 0.75F, false);
    setButtonTitle(m_btnOK, RegionalController::shared()->getLangForKey("E100015"), 0.9F, 0.75F, false);
    if (!chosen.empty()) {
        // Pre-chosen ids bypass the limit. With a limit of 3 and "a,b,c,d", four are chosen, and
        // two must be unticked before another can be added.
        RVUsualMeths::splitStrByTag(chosen, ",", userList);
    }
    generateData();
    return true;
}

void UserChooseWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_infoList", m_infoList);
    bind.member("m_downNode", m_downNode);
    bind.member("m_btnCancel", m_btnCancel);
    bind.member("m_btnOK", m_btnOK);
    bind.handler("onCancelClick", this, &UserChooseWindow::onCancelClick);
    bind.handler("onOKClick", this, &UserChooseWindow::onOKClick);
}

void UserChooseWindow::onEnter()
{
    BasePopWindow::onEnter();
}

void UserChooseWindow::onExit()
{
    // When the window leaves the stage before the answer arrives, it stops listening, so
    // getUnionMember does not build a table for a window that is no longer shown.
    if (m_waiting) {
        bus()->removeObserver(this, kMembersNotice);
        m_waiting = false;
    }
    BasePopWindow::onExit();
}

void UserChooseWindow::generateData()
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Without an alliance nothing is requested and no table is made, so the list area stays empty.
    // refreshList allows for the absent table.
    if (m_source != USER_SOURCE_ALLIANCE || !player.isInUnion()) {
        return;
    }
    // Groups that are already loaded are shown again without another request.
    if (!m_groups.empty()) {
        refreshView();
        return;
    }
    // Registered before the request goes out, so that even an immediate answer finds its receiver.
    bus()->addObserver(this, &UserChooseWindow::getUnionMember, kMembersNotice);
    m_waiting = true;
    DceAllianceOpt request;
    request.set_type(AllianceOp::Members);
    // The id is held as text but sent as a number; text that does not start with a number gives 0.
    request.set_allianceid(static_cast<int32_t>(std::strtol(player.getAllianceId().c_str(), nullptr, 10)));
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    addLoadingAni();
}

void UserChooseWindow::getUnionMember(engine::Ref* object)
{
    // One request takes one answer: with the observer gone, a later notice of the same name cannot
    // rebuild the groups. The spinner is removed before the error check, so a failed request does
    // not leave it on screen.
    bus()->removeObserver(this, kMembersNotice);
    m_waiting = false;
    removeLoadingAni();
    const engine::Dictionary* answer = RVUsualMeths::dynamciCaseDict(object);
    // On an error the groups stay as they were, and the table is neither made nor reloaded.
    if (dict_read::has(answer, "errorcode")) {
        return;
    }
    m_groups.clear();
    // The groups must exist before the members are read, because a member is put only into a group
    // already in the map. Without "rankName" there are no groups and the list comes out empty; a
    // single absent title is replaced by its default text.
    if (const auto* titles = answer->objectAs<engine::Dictionary>("rankName")) {
        for (int rank = kRanks; rank >= 1; --rank) {
            ChooseUserNodeItem group;
            group.rank = rank;
            const std::string key = std::to_string(rank);
            group.title = dict_read::has(titles, key)
                              ? dict_read::text(titles, key)
                              : RegionalController::shared()->getLangForKey(kDefaultTitles[rank - 1]);
            m_groups[rank] = group;
        }
    }
    const auto* list = answer->objectAs<engine::Array>("list");
    if (list) {
        const PlayerDataInfo& player = WorldData::shared()->playerInfo;
        for (engine::Ref* entry : *list) {
            const engine::Dictionary* member = RVUsualMeths::dynamciCaseDict(entry);
            const std::string uid = dict_read::text(member, "uid");
            // The player's own entry is left out, so players cannot choose themselves.
            if (uid == player.uid) {
                continue;
            }
            const std::string pic = dict_read::text(member, "pic");
            UnionInfoMember record;
            record.setRank(dict_read::integer(member, "rank"));
            record.setName(dict_read::text(member, "name"));
            record.setUid(uid);
            record.setKills(dict_read::integer(member, "kills"));
            record.setOffLineTime(dict_read::integer(member, "offLineTime"));
            record.setPointId(dict_read::integer(member, "pointId"));
            record.setMainCityLv(dict_read::integer(member, "mainCityLv"));
            record.setPicVer(dict_read::integer(member, "picVer"));
            record.setOnline(dict_read::flag(member, "online"));
            // Casting a double outside the int32 range is undefined, so the value is clamped
            // first: 3,000,000,000 becomes 2,147,483,647.
            const int32_t power =
                static_cast<int32_t>(std::clamp<double>(dict_read::number(member, "power"), INT32_MIN, INT32_MAX));
            record.setPower(power);
            record.setPoints(power);
            record.setAllianceId(player.getAllianceId());
            record.setHead(pic);
            // "g010" becomes "g010_middle.png", while an empty value or "0" takes the stock
            // picture. The rows draw their portrait from the head value instead, which carries no
            // suffix.
            record.setPic(pic.empty() || pic == "0" ? std::string("g044_middle.png") : pic + "_middle.png");
            record.setIsManager(false);
            record.setIsTitle(false);
            // A rank without a group, such as 0 or 6, drops the member silently.
            const auto group = m_groups.find(record.getRank());
            if (group != m_groups.end()) {
                group->second.members.push_back(record);
            }
        }
        m_groupCount = 0;
        // Each group starts open. The count becomes the number of table cells, and turning a cell
        // index into a rank by adding 1 relies on the ranks running from 1 without gaps, as the
        // loop over kRanks creates them.
        for (auto& [rank, group] : m_groups) {
            // Stable, so members equal in online state and power keep the order the server sent.
            std::stable_sort(group.members.begin(), group.members.end(), beforeInGroup);
            group.expanded = true;
            ++m_groupCount;
        }
    }
    refreshView();
}

void UserChooseWindow::refreshView()
{
    // The table is created with the first data and kept; later calls only reload it.
    if (!m_table) {
        m_table = engine::TableView::create(this, m_infoList ? m_infoList->getContentSize() : engine::Size());
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        // Puts index 0 at the bottom, so rank 1 is lowest and rank 5 is on top.
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::BottomUp);
        m_table->setTouchPriority(1);
        m_table->setDelegate(this);
        if (m_infoList) {
            m_infoList->addChild(m_table);
        }
    }
    reloadFromTop();
}

void UserChooseWindow::reloadFromTop()
{
    m_table->reloadData();
    // Every reload opens the list at its top: the rank-5 group under the list area's upper edge.
    const float view = m_table->getViewSize().height;
    const float content = m_table->getContainer()->getContentSize().height;
    // With a view of 600 and a content of 1050 the offset is -450, which brings the content's
    // upper edge to 600. A short content of 300 gives +300, and the edges meet again.
    m_table->setContentOffset(engine::Vec2(0, view - content), false);
}

void UserChooseWindow::refreshList(engine::Ref* object)
{
    if (!object) {
        return;
    }
    int rank = 0;
    if (auto* toggle = dynamic_cast<engine::Array*>(object)) {
        // With fewer than two entries the rank stays 0: the list is reloaded, but no group changes
        // and none is scrolled to.
        if (toggle->count() > 1) {
            auto* rankObject = toggle->objectAt<engine::Integer>(0);
            auto* state = toggle->objectAt<engine::Bool>(1);
            rank = rankObject ? rankObject->getValue() : 0;
            const auto group = m_groups.find(rank);
            if (group != m_groups.end()) {
                group->second.expanded = state ? state->getValue() : false;
            }
        }
        // Balances the retain in ChooseUserNode::onTouchEnded. The rank and state objects belong
        // to the array, so they must be read before this.
        toggle->release();
    }
    if (!m_table) {
        return;
    }
    // The map has to be up to date by now, because the reload takes cell sizes and contents from
    // it.
    reloadFromTop();
    const float areaHeight = m_infoList ? m_infoList->getContentSize().height : 0;
    // The reload jumped to the top, so a list taller than its area is shifted to bring the toggled
    // group to the upper edge. Take five open groups of two members, 210 each, an area of 600, and
    // rank 3 just opened: ranks 5 and 4 make 420, the offset goes from -450 to -30, and the
    // group's top at 630 appears at 600.
    if (m_table->getContainer()->getContentSize().height > areaHeight) {
        float above = 0;
        if (rank > 0) {
            for (const auto& [groupRank, group] : m_groups) {
                if (groupRank > rank) {
                    above += tableCellSizeForIndex(m_table, static_cast<unsigned>(groupRank - 1)).height;
                }
            }
        }
        const engine::Vec2 offset = m_table->getContentOffset();
        m_table->setContentOffset(engine::Vec2(0, offset.y + above), false);
    }
}

engine::Size UserChooseWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kMemberHeight};
}

engine::Size UserChooseWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned index)
{
    if (index >= static_cast<unsigned>(m_groupCount)) {
        return {};
    }
    const auto group = m_groups.find(static_cast<int>(index) + 1);
    float height = kGroupHead;
    // An open group of two members measures 55 + 150 + 5 = 210, a closed one 60.
    // ChooseUserNode::setData places its bar and rows to fit exactly these heights.
    if (group != m_groups.end() && group->second.expanded) {
        height += kMemberHeight * static_cast<float>(group->second.members.size());
    }
    return {kRowWidth, height + kGroupFoot};
}

unsigned UserChooseWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_groupCount);
}

engine::TableViewCell* UserChooseWindow::tableCellAtIndex(engine::TableView* table, unsigned index)
{
    if (index >= static_cast<unsigned>(m_groupCount)) {
        return nullptr;
    }
    const auto found = m_groups.find(static_cast<int>(index) + 1);
    const ChooseUserNodeItem group = found != m_groups.end() ? found->second : ChooseUserNodeItem{};
    // A recycled cell may have shown another rank; setData replaces its title, rows and open state
    // completely. A new cell is made only when none is free.
    if (auto* reused = dynamic_cast<ChooseUserNode*>(table->dequeueCell())) {
        reused->setData(group);
        return reused;
    }
    return ChooseUserNode::create(group, m_infoList);
}

void UserChooseWindow::onOKClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The ids keep the order in which they were chosen, for example "12,7".
    std::string ids;
    for (size_t i = 0; i < userList.size(); ++i) {
        ids += (i == 0 ? "" : ",") + userList[i];
    }
    std::string names;
    bool first = true;
    // The names run from rank 1 upwards and in sorted order within a rank, so the nth name need
    // not belong to the nth id. A pre-chosen id that is not among the loaded members is still sent
    // and counted, but adds no name.
    for (const auto& [rank, group] : m_groups) {
        for (const UnionInfoMember& member : group.members) {
            if (isInChooseList(member.getUid())) {
                names += (first ? "" : ";") + member.getName();
                first = false;
            }
        }
    }
    engine::Array* choice = engine::Array::create();
    choice->addObject(engine::String::create(ids));
    choice->addObject(engine::String::create(names));
    choice->addObject(engine::Integer::create(static_cast<int>(userList.size())));
    choice->retain();
    // Going back may drop the last other reference to the window. Holding one here delays the
    // destructor, which clears the shared choice, until the notice has been posted.
    engine::RefPtr<UserChooseWindow> self(this);
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
    bus()->postNotification(kChosenNotice, choice);
}

void UserChooseWindow::onCancelClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

void UserChooseWindow::addLoadingAni()
{
    showListSpinner(m_loading, m_infoList);
}

void UserChooseWindow::removeLoadingAni(engine::Ref* /*object*/)
{
    hideListSpinner(m_loading);
}
