/*
 * Holds the prayer counts, amounts and prices read from a dictionary and answers how many free
 * prayers remain. Counts and amounts change only when their key is present, so a partial
 * dictionary leaves the others alone, while the gold prices are overwritten on each call. The
 * queries work purely from the stored counts.
 */
#include "model/MakeHopeInfo.h"

#include "model/DictRead.h"

#include <algorithm>

void makeHopeInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    ct = saturatingInt(number(dict, "ct"));
    if (has(dict, "prayCount")) {
        countPray = integer(dict, "prayCount");
    }
    if (has(dict, "freeFromItem")) {
        // Goes through the setter so that a negative count becomes 0.
        setCountPrayFromItem(integer(dict, "freeFromItem"));
    }
    if (has(dict, "prayCountFree")) {
        countPrayFree = integer(dict, "prayCountFree");
    }
    if (has(dict, "prayCountMax")) {
        countPrayMax = integer(dict, "prayCountMax");
    }
    struct Amount {
        const char* key;
        int makeHopeInfo::*member;
    };
    static constexpr Amount kAmounts[] = {{"wood", &makeHopeInfo::wood},
                                          {"food", &makeHopeInfo::food},
                                          {"iron", &makeHopeInfo::iron},
                                          {"silver", &makeHopeInfo::silver},
                                          {"steel", &makeHopeInfo::steel}};
    for (const Amount& amount : kAmounts) {
        if (has(dict, amount.key)) {
            this->*amount.member = integer(dict, amount.key);
        }
    }
    goldFood = integer(dict, "goldfood");
    goldWood = integer(dict, "goldwood");
    goldSilver = integer(dict, "goldsilver");
    goldIron = integer(dict, "goldiron");
    goldSteel = integer(dict, "goldsteel");
    isFirstFree = integer(dict, "isFirstFree");
    isSteelOpen = integer(dict, "isSteelOpen") != 0;
    ready = true;
}

void makeHopeInfo::setCountPrayFromItem(int count)
{
    countPrayFromItem = std::max(count, 0);
}

bool makeHopeInfo::showPray() const
{
    return countPray < countPrayMax;
}

bool makeHopeInfo::showFreePray() const
{
    // Item prayers count even after the regular free ones are used up; countPrayMax plays no part
    // here.
    return countPrayFromItem > 0 || countPray < countPrayFree;
}

int makeHopeInfo::getFreeCountLeft() const
{
    const int left = countPrayFree - countPray;
    const int fromItems = countPrayFromItem;
    // With 3 free, 1 made and 2 from items the answer is 2 + 2 = 4.
    if (left > 0) {
        return left + fromItems;
    }
    if (left == 0 && fromItems == 0) {
        return 0;
    }
    // Prayers made beyond the free ones do not reduce the item count: 1 free, 3 made and 2 from
    // items gives 2. With no items the same counts give -1, whereas exactly 1 free and 1 made gave
    // 0 above.
    return fromItems > 0 ? fromItems : -1;
}
