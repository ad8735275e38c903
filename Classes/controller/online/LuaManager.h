// The scripted content package: the archive of activity panels and store exchange offers that the game can fetch
// after release (versions, download, digest check and unpack, the file checks), the exchange gifts with their
// limits, the notice queue, the command parameters and the operations offered to the package's scripts. No script
// engine is part of the game: the package's scripts are required to be present, and nothing runs them.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/text/FontDefinition.h"

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class MovementEventObj;
class RVLabel;

namespace engine {
class Array;
class Dictionary;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

/// One gift sent to one player.
struct ExchangeGiftStruct {
    std::string exchangeId;
    std::string receiverId;
    std::string uid;
    /// World time in seconds; a type-2 gift to the same receiver stays blocked while it lies ahead.
    double sendTime = 0;
};

/// How a system-update notice meets one that is showing: 0 replaces it, anything else waits.
using FlyHintType = int;

class LuaManager : public engine::Ref {
public:
    // Download kinds.
    static constexpr int kNoDownload = 0;
    static constexpr int kPackageArchive = 1;
    static constexpr int kResourceArchive = 2;

    static constexpr int kInstallSpace = 350;
    static constexpr int kDownloadSpace = 500;
    static constexpr int kActivityPanelType = 6;
    static constexpr std::string_view kPackagesOff = "0.0.0";

    static constexpr std::string_view kKeyClientVersion = "lua_client_version";
    static constexpr std::string_view kKeyDownloadedVersion = "lua_downloaded_version";
    static constexpr std::string_view kVersionFile = "luaVersion.bin";
    static constexpr std::string_view kArchiveName = "luaTmp.zip";
    static constexpr std::string_view kExchangeChanged = "GoldExchange.Change";

    // Tags of the notice's children.
    static constexpr int kNoticeInScene = 99999;
    static constexpr int kNoticeInView = 99998;
    static constexpr int kNoticeModal = 99997;
    static constexpr int kNoticeZOrder = 99999;
    static constexpr int kNoticeLevel = 8;

    static LuaManager* getInstance();
    ~LuaManager() override;

    // --- the package (versions, download, checks) ----------------------------------------------------------------
    bool checkActLuaValid(MovementEventObj* event);
    bool checkLuaValid(const std::string& kind, const std::string& digest);
    bool isLuaOpen() const;
    bool initLua() { return true; }
    bool initMD5Info();
    bool checkLuaFiles() const;
    bool resetVersionAndUpdate();
    bool checkUpdate();
    void updateNewResource();
    void startDownload();
    std::string getLuaPath() const;
    std::string getLuaFile() const;
    void addLuaPath() {}
    static int getVersionData(const std::string& path);
    static bool createDirectory(const std::string& path);
    bool downloadFile();
    bool unZipFile();
    void downloadFinish();
    void unzipFinish();
    void saveDownloadVersion(float dt);
    void saveClientVersion(float dt);
    void saveClientVersion1(float dt);
    void changeUI(float dt);
    void replaceNewLuaFile() {}
    static void* LuaFileDownloadAndUncompress(void* manager);
    static int LuaDownloadProgressFunc(void*, double, double, double, double) { return 0; }

    // --- exchange gifts, purchases, notices ----------------------------------------------------------------------
    void initExchangeGiftInfo(engine::Array* gifts);
    void updateExchangeGiftInfo(const std::string& receiverId, const std::string& offerId, double time);
    bool canSendExchange(const std::string& offerId, const std::string& receiverId, const std::string& receiverName,
                         int offerType, bool showMessage);
    void callPayment(const std::string& offerId);
    void callPaymentToFriend(const std::string& offerId, const std::string& receiverId,
                             const std::string& receiverName);
    void toSelectUser(const std::string& offerId, bool closeAll, int backTo);
    void backToExchange(int backTo);
    void addChatNotice(engine::Dictionary* notice);
    void addSystemUpdate(double countDown, bool isLogin, const std::string& text, FlyHintType type,
                         const std::string& icon);
    void createChatNotice(engine::Dictionary*) {}
    engine::Node* getChatNoticeContainer();
    void closeChatNotice();
    void changeChatNotice(engine::Ref* object = nullptr);
    void clearChatNotice();
    void showSceneNotice(bool inScene);
    void ChatNoticeInView(engine::Ref* object);
    void ChatNoticeInSceen(engine::Ref* object);
    void backCMD(const std::string& name, engine::Dictionary* params);
    engine::Dictionary* getCMDParams(const std::string& name) const;
    void sendCMD(const std::string&, engine::Dictionary*) {}
    void getActExcData();
    /// The "act.exchange" command of the exchange activities among the events ("7|9").
    void getActExcData(const std::vector<MovementEventObj*>& events);
    void addItemIcon(engine::Node* node, const std::string& id, RVLabel* label);
    void addIconByType(engine::Node* node, const std::string& id, RVLabel* label, int kind, int size);
    engine::Sprite* createGoodsIcon(const std::string& id, int maxSize);
    engine::Dictionary* getGoodsInfo(const std::string& id);
    void addButtonLight(engine::Node* node);
    void addSkeletonAnimation(engine::Node* node, const std::string& skeleton, const std::string& atlas,
                              const std::string& name, float scale);
    bool checkSkeletonFile(const std::string& name) const;

    // --- what the package's views would be built from (nothing in this game) --------------------------------------
    engine::Node* createActivityView(MovementEventObj*) { return nullptr; }
    engine::Node* createActivityRwdView(MovementEventObj*) { return nullptr; }
    engine::Node* createActivityAdCell(MovementEventObj*) { return nullptr; }
    engine::Sprite* createActivityListCellSprite(MovementEventObj*) { return nullptr; }
    engine::Rect createExchangeAdvCell(engine::Node*, const std::string&) { return {}; }
    void createExchangeIcon(engine::Node*, const std::string&) {}
    void updateExchangeAdvCell(engine::Node*, const std::string&) {}
    void showExchangeSale(engine::Node*) {}
    void doResourceByCommonIndex(int, bool) {}
    engine::Node* getAdvCellContainer() const { return m_advCellContainer; }
    engine::Node* getSaleViewContainer() const { return m_saleViewContainer; }
    engine::Node* getAdvCell() const { return m_advCell; }
    engine::Node* getIconContainer() const { return m_iconContainer; }

    // --- forwarders for the package's scripts --------------------------------------------------------------------
    int getWorldTime() const;
    int getTimeStamp() const;
    std::string getPlatform() const;
    std::string getLanguage() const;
    std::string getLang(const std::string& key) const;
    std::string getLang1(const std::string& key, const std::string& value) const;
    std::string getCMDLang(const std::string& number) const;
    std::string getDollarString(const std::string& price, const std::string&) const;
    std::string getSECLang(int seconds) const;
    std::string getResourceNameByType(int type) const;
    std::string getUTF8SubString(const std::string& text, int first, int last) const;
    int getStringLength(const std::string& text) const;
    static std::string getObjectType(engine::Ref* object);
    void removeAllPopup();
    void removeAllPopupView();
    void removeLastPopup();
    void playEffects(const std::string& name);
    void retReward(engine::Array* rewards);
    void showTipsView(const std::string& text, engine::TextHAlignment alignment);
    void showActRwdViewByActId(const std::string& id);
    void showDetailPopup(const std::string& offerId);
    /// Opens the shop on its store page (flag not 0) or its backpack, and answers the view id.
    int openBagView(int flag);
    void setTitleName(const std::string& title);
    void flyHint(const std::string& first, const std::string& second, const std::string& third);
    engine::ParticleSystem* createParticleForLua(const std::string& file);

    // --- state, for the account windows and the tests ------------------------------------------------------------
    void setServerVersion(std::string version) { m_serverVersion = std::move(version); }
    const std::string& getServerVersion() const { return m_serverVersion; }
    void setPackageDigest(std::string digest) { m_packageDigest = std::move(digest); }
    bool isBusy() const { return m_busy; }
    bool isWorkerRunning() const { return m_workerRunning; }
    int getDownloadKind() const { return m_downloadKind; }
    const std::string& getClientVersion() const { return m_clientVersion; }
    const std::string& getDownloadedVersion() const { return m_downloadedVersion; }
    const std::string& getDownloadUrl() const { return m_downloadUrl; }
    const std::string& getCurrentType() const { return m_currentType; }
    const std::map<std::string, std::string>& getFileDigests() const { return m_fileDigests; }
    const std::vector<ExchangeGiftStruct>& getExchangeGifts() const { return m_exchangeGifts; }
    size_t getNoticeQueueSize() const { return m_noticeQueue.size(); }
    /// The package download server: the launch option "packageUrl", else the build's setting.
    static std::string downloadRoot();

private:
    LuaManager();
    /// Runs a main-thread step once, after a delay; safe to ask from the worker.
    void runLater(void (LuaManager::*step)(float), float delay);
    /// Ends a download that failed: the manager is free for a later check.
    void downloadFailed(float dt);
    void startWorker();
    /// Writes the version file: the first line, then every file digest in key order.
    void writeVersionFile(const std::string& firstLine) const;
    std::string layoutPath(const std::string& name) const;
    bool noticeShowing() const;
    /// An item's or a resource's icon in a frame of `framed` points; a resource icon fits `iconSize`.
    void drawIcon(engine::Node* node, const std::string& id, RVLabel* label, int framed, int iconSize);

    SafeObject<engine::Dictionary> m_commandParams;
    int m_installSpace = kInstallSpace;
    std::string m_serverVersion;
    std::string m_packageDigest;
    int m_downloadSpace = kDownloadSpace;
    std::string m_resourceDigest;
    SafeObject<engine::Node> m_advCellContainer;
    SafeObject<engine::Node> m_saleViewContainer;
    SafeObject<engine::Node> m_advCell;
    SafeObject<engine::Node> m_iconContainer;
    std::string m_downloadUrl;
    bool m_busy = false;
    std::string m_clientVersion;
    std::thread m_worker;
    std::atomic<bool> m_workerRunning = false;
    std::string m_targetVersion;
    std::string m_downloadedVersion;
    std::string m_writablePath;
    std::string m_currentType;
    std::map<std::string, std::string> m_fileDigests;
    int m_downloadKind = kNoDownload;
    std::vector<ExchangeGiftStruct> m_exchangeGifts;
    SafeObject<engine::Node> m_noticeContainer;
    std::list<engine::RefPtr<engine::Dictionary>> m_noticeQueue;
};
