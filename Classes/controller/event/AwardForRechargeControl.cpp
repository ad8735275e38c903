/*
 * Holds the reward boxes of the "cumulative" table and combines them with the points and states
 * from the charge reply. The constructor builds the boxes once, update writes the reply into them,
 * and getShowBoxState cuts out one page with progress for display. Boxes and reply states are
 * matched by position alone, so the order of m_boxes must not change. The shared instance is built
 * on first use and can be destroyed and built again.
 */
#include "controller/event/AwardForRechargeControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "DseCharge.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Null until the first getInstance and again after destroyInstance.
AwardForRechargeControl* g_instance = nullptr;

engine::String* textOf(const std::string& text)
{
    return engine::String::create(text);
}

int32_t pointOf(const engine::Dictionary* box)
{
    return dict_read::integer(box, "point");
}

/// One item of a box with its icon and name from the "items" table.
engine::Dictionary* makeItem(const std::string& id, const std::string& count)
{
    engine::Dictionary* item = engine::Dictionary::create();
    item->setObject(textOf(id), "id");
    item->setObject(textOf(count), "num");
    const engine::Dictionary* row = nullptr;
    if (const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("items")) {
        row = table->objectAs<engine::Dictionary>(id);
    }
    item->setObject(textOf(dict_read::text(row, "icon")), "icon");
    item->setObject(textOf(RegionalController::shared()->getLangForKey(dict_read::text(row, "name"))), "name");
    return item;
}

} // namespace

AwardForRechargeControl* AwardForRechargeControl::getInstance()
{
    if (g_instance == nullptr) {
        g_instance = new AwardForRechargeControl();
    }
    return g_instance;
}

void AwardForRechargeControl::destroyInstance()
{
    // The pointer is set to null before the object is deleted, so it never refers to a destroyed
    // object; without an instance this deletes null, which does nothing.
    delete std::exchange(g_instance, nullptr);
}

AwardForRechargeControl::AwardForRechargeControl() : m_boxes(engine::Array::create())
{
    if (const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("cumulative")) {
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (row == nullptr) {
                continue;
            }
            std::vector<std::string> ids;
            std::vector<std::string> counts;
            RVUsualMeths::splitStrByTag(dict_read::text(row, "reward"), "|", ids);
            RVUsualMeths::splitStrByTag(dict_read::text(row, "num"), "|", counts);
            engine::Array* items = engine::Array::create();
            // Ids and counts are paired by position and the surplus of the longer list is dropped:
            // rewards "a|b|c" with counts "5|10" give two items.
            for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) {
                items->addObject(makeItem(ids[i], counts[i]));
            }
            // The box is a dictionary of its own, so replacing the two raw texts with "rewardList"
            // leaves the keys of the table's row in place.
            engine::Dictionary* box = engine::Dictionary::createWithDictionary(row);
            box->removeObjectForKey("reward");
            box->removeObjectForKey("num");
            box->setObject(items, "rewardList");
            m_boxes->addObject(box);
        }
    }
    // Gives each box a "state" before anything reads it, as the table rows need not bring one.
    resetData();
}

void AwardForRechargeControl::resetData()
{
    for (const auto& element : *m_boxes) {
        if (auto* box = dynamic_cast<engine::Dictionary*>(element.get())) {
            box->setObject(textOf("0"), "state");
        }
    }
}

void AwardForRechargeControl::update(const DseCharge& reply)
{
    if (reply.type() != 0) {
        return;
    }
    m_points = reply.point();
    // Boxes beyond the end of the reply's list thus fall back to "0" and do not keep an older
    // state.
    resetData();
    for (int i = 0; i < reply.statelist_size() && i < dataCount(); ++i) {
        const int32_t state = reply.statelist(i);
        getDataByIndex(i)->setObject(textOf(std::to_string(state)), "state");
        if (state == 1) {
            // The last box in state 1 decides: states 1, 1, 0 leave m_nextIndex at 2, the third
            // box.
            m_nextIndex = i + 1;
        }
    }
}

// Returns the index of the first box to show, not a page number, and moves the last page back so
// that it is full. With 10 boxes, 4 per page and index 9, page 2 would start at 8, but the result
// is 6 and boxes 6 to 9 are shown.
int AwardForRechargeControl::getPageIndexByPage(int total, int perPage, int index)
{
    if (perPage <= 0) {
        return 0;
    }
    int page = index / perPage;
    const auto pages = static_cast<int>(std::ceil(static_cast<double>(total) / perPage));
    // An index equal to the total is allowed: 8 of 8 boxes at 4 per page gives page 2, which is
    // brought back to page 1.
    if (page > pages - 1) {
        page = pages - 1;
    }
    // With no boxes there are 0 pages, and the step above leaves -1.
    if (page < 0) {
        page = 0;
    }
    int start = page * perPage;
    if (start > total - perPage) {
        start = total - perPage;
    }
    // A table shorter than a page starts at its first box.
    return start < 0 ? 0 : start;
}

// Answers null outside the list, which callers use as the sign that there is no such box.
engine::Dictionary* AwardForRechargeControl::getDataByIndex(int index) const
{
    if (index < 0 || index >= dataCount()) {
        return nullptr;
    }
    return m_boxes->objectAt<engine::Dictionary>(static_cast<size_t>(index));
}

int AwardForRechargeControl::getNextTargetPoint() const
{
    const engine::Dictionary* next = getDataByIndex(m_nextIndex);
    // With 320 points and a next box at 500 this is 180; past the last box it is 0.
    return next ? pointOf(next) - m_points : 0;
}

// The result is a mixed array: first a text with the points of the box just before the page ("0"
// when the page starts at the first box), then a dictionary for each box shown. Readers must treat
// element 0 differently from the rest.
engine::Array* AwardForRechargeControl::getShowBoxState() const
{
    const int count = dataCount();
    int last = 0;
    for (int i = 0; i < count; ++i) {
        if (dict_read::text(getDataByIndex(i), "state") != "0") {
            // Ends one past the last box whose state is not "0", which is the box now being worked
            // towards. It equals the count when the final box has such a state, and then no box is
            // shown as "2".
            last = i + 1;
        }
    }
    const int start = getPageIndexByPage(count, kPageSize, last);
    engine::Array* result = engine::Array::create();
    result->addObject(textOf(start < 1 ? "0" : std::to_string(pointOf(getDataByIndex(start - 1)))));
    for (int i = 0; i < kPageSize; ++i) {
        const int index = start + i;
        const engine::Dictionary* box = getDataByIndex(index);
        // Happens when the table has fewer boxes than a page.
        if (box == nullptr) {
            continue;
        }
        engine::Dictionary* shown = engine::Dictionary::create();
        // These states are for display and differ from the stored ones: "1" lies before the
        // current box, "2" is the current box and "0" lies after it.
        const char* state = index < last ? "1" : (index == last ? "2" : "0");
        shown->setObject(textOf(state), "state");
        shown->setObject(textOf(std::to_string(pointOf(box))), "point");
        if (index == last) {
            double percent = 0;
            if (last > 0) {
                // Progress is measured from the previous box, not from zero: 450 points between
                // boxes at 300 and 500 give 150 * 100 / 200 = 75. The first box has no predecessor
                // and is measured from 0.
                const double before = pointOf(getDataByIndex(last - 1));
                const double span = pointOf(box) - before;
                // Equal points of two boxes leave no span to measure: the box counts as just reached.
                percent = span > 0 ? (m_points - before) * 100 / span : 0;
            } else {
                const double first = pointOf(box);
                percent = first > 0 ? m_points * 100 / first : 0;
            }
            // The cast cuts off the fraction, so 99.9 is shown as 99 and not as a full 100.
            shown->setObject(textOf(std::to_string(static_cast<int>(percent))), "nextPercent");
        }
        result->addObject(shown);
    }
    return result;
}
