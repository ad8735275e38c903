// World positions written into chat as a pair of numbers ("512,1024"): the first pair of a line that lies on the
// map becomes a link to that place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What a chat line becomes when it names a position.
struct ChatPointLink {
    /// The position index of the pair; 0 when a number is 0, and then the link does nothing.
    int32_t pointId = 0;
    /// The line, its markup escaped, with its first pair wrapped in link markup.
    std::string text;
};

/// The text with every "[" followed by an invisible word joiner, so that no tag a player types is taken as markup.
std::string escapeChatMarkup(std::string_view text);

/// The link of the line's first pair of one to four digits with a short separator, or nothing when the line has
/// no pair or its first pair lies beyond the map.
std::optional<ChatPointLink> findChatPointLink(const std::string& text);
