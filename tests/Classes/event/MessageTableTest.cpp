/*
 * Checks the mapping between request ids and protobuf request types against a table written out by
 * hand. A few ids are fixed at compile time through kMessageId and HasMessageId, so a wrong one
 * stops the build before a test runs. At run time each id of the range goes through messageName
 * and newMessageForId, and both must agree with the id's row in kRequests, or both return null
 * where it has no row. A second test probes ids outside the range.
 */
#include "MessageTable.h"

#include "DceBaseModify.pb.h"
#include "DceHeartbeat.pb.h"
#include "DceReward.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Turns the absence of MessageId<M>::value into false instead of a compile error, which lets the
// asserts below state that a type has no id.
template <class M>
concept HasMessageId = requires { MessageId<M>::value; };

static_assert(kMessageId<DceBaseModify> == 1030);
static_assert(kMessageId<DceHeartbeat> == 1043);
// Ties the upper bound of the loop below to DceReward, the last row of kRequests, so a request
// added after it needs this line and the table changed together.
static_assert(kMessageId<DceReward> == kLastRequestId);
// Requests that are never sent have no id at all.
static_assert(!HasMessageId<class DceLoad>);
static_assert(!HasMessageId<class DceRecipe>);

/// The client command table: every id of the range that carries a request, with the request it carries.
const std::map<int, std::string> kRequests = {{1024, "DceActivityRank"}, {1025, "DceActivityThreeDays"},
                                              {1026, "DceAllianceMap"},  {1027, "DceAllianceOpt"},
                                              {1028, "DceBagItemLst"},   {1029, "DceBanUserChat"},
                                              {1030, "DceBaseModify"},   {1031, "DceCharge"},
                                              {1032, "DceChat"},         {1033, "DceChatRecord"},
                                              {1034, "DceConscrip"},     {1037, "DceEquipGain"},
                                              {1038, "DceEquipUp"},      {1039, "DceEquipWear"},
                                              {1040, "DceExperiment"},   {1041, "DceGMMail"},
                                              {1042, "DceGetUserInfo"},  {1043, "DceHeartbeat"},
                                              {1044, "DceInit"},         {1046, "DceLogout"},
                                              {1047, "DceMailOpt"},      {1048, "DceOperation"},
                                              {1049, "DcePlayerModify"}, {1050, "DcePower"},
                                              {1051, "DceRegionLst"},    {1052, "DceScienceLst"},
                                              {1053, "DceSimpleRank"},   {1055, "DceSynUserData"},
                                              {1056, "DceTaskReward"},   {1057, "DceUseItem"},
                                              {1058, "DceVersion"},      {1059, "DceVip"},
                                              {1060, "DceWeekSign"},     {1061, "DceWorldOpt"},
                                              {1062, "DceWorldPush"},    {1063, "DceNotice"},
                                              {1064, "DcePopup"},        {1065, "DceNpcOpt"},
                                              {1066, "DceEffect"},       {1067, "DceOLReward"},
                                              {1068, "DceQueue"},        {1069, "DceBuy"},
                                              {1070, "DceTroopsReward"}, {1072, "DceAdvise"},
                                              {1073, "DceWorldPoint"},   {1075, "DceReward"}};

TEST(MessageTable, EveryRequestIdBuildsTheRequestOfItsRow)
{
    for (int id = kFirstRequestId; id <= kLastRequestId; ++id) {
        const char* name = messageName(static_cast<uint16_t>(id));
        const auto message = newMessageForId(static_cast<uint16_t>(id));
        const auto row = kRequests.find(id);
        // Ids such as 1035 and 1045 are gaps inside the range. Both lookups must return null
        // there, and the continue keeps row->second from being read through end().
        if (row == kRequests.end()) {
            EXPECT_EQ(name, nullptr) << id << " carries no request";
            EXPECT_EQ(message, nullptr) << id;
            continue;
        }
        // Fatal on null, because building a std::string from a null pointer is undefined; the
        // message check below likewise guards a dereference.
        ASSERT_NE(name, nullptr) << id;
        EXPECT_EQ(std::string(name), row->second) << id;
        ASSERT_NE(message, nullptr) << id;
        EXPECT_EQ(message->GetDescriptor()->full_name(), row->second) << id;
    }
}

TEST(MessageTable, IdsOutsideTheTableCarryNoMessage)
{
    // 1023 and 1076 sit directly outside the table's 1024 to 1075, and 0 and 65535 are the limits
    // of uint16_t.
    for (uint16_t id : {uint16_t{0}, uint16_t{511}, uint16_t{576}, uint16_t{1023}, uint16_t{1076}, uint16_t{65535}}) {
        EXPECT_EQ(messageName(id), nullptr) << id;
        EXPECT_EQ(newMessageForId(id), nullptr) << id;
    }
}

} // namespace
