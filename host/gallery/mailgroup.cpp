// The typed report lists and the record-based mailbox: the battle detail table of a report with helpers on both
// sides, towers, fortifications and the defender's protection, and of a report with the defender's side only.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "DseMailOpt.pb.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/mail/MailNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "engine/base/Base64.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "view/popup/mail/MailBattleDetailWindow.h"
#include "view/popup/mail/MailMonsterListWindow.h"
#include "view/popup/mail/MailNewContentWindow.h"
#include "view/popup/mail/MailNewOverviewWindow.h"
#include "view/popup/mail/MailNewPopupWindow.h"
#include "view/popup/mail/MailResourceWindows.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "ExMailData.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace host {
namespace {

// Builds invented mail data and registers gallery entries that open the mail windows on it.
// battleReport fills a MailDataInfo directly from string dictionaries, while the grouped mails
// start as protobuf messages that pass through ReceiveUtil::parseMailInfo and analysis, and the
// mailbox's go to MailNewManager as one reply. Each entry pairs its show with the matching close:
// popsUpOnRoot with leaveRootScene, opensInPageFrame with leavePageFrame. dictOf stores string
// values only, so callers add nested arrays and dictionaries afterwards with setObject.
engine::Dictionary* dictOf(std::initializer_list<std::pair<const char*, std::string>> values)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : values) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

// The counts become decimal strings because dictOf takes nothing else. All four are ints, so a
// swapped pair would compile and land under the wrong keys: troop("107200", 2000, 120, 380, 260)
// gives dead "120" and kill "380".
engine::Dictionary* troop(const char* armId, int num, int dead, int kill, int hurt)
{
    return dictOf({{"armId", armId},
                   {"num", std::to_string(num)},
                   {"dead", std::to_string(dead)},
                   {"kill", std::to_string(kill)},
                   {"hurt", std::to_string(hurt)}});
}

// Taking engine::Ref* lets one list mix element types, which battleReport uses to put a String
// next to a Dictionary. An empty vector gives an empty array, not null.
engine::Array* listOf(std::vector<engine::Ref*> items)
{
    auto* list = engine::Array::create();
    for (engine::Ref* item : items) {
        list->addObject(item);
    }
    return list;
}

engine::Dictionary* helper(const char* name, engine::Array* army)
{
    auto* dict = dictOf({{"name", name}});
    dict->setObject(army, "armyInfo");
    return dict;
}

/// A battle report as the converter fills it; `full` adds the attacker's side, helpers, towers, fortifications and
/// the defender's protection.
MailDataInfo* battleReport(bool full)
{
    // The users and the defender's troops are set for both variants. With full false the other
    // lists and the protection flag keep whatever create() gave them.
    MailDataInfo* mail = MailDataInfo::create();
    mail->uid = "7001";
    mail->type = mail_type::kBattle;
    mail->atkUser = dictOf({{"name", "(EC)Brannoc"}});
    mail->defUser = dictOf({{"name", "Aldwin"}});
    // The first rows of the two sides mirror each other: 107200 here loses 120 and kills 380,
    // while the attacker's 107101 below loses 380 and kills 120.
    mail->defReport = listOf({troop("107200", 2000, 120, 380, 260), troop("108100", 850, 40, 96, 61)});
    if (full) {
        // The third row puts a five-digit count, 12345, beside three zeros, so the table gets both
        // a wide number and a troop without losses.
        mail->atkReport = listOf(
            {troop("107101", 1200, 380, 120, 210), troop("107302", 600, 75, 40, 18), troop("108000", 12345, 0, 0, 0)});
        mail->atkHelpReport = listOf({helper("Osric", listOf({troop("107000", 400, 120, 20, 35)}))});
        // The second element is a String, not a helper dictionary, so whatever walks this list
        // meets an entry without name or armyInfo after Ysolde.
        mail->defHelpReport =
            listOf({helper("Ysolde", listOf({troop("107201", 700, 50, 88, 42)})), engine::String::create("?")});
        // A tower row has only level and kill, so it is built with dictOf; troop would add num,
        // dead and hurt.
        mail->defTowerKill = listOf({dictOf({{"level", "3"}, {"kill", "140"}})});
        // There is no hurt key here, unlike in a troop row, so a reader of this list cannot count
        // on one.
        mail->defFortLost = listOf({dictOf({{"armId", "107000"}, {"num", "300"}, {"dead", "80"}, {"kill", "52"}})});
        mail->defProtectActivate = true;
    }
    return mail;
}

// The report is built inside the lambda, so nothing is created until the lambda runs, and each run
// gets a new one.
RV_GALLERY_ENTRY({
    .name = "mailgroup/MailBattleDetailWindow",
    .className = "MailBattleDetailWindow",
    .show = popsUpOnRoot([] { return MailBattleDetailWindow::create(battleReport(true)); },
                         "MailBattleDetailWindow/m_upTitle"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailBattleDetailWindowDefenceOnly",
    .className = "MailBattleDetailWindow",
    .show = popsUpOnRoot([] { return MailBattleDetailWindow::create(battleReport(false)); },
                         "MailBattleDetailWindow/m_upTitle"),
    .close = leaveRootScene,
});

// Evaluates to 907216. The grouped mails write their grids as offsets from it.
constexpr int32_t kHome = 1501 * 604 + 612;
constexpr int32_t kRebel = 710001;

/// One attack on a monster as the server sends it: `win` 1 won, 2 lost, any other missed.
void attack(ExMail& mail, int32_t ago, int32_t win, bool kill, bool first, int rewards)
{
    // add_content appends and returns a pointer to the new message, so writing through c fills the
    // mail in place.
    ExMail4MonsterContent& c = *mail.mutable_monstermail()->add_content();
    c.set_time(WorldData::shared()->getWorldTime() - ago);
    // Spreads the attacks over seven consecutive grids: an age of 600 gives 600 % 7 = 5 and so
    // kHome + 11, an age of 2400 gives 6 and kHome + 12.
    c.set_grid(kHome + 6 + ago % 7);
    c.set_win(win);
    c.set_killmonster(kill);
    c.mutable_monrst()->set_monsterid(kRebel);
    c.mutable_monrst()->set_firstkill(first);
    c.mutable_atkrst()->set_leftcnt(1840);
    c.mutable_atkrst()->set_woundedcnt(96);
    c.mutable_atkrst()->set_deadcnt(64);
    // Only a win costs no power, so a missed attack carries 12500 just like a defeat.
    c.mutable_atkrst()->set_powerlost(win == 1 ? 0 : 12500);
    ExReward& reward = *c.mutable_reward();
    const int64_t amounts[] = {12000, 8000, 5000, 2000};
    // rewards is counted across both loops: the first four are resources, the fifth and sixth
    // items, and anything above six is ignored. With 3 the mail gets 12000, 8000 and 5000 and no
    // item; with 6 it gets all four amounts and both items.
    for (int i = 0; i < rewards && i < 4; ++i) {
        reward.add_res(amounts[i]);
    }
    // Items a rebel leaves behind: a teleport and a supply chest.
    const int32_t items[] = {200001, 200601};
    // i runs on from 4, so i - 4 indexes the items from 0 and i - 2 gives counts of 2 and 3.
    for (int i = 4; i < rewards && i < 6; ++i) {
        ExBagItem& item = *reward.add_item();
        item.set_id(items[i - 4]);
        item.set_count(i - 2);
    }
    // Experience stands outside the rewards count: a won attack gets it even when rewards is 0.
    if (win == 1) {
        reward.set_exp(240);
    }
}

/// The grouped monster report as the mailbox holds it once its content has come: `held` of `total` reports.
MailFreakCellList* monsterGroup(int held, int total, int rewards)
{
    ExMail mail;
    mail.set_id(7100);
    mail.set_type(mail_type::kMonsterGroup);
    mail.set_time(WorldData::shared()->getWorldTime() - 600);
    mail.set_unread(3);
    mail.set_totalchatcnt(total);
    // The columns are win, kill and first kill. The table repeats after five rows, so held may
    // exceed it; with 3 held there are two wins and a defeat, and the missed attack appears only
    // from the fourth report on.
    const int32_t kinds[][3] = {{1, 1, 1}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 1, 0}};
    for (int i = 0; i < held; ++i) {
        const auto& kind = kinds[i % 5];
        // Each attack is 1800 seconds older than the one before, the first being as old as the
        // mail itself. Only the first takes the caller's rewards; the next four get 1 + i % 3,
        // which is 2, 3, 1 and 2.
        attack(mail, 600 + 1800 * i, kind[0], kind[1] != 0, kind[2] != 0, i == 0 ? rewards : 1 + i % 3);
    }
    // analysis reads the dictionary that parseMailInfo fills, so the parse has to come first.
    auto* dict = engine::Dictionary::create();
    ReceiveUtil::parseMailInfo(mail, dict, true);
    MailFreakCellList* group = MailFreakCellList::create();
    group->analysis(dict);
    return group;
}

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailMonsterListWindow",
    .className = "MailMonsterListWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(
                MailMonsterListWindow::create(monsterGroup(5, 5, 6)), true);
        },
        "MailMonsterListWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

// The mail announces 30 reports and holds 3, so 27 are known by count only; the entry above has
// all five of its five.
RV_GALLERY_ENTRY({
    .name = "mailgroup/MailMonsterListWindowMore",
    .className = "MailMonsterListWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(
                MailMonsterListWindow::create(monsterGroup(3, 30, 1)), true);
        },
        "MailMonsterListWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

// --- the record-based mailbox ----------------------------------------------------------------------------------------

ExMail recordOf(int32_t id, int32_t type, int32_t ago, bool unread)
{
    // Sets just the fields the cached mails share. Callers must assign the result before they fill
    // in a mail's own part, because message assignment replaces the whole target.
    ExMail m;
    m.set_id(id);
    m.set_type(type);
    m.set_time(WorldData::shared()->getWorldTime() - ago);
    m.set_unread(unread ? 1 : 0);
    return m;
}

ExFightUser sideOf(const char* name, const char* tag)
{
    ExFightUser f;
    f.mutable_user()->set_nickname(name);
    f.mutable_user()->set_allianceabbr(tag);
    return f;
}

/// The cached mails of a group as a list reply leaves them: a battle won and one lost at a city, a camp, a scout
/// report, a system mail with its reward and an announcement whose title came as Base64.
void cacheMails(int group, bool empty)
{
    // With empty set, the reply still carries its type, page, group and unread counts, so the
    // group is saved with counts but no mails.
    DseMailOpt reply;
    reply.set_type(11);
    reply.set_page(0);
    reply.set_mailgroup(group);
    // These counts are fixed and not derived from the mails added below, so they stay 2, 5 and 1
    // for an empty group too.
    for (int32_t unread : {2, 5, 1}) {
        reply.add_unread(unread);
    }
    if (!empty) {
        // The assignment copies the record into the new slot and yields that slot, so won refers
        // to the message inside reply. Later add_mail calls do not move it, since repeated message
        // fields keep their elements in place.
        ExMail& won = *reply.add_mail() = recordOf(9001, 6, 45, true);
        won.mutable_battlemail()->set_attackside(true);
        won.mutable_battlemail()->set_win(true);
        won.mutable_battlemail()->set_fighttype(2);
        *won.mutable_battlemail()->add_defplayer() = sideOf("Brannoc", "EC");
        // The player is on the defending side here, so the other party goes into atkplayer; the
        // mail above, with attackside true, names a defplayer instead.
        ExMail& held = *reply.add_mail() = recordOf(9002, 6, 3 * 3600 + 20, false);
        held.mutable_battlemail()->set_attackside(false);
        held.mutable_battlemail()->set_win(true);
        held.mutable_battlemail()->set_fighttype(2);
        *held.mutable_battlemail()->add_atkplayer() = sideOf("Osric", "");
        held.set_lock(1);
        ExMail& camp = *reply.add_mail() = recordOf(9003, 4, 26 * 3600, false);
        camp.mutable_encampmail()->set_succ(true);
        camp.mutable_encampmail()->set_grid(1501 * 604 + 612);
        ExMail& scout = *reply.add_mail() = recordOf(9004, 7, 50 * 3600, true);
        scout.set_titleid(160804);
        ExMail& system = *reply.add_mail() = recordOf(9005, 2, 5 * 60, true);
        system.set_titleid(160600);
        system.mutable_reward()->add_res(500);
        ExMail& note = *reply.add_mail() = recordOf(9006, 1000, 12 * 60, false);
        // The text has a line break in it and is encoded whole, so the field holds Base64
        // characters only. The two mails above give a title id instead.
        note.set_title(engine::base64::encode("The harvest festival\nbegins tomorrow"));
    }
    MailNewManager::getInstance()->saveServerMailsByGroup(reply);
}

// group and empty are captured by value because the lambda runs after this function has returned.
// The mails are cached before the window is created so that it can find them, and the notification
// goes out last, when the window is already up.
std::function<bool(Driver&, std::string*)> recordList(int group, bool empty, std::string shown)
{
    return opensInPageFrame(
        [group, empty] {
            cacheMails(group, empty);
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailNewPopupWindow::create(group), true);
            // The list reply, as the cache announces it.
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MAILNEW_LIST_BACK");
        },
        std::move(shown));
}

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailNewPopupWindowReports",
    .className = "MailNewPopupWindow",
    .show = recordList(1, false, "MailNewPopupWindow/m_readAllBtn2"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailNewPopupWindowSystemEmpty",
    .className = "MailNewPopupWindow",
    .show = recordList(2, true, "MailNewPopupWindow/m_getAllBtn3"),
    .close = leavePageFrame,
});

// The order is the reverse of recordList: the window is up before the mails are saved, and no
// notification is posted here.
RV_GALLERY_ENTRY({
    .name = "mailgroup/MailNewOverviewWindow",
    .className = "MailNewOverviewWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailNewOverviewWindow::create(), true);
            cacheMails(0, false);
        },
        "MailNewOverviewWindow/m_listContainer"),
    .close = leavePageFrame,
});

// Callers differ only in kind and shown; the mail id is 9001 throughout.
std::function<bool(Driver&, std::string*)> contentOf(int kind, std::string shown)
{
    return opensInPageFrame(
        [kind] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(
                MailContentWindowCreator::createMailContentWindow(kind, 9001), true);
        },
        std::move(shown));
}

// --- the resource help and gathering mails ---------------------------------------------------------------------------

/// Resource help from the alliance: `held` of `total` transfers, the first of four resources, the others of one.
MailShortageHelpCellInfo* helpMail(int held, int total)
{
    ExMail mail;
    mail.set_id(7300);
    mail.set_type(mail_type::kResourceHelpGroup);
    mail.set_time(WorldData::shared()->getWorldTime() - 300);
    mail.set_unread(2);
    mail.set_totalchatcnt(total);
    const char* names[] = {"Ysolde", "Osric", "Harwick"};
    for (int i = 0; i < held; ++i) {
        ExMail4AlnTradeMailContent& trade = *mail.mutable_alntrademail()->add_content();
        trade.set_time(WorldData::shared()->getWorldTime() - 300 - 2400 * i);
        trade.set_grid(kHome + 3 * 1501 + i);
        // The names wrap, so with 12 held each appears four times. Only even indices get the
        // alliance tag, so Ysolde has it at 0 but not at 3.
        trade.set_name(names[i % 3]);
        if (i % 2 == 0) {
            trade.mutable_aln()->set_abbrname("EC");
        }
        trade.add_rescnt(5000 + 1000 * i);
        // rescnt is a repeated field: the first transfer ends up with 5000, 12000, 3000 and 800,
        // the second with 6000 alone.
        if (i == 0) {
            for (int64_t amount : {12000, 3000, 800}) {
                trade.add_rescnt(amount);
            }
        }
    }
    auto* dict = engine::Dictionary::create();
    ReceiveUtil::parseMailInfo(mail, dict, true);
    MailShortageHelpCellInfo* group = MailShortageHelpCellInfo::create();
    group->analysis(dict);
    return group;
}

/// Gathering reports: `held` of `total`, the newest with two items found and one of an empty field.
MailShortageCellInfo* gatheringMail(int held, int total)
{
    ExMail mail;
    mail.set_id(7400);
    mail.set_type(mail_type::kGatheringGroup);
    mail.set_time(WorldData::shared()->getWorldTime() - 200);
    mail.set_totalchatcnt(total);
    // Contents are added oldest first, the opposite of monsterGroup, yet index 0 of collectList is
    // taken as the newest below. The code counts on analysis leaving the newest in front.
    for (int i = held - 1; i >= 0; --i) {
        ExMail4ResourceContent& g = *mail.mutable_resourcemail()->add_content();
        g.set_time(WorldData::shared()->getWorldTime() - 200 - 3000 * i);
        g.set_grid(kHome + 4 + i);
        // The level is 3 + i except at i = 1, so four reports have 3, -1, 5 and 6 from newest to
        // oldest.
        g.set_minelv(i == 1 ? -1 : 3 + i);
        g.set_minetype(i % 4);
        // Falls by 2000 a report, from 36000 to 30000 for four; held can go up to 18 before an
        // amount is no longer positive.
        g.set_count(36000 - 2000 * i);
    }
    auto* dict = engine::Dictionary::create();
    ReceiveUtil::parseMailInfo(mail, dict, true);
    MailShortageCellInfo* group = MailShortageCellInfo::create();
    group->analysis(dict);
    if (group->collectList && group->collectList->count() > 0) {
        auto* newest = static_cast<MailShortageInfo*>(group->collectList->objectAtIndex(0));
        // The items are put on the analysed entry, replacing its drop list, instead of being sent
        // through the message.
        newest->drop = engine::Array::create();
        for (const char* id : {"200001", "200003"}) {
            auto* value = dictOf({{"itemId", id}, {"rewardAdd", "2"}});
            auto* drop = dictOf({{"type", "7"}});
            drop->setObject(value, "value");
            newest->drop->addObject(drop);
        }
    }
    // Needs at least three reports; with fewer, no reward is cleared. The third entry is left with
    // a null reward, not an empty array.
    if (group->collectList && group->collectList->count() > 2) {
        static_cast<MailShortageInfo*>(group->collectList->objectAtIndex(2))->reward = nullptr;
    }
    return group;
}

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailResourceHelpWindow",
    .className = "MailResourceHelpWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailResourceHelpWindow::create(helpMail(3, 8)),
                                                                      true);
        },
        "MailResourceHelpWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailgroup/MailResourceWindow",
    .className = "MailResourceWindow",
    .show = opensInPageFrame(
        [] {
            // The window opens over the mailbox, which holds the sheet of a field that gave nothing.
            RVReloadRes::do_resource_by_zpv_common_index(503, true);
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailResourceWindow::create(gatheringMail(4, 4)),
                                                                      true);
        },
        "MailResourceWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

// Class is turned into the entry name, the class name and the shown string, so the macro suits
// only windows where all three agree.
#define RV_CONTENT_ENTRY(Class, Kind)                                                                                  \
    RV_GALLERY_ENTRY({                                                                                                 \
        .name = "mailgroup/" #Class,                                                                                   \
        .className = #Class,                                                                                           \
        .show = contentOf(Kind, #Class),                                                                               \
        .close = leavePageFrame,                                                                                       \
    });

// Kinds run from 2 to 9. The entry for kind 1000 is written out below because its shown string
// differs from its class name.
RV_CONTENT_ENTRY(MailContentWindowSystem, 2)
RV_CONTENT_ENTRY(MailContentWindowMonster, 3)
RV_CONTENT_ENTRY(MailContentWindowCamp, 4)
RV_CONTENT_ENTRY(MailNewContentWindowFarm, 5)
RV_CONTENT_ENTRY(MailContentWindowBattle, 6)
RV_CONTENT_ENTRY(MailContentWindowDetecting, 7)
RV_CONTENT_ENTRY(MailContentWindowDetected, 8)
RV_CONTENT_ENTRY(MailContentWindowTrade, 9)

#undef RV_CONTENT_ENTRY

// The common parts of the kinds' pages and of the two resource mails, as the system mail and the help mail show them.
RV_GALLERY_ENTRY({
    .name = "mailgroup/MailNewContentWindow",
    .className = "MailNewContentWindow",
    .show = contentOf(1000, "MailContentWindowSystem"),
    .close = leavePageFrame,
});

// Filed under ResourceReportWindow, though the window opened is MailResourceHelpWindow. Twelve
// transfers make a longer list than the three of the entry above, with first amounts rising from
// 5000 to 16000.
RV_GALLERY_ENTRY({
    .name = "mailgroup/ResourceReportWindowMore",
    .className = "ResourceReportWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailResourceHelpWindow::create(helpMail(12, 30)),
                                                                      true);
        },
        "MailResourceHelpWindow/m_deleteBtn"),
    .close = leavePageFrame,
});

} // namespace
} // namespace host
