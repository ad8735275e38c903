/*
 * Turns an alliance log entry into a line of text in two steps. parse stores the time, type and
 * raw parameters; getContent later copies the parameters into strings, picks a template by type
 * and fills it. Each templated type expects an exact parameter count, and a mismatch gives blank
 * values instead of a failure. Coordinates are written by getContent, not by parse, so read them
 * only after the line has been built.
 */
#include "model/UnionEventInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Tag "ABC" and name "Bob" give "(ABC)Bob"; without a tag there are no empty brackets.
std::string tagged(const std::string& tag, const std::string& name)
{
    return tag.empty() ? name : "(" + tag + ")" + name;
}

int32_t toInt(const std::string& text)
{
    return static_cast<int32_t>(engine::String::toLong(text));
}

/// The label of a category and its value (event types 9 and 10).
std::string categoryLabel(const std::string& category, const std::string& value)
{
    // Compared as text, so only these exact spellings count as levels. In category 14, "3" goes
    // through the language template, while "7" is returned unchanged.
    static constexpr std::array<std::string_view, 5> kLevels = {"1", "2", "3", "4", "5"};
    const bool isLevel = std::find(kLevels.begin(), kLevels.end(), value) != kLevels.end();
    if (category == "14") {
        return isLevel ? langText("115312", value) : value;
    }
    if (category == "18") {
        static constexpr std::array<std::pair<std::string_view, const char*>, 4> kStates = {{
            {"3", "115376"},
            {"0", "115377"},
            {"2", "115378"},
            {"1", "115379"},
        }};
        // A state outside the table gives an empty label, unlike categories 14 and 20, which fall
        // back to the raw value.
        for (const auto& [state, key] : kStates) {
            if (value == state) {
                return langText(key);
            }
        }
        return {};
    }
    if (category == "20") {
        return isLevel ? langText("115406", value) : value;
    }
    return {};
}

} // namespace

void UnionEventInfo::parse(const engine::Dictionary* event)
{
    mark = false;
    time = dict_read::saturatingInt(dict_read::number(event, "ct"));
    key = dict_read::text(event, "ct");
    type = dict_read::integer(event, "t");
    // A missing list becomes an empty array, so the previous entry's parameters never linger when
    // a record is parsed again.
    auto* params = event ? event->objectAs<engine::Array>("p") : nullptr;
    m_params = params ? params : engine::Array::create();
}

std::string UnionEventInfo::getContent()
{
    // Covers a record that was never parsed or was given null parameters; the loop below
    // dereferences the array.
    if (!m_params) {
        m_params = engine::Array::create();
    }
    std::vector<std::string> p;
    for (const auto& element : *m_params) {
        // An element that is not a string still takes a slot as empty text, which keeps the count
        // and the later indexes right.
        const auto* text = dynamic_cast<const engine::String*>(element.get());
        p.push_back(text ? text->getString() : std::string());
    }
    const size_t n = p.size();
    // A parameter count other than the type's fills the template with empty values.
    auto at = [&p](size_t needed, size_t index) { return p.size() == needed ? p[index] : std::string(); };
    auto itemName = [](const std::string& id) { return RVUsualMeths::getNameByPropId(id); };
    RegionalController* texts = RegionalController::shared();
    switch (type) {
    case 0: {
        constexpr size_t kNeeded = 7;
        // With any other count the old coordinates stay. For p3 "512" and p4 "300" the position
        // becomes 512 and 300, and the line shows "512,300".
        if (n == kNeeded) {
            positionX = toInt(p[3]);
            positionY = toInt(p[4]);
        }
        const std::string label = n == kNeeded ? RVUsualMeths::getResProductByType(toInt(p[2])) : std::string();
        return texts->getLangForKey4("230556", at(kNeeded, 1), label, n == kNeeded ? p[3] + "," + p[4] : "",
                                     n == kNeeded ? tagged(p[5], p[6]) : "");
    }
    case 1: {
        constexpr size_t kNeeded = 6;
        if (n == kNeeded) {
            positionX = toInt(p[2]);
            positionY = toInt(p[3]);
        }
        return texts->getLangForKey3("230557", at(kNeeded, 1), n == kNeeded ? p[2] + "," + p[3] : "",
                                     n == kNeeded ? tagged(p[4], p[5]) : "");
    }
    case 2: {
        constexpr size_t kNeeded = 3;
        return texts->getLangForKey2("115227", at(kNeeded, 1), n == kNeeded ? itemName(p[2]) : "");
    }
    case 3:
        return texts->getLangForKey1("230558", at(2, 1));
    case 4:
        return texts->getLangForKey1("230559", at(2, 1));
    case kAnnouncementType:
    case 6:
        // These types use no parameters. parse does not fill this text, so whoever creates the
        // entry has to set it.
        return text;
    case 8: {
        constexpr size_t kNeeded = 6;
        // Six parameters are required although only p1 and the item id in p5 are shown.
        return texts->getLangForKey2("133080", at(kNeeded, 1), n == kNeeded ? itemName(p[5]) : "");
    }
    case 9:
    case 10: {
        constexpr size_t kNeeded = 3;
        // The two types differ only in their template. They read from p0 on, whereas the other
        // templated types start at p1.
        const char* templateKey = type == 9 ? "115402" : "115401";
        return texts->getLangForKey2(templateKey, at(kNeeded, 0), n == kNeeded ? categoryLabel(p[1], p[2]) : "");
    }
    default:
        // Type 7 has no template: its line is empty, like an unknown type's.
        return {};
    }
}
