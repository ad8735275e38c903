// The player's items: one kind of item with its count and expiry stamps, one entry of a gift's contents, and one offer
// of the travelling merchant.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

/// An "items" row with the player's count of it.
class ToolDataInfo : public engine::Ref {
public:
    ToolDataInfo() = default;
    explicit ToolDataInfo(const engine::Dictionary* row);
    ToolDataInfo(const ToolDataInfo&) = default;
    ToolDataInfo& operator=(const ToolDataInfo&) = default;
    ~ToolDataInfo() override = default;

    /// Count from "count"; stamps from "timeList" when it is a list. The flag is not used.
    void SetDataFromServer(const engine::Dictionary* server, bool unused = false);
    /// The count, unchanged by expiry.
    virtual int32_t getCNT() const { return count; }
    /// Marks the item new when the count rises; when it falls, spends the units that have run out first, then the
    /// soonest-expiring stamps.
    virtual void setCNT(int32_t newCount);
    /// Sets the count and leaves the stamps; a fall takes the units that have run out first.
    void setItemCount(int32_t newCount);
    virtual std::string getPara() const { return para; }
    virtual std::string getVersion() const { return version; }
    /// The language text of the name; for type 3 with a numeric para, with the para filled in.
    virtual std::string getName() const;

    /// Drops the stamps that have expired (a stamp equal to now counts as expired). The count keeps their units until
    /// the server's next count, but they are no longer permanent ones.
    void updateTimeLimitedCounts();
    /// The soonest expiry, or 0.
    int32_t getFirstTimeLimit();
    int32_t getCountWithLimitedTime();
    /// The units without an expiry: the count less the stamps left and the units whose stamps have run out.
    int32_t getCountPermanent();
    /// Rises whenever the count or the stamps of any item record are set, so that a view can tell cheaply whether
    /// the backpack has changed since it last looked.
    static uint64_t changeCount() { return s_changes; }
    /// "itemId", "cnt", "name" (the language key) and "des".
    engine::Dictionary* toDic() const;

    int32_t id = 0;
    std::string idText;
    std::string icon;
    /// Language key of the description.
    std::string description;
    int32_t page = 0;
    int32_t type = 0;
    int32_t type2 = 0;
    int32_t use = 0;
    int32_t order = 0;
    int32_t color = 0;
    float price = 0;
    float priceAll = 0;
    int32_t cityLimit = 0;
    int32_t onsale = 0;
    std::string sales;
    int32_t useall = 0;
    /// From the hot-offer list.
    int32_t hotPrice = 0;
    int32_t priceHot = 0;
    /// From the hot-offer list.
    int32_t hotCount = 0;
    bool isHot = false;
    int32_t show = 0;
    /// False when the row's "is_gift" is 1.
    bool notGift = true;
    int32_t make1 = 0;
    int32_t make2 = 0;
    int32_t make3 = 0;
    int32_t kind = 0;
    int32_t iconType = 0;
    int32_t iconNum = 0;
    /// "para" split at ";", under 1, 2, 3, ...
    std::map<int32_t, std::string> paraByNumber;
    /// "para1" to "para3".
    std::vector<int32_t> paraValues;
    /// One stamp (server seconds) per time-limited unit, latest first: the last expires soonest.
    std::vector<int32_t> expiryStamps;
    int32_t pages = 0;
    int32_t allianceOrder = 0;
    int32_t count = 0;
    std::string para;
    std::string version;
    /// Language key of the name.
    std::string name;

private:
    /// Takes a fall of the count from `before` out of the expired units first; answers what is left of the fall.
    int64_t spendExpiredUnits(int32_t before);
    /// Keeps the expired units within what the count and the stamps leave.
    void settleExpiredUnits();

    /// Units whose stamps have run out while the count still holds them.
    int32_t m_expiredUnits = 0;
    static inline uint64_t s_changes = 0;
};

/// One entry of an item gift's contents.
class ToolGiftInfo : public engine::Ref {
public:
    ToolGiftInfo() = default;
    explicit ToolGiftInfo(const engine::Dictionary* entry);

    /// Type 7 names an item by id.
    static constexpr int32_t kItemType = 7;

    int32_t type = 0;
    int32_t id = 0;
    int32_t num = 0;
};

/// One offer of the travelling merchant.
class BusinessToolInfo : public engine::Ref {
public:
    ~BusinessToolInfo() override = default;
    BusinessToolInfo() = default;
    explicit BusinessToolInfo(const engine::Dictionary* entry);

    virtual void SetDataFromServer(const engine::Dictionary* entry);

    int32_t itemId = 0;
    int32_t num = 0;
    int32_t itemNum = 0;
    int32_t price = 0;
    int32_t priceType = 0;
    int32_t priceHot = 0;
    /// Set by the item controller; the list is sorted by it, smallest first.
    int32_t merchantOrder = 0;
    int32_t color = 0;
    int32_t type = 1;
};
