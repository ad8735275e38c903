// Pictures given by URL, fetched in the background and kept as files for three days. Any number of requests for one
// URL share one download; callers receive the path of the local file, or nothing on failure.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

#include <map>
#include <string>

namespace engine {
class CallFuncO;
class String;
class HttpClient;
class HttpResponse;
class Texture2D;
} // namespace engine

/// The loader of one URL: downloads and decodes the picture, and keeps it.
class JXUrlImage : public engine::Ref {
public:
    enum LoadState {
        kNotStarted = 0,
        kLoading = 1,
        kLoaded = 2,
        kFailed = 3,
    };

    static JXUrlImage* create();

    /// Starts the download; the callback runs with this image as its object when it ends. An empty URL runs the
    /// callback at once with no object and answers false.
    bool startLoadImageAsync(const std::string& url, engine::CallFuncO* callback);
    void onLoadCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// The texture of the loaded picture, made on first use; null before success.
    engine::Texture2D* getTexture();
    const engine::Image& getImage() const { return m_image; }

    virtual const std::string& getImageUrl() const { return m_url; }
    virtual int getImageLoadStat() const { return m_state; }

private:
    SafeObject<engine::CallFuncO> m_callback;
    SafeObject<engine::Texture2D> m_texture;
    std::string m_url;
    int m_state = kNotStarted;
    engine::Image m_image;
};

/// The one cache of downloaded pictures.
class JXUrlImageCache : public engine::Ref {
public:
    ~JXUrlImageCache() override = default;
    /// A file is fresh for this many seconds after it was written.
    static constexpr uint32_t kLifetimeSeconds = 259'200;
    static constexpr std::string_view kFilePrefix = "cache_";

    static JXUrlImageCache* shared();
    /// Drops the instance; the next `shared` makes a new one.
    static void purge();

    /// Runs the callback with the cache file's path as an engine string, at once when a fresh file exists, else when
    /// the download ends; with no object when it fails. An empty URL runs it at once as it is; no callback, nothing.
    void loadImageAsync(const std::string& url, engine::CallFuncO* callback);
    /// Forgets the first waiting callback of that URL aimed at the target; the download goes on.
    void cancelImageLoad(const std::string& url, engine::Ref* target);
    std::string getCachePath(const std::string& url) const;
    /// The cache path when its file exists, is fresh and holds a whole picture, else null.
    engine::String* initWithCache(const std::string& url) const;
    JXUrlImage* getLoader(const std::string& url) const;
    /// Whether the file is older than its lifetime (a time in the future counts as old).
    bool isCacheExpired(const std::string& path) const;
    bool isHeadImgExist(const std::string& path) const;
    /// Starts a download of the URL without waiting for it, unless one runs.
    JXUrlImage* downHeadImage(const std::string& url);

    void imageLoadCompletedCallback(engine::Ref* object);
    /// Writes the loaded picture to its file and answers the URL's callbacks.
    void doLoadCompletedCallback(const std::string& url, JXUrlImage* loader);
    /// Runs every waiting callback of the URL with the object, in the order they came, and forgets the URL.
    void doLoadCompletedCallback(const std::string& url, engine::Ref* object);

    size_t getWaitingCount(const std::string& url) const { return m_waiting.count(url); }

private:
    JXUrlImage* startLoader(const std::string& url);
    /// Writes beside the file and renames, so that a cut-off write never passes for a picture.
    static bool writeAtomically(const engine::Image& image, const std::string& path);

    bool m_diskCacheOn = true;
    std::map<std::string, SafeObject<JXUrlImage>> m_loaders;
    std::multimap<std::string, SafeObject<engine::CallFuncO>> m_waiting;
};

/// A sprite that shows a picture fetched by URL, without the disk cache.
class LoadWebImg : public engine::Sprite {
public:
    ~LoadWebImg() override = default;
    void onEnter() override { engine::Sprite::onEnter(); }
    void onExit() override { engine::Sprite::onExit(); }
    static LoadWebImg* create();

    void setLoadURL(const std::string& url);
    /// Shows the held picture once it has loaded; otherwise the sprite stays as it was.
    void callBack(engine::Ref* object);
    JXUrlImage* getImage() const { return m_image; }

private:
    bool initWebImage();

    SafeObject<JXUrlImage> m_image;
};
