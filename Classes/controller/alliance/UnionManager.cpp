/*
 * Keeps the client's alliance state and sends the alliance requests that windows ask for. Rank
 * rights come from a data table once, at init, while rank limits, applied ids, ban lists and the
 * announcement event are held in memory for queries. The ids of read battles sit in a fixed ring
 * that is loaded from the user settings and goes back there only through
 * restoreUnionBattleReadVec. Requests go out through the send helper without waiting, and answers
 * arrive by separate calls such as onHelpBack or storeBanList. The window openers check their
 * conditions first, and most show a tip or an alert when one fails.
 */
#include "controller/alliance/UnionManager.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/RecordServices.h"
#include "model/UnionTeamDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/allianceWar/UnionMassTeamWindow.h"
#include "view/popup/allianceWar/UnionResourceTradeWindow.h"
#include "view/popup/reinforce/YuanJunTipWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DseAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/RVLangText.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/io/UserDefault.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

/// The 24 attributes of a "union_rights" row, in the order of `UNION_RANK_TYPE`.
constexpr std::array<std::string_view, 24> kRightAttributes = {
    "change_rankname", "flag",          "change_shortname", "name",          "dismiss_union", "demise",
    "kick_off",        "change_motto",  "union_recruit",    "union_invite",  "change_notice", "change_language",
    "union_shop",      "union_science", "union_activity",   "message_block", "down_rank",     "up_rank",
    "union_quit",      "rank_info",     "union_help",       "union_deal",    "union_members", "total_mail",
};

constexpr const char* kHelpRewardNotice = "msg.ALLIANCEHelp.back";
constexpr const char* kHelpCountNotice = "msg_alliance_help_num_change";
constexpr const char* kInviteSentNotice = "msg.teleport.invite.suc";

/// The mail type of a move-city invitation.
constexpr int kMoveInvitationMail = 13;
/// The lowest rank that may invite a member to move.
constexpr int kInviteRank = 3;
/// The map's middle, towards which an invitation beside the player's city moves.
constexpr float kMiddleX = 751;
// Coordinates are compared with the middle separately, so an invitation can shift down on one axis
// and up on the other.
constexpr float kMiddleY = 1500;
constexpr float kInviteOffset = 2;

/// The two resources a help reward flies out, in order: food (kind 1), then wood (kind 0).
constexpr std::array<int, 2> kFlownKinds = {1, 0};

// The presentation values of the controllers' fly-up tips.
constexpr float kTipFirstValue = 7.0F;
constexpr int kTipNumber = 2147483647;

void flyTip(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipFirstValue, 0.0F, false, kTipNumber);
}

int32_t decimal(const std::string& text)
{
    // Reading stops at the first character that is no digit, and text without a leading number
    // gives 0. Callers rely on this: an empty alliance id becomes 0, which isInAllianBan takes as
    // no alliance.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void send(int id, const google::protobuf::Message& message)
{
    NetManager::getInstance()->SendMessage(id, message, true);
}

} // namespace

namespace {
UnionManager* g_instance = nullptr;
} // namespace

UnionManager* UnionManager::getInstance()
{
    if (!g_instance) {
        // The pointer is set before init runs, so a getInstance call made during init would get
        // this object and not build a second one.
        g_instance = new UnionManager();
        g_instance->init();
    }
    return g_instance;
}

void UnionManager::purgeData()
{
    // The pointer is cleared before the release, so nothing can fetch the old manager through it
    // while it is being destroyed. The next getInstance builds a new one.
    if (UnionManager* instance = std::exchange(g_instance, nullptr)) {
        instance->release();
    }
}

UnionManager::~UnionManager()
{
    // sendHelpALL may have registered this object for an answer that has not come yet, and the
    // observer must not outlive it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kHelpRewardNotice);
}

void UnionManager::init()
{
    // The event map is still empty here, so this creates the announcement event, dated with the
    // alliance record's first update.
    addUnionAnounEvent();
    loadRankRights();
    unionBattles = engine::Array::create();
    initUnionBattleReadVec();
    LimitForR4 = kDefaultLimitForR4;
    IfR4wasOverLimit = false;
    LimitForR3 = kDefaultLimitForR3;
    IfR3wasOverLimit = false;
    unionRefreshGap = kMinRefreshGap;
}

void UnionManager::loadRankRights()
{
    const engine::Dictionary* rows = record_services::table("union_rights");
    if (!rows) {
        return;
    }
    for (const auto& entry : *rows) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        // Row ids are the base plus the rank, so the first rank's row has the id kRightsRowBase +
        // 1. Rows outside the known ranks are skipped.
        const int32_t rank = dict_read::integer(row, "id") - kRightsRowBase;
        if (rank < 1 || rank > kRankCount) {
            continue;
        }
        std::vector<int32_t>& rights = rankRights.at(static_cast<size_t>(rank - 1));
        for (std::string_view attribute : kRightAttributes) {
            // Values are appended in attribute order, because checkUnionRights uses the right's
            // enum value as the index. The list has to be empty beforehand, so this is meant to
            // run once per manager.
            rights.push_back(dict_read::integer(row, attribute));
        }
    }
}

void UnionManager::setUnionRefresh(int32_t seconds)
{
    // Shorter gaps, including 0 and negative ones, are raised to the minimum.
    unionRefreshGap = std::max(seconds, kMinRefreshGap);
}

bool UnionManager::checkUnionRights(UNION_RANK_TYPE right, int32_t rank) const
{
    if (rank < 1 || rank > kRankCount) {
        return false;
    }
    const std::vector<int32_t>& rights = rankRights.at(static_cast<size_t>(rank - 1));
    const auto position = static_cast<size_t>(right);
    // Only the value 1 grants a right. A rank without a table row has an empty list, so everything
    // is refused to it.
    return position < rights.size() && rights[position] == 1;
}

void UnionManager::setUnionRankNum(int32_t rank, int32_t count)
{
    if (rank == 3) {
        // Reaching the limit is enough: with a limit of 5 a count of 5 sets the flag and a count
        // of 4 clears it. Ranks other than 3 and 4 are ignored.
        IfR3wasOverLimit = count >= LimitForR3;
    } else if (rank == 4) {
        IfR4wasOverLimit = count >= LimitForR4;
    }
}

bool UnionManager::canUnionApplied(const std::string& allianceId) const
{
    // True means that an application to this alliance is already recorded, not that one may still
    // be made.
    return appliedAlliances.contains(allianceId);
}

void UnionManager::eraseUnionApplyId(const std::string& allianceId)
{
    appliedAlliances.erase(allianceId);
}

void UnionManager::initUnionBattleReadVec()
{
    const std::string stored = engine::UserDefault::getInstance().getStringForKey(kReadRingSetting);
    readRingParts.clear();
    // A 0 marks a free slot, so the ring starts out empty and battle ids need to be other than 0.
    readRing.fill(0);
    if (stored.empty()) {
        readRingNext = 0;
        return;
    }
    RVUsualMeths::splitStrByTag(stored, "|", readRingParts);
    // Stored parts beyond the size of the ring are dropped, and an empty part reads as 0, a free
    // slot.
    for (size_t slot = 0; slot < readRingParts.size() && slot < kReadRingSize; ++slot) {
        readRing.at(slot) = decimal(readRingParts[slot]);
    }
    // The ring wraps before the next mark, which so goes to slot 0.
    readRingNext = kReadRingSize;
}

void UnionManager::refreshUnionBattleReadVec(int32_t id)
{
    // The position is wrapped before it is used, so it may equal the ring's size between calls.
    // Once the ring is full, each new id replaces the oldest one. The change stays in memory until
    // the ring is saved.
    readRingNext %= kReadRingSize;
    readRing.at(readRingNext) = id;
    ++readRingNext;
}

bool UnionManager::hasReadByBattleReader(int32_t id) const
{
    return std::find(readRing.begin(), readRing.end(), id) != readRing.end();
}

void UnionManager::restoreUnionBattleReadVec()
{
    // Despite the name this saves the ring. Free slots are left out, and a separator follows each
    // id except one in the last slot, so the ids 5 and 7 in an otherwise empty, larger ring are
    // stored as "5|7|".
    std::string text;
    for (size_t slot = 0; slot < kReadRingSize; ++slot) {
        if (readRing.at(slot) == 0) {
            continue;
        }
        text += std::to_string(readRing.at(slot));
        if (slot + 1 < kReadRingSize) {
            text += "|";
        }
    }
    auto& defaults = engine::UserDefault::getInstance();
    defaults.setStringForKey(kReadRingSetting, text);
    // The flush writes the settings out now, so the marks do not depend on a later save.
    defaults.flush();
}

void UnionManager::callForHelp(int32_t queueId)
{
    auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    // A queue that is no longer known is ignored, with neither request nor tip.
    if (found == queues.end()) {
        return;
    }
    stackInfo& queue = found->second;
    // The queue may not ask again until the server says so.
    queue.canAskHelp = false;
    DceBaseModify request;
    request.set_type(BaseOp::AskHelp);
    request.set_bldid(decimal(queue.uuid));
    request.set_queueid(decimal(queue.uuid));
    request.set_bldtype(queue.type);
    request.set_itemid(queue.itemId);
    request.set_armytype(0);
    request.set_count(0);
    request.set_pos(0);
    request.set_gold(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    send(kMessageId<DceBaseModify>, request);
    flyTip("230210");
}

void UnionManager::sendHelpALL()
{
    DceAllianceOpt request;
    request.set_type(AllianceOp::HelpAll);
    send(kMessageId<DceAllianceOpt>, request);
    flyTip("230211");
    // The count is set to 0 without waiting for the server, and the notice lets displays of it
    // update at once.
    WorldData::shared()->playerInfo.alliance.helpCount = 0;
    record_services::post(kHelpCountNotice);
    // The answer is awaited only when no popup is open, because it is shown as resources flying
    // out in the city view.
    if (PopupWindowManager::getInstance()->getCurrViewCount() == 0) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &UnionManager::onHelpBack,
                                                                                        kHelpRewardNotice);
    }
}

void UnionManager::onHelpBack(engine::Ref* reward)
{
    // The observer serves one answer. It is removed before the checks below, so an answer that
    // arrives outside the city or without amounts also uses it up.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kHelpRewardNotice);
    const auto* amounts = dynamic_cast<const engine::Dictionary*>(reward);
    if (!amounts || SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kCity) {
        return;
    }
    // All the resources fly out from the same building, the one returned for the market type.
    const int market = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kMarketType);
    for (int kind : kFlownKinds) {
        // The dictionary is keyed by resource kind, and a kind without an amount is simply left
        // out.
        if (const auto* amount = amounts->objectAs<engine::Integer>(kind)) {
            if (MainCityScene* city = MainCityScene::current()) {
                city->doFlyOutPut(market, amount->getValue(), kind);
            }
        }
    }
}

void UnionManager::startInviteMoveCity(const std::string& userId, const std::string& allianceId, int32_t position)
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Invitations go only to the player's own alliance; empty or foreign ids end the call without
    // a tip, unlike a rank that is too low.
    if (userId.empty() || allianceId.empty() || allianceId != player.getAllianceId()) {
        return;
    }
    if (player.alliance.rank < kInviteRank) {
        flyTip("230671");
        return;
    }
    // A position of -1 asks for a place beside the player's own city. From (800, 1400) the target
    // is (798, 1402), as x lies above the middle and y below it. The shift is made on a copy, so
    // selfPoint stays as it is.
    if (position == -1) {
        engine::Vec2 city = WorldNewManager::getInstance()->selfPoint;
        city.x += city.x > kMiddleX ? -kInviteOffset : kInviteOffset;
        city.y += city.y > kMiddleY ? -kInviteOffset : kInviteOffset;
        position = static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(city));
    }
    DceAllianceOpt request;
    request.set_taruserid(userId);
    request.set_type(AllianceOp::InviteToMove);
    request.set_allianceid(decimal(allianceId));
    request.set_movepos(position);
    send(kMessageId<DceAllianceOpt>, request);
}

void UnionManager::endInviteMoveCity()
{
    flyTip("230673");
    // The tip informs the player, while the notice lets other parts of the game react to the sent
    // invitation.
    record_services::post(kInviteSentNotice);
}

void UnionManager::endMoveCity(const std::string& mailId)
{
    auto& mails = WorldData::shared()->mails;
    const auto found = mails.find(mailId);
    // Only a move invitation is marked as dealt with; an unknown id or a mail of another type is
    // left untouched.
    if (found != mails.end() && found->second && found->second->type == kMoveInvitationMail) {
        found->second->moveCityDeal = 1;
    }
}

void UnionManager::getAllianBanData(const std::string& allianceId)
{
    // This only asks for the list. isInAllianBan sees it once the reply has been passed to
    // storeBanList.
    DceAllianceOpt request;
    request.set_type(AllianceOp::CommentBanList);
    request.set_allianceid(decimal(allianceId));
    send(kMessageId<DceAllianceOpt>, request);
}

int32_t UnionManager::isInAllianBan(const std::string& allianceId, const std::string& userId) const
{
    const std::shared_ptr<const DseAllianceOpt> bans = banListOf(allianceId);
    // Without a stored list the answer is 0, the same as for not banned, so the list should be
    // fetched before the result is relied on.
    if (!bans) {
        return 0;
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // An empty user id stands for the player.
    const std::string& user = userId.empty() ? player.uid : userId;
    for (const auto& banned : bans->liteuser()) {
        if (banned.userid() == user) {
            // The result is 1 for a ban on the user, 2 for a ban on the player's alliance and 0
            // for neither. The user is tested first, so 1 wins when both apply.
            return 1;
        }
    }
    const int32_t ownAlliance = decimal(player.getAllianceId());
    if (ownAlliance < 1) {
        return 0;
    }
    for (const auto& alliance : bans->alnlst()) {
        if (alliance.id() == ownAlliance) {
            return 2;
        }
    }
    return 0;
}

void UnionManager::storeBanList(const std::string& allianceId, const DseAllianceOpt& reply)
{
    // A new reply replaces the alliance's entry as a whole. Since banListOf hands out shared
    // pointers to constant lists, a caller still reading the old one keeps it intact.
    banLists[allianceId] = std::make_shared<const DseAllianceOpt>(reply);
}

std::shared_ptr<const DseAllianceOpt> UnionManager::banListOf(const std::string& allianceId) const
{
    const auto found = banLists.find(allianceId);
    return found == banLists.end() ? nullptr : found->second;
}

void UnionManager::addUnionAnounEvent()
{
    const UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    // There is at most one announcement event. If it exists, its text is renewed in place and it
    // is dated with the server time, so others holding the event see the change.
    if (const auto found = unionEvents.find(kNoticeKey); found != unionEvents.end() && found->second) {
        found->second->time = WorldData::shared()->getsTimeStamp();
        found->second->text = alliance.announce;
        return;
    }
    UnionEventInfo* notice = UnionEventInfo::create();
    // The alliance record's first update is when its announcement became known.
    notice->time = alliance.firstUpdateTime;
    notice->text = alliance.announce;
    notice->type = UnionEventInfo::kAnnouncementType;
    unionEvents[kNoticeKey] = notice;
}

void UnionManager::clearUnionEvents()
{
    // The announcement goes too; the next addUnionAnounEvent creates it again with the date of the
    // alliance's first update.
    unionEvents.clear();
}

bool UnionManager::hasBuilding(int type) const
{
    // A result above 0 is taken to mean that at least one building of the type stands.
    return FunctionBuildingController::getInstance()->getMaxLvBuildingByType(type) > 0;
}

void UnionManager::openMarketWindow()
{
    // The market is the condition for this window, although what opens is the member list of the
    // player's own alliance.
    if (!hasBuilding(kMarketType)) {
        flyTip("230510");
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(
        UnionInfoMembersWindow::create(WorldData::shared()->playerInfo.alliance.allianceId, false, 0), true, false,
        false);
}

void UnionManager::openUnionTradeWindow(const std::string& userId, int32_t number, int32_t position,
                                        const std::string& name)
{
    if (!hasBuilding(kMarketType)) {
        flyTip("230510");
        return;
    }
    // The position is handed on before the number, the reverse of this method's own parameter
    // order.
    UnionResourceTradeWindow::createResurceTradeByUid(userId, position, number, name);
}

void UnionManager::openUnionMassWindow(int32_t value)
{
    if (!hasBuilding(kRallyHallType)) {
        flyTip("230101");
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(UnionMassTeamWindow::create(value), false, true, nullptr);
    SoundNewManager::sharedSound()->playEffects("ui_button02");
}

int32_t UnionManager::openYuanYunWindow(int32_t target)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // The limit on marches is checked before the target, so with none free the alert appears even
    // for an invalid target.
    if (world->getCurrentParadeCount() >= world->getMaxParadeCount()) {
        world->showParadeAlert(static_cast<int32_t>(world->getMaxParadeCount()));
        return 0;
    }
    if (target < 1) {
        // An invalid target is returned unchanged, so -1 gives -1. The other paths return 0,
        // whether the window opened or the alert was shown, so 0 does not prove that it opened.
        return target;
    }
    PopupWindowManager::getInstance()->addPopupView(YuanJunTipWindow::create(target), false, true, nullptr);
    return 0;
}

void UnionManager::dealAttackWindow(uint32_t first, int32_t second)
{
    // Only the first and fourth arguments come from the caller; the others are fixed for this way
    // of opening the deployment.
    WorldNewManager::getInstance()->openParadeDeploy(first, 1, 0, second, -1, "", 0);
}
