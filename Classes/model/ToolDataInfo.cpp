/*
 * Keeps the player's item records, along with gift entries and merchant offers read from
 * dictionaries. An item's table row fills the fixed part; its count and expiry stamps then come
 * from the server or from local setters. Units whose stamp has run out stay in the count but are
 * tallied apart, so that they don't pass for permanent ones. After a change of count or stamps,
 * that tally is settled to fit between the stamps and the count, and a fall in the count is
 * charged to it first.
 */
#include "model/ToolDataInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "receive/RVNumberFormat.h"

#include <algorithm>

namespace {
/// An item type whose name shows its para number.
constexpr int32_t kNamedAmountType = 3;
constexpr size_t kMakeParts = 3;
constexpr int32_t kNoMake = -1;

bool isAllDigits(const std::string& text)
{
    // The empty test is needed because all_of answers true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

ToolDataInfo::ToolDataInfo(const engine::Dictionary* row)
{
    using dict_read::integer;
    using dict_read::text;
    id = integer(row, "id");
    name = text(row, "name");
    icon = text(row, "icon");
    description = text(row, "lang_des");
    page = integer(row, "page");
    use = integer(row, "use");
    order = integer(row, "order");
    color = integer(row, "color");
    type = integer(row, "type");
    type2 = integer(row, "type2");
    price = static_cast<float>(integer(row, "price"));
    priceAll = static_cast<float>(integer(row, "price_all"));
    onsale = integer(row, "onsale");
    sales = text(row, "sales");
    cityLimit = integer(row, "city_limit");
    useall = integer(row, "useall");
    priceHot = integer(row, "price_hot");
    kind = integer(row, "kind");
    iconType = integer(row, "iconType");
    iconNum = integer(row, "iconNum");
    show = integer(row, "show");
    notGift = integer(row, "is_gift") != 1;
    pages = integer(row, "pages");
    allianceOrder = integer(row, "alliance_order");
    // All three parts stay at -1 unless the text splits into at least three; further parts are
    // ignored.
    make1 = make2 = make3 = kNoMake;
    std::vector<std::string> makeParts;
    RVUsualMeths::splitStrByTag(text(row, "make"), "|", makeParts);
    if (makeParts.size() >= kMakeParts) {
        make1 = static_cast<int32_t>(engine::String::toLong(makeParts[0]));
        make2 = static_cast<int32_t>(engine::String::toLong(makeParts[1]));
        make3 = static_cast<int32_t>(engine::String::toLong(makeParts[2]));
    }
    count = 0;
    idText = std::to_string(id);
    isHot = false;
    para = text(row, "para");
    // The table names no version: every item record is usable by any client.
    version.clear();
    std::vector<std::string> paraParts;
    RVUsualMeths::splitStrByTag(para, ";", paraParts);
    for (size_t i = 0; i < paraParts.size(); ++i) {
        // Numbering starts at 1: "5;8" is stored as 1 → "5" and 2 → "8".
        paraByNumber[static_cast<int32_t>(i + 1)] = paraParts[i];
    }
    // Absent keys still add an entry, so index 0 is "para1" whatever the row holds.
    for (const char* key : {"para1", "para2", "para3"}) {
        paraValues.push_back(integer(row, key));
    }
}

void ToolDataInfo::SetDataFromServer(const engine::Dictionary* server, bool)
{
    ++s_changes;
    const int32_t before = count;
    count = dict_read::integer(server, "count");
    // An empty list still replaces the old stamps; only a missing or non-list value keeps them.
    if (const auto* stamps = server ? server->objectAs<engine::Array>("timeList") : nullptr) {
        // The server's stamps are the whole account of the limited units again.
        m_expiredUnits = 0;
        expiryStamps.clear();
        for (const auto& stamp : *stamps) {
            if (const auto* text = dynamic_cast<const engine::String*>(stamp.get())) {
                expiryStamps.push_back(text->intValue());
            } else if (const auto* number = dynamic_cast<const engine::Integer*>(stamp.get())) {
                expiryStamps.push_back(number->getValue());
            } else {
                // An unreadable entry still takes a place, keeping one stamp per unit, and counts
                // as expired once it is the last in the list.
                expiryStamps.push_back(0);
            }
        }
    } else {
        // No new stamps came, so a lower count has to be charged against the tally already held.
        spendExpiredUnits(before);
    }
    settleExpiredUnits();
}

void ToolDataInfo::setItemCount(int32_t newCount)
{
    ++s_changes;
    const int32_t before = count;
    count = newCount;
    spendExpiredUnits(before);
    settleExpiredUnits();
}

int64_t ToolDataInfo::spendExpiredUnits(int32_t before)
{
    // Widened before subtracting, so that extreme counts cannot overflow. A rise or no change
    // spends nothing.
    const int64_t fall = static_cast<int64_t>(before) - count;
    if (fall <= 0) {
        return 0;
    }
    // The units that have run out were the soonest to go: a fall of the count takes them before any other.
    const int64_t taken = std::min<int64_t>(fall, m_expiredUnits);
    m_expiredUnits -= static_cast<int32_t>(taken);
    return fall - taken;
}

void ToolDataInfo::settleExpiredUnits()
{
    // With count 4 and 3 stamps there is room for 1 expired unit, so a tally of 2 is cut to 1.
    // More stamps than count leaves no room at all.
    const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(count) - static_cast<int64_t>(expiryStamps.size()));
    m_expiredUnits = static_cast<int32_t>(std::clamp<int64_t>(m_expiredUnits, 0, room));
}

void ToolDataInfo::setCNT(int32_t newCount)
{
    ++s_changes;
    // Compared before the count is overwritten, since afterwards the rise could not be seen.
    if (newCount > count) {
        ToolNewManager::getInstance()->addToNewGoodsListHandle(id);
    }
    const int32_t before = count;
    count = std::max(newCount, 0);
    if (count == 0) {
        expiryStamps.clear();
        m_expiredUnits = 0;
        ToolNewManager::getInstance()->removeFromNewGoodsListHandle(id);
        return;
    }
    // With count 10, 3 stamps and 2 expired units, a new count of 5 is a fall of 5: the expired
    // units cover 2, and the remaining 3 remove all the stamps. The 5 permanent units are left.
    const int64_t spent = spendExpiredUnits(before);
    if (spent > 0 && !expiryStamps.empty()) {
        const size_t drop = std::min(expiryStamps.size(), static_cast<size_t>(spent));
        // Cutting from the end removes the soonest expiries, because the list runs latest first.
        expiryStamps.resize(expiryStamps.size() - drop);
    }
    settleExpiredUnits();
}

std::string ToolDataInfo::getName() const
{
    // An empty para, or one with a sign, space or separator, falls through to the plain name.
    if (type == kNamedAmountType && isAllDigits(para)) {
        return langText(name, RV_CMD_ITOA(static_cast<int32_t>(engine::String::toLong(para))));
    }
    return langText(name);
}

void ToolDataInfo::updateTimeLimitedCounts()
{
    const int32_t now = WorldData::shared()->getsTimeStamp();
    // Only the last stamp is tested, which relies on the latest-first order. With stamps 300, 200,
    // 100 and the time at 200, two are dropped and 300 stays.
    while (!expiryStamps.empty() && expiryStamps.back() <= now) {
        expiryStamps.pop_back();
        ++m_expiredUnits;
    }
    settleExpiredUnits();
}

int32_t ToolDataInfo::getFirstTimeLimit()
{
    updateTimeLimitedCounts();
    return expiryStamps.empty() ? 0 : expiryStamps.back();
}

int32_t ToolDataInfo::getCountWithLimitedTime()
{
    updateTimeLimitedCounts();
    return static_cast<int32_t>(expiryStamps.size());
}

int32_t ToolDataInfo::getCountPermanent()
{
    updateTimeLimitedCounts();
    // Count 10 with 3 live stamps and 2 expired units gives 5 permanent ones. The stamps are
    // brought up to date first, so a unit that has just expired is subtracted once, not twice.
    const int64_t permanent = static_cast<int64_t>(count) - static_cast<int64_t>(expiryStamps.size()) - m_expiredUnits;
    return static_cast<int32_t>(std::max<int64_t>(permanent, 0));
}

engine::Dictionary* ToolDataInfo::toDic() const
{
    auto* dict = engine::Dictionary::create();
    dict->setObject(engine::String::createWithFormat("%d", id), "itemId");
    // Goes through the virtual getter, so a subclass that overrides it decides the number written
    // here.
    dict->setObject(engine::String::createWithFormat("%d", getCNT()), "cnt");
    dict->setObject(engine::String::create(name), "name");
    dict->setObject(engine::String::create(description), "des");
    return dict;
}

ToolGiftInfo::ToolGiftInfo(const engine::Dictionary* entry)
{
    type = dict_read::integer(entry, "type");
    id = 0;
    // For an item, "value" is a nested dictionary with id and number; for other types it is the
    // amount itself and the id stays 0.
    if (type == kItemType) {
        const auto* value = entry ? entry->objectAs<engine::Dictionary>("value") : nullptr;
        id = dict_read::integer(value, "id");
        num = dict_read::integer(value, "num");
    } else {
        num = dict_read::integer(entry, "value");
    }
}

BusinessToolInfo::BusinessToolInfo(const engine::Dictionary* entry)
{
    // Inside a constructor this virtual call runs this class's own version, even when a subclass
    // overrides it.
    SetDataFromServer(entry);
}

void BusinessToolInfo::SetDataFromServer(const engine::Dictionary* entry)
{
    itemId = dict_read::integer(entry, "itemId");
    num = dict_read::integer(entry, "num");
    itemNum = dict_read::integer(entry, "itemNum");
    price = dict_read::integer(entry, "price");
    priceType = dict_read::integer(entry, "priceType");
    priceHot = dict_read::has(entry, "price_hot") ? dict_read::integer(entry, "price_hot") : 0;
    color = dict_read::integer(entry, "color");
    // An offer without a type counts as type 1, matching the member's default.
    type = dict_read::has(entry, "type") ? dict_read::integer(entry, "type") : 1;
}
