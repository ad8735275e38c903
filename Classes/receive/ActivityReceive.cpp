/*
 * Stores the operation list and the weekly sign-in state in ActivityController, then notifies the
 * observers. Both handlers copy the message into the controller before posting, so observers can
 * read the new state from there.
 */
#include "receive/ActivityReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/ActivityController.h"
#include "controller/regional/RegionalController.h"

#include "DseOperation.pb.h"
#include "DseWeekSign.pb.h"

#include <climits>
#include <fmt/printf.h>

namespace {

void hint(const std::string& text)
{
    constexpr float kShown = 7.0F;
    RVUsualMeths::flyTip("", "", text, kShown, 0.0F, false, INT_MAX);
}

} // namespace

void ActivityReceive::handleResponseActivity(DseOperation& message)
{
    ActivityController* controller = ActivityController::getInstance();
    controller->loaded = true;
    controller->operations.CopyFrom(message);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msgActivityBack");
}

void ActivityReceive::handleResponseSign(DseWeekSign& message)
{
    constexpr int kClaim = 1;
    // A non-zero result wins over the type, so a refused claim shows the error text with its code,
    // such as 7 after the colon, and never the success text.
    if (message.ret() != 0) {
        hint(fmt::sprintf("%s: %d", RegionalController::shared()->getLangForKey("230565"), message.ret()));
    } else if (message.type() == kClaim) {
        hint(RegionalController::shared()->getLangForKey("160025"));
    }
    // Runs for a refused reply too, so the stored sign-in state is replaced whatever the result.
    ActivityController::getInstance()->weekSign.CopyFrom(message);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msgActSignBack");
}
