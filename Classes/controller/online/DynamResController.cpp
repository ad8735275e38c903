#include "controller/online/DynamResController.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/OnlineArchive.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/MessageThread.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"

#include "BuildSettings.h"

#include <array>

namespace {

/// The longest that the worker waits for a frame of a run that settles to end before it starts.
constexpr double kGateSeconds = 1;

constexpr float kRecordDelay = 1.0F;
constexpr float kNotifyDelay = 2.0F;
constexpr float kErrorDelay = 2.0F;
constexpr std::string_view kPlatformWord = "android";

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

engine::FileUtils& files()
{
    return engine::FileUtils::getInstance();
}

} // namespace

DynamResController* DynamResController::getInstance()
{
    static DynamResController* const instance = new DynamResController();
    return instance;
}

DynamResController::DynamResController() : m_writablePath(files().getWritablePath()) {}

DynamResController::~DynamResController()
{
    if (m_worker.joinable())
        m_worker.join();
}

std::string DynamResController::baseUrl()
{
    const std::string fallback(build_settings::kPackUrl);
    if (const engine::Application* app = engine::Application::getInstance())
        return app->getLaunchOption("packUrl", fallback);
    return fallback;
}

// --- registration and checks ---------------------------------------------------------------------------------------

void DynamResController::registerPack(engine::Dictionary* data, const char* versionKey, const char* androidKey,
                                      const char* iosKey, std::string_view name)
{
    if (!data || !data->objectForKey(versionKey) || !data->objectForKey(androidKey) || !data->objectForKey(iosKey))
        return;
    monsterDynamic pack;
    pack.name = std::string(name);
    const std::string version = data->valueForKey(versionKey).getString();
    if (version == "0.0.0")
        return;
    pack.version = version;
    pack.digest = data->valueForKey(androidKey).getString();
    m_registered.push_back(std::move(pack));
}

void DynamResController::initGoodsData(engine::Dictionary* data)
{
    registerPack(data, "goodsVersion", "goodsMd5Android", "goodsMd5Ios", kGoodsPack);
}

void DynamResController::initBossData(engine::Dictionary* data)
{
    if (!data)
        return;
    registerPack(data, "monsterVersion", "monsterMd5Android", "monsterMd5Ios", kBossPack);
    checkBossRes();
}

bool DynamResController::checkRegistered(std::string_view name)
{
    for (const monsterDynamic& pack : m_registered) {
        if (pack.name == name)
            return checkResourcebyVersionType(pack.name, pack.version, kRegisteredSpace, pack.digest);
    }
    return false;
}

bool DynamResController::ensureGoodsRes()
{
    return checkRegistered(kGoodsPack);
}

bool DynamResController::checkBossRes()
{
    return checkRegistered(kBossPack);
}

bool DynamResController::isQueued(const std::string& name) const
{
    for (const monsterDynamic& pack : m_queue) {
        if (pack.name == name)
            return true;
    }
    return false;
}

bool DynamResController::checkResourcebyVersionType(const std::string& name, const std::string& version, int space,
                                                    const std::string& digest)
{
    const std::string stored = store().getStringForKey(std::string(kKeyClient) + name);
    if (stored == version && checkResFileExist(name))
        return true;
    if (isQueued(name))
        return false;
    m_queue.push_back({name, stored, version, digest, space, kVersioned});
    popLoadFromQueue();
    return false;
}

bool DynamResController::checkResourceByType(const std::string& name, int space, const std::string& versionAndDigest)
{
    if (checkResFileExist(name))
        return true;
    if (!isQueued(name)) {
        m_queue.push_back({name, "", versionAndDigest, versionAndDigest, space, kPlain});
        popLoadFromQueue();
    }
    return false;
}

bool DynamResController::checkResFileExist(const std::string& name) const
{
    const std::string folder = m_writablePath + std::string(kPackFolder);
    const std::array<std::string, 3> needed =
        name == kBossPack
            ? std::array<std::string, 3>{"SJ_DT_3.atlas", "_alpha_SJ_DT_3.pkm", "_alpha_SJ_DT_3_alpha.pkm"}
            : std::array<std::string, 3>{name + ".plist", "_alpha_" + name + ".pkm", "_alpha_" + name + "_alpha.pkm"};
    for (const std::string& file : needed) {
        if (!files().isFileExist(folder + file))
            return false;
    }
    return true;
}

void DynamResController::loadResourceByType(const std::string& name, bool unload)
{
    const std::string sheet = m_writablePath + std::string(kPackFolder) + name + ".plist";
    if (!files().isFileExist(sheet))
        return;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!unload) {
        frames.addSpriteFramesWithFile(sheet);
        return;
    }
    frames.removeSpriteFramesFromFile(sheet);
    engine::TextureCache::getInstance().removeTextureForKey(m_writablePath + std::string(kPackFolder) + "_alpha_" +
                                                            name + ".pkm");
}

// --- the queue -----------------------------------------------------------------------------------------------------

void DynamResController::popLoadFromQueue()
{
    if (m_busy || m_queue.empty())
        return;
    m_current = m_queue.front();
    m_archivePath = m_writablePath + m_current.name + "tmp.zip";
    startLoadRes();
}

void DynamResController::startLoadRes()
{
    if (m_busy)
        return;
    m_busy = true;
    if (!RVDevice::hasEnoughSpace(m_current.spaceNeeded)) {
        completeAndLoadNext(0);
        return;
    }
    m_url = baseUrl() + m_current.name + m_current.version + "_" + std::string(kPlatformWord) + ".zip";
    if (m_worker.joinable())
        m_worker.join();
    m_workerRunning = true;
    m_worker = std::thread([this, work = engine::BackgroundWork::Token()]() mutable {
        engine::BackgroundWork::waitAtGateAtMost(kGateSeconds);
        if (loadResFile()) {
            downloadComplete();
            if (unZipResFile())
                unzipResComplete();
            else
                dealErrors();
        } else {
            dealErrors();
        }
        // Cleared on the main thread behind the hand-overs above: while it is set, one of them is still to come.
        engine::mainThreadQueue().post([this] { m_workerRunning = false; });
        work.done();
    });
}

void DynamResController::completeAndLoadNext(float)
{
    m_busy = false;
    m_archivePath.clear();
    m_url.clear();
    m_current = monsterDynamic();
    if (!m_queue.empty())
        m_queue.pop_front();
    popLoadFromQueue();
}

// --- the worker ----------------------------------------------------------------------------------------------------

bool DynamResController::loadResFile()
{
    std::string error;
    if (!engine::HttpClient::downloadToFile(m_url, m_archivePath, &error)) {
        engine::log("sprite pack {}: the download failed: {}", m_current.name, error);
        return false;
    }
    return true;
}

bool DynamResController::unZipResFile()
{
    if (!files().isFileExist(m_archivePath))
        return false;
    if (online::fileMd5Hex(m_archivePath) != m_current.digest) {
        engine::log("sprite pack {}: the archive's digest is not the registered one", m_current.name);
        return false;
    }
    std::string error;
    if (!online::unpackArchive(m_archivePath, m_writablePath, {}, &error)) {
        engine::log("sprite pack {}: the unpack failed: {}", m_current.name, error);
        return false;
    }
    return true;
}

bool DynamResController::createResDir(const std::string& path)
{
    return online::createFolder(path);
}

void DynamResController::runLater(void (DynamResController::*step)(float), float delay)
{
    engine::mainThreadQueue().post(
        [this, step, delay] { engine::Director::getInstance().getScheduler().schedule(this, step, 0, 0, delay); });
}

void DynamResController::downloadComplete()
{
    if (m_current.kind == kVersioned)
        runLater(&DynamResController::saveLoadVersion, kRecordDelay);
}

void DynamResController::dealErrors()
{
    runLater(&DynamResController::completeAndLoadNext, kErrorDelay);
}

void DynamResController::unzipResComplete()
{
    if (m_current.kind == kVersioned) {
        runLater(&DynamResController::saveLocalVersion, kRecordDelay);
        return;
    }
    files().removeFile(m_archivePath);
    runLater(&DynamResController::postNotify, kNotifyDelay);
}

// --- the main thread -----------------------------------------------------------------------------------------------

void DynamResController::saveLoadVersion(float)
{
    store().setStringForKey(std::string(kKeyDownload) + m_current.name, m_current.version);
    store().flush();
}

void DynamResController::saveLocalVersion(float)
{
    store().setStringForKey(std::string(kKeyClient) + m_current.name, m_current.version);
    store().setStringForKey(std::string(kKeyDownload) + m_current.name, "");
    store().flush();
    files().removeFile(m_archivePath);
    files().purgeCachedEntries();
    engine::Director::getInstance().getScheduler().schedule(this, &DynamResController::postNotify, 0, 0, kNotifyDelay);
}

void DynamResController::postNotify(float)
{
    engine::RefPtr<engine::String> name(engine::String::create(m_current.name));
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kFinished, name.get());
    completeAndLoadNext(0);
}
