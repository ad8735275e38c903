// One office of the kingdom government: its "appoint" row and, once known, its holder.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

class OfficeDataInfo : public engine::Ref, public engine::Creatable<OfficeDataInfo> {
public:
    /// Offices above this id are servants.
    static constexpr int32_t kLastOfficialId = 1808;

    virtual bool init() { return true; }
    /// Fills the definition from an "appoint" row; the welfare lists are appended to, not replaced.
    void analysis(const engine::Dictionary* row);
    /// The holder's portrait file name.
    std::string getsPlayIcon() const;

    int32_t id = 0;
    std::string name;
    /// Seconds, as text.
    std::string cooldown;
    std::vector<std::string> welfareTexts;
    std::vector<std::string> welfareAmounts;
    std::string icon;
    std::string holderUid;
    std::string holderName;
    std::string holderPic;
    std::string holderAllianceName;
    /// The holder's alliance tag.
    std::string abbr;
    /// The kingdom name, kept on the king's record.
    std::string kingdomName;
    int32_t picVer = 0;
    bool nameChangeFlag = false;
    bool chBannerFlag = false;
    /// World time.
    double appointTime = 0;
    bool isServant = false;
    /// The kingdom banner, kept on the king's record.
    int32_t flagId = 0;
};
