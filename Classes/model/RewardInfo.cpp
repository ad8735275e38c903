/*
 * Turns a reward record, or the reward text of a stage, into lines that a screen can list. Item
 * and soldier lines take name, icon and frame from their table row, and an id without a row gives
 * no line, so there can be fewer lines than entries. Resource lines are built from the resource
 * type alone. The lines are allocated with new and pass to the caller.
 */
#include "model/RewardInfo.h"

#include "ExBaseData.pb.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kResourceKinds = 6;
constexpr int kGoldResource = 5;
constexpr int kSilverResource = 3;
constexpr int kPlainFrameColor = 0;
constexpr int kSoldierFrameColor = 3;
constexpr int kMedalFrameColor = 5;
constexpr const char* kFourthLineIcon = "item_097.png";

/// The row of a table under an id, or null.
engine::Dictionary* rowOf(const engine::Dictionary* table, const std::string& id)
{
    // A missing table counts as a missing row, so callers need to test only the result.
    return table ? RVUsualMeths::dynamciCaseDictNull(table->objectForKey(id)) : nullptr;
}

// The resource type also serves as the line's id.
RewardInfo* resourceLine(int type, int64_t count, int frameColor)
{
    auto* line = new RewardInfo(type);
    line->name = RVUsualMeths::getResourceNameByType(type);
    line->icon = RVUsualMeths::getResourceShowIconByType(type);
    line->frame = RVUsualMeths::getItemBgByColor(frameColor);
    line->count = count;
    return line;
}

// Soldiers use this in place of the full-size icon name that the constructor sets.
std::string smallIcon(const engine::Dictionary* row)
{
    return dict_read::text(row, "icon") + "_small.png";
}

} // namespace

RewardInfo::RewardInfo(int32_t id, const engine::Dictionary* row, int64_t count)
    : id(id), name(langText(dict_read::text(row, "name"))), icon(dict_read::text(row, "icon") + ".png"),
      frame(RVUsualMeths::getItemBgByColor(dict_read::integer(row, "color"))), count(count)
{
}

// Adds to what the vector already holds, in the order items, soldiers, resources.
void RewardInfo::getRewards(std::vector<RewardInfo*>& lines, const ExReward& reward)
{
    if (reward.item_size() > 0) {
        const engine::Dictionary* items = record_services::table("items");
        for (const auto& item : reward.item()) {
            if (const engine::Dictionary* row = rowOf(items, std::to_string(item.id()))) {
                lines.push_back(new RewardInfo(item.id(), row, item.count()));
            }
        }
    }
    if (reward.army_size() > 0) {
        const engine::Dictionary* soldiers = record_services::table("soldier");
        for (const auto& army : reward.army()) {
            if (const engine::Dictionary* row = rowOf(soldiers, std::to_string(army.id()))) {
                auto* line = new RewardInfo(army.id(), row, army.count());
                line->icon = smallIcon(row);
                lines.push_back(line);
            }
        }
    }
    // The index of an amount is its resource type, so amounts beyond type 5 are ignored. Amounts
    // 0, 500 and 20 give lines for types 1 and 2 only.
    const int shown = std::min(reward.res_size(), kResourceKinds);
    for (int i = 0; i < shown; ++i) {
        if (reward.res(i) >= 1) {
            lines.push_back(resourceLine(i, reward.res(i), kPlainFrameColor));
        }
    }
}

std::vector<RewardInfo*>* RewardInfo::createRewards(std::string icon, int32_t gold, const std::string& rewardText)
{
    // Owns only the vector, not the lines it points to; release at the end hands both to the
    // caller.
    auto lines = std::make_unique<std::vector<RewardInfo*>>();
    std::vector<std::string> elements;
    if (const engine::Array* parts = RVUsualMeths::split(rewardText, ";")) {
        for (const auto& part : *parts) {
            const auto* text = dynamic_cast<const engine::String*>(part.get());
            // A part that is not a string still takes its place as an empty one, because the
            // elements are read by position.
            elements.push_back(text ? text->getString() : std::string());
        }
    }
    const size_t n = elements.size();
    // Does not check the index, so each use has to stand behind a test of n.
    auto number = [&elements](size_t index) { return engine::String::toLong(elements[index]); };
    if (!icon.empty()) {
        auto* medal = new RewardInfo(0);
        medal->icon = std::move(icon);
        medal->frame = RVUsualMeths::getItemBgByColor(kMedalFrameColor);
        medal->count = 1;
        lines->push_back(medal);
    }
    if (gold > 0) {
        lines->push_back(resourceLine(kGoldResource, gold, kMedalFrameColor));
    }
    const engine::Dictionary* soldierRow = nullptr;
    if (n >= 2) {
        soldierRow = rowOf(record_services::table("soldier"), elements[0]);
        if (soldierRow) {
            auto* soldier = new RewardInfo(dict_read::integer(soldierRow, "id"), soldierRow, number(1));
            soldier->icon = smallIcon(soldierRow);
            soldier->frame = RVUsualMeths::getItemBgByColor(kSoldierFrameColor);
            lines->push_back(soldier);
        }
    }
    if (n >= 3) {
        // Does not depend on the soldier row, and an amount of 0 still gives a line here, unlike
        // in getRewards.
        lines->push_back(resourceLine(kSilverResource, number(2), kSoldierFrameColor));
    }
    // The fourth line needs the soldier row of the first element; without one there is nothing to show.
    if (n >= 4 && soldierRow) {
        // The soldier row supplies name and frame; the icon is then replaced by a fixed one.
        auto* fourth = new RewardInfo(kFourthLineId, soldierRow, 1);
        fourth->icon = kFourthLineIcon;
        lines->push_back(fourth);
    }
    return lines.release();
}

// Keeps the reward as text and does not split it into lines.
RewardDataInfo::RewardDataInfo(const engine::Dictionary* award)
    : actId(dict_read::text(award, "actId")), title(dict_read::text(award, "title")),
      contents(dict_read::text(award, "contents")), reward(dict_read::text(award, "reward"))
{
}
