/*
 * Measures how long a press lasts in world-time seconds and opens the recharge award window when
 * the length falls in the accepted range. The begin call stores the start in the shared d_time,
 * and the end call turns it into a duration for delayClickDo. All three do nothing while isOpen is
 * false.
 */
#include "controller/main/ClickDebugController.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/activity/AwardForRechargeWindow.h"

namespace {
/// Presses shorter than this are taps.
constexpr int kShortPress = 1;
/// The window opens for presses strictly between these.
constexpr int kLongPressLow = 1;
constexpr int kLongPressHigh = 5;
} // namespace

void ClickDebugController::delayClickTestBegin()
{
    if (!isOpen) {
        return;
    }
    d_time = WorldData::shared()->getWorldTime();
}

void ClickDebugController::delayClickTestEnd()
{
    if (!isOpen) {
        return;
    }
    const int now = WorldData::shared()->getWorldTime();
    // A press from 100 to 103 gives 3, which lies between 1 and 5 and opens the window; 1 and 5
    // themselves do not.
    const int elapsed = now - d_time;
    d_time = now;
    delayClickDo(elapsed);
}

void ClickDebugController::delayClickDo(int seconds)
{
    if (!isOpen || PopupWindowManager::getInstance()->getCurrentPopupView()) {
        return;
    }
    if (among(seconds, 0, kShortPress)) {
        return;
    }
    if (among(seconds, kLongPressLow, kLongPressHigh)) {
        AwardForRechargeWindow::createAndShow();
    }
}
