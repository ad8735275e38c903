// The mail reading window for each kind of report, as the mail controller leaves a record once its content came:
// a defended battle and an attack crushed at the walls, a city scouted in full, a scout shield, a mine scouted with
// nobody at it, a warning that the player was scouted, a monster slain and one that won, three gatherings, a camp
// held and one lost, a resource delivery, a welcome with its rewards and a note written out.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/MailContentWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace host {
namespace {

// Builds one filled mail record per case and shows it in MailContentWindow. Each builder calls
// record for the common fields, adds the dictionaries, lists or entries of its kind and returns
// the result as a MailDataInfo pointer. reading turns a builder into a show function that clears
// the world's mails, runs the builder, stores the record under its uid and opens the window, so
// the mail map holds just that record. Dictionary values are strings, even for numbers and flags,
// apart from nested containers and one Integer expiry stamp.
constexpr int kHome = 1501 * 604 + 612;
// Evaluates to 910218, two steps of 1501 from kHome at 907216. It is the attacker's point in a
// battle, Brannoc's in the scoutings and the sender's in the delivery.
constexpr int kNeighbour = kHome + 2 * 1501;

using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

// Pairs own their text as std::string, so literals, std::to_string results and choices between two
// literals can mix in one brace list. Containers do not fit and are attached with setObject.
engine::Dictionary* dict(Pairs pairs)
{
    auto* d = engine::Dictionary::create();
    for (const auto& [key, value] : pairs) {
        d->setObject(engine::String::create(value), key);
    }
    return d;
}

// list({}) gives an empty array, not null; scout, gathering and occupation use this to say "none"
// while the field stays set. Elements are raw pointers, so an object held by a RefPtr must live
// until the call ends.
engine::Array* list(std::initializer_list<engine::Ref*> items)
{
    auto* a = engine::Array::create();
    for (engine::Ref* item : items) {
        a->addObject(item);
    }
    return a;
}

// Both parts end up as decimal strings: reward(0, 12000) gives type "0" and value "12000".
engine::Dictionary* reward(int type, int64_t value)
{
    return dict({{"type", std::to_string(type)}, {"value", std::to_string(value)}});
}

// Record must be a type whose RefPtr converts to RefPtr<MailDataInfo>, as the builders return
// that. The default serves kinds whose data sits in MailDataInfo itself; monster, gathering and
// delivery name the type that has their list.
template <class Record = MailDataInfo>
engine::RefPtr<Record> record(const char* uid, int type, int ago)
{
    engine::RefPtr<Record> mail(Record::create());
    mail->uid = uid;
    mail->type = type;
    // Derived from the type, so a builder cannot give the two values that disagree.
    mail->listKind = MailDataInfo::categoryOfType(type);
    mail->createTime = WorldData::shared()->getWorldTime() - ago;
    mail->status = 1;
    mail->contentRead = true;
    return mail;
}

/// Opens the record in the reading window as the mailbox does, the player in an alliance so that share shows.
std::function<bool(Driver&, std::string*)> reading(std::function<engine::RefPtr<MailDataInfo>()> make)
{
    // make is moved into the lambda because the parameter is gone by the time the lambda runs.
    return opensInPageFrame(
        [make = std::move(make)] {
            WorldData* world = WorldData::shared();
            // Without this, records of entries shown earlier would stay in the map beside the new
            // one.
            world->mails.clear();
            world->playerInfo.setAllianceId("100001");
            // The builder runs here, not at registration, so ages count back from the world time
            // at showing. The local RefPtr keeps the record alive while its raw pointer goes to
            // the map and then to the window.
            engine::RefPtr<MailDataInfo> mail = make();
            world->mails[mail->uid] = mail.get();
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
        },
        "MailContentWindow");
}

engine::RefPtr<MailDataInfo> battle(bool crushed)
{
    // Aldwin is the player in both cases. With crushed true he attacks and loses; with false he
    // defends and wins. That is why ifattack and ifwin are always opposite here.
    engine::RefPtr<MailDataInfo> mail = record("9001", mail_type::kBattle, 7200);
    mail->ifattack = crushed;
    mail->ifwin = !crushed;
    mail->battleType = 2;
    // Name and portrait swap together, so portrait044 stays with Aldwin and portrait026 with
    // Brannoc. Points and levels belong to the side and do not swap: the attacker is at kNeighbour
    // and the defender at kHome either way.
    mail->atkUser = dict({{"name", crushed ? "Aldwin" : "Brannoc"},
                          {"pic", crushed ? "portrait044" : "portrait026"},
                          {"userLevel", "12"},
                          {"pointId", std::to_string(kNeighbour)}});
    mail->defUser = dict({{"name", crushed ? "Brannoc" : "Aldwin"},
                          {"pic", crushed ? "portrait026" : "portrait044"},
                          {"userLevel", "14"},
                          {"pointId", std::to_string(kHome)}});
    mail->atkAlliance = dict({{"allianceAbbrName", "IW"}});
    // The dictionary is present but its abbreviation is empty, which differs from leaving
    // defAlliance unset.
    mail->defAlliance = dict({{"allianceAbbrName", ""}});
    // Only leftcnt, hurt and dead depend on crushed. In the defended case 820 left and 380 dead
    // make 1200, and the dead match the defender's kill below.
    mail->atkArmyTotal = dict({{"kill", "120"},
                               {"leftcnt", crushed ? "10" : "820"},
                               {"hurt", crushed ? "5" : "0"},
                               {"dead", crushed ? "40" : "380"},
                               {"powerlost", "1140"},
                               {"trapcost", "0"}});
    // The same in both cases: 1880 left and 120 dead make the 2000 of defmaxarmy, and the dead
    // equal the attacker's kill.
    mail->defArmyTotal = dict({{"kill", "380"},
                               {"leftcnt", "1880"},
                               {"hurt", "40"},
                               {"dead", "120"},
                               {"powerlost", "360"},
                               {"trapcost", "12"},
                               {"defmaxarmy", "2000"}});
    mail->reward = list({reward(0, 12000), reward(1, 9000), reward(2, 2500)});
    return mail;
}

engine::RefPtr<MailDataInfo> scout(int result)
{
    engine::RefPtr<MailDataInfo> mail = record("9011", mail_type::kScout, 5400);
    mail->pointType = 1;
    auto* user = dict({{"name", "Brannoc"},
                       {"abbr", "IW"},
                       {"pic", "portrait026"},
                       {"uid", "npc-brannoc"},
                       {"pointId", std::to_string(kNeighbour)},
                       {"citylv", "12"}});
    // result is the one value that differs between the full report, 1, and the shielded one, 2;
    // resources, defence and the rest are filled in for both.
    auto* content = dict({{"result", std::to_string(result)},
                          {"showResAndDefValue", "1"},
                          {"armyDetLv", "3"},
                          {"helpDetLv", "1"},
                          {"trapDetLv", "1"},
                          {"reinforcetotal", "300"},
                          {"showHelperHead", "0"},
                          {"showCannonball", "1"},
                          {"canonball", "40"}});
    content->setObject(user, "user");
    content->setObject(dict({{"wood", "52000"},
                             {"food", "48000"},
                             {"iron", "12000"},
                             {"cityDefValue", "1200"},
                             {"cityDefMax", "5000"}}),
                       "resource");
    // Only the total is given, without rows per troop; fort below is the same.
    content->setObject(dict({{"total", "1234"}}), "defence");
    // The list is empty although reinforcetotal is 300, so the report has a size for the help but
    // no helper to list.
    content->setObject(list({}), "reinforce");
    content->setObject(dict({{"total", "60"}}), "fort");
    mail->detectInfo = content;
    return mail;
}

/// A scouting of an empty mine, as the converter leaves it: nobody stood there, so there is no target, only the
/// outcome.
engine::RefPtr<MailDataInfo> scoutOfNobody()
{
    // No "user" key is set, unlike in scout, so a reader of detectInfo has to allow for its
    // absence. The point, kNeighbour + 4 = 910222, stands in both contents and targetpos, and the
    // point type both on the record and in the dictionary.
    engine::RefPtr<MailDataInfo> mail = record("9012", mail_type::kScout, 3600);
    mail->pointType = 3;
    mail->detectInfo = dict({{"result", "1"},
                             {"armyDetLv", "2"},
                             {"pointType", "3"},
                             {"contents", std::to_string(kNeighbour + 4)},
                             {"targetpos", std::to_string(kNeighbour + 4)}});
    return mail;
}

engine::RefPtr<MailDataInfo> scouted()
{
    engine::RefPtr<MailDataInfo> mail = record("9021", mail_type::kScouted, 900);
    mail->pointType = 1;
    mail->contents = "Brannoc scouted your city.";
    // The layout differs from scout's: it is stored in detectedInfo, not detectInfo, and result
    // sits inside the user dictionary instead of beside it.
    auto* content = engine::Dictionary::create();
    content->setObject(dict({{"name", "Brannoc"},
                             {"abbr", "IW"},
                             {"pic", "portrait026"},
                             {"uid", "npc-brannoc"},
                             {"pointId", std::to_string(kNeighbour)},
                             {"result", "1"}}),
                       "user");
    mail->detectedInfo = content;
    return mail;
}

engine::RefPtr<MailDataInfo> monster(int result)
{
    // A result of 2 selects the lost numbers, and any other value the slain ones.
    engine::RefPtr<MailFreakCellList> mail = record<MailFreakCellList>("9031", mail_type::kMonsterGroup, 1800);
    engine::RefPtr<MailFreakInfo> entry(MailFreakInfo::create());
    entry->monsterId = "710001";
    entry->result = result;
    entry->xy = kHome + 6;
    entry->monsterLeft = result == 2 ? 2 : 0;
    entry->monsterMax = 3;
    entry->powerLost = result == 2 ? 1500 : 0;
    // survived and dead add up to total in both cases, 300 + 200 or 480 + 20; keep the sum when
    // changing one of them.
    entry->survived = result == 2 ? 300 : 480;
    entry->dead = result == 2 ? 200 : 20;
    entry->total = 500;
    // The same list for both results, so a lost fight carries rewards too.
    entry->rateReward = list({reward(0, 1500), reward(1, 1500), reward(6, 240)});
    mail->monsterList = list({entry.get()});
    // Matches the single entry in monsterList, so no more reports are announced than are held.
    mail->totalCount = 1;
    return mail;
}

engine::RefPtr<MailDataInfo> gathering()
{
    engine::RefPtr<MailShortageCellInfo> mail = record<MailShortageCellInfo>("9041", mail_type::kGatheringGroup, 3600);
    auto gathered = [](int ago, int level, int kind, int64_t count, const char* occupier) {
        engine::RefPtr<MailShortageInfo> entry(MailShortageInfo::create());
        // Integer division turns the age into a point: 3600, 7200 and 9000 add 6, 12 and 15 to
        // kHome + 4. Two ages within the same step of 600 would share a point.
        entry->pointId = kHome + 4 + ago / 600;
        entry->level = level;
        entry->createTime = WorldData::shared()->getWorldTime() - ago;
        // Kind and count are written under both type/value and t/v, so a reader of either pair
        // finds them. The occupier's name rides in the same dictionary and is empty for two of the
        // three entries; the one that names Brannoc has a count of 0.
        entry->reward = list({dict({{"type", std::to_string(kind)},
                                    {"value", std::to_string(count)},
                                    {"t", std::to_string(kind)},
                                    {"v", std::to_string(count)},
                                    {"name", occupier}})});
        entry->drop = list({});
        return entry;
    };
    // Kept in a variable because its empty drop list is replaced further down; the other two
    // entries are built in place.
    engine::RefPtr<MailShortageInfo> first = gathered(3600, 3, 1, 36000, "");
    auto* item = engine::Dictionary::create();
    item->setObject(engine::String::create("7"), "type");
    // A timed item, its expiry stamp an integer as the mail converter files it.
    engine::Dictionary* held = dict({{"itemId", "200001"}, {"count", "2"}});
    // The stamp lies 86400 seconds, one day, past the world time, so the item has not expired when
    // the window opens.
    held->setObject(list({engine::Integer::create(static_cast<int>(WorldData::shared()->getWorldTime()) + 86400)}),
                    "timeList");
    item->setObject(held, "value");
    first->drop = list({item});
    // The two unnamed RefPtrs live until the end of this statement, so their raw pointers are
    // still valid while list adds them.
    mail->collectList =
        list({first.get(), gathered(7200, 2, 0, 0, "Brannoc").get(), gathered(9000, 4, 2, 18000, "").get()});
    return mail;
}

engine::RefPtr<MailDataInfo> occupation(bool held)
{
    engine::RefPtr<MailDataInfo> mail = record("9051", mail_type::kOccupation, 2400);
    mail->occupyPointId = kHome + 8;
    // result and the arms go together: a held camp has "1" and three troops, a lost one "0" and an
    // empty array, so occupyArms is assigned either way.
    mail->occupyUser = dict({{"result", held ? "1" : "0"}});
    mail->occupyArms =
        held ? list({dict({{"armyId", "107000"}, {"armyNum", "800"}}), dict({{"armyId", "107100"}, {"armyNum", "450"}}),
                     dict({{"armyId", "107200"}, {"armyNum", "300"}})})
             : list({});
    return mail;
}

engine::RefPtr<MailDataInfo> delivery()
{
    engine::RefPtr<MailShortageHelpCellInfo> mail =
        record<MailShortageHelpCellInfo>("9061", mail_type::kResourceHelpGroup, 1200);
    engine::RefPtr<MailShortageHelpInfo> entry(MailShortageHelpInfo::create());
    entry->fromName = "Brannoc";
    entry->pic = "portrait026";
    entry->pointId = kNeighbour;
    // The types are 0, 1, 2, 3 and 5, so an entry's type cannot be told from its position in the
    // list.
    entry->resources = list({reward(0, 20000), reward(1, 15000), reward(2, 4000), reward(3, 1000), reward(5, 50)});
    mail->collectList = list({entry.get()});
    return mail;
}

engine::RefPtr<MailDataInfo> welcome(bool taken)
{
    engine::RefPtr<MailDataInfo> mail = record("9071", mail_type::kSystem, 60);
    // Title and text are given as ids here, where note writes them out. taken changes rewardState
    // only; the reward list is attached in both cases.
    auto* sys = dict({{"sendid", "100102"},
                      {"titleId", "105800"},
                      {"messageId", "105801"},
                      {"subtype", "0"},
                      {"rewardState", taken ? "1" : "0"}});
    sys->setObject(list({reward(0, 5000), reward(1, 5000)}), "rewardList");
    mail->sysDict = sys;
    return mail;
}

engine::RefPtr<MailDataInfo> note()
{
    engine::RefPtr<MailDataInfo> mail = record("9081", mail_type::kSystemNote, 86400);
    // There is no titleId, messageId or rewardList, and rewardState is "1", the value welcome uses
    // for a reward already taken.
    mail->sysDict = dict({{"sendid", "100102"},
                          {"title", "The harvest festival"},
                          {"msg", "The harvest festival begins at dawn. Every lord who gathers this week earns a "
                                  "share of the royal granary, and the markets stay open through the night."},
                          {"rewardState", "1"}});
    return mail;
}

} // namespace

// Builders with a parameter are wrapped in a lambda that fixes the case; those without one are
// passed by name. All these entries open through reading, so they close with leavePageFrame.
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowBattle",
                  .className = "MailContentWindow",
                  .show = reading([] { return battle(false); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowBattleCrushed",
                  .className = "MailContentWindow",
                  .show = reading([] { return battle(true); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowScout",
                  .className = "MailContentWindow",
                  .show = reading([] { return scout(1); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowScoutShielded",
                  .className = "MailContentWindow",
                  .show = reading([] { return scout(2); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowScoutOfNobody",
                  .className = "MailContentWindow",
                  .show = reading(scoutOfNobody),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowScouted",
                  .className = "MailContentWindow",
                  .show = reading(scouted),
                  .close = leavePageFrame});
// 1 selects the slain numbers; the next entry passes 2 for the lost fight.
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowMonsterSlain",
                  .className = "MailContentWindow",
                  .show = reading([] { return monster(1); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowMonsterLost",
                  .className = "MailContentWindow",
                  .show = reading([] { return monster(2); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowGathering",
                  .className = "MailContentWindow",
                  .show = reading(gathering),
                  .close = leavePageFrame});
// The plain name stands for the lost camp; CampHeld below passes true.
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowCamp",
                  .className = "MailContentWindow",
                  .show = reading([] { return occupation(false); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowCampHeld",
                  .className = "MailContentWindow",
                  .show = reading([] { return occupation(true); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowDelivery",
                  .className = "MailContentWindow",
                  .show = reading(delivery),
                  .close = leavePageFrame});
// false leaves rewardState at "0", so the rewards are still to be taken.
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowWelcome",
                  .className = "MailContentWindow",
                  .show = reading([] { return welcome(false); }),
                  .close = leavePageFrame});
RV_GALLERY_ENTRY({.name = "mailread/MailContentWindowNote",
                  .className = "MailContentWindow",
                  .show = reading(note),
                  .close = leavePageFrame});

} // namespace host
