// What the files of the mailbox controller share: the notification names, the operation codes of the mail request,
// and the store and counter helpers.
#pragma once

#include <string>
#include <string_view>

class MailDataInfo;
class MailsCountSub;

namespace engine {
class Dictionary;
class Ref;
} // namespace engine

/// The notifications of the mailbox.
namespace notice_mail {
inline constexpr std::string_view kListChange = "mailListChange";
inline constexpr std::string_view kSaveListChange = "mailsaveListChange";
inline constexpr std::string_view kPersonChatChange = "mailPerson_Chat_Change";
inline constexpr std::string_view kPersonRefresh = "mailpersonrefresh";
inline constexpr std::string_view kListDelete = "mailListDelete";
inline constexpr std::string_view kListAdd = "mailListAdd";
inline constexpr std::string_view kResourceListChange = "mailResource_List_Change";
inline constexpr std::string_view kMonsterListChange = "mailMonster_List_Change";
inline constexpr std::string_view kGetRewardRefresh = "mailGetRewardRefresh";
inline constexpr std::string_view kReloadMore = "mailreloadmore";
inline constexpr std::string_view kSendSuccess = "mail_send_success";
inline constexpr std::string_view kNewDataBack = "MAILNEW_DATA_BACK";
inline constexpr std::string_view kNewListBack = "MAILNEW_LIST_BACK";
inline constexpr std::string_view kBriefingListBack = "BRIEFING_LIST_BACK";
/// A list page or a conversation page has been answered, refused or not, with mails or none, after the answer's
/// other notices; the object is an engine integer, the answer's frame index (the echo of the request's sequence
/// number), by which a window knows the answer to its own request.
inline constexpr std::string_view kPageAnswered = "mailPageAnswered";
} // namespace notice_mail

/// The operation codes of the mail request and its reply.
namespace mail_op {
inline constexpr int kSendNew = 1;
inline constexpr int kSendReply = 2;
inline constexpr int kListPage = 11;
inline constexpr int kOpen = 12;
inline constexpr int kOpenAlliance = 13;
inline constexpr int kOpenDialog = 14;
inline constexpr int kSharedReport = 15;
inline constexpr int kBriefingList = 16;
inline constexpr int kSave = 21;
inline constexpr int kUnsave = 22;
inline constexpr int kMarkRead = 23;
inline constexpr int kMarkGroupRead = 24;
inline constexpr int kReward = 25;
inline constexpr int kMarkBriefingRead = 26;
inline constexpr int kDelete = 31;
inline constexpr int kDeleteGroup = 32;
} // namespace mail_op

namespace post_parts {

/// Types of the announcement category beside type 18.
inline constexpr int kMailType23 = 23;
inline constexpr int kMailType24 = 24;
/// Types up to this one show on the personal tab.
inline constexpr int kLastPersonalTabType = 15;
/// A conversation made when the peer has none stored.
inline constexpr const char* kSelfLinePrefixKey = "160501";

void post(std::string_view name, engine::Ref* object = nullptr);
MailsCountSub& counters();
/// Types 18, 23 and 24.
bool isAnnouncementType(int type);
int categoryOf(const MailDataInfo* mail);
/// The record of the mail dictionary's type, filled from it (autoreleased).
MailDataInfo* makeRecord(engine::Dictionary* mail);
/// Stores the record under the uid; one stored there before is released.
void store(const std::string& uid, MailDataInfo* record);
void erase(const std::string& uid);
/// Adds `by` to the unread and/or the total counter of a category 0 to 5.
void raise(MailsCountSub& counters, int category, int by, bool unread, bool total);

} // namespace post_parts
