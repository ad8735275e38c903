#include "MessageTable.h"

#include "DceBaseModify.pb.h"
#include "DceHeartbeat.pb.h"
#include "DceReward.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

template <class M>
concept HasMessageId = requires { MessageId<M>::value; };

static_assert(kMessageId<DceBaseModify> == 1030);
static_assert(kMessageId<DceHeartbeat> == 1043);
static_assert(kMessageId<DceReward> == kLastRequestId);
// Requests that are never sent have no id at all.
static_assert(!HasMessageId<class DceLoad>);
static_assert(!HasMessageId<class DceRecipe>);

TEST(MessageTable, EveryRequestIdNamesTheTypeItBuilds)
{
    std::set<std::string> types;
    std::set<int> unused;
    for (int id = kFirstRequestId; id <= kLastRequestId; ++id) {
        const char* name = messageName(static_cast<uint16_t>(id));
        const auto message = newMessageForId(static_cast<uint16_t>(id));
        if (name == nullptr) {
            EXPECT_EQ(message, nullptr) << id;
            unused.insert(id);
            continue;
        }
        ASSERT_NE(message, nullptr) << id;
        EXPECT_EQ(message->GetDescriptor()->full_name(), name) << id;
        EXPECT_EQ(message->ByteSizeLong(), 0u) << "a new message starts empty: " << name;
        EXPECT_TRUE(types.insert(name).second) << name << " is listed twice";
    }
    EXPECT_EQ(types.size(), 46u);
    EXPECT_EQ(unused, (std::set<int>{1035, 1036, 1045, 1054, 1071, 1074}));
}

TEST(MessageTable, IdsOutsideTheTableCarryNoMessage)
{
    for (uint16_t id : {uint16_t{0}, uint16_t{511}, uint16_t{576}, uint16_t{1023}, uint16_t{1076}, uint16_t{65535}}) {
        EXPECT_EQ(messageName(id), nullptr) << id;
        EXPECT_EQ(newMessageForId(id), nullptr) << id;
    }
}

} // namespace
