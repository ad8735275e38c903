// The battle report part of the mail record.
#include "model/MailDataInfo.h"

#include "controller/event/RewardNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/NormalDataInfo.h"

namespace {

/// The object under the key when it has the wanted kind, else none.
template <class T>
T* objectOfKind(const engine::Dictionary* dict, std::string_view key)
{
    return dict->objectAs<T>(key);
}

/// Holds the key's object when the key is present; an object of the wrong kind is held as none.
template <class T>
void holdWhenPresent(SafeObject<T>& holder, const engine::Dictionary* dict, std::string_view key)
{
    if (dict_read::has(dict, key)) {
        holder = objectOfKind<T>(dict, key);
    }
}

/// A new list of one general per dictionary of the source list; a missing source gives an empty list.
engine::Array* generalList(const engine::Dictionary* dict, std::string_view key)
{
    engine::Array* generals = engine::Array::create();
    if (const auto* source = objectOfKind<engine::Array>(dict, key)) {
        for (engine::Ref* entry : *source) {
            if (const auto* general = dynamic_cast<const engine::Dictionary*>(entry)) {
                auto* record = new NormalDataInfo(general);
                generals->addObject(record);
                record->release();
            }
        }
    }
    return generals;
}

/// The user dictionary of a side, or a new empty one when the key is absent.
engine::Dictionary* userOfSide(const engine::Dictionary* dict, std::string_view key)
{
    if (!dict_read::has(dict, key)) {
        return engine::Dictionary::create();
    }
    return objectOfKind<engine::Dictionary>(dict, key);
}

} // namespace

void MailDataInfo::analysisFightMail(const engine::Dictionary* dict)
{
    using namespace dict_read;
    if (!dict) {
        return;
    }

    contentRead = true;
    isResourceShieldState = flag(dict, "isResourceShieldState");

    holdWhenPresent(atkArmyTotal, dict, "atkArmyTotal");
    holdWhenPresent(defArmyTotal, dict, "defArmyTotal");
    holdWhenPresent(atkAlliance, dict, "atkAlliance");
    holdWhenPresent(defAlliance, dict, "defAlliance");
    holdWhenPresent(atkHelpReport, dict, "atkHelpReport");
    holdWhenPresent(defHelpReport, dict, "defHelpReport");
    holdWhenPresent(atkHelper, dict, "atkHelper");
    holdWhenPresent(defHelper, dict, "defHelper");

    // Generals and report lines come only with the defender's generals.
    if (has(dict, "defGen")) {
        defGenerals = generalList(dict, "defGen");
        atkGenerals = generalList(dict, "atkGen");
        atkReport = objectOfKind<engine::Array>(dict, "atkReport");
        defReport = objectOfKind<engine::Array>(dict, "defReport");
    }

    holdWhenPresent(atkWarEffect, dict, "atkWarEffect");
    holdWhenPresent(dfWarEffect, dict, "dfWarEffect");
    holdWhenPresent(defFortLost, dict, "defFortLost");

    atkUser = userOfSide(dict, "atkUser");
    if (has(dict, "warPoint")) {
        warPointPos = WorldNewManager::getCityPosByCityIndex(value(dict, "warPoint").uintValue());
    }
    defUser = userOfSide(dict, "defUser");

    if (has(dict, "reward")) {
        if (auto* list = objectOfKind<engine::Array>(dict, "reward")) {
            reward = list;
        } else if (const std::string rewardText = text(dict, "reward"); !rewardText.empty()) {
            reward = RewardNewManager::getInstance()->getBossRewardHandle(rewardText);
        }
    }
    if (has(dict, "atkPowerLost")) {
        atkPowerLost = integer(dict, "atkPowerLost");
    }
    if (has(dict, "defPowerLost")) {
        defPowerLost = integer(dict, "defPowerLost");
    }
    if (!reward) {
        reward = engine::Array::create();
    }

    if (has(dict, "winner")) {
        winner = text(dict, "winner");
    }
    if (has(dict, "level")) {
        level = integer(dict, "level");
    }
    if (has(dict, "pointId")) {
        pointId = integer(dict, "pointId");
    }
    if (has(dict, "battleType")) {
        battleType = integer(dict, "battleType");
    }
    if (has(dict, "reportUid")) {
        reportUid = text(dict, "reportUid");
    }
    holdWhenPresent(defTowerKill, dict, "defTowerKill");
    holdWhenPresent(atkGenKill, dict, "atkGenKill");
    holdWhenPresent(defGenKill, dict, "defGenKill");

    if (dict->objectAs<engine::String>("pointType")) {
        pointType = integer(dict, "pointType");
    }
    createTime = saturatingInt(number(dict, "createTime"));
    if (has(dict, "ifwin")) {
        ifwin = flag(dict, "ifwin");
    }
    if (has(dict, "ifattack")) {
        ifattack = flag(dict, "ifattack");
    }
}
