// The mailbox: the mail store of the world state with its counters, the tabs and reading order, conversations,
// grouped reports, the report contents of opened mails, the batch selection, the mail requests and the translation
// of conversation lines.
#pragma once

#include "Ext/SafeObject.h"
#include "model/MailsChatBoxInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MailDataInfo;

namespace engine {
class HttpClient;
class HttpResponse;
class Json;
} // namespace engine

/// What `PostController::reloadPostMore` asks for.
enum class ReloadMailType : int {
    /// A page of a mailbox tab.
    List = 0,
    /// Older lines of a conversation.
    Dialog = 1,
};

class PostController : public engine::Ref {
public:
    /// Mails the server lists on one page.
    static constexpr int kMailsPerPage = 10;
    /// The mailbox total from which the full-mailbox warning shows, and from which it shows its second text.
    static constexpr int kWarningTotal = 300;
    static constexpr int kFullTotal = 500;

    static PostController* getInstance();

    PostController();
    ~PostController() override;
    PostController(const PostController&) = delete;
    PostController& operator=(const PostController&) = delete;

    // --- the store, its tabs and counters --------------------------------------------------------------------------

    /// Takes one mail in; posts the list notifications when it came without content and `notify` is set.
    void addPost(engine::Dictionary* mail, bool withContent, bool notify);
    /// Takes several in, releasing one reference of each element and of the array, then posts.
    void addPosts(engine::Array* mails, bool withContent);
    void addPostToList(engine::Dictionary* mail, bool withContent);
    /// A new gathering group filled from the dictionary.
    MailDataInfo* createResourceCellInfo(engine::Dictionary* mail);
    static int getPageTypeByPostType(int type, int unused = 0);
    static int getPostTabTypeByInfo(const MailDataInfo* mail);
    /// The uids of a page's mails, unread ones first, each part newest first; null for none.
    engine::Array* getPostListByPageType(int pageType);
    void copyPostListByPageType(int type);
    engine::Array* getSortPostByTime(engine::Array* uids);
    /// The mail before or after the uid in the reading list; null at either end or when not listed.
    MailDataInfo* ifHasOtherEmail(const std::string& uid, bool previous);
    int getCountByPostType(int category);
    bool checkPostFull(int type);
    /// 0 removed (or not stored), 1 kept as saved, 2 kept for its unpaid reward.
    int updatePostCount(const std::string& uid);
    int updatePostCountByType(int category);
    void showPostWarning();
    void setPostReadByUid(const std::string& uid);
    void notyfyReadPost(const std::string& uid, int unused = 0);
    void reloadPostMore(ReloadMailType kind, int a, int b, int c);
    static std::string getAddPostDlgByNum(const std::string& code);
    /// The general records of an array of general dictionaries, in a new retained array that the caller releases.
    static engine::Array* createGeneralList(const engine::Array* generals);
    /// A decimal number read from text the way `strtod` reads it.
    static double readDecimal(const std::string& text);
    /// Empties the chat-room dictionary and id list; a new login starts without them.
    void clearMailDictionaries();

    // --- conversations ---------------------------------------------------------------------------------------------

    void openPostDialogWindowFirst(const std::string& name, const std::string& targetId, const std::string& unused,
                                   int kind);
    void getPostDialogDataBack(engine::Ref* object);
    void pushPostDialogFirst(engine::Dictionary* line);
    void refreshPostDialogContent(const std::string& uid, engine::Dictionary* dialog, bool replace, bool notify);
    void addOneDialogToPost(MailDataInfo* mail, engine::Dictionary* line, bool notify, int index);
    void addOneDialogToPost(engine::Dictionary* line, const std::string& uid);
    void addOneDialogToPostEnd(engine::Dictionary* line, const std::string& key, int unused = 0);
    void reloadPostDialogMore(int mailId, int page);
    void removePostDialog(const std::string& uid, const std::string& lineId, const std::string& unused = {});
    /// Removes that line of the conversation; the server is asked to delete it only when the line has an id of its
    /// own (a conversation's lines may all carry the conversation's id, and deleting that deletes them all).
    void removePostDialog(const std::string& uid, MailsChatBoxInfo* line);
    void removeDialogPost(const std::string& unused, const std::string& uid, int n);
    void exitPostDialog(MailDataInfo* mail);
    void updatePostList();
    void handlePostMessageForOpen(MailDataInfo* mail);

    // --- grouped reports -------------------------------------------------------------------------------------------

    void pushPostResFirst(engine::Dictionary* mail);
    void pushPostResHelpFirst(engine::Dictionary* mail);
    void pushPostBossFirst(engine::Dictionary* mail);
    /// Adds the mail's first report to the group: first (a new report), or last when `older` (a page of older ones).
    void addOneResourceToPost(engine::Dictionary* mail, const std::string& groupUid, bool older = false);
    void addOneResourceHelpToPost(engine::Dictionary* mail, const std::string& groupUid, bool older = false);
    /// Adds the mail's first monster report to the group: first (a new report), or last when `older` (a page of
    /// older reports).
    void addOneBossToPost(engine::Dictionary* mail, const std::string& groupUid, bool older = false);
    void addOneResourceToPost(engine::Dictionary* entry, MailDataInfo* group);
    void addOneResourceHelpToPost(engine::Dictionary* entry, MailDataInfo* group);
    void addOneBossToPost(engine::Dictionary* entry, MailDataInfo* group);
    void removeOnePostRes(const std::string& groupUid, const std::string& entryUid, const std::string& unused = {});
    void removeResourcePost(const std::string& groupUid, int n);

    // --- report contents -------------------------------------------------------------------------------------------

    /// The battle report of an opened mail.
    void refreshPostContent(const std::string& uid, engine::Dictionary* mail);
    /// The display texts of a mail whose content is one text.
    void refreshPostContent(const std::string& uid, const std::string& contents);
    void refreshSysNotePostContent(const std::string& uid, engine::Dictionary* mail);
    void refreshWorldBossPostConten(const std::string& uid, engine::Dictionary* mail);
    void refreshDetectPostContent(const std::string& uid, engine::Dictionary* mail);
    void refreshDetectedPostContent(const std::string& uid, engine::Dictionary* mail);
    void refreshOcupyPostContnet(const std::string& uid, engine::Dictionary* mail);
    void refreshDiGongPostContnet(const std::string& uid, engine::Dictionary* mail);
    void refreshExplorePostContnet(const std::string& uid, engine::Dictionary* mail);
    void refreshCommenderTrainConten(const std::string& uid, engine::Dictionary* mail);
    void refreshUnionInvitePostContnet(const std::string& uid, engine::Dictionary* mail);
    void refreshUnionApplyPostContnet(const std::string& uid, engine::Dictionary* mail);
    void refreshUnionKickOutPostContent(const std::string& uid, engine::Dictionary* mail);
    void refreshInviteMoveCityPostContent(const std::string& uid, engine::Dictionary* mail);

    // --- the batch selection and removal ---------------------------------------------------------------------------

    void addToOpPosts(const std::string& mailId, int category);
    void removeFromOpPosts(const std::string& mailId, int category);
    bool isInOpPosts(const std::string& mailId, int category) const;
    void addFromUidsToOpPosts(const std::string& senderId);
    void removeFromUidFromOpPosts(const std::string& senderId);
    bool checkCanOp() const;
    void clearOpPosts();
    void removeAllOpPosts();
    void endRemoveAllOpPosts(const engine::Dictionary* counts);
    bool canGetOpAward();
    void rewardAllOpPosts();
    void endRewardAllOpPosts();
    void removeMails(const std::string& ids, const std::string& unusedTypes, int tabIndex);
    void removeMails(const std::string& ids);
    void removeTalkingRoomDialog(const std::string& roomKey, int tabIndex);
    void removeSlectTalkingRoom(const std::string& roomKey);
    void deleteTalkingRoomById(const std::string& roomKey);
    /// Whether the delete reply of that index answers the batch request; only that reply finishes the selection.
    bool isBatchDeleteReply(int index) const { return m_batchDeleteSequence >= 0 && index == m_batchDeleteSequence; }

    const std::vector<std::string>& selectedMailIds() const { return m_selectedMailIds; }
    /// The mailbox rows show their selection boxes while batch mode is on; the mailbox and the HUD's mail frame
    /// switch it off.
    bool isBatchMode() const { return m_batchMode; }
    void setBatchMode(bool on) { m_batchMode = on; }
    const std::vector<int>& selectedCategories() const { return m_selectedCategories; }
    const std::vector<std::string>& selectedSenders() const { return m_selectedSenders; }

    // --- requests --------------------------------------------------------------------------------------------------

    void readPostFromServer(const std::string& ids, const std::string& unusedType = {});
    void sendSavePostRequest(bool save, const std::string& mailId);
    void notifyReadAllPostByType(int mailGroup);
    void getPostReward(int mailId);
    void removePostFromServer(const std::string& ids, int unusedCount = 0);
    void removeListingPostFromServer();
    void deleteAllPostByType(int mailGroup);
    bool sendPost(const std::string& targetName, const std::string& title, const std::string& contents,
                  const std::string& allianceId, const std::string& mailId, bool flag, int mailType,
                  const std::string& targetId, int number = 0, const std::string& text = {}, bool flag2 = false);
    /// The C library's `atoi` of an id text.
    static int mailIdValue(const std::string& text);

    // --- translation of conversation lines -------------------------------------------------------------------------

    void addRegionTrans(MailsChatBoxInfo* line);
    void regionTrans();
    void onTalkingRegionTrans(engine::HttpClient* client, engine::HttpResponse* response);
    void initTransPosts();
    void backInitTransPosts(engine::Array* entries, const std::string& mailIds);
    MailsChatBoxInfo* lineInTranslation() const { return m_lineInTranslation.get(); }
    size_t translationsWaiting() const { return m_translationQueue.size(); }
    /// Drops the line in flight and the waiting ones (a logout); a reply that comes later changes nothing.
    void clearTranslations();

    // --- chat rooms ------------------------------------------------------------------------------------------------

    /// A room message received as JSON, as a new dictionary (autoreleased).
    static engine::Dictionary* parseTalkingRoomJsonMsg(const engine::Json& envelope, const engine::Json& body);
    /// Files a room message as a line of its room's conversation and answers the line. `keepEmpty` gives a room
    /// not stored yet an empty record (refilled from the message when known and `refill`); `fromStream` appends
    /// the line and counts it unread, else it goes first.
    MailsChatBoxInfo* parseTalkingRoomDic(engine::Dictionary* message, bool refill, bool keepEmpty, bool fromStream);
    /// Rooms are offered and the player belongs to an alliance.
    bool getUnionMember() const;
    // There is no room service: these have no effect.
    void quitAllTalkingRoom() {}
    void sendTalkingRoomMsg(const std::string& /*text*/, const std::string& /*roomKey*/) {}
    void getTalkingRoomMsgRecord(bool /*older*/, const std::string& /*roomKey*/) {}
    void createTalkingRoom(const std::string& /*name*/, const std::vector<std::string>& /*memberIds*/,
                           const std::string& /*first*/, const std::string& /*text*/)
    {
    }
    /// The first and second room texts and the member ids separated by "|".
    void setTalkingRoomInfo(const std::string& first, const std::string& second, const std::string& members);
    /// Creates the room that `setTalkingRoomInfo` describes, when it names one, and forgets it.
    void createTalkingRoom(const std::string& name);

    // --- properties ------------------------------------------------------------------------------------------------

    virtual engine::Dictionary* getTempChatRoomMsgDic() const { return m_tempChatRoomMsgDic; }
    virtual void setTempChatRoomMsgDic(engine::Dictionary* value) { m_tempChatRoomMsgDic = value; }
    virtual engine::Array* getChatRoomIdArray() const { return m_chatRoomIdArray; }
    virtual void setChatRoomIdArray(engine::Array* value) { m_chatRoomIdArray = value; }
    virtual bool getChatRoomEnable() const { return m_chatRoomEnable; }
    virtual void setChatRoomEnable(bool value) { m_chatRoomEnable = value; }
    virtual MailDataInfo* getOldOpenMailInfo() const { return m_oldOpenMailInfo; }
    virtual void setOldOpenMailInfo(MailDataInfo* value) { m_oldOpenMailInfo = value; }

    const std::string& lastUnsavedMailId() const { return m_lastUnsavedMailId; }
    const std::string& dialogPeerName() const { return m_dialogPeerName; }
    const std::string& dialogTargetId() const { return m_dialogTargetId; }
    int dialogKind() const { return m_dialogKind; }
    engine::Array* readingList() const { return m_readingList.getObject(); }

private:
    /// The stored mail of that uid, or null.
    static MailDataInfo* storedMail(const std::string& uid);
    /// Lowers the counters of a mail that leaves the store.
    static void countOut(const MailDataInfo* mail);
    void sendMailOpt(const class DceMailOpt& request);
    void finishGroupPush(MailDataInfo* group, int expectedType, std::string_view listNotice);

    std::string m_lastUnsavedMailId;
    std::string m_dialogPeerName;
    std::string m_roomText1;
    std::string m_roomText2;
    int m_dialogKind = 0;
    std::vector<int> m_selectedCategories;
    std::vector<std::string> m_selectedMailIds;
    std::string m_roomText;
    std::string m_dialogTargetId;
    /// Held while its request is out, so that a reload or logout that frees the conversation leaves it valid.
    engine::RefPtr<MailsChatBoxInfo> m_lineInTranslation;
    SafeObject<engine::Array> m_readingList;
    std::vector<std::string> m_selectedSenders;
    std::vector<engine::RefPtr<MailsChatBoxInfo>> m_translationQueue;
    bool m_translationPassDone = false;
    bool m_warningShown = false;
    engine::Dictionary* m_tempChatRoomMsgDic = nullptr;
    engine::Array* m_chatRoomIdArray = nullptr;
    bool m_chatRoomEnable = true;
    MailDataInfo* m_oldOpenMailInfo = nullptr;
    /// The sequence number of the batch delete request waiting for its reply; -1 when none.
    int32_t m_batchDeleteSequence = -1;
    bool m_batchMode = false;
};
