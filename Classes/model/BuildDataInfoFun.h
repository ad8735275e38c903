#pragma once
// One city building at one level: its "city_house" row joined with what the server says of the building.

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

namespace building_type {
inline constexpr int kMain = 400000;
/// The row's "para2" is replaced by a fixed value, and applying a row stamps the refresh time.
inline constexpr int kFixedPara2 = 412000;
inline constexpr int kFixedPara2Value = 200000;
inline constexpr int kRefreshStamped[] = {412000, 413000, 414000, 415000};
} // namespace building_type

/// User-defaults key under which the main building's level is kept.
inline constexpr const char* kMainBuildingLevelKey = "fun_build_main_level";

class BuildDataInfoFun : public engine::Ref {
public:
    /// Every member at its default: state 1, num 1, the rest zero or empty.
    BuildDataInfoFun() = default;
    /// Fills the record from a "city_house" row.
    explicit BuildDataInfoFun(const engine::Dictionary* row);
    /// Copies a record (a building that moves); a copied main building stores its level in the user defaults.
    explicit BuildDataInfoFun(const BuildDataInfoFun* other);
    BuildDataInfoFun(const BuildDataInfoFun&) = default;
    BuildDataInfoFun& operator=(const BuildDataInfoFun&) = default;
    ~BuildDataInfoFun() override = default;

    /// Refills the row members from a "city_house" row.
    void SetDataFromXml(const engine::Dictionary* row);
    /// Applies the server's building dictionary and refreshes the next-level record.
    void SetDataToServer(const engine::Dictionary* server);
    /// True when every prerequisite of the building limit is met.
    bool isboolLock() const;
    /// The display text that the level details give for `level`, or empty text.
    std::string getDatamessageByLv(int level) const;

    /// The building type; the registry puts the building key here once it stores the record.
    int itemId = 0;
    std::string name;
    std::string uuid;
    /// Seconds the next step takes.
    int time = 0;
    int removeTime = 0;
    std::string langDes;
    std::string langDes1;
    std::string langUpgrade;
    /// Groups joined by "|", entries by ";", parts by ",": see getDatamessageByLv.
    std::string details;
    std::string picture;
    int open = 0;
    int pos = 0;
    int level = 0;
    /// The building controller's state word: 0 idle, 3 building, 4 upgrading, 5 and 6 finished, 12 removing, 13
    /// removed.
    int state = 1;
    int opType = 0;
    /// Set while the record waits to be corrected by the server.
    int needSync = 0;
    /// World time at which the running job ends; 0 when none.
    double updateTime = 0;
    int type = 0;
    int power = 0;
    int exp = 0;
    int previousExp = 0;
    int silver = 0;
    int wood = 0;
    int stone = 0;
    int food = 0;
    int iron = 0;
    /// Items the level needs: an item id and a count joined by ";", entries joined by "|".
    std::string item;
    int num = 1;
    /// Prerequisites: a type and a level joined by ";", entries joined by "|".
    std::string buildingLimit;
    int para1 = 0;
    int para2 = 0;
    int para3 = 0;
    float para4 = 0;
    float para5 = 0;
    int store = 0;
    double refreshTime = 0;
    /// The next level's "para1" to "para4", joined by ",".
    std::string nextLevelParas;
    /// The row's "para1", "para2", ... as text, by number.
    std::map<int, std::string> paras;
    std::vector<std::string> appearance;
    std::string unlock;
    /// Read and cleared by the city's building node.
    bool effectFlag = false;
    double effectTime = 0;
};
