// One alliance research: its "alliancescience" row with the alliance's state and the donation tiers.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

class UnionScienceInfo : public engine::Ref {
public:
    UnionScienceInfo() = default;
    explicit UnionScienceInfo(const engine::Dictionary* row);
    UnionScienceInfo(const UnionScienceInfo&) = default;
    UnionScienceInfo& operator=(const UnionScienceInfo&) = default;
    ~UnionScienceInfo() override = default;

    /// The tiers always; the research state too unless only the donation changed.
    void SetDataFromServer(const engine::Dictionary* server, bool donationOnly);
    /// A pushed update; moves the alliance research bonus by the change of the effect value.
    void refreshPushInfo(const engine::Dictionary* push);

    int32_t id = -1;
    std::string name;
    std::string name2;
    std::string description;
    std::string description2;
    std::string icon;
    int32_t floor = 0;
    int32_t star = 0;
    int32_t donatePrice = 0;
    int32_t points = 0;
    int32_t level = 0;
    int32_t maxLevel = 1;
    int32_t currentProgress = 0;
    int32_t neededProgress = 0;
    int32_t startTime = 0;
    int32_t finishTime = 0;
    /// Effect ids separated by ";".
    std::string para1;
    /// The current effect value as decimal text.
    std::string para2;
    std::string nextPara2;
    int32_t highRes = 0;
    int32_t highNum = 0;
    int32_t highContribute = 0;
    int32_t highProgress = 0;
    int32_t midRes = 0;
    int32_t midNum = 0;
    int32_t midContribute = 0;
    int32_t midProgress = 0;
    int32_t lowRes = 0;
    int32_t lowNum = 0;
    int32_t lowContribute = 0;
    int32_t lowProgress = 0;
    int32_t midAvailable = 0;
    int32_t highAvailable = 0;
    int32_t hide = 0;
};
