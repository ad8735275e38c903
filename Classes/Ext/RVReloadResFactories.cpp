// Sprites and nine-slice sprites by frame name, with a shared white placeholder, the goods pack, and sheets loaded in
// the background.
#include "Ext/RVReloadRes.h"

#include "controller/online/DynamResController.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <array>
#include <cstdio>

namespace {

/// The texture-cache key of the white placeholder.
constexpr std::string_view kWhiteKey = "RVReloadRes/white-2x2";
constexpr int kWhiteSide = 2;
constexpr size_t kMaxPathLength = 255;

// Makes the placeholder on first use and finds it in the texture cache afterwards. Null when the
// texture cannot be initialised.
engine::Texture2D* whiteTexture()
{
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    if (engine::Texture2D* texture = textures.textureForKey(kWhiteKey)) {
        return texture;
    }
    // Four pixels of four bytes each; with every byte at 0xFF they are opaque white.
    static constexpr std::array<uint8_t, kWhiteSide* kWhiteSide* 4> kPixels = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    engine::RefPtr<engine::Texture2D> texture = new engine::Texture2D();
    // Gives up the reference that came with new, which leaves the RefPtr as the holder. On a
    // failed init the texture is thus freed on return.
    texture->release();
    if (!texture->initWithData(kPixels, kWhiteSide, kWhiteSide, true)) {
        return nullptr;
    }
    // The cache has to hold the texture from here on, because the local RefPtr lets go when the
    // function returns.
    textures.addTexture(kWhiteKey, texture.get());
    return texture.get();
}

/// The pattern with the number put in, at most 255 characters.
std::optional<std::string> sheetPath(const char* pattern, int value)
{
    // No pattern means no path, which callers must tell apart from an empty one.
    if (!pattern) {
        return std::nullopt;
    }
    std::array<char, kMaxPathLength + 1> buffer{};
    std::string format = pattern;
    // Only the one "%d" of the pattern is filled; anything else stands as written.
    const size_t at = format.find("%d");
    // A "%s" pattern ends up here and is returned with its "%s" still in it.
    if (at == std::string::npos) {
        return format.substr(0, kMaxPathLength);
    }
    // The parts around the number go in as arguments, so a stray percent sign in them is not read
    // as a format. "War/Battle_%d.plist" with 3 is put together from "War/Battle_", 3 and
    // ".plist"; snprintf cuts a longer result at 255 characters.
    std::snprintf(buffer.data(), buffer.size(), "%s%d%s", format.substr(0, at).c_str(), value,
                  format.substr(at + 2).c_str());
    return std::string(buffer.data());
}

/// "{w,h}" as a size; (0, 0) when the text is not one.
engine::Size parseSize(const std::string& text)
{
    float width = 0;
    float height = 0;
    // Spaces in the format match any run of blanks or none, so "{64,32}" and "{ 64, 32 }" both
    // give 64 x 32. A text with one number, such as "{64}", fills one field and falls back to (0,
    // 0).
    if (std::sscanf(text.c_str(), " { %f , %f }", &width, &height) != 2) {
        return {};
    }
    return {width, height};
}

} // namespace

engine::SpriteFrame* RVReloadRes::get_sf(std::string_view name)
{
    return engine::SpriteFrameCache::getInstance().findSpriteFrame(name);
}

// Null only when the white texture cannot be made either. The placeholder frame is not put in the
// frame cache here, so a later call with the same name finds the real frame once its sheet has
// been added.
engine::SpriteFrame* RVReloadRes::load_resource(std::string_view name)
{
    if (engine::SpriteFrame* frame = get_sf(name)) {
        return frame;
    }
    engine::ContentGaps::record("picture", name, "RVReloadRes");
    engine::Texture2D* white = whiteTexture();
    if (!white) {
        return nullptr;
    }
    return engine::SpriteFrame::create(white, engine::Rect(0, 0, kWhiteSide, kWhiteSide));
}

// Falls back in two steps: a missing frame shows as a white 2 x 2 picture, and when even that
// fails the sprite is made without a frame.
engine::Sprite* RVReloadRes::create_sprite(std::string_view name)
{
    if (engine::SpriteFrame* frame = load_resource(name)) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame)) {
            return sprite;
        }
    }
    return engine::Sprite::create();
}

engine::Scale9Sprite* RVReloadRes::create_scale_9sprite(std::string_view name)
{
    if (engine::SpriteFrame* frame = load_resource(name)) {
        if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrame(frame)) {
            return sprite;
        }
    }
    return engine::Scale9Sprite::create();
}

// Settles on a frame name first and leaves the making to the one-argument form. Without
// useDownload a missing frame therefore ends as the white placeholder, and so does a missing
// no-icon frame.
engine::Sprite* RVReloadRes::create_sprite(std::string_view name, bool useDownload, Load_sprite_type kind)
{
    std::string shown(name);
    if (!get_sf(shown) && useDownload) {
        bool found = false;
        if (kind == kLoadSpriteGoods) {
            // An absent or old goods pack is queued for download, and its frames show once it is there.
            DynamResController* packs = DynamResController::getInstance();
            if (packs->ensureGoodsRes()) {
                packs->loadResourceByType(std::string(DynamResController::kGoodsPack), false);
                // Looked up again because loading the pack may have added the frame; a pack
                // without it still leads to the no-icon picture.
                found = get_sf(shown) != nullptr;
            }
        }
        if (!found) {
            engine::ContentGaps::record("picture", shown, "RVReloadRes");
            shown = std::string(kNoIconFrame);
        }
    }
    return create_sprite(shown);
}

// Reads the sheet file at once and leaves only the texture to the background. The frames are added
// in add_image_callback, since they need the finished texture.
void RVReloadRes::do_load_resource_async(const char* pattern, engine::CallFuncO* callback, int value)
{
    const std::optional<std::string> path = sheetPath(pattern, value);
    if (!path) {
        return;
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (frames.isSheetLoaded(*path)) {
        if (callback) {
            // Clears an object that an earlier run may have left in the callback.
            callback->setObject(nullptr);
            callback->execute();
        }
        return;
    }
    engine::Dictionary* sheet = engine::plist::readDictionaryFile(*path);
    if (!sheet) {
        return;
    }
    std::string texturePath;
    if (const auto* metadata = sheet->objectAs<engine::Dictionary>("metadata")) {
        if (const std::string& name = metadata->valueForKey("textureFileName").getString(); !name.empty()) {
            texturePath = engine::FileUtils::directoryOf(*path) + name;
        }
    }
    // Without a texture name in the metadata, the picture is expected beside the sheet:
    // "SJDT/SJ_DT_2.plist" leads to "SJDT/SJ_DT_2.png".
    if (texturePath.empty()) {
        const size_t dot = path->find_last_of('.');
        texturePath = (dot == std::string::npos ? *path : path->substr(0, dot)) + ".png";
    }
    // The record lives as long as the texture's callback: until its texture has arrived, or until a load that never
    // completes (the cache emptied, the program ending) drops the callback.
    engine::RefPtr<RVReloadImgAsync> record(new RVReloadImgAsync());
    // Drops the reference from new, so that the copy of the RefPtr captured in the lambda below
    // decides how long the record lives.
    record->release();
    record->setSuccessCallback(callback);
    record->setPlistPath(*path);
    record->setDic(sheet);
    engine::TextureCache::getInstance().addImageAsync(
        texturePath, [record](engine::Texture2D* texture) { record->add_image_callback(texture); });
}

// Reads the sheet file on each call and does not ask the frame cache, so the sheet need not be
// loaded. Each level of frames, frame name and sourceSize may be absent, which gives (0, 0).
engine::Size RVReloadRes::get_sprite_size(const char* pattern, int value, std::string_view frameName)
{
    const std::optional<std::string> path = sheetPath(pattern, value);
    engine::Dictionary* sheet = path ? engine::plist::readDictionaryFile(*path) : nullptr;
    if (!sheet) {
        return {};
    }
    const auto* frames = sheet->objectAs<engine::Dictionary>("frames");
    const auto* entry = frames ? frames->objectAs<engine::Dictionary>(frameName) : nullptr;
    const auto* source = entry ? entry->objectAs<engine::String>("sourceSize") : nullptr;
    return source ? parseSize(source->getString()) : engine::Size();
}

RVReloadImgAsync::~RVReloadImgAsync() = default;

void RVReloadImgAsync::setSuccessCallback(engine::CallFuncO* callback)
{
    m_successCallback = callback;
}

void RVReloadImgAsync::setDic(engine::Dictionary* dictionary)
{
    m_dic = dictionary;
}

// Adds the frames before it runs the callback, so the callback can already make sprites from them.
void RVReloadImgAsync::add_image_callback(engine::Ref* object)
{
    // A null object fails the cast. The check of m_dic makes a second call do nothing, as the
    // first one clears it.
    if (auto* texture = dynamic_cast<engine::Texture2D*>(object); texture && m_dic) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(*m_dic, texture, m_plistPath);
        m_dic = nullptr;
        if (m_successCallback) {
            // The local reference keeps the callback alive while it executes; the member is
            // cleared first, so the record no longer holds it by then.
            engine::RefPtr<engine::CallFuncO> callback = m_successCallback.getObject();
            m_successCallback = nullptr;
            callback->setObject(texture);
            callback->execute();
        }
    }
    // A failed texture leaves the sheet unread; the record goes with the callback that holds it.
}
