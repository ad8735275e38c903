// Resource lists, reward lists and server error tips.
#include "receive/ReceiveUtil.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "event/schema/WireAccess.h"
#include "model/WorldData.h"
#include "receive/RecordForms.h"

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include "ExBaseData.pb.h"
#include "Ext/RVLangText.h"

#include <array>

using record_forms::clamp32;
using record_forms::low32;

namespace {

/// Positions of a resource list.
constexpr int kWood = 0;
// The positions serve twice: as indexes into the server's amount list and as the "type" of a
// reward entry.
constexpr int kFood = 1;
constexpr int kIron = 2;
constexpr int kSilver = 3;
constexpr int kSteel = 4;
// Gold comes after steel so that the loops from wood to steel leave it out; it is handled
// separately, being held in the player info.
constexpr int kGold = 5;
constexpr int kResourceListLength = 6;

/// Reward kinds beyond the resource positions.
constexpr int32_t kRewardExperience = 6;
// Reward kinds go on counting after gold at 5, so one "type" number tells resources, experience
// and items apart.
constexpr int32_t kRewardItem = 7;

// Indexed by the positions above, so the order here has to match them. Gold has no key.
constexpr std::array<const char*, 5> kResourceKeys = {"wood", "food", "iron", "silver", "steel"};

constexpr float kErrorTipSeconds = 0.5F;
const engine::Color3B kErrorTipColor{255, 0, 0};

/// The amount of a resource the player holds, by its position.
int32_t heldResource(int position)
{
    const ShortageInfo& held = WorldData::shared()->resources;
    switch (position) {
    case kWood:
        return held.wood;
    case kFood:
        return held.food;
    case kIron:
        return held.iron;
    case kSilver:
        return held.silver;
    case kSteel:
        return held.steel;
    // Gold ends up here as well and gives 0, so appendGold must not ask this function for the held
    // amount.
    default:
        return 0;
    }
}

/// The count of an item that the player holds.
int32_t heldItemCount(int32_t itemId)
{
    return ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId)->getCNT();
}

// Adds one entry per item. If the player holds 3 and the reward brings 2, then with `withHeld`
// "count" is 5 and "num" is 2; without it "count" is 2 and "num" is missing.
void appendItems(const ExReward& reward, engine::Array* list, bool withHeld)
{
    for (const ExBagItem& item : reward.item()) {
        auto* stamps = engine::Array::create();
        for (const int32_t stamp : item.timelist()) {
            stamps->addObject(engine::Integer::create(stamp));
        }
        auto* details = engine::Dictionary::create();
        record_forms::Writer writer(details);
        if (withHeld) {
            writer.decimal("count", clamp32(static_cast<int64_t>(heldItemCount(item.id())) + item.count()))
                .decimal("num", item.count());
        } else {
            writer.decimal("count", item.count());
        }
        writer.decimal("itemId", item.id()).object("timeList", stamps);
        record_forms::appendDict(list).decimal("type", kRewardItem).object("value", details);
    }
}

void appendGold(const ExReward& reward, engine::Array* list)
{
    const auto gold = rvAt(reward.res(), kGold);
    // A list too short to reach the gold position is treated like a gold of 0: no entry is added.
    if (!gold || *gold == 0) {
        return;
    }
    // Gold is counted in 32 bits: the amount gained keeps only its low half.
    const int32_t gained = low32(*gold);
    const int64_t total = WorldData::shared()->playerInfo.gold + gained;
    record_forms::appendDict(list).decimal("type", kGold).decimal("value", gained).decimal("total", clamp32(total));
}

void appendExperience(const ExReward& reward, engine::Array* list)
{
    if (reward.exp() == 0) {
        return;
    }
    // The server's total is preferred when it is above 0. Otherwise it is worked out here: 1000
    // held and 200 gained give 1200.
    const int64_t total = reward.exptotal() > 0
                              ? reward.exptotal()
                              : static_cast<int64_t>(WorldData::shared()->playerInfo.exp) + reward.exp();
    record_forms::appendDict(list)
        .decimal("type", kRewardExperience)
        .decimal("value", reward.exp())
        .decimal("total", clamp32(total));
}

void appendResources(const ExReward& reward, engine::Array* list)
{
    for (int position = kWood; position <= kSteel; ++position) {
        const auto amount = rvAt(reward.res(), position);
        if (!amount || *amount == 0) {
            continue;
        }
        // "total" is the held amount plus the gain, so 100 held and 50 gained give 150. The sum
        // takes the low 32 bits of the gain, while "value" keeps all 64.
        const int64_t total = static_cast<int64_t>(heldResource(position)) + low32(*amount);
        record_forms::appendDict(list)
            .decimal("type", position)
            .decimal64("value", *amount)
            .decimal("total", clamp32(total));
    }
}

} // namespace

void ReceiveUtil::parseResourceInfo(const google::protobuf::RepeatedField<int64_t>& amounts, engine::Dictionary* dict)
{
    // A short list is dropped as a whole, before the HUD or the dictionary is touched. The length
    // also guarantees that the reads by position below stay within the list.
    if (amounts.size() < kResourceListLength) {
        return;
    }
    // Once the HUD is up it takes the list's gold as the player's and shows it, a gold of 0 too.
    if (WorldData::shared()->isMainUiCreated) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->updatePlayerGold(clamp32(amounts.Get(kGold)));
        }
    }
    record_forms::Writer writer(dict);
    // Gold is not written to the dictionary; it goes to the HUD alone.
    for (int position = kWood; position <= kSteel; ++position) {
        writer.decimal64(kResourceKeys[static_cast<size_t>(position)], amounts.Get(position));
    }
}

void ReceiveUtil::showErrorMsg(const std::string& tag, int type, int code)
{
    // The code's decimal text is the key of the message, so code 12 shows the language text "12".
    RVUsualMeths::flyTips(langText(std::to_string(code)), kErrorTipColor, kErrorTipSeconds);
}

void ReceiveUtil::parseRewardInfo(const ExReward& reward, engine::Array* list)
{
    if (!list) {
        return;
    }
    // The order of the calls is the order of the entries in the list. Totals are worked out from
    // what the player holds at this moment, and nothing here adds the reward to it, so the result
    // depends on whether the holdings were updated before the call.
    appendItems(reward, list, true);
    appendGold(reward, list);
    appendExperience(reward, list);
    appendResources(reward, list);
}

void ReceiveUtil::parseRewardInfoEx(const ExReward& reward, engine::Array* list)
{
    if (!list) {
        return;
    }
    // Differs from parseRewardInfo in two ways: items are given without the held count, and
    // experience comes before gold.
    appendItems(reward, list, false);
    appendExperience(reward, list);
    appendGold(reward, list);
    appendResources(reward, list);
}
