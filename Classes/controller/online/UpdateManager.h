// The resource update: brings the data folder up to the resource version that the game server announces, one
// archive per version and language, downloaded and unpacked on a worker, reported on the main thread.
#pragma once

#include "engine/base/Ref.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>

/// What the update manager tells its owner; every call runs on the main thread.
class UpdateManagerDelegateProtocol {
public:
    virtual ~UpdateManagerDelegateProtocol() = default;
    virtual void onError(int errorCode) {}
    virtual void onProgress(int percent) {}
    virtual void onSuccess() {}
};

class UpdateManager {
public:
    enum UMErrorCode : int {
        kCreateFile = 0,
        kNetwork = 1,
        kNoNewVersion = 2,
        kUncompress = 3,
        kRunning = 4,
    };

    static constexpr std::string_view kKeyAppVersion = "current.app.version.code";
    static constexpr std::string_view kKeyCurrentVersion = "current.version.code";
    static constexpr std::string_view kKeyDownloadedVersion = "downloaded.version.code";
    static constexpr std::string_view kDataFolder = "data/";
    static constexpr std::string_view kArchiveName = "tmp_update.zip";
    /// Where an archive is unpacked before its files move into the data folder.
    static constexpr std::string_view kStagingFolder = "data_update/";

    struct _Message {
        int code = 0;
        void* data = nullptr;
    };
    struct ProgressMessage {
        int percent = 0;
        UpdateManager* manager = nullptr;
    };
    struct ErrorMessage {
        UMErrorCode code = kCreateFile;
        UpdateManager* manager = nullptr;
    };

    /// Hands the worker's messages to the main thread, one a frame.
    class Helper : public engine::Ref {
    public:
        ~Helper() override;
        void sendMessage(_Message* message);
        void update(float dt);
        void dealUpdateSucceed(_Message* message);

    private:
        std::list<_Message*> m_messages;
        std::mutex m_mutex;
    };

    UpdateManager();
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    void update();
    void setDelegate(UpdateManagerDelegateProtocol* delegate) { m_delegate = delegate; }
    UpdateManagerDelegateProtocol* getDelegate() const { return m_delegate; }
    std::string getVersion() const;
    void deleteGameVersion();
    unsigned getConnectTimeoutHandle() const { return m_connectTimeout; }
    void setUpdateConnectTimeoutHandle(unsigned timeout) { m_connectTimeout = timeout; }

    bool checkNeedUpdate();
    bool dealDownLoad();
    bool uncompressZiHandle();
    bool createDownloadedResDir();
    static bool createUpdateDirectory(const std::string& path);
    void sendErrorMessHandle(UMErrorCode code);

    const std::string& getTargetVersion() const { return m_targetVersion; }
    const std::string& getUrl() const { return m_url; }
    const std::string& getDataFolder() const { return m_dataFolder; }
    bool isRunning() const { return m_workerRunning; }

private:
    void runWorker();
    /// Sends request 1058 of type 2 with the version text.
    static void sendVersion(const std::string& version);

    std::string m_targetVersion;
    std::string m_dataFolder;
    std::string m_url;
    std::string m_downloadedVersion;
    engine::RefPtr<Helper> m_helper;
    UpdateManagerDelegateProtocol* m_delegate = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_workerRunning = false;
    unsigned m_connectTimeout = 0;
};
