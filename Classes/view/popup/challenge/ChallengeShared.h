// What the challenge windows share: the copy of the challenge state they fill from, the stage line's figures, the
// tutorial's step notice and their lists.
#pragma once

#include "controller/challenge/ChallengeControl.h"
#include "model/DictRead.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/SaturatingMath.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/widgets/TableView.h"

#include "DseExperiment.pb.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace challenge {

/// The design width of one page of a chapter.
inline constexpr float kPageWidth = 640;
/// Stages on one page of a chapter.
inline constexpr int kStagesPerPage = 10;
/// The design height of the screen.
inline constexpr float kDesignHeight = 852;
/// A count-down tick.
inline constexpr float kTickSeconds = 1.0F;
/// The HUD's arrangement of a challenge page, and of the chapter map's quit button.
inline constexpr int kShowType = 5;
inline constexpr int kMapFrameType = 18;
/// Above every window: the search and versus layers cover the whole game.
inline constexpr int kCoverZ = 10000;

/// A copy of the controller's challenge state, as it stands now.
inline DseExperiment state()
{
    return ChallengeControl::getInstance()->stageData;
}

/// The language text of a row's key column; an empty key gives an empty text.
inline std::string keyText(const engine::Dictionary* row, std::string_view column)
{
    const std::string key = row ? dict_read::text(row, column) : std::string();
    return key.empty() ? std::string() : langText(key);
}

/// The stages of a stage line, endStage − startStage + 1 (0 or less for a line whose end lies before its start).
inline int32_t stageCount(const engine::Dictionary* line)
{
    if (!line) {
        return 0;
    }
    return saturatingAdd(saturatingSub(dict_read::integer(line, "endStage"), dict_read::integer(line, "startStage")),
                         1);
}

/// A reward's count as the rows show it: counts beyond the int32 range are held at its limits, not cut to their low
/// bits.
inline int32_t shownCount(int64_t count)
{
    return static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}

/// The army summary of a fight: what the player sent, lost and killed. Sums saturate at the int32 limits.
struct FightSums {
    int32_t army = 0;
    int32_t losses = 0;
    int32_t kills = 0;
};

inline FightSums fightSums(const DseExperiment& data)
{
    FightSums sums;
    int32_t left = 0;
    for (const ExArmyData& line : data.battlefield()) {
        sums.kills = saturatingAdd(sums.kills, line.killcnt());
        left = saturatingAdd(left, line.leftcnt());
    }
    for (const ExArmyData& line : data.otherfield()) {
        sums.losses = saturatingAdd(sums.losses, line.killcnt());
    }
    sums.army = saturatingAdd(left, sums.losses);
    return sums;
}

/// Tells the tutorial that a step of a challenge window happened.
inline void postGuide(const char* step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

/// A vertical list the size of its area, filled from the top, added to the area.
inline engine::TableView* makeList(engine::TableViewDataSource* source, engine::ScrollViewDelegate* delegate,
                                   engine::Node* area, int touchPriority)
{
    if (!area) {
        return nullptr;
    }
    engine::TableView* table = engine::TableView::create(source, area->getContentSize());
    table->setDirection(engine::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setDelegate(delegate);
    if (touchPriority >= 0) {
        table->setTouchPriority(touchPriority);
    }
    area->addChild(table);
    return table;
}

} // namespace challenge
