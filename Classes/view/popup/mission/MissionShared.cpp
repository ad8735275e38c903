/*
 * Turns quest data into what the quest panels show: a progress ratio and its bar, a
 * done-over-target text, reward icons with amounts, and button looks. A raw reward list goes
 * through rewardCount and rewardEntryAt into RewardSlots::fill, which asks rewardPicture for each
 * icon. Two helpers post notifications instead, one for a quest's resource and one for a guide
 * step. The functions keep no state and write straight to the widgets they are handed.
 */
#include "view/popup/mission/MissionShared.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "model/DictRead.h"
#include "model/QuestionInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <utility>

namespace mission {
namespace {

constexpr float kBarHeight = 17;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

bool isSpecial(const std::string& id)
{
    return id == kRateGameQuest || id == kSocialWallQuest || id == kGoldStoreQuest;
}

double progressRatio(int progress, int target)
{
    // A negative count becomes 0, and the larger of count and target is the divisor, so an
    // overshoot gives exactly 1: 3 of 4 is 0.75, 12 of 10 is 12/12 and 5 of 0 is 5/5.
    const double done = std::max(progress, 0);
    const double whole = std::max(done, static_cast<double>(target));
    // Neither number is above zero here, and returning now avoids a division by 0.
    if (whole <= 0) {
        return 0;
    }
    return std::min(done / whole, 1.0);
}

std::string progressText(int progress, int target)
{
    // An overshoot is capped at the target, so 12 of 10 reads 10/10.
    return RV_CMD_ITOA(std::min(progress, target)) + "/" + RV_CMD_ITOA(target);
}

void showProgressText(RVLabel* label, int progress, int target)
{
    if (label) {
        label->setString(progressText(progress, target));
    }
}

void showProgress(engine::Scale9Sprite* bar, double ratio, float width)
{
    if (!bar) {
        return;
    }
    // The full picture needs a ratio of exactly 1.0, which progressRatio returns once a positive
    // count reaches the target; 0.999 still gets the partial one.
    bar->setSpriteFrame(RVReloadRes::load_resource(ratio == 1.0 ? kBarFull : kBarPart));
    bar->setPreferredSize({width, kBarHeight});
    // The preferred width stays the same and the scale shortens the bar: width 200 at ratio 0.25
    // covers 50.
    bar->setScaleX(static_cast<float>(ratio));
}

int resourceIndexOf(const std::string& showType)
{
    // No word maps to 4. The match is exact, so an empty or unknown word falls through to -1,
    // which postResourceBounce takes as nothing to post.
    static constexpr std::pair<const char*, int> kIndexes[] = {
        {"wood", 0}, {"food", 1}, {"iron", 2}, {"stone", 3}, {"gold", 5}};
    for (const auto& [word, index] : kIndexes) {
        if (showType == word) {
            return index;
        }
    }
    return -1;
}

void postResourceBounce(const QuestionInfo& quest)
{
    const int index = resourceIndexOf(quest.showType);
    if (index >= 0) {
        bus()->postNotification(kBounceNotice, engine::Integer::create(index));
    }
}

void postGuide(const char* step)
{
    bus()->postNotification(kGuideNotice, engine::String::create(step));
}

size_t rewardCount(const engine::Array* rewards)
{
    return rewards ? rewards->count() : 0;
}

RewardEntry rewardEntryAt(const engine::Array* rewards, size_t index)
{
    RewardEntry entry;
    // A null list counts as empty, so it fails the bounds check too. The zeroed entry returned
    // then has type 0, the same as wood, so a caller has to bound the index itself, as fill does.
    const auto* reward = index < rewardCount(rewards) ? rewards->objectAt<engine::Dictionary>(index) : nullptr;
    if (!reward) {
        return entry;
    }
    entry.type = dict_read::integer(reward, "type");
    if (entry.type == reward_type::kGoods || entry.type == reward_type::kEquip) {
        const auto* value = reward->objectAs<engine::Dictionary>("value");
        entry.value = dict_read::integer(value, "itemId");
        // "num" wins when both counts are present; value keeps the item id for the picture lookup.
        entry.amount =
            dict_read::has(value, "num") ? dict_read::integer(value, "num") : dict_read::integer(value, "count");
        return entry;
    }
    // Other rewards carry a single number that serves as both fields: 500 wood gives value 500 and
    // amount 500.
    entry.value = dict_read::integer(reward, "value");
    entry.amount = entry.value;
    return entry;
}

std::string rewardPicture(const RewardEntry& entry)
{
    // The quest panels draw the resources and experience with their own small icons; the fourth resource (3) is the
    // one that the player's resources call silver.
    switch (entry.type) {
    case reward_type::kWood:
        return "icon_wood.png";
    case reward_type::kFood:
        return "icon_food.png";
    case reward_type::kIron:
        return "icon_iron.png";
    case reward_type::kStone:
        return "icon_silver.png";
    case reward_type::kExp:
        return "expIcon.png";
    default:
        return RewardNewManager::getInstance()->getPicByTypeHandle(entry.type, entry.value);
    }
}

void RewardSlots::fill(const engine::Array* rewards) const
{
    // Every slot is hidden first, so a reused row does not keep icons from a longer list shown
    // before.
    for (size_t slot = 0; slot < kRewardSlots; ++slot) {
        if (icons[slot]) {
            icons[slot]->setVisible(false);
        }
        if (amounts[slot]) {
            amounts[slot]->setVisible(false);
        }
    }
    // Five rewards fill three slots and one reward fills the first; a null list leaves them all
    // hidden.
    const size_t shown = std::min<size_t>(rewardCount(rewards), kRewardSlots);
    for (size_t slot = 0; slot < shown; ++slot) {
        const RewardEntry entry = rewardEntryAt(rewards, slot);
        if (engine::Sprite* icon = icons[slot]) {
            icon->setSpriteFrame(RVReloadRes::load_resource(rewardPicture(entry)));
            icon->setVisible(true);
        }
        if (RVLabel* amount = amounts[slot]) {
            amount->setString(RV_ITOA_K(entry.amount));
            amount->setVisible(true);
        }
    }
}

void setButtonLook(engine::ControlButton* button, const char* textKey, const char* sprite)
{
    RVUsualMeths::setButtonLabelStr(button, langText(textKey));
    RVUsualMeths::setButtonSprite(button, sprite);
}

} // namespace mission
