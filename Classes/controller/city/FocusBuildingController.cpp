#include "controller/city/FocusBuildingController.h"
#include "scene/cropscene/MainCityScene.h"

#include <algorithm>
#include <array>
#include <deque>

namespace {

constexpr std::array<int32_t, 9> kFocusBuildingTypes = {402000, 403000, 407000, 412000, 423000,
                                                        424000, 425000, 426000, 427000};

/// Every type that asked for the focus, in the order of asking; each release takes the front entry out.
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
    // Type 0 matches the free focus too: releasing it while nobody holds it would take the front of the line, which
    // is then a building still waiting, not the holder, and that building would never be handed the focus.
    if (!focusHeld || type != focusedBuilding) {
        return;
    }
    focusHeld = false;
    focusedBuilding = 0;
    if (focusWaitList.empty()) {
        return;
    }
    focusWaitList.pop_front();
    if (focusWaitList.empty()) {
        return;
    }
    if (MainCityScene* city = MainCityScene::current()) {
        city->scheduleFocusHandOn();
    }
}

bool FocusBuildingController::isFocusHeld()
{
    return focusHeld;
}

const std::deque<int32_t>& FocusBuildingController::getFocusQueue()
{
    return focusWaitList;
}
