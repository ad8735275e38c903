/*
 * Keeps animations by name and fills that table from property lists. addAnimationsWithFile reads a
 * list and hands it to addAnimationsWithDictionary, which first loads the sprite sheets the list
 * names, then builds an animation for an entry out of frames looked up in SpriteFrameCache. Frames
 * not found there are skipped, so the sheets have to be loaded before the lookups.
 */
#include "engine/scene/AnimationCache.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

AnimationCache& AnimationCache::getInstance()
{
    static AnimationCache cache;
    return cache;
}

// A null animation is ignored; an entry already under the name is replaced, which drops the
// cache's reference to the old one.
void AnimationCache::addAnimation(Animation* animation, std::string_view name)
{
    if (animation)
        m_animations[std::string(name)] = animation;
}

void AnimationCache::removeAnimationByName(std::string_view name)
{
    m_animations.erase(std::string(name));
}

// The pointer is borrowed: a caller that keeps it past a removal or replacement needs a reference
// of its own.
Animation* AnimationCache::animationByName(std::string_view name) const
{
    const auto it = m_animations.find(std::string(name));
    return it == m_animations.end() ? nullptr : it->second.get();
}

bool AnimationCache::addAnimationsWithFile(std::string_view plist)
{
    Dictionary* dictionary = plist::readDictionaryFile(plist);
    return dictionary && addAnimationsWithDictionary(*dictionary, plist);
}

bool AnimationCache::addAnimationsWithDictionary(const Dictionary& dictionary, std::string_view source)
{
    const auto* animations = dictionary.objectAs<Dictionary>("animations");
    if (!animations) {
        logError("{}: no \"animations\" in the list", source);
        return false;
    }
    int format = 1;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (const auto* properties = dictionary.objectAs<Dictionary>("properties")) {
        // A format below 1 counts as 1; every value above 1 is read the second way further down.
        format = std::max(1, properties->valueForKey("format").intValue());
        if (const auto* sheets = properties->objectAs<Array>("spritesheets"))
            for (const auto& sheet : *sheets)
                if (const auto* name = dynamic_cast<const String*>(sheet.get()))
                    frames.addSpriteFramesWithFile(name->getString());
    }
    for (const auto& entry : *animations) {
        const auto* description = dynamic_cast<const Dictionary*>(entry.value.get());
        const auto* list = description ? description->objectAs<Array>("frames") : nullptr;
        if (!list) {
            logError("{}: animation \"{}\" has no frames", source, entry.key);
            // Animations added before this entry stay in the cache even though the load reports
            // failure.
            return false;
        }
        Animation* animation = Animation::create();
        if (format == 1) {
            // Format 1 has one delay for the whole animation and plain frame names: a delay of 0.2
            // with four found frames lasts 0.8 seconds.
            animation->setDelayPerUnit(description->valueForKey("delay").floatValue());
            for (const auto& item : *list) {
                const auto* name = dynamic_cast<const String*>(item.get());
                if (SpriteFrame* frame = name ? frames.spriteFrameByName(name->getString()) : nullptr)
                    animation->addSpriteFrame(frame);
            }
        } else {
            animation->setDelayPerUnit(description->valueForKey("delayPerUnit").floatValue());
            animation->setRestoreOriginalFrame(description->valueForKey("restoreOriginalFrame").boolValue());
            const String& loops = description->valueForKey("loops");
            // An empty value means one loop.
            animation->setLoops(loops.empty() ? 1 : loops.uintValue());
            for (const auto& item : *list) {
                const auto* frameEntry = dynamic_cast<const Dictionary*>(item.get());
                if (!frameEntry)
                    continue;
                SpriteFrame* frame = frames.spriteFrameByName(frameEntry->valueForKey("spriteframe").getString());
                if (!frame)
                    continue;
                const String& units = frameEntry->valueForKey("delayUnits");
                // Units multiply delayPerUnit: 2 units at 0.1 seconds hold the frame for 0.2
                // seconds. An empty value counts as one unit.
                animation->addFrame(AnimationFrame::create(frame, units.empty() ? 1.0f : units.floatValue(),
                                                           frameEntry->objectAs<Dictionary>("notification")));
            }
        }
        // This is no failure: the entry is left out and the load goes on, so no empty animation
        // enters the cache from a list.
        if (animation->getFrames().empty()) {
            logWarning("{}: animation \"{}\" has none of its frames in the cache", source, entry.key);
            continue;
        }
        addAnimation(animation, entry.key);
    }
    return true;
}

} // namespace engine
