// Sprite frames by name, loaded from sheets described by property lists.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Dictionary;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Reads the sheet (formats 0 to 3 of the property list); the texture is the one the list names, or the list's
    /// name with ".png". False, with one log line, for a missing or malformed list.
    bool addSpriteFramesWithFile(std::string_view plist);
    bool addSpriteFramesWithFile(std::string_view plist, std::string_view textureName);
    bool addSpriteFramesWithFile(std::string_view plist, Texture2D* texture);
    /// Reads the list now and decodes its texture on a worker; `done` runs on the main thread with the outcome.
    void addSpriteFramesWithFileAsync(std::string_view plist, std::function<void(bool)> done);
    /// From a parsed property list.
    bool addSpriteFramesWithDictionary(const Dictionary& dictionary, Texture2D* texture, std::string_view textureName);
    void addSpriteFrame(SpriteFrame* frame, std::string_view name);
    bool isSheetLoaded(std::string_view plist) const;

    /// Null, with one log line and a content gap, for an unknown name.
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    /// The same without the log line.
    SpriteFrame* findSpriteFrame(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    /// Forgets the frames the sheet defined.
    void removeSpriteFramesFromFile(std::string_view plist);
    void removeSpriteFramesFromTexture(const Texture2D* texture);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t count() const { return m_frames.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::unordered_set<std::string>> m_framesBySheet;
};

} // namespace engine
