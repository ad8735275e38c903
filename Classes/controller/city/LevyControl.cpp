/*
 * Creates the shared levy object on first use and asks the tool manager for the cost item's count
 * each time.
 */
#include "controller/city/LevyControl.h"

#include "controller/city/ToolNewManager.h"

LevyControl* LevyControl::getInstance()
{
    // Lives for the whole run.
    if (!instance) {
        instance = new LevyControl();
    }
    return instance;
}

bool LevyControl::haveCostItem() const
{
    return ToolNewManager::getInstance()->getToolInfoByIdHandle(levyCostItemId)->getCNT() > 0;
}
