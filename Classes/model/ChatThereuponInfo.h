// The players the user blocked in chat, with the list's size limit.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

/// One blocked player.
class thereuponInfo : public engine::Ref {
public:
    std::string name;
    std::string uid;
    int32_t power = 0;
    std::string pic;
    /// Alliance tag.
    std::string abbr;
    int32_t level = 0;
    int32_t picVer = 0;
};

/// The block list (the world state's `chatBlockList`).
struct ChatThereuponInfo {
    /// Empties the list, then adds every dictionary in order; a null array leaves the list empty.
    void analysis(const engine::Array* entries);
    /// Adds one entry at the end unless its uid is already listed; the limit is not checked here.
    void plusToList(const engine::Dictionary* entry);
    /// Removes the first entry of that uid.
    void removeFromList(std::string_view uid);
    bool isThereupon(std::string_view uid) const;
    /// At or above the limit (a limit of 0 is always reached).
    bool isArriveLimit() const;

    /// Set by the block-list step of the login.
    bool loaded = false;
    /// In the order they were added.
    std::vector<SafeObject<thereuponInfo>> entries;
    /// Configuration key "chatShieldMax".
    int32_t limit = 0;
};
