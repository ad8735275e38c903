// The login intake of buildings, queues, items, research, quests and commanders, and of events, offers, affairs, the
// block list and the switches.
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "view/hud/UIMainScence.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/TalentNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/GCMAwardController.h"
#include "controller/event/MovementController.h"
#include "controller/quest/MattersController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/social/SocialNewManager.h"
#include "model/DictRead.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <memory>

namespace {

using dict_read::has;
using dict_read::integer;
using dict_read::text;

/// The language key of the planned server stop announcement: "{0}" minutes.
constexpr const char* kServerStopKey = "105324";
constexpr int32_t kSecondsPerMinute = 60;

// Gives a dictionary that can be read without a null check: a null source or a missing group
// yields one shared empty dictionary, whose fields read as 0 or empty text. That object is static
// and shared by all callers, so it is const and must not be released.
const engine::Dictionary* dictOf(const engine::Dictionary* data, std::string_view key)
{
    static const engine::Dictionary kEmpty;
    const auto* found = data ? data->objectAs<engine::Dictionary>(key) : nullptr;
    return found ? found : &kEmpty;
}

// Unlike dictOf, this leaves a missing list as null, so that a reader can tell "not sent" from
// "sent but empty". In initTestSwitchesData the first keeps the old switches and the second clears
// them.
const engine::Array* arrayOf(const engine::Dictionary* data, std::string_view key)
{
    return data ? data->objectAs<engine::Array>(key) : nullptr;
}

// An element that is not a dictionary reads as an empty one, so loops need no null check but may
// have to skip blank entries themselves, as initMonthLyCardsData does.
const engine::Dictionary* element(const engine::Array& list, size_t i)
{
    static const engine::Dictionary kEmpty;
    const auto* found = list.objectAt<engine::Dictionary>(i);
    return found ? found : &kEmpty;
}

} // namespace

// --- buildings, queues, items, research, quests and commanders -----------------------------------------------------

void RVUsualMeths::initQueueData(engine::Dictionary* data)
{
    QueueNewManager* queues = QueueNewManager::getInstance();
    queues->initQueListData(data);
    queues->initLoginFinishQueLists(data);
}

void RVUsualMeths::initBuildingData(engine::Dictionary* data)
{
    // Without "building" nothing is touched, neither the tiles nor the resource bar.
    if (!has(data, "building")) {
        return;
    }
    FunctionBuildingController::getInstance()->retTileServerData(data);
    // The HUD may well be null here: this is step 22, and a first login creates the main UI only
    // at step 41.
    if (UIMainScence* hud = UIMainScence::getInstance(); hud) {
        hud->dealShowResBar();
    }
}

// Fills the commanders from "userGenerals", takes the skill times from the first entry, and then
// has the skill effects worked out again for the whole set.
void RVUsualMeths::initGeneralData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "userGenerals");
    WorldData* world = WorldData::shared();
    // This test stands before the clearing of skillCdMap, so a repeated login leaves the cooldowns
    // alone together with the commanders.
    if (!list || !world->generals.empty()) {
        return; // the commanders are read once for each world state
    }
    CommanderControl* commanders = CommanderControl::getInstance();
    commanders->skillCdMap.clear();
    const size_t count = list->count();
    for (size_t i = 0; i < count; ++i) {
        const engine::Dictionary* entry = element(*list, i);
        commanders->addCommander(entry);
        // The map was empty before the loop, so after the first entry begin() is the commander
        // that entry added; at a later index it could be another one. The second emptiness test
        // covers an entry that added nothing.
        if (i == 0 && has(entry, "skill") && !world->generals.empty()) {
            world->generals.begin()->second.analysisCDTime(entry);
        }
    }
    // Runs after the loop so that it works on the complete set of commanders and not on a part of
    // it.
    commanders->resetCommanderSkillEffectValue();
}

// A missing list is handed on as null instead of being skipped, so initUnionScienceData has to
// accept null. The same holds for initTaskData and initMission.
void RVUsualMeths::initAllianceSceiceData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "allianceScience");
    ScienceNewManager::getInstance()->initUnionScienceData(list);
}

// The two parts are independent, and either may be missing. The managers get the whole login
// dictionary and pick out their own key.
void RVUsualMeths::initItemsData(engine::Dictionary* data)
{
    if (has(data, "items")) {
        ToolNewManager::getInstance()->initToolInfo(data);
    }
    if (has(data, "store")) {
        ToolNewManager::getInstance()->initToolAward(data);
    }
}

void RVUsualMeths::initScienceData(engine::Dictionary* data)
{
    SciencetificDataInfo& science = WorldData::shared()->scienceInfo;
    // Runs even when the server sends no "science", and before the states are read; in the other
    // order it could undo them.
    science.initedSelf();
    if (has(data, "science")) {
        science.initedScienlistState(arrayOf(data, "science"));
    }
}

void RVUsualMeths::initTalentData(engine::Dictionary* data)
{
    if (has(data, "talent")) {
        TalentNewManager::getInstance()->initManager(data);
    }
}

void RVUsualMeths::initTaskData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "task");
    QuestNewManager::getInstance()->initMission(list);
}

void RVUsualMeths::initHeadPicListData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "headpic");
    if (!list) {
        return;
    }
    for (size_t i = 0; i < list->count(); ++i) {
        // Elements that are not strings are skipped. The ids are added to those already known,
        // since nothing is cleared here.
        if (const auto* id = list->objectAt<engine::String>(i)) {
            CommanderControl::getInstance()->dealAddHeadPicId(id->intValue());
        }
    }
}

// --- events, offers, affairs, block list and switches -------------------------------------------------------------

void RVUsualMeths::initMonthLyCardsData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    world->monthCardResetTime = dict_read::number(data, "tomorrow");
    // Cleared before the list is looked for, so a login without "monthLyCards" leaves no cards
    // instead of the earlier ones.
    world->monthCards.clear();
    const engine::Array* list = arrayOf(data, "monthLyCards");
    if (!list) {
        return;
    }
    for (size_t i = 0; i < list->count(); ++i) {
        const engine::Dictionary* entry = element(*list, i);
        // Also drops elements that are not dictionaries, because element() turns them into blank
        // entries with no itemId.
        if (text(entry, "itemId").empty()) {
            continue;
        }
        auto card = std::make_unique<moonCardData>(entry);
        const std::string id = card->getCardId();
        // The map takes ownership of the card. If two entries share an id, the later one replaces
        // the earlier.
        world->monthCards[id] = std::move(card);
    }
}

// "affairsValue" is read only when "affairs" is there too; sent alone, it is ignored.
void RVUsualMeths::initAffairData(engine::Dictionary* data)
{
    const engine::Array* affairs = arrayOf(data, "affairs");
    if (!affairs) {
        return;
    }
    MattersController* matters = MattersController::getInstance();
    matters->addMatters(affairs);
    // Here data cannot be null, because arrayOf has just found a list in it.
    if (const auto* value = data->objectAs<engine::Dictionary>("affairsValue")) {
        matters->setAffairReward(text(value, "reward"));
        matters->setMattersPerson(integer(value, "people"));
        // Both panels start from the same server time, so "time" is stored once for each.
        matters->setMattersRefreshTime(integer(value, "time"), MattersController::kPanelOne);
        matters->setMattersRefreshTime(integer(value, "time"), MattersController::kPanelTwo);
    }
}

void RVUsualMeths::initActivityData(engine::Dictionary* data)
{
    // Without "scoreAct" the controller is still called, with an empty dictionary, so it hears of
    // the missing event.
    MovementController::getInstance()->updateCurrentMovementEvent(dictOf(data, "scoreAct"));
    // Without "mine" every value starts again from 0: nothing of the last login's mine is kept.
    SocialNewManager::getInstance()->parse(dictOf(data, "mine"));
}

// Reads into the same block list that initConfigData fills from "chatShield". In analysisData this
// step is 29 and the configuration is 17, so "userBanList" is applied last.
void RVUsualMeths::initBlockUserData(engine::Dictionary* data)
{
    ChatThereuponInfo& blocked = WorldData::shared()->chatBlockList;
    blocked.analysis(arrayOf(data, "userBanList"));
    // Set even when no list came: it tells that this step has run, not that somebody is blocked.
    blocked.loaded = true;
}

// The offers and their time are taken only while the map is empty, so a repeated login keeps the
// first set. The popup id below is renewed at every call.
void RVUsualMeths::initExchangeData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    if (world->storeOffers.empty()) {
        if (const engine::Array* list = arrayOf(data, "exchange")) {
            for (size_t i = 0; i < list->count(); ++i) {
                // The first null element ends the reading, and what follows it in the list is not
                // looked at.
                if (!list->objectAtIndex(i)) {
                    break;
                }
                auto offer = std::make_unique<GoldSwapItem>(element(*list, i));
                const std::string id = offer->id;
                world->storeOffers[id] = std::move(offer);
            }
        }
        // Stamped even if no "exchange" list came. The map is then still empty, so the next login
        // tries again and stamps anew.
        world->storeOffersTime = world->getWorldTime();
    }
    world->payPopupId = text(dictOf(data, "popupinfo"), "id");
}

void RVUsualMeths::initGCMRewardData(engine::Dictionary* data)
{
    GCMAwardController::getInstance()->initGCMAwardData(data);
}

void RVUsualMeths::initServerStopTimeData(engine::Dictionary* data)
{
    if (!has(data, "serverStoptime")) {
        return;
    }
    const int32_t stop = integer(data, "serverStoptime");
    // Widened to 64 bits before subtracting, so the difference cannot overflow 32 bits. The
    // division drops the rest: a stop at 10000 and a world time of 9410 give 590 seconds, shown as
    // 9 minutes.
    const int64_t minutes = (static_cast<int64_t>(stop) - WorldData::shared()->getWorldTime()) / kSecondsPerMinute;
    const std::string text = RegionalController::shared()->getLangForKey1(kServerStopKey, std::to_string(minutes));
    // The tip receives the stop time itself, not the minutes; those are only in the text.
    flySystemUpdateTip(static_cast<double>(stop), true, text, 0, "");
}

void RVUsualMeths::initMixInfoData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    // Switched off first, so a login without "mixedInfo" does not keep the value of an earlier
    // one.
    world->isScoreOn = false;
    if (const auto* mixed = data ? data->objectAs<engine::Dictionary>("mixedInfo") : nullptr) {
        world->isScoreOn = dict_read::flag(mixed, "scoreSwitch");
    }
}

// Merges into shareRows without clearing it: a row with a known id is replaced, and rows the
// server no longer sends stay.
void RVUsualMeths::initFBShareData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "fbShare");
    if (!list) {
        return;
    }
    auto& shares = WorldData::shared()->shareRows;
    for (size_t i = 0; i < list->count(); ++i) {
        auto* entry = list->objectAt<engine::Dictionary>(i);
        if (!entry) {
            // A fresh dictionary is made here because the shared empty one of element() is const,
            // while entry is a pointer to a changeable dictionary.
            entry = engine::Dictionary::create();
        }
        shares[text(entry, "id")] = entry;
    }
}

// A list that is present replaces the whole table, so a switch the server leaves out reads as off
// in isTestVersion. If a name occurs twice, the later stat wins.
void RVUsualMeths::initTestSwitchesData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "switches");
    if (!list) {
        return;
    }
    auto& switches = WorldData::shared()->testSwitches;
    switches.clear();
    for (size_t i = 0; i < list->count(); ++i) {
        const engine::Dictionary* entry = element(*list, i);
        switches[text(entry, "name")] = integer(entry, "stat");
    }
}

// The open flag and the end time are written at every call, so a login without "threeday" closes
// the event. The quests and the reward are handed over only while it is open; otherwise the
// controller is not told of any change to them.
void RVUsualMeths::initThreeDaysData(engine::Dictionary* data)
{
    const engine::Dictionary* threeDays = dictOf(data, "threeday");
    const bool open = dict_read::flag(threeDays, "open");
    MovementController* events = MovementController::getInstance();
    events->setLastWishesOpen(open);
    events->setLastWishesEndTime(integer(threeDays, "endtime"));
    if (!open) {
        return;
    }
    auto* quests = threeDays->objectAs<engine::Array>("quest");
    // A missing quest list is passed as an empty array, whereas the reward below is passed as
    // found and may be null.
    events->InitLastWillsArray(quests ? quests : engine::Array::create());
    events->setLastWishesReward(threeDays->objectAs<engine::Dictionary>("reward"));
}
