/*
 * Builds particle systems from plist descriptions and textures them with sprite frames from shared
 * sheets. initParticle registers the sheets with the frame cache and sets the one shared flag;
 * until then createParticle, createCommonParticle, createParticleBatch and
 * createParticleForLuation return null. createParticle finds a description, makes sure its texture
 * is a cached frame, and then initialises a SelfParticle whose own texture loading is off before
 * it sets the frame. A missing file or image sends it to the default effect. createBattleParticle
 * stands apart and needs neither the flag nor the frames.
 */
#include "Ext/effects/ParticleManager.h"

#include "Ext/RVReloadRes.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>

namespace {

constexpr const char* kParticleSheets[] = {"SJDT/Particle.plist", "SJDT/Particle2.plist"};
constexpr std::string_view kParticleFolder = "particle/";
constexpr std::string_view kDescriptionExtension = ".plist";
bool particlesReady = false;

std::string descriptionPath(std::string_view name)
{
    // The name "fire" becomes "particle/fire.plist" before the search paths are consulted.
    return engine::FileUtils::getInstance().fullPathForFilename(std::string(kParticleFolder) + std::string(name) +
                                                                std::string(kDescriptionExtension));
}

/// Initialises a sheet-textured system from the description.
bool initFromDescription(SelfParticle* system, engine::Dictionary* description, engine::SpriteFrame* frame)
{
    // The order matters: texture loading must be off before the description is read, and the frame
    // is set last so that the description cannot replace it.
    system->setInit();
    if (!system->initWithDictionary(description, "")) {
        return false;
    }
    system->setPositionType(engine::ParticleSystem::PositionType::Relative);
    system->initTextureBySpriteFrame(frame);
    return true;
}

} // namespace

void SelfParticle::setInit()
{
    setTextureLoadingEnabled(false);
}

void SelfParticle::initTextureBySpriteFrame(engine::SpriteFrame* frame)
{
    setOpacityModifyRGB(false);
    // Without a frame the system keeps whatever texture it already has.
    if (frame) {
        setTextureWithRect(frame->getTexture(), frame->getRect());
    }
}

void ParticleManager::initParticle(bool force)
{
    if (!force && particlesReady) {
        return;
    }
    // A sheet whose file is absent is passed over, and the flag below is set all the same, since
    // createParticle can still add single images as frames.
    for (const char* sheet : kParticleSheets) {
        if (engine::FileUtils::getInstance().isFileExist(sheet)) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        }
    }
    particlesReady = true;
}

bool ParticleManager::isReady()
{
    return particlesReady;
}

SelfParticle* ParticleManager::createCommonParticle()
{
    // A count of 0 keeps the description's own maximum.
    return createParticle(kDefaultParticle, {}, 0, nullptr);
}

SelfParticle* ParticleManager::createParticle(const std::string& name, const engine::Vec2& position, int maxParticles,
                                              engine::Dictionary* description)
{
    if (!particlesReady) {
        return nullptr;
    }
    // The default effect is the last fall-back: without it there is nothing to show.
    const auto fallBack = [&name]() -> SelfParticle* {
        // The name test ends the recursion: createCommonParticle comes back into createParticle
        // with the default name, so a failure there gives null instead of another attempt.
        return name == kDefaultParticle ? nullptr : createCommonParticle();
    };
    engine::RefPtr<engine::Dictionary> data(description);
    if (!data) {
        const std::string file = descriptionPath(name);
        if (!engine::FileUtils::getInstance().isFileExist(file)) {
            return fallBack();
        }
        // Read anew on every call, with the engine's thread-safe reader.
        data = engine::plist::readDictionaryFile(file);
        if (!data) {
            return fallBack();
        }
    }
    if (maxParticles > 0) {
        // The count is written as text into the dictionary itself, so a description passed in by
        // the caller still carries it afterwards. A count of 50 stores "50"; 0 or less leaves the
        // entry alone.
        data->setObject(engine::String::create(std::to_string(maxParticles)), "maxParticles");
    }
    const std::string textureName = data->valueForKey("textureFileName").getString();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // A texture that is in no sheet is loaded from the particle folder and registered as a frame
    // covering the whole image. It is stored under the plain texture name, without the folder, so
    // the next call finds it here and skips the file.
    if (!frames.findSpriteFrame(textureName)) {
        const std::string image = std::string(kParticleFolder) + textureName;
        engine::Texture2D* texture = !textureName.empty() && engine::FileUtils::getInstance().isFileExist(image)
                                         ? engine::TextureCache::getInstance().addImage(image)
                                         : nullptr;
        if (!texture) {
            return fallBack();
        }
        frames.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect{{0, 0}, texture->getContentSize()}),
                              textureName);
    }
    engine::SpriteFrame* frame = RVReloadRes::load_resource(textureName);
    engine::RefPtr<SelfParticle> system(SelfParticle::create());
    // A failure from here on returns null and does not try the default effect.
    if (!system || !initFromDescription(system.get(), data.get(), frame)) {
        return nullptr;
    }
    system->setPosition(position);
    return system.get();
}

engine::ParticleBatchNode* ParticleManager::createParticleBatch(engine::ParticleSystem* unused)
{
    if (!particlesReady) {
        return nullptr;
    }
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kDefaultParticleFrame);
    return engine::ParticleBatchNode::create(frame ? frame->getTexture() : nullptr, kBatchCapacity);
}

SelfParticle* ParticleManager::createParticleForLuation(const std::string& file)
{
    if (!particlesReady) {
        return nullptr;
    }
    // The file is taken with its own folder, as the particle folder is not put in front here.
    const std::string path =
        engine::FileUtils::getInstance().fullPathForFilename(file + std::string(kDescriptionExtension));
    engine::RefPtr<engine::Dictionary> data(
        engine::FileUtils::getInstance().isFileExist(path) ? engine::plist::readDictionaryFile(path) : nullptr);
    if (!data) {
        return nullptr;
    }
    // No single image is registered as a frame on this path, unlike in createParticle.
    engine::SpriteFrame* frame = RVReloadRes::load_resource(data->valueForKey("textureFileName").getString());
    engine::RefPtr<SelfParticle> system(SelfParticle::create());
    if (!system || !initFromDescription(system.get(), data.get(), frame)) {
        return nullptr;
    }
    return system.get();
}

engine::ParticleSystem* ParticleManager::createBattleParticle(const std::string& name, float duration,
                                                              const engine::Vec2& position, bool removeWhenDone)
{
    engine::ParticleSystem* system =
        engine::ParticleSystem::create(std::string(kParticleFolder) + name + std::string(kDescriptionExtension));
    if (!system) {
        return nullptr;
    }
    system->setDuration(duration);
    system->setPosition(position);
    system->setAutoRemoveOnFinish(removeWhenDone);
    return system;
}
