#pragma once
// The chat records of the kingdom and alliance channels as the chat window's history keeps them, paged in from the
// server twenty lines at a time; the system lines that windows send; the paid notice's settings and the ban times;
// and the translation of chat records through the web translation endpoint.

#include "model/ChatDataInfo.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// Records of one channel, oldest first. Shared, so that a record queued for translation outlives its list.
using ChatRecords = std::vector<std::shared_ptr<ChatDataInfo>>;

class TalkingController : public engine::Ref {
public:
    /// The channels of a history request.
    static constexpr int kKingdom = 0;
    static constexpr int kAlliance = 2;
    /// Lines of one history page.
    static constexpr int kPageLines = 20;

    /// Made on first use; made afresh after `purgeTalkingData`.
    static TalkingController* getInstance();
    /// Drops the singleton with its records, settings and translations (at logout).
    static void purgeTalkingData();

    /// Sends a chat line unless it holds nothing but spaces; false, with a tip, when it does.
    bool sendCountryTalking(const std::string& text, int type, int subtype, const std::string& sendTime);
    /// Stores a pushed line dictionary.
    void receiveTalking(engine::Dictionary* line);
    /// Stores a history page: "msg" holds the line dictionaries.
    void retRequestTalking(const engine::Dictionary* reply);
    /// Asks for the next older page of channel 0 or 2; false when that channel has no more.
    bool sendRequestTalking(int channel);

    /// The reset before a full intake of the login data.
    void resetLoginState();
    /// Leaving or losing the alliance.
    void clearAllianceHistory()
    {
        allianceRecords.clear();
        allianceDropped = 0;
    }
    void setChatInterval(int32_t interval) { chatInterval = interval; }

    // --- translation ----------------------------------------------------------------------------------------------

    /// Queues a record that has no translation yet; one request is under way at a time.
    void addRegionTrans(const std::shared_ptr<ChatDataInfo>& record);
    void regionTrans();
    void dealRegionTrans(engine::HttpClient* client, engine::HttpResponse* response);
    /// The detected language and the translation of a reply of the endpoint.
    static void getTransData(const std::string& reply, std::string& language, std::string& translation);
    /// Called before each translation request; nothing to do.
    static void dealGoogleTrans() {}
    /// The endpoint's address: the launch option "translationUrl", else the build's translation host.
    static std::string translationUrl();
    /// The form body of a translation request of a text into the current language.
    static std::string translationBody(std::string_view text);

    // --- the paid notice and the ban times ------------------------------------------------------------------------

    virtual bool getIsNoticeOpen() const { return IsNoticeOpen; }
    virtual void setIsNoticeOpen(bool value) { IsNoticeOpen = value; }
    virtual int32_t getNoticeShowTime() const { return NoticeShowTime; }
    virtual void setNoticeShowTime(int32_t value) { NoticeShowTime = value; }
    virtual int32_t getNoticeCharMax() const { return NoticeCharMax; }
    virtual void setNoticeCharMax(int32_t value) { NoticeCharMax = value; }
    virtual int32_t getNoticePrice() const { return NoticePrice; }
    virtual void setNoticePrice(int32_t value) { NoticePrice = value; }
    virtual double getNoticeBanTime() const { return NoticeBanTime; }
    virtual void setNoticeBanTime(double value) { NoticeBanTime = value; }
    virtual int32_t getBanTime() const { return BanTime; }
    virtual void setBanTime(int32_t value) { BanTime = value; }

    int32_t chatInterval = 1;
    bool kingdomHistoryFirst = true;
    bool kingdomHasMore = true;
    ChatRecords allianceRecords;
    bool allianceHasMore = true;
    /// Keyed stores of the chat views; the mail conversation cells look up `lineStoreB`.
    engine::RefPtr<engine::Dictionary> lineStoreA;
    ChatRecords kingdomRecords;
    engine::RefPtr<engine::Dictionary> lineStoreB;
    ChatRecords otherRecords;
    /// The oldest records of each channel that were let go: the server still counts them as had.
    int32_t kingdomDropped = 0;
    int32_t allianceDropped = 0;
    engine::RefPtr<engine::Dictionary> lineStoreC;
    /// Channel of the last history request.
    int32_t historyType = kKingdom;
    std::deque<std::shared_ptr<ChatDataInfo>> transQueue;
    std::shared_ptr<ChatDataInfo> transCurrent;
    bool IsNoticeOpen = false;
    int32_t NoticeShowTime = 2;
    int32_t NoticeCharMax = 140;
    int32_t NoticePrice = 0;
    double NoticeBanTime = 0;
    int32_t BanTime = 0;

    TalkingController();
    ~TalkingController() override = default;
    TalkingController(const TalkingController&) = delete;
    TalkingController& operator=(const TalkingController&) = delete;

private:
    void storePage(const engine::Array* lines, ChatRecords& records, int32_t& dropped, bool& hasMore, int channel);
    void sendNextTranslation();
};
