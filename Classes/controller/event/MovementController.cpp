/*
 * Keeps the client's timed events in two separate stores and answers questions about store offers.
 * The event list holds records found by id and sorted by whether they are running, upcoming or
 * over. The typed activities sit in a map with one entry per type, each holding a reference that
 * must be released when the entry goes. Adding an activity runs the expiry pass, which drops what
 * is over and sets a single timer for the next end, so the map cleans itself. The offer checks
 * read WorldData and change nothing.
 */
#include "controller/event/MovementController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/GoldSwapItem.h"
#include "model/MovementEventObj.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/WorldData.h"
#include "view/popup/movement/MovementListWindow.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <utility>
#include <vector>

namespace {

// Holds the creating reference, which destroyInstance gives back.
MovementController* g_instance = nullptr;

constexpr const char* kActivityNumChange = "activityNumChange";
/// The offer types of the event popup: the month card and the first-purchase gift.
constexpr const char* kMonthCardOfferType = "4";
constexpr const char* kGiftOfferType = "3";

// Expiry and sorting both go by the world time kept in WorldData, so event times must be on that
// same scale.
int32_t now()
{
    return WorldData::shared()->getWorldTime();
}

void post(const char* name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

/// Moves the record with the strictly smaller key towards the front, keeping equal keys in order.
void bubbleSort(std::vector<MovementEventObj*>& group, int32_t MovementEventObj::*key)
{
    // With an empty group the outer loop does not run, so count - 1 cannot wrap around.
    const size_t count = group.size();
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = count - 1; j > i; --j) {
            // The strict comparison keeps equal keys in their order; with <= they would swap back
            // and forth.
            if (group[j]->*key < group[j - 1]->*key) {
                std::swap(group[j], group[j - 1]);
            }
        }
    }
}

} // namespace

MovementController* MovementController::getInstance()
{
    if (g_instance == nullptr) {
        g_instance = new MovementController();
    }
    return g_instance;
}

void MovementController::destroyInstance()
{
    // The pointer is cleared before the release, so getInstance cannot hand out the object while
    // it is being destroyed.
    if (MovementController* old = std::exchange(g_instance, nullptr)) {
        old->release();
    }
}

MovementController::MovementController()
    : m_currentEvent(movementEventInfo::create()), m_eventList(engine::Array::create())
{
}

MovementController::~MovementController()
{
    // A timer may still be set for the next expiry and would otherwise call into a destroyed
    // object.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    for (auto& [type, info] : m_movements) {
        info->release();
    }
    clearLastWishesTasks();
}

// Replaces the whole list; a null list leaves it empty.
void MovementController::paraseMovementEventObj(engine::Array* list)
{
    if (m_eventList) {
        m_eventList->removeAllObjects();
    } else {
        m_eventList = engine::Array::create();
    }
    if (list == nullptr) {
        return;
    }
    for (const auto& element : *list) {
        MovementEventObj* event = MovementEventObj::create();
        event->parse(RVUsualMeths::dynamciCaseDict(element.get()));
        m_eventList->addObject(event);
    }
    sortMovementArr();
}

// Merges by id: a known record is parsed again in place, so pointers to it stay good, and a new
// one goes to the end. No sorting follows here, so the order may need a call to sortMovementArr.
void MovementController::addMovementEventObjToArray(engine::Array* list)
{
    if (list == nullptr) {
        return;
    }
    if (!m_eventList) {
        m_eventList = engine::Array::create();
    }
    for (const auto& element : *list) {
        const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(element.get());
        if (MovementEventObj* known = getMovementEventObjFromArray(dict_read::text(dict, "id"))) {
            known->parse(dict);
            continue;
        }
        MovementEventObj* event = MovementEventObj::create();
        event->parse(dict);
        m_eventList->addObject(event);
    }
}

MovementEventObj* MovementController::getMovementEventObjFromArray(const std::string& id) const
{
    if (!m_eventList) {
        return nullptr;
    }
    for (const auto& element : *m_eventList) {
        auto* event = dynamic_cast<MovementEventObj*>(element.get());
        if (event != nullptr && event->id == id) {
            return event;
        }
    }
    return nullptr;
}

// Running events come first, soonest end leading, then upcoming ones by start, then ended ones in
// their previous order. At time 100, events lasting 50-300, 80-150, 120-200 and 10-90 come out as
// 80-150, 50-300, 120-200, 10-90. An event that starts or ends exactly now counts as running.
void MovementController::sortMovementArr()
{
    if (!m_eventList) {
        return;
    }
    const auto time = static_cast<double>(now());
    std::vector<MovementEventObj*> running;
    std::vector<MovementEventObj*> upcoming;
    std::vector<MovementEventObj*> ended;
    for (const auto& element : *m_eventList) {
        auto* event = dynamic_cast<MovementEventObj*>(element.get());
        if (event == nullptr) {
            continue;
        }
        if (static_cast<double>(event->startTime) > time) {
            upcoming.push_back(event);
        } else if (static_cast<double>(event->endTime) < time) {
            ended.push_back(event);
        } else {
            running.push_back(event);
        }
    }
    bubbleSort(running, &MovementEventObj::endTime);
    bubbleSort(upcoming, &MovementEventObj::startTime);
    // The records stay alive in the new list before the old one lets them go.
    engine::Array* sorted = engine::Array::create();
    for (const auto* group : {&running, &upcoming, &ended}) {
        for (MovementEventObj* event : *group) {
            sorted->addObject(event);
        }
    }
    // Each sort installs a new array, so a pointer taken earlier from getMovementArray does not
    // follow the change and should be fetched again.
    m_eventList = sorted;
}

void MovementController::addMovement(engine::Array* list)
{
    if (list == nullptr || list->empty()) {
        return;
    }
    for (const auto& element : *list) {
        if (auto* dict = dynamic_cast<engine::Dictionary*>(element.get())) {
            addMovement(dict);
        }
    }
}

// Keeps one activity per type, the newcomer replacing the old one. An activity that has already
// ended is refused before the map is touched, so an existing entry of its type stays.
void MovementController::addMovement(engine::Dictionary* dict)
{
    MovementInfo* info = MovementInfo::create();
    info->parse(dict);
    // Widened to 64 bits so that the subtraction cannot overflow. An end equal to now passes here,
    // but the expiry pass below counts it as over and removes it again.
    if (int64_t{info->endTime} - now() < 0) {
        return;
    }
    // This reference belongs to the map and is released when the entry is replaced, when it
    // expires or in the destructor.
    info->retain();
    if (auto found = m_movements.find(info->type); found != m_movements.end()) {
        MovementInfo* old = found->second;
        m_movements.erase(found);
        old->release();
    }
    m_movements[info->type] = info;
    // Called directly rather than by the timer, because the new activity may end sooner than the
    // one the timer was set for.
    doWhenMovementTimeOver(0);
    post(kActivityNumChange);
}

// The end second itself already counts as over, and so does a null record.
bool MovementController::isMovementTimeOver(const MovementInfo* info) const
{
    return info == nullptr || now() >= info->endTime;
}

// Gives up the map's reference without touching the map, so the caller must have erased the entry
// first or a dangling pointer would stay behind.
void MovementController::removeMovement(MovementInfo* info)
{
    if (info == nullptr) {
        return;
    }
    info->release();
    post(kActivityNumChange);
}

void MovementController::doWhenMovementTimeOver(float)
{
    // The types are collected first because erasing inside the loop over the map would invalidate
    // its iterator.
    std::vector<int32_t> over;
    bool anyRunning = false;
    int32_t earliestEnd = 0;
    for (const auto& [type, info] : m_movements) {
        if (isMovementTimeOver(info)) {
            over.push_back(type);
        } else if (!anyRunning || info->endTime < earliestEnd) {
            anyRunning = true;
            earliestEnd = info->endTime;
        }
    }
    for (int32_t type : over) {
        MovementInfo* info = m_movements[type];
        // Erased before removeMovement posts its notification, so observers do not find a released
        // record in the map.
        m_movements.erase(type);
        removeMovement(info);
    }
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    // At most one expiry timer is kept, so the previous one goes before a new one is set.
    scheduler.unscheduleAllForTarget(this);
    const int64_t wait = int64_t{earliestEnd} - now();
    // With nothing left running, earliestEnd is still 0 and no timer is needed. With ends at 500
    // and 800 and the time at 440, the wait is 60; that pass then drops the first and waits for
    // the second.
    if (anyRunning && wait > 0) {
        scheduler.schedule(this, &MovementController::doWhenMovementTimeOver, 1.0F, 1, static_cast<float>(wait), false);
    }
}

void MovementController::updateCurrentMovementEvent(const engine::Dictionary* dict)
{
    // Parsed into the same object, so references from getCurrentMovementEvent remain valid.
    m_currentEvent->parse(dict);
}

void MovementController::openMovementView()
{
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // Keeps a second copy of the list from being stacked on one that is already in front.
    if (dynamic_cast<MovementListWindow*>(popups->getCurrentPopupView())) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    popups->addPopupInView(MovementListWindow::create(), true, false, false);
}

void MovementController::loginMovementEventData()
{
    movementRewardRecordHandle();
}

void MovementController::movementRewardRecordHandle()
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey("iso_fbAPPLink", "");
    store.setStringForKey("fbAPPLink", "");
    store.flush();
}

// Looks for the offer that payPopupId names, first as a month card and then as a gift. The gift
// must also end later than now and have a canBuyCode of 0; the month card is not tested for
// either. An empty string means there is nothing to pop up.
std::string MovementController::getPayIdToPopWindow() const
{
    const WorldData* world = WorldData::shared();
    const std::string& current = world->payPopupId;
    for (const auto& [id, offer] : world->storeOffers) {
        if (offer && offer->type == kMonthCardOfferType && offer->id == current) {
            return offer->id;
        }
    }
    const int32_t time = now();
    for (const auto& [id, offer] : world->storeOffers) {
        if (offer && offer->type == kGiftOfferType && offer->id == current && offer->end > time &&
            offer->canBuyCode == 0) {
            return offer->id;
        }
    }
    return {};
}

// An offer may require an earlier one to be bought first. If B names A in beforePayId, B is
// allowed once A is marked as bought; an offer that names none is allowed at once, and an unknown
// offer is not.
bool MovementController::canExchangeMoney(const std::string& offerId) const
{
    const WorldData* world = WorldData::shared();
    const auto found = world->storeOffers.find(offerId);
    if (found == world->storeOffers.end() || !found->second) {
        return false;
    }
    const std::string& before = found->second->beforePayId;
    if (before.empty()) {
        return true;
    }
    for (const auto& [id, offer] : world->storeOffers) {
        if (offer && offer->id == before) {
            return offer->bought;
        }
    }
    // The required offer is not in the store list, so its purchase cannot be confirmed and the
    // answer is no.
    return false;
}

void MovementController::setWorldBossCondition(int32_t k1, int32_t k2, int32_t k3)
{
    m_worldBossCondition = {k1, k2, k3};
}
