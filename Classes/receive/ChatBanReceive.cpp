/*
 * Applies a successful block or unblock to the shared chat block list and shows a tip that names
 * the player. A reply with a nonzero result, or of another type, changes nothing and shows
 * nothing.
 */
#include "receive/ChatBanReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "DseBanUserChat.pb.h"

#include <climits>

namespace {

constexpr const char* kHintIcon = "quest_icon_1.png";
constexpr float kHintTime = 7.0F;
constexpr float kHintDelay = 0.0F;
constexpr int kHintType = INT_MAX;

void hint(const std::string& title, const std::string& text)
{
    RVUsualMeths::flyTip(kHintIcon, title, text, kHintTime, kHintDelay, false, kHintType);
}

} // namespace

void ChatBanReceive::handleResponse(DseBanUserChat& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    const ExLiteUser& user = message.user();
    RegionalController* texts = RegionalController::shared();
    ChatThereuponInfo& blocked = WorldData::shared()->chatBlockList;
    switch (message.type()) {
    case kBlocked: {
        // Held by this pointer until the case ends, because the tip below still reads the name
        // from the entry after it has gone to the list.
        engine::RefPtr<engine::Dictionary> entry(engine::Dictionary::create());
        entry->setObject(engine::String::create(user.userid()), "uid");
        entry->setObject(engine::String::create(user.nickname()), "name");
        entry->setObject(engine::String::create(std::to_string(user.power())), "power");
        entry->setObject(engine::String::create(RVUsualMeths::getPicByIndex(user.pic(), false)), "pic");
        blocked.plusToList(entry.get());
        hint(texts->getLangForKey("100108"), texts->getLangForKey1("100113", dict_read::text(entry.get(), "name")));
        break;
    }
    case kUnblocked:
        hint(texts->getLangForKey("110701"), texts->getLangForKey1("100114", user.nickname()));
        blocked.removeFromList(user.userid());
        // Posted after the removal, so that a panel rebuilding itself on this notice no longer
        // finds the player; the blocking case posts no notice of its own.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("refreshShieldPanel");
        break;
    default:
        break;
    }
}
