// The shape of the shared record files as the generated pool sees it: imports in order, messages in order, fields.

#include "ExAllianceData.pb.h"
#include "ExBaseData.pb.h"
#include "ExFight.pb.h"
#include "ExLiteUser.pb.h"
#include "ExMailData.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Expected outline of one .proto file. Both name lists are compared in order, so moving a
// declaration counts as a change just as removing one does.
struct FileShape {
    const FileDescriptor* file;
    std::vector<std::string> imports;
    std::vector<std::string> messages;
    // Sum over the file's top-level messages, not a figure for each message.
    int fields;
};

// Direct imports only, in declaration order; empty for a file that imports nothing.
std::vector<std::string> importsOf(const FileDescriptor& file)
{
    std::vector<std::string> names;
    for (int i = 0; i < file.dependency_count(); ++i) {
        names.push_back(file.dependency(i)->name());
    }
    return names;
}

// Top-level messages in declaration order. full_name() would carry a package prefix, but the test
// below expects an empty package, so plain names such as "ExEnergy" match.
std::vector<std::string> messagesOf(const FileDescriptor& file)
{
    std::vector<std::string> names;
    for (int i = 0; i < file.message_type_count(); ++i) {
        names.push_back(file.message_type(i)->full_name());
    }
    return names;
}

// Adds up field_count() of the top-level messages. Extensions and nested types would not be
// counted.
int fieldsOf(const FileDescriptor& file)
{
    int count = 0;
    for (int i = 0; i < file.message_type_count(); ++i) {
        count += file.message_type(i)->field_count();
    }
    return count;
}

// A field added to one message and another removed elsewhere in the same file leave the total
// unchanged. The tests of field kinds and of encodings catch part of what this sum lets through.
TEST(WireRecordShape, FilesHoldTheirImportsMessagesAndFields)
{
    const FileShape shapes[] = {
        {ExEnergy::descriptor()->file(),
         {},
         {"ExEnergy", "ExState",      "ExTalent",          "ExEffect",    "ExSetting", "ExBuilding", "ExUserArea",
          "ExPay",    "ExPopup",      "ExOptArmy",         "ExArmy",      "ExWall",    "ExPray",     "ExScience",
          "ExVip",    "ExGameEffect", "ExGameConstantSet", "ExQueue",     "ExBagItem", "ExReward",   "ExTaskInfo",
          "ExEquip",  "ExArmyData",   "ExBattleRecord",    "ExRankReward"},
         172},
        {ExAllianceLite::descriptor()->file(),
         {},
         {"ExAllianceLite", "ExAllianceBase", "ExUserAlliance", "ExAlliance", "ExAllianceRecord", "ExAlnComment",
          "ExAlnEvent", "ExAlnHelp"},
         78},
        {ExLiteUser::descriptor()->file(), {}, {"ExLiteUser"}, 16},
        {ExFight::descriptor()->file(),
         {"ExAllianceData.proto", "ExBaseData.proto", "ExLiteUser.proto"},
         {"ExFight", "ExFightResult", "ExFightEff", "ExFightUser", "ExFightArmy", "ExFightResult4Monster",
          "ExFightResult4User"},
         56},
        {ExMail::descriptor()->file(),
         {"ExAllianceData.proto", "ExFight.proto", "ExBaseData.proto", "ExLiteUser.proto"},
         {"ExMail", "ExMail4ChatContent", "ExMail4ChatData", "ExMail4Chat", "ExMail4Apply", "ExMail4Trigger",
          "ExMail4InviteMovePoint", "ExMail4MonsterContent", "ExMail4Monster", "ExMail4ResourceContent",
          "ExMail4Resource", "ExMail4AlnTradeMailContent", "ExMail4AlnTradeMail", "ExMail4Encamp", "ExMail4Battle",
          "ExMail4Detect", "ExMail4Detected"},
         119},
    };
    for (const auto& shape : shapes) {
        // Names the file in each failure below, as the compared lists alone do not tell which row
        // they came from.
        SCOPED_TRACE(shape.file->name());
        EXPECT_EQ(shape.file->syntax(), FileDescriptor::SYNTAX_PROTO2);
        EXPECT_EQ(shape.file->package(), "");
        EXPECT_EQ(importsOf(*shape.file), shape.imports);
        EXPECT_EQ(messagesOf(*shape.file), shape.messages);
        EXPECT_EQ(fieldsOf(*shape.file), shape.fields);
    }
}

// Tallies label and type over the file that declares ExEnergy. The expected counts add up to 172,
// the same total that the shape table gives for this file, so a new field there changes both
// tests.
TEST(WireRecordShape, PlayerRecordsHaveTheirKindsOfField)
{
    std::map<std::string, int> kinds;
    const FileDescriptor& file = *ExEnergy::descriptor()->file();
    for (int i = 0; i < file.message_type_count(); ++i) {
        const auto& message = *file.message_type(i);
        for (int f = 0; f < message.field_count(); ++f) {
            const FieldDescriptor& field = *message.field(f);
            // A required field would make parsing fail on input that lacks it, so none may appear
            // in these records.
            EXPECT_NE(field.label(), FieldDescriptor::LABEL_REQUIRED) << field.full_name();
            const char* label = field.is_repeated() ? "repeated " : "optional ";
            // A kind seen for the first time starts at 0 in the map, so a kind missing from the
            // expectation shows up as an extra entry. The std::string conversion is needed because
            // two C strings cannot be joined with +.
            ++kinds[label + std::string(field.type_name())];
        }
    }
    const std::map<std::string, int> expected = {
        {"optional int32", 137}, {"optional int64", 2}, {"optional bool", 2},  {"optional string", 17},
        {"optional message", 1}, {"repeated int32", 7}, {"repeated int64", 2}, {"repeated message", 4},
    };
    EXPECT_EQ(kinds, expected);
}

TEST(WireRecordShape, DeclaredDefaultsAreTheOnesTheRecordsCarry)
{
    // Each file's declared defaults, by field; a declared 0 counts, since the descriptor carries it.
    const std::map<std::string, std::string> nonZero = {
        {"ExEquip.level", "1"}, {"ExAllianceBase.recruit", "true"}, {"ExFight.cannonType", "1"}};
    int declaredZero = 0;
    std::map<std::string, std::string> declaredOther;
    for (const FileDescriptor* file :
         {ExEnergy::descriptor()->file(), ExAllianceLite::descriptor()->file(), ExLiteUser::descriptor()->file(),
          ExFight::descriptor()->file(), ExMail::descriptor()->file()}) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            const auto& message = *file->message_type(i);
            for (int f = 0; f < message.field_count(); ++f) {
                const FieldDescriptor& field = *message.field(f);
                // True only for a default written in the .proto. Without this check the implicit 0
                // or empty text of the other fields would be counted as well.
                if (!field.has_default_value()) {
                    continue;
                }
                std::string value;
                // The typed getters may be called only for their own C++ type, hence the switch.
                switch (field.cpp_type()) {
                case FieldDescriptor::CPPTYPE_BOOL:
                    value = field.default_value_bool() ? "true" : "false";
                    break;
                case FieldDescriptor::CPPTYPE_INT32:
                    value = std::to_string(field.default_value_int32());
                    break;
                case FieldDescriptor::CPPTYPE_INT64:
                    value = std::to_string(field.default_value_int64());
                    break;
                default:
                    // Text, message or floating-point defaults are not expected. This wording can
                    // never equal "0", so such a field lands in declaredOther and fails the
                    // comparison under its name.
                    value = "declared on a " + std::string(field.type_name());
                    break;
                }
                // Only integers reach "0"; a declared false becomes "false" and would be reported
                // by name. Zeros are merely counted, so one that moves between fields goes
                // unnoticed.
                if (value == "0") {
                    ++declaredZero;
                } else {
                    declaredOther[field.full_name()] = value;
                }
            }
        }
    }
    EXPECT_EQ(declaredOther, nonZero);
    // ExState 5, ExTalent 2, ExEffect 2, ExBuilding 7, ExUserArea 13, ExOptArmy 2, ExArmy 8, ExWall 5, ExPray 8,
    // ExScience 4, ExVip 3, ExBagItem 3, ExEquip 3.
    EXPECT_EQ(declaredZero, 65);
}

} // namespace
