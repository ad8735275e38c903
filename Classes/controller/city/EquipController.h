#pragma once
// The player's equipment: every piece owned with its two configuration rows, the pieces each soldier type wears in
// its six slots, the bonuses the worn pieces grant, the new-or-better marks of the slots, the filtered lists of the
// equipment windows, sale prices and special-grade markers, and whether a free equipment draw is available.

#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include "DseEquipGain.pb.h"
#include "DseEquipWear.pb.h"
#include "ExBaseData.pb.h"

#include <map>
#include <string>
#include <vector>

/// What `EquipController::getFilterEquips` keeps.
enum EQUIPE_SHOWMODEL {
    EQUIPE_SHOWMODEL_ALL = 1,
    EQUIPE_SHOWMODEL_WORN = 2,
    EQUIPE_SHOWMODEL_STORED = 3,
};

/// One piece of equipment the player owns.
class EquipStructure : public engine::Ref, public engine::Creatable<EquipStructure> {
public:
    EquipStructure() = default;
    ~EquipStructure() override = default;

    bool init() { return true; }

    /// The sale price at the level the piece had when first asked.
    int getPrice();
    bool isSpecialSign() const;
    std::string getSpecialSingn() const;

    /// Its "items" row, or none.
    SafeObject<engine::Dictionary> itemRow;
    /// Its "equipment" row, or none.
    SafeObject<engine::Dictionary> equipRow;
    ExEquip equip;
    /// -1 until `getPrice` computes it.
    int price = -1;
};

/// The pieces one soldier type wears, by slot type 1 to 6.
class EquipWear : public engine::Ref, public engine::Creatable<EquipWear> {
public:
    EquipWear() = default;
    ~EquipWear() override = default;

    bool init() { return true; }
    void wearEquipAt(int slotType, EquipStructure* piece) { slots[slotType] = piece; }

    /// Each slot holds its piece, so a piece sold meanwhile stays valid until the next list replaces it.
    std::map<int, SafeObject<EquipStructure>> slots;
};

class EquipController {
public:
    static constexpr int kSoldierTypes = 4;
    static constexpr int kSlotTypes = 6;
    static constexpr int kHighestQuality = 5;
    /// Draw kinds 0 to 2.
    static constexpr int kDrawKinds = 3;

    static EquipController* getInstance();

    /// Empties the pieces and gives each soldier type 1 to 4 an empty set of slots.
    void clearEquipWearMap();
    EquipWear* getEquipBySoldierType(int soldierType) const;
    /// Puts the piece in its soldier type's slot and recomputes the bonuses; none when the type has no slots.
    EquipWear* wearEquip(EquipStructure* piece);
    void updateEquipEffect();
    float getEquipEffect(int effectId) const;
    std::vector<EquipStructure*> getFilterEquips(const std::vector<std::string>& soldierTypes,
                                                 const std::vector<std::string>& qualities, int mode) const;
    /// The marks of slots 1 to 6: "2" a better piece exists, "1" a piece for the empty slot exists, else "0".
    std::vector<std::string> getEquipNewStatus(int soldierType) const;
    static std::string getSpecialSprName(int grade);
    bool haveFreeTime();
    bool haveFreeTimeByIndex(int kind);
    /// Asks for the draw state.
    bool init();

    /// The piece of that id, or none.
    EquipStructure* getEquipById(int equipId) const;
    /// Stores a piece under its id, replacing one with the same id.
    void addEquip(EquipStructure* piece);
    void removeEquip(int equipId);

    /// Forgets what belongs to the account that logs out.
    void purgeAccountData();

    /// Every owned piece by its id, in the order the pieces were added.
    SafeObject<engine::Dictionary> equipMap;
    /// Slots by soldier type.
    std::map<int, SafeObject<EquipWear>> wearMap;
    DseEquipGain gainInfo;
    DseEquipWear wearInfo;
    bool gainRequested = false;
    /// Set by the first draw reply: until then `gainInfo` is no state of the server's.
    bool gainReceived = false;
    /// Effect id to the summed bonus of the worn pieces, in hundredths, as decimal text.
    SafeObject<engine::Dictionary> equipEffects;

private:
    EquipController();
};
