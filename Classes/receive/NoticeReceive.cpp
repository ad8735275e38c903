#include "receive/NoticeReceive.h"

#include "Ext/RVNotificationObserverManager.h"

#include "DseNotice.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

void NoticeReceive::handleResponse(DseNotice& message, int /*unused*/)
{
    auto* notices = engine::Array::create();
    for (const NoticeOne& notice : message.noticelist()) {
        // A text that does not decode shows as empty; the cycle and the stop time still reach the bar.
        const std::optional<std::string> text = engine::base64::decode(notice.text());
        auto* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(text.value_or(std::string())), "text");
        dict->setObject(engine::Integer::create(notice.cycle()), "cycle");
        dict->setObject(engine::Integer::create(notice.stoptime()), "stopTime");
        notices->addObject(dict);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("CITY_NOTICE_UPDATE", notices);
}
