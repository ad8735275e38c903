// The equipment messages: the whole list (527), the draw state (528), level-up and sale (529) and wear (530).
#pragma once

class DseEquip;
class DseEquipGain;
class DseEquipUp;
class DseEquipWear;

class EquipReceive {
public:
    /// The only list `type` handled: the whole equipment.
    static constexpr int kWholeList = 0;

    static void handleResponse(DseEquip& message);
    static void handleResponsGain(DseEquipGain& message);
    static void handleResponseUp(DseEquipUp& message);
    static void handleResponseWear(DseEquipWear& message);
};
