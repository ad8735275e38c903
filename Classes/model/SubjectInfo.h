// The city's ground: one building slot and one large land tile.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

/// One building slot, from a "position" row.
class subjectInfo : public engine::Ref {
public:
    subjectInfo() = default;
    explicit subjectInfo(const engine::Dictionary* row) { SetDataFromXml(row); }
    subjectInfo(const subjectInfo&) = default;
    subjectInfo& operator=(const subjectInfo&) = default;
    ~subjectInfo() override = default;

    void SetDataFromXml(const engine::Dictionary* row);

    int32_t position = 0;
    int32_t unlock = 0;
    /// 1 locked, 2 unlocked from the start.
    int32_t state = 1;
    int32_t hide = 0;
};

/// One large land tile, from a "city_pos" row.
class BigSubjectInfo : public engine::Ref {
public:
    BigSubjectInfo() = default;
    explicit BigSubjectInfo(const engine::Dictionary* row) { SetDataInfoFromXml(row); }
    BigSubjectInfo(const BigSubjectInfo&) = default;
    BigSubjectInfo& operator=(const BigSubjectInfo&) = default;
    ~BigSubjectInfo() override = default;

    void SetDataInfoFromXml(const engine::Dictionary* row);

    int32_t id = 0;
    int32_t opened = 0;
    int32_t silverCost = 0;
    int32_t woodCost = 0;
    int32_t stoneCost = 0;
    int32_t foodCost = 0;
    int32_t ironCost = 0;
    int32_t level = 0;
    /// The small tiles it covers, separated by ";".
    std::string code;
    /// 1 closed, 2 opened, 16 for "opened" 2.
    int32_t state = 1;
    int32_t number = 0;
};
