// The world operation reply (559): one reply per world-map request, whose `type` names the operation, and the world
// point reply (573). A reply about a kingdom other than the one shown is dropped; an error code from 1 to 9999 shows
// its text once; each sub-handler then tests the result itself.
#pragma once

class DseWorldOpt;
class DseWorldPoint;

class WorldMapReceive {
public:
    static void handleResponse(DseWorldOpt& message, int index);

    // The map's main road (WorldMapReceive.cpp).
    static void openWorldBack(DseWorldOpt& message, int index);
    static void getWorldMsgBack(DseWorldOpt& message, int index);
    static void getDetailBack(DseWorldOpt& message, int index);
    /// Runs for every successful reply; it has nothing to do.
    static void dealResultDict(DseWorldOpt& message);

    // Marches and scouting (WorldMapReceiveMarches.cpp).
    static void worldMarchBack(DseWorldOpt& message, int index);
    static void getWorldMarchBack(DseWorldOpt& message, int index);
    static void retreatMarchBack(DseWorldOpt& message, int index);
    static void getSoutDetailBack(DseWorldOpt& message, int index);
    static void getUserMarchDataBack(DseWorldOpt& message);
    static void alRefCntBack(DseWorldOpt& message);

    // The player's city and map bookkeeping (WorldMapReceiveCity.cpp).
    static void userRcrBack(DseWorldOpt& message, int index);
    static void dealWoldCityMoveBack(DseWorldOpt& message, int index);
    static void dealWoldCityGoldMoveBack(DseWorldOpt& message, int index);
    static void crossMoveBack(DseWorldOpt& message);
    static void dealWorldFavoGet(DseWorldOpt& message, int index);
    static void dealWorldFavoAdd(DseWorldOpt& message, int index);
    static void dealWorldFavoDel(DseWorldOpt& message, int index);
    static void dealBuyCityDef(DseWorldOpt& message, int index);
    static void dealUsrRcd(DseWorldOpt& message, int index);
    static void dealSearchTar(DseWorldOpt& message);

    // The kingdom's government (WorldMapReceiveKingdom.cpp).
    static void getFightRecordBack(DseWorldOpt& message, int index);
    static void getKingRecordBack(DseWorldOpt& message, int index);
    static void dealKingAbdicate(DseWorldOpt& message);
    static void getOpenKingManagerBack(DseWorldOpt& message);
    static void dealOfficerApoint(DseWorldOpt& message);
    static void getKindomGiftDataBack(DseWorldOpt& message);
    static void dealSendKindomGift(DseWorldOpt& message);
    static void dealChangeKingdomName(DseWorldOpt& message);

    // The world point reply (WorldMapReceivePoints.cpp).
    static void worldPointReceive(DseWorldPoint& message, int index);
    static void getAlMemPtBack(DseWorldPoint& message);
    /// Posts the whole message as its bytes, for the views that read every field.
    static void dealWorldPoint(DseWorldPoint& message, int index);
};
