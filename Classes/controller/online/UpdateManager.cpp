/*
 * Compares the recorded resource version with the announced one and, when an update is due,
 * downloads and unpacks an archive on a worker thread. update() lets checkNeedUpdate set the
 * target version and address, then starts runWorker, which calls dealDownLoad if needed and then
 * uncompressZiHandle. The worker posts its results to the Helper's locked queue. Helper::update
 * takes one message per call, writes the version records and calls the delegate. The worker leaves
 * the stored settings alone: what it needs from them is copied into members before it starts.
 */
#include "controller/online/UpdateManager.h"

#include "Ext/RVUsualMeths.h"
#include "controller/online/OnlineArchive.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include "DceVersion.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {

/// The longest that the worker waits for a frame of a run that settles to end before it starts.
constexpr double kGateSeconds = 1;

// The code decides what the message's data pointer is: kUnpacked and kDownloaded carry the manager
// itself, which the message does not own, while kProgress and kError carry a heap record that
// whoever takes the message must delete.
enum MessageCode : int {
    kUnpacked = 0,
    kDownloaded = 1,
    kProgress = 2,
    kError = 3,
};

constexpr int kFullPercent = 100;

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

bool folderOpens(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace

// --- the helper ----------------------------------------------------------------------------------------------------

UpdateManager::Helper::~Helper()
{
    // Frees messages that were not delivered. The void pointer has to be cast back to its real
    // type before delete; for the other codes it is the manager and is left alone.
    for (_Message* message : m_messages) {
        if (message->code == kProgress)
            delete static_cast<ProgressMessage*>(message->data);
        if (message->code == kError)
            delete static_cast<ErrorMessage*>(message->data);
        delete message;
    }
}

void UpdateManager::Helper::sendMessage(_Message* message)
{
    // Both the worker and the caller of UpdateManager::update() post here. The queue owns the
    // message from now on.
    const std::lock_guard lock(m_mutex);
    m_messages.push_back(message);
}

void UpdateManager::Helper::update(float)
{
    std::unique_ptr<_Message> message;
    {
        // The lock covers just the removal. A delegate called below may start another update,
        // which can post a message; holding this mutex until then would deadlock.
        const std::lock_guard lock(m_mutex);
        if (m_messages.empty())
            return;
        message.reset(m_messages.front());
        m_messages.pop_front();
    }
    switch (message->code) {
    case kUnpacked:
        dealUpdateSucceed(message.get());
        break;
    case kDownloaded: {
        auto* manager = static_cast<UpdateManager*>(message->data);
        // Until success or a failed unpack clears it, this record lets a later run for the same
        // version use the kept archive without a new download.
        store().setStringForKey(kKeyDownloadedVersion, manager->m_targetVersion);
        store().flush();
        break;
    }
    case kProgress: {
        const std::unique_ptr<ProgressMessage> progress(static_cast<ProgressMessage*>(message->data));
        if (UpdateManagerDelegateProtocol* delegate = progress->manager->m_delegate)
            delegate->onProgress(progress->percent);
        break;
    }
    case kError: {
        const std::unique_ptr<ErrorMessage> error(static_cast<ErrorMessage*>(message->data));
        // Clearing the record makes the next run download again instead of retrying the archive
        // that failed. The queue keeps its order, so the kDownloaded message of this run has been
        // handled already.
        if (error->code == kUncompress) {
            store().setStringForKey(kKeyDownloadedVersion, "");
            store().flush();
        }
        if (error->code != kNoNewVersion)
            sendVersion(WorldData::shared()->clientVersion);
        // The delegate may delete the manager, and this helper with it: nothing is touched after the call.
        if (UpdateManagerDelegateProtocol* delegate = error->manager->m_delegate)
            delegate->onError(error->code);
        break;
    }
    default:
        break;
    }
}

void UpdateManager::Helper::dealUpdateSucceed(_Message* message)
{
    auto* manager = static_cast<UpdateManager*>(message->data);
    // The records are flushed before the archive is removed, so a stop in between cannot leave a
    // record of an archive that is gone.
    store().setStringForKey(kKeyCurrentVersion, manager->m_targetVersion);
    store().setStringForKey(kKeyDownloadedVersion, "");
    store().flush();
    engine::FileUtils::getInstance().removeFile(manager->m_dataFolder + std::string(kArchiveName));
    sendVersion(manager->m_targetVersion);
    if (UpdateManagerDelegateProtocol* delegate = manager->m_delegate)
        delegate->onSuccess();
}

// --- the manager ---------------------------------------------------------------------------------------------------

UpdateManager::UpdateManager()
    : m_dataFolder(engine::FileUtils::getInstance().getWritablePath() + std::string(kDataFolder))
{
    auto* helper = new Helper();
    m_helper = helper;
    helper->release();
    scheduler().scheduleUpdate(m_helper.get(), 0, false);
}

UpdateManager::~UpdateManager()
{
    // The worker uses this object and its helper, so it must end first; destroying a joinable
    // std::thread would terminate the process. The destructor therefore blocks until a running
    // download or unpack is over.
    if (m_worker.joinable())
        m_worker.join();
    // Queued messages hold pointers to this manager, so the helper must get no more calls once it
    // is gone.
    scheduler().unscheduleUpdate(m_helper.get());
    m_helper = nullptr;
}

std::string UpdateManager::getVersion() const
{
    return store().getStringForKey(kKeyCurrentVersion);
}

void UpdateManager::deleteGameVersion()
{
    // With an empty record the next checkNeedUpdate stores the app's version as the current one
    // and reports kNoNewVersion.
    store().setStringForKey(kKeyCurrentVersion, "");
}

void UpdateManager::sendVersion(const std::string& version)
{
    DceVersion request;
    request.set_type(VersionOp::AfterUpdate);
    request.set_cltversion(version);
    NetManager::getInstance()->SendMessage(kMessageId<DceVersion>, request, true);
}

void UpdateManager::update()
{
    // Tested before checkNeedUpdate, which rewrites the target version and address that a running
    // worker reads.
    if (m_workerRunning) {
        sendErrorMessHandle(kRunning);
        return;
    }
    if (!checkNeedUpdate())
        return;
    // A worker that has finished is still joinable, and assigning a new thread over it would
    // terminate the process.
    if (m_worker.joinable())
        m_worker.join();
    m_downloadedVersion = store().getStringForKey(kKeyDownloadedVersion);
    // Set before the thread starts; set afterwards, it could overwrite the false of a worker that
    // had already finished.
    m_workerRunning = true;
    m_worker = std::thread([this, work = engine::BackgroundWork::Token()]() mutable {
        engine::BackgroundWork::waitAtGateAtMost(kGateSeconds);
        runWorker();
        work.done();
    });
}

bool UpdateManager::checkNeedUpdate()
{
    const std::string language = RegionalController::shared()->getLanguageFileName();
    WorldData* world = WorldData::shared();
    const std::string& appVersion = world->clientVersion;
    // Files downloaded for another app version are removed before the versions are compared.
    if (store().getStringForKey(kKeyAppVersion) != appVersion) {
        if (folderOpens(m_dataFolder))
            online::delete_folder_tree(m_dataFolder);
        store().setStringForKey(kKeyAppVersion, appVersion);
    }
    // When no version is announced, the target equals the current version and the check below ends
    // with kNoNewVersion.
    m_targetVersion =
        world->xmlVersionCode.empty() ? store().getStringForKey(kKeyCurrentVersion) : world->xmlVersionCode;

    std::string base = world->resourceZipUrl;
    // Drops one trailing slash, so "res/" and "res" both give "res/RV_1.2_en.zip" for version
    // "1.2" and language "en".
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    m_url = base + "/RV_" + world->xmlVersionCode + "_" + language + ".zip";

    const std::string current = store().getStringForKey(kKeyCurrentVersion);
    // Without a record, the app's own version becomes the current one and this call ends; a later
    // call compares it with the target.
    if (current.empty()) {
        store().setStringForKey(kKeyCurrentVersion, appVersion);
        sendErrorMessHandle(kNoNewVersion);
        return false;
    }
    // An update goes ahead only when the versions differ and checkVersion answers 0.
    if (current == m_targetVersion || RVUsualMeths::checkVersion(current, m_targetVersion) != 0) {
        sendErrorMessHandle(kNoNewVersion);
        return false;
    }
    return true;
}

void UpdateManager::runWorker()
{
    bool ready = true;
    // Equal versions mean that the archive of an earlier run is still recorded as downloaded, so
    // the worker goes straight to unpacking.
    if (m_downloadedVersion != m_targetVersion)
        ready = dealDownLoad();
    if (ready) {
        if (uncompressZiHandle()) {
            m_helper->sendMessage(new _Message{kUnpacked, this});
        } else {
            // The kept archive is forgotten on the main thread, after the record of its download.
            sendErrorMessHandle(kUncompress);
        }
    }
    // Cleared after the last message is queued, so the messages of a following run line up behind
    // those of this one.
    m_workerRunning = false;
}

bool UpdateManager::dealDownLoad()
{
    if (!online::isWebUrl(m_url)) {
        engine::log("resource update: refused the address {}", m_url);
        sendErrorMessHandle(kNetwork);
        return false;
    }
    // What a failed download made is taken away again: the empty file that showed the place writable, and the data
    // folder when it was made for this download and is still empty.
    const bool hadFolder = folderOpens(m_dataFolder);
    createDownloadedResDir();
    const std::string archive = m_dataFolder + std::string(kArchiveName);
    // rmdir removes nothing but an empty folder, so a data folder that holds files survives.
    const auto undo = [&] {
        std::remove(archive.c_str());
        if (!hadFolder)
            ::rmdir(m_dataFolder.c_str());
    };
    // Opening the file first separates a place that cannot be written (kCreateFile) from a failed
    // transfer (kNetwork).
    if (std::FILE* file = std::fopen(archive.c_str(), "wb")) {
        std::fclose(file);
    } else {
        undo();
        sendErrorMessHandle(kCreateFile);
        return false;
    }
    // Starts at a value that no percent can have, so that a first 0 is reported too.
    int lastPercent = -1;
    const auto progress = [this, &lastPercent](int64_t received, int64_t total) {
        // Without a known total there is no percent to work out, and a total of 0 would be a
        // division by zero.
        if (total <= 0)
            return;
        // 1500000 of 6000000 bytes gives 0.25 * 100 = 25. The cast cuts the fraction off, so 99.9
        // still shows as 99.
        const int percent = std::max(0, static_cast<int>(static_cast<double>(received) / total * kFullPercent));
        // Messages reach the main thread one a frame; an unchanged percent would only delay the end.
        if (percent == lastPercent)
            return;
        lastPercent = percent;
        m_helper->sendMessage(new _Message{kProgress, new ProgressMessage{percent, this}});
    };
    std::string error;
    if (!engine::HttpClient::downloadToFile(m_url, archive, progress, &error)) {
        undo();
        engine::log("resource update: the download failed: {}", error);
        sendErrorMessHandle(kNetwork);
        return false;
    }
    // Queued before the result of the unpack, so the record of the download is written before that
    // result clears it.
    m_helper->sendMessage(new _Message{kDownloaded, this});
    return true;
}

bool UpdateManager::uncompressZiHandle()
{
    // Unpacked aside first, so that a broken archive leaves the installed files as they were.
    const std::string staging = engine::FileUtils::getInstance().getWritablePath() + std::string(kStagingFolder);
    // A run that was stopped may have left files here, and they would be moved in along with the
    // new ones.
    engine::FileUtils::getInstance().removeDirectory(staging);
    std::string error;
    // Each step runs only if the one before it succeeded. The data folder is passed as the other
    // present folder, so the archive may omit entries for folders that are already installed.
    bool done = createDownloadedResDir() && createUpdateDirectory(staging) &&
                online::unpackArchive(m_dataFolder + std::string(kArchiveName), staging, m_dataFolder, &error);
    if (done && !online::moveFilesInto(staging, m_dataFolder)) {
        error = "cannot move the files into " + m_dataFolder;
        done = false;
    }
    // Done after success as well, since moving the files leaves their folders behind.
    engine::FileUtils::getInstance().removeDirectory(staging);
    if (!done)
        engine::log("resource update: the unpack failed: {}", error);
    return done;
}

bool UpdateManager::createDownloadedResDir()
{
    return folderOpens(m_dataFolder) || createUpdateDirectory(m_dataFolder);
}

bool UpdateManager::createUpdateDirectory(const std::string& path)
{
    return online::createFolder(path);
}

void UpdateManager::sendErrorMessHandle(UMErrorCode code)
{
    // Even an error found directly in update() goes through the queue, so the delegate hears of it
    // from Helper::update and not from inside the caller's own call.
    m_helper->sendMessage(new _Message{kError, new ErrorMessage{code, this}});
}
