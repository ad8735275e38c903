// The Christmas, port cargo and repay event controllers with their small records.
#include "controller/event/MovementController.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace {

// The three controllers are created by the first call of their `getInstance` and set back to null
// by their purge or destroy method, so a call after that builds a new object with fresh state.
ChristmasMovementController* g_christmas = nullptr;
PortMovementController* g_port = nullptr;
ReBuyController* g_rebuy = nullptr;

// Held as a double, so a division keeps its fraction until the caller casts: 1500 / 1000 is 1.5,
// and the cast to an integer gives 1.
constexpr double kMillisecondsPerSecond = 1000;

/// The elements of a list, or none.
engine::Array* copyOf(const engine::Array* list)
{
    // A new array is made even for a null list, so the caller can use the result without a null
    // check. The elements themselves are shared with the source; adding to or removing from one
    // array leaves the other as it was.
    engine::Array* copy = engine::Array::create();
    if (list != nullptr) {
        copy->addObjectsFromArray(list);
    }
    return copy;
}

void removeFromParent(engine::Node* node)
{
    // A node that is null or already detached is left alone, so two callbacks may both reach the
    // same node.
    if (node != nullptr && node->getParent() != nullptr) {
        node->removeFromParent();
    }
}

} // namespace

// --- the small records ---------------------------------------------------------------------------------------------

SocksExData::SocksExData(const engine::Dictionary* dict)
    : needNum(dict_read::integer(dict, "needNum")), level(dict_read::integer(dict, "level")),
      reward(dict ? dict->objectAs<engine::Array>("reward") : nullptr), rewardId(dict_read::text(dict, "rewardId"))
{
}

// `reward` ends up pointing at the same array as in `other`, so a change made through one record
// shows in both.
SocksExData& SocksExData::operator=(const SocksExData& other)
{
    needNum = other.needNum;
    level = other.level;
    reward = other.reward;
    rewardId = other.rewardId;
    return *this;
}

// Construction copies the source list through `copyOf`, so the record keeps its own array and
// `list` is set even when `source` is null.
TimeExData::TimeExData(const engine::Array* source, int32_t value) : list(copyOf(source)), value(value) {}

// Unlike construction from a list, assignment makes the two records share one array.
TimeExData& TimeExData::operator=(const TimeExData& other)
{
    list = other.list;
    value = other.value;
    return *this;
}

// Both arrays exist from the start, which lets the dictionary constructor append to them and lets
// readers walk an empty list when the server sent none.
DailyRwdData::DailyRwdData() : vipReward(engine::Array::create()), reward(engine::Array::create()) {}

DailyRwdData::DailyRwdData(const engine::Dictionary* dict) : DailyRwdData()
{
    // Pairs each key with the address of its member, so one loop reads all four. A key that is
    // absent leaves the member at its default instead of overwriting it.
    const std::pair<const char*, int32_t*> integers[] = {
        {"showDay", &showDay}, {"day", &day}, {"multiple", &multiple}, {"vipMultiple", &vipMultiple}};
    for (const auto& [key, member] : integers) {
        if (dict_read::has(dict, key)) {
            *member = dict_read::integer(dict, key);
        }
    }
    // The lists are appended to the arrays made by the delegated constructor, so a missing or
    // wrongly typed list leaves an empty array, not a null one.
    if (dict != nullptr) {
        if (const auto* list = dict->objectAs<engine::Array>("vipReward")) {
            vipReward->addObjectsFromArray(list);
        }
        if (const auto* list = dict->objectAs<engine::Array>("reward")) {
            reward->addObjectsFromArray(list);
        }
    }
}

// The base is default-constructed on purpose: the copy is a separate counted object and must not
// take over base state from the source. The fields then come from the assignment below, so a new
// field needs adding only there.
DailyRwdData::DailyRwdData(const DailyRwdData& other) : engine::Ref()
{
    *this = other;
}

// The reward arrays are shared with `other`, not duplicated.
DailyRwdData& DailyRwdData::operator=(const DailyRwdData& other)
{
    showDay = other.showDay;
    day = other.day;
    multiple = other.multiple;
    vipMultiple = other.vipMultiple;
    vipReward = other.vipReward;
    reward = other.reward;
    return *this;
}

// --- Christmas -----------------------------------------------------------------------------------------------------

ChristmasMovementController* ChristmasMovementController::getInstance()
{
    if (g_christmas == nullptr) {
        g_christmas = new ChristmasMovementController();
    }
    return g_christmas;
}

// The global is cleared before the release, so anything that asks for the instance while the old
// one is being destroyed does not get the dying object. Release instead of delete leaves the
// object alive for another holder that has retained it.
void ChristmasMovementController::purgeChristMovementData()
{
    if (ChristmasMovementController* old = std::exchange(g_christmas, nullptr)) {
        old->release();
    }
}

// Returns a phase counted from 1: the position of the first stage in `kStageNames` whose time is
// still ahead, or one more than the number of stages once they have all passed. With times 100,
// 200 and 300, a clock of 150 gives 2, 200 gives 3, and 300 gives 4. The names must therefore
// stand in time order.
int ChristmasMovementController::checkMovementState() const
{
    const int32_t now = WorldData::shared()->getWorldTime();
    int phase = 1;
    for (const char* name : kStageNames) {
        const auto found = stageTimes.find(name);
        // A stage without a time counts as 0, which the clock has already passed, so the search
        // moves on to the next stage.
        const int32_t time = found == stageTimes.end() ? 0 : found->second;
        if (now < time) {
            return phase;
        }
        ++phase;
    }
    return phase;
}

// Takes in the server's answer about the socks. The tier table is replaced only when "sock" is
// present, while the history is reset on every call and stays empty if the answer has none.
void ChristmasMovementController::endGetMovementExcData(engine::Dictionary* dict, int flag)
{
    if (dict_read::has(dict, "sock")) {
        const engine::Dictionary* sock = RVUsualMeths::dynamciCaseDict(dict->objectForKey("sock"));
        sockRewards.clear();
        // The server sends milliseconds; they are cut to whole seconds before `changeTime`
        // converts them.
        const auto refresh = static_cast<int64_t>(dict_read::number(sock, "refreshTime") / kMillisecondsPerSecond);
        sockRefreshTime = WorldData::shared()->changeTime(refresh);
        sockLevel = dict_read::integer(sock, "level");
        if (const auto* rewards = sock->objectAs<engine::Array>("rewards")) {
            for (const auto& element : *rewards) {
                SocksExData tier(RVUsualMeths::dynamciCaseDict(element.get()));
                // Tiers are keyed by their level, so if the list names a level twice, the later
                // entry replaces the earlier one.
                sockRewards[tier.level] = tier;
            }
        }
    }
    exchangeHistory.clear();
    if (dict_read::has(dict, "history")) {
        exchangeHistory = dict_read::text(dict, "history");
    }
    // Posted last, so that observers reading the controller find the new tiers and history already
    // in place.
    if (flag == 1) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "christmas.scoks.exchange");
    }
}

// --- the port cargo ------------------------------------------------------------------------------------------------

PortMovementController* PortMovementController::getInstance()
{
    if (g_port == nullptr) {
        g_port = new PortMovementController();
    }
    return g_port;
}

void PortMovementController::purgeMovementData()
{
    if (PortMovementController* old = std::exchange(g_port, nullptr)) {
        old->release();
    }
}

void PortMovementController::clearDailyRewards()
{
    dailyRewards.clear();
    timeRecords.clear();
}

// Reads "k1", "k2" and so on up to `kMaxOnlineTimes` and stops at the first gap: with "k1", "k2"
// and "k4" present, two times are kept. Entry i of the vector thus belongs to key i + 1.
void PortMovementController::parseTimeData(const engine::Dictionary* dict)
{
    onlineTimes.clear();
    for (int i = 1; i <= kMaxOnlineTimes; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (!dict_read::has(dict, key)) {
            break;
        }
        onlineTimes.push_back(dict_read::integer(dict, key));
    }
}

// The award is due from the very second of `awardTime`. A time of zero or less means that none is
// scheduled.
bool PortMovementController::canGetAwd() const
{
    if (!functionOnK4 || awardTime <= 0) {
        return false;
    }
    return WorldData::shared()->getsTimeStamp() >= awardTime;
}

// Schedules the reminder for an award that is still to come, the opposite case of `canGetAwd`;
// nothing is done once the award is due.
void PortMovementController::addPostMess() const
{
    const int32_t stamp = WorldData::shared()->getsTimeStamp();
    if (!functionOnK4 || awardTime <= 0 || stamp >= awardTime) {
        return;
    }
    // The old prompt is cancelled before the setting is checked. This way a player who has
    // switched this kind off also loses the prompt set earlier, and one who has it on does not get
    // two.
    RVDevice::cancelPrompt(kNoticeId);
    if (!RVUsualMeths::isPushNotice(kNoticeKind)) {
        return;
    }
    // The prompt takes a delay, not a point in time: at stamp 1000 with an `awardTime` of 1600 it
    // is set for 600.
    RVDevice::pushPrompt(kNoticeId, awardTime - stamp, RegionalController::shared()->getLangForKey("111090"), "0",
                         "16");
}

// Shows the first entry of the list as an icon with its gained amount, flying over the current
// layer at level 4. It only displays; no item count is changed here. An empty list or an amount of
// zero or less shows nothing.
void PortMovementController::playToolAward(engine::Array* list, bool flag)
{
    if (list == nullptr || list->empty()) {
        return;
    }
    const engine::Dictionary* first = RVUsualMeths::dynamciCaseDict(list->objectAtIndex(0));
    const engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(first->objectForKey("value"));
    const int32_t itemId = dict_read::integer(value, "itemId");
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
    // The amount held now, needed because some answers carry a new total. An item that is not
    // found counts as none held.
    const int32_t held = item ? item->getCNT() : 0;
    int32_t amount = 0;
    // "rewardAdd" is already the gain, whereas "count" and "countString" are totals from which the
    // held amount is taken: a count of 12 with 5 held shows "+ 7". If the item store already has
    // the new total, the difference is 0 and the animation is skipped, so a total has to be played
    // before the store is updated.
    if (dict_read::has(value, "rewardAdd")) {
        amount = dict_read::integer(value, "rewardAdd");
    } else if (dict_read::has(value, "count")) {
        amount = dict_read::integer(value, "count") - held;
    } else if (dict_read::has(value, "countString")) {
        amount = dict_read::integer(value, "countString") - held;
    }
    if (amount <= 0) {
        return;
    }
    engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(4);
    if (layer == nullptr) {
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = win.width / 2;
    const float cy = win.height / 2;
    // Decides whether the box first moves up or down from the middle: with `cy` at 320 and a rise
    // of 90, it stops at 410 for true and at 230 for false.
    const float direction = flag ? 1.0F : -1.0F;

    constexpr uint8_t kShadeOpacity = 125;
    RVModelLayerColor* shade = RVModelLayerColor::create();
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setOpacity(kShadeOpacity);
    shade->setContentSize(win);
    shade->setAnchorPoint({0.5F, 0.5F});
    // The shade goes in at order -1 and the box at 1, so the award is drawn over the darkened
    // layer.
    layer->addChild(shade, -1);

    engine::Node* box = engine::Node::create();
    if (flag) {
        for (const char* effect : {"MallBag_1", "MallBag_2", "MallBag_3"}) {
            if (engine::ParticleSystem* particles = ParticleManager::createParticle(effect, {0, 65}, 0, nullptr)) {
                box->addChild(particles);
            }
        }
    }
    constexpr int kIconSize = 130;
    constexpr float kAmountFontSize = 24;
    // The icon may fail to load; the label is added regardless, so the player still sees the
    // amount.
    if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(itemId)))) {
        icon->setAnchorPoint({0.5F, 0});
        RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
        box->addChild(icon);
    }
    RVLabel* label = RVLabel::create("+ " + std::to_string(amount), kAmountFontSize);
    label->setColor(engine::Color3B(0, 255, 0));
    label->setAnchorPoint({0.5F, 0});
    box->addChild(label);
    // Starts at nothing, since the first step of the sequence scales the box up to full size.
    box->setScale(0);
    box->setPosition({cx, cy});
    layer->addChild(box, 1);
    SoundNewManager::sharedSound()->playEffects("ui_button02");

    constexpr float kStep = 0.5F;
    constexpr float kHold = 1.25F;
    constexpr float kRise = 90;
    constexpr float kExitY = -80;
    // Pops up and moves in 0.5 s, holds for 1.25 s, then shrinks while dropping below the bottom
    // edge in another 0.5 s, 2.25 s in all before the cleanup callbacks run.
    box->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(kStep, 1)),
                              engine::EaseBackOut::create(engine::MoveTo::create(kStep, {cx, cy + kRise * direction}))),
        engine::DelayTime::create(kHold),
        engine::Spawn::create(engine::EaseBackIn::create(engine::ScaleTo::create(kStep, 0)),
                              engine::EaseBackIn::create(engine::MoveTo::create(kStep, {cx, kExitY}))),
        // The controller may be gone by the end (a logout): the callbacks hold the shade, nothing of it. The shade
        // goes first: taking the award off the screen ends its actions, and a step after that would never run,
        // leaving the shade over the screen for good.
        engine::CallFunc::create([shade = engine::RefPtr<RVModelLayerColor>(shade)] { removeFromParent(shade.get()); }),
        engine::CallFuncN::create([](engine::Node* node) { removeFromParent(node); })));
}

void PortMovementController::aniFinish(engine::Node* node)
{
    removeFromParent(node);
}

void PortMovementController::decolorLayer(engine::Node* layer)
{
    removeFromParent(layer);
}

// --- the repay event -----------------------------------------------------------------------------------------------

namespace {

/// The kind code that the repay window reads for a reward type.
int32_t repayKind(int32_t type)
{
    constexpr int32_t kResourceKind = 3;
    constexpr int32_t kExperienceKind = 5;
    constexpr int32_t kItemKind = 1;
    constexpr int32_t kPowerKind = 4;
    constexpr int32_t kEquipmentKind = 2;
    // Several types fold into one kind: 0 to 5, 12 and 13 are all resources. A type that is not
    // listed, such as 8, gives 0, which `readRepayReward` takes as having no amount to read.
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 12:
    case 13:
        return kResourceKind;
    case 6:
        return kExperienceKind;
    case 7:
        return kItemKind;
    case 9:
        return kPowerKind;
    case 14:
        return kEquipmentKind;
    default:
        return 0;
    }
}

/// One reward entry of a repay level; false for an entry that is left out.
bool readRepayReward(const engine::Dictionary* entry, RepayRewardStruct1& reward)
{
    constexpr int32_t kItem = 7;
    constexpr int32_t kEquipment = 14;
    reward.type = dict_read::integer(entry, "type");
    reward.kind = repayKind(reward.type);
    // Items and equipment keep their id and number in a nested dictionary; without it there is
    // nothing to name, so the entry is dropped.
    if (reward.type == kItem || reward.type == kEquipment) {
        const auto* value = entry->objectAs<engine::Dictionary>("value");
        if (value == nullptr) {
            return false;
        }
        reward.amount = dict_read::integer(value, "num");
        reward.id = dict_read::text(value, "id");
        return true;
    }
    // For the other known kinds the type doubles as the id: type 3 with value 500 becomes amount
    // 500 and id "3". An entry of kind 0 is still kept, with its amount and id left at their
    // defaults.
    if (reward.kind != 0) {
        reward.amount = dict_read::integer(entry, "value");
        reward.id = std::to_string(reward.type);
    }
    return true;
}

} // namespace

ReBuyController* ReBuyController::getInstance()
{
    if (g_rebuy == nullptr) {
        g_rebuy = new ReBuyController();
    }
    return g_rebuy;
}

void ReBuyController::destroyInstance()
{
    if (ReBuyController* old = std::exchange(g_rebuy, nullptr)) {
        old->release();
    }
}

// Rebuilds the level list from the server's data. The list is cleared first, so a null dictionary
// leaves no levels, while times and points whose keys are absent keep their earlier values.
void ReBuyController::initRebuyData(const engine::Dictionary* dict)
{
    m_levels.clear();
    if (dict == nullptr) {
        return;
    }
    if (dict_read::has(dict, "startTime")) {
        m_startTime = dict_read::number(dict, "startTime") / kMillisecondsPerSecond;
    }
    if (dict_read::has(dict, "endTime")) {
        m_endTime = dict_read::number(dict, "endTime") / kMillisecondsPerSecond;
    }
    if (dict_read::has(dict, "payPoint")) {
        m_newPayPoint = dict_read::integer(dict, "payPoint");
        // Both totals start equal, so the data just loaded does not count as a change of level.
        m_oldPayPoint = m_newPayPoint;
    }
    if (const auto* levels = dict->objectAs<engine::Array>("payRewards")) {
        for (const auto& element : *levels) {
            const engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(element.get());
            RepayRewardStruct level;
            if (dict_read::has(row, "point")) {
                level.payPoint = dict_read::integer(row, "point");
            }
            if (dict_read::has(row, "reward")) {
                const auto* rewards = row->objectAs<engine::Array>("reward");
                if (rewards == nullptr) {
                    // Drops the whole row when its "reward" is no list. A row without that key is
                    // kept as a level with no rewards.
                    continue;
                }
                for (const auto& item : *rewards) {
                    const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(item.get());
                    RepayRewardStruct1 reward;
                    if (dict_read::has(entry, "type") && readRepayReward(entry, reward)) {
                        level.rewards.push_back(std::move(reward));
                    }
                }
            }
            m_levels.push_back(std::move(level));
        }
    }
    // Needs the start and end times read above. The blank level is inserted after the sort so that
    // it always takes index 0 and the real levels follow from 1; the stable sort keeps levels of
    // equal points in the order they were sent.
    if (checkStart()) {
        std::stable_sort(m_levels.begin(), m_levels.end(), &ReBuyController::sortReBuyGoods);
        m_levels.insert(m_levels.begin(), RepayRewardStruct{});
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("repay.info.init");
    }
}

// True strictly between start and end; at either exact second the event is closed. Both bounds go
// through `changeTime` so that they can be compared with the local time.
bool ReBuyController::checkStart() const
{
    const WorldData* world = WorldData::shared();
    if (world->platformName == "common" || m_startTime <= 0 || m_endTime <= 0) {
        return false;
    }
    const int64_t local = world->getLocalTime();
    const int64_t start = world->changeTime(static_cast<int64_t>(m_startTime));
    const int64_t end = world->changeTime(static_cast<int64_t>(m_endTime));
    return local - start > 0 && end - local > 0;
}

// Gives the index of the first level that the points have not reached yet, so the list must be in
// ascending order. With levels at 0, 100, 500 and 1000 points, 99 gives 1, 100 gives 2 and 1000
// gives 3, the last index. An empty list gives -1.
int ReBuyController::getlvIndxByPot(int32_t points) const
{
    for (size_t i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i].payPoint > points) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(m_levels.size()) - 1;
}

// `points` is the new total, not an increase, so a value that is equal or lower is ignored.
void ReBuyController::addBuyPoint(int32_t points)
{
    if (!checkStart() || m_newPayPoint >= points) {
        return;
    }
    m_newPayPoint = points;
    // Compares with the total at the last `resetTradeLv`, not with the previous call, so a level
    // gained stays flagged through further payments until it is acknowledged there.
    m_levelChanged = getlvIndxByPot(m_newPayPoint) != getlvIndxByPot(m_oldPayPoint);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("repay.info.init");
}

void ReBuyController::resetTradeLv()
{
    m_oldPayPoint = m_newPayPoint;
    m_levelChanged = false;
}

// Strictly less, as the sort requires: two levels with equal points must not each come before the
// other.
bool ReBuyController::sortReBuyGoods(const RepayRewardStruct& a, const RepayRewardStruct& b)
{
    return a.payPoint < b.payPoint;
}
