/*
 * Shows a ranking of players for one kind of score, as a popup with a vertical table. The window
 * asks the server for the list when it is set up; the PLAYER_RANK notice later makes it copy the
 * entries out of WorldData and reload the table. Titles, headings and request types come from one
 * table of kinds, so window and rows depend on the same kind number. Rows are reused while
 * scrolling, so setData has to bring every part of a row up to date. The ranking functions do the
 * page layout and the display of places.
 */
#include "view/popup/alliance/PlayerRankListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/player/RoleInfoWindow.h"

#include "DceSimpleRank.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <fmt/printf.h>

namespace ranking {

constexpr int kHighestShownPlace = 1000;

// Takes a place counted from 1, unlike decoratePlace: 1000 reads "1000", while 1001 and 0 both
// read "1000+".
std::string placeText(int place)
{
    return place > kHighestShownPlace || place < 1 ? std::string("1000+") : std::to_string(place);
}

// Takes a place counted from 0. Place 0 shows the first background and medal; place 3 shows the
// number 4 instead.
void decoratePlace(int place, engine::Node* const (&backgrounds)[3], engine::Node* const (&medals)[3], RVLabel* number)
{
    // Everything is hidden first, since a reused row may still show the medal or number of its
    // former place.
    for (int i = 0; i < 3; ++i) {
        if (backgrounds[i]) {
            backgrounds[i]->setVisible(false);
        }
        if (medals[i]) {
            medals[i]->setVisible(false);
        }
    }
    if (number) {
        number->setVisible(false);
    }
    if (place >= 0 && place < 3) {
        if (backgrounds[place]) {
            backgrounds[place]->setVisible(true);
        }
        if (medals[place]) {
            medals[place]->setVisible(true);
        }
    } else if (number) {
        number->setVisible(true);
        number->setString(std::to_string(place + 1));
    }
}

// Stretches the page by the extra height, sets its fixed texts and puts a table into the list
// node. Parts that are null are skipped, but without infoList there is no table and the result is
// null, which the caller has to check.
engine::TableView* layOutPage(const PageParts& parts, float extra, engine::TableViewDataSource* source,
                              int touchPriority)
{
    static const engine::Rect kScrollInsets{24, 26, 10, 10};
    if (parts.infoList) {
        const engine::Size size = parts.infoList->getContentSize();
        // The list is lowered by as much as it grows: at y 300 with height 500, an extra 100 gives
        // y 200 and height 600.
        parts.infoList->setPositionY(parts.infoList->getPositionY() - extra);
        parts.infoList->setContentSize({size.width, size.height + extra});
    }
    if (parts.scrollBg) {
        const engine::Size size = parts.scrollBg->getContentSize();
        parts.scrollBg->setCapInsets(kScrollInsets);
        parts.scrollBg->setPreferredSize({size.width, size.height + extra});
    }
    if (parts.bgNode) {
        const engine::Size size = parts.bgNode->getContentSize();
        parts.bgNode->setContentSize({size.width, size.height + extra});
        // The background's sides are cut to whole units, so a width of 640.5 becomes 640.
        RVUsualMeths::addWindowBg(parts.bgNode, "tongyong_di.png", false, engine::Vec2(),
                                  static_cast<float>(static_cast<int>(size.width)),
                                  static_cast<float>(static_cast<int>(size.height + extra)));
    }
    if (parts.title) {
        parts.title->setString(langText("110012"));
    }
    if (parts.ownPlaceTitle) {
        parts.ownPlaceTitle->setString(RegionalController::shared()->getLangForKey1("110003", ""));
    }
    if (parts.freshTitle) {
        parts.freshTitle->setVisible(false);
    }
    if (!parts.infoList) {
        return nullptr;
    }
    // Created after the list node has been stretched, so that the table's view includes the extra
    // height.
    engine::TableView* table = engine::TableView::create(source, parts.infoList->getContentSize());
    table->setDirection(engine::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setTouchPriority(touchPriority);
    parts.infoList->addChild(table);
    return table;
}

} // namespace ranking

namespace {

// onEnter and onExit must use the same notice name, or the observer would stay registered.
constexpr const char* kRankNotice = "PLAYER_RANK";
constexpr int kSheet = 510;

// Ties a kind to the type sent in the request, to the two language keys of the window title and to
// the key of the value column's heading. A new kind needs a row here and a case in
// PlayerRankListCell::valueText.
struct KindRow {
    int kind;
    int requestType;
    const char* titleKeys[2];
    const char* headingKey;
};
constexpr KindRow kKinds[] = {
    {PlayerRankListWindow::kPower, 2, {"110001", "110009"}, "220149"},
    {PlayerRankListWindow::kKills, 3, {"110001", "110008"}, "110006"},
    {PlayerRankListWindow::kBuilding, 4, {"110001", "110010"}, "200098"},
    {PlayerRankListWindow::kLevel, 5, {"110001", "110011"}, "200098"},
    {PlayerRankListWindow::kStages, 6, {"220479", "110000"}, "300055"},
};

// Null for a kind without a row. The callers check for it and then leave out the request, the
// title or the value.
const KindRow* rowOf(int kind)
{
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// --- a row -----------------------------------------------------------------------------------------------------------

PlayerRankListCell::PlayerRankListCell() = default;
PlayerRankListCell::~PlayerRankListCell() = default;

void PlayerRankListCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_text1", m_text1);
    bind.member("m_numText", m_numText);
    bind.member("m_text3", m_text3);
    bind.member("m_text2", m_text2);
    bind.member("m_numspr2", m_numspr2);
    bind.member("m_numspr1", m_numspr1);
    bind.member("m_sprBGNode1", m_sprBGNode1);
    bind.member("m_numspr3", m_numspr3);
    bind.member("m_sprBGNode3", m_sprBGNode3);
    bind.member("m_sprBGNode2", m_sprBGNode2);
    bind.member("m_headNode", m_headNode);
    bind.member("m_sprBGNode4", m_sprBGNode4);
    bind.member("m_hintBGNode", m_hintBGNode);
}

bool PlayerRankListCell::init(PlayerRankDataInfo* entry, int place, int kind)
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    // Created before setData, which uses it for a picture loaded from an address.
    m_portrait = RVUserHImgNode::create();
    setData(entry, place, kind);
    return true;
}

// The row listens for touches only while it is on the stage; onExit takes the registration back.
void PlayerRankListCell::onEnter()
{
    TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void PlayerRankListCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    TableViewCell::onExit();
}

// Gives the chapter's name, the stage reached and the number of stages in the chapter. A chapter
// running from stage 11 to 20 has 20 - 11 + 1 = 10 stages, so a player at 4 reads "name 4/10".
std::string PlayerRankListCell::stageText(const PlayerRankDataInfo& entry)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("stageline");
    const auto rows = static_cast<uint32_t>(table ? table->count() : 0);
    // A chapter beyond the table falls back to its last one: with 20 rows, 25 becomes 20. The
    // unsigned cast turns a negative chapter into a huge number, which ends at the last row as
    // well.
    const uint32_t chapter = std::min(static_cast<uint32_t>(entry.bigStage), rows);
    // A chapter the table lacks reads as an empty row.
    const engine::Dictionary* row =
        RVUsualMeths::dynamciCaseDict(table ? table->objectForKey(std::to_string(chapter)) : nullptr);
    const int stages = dict_read::integer(row, "endStage") - dict_read::integer(row, "startStage") + 1;
    // An empty row names no text: nothing is missing, its name reads empty.
    return fmt::sprintf("%s %d/%d", langTextOrEmpty(dict_read::text(row, "name")), entry.maxSmallStage, stages);
}

// Building and level both read entry.level, so those two kinds differ in their request type and
// title but not here. An unknown kind gives an empty text.
std::string PlayerRankListCell::valueText(const PlayerRankDataInfo& entry, int kind)
{
    switch (kind) {
    case PlayerRankListWindow::kPower:
        return RV_CMD_ITOA_L(static_cast<int32_t>(entry.power));
    case PlayerRankListWindow::kKills:
        return RV_CMD_ITOA_L(static_cast<int32_t>(entry.armyKill));
    case PlayerRankListWindow::kBuilding:
    case PlayerRankListWindow::kLevel:
        return RV_CMD_ITOA_L(entry.level);
    case PlayerRankListWindow::kStages:
        return stageText(entry);
    default:
        return {};
    }
}

// Fills new and reused rows alike. A null entry is stored, which keeps onTouchEnded from acting,
// but the drawn content is not touched.
void PlayerRankListCell::setData(PlayerRankDataInfo* entry, int place, int kind)
{
    m_entry = entry;
    m_place = place;
    m_kind = kind;
    if (!m_entry) {
        return;
    }
    const PlayerRankDataInfo& line = *m_entry;
    if (m_headNode) {
        // Removes the former player's portrait, which would otherwise stay beneath the new one in
        // a reused row.
        m_headNode->removeAllChildrenWithCleanup(true);
        engine::Sprite* picture =
            RVReloadRes::create_sprite(line.pic.empty() ? "guidePlayerIcon.png" : line.pic + ".png");
        picture->setScale(kPortraitScale);
        RVUsualMeths::setSpriteMaxSize(picture, kPortraitSize, false);
        m_headNode->addChild(picture);
        // The local picture is already in m_headNode at this point. m_portrait gets the same node
        // together with an address made from the player's id and picture version.
        if (RVUsualMeths::isUseSystemPic(line.picVer) && m_portrait) {
            std::string address = RVUsualMeths::getSystemPicURL(line.uid, line.picVer);
            m_portrait->initPciHImgUrl2(m_headNode, address, 1.0F, 78.0F, true, engine::Vec2());
        }
    }
    engine::Node* const backgrounds[3] = {m_sprBGNode1, m_sprBGNode2, m_sprBGNode3};
    engine::Node* const medals[3] = {m_numspr1, m_numspr2, m_numspr3};
    // Must come before the handling of the player's own row, because it makes the place's
    // background visible again.
    ranking::decoratePlace(m_place, backgrounds, medals, m_numText);
    const bool own = line.uid == WorldData::shared()->playerInfo.uid;
    if (m_sprBGNode4) {
        m_sprBGNode4->setVisible(own);
    }
    // The player's own row has m_sprBGNode4 as its background, so the backgrounds of the first
    // three places give way. Medals stay: in first place the row still shows m_numspr1.
    if (own) {
        for (engine::Node* background : backgrounds) {
            if (background) {
                background->setVisible(false);
            }
        }
    }
    std::string nameLine = line.name;
    if (m_text2) {
        if (line.allianceName.empty()) {
            m_text2->setString("");
        } else {
            m_text2->setString(RegionalController::shared()->getLangForKey1("200070", line.allianceName));
            // Example: abbreviation "ABC" and name "Max" read "(ABC)Max". The line is completed
            // here, so m_text1 can be set only afterwards.
            nameLine = "(" + line.abbr + ")" + line.name;
        }
    }
    if (m_text3 && rowOf(m_kind)) {
        m_text3->setString(valueText(line, m_kind));
    }
    if (m_text1) {
        m_text1->setString(nameLine);
    }
}

// Claims touches that start on m_hintBGNode and notes where they start, for the tap test in
// onTouchEnded.
bool PlayerRankListCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hintBGNode || !isNodeContainTouch(m_hintBGNode, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void PlayerRankListCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // Movement beyond the slop on either axis counts as scrolling the list, not as a tap.
    if (std::abs(end.y - m_touchStart.y) > ranking::kTapSlop || std::abs(end.x - m_touchStart.x) > ranking::kTapSlop) {
        return;
    }
    if (!m_hintBGNode || !isNodeContainTouch(m_hintBGNode, touch)) {
        return;
    }
    // Only the player's own row opens a window; a tap on another player's row ends here.
    if (!m_entry || m_entry->uid != WorldData::shared()->playerInfo.uid) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(RoleInfoWindow::create(&WorldData::shared()->playerInfo, 1), true,
                                                      false, false);
}

// --- the window ------------------------------------------------------------------------------------------------------

PlayerRankListWindow::PlayerRankListWindow() = default;
PlayerRankListWindow::~PlayerRankListWindow() = default;

void PlayerRankListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_rankTitle", m_rankTitle);
    bind.member("m_infoList", m_infoList);
    bind.member("m_textTitle1", m_textTitle1);
    bind.member("m_rankText", m_rankText);
    bind.member("m_freshTitle", m_freshTitle);
    bind.member("m_textTitle2", m_textTitle2);
    bind.member("m_scrollBgSpr9", m_scrollBgSpr9);
    bind.member("m_bgNode", m_bgNode);
}

// Joins the two title texts with a space; a kind without a row gives an empty title.
std::string PlayerRankListWindow::titleOf(int kind)
{
    const KindRow* row = rowOf(kind);
    return row ? langText(row->titleKeys[0]) + " " + langText(row->titleKeys[1]) : std::string();
}

std::string PlayerRankListWindow::headingOf(int kind)
{
    const KindRow* row = rowOf(kind);
    return row ? langText(row->headingKey) : std::string();
}

// The kind is stored first because the request at the end looks up its type by it. The table
// starts out empty and gets its rows once refreashData runs.
bool PlayerRankListWindow::init(int kind)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_kind = kind;
    setColorShowLayerOpacity(255);
    // Called before the layout is loaded; the cleanup function makes the matching call with false
    // for the same sheet, so the two have to stay a pair.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Cut to whole units: 170.6 becomes 170.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    m_table = ranking::layOutPage({m_infoList, m_scrollBgSpr9, m_bgNode, m_textTitle1, m_rankTitle, m_freshTitle},
                                  extra, this, kTableTouchPriority);
    getRankDataBack();
    return true;
}

// Sends the request and does not handle an answer. The entries arrive through WorldData and are
// picked up in updateInfo.
void PlayerRankListWindow::getRankDataBack()
{
    MainManagerController::getInstance()->showWaitingPanel();
    if (const KindRow* row = rowOf(m_kind)) {
        DceSimpleRank request;
        request.set_type(row->requestType);
        NetManager::getInstance()->SendMessage(kMessageId<DceSimpleRank>, request, true);
    }
}

// The observer is added here and removed in onExit, so the window reacts to the notice only while
// it is on the stage.
void PlayerRankListWindow::onEnter()
{
    BasePopWindow::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &PlayerRankListWindow::refreashData, kRankNotice);
    if (m_textTitle2) {
        m_textTitle2->setString(headingOf(m_kind));
    }
    setWindowTitleName(titleOf(m_kind), "");
    // The window can open without the main HUD, so its instance is checked first.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
}

void PlayerRankListWindow::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRankNotice);
    BasePopWindow::onExit();
}

// The notice's object is not used; updateInfo reads the lists from WorldData.
void PlayerRankListWindow::refreashData(engine::Ref* /*object*/)
{
    updateInfo();
}

// Replaces both entry lists and then reloads the table. They must keep the same length and order,
// since row sizes are checked against m_entriesCopy while the row count and contents come from
// m_entries.
void PlayerRankListWindow::updateInfo()
{
    const RankDataList& lists = WorldData::shared()->rankLists;
    if (m_rankText) {
        // selfRanking counts from 1, as placeText expects, whereas the rows use their index from
        // 0.
        m_rankText->setString(ranking::placeText(lists.selfRanking));
    }
    m_entries.clear();
    m_entriesCopy.clear();
    for (const auto& entry : lists.playerEntries) {
        m_entriesCopy.push_back(entry.getObject());
    }
    for (PlayerRankDataInfo* entry : m_entriesCopy) {
        m_entries.emplace_back(entry);
    }
    if (m_table) {
        // Comes last because reloading makes the table ask for the count, sizes and rows again.
        // Until then the existing rows still refer to the former entries.
        m_table->reloadData();
    }
}

// An index past the end gets an empty size.
engine::Size PlayerRankListWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < m_entriesCopy.size() ? kRowSize : engine::Size();
}

unsigned PlayerRankListWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_entries.size());
}

engine::TableViewCell* PlayerRankListWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_entries.size()) {
        return nullptr;
    }
    PlayerRankDataInfo* entry = m_entries[idx].get();
    // The place is simply the position in the list, so the order of playerEntries decides it:
    // index 0 gets the first medal and index 4 reads "5".
    const int place = static_cast<int>(idx);
    // With no table or no spare cell the cast yields null and a new row is created instead.
    if (auto* row = dynamic_cast<PlayerRankListCell*>(table ? table->dequeueCell("") : nullptr)) {
        row->setData(entry, place, m_kind);
        return row;
    }
    return PlayerRankListCell::create(entry, place, m_kind);
}
