/*
 * Decides from the stored operation list and the world time whether an event is running. An event
 * can be addressed by its position or by its type, which is first turned into a position. The list
 * in operations is only read here, so the answers are as current as the last list put there.
 */
#include "controller/event/ActivityController.h"

#include "Ext/RVUsualMeths.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceOperation.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"

#include <cstdlib>

ActivityController* ActivityController::getInstance()
{
    static ActivityController instance;
    return &instance;
}

void ActivityController::getActOperation()
{
    NetManager::getInstance()->SendMessage(kMessageId<DceOperation>, DceOperation(), true);
}

bool ActivityController::isActValid(int index) const
{
    if (index < 0 || index >= operations.itemlist_size()) {
        return false;
    }
    const ExOperItem& item = operations.itemlist(index);
    const int32_t now = WorldData::shared()->getWorldTime();
    // Both ends belong to the event: it still runs in the second that equals its end time.
    if (now < item.starttime() || item.endtime() < now) {
        return false;
    }
    const int day = RVUsualMeths::timeStampToServerLocalDayOfWeek(now);
    constexpr int kEveryDay = -1;
    // The sign is a list of weekdays separated by semicolons, and one match is enough: "1;3" is
    // valid on days 1 and 3. A piece that is empty or -1 stands for every day.
    for (const auto& part : *RVUsualMeths::split(item.sign(), ";")) {
        const auto* text = dynamic_cast<const engine::String*>(part.get());
        const std::string piece = text ? text->getCString() : std::string();
        const int value = std::atoi(piece.c_str());
        if (piece.empty() || value == kEveryDay || value == day) {
            return true;
        }
    }
    return false;
}

// Only the first event of the type is judged; an unknown type gives false.
bool ActivityController::isActValidByActID(int type) const
{
    const int index = getDataIndexByID(type);
    return index >= 0 && isActValid(index);
}

int ActivityController::getDataIndexByID(int type) const
{
    for (int i = 0; i < operations.itemlist_size(); ++i) {
        if (operations.itemlist(i).type() == type) {
            return i;
        }
    }
    return -1;
}
