#include "model/CureInfo.h"

#include "controller/city/ForcesController.h"
#include "model/DictRead.h"

cureInfo::cureInfo(const engine::Dictionary* dict)
{
    using namespace dict_read;

    dead = integer(dict, "dead");
    id = text(dict, "id");
    treatNum = 0;
    heal = text(dict, "heal").empty() ? 0 : integer(dict, "heal");
    const std::string finish = text(dict, "finish");
    if (!finish.empty()) {
        ForcesController::getInstance()->setHandleFinishTime(saturatingInt(engine::String::toDouble(finish)));
    }
}
