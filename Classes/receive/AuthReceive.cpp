#include "receive/AuthReceive.h"

#include "controller/main/MainManagerController.h"
#include "controller/online/BindManager.h"
#include "controller/regional/RegionalController.h"
#include "engine/actions/ActionInstant.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "DceVersion.pb.h"
#include "DseAuthState.pb.h"
#include "MessageTable.h"

#include "engine/base/Base64.h"

namespace {
/// Loading-log steps of the authentication result.
constexpr int kLoadingStepPassed = 4;
constexpr int kLoadingStepRefused = 31;
/// `DceVersion.type` of the login check.
constexpr int kVersionCheckLogin = 1;
} // namespace

std::string AuthReceive::refusalText(const DseAuthState& message)
{
    RegionalController* texts = RegionalController::shared();
    switch (message.type()) {
    case kRefused:
        return texts->getLangForKey("E100021");
    case kBanned: {
        const std::optional<std::string> reason = engine::base64::decode(message.reason());
        if (reason && !reason->empty()) {
            return *reason;
        }
        if (message.leftmin() < kOpenEndedBanMinutes) {
            return texts->getLangForKey1("E100027", std::to_string(message.leftmin()));
        }
        return texts->getLangForKey("E100028");
    }
    default:
        return {};
    }
}

void AuthReceive::handleResponse(DseAuthState& message, int /*index*/)
{
    NetManager* connection = NetManager::getInstance();
    if (message.pass()) {
        BindManager::getInstance()->callWebForLoadingLog(kLoadingStepPassed);
        DceVersion version;
        version.set_type(kVersionCheckLogin);
        version.set_cltversion(WorldData::shared()->clientVersion);
        connection->SendMessage(kMessageId<DceVersion>, version, true);
        return;
    }
    BindManager::getInstance()->callWebForLoadingLog(kLoadingStepRefused);
    const std::string text = refusalText(message);
    if (text.empty()) {
        return;
    }
    // A refused or banned player is not let in by trying again, so the connection is closed for good. Left open, it
    // would be tried again behind the panel when the server ends the link or the reply time-out runs out, and once
    // the tries failed the lost-connection logout would close every window, this panel with it: the player would
    // never read why he is turned away.
    connection->CloseConnect();
    YesNoPanel::showPanelVariableTitle(
        text, engine::CallFunc::create([] { MainManagerController::getInstance()->quitGame(nullptr); }),
        RegionalController::shared()->getLangForKey("E100015"), true, 0);
}
