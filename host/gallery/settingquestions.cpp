// Questions to the game masters on the veteran's game: the empty form as the page opens, and the list tab with a
// few dialogs as the support mail's reply brings them: an answer not yet seen, a long one answered and a long one
// waiting.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/setting/MissionReWindow.h"

#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>

namespace host {
namespace {

constexpr double kReplySeconds = 5;
constexpr const char* kAnswer = "Thank you for writing. A steward of the realm has looked into your question and set "
                                "things right; send word again if anything is still amiss.";

void openQuestions()
{
    PopupWindowManager::getInstance()->addPopupInView(MissionReWindow::create(), true, false, false);
}

engine::Dictionary* dialog(const char* id, const char* state, int64_t time, const char* title, const char* question,
                           const char* answer)
{
    auto* record = engine::Dictionary::create();
    const auto put = [record](const char* key, const std::string& value) {
        record->setObject(engine::String::create(value), key);
    };
    put("id", id);
    put("state", state);
    put("new", std::string(state) == "1" ? "1" : "0");
    put("title", title);
    put("question", question);
    put("time", std::to_string(time));
    if (*answer) {
        put("answer", answer);
    }
    return record;
}

/// The list tab as the support mail's reply fills it: an answer not yet seen, a long question answered at length and
/// a long one still waiting.
bool showDialogs(Driver& driver, std::string* why)
{
    if (!opensInPageFrame(openQuestions, "MissionReWindow/m_unionBtn")(driver, why)) {
        return false;
    }
    // The page slides in first.
    driver.wait(1);
    // The sandbox holds its answers until the entry closes: its own list, empty for the gallery's player, would
    // replace the one played here.
    if (sandbox::Server* server = driver.server()) {
        server->stall();
    }
    if (!driver.tap("MissionReWindow/m_unionBtn", why)) {
        return false;
    }
    const int64_t now = WorldData::shared()->getWorldTime();
    auto* dialogs = engine::Array::create();
    dialogs->addObject(dialog("1", "1", now - 7200, "Lost my iron",
                              "The iron from my last gathering march never reached the city.", kAnswer));
    dialogs->addObject(
        dialog("2", "2", now - 3600, "Alliance gift",
               "Our alliance opened a chest yesterday evening, but the gift never showed in my backpack, "
               "although every other member of the alliance got theirs. I have restarted the game twice "
               "since then and signed in on another device as well.",
               "Thank you for your patience, my lord. The chest's gift was held back by a fault on our "
               "side; it is in your backpack now, together with a small token of our regret for the "
               "wait. Should anything else go astray, write to us again."));
    dialogs->addObject(dialog("3", "0", now, "Renaming",
                              "Can I change my name a second time? I took the first name in a hurry on my first "
                              "day, and now my alliance knows me by another; the renaming scroll in the store "
                              "says it can be used once only.",
                              ""));
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(MissionReWindow::kListNotice,
                                                                                         dialogs);
    if (!driver.waitFor("MissionReviewCell", kReplySeconds)) {
        if (why) {
            *why = "the dialogs are not listed";
        }
        return false;
    }
    // The rows are made as they come into view, on the next frames.
    driver.wait(1);
    return true;
}

/// What waited is answered while the page is still up, and goes with it.
void closeDialogs(Driver& driver)
{
    if (sandbox::Server* server = driver.server()) {
        server->resume();
        driver.frame();
    }
    leavePageFrame(driver);
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "setting/MissionReWindow",
    .className = "MissionReWindow",
    .show = opensInPageFrame(openQuestions, "MissionReWindow/m_sendBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/MissionReWindowDialogs",
    .className = "MissionReWindow",
    .show = showDialogs,
    .close = closeDialogs,
});

} // namespace host
