/*
 * Applies alliance events that the server sends unasked. handleResponse looks up the push's type
 * in kRoutes and runs the handler listed for it. The handlers for an ended membership, a
 * dissolution and a changed alliance write to the player record in WorldData. Those for joining,
 * help and a new leader pack the push into a dictionary and hand it to a PushUnion class, while
 * the member refresh just posts a notification.
 */
#include "receive/AlliancePushReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/mail/PostController.h"
#include "model/WorldData.h"
#include "receive/PushUnion.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"
#include "view/popup/YesNoPanel.h"

#include "DseAlliancePush.pb.h"
#include "ServerOperations.h"

#include "Ext/RVLangText.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include <array>

namespace {

using record_forms::Writer;

struct Route {
    int type = 0;
    void (*handler)(DseAlliancePush&) = nullptr;
};

using P = AlliancePushReceive;

// A type without a row here is ignored. A row must name a handler, because handleResponse calls it
// without a null test. The array takes its size from the rows.
constexpr std::array kRoutes = {
    Route{AlliancePushOp::Joined, &P::pushALjoin},
    Route{AlliancePushOp::MembershipEnded, &P::pushALleave},
    Route{AlliancePushOp::Dissolved, &P::pushALdismiss},
    Route{AlliancePushOp::AllianceChanged, &P::pushALupdate},
    Route{AlliancePushOp::RefetchMembers, &P::pushPlayerInfoRefresh},
    Route{AlliancePushOp::HelpAsked, &P::pushALaskForHelp},
    Route{AlliancePushOp::HelpReceived, &P::pushALgetHelp},
    Route{AlliancePushOp::LeaderChanged, &P::pushALleaderTrans},
};

// Builds a new dictionary on each call, so a caller may add keys of its own. It is filled from the
// alliance inside the membership; the rank and the first-join flag lie beside that alliance, so
// pushALjoin adds them itself.
engine::Dictionary* allianceOf(const DseAlliancePush& push)
{
    engine::Dictionary* alliance = engine::Dictionary::create();
    ReceiveUtil::parseAllianceInfo(push.alliance().aln(), alliance);
    return alliance;
}

/// The membership is over: the player record forgets the alliance.
void leaveAlliance()
{
    // The reference matters: the shared record itself is changed, not a copy.
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.setAllianceId("");
    player.alliance.reset();
}

void showClosingPanel(const char* textKey)
{
    YesNoPanel::showPanelConfirmCloseAllView(langText(textKey), langText("E100015"));
}

} // namespace

void AlliancePushReceive::handleResponse(DseAlliancePush& push)
{
    // A push carries no result to test: every known event takes effect.
    for (const Route& route : kRoutes) {
        if (route.type == push.type()) {
            route.handler(push);
            return;
        }
    }
}

void AlliancePushReceive::pushALjoin(DseAlliancePush& push)
{
    engine::Dictionary* alliance = allianceOf(push);
    Writer(alliance).decimal("rank", push.alliance().rank()).flag("isfirstJoin", push.alliance().isfirstjoin());
    PushUnionJoin::handleResponse(alliance);
}

// Does what quitOrJieSanAllianceBack does when the player leaves by his own request: membership,
// events and talking rooms all go. The panel comes last, when the record no longer names an
// alliance.
void AlliancePushReceive::pushALleave(DseAlliancePush&)
{
    leaveAlliance();
    UnionManager::getInstance()->clearUnionEvents();
    PostController::getInstance()->quitAllTalkingRoom();
    showClosingPanel("230601");
}

void AlliancePushReceive::pushALdismiss(DseAlliancePush&)
{
    // The events stay until the player joins another alliance.
    leaveAlliance();
    showClosingPanel("230600");
}

// Refreshes the stored alliance in place. The membership's rank is not read from the push here,
// unlike on joining.
void AlliancePushReceive::pushALupdate(DseAlliancePush& push)
{
    WorldData::shared()->playerInfo.alliance.updateUnionInfo(allianceOf(push));
}

void AlliancePushReceive::pushPlayerInfoRefresh(DseAlliancePush&)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("NeedSendGetAllianceInfo",
                                                                                         nullptr);
}

void AlliancePushReceive::pushALaskForHelp(DseAlliancePush& push)
{
    // A push without a help record yields protobuf's default one, so the fields below would read
    // as 0 or empty text.
    const ExAlnHelp& help = push.help();
    engine::Dictionary* asked = engine::Dictionary::create();
    // The alliance id comes from the player's own record, not from the push. The keys differ from
    // those of dealDisplayHelp, for example "nowCount" against "nowcount" and "type" against
    // "qType", so the two dictionaries are not interchangeable.
    Writer(asked)
        .decimal("itemId", help.itemid())
        .decimal("helpId", help.helpid())
        .decimal("updateTime", help.updatetime())
        .text("allianceId", WorldData::shared()->playerInfo.alliance.allianceId)
        .text("senderId", help.senderid())
        .decimal("level", help.level())
        .decimal("nowCount", help.helpcnt())
        .decimal("maxCount", help.maxhelpcnt())
        .decimal("type", help.queuetype())
        .text("helpName", help.name())
        .decimal("bldType", help.bldtype())
        .text("pic", RVUsualMeths::getPicByIndex(help.pic(), false))
        .object("isValid", engine::Bool::create(true))
        .text("picVer", "1");
    PushUnionHelpNew::handleResponse(asked);
}

// Reports progress on a request: with 3 of 10 helps given, "nowCount" is 3 and "maxCount" 10. The
// building type goes under "buildType" here, but under "bldType" in pushALaskForHelp.
void AlliancePushReceive::pushALgetHelp(DseAlliancePush& push)
{
    const ExAlnHelp& help = push.help();
    engine::Dictionary* given = engine::Dictionary::create();
    Writer(given)
        .decimal("itemId", help.itemid())
        .decimal("buildType", help.bldtype())
        .decimal("helpId", help.helpid())
        .decimal("queueId", help.queueid())
        .decimal("updateTime", help.updatetime())
        .text("senderId", help.senderid())
        .decimal("level", help.level())
        .decimal("nowCount", help.helpcnt())
        .decimal("maxCount", help.maxhelpcnt())
        .decimal("type", help.queuetype())
        .text("helpName", help.name());
    PushUnionHelpUpdate::handleResponse(given);
}

void AlliancePushReceive::pushALleaderTrans(DseAlliancePush& push)
{
    PushUnionLeaderTrans::handleResponse(allianceOf(push));
}
