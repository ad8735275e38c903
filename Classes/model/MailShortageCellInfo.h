#pragma once
// The resource gathering and resource help report groups of the mailbox with their entries.

#include "model/MailDataInfo.h"

#include <string>

/// One gathering report.
class MailShortageInfo : public engine::Creatable<MailShortageInfo, engine::Node> {
public:
    static constexpr int kKindGathering = 5;
    static constexpr int kKindLoadMore = 3;

    MailShortageInfo() = default;
    ~MailShortageInfo() override = default;

    void analysis(const engine::Dictionary* dict);

    std::string uid;
    int type = kKindGathering;
    int createTime = 0;
    /// What was gathered: dictionaries with "type", "value", "t", "v" and "name".
    SafeObject<engine::Array> reward;
    SafeObject<engine::Array> drop;
    /// The mine's position.
    int pointId = 0;
    /// The mine's level.
    int level = 0;
};

/// One alliance resource help report.
class MailShortageHelpInfo : public engine::Creatable<MailShortageHelpInfo, engine::Node> {
public:
    static constexpr int kKindHelp = 21;
    static constexpr int kKindLoadMore = 3;

    MailShortageHelpInfo() = default;
    ~MailShortageHelpInfo() override = default;

    void analysis(const engine::Dictionary* dict);

    std::string uid;
    int type = kKindHelp;
    int createTime = 0;
    /// The "reward" dictionaries whose "value" is 0 or more.
    SafeObject<engine::Array> resources;
    int pointId = 0;
    int level = 0;
    std::string alliance;
    std::string fromName;
    std::string pic;
    std::string traderAlliance;
};

/// All gathering reports shown as one mail.
class MailShortageCellInfo : public engine::Creatable<MailShortageCellInfo, MailDataInfo> {
public:
    MailShortageCellInfo() = default;
    ~MailShortageCellInfo() override;

    /// Makes the empty entries array.
    bool init();
    void analysis(const engine::Dictionary* dict);

    /// `MailShortageInfo` entries.
    SafeObject<engine::Array> collectList;
    int totalCount = 0;
    int firstRewardType = 0;
    int firstRewardValue = 0;
    bool showFirstReward = false;
    std::string firstRewardName;
};

/// All alliance resource help reports shown as one mail.
class MailShortageHelpCellInfo : public engine::Creatable<MailShortageHelpCellInfo, MailDataInfo> {
public:
    MailShortageHelpCellInfo() = default;
    ~MailShortageHelpCellInfo() override;

    void analysis(const engine::Dictionary* dict);

    /// `MailShortageHelpInfo` entries.
    SafeObject<engine::Array> collectList;
    int totalCount = 0;
};
