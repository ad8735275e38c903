// The member action window's actions: promotion, demotion, expulsion, applications, leadership hand-over and
// take-over, the move-city invitation, and the mail, profile, reinforcement and trade buttons.
#include "view/popup/alliance/UnionManagerFunWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/allianceWar/UnionResourceTradeWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceGetUserInfo.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Control.h"

#include <string>

namespace {

// Turns a choice made in the member window into server requests, chat lines, notifications and
// follow-up popups. A tapped slot enters through runSlotAction, which either acts at once or puts
// up a confirmation whose yes callback is one of the handlers below; those check m_member again
// because the answer comes later. A rank change keeps its requested ranks and chat line in the
// window until changeRankCallBack sees a matching notification, while the leadership handlers
// register a NetManager callback before they send. Handlers that close the window hold it, or
// first copy out what they still need.
constexpr int32_t kSecondsPerDay = 86400;
/// "alliance_cost" k7: the gold price of replacing an absent leader.
constexpr size_t kReplaceCost = 6;
constexpr int kMarketType = 402000;
constexpr int kAllianceChat = 2;

std::string text3(const std::string& key, const std::string& a, const std::string& b, const std::string& c)
{
    return RegionalController::shared()->getLangForKey3(key, a, b, c);
}

/// A line of the alliance channel, with the note that marks it as the system's.
void announce(const std::string& line)
{
    TalkingController::getInstance()->sendCountryTalking(line + "  (" + langText("230630") + ")", kAllianceChat,
                                                         kAllianceChat, "");
}

void post(const char* name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

engine::CallFunc* call(UnionManagerFunWindow* window, void (UnionManagerFunWindow::*method)())
{
    return engine::CallFunc::create(window, method);
}

void confirm(const std::string& text, engine::CallFunc* yes)
{
    YesNoPanel::showPanelVariableTitle(text, yes, langText("E100015"), false, 0);
}

} // namespace

// Reads both ranks at the moment of the tap, so a slot drawn earlier is checked again here. A code
// without a case does nothing.
void UnionManagerFunWindow::runSlotAction(UnionButtonState code)
{
    if (!m_member) {
        return;
    }
    const int32_t memberRank = m_member->getRank();
    const int32_t ownRank = WorldData::shared()->playerInfo.alliance.rank;
    UnionManager* alliances = UnionManager::getInstance();
    switch (code) {
    case UNION_BUTTON_PROMOTE: {
        const int32_t newRank = memberRank + 1;
        // The rank limits are tested before the player's own rank. Example: a player of rank 4
        // promotes a member of rank 3, so newRank is 4; if rank 4 is full the message appears,
        // otherwise 4 > 4 fails and nothing happens.
        if (newRank == 4 && alliances->getIfR4wasOverLimit()) {
            member_parts::message(langText("230814"));
        } else if (newRank == 3 && alliances->getIfR3wasOverLimit()) {
            member_parts::message(langText("230815"));
        } else if (newRank != 5 && ownRank > newRank) {
            // Rank 5 cannot be reached by promotion; leadership changes through the hand-over and
            // replace cases instead.
            confirmRankChange(newRank, &UnionManagerFunWindow::upRankFunHandle);
        }
        break;
    }
    case UNION_BUTTON_DEMOTE: {
        const int32_t newRank = memberRank - 1;
        // A demotion also adds someone to the lower rank, so going from 4 to 3 has to pass the
        // rank 3 limit too.
        if (newRank == 3 && alliances->getIfR3wasOverLimit()) {
            member_parts::message(langText("230815"));
        } else if (newRank != 0 && ownRank > memberRank) {
            // The player must outrank the member's present rank, not just the new one. Rank 1 is
            // the floor: one step lower is 0, which refreshPages treats as an applicant.
            confirmRankChange(newRank, &UnionManagerFunWindow::downRankFunHandle);
        }
        break;
    }
    case UNION_BUTTON_EXPEL:
        confirm(langText("230410", m_member->getName()), call(this, &UnionManagerFunWindow::kickOutFunHandle));
        break;
    case UNION_BUTTON_ACCEPT: {
        // closeSelf may release the last reference to the window, and m_member is read once more
        // after it, so the window is held to the end of the case.
        SafeObject<UnionManagerFunWindow> hold(this);
        member_parts::send(member_parts::aimedAt(AllianceOp::AcceptApplicant, m_member->getUid()));
        closeSelf();
        post("msg_alliance_accept_one_player", engine::String::create(m_member->getUid()));
        break;
    }
    case UNION_BUTTON_REFUSE: {
        SafeObject<UnionManagerFunWindow> hold(this);
        member_parts::send(member_parts::aimedAt(AllianceOp::RefuseApplicant, m_member->getUid()));
        // This window observes the same message. The object is a String, so the Dictionary cast in
        // changeRankCallBack yields null and no pending chat line is sent.
        post("msg_alliance_data_change", engine::String::create(m_member->getUid()));
        closeSelf();
        break;
    }
    case UNION_BUTTON_HAND_OVER:
        confirm(langText("230318", m_member->getName()), call(this, &UnionManagerFunWindow::leaderTransFunHandle));
        break;
    case UNION_BUTTON_REPLACE: {
        WorldData* world = WorldData::shared();
        const int64_t away = int64_t{world->getLocalTime()} - world->changeTime(m_member->getOffLineTime());
        // Days are rounded down, and less than one day or a negative difference counts as 0.
        // Example: 604800 seconds give 7 and enable the confirm button, 604799 give 6 and leave it
        // disabled.
        const int64_t days = away >= kSecondsPerDay ? away / kSecondsPerDay : 0;
        const int32_t price = world->allianceCosts[kReplaceCost];
        const std::string text = langText(days >= kReplaceDays ? "230313" : "230312", std::to_string(price));
        YesNoPanel* panel = YesNoPanel::showButtonAndGold(
            text, call(this, &UnionManagerFunWindow::replaceLeaderFunHandle), langText("230311"), price, "");
        // The panel shows the terms either way; its confirm button only once the leader has been away long enough.
        if (auto* confirm = dynamic_cast<engine::Control*>(member_parts::findNamed(panel, "m_btnOk"))) {
            confirm->setEnabled(days >= kReplaceDays);
        }
        break;
    }
    case UNION_BUTTON_INVITE_MOVE:
        YesNoPanel::showPanel(langText("230672"), call(this, &UnionManagerFunWindow::inviteMoveHandle), 0, false,
                              nullptr, nullptr, "", "");
        break;
    }
}

void UnionManagerFunWindow::confirmRankChange(int32_t newRank, void (UnionManagerFunWindow::*yes)())
{
    confirm(text3("230319", m_member->getName(), std::to_string(m_member->getRank()), std::to_string(newRank)),
            call(this, yes));
}

// The step is 1 or -1. The new rank is worked out from the record again once yes is tapped, not
// carried over from the confirmation.
void UnionManagerFunWindow::requestRankChange(int32_t step)
{
    if (!m_member) {
        return;
    }
    // Both ranks are kept for changeRankCallBack, which matches the new one against the
    // notification and tells promotion from demotion by their order.
    m_requestedOldRank = m_member->getRank();
    m_requestedNewRank = m_requestedOldRank + step;
    DceAllianceOpt request = member_parts::aimedAt(AllianceOp::ChangeRank, m_member->getUid());
    request.set_tarrank(m_requestedNewRank);
    member_parts::send(request);
    // The line goes out when the server confirms this change; a refused change is not announced.
    m_pendingAnnouncement = text3(step > 0 ? "230632" : "230633", m_member->getName(),
                                  std::to_string(m_requestedOldRank), std::to_string(m_requestedNewRank));
}

void UnionManagerFunWindow::upRankFunHandle()
{
    requestRankChange(1);
}

void UnionManagerFunWindow::downRankFunHandle()
{
    requestRankChange(-1);
}

// Answers msg_alliance_data_change, which can arrive with different kinds of object. The chat line
// therefore goes out only for a Dictionary whose playerId and rank both match the pending request.
void UnionManagerFunWindow::changeRankCallBack(engine::Ref* object)
{
    if (!m_pendingAnnouncement.empty() && m_member) {
        auto* change = dynamic_cast<engine::Dictionary*>(object);
        if (change && change->valueForKey("playerId").getString() == m_member->getUid() &&
            change->valueForKey("rank").intValue() == m_requestedNewRank) {
            announce(m_pendingAnnouncement);
            // Cleared so that a repeated notification does not announce the same change twice.
            m_pendingAnnouncement.clear();
        }
    }
    // Before a first request both fields are 0 and neither branch runs. The higher rank goes to
    // the upper badge in both directions: 2 to 3 and 3 to 2 both end in setBadges(3, 2).
    if (m_requestedNewRank > m_requestedOldRank) {
        setBadges(m_requestedNewRank, m_requestedOldRank);
        refreshPages();
        addParticleHandle(true);
    } else if (m_requestedNewRank < m_requestedOldRank) {
        setBadges(m_requestedOldRank, m_requestedNewRank);
        refreshPages();
    }
}

void UnionManagerFunWindow::addParticleHandle(bool /*unused*/)
{
    // The list holds raw pointers that keep nothing alive, so it is emptied before the children of
    // m_parNode are removed.
    m_particleBatches.clear();
    if (m_parNode) {
        m_parNode->removeAllChildrenWithCleanup(true);
    }
}

void UnionManagerFunWindow::kickOutFunHandle()
{
    if (!m_member) {
        return;
    }
    SafeObject<UnionManagerFunWindow> hold(this);
    // Unlike a rank change, an expulsion is announced at once, without waiting for the server's
    // answer.
    announce(langText("230635", m_member->getName()));
    member_parts::send(member_parts::aimedAt(AllianceOp::Expel, m_member->getUid()));
    UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    // Lowered before the notification below, so its observers read the new count. The count stops
    // at 1: 2 becomes 1, and 1 stays 1.
    alliance.curMember = std::max(1, alliance.curMember - 1);
    post("msg_alliance_data_change", engine::String::create(m_member->getUid()));
    closeSelf();
}

void UnionManagerFunWindow::leaderTransFunHandle()
{
    if (!m_member) {
        return;
    }
    // The badges change before the server answers; the rank in the member's record waits for
    // leaderTransSuccessBack.
    setBadges(5, m_member->getRank());
    addParticleHandle(true);
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &UnionManagerFunWindow::leaderTransSuccessBack, nullptr));
    member_parts::send(member_parts::aimedAt(AllianceOp::HandOverLeadership, m_member->getUid()));
}

void UnionManagerFunWindow::leaderTransSuccessBack(engine::Ref* /*unused*/)
{
    if (!m_member) {
        return;
    }
    // The rank must be set first, because refreshPages picks the rank badge and the slots from the
    // record.
    m_member->setRank(5);
    refreshPages();
}

void UnionManagerFunWindow::replaceLeaderFunHandle()
{
    if (!m_member) {
        return;
    }
    WorldData* world = WorldData::shared();
    // Gold equal to the price is enough. The check comes before the waiting panel, so a short
    // balance leaves no panel on screen.
    if (world->playerInfo.gold < world->allianceCosts[kReplaceCost]) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    MainManagerController::getInstance()->showWaitingPanel();
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &UnionManagerFunWindow::replaceSuccessBack, nullptr));
    member_parts::send(member_parts::aimedAt(AllianceOp::TakeOverLeadership, m_member->getUid()));
}

void UnionManagerFunWindow::replaceSuccessBack(engine::Ref* object)
{
    // Taken down before the reply is examined, so the error path and the success path both clear
    // it.
    MainManagerController::getInstance()->removeWaitingPanel();
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    const std::string& error = reply->valueForKey("errorCode").getString();
    if (!error.empty()) {
        // On an error the window stays open, with gold, alliance data and ranks untouched.
        member_parts::message(error);
        return;
    }
    SafeObject<UnionManagerFunWindow> hold(this);
    member_parts::hint("230314");
    const std::string formerLeader = m_member ? m_member->getUid() : "";
    if (m_member) {
        m_member->setRank(1);
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.alliance.updateUnionInfo(reply->objectAs<engine::Dictionary>("alliance"));
    // A reply without gold keeps the present balance instead of being read as 0.
    if (reply->objectForKey("gold") != nullptr) {
        player.gold = reply->valueForKey("gold").intValue();
        post("city_resources_update", nullptr);
    }
    engine::Dictionary* change = engine::Dictionary::create();
    // Rank 1 is the former leader's new rank and matches the setRank call above.
    change->setObject(engine::String::create("1"), "rank");
    change->setObject(engine::String::create(formerLeader), "playerId");
    post("msg_alliance_Leader_change", change);
    closeSelf();
}

void UnionManagerFunWindow::inviteMoveHandle()
{
    if (!m_member) {
        return;
    }
    SafeObject<UnionManagerFunWindow> hold(this);
    UnionManager::getInstance()->startInviteMoveCity(m_member->getUid(), m_member->getAllianceId(), -1);
    closeSelf();
}

void UnionManagerFunWindow::onMailClickHandle()
{
    if (!m_member) {
        return;
    }
    // A second reference to the record: closing may destroy the window and its m_member, yet the
    // mail dialog still needs the name and id.
    SafeObject<UnionInfoMember> member = m_member;
    closeSelf();
    PostController::getInstance()->openPostDialogWindowFirst(member->getName(), member->getUid(), "", 10);
}

void UnionManagerFunWindow::onCheckClickHandle()
{
    if (!m_member) {
        return;
    }
    DceGetUserInfo request;
    request.set_userid(m_member->getUid());
    // The window stays open here; getPlayerInfoCallBack closes it when msg_union_open_player_info
    // arrives.
    NetManager::getInstance()->SendMessage(kMessageId<DceGetUserInfo>, request, true);
}

void UnionManagerFunWindow::onSoldierClickHandle()
{
    if (!m_member) {
        return;
    }
    // A highest level below 1 for this building type ends in a hint, and the window stays open.
    if (FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kMarketType) < 1) {
        member_parts::hint("220258");
        return;
    }
    // Copied before closeSelf, since m_member may be gone afterwards.
    const int32_t position = m_member->getPointId();
    closeSelf();
    UnionManager::getInstance()->openYuanYunWindow(position);
}

void UnionManagerFunWindow::onTradeClickHandle()
{
    if (!m_member) {
        return;
    }
    SafeObject<UnionInfoMember> member = m_member;
    closeSelf();
    // The trade window takes a PlayerDataInfo, so the member's data is copied into a new one
    // through a Dictionary of strings.
    auto* trade = new PlayerDataInfo();
    trade->autorelease();
    engine::Dictionary* fields = engine::Dictionary::create();
    fields->setObject(engine::String::create(member->getName()), "name");
    fields->setObject(engine::String::create(member->getUid()), "uid");
    // Going through double gives the text six decimals: a power of 1500 becomes "1500.000000".
    fields->setObject(engine::String::create(std::to_string(static_cast<double>(member->getPower()))), "power");
    fields->setObject(engine::String::create(std::to_string(member->getPointId())), "pointId");
    fields->setObject(engine::String::create(std::to_string(member->getMainCityLv())), "mainCityLv");
    fields->setObject(engine::String::create(member->getHead()), "pic");
    trade->updateDataInfo(fields);
    // The trade window holds its own reference to the record.
    PopupWindowManager::getInstance()->addPopupInView(UnionResourceTradeWindow::create(trade), true, false, false);
}
