// Animations by name, added by code or read from property lists.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Animation.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Dictionary;

class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(Animation* animation, std::string_view name);
    void removeAnimationByName(std::string_view name);
    /// Null for an unknown name.
    Animation* animationByName(std::string_view name) const;
    /// Reads "animations" (format 1 and 2) of a property list; the frames come from the frame cache. False, with a
    /// log line, for a missing or malformed file.
    bool addAnimationsWithFile(std::string_view plist);
    bool addAnimationsWithDictionary(const Dictionary& dictionary, std::string_view source);
    void removeAll() { m_animations.clear(); }
    /// The objects the cache holds: its animations and their frames.
    size_t heldObjects() const
    {
        size_t held = 0;
        for (const auto& [name, animation] : m_animations)
            held += 1 + animation->getFrames().size();
        return held;
    }

private:
    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine
