// Sprite sheets by scene, with load counts so that a sheet shared by several screens goes with its last user; and
// the factories through which the game makes every sprite from a frame name.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class CallFuncO;
class Dictionary;
class Scale9Sprite;
class Sprite;
class SpriteFrame;
} // namespace engine

/// The kind of a downloadable picture pack.
enum Load_sprite_type {
    kLoadSpriteNone = 0,
    /// The goods pack, known to the download controller as "mongood".
    kLoadSpriteGoods = 1,
    kLoadSpriteOther = 2,
};

class RVReloadRes {
public:
    static constexpr std::string_view kNoIconFrame = "no_iconFlag.png";
    static constexpr std::string_view kGoodsPack = "mongood";
    static constexpr std::string_view kCommonPattern = "Zpv_Common/Zpv_Common_%d.plist";
    static constexpr std::string_view kCommonNamePattern = "Zpv_Common/Zpv_Common_%s.plist";
    static constexpr std::string_view kGeneralPattern = "Zpv_General/Zpv_General_%d.plist";
    static constexpr std::string_view kImperialPattern = "Zpv_Imperial/Zpv_Imperial_%d.plist";
    static constexpr std::string_view kImperialNamePattern = "Zpv_Imperial/Zpv_Imperial_%s.plist";
    static constexpr std::string_view kWarPattern = "War/Battle_%d.plist";
    static constexpr std::string_view kWarNamePattern = "War/Battle_%s.plist";
    static constexpr std::string_view kMonsterPattern = "War/Monster_%s.plist";
    static constexpr std::string_view kWorldPattern = "SJDT/SJ_DT_%d.plist";
    static constexpr std::string_view kWelcomePattern = "Welcoming/Welcoming_%d.plist";
    static constexpr std::string_view kParticlePattern = "particle/%s";
    static constexpr std::string_view kGeneralScenePattern = "General/General_%d.plist";
    static constexpr std::string_view kPvePattern = "PVE/PVE_%d.plist";
    static constexpr std::string_view kSoldierPattern = "War/Battle_soldier_%s.plist";

    // --- sheets --------------------------------------------------------------------------------------------------

    /// Adds the sheet's frames and counts one more user. A null pattern does nothing.
    static void do_load_resource(const char* pattern, int value);
    static void do_load_resource(const char* pattern, const std::string& value);
    /// Counts one user less; the last one takes the count away.
    static void do_release_resource(const char* pattern, int value);
    static void do_release_resource(const char* pattern, const std::string& value);

    static void do_resource_by_zpv_common_index(int index, bool load);
    static void do_resource_by_zpv_common_name(const std::string& name, bool load);
    static void do_resource_by_zpv_general_index(int index, bool load);
    static void do_resource_by_zpv_imperial_index(int index, bool load);
    static void do_resource_by_imperial_name(const std::string& name, bool load);
    static void do_resource_by_war_index(int index, bool load);
    static void do_resource_by_war_name(const std::string& name, bool load);
    static void do_resource_by_Monster_name(const std::string& name, bool load);
    static void do_resource_by_world_index(int index, bool load);
    static void do_resource_by_Welcome_name(int index, bool load);
    static void do_resource_by_particle_name(const std::string& name, bool load);
    static void do_resource_by_path_index(const char* pattern, int index, bool load);
    /// These two name no sheet and do nothing.
    static void do_resource_by_imperial_index(int index, bool load) {}
    static void do_resource_by_general_index(int index, bool load) {}

    /// The sheets that every scene uses.
    static void load_common_resource();
    static void release_common_resource_for_world();
    static void release_common_resource_for_battle() {}
    static void load_resource_by_sceneId(int sceneId, engine::Dictionary* data);
    static void release_resource_by_scene_id(int sceneId, engine::Dictionary* data);
    static void parse_load_or_release(bool load, int sceneId, engine::Dictionary* data);
    static void release_dynamic_resource_by_type(Load_sprite_type kind);
    static void release_dynamic_resource_by_name(const std::string& name);

    /// How many users the sheet at this path has; 0 when it does not count as loaded.
    static int getLoadCount(const std::string& path);
    /// The scene id of the last sheet set loaded by scene (987 excepted); -1 at start.
    static int getCurrentResourceSceneId();

    // --- factories -----------------------------------------------------------------------------------------------

    /// The frame of that name in the frame cache, or null.
    static engine::SpriteFrame* get_sf(std::string_view name);
    /// That frame, or a new frame over the shared 2 x 2 white picture.
    static engine::SpriteFrame* load_resource(std::string_view name);
    /// A sprite of the frame; never null.
    static engine::Sprite* create_sprite(std::string_view name);
    static engine::Scale9Sprite* create_scale_9sprite(std::string_view name);
    /// With `useDownload`, a missing frame shows the no-icon picture, after the goods pack was tried for kind 1.
    static engine::Sprite* create_sprite(std::string_view name, bool useDownload, Load_sprite_type kind);
    /// Loads the sheet's texture in the background and runs the callback when the frames are in the cache: at once,
    /// with no object, when the sheet is loaded already; later, with the texture. An unreadable sheet runs nothing.
    static void do_load_resource_async(const char* pattern, engine::CallFuncO* callback, int value);
    /// The untrimmed size of a frame in a sheet file, or (0, 0).
    static engine::Size get_sprite_size(const char* pattern, int value, std::string_view frameName);
};

/// One asynchronous sheet load, from the request until its texture has arrived.
class RVReloadImgAsync : public engine::Ref {
public:
    ~RVReloadImgAsync() override;

    virtual engine::CallFuncO* getSuccessCallback() const { return m_successCallback; }
    virtual void setSuccessCallback(engine::CallFuncO* callback);
    virtual const std::string& getPlistPath() const { return m_plistPath; }
    virtual void setPlistPath(const std::string& path) { m_plistPath = path; }
    virtual engine::Dictionary* getDic() const { return m_dic; }
    /// The record owns the dictionary until the frames are added.
    virtual void setDic(engine::Dictionary* dictionary);

    /// Called with the loaded texture (or null when it failed); ends the record.
    void add_image_callback(engine::Ref* object);

private:
    SafeObject<engine::CallFuncO> m_successCallback;
    std::string m_plistPath;
    SafeObject<engine::Dictionary> m_dic;
};
