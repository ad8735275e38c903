/*
 * Translates between reward types, their keywords and what the player sees of them. The name and
 * picture lookups switch on the type and use the value as an id where the type needs one, with the
 * small pictures falling back to the normal ones. The two parsers turn a boss reward text or a
 * scout report's resources into arrays of dictionaries whose values are all strings, though under
 * different keys. The keyword tables set both the matching and the order of the results, and the
 * manager keeps no state between calls.
 */
#include "controller/event/RewardNewManager.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace reward_type;

/// The keywords in the order that `getTypeByNameHandle` compares them.
constexpr std::array<std::pair<std::string_view, int>, 15> kKeywords = {{{"exp", kExp},
                                                                         {"power", kPower},
                                                                         {"silver", kSilver},
                                                                         {"stone", kStone},
                                                                         {"wood", kWood},
                                                                         {"iron", kIron},
                                                                         {"food", kFood},
                                                                         {"goods", kGoods},
                                                                         {"general", kGeneral},
                                                                         {"gold", kGold},
                                                                         {"honor", kHonor},
                                                                         {"alliance_point", kAlliancePoint},
                                                                         {"chip", kChip},
                                                                         {"diamond", kDiamond},
                                                                         {"equip", kEquip}}};
/// The first eight keywords: those that a boss reward text may carry.
constexpr size_t kBossKeywords = 8;

/// The scout report's resource keywords in the order they are listed.
constexpr std::array<std::pair<const char*, int>, 9> kScoutKeywords = {{{"exp", kExp},
                                                                        {"power", kPower},
                                                                        {"wood", kWood},
                                                                        {"stone", kStone},
                                                                        {"iron", kIron},
                                                                        {"food", kFood},
                                                                        {"silver", kSilver},
                                                                        {"chip", kChip},
                                                                        {"diamond", kDiamond}}};

// Numbers are wrapped as text as well, so a reader of the result has to convert them back.
engine::String* textOf(const std::string& text)
{
    return engine::String::create(text);
}

} // namespace

RewardNewManager* RewardNewManager::getInstance()
{
    // Created on the first call and kept until the program ends; there is no purge as in the event
    // controllers.
    static RewardNewManager* instance = new RewardNewManager();
    return instance;
}

// `value` matters only for goods and equipment, where it is the item's id; for the other types it
// is ignored. A type without a case gives an empty string, so the caller has to be ready for a
// reward with no name.
std::string RewardNewManager::getNameByTypeHandle(int type, int value) const
{
    switch (type) {
    case kWood:
    case kFood:
    case kIron:
    case kStone:
    case kSilver:
        return RVUsualMeths::getResourceNameByType(type);
    case kGold:
        return langText("150012");
    case kExp:
        return langText("150007");
    case kGoods:
    case kEquip:
        return RVUsualMeths::getNameByPropId(std::to_string(value));
    case kPower:
        return langText("107510");
    case kHonor:
        return langText("115810");
    case kAlliancePoint:
        return langText("115815");
    default:
        return {};
    }
}

// `value` is the id of the item or the general and is unused for the rest. A type without a case
// gives an empty path.
std::string RewardNewManager::getPicByTypeHandle(int type, int value) const
{
    switch (type) {
    case kWood:
    case kFood:
    case kIron:
    case kStone:
    case kSilver:
        return RVUsualMeths::getResIconByType(type);
    case kGold:
        return "main_icon_gold.png";
    case kExp:
        return "item_068.png";
    case kGoods:
        return RVUsualMeths::getIconPath(std::to_string(value));
    case kGeneral:
        return RVUsualMeths::getGeneralImgById(std::to_string(value));
    case kPower:
        return "icon_combat.png";
    case kHonor:
        return "Contribution_icon.png";
    case kAlliancePoint:
        return "Contribution_icon1.png";
    default:
        return {};
    }
}

// Only resources, gold and experience have small pictures of their own; anything else gets the
// picture from `getPicByTypeHandle`. Silver uses the same icon as there, unlike the other four
// resources.
std::string RewardNewManager::getSmallPicByTypeHandle(int type, int value) const
{
    switch (type) {
    case kWood:
    case kFood:
    case kIron:
    case kStone:
        return RVUsualMeths::getResIconByType1(type);
    case kSilver:
        return RVUsualMeths::getResIconByType(type);
    case kGold:
        return "icon_gold.png";
    case kExp:
        // Here `value` is no amount: -1 selects a different experience picture.
        return value == -1 ? "item505.png" : "expIcon.png";
    default:
        return getPicByTypeHandle(type, value);
    }
}

// Only goods have a background that follows their colour; the other types share one plain frame.
std::string RewardNewManager::getBgPicByType(int type, int value) const
{
    if (type != kGoods) {
        return "daoju_di0.png";
    }
    const std::string color = RVUsualMeths::getPropValueByPropName(std::to_string(value), "color");
    // `atoi` gives 0 for text that is empty or does not start with a number, so an item without a
    // usable colour gets the background for colour 0.
    return RVUsualMeths::getItemBgByColor(std::atoi(color.c_str()));
}

// The match is exact and case-sensitive. An unknown keyword comes back as `kSilver`, so the caller
// cannot tell it from a real "silver".
int RewardNewManager::getTypeByNameHandle(const std::string& keyword) const
{
    for (const auto& [name, type] : kKeywords) {
        if (keyword == name) {
            return type;
        }
    }
    return kSilver;
}

// Splits the text into entries at "|" and each entry into keyword, id and amount at ",". For
// "goods,200,5|exp,0,100" the first result holds the number of `kGoods` under "t", "5" under "v"
// and "200" under "id"; the second holds "100" under "v". Fields after the third are ignored.
engine::Array* RewardNewManager::getBossRewardHandle(const std::string& text) const
{
    engine::Array* result = engine::Array::create();
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(text, "|", entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(entry, ",", fields);
        // An entry short of its three fields names nothing that can be granted.
        constexpr size_t kFields = 3;
        if (fields.size() < kFields) {
            continue;
        }
        // Only the first `kBossKeywords` entries are tried, so a keyword further down the table,
        // such as "gold", adds nothing to the result. Reordering `kKeywords` would change which
        // words are accepted here.
        for (size_t k = 0; k < kBossKeywords; ++k) {
            if (fields[0] != kKeywords[k].first) {
                continue;
            }
            engine::Dictionary* reward = engine::Dictionary::create();
            reward->setObject(textOf(std::to_string(kKeywords[k].second)), "t");
            reward->setObject(textOf(fields[2]), "v");
            reward->setObject(textOf(fields[1]), "id");
            result->addObject(reward);
            break;
        }
    }
    return result;
}

// The result follows the order of `kScoutKeywords`, not that of the dictionary, so the report
// lists its resources the same way each time. Keywords that the dictionary lacks are passed over.
engine::Array* RewardNewManager::getRewardArrHandle(const engine::Dictionary* resources) const
{
    engine::Array* result = engine::Array::create();
    for (const auto& [keyword, type] : kScoutKeywords) {
        if (!dict_read::has(resources, keyword)) {
            continue;
        }
        engine::Dictionary* reward = engine::Dictionary::create();
        reward->setObject(textOf(std::to_string(type)), "type");
        reward->setObject(textOf(dict_read::text(resources, keyword)), "value");
        // The uncollected part is stored beside the main amount under a longer key: for "wood" it
        // is read from "wood_not_collected".
        const std::string rest = std::string(keyword) + "_not_collected";
        reward->setObject(textOf(std::to_string(dict_read::integer(resources, rest))), "notCollect");
        result->addObject(reward);
    }
    return result;
}

// Takes the node off the screen when its animation ends; a node that is null or was already
// removed is ignored.
void RewardNewManager::aniCompleteHandle(engine::Node* node)
{
    if (node != nullptr && node->getParent() != nullptr) {
        node->removeFromParent();
    }
}
