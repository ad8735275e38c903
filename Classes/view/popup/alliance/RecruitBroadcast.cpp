/*
 * Two separate steps share the player's rank, gold and invite price: one turns away ranks below 4
 * and puts the priced question, the other, run from the window's yes handler, compares price with
 * gold again before it sends the line.
 */
#include "view/popup/alliance/RecruitBroadcast.h"

#include "Ext/RVLangText.h"
#include "controller/chat/TalkingController.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "engine/actions/ActionInstant.h"

namespace recruit_broadcast {
namespace {

constexpr int kRecruitRank = 4;
constexpr int kKingdomChannel = 0;
constexpr int kBroadcastSubtype = 3;

} // namespace

void offer(engine::CallFunc* yes)
{
    if (WorldData::shared()->playerInfo.alliance.rank < kRecruitRank) {
        member_parts::message(langText("230261"));
        return;
    }
    YesNoPanel::showButtonAndGold(langText("230257"), yes, langText("100101"), WorldData::shared()->inviteCost, "");
}

void send()
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Gold equal to the price is enough: at a price of 100, 100 gold sends and 99 opens the pay
    // panel.
    if (WorldData::shared()->inviteCost > player.gold) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    TalkingController::getInstance()->sendCountryTalking(
        RegionalController::shared()->getLangForKey1("230255", player.alliance.name), kKingdomChannel,
        kBroadcastSubtype, "");
}

} // namespace recruit_broadcast
