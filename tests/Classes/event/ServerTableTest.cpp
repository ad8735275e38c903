/*
 * Checks the table that ties server message ids to generated types, from both directions. The
 * static assertions go from type to id while compiling, and the tests walk the id range at run
 * time, asking messageName and newMessageForId about the same id. The two lookups must agree:
 * either both give null or the built message bears the listed name.
 */
#include "MessageTable.h"

#include "DseActivityRank.pb.h"
#include "DseBaseModify.pb.h"
#include "DseChatReord.pb.h"
#include "DseReward.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A missing id makes this false instead of stopping the build, so that absence can be asserted.
template <class M>
concept HasMessageId = requires { MessageId<M>::value; };

static_assert(kMessageId<DseActivityRank> == kFirstServerId);
static_assert(kMessageId<DseBaseModify> == 521);
static_assert(kMessageId<DseChatRecord> == 524);
static_assert(kMessageId<DseReward> == kLastServerId);
// Messages of the schema that no id carries.
static_assert(!HasMessageId<class DseBaseUpdate>);
static_assert(!HasMessageId<class DseDailyQuestLst>);
static_assert(!HasMessageId<class DseHelpInfoPush>);
static_assert(!HasMessageId<class DseRecipe>);
static_assert(!HasMessageId<class DseStateLst>);

TEST(ServerTable, EveryServerIdNamesTheTypeItBuilds)
{
    std::set<std::string> types;
    std::set<int> unused;
    for (int id = kFirstServerId; id <= kLastServerId; ++id) {
        const char* name = messageName(static_cast<uint16_t>(id));
        const auto message = newMessageForId(static_cast<uint16_t>(id));
        if (name == nullptr) {
            EXPECT_EQ(message, nullptr) << id;
            unused.insert(id);
            continue;
        }
        // Must stop the test here, since the next line dereferences the message.
        ASSERT_NE(message, nullptr) << id;
        EXPECT_EQ(message->GetDescriptor()->full_name(), name) << id;
        EXPECT_TRUE(types.insert(name).second) << name << " is listed twice";
    }
    // 60 types and 4 gaps make 64 consecutive ids; a new message changes one of these two
    // expectations.
    EXPECT_EQ(types.size(), 60u);
    EXPECT_EQ(unused, (std::set<int>{522, 526, 550, 574}));
}

TEST(ServerTable, OnlyTheAuthenticationReplyHasRequiredFields)
{
    for (int id = kFirstServerId; id <= kLastServerId; ++id) {
        const auto message = newMessageForId(static_cast<uint16_t>(id));
        if (message != nullptr) {
            EXPECT_EQ(message->IsInitialized(), id != kMessageId<class DseAuthState>)
                << messageName(static_cast<uint16_t>(id));
        }
    }
}

} // namespace
