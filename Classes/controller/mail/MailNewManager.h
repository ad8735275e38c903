// The mails of the briefing window as the server sends them, by id, with the unread counts by mail group and by
// briefing type.
#pragma once

#include "ExMailData.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <map>
#include <vector>

class DseMailOpt;
class DseMailPush;

class MailNewManager {
public:
    /// The briefing types: battle, scout, monster and gathering reports.
    static constexpr int32_t kBattleBriefing = 6;
    static constexpr int32_t kScoutBriefing = 7;
    static constexpr int32_t kMonsterBriefing = 3;
    static constexpr int32_t kGatheringBriefing = 5;

    static MailNewManager* getInstance();
    /// Empties the maps and destroys the singleton; answers 0.
    static int DestroyInstance();

    void reset();
    void clearData();

    void requestMailList(int32_t mailGroup, int32_t page);
    /// Asks for the full content of the mails; answers how many were asked for (nothing is sent for none).
    int requestMailContent(const std::vector<int32_t>& ids);
    void requestBriefingList(int32_t briefingType, int32_t page);
    void markBriefingRead(int32_t briefingType);

    void saveServerMailsByMailType(const DseMailOpt& reply);
    void saveServerMailsByGroup(const DseMailOpt& reply);
    void saveServerMailData(const DseMailOpt& reply);
    void saveServerPushedMailData(const DseMailPush& push);

    /// A copy of the cached mail; an empty mail when the id is not cached.
    ExMail getMailByID(int32_t id) const;
    /// The ids of the cached mails of that type, newest first; a limit below 0 keeps all.
    std::vector<int32_t> getMailIdByMailType(int32_t type, int limit) const;
    std::vector<int32_t> getIdVecForMailData() const;
    int32_t getUnreadMailCount(int32_t mailGroup) const;
    int32_t getUnreadMailCount() const { return 0; }
    std::map<int32_t, int32_t> getUnreadBriefingCount() const { return m_unreadByBriefing; }
    int32_t getAllUnreadBriefingCount() const { return 0; }
    static bool isBigLose(const ExMail& mail);
    static int32_t goldRewardInMail(const ExMail& mail);

private:
    MailNewManager() = default;
    /// Battle, scout, monster and gathering unread counts together, as the window shows them.
    int32_t briefingTotal();
    void postBriefingTotal();
    std::vector<int32_t> newestFirst(std::vector<int32_t> ids) const;

    std::map<int32_t, ExMail> m_mails;
    std::map<int32_t, int32_t> m_unreadByGroup;
    std::map<int32_t, int32_t> m_unreadByBriefing;
};
