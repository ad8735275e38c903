// The report mail windows, each on a report as the mail controller leaves it once its content came: a scout report
// of a neighbour's city with every section, one of an alliance territory point, a failed one and the notice of being
// scouted; a camp report with its troops and a failed one; a gathering report; a monster attack with its chest; a
// world boss battle report; and world boss reward mails, one with a link and uncollected rewards, one collected.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/mail/PostController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "view/popup/mail/MailDetectWindow.h"
#include "view/popup/mail/MonsterAttackPopUpWindow.h"
#include "view/popup/mail/OccupyMailWindow.h"
#include "view/popup/mail/ResourceMailWindow.h"
#include "view/popup/mail/WorldBossMailWindow.h"
#include "view/popup/mail/WorldBossRewardMailWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace host {
namespace {

// Points on the map are single numbers here, a multiple of 1501 plus an offset: 1501 * 604 + 612
// gives 907216. The other points in these reports are sums on top of this one, so changing it
// moves them all together.
constexpr int32_t kHome = 1501 * 604 + 612;
// Two steps of 1501 on from kHome with the same offset: 907216 + 3002 gives 910218.
constexpr int32_t kNeighbour = kHome + 2 * 1501;

using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

// Values go in as engine::String, numbers too, so a level of 12 is written "12". A nested
// dictionary or list does not fit into Pairs and has to be added afterwards with setObject, as
// scoutReport does with "arms".
engine::Dictionary* dictOf(Pairs pairs)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : pairs) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

// Items keep the order of the braces, which is what puts the leader ahead of the player in
// worldBoss.
engine::Array* listOf(std::initializer_list<engine::Ref*> items)
{
    auto* list = engine::Array::create();
    for (engine::Ref* item : items) {
        list->addObject(item);
    }
    return list;
}

/// A report in the mail map, as the mailbox lists it; its content comes from `fill`.
MailDataInfo* report(int type, int ago, const std::function<void(MailDataInfo&)>& fill, bool group = false)
{
    WorldData* world = WorldData::shared();
    // Emptying the map on each call leaves the new mail as its single entry, so the fixed uid
    // below cannot collide with a mail from an earlier page.
    world->mails.clear();
    PlayerDataInfo& me = world->playerInfo;
    // Fills in the player's uid and portrait only where they are missing, so a player who is
    // already set up stays unchanged. This has to come before fill, because worldBoss reads the
    // uid there.
    if (me.uid.empty()) {
        me.uid = "me";
    }
    if (me.pic.empty()) {
        me.pic = "portrait044";
    }
    engine::RefPtr<MailDataInfo> mail;
    if (group) {
        // From here on the list is handled as a plain MailDataInfo, so both kinds get the same
        // fields. Only monster asks for this one.
        mail = MailFreakCellList::create();
    } else {
        mail = MailDataInfo::create();
    }
    mail->uid = "9001";
    mail->type = type;
    mail->listKind = MailDataInfo::categoryOfType(type);
    // A larger value gives an older mail: the scout report's 5400 places it that far behind the
    // current world time.
    mail->createTime = world->getWorldTime() - ago;
    mail->contentRead = true;
    // The mail must be in the map under its uid before fill runs: the PostController calls made
    // there receive only the uid and have to find the mail by it. For the same reason fill must
    // not change the uid.
    world->mails[mail->uid] = mail.get();
    // Runs after the defaults, so a report can override them, as bossReward does with listKind.
    fill(*mail);
    // The local RefPtr lets go on return, so the raw pointer depends on the mail map to keep the
    // mail alive. The next call clears that map, so do not hold the pointer across two reports.
    return mail.get();
}

// Ties a report builder to the window that shows it. The builder is stored and runs when the page
// opens, not when the entry is set up; as each builder replaces the mail in the shared map,
// building late makes sure the window's mail is the one the map holds.
template <class Window>
std::function<bool(Driver&, std::string*)> page(std::function<MailDataInfo*()> make, const char* className)
{
    return opensInPageFrame(
        [make = std::move(make)] {
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(Window::create(make()), true);
        },
        className);
}

/// The converter's scout report of Brannoc's city, every section shown; without a target it has no head row, and its
/// sections start at the top.
engine::Dictionary* scoutReport(bool withTarget)
{
    auto* dict = dictOf({{"pointType", "1"}, {"helpDetLv", "3"}, {"trapDetLv", "3"}, {"armyDetLv", "3"}});
    if (withTarget) {
        // The target's point is written as text, "910218". This is also the dictionary that scout
        // rewrites for a territory point.
        dict->setObject(dictOf({{"abbr", "IW"},
                                {"name", "Brannoc"},
                                {"pointId", std::to_string(kNeighbour)},
                                {"pic", "portrait026"},
                                {"uid", "npc-brannoc"},
                                {"lv", "12"},
                                {"level", "12"}}),
                        "user");
    }
    dict->setObject(dictOf({{"wood", "52000"},
                            {"food", "48000"},
                            {"iron", "12000"},
                            {"cityDefValue", "1200"},
                            {"cityDefMax", "5000"}}),
                    "resource");
    // The total is typed in by hand and has to match the rows: 1200 + 900 + 500 = 2600. Change
    // both together.
    auto* defence = dictOf({{"total", "2600"}});
    defence->setObject(listOf({dictOf({{"id", "107000"}, {"num", "1200"}}), dictOf({{"id", "107001"}, {"num", "900"}}),
                               dictOf({{"id", "107002"}, {"num", "500"}})}),
                       "arms");
    dict->setObject(defence, "defence");
    // Same shape as the defence but with its rows under "fortsarray", and again a total to keep in
    // step: 200 + 140 = 340.
    auto* fort = dictOf({{"total", "340"}});
    fort->setObject(listOf({dictOf({{"id", "417000"}, {"num", "200"}}), dictOf({{"id", "417001"}, {"num", "140"}})}),
                    "fortsarray");
    dict->setObject(fort, "fort");
    // A helper's troops use the keys "armyId" and "count", unlike the "id" and "num" of the city's
    // own rows. The total of 300 sits outside the list, under "reinforcetotal".
    auto* helper = dictOf({{"name", "Sefa"}, {"pic", "portrait012"}, {"abbr", "IW"}, {"lv", "9"}});
    helper->setObject(listOf({dictOf({{"armyId", "107100"}, {"count", "300"}})}), "army");
    dict->setObject(listOf({helper}), "reinforce");
    dict->setObject(engine::String::create("300"), "reinforcetotal");
    dict->setObject(listOf({dictOf({{"level", "4"}}), dictOf({{"level", "3"}})}), "tower");
    return dict;
}

// Builds both the city and the territory reports from the same content; pointType 8 then alters
// the target in place.
MailDataInfo* scout(int pointType, bool withTarget)
{
    // Capturing by reference holds here because report calls the lambda before it returns.
    return report(7, 5400, [&](MailDataInfo& mail) {
        mail.showName = "Scout Report";
        PostController::getInstance()->refreshDetectPostContent(mail.uid, scoutReport(withTarget));
        // Set after the refresh, because the content itself says pointType 1 in either case; the
        // mail's own field then carries the requested type.
        mail.pointType = pointType;
        // detectInfo is tested because it may be unset, and the cast because a report without a
        // target has no "user" entry. With both there, the player's name is replaced and two
        // territory values are added.
        if (pointType == 8 && mail.detectInfo) {
            if (auto* user = mail.detectInfo->objectAs<engine::Dictionary>("user")) {
                user->setObject(engine::String::create("1"), "noDef");
                user->setObject(engine::String::create(""), "name");
                user->setObject(engine::String::create("3"), "count");
            }
        }
    });
}

// The opposite side of scout: type 8 instead of 7, with its content handed over through
// refreshDetectedPostContent. The sender's uid stands both on the mail and in the "user"
// dictionary, so keep the two equal.
MailDataInfo* scouted()
{
    return report(8, 900, [](MailDataInfo& mail) {
        mail.showName = "You were scouted";
        mail.title = "You were scouted";
        mail.fromUid = "npc-brannoc";
        mail.pic = "portrait026";
        auto* dict = engine::Dictionary::create();
        dict->setObject(dictOf({{"name", "Brannoc"}, {"abbr", "IW"}, {"type", "0"}, {"fromUid", "npc-brannoc"}}),
                        "user");
        PostController::getInstance()->refreshDetectedPostContent(mail.uid, dict);
    });
}

MailDataInfo* camp(bool withTroops)
{
    return report(4, 2400, [&](MailDataInfo& mail) {
        mail.showName = "Camp Report";
        // The point is 907216 + 4503 + 5 = 911724, passed as text.
        auto* detail = dictOf({{"pointId", std::to_string(kHome + 1501 * 3 + 5)}});
        if (withTroops) {
            detail->setObject(dictOf({{"name", "Aldwin"}, {"lv", "14"}, {"pic", "portrait044"}, {"uid", "me"}}),
                              "user");
            // Rows here use "armyId" and "armyNum", a third spelling next to those in the scout
            // report, so rows cannot be copied between the two.
            detail->setObject(listOf({dictOf({{"armyId", "107000"}, {"armyNum", "800"}}),
                                      dictOf({{"armyId", "107100"}, {"armyNum", "450"}})}),
                              "arms");
        } else {
            // The failed report still carries "arms", as an empty list, and leaves out "user"
            // altogether.
            detail->setObject(engine::Array::create(), "arms");
        }
        PostController::getInstance()->refreshOcupyPostContnet(mail.uid, detail);
    });
}

MailDataInfo* gathering()
{
    // Needs no controller call: the level, point and rewards are written straight onto the mail.
    // The point is a number here, 907216 + 4 = 907220, not text as in camp.
    return report(5, 3600, [](MailDataInfo& mail) {
        mail.showName = "Gathering Report";
        mail.level = 3;
        mail.pointId = kHome + 4;
        mail.reward = listOf({dictOf({{"t", "1"}, {"v", "36000"}}), dictOf({{"t", "0"}, {"v", "1200"}})});
    });
}

MailDataInfo* monster()
{
    // The final true makes report create a MailFreakCellList in place of a plain mail.
    return report(
        3, 1800,
        [](MailDataInfo& mail) {
            mail.showName = "Monster Report";
            mail.rewardId = "7,200001,1";
        },
        true);
}

MailDataInfo* worldBoss()
{
    return report(29, 7200, [](MailDataInfo& mail) {
        mail.showName = "World Boss";
        mail.save = 1;
        // Three rewards parted by "|", each with three fields parted by commas.
        mail.rewardId = "7,200001,2|7,200002,1|7,200005,5";
        auto* dict = dictOf({{"xy", std::to_string(kHome + 1501 * 10 + 20)}});
        dict->setObject(dictOf({{"id", "710001"}, {"mchp", "1234"}, {"mmhp", "5000"}}), "def");
        // Uses the player's real uid, which report has made sure is not empty, so this row belongs
        // to whoever is set up in WorldData. The leader's row has a fixed uid instead.
        auto* own = dictOf({{"uid", WorldData::shared()->playerInfo.uid},
                            {"name", "Aldwin"},
                            {"leader", "0"},
                            {"pic", "portrait044"}});
        own->setObject(dictOf({{"kill", "420"}, {"dead", "130"}, {"hurt", "260"}}), "att");
        auto* leader = dictOf({{"uid", "npc-brannoc"}, {"name", "Brannoc"}, {"leader", "1"}, {"pic", "portrait026"}});
        leader->setObject(dictOf({{"kill", "900"}, {"dead", "300"}, {"hurt", "410"}}), "att");
        // The leader goes first and is also marked by "leader" 1; the player follows with 0.
        dict->setObject(listOf({leader, own}), "attList");
        PostController::getInstance()->refreshWorldBossPostConten(mail.uid, dict);
    });
}

MailDataInfo* bossReward(int status, bool share)
{
    return report(29, 600, [&](MailDataInfo& mail) {
        // Replaces the category that report worked out from type 29, which worldBoss uses as well
        // and leaves as it was.
        mail.listKind = 1;
        mail.showName = "World Boss";
        mail.title = "World Boss Rewards";
        // The two literals join into one string, so the space that ends the first is what parts
        // "the" from the link.
        mail.contents = "The dragon of the red peaks has fallen. Your share of the spoils is below. Read the "
                        "<a href=\"https://ravenmoor.example/boss\">chronicle of the battle</a> for the full tale.";
        mail.rewardId = "gold,0,500|7,200001,2|wood,0,1234567";
        mail.rewardStatus = status;
        mail.share = share;
    });
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "mailreport/MailDetectWindow",
    .className = "MailDetectWindow",
    .show = page<MailDetectWindow>([] { return scout(1, true); }, "MailDetectWindow"),
    .close = leavePageFrame,
});

// Shares its class name with three other entries, so the name alone tells them apart.
RV_GALLERY_ENTRY({
    .name = "mailreport/MailDetectWindowTerritory",
    .className = "MailDetectWindow",
    .show = page<MailDetectWindow>([] { return scout(8, true); }, "MailDetectWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/MailDetectWindowNoTarget",
    .className = "MailDetectWindow",
    .show = page<MailDetectWindow>([] { return scout(1, false); }, "MailDetectWindow"),
    .close = leavePageFrame,
});

// Takes the builder directly, as it has no arguments to bind, and shows a type 8 mail in the same
// window class as the type 7 reports.
RV_GALLERY_ENTRY({
    .name = "mailreport/MailDetectWindowScouted",
    .className = "MailDetectWindow",
    .show = page<MailDetectWindow>(scouted, "MailDetectWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/OccupyMailWindow",
    .className = "OccupyMailWindow",
    .show = page<OccupyMailWindow>([] { return camp(true); }, "OccupyMailWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/OccupyMailWindowFailed",
    .className = "OccupyMailWindow",
    .show = page<OccupyMailWindow>([] { return camp(false); }, "OccupyMailWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/ResourceMailWindow",
    .className = "ResourceMailWindow",
    .show = page<ResourceMailWindow>(gathering, "ResourceMailWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/MonsterAttackPopUpWindow",
    .className = "MonsterAttackPopUpWindow",
    .show = page<MonsterAttackPopUpWindow>(monster, "MonsterAttackPopUpWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/WorldBossMailWindow",
    .className = "WorldBossMailWindow",
    .show = page<WorldBossMailWindow>(worldBoss, "WorldBossMailWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mailreport/WorldBossRewardMailWindow",
    .className = "WorldBossRewardMailWindow",
    .show = page<WorldBossRewardMailWindow>([] { return bossReward(0, true); }, "WorldBossRewardMailWindow"),
    .close = leavePageFrame,
});

// Differs from the entry above in two values at once, the reward status and the share flag.
RV_GALLERY_ENTRY({
    .name = "mailreport/WorldBossRewardMailWindowCollected",
    .className = "WorldBossRewardMailWindow",
    .show = page<WorldBossRewardMailWindow>([] { return bossReward(1, false); }, "WorldBossRewardMailWindow"),
    .close = leavePageFrame,
});

} // namespace host
