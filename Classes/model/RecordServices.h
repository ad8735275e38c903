// The services of the common helpers that the record implementations use: tables and the notification bus.
#pragma once

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"

#include <string>
#include <string_view>

namespace record_services {

/// A configuration table by name, or null.
inline engine::Dictionary* table(std::string_view name)
{
    return RegionalController::shared()->DBXMLManager()->getGroupDictByKey(name);
}

/// A row of any table by id; an empty dictionary when no row has it.
inline engine::Dictionary* row(std::string_view id)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(id);
}

inline void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

} // namespace record_services
