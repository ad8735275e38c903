#include "controller/city/ForcesController.h"

ForcesController* ForcesController::getInstance()
{
    static ForcesController instance;
    return &instance;
}
