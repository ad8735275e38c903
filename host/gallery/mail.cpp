// The mailbox on each of its tabs, filled through the mail replies as the server sends them: the reports of a
// busy afternoon (a battle, a scout report, a gathering, a monster attack and an alliance invitation), the system
// mails (a welcome with its reward, supplies, news) and an empty personal tab. A conversation with a neighbour
// (plain lines, an invitation and an alliance card), one with the answer cards and a long line, and a moderator's;
// announcements with rewards to collect and with an update to offer.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "receive/MailOptReceive.h"
#include "view/popup/mail/MailAnnounceWindow.h"
#include "view/popup/mail/MailDialogWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"

#include "engine/base/Array.h"

#include "DseMailOpt.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace host {
namespace {

// A map position is one number, row by row with 1501 cells to a row: 1501 * 604 + 612 = 907216.
constexpr int32_t kHome = 1501 * 604 + 612;
// Two whole rows further in the same column: 907216 + 3002 = 910218.
constexpr int32_t kNeighbour = kHome + 2 * 1501;

/// A mail as the server lists it; `text` is the language key of its title and message.
ExMail mailOf(int32_t id, int32_t type, int32_t ago, bool unread, int32_t text = 0)
{
    ExMail m;
    // One key serves as both title and message here. A mail whose two texts differ leaves `text`
    // at 0 and sets both ids afterwards, as addSystem does.
    m.set_titleid(text);
    m.set_messageid(text);
    m.set_id(id);
    m.set_type(type);
    // `ago` is in seconds before the present world time, so the mails keep their age whenever the
    // entry is shown.
    m.set_time(WorldData::shared()->getWorldTime() - ago);
    m.set_unread(unread ? 1 : 0);
    return m;
}

// A fighter with a single kind of troops. `lost` counts as dead and the rest as left: 1200 troops
// with 380 lost leave 820. `lost` must not exceed `troops`, or the number left turns negative.
ExFightUser fighter(const char* uid, const char* name, int32_t pos, int32_t troops, int32_t lost)
{
    ExFightUser f;
    f.set_uid(uid);
    f.mutable_user()->set_userid(uid);
    f.mutable_user()->set_nickname(name);
    f.set_pos(pos);
    ExFightArmy& army = *f.add_army();
    army.set_armyid(107200);
    army.set_totalcnt(troops);
    army.set_leftcnt(troops - lost);
    army.set_deadcnt(lost);
    return f;
}

// Adds five reports, from the oldest to the newest. Each mail type goes with its own content
// message, so the type number and the block filled under it must be changed together.
void addReports(DseMailOpt& reply)
{
    // The assignment yields the mail inside the reply, not the temporary from mailOf, so whatever
    // is set through `battle` ends up in the reply. The other reports use the same form.
    ExMail& battle = *reply.add_mail() = mailOf(7001, 6, 7200, true, 210011);
    ExMail4Battle& b = *battle.mutable_battlemail();
    // The attack starts at the neighbour's cell and lands on the player's, which agrees with the
    // positions given to the two fighters below.
    b.set_fromgrid(kNeighbour);
    b.set_grid(kHome);
    b.set_win(true);
    b.set_fighttype(2);
    *b.add_atkplayer() = fighter("npc-brannoc", "Brannoc", kNeighbour, 1200, 380);
    *b.add_defplayer() = fighter("me", "Aldwin", kHome, 2000, 120);
    b.set_defmaxarmy(2000);

    ExMail& scout = *reply.add_mail() = mailOf(7002, 7, 5400, false, 105522);
    ExMail4Detect& d = *scout.mutable_detectmail();
    d.set_grid(kNeighbour);
    d.set_pttype(1);
    d.set_result(1);
    *d.add_user() = fighter("npc-brannoc", "Brannoc", kNeighbour, 1200, 0);

    ExMail& gathering = *reply.add_mail() = mailOf(7003, 5, 3600, true, 160600);
    ExMail4ResourceContent& g = *gathering.mutable_resourcemail()->add_content();
    // The content carries a time of its own beside the mail's. Both are 3600 seconds back and
    // should be changed together; the monster report and the invitation repeat their ages
    // likewise.
    g.set_time(WorldData::shared()->getWorldTime() - 3600);
    // Adding a small number moves along the row: four cells from home.
    g.set_grid(kHome + 4);
    g.set_minelv(3);
    g.set_minetype(1);
    g.set_count(36000);

    ExMail& monster = *reply.add_mail() = mailOf(7004, 3, 1800, true, 210008);
    ExMail4MonsterContent& mc = *monster.mutable_monstermail()->add_content();
    mc.set_time(WorldData::shared()->getWorldTime() - 1800);
    mc.set_grid(kHome + 6);
    mc.set_win(1);
    mc.set_killmonster(true);
    mc.mutable_monrst()->set_monsterid(710001);
    mc.mutable_monrst()->set_killmonster(true);

    // The sender is named three times: on the mail, on the chat line and as the friend of the
    // conversation. All use the same id, so that they point to one person.
    ExMail& invite = *reply.add_mail() = mailOf(7005, 15, 300, true, 161100);
    invite.set_senderid("npc-brannoc");
    invite.set_sendername("Brannoc");
    ExMail4ChatData& card = *invite.mutable_chatmail()->add_content();
    card.set_mail4chattype(1);
    card.set_userid("npc-brannoc");
    card.set_time(WorldData::shared()->getWorldTime() - 300);
    card.mutable_aln()->set_id(100001);
    card.mutable_aln()->mutable_base()->set_name("Iron Wardens");
    card.mutable_chat()->set_content("Our banners would fly higher with yours beside them.");
    invite.mutable_chatmail()->set_frdid("npc-brannoc");
    invite.mutable_chatmail()->set_frdname("Brannoc");
}

// Unlike the reports, these mails have separate keys for title and body. The ages run from one
// minute to 90000 seconds, which is just over a day.
void addSystem(DseMailOpt& reply)
{
    const struct {
        int32_t id;
        int32_t ago;
        int32_t title;
        int32_t body;
        bool reward;
        bool unread;
    } mails[] = {{7101, 60, 105800, 105801, true, true},
                 {7102, 600, 105802, 105803, false, true},
                 {7103, 90000, 105804, 105805, false, false}};
    for (const auto& sample : mails) {
        ExMail& m = *reply.add_mail() = mailOf(sample.id, 2, sample.ago, sample.unread);
        m.set_senderid("100102");
        m.set_titleid(sample.title);
        m.set_messageid(sample.body);
        if (sample.reward) {
            // The amounts are a list by position, so the zeros hold their places: only the first
            // two resources are given, 5000 of each.
            for (int64_t amount : {5000, 5000, 0, 0, 0, 0}) {
                m.mutable_reward()->add_res(amount);
            }
            m.set_rewardstatus(0);
        }
    }
}

/// The page reply of the tab, then the contents that the mailbox asks for.
void answer(int tab, const std::function<void(DseMailOpt&)>& fill)
{
    // `fill` adds the mails before anything is counted, since both the unread list and the total
    // depend on the number of mails.
    DseMailOpt page;
    page.set_type(11);
    page.set_mailgroup(tab);
    page.set_page(0);
    fill(page);
    // The unread list has one entry per group and no group id, so the position is the group.
    // Groups other than `tab` must still get their 0, or the number would land in the wrong place.
    for (int group = 0; group < 3; ++group) {
        page.add_unread(group == tab ? page.mail_size() : 0);
    }
    page.set_total(page.mail_size());
    // The copy is taken after the page is complete, so both replies hold the same mails and differ
    // only in their type, 11 for the list and 12 for the contents.
    DseMailOpt contents = page;
    contents.set_type(12);
    // The list is delivered first, so that the mails are known by the time their contents arrive.
    MailOptReceive::getMailListBack(page, 0);
    MailOptReceive::openMailBack(contents, 0);
}

// Shows the mailbox on one tab. The window is opened first, then the tab is switched and only then
// do the replies come in, so the entry also exercises the refresh of a window that is already
// open.
std::function<bool(Driver&, std::string*)> mailbox(int tab, std::function<void(DseMailOpt&)> fill)
{
    return opensInPageFrame(
        [tab, fill = std::move(fill)] {
            MailsPopUpWindow* window = MailsPopUpWindow::create(1);
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
            // The window is created on tab 1, so only the other tabs need a click.
            if (tab != 1) {
                window->onTabClickByType(tab);
            }
            answer(tab, fill);
        },
        "MailsPopUpWindow");
}

// One line of a sample conversation, in a short form that conversation() turns into a full chat
// record.
struct Line {
    // Chooses the sender: the player's own uid, or Brannoc's when false.
    bool mine;
    // Seconds before the moment the conversation is built.
    int ago;
    // -1 marks plain text. In the samples below, 1 is an invitation to an alliance, 2 a request to
    // join, 3 an invitation to move and 4 an alliance card.
    int subType;
    // -1 where there is nothing to answer, 0 for a card still open and 1 for one that has been
    // answered.
    int deal;
    const char* text;
};

/// A conversation with Brannoc, stored in the mail map as the mailbox leaves it.
MailDataInfo* conversation(int type, const std::vector<Line>& lines)
{
    WorldData* world = WorldData::shared();
    // The map is emptied first, so the conversation is the only mail and nothing from an earlier
    // entry remains.
    world->mails.clear();
    PlayerDataInfo& me = world->playerInfo;
    // The uid and portrait are filled in only when empty, so a player already loaded keeps his
    // own. The uid must be there before the loop, which uses it as the sender of the player's
    // lines.
    if (me.uid.empty()) {
        me.uid = "me";
    }
    if (me.pic.empty()) {
        me.pic = "portrait044";
    }
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    mail->uid = "8001";
    mail->type = type;
    // The category is derived from the type, so a moderator's conversation needs nothing but
    // another type number.
    mail->listKind = MailDataInfo::categoryOfType(type);
    mail->showName = "Brannoc";
    mail->alliance = "IW";
    mail->fromUid = "npc-brannoc";
    mail->pic = "portrait026";
    mail->modLanguage = "fr";
    mail->contentRead = true;
    // The list has to exist before the loop below adds the lines to it.
    mail->chats = engine::Array::create();
    const int32_t now = world->getWorldTime();
    for (const Line& sample : lines) {
        engine::RefPtr<MailsChatBoxInfo> line = MailsChatBoxInfo::create();
        line->uid = "8001";
        line->type = 0;
        line->fromUid = sample.mine ? me.uid : "npc-brannoc";
        line->createTime = now - sample.ago;
        line->contents = sample.text;
        line->subType = sample.subType;
        line->deal = sample.deal;
        // The alliance fields are set on every line, plain ones too, which spares the table above
        // from carrying them.
        line->allianceName = "Iron Wardens";
        line->iconAlliance = RVUsualMeths::getPicByIndex(3, true);
        line->fightPower = 840000;
        line->curMember = 18;
        line->maxMember = 50;
        line->allianceId = 100001;
        mail->chats->addObject(line.get());
    }
    mail->totalNum = static_cast<int>(lines.size());
    world->mails[mail->uid] = mail.get();
    // The raw pointer stays good after the local reference is gone because the world's map still
    // holds the mail. It must not be kept beyond the next clearing of the map.
    return mail.get();
}

// The conversation is built inside the step and not when the entry is set up, because it needs the
// world state and dates its lines from the current time.
std::function<bool(Driver&, std::string*)> dialog(int type, std::vector<Line> lines)
{
    return opensInPageFrame(
        [type, lines = std::move(lines)] {
            PopupWindowManager::getInstance()->addPopupInView(MailDialogWindow::create(conversation(type, lines)), true,
                                                              false, false);
        },
        "MailDialogWindow");
}

// The lines run from the oldest to the newest. The table must stay above the entries, because
// dialog() copies it while they are being set up.
const std::vector<Line> kTalk = {
    {false, 7200, -1, -1, "Our scouts saw your banners near the river. Are you heading north?"},
    {true, 7000, -1, -1, "Only to gather timber. We mean no harm to the Wardens."},
    {false, 3600, 1, 0, "Join the Iron Wardens: our banners would fly higher with yours beside them."},
    {false, 600, 4, -1, "Here is our alliance, should you wish to look us up."},
    {true, 300, -1, -1, "I shall think on it."},
};

// The three kinds of card, two open and one answered, then a line long enough to wrap. Its two
// pieces of text are joined into one, so the space at the end of the first piece matters.
const std::vector<Line> kAnswers = {
    {false, 5000, 2, 0, "Aldwin asks to join your alliance."},
    {false, 4000, 3, 0, "Move your city beside ours, at the river's bend."},
    {false, 3000, 1, 1, "An invitation you have answered."},
    {true, 60, -1, -1,
     "A long message that runs on past the width of one bubble so that it wraps over several "
     "lines and the bubble grows to hold every one of them."},
};

/// An announcement as the mail controller leaves it once its content came.
std::function<bool(Driver&, std::string*)> announcement(std::string version, std::string rewards, int status)
{
    return opensInPageFrame(
        [version = std::move(version), rewards = std::move(rewards), status] {
            // As in conversation(), the map is cleared first and the mail is then stored under its
            // own uid. Here the window gets the mail from the local reference.
            WorldData* world = WorldData::shared();
            world->mails.clear();
            engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
            mail->uid = "8101";
            mail->type = 24;
            mail->listKind = 2;
            mail->createTime = world->getWorldTime() - 3600;
            mail->version = version;
            mail->rewardId = rewards;
            mail->rewardStatus = status;
            mail->contentRead = true;
            // The line breaks are part of the text, so the window has three paragraphs to lay out.
            mail->contents = "The roads between the free cities are open again.\r\nMerchants and messengers travel "
                             "without escort, and the markets of the south trade once more.\r\nThank you for "
                             "standing with the realm through the long winter.";
            world->mails[mail->uid] = mail.get();
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailAnnounceWindow::create(mail.get()), true);
        },
        "MailAnnounceWindow");
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "mail/MailDialogWindow",
    .className = "MailDialogWindow",
    .show = dialog(0, kTalk),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mail/MailDialogWindowAnswers",
    .className = "MailDialogWindow",
    .show = dialog(0, kAnswers),
    .close = leavePageFrame,
});

// Type 26 in place of 0 is what makes this a moderator's conversation; the single line itself is
// plain text.
RV_GALLERY_ENTRY({
    .name = "mail/MailDialogWindowModerator",
    .className = "MailDialogWindow",
    .show = dialog(26, {{false, 600, -1, -1, "Greetings, my lord. How may the stewards help you today?"}}),
    .close = leavePageFrame,
});

// Rewards are separated by bars, and within each one commas part the kind, an id and the amount:
// "wood,0,5000" is 5000 wood.
RV_GALLERY_ENTRY({
    .name = "mail/MailAnnounceWindowRewards",
    .className = "MailAnnounceWindow",
    .show = announcement("1.0.0", "wood,0,5000|food,0,5000|gold,0,100", 0),
    .close = leavePageFrame,
});

// The version is set far ahead so that there is an update to offer, and the empty reward text
// leaves nothing to collect.
RV_GALLERY_ENTRY({
    .name = "mail/MailAnnounceWindowUpdate",
    .className = "MailAnnounceWindow",
    .show = announcement("99.0.0", "", 0),
    .close = leavePageFrame,
});

// Tab 1 is the one the window is created on, so this entry goes through without a click.
RV_GALLERY_ENTRY({
    .name = "mail/MailsPopUpWindowReports",
    .className = "MailsPopUpWindow",
    .show = mailbox(1, addReports),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "mail/MailsPopUpWindowSystem",
    .className = "MailsPopUpWindow",
    .show = mailbox(2, addSystem),
    .close = leavePageFrame,
});

// Nothing is filled in, yet both replies are still sent, with a total of 0 and three unread
// numbers of 0. The window thus receives an answer that is empty, not none at all.
RV_GALLERY_ENTRY({
    .name = "mail/MailsPopUpWindowEmpty",
    .className = "MailsPopUpWindow",
    .show = mailbox(0, [](DseMailOpt&) {}),
    .close = leavePageFrame,
});

} // namespace host
