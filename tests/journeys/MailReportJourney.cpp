// The veteran's report mails on the sandbox, each read in its report window: the scout report of Brannoc's city,
// kept, refused deletion while kept, unkept and deleted after the question, shared to the alliance once in ten
// minutes, and followed to its target on the world map; a camp report whose content is asked for once and fills
// the page when it comes; and a mail with rewards, whose delete waits for the collection that greys its rows.
#include "journeys/VeteranCity.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "event/schema/RequestOperations.h"
#include "host/NodeQuery.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/MailDetectWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/mail/OccupyMailWindow.h"
#include "view/popup/mail/WorldBossRewardMailWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceChat.pb.h"
#include "DceMailOpt.pb.h"
#include "DceWorldOpt.pb.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kReplySeconds = 5;
constexpr double kSceneSeconds = 20;

class MailReportJourney : public VeteranCityJourney {
protected:
    MailReportJourney() : VeteranCityJourney("mailreport") {}

    int count(int op) { return static_cast<int>(server().count<DceMailOpt>(op)); }

    /// The texts of the floating hints on the screen.
    std::vector<std::string> hints()
    {
        std::vector<std::string> texts;
        for (engine::Node* node :
             host::findVisible(engine::Director::getInstance().getRunningScene(), "CommonFlyingHint")) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(node); hint && hint->getContentText()) {
                texts.push_back(hint->getContentText()->getString());
            }
        }
        return texts;
    }

    bool hintShows(const std::string& wanted)
    {
        return player().runUntil(
            [&] {
                const std::vector<std::string> shown = hints();
                return std::find(shown.begin(), shown.end(), wanted) != shown.end();
            },
            kReplySeconds);
    }

    static engine::Vec2 middleOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    /// The mailbox opened from the HUD, with the reports' contents in.
    MailsPopUpWindow* openMailbox()
    {
        EXPECT_TRUE(player().tap("m_mailBG"));
        EXPECT_TRUE(player().waitFor("MailsPopUpWindow", kReplySeconds));
        EXPECT_TRUE(player().runUntil([&] { return stored(mail_type::kScout) != nullptr; }, kReplySeconds));
        player().wait(1);
        return dynamic_cast<MailsPopUpWindow*>(player().find("MailsPopUpWindow"));
    }

    /// The first mail of the type in the mailbox whose content came.
    static MailDataInfo* stored(int type, bool withReward = false)
    {
        for (const auto& [uid, mail] : WorldData::shared()->mails) {
            if (mail && mail->type == type && mail->contentRead && (!withReward || !mail->rewardId.empty())) {
                return mail;
            }
        }
        return nullptr;
    }

    /// A mail whose content came with a reward not yet collected.
    static MailDataInfo* withReward()
    {
        for (const auto& [uid, mail] : WorldData::shared()->mails) {
            if (mail && mail->contentRead && !mail->rewardId.empty() && mail->rewardStatus == 0) {
                return mail;
            }
        }
        return nullptr;
    }

    /// Shows a report window over the mailbox as the mail row does for the report's kind.
    template <class Window>
    Window* read(MailDataInfo* mail, const char* name)
    {
        PopupWindowManager::getInstance()->addPopupInViewWithAnim(Window::create(mail), true);
        EXPECT_TRUE(player().waitFor(name, kReplySeconds));
        player().wait(1);
        return dynamic_cast<Window*>(player().find(name));
    }
};

TEST_F(MailReportJourney, AScoutReportIsKeptRefusedUnkeptSharedOnceAndDeletedAfterTheQuestion)
{
    ASSERT_NE(enterCity(), nullptr);
    ASSERT_NE(openMailbox(), nullptr);
    MailDataInfo* mail = stored(mail_type::kScout);
    ASSERT_NE(mail, nullptr);
    const int id = std::atoi(mail->uid.c_str());
    MailDetectWindow* window = read<MailDetectWindow>(mail, "MailDetectWindow");
    ASSERT_NE(window, nullptr);
    shot("scout.png");

    // Share: one alliance line naming the target; at once again, the minutes left and nothing sent.
    ASSERT_TRUE(player().tap("MailDetectWindow/m_shareBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceChat>() == 1; }, kReplySeconds));
    const std::optional<DceChat> line = server().last<DceChat>();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->type(), 2);
    EXPECT_EQ(line->subtype(), 4);
    EXPECT_EQ(line->mailid(), id);
    EXPECT_EQ(line->content(), RegionalController::shared()->getLangForKey1("230678", "Brannoc"));
    ASSERT_TRUE(player().tap("MailDetectWindow/m_shareBtn"));
    EXPECT_TRUE(hintShows(RegionalController::shared()->getLangForKey1("230651", "10")));
    player().wait(1);
    EXPECT_EQ(server().count<DceChat>(), 1U) << "the second share sent nothing";

    // Keep: one request, the tip, the kept look; delete is then refused and sends nothing.
    ASSERT_TRUE(player().tap("MailDetectWindow/m_unSaveBtn"));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kSave) == 1; }, kReplySeconds));
    const std::optional<DceMailOpt> kept = server().last<DceMailOpt>(mail_op::kSave);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->page(), 0);
    EXPECT_EQ(kept->mailid(), id);
    EXPECT_TRUE(hintShows(langText("160015")));
    EXPECT_TRUE(window->getUnkeepButton()->isVisible());
    player().wait(8);
    ASSERT_TRUE(player().tap("MailDetectWindow/m_deleteBtn"));
    EXPECT_TRUE(hintShows(langText("160015")));
    EXPECT_EQ(player().find("YesNoPanel"), nullptr) << "no question for a kept mail";
    EXPECT_EQ(count(mail_op::kDelete), 0);

    // Unkeep, then delete: the question, one delete request, and the mailbox comes back.
    ASSERT_TRUE(player().tap("MailDetectWindow/m_addSaveBtn"));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kUnsave) == 1; }, kReplySeconds));
    EXPECT_TRUE(hintShows(langText("160016")));
    ASSERT_TRUE(player().tap("MailDetectWindow/m_deleteBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kReplySeconds));
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kDelete) == 1; }, kReplySeconds));
    const std::optional<DceMailOpt> removal = server().last<DceMailOpt>(mail_op::kDelete);
    ASSERT_TRUE(removal.has_value());
    ASSERT_EQ(removal->mailids_size(), 1);
    EXPECT_EQ(removal->mailids(0), id);
    ASSERT_TRUE(player().runUntil([&] { return player().find("MailDetectWindow") == nullptr; }, kReplySeconds));
    EXPECT_NE(player().find("MailsPopUpWindow"), nullptr) << "the previous page returns";
    EXPECT_FALSE(WorldData::shared()->mails.contains(std::to_string(id)));
}

TEST_F(MailReportJourney, TheScoutTargetsCoordinatesOpenTheWorldMapThereWithEveryWindowClosed)
{
    ASSERT_NE(enterCity(), nullptr);
    ASSERT_NE(openMailbox(), nullptr);
    MailDataInfo* mail = stored(mail_type::kScout);
    ASSERT_NE(mail, nullptr);
    MailDetectWindow* window = read<MailDetectWindow>(mail, "MailDetectWindow");
    ASSERT_NE(window, nullptr);
    DetectPlayerInfoCell* row = nullptr;
    for (engine::Node* child : window->getContentNode()->getChildren()) {
        row = row ? row : dynamic_cast<DetectPlayerInfoCell*>(child);
    }
    ASSERT_NE(row, nullptr);
    const auto* user = mail->detectInfo ? mail->detectInfo->objectAs<engine::Dictionary>("user") : nullptr;
    ASSERT_NE(user, nullptr);
    const int target = user->valueForKey("pointId").intValue();
    const size_t areasBefore = server().count<DceWorldOpt>(WorldOp::LoadArea);

    player().tapAt(middleOf(row->getPositionArea()));
    ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
    EXPECT_EQ(SceneNewManager::getInstance()->getCurrentSceneId(), scene_id::kWorld);
    EXPECT_EQ(player().find("MailDetectWindow"), nullptr) << "every window closed";
    EXPECT_EQ(player().find("MailsPopUpWindow"), nullptr);
    EXPECT_EQ(PopupWindowManager::getInstance()->getGoBackViewCount(), 0);
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::LoadArea) > areasBefore; }, kReplySeconds));
    player().wait(1);
    // The map is centred on the target, not on the own city.
    const engine::Vec2 wanted = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(target));
    const engine::Vec2 shown = GlobalPlatScene::instance()->getWinCenterTilePoint();
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    EXPECT_LE(std::hypot(shown.x - wanted.x, shown.y - wanted.y), 1.5F) << shown.x << "," << shown.y;
    EXPECT_GT(std::hypot(shown.x - home.x, shown.y - home.y), 1.5F);
}

TEST_F(MailReportJourney, AReportWithoutItsContentAsksOnceAndFillsWhenTheReplyLands)
{
    ASSERT_NE(enterCity(), nullptr);
    ASSERT_NE(openMailbox(), nullptr);
    MailDataInfo* mail = stored(mail_type::kOccupation);
    ASSERT_NE(mail, nullptr);
    // As a camp report pushed after the mailbox fetched its contents.
    mail->contentRead = false;
    mail->occupyArms = nullptr;
    mail->occupyUser = nullptr;
    const int before = count(mail_op::kOpen);
    OccupyMailWindow* window = read<OccupyMailWindow>(mail, "OccupyMailWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return window->getArmsList()->getChildrenCount() > 0; }, kReplySeconds))
        << "the page fills without a reopen";
    EXPECT_EQ(count(mail_op::kOpen), before + 1);
    const std::optional<DceMailOpt> asked = server().last<DceMailOpt>(mail_op::kOpen);
    ASSERT_TRUE(asked.has_value());
    ASSERT_EQ(asked->mailids_size(), 1);
    EXPECT_EQ(asked->mailids(0), std::atoi(mail->uid.c_str()));
    EXPECT_TRUE(window->getPlayerNode()->isVisible());
    EXPECT_FALSE(MainManagerController::getInstance()->hasWaitingPanel());
    shot("camp.png");
}

TEST_F(MailReportJourney, AnUncollectedRewardRefusesDeleteAndCollectingGreysTheRows)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsPopUpWindow* mailbox = openMailbox();
    ASSERT_NE(mailbox, nullptr);
    // The system tab holds the supplies with their reward.
    player().tapAt(middleOf(mailbox->tabButtonOf(2)));
    MailDataInfo* mail = nullptr;
    ASSERT_TRUE(player().runUntil(
        [&] {
            mail = withReward();
            return mail != nullptr;
        },
        kReplySeconds));
    ASSERT_EQ(mail->rewardStatus, 0);
    WorldBossRewardMailWindow* window = read<WorldBossRewardMailWindow>(mail, "WorldBossRewardMailWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->getRows().empty());

    ASSERT_TRUE(player().tap("WorldBossRewardMailWindow/m_deleteBtn"));
    EXPECT_TRUE(hintShows(langText("160009")));
    EXPECT_EQ(player().find("YesNoPanel"), nullptr);
    EXPECT_EQ(count(mail_op::kDelete), 0);

    // The collect button ends the list: the finger pushes the list up to it first.
    player().drag({320, 260}, {320, 660});
    player().wait(1);
    player().tapAt(middleOf(window->getRewardButton()));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kReward) == 1; }, kReplySeconds));
    EXPECT_TRUE(hintShows(langText("160025")));
    ASSERT_TRUE(player().runUntil([&] { return mail->rewardStatus == 1; }, kReplySeconds));
    ASSERT_FALSE(window->getRows().empty());
    bool grey = true;
    for (engine::Node* row : window->getRows()) {
        for (engine::Node* part : row->getChildren()) {
            if (auto* label = dynamic_cast<RVLabel*>(part)) {
                const engine::Color3B colour = label->getColor();
                grey = grey && colour.r == 90 && colour.g == 85 && colour.b == 81;
            }
        }
    }
    EXPECT_TRUE(grey) << "the collected look";
    EXPECT_FALSE(window->getRewardButton()->isEnabled());
    EXPECT_EQ(count(mail_op::kReward), 1);
    shot("collected.png");
}

} // namespace
} // namespace journey
