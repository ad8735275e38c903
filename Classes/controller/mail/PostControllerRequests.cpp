// The mail requests of the mailbox and the reading windows, and the sending of a mail with its input checks.
#include "controller/mail/PostController.h"

#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "net/NetManager.h"

#include "DceMailOpt.pb.h"
#include "MessageTable.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>

namespace {

constexpr float kTipSeconds = 7.0f;
constexpr int kTipNumber = INT_MAX;

/// Every piece of the text cut at the separator as a mail id, in order; an empty piece goes as 0.
void addIds(DceMailOpt& request, const std::string& ids, char separator)
{
    // Cutting "12,,7" at ',' gives the pieces "12", "" and "7", so three ids are added. An empty
    // list still adds one entry, because the body runs before the end is tested.
    size_t start = 0;
    while (true) {
        const size_t end = ids.find(separator, start);
        // On the last piece end is npos, so end - start is a huge length, which substr cuts down
        // to the rest of the text.
        request.add_mailids(PostController::mailIdValue(ids.substr(start, end - start)));
        if (end == std::string::npos) {
            return;
        }
        // After a trailing separator start equals the length of the text. That is still a valid
        // position for substr and gives one last empty piece.
        start = end + 1;
    }
}

void tip(const std::string& icon, const std::string& titleKey, const std::string& textKey)
{
    // An empty title key gives an empty title without a lookup, while the text key is looked up
    // regardless.
    RegionalController* texts = RegionalController::shared();
    RVUsualMeths::flyTip(icon, titleKey.empty() ? std::string() : texts->getLangForKey(titleKey),
                         texts->getLangForKey(textKey), kTipSeconds, 0.0f, false, kTipNumber);
}

} // namespace

void PostController::readPostFromServer(const std::string& ids, const std::string& /*unusedType*/)
{
    DceMailOpt request;
    request.set_type(mail_op::kOpen);
    // This list is split at '|', while removePostFromServer splits its own at ','. A list joined
    // with the wrong one would be taken as a single piece.
    addIds(request, ids, '|');
    sendMailOpt(request);
}

void PostController::sendSavePostRequest(bool save, const std::string& mailId)
{
    DceMailOpt request;
    request.set_type(save ? mail_op::kSave : mail_op::kUnsave);
    request.set_page(0);
    request.set_mailid(mailIdValue(mailId));
    if (!save) {
        // Saving a mail leaves the id of the last unsaved one as it was.
        m_lastUnsavedMailId = mailId;
    }
    sendMailOpt(request);
}

void PostController::notifyReadAllPostByType(int mailGroup)
{
    DceMailOpt request;
    request.set_type(mail_op::kMarkGroupRead);
    request.set_mailgroup(mailGroup);
    sendMailOpt(request);
}

void PostController::getPostReward(int mailId)
{
    DceMailOpt request;
    request.set_type(mail_op::kReward);
    request.set_mailid(mailId);
    sendMailOpt(request);
}

void PostController::removePostFromServer(const std::string& ids, int /*unusedCount*/)
{
    DceMailOpt request;
    request.set_type(mail_op::kDelete);
    addIds(request, ids, ',');
    sendMailOpt(request);
}

void PostController::removeListingPostFromServer()
{
    // With no single mail selected nothing is sent, and m_batchDeleteSequence keeps its value.
    if (m_selectedMailIds.empty()) {
        return;
    }
    DceMailOpt request;
    request.set_type(mail_op::kDelete);
    for (const std::string& id : m_selectedMailIds) {
        request.add_mailids(mailIdValue(id));
    }
    // Only the reply to this request finishes the selection.
    m_batchDeleteSequence = NetManager::getInstance()->getNextSequence();
    // The selection stays filled after the send, because endRemoveAllOpPosts still goes through
    // the ids to update the counts.
    sendMailOpt(request);
}

void PostController::deleteAllPostByType(int mailGroup)
{
    DceMailOpt request;
    request.set_type(mail_op::kDeleteGroup);
    request.set_mailgroup(mailGroup);
    sendMailOpt(request);
}

bool PostController::sendPost(const std::string& targetName, const std::string& /*title*/, const std::string& contents,
                              const std::string& allianceId, const std::string& mailId, bool /*flag*/, int /*mailType*/,
                              const std::string& targetId, int /*number*/, const std::string& /*text*/, bool /*flag2*/)
{
    // A false result means that a tip was shown and nothing was sent. True says that the request
    // was handed on, not that the mail arrived.
    if (targetName.empty()) {
        tip("", "", "105509");
        return false;
    }
    // The copy serves the check alone, and the contents go out with their spaces. Only ' ' is
    // dropped, so a text of line breaks passes.
    std::string withoutSpaces = contents;
    std::erase(withoutSpaces, ' ');
    if (contents.empty() || withoutSpaces.empty()) {
        // A scene that stands shifted vertically is put back to 0 before the tip appears.
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            scene && scene->getPositionY() != 0) {
            scene->setPositionY(0);
        }
        tip("icon_talk.png", "100111", "100107");
        return false;
    }
    DceMailOpt request;
    // The alliance id decides between a new mail and a reply; the mail id is sent in both cases.
    request.set_type(allianceId.empty() ? mail_op::kSendNew : mail_op::kSendReply);
    request.set_page(0);
    request.set_mailgroup(0);
    request.set_mailid(mailIdValue(mailId));
    request.set_tarusername(targetName);
    request.set_taruserid(targetId);
    request.set_allianceid(mailIdValue(allianceId));
    request.set_contents(contents);
    sendMailOpt(request);
    return true;
}
