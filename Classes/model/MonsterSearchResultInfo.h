#pragma once
// One thing found by a palace exploration, as its report lists it.

#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <string>

class MonsterSearchResultInfo : public engine::Ref, public engine::Creatable<MonsterSearchResultInfo> {
public:
    MonsterSearchResultInfo() = default;
    ~MonsterSearchResultInfo() override = default;

    bool init() { return true; }

    int type = 0;
    /// Seconds, cut to a whole number.
    int time = 0;
    int fr = 0;
    int exp = 0;
    /// The units lost, when there was a fight.
    SafeObject<engine::Dictionary> dead;
    std::string itemId;
    std::string npcId;
    std::string fid;
    /// Left empty by the report.
    std::string note;
    std::string resType;
    std::string resValue;
};
