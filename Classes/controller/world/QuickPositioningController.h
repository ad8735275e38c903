#pragma once
// The world map's quick search: the nearest resource tile or monster of a level, then the map moves there and opens
// that tile's panel once the map around it has loaded.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <array>
#include <cstdint>

class QuickPositioningController : public engine::Ref {
public:
    static constexpr const char* kSearchResultNotice = "quick_positioning_event_search_result";
    static constexpr const char* kMapRefreshNotice = "worldMapRefresh";
    /// The search target type of monsters.
    static constexpr int32_t kMonsterTarget = 4;

    static QuickPositioningController* getInstance();
    ~QuickPositioningController() override;

    /// Resource kinds 1 to 3; any other kind sends nothing.
    void findRes(int32_t kind, int32_t level);
    void findMonster(int32_t level);
    void onSearchResult(engine::Ref* reply);
    void onWorldMapRefresh(engine::Ref* object);

    /// The highest level offered for the search target types 1 to 4.
    std::array<int32_t, 4> searchMaxLevels = {1, 1, 1, 1};
    /// The tile found by the last successful search, until its panel opens.
    int32_t foundIndex = 0;

private:
    QuickPositioningController();
    void search(int32_t targetType, int32_t level);
};

/// The kingdom offices that the king's management window lists.
class KingOfficerControl {
public:
    static KingOfficerControl* getInstance();
    /// Ends the holder; the next `getInstance` makes a new one.
    static void DestroyInstance();

    /// Empties the list, or makes a new empty one when there is none.
    void reset();
    engine::Array* getOfficers() const { return officers.getObject(); }

    SafeObject<engine::Array> officers;

private:
    KingOfficerControl();
};
