#pragma once
// The wounded soldiers of one soldier kind in the hospital.

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Dictionary;
}

class cureInfo : public engine::Ref {
public:
    cureInfo() = default;
    /// Fills the record from a hospital dictionary; a "finish" time goes to the troop controller.
    explicit cureInfo(const engine::Dictionary* dict);
    cureInfo(const cureInfo&) = default;
    cureInfo& operator=(const cureInfo&) = default;
    ~cureInfo() override = default;

    /// Wounded soldiers waiting.
    int dead = 0;
    /// Picked for the next healing.
    int treatNum = 0;
    /// Being healed.
    int heal = 0;
    /// The soldier kind's configuration id.
    std::string id;
};
