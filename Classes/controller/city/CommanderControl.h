#pragma once
// The commander controller: the skill groups of the generals and the skills' cool-downs.

#include "Ext/SafeObject.h"
#include "model/NormalDataInfo.h"

#include <map>
#include <string>

class CommanderControl {
public:
    static constexpr const char* kAbilityChosenNotice = "commanderAbilityChoose";

    static CommanderControl* getInstance();

    /// Builds the skill group "50000" or "50001" of a general from the "talent" rows of that group's type.
    void addCommanderAbility(NormalDataInfo* general, const std::string& groupId);
    /// Replaces the general's offered groups by the parts of a "|"-separated text.
    void resetCommanderAbility(NormalDataInfo* general, const std::string& groups);

    /// Skill id to its cool-down.
    std::map<std::string, SafeObject<technologicalCDdata>> cdTimes;

private:
    CommanderControl() = default;
};
