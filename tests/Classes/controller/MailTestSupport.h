// The mailbox tests' fixture: a running scene for the hints, the world state afresh, the mailbox notifications
// recorded, and the mail requests that went into the connection's send buffer.
#pragma once

#include "../view/popup/PopupFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostController.h"
#include "event/DataManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"

#include "DceMailOpt.pb.h"
#include "DseMailOpt.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <arpa/inet.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace mailtest {

// Builds a dictionary whose values are all engine strings, so numbers have to be passed as text.
inline engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    auto* result = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        result->setObject(engine::String::create(value), key);
    }
    return result;
}

/// Delivers a server message as the connection hands it over.
template <class M>
void deliver(const M& message, int index = 0)
{
    // Required fields may stay unset, since the partial form does not insist on them.
    std::string body = message.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
}

// SetUp subscribes to these names and TearDown unsubscribes from the same list. A notification
// that is not listed is never recorded, and countPosts then gives 0 for it however often it was
// posted.
inline constexpr const char* kWatched[] = {
    "mailListChange",           "mailsaveListChange",       "mailPerson_Chat_Change",
    "mailpersonrefresh",        "mailListDelete",           "mailListAdd",
    "mailResource_List_Change", "mailMonster_List_Change",  "mailGetRewardRefresh",
    "mailreloadmore",           "mail_send_success",        "MAILNEW_DATA_BACK",
    "BRIEFING_LIST_BACK",       "msg_get_gm_maillist_back", "msg_get_gm_mailsend_back",
    "msg_get_gm_mailread_back", "CITY_NOTICE_UPDATE"};

// Clears the world data and the post controller's pending operations before and after each test,
// because they are reached through shared instances and would otherwise carry over into the next
// test.
class MailTest : public testing_popup::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // A small layout with the title and content labels of the hint; shownTip reads the content
        // label.
        writeLayout("HintTextWindow", R"(<layout><node size="0 0">
  <RVLabel name="m_titleText" at="0 26" anchor="0.5"/>
  <RVLabel name="m_contentText" at="0 5" anchor="0.5"/>
</node></layout>)");
        WorldData::clearData();
        // Fetched after clearData, so that the tests work on the fresh state and not on the one
        // just cleared.
        world = WorldData::shared();
        PostController::getInstance()->clearOpPosts();
        MailNewManager::getInstance()->reset();
        Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
        // The send buffer is not emptied between tests. Remembering its size here lets
        // sentRequests skip whatever was written earlier.
        m_sentFrom = static_cast<size_t>(buffer->GetSize());
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        for (const char* name : kWatched) {
            // The name is captured by value, as the loop variable is gone when the notification
            // comes.
            bus->addObserver(
                this, [this, name](engine::Ref* object) { posts.emplace_back(name, object); }, name);
        }
    }
    // The observers capture this fixture, so they have to be removed before it is destroyed. The
    // recorded objects are released before the base class takes its scene down.
    void TearDown() override
    {
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        for (const char* name : kWatched) {
            bus->removeObserver(this, name);
        }
        posts.clear();
        PostController::getInstance()->clearOpPosts();
        PostController::getInstance()->clearTranslations();
        WorldData::clearData();
        PopupTest::TearDown();
    }

    // The category is an index into the six counters and must lie between 0 and 5.
    int unreadOf(int category) const
    {
        const MailsCountSub& c = world->mailCounts;
        const int counters[] = {c.unreadCategory0, c.unreadCategory1, c.unreadCategory2,
                                c.unreadCategory3, c.unreadCategory4, c.unreadCategory5};
        return counters[category];
    }
    int totalOf(int category) const
    {
        const MailsCountSub& c = world->mailCounts;
        const int counters[] = {c.countCategory0, c.countCategory1, c.countCategory2,
                                c.countCategory3, c.countCategory4, c.countCategory5};
        return counters[category];
    }

    // Keeps the list's order and gives an empty result for a null list. Each entry must be an
    // engine string, because the cast is used unchecked.
    static std::vector<std::string> uids(const engine::Array* list)
    {
        std::vector<std::string> result;
        if (list) {
            for (engine::Ref* entry : *list) {
                result.push_back(dynamic_cast<engine::String*>(entry)->getString());
            }
        }
        return result;
    }

    // Needs a mail whose chats list exists and holds chat lines alone; the texts come in the
    // list's order.
    static std::vector<std::string> lineTexts(const MailDataInfo* mail)
    {
        std::vector<std::string> result;
        for (engine::Ref* entry : *mail->chats) {
            result.push_back(dynamic_cast<MailsChatBoxInfo*>(entry)->contents);
        }
        return result;
    }

    /// The mail requests sent since the test began.
    std::vector<DceMailOpt> sentRequests() const
    {
        Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
        const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
        std::vector<DceMailOpt> sent;
        // Walks the messages one by one from the mark set in SetUp, and stops when fewer than the
        // 8 header bytes remain.
        for (size_t at = m_sentFrom; at + 8 <= bytes.size();) {
            uint16_t length = 0;
            uint16_t id = 0;
            // The length and the id are the first two 16-bit fields, in network byte order.
            // Copying them out avoids a misaligned read.
            std::memcpy(&length, bytes.data() + at, 2);
            std::memcpy(&id, bytes.data() + at + 2, 2);
            // The length counts the body and 6 of the 8 header bytes, leaving out its own two. A
            // length of 20 means a body of 14, and the next message starts 22 bytes on.
            const size_t body = ntohs(length) - 6u;
            // Other messages may lie between the mail requests; they are stepped over by their
            // length without being parsed.
            if (ntohs(id) == kMessageId<DceMailOpt>) {
                DceMailOpt request;
                request.ParseFromString(bytes.substr(at + 8, body));
                sent.push_back(request);
            }
            at += 8 + body;
        }
        return sent;
    }

    /// Each request as "type:ids" (its several ids joined by ",", or its one id).
    std::vector<std::string> sent() const
    {
        // A request of type 31 with the ids 5 and 7 reads "31:5,7"; one with no id list and the
        // single id 12 reads "31:12".
        std::vector<std::string> result;
        for (const DceMailOpt& request : sentRequests()) {
            std::string ids;
            for (int32_t id : request.mailids()) {
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
            }
            if (request.mailids_size() == 0) {
                ids = std::to_string(request.mailid());
            }
            result.push_back(std::to_string(request.type()) + ":" + ids);
        }
        return result;
    }

    // Counts exact matches since SetUp, or since the test last cleared the posts.
    int countPosts(const std::string& name) const
    {
        int count = 0;
        for (const auto& [posted, object] : posts) {
            count += posted == name ? 1 : 0;
        }
        return count;
    }

    /// The text of the floating hint on screen; empty when none shows.
    std::string shownTip()
    {
        // The first flying hint found wins, so with several on screen the later children are not
        // reported.
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                return hint->getContentText()->getString();
            }
        }
        return {};
    }

    // Answers a delete request with success and three unread counts of 0. The reply names no
    // mails, so the index is its sole link to the request it answers.
    void deliverDeleteReply(int index)
    {
        DseMailOpt reply;
        reply.set_type(31);
        reply.set_ret(0);
        for (int count : {0, 0, 0}) {
            reply.add_unread(count);
        }
        deliver(reply, index);
    }

    WorldData* world = nullptr;
    // Each notification's name with its object, in the order posted. The reference keeps the
    // object alive after the posting has ended, so a test can inspect it later.
    std::vector<std::pair<std::string, engine::RefPtr<engine::Ref>>> posts;

private:
    // Offset in the send buffer at which this test's own requests begin.
    size_t m_sentFrom = 0;
};

} // namespace mailtest
