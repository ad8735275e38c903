#pragma once
// The incoming enemy marches the watchtower reports: kept until they arrive, with the kind of threat, the alarm and
// the ignoring of every hostile march.

#include "model/EnemyDataInfo.h"

#include "engine/base/Ref.h"

#include <vector>

namespace engine {
class Dictionary;
} // namespace engine

class EnemysDataController : public engine::Ref {
public:
    static constexpr const char* kListChangedNotice = "troops_info_list_change";
    static constexpr const char* kKindChangedNotice = "troops_info_change";
    static constexpr float kTickSeconds = 1.0F;

    /// The controller, made on first use; its one-second tick runs while it exists.
    static EnemysDataController* getInstance();
    /// Stops the tick and drops the controller; the next `getInstance` makes a fresh one.
    static void purgeData();

    /// Adds or updates the report of one incoming march.
    void pushEnemyInfo(engine::Dictionary* dict);
    /// Drops the first report that has arrived, if any.
    void checkEnemyInfo();
    bool isAttacked() const;
    bool needAlerm() const;
    /// Ignores every hostile march and tells the server, one request each.
    void ignoreAllMachs();

    /// The march kind last reported by the tick.
    int32_t lastKind = -1;
    /// In arrival order of the reports.
    std::vector<EnemyDataInfo> enemies;

private:
    EnemysDataController() = default;
    void tick(float dt);
};
