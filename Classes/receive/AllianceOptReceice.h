// The alliance operation replies (515): one sub-handler per operation type, each testing the result itself after the
// entry point has shown the server's error text; and the fortress reward state (575), handed to its window whole.
#pragma once

#include <string_view>

class DseAllianceOpt;
class DseReward;
class ExReward;

namespace engine {
class Dictionary;
}

class AllianceOptReceice {
public:
    /// Posted after every answer to a page of the alliance list, refused or not, after its other notices; the object
    /// is an engine integer, the answer's frame index, by which the list knows the answer to its own request.
    static constexpr std::string_view kListPageAnswered = "JOINALLIANCE_LISTANSWERED";

    static void handleResponse(DseAllianceOpt& reply, int index);

    // The own alliance's summary.
    static void openAllianceBack(DseAllianceOpt& reply);

    // Browsing, founding and editing alliances.
    static void getAllianceList(DseAllianceOpt& reply);
    static void searchAllianceBack(DseAllianceOpt& reply);
    static void getAllianceLogBack(DseAllianceOpt reply, int index);
    static void createAllianceBack(DseAllianceOpt& reply);
    static void checkAllianceNameBack(DseAllianceOpt& reply);
    static void checkAllianceTagBack(DseAllianceOpt& reply);
    static void allianceModifyBack(DseAllianceOpt& reply);

    // Joining and leaving.
    static void quitOrJieSanAllianceBack(DseAllianceOpt& reply, int index);
    static void applyJoinBack(DseAllianceOpt& reply);
    static void revokeApplyBack(DseAllianceOpt& reply);
    static void agreeApplyBack(DseAllianceOpt&, int) {}
    static void refuseApplyBack(DseAllianceOpt& reply, int index);
    static void getApplyListBack(DseAllianceOpt& reply, int index);
    static void inviteAddBack(DseAllianceOpt& reply, int index);
    static void agreeInviteBack(DseAllianceOpt& reply, int index);

    // Members.
    static void getMemberListBack(DseAllianceOpt& reply);
    static void searchPlayerBack(DseAllianceOpt& reply, int index);
    static void modifyAllianceMemberRank(DseAllianceOpt& reply);
    static void transferAllianceLeader(DseAllianceOpt& reply, int index);
    static void replaceAllianceLeader(DseAllianceOpt& reply, int index);
    static void inviteMoveCityBack(DseAllianceOpt& reply);

    // Help.
    static void dealDisplayHelp(DseAllianceOpt& reply);
    static void dealHelpMember(DseAllianceOpt&) {}
    static void dealHelpMemberAll(DseAllianceOpt&) {}
    static void dealHelpMemberReward(DseAllianceOpt& reply);
    /// The resources of a help reward of five or more amounts, under the integer keys 0 to 4 (amounts of 1 or more).
    static void packExReward(engine::Dictionary* dict, ExReward reward);

    // Comment bans and the comment board.
    static void getShieldAllianceBack(DseAllianceOpt& reply, int index);
    static void addAllianBan(DseAllianceOpt& reply, int index);
    static void removeAllianBan(DseAllianceOpt& reply, int index);
    static void checkCommentEnable(DseAllianceOpt& reply, int index);
    static void addAllianceCommentBack(DseAllianceOpt& reply, int index);
    static void getAllianceCommentBack(DseAllianceOpt& reply, int index);

    // Rallies, war results and reinforcements.
    static void getAllianceWarBack(DseAllianceOpt& reply, int index);
    static void getKickUnionBack(DseAllianceOpt& reply, int index);
    static void getAllianceWarResult(DseAllianceOpt& reply, int index);
    static void getYuanjunListBack(DseAllianceOpt& reply, int index);
    static void returnYuanjun(DseAllianceOpt&, int) {}

    /// The fortress reward state, serialised whole for the fortress reward window.
    static void fortressReward(DseReward& message);
};
