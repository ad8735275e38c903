// Imports that no field uses still belong to their files: the compiler warns about them, and dropping one changes the
// registered file and the order in which files register.
#include "DseAllianceOpt.pb.h"
#include "DseBanUserChat.pb.h"
#include "DseExceptionPush.pb.h"
#include "DseGetUserInfo.pb.h"
#include "DseHelpInfoPush.pb.h"
#include "DseMailOpt.pb.h"
#include "DseOLReward.pb.h"
#include "DseSynUserData.pb.h"
#include "DseWorldPoint.pb.h"
#include "DseWorldPush.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;

// One expected row. The generated class hands out its own descriptor, and that descriptor leads to
// the file that declares it, so no file has to be looked up by name.
struct FileImports {
    const Descriptor* message = nullptr; // any message of the file
    // Direct imports in declaration order, those that no field uses included.
    std::vector<std::string> imports;
};

TEST(ServerSchema, FilesKeepTheirImportsInOrder)
{
    const FileImports files[] = {
        {DseAllianceOpt::descriptor(),
         {"ExAllianceData.proto", "ExLiteUser.proto", "ExUserWorld.proto", "ExFight.proto", "ExBaseData.proto"}},
        {DseBanUserChat::descriptor(), {"ExBaseData.proto", "ExLiteUser.proto"}},
        {DseExceptionPush::descriptor(), {"ExBaseData.proto"}},
        {DseGetUserInfo::descriptor(), {"ExBaseData.proto", "ExUserWorld.proto", "ExAllianceData.proto"}},
        {DseHelpInfoPush::descriptor(), {"ExMailData.proto"}},
        {DseMailOpt::descriptor(), {"ExMailData.proto", "ExAllianceData.proto", "ExLiteUser.proto"}},
        {DseOLReward::descriptor(), {"ExBaseData.proto"}},
        {DseSynUserData::descriptor(), {"ExBaseData.proto", "ExUserWorld.proto", "ExAllianceData.proto"}},
        {DseWorldPoint::descriptor(), {"ExUserWorld.proto", "ExBaseData.proto"}},
        {DseWorldPush::descriptor(), {"ExUserWorld.proto", "ExBaseData.proto", "ExFight.proto"}},
    };
    for (const auto& file : files) {
        const auto* descriptor = file.message->file();
        std::vector<std::string> imports;
        // dependency() lists only what the file itself imports. What ExFight.proto imports in
        // turn, for example, does not appear in the list of DseAllianceOpt's file.
        for (int i = 0; i < descriptor->dependency_count(); ++i) {
            imports.push_back(descriptor->dependency(i)->name());
        }
        // Vectors compare element by element, so the same names in another order fail too. EXPECT
        // rather than ASSERT lets one run report each file that differs.
        EXPECT_EQ(imports, file.imports) << descriptor->name();
    }
}

} // namespace
