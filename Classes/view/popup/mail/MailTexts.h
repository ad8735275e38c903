// Mail titles and summaries may hold a language key or a text of their own: a key shows its text, any other text
// shows as it stands.
#pragma once

#include "Ext/RVIORIReader.h"
#include "controller/regional/RegionalController.h"

#include <string>

namespace mail_texts {

inline bool isLanguageKey(const std::string& text)
{
    const RegionalController* texts = RegionalController::shared();
    const RVIORIReader* current = texts->TextINIManager();
    const RVIORIReader* fallback = texts->defaultTextINIManager();
    return (current && current->entries().contains(text)) || (fallback && fallback->entries().contains(text));
}

inline std::string textOf(const std::string& text)
{
    return isLanguageKey(text) ? RegionalController::shared()->getLangForKey(text) : text;
}

} // namespace mail_texts
