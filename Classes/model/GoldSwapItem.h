#pragma once
// A store offer of the gold store, and the player's state of one monthly card.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"

#include <string>

namespace engine {
class Dictionary;
}

/// Offer types that the store treats specially.
namespace offer_type {
inline constexpr const char* kLimitedTime = "3";
inline constexpr const char* kMonthlyCard = "5";
} // namespace offer_type

class GoldSwapItem {
public:
    GoldSwapItem() = default;
    explicit GoldSwapItem(const engine::Dictionary* dict);

    /// The offer's fields joined by ",".
    std::string despriction() const;

    std::string type;
    /// The key of the world state's offer map.
    std::string id;
    std::string gift;
    std::string name;
    std::string goldDoller;
    std::string dollar;
    std::string nameDoller;
    std::string item;
    std::string percent;
    std::string priceText;
    std::string popupImage;
    std::string nameId;
    std::string productId;
    std::string lasBuyTime;
    int start = 0;
    int end = 0;
    int time = 0;
    bool bought = false;
    int popup = 0;
    int price = 0;
    bool firstMark = false;
    bool secondMark = false;
    int limitType = 0;
    std::string md5;
    std::string equipment;
    int monthCardEnd = 0;
    /// Anything but 0 keeps the offer out of the store's lists.
    int canBuyCode = 0;
    std::string beforePayId;
    std::string goldDollerNum;
    /// Hundredths; above 0 means the offer has a price cut.
    int oriDollar = 0;
    /// Hundredths.
    int payDollar = 0;
    int oriRmb = 0;
    int payRmb = 0;
    bool showFlag = false;
    int showFrom = 0;
    int showTo = 0;
    int baseGold = 0;
    int bonusGold = 0;
    /// Nothing locks an offer's purchase or lets it be given, so both stay false.
    static constexpr bool buyLocked = false;
    static constexpr bool canGive = false;
};

class moonCardData {
public:
    explicit moonCardData(const engine::Dictionary* dict);
    moonCardData(const moonCardData&) = default;
    moonCardData& operator=(const moonCardData&) = default;
    virtual ~moonCardData() = default;

    virtual std::string getCardId() const { return m_cardId; }
    virtual int getGetTimes() const { return m_getTimes; }
    virtual int getTotalCount() const { return m_totalCount; }
    virtual bool getAvailable() const { return m_available; }
    virtual bool getAccepted() const { return m_accepted; }

    void setServerList(const engine::Dictionary* dict);
    /// The card is available with rewards left.
    bool getsReward() const;
    /// Today's reward can be taken.
    bool isOkReward() const;
    /// Records one more taken reward; a used-up card becomes unavailable.
    void plusTime();
    /// The daily reset: clears the taken-today mark of a card that still pays.
    void resetMoonCard();
    void buyMoonCard();

    /// What one day of the card pays: dictionaries of "type" and "value".
    SafeObject<engine::Array> rewardList;

private:
    std::string m_cardId;
    int m_getTimes = 0;
    int m_totalCount = 0;
    bool m_available = false;
    bool m_accepted = false;
};
