/*
 * Fills one shared object's fields from a data dictionary by walking a table that pairs each key
 * with a member pointer. The two public entry points share one loop and differ in what a missing
 * key does: one overwrites the field, the other leaves it alone. A null dictionary changes nothing
 * in either case.
 */
#include "controller/social/SocialNewManager.h"

#include "model/DictRead.h"

#include <array>
#include <variant>

namespace {

using Field = std::variant<int32_t SocialNewManager::*, double SocialNewManager::*>;

struct Key {
    const char* key = nullptr;
    Field field;
    /// Read as a real number rather than as whole seconds or a count.
    bool real = false;
};

// A field is filled only if it has a row here. Its member type picks the branch in read, so a
// further int32_t or double field needs a row and no new code there.
const std::array kKeys = {
    Key{"id", &SocialNewManager::collectId},
    Key{"mineTime", &SocialNewManager::mineTime},
    Key{"miner", &SocialNewManager::miners},
    Key{"xml_miner", &SocialNewManager::configuredMiners},
    Key{"level", &SocialNewManager::level},
    Key{"exp", &SocialNewManager::experience},
    Key{"goldReward", &SocialNewManager::goldReward},
    Key{"helpTime", &SocialNewManager::helpTime},
    Key{"xml_weektime", &SocialNewManager::configuredWeekTime, true},
    Key{"xml_exp", &SocialNewManager::configuredExperience},
    Key{"xml_gold", &SocialNewManager::configuredGold},
};

} // namespace

SocialNewManager* SocialNewManager::getInstance()
{
    // Built on the first call and kept until the program ends; callers must not delete it.
    static SocialNewManager instance;
    return &instance;
}

void SocialNewManager::parse(const engine::Dictionary* data)
{
    read(data, false);
}

void SocialNewManager::parseSocialCollect(const engine::Dictionary* data)
{
    read(data, true);
}

void SocialNewManager::read(const engine::Dictionary* data, bool onlyPresent)
{
    if (!data) {
        return;
    }
    for (const Key& entry : kKeys) {
        if (onlyPresent && !dict_read::has(data, entry.key)) {
            continue;
        }
        const int32_t whole = dict_read::integer(data, entry.key);
        if (const auto* count = std::get_if<int32_t SocialNewManager::*>(&entry.field)) {
            this->*(*count) = whole;
        } else {
            this->*std::get<double SocialNewManager::*>(entry.field) =
                entry.real ? dict_read::number(data, entry.key) : static_cast<double>(whole);
        }
    }
}
