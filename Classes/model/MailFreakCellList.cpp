/*
 * Fills a monster report group and its entries from a dictionary, and resets mailbox counters. The
 * group lets its base class read the dictionary first, then turns each dictionary under "monster"
 * into one entry record, appended to a list that stays in place between calls. An entry flattens
 * the nested "def" and "att" dictionaries into plain fields and derives its result code from them
 * last.
 */
#include "model/MailFreakCellList.h"

#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"

namespace {

/// The values of "win".
constexpr int kWinWon = 1;
constexpr int kWinLost = 2;

/// The result of an entry from "win" and its two marks.
int resultOf(int win, bool firstBlood, bool killed)
{
    // First blood is tested before the kill mark, so a win with both gives 5, not 1. A win with
    // neither mark gives 3, and a "win" of 0 gives 4 whatever the marks say.
    if (win == kWinWon) {
        return firstBlood ? 5 : killed ? 1 : 3;
    }
    return win == kWinLost ? 2 : 4;
}

} // namespace

MailFreakInfo::~MailFreakInfo()
{
    if (rateReward) {
        rateReward->removeAllObjects();
    }
}

void MailFreakInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    uid = text(dict, "uid");
    type = integer(dict, "type");
    createTime = integer(dict, "createTime");

    // The null test is needed because objectForKey is called on the dictionary itself, unlike the
    // free reading functions used around it.
    const engine::Dictionary* def = RVUsualMeths::dynamciCaseDict(dict ? dict->objectForKey("def") : nullptr);
    const engine::Dictionary* att = RVUsualMeths::dynamciCaseDict(dict ? dict->objectForKey("att") : nullptr);
    monsterMaxHp = integer(def, "mmhp");
    monsterCurHp = integer(def, "mchp");
    monsterId = text(def, "id");
    exp = integer(att, "exp");
    hurt = integer(att, "hurt");
    survived = integer(att, "survived");
    dead = integer(att, "dead");
    total = integer(att, "total");
    monsterDead = integer(def, "dead");
    monsterLeft = integer(def, "leftcnt");
    monsterMax = integer(def, "maxcnt");

    xy = integer(dict, "xy");
    // The presence of the key alone sets this mark, while the two marks below need the value 1.
    firstKill = has(dict, "firstKill");
    killMonster = integer(dict, "killmonster") == 1;
    firstBlood = integer(dict, "firstblood") == 1;

    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(xy));
    tileX = saturatingInt(tile.x);
    tileY = saturatingInt(tile.y);
    posX = tileX;
    posY = tileY;

    powerLost = integer(att, "powerLost");
    monsterPowerLost = integer(def, "powerLost");

    // Without the key an earlier id stays, whereas uid above is overwritten on each call.
    if (has(dict, "reportUid")) {
        reportUid = text(dict, "reportUid");
    }
    auto* rewards = dict ? dict->objectAs<engine::Array>("rateReward") : nullptr;
    rateReward = rewards ? rewards : engine::Array::create();

    // Must follow the reading of firstBlood and killMonster, which it takes as input.
    result = resultOf(integer(dict, "win"), firstBlood, killMonster);
}

MailFreakCellList::~MailFreakCellList()
{
    if (monsterList) {
        monsterList->removeAllObjects();
    }
}

MailFreakInfo* MailFreakCellList::firstReport(const MailDataInfo* mail)
{
    // The cast of a null mail is null too, so one test covers null and mails of other kinds.
    const auto* group = dynamic_cast<const MailFreakCellList*>(mail);
    if (!group || !group->monsterList || group->monsterList->count() == 0) {
        return nullptr;
    }
    return group->monsterList->objectAt<MailFreakInfo>(0);
}

void MailFreakCellList::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    MailDataInfo::analysis(dict);
    // An existing list is kept, so a further call appends its entries behind those already held.
    if (!monsterList) {
        monsterList = engine::Array::create();
    }
    // Both counts are read before the "monster" test, so they are updated even when the list is
    // absent.
    groupUnread = integer(dict, "unread");
    totalCount = integer(dict, "totalNum");

    const auto* entries = dict ? dict->objectAs<engine::Array>("monster") : nullptr;
    if (!entries) {
        return;
    }
    bool first = true;
    for (engine::Ref* element : *entries) {
        const auto* entryDict = dynamic_cast<const engine::Dictionary*>(element);
        if (!entryDict) {
            continue;
        }
        MailFreakInfo* entry = MailFreakInfo::create();
        entry->analysis(entryDict);
        monsterList->addObject(entry);
        // Taken from the first dictionary of this call: elements of another type are skipped and
        // do not count as first, and a later call with entries overwrites the value.
        if (first) {
            firstEntryExp = entry->exp;
            first = false;
        }
    }
}

void MailsCountSub::removeAll()
{
    // The loop visits just the counters named here, so a new counter has to be added to this list
    // to be zeroed.
    for (int MailsCountSub::*counter :
         {&MailsCountSub::unreadCategory2, &MailsCountSub::unreadCategory1, &MailsCountSub::countType24,
          &MailsCountSub::countCategory0, &MailsCountSub::countCategory2, &MailsCountSub::countCategory1,
          &MailsCountSub::unreadCategory0, &MailsCountSub::unreadCategory3, &MailsCountSub::countCategory3,
          &MailsCountSub::unreadCategory4, &MailsCountSub::countCategory4, &MailsCountSub::countCategory5,
          &MailsCountSub::unreadCategory5, &MailsCountSub::totalMails}) {
        this->*counter = 0;
    }
}
