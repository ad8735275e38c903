#pragma once
// The commander controller: the player's commanders in the world state and their slots, the two skill trees of each
// commander with their points and the effect values learned skills grant, the save of a raised skill level with its
// roll-back, the portraits the player owns and the attribute table "player_info" indexed for the profile windows.

#include "Ext/SafeObject.h"
#include "engine/base/Ref.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

class CommanderControl : public engine::Ref {
public:
    virtual ~CommanderControl() = default;
    static constexpr const char* kAbilityChosenNotice = "commanderAbilityChoose";
    static constexpr const char* kCommanderNumNotice = "commanderNumChange";
    /// Slots 1 to 3.
    static constexpr int kSlotCount = 3;
    /// A commander's status while it holds a slot.
    static constexpr int kStatusInSlot = 1;

    static CommanderControl* getInstance();

    /// (Re)indexes "player_info" by id, page and region, then sorts.
    void buildAttributeTables();
    /// Sorts each region's ids by type (regions 1, 2, ... up to the first gap) and every page's regions.
    void dealSortAttri();
    static bool compareAreaList(int first, int second) { return first < second; }
    bool compareAttribute(int first, int second) const;

    void addCommander(const engine::Dictionary* record);
    void addCommander(const NormalDataInfo& record);
    /// Replaces the list by the page's regions when the page is known.
    void getCommanderAreaListByPos(const std::string& page, std::vector<int>& regions) const;

    /// Builds the skill group "50000" or "50001" of a commander from the "talent" rows of that group's type.
    void addCommanderAbility(NormalDataInfo* commander, const std::string& abilityKey);
    void removeCommanderAbility(NormalDataInfo* commander, const std::string& abilityKey);
    /// Replaces the commander's offered groups by the parts of a "|"-separated text.
    void resetCommanderAbility(NormalDataInfo* commander, const std::string& groups);

    /// Every skill point the player's level grants; the same for every commander.
    int getAllSkillPoint(const NormalDataInfo& commander) const;
    int getAllUsedSkillPoint(const NormalDataInfo& commander) const;
    int getAllFreeSkillPoint(const NormalDataInfo& commander) const;
    /// Whether the user defaults mark the skill of that commander as clicked.
    bool canSkillClick(const std::string& commanderUuid, const std::string& skillId) const;

    float getDataByEffect(int effectId) const;
    /// Recomputes the effect values of every learned skill of every commander.
    void resetCommanderSkillEffectValue();
    /// Sends the level that the window has just raised the skill to.
    void saveCommanderSkill(const std::string& abilityKey, const std::string& skillId);
    /// The server refused the last save: the raised level drops back.
    void dealSaveCommanderSkillFail();
    /// A save was accepted: it is no longer waiting.
    void dealSaveCommanderSkillSuccess();

    void dealAddHeadPicId(int portraitId);
    bool checkHeadPicById(int portraitId) const;

    /// The army icon of the general's arms type.
    std::string getCommanderArmyIcon(const std::string& generalId) const;
    /// The number of the sprite sheet that holds the general's half portraits.
    int getCommanderHalfPlistIndex(const std::string& generalId) const;

    /// Forgets what belongs to the account that logs out: owned portraits, the pending save, slots and effects.
    void purgeAccountData();

    /// Slot number to the uuid of its commander; empty for a free slot.
    std::map<int, std::string> commanderSlots;
    std::map<int, propertyData> propertyMap;
    /// Skill id to its cool-down.
    std::map<std::string, SafeObject<technologicalCDdata>> skillCdMap;
    std::map<std::string, std::vector<int>> propertyIdsByPage;
    std::map<int, std::vector<int>> propertyIdsByRegion;
    std::vector<int> headPicIds;
    /// The talent saves sent and not yet answered, oldest first, as tree key and talent id: each refusal takes the
    /// level of its own save back.
    std::deque<std::pair<std::string, std::string>> pendingSaves;
    std::map<std::string, std::vector<int>> regionsByPage;
    /// Effect id to the summed bonus of every learned skill.
    std::map<int, float> skillEffectMap;

private:
    CommanderControl();
};
