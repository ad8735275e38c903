// The package side: versions in the settings, the download on a worker, the digest check and the unpack, and the
// file checks that decide whether an activity or an exchange offer can use the package.

#include "controller/online/LuaManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/OnlineArchive.h"
#include "model/MovementEventObj.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/MessageThread.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include "BuildSettings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace {

/// The longest that the worker waits for a frame of a run that settles to end before it starts.
constexpr double kGateSeconds = 1;

/// Kinds of exchange offer whose views are built in and never come from the package.
constexpr std::array<std::string_view, 6> kBuiltInKinds = {"1", "2", "new_recharge", "month", "throne", "equip"};
constexpr std::string_view kLayoutExtension = "xml";
constexpr std::string_view kSharedExchangeCell = "GoldExchangeLuaCell";
constexpr float kRecordDelay = 1.0F;
constexpr float kChangeDelay = 2.0F;

/// An exchange kind names folders, files and a download, and is a line of the version record: only letters, digits
/// and "_" are taken.
bool isPlainKind(const std::string& kind)
{
    return std::all_of(kind.begin(), kind.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

engine::FileUtils& files()
{
    return engine::FileUtils::getInstance();
}

/// The non-empty lines of a text file.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

/// Splits "name=value" at the first "=", dropping anything after a second one; false without "=".
bool splitEntry(const std::string& line, std::string& name, std::string& value)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    name = line.substr(0, equals);
    const size_t second = line.find('=', equals + 1);
    value = line.substr(equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1);
    return true;
}

} // namespace

LuaManager* LuaManager::getInstance()
{
    static LuaManager* const instance = new LuaManager();
    return instance;
}

std::string LuaManager::downloadRoot()
{
    const std::string fallback(build_settings::kPackageUrl);
    if (const engine::Application* app = engine::Application::getInstance())
        return app->getLaunchOption("packageUrl", fallback);
    return fallback;
}

bool LuaManager::isLuaOpen() const
{
    return !m_serverVersion.empty() && m_serverVersion != kPackagesOff;
}

std::string LuaManager::getLuaPath() const
{
    return m_writablePath + "lua";
}

std::string LuaManager::getLuaFile() const
{
    return getLuaPath() + "/main.lua";
}

std::string LuaManager::layoutPath(const std::string& name) const
{
    return getLuaPath() + "/" + std::string(kLayoutExtension) + "/" + name + "." + std::string(kLayoutExtension);
}

int LuaManager::getVersionData(const std::string& path)
{
    std::ifstream in(path);
    std::string first;
    if (!in || !std::getline(in, first))
        return 0;
    return std::atoi(first.c_str());
}

bool LuaManager::createDirectory(const std::string& path)
{
    return online::createFolder(path);
}

// --- the checks ----------------------------------------------------------------------------------------------------

bool LuaManager::checkActLuaValid(MovementEventObj* event)
{
    if (m_busy || !isLuaOpen() || !event || event->typePanel != kActivityPanelType)
        return false;
    initLua();
    if (!initMD5Info() || !checkLuaFiles() || m_clientVersion != m_serverVersion) {
        resetVersionAndUpdate();
        return false;
    }
    const std::string resources = getLuaPath() + "/resources/activity_" + event->id;
    for (const std::string& path :
         {layoutPath("Activity" + event->id + "AdLuaCell"), resources + ".plist", resources + ".pvr.ccz"}) {
        if (!files().isFileExist(path)) {
            resetVersionAndUpdate();
            return false;
        }
    }
    return true;
}

bool LuaManager::checkLuaValid(const std::string& kind, const std::string& digest)
{
    if (m_busy || !isLuaOpen() || kind.empty() || digest.empty() || !isPlainKind(kind))
        return false;
    for (const std::string_view builtIn : kBuiltInKinds) {
        if (kind == builtIn)
            return false;
    }
    initLua();
    if (!initMD5Info() || !checkLuaFiles()) {
        resetVersionAndUpdate();
        return false;
    }
    if (m_clientVersion != m_serverVersion) {
        checkUpdate();
        return false;
    }
    m_currentType = kind;
    m_resourceDigest = digest;
    const auto entry = m_fileDigests.find(kind);
    if (entry == m_fileDigests.end() || entry->second != digest) {
        updateNewResource();
        return false;
    }
    const std::string resources = getLuaPath() + "/resources/" + kind;
    const std::vector<std::string> needed = {
        layoutPath("GoldExchange" + kind + "LuaView"),
        layoutPath("GoldExchangeAdv" + kind + "LuaCell"),
        layoutPath(std::string(kSharedExchangeCell)),
        layoutPath("GoldExchange" + kind + "LuaIcon"),
        resources + ".pvr.ccz",
        resources + ".plist",
        resources + "adv.pvr.ccz",
        resources + "adv.plist",
        resources + "icon.pvr.ccz",
        resources + "icon.plist",
    };
    for (const std::string& path : needed) {
        if (!files().isFileExist(path)) {
            updateNewResource();
            return false;
        }
    }
    m_currentType.clear();
    return true;
}

bool LuaManager::initMD5Info()
{
    if (!m_fileDigests.empty())
        return true;
    const std::string path = getLuaPath() + "/" + std::string(kVersionFile);
    if (!files().isFileExist(path))
        return false;
    const std::vector<std::string> lines = readLines(path);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string name;
        std::string value;
        if (splitEntry(lines[i], name, value))
            m_fileDigests[name] = value;
    }
    return true;
}

bool LuaManager::checkLuaFiles() const
{
    const auto entry = m_fileDigests.find("files");
    if (entry == m_fileDigests.end())
        return false;
    std::stringstream names(entry->second);
    for (std::string name; std::getline(names, name, ',');) {
        if (!files().isFileExist(getLuaPath() + "/" + name + ".lua"))
            return false;
    }
    return true;
}

// --- downloads -----------------------------------------------------------------------------------------------------

bool LuaManager::resetVersionAndUpdate()
{
    m_downloadedVersion.clear();
    m_clientVersion.clear();
    return checkUpdate();
}

bool LuaManager::checkUpdate()
{
    m_targetVersion = m_serverVersion;
    if (m_clientVersion == m_targetVersion)
        return false;
    if (m_downloadedVersion == m_targetVersion) {
        if (!RVDevice::hasEnoughSpace(m_installSpace))
            return false;
        m_downloadKind = kPackageArchive;
        if (unZipFile()) {
            unzipFinish();
            return false;
        }
        files().removeFile(m_writablePath + std::string(kArchiveName));
    }
    m_downloadKind = kPackageArchive;
    startDownload();
    return true;
}

void LuaManager::startDownload()
{
    if (m_busy || !RVDevice::hasEnoughSpace(m_downloadSpace + m_installSpace))
        return;
    m_downloadUrl = downloadRoot() + "/wzul/lua/lua_" + m_serverVersion + ".zip";
    startWorker();
}

void LuaManager::updateNewResource()
{
    if (m_busy || m_currentType.empty())
        return;
    m_downloadKind = kResourceArchive;
    if (!RVDevice::hasEnoughSpace(m_downloadSpace + m_installSpace))
        return;
    m_downloadUrl = downloadRoot() + "/rv/lua/lua_" + m_currentType + "_" + m_resourceDigest + ".zip";
    startWorker();
}

void LuaManager::startWorker()
{
    m_busy = true;
    if (m_worker.joinable())
        m_worker.join();
    m_workerRunning = true;
    m_worker = std::thread([this, work = engine::BackgroundWork::Token()]() mutable {
        engine::BackgroundWork::waitAtGateAtMost(kGateSeconds);
        LuaFileDownloadAndUncompress(this);
        work.done();
    });
}

void* LuaManager::LuaFileDownloadAndUncompress(void* object)
{
    auto* manager = static_cast<LuaManager*>(object);
    bool done = manager->downloadFile();
    if (done) {
        manager->downloadFinish();
        done = manager->unZipFile();
        if (done)
            manager->unzipFinish();
    }
    if (!done)
        manager->runLater(&LuaManager::downloadFailed, 0);
    // Cleared on the main thread behind the hand-overs above: while it is set, one of them is still to come.
    engine::mainThreadQueue().post([manager] { manager->m_workerRunning = false; });
    return nullptr;
}

bool LuaManager::downloadFile()
{
    std::string error;
    if (!engine::HttpClient::downloadToFile(m_downloadUrl, m_writablePath + std::string(kArchiveName), &error)) {
        engine::log("content package: the download failed: {}", error);
        return false;
    }
    return true;
}

bool LuaManager::unZipFile()
{
    if (m_downloadKind == kNoDownload)
        return false;
    const std::string archive = m_writablePath + std::string(kArchiveName);
    if (!files().isFileExist(archive))
        return false;
    const std::string& expected = m_downloadKind == kPackageArchive ? m_packageDigest : m_resourceDigest;
    if (online::fileMd5Hex(archive) != expected) {
        engine::log("content package: the archive's digest is not the expected one");
        return false;
    }
    std::string error;
    if (!online::unpackArchive(archive, m_writablePath, {}, &error)) {
        engine::log("content package: the unpack failed: {}", error);
        return false;
    }
    return true;
}

void LuaManager::downloadFinish()
{
    if (m_downloadKind == kPackageArchive)
        runLater(&LuaManager::saveDownloadVersion, kRecordDelay);
}

void LuaManager::unzipFinish()
{
    if (m_downloadKind == kPackageArchive)
        runLater(&LuaManager::saveClientVersion, kRecordDelay);
    else if (m_downloadKind == kResourceArchive)
        runLater(&LuaManager::saveClientVersion1, kRecordDelay);
}

void LuaManager::runLater(void (LuaManager::*step)(float), float delay)
{
    engine::mainThreadQueue().post(
        [this, step, delay] { engine::Director::getInstance().getScheduler().schedule(this, step, 0, 0, delay); });
}

void LuaManager::downloadFailed(float)
{
    m_busy = false;
    m_downloadKind = kNoDownload;
}

// --- the records on the main thread --------------------------------------------------------------------------------

void LuaManager::saveDownloadVersion(float)
{
    m_downloadedVersion = m_targetVersion;
    store().setStringForKey(kKeyDownloadedVersion, m_downloadedVersion);
    store().flush();
}

void LuaManager::writeVersionFile(const std::string& firstLine) const
{
    std::string text = firstLine + '\n';
    for (const auto& [name, value] : m_fileDigests)
        text += name + '=' + value + '\n';
    // Replaced whole: a cut-off record would lose the digests of the files already in place.
    if (!files().writeStringToFile(text, getLuaPath() + "/" + std::string(kVersionFile)))
        engine::log("script update: the version record could not be written");
}

void LuaManager::saveClientVersion(float)
{
    const std::string path = getLuaPath() + "/" + std::string(kVersionFile);
    if (files().isFileExist(path)) {
        const std::vector<std::string> lines = readLines(path);
        for (size_t i = 1; i < lines.size(); ++i) {
            std::string name;
            std::string value;
            if (splitEntry(lines[i], name, value))
                m_fileDigests[name] = value;
        }
        writeVersionFile(lines.empty() ? std::string() : lines.front());
    }
    m_clientVersion = m_targetVersion;
    m_downloadedVersion.clear();
    store().setStringForKey(kKeyClientVersion, m_clientVersion);
    store().setStringForKey(kKeyDownloadedVersion, "");
    store().flush();
    files().removeFile(m_writablePath + std::string(kArchiveName));
    files().purgeCachedEntries();
    engine::Director::getInstance().getScheduler().schedule(this, &LuaManager::changeUI, 0, 0, kChangeDelay);
    m_busy = false;
    m_downloadKind = kNoDownload;
}

void LuaManager::saveClientVersion1(float)
{
    const std::string packVersion = getLuaPath() + "/pack/version.bin";
    const int v1 = getVersionData(packVersion);
    const int v2 = getVersionData(getLuaPath() + "/" + std::string(kVersionFile));
    m_fileDigests[m_currentType] = m_resourceDigest;
    if (v1 > v2)
        replaceNewLuaFile();
    writeVersionFile(std::to_string(v1 > v2 ? v1 : v2));
    files().removeFile(packVersion);
    files().removeFile(m_writablePath + std::string(kArchiveName));
    files().purgeCachedEntries();
    engine::Director::getInstance().getScheduler().schedule(this, &LuaManager::changeUI, 0, 0, kChangeDelay);
    m_busy = false;
    m_downloadKind = kNoDownload;
}

void LuaManager::changeUI(float)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kExchangeChanged);
}
