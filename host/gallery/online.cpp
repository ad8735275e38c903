// The online services' messages: the account link's refusals and the gift limit, shown through the calls that
// show them in play.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/online/BindManager.h"
#include "controller/online/LuaManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"

#include <functional>

namespace host {
namespace {

std::function<bool(Driver&, std::string*)> shows(std::function<void()> open)
{
    return [open = std::move(open)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why))
            return false;
        open();
        if (driver.waitFor("YesNoPanel/m_btnOk", 1))
            return true;
        if (why)
            *why = "the panel is not shown";
        return false;
    };
}

RV_GALLERY_ENTRY({
    .name = "online/UnlinkAnotherAccount",
    .className = "YesNoPanel",
    .show = shows([] {
        // The player signed in with another social account than the linked one, to unlink it.
        BindManager* binding = BindManager::getInstance();
        engine::UserDefault::getInstance().setStringForKey(BindManager::kKeyGooglePlayId, "linked-account");
        binding->callJniForSDK(BindManager::kActionUnbind, std::string(BindManager::kGooglePlay));
        binding->FaceBookSDKCallBack("1", "", "token", "another-account", "Ana");
    }),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "online/GiftAlreadySent",
    .className = "YesNoPanel",
    .show = shows([] {
        engine::RefPtr<engine::Dictionary> gift(engine::Dictionary::create());
        gift->setObject(engine::String::create("offer-gallery"), "exchangeId");
        gift->setObject(engine::String::create("friend-gallery"), "receiverId");
        engine::RefPtr<engine::Array> gifts(engine::Array::create({gift.get()}));
        LuaManager* manager = LuaManager::getInstance();
        manager->initExchangeGiftInfo(gifts.get());
        manager->canSendExchange("offer-gallery", "friend-gallery", "Brannoc", 3, true);
    }),
    .close = leaveRootScene,
});

} // namespace
} // namespace host
