// The player's text of a language key, in one call.
#pragma once

#include "controller/regional/RegionalController.h"

#include <string>
#include <string_view>

inline std::string langText(std::string_view key)
{
    return RegionalController::shared()->getLangForKey(std::string(key));
}

/// The text of a key with its one value put in.
inline std::string langText(std::string_view key, const std::string& value)
{
    return RegionalController::shared()->getLangForKey1(std::string(key), value);
}

/// The text of a key with its one number put in.
inline std::string langText(std::string_view key, int value)
{
    return langText(key, std::to_string(value));
}

/// The text of a key, or nothing for no key: a row that names no text is no missing text.
inline std::string langTextOrEmpty(std::string_view key)
{
    return key.empty() ? std::string() : langText(key);
}
