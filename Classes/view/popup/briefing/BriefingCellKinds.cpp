// How each report kind fills its briefing row.
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/regional/RegionalController.h"
#include "view/popup/briefing/BriefingCell.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <map>
#include <string>

namespace {

/// Point types the rows tell apart.
constexpr int32_t kPointCity = 1;
constexpr int32_t kPointThrone = 8;
constexpr int32_t kPointFortress = 11;
// Compared with the situations value of a battle report. On a match the row names the other user
// of the mail and shows one fixed line in place of losses and resources.
constexpr int32_t kNoOutcome = 2;
/// Scouting results.
constexpr int32_t kScoutSucceeded = 1;
constexpr int32_t kScoutRefused = 2;
constexpr int32_t kScoutDrivenOff = 3;
// Upper bound for firstResources, so its keys run from 0 to 2 at most.
constexpr int kShownResources = 3;
// The watch level of a scouting report is added to this to form a config id: level 3 looks up
// 417003.
constexpr int32_t kWatchtowerRows = 417'000;
const engine::Vec2 kBadgePlace(260, -60);
constexpr float kBadgeScale = 0.5F;

// Without an abbreviation the brackets go too: "ABC" and "Bob" give "(ABC)Bob", an empty
// abbreviation gives "Bob".
std::string abbreviated(const std::string& abbreviation, const std::string& nickname)
{
    return abbreviation.empty() ? nickname : "(" + abbreviation + ")" + nickname;
}

/// The first values of a resource list, keyed by their position.
template <class List>
std::map<int, long> firstResources(const List& values, bool negate)
{
    // Stops at the shorter of the list and kShownResources. With negate, the list 500, 20, 0, 7
    // becomes 0: -500, 1: -20, 2: 0, and the 7 is dropped.
    std::map<int, long> amounts;
    for (int i = 0; i < kShownResources && i < values.size(); ++i) {
        const auto amount = static_cast<int32_t>(values.Get(i));
        amounts[i] = negate ? -static_cast<long>(amount) : static_cast<long>(amount);
    }
    return amounts;
}

std::string lossText(int32_t loss)
{
    return "[color=FFFF0000]" + std::to_string(loss) + "[/color]";
}

} // namespace

// Each add call puts its line below the one before, so the order of the calls is the order on
// screen: title, caption, separator, then content.
void BriefingCellBattle::setData(int mailId)
{
    m_mailId = mailId;
    const ExMail mail = MailNewManager::getInstance()->getMailByID(mailId);
    setMailTime(mail.time());
    setReadState(mail.unreadreport() != 0);
    // Refers into the local mail, which therefore has to stay alive until the row is filled.
    const ExMail4Battle& battle = mail.battlemail();
    const bool win = battle.win();
    const bool attacker = battle.attackside();
    const bool bigLoss = MailNewManager::isBigLose(mail);

    std::string head;
    std::string tail;
    // The point type is tested before the situation and the side, so a throne or fortress battle
    // is titled by its place whoever fought there. The throne title carries no coordinates.
    if (battle.pttype() == kPointThrone) {
        head = langText("180001");
    } else if (battle.pttype() == kPointFortress) {
        head = langText("181000");
        tail = coordinatesOf(battle.grid());
    } else if (battle.situations() == kNoOutcome) {
        // In this case the name comes from the mail's other user, not from the player lists of the
        // battle.
        head = abbreviated(battle.defaln().abbrname(), mail.otheruser().nickname());
        tail = coordinatesOf(battle.grid());
    } else if (attacker) {
        // A report without a defender entry has no name to show.
        const std::string name = battle.defplayer_size() > 0 ? battle.defplayer(0).user().nickname() : std::string();
        head = abbreviated(battle.defaln().abbrname(), name);
        tail = coordinatesOf(battle.grid());
    } else if (battle.atkplayer_size() > 0) {
        // A defender sees the first attacker, and the coordinates are that attacker's own position
        // rather than the grid of the battle.
        const ExFightUser& first = battle.atkplayer(0);
        head = abbreviated(battle.atkaln().abbrname(), first.user().nickname());
        tail = coordinatesOf(first.user().pos());
    } else {
        // With no attacker entry, only the bracketed abbreviation is left, or an empty title if
        // that is missing too.
        head = battle.atkaln().abbrname().empty() ? std::string() : "(" + battle.atkaln().abbrname() + ")";
    }
    showTitle(head + tail);

    std::string caption;
    if (battle.pttype() == kPointCity) {
        // A city battle has a caption for each mix of outcome and side: a won defence gives
        // 160921, a lost attack 160924. Other point types tell only won from lost.
        caption = win ? (attacker ? "160920" : "160921") : (attacker ? "160924" : "160922");
    } else {
        caption = win ? "210011" : "210012";
    }
    addCaptionLabelWithIcon(langText(caption), attacker ? "mail_icon4_1.png" : "mail_icon4.png", !win);
    addSeperator();

    // Tested first, so a big loss hides the loss and resource lines whatever the situation value
    // says.
    if (bigLoss) {
        addContentLabel(langText("160925"));
    } else if (battle.situations() == kNoOutcome) {
        addContentLabel(langText("160942"));
    } else {
        // The counts are negated for display: a deadcnt of 120 is shown as -120.
        const int32_t attackerLoss = -battle.atkrst().deadcnt();
        const int32_t defenderLoss = -battle.defrst().deadcnt();
        const int32_t own = attacker ? attackerLoss : defenderLoss;
        const int32_t enemy = attacker ? defenderLoss : attackerLoss;
        addContentLabel(langText("161260") + "   " + lossText(enemy));
        addContentLabel(langText("161261") + "   " + lossText(own));
        std::map<int, long> resources;
        // Only a winning attacker (amounts as gains) and a losing defender (amounts negated) have
        // resources to show. The other two mixes leave the map empty and add no line.
        if (win && attacker) {
            resources = firstResources(battle.atkrst().res(), false);
        } else if (!win && !attacker) {
            resources = firstResources(battle.defrst().res(), true);
        }
        if (!resources.empty()) {
            addResourceMulti(resources, true);
        }
    }
    // Comes last because the background is sized to the lines added so far.
    updateBGSize();
}

void BriefingCellDetecting::setData(int mailId)
{
    m_mailId = mailId;
    const ExMail mail = MailNewManager::getInstance()->getMailByID(mailId);
    setMailTime(mail.time());
    setReadState(mail.unreadreport() != 0);
    const ExMail4Detect& scout = mail.detectmail();

    std::string head;
    std::string tail;
    if (scout.pttype() == kPointThrone) {
        head = langText("180001");
    } else if (scout.pttype() == kPointFortress) {
        head = langText("181000");
        tail = coordinatesOf(scout.grid());
    } else if (scout.pttype() == kPointCity) {
        const std::string name = scout.user_size() > 0 ? scout.user(0).user().nickname() : std::string();
        head = scout.aln().id() != 0 ? "(" + scout.aln().abbrname() + ")" + name : name;
        tail = coordinatesOf(scout.grid());
    } else {
        // For another point type the row keeps its time and read look but gets no title and no
        // lines.
        return;
    }
    const std::string title = head + tail;
    showTitle(title);

    // Every result other than 1 takes the grey caption, including values that have no text of
    // their own below.
    const bool succeeded = scout.result() == kScoutSucceeded;
    addCaptionLabel(langText(succeeded ? "160800" : "160805"), !succeeded);
    addSeperator();
    addContentLabel(title);

    std::string result;
    if (scout.result() == kScoutRefused) {
        result = langText("160808");
    } else if (scout.result() == kScoutDrivenOff) {
        result = langText("160802");
    }

    // Stays empty when the config has no row for this watch level, and then neither resources nor
    // reinforcements are shown.
    std::string sight;
    if (engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(
            std::to_string(kWatchtowerRows + scout.watchlv()))) {
        sight = row->valueForKey("para2").getCString();
    }
    const bool showResources = sight.find('2') != std::string::npos && scout.pttype() == kPointCity && succeeded;
    const bool countReinforcements = sight.find('5') != std::string::npos || sight.find('9') != std::string::npos ||
                                     sight.find("12") != std::string::npos;

    // The first user's armies always count; later users count only with countReinforcements. With
    // 500 troops for the first user and 100 for the second, the total is 500 or 600.
    int64_t troops = 0;
    for (int u = 0; u < scout.user_size(); ++u) {
        if (u > 0 && !countReinforcements) {
            break;
        }
        for (const ExFightArmy& army : scout.user(u).army()) {
            troops += army.leftcnt();
        }
    }
    // Only a successful scouting shows the total, in place of a failure text.
    if (succeeded) {
        result = langText("220139") + std::to_string(troops);
    }
    addContentLabel(result);

    if (showResources) {
        // A sighted city keeps its resource line even when the report lists no amounts.
        addResourceMulti(firstResources(scout.hasres(), false), false);
    }
    updateBGSize();
}

void BriefingCellMonster::setData(int mailId)
{
    m_mailId = mailId;
    const ExMail mail = MailNewManager::getInstance()->getMailByID(mailId);
    setMailTime(mail.time());
    setReadState(mail.unreadreport() != 0);
    // A report without a fight entry leaves the row with just its time and read look.
    if (mail.monstermail().content_size() == 0) {
        return;
    }
    const ExMail4MonsterContent& fight = mail.monstermail().content(0);
    // The id as text is the key for both the name and the level lookup.
    const std::string monster = std::to_string(fight.monrst().monsterid());
    showTitle(RVUsualMeths::getNameByPropId(monster) + " Lv." + RVUsualMeths::getPropValueByPropName(monster, "level") +
              coordinatesOf(fight.grid()));
    const bool won = fight.win() == 1;
    const std::string caption = langText(won ? "210017" : "210018");
    addCaptionLabel(caption, !won);
    if (won) {
        addContentLabel(RegionalController::shared()->getLangForKey2("210001", std::to_string(fight.monrst().lifecnt()),
                                                                     std::to_string(fight.monrst().maxlifecnt())));
    } else {
        addContentLabel(caption);
    }
    // At most one badge is shown, and a first kill wins over an ordinary kill. It stays null when
    // neither applies.
    engine::Sprite* badge = nullptr;
    if (fight.monrst().firstkill()) {
        badge = addImage("mail_icon_skill_04.png", kBadgePlace);
    } else if (fight.killmonster()) {
        badge = addImage("mail_icon_skill.png", kBadgePlace);
    }
    if (badge) {
        badge->setScale(kBadgeScale);
    }
}

// All gathering rows share one mail, the newest, and differ only in the entry they pick from it.
void BriefingCellFarming::setData(int entryIndex)
{
    MailNewManager* mails = MailNewManager::getInstance();
    const std::vector<int32_t> newest = mails->getMailIdByMailType(MailNewManager::kGatheringBriefing, 1);
    m_mailId = newest.empty() ? 0 : newest.front();
    const ExMail mail = mails->getMailByID(m_mailId);
    const int entries = mail.resourcemail().content_size();
    // The newest entry is the last of the record and the first row; an index outside the record shows nothing.
    if (entries == 0 || entryIndex < 0 || entryIndex >= entries) {
        return;
    }
    // Counts back from the end: with 5 entries, row 0 reads entry 4 and row 4 reads entry 0.
    const ExMail4ResourceContent& entry = mail.resourcemail().content(entries - 1 - entryIndex);
    // Here unreadreport serves as a count, not a flag as in the other rows: a value of 2 marks
    // rows 0 and 1 unread.
    setReadState(entryIndex < mail.unreadreport());
    // The age is that of the entry, not of the mail that collects the entries.
    setMailTime(entry.time());
    showTitle("lv." + std::to_string(entry.minelv()) + RVUsualMeths::getWorldResProductByType(entry.minetype()) +
              coordinatesOf(entry.grid()));
    addResourceSingle(entry.minetype(), entry.count());
}
