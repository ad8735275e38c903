// The compiled schema files have exactly the length that their names, numbers, labels, types, defaults,
// imports and order give: a misspelt name or a moved field changes it.
#include "DceBagItemLst.pb.h"
#include "DceBaseModify.pb.h"
#include "DceBuilding.pb.h"
#include "DceBuy.pb.h"
#include "DceCharge.pb.h"
#include "DceConscrip.pb.h"
#include "DceEffect.pb.h"
#include "DceGetUserInfo.pb.h"
#include "DceHeartbeat.pb.h"
#include "DceInit.pb.h"
#include "DceLoad.pb.h"
#include "DceLogout.pb.h"
#include "DceOperation.pb.h"
#include "ExUserWorld.pb.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <cstddef>

namespace {

using google::protobuf::Descriptor;

// Pairs a schema file, reached through one of its messages, with the serialized size of its
// FileDescriptorProto.
struct FileSize {
    const Descriptor* message = nullptr; // any message of the file
    size_t bytes = 0;
};

TEST(RequestSchema, CompiledFilesHaveTheirKnownLengths)
{
    // An empty message shows how a length adds up. For DceLoad the file name takes 2 + 13 bytes,
    // the message name 2 + 7, and the wrapper around the message 2 more, which makes 26.
    // ExWorldPoint stands for the whole world file, so its number covers all the records listed in
    // the next test.
    const FileSize files[] = {
        {DceHeartbeat::descriptor(), 36},   {DceInit::descriptor(), 44},        {DceLoad::descriptor(), 26},
        {DceLogout::descriptor(), 30},      {DceGetUserInfo::descriptor(), 56}, {DceOperation::descriptor(), 36},
        {DceBaseModify::descriptor(), 343}, {DceBagItemLst::descriptor(), 70},  {DceBuy::descriptor(), 71},
        {DceCharge::descriptor(), 44},      {DceConscrip::descriptor(), 49},    {DceEffect::descriptor(), 30},
        {DceBuilding::descriptor(), 34},    {ExWorldPoint::descriptor(), 3596},
    };
    for (const auto& file : files) {
        google::protobuf::FileDescriptorProto proto;
        // Rebuilds the schema from the descriptor linked into the test, so no .proto file is read
        // at run time. CopyTo leaves out source locations and comments, so editing a comment in a
        // schema keeps the length.
        file.message->file()->CopyTo(&proto);
        EXPECT_EQ(proto.ByteSizeLong(), file.bytes) << file.message->file()->name();
    }
}

TEST(RequestSchema, WorldFileDeclaresItsRecordsInOrder)
{
    const char* const order[] = {
        "ExWorldPoint",   "ExFavoritePoint",    "ExWPThrone",      "ExWPResMine",      "ExWPMonster",
        "ExWPUserCity",   "ExNpcBig",           "ExNpcSmall",      "ExWatchtower",     "ExWorldMarch",
        "ExMarchRes",     "ExScoutNeed",        "ExMarchArmy",     "ExWorldMarch4Aln", "ExAlnFightTeamInfo",
        "ExAlnFightInfo", "ExAlnReinforceInfo", "ExCrossMoveCity", "ExKingBtlRecord",  "ExHistoryKingData",
        "ExOfficeData",   "ExGiftData",
    };
    const auto* file = ExWorldPoint::descriptor()->file();
    // Must be fatal: the loop runs to the file's own count and would read past the end of order if
    // the file declared more messages. Only top-level messages are counted, not nested ones.
    ASSERT_EQ(file->message_type_count(), static_cast<int>(std::size(order)));
    for (int i = 0; i < file->message_type_count(); ++i)
        EXPECT_EQ(file->message_type(i)->name(), order[i]) << "position " << i + 1;

    // Guards the three indexed reads below, which expect the imports in the order the file
    // declares them.
    ASSERT_EQ(file->dependency_count(), 3);
    EXPECT_EQ(file->dependency(0)->name(), "ExLiteUser.proto");
    EXPECT_EQ(file->dependency(1)->name(), "ExBaseData.proto");
    EXPECT_EQ(file->dependency(2)->name(), "ExAllianceData.proto");
}

} // namespace
