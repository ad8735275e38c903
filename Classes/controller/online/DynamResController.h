// Downloadable sprite packs that the app does not ship (the goods icons, the boss sheet): queued, fetched one at a
// time on a worker, checked by digest, unpacked into "dmonster/" of the writable folder, then loaded on request.
#pragma once

#include "engine/base/Ref.h"

#include <atomic>
#include <list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class Dictionary;
}

/// One pack: its name, the versions, the digest of its archive and how it is kept.
struct monsterDynamic {
    std::string name;
    std::string storedVersion;
    std::string version;
    std::string digest;
    int spaceNeeded = 0;
    /// 1 versioned (versions kept in the settings), 2 plain, 0 the empty record.
    int kind = 0;
};

class DynamResController : public engine::Ref {
public:
    static constexpr std::string_view kGoodsPack = "mongood";
    static constexpr std::string_view kBossPack = "dynamic";
    static constexpr std::string_view kPackFolder = "dmonster/";
    static constexpr std::string_view kFinished = "message.dynamic.download.finish";
    static constexpr std::string_view kKeyClient = "gameVersion_client_";
    static constexpr std::string_view kKeyDownload = "gameVersion_download_";
    static constexpr int kRegisteredSpace = 1024;
    static constexpr int kVersioned = 1;
    static constexpr int kPlain = 2;

    static DynamResController* getInstance();
    ~DynamResController() override;

    bool ensureGoodsRes();
    bool checkBossRes();
    void initGoodsData(engine::Dictionary* data);
    void initBossData(engine::Dictionary* data);
    bool checkResourcebyVersionType(const std::string& name, const std::string& version, int space,
                                    const std::string& digest);
    bool checkResourceByType(const std::string& name, int space, const std::string& versionAndDigest);
    bool checkResFileExist(const std::string& name) const;
    void loadResourceByType(const std::string& name, bool unload);
    void popLoadFromQueue();
    void startLoadRes();
    bool loadResFile();
    bool unZipResFile();
    static bool createResDir(const std::string& path);
    void downloadComplete();
    void dealErrors();
    void unzipResComplete();
    void saveLoadVersion(float dt);
    void saveLocalVersion(float dt);
    void postNotify(float dt);
    void completeAndLoadNext(float dt);

    /// The pack download server's base, ending with "/": the launch option "packUrl", else the build's setting.
    static std::string baseUrl();
    bool isBusy() const { return m_busy; }
    bool isWorkerRunning() const { return m_workerRunning; }
    const std::list<monsterDynamic>& getQueue() const { return m_queue; }
    const std::vector<monsterDynamic>& getRegistered() const { return m_registered; }
    const std::string& getUrl() const { return m_url; }

private:
    DynamResController();
    bool checkRegistered(std::string_view name);
    void registerPack(engine::Dictionary* data, const char* versionKey, const char* androidKey, const char* iosKey,
                      std::string_view name);
    void runLater(void (DynamResController::*step)(float), float delay);
    bool isQueued(const std::string& name) const;

    std::thread m_worker;
    std::atomic<bool> m_workerRunning = false;
    std::string m_writablePath;
    bool m_busy = false;
    std::string m_url;
    std::vector<monsterDynamic> m_registered;
    std::string m_archivePath;
    monsterDynamic m_current;
    std::list<monsterDynamic> m_queue;
};
