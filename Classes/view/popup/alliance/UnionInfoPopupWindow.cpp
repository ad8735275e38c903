/*
 * Shows one alliance's home page as a popup and keeps it in step with notices from elsewhere in
 * the game. init stores the record, loads the layout, stretches it to the window and fills the
 * labels; onEnter then subscribes to four notices and sends the overview request, and onExit
 * undoes the subscriptions. Notices come back into small handlers that redraw the flag, the badges
 * or the power. Taps reach the page handlers by two routes, the layout's buttons and a hit test on
 * the four large pictures. The record pointer may be null, in which case the page removes itself
 * on entering.
 */
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/UnionEventInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/UnionFunWindow.h"
#include "view/popup/allianceWar/UnionFortWindow.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>

namespace {

// These names serve both onEnter and onExit, so that what is subscribed and what is dropped cannot
// drift apart through a misspelling.
constexpr const char* kIconNotice = "msg_change_alliance_icon";
constexpr const char* kAnnounceNotice = "msg_change_alliance_announce";
constexpr const char* kEventNotice = "msg_add_alliance_event";
constexpr const char* kCountNotice = "alliance_get_notify_count";

// One list drives both the loading in init and the release in the cleanup function, which keeps
// the two balanced.
constexpr int kSheets[] = {505, 520};
constexpr int kHudPopupType = 11;
constexpr int kAllianceChannel = 2;
constexpr int kAnnouncementKind = 1;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// Returns a reference to the live world state, not a copy, so each call reads the player's current
// alliance and rank.
const PlayerDataInfo& player()
{
    return WorldData::shared()->playerInfo;
}

} // namespace

UnionInfoPopupWindow::UnionInfoPopupWindow() = default;
// Defined here because the header only forward-declares the widget types its SafeObject fields
// hold; in this file they are complete.
UnionInfoPopupWindow::~UnionInfoPopupWindow() = default;

// Ties the names used in the layout to fields and handlers. The strings are matched as text, so
// renaming a field in code does not rename it in the layout. The code checks a bound field for
// null before using it.
void UnionInfoPopupWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_topNode", m_topNode);
    bind.member("m_flagNode", m_flagNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_editNode", m_editNode);
    bind.member("m_smallFlagSpr", m_smallFlagSpr);
    bind.member("m_AllianceNameLabel", m_AllianceNameLabel);
    bind.member("m_presidentTitleLabel", m_presidentTitleLabel);
    bind.member("m_presidentLabel", m_presidentLabel);
    bind.member("m_bottomLabel", m_bottomLabel);
    bind.member("m_powerLabel", m_powerLabel);
    bind.member("m_memberLabel", m_memberLabel);
    bind.member("m_helpButtonLabel", m_helpButtonLabel);
    bind.member("m_memberButtonLabel", m_memberButtonLabel);
    bind.member("m_warButtonLabel", m_warButtonLabel);
    bind.member("m_buildButtonLabel", m_buildButtonLabel);
    bind.member("m_mailButton", m_mailButton);
    bind.member("m_configButton", m_configButton);
    bind.member("m_helpButton", m_helpButton);
    bind.member("m_memberButton", m_memberButton);
    bind.member("m_warButton", m_warButton);
    bind.member("m_buildButton", m_buildButton);
    bind.member("m_helpNotifyNode", m_helpNotifyNode);
    bind.member("m_memberNotifyNode", m_memberNotifyNode);
    bind.member("m_warNotifyNode", m_warNotifyNode);
    bind.member("m_helpNotifyNum", m_helpNotifyNum);
    bind.member("m_memberNotifyNum", m_memberNotifyNum);
    bind.member("m_warNotifyNum", m_warNotifyNum);
    bind.member("m_bottomUpNode", m_bottomUpNode);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_moveNode", m_moveNode);
    bind.member("m_plateNode", m_plateNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_helpSpr", m_helpSpr);
    bind.member("m_memberSpr", m_memberSpr);
    bind.member("m_warSpr", m_warSpr);
    bind.member("m_buildSpr", m_buildSpr);
    bind.member("m_AliMasterNameStone", m_AliMasterNameStone);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
    // Help, member, war and build use the same handlers as the picture areas in onTouchEnded, so a
    // change to one of them affects both routes.
    bind.handler("onHelpClick", this, &UnionInfoPopupWindow::onHelpClickHandle);
    bind.handler("onMemberClick", this, &UnionInfoPopupWindow::onMemberClickHandle);
    bind.handler("onWarClick", this, &UnionInfoPopupWindow::onWarClickHandle);
    bind.handler("onBuildClick", this, &UnionInfoPopupWindow::onBuildClickHandle);
    bind.handler("onConfigClick", this, &UnionInfoPopupWindow::onConfigClickHandle);
    bind.handler("onMailClick", this, &UnionInfoPopupWindow::onMailClickHandle);
}

// Returns false only when the base window fails. A null record or a layout that does not load
// still gives a window; the parts that need them are skipped.
bool UnionInfoPopupWindow::init(UnionInfo* record)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_record = record;
    // Compares addresses, not alliance ids: only the record inside the world state goes unheld. A
    // separate copy of the player's own alliance is held like a foreign one.
    if (record != &WorldData::shared()->playerInfo.alliance) {
        m_heldRecord = record;
    }
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // The lambda captures nothing, so it does not depend on the window's fields still being valid
    // when it runs.
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    // The layout is drawn for a base height, and extra is what the window has beyond it. Bottom
    // parts move down by it and the side bar grows by it: with extra 200, a node at y 100 goes to
    // -100 and a bar 600 high becomes 800.
    const float extra = getWindowExtHeight();
    if (m_bottomNode) {
        m_bottomNode->setVisible(true);
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - extra);
    }
    if (m_AliMasterNameStone) {
        m_AliMasterNameStone->setPositionY(m_AliMasterNameStone->getPositionY() - extra);
    }
    if (m_sideBar9Spr) {
        const engine::Size size = m_sideBar9Spr->getContentSize();
        m_sideBar9Spr->setContentSize({size.width, size.height + extra});
    }
    if (m_record) {
        const UnionInfo& alliance = *m_record;
        fillName();
        // Reads as current over maximum, for example "37/100".
        if (m_memberLabel) {
            m_memberLabel->setString(std::to_string(alliance.curMember) + "/" +
                                     std::to_string(alliance.getSelfUnionNum()));
        }
        if (m_smallFlagSpr) {
            // A language the table does not list (or none) names the bare ".png", which the art draws as a plain flag.
            if (engine::SpriteFrame* frame =
                    RVReloadRes::load_resource(RVUsualMeths::getLanguageIconByLocalSN(alliance.language))) {
                m_smallFlagSpr->setSpriteFrame(frame);
            }
        }
        if (m_presidentTitleLabel) {
            m_presidentTitleLabel->setString(langText("200277"));
        }
        if (m_presidentLabel) {
            m_presidentLabel->setString(alliance.leaderName);
        }
        if (m_powerLabel) {
            m_powerLabel->setString(RV_CMD_ITOA_L(static_cast<int32_t>(alliance.power)));
        }
        buildFlag();
    }
    // Captions do not depend on the record, so they are set even when it is null.
    const std::pair<RVLabel*, const char*> captions[] = {
        {m_helpButtonLabel, "230200"},  {m_warButtonLabel, "230100"}, {m_memberButtonLabel, "230025"},
        {m_buildButtonLabel, "230800"}, {m_bottomLabel, "230053"},
    };
    for (const auto& [label, key] : captions) {
        if (label) {
            label->setString(langText(key));
        }
    }
    // A count of 0 hides the badges until getNotifyDataBack brings real numbers.
    showNotifyByTypeNum(kHelpBadge, 0);
    showNotifyByTypeNum(kWarBadge, 0);
    showNotifyByTypeNum(kMemberBadge, 0);

    // Asks for the missing lines of the player's alliance conversations; with none missing, no
    // request is sent.
    const std::string ids = emptyConversationIds();
    if (!ids.empty()) {
        PostController::getInstance()->readPostFromServer(ids, "0");
    }
    claimTouches(kTouchPriority, false);
    return true;
}

// Walks the stored mails and keeps those of the alliance conversation type whose sender is the
// player and whose chat list is absent or empty. Ids "a1" and "b2" give "a1|b2"; no match gives an
// empty string, which init takes as nothing to ask for.
std::string UnionInfoPopupWindow::emptyConversationIds()
{
    const WorldData* world = WorldData::shared();
    std::string ids;
    for (const auto& [key, mail] : world->mails) {
        if (!mail || mail->type != kAllianceConversationType || mail->fromUid != world->playerInfo.uid) {
            continue;
        }
        if (mail->chats && mail->chats->count() > 0) {
            continue;
        }
        // The separator goes before each id except the first, so the result has no leading or
        // trailing bar.
        ids += (ids.empty() ? "" : "|") + mail->uid;
    }
    return ids;
}

void UnionInfoPopupWindow::fillName()
{
    if (m_AllianceNameLabel && m_record) {
        m_AllianceNameLabel->setString(alliance_browse::tagAndName(*m_record));
    }
}

// Rebuilds the flag from the record. It runs from init, again on entering and on each icon notice,
// so the old children are removed first; otherwise flags would pile up on the node.
void UnionInfoPopupWindow::buildFlag()
{
    if (!m_flagNode || !m_record) {
        return;
    }
    m_flagNode->removeAllChildrenWithCleanup(true);
    if (engine::Node* flag = alliance_browse::createPageFlag(*m_record)) {
        m_flagNode->addChild(flag);
    }
}

// Closes the window when there is no record to show. This check waits for onEnter, since init
// accepts a null record.
void UnionInfoPopupWindow::initFunHandle()
{
    if (!m_record) {
        dealRemoveSelf();
        return;
    }
    buildFlag();
}

void UnionInfoPopupWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
    // Subscribing comes before the request at the end, so a notice that follows from the answer
    // finds the window listening. A notice added here must also be added to the list in onExit.
    bus()->addObserver(this, &UnionInfoPopupWindow::changeUnionIcon, kIconNotice);
    bus()->addObserver(this, &UnionInfoPopupWindow::refreshAnnounce, kAnnounceNotice);
    bus()->addObserver(this, &UnionInfoPopupWindow::updateUnionEvent, kEventNotice);
    bus()->addObserver(this, &UnionInfoPopupWindow::getNotifyDataBack, kCountNotice);
    // Compares ids rather than pointers, so the own title also appears for a separate record of
    // the same alliance. A player without an alliance gets the other title.
    const bool own = player().isInUnion() && m_record && m_record->allianceId == player().alliance.allianceId;
    setWindowTitleName(langText(own ? "230000" : "230020"), "");
    initFunHandle();
    DceAllianceOpt request;
    request.set_type(AllianceOp::Overview);
    alliance_browse::send(request);
}

void UnionInfoPopupWindow::onExit()
{
    for (const char* notice : {kIconNotice, kAnnounceNotice, kEventNotice, kCountNotice}) {
        bus()->removeObserver(this, notice);
    }
    UnionManager::getInstance()->restoreUnionBattleReadVec();
    BasePopWindow::onExit();
}

// Rewrites only the name and tag; the other labels keep their last text until init's values are
// replaced by a notice.
void UnionInfoPopupWindow::updateWhenReturning()
{
    fillName();
}

// Returns null for an unknown kind and also when the layout bound no node for the badge, so
// callers must check the result.
engine::Node* UnionInfoPopupWindow::getBadge(int kind) const
{
    switch (kind) {
    case kHelpBadge:
        return m_helpNotifyNode;
    case kMemberBadge:
        return m_memberNotifyNode;
    case kWarBadge:
        return m_warNotifyNode;
    default:
        return nullptr;
    }
}

// Shows or hides one badge and writes its number. Zero and negative counts hide it, and an unknown
// kind does nothing. A hidden badge keeps its old number, which is rewritten before it is next
// shown.
void UnionInfoPopupWindow::showNotifyByTypeNum(int kind, int count)
{
    RVLabel* number = nullptr;
    bool shown = count > 0;
    switch (kind) {
    case kHelpBadge:
        number = m_helpNotifyNum;
        break;
    case kMemberBadge:
        number = m_memberNotifyNum;
        // The rank is that of the player in their own alliance. With 5 applicants, rank 3 sees no
        // badge and rank 4 sees "5".
        shown = shown && player().alliance.rank >= kMemberBadgeRank;
        break;
    case kWarBadge:
        number = m_warNotifyNum;
        break;
    default:
        return;
    }
    if (engine::Node* badge = getBadge(kind)) {
        badge->setVisible(shown);
    }
    if (shown && number) {
        number->setString(std::to_string(count));
    }
}

// Takes the three counts from the notice's dictionary and refreshes the power too, since the
// record may have changed after init wrote the label.
void UnionInfoPopupWindow::getNotifyDataBack(engine::Ref* object)
{
    const engine::Dictionary* counts = RVUsualMeths::dynamciCaseDict(object);
    showNotifyByTypeNum(kHelpBadge, dict_read::integer(counts, "help"));
    showNotifyByTypeNum(kWarBadge, dict_read::integer(counts, "war"));
    showNotifyByTypeNum(kMemberBadge, dict_read::integer(counts, "member"));
    if (m_powerLabel && m_record) {
        m_powerLabel->setString(RV_CMD_ITOA_L(static_cast<int32_t>(m_record->power)));
    }
}

void UnionInfoPopupWindow::changeUnionIcon(engine::Ref* /*object*/)
{
    buildFlag();
}

// Reacts to a changed announcement of the player's own alliance, whichever record is shown. It
// updates the stored notice event if there is one, then sends the text to the alliance channel in
// either case.
void UnionInfoPopupWindow::refreshAnnounce(engine::Ref* /*object*/)
{
    const std::string announcement = player().alliance.announce;
    auto& events = UnionManager::getInstance()->unionEvents;
    if (const auto found = events.find(UnionManager::kNoticeKey); found != events.end() && found->second) {
        found->second->text = announcement;
        found->second->time = WorldData::shared()->getsTimeStamp();
    }
    TalkingController::getInstance()->sendCountryTalking(announcement + "  (" + langText("230630") + ")",
                                                         kAllianceChannel, kAnnouncementKind, "");
}

// Returning true claims the touch, so the move and end calls follow. The flag is reset here
// because it would otherwise carry over from the previous drag.
bool UnionInfoPopupWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    m_moved = false;
    return true;
}

void UnionInfoPopupWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only vertical travel counts, measured from the start point. From y 400, reaching 430 is
    // still a tap and 431 is a drag. Once set, the flag stays set even if the finger returns.
    if (std::abs(touch->getLocation().y - m_touchStart.y) > kTapSlop) {
        m_moved = true;
    }
}

// Treats a touch that did not drag as a tap on one of the four pictures. The first area in list
// order that contains it wins and the loop ends, so overlapping pictures open only one page.
void UnionInfoPopupWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_moved) {
        return;
    }
    using Handler = void (UnionInfoPopupWindow::*)();
    const std::pair<engine::Node*, Handler> areas[] = {
        {m_warSpr, &UnionInfoPopupWindow::onWarClickHandle},
        {m_helpSpr, &UnionInfoPopupWindow::onHelpClickHandle},
        {m_buildSpr, &UnionInfoPopupWindow::onBuildClickHandle},
        {m_memberSpr, &UnionInfoPopupWindow::onMemberClickHandle},
    };
    for (const auto& [area, handler] : areas) {
        if (area && isNodeContainTouch(area, touch)) {
            (this->*handler)();
            return;
        }
    }
}

void UnionInfoPopupWindow::onWarClickHandle()
{
    PopupWindowManager::getInstance()->addPopupInView(UnionWarPopupWindow::create(), true, false, false);
}

void UnionInfoPopupWindow::onHelpClickHandle()
{
    alliance_browse::showPage(UnionHelpWindow::create(false));
}

void UnionInfoPopupWindow::onBuildClickHandle()
{
    alliance_browse::showPage(UnionFortWindow::create());
}

// Passes the player's own alliance id, not that of the record shown.
void UnionInfoPopupWindow::onMemberClickHandle()
{
    PopupWindowManager::getInstance()->addPopupInView(
        UnionInfoMembersWindow::create(player().alliance.allianceId, false, 0), true, false, false);
}

void UnionInfoPopupWindow::onConfigClickHandle()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    alliance_browse::showPage(UnionFunWindow::create());
}

// Opens the dialog with the player's own uid, the same value emptyConversationIds matches as
// sender.
void UnionInfoPopupWindow::onMailClickHandle()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    PostController::getInstance()->openPostDialogWindowFirst(langText("160500"), player().uid, "", 1);
}
