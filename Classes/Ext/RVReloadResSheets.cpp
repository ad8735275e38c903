// Sprite sheets by path pattern, by family and by scene, with their load counts.
#include "Ext/RVReloadRes.h"

#include "controller/online/DynamResController.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/printf.h>

#include <array>
#include <cstdint>

namespace {

// Scene ids as parse_load_or_release receives them; an id without a case there touches no sheet.
constexpr int kLoadingScene = 0;
constexpr int kCityScene = 1;
constexpr int kBattleScene = 2;
constexpr int kPveScene = 5;
constexpr int kCityScene2 = 10;
constexpr int kWorldScene = 11;
// A load for this id leaves the recorded current scene as it is, so its sheet can be added on top
// of another scene.
constexpr int kGeneralScene = 987;
// Taken off a "pveSceneId" before the sheet numbers are built: 100001 gives 2, and so sheets 21
// and 22.
constexpr int kPveSceneBase = 99999;
// Added to a skill's value to get its war sheet: skill 7 uses sheet 1007.
constexpr int kSkillSheetBase = 1000;
// Leaves the last digit of a sheet number free for the part: background 3 owns sheets 31 and 32.
constexpr int kStyleFactor = 10;

/// Sheet path to the number of its users.
std::map<std::string, int32_t>& resource_ref_count()
{
    static std::map<std::string, int32_t> counts;
    return counts;
}

// Stays -1 until the first load of a scene other than kGeneralScene.
int rv_currentResourceSceneId = -1;

/// The pattern with the value put in, or nothing (with a log line) when the pattern does not take it.
template <class Value>
std::optional<std::string> formatPath(const char* pattern, const Value& value)
{
    if (!pattern) {
        return std::nullopt;
    }
    try {
        // fmt::sprintf checks the pattern at run time and throws, for instance when it has more
        // placeholders than values. The catch below turns that into an empty result, so the
        // callers touch neither the frame cache nor a count.
        return fmt::sprintf(pattern, value);
    } catch (const fmt::format_error& error) {
        engine::logError("sheet pattern {} does not take its value: {}", pattern, error.what());
        return std::nullopt;
    }
}

// Counts one more user of the sheet. Operator [] starts a new path at 0, so the first load gives
// 1. The count goes up whatever the cache made of the file, so every load needs its own release.
void loadPath(const std::string& path)
{
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(path);
    ++resource_ref_count()[path];
}

// Drops one user and goes on to the frame cache only when none is left. After two loads the first
// release takes the count from 2 to 1 and returns; the second reaches 0 and erases the entry. A
// path without an entry goes straight to the cache step, so a count cannot become negative.
void releasePath(const std::string& path)
{
    auto& counts = resource_ref_count();
    if (const auto found = counts.find(path); found != counts.end()) {
        if (--found->second > 0) {
            return;
        }
        counts.erase(found);
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Frames are named after their pictures, so this normally keeps the frames and only the count goes.
    if (frames.findSpriteFrame(path)) {
        frames.removeSpriteFramesFromFile(path);
    }
}

void doPath(const std::string& path, bool load)
{
    load ? loadPath(path) : releasePath(path);
}

template <class Value>
void doPattern(std::string_view pattern, const Value& value, bool load)
{
    // The copy gives formatPath a null-terminated string, which a string_view does not promise.
    if (std::optional<std::string> path = formatPath(std::string(pattern).c_str(), value)) {
        doPath(*path, load);
    }
}

// Walks the battle's dictionary and loads or releases the sheets it names. The release must get
// the same entries as the load, or the counts of the two do not cancel out. Entries of another
// type than expected are passed over.
void doBattleData(bool load, const engine::Dictionary& data)
{
    for (const engine::Dictionary::Entry& entry : data) {
        // The prefix test lets any number of skill entries through, each with a sheet of its own.
        if (entry.key.starts_with("skill")) {
            if (const auto* value = dynamic_cast<const engine::Integer*>(entry.value.get())) {
                doPattern(RVReloadRes::kWarPattern, value->getValue() + kSkillSheetBase, load);
            }
        } else if (entry.key == "bg") {
            if (const auto* value = dynamic_cast<const engine::Integer*>(entry.value.get())) {
                doPattern(RVReloadRes::kWarPattern, value->getValue() * kStyleFactor + 1, load);
                doPattern(RVReloadRes::kWarPattern, value->getValue() * kStyleFactor + 2, load);
            }
        } else if (entry.key == "soldier") {
            const auto* soldiers = dynamic_cast<const engine::Array*>(entry.value.get());
            // The pointer is tested in the loop condition, so a "soldier" entry that is not an
            // array gives no rounds.
            for (size_t i = 0; soldiers && i < soldiers->count(); ++i) {
                const auto* name = soldiers->objectAt<engine::String>(i);
                // The first element that yields no text object ends the list; names after it are
                // not handled.
                if (!name) {
                    break;
                }
                // The formatted path is used as it stands: a "%" in a soldier's name is not a placeholder.
                if (std::optional<std::string> path =
                        formatPath(std::string(RVReloadRes::kSoldierPattern).c_str(), name->getString())) {
                    doPath(*path, load);
                }
            }
        }
    }
}

} // namespace

// For callers with a pattern of their own. A null pattern, or one that does not fit the value,
// does nothing.
void RVReloadRes::do_load_resource(const char* pattern, int value)
{
    if (std::optional<std::string> path = formatPath(pattern, value)) {
        loadPath(*path);
    }
}

void RVReloadRes::do_load_resource(const char* pattern, const std::string& value)
{
    if (std::optional<std::string> path = formatPath(pattern, value)) {
        loadPath(*path);
    }
}

// The count is kept under the finished path, so pattern and value must give the same path as they
// did at the load.
void RVReloadRes::do_release_resource(const char* pattern, int value)
{
    if (std::optional<std::string> path = formatPath(pattern, value)) {
        releasePath(*path);
    }
}

void RVReloadRes::do_release_resource(const char* pattern, const std::string& value)
{
    if (std::optional<std::string> path = formatPath(pattern, value)) {
        releasePath(*path);
    }
}

// This and the following family helpers differ only in their pattern. Load and release share one
// function, so both form the same path for the same argument.
void RVReloadRes::do_resource_by_zpv_common_index(int index, bool load)
{
    doPattern(kCommonPattern, index, load);
}

void RVReloadRes::do_resource_by_zpv_common_name(const std::string& name, bool load)
{
    doPattern(kCommonNamePattern, name, load);
}

void RVReloadRes::do_resource_by_zpv_general_index(int index, bool load)
{
    doPattern(kGeneralPattern, index, load);
}

void RVReloadRes::do_resource_by_zpv_imperial_index(int index, bool load)
{
    doPattern(kImperialPattern, index, load);
}

void RVReloadRes::do_resource_by_imperial_name(const std::string& name, bool load)
{
    doPattern(kImperialNamePattern, name, load);
}

void RVReloadRes::do_resource_by_war_index(int index, bool load)
{
    doPattern(kWarPattern, index, load);
}

void RVReloadRes::do_resource_by_war_name(const std::string& name, bool load)
{
    doPattern(kWarNamePattern, name, load);
}

void RVReloadRes::do_resource_by_Monster_name(const std::string& name, bool load)
{
    doPattern(kMonsterPattern, name, load);
}

void RVReloadRes::do_resource_by_world_index(int index, bool load)
{
    doPattern(kWorldPattern, index, load);
}

void RVReloadRes::do_resource_by_Welcome_name(int index, bool load)
{
    doPattern(kWelcomePattern, index, load);
}

void RVReloadRes::do_resource_by_particle_name(const std::string& name, bool load)
{
    doPattern(kParticlePattern, name, load);
}

void RVReloadRes::do_resource_by_path_index(const char* pattern, int index, bool load)
{
    load ? do_load_resource(pattern, index) : do_release_resource(pattern, index);
}

// Raises the counts at every call; a second call needs a second round of releases.
void RVReloadRes::load_common_resource()
{
    for (int index : {1, 9, 207}) {
        do_resource_by_zpv_common_index(index, true);
    }
    do_resource_by_zpv_general_index(100, true);
    do_resource_by_war_name("soldier", true);
    do_resource_by_zpv_common_name("png", true);
    do_resource_by_war_name("soldier_1", true);
    do_resource_by_war_name("soldier", true);
}

// Gives back one load of the three numbered common sheets. The general, soldier and "png" sheets
// of load_common_resource keep their counts.
void RVReloadRes::release_common_resource_for_world()
{
    for (int index : {1, 9, 207}) {
        do_resource_by_zpv_common_index(index, false);
    }
}

void RVReloadRes::load_resource_by_sceneId(int sceneId, engine::Dictionary* data)
{
    parse_load_or_release(true, sceneId, data);
}

void RVReloadRes::release_resource_by_scene_id(int sceneId, engine::Dictionary* data)
{
    parse_load_or_release(false, sceneId, data);
}

// One switch serves both directions, so that a release goes through the same paths as the load.
// The battle, PVE and world cases choose their sheets by whether data is null; pass the release
// the same data as the load.
void RVReloadRes::parse_load_or_release(bool load, int sceneId, engine::Dictionary* data)
{
    // Only a load records the scene. After a release the id still names the scene loaded last.
    if (load && sceneId != kGeneralScene) {
        rv_currentResourceSceneId = sceneId;
    }
    switch (sceneId) {
    case kLoadingScene:
        for (int index : {1, 2, 3, 4}) {
            doPattern(kWelcomePattern, index, load);
        }
        break;
    case kCityScene:
    // The style is read at the time of the call, so the release finds the loaded sheets only while
    // cityStyle is unchanged since the load.
    case kCityScene2: {
        // Styles 2 and 8 are loaded by the city scene itself, in the background; the release takes them too.
        const int style = WorldData::shared()->cityStyle * kStyleFactor;
        // With cityStyle 2 the load takes sheets 21 and 23 to 27, and the release takes 21 to 27.
        static constexpr std::array<int, 6> kLoaded = {1, 3, 4, 5, 6, 7};
        static constexpr std::array<int, 7> kReleased = {1, 2, 3, 4, 5, 6, 7};
        if (load) {
            for (int k : kLoaded) {
                doPattern(kImperialPattern, style + k, load);
            }
        } else {
            for (int k : kReleased) {
                doPattern(kImperialPattern, style + k, load);
            }
        }
        // These four sheets do not depend on the city style.
        for (int index : {0, 29, 31, 32}) {
            doPattern(kImperialPattern, index, load);
        }
        break;
    }
    case kBattleScene:
        if (data) {
            doBattleData(load, *data);
        } else {
            doPattern(kWarPattern, 1, load);
        }
        break;
    case kPveScene:
        if (data) {
            const auto* id = data->objectAs<engine::Integer>("pveSceneId");
            // An id that is not held as an Integer object is read through valueForKey instead.
            const int base = (id ? id->getValue() : data->valueForKey("pveSceneId").intValue()) - kPveSceneBase;
            doPattern(kPvePattern, base * kStyleFactor + 1, load);
            doPattern(kPvePattern, base * kStyleFactor + 2, load);
        } else {
            doPattern(kPvePattern, 3, load);
        }
        break;
    case kWorldScene:
        // With data given, the world case neither loads nor releases anything.
        if (!data) {
            for (int index : {1, 2, 4, 5}) {
                doPattern(kWorldPattern, index, load);
            }
        }
        break;
    case kGeneralScene:
        doPattern(kGeneralScenePattern, 1, load);
        break;
    // An id without a case has still been recorded as the current scene by a load.
    default:
        break;
    }
}

// Kinds other than goods are ignored.
void RVReloadRes::release_dynamic_resource_by_type(Load_sprite_type kind)
{
    if (kind == kLoadSpriteGoods) {
        release_dynamic_resource_by_name(std::string(kGoodsPack));
    }
}

void RVReloadRes::release_dynamic_resource_by_name(const std::string& name)
{
    // The release goes through the controller's load call with true as its second argument; the
    // counts kept here are not changed.
    DynamResController::getInstance()->loadResourceByType(name, true);
}

int RVReloadRes::getLoadCount(const std::string& path)
{
    // Uses find rather than operator [], so that asking about an unknown path does not create an
    // entry for it.
    const auto found = resource_ref_count().find(path);
    return found == resource_ref_count().end() ? 0 : found->second;
}

int RVReloadRes::getCurrentResourceSceneId()
{
    return rv_currentResourceSceneId;
}
