// The briefings in the veteran's running game: the HUD's badge opens the window on the kind with unread reports,
// the tabs and the closing mark the kinds read on the server, and a row's details hand the report to the mailbox.
#include "support/Journey.h"

#include "controller/mail/MailNewManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/briefing/BriefingCell.h"
#include "view/popup/briefing/BriefingWindow.h"

#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/MailBox.h"

#include "DceMailOpt.pb.h"

#include <algorithm>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kReplySeconds = 5;
constexpr int kListOp = 16;
constexpr int kMarkReadOp = 26;
constexpr int32_t kNeighbour = 1501 * 600 + 640;
/// The title and body keys of the server's battle and scout reports.
constexpr int32_t kBattleTitle = 105548;
constexpr int32_t kScoutTitle = 105522;

class WorldBriefingJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(1);
    }

    /// Files reports for the veteran on the server (besides its own, or alone), as finished battles and scouting
    /// would, and refreshes the briefings as the arrival of a report does.
    std::vector<int32_t> fileReports(const std::vector<ExMail>& reports, bool alone = false)
    {
        std::vector<int32_t> ids;
        const std::string uid = WorldData::shared()->playerInfo.uid;
        const int32_t now = WorldData::shared()->getWorldTime();
        server().withWorld([&](sandbox::World& state) {
            sandbox::Player* owner = state.player(uid);
            if (!owner) {
                return;
            }
            std::vector<ExMail> mails = alone ? std::vector<ExMail>{} : sandbox::mail::load(*owner);
            int32_t age = 0;
            for (ExMail report : reports) {
                report.set_id(sandbox::mail::nextId(state));
                report.set_time(now - (age += 60));
                ids.push_back(report.id());
                mails.push_back(report);
            }
            sandbox::mail::save(*owner, mails);
        });
        MailNewManager::getInstance()->requestBriefingList(MailNewManager::kBattleBriefing, 0);
        return ids;
    }

    static ExMail battle(bool unread)
    {
        ExMail mail;
        mail.set_type(MailNewManager::kBattleBriefing);
        mail.set_titleid(kBattleTitle);
        mail.set_messageid(kBattleTitle);
        mail.set_unread(unread ? 1 : 0);
        ExMail4Battle* fight = mail.mutable_battlemail();
        fight->set_pttype(1);
        fight->set_grid(kNeighbour);
        fight->set_attackside(true);
        fight->set_win(true);
        fight->add_defplayer()->mutable_user()->set_nickname("Edric");
        fight->mutable_atkrst()->set_deadcnt(12);
        fight->mutable_defrst()->set_deadcnt(340);
        fight->mutable_atkrst()->add_res(5000);
        return mail;
    }

    static ExMail scouting()
    {
        ExMail mail;
        mail.set_type(MailNewManager::kScoutBriefing);
        mail.set_titleid(kScoutTitle);
        mail.set_messageid(kScoutTitle);
        mail.set_unread(1);
        mail.mutable_detectmail()->set_pttype(1);
        mail.mutable_detectmail()->set_grid(kNeighbour);
        mail.mutable_detectmail()->set_result(1);
        mail.mutable_detectmail()->add_user()->mutable_user()->set_nickname("Edric");
        return mail;
    }

    BriefingWindow* shownWindow() { return dynamic_cast<BriefingWindow*>(player().find("BriefingWindow")); }

    /// The reports of a mail type in the server's mailbox, or only the unread ones.
    int onServer(int32_t type, bool onlyUnread)
    {
        int count = 0;
        const std::string uid = WorldData::shared()->playerInfo.uid;
        server().withWorld([&](sandbox::World& state) {
            if (sandbox::Player* owner = state.player(uid)) {
                for (const ExMail& mail : sandbox::mail::load(*owner)) {
                    count += mail.type() == type && (!onlyUnread || mail.unread() > 0) ? 1 : 0;
                }
            }
        });
        return count;
    }
    int unreadOnServer(int32_t type) { return onServer(type, true); }

    size_t mailRequests(int operation, int32_t type)
    {
        size_t count = 0;
        for (const sandbox::ReceivedRequest& request : server().requests()) {
            DceMailOpt message;
            if (request.id == kMessageId<DceMailOpt> && message.ParsePartialFromString(request.body) &&
                message.type() == operation && message.mailtype() == type) {
                ++count;
            }
        }
        return count;
    }

    /// Opens the window by the HUD's badge, once the list answer has shown it.
    BriefingWindow* openByBadge()
    {
        EXPECT_TRUE(player().waitFor("m_jianbaoNode", kReplySeconds)) << "unread reports show the badge";
        EXPECT_TRUE(player().tap("m_jianbaoNode"));
        EXPECT_TRUE(player().waitFor("BriefingWindow/m_btnConfirm", kReplySeconds));
        // The list answers (the refresh's and the window's own) take the waiting panel down and rebuild the rows.
        EXPECT_TRUE(player().runUntil([&] { return player().find("WaitingPanel") == nullptr; }, kReplySeconds));
        player().wait(1);
        return shownWindow();
    }
};

TEST_F(WorldBriefingJourney, TheBadgeOpensTheUnreadBattlesAndTabsAndClosingMarkTheKindsRead)
{
    const std::vector<int32_t> ids = fileReports({battle(false), battle(true), scouting()});
    ASSERT_EQ(ids.size(), 3U);
    BriefingWindow* window = openByBadge();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getBriefingType(), MailNewManager::kBattleBriefing) << "battles with unread reports come first";
    // The veteran has older reports of its own besides these.
    const auto battles = static_cast<unsigned>(onServer(MailNewManager::kBattleBriefing, false));
    ASSERT_GE(battles, 2U);
    ASSERT_TRUE(player().runUntil([&] { return window->numberOfCellsInTableView(nullptr) == std::min(battles, 10U); },
                                  kReplySeconds));
    player().frame();
    auto* newest = dynamic_cast<BriefingCell*>(window->getTableView()->cellAtIndex(0));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getMailId(), ids[0]) << "newest first";

    // Leaving the battles marks them read and asks for the scouting reports.
    const size_t battleMarks = mailRequests(kMarkReadOp, MailNewManager::kBattleBriefing);
    ASSERT_TRUE(player().tap("BriefingWindow/m_tabDetecting"));
    ASSERT_TRUE(player().runUntil(
        [&] {
            return mailRequests(kListOp, MailNewManager::kScoutBriefing) > 0 &&
                   unreadOnServer(MailNewManager::kBattleBriefing) == 0;
        },
        kReplySeconds));
    EXPECT_EQ(mailRequests(kMarkReadOp, MailNewManager::kBattleBriefing), battleMarks + 1);
    ASSERT_TRUE(player().runUntil(
        [&] { return dynamic_cast<BriefingCellDetecting*>(window->getTableView()->cellAtIndex(0)) != nullptr; },
        kReplySeconds));
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr),
              static_cast<unsigned>(onServer(MailNewManager::kScoutBriefing, false)));
    EXPECT_GE(unreadOnServer(MailNewManager::kScoutBriefing), 1) << "the shown kind stays unread while it is shown";

    // A tap beside the window closes it and marks the scouting read; the battles are not marked again.
    player().tapAt({4, 4});
    ASSERT_TRUE(player().runUntil([&] { return shownWindow() == nullptr; }, kReplySeconds));
    EXPECT_TRUE(player().runUntil([&] { return unreadOnServer(MailNewManager::kScoutBriefing) == 0; }, kReplySeconds));
    EXPECT_EQ(mailRequests(kMarkReadOp, MailNewManager::kBattleBriefing), battleMarks + 1);
}

TEST_F(WorldBriefingJourney, ARowsDetailsCloseTheWindowAndHandTheReportToTheMailbox)
{
    const std::vector<int32_t> ids = fileReports({battle(true), battle(false)}, true);
    ASSERT_EQ(ids.size(), 2U);
    BriefingWindow* window = openByBadge();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().waitFor("BriefingCellBattle/m_btnDetail", kReplySeconds));

    // Only the unread report shows the button.
    BriefingCell* row = nullptr;
    for (engine::Node* node = player().find("BriefingCellBattle/m_btnDetail"); node && !row; node = node->getParent()) {
        row = dynamic_cast<BriefingCell*>(node);
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getMailId(), ids[0]);
    const std::string tapped = std::to_string(ids[0]);

    ASSERT_TRUE(player().tap("BriefingCellBattle/m_btnDetail"));
    player().frame();
    EXPECT_EQ(shownWindow(), nullptr) << "the details close the briefings";
    const auto& records = WorldData::shared()->mails;
    const auto found = records.find(tapped);
    ASSERT_NE(found, records.end()) << "the report went into the mailbox's list";
    EXPECT_TRUE(found->second->contentRead);
    EXPECT_TRUE(player().runUntil([&] { return unreadOnServer(MailNewManager::kBattleBriefing) == 0; }, kReplySeconds));
}

} // namespace
} // namespace journey
