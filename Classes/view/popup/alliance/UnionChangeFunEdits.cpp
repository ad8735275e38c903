// What the edit page's panels send and how they take the server's answers: the name and the tag with their live
// checks, the introduction, the recruitment switch's result, and the rank titles.
#include "view/popup/alliance/UpdateUnionInfoWindow.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

constexpr int kGoldResource = 5;
/// "alliance_cost" k1 and k2: the gold a new name and a new tag cost.
constexpr size_t kNameCost = 0;
constexpr size_t kTagCost = 1;
// Lengths are compared with std::string::size(), so they count bytes and not characters;
// takeAvailability refuses a shorter text whatever the server answered.
constexpr size_t kNameMinimumBytes = 5;
constexpr size_t kTagMinimumBytes = 4;
const engine::Color3B kRed{255, 0, 0};

constexpr const char* kIntroBackground = "tongyong_toumingdi_07.png";
constexpr int kIntroFontSize = 20;
constexpr int kIntroMaxChars = 199;
constexpr int kIntroLines = 5;
const engine::Color3B kIntroColour{246, 220, 195};

constexpr int kBadWordTitles = 1;
// Both bounds are inclusive and count bytes: a title of 3 or of 10 bytes fits, one of 2 or of 11
// does not. An empty title is not measured, since it means the rank keeps its old one.
constexpr size_t kTitleMinimumBytes = 3;
constexpr size_t kTitleMaximumBytes = 10;
/// Where an alliance answer holds the title of each rank, rank 1 first.
constexpr std::string_view kRankTitleKeys[UnionChangeFunCell::kRanks] = {"rankone", "ranktwo", "rankthree", "rankfour",
                                                                         "rankfive"};

/// The name check's verdicts by code; a code not listed keeps the usual hint and refuses.
struct Verdict {
    int code;
    const char* key;
    bool red;
};
constexpr Verdict kNameVerdicts[] = {
    {0, "230013", false}, {1, "230806", true}, {2, "230804", true}, {3, "230807", true},
    {4, "230805", true},  {5, "120006", true}, {6, "120006", true},
};
// Fewer codes are listed here than for names. A tag with code 4, for example, matches no row, so
// it keeps the hint 230426 in the usual colour and the button stays off.
constexpr Verdict kTagVerdicts[] = {
    {0, "230426", false},
    {2, "230804", true},
    {3, "230807", true},
    {5, "120006", true},
};

int32_t price(size_t which)
{
    return WorldData::shared()->allianceCosts[which];
}

void showChild(engine::Node* holder, int tag, bool shown)
{
    if (engine::Node* child = holder ? holder->getChildByTag(tag) : nullptr) {
        child->setVisible(shown);
    }
}

void enable(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

/// The posted alliance, when the answer is a settings change whose field holds what was sent.
bool answerHolds(engine::Ref* object, std::string_view key, const std::string& sent)
{
    // The cast gives null for a null object and for one of another type, so both count as no match
    // and leave the caller still waiting.
    const auto* answer = dynamic_cast<const engine::Dictionary*>(object);
    return answer != nullptr && dict_read::text(answer, key) == sent;
}

} // namespace

// --- name and tag --------------------------------------------------------------------------------------------------

void UnionChangeFunCell::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/)
{
    if ((index != kName && index != kTag) || !inputBox || inputBox->getParent() == nullptr) {
        return;
    }
    checkTyped();
}

// Judges the text in two stages: the local rules give a verdict at once, and a text that passes is
// then put to the server, whose answer reaches takeAvailability. Until that answer comes, a
// passing text that has not been refused before already shows the accepted mark and has its button
// on.
void UnionChangeFunCell::checkTyped()
{
    const bool name = index == kName;
    const std::string text = inputBox->getText();
    engine::Node* marks = name ? m_nameOKNode : m_abbrOKNode;
    if (marks) {
        marks->setVisible(true);
    }
    const int code =
        name ? RVUsualMeths::checkAllianceNameWrongType(text) : RVUsualMeths::checkAllianceAbbrWrongType(text);
    const char* key = name ? "230013" : "230426";
    bool red = false;
    bool ok = false;
    for (const Verdict& verdict :
         name ? std::span<const Verdict>(kNameVerdicts) : std::span<const Verdict>(kTagVerdicts)) {
        if (verdict.code == code) {
            key = verdict.key;
            red = verdict.red;
            ok = code == 0;
        }
    }
    if (RVLabel* hint = name ? m_nameTip2 : m_abbrTip2) {
        hint->setString(langText(key));
        hint->setColor(red ? kRed : (name ? nameTipColor : inputColor));
    }
    // A text that the server refused stays refused until it answers otherwise.
    const bool live = ok && !m_refusedTexts.contains(text);
    showChild(marks, kRefusedMark, !live);
    showChild(marks, kAcceptedMark, live);
    enable(name ? m_modifyBtn : m_modifyAbbrBtn, live);
    // Must run before the comparison below, because it clears lastCheckedText when checks were
    // lost, and the same text is then asked again.
    forgetLostChecks();
    if (text == lastCheckedText) {
        return;
    }
    // Recorded for locally refused texts as well. Typing A, then a refused B, then A again
    // therefore asks about A a second time.
    lastCheckedText = text;
    if (!ok) {
        return;
    }
    // takeAvailability reads no text from an answer, so answers are paired with requests by order:
    // one entry is pushed for one request sent. With A and B waiting, the first answer is taken
    // for A and the second for B. The reconnect count marks the link that the request went out on.
    m_checksAsked.push_back({text, NetManager::getInstance()->getReconnectCount()});
    DceAllianceOpt request;
    if (name) {
        observe("CREATE_ALLIANCE_CHECK_NAME", &UnionChangeFunCell::updateModifyBtnStatus);
        request.set_type(AllianceOp::CheckName);
        request.mutable_base()->set_name(text);
    } else {
        observe("CREATE_ALLIANCE_CHECK_TAG", &UnionChangeFunCell::onCheckUnionTag);
        request.set_type(AllianceOp::CheckAbbreviation);
        request.mutable_base()->set_abbrname(text);
    }
    member_parts::send(request);
}

void UnionChangeFunCell::forgetLostChecks()
{
    // Fault mended: a check lost with its link left its place in the queue, so every later answer was taken for the
    // text asked before its own, until the panel left the screen.
    const int32_t link = NetManager::getInstance()->getReconnectCount();
    // An entry asked at reconnect count 3 is dropped once the count is 4, since its answer is no
    // longer expected; entries of the current link keep their order.
    const auto lost = std::erase_if(m_checksAsked, [link](const AskedCheck& check) { return check.link != link; });
    if (lost != 0) {
        // The box's text may have been among them: the next report of it asks again.
        lastCheckedText.clear();
    }
}

// Shared by the name and tag answers. It settles the oldest waiting check, records the verdict for
// that text, and touches the panel if the box still holds it.
void UnionChangeFunCell::takeAvailability(engine::Ref* object, size_t minimumBytes, std::string_view notice)
{
    forgetLostChecks();
    if (m_checksAsked.empty()) {
        stopObserving(notice);
        return;
    }
    const std::string asked = std::move(m_checksAsked.front().text);
    m_checksAsked.pop_front();
    if (m_checksAsked.empty()) {
        stopObserving(notice);
    }
    const auto* answer = dynamic_cast<engine::String*>(object);
    // The value 1 refuses; another value, or an object that is no engine::String, counts as free
    // if the text is long enough. With such an answer "abcd" is refused as a name, having 4 bytes
    // of the 5 needed, but passes as a tag.
    const bool free = (answer == nullptr || answer->intValue() != 1) && asked.size() >= minimumBytes;
    // Updated even when the box has moved on to another text, so checkTyped knows the verdict if
    // the player returns to this one. A later favourable answer lifts the refusal.
    if (free) {
        m_refusedTexts.erase(asked);
    } else {
        m_refusedTexts.insert(asked);
    }
    // The answer speaks of the text it was asked for: a box that holds another keeps that text's own verdict.
    if (!inputBox || inputBox->getText() != asked) {
        return;
    }
    const bool name = index == kName;
    engine::Node* marks = name ? m_nameOKNode : m_abbrOKNode;
    if (name && marks) {
        marks->setVisible(true);
    }
    showChild(marks, kRefusedMark, !free);
    showChild(marks, kAcceptedMark, free);
    enable(name ? m_modifyBtn : m_modifyAbbrBtn, free);
}

void UnionChangeFunCell::updateModifyBtnStatus(engine::Ref* object)
{
    takeAvailability(object, kNameMinimumBytes, "CREATE_ALLIANCE_CHECK_NAME");
}

void UnionChangeFunCell::onCheckUnionTag(engine::Ref* object)
{
    takeAvailability(object, kTagMinimumBytes, "CREATE_ALLIANCE_CHECK_TAG");
}

void UnionChangeFunCell::onClickNameModify()
{
    // Read once, so the amount checked against the player's gold is the amount sent with the
    // request.
    const int32_t cost = price(kNameCost);
    if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, cost)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    m_sentName = inputBox ? inputBox->getText() : std::string();
    observe("MODIFY_ALLIANCE_NAME_MSG", &UnionChangeFunCell::saveNameSuccessBack);
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    request.mutable_base()->set_name(m_sentName);
    request.set_gold(cost);
    member_parts::send(request);
}

void UnionChangeFunCell::saveNameSuccessBack(engine::Ref* object)
{
    // Every settings change posts this notice; only the answer to this name completes it.
    if (!answerHolds(object, "alliancename", m_sentName)) {
        return;
    }
    stopObserving("MODIFY_ALLIANCE_NAME_MSG");
    enable(m_modifyBtn, false);
    if (alliance) {
        alliance->name = m_sentName;
    }
    member_parts::hint("230418");
    if (inputBox) {
        inputBox->setText("");
    }
    showChild(m_nameOKNode, kRefusedMark, false);
    showChild(m_nameOKNode, kAcceptedMark, false);
    if (m_nameOKNode) {
        m_nameOKNode->setVisible(false);
    }
}

void UnionChangeFunCell::onClickModifyAbbr()
{
    const int32_t cost = price(kTagCost);
    // The first change of tag is free: while abbrRename is 0 the gold check is skipped and the
    // request carries 0 gold. Without an alliance record the change also counts as free.
    const bool paid = alliance && alliance->abbrRename != 0;
    if (paid && !RVUsualMeths::getResIsEnoughByType(kGoldResource, cost)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    const std::string text = inputBox ? inputBox->getText() : std::string();
    if (text.empty() || (alliance && text == alliance->abbr)) {
        return;
    }
    m_sentTag = text;
    observe("MODIFY_ALLIANCE_SHORTNAME_MSG", &UnionChangeFunCell::modifyAbbrSuccessBack);
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    request.mutable_base()->set_abbrname(text);
    request.set_gold(paid ? cost : 0);
    member_parts::send(request);
}

void UnionChangeFunCell::modifyAbbrSuccessBack(engine::Ref* object)
{
    if (!answerHolds(object, "abbr", m_sentTag)) {
        return;
    }
    stopObserving("MODIFY_ALLIANCE_SHORTNAME_MSG");
    member_parts::hint("230429");
    // From here on a change costs gold, so the button's own caption gives way to the separate text
    // and price labels filled below.
    if (m_modifyAbbrBtn) {
        RVUsualMeths::setButtonLabelStr(m_modifyAbbrBtn, "");
    }
    if (alliance) {
        alliance->abbr = m_sentTag;
        // Makes the next onClickModifyAbbr charge the price, without waiting for fresh alliance
        // data.
        alliance->abbrRename = 1;
    }
    if (m_modifyAbbrTxt) {
        m_modifyAbbrTxt->setString(langText("230427"));
    }
    if (m_abbrGoldTxt) {
        m_abbrGoldTxt->setString(RV_ITOA(price(kTagCost)));
    }
    if (m_brifGold) {
        m_brifGold->setVisible(true);
    }
    if (inputBox) {
        inputBox->setText("");
    }
    showChild(m_abbrOKNode, kRefusedMark, false);
    showChild(m_abbrOKNode, kAcceptedMark, false);
    if (m_abbrOKNode) {
        m_abbrOKNode->setVisible(false);
    }
}

// --- introduction and recruitment ----------------------------------------------------------------------------------

void UnionChangeFunCell::onClickEdit()
{
    const engine::Size size = m_announce_text_bg ? m_announce_text_bg->getContentSize() : engine::Size();
    introInput = RVInputFieldMultiLine::create(size, kIntroBackground, kIntroFontSize);
    if (!introInput) {
        return;
    }
    introInput->set_add_H(0);
    introInput->setAnchorPoint({0.5F, 1.0F});
    if (m_announce_text_bg) {
        introInput->setPosition(m_announce_text_bg->getPosition());
    }
    introInput->set_max_chars(kIntroMaxChars);
    introInput->setLineNumber(kIntroLines);
    introInput->setSwallowsTouches(true);
    introInput->setMoveFlag(true);
    introInput->setTouchPriority(0);
    introInput->setcalCharLen(true);
    introInput->setOnlySingleLine(true);
    introInput->set_place_holder(langText("230016"));
    if (m_announceNode) {
        m_announceNode->addChild(introInput);
    }
    introInput->setFontColor(kIntroColour);
    introInput->set_text(alliance ? alliance->intro : std::string());
    // The two buttons swap here and swap back in onClickSave, so a second input is not laid over
    // the first.
    enable(m_btnEdit, false);
    enable(m_btnSave, true);
    if (m_announceTxt) {
        m_announceTxt->setVisible(false);
    }
}

void UnionChangeFunCell::onClickSave()
{
    if (!introInput) {
        return;
    }
    enable(m_btnEdit, true);
    enable(m_btnSave, false);
    introInput->setEnabled(false);
    // Must be read before the children are removed below, since the input is one of them.
    m_sentIntro = introInput->getText();
    if (m_announceTxt) {
        // The label shows the new text at once, ahead of the server's answer; alliance->intro
        // changes in saveSuccessBack, so a refused save leaves the record as it was.
        m_announceTxt->setVisible(true);
        m_announceTxt->setString(m_sentIntro);
    }
    observe("MODIFY_ALLIANCE_INTRO_MSG", &UnionChangeFunCell::saveSuccessBack);
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    request.mutable_base()->set_intro(m_sentIntro);
    member_parts::send(request);
    if (m_announceNode) {
        m_announceNode->removeAllChildrenWithCleanup(true);
    }
    // Cleared after its removal, so a further save ends at the guard above.
    introInput = nullptr;
}

void UnionChangeFunCell::saveSuccessBack(engine::Ref* object)
{
    if (!answerHolds(object, "intro", m_sentIntro)) {
        return;
    }
    stopObserving("MODIFY_ALLIANCE_INTRO_MSG");
    if (alliance) {
        alliance->intro = m_announceTxt ? m_announceTxt->getString() : m_sentIntro;
    }
    member_parts::hint("230445");
}

void UnionChangeFunCell::attrSuccessBack(engine::Ref* object)
{
    const auto* answer = dynamic_cast<const engine::Dictionary*>(object);
    // Compares as on or off: pendingRecruit 1 needs a set flag and another value needs a cleared
    // one. An answer that does not match leaves the notice observed.
    if (answer == nullptr || dict_read::flag(answer, "recruit") != (pendingRecruit == 1)) {
        return;
    }
    stopObserving("MODIFY_ALLIANCE_ATTR_MSG");
    if (alliance) {
        alliance->recruit = pendingRecruit;
    }
    member_parts::hint(pendingRecruit == 1 ? "230446" : "230447");
}

// --- rank titles ---------------------------------------------------------------------------------------------------

void UnionChangeFunCell::checkRankTitle(float /*dt*/)
{
    // Each pass starts with the button off and turns it on at the end if the titles pass.
    enable(m_rankBtn, false);
    bool allOk = true;
    bool anyText = false;
    const RegionalController* regional = RegionalController::shared();
    for (int rank = 1; rank <= kRanks; ++rank) {
        engine::EditBox* box = getRankBox(rank);
        const std::string text = box ? box->getText() : std::string();
        // The filter is taken to return its input unchanged when it finds nothing to replace, so a
        // difference refuses the title. The emoji test below works the same way.
        bool ok = regional->getStringWithoutBlock(text, kBadWordTitles) == text;
        ok = ok && regional->getStringWithoutEmoji(text) == text;
        ok = ok && !regional->checkSpecialCharacter(text);
        ok = ok && (text.empty() || (text.front() != ' ' && text.back() != ' '));
        engine::Sprite* mark = getRankCheck(rank);
        if (mark) {
            mark->setVisible(true);
        }
        // An empty box means no change for that rank: it hides its mark and neither allows nor
        // blocks the save.
        if (text.empty()) {
            if (mark) {
                mark->setVisible(false);
            }
            continue;
        }
        anyText = true;
        const bool fits = text.size() >= kTitleMinimumBytes && text.size() <= kTitleMaximumBytes && ok;
        if (!fits) {
            allOk = false;
        }
        if (mark) {
            if (engine::SpriteFrame* frame = RVReloadRes::load_resource(fits ? "Im_dui.png" : "Im_cha.png")) {
                mark->setSpriteFrame(frame);
            }
        }
    }
    // With "Boss" for rank 1 and the rest empty the button goes on, if the filters pass it; adding
    // the 2-byte "ab" for rank 2 turns it off again. With no text at all it stays off.
    if (anyText) {
        enable(m_rankBtn, allOk);
    }
}

void UnionChangeFunCell::onClickModifyRank()
{
    if (index != kRankTitles) {
        return;
    }
    bool anyText = false;
    for (int rank = 1; rank <= kRanks; ++rank) {
        engine::EditBox* box = getRankBox(rank);
        anyText = anyText || (box && !box->getText().empty());
    }
    if (!anyText) {
        return;
    }
    observe("MODIFY_ALLIANCE_RANKNAME_MSG", &UnionChangeFunCell::modifyRankTitleCallBack);
    enable(m_rankBtn, false);
    // The scheduled check has to stop too, or its next pass would turn the button on again while
    // the save is under way. modifyRankTitleCallBack schedules it again.
    unschedule(&UnionChangeFunCell::checkRankTitle);
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    for (int rank = 1; rank <= kRanks; ++rank) {
        engine::EditBox* box = getRankBox(rank);
        // Empty titles are added as well, because an entry carries no rank number and its place
        // has to tell the rank: a title for rank 3 stays third even when the first two are empty.
        m_sentTitles[static_cast<size_t>(rank - 1)] = box ? box->getText() : std::string();
        request.mutable_base()->add_rankname(m_sentTitles[static_cast<size_t>(rank - 1)]);
    }
    member_parts::send(request);
}

void UnionChangeFunCell::modifyRankTitleCallBack(engine::Ref* object)
{
    // Every settings change posts this notice; only the answer that holds the titles sent completes the save, so a
    // refused save's titles never reach the record through another change's answer.
    const auto* answer = dynamic_cast<const engine::Dictionary*>(object);
    // An object that is no dictionary skips the match and goes on: it ends the wait and restores
    // the check, then returns below without touching the record.
    if (answer != nullptr) {
        for (size_t i = 0; i < kRanks; ++i) {
            if (!m_sentTitles[i].empty() && dict_read::text(answer, kRankTitleKeys[i]) != m_sentTitles[i]) {
                return;
            }
        }
    }
    stopObserving("MODIFY_ALLIANCE_RANKNAME_MSG");
    enable(m_rankBtn, true);
    unschedule(&UnionChangeFunCell::checkRankTitle);
    // Done before the error test, so that a failed save leaves the panel ready for another try.
    // Unscheduling first avoids a second registration.
    schedule(&UnionChangeFunCell::checkRankTitle);
    if (answer == nullptr || !dict_read::text(answer, "errorCode").empty()) {
        return;
    }
    member_parts::hint("230437");
    for (size_t i = 0; i < kRanks; ++i) {
        if (!m_sentTitles[i].empty() && alliance) {
            alliance->rankTitles[i] = m_sentTitles[i];
        }
    }
    for (int rank = 1; rank <= kRanks; ++rank) {
        if (engine::EditBox* box = getRankBox(rank)) {
            box->setText("");
        }
    }
    for (int rank = kRanks; rank >= 1; --rank) {
        if (RVLabelTTF* label = getRankLabel(rank); label && alliance) {
            label->setString(rankTitle(*alliance, rank));
        }
    }
}
