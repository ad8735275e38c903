#include "Ext/effects/ParticleManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/format.h>

namespace {

constexpr const char* kParticleSheets[] = {"SJDT/Particle.plist", "SJDT/Particle2.plist"};
bool particlesReady = false;

} // namespace

void ParticleManager::initParticle(bool force)
{
    if (!force && particlesReady) {
        return;
    }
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

engine::ParticleSystem* ParticleManager::createCommonParticle()
{
    return createParticle(kDefaultParticle, {}, 0, nullptr);
}

engine::ParticleSystem* ParticleManager::createParticle(const std::string& name, const engine::Vec2& position,
                                                        int maxParticles, engine::Dictionary* description)
{
    if (!particlesReady) {
        return nullptr;
    }
    engine::RefPtr<engine::Dictionary> data(description);
    if (!data) {
        const std::string file = fmt::format("particle/{}.plist", name);
        if (!engine::FileUtils::getInstance().isFileExist(file)) {
            return name == kDefaultParticle ? nullptr : createCommonParticle();
        }
        data = engine::plist::readDictionaryFile(file);
        if (!data) {
            return name == kDefaultParticle ? nullptr : createCommonParticle();
        }
    }
    if (maxParticles > 0) {
        data->setObject(engine::String::create(std::to_string(maxParticles)), "maxParticles");
    }
    const std::string textureName = data->valueForKey("textureFileName").getString();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = frames.findSpriteFrame(textureName);
    if (!frame) {
        const std::string image = "particle/" + textureName;
        engine::Texture2D* texture = engine::FileUtils::getInstance().isFileExist(image)
                                         ? engine::TextureCache::getInstance().addImage(image)
                                         : nullptr;
        if (!texture) {
            return name == kDefaultParticle ? nullptr : createCommonParticle();
        }
        frame = engine::SpriteFrame::create(texture, engine::Rect{{0, 0}, texture->getContentSize()});
        frames.addSpriteFrame(frame, textureName);
    }
    auto* system = new engine::ParticleSystem();
    system->setTextureLoadingEnabled(false);
    if (!system->initWithDictionary(data.get(), "")) {
        system->release();
        return nullptr;
    }
    system->setPositionType(engine::ParticleSystem::PositionType::Relative);
    system->setTextureWithRect(frame->getTexture(), frame->getRect());
    system->setPosition(position);
    system->autorelease();
    return system;
}
