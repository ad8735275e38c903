/*
 * Shows the settings page as a scrolling grid of icons and runs the action of the one that is
 * tapped. The page fills m_entries from one of two id lists, depending on the game master flag,
 * and gridAtIndex turns a grid position into an id for a SettingsCell. The cell finds its icon and
 * name in kEntries and later switches on the same id when tapped, so an id must agree between the
 * lists, kEntries and dealTouchEvent. The list is filled in init(), before the table is made, and
 * the table is reloaded whenever the page enters the stage, which also starts the clock line.
 */
#include "view/popup/setting/SettingPopUpWindow.h"

#include "view/popup/setting/HowToPlayWindow.h"
#include "view/popup/setting/InnerSettingWindow.h"
#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/LoginServiceWindow.h"
#include "view/popup/setting/MissionReWindow.h"
#include "view/popup/setting/PushSettingWindow.h"
#include "view/popup/setting/ServerChangeWindow.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/activity/CDKeyWindow.h"
#include "view/popup/player/SearchWindow.h"
#include "view/popup/social/ShieldUnlockPopUpWindow.h"
#include "view/popup/social/SocialPopUpWindow.h"
#include "view/popup/social/UnionRankListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/VipControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/online/FormEncoding.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "sdk/SDKManager.h"

#include "BuildSettings.h"

#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTitleKey = "110612";
constexpr const char* kTipsKey = "101220";
constexpr const char* kClockKey = "110613";
constexpr const char* kTile = "tongyong_di.png";
constexpr int kTileColumns = 5;
constexpr float kTileStartY = -500;
constexpr float kListMargin = 60;
constexpr float kClockInterval = 1.0F;
constexpr int kGameMaster = 1;

/// The entries of each list, in ascending order.
constexpr int kNormalEntries[] = {0, 4, 6, 7, 14, 15, 19, 26};
// The order here is the order on the page, because gridAtIndex uses the position in the list
// directly.
constexpr int kExtendedEntries[] = {0, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

/// The language icon: scaled down past this width, and where it sits on the frame.
constexpr float kLanguageIconWidth = 111;
constexpr float kLanguageIconScale = 0.8F;
const engine::Vec2 kLanguageIconAt{62, 56};

/// The leaderboards' refusal below the required level.
constexpr const char* kRankRefusalIcon = "quest_icon_1.png";
constexpr const char* kRankRefusalKey = "110007";

constexpr const char* kLogoutTitleKey = "111013";
constexpr const char* kLogoutTextKey = "111031";
constexpr const char* kOkKey = "E100015";

// The placeholders must stay in step with the arguments in openCustomerService: four strings, then
// three integers. The last field, camp, is sent with no value.
constexpr const char* kCustomerServiceQuery =
    "gameId=%s&playerId=%s&channel=%s&playerName=%s&serverName=%d&vipLevel=%d&playerLevel=%d&camp=";

struct Entry {
    int id;
    // With an empty name setCellData draws nothing in m_iconNode. Entry 19 is empty for that
    // reason, as its picture goes on m_iconBG instead.
    const char* icon;
    /// A language key, or the plain text when `plain` is set.
    const char* name;
    bool plain;
};

/// What each entry shows; the language and community entries fill in their own.
constexpr Entry kEntries[] = {
    {0, "set_zhanghu.png", "111000", false},
    {4, "set_paihangbang.png", "110000", false},
    {5, "", "", true},
    {6, "set_massage.png", "110300", false},
    {7, "set_setting.png", "110601", false},
    {10, "invite_icon.png", "105075", false},
    {11, "search_icon.png", "113907", false},
    {12, "contact-mod.png", "111200", false},
    {13, "fans_event_icon.png", "101264", false},
    {14, "set_pingbi.png", "110700", false},
    {15, "set_libao.png", "101271", false},
    {16, "settingForum_btn.png", "105329", false},
    {17, "icon_clause.png", "4100008", false},
    {18, "", "", true},
    {19, "", "110800", false},
    {20, "", "101204", false},
    {21, "", "111004", false},
    {22, "", "battle", true},
    {23, "", "101216", false},
    {24, "", "ChangeServer", true},
    {25, "set_question.png", "111200", false},
    {26, "set_zhichi.png", "111300", false},
};

// The ids have gaps, so they cannot serve as indexes: id 4 sits at position 1. The result points
// into the constant table and stays valid, or is null for an unknown id.
const Entry* entryOf(unsigned int id)
{
    const auto* found = std::ranges::find_if(kEntries, [id](const Entry& e) { return e.id == static_cast<int>(id); });
    return found == std::end(kEntries) ? nullptr : found;
}

bool isGameMaster()
{
    // Only the exact value 1 counts; another non-zero flag gets the normal list.
    return WorldData::shared()->playerInfo.gmFlag == kGameMaster;
}

/// A web address of the build, which a launch option may replace.
std::string serviceAddress(const char* option, std::string_view fallback)
{
    // Without an application object there are no launch options to read, so the build's own value
    // is used. The community's name goes through here too, not only addresses.
    if (const engine::Application* app = engine::Application::getInstance()) {
        return app->getLaunchOption(option, std::string(fallback));
    }
    return std::string(fallback);
}

PopupWindowManager* popups()
{
    return PopupWindowManager::getInstance();
}

void openPage(BasePopWindow* window)
{
    // A null window is dropped quietly, so the cases in dealTouchEvent can pass the result of
    // create() straight in.
    if (window) {
        popups()->addPopupInView(window, true, false, false);
    }
}

void openDialog(BasePopWindow* window)
{
    if (window) {
        popups()->addPopupView(window, false, true, nullptr);
    }
}

} // namespace

SettingsCell::~SettingsCell() = default;

// --- one entry -----------------------------------------------------------------------------------------------------

SettingsCell* SettingsCell::create(unsigned int entry)
{
    auto* cell = new SettingsCell();
    // The cell is not in the autorelease pool yet, so a failed init() has to delete it here. That
    // also happens when init() turns down a game master's entry, and the caller then gets null.
    if (!cell->init(entry)) {
        delete cell;
        return nullptr;
    }
    // From here on the caller does not own the cell and must retain it, or add it to a parent, to
    // keep it.
    cell->autorelease();
    return cell;
}

bool SettingsCell::init(unsigned int entry)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_HintNode) {
        m_HintNode->setVisible(false);
    }
    // This has to follow loadLayoutFile, because it writes into the nodes that the layout binds.
    setCellData(entry);
    // The game masters' entries from 20 to 25 are no cell at all for anyone else.
    return entry <= 19 || entry >= 26 || isGameMaster();
}

void SettingsCell::bindLayout(LayoutBindings& bind)
{
    // The strings are the names used in the layout, so they have to change together with it. A
    // member may stay null, which is why the other methods test it before use.
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_itemName", m_itemName);
    bind.member("m_HintNode", m_HintNode);
    bind.member("m_iconBG", m_iconBG);
}

void SettingsCell::setCellData(unsigned int entry)
{
    // The id is kept because dealTouchEvent chooses its action by it; a reused cell must therefore
    // get its new id here as well.
    m_entry = entry;
    if (m_iconBG) {
        // The language icon is added to this node and not to m_iconNode, so both must be emptied,
        // or a cell reused after entry 19 would still show a flag.
        m_iconBG->removeAllChildren();
    }
    // A reused cell must not keep the icon of the entry it showed before.
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
    }
    const Entry* shown = entryOf(entry);
    std::string name;
    if (shown) {
        // A name whose text takes a value (the account page shares some) shows it without one.
        name = shown->plain ? std::string(shown->name) : RegionalController::shared()->getLangForKey1(shown->name, "");
    }
    // The community's name and button belong to the build, so they replace the empty strings found
    // in kEntries.
    if (entry == 18) {
        name = serviceAddress("communityName", build_settings::kCommunityName);
    }
    std::string icon = shown ? shown->icon : "";
    if (entry == 18) {
        icon = build_settings::kCommunityButton;
    }
    if (!icon.empty() && m_iconNode) {
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon)) {
            // Turning the forum off greys the picture only; the entry keeps its place in the grid.
            if (entry == 16 && !WorldData::shared()->isForumOn) {
                RVUsualMeths::makeSpriteGray(sprite, true, false);
            }
            m_iconNode->addChild(sprite);
        }
    }
    if (entry == 19) {
        showLanguageIcon();
    }
    if (m_itemName) {
        m_itemName->setString(name);
    }
}

void SettingsCell::showLanguageIcon()
{
    const std::string icon =
        LanguageSettingWindow::getLangIconByType(RegionalController::shared()->getLanguageFileName());
    // The name is tested before the extension is added, since afterwards an empty one would be
    // ".png" and no longer look empty.
    if (icon.empty() || !m_iconBG) {
        return;
    }
    engine::Sprite* sprite = RVReloadRes::create_sprite(icon + ".png");
    if (!sprite) {
        return;
    }
    // The width must exceed the limit to be scaled: 111 stays as it is, while 120 is drawn at 120
    // * 0.8 = 96.
    sprite->setScale(sprite->getContentSize().width > kLanguageIconWidth ? kLanguageIconScale : 1.0F);
    sprite->setPosition(kLanguageIconAt);
    m_iconBG->addChild(sprite);
}

void SettingsCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
        // The flag records that the registration took place, so onExit removes only what was added
        // here. It is cleared there, which lets a cell that enters again register again.
        m_touchRegistered = true;
    }
}

void SettingsCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool SettingsCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The start point is kept for onTouchEnded, which compares it with the end point to tell a tap
    // from a drag.
    m_touchBegan = touch->getLocation();
    return isNodeContainTouch(m_iconBG, touch);
}

void SettingsCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // Both axes must stay within the slack, limit included, so dragging the list does not open an
    // entry. With a slack of 10, a move of (10, 4) would be a tap and one of (11, 0) would not.
    if (std::fabs(end.x - m_touchBegan.x) <= kTapSlack && std::fabs(end.y - m_touchBegan.y) <= kTapSlack) {
        dealTouchEvent();
    }
}

void SettingsCell::dealTouchEvent()
{
    switch (m_entry) {
    case 0:
        // Logging out waits for the player's yes. The callback captures nothing and calls a static
        // method, so it does not depend on this cell still being there when the answer comes.
        YesNoPanel::showPanelWithTitle(langText(kLogoutTitleKey), langText(kLogoutTextKey),
                                       engine::CallFunc::create([] { SettingPopUpWindow::dealLogout(); }),
                                       langText(kOkKey), true);
        break;
    case 4:
        openLeaderboards();
        break;
    case 6:
        openPage(PushSettingWindow::create());
        break;
    case 7:
        openPage(InnerSettingWindow::create());
        break;
    case 11:
        openPage(SearchWindow::create());
        break;
    case 13:
        openPage(SocialPopUpWindow::create());
        break;
    case 14:
        openPage(ShieldUnlockPopUpWindow::create());
        break;
    case 15:
        openDialog(CDKeyWindow::create());
        break;
    case 18:
        // The argument is the community's address, whatever the name of the call suggests.
        RVDevice::updateAppVersion(serviceAddress("communityUrl", build_settings::kCommunityUrl));
        break;
    case 19:
        openPage(LanguageSettingWindow::create());
        break;
    case 21:
        openPage(LoginServiceWindow::create(3));
        break;
    case 23:
        openDialog(HowToPlayWindow::create());
        break;
    case 24:
        openPage(ServerChangeWindow::create());
        break;
    case 25:
        openPage(MissionReWindow::create());
        break;
    case 26:
        openCustomerService();
        break;
    // An id without a case of its own, such as 17, ends here and the tap has no effect.
    default:
        break;
    }
}

void SettingsCell::openLeaderboards()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    const int required = WorldData::shared()->levelConfig.rankingLevel;
    // The required level itself is enough: if 10 is required, level 9 gets the tip with "10" in
    // its text and level 10 opens the list. The button sound plays in both cases.
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() < required) {
        RVUsualMeths::flyTip(kRankRefusalIcon, "",
                             RegionalController::shared()->getLangForKey1(kRankRefusalKey, RV_ITOA(required)), 7, 0,
                             false, 2147483647);
        return;
    }
    openPage(UnionRankListWindow::create());
}

void SettingsCell::openCustomerService()
{
    SDKManager* sdk = SDKManager::getInstance();
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The text values pass through formValue so that a character such as & in a player's name does
    // not split the query. fmt::sprintf accepts string objects for %s, which the C function would
    // not.
    const std::string query =
        fmt::sprintf(kCustomerServiceQuery, online::formValue(sdk->getGameId()), online::formValue(sdk->getUid()),
                     online::formValue(sdk->getChannelName()), online::formValue(player.name), sdk->getRegion(),
                     VipControl::getInstance()->getRealVipLevel(), player.level);
    // The question mark is added here, so an address given by launch option must not bring a query
    // of its own.
    RVDevice::linkURL(serviceAddress("customerServiceUrl", build_settings::kCustomerServiceUrl) + "?" + query);
}

// --- the page ------------------------------------------------------------------------------------------------------

SettingPopUpWindow::~SettingPopUpWindow()
{
    // The message goes out when the page is destroyed, not in onExit, so a page that merely leaves
    // the stage does not send it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_popup_remove",
                                                                                         engine::String::create("5"));
}

bool SettingPopUpWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The sheet is switched on before the layout is read, so its pictures are there for the nodes
    // and cells. The cleanup function below makes the matching call with false; the two must stay
    // paired.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    setShowUItype(kPopupViewType);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // If the layout cannot be loaded, the page takes the size of the whole window instead.
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    // This must come before addTiledBackground, which reads the height of m_bg to know how far to
    // tile.
    changeShowBgHeight(m_bg);
    addTiledBackground();
    if (m_Tips) {
        m_Tips->setString(langText(kTipsKey));
    }
    if (m_listContainer) {
        // The width of the layout is kept and only the height follows the window: a background
        // height of 900 gives a list of 840.
        m_listContainer->setContentSize(
            engine::Size(m_listContainer->getContentSize().width, getWindowBgH() - kListMargin));
    }
    // The ids are in place before the table gets this page as its source, so the count and the
    // entries are ready whenever it asks.
    generateSettingInfo();
    m_table = RVMultiColTableView::create(this, m_listContainer ? m_listContainer->getContentSize() : engine::Size(),
                                          nullptr);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setMultiColTableViewDelegate(this);
    m_table->setTouchPriority(1);
    if (m_listContainer) {
        m_listContainer->addChild(m_table);
    }
    return true;
}

void SettingPopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_Tips", m_Tips);
    bind.member("m_timeText", m_timeText);
    bind.member("m_listContainer", m_listContainer);
}

void SettingPopUpWindow::addTiledBackground()
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kTile);
    if (!frame || !m_bg) {
        return;
    }
    auto* batch = engine::SpriteBatchNode::create(frame->getTexture());
    // This is the step between columns: with a tile 128 wide, the five columns start at 0, 128,
    // 256, 384 and 512.
    const float width = frame->getOriginalSize().width;
    const float height = m_bg->getContentSize().height;
    for (int column = 0; column < kTileColumns; ++column) {
        for (float y = kTileStartY; y < height;) {
            engine::Sprite* tile = RVReloadRes::create_sprite(kTile);
            // A tile without height would leave y where it is and the loop would not end, so the
            // column stops here. A missing sprite ends it too.
            if (!tile || tile->getContentSize().height <= 0) {
                break;
            }
            // With the anchor at its top left corner a tile hangs down from y, so none rises above
            // the background. For a height of 852 and tiles of 100, y runs from -500 to 800.
            tile->setAnchorPoint(engine::Vec2(0, 1));
            tile->setPosition(width * static_cast<float>(column), y);
            batch->addChild(tile);
            y += tile->getContentSize().height;
        }
    }
    m_bg->addChild(batch);
}

void SettingPopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText(kTitleKey), "");
    if (m_table) {
        // Reloading on every entry makes the cells read their names and the language icon afresh.
        // The set of ids stays the same, as it is chosen in init().
        m_table->reloadData();
    }
    // The first call fills the clock at once; without it the line would wait a full interval for
    // its first time.
    onStartTimer();
    schedule(&SettingPopUpWindow::onStartTimer, kClockInterval);
}

void SettingPopUpWindow::onExit()
{
    // This ends the schedule begun in onEnter, so the clock does not run while the page is off the
    // stage.
    unschedule(&SettingPopUpWindow::onStartTimer);
    BasePopWindow::onExit();
}

void SettingPopUpWindow::dealLogout()
{
    SDKManager::getInstance()->logout();
}

void SettingPopUpWindow::generateSettingInfo()
{
    m_entries.clear();
    // The flag is read once per page, so a change to it shows only when a new page is built.
    if (isGameMaster()) {
        m_entries.assign(std::begin(kExtendedEntries), std::end(kExtendedEntries));
    } else {
        m_entries.assign(std::begin(kNormalEntries), std::end(kNormalEntries));
    }
}

void SettingPopUpWindow::onStartTimer(float /*delta*/)
{
    if (m_timeText) {
        // The time is the game world's, turned into the server's date, and not the clock of the
        // device.
        m_timeText->setString(langText(kClockKey) + " " +
                              RVUsualMeths::timeStampToServerLocalDate(WorldData::shared()->getWorldTime()));
    }
}

engine::Size SettingPopUpWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned SettingPopUpWindow::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    // In this table a cell is a whole row and a grid is one entry in it, so this is the number of
    // columns.
    return kColumns;
}

unsigned SettingPopUpWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // Rounds up so that a partly filled last row still counts. With 4 columns, 8 entries give 11 /
    // 4 = 2 rows and 22 entries give 25 / 4 = 6.
    return static_cast<unsigned>((m_entries.size() + kColumns - 1) / kColumns);
}

engine::TableViewCell* SettingPopUpWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The last row may have more places than entries are left, and null leaves those blank. With
    // 22 entries in 4 columns these are the indexes 22 and 23.
    if (index >= m_entries.size()) {
        return nullptr;
    }
    const auto entry = static_cast<unsigned int>(m_entries[index]);
    // A reused cell skips init() and with it the game master test. That is fine because m_entries
    // holds those ids only if the player was a game master when the list was made. With nothing to
    // reuse, the cast gives null and a new cell is created.
    if (auto* reused = dynamic_cast<SettingsCell*>(table->dequeueGrid())) {
        reused->setCellData(entry);
        return reused;
    }
    return SettingsCell::create(entry);
}
