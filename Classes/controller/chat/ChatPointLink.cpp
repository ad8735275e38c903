#include "controller/chat/ChatPointLink.h"

#include "controller/world/WorldNewManager.h"

#include "engine/base/Geometry.h"
#include "engine/base/String.h"

#include <regex>

namespace {

// The patterns work on the bytes of the UTF-8 text: a separator is one or two non-digit bytes, or one of the two
// three-byte full-width marks, the ideographic full stop and the full-width comma.
const std::regex CHAT_POSITION_PATTERN(R"(\d{1,4}(\D{1,2}|。|，)\d{1,4})", std::regex::ECMAScript);
const std::regex CHAT_NUMBER_PATTERN(R"(\d{1,4})", std::regex::ECMAScript);

constexpr const char* kLinkOpen = "[color=ff7AE4FF][link bg=00000000 bg_click=00000000][u]";
constexpr const char* kLinkClose = "[/u][/link][/color]";

/// U+2060: it keeps a typed "[" from opening a tag and shows nothing.
constexpr std::string_view kWordJoiner = "\u2060";

} // namespace

std::string escapeChatMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '[') {
            out += kWordJoiner;
        }
    }
    return out;
}

std::optional<ChatPointLink> findChatPointLink(const std::string& text)
{
    std::smatch pair;
    if (!std::regex_search(text, pair, CHAT_POSITION_PATTERN)) {
        return std::nullopt;
    }
    const std::string matched = pair.str();
    std::smatch first;
    if (!std::regex_search(matched, first, CHAT_NUMBER_PATTERN)) {
        return std::nullopt;
    }
    const std::string rest = first.suffix().str();
    std::smatch second;
    if (!std::regex_search(rest, second, CHAT_NUMBER_PATTERN)) {
        return std::nullopt;
    }
    // At most four digits each, so both fit.
    const auto x = static_cast<int32_t>(engine::String::toLong(first.str()));
    const auto y = static_cast<int32_t>(engine::String::toLong(second.str()));
    if (!(x < static_cast<int32_t>(WorldNewManager::kMapWidth) &&
          y < static_cast<int32_t>(WorldNewManager::kMapHeight))) {
        return std::nullopt;
    }
    ChatPointLink link;
    link.pointId = static_cast<int32_t>(
        WorldNewManager::getCityIndexByCityPos(engine::Vec2(static_cast<float>(x), static_cast<float>(y))));
    link.text = escapeChatMarkup(pair.prefix().str()) + kLinkOpen + escapeChatMarkup(matched) + kLinkClose +
                escapeChatMarkup(pair.suffix().str());
    return link;
}
