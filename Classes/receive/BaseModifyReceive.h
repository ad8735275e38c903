// The replies to the city operations (521), one sub-handler per operation type, and the resource push (555).
#pragma once

class DseBaseModify;
class DseUserData;

namespace engine {
class Dictionary;
}

class BaseModifyReceive {
public:
    BaseModifyReceive() = delete;

    /// Hands the reply to the sub-handler of its `type`; a type without one is dropped.
    static void handleResponse(DseBaseModify& reply, int index);
    /// The pushed resource amounts and gold.
    static void updateResource(DseUserData& message);
    /// The common tail: the resource amounts and the gold of a successful reply.
    static void dealResultDict(DseBaseModify& reply);

    // Soldiers and traps.
    static void buildCreateSolderNormal(DseBaseModify& reply, int index);
    static void buildCreateSolderGold(DseBaseModify& reply, int index);
    static void buildCollectSoldier(DseBaseModify& reply, int index);
    static void buildFireSolder(DseBaseModify& reply, int index);
    static void buildFireHospitalSoldier(DseBaseModify& reply, int index);
    static void buildCreateTrapNormal(DseBaseModify& reply, int index);
    static void buildCreateTrapGold(DseBaseModify& reply, int index);
    static void buildCollectTrap(DseBaseModify& reply, int index);
    static void buildFireTrap(DseBaseModify& reply, int index);

    // Buildings and land.
    static void buildOrUpgrade(DseBaseModify& reply, int index);
    static void buildMove(DseBaseModify& reply, int index);
    static void buildResourceCollect(DseBaseModify& reply, int index);
    static void buildProductSpeedUp(DseBaseModify& reply, int index);
    static void buildingOpenTile(DseBaseModify& reply, int index);
    static void buildingRentQueue(DseBaseModify& reply, int index);
    static void buildingGetBuildInfo(DseBaseModify& reply, int index);

    // Queues.
    static void buildSpeedUpHelp(DseBaseModify& reply, int index);
    static void buildSpeedUp(DseBaseModify& reply, int index);
    static void buildCancelQueue(DseBaseModify& reply, int index);

    // Research.
    static void buildScienceUpgrade(DseBaseModify& reply, int index);
    static void buildScienceUpgradeGold(DseBaseModify& reply, int index);
    static void buildScienceFinish(DseBaseModify& reply, int index);

    // Healing.
    static void buildingCureNormal(DseBaseModify& reply, int index);
    static void buildingCureGold(DseBaseModify& reply, int index);
    static void buildingCureComplete(DseBaseModify& reply, int index);
    /// Fills the dictionary with the army and hospital result of the reply's healed soldier kinds.
    static void treatCreateArmyAndHospitalData(DseBaseModify& reply, engine::Dictionary* result);
    /// Applies an army and hospital result.
    static void TreatResultParser(engine::Dictionary* result);

    // Prayer.
    static void buildingGetPrayList(DseBaseModify& reply, int index);
    static void buildingDoPray(DseBaseModify& reply, int index);
};
