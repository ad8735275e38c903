// The briefing window on each of its kinds, filled with a few reports of a busy week.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/mail/MailNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/briefing/BriefingWindow.h"

#include "DseMailOpt.pb.h"

#include <functional>
#include <string>

namespace host {
namespace {

// Fills the mail manager with a made-up reply and opens the briefing window on it. weekOfReports()
// builds the same mails for each entry and varies only the unread counts, which opens() passes
// through. opens() stores the reply, creates the window, stores a fresh reply again and waits for
// the confirm button. closeAll() then empties the popup and mail managers, which are shared by the
// entries.
constexpr int kUnreadCounts = 10;
// A tile is a single number, 1501 times one coordinate plus the other: 1501 * 604 + 612 = 907216.
// The grids below are built the same way.
constexpr int32_t kHome = 1501 * 604 + 612;

// Adds one army even when left is 0, so a wiped-out side still has an army entry with nobody in
// it. The side stays owned by the message it was added to.
void fightUser(ExFightUser* side, const char* name, int32_t pos, int32_t left)
{
    side->mutable_user()->set_nickname(name);
    side->set_pos(pos);
    ExFightArmy* army = side->add_army();
    army->set_armyid(107200);
    army->set_leftcnt(left);
}

/// A reply to the briefing list: the reports of the week, with unread counts by mail type.
DseMailOpt weekOfReports(int32_t battleUnread, int32_t scoutUnread, int32_t monsterUnread)
{
    DseMailOpt reply;
    // Read once, so that all ages within a reply count back from the same moment.
    const int32_t now = WorldData::shared()->getWorldTime();
    // Setting a repeated field by index does not grow it, so the zeros come first. The mail types
    // used as indices below must stay under kUnreadCounts.
    for (int i = 0; i < kUnreadCounts; ++i) {
        reply.add_unread(0);
    }
    // The counts are not derived from the mails: with a scoutUnread of 3, still only one of the
    // two scout mails below carries the unread flag.
    reply.set_unread(MailNewManager::kBattleBriefing, battleUnread);
    reply.set_unread(MailNewManager::kScoutBriefing, scoutUnread);
    reply.set_unread(MailNewManager::kMonsterBriefing, monsterUnread);
    reply.set_unread(MailNewManager::kGatheringBriefing, 1);

    // A won raid on a city, a lost defence and a skirmish without an outcome.
    ExMail* raid = reply.add_mail();
    // The pointer belongs to reply and stays valid while further mails are added.
    raid->set_id(101);
    raid->set_type(MailNewManager::kBattleBriefing);
    raid->set_time(now - 240);
    raid->set_unread(1);
    raid->set_unreadreport(1);
    ExMail4Battle* won = raid->mutable_battlemail();
    won->set_pttype(1);
    won->set_grid(1501 * 611 + 640);
    // The player attacks here, so the opponent goes into the def fields and the loot into atkrst.
    // The defence below is the mirror image: opponent in the atk fields, lost resources in defrst.
    won->set_attackside(true);
    won->set_win(true);
    won->mutable_defaln()->set_abbrname("IRN");
    fightUser(won->add_defplayer(), "Edric Vale", 1501 * 611 + 640, 0);
    won->mutable_atkrst()->set_deadcnt(312);
    won->mutable_defrst()->set_deadcnt(1840);
    for (const int64_t taken : {48'000, 52'500, 12'000}) {
        won->mutable_atkrst()->add_res(taken);
    }
    ExMail* defence = reply.add_mail();
    defence->set_id(102);
    defence->set_type(MailNewManager::kBattleBriefing);
    defence->set_time(now - 3 * 3600);
    ExMail4Battle* lost = defence->mutable_battlemail();
    lost->set_pttype(1);
    lost->set_grid(kHome);
    lost->set_attackside(false);
    lost->set_win(false);
    lost->mutable_atkaln()->set_abbrname("WLF");
    fightUser(lost->add_atkplayer(), "Morwenna", 1501 * 590 + 633, 4000);
    lost->mutable_atkrst()->set_deadcnt(420);
    lost->mutable_defrst()->set_deadcnt(980);
    // Resources go by position, so the 0 is added too and keeps the third place filled.
    for (const int64_t lostRes : {20'000, 18'000, 0}) {
        lost->mutable_defrst()->add_res(lostRes);
    }

    // Scouting: a city seen, and a shielded one.
    ExMail* seen = reply.add_mail();
    seen->set_id(201);
    seen->set_type(MailNewManager::kScoutBriefing);
    seen->set_time(now - 600);
    seen->set_unread(1);
    seen->set_unreadreport(1);
    ExMail4Detect* scout = seen->mutable_detectmail();
    scout->set_pttype(1);
    scout->set_grid(1501 * 615 + 598);
    scout->set_result(1);
    scout->set_watchlv(2);
    scout->mutable_aln()->set_id(7);
    scout->mutable_aln()->set_abbrname("IRN");
    fightUser(scout->add_user(), "Edric Vale", 1501 * 615 + 598, 2650);
    for (const int64_t held : {310'000, 275'000, 64'000}) {
        scout->add_hasres(held);
    }
    ExMail* shielded = reply.add_mail();
    shielded->set_id(202);
    shielded->set_type(MailNewManager::kScoutBriefing);
    shielded->set_time(now - 2 * 86400);
    ExMail4Detect* refused = shielded->mutable_detectmail();
    refused->set_pttype(1);
    refused->set_grid(1501 * 640 + 660);
    // Result 2 goes without the watch level, alliance and resources that accompany result 1 above.
    refused->set_result(2);
    fightUser(refused->add_user(), "Oswin", 1501 * 640 + 660, 0);

    // Monster attacks: a first kill and a repulse.
    ExMail* hunt = reply.add_mail();
    hunt->set_id(301);
    hunt->set_type(MailNewManager::kMonsterBriefing);
    hunt->set_time(now - 1800);
    hunt->set_unread(1);
    hunt->set_unreadreport(1);
    ExMail4MonsterContent* kill = hunt->mutable_monstermail()->add_content();
    kill->set_grid(1501 * 606 + 618);
    // The outcome is a number here, not the bool of the battle mails: 1 for the kill, 2 for the
    // repulse.
    kill->set_win(1);
    kill->mutable_monrst()->set_monsterid(710001);
    kill->mutable_monrst()->set_lifecnt(0);
    kill->mutable_monrst()->set_maxlifecnt(3);
    kill->mutable_monrst()->set_firstkill(true);
    ExMail* repulse = reply.add_mail();
    repulse->set_id(302);
    repulse->set_type(MailNewManager::kMonsterBriefing);
    repulse->set_time(now - 7200);
    ExMail4MonsterContent* driven = repulse->mutable_monstermail()->add_content();
    driven->set_grid(1501 * 602 + 625);
    driven->set_win(2);
    driven->mutable_monrst()->set_monsterid(710002);

    // One gathering report with three hauls, the newest unread.
    ExMail* gathering = reply.add_mail();
    gathering->set_id(401);
    gathering->set_type(MailNewManager::kGatheringBriefing);
    gathering->set_time(now - 300);
    gathering->set_unread(1);
    gathering->set_unreadreport(1);
    // Ages are in seconds, oldest haul first: 10800, 5400 and 300. The last equals the age of the
    // mail itself, so change the two together.
    const struct {
        int32_t age;
        int32_t level;
        int32_t type;
        int32_t count;
    } hauls[] = {{3 * 3600, 3, 0, 36'000}, {5400, 5, 1, 82'000}, {300, 4, 2, 21'500}};
    for (const auto& haul : hauls) {
        ExMail4ResourceContent* entry = gathering->mutable_resourcemail()->add_content();
        entry->set_time(now - haul.age);
        entry->set_grid(1501 * 609 + 621);
        entry->set_minelv(haul.level);
        entry->set_minetype(haul.type);
        entry->set_count(haul.count);
    }
    return reply;
}

std::function<bool(Driver&, std::string*)> opens(int32_t battleUnread, int32_t scoutUnread, int32_t monsterUnread)
{
    // Captured by value, because the function runs long after opens() has returned.
    return [=](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        MailNewManager* mails = MailNewManager::getInstance();
        // Stored before the window is created, so the reports are already there when it is built.
        mails->saveServerMailsByMailType(weekOfReports(battleUnread, scoutUnread, monsterUnread));
        // A null window is not reported here; the wait for its button below decides the result.
        if (BriefingWindow* window = BriefingWindow::create()) {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
        // The answer to the window's own request.
        mails->saveServerMailsByMailType(weekOfReports(battleUnread, scoutUnread, monsterUnread));
        if (driver.waitFor("BriefingWindow/m_btnConfirm", 1)) {
            return true;
        }
        if (why) {
            *why = "the briefing window is not shown";
        }
        return false;
    };
}

void closeAll(Driver& driver)
{
    // The popups go first, so that no briefing window is still up when its mails are cleared.
    PopupWindowManager::getInstance()->removeAllPopupView();
    MailNewManager::getInstance()->clearData();
    leaveRootScene(driver);
}

// With these counts all four kinds have unread mails, since gathering is always set to 1.
RV_GALLERY_ENTRY({
    .name = "briefing/BriefingWindowBattle",
    .className = "BriefingWindow",
    .show = opens(1, 3, 1),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "briefing/BriefingWindowScouting",
    .className = "BriefingWindow",
    .show = opens(0, 1, 0),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "briefing/BriefingWindowMonster",
    .className = "BriefingWindow",
    .show = opens(0, 0, 1),
    .close = closeAll,
});

// Three zeros leave gathering as the only kind with an unread count, the fixed 1 from
// weekOfReports().
RV_GALLERY_ENTRY({
    .name = "briefing/BriefingWindowGathering",
    .className = "BriefingWindow",
    .show = opens(0, 0, 0),
    .close = closeAll,
});

} // namespace
} // namespace host
