/*
 * Feeds a research reply into the world state in two separate ways. handleResponse resets the
 * research tree and applies the reply's levels to it, while updateScienceEffectList looks up the
 * table row of each level and adds up the effects; neither calls the other.
 */
#include "receive/ScienceListReceive.h"

#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "receive/RecordForms.h"

#include "DseScienceLst.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, "|", parts);
    return parts;
}

} // namespace

void ScienceListReceive::handleResponse(DseScienceLst& message, int /*index*/)
{
    SciencetificDataInfo& tree = WorldData::shared()->scienceInfo;
    tree.initedSelf();
    auto* levels = engine::Array::create();
    for (const ExScience& science : message.science()) {
        auto* entry = engine::Dictionary::create();
        record_forms::Writer(entry)
            .decimal("type", science.id())
            .decimal("cd", science.updatetime())
            .decimal("level", science.level());
        levels->addObject(entry);
    }
    // With no research in the reply the tree stays as the reset above left it.
    if (!levels->empty()) {
        tree.initedScienlistState(levels);
    }
}

void ScienceListReceive::updateScienceEffectList(const DseScienceLst& message)
{
    std::map<int, double> sums;
    for (const ExScience& science : message.science()) {
        // The row key is id plus level: id 1000 at level 3 reads row "1003". The sum is made in 64
        // bits so it can't overflow.
        const engine::Dictionary* row =
            record_services::row(std::to_string(static_cast<int64_t>(science.id()) + science.level()));
        const std::vector<std::string> effects = split(dict_read::text(row, "para1"));
        const std::vector<std::string> amounts = split(dict_read::text(row, "para2"));
        // front() below needs at least one amount.
        if (amounts.empty()) {
            continue;
        }
        // Every effect of a row receives the row's first amount.
        const double amount = engine::String::toDouble(amounts.front());
        for (const std::string& effect : effects) {
            const int effectId = engine::String(effect).intValue();
            if (effectId > 0) {
                sums[effectId] += amount;
            }
        }
    }
    // Sums are gathered locally and then assigned, so a repeated call replaces values instead of
    // adding to them. Amounts 5 and 2.5 for one effect store 7.5; effects that got no amount here
    // keep their former value.
    auto& values = WorldData::shared()->scienceEffects;
    for (const auto& [effectId, sum] : sums) {
        values[effectId] = static_cast<float>(sum);
    }
}
