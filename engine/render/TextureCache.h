// Textures by path, loaded at once or decoded on a worker and uploaded on the main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class MessageThread;

class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    TextureCache();
    ~TextureCache();

    /// The cached texture, or a new one (names go through `resolvePath`); null (with a log line) when the image cannot
    /// be loaded.
    Texture2D* addImage(std::string_view name);
    /// Decodes on a worker; the callback runs on the main thread, with null on failure. A cached texture is handed
    /// over at the next drain of the main-thread queue.
    void addImageAsync(std::string_view name, Callback callback);
    /// Keeps a texture under a key of one's choosing.
    void addTexture(std::string_view key, Texture2D* texture);
    Texture2D* textureForKey(std::string_view name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(std::string_view name);
    /// Drops textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return m_textures.size(); }
    /// Asynchronous loads not yet handed over.
    size_t pendingAsyncLoads() const { return m_pendingAsync; }
    /// Stops and joins the decoding worker; loads it had not finished are dropped with their callbacks. The next
    /// asynchronous load starts a new worker.
    void stopAsyncLoads();
    /// Whether a decoding worker is running.
    bool isDecoding() const { return m_loader != nullptr; }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unique_ptr<MessageThread> m_loader;
    size_t m_pendingAsync = 0;
    /// Callbacks waiting for a file that is being decoded.
    std::unordered_map<std::string, std::vector<Callback>> m_waiting;
};

} // namespace engine
