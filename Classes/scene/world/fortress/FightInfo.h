// One row of a war list: an event of a fortress's or the throne's battle history, or one reign of a former king.
// The list that holds it is its only owner.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Array;
} // namespace engine

class FightInfo : public engine::Ref {
public:
    FightInfo() = default;
    ~FightInfo() override = default;

    /// World time of the event, or the reign's time, in whole seconds.
    int32_t time = 0;
    /// The composed sentence of an event; empty for a reign.
    std::string content;
    /// 2 for an event, 1 for a reign.
    int32_t infoType = 0;
    /// 2 draws the reign's row, anything else the event's line.
    int32_t showType = 0;
    std::string kingPic;
    int32_t kingPicVer = 0;
    int32_t periodId = 0;
    std::string allianceAbbr;
    std::string kingName;
    std::string kingUid;
};

/// The sentence of a battle history event: its type, the attacker's and the defender's shown names.
using WarEventSentence = std::function<std::string(int, const std::string&, const std::string&)>;

/// Replaces the rows of `records` by an event row for each entry of a battle history reply's "result" list. A side
/// shows as "(abbreviation)name", or as the bare name without an abbreviation.
void readWarEvents(engine::Array& records, const engine::Array* result, const WarEventSentence& sentence);
