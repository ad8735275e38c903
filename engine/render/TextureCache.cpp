/*
 * Keeps one shared texture per resolved path and loads missing ones, either at once or by decoding
 * on a worker thread. Only file reading and decoding happen on the worker; GL uploads, the maps
 * and the pending counter are touched on the main thread, so they need no lock. Requests for a
 * path already being decoded join its waiting list and share one upload.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/base/MessageThread.h"
#include "engine/base/PathResolver.h"
#include "engine/render/Image.h"

#include <vector>

namespace engine {

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

// Defined here because the header only forward-declares MessageThread, and destroying the
// unique_ptr needs the full type.
TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

// Tries the name as given first, which finds custom keys and resolved paths, then the path it
// resolves to.
Texture2D* TextureCache::textureForKey(std::string_view name) const
{
    auto it = m_textures.find(std::string(name));
    if (it == m_textures.end())
        it = m_textures.find(resolvePath(name));
    return it == m_textures.end() ? nullptr : it->second.get();
}

// The returned pointer is borrowed; a caller that keeps it must hold its own reference. Failures
// are not cached, so the next call tries the file again.
Texture2D* TextureCache::addImage(std::string_view name)
{
    const std::string path = resolvePath(name);
    if (const auto it = m_textures.find(path); it != m_textures.end())
        return it->second.get();
    Image image;
    if (!image.initWithFile(path))
        return nullptr;
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithImage(image)) {
        logError("{}: cannot make a texture of the image", path);
        return nullptr;
    }
    texture->setKey(path);
    m_textures[path] = texture;
    return texture.get();
}

void TextureCache::addImageAsync(std::string_view name, Callback callback)
{
    const std::string path = resolvePath(name);
    if (Texture2D* cached = textureForKey(path)) {
        // Handed over at the next drain, as a fresh load would be.
        RefPtr<Texture2D> keep(cached);
        ++m_pendingAsync;
        runOnMainThread([this, keep, callback = std::move(callback)] {
            --m_pendingAsync;
            if (callback)
                callback(keep.get());
        });
        return;
    }
    ++m_pendingAsync;
    // Two requests for one path show the rule: the first makes the list size 1 and posts the
    // decode, the second makes it 2 and returns. The counter stands at 2 until both callbacks are
    // handed over.
    auto& waiting = m_waiting[path];
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1)
        return; // already being decoded
    if (!m_loader)
        m_loader = std::make_unique<MessageThread>("texture loader");
    m_loader->post([this, path, work = BackgroundWork::Token()]() mutable {
        auto image = std::make_shared<Image>();
        const bool ok = image->initWithFile(path);
        runOnMainThread([this, path, image, ok] {
            Texture2D* texture = nullptr;
            if (ok) {
                // A synchronous load may have come first.
                texture = textureForKey(path);
                if (!texture) {
                    RefPtr<Texture2D> fresh(new Texture2D());
                    fresh->release();
                    if (fresh->initWithImage(*image)) {
                        fresh->setKey(path);
                        m_textures[path] = fresh;
                        texture = fresh.get();
                    }
                }
            }
            // The list is taken out before any callback runs, so a callback may request the same
            // path again without disturbing this loop.
            std::vector<Callback> callbacks = std::move(m_waiting[path]);
            m_waiting.erase(path);
            // Holds the texture through the loop, as a callback may remove it from the cache.
            RefPtr<Texture2D> keep(texture);
            for (auto& callback : callbacks) {
                --m_pendingAsync;
                if (callback)
                    callback(texture);
            }
        });
        work.done();
    });
}

void TextureCache::stopAsyncLoads()
{
    // The worker goes first, so no decode is still running when the lists are cleared. Only
    // waiting callbacks are subtracted; queued hand-overs of cached textures lower the counter
    // themselves.
    m_loader.reset();
    // A decode that already finished still caches its texture when the main-thread queue drains.
    for (const auto& [path, callbacks] : m_waiting)
        m_pendingAsync -= callbacks.size();
    m_waiting.clear();
}

// The key is stored unresolved and replaces any entry already there. A texture added under two
// keys remembers only the later one.
void TextureCache::addTexture(std::string_view key, Texture2D* texture)
{
    if (!texture)
        return;
    texture->setKey(std::string(key));
    m_textures[std::string(key)] = texture;
}

// Compares pointers, so the texture leaves every key it is stored under.
void TextureCache::removeTexture(Texture2D* texture)
{
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(std::string_view name)
{
    if (m_textures.erase(std::string(name)) == 0)
        m_textures.erase(resolvePath(name));
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the map's own reference. Borrowed raw pointers do not count, so they dangle
    // afterwards.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

// Textures referenced elsewhere live on, and loads still in progress can fill the cache again.
void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

} // namespace engine
