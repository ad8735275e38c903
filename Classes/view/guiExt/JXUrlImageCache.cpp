/*
 * Downloads pictures by URL, keeps them as files and answers waiting callbacks with the file's
 * path, or with null on failure. A request is first looked up on disk; otherwise it joins the
 * loader already running for that URL or starts one. When the loader reports back, the picture is
 * written and checked, the entries for the URL are taken out of `m_waiting` and `m_loaders`, and
 * only then do the callbacks run. Callbacks may drop the cache or a loader, which is why the
 * methods hold references to themselves. `LoadWebImg` uses a loader directly and bypasses the
 * cache.
 */
#include "view/guiExt/JXUrlImageCache.h"

#include "Ext/RVDevice.h"
#include "Ext/RVDigest.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Texture2D.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <fstream>
#include <span>
#include <vector>

namespace {

/// Runs a stored callback with an object.
void answer(engine::CallFuncO* callback, engine::Ref* object)
{
    if (!callback) {
        return;
    }
    // Keeps the callback alive while it runs, even if the code it calls drops the owner's
    // reference.
    const engine::RefPtr<engine::CallFuncO> hold(callback);
    callback->setObject(object);
    callback->execute();
}

/// Whether the file ends as every picture that the cache writes ends: with the closing chunk of a PNG. A file cut
/// off on its way to the disk does not.
bool isWholePicture(const std::string& path)
{
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<unsigned char, 12> kClosingChunk = {0,   0,   0,    0,    'I',  'E',
                                                                    'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kSignature.size()> head{};
    std::array<unsigned char, kClosingChunk.size()> tail{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head != kSignature)
        return false;
    // In a file shorter than the closing chunk this seek fails, and the read after it then fails
    // too, so the file counts as cut off.
    in.seekg(-static_cast<std::streamoff>(tail.size()), std::ios::end);
    return in.read(reinterpret_cast<char*>(tail.data()), tail.size()) && tail == kClosingChunk;
}

SafeObject<JXUrlImageCache>& sharedHolder()
{
    // Holds the cache's own reference to the shared instance; `purge` clears it and the next
    // `shared` fills it again.
    static SafeObject<JXUrlImageCache> holder;
    return holder;
}

} // namespace

// --- loader --------------------------------------------------------------------------------------------------------

JXUrlImage* JXUrlImage::create()
{
    auto* image = new JXUrlImage();
    image->autorelease();
    return image;
}

bool JXUrlImage::startLoadImageAsync(const std::string& url, engine::CallFuncO* callback)
{
    // An empty URL is answered with null before this method returns, and no request is sent.
    if (url.empty()) {
        answer(callback, nullptr);
        return false;
    }
    m_url = url;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(url);
    request->setResponseCallback(this, &JXUrlImage::onLoadCompleted);
    engine::HttpClient::getInstance()->send(request);
    // Stored only after sending, so the response has to arrive after this method has returned.
    m_callback = callback;
    m_state = kLoading;
    return true;
}

void JXUrlImage::onLoadCompleted(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    // The callback can make the cache erase its entry for this loader, which may be the last other
    // reference.
    const engine::RefPtr<JXUrlImage> hold(this);
    bool decoded = false;
    if (response && response->isSucceed()) {
        const std::vector<char>& body = response->getResponseData();
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        decoded = m_image.initWithData(bytes, m_url);
    }
    // Set before the callback runs, because the callback is called after a failure as well and has
    // to read the outcome from the state.
    m_state = decoded ? kLoaded : kFailed;
    if (m_callback) {
        // Moved out of the member first, so each load is answered once and a callback that starts
        // another load here does not have its new callback wiped.
        const SafeObject<engine::CallFuncO> callback = m_callback;
        m_callback = nullptr;
        answer(callback, this);
    }
}

// Makes the texture on first use and keeps it. If making it fails, null is returned and the next
// call tries again.
engine::Texture2D* JXUrlImage::getTexture()
{
    if (!m_texture && m_state == kLoaded) {
        auto* texture = new engine::Texture2D();
        if (texture->initWithImage(m_image)) {
            m_texture = texture;
        }
        // Gives up the reference from `new`. After success `m_texture` holds its own; after
        // failure this frees the texture.
        texture->release();
    }
    return m_texture;
}

// --- cache ---------------------------------------------------------------------------------------------------------

JXUrlImageCache* JXUrlImageCache::shared()
{
    SafeObject<JXUrlImageCache>& holder = sharedHolder();
    if (!holder) {
        auto* cache = new JXUrlImageCache();
        holder = cache;
        cache->release();
    }
    return holder;
}

void JXUrlImageCache::purge()
{
    sharedHolder() = nullptr;
}

void JXUrlImageCache::loadImageAsync(const std::string& url, engine::CallFuncO* callback)
{
    if (!callback) {
        return;
    }
    if (url.empty()) {
        // Runs with whatever object the callback already carries, as none is set here.
        callback->execute();
        return;
    }
    // With a usable file the callback runs before this method returns, so callers must be ready
    // for an immediate answer.
    if (engine::String* path = initWithCache(url)) {
        answer(callback, path);
        return;
    }
    // Two requests for one URL during a download share a single loader and leave two entries in
    // `m_waiting`, both answered when it ends.
    if (!getLoader(url)) {
        startLoader(url);
    }
    m_waiting.emplace(url, callback);
}

JXUrlImage* JXUrlImageCache::startLoader(const std::string& url)
{
    JXUrlImage* loader = JXUrlImage::create();
    // The entry keeps the loader alive during the download and lets later requests find it;
    // completion erases it.
    m_loaders[url] = loader;
    auto* done = engine::CallFuncO::create(this, &JXUrlImageCache::imageLoadCompletedCallback, nullptr);
    loader->startLoadImageAsync(url, done);
    return loader;
}

void JXUrlImageCache::cancelImageLoad(const std::string& url, engine::Ref* target)
{
    if (url.empty()) {
        return;
    }
    const auto [first, last] = m_waiting.equal_range(url);
    for (auto it = first; it != last; ++it) {
        if (it->second->getTargetObject() == target) {
            // Ends the search, since the iterator is no longer valid. One call takes out one
            // callback, so a target that asked twice has to cancel twice. The download itself goes
            // on and its file is still written.
            m_waiting.erase(it);
            return;
        }
    }
}

std::string JXUrlImageCache::getCachePath(const std::string& url) const
{
    std::string folder = RVDevice::getSDCardPath();
    if (folder.empty()) {
        folder = engine::FileUtils::getInstance().getWritablePath();
    }
    // The digest turns a URL of any length and characters into a file name of fixed length.
    return folder + std::string(kFilePrefix) + rvdigest::md5Hex(url);
}

engine::String* JXUrlImageCache::initWithCache(const std::string& url) const
{
    // Switching the disk cache off only stops files from being reused; finished downloads are
    // still written, because the callbacks receive a path.
    if (!m_diskCacheOn) {
        return nullptr;
    }
    const std::string path = getCachePath(url);
    // A file that is too old or cut off is left in place; the next successful download replaces
    // it.
    if (!engine::FileUtils::getInstance().isFileExist(path) || isCacheExpired(path) || !isWholePicture(path)) {
        return nullptr;
    }
    return engine::String::create(path);
}

JXUrlImage* JXUrlImageCache::getLoader(const std::string& url) const
{
    const auto found = m_loaders.find(url);
    return found == m_loaders.end() ? nullptr : found->second.getObject();
}

bool JXUrlImageCache::isCacheExpired(const std::string& path) const
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return true;
    }
    // The precise clock: a file's time can be a second ahead of the coarse one that std::time reads.
    const auto now = static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // The unsigned type turns a file time ahead of the clock into a huge age: one second ahead
    // gives 4294967295, which counts as expired for any shorter lifetime.
    const auto age = static_cast<uint32_t>(now - static_cast<int64_t>(status.st_mtime));
    return age > kLifetimeSeconds;
}

// Takes a path, not a URL, and checks neither age nor completeness, so `initWithCache` may still
// refuse the same file.
bool JXUrlImageCache::isHeadImgExist(const std::string& path) const
{
    return engine::FileUtils::getInstance().isFileExist(path);
}

// Starts a download without looking on disk and without a waiting callback. The loader belongs to
// the cache, whose entry goes when the download ends, so a caller needing it longer must keep a
// reference.
JXUrlImage* JXUrlImageCache::downHeadImage(const std::string& url)
{
    if (JXUrlImage* running = getLoader(url)) {
        return running;
    }
    return startLoader(url);
}

void JXUrlImageCache::imageLoadCompletedCallback(engine::Ref* object)
{
    if (auto* loader = dynamic_cast<JXUrlImage*>(object)) {
        doLoadCompletedCallback(loader->getImageUrl(), loader);
    }
}

bool JXUrlImageCache::writeAtomically(const engine::Image& image, const std::string& path)
{
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // Writing beside the target and renaming at the end means that `path` keeps its earlier file,
    // if any, until the new one has passed the checks.
    const std::string temporary = path + ".part";
    // The encoder's last bytes reach the file only when it closes, and a failure there goes unreported: the file is
    // read back before it may stand as the picture.
    engine::Image written;
    if (!image.saveToFile(temporary) || !isWholePicture(temporary) || !written.initWithFile(temporary) ||
        written.getWidth() != image.getWidth() || written.getHeight() != image.getHeight()) {
        files.removeFile(temporary);
        return false;
    }
    if (!files.renameFile(temporary, path)) {
        files.removeFile(temporary);
        return false;
    }
    return true;
}

void JXUrlImageCache::doLoadCompletedCallback(const std::string& url, JXUrlImage* loader)
{
    const engine::RefPtr<JXUrlImageCache> hold(this);
    if (!loader) {
        // The cast picks the overload that takes a `Ref`; a plain null would fit both.
        doLoadCompletedCallback(url, static_cast<engine::Ref*>(nullptr));
        return;
    }
    // The URL may be a reference into the loader, so the loader has to outlive the erasing of its
    // entry.
    const engine::RefPtr<JXUrlImage> keep(loader);
    const std::string path = getCachePath(url);
    // A picture that loaded but could not be written is answered like a failed download.
    if (loader->getImageLoadStat() == JXUrlImage::kLoaded && writeAtomically(loader->getImage(), path)) {
        doLoadCompletedCallback(url, engine::String::create(path));
        return;
    }
    doLoadCompletedCallback(url, static_cast<engine::Ref*>(nullptr));
}

void JXUrlImageCache::doLoadCompletedCallback(const std::string& url, engine::Ref* object)
{
    const engine::RefPtr<JXUrlImageCache> hold(this);
    const engine::RefPtr<engine::Ref> keep(object);
    // Taken out first: a callback that asks for this URL again starts afresh.
    std::vector<SafeObject<engine::CallFuncO>> callbacks;
    const auto [first, last] = m_waiting.equal_range(url);
    for (auto it = first; it != last; ++it) {
        callbacks.push_back(it->second);
    }
    m_waiting.erase(url);
    m_loaders.erase(url);
    // Works on the copies, so a cancel made inside one of these callbacks no longer reaches the
    // others.
    for (const SafeObject<engine::CallFuncO>& callback : callbacks) {
        answer(callback, object);
    }
}

// --- sprite --------------------------------------------------------------------------------------------------------

LoadWebImg* LoadWebImg::create()
{
    auto* sprite = new LoadWebImg();
    if (!sprite->initWebImage()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool LoadWebImg::initWebImage()
{
    if (!init()) {
        return false;
    }
    m_image = JXUrlImage::create();
    return true;
}

void LoadWebImg::setLoadURL(const std::string& url)
{
    // Goes straight to the sprite's own loader, so nothing is read from or written to the disk
    // cache.
    m_image->startLoadImageAsync(url, engine::CallFuncO::create(this, &LoadWebImg::callBack, nullptr));
}

void LoadWebImg::callBack(engine::Ref* /*object*/)
{
    // After a failed load there is no new texture, and the sprite keeps its present look.
    if (engine::Texture2D* texture = m_image->getTexture()) {
        init(texture);
    }
}
