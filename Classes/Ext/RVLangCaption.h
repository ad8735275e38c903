// The text of a language key as a caption of its own.
#pragma once

#include "Ext/RVLangText.h"

#include <string>

/// Some texts open with a space so that they can follow a number directly ("+10" and " City defence"); as a caption
/// of their own that space would only indent them.
inline std::string langCaption(const std::string& key)
{
    std::string text = langText(key);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}
