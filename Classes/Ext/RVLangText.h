// The player's text of a language key, in one call.
#pragma once

#include "controller/regional/RegionalController.h"

#include <string>

inline std::string langText(const std::string& key)
{
    return RegionalController::shared()->getLangForKey(key);
}
