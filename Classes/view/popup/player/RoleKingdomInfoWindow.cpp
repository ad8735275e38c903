/*
 * Fills a profile window from a player record the caller passes in, then asks the server for
 * fresher data and redraws when the reply arrives. init loads the layout, writes the head labels
 * and portrait, sends the request and builds the first rows from what the record already holds.
 * The three tab handlers set m_tab and go through RefreshContent, which empties the scroll view
 * and lets initPlayerStatus lay out the rows of that tab's page. Messages observed from onEnter
 * redraw the name, portrait or rows while the window is open. The role_view helpers at the top do
 * the measuring, clamping and hit tests.
 */
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/general/ChangePicWindow.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/RoleInfoCells.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"

#include "DceGetUserInfo.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCommonSheets[] = {503, 501};
constexpr int kTouchPriority = 1;
/// The HUD frame of the profile pages.
constexpr int kFrameType = 11;
constexpr float kPortraitWidth = 100;
constexpr float kCustomLargest = 92;
constexpr int kTapLimit = 10;
// Kept as a std::string because pageOfTab returns it by reference; a plain literal would make that
// reference point to a dead temporary.
const std::string kFightPage = "lord";

// A null label is skipped, so callers can pass bound labels without checking that the layout
// supplied them.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// Fetches the record through the current WorldData on each call. The reference points inside that
// object, so it must not outlive it.
PlayerDataInfo& ownPlayer()
{
    return WorldData::shared()->playerInfo;
}

} // namespace

// --- shared by the two profile pages ---------------------------------------------------------------------------------

namespace role_view {

// Measures the caption as it is now, so the caption's text must be set first. With a caption at x
// 100 and 60 wide, the value goes to 165.
void placeValue(RVLabel* caption, RVLabel* value)
{
    if (caption && value) {
        value->setPositionX(caption->getPositionX() + caption->boundingBox().size.width + 5);
    }
}

std::string nameLine(const PlayerDataInfo& player)
{
    return player.isInUnion() ? "(" + player.alliance.abbr + ")" + player.name : player.name;
}

// Call it after the name's text has changed, since everything is derived from the label's measured
// width. A name at x 50 and 120 wide with a 30 wide marker puts the marker at 190 and makes the
// touch area 170 wide. Without a marker its width counts as 0.
void placeName(RVLabel* name, engine::Node* marker, engine::Node* touchArea)
{
    if (!name) {
        return;
    }
    const float width = name->boundingBox().size.width;
    if (marker) {
        marker->setPositionX(name->getPositionX() + width + 20);
    }
    if (touchArea) {
        const float markerWidth = marker ? marker->getContentSize().width : 0;
        touchArea->setContentSize({width + markerWidth + 20, name->getContentSize().height});
    }
}

// Clamping comes before the cast because converting a double outside the int range is undefined. A
// power of 3000000000 becomes 2147483647.
int powerOf(double power)
{
    return static_cast<int>(std::clamp(power, -2147483648.0, 2147483647.0));
}

// The casts drop the fraction, so with a limit of 10 a move of 10.9 points still counts as a tap
// and one of 11 does not. The touch must not be null.
bool isTap(engine::Touch* touch, int limit)
{
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    return std::abs(static_cast<int>(moved.x)) <= limit && std::abs(static_cast<int>(moved.y)) <= limit;
}

// The bounding box is in the parent's coordinates, so the touch is converted into the parent's
// space, not the node's own. A node without a parent or a null touch gives false.
bool holds(const engine::Node* node, engine::Touch* touch)
{
    return node && touch && node->getParent() && node->isVisible() &&
           node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

} // namespace role_view

// --- the window ------------------------------------------------------------------------------------------------------

RoleKingdomInfoWindow::RoleKingdomInfoWindow() = default;
RoleKingdomInfoWindow::~RoleKingdomInfoWindow() = default;

// The strings are the keys by which the layout's nodes and button callbacks are matched to this
// class, so renaming one here needs the same change in the layout.
void RoleKingdomInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_resourceBtn", m_resourceBtn);
    bind.member("m_FightBtn", m_FightBtn);
    bind.member("m_cityBtn", m_cityBtn);
    bind.member("m_head", m_head);
    bind.member("m_picBtn", m_picBtn);
    bind.member("m_picTouchNode", m_picTouchNode);
    bind.member("m_changPicSpr", m_changPicSpr);
    bind.member("m_nameTouchNode", m_nameTouchNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_nameSpr", m_nameSpr);
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_powerTxtValue", m_powerTxtValue);
    bind.member("m_serverTxt", m_serverTxt);
    bind.member("m_serverTxtValue", m_serverTxtValue);
    bind.member("m_levelTxt", m_levelTxt);
    bind.member("m_levelTxtValue", m_levelTxtValue);
    bind.member("m_killTxt", m_killTxt);
    bind.member("m_killTxtValue", m_killTxtValue);
    bind.member("m_userIdLabel", m_userIdLabel);
    bind.member("m_infoBg", m_infoBg);
    bind.handler("onFightClick", this, &RoleKingdomInfoWindow::onFightClickHandler);
    bind.handler("onResClick", this, &RoleKingdomInfoWindow::onResClickHandler);
    bind.handler("onCityClick", this, &RoleKingdomInfoWindow::onCityClickHandler);
}

// Compares user ids, so a separate copy of the lord's record also counts as own. It is false while
// no record is set.
bool RoleKingdomInfoWindow::isOwn() const
{
    return m_player && m_player->uid == ownPlayer().uid;
}

bool RoleKingdomInfoWindow::init(PlayerDataInfo* player, int flag)
{
    if (!BasePopWindow::init() || !player) {
        return false;
    }
    // Compares addresses, not ids: only the record embedded in WorldData depends on that object's
    // lifetime.
    if (player == &ownPlayer()) {
        m_state = WorldData::shared();
    }
    m_player = player;
    m_flag = flag;
    for (const int sheet : kCommonSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The extra window height is cut to whole points, then each node is lowered and heightened by
    // the same amount. For a node placed by its bottom edge the top stays put: y 300 and height
    // 400 with 100 extra become y 200 and height 500.
    const auto extra = static_cast<int>(getWindowExtHeight());
    for (engine::Node* grown : {static_cast<engine::Node*>(m_infoList), static_cast<engine::Node*>(m_infoBg)}) {
        if (!grown) {
            continue;
        }
        grown->setPositionY(grown->getPositionY() - static_cast<float>(extra));
        const engine::Size size = grown->getContentSize();
        grown->setContentSize({size.width, size.height + static_cast<float>(extra)});
    }

    m_tab = kFightTab;
    RVUsualMeths::setButtonLabelStr(m_FightBtn, langText("120032"));
    RVUsualMeths::setButtonLabelStr(m_resourceBtn, langText("121200"));
    RVUsualMeths::setButtonLabelStr(m_cityBtn, langText("121300"));

    // Read after the list node has grown, so that the scroll view covers the added height too.
    const engine::Size listSize = m_infoList ? m_infoList->getContentSize() : engine::Size{640, 400};
    m_scroll = engine::ScrollView::create(listSize, nullptr);
    m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
    if (m_infoList) {
        m_infoList->addChild(m_scroll);
    }
    m_rowHeight = kRowHeight;

    // powerOf can return a negative number, so the shown value is floored at 0.
    const int power = std::max(0, role_view::powerOf(ownPlayer().getAllPower()));
    setTitle();
    setText(m_userIdLabel, isOwn() ? "UID:" + RVUsualMeths::UID4CltShow(WorldData::shared()->gameUid) : "");
    setText(m_serverTxt, langText("120015"));
    setText(m_serverTxtValue, std::to_string(m_player->serverId));
    role_view::placeValue(m_serverTxt, m_serverTxtValue);
    setText(m_powerTxt, langText("120017"));
    setText(m_powerTxtValue, RV_CMD_ITOA(power));
    role_view::placeValue(m_powerTxt, m_powerTxtValue);
    refreshPlayerData();

    // Must exist before showPortrait, which skips a custom picture when m_headImage is null.
    m_headImage = RVUserHImgNode::create();
    showPortrait({1, -1});

    // The labels already show the record's present values; onGetPlayerInfoCallback overwrites them
    // once the reply is in.
    DceGetUserInfo request;
    request.set_userid(m_player->uid);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &RoleKingdomInfoWindow::onGetPlayerInfoCallback, nullptr));
    net->SendMessage(kMessageId<DceGetUserInfo>, request, true);

    RefreshContent();
    EffectStatusControl::getInstance()->request();
    return true;
}

void RoleKingdomInfoWindow::setTitle()
{
    setWindowTitleName(langText(isOwn() ? "200183" : "120014"), "");
}

// Draws the stock icon first and the custom picture after it in the same m_head. The order
// matters, because clearing m_head later would remove the custom one. If no icon sprite can be
// made, the old children stay.
void RoleKingdomInfoWindow::showPortrait(const engine::Vec2& customAt)
{
    engine::Sprite* portrait = RVReloadRes::create_sprite(m_player->getIcon());
    if (portrait && m_head) {
        m_head->removeAllChildren();
        m_head->addChild(portrait);
        portrait->setPosition(0, 0);
        const float width = portrait->getContentSize().width;
        // Guards the division for a sprite without width. An icon 200 wide gets a scale of 0.5.
        if (width > 0) {
            portrait->setScale(kPortraitWidth / width);
        }
    }
    if (m_player->isUserCustomsIcon() && m_headImage && m_head) {
        std::string address = m_player->getCustomsIconUrl();
        m_headImage->initPciHImgUrl2(m_head, address, 1.0F, kCustomLargest, true, customAt);
    }
}

void RoleKingdomInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
    claimTouches(kTouchPriority, false);
    // The third message undoes what onTouchEnded does before opening the portrait chooser: it
    // turns scrolling of the list back on.
    observeUntilExit("msg_change_player_pic", &RoleKingdomInfoWindow::onChangePic);
    observeUntilExit("msg_change_player_NAME", &RoleKingdomInfoWindow::updatePlayerName);
    observeUntilExit("change.pic.remove", &RoleKingdomInfoWindow::enableScroll);
    observeUntilExit("msgEffectData", &RoleKingdomInfoWindow::onEffectData);
    setTitle();
}

void RoleKingdomInfoWindow::onExit()
{
    BasePopWindow::onExit();
}

void RoleKingdomInfoWindow::onFightClickHandler()
{
    m_tab = kFightTab;
    RefreshContent();
}

void RoleKingdomInfoWindow::onResClickHandler()
{
    m_tab = kResourceTab;
    RefreshContent();
}

void RoleKingdomInfoWindow::onCityClickHandler()
{
    m_tab = kCityTab;
    RefreshContent();
}

// Rewrites only the values a server reply may change in the head, and is therefore run by both
// init and the reply callback. Each text is set before placeValue measures it.
void RoleKingdomInfoWindow::refreshPlayerData()
{
    setText(m_levelTxt, langText("120016"));
    setText(m_levelTxtValue, std::to_string(m_player->level));
    role_view::placeValue(m_levelTxt, m_levelTxtValue);
    setText(m_killTxt, langText("120018"));
    setText(m_killTxtValue, RV_CMD_ITOA(m_player->armyKill));
    role_view::placeValue(m_killTxt, m_killTxtValue);
    updatePlayerName();
}

void RoleKingdomInfoWindow::updatePlayerName()
{
    setText(m_nameTxt, role_view::nameLine(*m_player));
    role_view::placeName(m_nameTxt, m_nameSpr, m_nameTouchNode);
}

// Any tab value other than fight or resource maps to the city page, in step with the button choice
// in RefreshContent.
const std::string& RoleKingdomInfoWindow::pageOfTab() const
{
    if (m_tab == kFightTab) {
        return kFightPage;
    }
    return m_tab == kResourceTab ? m_armPage : m_cityPage;
}

// The single way to redraw the list. The container has to be emptied first because
// initPlayerStatus only adds rows; without that, the old tab's rows would stay beneath the new
// ones.
void RoleKingdomInfoWindow::RefreshContent()
{
    if (m_scroll && m_scroll->getContainer()) {
        m_scroll->getContainer()->removeAllChildren();
    }
    const std::pair<engine::ControlButton*, int> tabs[] = {
        {m_FightBtn, kFightTab}, {m_resourceBtn, kResourceTab}, {m_cityBtn, kCityTab}};
    const int shown = m_tab == kFightTab || m_tab == kResourceTab ? m_tab : kCityTab;
    // The shown tab's button is disabled and the other two enabled, so tapping the current tab
    // does not rebuild it.
    for (const auto& [button, tab] : tabs) {
        if (button) {
            button->setEnabled(tab != shown);
        }
    }
    // These sections feed only the table data source methods below; the visible rows are looked up
    // separately in initPlayerStatus.
    m_sections.clear();
    CommanderControl::getInstance()->getCommanderAreaListByPos(pageOfTab(), m_sections);
    initPlayerStatus();
}

unsigned RoleKingdomInfoWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_sections.size());
}

engine::Size RoleKingdomInfoWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return role_stats::sectionCellSize(m_sections, idx);
}

engine::TableViewCell* RoleKingdomInfoWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    return role_stats::sectionCell(table, m_sections, idx, m_player);
}

// Collects the ids listed for the tab's page, in page order, dropping those missing from
// propertyMap or with type 0. A page that is not found gives an empty list, not an error.
void RoleKingdomInfoWindow::initPlayerStatus()
{
    const CommanderControl* commanders = CommanderControl::getInstance();
    std::vector<int> shown;
    if (const auto page = commanders->propertyIdsByPage.find(pageOfTab());
        page != commanders->propertyIdsByPage.end()) {
        for (const int id : page->second) {
            const auto row = commanders->propertyMap.find(id);
            if (row != commanders->propertyMap.end() && row->second.type != 0) {
                shown.push_back(id);
            }
        }
    }
    if (!m_scroll) {
        return;
    }
    const auto n = static_cast<float>(shown.size());
    // One row height more than the rows need, as room around the row centres: 10 rows of 54 give
    // 594.
    const float height = m_rowHeight * (n + 1);
    const float listHeight = m_infoList ? m_infoList->getContentSize().height : 0;
    m_scroll->setContentSize({640, height});
    // Aligns the top of the content with the top of the list. A 400 high list with 594 of content
    // gets -194; with 3 rows, 216 high, it gets 184, so short lists also start at the top.
    m_scroll->setContentOffset({0, listHeight - height}, false);
    for (size_t i = 0; i < shown.size(); ++i) {
        RoleCell* row = RoleCell::create(shown[i], m_player);
        if (!row) {
            continue;
        }
        row->setAnchorPoint({0, 0.5F});
        // Y grows upwards, so the first row gets the largest value. With 10 rows of 54 the centres
        // run from 540 down to 54. A row that could not be created leaves its slot empty.
        row->setPosition(0, (n - static_cast<float>(i)) * m_rowHeight);
        m_scroll->addChild(row);
        row->setBGOpacity(i % 2 == 1);
    }
}

// A null reply, one that is not a Dictionary, or one carrying errorCode leaves the window as init
// filled it. Otherwise the record is updated in place before the labels and rows are read from it
// again.
void RoleKingdomInfoWindow::onGetPlayerInfoCallback(engine::Ref* reply)
{
    const auto* profile = dynamic_cast<const engine::Dictionary*>(reply);
    if (!profile || dict_read::has(profile, "errorCode")) {
        return;
    }
    m_player->updateDataInfo(profile);
    refreshPlayerData();
    RefreshContent();
}

// Rebuilds the rows even when the object is no Dictionary. The head labels are not touched here.
void RoleKingdomInfoWindow::updatePlayerInfo(engine::Ref* object)
{
    if (const auto* profile = dynamic_cast<const engine::Dictionary*>(object)) {
        m_player->updateDataInfo(profile);
    }
    RefreshContent();
}

// Repeats the steps of showPortrait with an offset of {2, -2} where init passes {1, -1}, so a
// change to how the portrait is drawn belongs in both places.
void RoleKingdomInfoWindow::onChangePic()
{
    engine::Sprite* portrait = RVReloadRes::create_sprite(m_player->getIcon());
    if (portrait && m_head) {
        m_head->removeAllChildren();
        m_head->addChild(portrait);
        portrait->setPosition(0, 0);
        const float width = portrait->getContentSize().width;
        if (width > 0) {
            portrait->setScale(kPortraitWidth / width);
        }
    }
    if (m_player->isUserCustomsIcon() && m_headImage && m_head) {
        std::string address = m_player->getCustomsIconUrl();
        m_headImage->initPciHImgUrl2(m_head, address, 1.0F, kCustomLargest, true, {2, -2});
    }
    CommanderControl::getInstance()->dealAddHeadPicId(RVUsualMeths::getPortraitIndexByPic(m_player->pic, false));
}

void RoleKingdomInfoWindow::enableScroll()
{
    if (m_scroll) {
        m_scroll->setTouchEnabled(true);
    }
}

void RoleKingdomInfoWindow::onEffectData()
{
    RefreshContent();
}

// Only the own profile reacts. The name is tested before the portrait, and a drag past the tap
// limit that ends on the name stops there.
void RoleKingdomInfoWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isOwn()) {
        return;
    }
    if (role_view::holds(m_nameTouchNode, touch) || role_view::holds(m_nameSpr, touch)) {
        if (!role_view::isTap(touch, kTapLimit)) {
            return;
        }
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(ChangeNameWindow::kRenameItemText),
                                                        false, true, nullptr);
    }
    if (role_view::holds(m_picTouchNode, touch)) {
        // The list must not scroll beneath the chooser. It stays off until "change.pic.remove"
        // reaches enableScroll, so that message has to be sent when the chooser goes.
        if (m_scroll) {
            m_scroll->setTouchEnabled(false);
        }
        PopupWindowManager::getInstance()->addPopupView(ChangePicWindow::create(), false, true, nullptr);
    }
}
