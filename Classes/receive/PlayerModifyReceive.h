// The player modification reply (543): rename, portrait, name check, lord level reward, talents, the item status
// list and the cannon, one sub-handler per operation type.
#pragma once

class DsePlayerModify;

class PlayerModifyReceive {
public:
    static void handleResponse(DsePlayerModify& message, int index);

    static void changeNameBack(DsePlayerModify& message, int index);
    static void changePicBack(DsePlayerModify& message, int index);
    static void guideChangeNameBack(DsePlayerModify& message, int index);
    static void checkNameBack(DsePlayerModify& message, int index);
    static void lordLevelUpBack(DsePlayerModify& message, int index);
    static void dealTalentSaveUp(DsePlayerModify& message, int index);
    static void dealTalentReset(DsePlayerModify& message, int index);
    static void dealStatusList(DsePlayerModify& message, int index);
    static void dealCannonChange(DsePlayerModify& message, int index);
};
