#pragma once
// The reward boxes of the cumulative recharge event: one per row of the "cumulative" table, reached at a number of
// recharge points, with the page of five boxes that the window shows.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"

#include <cstdint>

class DseCharge;

namespace engine {
class Dictionary;
}

class AwardForRechargeControl {
public:
    /// The boxes that one page of the window shows.
    static constexpr int kPageSize = 5;

    static AwardForRechargeControl* getInstance();
    /// Forgets the singleton (tests, and a content reload).
    static void destroyInstance();

    void update(const DseCharge& reply);
    void resetData();
    /// The list the window shows: the points of the box before the page, then one dictionary per box of the page.
    engine::Array* getShowBoxState() const;
    static int getPageIndexByPage(int total, int perPage, int index);
    engine::Dictionary* getDataByIndex(int index) const;
    int getNextTargetPoint() const;
    bool isMax() const { return m_nextIndex >= dataCount(); }
    int dataCount() const { return static_cast<int>(m_boxes->count()); }
    int32_t getRechargePoints() const { return m_points; }
    int32_t getNextIndex() const { return m_nextIndex; }

private:
    AwardForRechargeControl();

    int32_t m_points = 0;
    int32_t m_nextIndex = 0;
    SafeObject<engine::Array> m_boxes;
};
