// One troop kind the player can own: a soldier kind or a trap kind at its level, with its counts.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

/// A "soldier" row (type below 101: soldiers, above 100: traps) joined with the server's counts.
class troopsInfo : public engine::Ref {
public:
    troopsInfo() = default;
    /// From a "soldier" row or a server entry.
    explicit troopsInfo(const engine::Dictionary* row);
    troopsInfo(const troopsInfo&) = default;
    troopsInfo& operator=(const troopsInfo&) = default;
    ~troopsInfo() override = default;

    /// A non-empty "finish" sets the training end time and the count in training.
    void setsOverTime(const engine::Dictionary* dict);
    /// Replaces the members whose keys the dictionary holds.
    void setTroopsInfo(const engine::Dictionary* update);
    /// Ends (0) or moves the training; a non-quiet end moves the trained count into the idle count and shows a hint.
    void setEndTime(double endTime, bool quiet);

    /// The id as a number, written back in decimal.
    std::string getTrueItemId() const;
    std::string getsName() const;
    std::string getsIcon() const;
    std::string getsBodyIcon() const;
    std::string getsHeadIcon() const;
    std::string getsNameCharacter() const;
    std::string getsDesc() const;
    /// The "featureicon" entry at the index, or the empty text.
    std::string getsAttrIcon(int index) const;
    /// Appends the two parts of the "featuredescription" group at the index, or two empty texts.
    void getsAttrDesc(int index, std::vector<std::string>& out) const;

    int32_t range = 0;
    /// The kind's configuration id.
    std::string id;
    int32_t healSilver = 0;
    int32_t resourcesRatio = 0;
    int32_t timeRatio = 0;
    /// Training time per unit.
    int32_t time = 0;
    /// Idle count.
    int32_t freeCount = 0;
    float consume = 0;
    int32_t defen = 0;
    int32_t move = 0;
    int32_t attack = 0;
    int32_t defence = 0;
    int32_t pve = 0;
    int32_t woodCost = 0;
    int32_t foodCost = 0;
    int32_t silverCost = 0;
    int32_t ironCost = 0;
    /// Read from "copper" by the constructor and from "stone" by updates.
    int32_t stoneCost = 0;
    int32_t level = 0;
    /// The id's number modulo 100; not recomputed by updates.
    int32_t idLevel = 0;
    int32_t load = 0;
    float power = 1.0f;
    int32_t speed = 0;
    /// Whole seconds of world time.
    int32_t trainEndTime = 0;
    /// Count in training.
    int32_t trainCount = 0;
    /// False for trap kinds.
    bool isSoldier = false;
    /// Marching count.
    int32_t marchCount = 0;
    int32_t hp = 0;
    /// Set by the troop controller from a training building; kept across refreshes.
    int32_t unlockLevel = 0;
};
