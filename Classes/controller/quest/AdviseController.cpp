#include "controller/quest/AdviseController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"

#include "DseAdvise.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr const char* kDataBack = "ADVISE_DATA_BACK";
constexpr float kWhole = 100.0F;
// The int range's ends as floats: the upper one is exactly 2^31, one past the largest int.
constexpr float kPastMostInt = 2147483648.0F;
constexpr float kLeastInt = -2147483648.0F;

std::unique_ptr<AdviseController>& holder()
{
    static std::unique_ptr<AdviseController> instance;
    return instance;
}

/// Every row of "advise" in the store's order.
template <class Visit>
void eachRow(Visit&& visit)
{
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("advise");
    if (!table) {
        return;
    }
    for (const auto& entry : *table) {
        if (const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get())) {
            visit(row);
        }
    }
}

} // namespace

AdviseController* AdviseController::getInstance()
{
    if (!holder()) {
        holder().reset(new AdviseController());
        holder()->reset();
    }
    return holder().get();
}

void AdviseController::DestroyInstance()
{
    if (holder()) {
        holder()->reset();
        holder().reset();
    }
}

void AdviseController::setData(const DseAdvise& message)
{
    // Values are filed by position: the list's order is the advice ids' order.
    for (int i = 0; i < message.adviselst_size(); ++i) {
        const ExAdvise& advice = message.adviselst(i);
        m_values[i + 1] = {.adviseValue = advice.advisevalue(), .curValue = advice.curvalue()};
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kDataBack);
}

std::string AdviseController::rowValue(int id, const char* attribute) const
{
    std::string found;
    eachRow([&](const engine::Dictionary* row) {
        if (dict_read::integer(row, "id") == id) {
            found = dict_read::text(row, attribute);
        }
    });
    return found;
}

std::string AdviseController::getCaptionByAdviseId(int id) const
{
    return rowValue(id, "subtitle");
}

std::string AdviseController::getIconPathByAdviseId(int id) const
{
    return rowValue(id, "icon");
}

std::string AdviseController::getContentByAdviseId(int id) const
{
    return rowValue(id, "content");
}

int AdviseController::getGotoTypeByAdviseId(int id) const
{
    const std::string type = rowValue(id, "goto");
    return type.empty() ? 0 : static_cast<int>(engine::String::toLong(type));
}

std::vector<std::string> AdviseController::getItemListByAdviseId(int id) const
{
    std::vector<std::string> items;
    RVUsualMeths::splitStrByTag(rowValue(id, "advise"), "|", items);
    return items;
}

std::vector<int> AdviseController::getIdVecByType(int type) const
{
    std::vector<int> ids;
    eachRow([&](const engine::Dictionary* row) {
        if (dict_read::integer(row, "type") == type) {
            ids.push_back(dict_read::integer(row, "id"));
        }
    });
    return ids;
}

int AdviseController::getPercentageByAdviseId(int id)
{
    const AdviseValue& value = m_values[id];
    // An advised value of 0 gives 0 rather than a division by zero.
    if (value.adviseValue == 0) {
        return 0;
    }
    const float percentage = kWhole * static_cast<float>(value.curValue) / static_cast<float>(value.adviseValue);
    // Large values pass the int range, where the conversion would be undefined; they hold at its ends.
    if (percentage >= kPastMostInt) {
        return std::numeric_limits<int>::max();
    }
    if (percentage < kLeastInt) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(percentage);
}

int AdviseController::getSumPercentageByType(int type)
{
    const std::vector<int> ids = getIdVecByType(type);
    if (ids.empty()) {
        return 0;
    }
    // Signed and wide: a negative percentage would wrap an unsigned sum, and many large ones overflow an int.
    std::int64_t sum = 0;
    for (int id : ids) {
        sum += getPercentageByAdviseId(id);
    }
    return static_cast<int>(sum / static_cast<std::int64_t>(ids.size()));
}

int AdviseController::getFirstAdvisePrompt()
{
    if (m_prompts.empty()) {
        return kNoPrompt;
    }
    const int first = m_prompts.front();
    m_prompts.pop_front();
    return first;
}
