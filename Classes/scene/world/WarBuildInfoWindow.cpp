/*
 * Runs a popup whose three tabs show the state of a war over a tile, its past battles and its
 * former kings. init builds the frame, one table and two record lists, then showTabHandle switches
 * the tab and starts whatever loading it needs. The war tab is filled by refreshWarInfo or by a
 * notice handled in dataCallBack; both set kingState and countdownTarget, which update turns into
 * the running clock. The two record tabs send a request, and the reply handler fills and sorts a
 * list and reloads the table. The table callbacks pick the list by currentTab, so the tab has to
 * be set before any reload.
 */
#include "scene/world/WarBuildInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/FightInfoCell.h"
#include "scene/world/fortress/FightInfo.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The tab buttons get 0 and the window itself 1, so the window's own touch handling ranks
// separately from its buttons.
constexpr int kButtonPriority = 0;
constexpr int kTouchPriority = 1;
const engine::Size kSelectedTab{151, 60};
const engine::Size kOtherTab{151, 47};
const engine::Size kFrameSize{599, 680};
const engine::Rect kFrameInsets{80, 62, 40, 21};
const engine::Rect kScrollInsets{24, 26, 10, 10};
// Battle text is measured at this width and font size to find its row height, so both have to
// agree with the way FightInfoCell lays out the same text.
constexpr float kMeasureWidth = 490;
constexpr float kMeasureFontSize = 20;
constexpr int kPortraitSize = 110;
// Used when the war tab is filled from local data; dataCallBack scales its flag and portrait by
// kCrossScale instead.
constexpr float kFlagScale = 0.2F;
constexpr float kCrossScale = 0.5F;
constexpr float kLoaderSize = 60;
constexpr float kCrownGap = 5;
/// A drag counts as a pull for the next page past this distance, and past this overshoot beyond the list's end.
constexpr float kPullDistance = 30;
constexpr float kPullOvershoot = 20;
// The two states that have a count-down: a running war counts towards its end, a waiting one
// towards its start. State 0 has none.
constexpr int32_t kWarRunning = 3;
constexpr int32_t kWarWaiting = 2;
// The sprite name without its extension; the callers append ".png". It stands in when an alliance
// is named but its icon is not known.
constexpr const char* kDefaultFlag = "Allance_flay";

// The helpers from here to show accept a null node, so callers need not check whether the layout
// supplied the member.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setText(RVLabelTTF* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void clear(engine::Node* node)
{
    if (node) {
        node->removeAllChildren();
    }
}

void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

// Returns null for a missing list or an index past its end, which the table callbacks turn into an
// empty row. The cast is unchecked, so both lists may hold nothing but FightInfo objects.
const FightInfo* recordAt(const engine::Array* list, unsigned idx)
{
    return list && idx < list->count() ? static_cast<const FightInfo*>(list->objectAtIndex(idx)) : nullptr;
}

/// The exchange sort of both lists: whenever a later row's key is larger, the two change places.
template <class Key>
void sortDescending(engine::Array* list, Key key)
{
    if (!list) {
        return;
    }
    // After each pass of i, that place holds the largest key of the rest. Keys 5, 9, 7 become 9,
    // 5, 7 in the first pass and 9, 7, 5 in the second. The comparison is strict, so equal keys
    // are not exchanged with each other.
    for (size_t i = 0; i < list->count(); ++i) {
        for (size_t j = i; j < list->count(); ++j) {
            if (key(static_cast<const FightInfo*>(list->objectAtIndex(i))) <
                key(static_cast<const FightInfo*>(list->objectAtIndex(j)))) {
                list->exchangeObjectAtIndex(i, j);
            }
        }
    }
}

} // namespace

WarBuildInfoWindow::~WarBuildInfoWindow() = default;

// Builds the window for one tile and opens it on the war tab. Returns false only when the base
// window fails; a layout that does not load leaves the size unset and the checks on the members
// below skip what is absent.
bool WarBuildInfoWindow::init(const WorldCityInfo& tile)
{
    cityInfo = tile;
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Pairs with the load just above: the sheet is released through the base window's cleanup, so
    // a change of the sheet index has to reach both calls.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_infoBtn, langText("180006"));
    RVUsualMeths::setButtonLabelStr(m_historyBtn, langText("180011"));
    RVUsualMeths::setButtonLabelStr(m_kingRecordBtn, langText("180012"));
    for (engine::ControlButton* button :
         {m_infoBtn.getObject(), m_historyBtn.getObject(), m_kingRecordBtn.getObject()}) {
        if (button) {
            button->setTouchPriority(kButtonPriority);
        }
    }
    frameBg = RVReloadRes::create_scale_9sprite("wanggong_bg_02.png");
    if (frameBg) {
        frameBg->setAnchorPoint({0.5F, 0.5F});
        frameBg->setCapInsets(kFrameInsets);
        frameBg->setPreferredSize(kFrameSize);
        if (m_outBgNode) {
            m_outBgNode->addChild(frameBg);
        }
    }
    if (m_scrollBg) {
        m_scrollBg->setCapInsets(kScrollInsets);
    }
    // The tab and both lists are set before the table is created, because the table gets this
    // window as its data source and the callbacks read them.
    currentTab = kInfoTab;
    kingState = 0;
    countdownTarget = 0;
    historyRecords = engine::Array::create();
    kingRecords = engine::Array::create();
    // Without a list node the table is still created, with a default size, but is not attached to
    // anything.
    const engine::Size listSize = m_listNode ? m_listNode->getContentSize() : engine::Size{};
    recordTable = engine::TableView::create(this, listSize);
    recordTable->setDirection(engine::ScrollView::Direction::Vertical);
    recordTable->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    recordTable->setTouchPriority(0);
    if (m_listNode) {
        m_listNode->addChild(recordTable);
    }
    // This label is not added to any node; tableCellSizeForIndex sets each battle text on it and
    // reads the height. The width is fixed and the height left at 0, so that long text wraps and
    // the label grows downwards.
    rowMeasureLabel = RVLabelTTF::create("", "", kMeasureFontSize, engine::Size(kMeasureWidth, 0),
                                         engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (rowMeasureLabel) {
        rowMeasureLabel->setDimensions(engine::Size(kMeasureWidth, 0));
        rowMeasureLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
        rowMeasureLabel->setAnchorPoint({0, 1});
    }
    // The page counters and the seen times start over together with the newly created list of
    // kings; otherwise kings already noted would be left out of the empty list.
    seenKingTimes.clear();
    kingTotalPages = 0;
    kingNextPage = 0;
    show(m_kingRecordBtn, true);
    showTabHandle();
    // Away from the player's own server the battle tab is not offered, and the kings button moves
    // to x 0 to take up the space.
    if (!WorldData::shared()->playerInfo.isMySelfServer()) {
        show(m_historyBtn, false);
        if (m_kingRecordBtn) {
            m_kingRecordBtn->setPositionX(0);
        }
    }
    return true;
}

// Ties the names used in the layout file to the members and click methods. The strings are the
// lookup keys, so a name changed in the layout has to be changed here too.
void WarBuildInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_timeTitle", m_timeTitle);
    bind.member("m_occupyTitle", m_occupyTitle);
    bind.member("m_soldierText", m_soldierText);
    bind.member("m_noRecordText", m_noRecordText);
    bind.member("m_allianceName", m_allianceName);
    bind.member("m_occupyName", m_occupyName);
    bind.member("m_historyBtn", m_historyBtn);
    bind.member("m_iconContainer", m_iconContainer);
    bind.member("m_picNode", m_picNode);
    bind.member("m_allianceNode", m_allianceNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_soldierNode", m_soldierNode);
    bind.member("m_historyNode", m_historyNode);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_listNode", m_listNode);
    bind.member("m_kingRecordBtn", m_kingRecordBtn);
    bind.member("m_infoBtn", m_infoBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_scrollBg", m_scrollBg);
    bind.member("m_outBgNode", m_outBgNode);
    bind.member("m_kingdomContainer", m_kingdomContainer);
    bind.member("m_allianceContainer", m_allianceContainer);
    bind.handler("onInfoClick", this, &WarBuildInfoWindow::onClickInfo);
    bind.handler("onHistoryClick", this, &WarBuildInfoWindow::onClickHistory);
    bind.handler("onKingRecordClick", this, &WarBuildInfoWindow::onClickKingRecord);
}

void WarBuildInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Starts the per-frame calls of update that move the clock; onExit stops them again.
    scheduleUpdate();
    observeUntilExit(kCrossDataNotice, &WarBuildInfoWindow::dataCallBack);
    claimTouches(kTouchPriority, true);
}

void WarBuildInfoWindow::onExit()
{
    WorldData::shared()->isLeavingApp = false;
    unscheduleAllSelectors();
    BasePopWindow::onExit();
}

// The selected tab's button is disabled, so a second tap cannot load the same tab again. A
// disabled button draws a different background, which is why the size is set on the sprite of the
// state it has just entered: 60 high when selected, 47 otherwise.
void WarBuildInfoWindow::setTabButton(engine::ControlButton* button, bool selected)
{
    if (!button) {
        return;
    }
    button->setEnabled(!selected);
    const engine::ControlState state = selected ? engine::ControlState::Disabled : engine::ControlState::Normal;
    if (engine::Scale9Sprite* bg = button->getBackgroundSpriteForState(state)) {
        bg->setPreferredSize(selected ? kSelectedTab : kOtherTab);
    }
}

// Brings the window in line with currentTab, which the caller sets first. Any scrolling still
// under way is stopped before the switch, because both record tabs share one table and the motion
// would carry over to the other list.
void WarBuildInfoWindow::showTabHandle()
{
    if (recordTable) {
        recordTable->unscheduleAllSelectors();
        if (engine::Node* container = recordTable->getContainer()) {
            container->stopAllActions();
        }
    }
    setTabButton(m_infoBtn, currentTab == kInfoTab);
    setTabButton(m_historyBtn, currentTab == kHistoryTab);
    setTabButton(m_kingRecordBtn, currentTab == kKingTab);
    switch (currentTab) {
    case kInfoTab:
        show(m_infoNode, true);
        show(m_historyNode, false);
        refreshWarInfo();
        break;
    case kHistoryTab:
        show(m_infoNode, false);
        show(m_historyNode, true);
        show(m_scrollBg, true);
        // The old rows are taken out at once and the list emptied, so the tab stays blank until
        // callHistoryDataBack brings the new battles and reloads the table.
        if (recordTable && recordTable->getContainer()) {
            recordTable->getContainer()->removeAllChildrenWithCleanup(true);
        }
        setText(m_noRecordText, "");
        if (historyRecords) {
            historyRecords->removeAllObjects();
        }
        callHistoryData();
        break;
    case kKingTab:
        show(m_infoNode, false);
        show(m_historyNode, true);
        show(m_scrollBg, false);
        // Reloading here replaces the battle rows at once, since the callbacks now answer for the
        // kings.
        if (recordTable) {
            recordTable->reloadData();
        }
        setText(m_noRecordText, "");
        // Kings already fetched are kept between visits, so a request goes out only while the list
        // is empty; further pages come from onTouchEnded.
        if (kingRecords && kingRecords->count() > 0) {
            recordTable->reloadData();
        } else {
            callKingRecordData();
        }
        break;
    default:
        break;
    }
}

void WarBuildInfoWindow::onClickInfo(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    currentTab = kInfoTab;
    showTabHandle();
}

void WarBuildInfoWindow::onClickHistory(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    currentTab = kHistoryTab;
    showTabHandle();
}

void WarBuildInfoWindow::onClickKingRecord(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    currentTab = kKingTab;
    showTabHandle();
}

// Fills the war tab from the tile copy and the world data held locally. It is called on opening
// the tab and again from update once a count-down has run out, so it must give the same picture
// however often it runs.
void WarBuildInfoWindow::refreshWarInfo()
{
    clear(m_iconContainer);
    WorldNewManager* world = WorldNewManager::getInstance();
    kingState = world->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR);
    const std::string& ownerName = cityInfo.ownerName;
    const std::string& shortName = cityInfo.allianceShortName;
    const std::string& allianceName = cityInfo.allianceName;
    const std::string& ownerPic = cityInfo.pic;
    std::string flag;
    // The icon is not part of the tile's own data here, so it is looked up by the owner's name; if
    // the owner is not listed, the default flag is used for a named alliance.
    if (!ownerName.empty()) {
        const auto owner = world->ownerCityInfos.find(ownerName);
        if (owner != world->ownerCityInfos.end()) {
            flag = owner->second.allianceIcon;
        }
    }
    if (flag.empty() && !allianceName.empty()) {
        flag = kDefaultFlag;
    }
    int32_t st = 0;
    int32_t et = 0;
    if (kingState != 0) {
        const auto act = world->worldActivities.find(WORLD_ACT_KING_WAR);
        if (act != world->worldActivities.end()) {
            st = act->second.st;
            et = act->second.et;
        }
    }
    if (cityInfo.type == WORLD_CITY_THRONE) {
        setText(m_titleText, langText("180001"));
        setText(m_occupyTitle, langText(kingState == kWarRunning ? "180010" : "180057"));
    } else {
        setText(m_titleText, langText("110081"));
        setText(m_occupyTitle, langText("110028"));
    }
    // A target of 0 makes update return at once, so the blanked clock is not written over on the
    // next frame.
    if (kingState == 0) {
        setText(m_occupyTitle, "");
        countdownTarget = 0;
        setText(m_timeText, "");
    } else {
        // The pictures are added as children further down, so the earlier ones have to go first or
        // they would pile up with each refresh. The two containers are hidden here and shown again
        // only when there is an owner or an alliance to name.
        clear(m_picNode);
        clear(m_soldierNode);
        clear(m_iconContainer);
        clear(m_allianceNode);
        show(m_kingdomContainer, false);
        show(m_allianceContainer, false);
        if (kingState == kWarRunning) {
            countdownTarget = et;
            // A running war without an end time gives no count-down: the target stays 0, update
            // leaves the labels alone, and the stored war time written here remains on view.
            if (et == 0) {
                setText(m_timeTitle, langText("180005"));
                setText(m_timeText, RV_SECTOA(WorldData::shared()->kingWarTime));
            }
        } else if (kingState == kWarWaiting) {
            countdownTarget = st;
        }
        if (!ownerName.empty()) {
            show(m_kingdomContainer, true);
            if (!ownerPic.empty() && m_picNode) {
                if (engine::Sprite* portrait = RVReloadRes::create_sprite(ownerPic + ".png")) {
                    RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
                    m_picNode->addChild(portrait);
                }
            }
            setText(m_occupyName, ownerName);
        } else {
            setText(m_occupyTitle, "");
            setText(m_occupyName, "");
        }
        if (!allianceName.empty()) {
            show(m_allianceContainer, true);
            if (!flag.empty() && m_allianceNode) {
                if (engine::Sprite* sprite = RVReloadRes::create_sprite(flag + ".png")) {
                    sprite->setScale(kFlagScale);
                    m_allianceNode->addChild(sprite);
                }
            }
            // With a short name "ABC" and the name "Wolves" the label reads "(ABC)Wolves"; without
            // a short name the brackets are left out.
            setText(m_allianceName, shortName.empty() ? allianceName : "(" + shortName + ")" + allianceName);
        } else {
            setText(m_allianceName, "");
        }
    }
    // Writes the clock straight away instead of waiting for the next frame. The argument is not
    // used, so its value has no effect.
    update(1.0F);
}

// Fills the war tab from the dictionary carried by the kCrossDataNotice notice instead of the
// local data. Only the tile type still comes from cityInfo; the state is worked out from the opt,
// st and et of the notice.
void WarBuildInfoWindow::dataCallBack(engine::Ref* object)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(object);
    clear(m_iconContainer);
    const std::string name = dict_read::text(dict, "name");
    const std::string allianceName = dict_read::text(dict, "allianceName");
    const std::string pic = dict_read::text(dict, "pic");
    const int32_t picVer = dict_read::integer(dict, "picVer");
    const std::string uid = dict_read::text(dict, "uid");
    std::string flag = dict_read::text(dict, "allianceIcon");
    const int32_t current = dict_read::integer(dict, "currSoldiers");
    const int32_t most = dict_read::integer(dict, "maxSoldiers");
    if (flag.empty() && !allianceName.empty()) {
        flag = kDefaultFlag;
    }
    // The times are taken as world seconds, unscaled: the state and the count-down compare them with the world clock
    // in seconds, and a thousandfold value (milliseconds) would never match it and would overflow a whole number.
    const int32_t st = dict_read::integer(dict, "st");
    const int32_t et = dict_read::integer(dict, "et");
    kingState = WorldNewManager::getKingMovementState(dict_read::integer(dict, "opt"), st, et);
    const bool throne = cityInfo.type == WORLD_CITY_THRONE;
    if (throne) {
        setText(m_titleText, langText("110070"));
        setText(m_occupyTitle, langText(kingState == kWarRunning ? "110028" : "110037"));
    } else {
        setText(m_titleText, langText("110081"));
        setText(m_occupyTitle, langText("110028"));
    }
    // With no war the method ends here, before the owner, flag and soldiers are read into the
    // labels.
    if (kingState == 0) {
        setText(m_occupyTitle, "");
        countdownTarget = 0;
        setText(m_timeText, "");
        update(1.0F);
        return;
    }
    clear(m_picNode);
    clear(m_soldierNode);
    clear(m_iconContainer);
    if (kingState == kWarRunning) {
        countdownTarget = et;
    } else if (kingState == kWarWaiting) {
        countdownTarget = st;
    }
    // The crown marks a throne that has a holder while the next war is still awaited.
    if (kingState == kWarWaiting && throne && !name.empty() && m_iconContainer) {
        if (engine::Sprite* crown = RVReloadRes::create_sprite("icon_216000.png")) {
            const int w =
                m_occupyTitle
                    ? static_cast<int>(m_occupyTitle->getContentSize().width * m_occupyTitle->getOriginScaleX())
                    : 0;
            // Places the crown to the left of the title, taking both as centred on x 0. With a
            // title 100 wide and a crown 40 wide, x is -50 - 20 - 5 = -75, so the crown's right
            // edge is at -55, 5 short of the title.
            crown->setPositionX(static_cast<float>(-(w / 2)) - crown->getContentSize().width / 2 - kCrownGap);
            m_iconContainer->addChild(crown);
        }
    }
    if (!pic.empty() && m_picNode) {
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(pic + ".png")) {
            portrait->setScale(kCrossScale);
            m_picNode->addChild(portrait);
        }
    }
    // The player's own picture is loaded by address on top of the stock portrait added above. The
    // loader node is created on first need and used again for later notices.
    if (RVUsualMeths::isUseSystemPic(picVer) && m_picNode) {
        if (!portraitNode) {
            portraitNode = RVUserHImgNode::create();
        }
        std::string address = RVUsualMeths::getSystemPicURL(uid, picVer);
        portraitNode->initPciHImgUrl2(m_picNode, address, 1.0F, kLoaderSize, true, {0, 0});
    }
    if (!flag.empty() && m_allianceNode) {
        m_allianceNode->removeAllChildren();
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(flag + ".png")) {
            sprite->setScale(kCrossScale);
            m_allianceNode->addChild(sprite);
        }
    }
    if (name.empty()) {
        setText(m_occupyTitle, "");
    }
    setText(m_allianceName, allianceName);
    setText(m_occupyName, name);
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Soldier numbers are shown only to members of the holding alliance, to the holder, or to a
    // player whose gmFlag is 1, and only when a maximum was sent. 1200 of 5000 reads "1200 /
    // 5000".
    const bool mayWatch = allianceName == player.alliance.name || name == player.name || player.gmFlag == 1;
    if (most != 0 && mayWatch) {
        if (m_soldierNode) {
            if (engine::Sprite* marching = RVReloadRes::create_sprite("go_marching.png")) {
                m_soldierNode->addChild(marching);
            }
        }
        setText(m_soldierText, std::to_string(current) + " / " + std::to_string(most));
    }
    update(1.0F);
}

// Runs each frame and also directly after either fill of the war tab. A target of 0 means there is
// nothing to count, and the labels are left as they are.
void WarBuildInfoWindow::update(float /*dt*/)
{
    if (countdownTarget == 0) {
        return;
    }
    // Rounding up shows a started second as a whole one: with target 1000 and the clock at 990.4,
    // 9.6 becomes 10. Just past the target, at 1000.5, the result is still zero, so the refresh
    // below begins only at 1001, a full second late.
    const double left = std::ceil(countdownTarget - WorldNewManager::getTime());
    if (left < 0) {
        setText(m_timeText, "");
        // Refreshed on every frame while the target is past, so that the next war's times count down as soon as
        // they arrive; the refresh's own call of this update, which finds the same past target, does not refresh
        // again within it.
        if (!refreshingWar) {
            refreshingWar = true;
            refreshWarInfo();
            refreshingWar = false;
        }
        return;
    }
    setText(m_timeText, RVUsualMeths::timeLeftToCountDown(static_cast<int>(left), ":"));
    if (kingState == kWarWaiting) {
        setText(m_timeTitle, langText("180004"));
    } else if (kingState == kWarRunning) {
        setText(m_timeTitle, langText("180005"));
    }
}

// The order of the names matters, because the texts take them by position: kind 1 passes the
// defender first, kind 3 the attacker first, and kinds 0 and 2 name the attacker alone.
std::string WarBuildInfoWindow::eventSentence(int type, const std::string& attacker, const std::string& defender)
{
    RegionalController* texts = RegionalController::shared();
    switch (type) {
    case 0:
        return texts->getLangForKey1("180014", attacker);
    case 1:
        return texts->getLangForKey2("180015", defender, attacker);
    case 2:
        return texts->getLangForKey1("180016", attacker);
    case 3:
        return texts->getLangForKey2("180056", attacker, defender);
    default:
        return {};
    }
}

// Asks for the battles of this tile. The callback is set before the message is sent, so that it is
// in place when the reply arrives at callHistoryDataBack.
void WarBuildInfoWindow::callHistoryData()
{
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &WarBuildInfoWindow::callHistoryDataBack, nullptr));
    DceWorldOpt request;
    request.set_type(WorldOp::WarHistory);
    request.set_gridid(static_cast<int32_t>(cityInfo.cityIndex));
    net->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void WarBuildInfoWindow::callHistoryDataBack(engine::Ref* object)
{
    // The reply may come after the window has left the scene; then there is nothing to show and it
    // is dropped.
    if (!historyRecords || !isRunning()) {
        return;
    }
    const auto* dict = dynamic_cast<const engine::Dictionary*>(object);
    const auto* result = dict ? dict->objectAs<engine::Array>("result") : nullptr;
    // A missing result is treated like an empty one: both show the text for no records.
    setText(m_noRecordText, result && result->count() > 0 ? std::string() : langText("180058"));
    // eventSentence is handed over so that the reader can word each battle by its kind while
    // filling the list.
    readWarEvents(*historyRecords, result, &WarBuildInfoWindow::eventSentence);
    sortRecordDataHandle();
    if (recordTable) {
        recordTable->reloadData();
        // Puts the list at its first row. Offsets count from the bottom, so the top is view height
        // minus content height: 500 - 1200 = -700 for a long list, and 500 - 300 = 200 for a short
        // one, which keeps it against the upper edge.
        recordTable->setContentOffset({recordTable->getContentOffset().x,
                                       recordTable->getViewSize().height - recordTable->getContentSize().height},
                                      false);
    }
}

// Asks for one page of kings, starting with page 0. The page number goes up on sending, not on the
// reply, so the next pull asks for the following page.
void WarBuildInfoWindow::callKingRecordData()
{
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &WarBuildInfoWindow::CallkingRecordDataBack, nullptr));
    DceWorldOpt request;
    request.set_type(WorldOp::KingRecords);
    request.set_page(kingNextPage);
    net->SendMessage(kMessageId<DceWorldOpt>, request, true);
    ++kingNextPage;
    MainManagerController::getInstance()->showWaitingPanel();
}

void WarBuildInfoWindow::CallkingRecordDataBack(engine::Ref* object)
{
    // Done before any check, so that the waiting panel goes away even when the window has closed
    // in the meantime.
    MainManagerController::getInstance()->removeWaitingPanel();
    if (!kingRecords || !isRunning()) {
        return;
    }
    // Undoes the lock that onTouchEnded puts on the table while a page is being fetched.
    if (recordTable) {
        recordTable->setTouchEnabled(true);
    }
    const auto* dict = dynamic_cast<const engine::Dictionary*>(object);
    // A reply that does not carry the total leaves the earlier number in force.
    if (dict_read::has(dict, "totalPage")) {
        kingTotalPages = dict_read::integer(dict, "totalPage");
    }
    const auto* list = dict ? dict->objectAs<engine::Array>("list") : nullptr;
    for (unsigned i = 0; list && i < list->count(); ++i) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(list->objectAtIndex(i));
        const std::string time = dict_read::text(entry, "kTime");
        if (seenKingTimes.find(time) != std::string::npos) {
            continue;
        }
        seenKingTimes += "," + time;
        auto* info = new FightInfo();
        info->time = dict_read::integer(entry, "kTime");
        info->infoType = 1;
        info->showType = 2;
        info->kingPic = dict_read::text(entry, "kPic");
        info->kingPicVer = dict_read::integer(entry, "kPicVer");
        info->periodId = dict_read::integer(entry, "kPeriodId");
        info->allianceAbbr = dict_read::text(entry, "kAbbr");
        info->kingName = dict_read::text(entry, "kName");
        info->kingUid = dict_read::text(entry, "kUid");
        kingRecords->addObject(info);
        // The list holds its own reference after addObject; this gives up the one from new, so the
        // record lives exactly as long as the list keeps it.
        info->release();
    }
    sortDataHandle();
    if (recordTable) {
        // Keeps the same rows in view when a page is added below them. In a view 500 high, 10 rows
        // of 131 give a lowest offset of -810 and 20 rows give -2120. The difference of -1310
        // moves an offset of 0, the end of the old list, to -1310, with the new rows just beneath.
        // The old value has to be read before the reload.
        engine::Vec2 offset = recordTable->getContentOffset();
        const float before = recordTable->minContainerOffset().y;
        recordTable->reloadData();
        offset.y += recordTable->minContainerOffset().y - before;
        recordTable->setContentOffset(offset, false);
    }
    setText(m_noRecordText, kingRecords->count() > 0 ? std::string() : langText("180059"));
}

// Puts the latest battle first.
void WarBuildInfoWindow::sortRecordDataHandle()
{
    sortDescending(historyRecords, [](const FightInfo* f) { return f->time; });
}

// Puts the king with the highest period first, whatever order the pages arrived in.
void WarBuildInfoWindow::sortDataHandle()
{
    sortDescending(kingRecords, [](const FightInfo* f) { return f->periodId; });
}

std::string WarBuildInfoWindow::getCellString(const FightInfo* info)
{
    return info ? info->content : std::string();
}

// Counts the list of the current tab. On the war tab this is the battle list, since only the kings
// tab is told apart.
unsigned WarBuildInfoWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    const engine::Array* list = currentTab == kKingTab ? kingRecords.getObject() : historyRecords.getObject();
    return list ? static_cast<unsigned>(list->count()) : 0;
}

// Kings have a fixed row height, while a battle row depends on how its sentence wraps. A row
// without a record takes no space.
engine::Size WarBuildInfoWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (currentTab == kKingTab) {
        return recordAt(kingRecords, idx) ? engine::Size{kRowWidth, kKingRowHeight} : engine::Size{0, 0};
    }
    const FightInfo* info = recordAt(historyRecords, idx);
    if (!info) {
        return {0, 0};
    }
    float h = kMinTextHeight;
    if (rowMeasureLabel) {
        rowMeasureLabel->setString(getCellString(info));
        // The 6 is added before the fraction is cut off. A text 70 high at scale 1 gives 76 and a
        // row of 76 + 48 = 124; a text 24 high gives 30, is raised to 56, and makes a row of 104.
        h = std::trunc(rowMeasureLabel->getContentSize().height * rowMeasureLabel->getOriginScaleY() + 6);
    }
    return {kRowWidth, std::max(kMinTextHeight, h) + kRowExtra};
}

engine::TableViewCell* WarBuildInfoWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const bool kings = currentTab == kKingTab;
    const FightInfo* info = recordAt(kings ? kingRecords.getObject() : historyRecords.getObject(), idx);
    if (!info) {
        return nullptr;
    }
    // A cell that scrolled out of view is used again when there is one, so setData has to
    // overwrite everything that the previous record left in it.
    auto* cell = dynamic_cast<FightInfoCell*>(table->dequeueCell());
    if (!cell) {
        cell = FightInfoCell::create();
    }
    if (cell) {
        // Kings pass their place in the list and battles pass -1. setData takes a pointer to
        // non-const, hence the cast.
        cell->setData(const_cast<FightInfo*>(info), kings ? static_cast<int>(idx) : -1, WORLD_CITY_THRONE);
    }
    return cell;
}

// A touch outside m_touchNode or on the close button closes the window. The starting point is kept
// for onTouchEnded, and the touch is claimed in either case.
bool WarBuildInfoWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    touchStart = touch->getLocation();
    if (!isNodeContainTouch(m_touchNode, touch) || isNodeContainTouch(m_closeBtn, touch)) {
        dealRemoveSelf();
    }
    return true;
}

// Asks for the next page of kings when the list has been dragged past its end. The distance counts
// in both directions; it is the overshoot that shows the list was pulled beyond its last row.
void WarBuildInfoWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (std::abs(touch->getLocation().y - touchStart.y) <= kPullDistance || currentTab != kKingTab || !recordTable) {
        return;
    }
    const float overshoot = recordTable->getContentOffset().y - recordTable->maxContainerOffset().y;
    // Pages count from 0, so with 3 in total the requests are 0, 1 and 2, and at 3 this stops.
    // Before the first reply the total is 0 and no pull has an effect. The table is locked until
    // the reply, so that a second pull cannot send another request.
    if (overshoot > kPullOvershoot && kingNextPage < kingTotalPages) {
        recordTable->setTouchEnabled(false);
        callKingRecordData();
    }
}
