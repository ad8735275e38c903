// Resource, troop, mission and queue lookups; shop lists, troop type texts, running item effects and push settings.
#include "Ext/RVUsualMeths.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

/// The pictures and texts of one resource type; an empty entry means the type has none.
struct ResourceEntry {
    // This name and the two after it are stored without an extension; withPng adds it when they
    // are read.
    std::string_view buttonIcon;
    std::string_view icon;
    std::string_view showIcon;
    // Stored with its extension, unlike the names above, because getImgPathByCostType returns it
    // unchanged.
    std::string_view costIcon;
    std::string_view nameKey;
    std::string_view productKey;
    std::string_view worldProductKey;
};

// The position in the array is the type number, so rows must not be reordered: 0 to 3 are wood,
// food, iron and silver, 4 is steel and 5 is gold, as getCurResCntByType and getResIsEnoughByType
// count them.
constexpr std::array<ResourceEntry, 6> kResources = {{
    {"button_wood", "icon_wood", "item_030", "icon_wood.png", "220066", "200051", "200103"},
    {"button_food", "icon_food", "item_037", "icon_food.png", "220068", "200054", "200106"},
    {"button_iron", "icon_iron", "item_034", "icon_iron.png", "220067", "200053", "200105"},
    {"button_yinbi", "icon_silver", "item_033", "icon_silver.png", "220065", "200052", "200104"},
    {"", "", "item_034", "", "102212", "200055", ""},
    {"icon_gold", "", "item_040", "icon_gold.png", "150012", "200056", ""},
}};

/// The codes beyond the resources that `getResIconByType` knows.
constexpr std::array<std::pair<int, std::string_view>, 5> kOtherIcons = {{
    {6, "item_068"},
    {10, "item_069"},
    {11, "Contribution_icon1"},
    {12, "item409"},
    {14, "item_097"},
}};

struct MissionEntry {
    std::string_view nameKey;
    std::string_view icon;
    // When true, icon is a complete file name; otherwise getMissionIconByType appends "_icon.png",
    // so that "fort" becomes "fort_icon.png".
    bool wholeName;
};

// The index is the mission kind. Kinds 2 to 4 and 11 to 16 have an icon but an empty name key.
constexpr std::array<MissionEntry, 17> kMissions = {{
    {"103650", "building", false},
    {"103652", "force", false},
    {"", "force", false},
    {"", "force", false},
    {"", "force", false},
    {"103655", "fort", false},
    {"103653", "hospital", false},
    {"103654", "affairs", false},
    {"103651", "march", false},
    {"103656", "science", false},
    {"103668", "affairs", false},
    {"", "march", false},
    {"", "march", false},
    {"", "march", false},
    {"", "jijie.png", true},
    {"", "march", false},
    {"", "gridFunBuildIcon23.png", true},
}};

// Indexed by queue type: type 0 has priority 1 and type 5 has priority 8. No entry is 0, which
// getQueuePriorityByType keeps for types outside the table.
constexpr std::array<int, 11> kQueuePriorities = {1, 4, 10, 11, 12, 8, 5, 6, 2, 3, 9};

// Pairs of building id and queue type, compared for exact equality.
constexpr std::array<std::pair<int, int>, 7> kBuildingQueues = {{
    {403000, 9},
    {411000, 6},
    {419000, 5},
    {423000, 1},
    {424000, 2},
    {425000, 3},
    {426000, 4},
}};

/// The first soldier id of each kind and its icon.
constexpr std::array<std::pair<int, std::string_view>, 4> kSoldierKinds = {{
    {107000, "icon_bubing.png"},
    {107100, "icon_qibing.png"},
    {107200, "icon_qiangbing.png"},
    {107300, "icon_paobing.png"},
}};
// Ids 107000 to 107099 belong to the first kind, 107100 to 107199 to the second, and so on.
constexpr int kSoldierKindSpan = 100;

// The frames for levels 1 to 3, then the one that getRomanSpr uses for any other level.
constexpr std::array<std::string_view, 4> kRomanFrames = {"lv_shuzi_yi.png", "lv_shuzi_er.png", "lv_shuzi_san.png",
                                                          "lv_shuzi_si.png"};

constexpr float kPadDiagonalInches = 7.0F;
constexpr std::string_view kShopTable = "ShopItem";
// The value that a shop row needs in its "type" column to be listed by getTypeList; the shop's own
// kind is matched against "type2".
constexpr int kShopOffer = 4;

// Null for a type outside the table, so callers test the pointer before they read an entry.
const ResourceEntry* resource(int type)
{
    return type >= 0 && type < static_cast<int>(kResources.size()) ? &kResources[static_cast<size_t>(type)] : nullptr;
}

// An empty name stays empty; otherwise a type without a picture would yield the file name ".png".
std::string withPng(std::string_view name)
{
    return name.empty() ? std::string() : std::string(name) + ".png";
}

// The row must not be null; callers check it first.
int rowInt(const engine::Dictionary* row, std::string_view key)
{
    return row->valueForKey(key).intValue();
}

} // namespace

// The resource table is asked first and its answer is final: type 4 has no button icon and gives
// an empty string without a look at kOtherIcons. Type 10 is beyond the resources and gives
// "item_069.png"; type 7 is in neither table and gives an empty string.
std::string RVUsualMeths::getResIconByType(int type)
{
    if (const ResourceEntry* entry = resource(type)) {
        return withPng(entry->buttonIcon);
    }
    for (const auto& [code, icon] : kOtherIcons) {
        if (code == type) {
            return withPng(icon);
        }
    }
    return {};
}

// Types 4 and 5 have no entry in this column and give an empty string, just as unknown types do.
std::string RVUsualMeths::getResIconByType1(int type)
{
    const ResourceEntry* entry = resource(type);
    return entry ? withPng(entry->icon) : std::string();
}

std::string RVUsualMeths::getResourceShowIconByType(int type)
{
    const ResourceEntry* entry = resource(type);
    return entry ? withPng(entry->showIcon) : std::string();
}

std::string RVUsualMeths::getImgPathByCostType(int type)
{
    const ResourceEntry* entry = resource(type);
    return entry ? std::string(entry->costIcon) : std::string();
}

std::string RVUsualMeths::getResourceNameByType(int type)
{
    const ResourceEntry* entry = resource(type);
    return entry ? langTextOrEmpty(entry->nameKey) : std::string();
}

std::string RVUsualMeths::getResProductByType(int type)
{
    const ResourceEntry* entry = resource(type);
    return entry ? langTextOrEmpty(entry->productKey) : std::string();
}

std::string RVUsualMeths::getWorldResProductByType(int type)
{
    const ResourceEntry* entry = resource(type);
    return entry ? langTextOrEmpty(entry->worldProductKey) : std::string();
}

// Gold, type 5, is not counted here and gives 0 like an unknown type; getResIsEnoughByType reads
// it from the player's data instead.
int RVUsualMeths::getCurResCntByType(int type)
{
    const ShortageInfo& stock = WorldData::shared()->resources;
    switch (type) {
    case 0:
        return stock.wood;
    case 1:
        return stock.food;
    case 2:
        return stock.iron;
    case 3:
        return stock.silver;
    case 4:
        return stock.steel;
    default:
        return 0;
    }
}

// Steel and the four basic resources are compared through getCurResCntByType. Having exactly the
// amount is enough.
bool RVUsualMeths::getResIsEnoughByType(int type, int64_t amount)
{
    constexpr int kGold = 5;
    // Gold must be handled before the general path, where its count would come back as 0.
    if (type == kGold) {
        return WorldData::shared()->playerInfo.gold >= amount;
    }
    // Without this test an unknown type would count as 0 in stock and pass whenever the amount is
    // 0 or less.
    if (type < 0 || type > kGold) {
        return false;
    }
    return getCurResCntByType(type) >= amount;
}

// A type outside 0 to 5 weighs 1; the test also keeps the index into resourceWeights from going
// negative.
int RVUsualMeths::getResLoadByType(int type)
{
    constexpr int kWeighedTypes = 6;
    if (type < 0 || type >= kWeighedTypes) {
        return 1;
    }
    return WorldData::shared()->resourceWeights[static_cast<size_t>(type)];
}

// Level 2 takes index 1, while 0, 4 or 9 all take the last frame, so the index is in range for any
// level.
engine::Sprite* RVUsualMeths::getRomanSpr(int level)
{
    const size_t index = level >= 1 && level <= 3 ? static_cast<size_t>(level - 1) : kRomanFrames.size() - 1;
    return RVReloadRes::create_sprite(kRomanFrames[index]);
}

std::string RVUsualMeths::getTroopIconByType(int number)
{
    return "arm" + std::to_string(number) + "_icon.png";
}

// The kinds are tried in ascending order and the first whose span ends above the id wins. Id
// 107205 passes over 107000 and 107100, stops at 107200 and gives "icon_qiangbing.png" with level
// 6. An id of 107400 or more matches nothing and leaves icon and level as the caller set them, so
// they need starting values.
void RVUsualMeths::getArmyIcon(int soldierId, std::string& icon, int& level)
{
    for (const auto& [first, kindIcon] : kSoldierKinds) {
        // Only the upper end is tested, so an id below 107000 also lands in the first kind, with a
        // level of 0 or less: 106999 gives 0.
        if (soldierId < first + kSoldierKindSpan) {
            icon = std::string(kindIcon);
            // An id far below the first kind (a server's nonsense) gives the lowest level rather than overflowing.
            level = static_cast<int>(std::max<int64_t>(int64_t{soldierId} - first + 1, INT32_MIN));
            return;
        }
    }
}

// Null when the "soldier" table is absent; the caller has to check the result before reading from
// it.
engine::Dictionary* RVUsualMeths::getSoldierInfo(const std::string& soldierId)
{
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier");
    return table ? table->objectAs<engine::Dictionary>(soldierId) : nullptr;
}

std::string RVUsualMeths::getMissionNameByType(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kMissions.size())) {
        return {};
    }
    return langTextOrEmpty(kMissions[static_cast<size_t>(kind)].nameKey);
}

std::string RVUsualMeths::getMissionIconByType(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kMissions.size())) {
        return {};
    }
    const MissionEntry& entry = kMissions[static_cast<size_t>(kind)];
    return entry.wholeName ? std::string(entry.icon) : std::string(entry.icon) + "_icon.png";
}

// An unknown queue type gives 0, which is lower than every priority in the table.
int RVUsualMeths::getQueuePriorityByType(int queueType)
{
    if (queueType < 0 || queueType >= static_cast<int>(kQueuePriorities.size())) {
        return 0;
    }
    return kQueuePriorities[static_cast<size_t>(queueType)];
}

// The id must equal a listed one: 403000 gives queue 9, but 403001 gives -1, as does any other
// unlisted id.
int RVUsualMeths::getQueueTypeByBuildingType(int buildingId)
{
    for (const auto& [building, queue] : kBuildingQueues) {
        if (building == buildingId) {
            return queue;
        }
    }
    return -1;
}

// The diagonal in pixels divided by the density gives inches. 1200 by 1920 at 320 dots is about
// 2264 / 320 = 7.08, a pad; 1080 by 1920 at 400 dots is about 5.5, not one. Exactly 7 inches
// counts as a pad.
bool RVUsualMeths::isPadScreen(float widthPixels, float heightPixels, float dotsPerInch)
{
    // A density of 0 would make the quotient infinite and turn every screen into a pad.
    if (dotsPerInch <= 0) {
        return false;
    }
    return std::sqrt(widthPixels * widthPixels + heightPixels * heightPixels) / dotsPerInch >= kPadDiagonalInches;
}

// False on platforms other than Android whatever the screen size, and also while the director has
// no view to measure.
bool RVUsualMeths::isAdriodPad()
{
    if (RVDevice::getTargetPlatform() != RVDevice::getTargetPlatformName(RVDevice::kAndroid)) {
        return false;
    }
    const engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!view) {
        return false;
    }
    const engine::Size frame = view->getFrameSize();
    return isPadScreen(frame.width, frame.height, view->getDPI());
}

// Builds a new list of the offers that the player's main building level allows, highest id first.
// A missing table gives an empty list, not null.
engine::Array* RVUsualMeths::getTypeList(int shopType)
{
    auto* list = new engine::Array();
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey(kShopTable);
    if (!table) {
        return list;
    }
    const int level = FunctionBuildingController::getInstance()->getMainBuildingLv();
    for (const engine::Dictionary::Entry& entry : *table) {
        // An entry that is not a dictionary casts to null and is skipped by the test below.
        auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
        if (row && rowInt(row, "isUse") == 1 && rowInt(row, "type2") == shopType && rowInt(row, "type") == kShopOffer &&
            level >= rowInt(row, "buyLV")) {
            list->addObject(row);
        }
    }
    // An exchange sort into descending order, so the result does not depend on the order in which
    // the table is walked. Ids 3, 9, 5 become 9, 3, 5 in the first pass and 9, 5, 3 in the second.
    // Equal ids are not exchanged with each other.
    for (size_t i = 0; i < list->count(); ++i) {
        for (size_t j = i; j < list->count(); ++j) {
            if (rowInt(list->objectAt<engine::Dictionary>(i), "id") <
                rowInt(list->objectAt<engine::Dictionary>(j), "id")) {
                list->exchangeObjectAtIndex(i, j);
            }
        }
    }
    return list;
}

// The type is compared as text, so "1" matches but "01" would not. A type without a branch gives
// an empty string.
std::string RVUsualMeths::getTroopTypeDescById(const std::string& troopId)
{
    const std::string type = getPropValueByPropName(troopId, "type");
    if (type == "1") {
        return langTextOrEmpty("103501");
    }
    if (type == "2") {
        return "骑兵";
    }
    if (type == "3") {
        return langTextOrEmpty("103504");
    }
    if (type == "4") {
        return "炮兵";
    }
    if (type == "101") {
        return "火箭";
    }
    return {};
}

// The time left until the effect's "endTime". It is 0 when the effect is not in the map or its
// entry is null, and turns negative once the end has passed, so callers must test for more than 0,
// as hasDigSpeedEffect does.
double RVUsualMeths::getSpeedEffectTimeValue(int effectId)
{
    const auto& running = ToolNewManager::getInstance()->stateToolStatus;
    const auto found = running.find(effectId);
    if (found == running.end() || !found->second) {
        return 0;
    }
    return found->second->valueForKey("endTime").intValue() - WorldNewManager::getTime();
}

bool RVUsualMeths::hasDigSpeedEffect(int effectId)
{
    return getSpeedEffectTimeValue(effectId) > 0;
}

// Notices are on by default: a kind without a setting gives true, and so does any status other
// than 0. If a kind occurs several times, one entry with status 0 is enough to switch it off.
bool RVUsualMeths::isPushNotice(int kind)
{
    for (const auto& setting : WorldData::shared()->pushSettings) {
        if (setting && setting->type == kind && setting->status == 0) {
            return false;
        }
    }
    return true;
}

// Gives the first entry of the kind, or null when there is none. The pointer leads to the live
// entry in WorldData and not to a copy, so a changed status is what isPushNotice sees next.
PushSetDataInfo* RVUsualMeths::getPushSetDataInfo(int kind)
{
    for (const auto& setting : WorldData::shared()->pushSettings) {
        if (setting && setting->type == kind) {
            return setting;
        }
    }
    return nullptr;
}
