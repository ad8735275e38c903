/*
 * Reads one talent row into a record and decides whether the talent can be learned. The
 * constructor keeps the prerequisite text as it came, and boolLock splits it on each call, so the
 * answer follows the levels that the talent controller holds at that moment.
 */
#include "model/GeniusInfo.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/TalentNewManager.h"
#include "model/DictRead.h"

namespace {

std::vector<std::string> split(const std::string& text, const char* separator)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separator, parts);
    return parts;
}

int leadingInt(const std::string& text)
{
    return engine::String(text).intValue();
}

} // namespace

geniusInfo::geniusInfo(const engine::Dictionary* row)
{
    using namespace dict_read;

    id = integer(row, "id");
    levelMax = integer(row, "levelmax");
    effect = integer(row, "effect");
    open = text(row, "open");
    relation = text(row, "relation");
    // A site of fewer than two numbers keeps the missing coordinates at 0.
    const std::vector<std::string> site = split(text(row, "site"), ",");
    if (!site.empty()) {
        siteX = leadingInt(site[0]);
    }
    if (site.size() > 1) {
        siteY = leadingInt(site[1]);
    }
    for (const std::string& part : split(text(row, "value"), ";")) {
        values.push_back(leadingInt(part));
    }
    level = 0;
}

bool geniusInfo::boolLock() const
{
    const TalentNewManager* talents = TalentNewManager::getInstance();
    for (const std::string& entry : split(open, "|")) {
        const std::vector<std::string> parts = split(entry, ";");
        // An entry without a level sets no condition.
        if (parts.size() < 2) {
            continue;
        }
        // With "101;3|102;1", talent 101 at level 2 gives false at once, and 102 is not looked at.
        if (talents->getTalentLevel(leadingInt(parts[0])) < leadingInt(parts[1])) {
            return false;
        }
    }
    return true;
}
