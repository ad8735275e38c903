// The second line of a mail row: a summary by mail type, up to three labels beside it, reward icons, and the title
// that battle, scouting, occupation, exploration and system mails give themselves.
#include "view/popup/mail/MailsCell.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailTexts.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <cmath>

namespace {

constexpr float kFontSize = 20;
// The summary wraps at this width and grows in height, which lets the end of plusRewardIcon tell
// from the height how many lines a chat text takes.
constexpr float kSummaryWrap = 350;
constexpr int kSummaryLength = 40;
// Right limit, in the coordinates of m_rewardNode1, past which summaryOfHelpList writes "..." in
// place of a further reward.
constexpr float kOverflowEdge = 420;
// Height counted for one line of text; a chat summary taller than this is taken to have wrapped.
constexpr float kLineHeight = 23;
const engine::Color3B kSummaryColour{153, 122, 83};
constexpr const char* kBitmapFont = "Font/RV_B_Regular.fnt";
constexpr const char* kGoneTarget = "Your target has gone, left we nothing there.";

void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

std::string key(const char* k)
{
    return langText(k);
}

RegionalController* texts()
{
    return RegionalController::shared();
}

// A null node counts as width 0: the cast of null yields null and the last line covers the rest.
float widthOf(engine::Node* node)
{
    if (auto* label = dynamic_cast<RVLabel*>(node)) {
        return label->getContentSize().width;
    }
    return node ? node->getContentSize().width : 0;
}

std::string amountOf(const engine::Dictionary* entry)
{
    return RV_CMD_ITOA(static_cast<int64_t>(dict_read::number(entry, "value")));
}

// The picture is chosen from the type together with the same "value" field that amountOf prints.
// Callers test the result for null before they place it.
engine::Sprite* rewardIcon(const engine::Dictionary* entry)
{
    const int type = dict_read::integer(entry, "type");
    const int value = dict_read::integer(entry, "value");
    return RVReloadRes::create_sprite(RewardNewManager::getInstance()->getSmallPicByTypeHandle(type, value));
}

} // namespace

// Rebuilds the whole line from m_mail on each call. The old children go, a new summary label
// starts with the mail's title, three empty labels follow, and the switch overwrites what the type
// needs. A case that writes no summary leaves the title standing. Chat text is shortened last,
// once its height is known.
void MailsCell::plusRewardIcon()
{
    MailDataInfo* mail = m_mail;
    if (!mail || !m_rewardNode1) {
        return;
    }
    m_rewardNode1->removeAllChildren();
    // An earlier call may have left this true, and the shortening at the end relies on it. Just
    // the chat case below sets it again.
    m_showsChatLine = false;

    // Line breaks become spaces in this copy, so the default text breaks only where the label
    // wraps; mail->title keeps its own breaks.
    const std::string second = RVUsualMeths::replaceString(mail->title, "\n", " ");
    m_summary = engine::LabelTTF::create(std::string_view(second), RVUsualMeths::getDefFontNameByLanguage(""),
                                         kFontSize, engine::Size{kSummaryWrap, 0}, engine::TextHAlignment::Left,
                                         engine::TextVAlignment::Top);
    m_summary->setAnchorPoint({0, 0.5F});
    m_summary->setColor(kSummaryColour);
    m_rewardNode1->addChild(m_summary);
    // The labels start empty, and an empty string is how the check at the end knows a label is
    // unused. With the anchor on the left edge, a position set later is where the text begins.
    for (auto& extra : m_extra) {
        extra = RVLabel::create("", kBitmapFont, kFontSize);
        extra->setAnchorPoint({0, 0.5F});
        extra->setColor(kSummaryColour);
        m_rewardNode1->addChild(extra);
    }
    // Cases that use this lambda pass their text through resizeString with a limit of 40; those
    // that call setString directly skip that step.
    auto summary = [this](const std::string& text) { m_summary->setString(resizeString(text, kSummaryLength)); };

    switch (mail->type) {
    case mail_type::kSystem: {
        engine::Dictionary* d = RVUsualMeths::dynamciCaseDict(mail->sysDict.getObject());
        const int subtype = dict_read::integer(d, "subtype");
        const std::string titleId = dict_read::text(d, "titleId");
        // Subtype 2 puts the text found for titleName into the titleId text. Subtype 3 prefers
        // gmtitle as it stands and falls back to titleId when that is empty. Other subtypes use
        // titleId alone.
        if (subtype == 2) {
            summary(texts()->getLangForKey1(titleId, mail_texts::textOf(dict_read::text(d, "titleName"))));
        } else if (subtype == 3) {
            const std::string gm = dict_read::text(d, "gmtitle");
            summary(gm.empty() ? mail_texts::textOf(titleId) : gm);
        } else {
            summary(mail_texts::textOf(titleId));
        }
        if (m_nameText) {
            m_nameText->setString(mail_texts::textOf(dict_read::text(d, "sendid")));
        }
        break;
    }
    case mail_type::kSystemNote: {
        engine::Dictionary* d = RVUsualMeths::dynamciCaseDict(mail->sysDict.getObject());
        m_summary->setString(dict_read::text(d, "title"));
        break;
    }
    case mail_type::kMonsterGroup: {
        auto* group = dynamic_cast<MailFreakCellList*>(mail);
        const MailFreakInfo* first = nullptr;
        // The list may be missing or empty, or its first object may be of another type; first then
        // stays null.
        if (group && group->monsterList && group->monsterList->count() > 0) {
            first = dynamic_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
        }
        // A group without entries reads as "other": no marks and the plain text.
        const int k = first ? first->result : 0;
        // Result 5 shows the first blood mark and 1 the kill mark. Results 2 and 3 hide both and
        // put a word in the first extra label: 3, for example, writes text 210011. Both marks are
        // set in either branch, so none is left over from an earlier mail.
        if (first && (k == 1 || k == 2 || k == 3 || k == 5)) {
            m_summary->setString(RVUsualMeths::getNameByPropId(first->monsterId) + " Lv." +
                                 RVUsualMeths::getPropValueByPropName(first->monsterId, "level"));
            show(m_firstBloodSpr, k == 5);
            show(m_killSpr, k == 1);
            if (k == 3) {
                m_extra[0]->setString(key("210011"));
            } else if (k == 2) {
                m_extra[0]->setString(key("210012"));
            }
        } else {
            show(m_killSpr, false);
            show(m_firstBloodSpr, false);
            m_summary->setString(key("210008"));
        }
        // This replaces the left anchor given above: the word now ends at x 410 and a longer one
        // grows to the left.
        m_extra[0]->setHorizontalAlignment(engine::TextHAlignment::Right);
        m_extra[0]->setAnchorPoint({1, 0.5F});
        m_extra[0]->setPosition({410, 0});
        break;
    }
    case mail_type::kOccupation: {
        const engine::Vec2 pos = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(mail->occupyPointId));
        if (m_nameText) {
            m_nameText->setString(key("160700"));
        }
        engine::Dictionary* content = RVUsualMeths::dynamciCaseDict(mail->occupyUser.getObject());
        // The coordinates enter the text only when the result flag is set, cut to whole numbers;
        // otherwise a fixed text stands and pos goes unused.
        if (dict_read::flag(content, "result")) {
            summary(texts()->getLangForKey3("160702", "", RV_ITOA(static_cast<int>(pos.x)),
                                            RV_ITOA(static_cast<int>(pos.y))));
        } else {
            summary(key("160707"));
        }
        break;
    }
    case mail_type::kGatheringGroup: {
        auto* group = dynamic_cast<MailShortageCellInfo*>(mail);
        if (group && group->showFirstReward) {
            if (engine::Sprite* icon =
                    RVReloadRes::create_sprite(RewardNewManager::getInstance()->getSmallPicByTypeHandle(
                        group->firstRewardType, group->firstRewardValue))) {
                // A sprite is anchored at its centre by default, so half its width puts the left
                // edge at x 0.
                icon->setPositionX(icon->getContentSize().width / 2);
                m_rewardNode1->addChild(icon);
            }
            m_summary->setString("+ " + RV_CMD_ITOA(group->firstRewardValue));
            // The amount starts at a fixed x, whatever the icon's width and even when no icon was
            // created.
            m_summary->setPositionX(90);
        } else if (group) {
            m_summary->setString(texts()->getLangForKey1("160603", group->firstRewardName));
            m_summary->setPositionX(0);
        }
        break;
    }
    case mail_type::kBattle:
        summaryOfBattle(mail);
        break;
    case mail_type::kScout:
        summaryOfScouted(mail);
        break;
    case mail_type::kScouted:
        if (m_nameText) {
            m_nameText->setString(key("160804"));
        }
        summary(mail->contents);
        break;
    case mail_type::kResourceHelpGroup:
        summaryOfHelpList(mail);
        break;
    case mail_type::kPersonal:
    case mail_type::kConversation:
    case mail_type::kAllianceConversation:
        // The last entry of chats is shown. Without entries, or with a last one of another type,
        // the title stays and the flag stays false, so nothing is shortened below.
        if (mail->chats && mail->chats->count() > 0) {
            if (const auto* line = dynamic_cast<MailsChatBoxInfo*>(mail->chats->lastObject())) {
                m_summary->setString(line->contents);
                m_showsChatLine = true;
            }
        }
        break;
    case mail_type::kAllianceApply:
        if (m_nameText) {
            m_nameText->setString(key("103783"));
        }
        break;
    case mail_type::kExploration:
        summaryOfExploration(mail);
        break;
    case mail_type::kShared:
        if (m_nameText) {
            // With alliance "ABC" the sender reads "(ABC)" followed by the name; without one the
            // name stands alone.
            m_nameText->setString(mail->alliance.empty() ? mail->showName
                                                         : "(" + mail->alliance + ")" + mail->showName);
        }
        summary(mail->contents);
        break;
    case mail_type::kFormatted:
        if (m_nameText) {
            m_nameText->setString(mail->showName);
        }
        summary(mail->title);
        break;
    case mail_type::kReward:
        summary(mail->contents);
        break;
    default:
        break;
    }

    bool extrasEmpty = true;
    for (const auto& extra : m_extra) {
        extrasEmpty = extrasEmpty && extra->getString().empty();
    }
    const float height = m_summary->getContentSize().height;
    // A height above 23 makes lines at least 2, so the division below can't be by zero.
    if (m_showsChatLine && extrasEmpty && height > kLineHeight) {
        const std::string& line = m_summary->getString();
        const int n = RV_UTF8Utils::getStrLen(line);
        const int lines = static_cast<int>(std::ceil(height / kLineHeight));
        // Keeps about one line's share of the text. A length of 60 at height 69 gives ceil(69 /
        // 23) = 3 lines and 60 / 3 = 20 kept, followed by "...".
        const int keep = n / lines;
        m_summary->setString(RVUsualMeths::subStrByUTF8(line, 0, keep) + "...");
    }
    // Reached by every type, after its text and labels are final.
    plusPicFlag();
}

// Works out from the mail which side the reader was on and who won, then names the opponent in the
// summary and the outcome in the name label. It also leaves results behind: m_isAttacker on the
// cell and the full line in mail->title.
void MailsCell::summaryOfBattle(MailDataInfo* mail)
{
    const bool attacker = MailContentWindow::getsIfAttackFromFightingMail(mail);
    const bool won = MailContentWindow::getsIfWinFromFightingMail(mail);
    const int64_t army = MailContentWindow::getsArmyCountFromFightingMail(mail);
    engine::Dictionary* defTotals = RVUsualMeths::dynamciCaseDict(mail->defArmyTotal.getObject());
    // A tenth of the defender's maximum, in whole numbers: 1005 gives 100. A lost attack with an
    // army of 99 then counts as crushed, one with 100 does not.
    const int64_t limit = static_cast<int64_t>(dict_read::integer(defTotals, "defmaxarmy")) / 10;
    const bool crushed = army < limit && attacker && !won;
    m_isAttacker = attacker;

    // The opponent is the other side, so an attacker reads the defender's record and a defender
    // the attacker's.
    engine::Dictionary* side =
        RVUsualMeths::dynamciCaseDict(attacker ? mail->defUser.getObject() : mail->atkUser.getObject());
    std::string opponent = dict_read::text(side, "name");
    const std::string tag = dict_read::text(side, "allianceAbbrName");
    if (!tag.empty()) {
        opponent = "(" + tag + ")" + opponent;
    }
    const bool kind2 = mail->battleType == 2;
    std::string line;
    const char* title = nullptr;
    // The order of the two names in text 160914 follows the direction of the attack: the reader's
    // side comes first when attacking and second when defending. The crushed title is possible
    // only for an attacker in a type 2 battle. Each branch sets title, so it is not null when key
    // reads it below.
    if (attacker) {
        line = texts()->getLangForKey2("160914", key("220164"), opponent);
        if (kind2) {
            title = won ? "160920" : (crushed ? "160925" : "160924");
        } else {
            title = won ? "210011" : "210012";
        }
    } else if (kind2) {
        line = texts()->getLangForKey2("160914", opponent, key("200119"));
        title = won ? "160921" : "160922";
    } else {
        line = texts()->getLangForKey2("160914", opponent, key("220164"));
        title = won ? "210011" : "210012";
    }
    // The mail keeps the uncut line while the label gets the shortened one. A later plusRewardIcon
    // call starts from this title instead of the earlier one.
    mail->title = line;
    m_summary->setString(resizeString(line, kSummaryLength));
    if (m_nameText) {
        m_nameText->setString(key(title));
    }
    // Must come after the normal outcome, because it replaces both label texts. mail->title still
    // holds the line built above.
    if (mail->situationFlag) {
        if (m_nameText) {
            m_nameText->setString(key("160924"));
        }
        m_summary->setString(resizeString(key("160942"), kSummaryLength));
    }
}

void MailsCell::summaryOfScouted(MailDataInfo* mail)
{
    if (m_nameText) {
        m_nameText->setString(key("160804"));
    }
    // The type 7 record keeps its scout dictionary as its detect part.
    engine::Dictionary* content = RVUsualMeths::dynamciCaseDict(mail->detectInfo.getObject());
    engine::Dictionary* user = RVUsualMeths::dynamciCaseDict(content->objectForKey("user"));
    std::string line;
    // Point types 1, 2 and 3 share one sentence with the scouted player's name and differ in the
    // last word. Types 10 and 11 name a place instead of a player.
    switch (mail->pointType) {
    case 1:
        line =
            texts()->getLangForKey2("160811", MailContentWindow::getsPlayerNameFromDetectedDict(user), key("160813"));
        break;
    case 2:
        line =
            texts()->getLangForKey2("160811", MailContentWindow::getsPlayerNameFromDetectedDict(user), key("160815"));
        break;
    case 3:
        line =
            texts()->getLangForKey2("160811", MailContentWindow::getsPlayerNameFromDetectedDict(user), key("160814"));
        break;
    case 8:
        line = key("180078");
        break;
    case 10:
    case 11: {
        const auto index = static_cast<uint32_t>(dict_read::number(user, "pointId"));
        const engine::Vec2 pos = WorldNewManager::getCityPosByCityIndex(index);
        // Two texts are nested: 160902 is filled with the coordinates, and its result is the one
        // argument of 181026.
        line = texts()->getLangForKey1("181026", texts()->getLangForKey2("160902", RV_ITOA(static_cast<int>(pos.x)),
                                                                         RV_ITOA(static_cast<int>(pos.y))));
        break;
    }
    default:
        line = kGoneTarget;
        break;
    }
    m_summary->setString(resizeString(line, kSummaryLength));
}

// Lays out the first help entry's rewards from left to right. The first reward uses m_summary, the
// second and third use m_extra[0] and m_extra[1], and m_extra[2] is kept for the "..." that stands
// for more. With nothing to list it returns early and the title remains.
void MailsCell::summaryOfHelpList(MailDataInfo* mail)
{
    // Zero dimensions turn off the wrapping, so the content width used below is that of the text
    // itself.
    m_summary->setDimensions({0, 0});
    auto* group = dynamic_cast<MailShortageHelpCellInfo*>(mail);
    if (!group || !group->collectList || group->collectList->count() == 0) {
        return;
    }
    const auto* entry = dynamic_cast<MailShortageHelpInfo*>(group->collectList->objectAtIndex(0));
    if (!entry || !entry->resources || entry->resources->count() == 0) {
        return;
    }
    engine::Array* rewards = entry->resources;
    const unsigned n = rewards->count();
    const auto* firstEntry = dynamic_cast<engine::Dictionary*>(rewards->objectAtIndex(0));
    float x = 0;
    if (engine::Sprite* icon = rewardIcon(firstEntry)) {
        icon->setPositionX(icon->getContentSize().width / 2);
        m_rewardNode1->addChild(icon);
        m_summary->setString("+ " + amountOf(firstEntry));
        m_summary->setPositionX(icon->getContentSize().width + 5);
    } else {
        m_summary->setString("+ " + amountOf(firstEntry));
    }
    // x is where the next reward begins. With an icon 40 wide and text 60 wide, the text starts at
    // 45 and x becomes 45 + 60 + 10 = 115.
    x = m_summary->getPositionX() + m_summary->getContentSize().width + 10;
    bool overflowed = false;
    for (unsigned i = 1; i < 3 && i < n && !overflowed; ++i) {
        const auto* reward = dynamic_cast<engine::Dictionary*>(rewards->objectAtIndex(i));
        RVLabel* label = m_extra[i - 1];
        engine::Sprite* icon = rewardIcon(reward);
        const float iconWidth = icon ? icon->getContentSize().width : 0;
        // The text must be set before the label is measured, as end depends on its width.
        label->setString("+ " + amountOf(reward));
        label->setPositionX(x + iconWidth + 5);
        const float end = label->getPositionX() + widthOf(label) + 10;
        // An icon joins the node only once its amount is known to fit. Otherwise the label turns
        // into "...", the icon is left out and the loop stops.
        if (end > kOverflowEdge) {
            overflowed = true;
            label->setString("...");
            label->setPositionX(x + 20);
        } else if (icon) {
            icon->setPositionX(x + iconWidth / 2);
            m_rewardNode1->addChild(icon);
        }
        x = end;
    }
    // Needed when all three rewards fit but the list is longer; after an overflow the "..." is
    // already there.
    if (!overflowed && n > 3) {
        m_extra[2]->setString("...");
        m_extra[2]->setPositionX(x + 20);
    }
}

void MailsCell::summaryOfExploration(MailDataInfo* mail)
{
    if (m_nameText) {
        m_nameText->setString(key("108675"));
    }
    // Without wrapping, each label's width is that of its text, which the chain of positions below
    // needs.
    m_summary->setDimensions({0, 0});
    for (auto& extra : m_extra) {
        extra->setDimensions({0, 0});
    }
    bool hasExp = false;
    int64_t exp = 0;
    if (mail->exploreReward) {
        for (unsigned i = 0; i < mail->exploreReward->count(); ++i) {
            const auto* entry = dynamic_cast<engine::Dictionary*>(mail->exploreReward->objectAtIndex(i));
            // The first entry of type 6 wins and ends the search.
            if (entry && dict_read::integer(entry, "type") == 6) {
                exp = static_cast<int64_t>(dict_read::number(entry, "value"));
                hasExp = true;
                break;
            }
        }
    }
    bool hasTrap = false;
    int64_t trap = 0;
    if (mail->exploreTrap) {
        // There is no break here, so with several string entries the last one visited gives the
        // amount; entries of another type are passed over. An amount of 0 still sets hasTrap.
        for (const auto& entry : mail->exploreTrap->entries()) {
            if (const auto* amount = dynamic_cast<engine::String*>(entry.value.get())) {
                trap = static_cast<int64_t>(amount->doubleValue());
                hasTrap = true;
            }
        }
    }
    if (hasExp) {
        m_summary->setString("EXP");
        m_extra[0]->setString("+" + RV_CMD_ITOA(exp));
        // Each label starts 5 after the end of the one before, so texts and positions are set in
        // turn. If "EXP" is 40 wide, the amount stands at 45; if that is 50 wide, the next label
        // stands at 100.
        m_extra[0]->setPosition({m_summary->getContentSize().width + 5, 0});
        if (hasTrap) {
            m_extra[1]->setString(key("105019"));
            m_extra[1]->setPosition({m_extra[0]->getPositionX() + widthOf(m_extra[0]) + 5, 0});
            m_extra[2]->setString(RV_CMD_ITOA(trap));
            m_extra[2]->setPosition({m_extra[1]->getPositionX() + widthOf(m_extra[1]) + 5, 0});
        }
    } else if (hasTrap) {
        m_summary->setString(key("105019"));
        m_extra[0]->setString(RV_CMD_ITOA(trap));
        m_extra[0]->setPosition({m_summary->getContentSize().width + 5, 0});
    }
}
