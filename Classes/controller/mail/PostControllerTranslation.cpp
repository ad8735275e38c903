// Translation of conversation lines through the web translation endpoint, one line at a time.
#include "controller/mail/PostController.h"

#include "Ext/RVUsualMeths.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"

#include "engine/io/HttpClient.h"

#include <map>
#include <string_view>

using namespace post_parts;

namespace {

constexpr const char* kRequestTag = "mail_translate_request";

} // namespace

// Starts the translation of one line, or queues it behind the one under way. m_lineInTranslation
// is both the line being translated and the busy mark: while it is set, no second request goes
// out. A line that already has a translation is passed over, so repeated taps on it cost no
// request.
void PostController::addRegionTrans(MailsChatBoxInfo* line)
{
    if (!line || !line->translationMsg.empty()) {
        return;
    }
    if (m_lineInTranslation) {
        m_translationQueue.emplace_back(line);
        return;
    }
    m_lineInTranslation = line;
    regionTrans();
}

// Sends the line in m_lineInTranslation; both addRegionTrans and the reply handler set that line
// before they call this.
void PostController::regionTrans()
{
    if (!m_lineInTranslation) {
        return;
    }
    TalkingController::dealGoogleTrans();
    const std::string body = TalkingController::translationBody(m_lineInTranslation->contents);
    auto* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(TalkingController::translationUrl());
    request->setRequestData(body);
    request->setTag(kRequestTag);
    // The reply carries no mark of the line it belongs to; the handler writes to whatever
    // m_lineInTranslation holds, which is why requests go out one at a time.
    request->setResponseCallback(this, &PostController::onTalkingRegionTrans);
    engine::HttpClient::getInstance()->send(request);
}

// Stores the reply in the waiting line, then moves the queue on by one. After clearTranslations
// the slot is null, and a reply that arrives then is dropped here.
void PostController::onTalkingRegionTrans(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    if (!m_lineInTranslation || !response) {
        return;
    }
    if (response->isSucceed()) {
        std::string language;
        std::string translation;
        TalkingController::getTransData(response->getResponseDataString(), language, translation);
        m_lineInTranslation->translationMsg = translation;
        m_lineInTranslation->originalLang = language;
        m_lineInTranslation->showOriginal = false;
        post(notice_mail::kPersonChatChange);
    }
    // Fault mended: a failed reply frees the slot too, so the lines queued behind it are still translated; the
    // failed line keeps no translation and can be tapped again.
    if (m_translationQueue.empty()) {
        m_lineInTranslation = nullptr;
        return;
    }
    // The front line moves into the slot before it leaves the queue, so lines are translated in
    // the order they were added.
    m_lineInTranslation = m_translationQueue.front();
    m_translationQueue.erase(m_translationQueue.begin());
    regionTrans();
}

void PostController::initTransPosts()
{
    // The login's translation switch ("translation") governs this pass; the mail switch only governs what a
    // conversation line shows.
    if (!WorldData::shared()->isChatTranslateOn || m_translationPassDone) {
        return;
    }
    m_translationPassDone = true;
}

// Copies ready translations into the stored mails named in mailIds, a comma-separated list,
// matching entry and line by uid. Ids with no stored mail or no chat lines are skipped.
void PostController::backInitTransPosts(engine::Array* entries, const std::string& mailIds)
{
    if (!entries) {
        return;
    }
    // Only entries with both fields get in; of two entries with the same uid, the later one wins.
    std::map<std::string, engine::Dictionary*> byUid;
    for (engine::Ref* element : *entries) {
        auto* entry = dynamic_cast<engine::Dictionary*>(element);
        if (dict_read::has(entry, "translationMsg") && dict_read::has(entry, "originalLang")) {
            byUid[dict_read::text(entry, "uid")] = entry;
        }
    }
    std::vector<std::string> ids;
    RVUsualMeths::splitStrByTag(mailIds, ",", ids);
    for (const std::string& id : ids) {
        MailDataInfo* mail = storedMail(id);
        if (!mail || !mail->chats) {
            continue;
        }
        for (engine::Ref* element : *mail->chats) {
            auto* line = dynamic_cast<MailsChatBoxInfo*>(element);
            const auto found = line ? byUid.find(line->uid) : byUid.end();
            if (found == byUid.end()) {
                continue;
            }
            line->translationMsg = dict_read::text(found->second, "translationMsg");
            line->originalLang = dict_read::text(found->second, "originalLang");
            // Each translation is used for one line only. The erase comes last because it
            // invalidates found, which the two reads above still need.
            byUid.erase(found);
        }
    }
}

void PostController::clearTranslations()
{
    m_lineInTranslation = nullptr;
    m_translationQueue.clear();
}
