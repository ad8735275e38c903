/*
 * Fills a popup with the player's bookmarks and handles the touches on its rows. WorldNewManager's
 * favourites map is the source: sortFavoriteList copies it by age, generateData turns the copy
 * into an ordered key list, and the table callbacks walk those keys while reading the live map
 * through the current tab. The sorting has to come before the grouping, and both before the table
 * reloads; updateList runs that chain again after a notification or a tab change. A row works on
 * its own copy of one bookmark and leads to the tile, the edit window or a delete request to the
 * server.
 */
#include "scene/world/FavoriteList.h"

#include "scene/world/AddFavoritePosWindow.h"
#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kListLayout = "CollectionListWindow";
constexpr const char* kCellLayout = "CollectionItem";
// These two notifications lead to updateList, so the strings must equal what the posters send,
// letter for letter.
constexpr const char* kFavouriteAdded = "world_favo_add";
constexpr const char* kFavouriteDeleted = "WorldFavoDelSuccess";
constexpr const char* kResetPosition = "world_favo_reset_position";
constexpr const char* kNewBadge = "new.png";
// Put into the sheet pattern in init, giving "Zpv_Common/Zpv_Common_503.plist".
constexpr int kListSheet = 503;
/// The page type the HUD takes while the list shows.
constexpr int kHudPageType = 11;
/// The grey side pieces sit this far below the top of the screen.
constexpr float kGreyPiecesFromTop = 85;
/// The badge's distance from the row's right edge.
constexpr float kBadgeInset = 13;

// Parallel to tabs(): entry i labels button i, whose tag i is also the FAVORITE_TYPE it filters
// by. Reordering one means reordering the others.
constexpr const char* kTabTextKeys[] = {"200008", "200004", "200005", "200006"};

// Does nothing without a HUD, and tests the background and the label separately because either may
// be missing.
void showFavouriteButton(bool shown)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        if (hud->m_faveBG) {
            hud->m_faveBG->setVisible(shown);
        }
        if (hud->m_worldColectBtnLabel) {
            hud->m_worldColectBtnLabel->setVisible(shown);
        }
    }
}

} // namespace

// --- the list --------------------------------------------------------------------------------------------------------

FavoriteList::FavoriteList() = default;
// Defined here, where the widget classes that the header only forward-declares are complete.
FavoriteList::~FavoriteList() = default;

// Prepares the data before the table exists, because the table asks for its rows as soon as it is
// reloaded. Fails if the base window or the layout fails; a single missing widget is mostly
// tolerated by the null checks.
bool FavoriteList::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setWindowTitleName(langText("200007"), "");
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kListSheet);
    if (!loadLayoutFile(kListLayout, this, this)) {
        return false;
    }
    m_cellSize = kCellSize;
    m_currentTab = FAVORITE_ALL;
    // The window opens on FAVORITE_ALL, which is the first button's tab, and the active tab's
    // button is the disabled one.
    if (m_button1) {
        m_button1->setEnabled(false);
    }
    sortFavoriteList();
    generateData();

    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // The list area must grow before the table is created below, since the table takes its view
    // size from this node.
    if (m_subNode) {
        const engine::Size size = m_subNode->getContentSize();
        m_subNode->setContentSize({size.width, size.height + getWindowExtHeight()});
    }
    for (engine::Sprite* piece : {Spr_grey_BG_R.getObject(), Spr_grey_BG_L.getObject()}) {
        if (piece) {
            piece->setPositionY(screen.height - kGreyPiecesFromTop);
        }
    }
    const auto buttons = tabs();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        RVUsualMeths::setButtonLabelStr(buttons[i], langText(kTabTextKeys[i]));
    }
    // Tests the key list because m_rowCount is not counted yet. On the opening tab nothing is
    // filtered, so an empty key list means an empty page.
    if (m_noFavoTxt) {
        m_noFavoTxt->setString(langText("200278"));
        m_noFavoTxt->setVisible(m_keyList.empty());
    }
    if (m_subNode) {
        m_tableView = engine::TableView::create(this, m_subNode->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_subNode->addChild(m_tableView);
        m_tableView->reloadData();
    }
    // The tags are what onClickButtonTab reads as the chosen tab, so they must follow the order of
    // tabs().
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            buttons[i]->setZoomOnTouchDown(false);
            buttons[i]->setTag(static_cast<int>(i));
        }
    }
    return true;
}

// The strings are the names used inside the layout file. A string changed here without the layout
// leaves its member unbound or its handler unconnected.
void FavoriteList::bindLayout(LayoutBindings& bind)
{
    bind.member("m_subNode", m_subNode);
    bind.member("m_subNodeBg", m_subNodeBg);
    bind.member("Spr_grey_BG_L", Spr_grey_BG_L);
    bind.member("Spr_grey_BG_R", Spr_grey_BG_R);
    bind.member("m_button1", m_button1);
    bind.member("m_button2", m_button2);
    bind.member("m_button3", m_button3);
    bind.member("m_button4", m_button4);
    bind.member("m_noFavoTxt", m_noFavoTxt);
    bind.handler("onClickButtonTab", this, &FavoriteList::onClickButtonTab);
}

// The position in the array is the tab number. Entries are null for buttons the layout did not
// bind.
std::array<engine::ControlButton*, 4> FavoriteList::tabs() const
{
    return {m_button1.getObject(), m_button2.getObject(), m_button3.getObject(), m_button4.getObject()};
}

void FavoriteList::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPageType);
    }
    // Additions and deletions are not applied to the rows directly: the whole list is rebuilt from
    // the map when either notice arrives.
    observeUntilExit(kFavouriteAdded, &FavoriteList::updateList);
    observeUntilExit(kFavouriteDeleted, &FavoriteList::updateList);
}

void FavoriteList::onExit()
{
    BasePopWindow::onExit();
    // Everything listed once counts as seen, shown or not.
    for (auto& [key, favourite] : WorldNewManager::getInstance()->favourites) {
        favourite.unseen = false;
    }
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setFavorIconVisible(false);
    }
}

// Strictly greater, as std::sort requires: two bookmarks of the same time must not each come
// before the other. Their relative order is then unspecified.
bool FavoriteList::cmp(const Entry& a, const Entry& b)
{
    return a.second.createTime > b.second.createTime;
}

// Works on copies because a map keeps its own key order and cannot be sorted by time. The
// assignment replaces the former contents, so repeated calls do not pile up.
void FavoriteList::sortFavoriteList()
{
    m_sortedFavorites.assign(WorldNewManager::getInstance()->favourites.begin(),
                             WorldNewManager::getInstance()->favourites.end());
    std::sort(m_sortedFavorites.begin(), m_sortedFavorites.end(), &FavoriteList::cmp);
}

// Splits the sorted bookmarks into unseen, those of the viewed server and the rest, keeping the
// time order inside each group. It relies on sortFavoriteList having run on the current map.
void FavoriteList::generateData()
{
    const int32_t shownServer = WorldData::shared()->playerInfo.viewServerId;
    std::vector<double> unseen;
    std::vector<double> shown;
    std::vector<double> others;
    for (const auto& [key, favourite] : m_sortedFavorites) {
        // Unseen is tested first, so a new bookmark on the viewed server lands in the unseen group
        // and is not listed twice.
        if (favourite.unseen) {
            unseen.push_back(key);
        } else if (favourite.server == shownServer) {
            shown.push_back(key);
        } else {
            others.push_back(key);
        }
    }
    // With unseen A (time 30) and B (20), C on the viewed server and D elsewhere, the joined list
    // is A, B, C, D, and the reversal below makes it D, C, B, A.
    m_keyList = std::move(unseen);
    m_keyList.insert(m_keyList.end(), shown.begin(), shown.end());
    m_keyList.insert(m_keyList.end(), others.begin(), others.end());
    // Newest first within each group, read from the bottom: the newest new bookmark is the last row.
    std::reverse(m_keyList.begin(), m_keyList.end());
}

void FavoriteList::updateList(engine::Ref* /*sender*/)
{
    m_rowCount = 0;
    sortFavoriteList();
    generateData();
    // The reload is expected to call numberOfCellsInTableView, which sets m_rowCount as a side
    // effect. Without a table the count is made directly, so that the empty-list text below is
    // still right.
    if (m_tableView) {
        m_tableView->reloadData();
    } else {
        numberOfCellsInTableView(nullptr);
    }
    // Uses the filtered count and not m_keyList, so the text also shows on a tab without bookmarks
    // while other tabs have some.
    if (m_noFavoTxt) {
        m_noFavoTxt->setVisible(m_rowCount <= 0);
    }
}

void FavoriteList::onDeleteCallback(engine::Ref* sender)
{
    updateList(sender);
}

// Disables the pressed tab and enables the others, then rebuilds the rows only if the tab really
// changed. A sender that is not a ControlButton is ignored.
void FavoriteList::onClickButtonTab(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    auto* pressed = dynamic_cast<engine::ControlButton*>(sender);
    if (!pressed) {
        return;
    }
    const int tab = pressed->getTag();
    for (engine::ControlButton* button : tabs()) {
        if (button) {
            button->setEnabled(button->getTag() != tab);
        }
    }
    if (tab != m_currentTab) {
        m_currentTab = tab;
        updateList();
    }
}

// The removal may release this window, so what follows it is a free function that touches no
// member.
void FavoriteList::closeThis()
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    showFavouriteButton(true);
}

// Counts in the live map with the same filter as tableCellAtIndex; the two conditions must stay
// alike, or the table asks for rows that cannot be found. With kinds 1, 2, 2 and tab 2 the answer
// is 2.
unsigned FavoriteList::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    const auto& favourites = WorldNewManager::getInstance()->favourites;
    if (m_currentTab == FAVORITE_ALL) {
        m_rowCount = static_cast<int>(favourites.size());
    } else {
        m_rowCount = static_cast<int>(std::count_if(favourites.begin(), favourites.end(), [this](const auto& entry) {
            return entry.second.type == m_currentTab;
        }));
    }
    return static_cast<unsigned>(m_rowCount);
}

// Finds the idx-th key that passes the tab filter by scanning from the start, and builds a new row
// for it. For keys of kinds 1, 2, 2 on tab 2, idx 1 skips the first key, counts down from 1 to 0
// on the second and returns the third.
engine::TableViewCell* FavoriteList::tableCellAtIndex(engine::TableView* /*table*/, unsigned idx)
{
    const auto& favourites = WorldNewManager::getInstance()->favourites;
    unsigned remaining = idx;
    for (const double key : m_keyList) {
        const auto found = favourites.find(key);
        // A key can outlive its bookmark when the map shrinks before the next rebuild; such keys
        // are passed over without using up an index.
        if (found == favourites.end()) {
            continue;
        }
        if (m_currentTab != FAVORITE_ALL && found->second.type != m_currentTab) {
            continue;
        }
        if (remaining == 0) {
            return FavoriteListCell::create(found->second, this);
        }
        --remaining;
    }
    // Reached when fewer than idx + 1 listed bookmarks match the tab.
    return nullptr;
}

engine::Size FavoriteList::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    return m_cellSize;
}

engine::Size FavoriteList::cellSizeForTable(engine::TableView* /*table*/)
{
    return m_cellSize;
}

// --- a row -----------------------------------------------------------------------------------------------------------

FavoriteListCell::FavoriteListCell() = default;
FavoriteListCell::~FavoriteListCell() = default;

// FAVORITE_LIKE has no case of its own: it shares the default with unknown values.
const char* FavoriteListCell::iconOfKind(int32_t kind)
{
    switch (kind) {
    case FAVORITE_FRIEND:
        return "world_shoucang_friend.png";
    case FAVORITE_ATTACK:
        return "world_shoucang_attack.png";
    default:
        return "world_shoucang_zuiai.png";
    }
}

// Copies the bookmark, so the row stays valid if the map entry is changed or erased. Returning
// false for a missing layout makes the creation of the row fail.
bool FavoriteListCell::init(const FavoriteInfo& favourite, FavoriteList* list)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_favorite = favourite;
    m_list = list;
    m_gridIndex = WorldNewManager::getCityIndexByCityPos(favourite.position);
    const engine::Size cell = FavoriteList::kCellSize;
    engine::Node* root = loadLayoutFile(kCellLayout, this, this);
    if (!root) {
        return false;
    }
    // Puts the layout's origin at the middle of the row's top edge, (320, 190) for the 640 by 190
    // cell.
    root->setPosition(cell.width / 2, cell.height);
    setContentSize(cell);
    if (m_position) {
        // The coordinates are cut to whole tile numbers before they are put into the text.
        m_position->setString(RegionalController::shared()->getLangForKey3(
            "200204", RV_ITOA_S(favourite.server), RV_ITOA_S(static_cast<int>(favourite.position.x)),
            RV_ITOA_S(static_cast<int>(favourite.position.y))));
    }
    if (m_name) {
        m_name->setString(favourite.name);
    }
    if (m_icon) {
        m_icon->setSpriteFrame(RVReloadRes::load_resource(iconOfKind(favourite.type)));
    }
    if (favourite.unseen) {
        engine::Sprite* badge = RVReloadRes::create_sprite(kNewBadge);
        // The inset counts from the touch area when the layout has one, otherwise from the cell:
        // 640 - 13 = 627. The height places the badge half its own height below the row's top.
        const float width = m_touchNode ? m_touchNode->getContentSize().width : cell.width;
        badge->setPosition(width - kBadgeInset, cell.height - badge->getContentSize().height / 2);
        addChild(badge);
        showFavouriteButton(false);
    }
    return true;
}

void FavoriteListCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_icon", m_icon);
    bind.member("m_position", m_position);
    bind.member("m_name", m_name);
    bind.member("m_gotoButtonNode", m_gotoButtonNode);
    bind.handler("onDeleteClick", this, &FavoriteListCell::onDeleteClick);
    bind.handler("onEditClick", this, &FavoriteListCell::onEditClick);
}

// Starts listening for the reset notice and for touches; onExit undoes both before the base class
// leaves, so a row off the stage gets neither.
void FavoriteListCell::onEnter()
{
    engine::TableViewCell::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &FavoriteListCell::updateListCellPosition, kResetPosition);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void FavoriteListCell::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kResetPosition);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

// Tests in the touch node's own space, so the result holds wherever the table has scrolled the
// row. Without a touch node no tap is accepted.
bool FavoriteListCell::touchInside(engine::Touch* touch) const
{
    if (!m_touchNode) {
        return false;
    }
    const engine::Vec2 local = m_touchNode->convertToNodeSpace(touch->getLocation());
    const engine::Size size = m_touchNode->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

// Refusing the touch here keeps it from ending in onTouchEnded, so a finger that lands while the
// list is being dragged does not open a tile.
bool FavoriteListCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_list && m_list->getTableView() && m_list->getTableView()->isDragging()) {
        return false;
    }
    return touchInside(touch);
}

// Nothing to track: onTouchEnded compares the end point with the start point the touch itself
// remembers.
void FavoriteListCell::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void FavoriteListCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Done before the tap is judged, because a tap closes the list.
    if (m_list && m_list->getTableView()) {
        m_list->getTableView()->setTouchEnabled(true);
    }
    // This is the straight distance, not the path. A move of 6 across and 8 down gives exactly 10
    // and is no longer a tap, while a finger that wanders and comes back still is one.
    const float travelled = touch->getLocation().distance(touch->getStartLocation());
    if (travelled < kTapDistance && touchInside(touch)) {
        onGotoFavoriteTile();
    }
}

void FavoriteListCell::onGotoFavoriteTile()
{
    // Closing the list releases this row: keep what the jump needs.
    const engine::RefPtr<FavoriteListCell> self(this);
    const engine::Vec2 point = m_favorite.position;
    const int32_t server = m_favorite.server;
    if (m_list) {
        m_list->closeThis();
    }
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->gotoTilePtInPlat(point, server, false);
    }
    // Runs with or without a world scene. The point is stored first because the call that shows
    // the window takes none.
    SceneNewManager::getInstance()->setPopupSmallWindow(point, true);
    SceneNewManager::getInstance()->showPopupSmallWindow();
}

void FavoriteListCell::onEditClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    onEditFavorite();
}

void FavoriteListCell::onDeleteClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    onDeleteFavorite();
}

// Passes on the row's copied values and changes nothing itself. Without a world scene there is
// nothing to hold the panel, so the click has no effect.
void FavoriteListCell::onEditFavorite()
{
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (!scene) {
        return;
    }
    scene->addWindowPanel(AddFavoritePosWindow::create(m_gridIndex, m_favorite.name, m_favorite.type, true));
}

void FavoriteListCell::onDeleteFavorite()
{
    // The answer may come after the list has been rebuilt: hold the bookmark, not the row.
    const uint32_t grid = m_gridIndex;
    const int32_t server = m_favorite.server;
    YesNoPanel::showPanel(
        langText("200012"),
        [grid, server] {
            DceWorldOpt request;
            request.set_type(WorldOp::DeleteFavorite);
            request.set_serverid(server);
            request.mutable_fpoint()->set_gridid(static_cast<int32_t>(grid));
            NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
        },
        0);
}

// Brings the button node back to its starting x when the reset notice arrives.
void FavoriteListCell::updateListCellPosition(engine::Ref* /*sender*/)
{
    if (m_gotoButtonNode) {
        m_gotoButtonNode->setPositionX(0);
    }
}
