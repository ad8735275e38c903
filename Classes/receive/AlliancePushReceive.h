// The alliance push (516): what happened to the player's membership or to alliance help without the player asking.
#pragma once

class DseAlliancePush;

class AlliancePushReceive {
public:
    static void handleResponse(DseAlliancePush& push);

    static void pushALjoin(DseAlliancePush& push);
    static void pushALleave(DseAlliancePush& push);
    static void pushALdismiss(DseAlliancePush& push);
    static void pushALupdate(DseAlliancePush& push);
    static void pushPlayerInfoRefresh(DseAlliancePush& push);
    static void pushALaskForHelp(DseAlliancePush& push);
    static void pushALgetHelp(DseAlliancePush& push);
    static void pushALleaderTrans(DseAlliancePush& push);
};
