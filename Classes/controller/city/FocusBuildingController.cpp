#include "controller/city/FocusBuildingController.h"
#include "scene/cropscene/MainCityScene.h"

#include "controller/city/FunctionBuildingController.h"

#include <algorithm>
#include <array>
#include <deque>

namespace {

constexpr std::array<int32_t, 9> kFocusBuildingTypes = {402000, 403000, 407000, 412000, 423000,
                                                        424000, 425000, 426000, 427000};

/// Every type that asked for the focus, in the order of asking; the one that holds it is at the front.
std::deque<int32_t> focusWaitList;
int32_t focusedBuilding = 0;
bool focusHeld = false;

} // namespace

void FocusBuildingController::init()
{
    focusWaitList.clear();
    focusedBuilding = 0;
    focusHeld = false;
}

bool FocusBuildingController::isFocusBuilding(int32_t type)
{
    return std::find(kFocusBuildingTypes.begin(), kFocusBuildingTypes.end(), type) != kFocusBuildingTypes.end();
}

bool FocusBuildingController::canFocusOn(int32_t type)
{
    focusWaitList.push_back(type);
    if (focusHeld) {
        return false;
    }
    focusedBuilding = type;
    focusHeld = true;
    return true;
}

void FocusBuildingController::focusOff(int32_t type)
{
    if (!focusHeld || type != focusedBuilding) {
        return;
    }
    focusHeld = false;
    focusedBuilding = 0;
    // The holder's own entry leaves the line: a building offered below asks again from the back of the line.
    if (const auto held = std::find(focusWaitList.begin(), focusWaitList.end(), type); held != focusWaitList.end()) {
        focusWaitList.erase(held);
    }
    if (focusWaitList.empty()) {
        return;
    }
    // Offered to the city scene while it is the current scene. Its building reset asks for the focus again and so
    // lines the type up once more: the offered entry leaves the line as it is offered, or the same building would be
    // offered on every release.
    const int32_t waiting = focusWaitList.front();
    focusWaitList.pop_front();
    const int32_t building = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(waiting);
    if (MainCityScene* city = MainCityScene::current()) {
        city->doResetBuild(building);
    }
}

const std::deque<int32_t>& FocusBuildingController::getFocusQueue()
{
    return focusWaitList;
}
