#pragma once
// The state of the player's collect site, the city's mine: level and experience, miners, the last mining and the
// last help, and the values the configuration gives for it.

#include <cstdint>

namespace engine {
class Dictionary;
}

class SocialNewManager {
public:
    virtual ~SocialNewManager() = default;
    static SocialNewManager* getInstance();

    /// Sets every field from the "mine" block of the login data; a missing key gives 0.
    void parse(const engine::Dictionary* data);
    /// The same fields, each changed only when its key is present.
    void parseSocialCollect(const engine::Dictionary* data);

    int32_t collectId = 0;
    /// Whole seconds.
    double mineTime = 0;
    int32_t miners = 0;
    int32_t configuredMiners = 0;
    int32_t level = 0;
    int32_t experience = 0;
    int32_t goldReward = 0;
    /// Whole seconds.
    double helpTime = 0;
    double configuredWeekTime = 0;
    int32_t configuredExperience = 0;
    int32_t configuredGold = 0;

private:
    SocialNewManager() = default;
    void read(const engine::Dictionary* data, bool onlyPresent);
};
