/*
 * Loads store offers from dictionaries, writes an offer out as one line of text, and keeps the
 * state of a monthly card. An offer is filled once in its constructor, where the gold split is
 * worked out last from the prices read before it. The card takes its state from setServerList, and
 * buying, taking a reward and the daily reset then move that state on locally through the same
 * three members: available, times and accepted.
 */
#include "model/GoldSwapItem.h"

#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include <algorithm>
#include <string_view>

namespace {

/// The sales channels whose offer description ends with the second mark.
constexpr std::string_view kMarkedChannels[] = {"1043", "playstore", "appstore", "amazon", "galaxystore"};
/// The store shows the price to pay in hundredths; a pack's base gold is a tenth of it.
constexpr int kPriceToBaseGold = 10;

std::string_view flagText(bool value)
{
    return value ? "1" : "0";
}

} // namespace

GoldSwapItem::GoldSwapItem(const engine::Dictionary* dict)
{
    using namespace dict_read;

    type = text(dict, "type");
    id = text(dict, "id");
    gift = text(dict, "gift");
    name = text(dict, "name");
    goldDoller = text(dict, "gold_doller");
    dollar = text(dict, "dollar");
    nameDoller = text(dict, "name_doller");
    item = text(dict, "item");
    percent = text(dict, "percent");
    priceText = text(dict, "price");
    popupImage = text(dict, "popup_image");
    if (has(dict, "nameId")) {
        nameId = text(dict, "nameId");
    }
    productId = text(dict, "product_id");
    lasBuyTime = text(dict, "lasBuyTime");
    if (has(dict, "start")) {
        start = integer(dict, "start");
    }
    if (has(dict, "end")) {
        end = integer(dict, "end");
    }
    // Needs type to be read already; a limited-time offer gets 0 whatever "time" says.
    time = type == offer_type::kLimitedTime ? 0 : integer(dict, "time");
    bought = flag(dict, "bought");
    popup = integer(dict, "popup");
    price = integer(dict, "price");
    firstMark = false;
    secondMark = false;
    limitType = integer(dict, "limitType");
    if (has(dict, "md5")) {
        md5 = text(dict, "md5");
    }
    if (has(dict, "equipment")) {
        equipment = text(dict, "equipment");
    }
    monthCardEnd = integer(dict, "monthcardend");
    canBuyCode = integer(dict, "canbuycode");
    beforePayId = text(dict, "beforePayId");
    goldDollerNum = text(dict, "gold_doller_num");
    struct Price {
        const char* key;
        int GoldSwapItem::*member;
    };
    // Ties each key to its member, so a further optional price needs only a row here.
    static constexpr Price kPrices[] = {{"ori_dollar", &GoldSwapItem::oriDollar},
                                        {"pay_dollar", &GoldSwapItem::payDollar},
                                        {"ori_rmb", &GoldSwapItem::oriRmb},
                                        {"pay_rmb", &GoldSwapItem::payRmb}};
    for (const Price& entry : kPrices) {
        if (has(dict, entry.key)) {
            this->*entry.member = integer(dict, entry.key);
        }
    }
    if (has(dict, "showCondition")) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(text(dict, "showCondition"), "|", parts);
        // A condition of fewer parts keeps the missing ones at their defaults.
        if (!parts.empty()) {
            // "1|5|20" gives showFlag true, showFrom 5 and showTo 20; a first part other than "1"
            // gives false.
            showFlag = parts[0] == "1";
        }
        if (parts.size() > 1) {
            showFrom = engine::String(parts[1]).intValue();
        }
        if (parts.size() > 2) {
            showTo = engine::String(parts[2]).intValue();
        }
    }
    // Must come after the price loop. The division drops the rest: payDollar 499 gives a base of
    // 49, so a goldDollerNum of 60 leaves a bonus of 11. A total below the base gives 0, not a
    // negative bonus.
    baseGold = payDollar / kPriceToBaseGold;
    bonusGold = std::max(saturatingSub(engine::String(goldDollerNum).intValue(), baseGold), 0);
}

std::string GoldSwapItem::despriction() const
{
    std::string text;
    const auto add = [&text](std::string_view value) {
        text += value;
        text += ",";
    };
    // The position of a value is its only label in the text, so the order must stay. Commas inside
    // a value are not escaped.
    for (const std::string* value :
         {&id, &type, &goldDoller, &dollar, &nameDoller, &gift, &item, &percent, &priceText, &name, &productId}) {
        add(*value);
    }
    add(std::to_string(start));
    add(std::to_string(end));
    add(std::to_string(time));
    add(flagText(bought));
    add(std::to_string(popup));
    add(std::to_string(price));
    add(flagText(firstMark));
    add(popupImage);
    // Added without add(), so that the text has no comma at its end; a marked channel then brings
    // its own comma.
    text += equipment;
    const std::string& channel = WorldData::shared()->channelId;
    if (std::ranges::find(kMarkedChannels, channel) != std::end(kMarkedChannels)) {
        text += ",";
        text += flagText(secondMark);
    }
    return text;
}

moonCardData::moonCardData(const engine::Dictionary* dict)
{
    setServerList(dict);
}

void moonCardData::setServerList(const engine::Dictionary* dict)
{
    using namespace dict_read;
    // A null dictionary resets only these three members; the total, the availability and the
    // reward list stay.
    if (!dict) {
        m_cardId.clear();
        m_getTimes = 0;
        m_accepted = false;
        return;
    }
    m_cardId = text(dict, "itemId");
    m_getTimes = integer(dict, "times");
    m_accepted = flag(dict, "accepted");
    m_available = flag(dict, "available");
    // A refresh without "count" keeps the total known so far.
    if (has(dict, "count")) {
        m_totalCount = integer(dict, "count");
    }
    if (auto* list = dict->objectAs<engine::Array>("reward")) {
        rewardList = list;
    }
}

bool moonCardData::getsReward() const
{
    return m_available && m_getTimes < m_totalCount;
}

bool moonCardData::isOkReward() const
{
    return getsReward() && !m_accepted;
}

void moonCardData::plusTime()
{
    // The count goes up first, so getsReward judges the new value. With a total of 30, going from
    // 28 to 29 marks today as taken, while going from 29 to 30 ends the card and resets it.
    ++m_getTimes;
    if (getsReward()) {
        m_accepted = true;
        return;
    }
    m_available = false;
    m_getTimes = 0;
    m_accepted = false;
}

void moonCardData::resetMoonCard()
{
    if (getsReward()) {
        m_accepted = false;
    }
}

void moonCardData::buyMoonCard()
{
    // Buying a running card changes nothing, so its taken rewards are not forgotten.
    if (m_available) {
        return;
    }
    m_available = true;
    m_getTimes = 0;
    m_accepted = false;
}
