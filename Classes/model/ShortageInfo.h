// The city's resource amounts, one push-notification setting and one entry of the server list.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

/// The city's resource amounts and storage limits (the world state's `resources`).
struct ShortageInfo {
    /// Posts "city_resources_update" always; amounts whose key is missing or empty keep their values.
    void setShortageData(const engine::Dictionary* resources);

    // Storage limits: nothing raises them above 0 yet, so readers compare every amount with 0.
    int32_t foodLimit = 0;
    int32_t woodLimit = 0;
    int32_t ironLimit = 0;
    int32_t silverLimit = 0;

    int32_t wood = 0;
    /// The reward code calls it "stone".
    int32_t silver = 0;
    int32_t iron = 0;
    int32_t food = 0;
    /// The reward code calls it "money".
    int32_t steel = 0;
    int32_t chips = 0;
    int32_t diamonds = 0;
};

/// One push-notification setting: a kind of notification, on or off, with or without sound.
class PushSetDataInfo : public engine::Ref, public engine::Creatable<PushSetDataInfo> {
public:
    virtual bool init() { return true; }
    /// Missing keys read as 0.
    void analysis(const engine::Dictionary* setting);

    /// 0 is off, any other value on.
    int32_t status = 0;
    /// The kind of notification.
    int32_t type = 0;
    /// The sound switch.
    int32_t audio = 0;
};

/// One game server the account can play on, with the account's role there.
struct ServerDataInfo {
    ServerDataInfo() = default;
    explicit ServerDataInfo(const engine::Dictionary* server);

    int32_t id = -1;
    std::string name;
    bool recommended = false;
    bool isNew = false;
    std::string zone;
    std::string address;
    int32_t port = -1;
    std::string platformId;
    std::string nickName;
    int32_t level = -1;
    std::string gameUid;
};
