// The settings as the veteran reaches them from the HUD's "more" button on the sandbox: the grid of eight entries
// under the server's ticking clock; the leaderboards refused below their keep level; the game settings, whose music
// switch stops the music and stores it and whose VIP switch goes to the server, and a player without VIP who has two
// rows of them; the push settings, whose flip goes to the server and survives closing the page and signing in again,
// and whose queue kind cancels the device's queue reminders; the language page, whose French flag signs the
// game out and in again in French; the logout through the platform; the server list, asked for once in a process
// even across a sign-out; and the join-alliance invitation over the alliance list.
#include "journeys/CityTaps.h"

#include "host/JavaSide.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sdk/SDKManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/setting/InnerSettingWindow.h"
#include "view/popup/setting/JoinallianceWindow.h"
#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/LoginServiceWindow.h"
#include "view/popup/setting/PushSettingWindow.h"
#include "view/popup/setting/SettingPopUpWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceLogout.pb.h"
#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace journey {
namespace {

// Fixture for the settings pages, played as the veteran in the city. Cells of one page share the
// names of their inner nodes, so a lookup by name from the top cannot tell rows apart. The helpers
// therefore collect cells by type, choose one by its entry, row type or kind, and then search for
// the named node below that cell only.
class SettingsJourney : public CityTapsJourney {
protected:
    SettingsJourney() : CityTapsJourney("veteran", "Isolde") {}

    static std::string textOf(engine::Node* node)
    {
        auto* label = dynamic_cast<RVLabel*>(node);
        return label ? label->getString() : "<none>";
    }

    // Depth first and in child order: the whole subtree of one child is searched before its next
    // sibling, and the first match wins. The owner itself is not compared, and a null owner gives
    // null.
    static engine::Node* below(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner ? owner->getChildren() : std::vector<engine::Node*>{}) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = below(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Collects every node of the type below the root, a parent before its children. A hit is
    // searched too, so nested nodes of the same type are found, while the root itself is left out.
    // A null root gives an empty list.
    template <class T>
    static std::vector<T*> allOf(engine::Node* root)
    {
        std::vector<T*> found;
        for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* hit = dynamic_cast<T*>(child)) {
                found.push_back(hit);
            }
            for (T* deeper : allOf<T>(child)) {
                found.push_back(deeper);
            }
        }
        return found;
    }

    std::string message()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
        return panel && panel->getMessageLabel() ? panel->getMessageLabel()->getString() : "<none>";
    }

    // Looked up afresh on each call, so no pointer is kept while the page is closed and opened
    // again.
    SettingPopUpWindow* settings() { return dynamic_cast<SettingPopUpWindow*>(player().find("SettingPopUpWindow")); }

    void openSettings()
    {
        ASSERT_TRUE(player().tap("m_MenuMore"));
        ASSERT_TRUE(player().waitFor("SettingsCell", kWindowSeconds));
        // The first cell can be there before the page has settled, and later taps are aimed by the
        // cells' positions.
        player().wait(0.5);
    }

    /// The grid's cell of an entry.
    SettingsCell* entry(unsigned id)
    {
        // Null when the grid does not show the entry; tapEntry turns that into a failure that
        // names the id.
        for (SettingsCell* cell : allOf<SettingsCell>(settings())) {
            if (cell->entry() == id) {
                return cell;
            }
        }
        return nullptr;
    }

    void tapEntry(unsigned id)
    {
        SettingsCell* cell = entry(id);
        ASSERT_NE(cell, nullptr) << "entry " << id;
        // Aims at the icon's background within this cell, as the name alone would match in any
        // cell of the grid.
        player().tapAt(middleOf(*below(cell, "m_iconBG")));
    }

    void tapNode(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        player().tapAt(middleOf(*node));
    }

    static InnerSettingCell* rowOf(InnerSettingWindow* page, int rowType)
    {
        // Chooses by row type, not by position, and passes over cells that hold no row yet. Null
        // means that no cell shows such a row.
        for (InnerSettingCell* cell : allOf<InnerSettingCell>(page)) {
            if (cell->info() && cell->info()->rowType == rowType) {
                return cell;
            }
        }
        return nullptr;
    }

    std::vector<std::string> tips()
    {
        // Searches the running scene rather than the settings page. A hint counts only while it is
        // still in the scene, so the tests read the tips soon after the tap.
        std::vector<std::string> shown;
        for (CommonFlyingHint* hint : allOf<CommonFlyingHint>(engine::Director::getInstance().getRunningScene())) {
            shown.push_back(hint->getContentText()->getString());
        }
        return shown;
    }

    size_t serverListCalls()
    {
        // Counts over all the traffic the server has recorded so far, so the number only grows
        // during a test.
        size_t calls = 0;
        for (const sandbox::WireEvent& event : server().wire()) {
            calls += event.kind == sandbox::WireEvent::Kind::Http && event.what == "/serverList" ? 1 : 0;
        }
        return calls;
    }

    void backToCity()
    {
        // Closes every popup at once, then lets the game run on before the next page is opened.
        PopupWindowManager::getInstance()->removeAllPopupView();
        player().wait(0.5);
    }

    void signInAgain()
    {
        // The old city has to be gone before signing in, otherwise enterCity() could take the old
        // scene for the new one.
        ASSERT_TRUE(player().runUntil([] { return MainCityScene::current() == nullptr; }, kReplySeconds));
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }
};

TEST_F(SettingsJourney, TheMoreButtonOpensEightEntriesUnderATickingServerClock)
{
    enterCity();
    openSettings();
    ASSERT_NE(settings(), nullptr);
    // Expected texts come from the game's own language table, so the check does not depend on the
    // wording.
    EXPECT_EQ(textOf(player().find("m_popupTitleName")), langText("110612"));
    // The order is checked as well as the ids. The game master's entry 21 is absent for a plain
    // player.
    EXPECT_EQ(settings()->entries(), (std::vector<int>{0, 4, 6, 7, 14, 15, 19, 26}));
    // The table counts the rows of the grid and not its entries: two rows hold the eight cells.
    EXPECT_EQ(settings()->numberOfCellsInTableView(settings()->table()), 2U);
    EXPECT_EQ(allOf<SettingsCell>(settings()).size(), 8U);
    // "<clock text> YYYY-MM-DD  HH:MM:SS" in the server's zone, at the server's time, moving on every second.
    const std::string clock = textOf(below(settings(), "m_timeText"));
    const std::string prefix = langText("110613") + " ";
    // A result of 0 means that the text starts with the prefix. This has to hold before the prefix
    // is cut off for the pattern check.
    ASSERT_EQ(clock.rfind(prefix, 0), 0U) << clock;
    EXPECT_TRUE(std::regex_match(clock.substr(prefix.size()), std::regex(R"(\d{4}-\d{2}-\d{2}  \d{2}:\d{2}:\d{2})")))
        << clock;
    // The label may have been drawn a second before the time is read here, so both are accepted:
    // with the time at 12:00:05, a label showing 12:00:04 still passes.
    const int32_t now = WorldData::shared()->getWorldTime();
    EXPECT_TRUE(clock == prefix + RVUsualMeths::timeStampToServerLocalDate(now) ||
                clock == prefix + RVUsualMeths::timeStampToServerLocalDate(now - 1))
        << clock;
    for (int second = 0; second < 3; ++second) {
        const std::string before = textOf(below(settings(), "m_timeText"));
        // Slightly longer than a second, so each wait crosses a tick. Three in a row show that the
        // clock keeps going after its first change.
        player().wait(1.05);
        EXPECT_NE(textOf(below(settings(), "m_timeText")), before) << "second " << second;
    }
    shot("settings");

    // A keep below the leaderboards' level (as with a ranking of 100) gets the refusal with that level, and no page.
    const int required = WorldData::shared()->levelConfig.rankingLevel;
    // Changes only the value the client holds. The former one was kept above and is put back for
    // the second half of the test.
    WorldData::shared()->levelConfig.rankingLevel = 100;
    // Counted before the tap, so that any extra page is noticed, not only the leaderboards.
    const int pages = PopupWindowManager::getInstance()->getCurrViewCount();
    tapEntry(4);
    player().wait(0.3);
    // Compares the whole list, so exactly one tip may show, with the level 100 filled into its
    // text.
    EXPECT_EQ(tips(), std::vector<std::string>{RegionalController::shared()->getLangForKey1("110007", "100")});
    EXPECT_EQ(player().find("UnionRankListWindow"), nullptr);
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrViewCount(), pages);
    shot("leaderboards-refused");

    // The veteran's keep is above the sandbox's own level: they open.
    WorldData::shared()->levelConfig.rankingLevel = required;
    tapEntry(4);
    EXPECT_TRUE(player().waitFor("UnionRankListWindow", kWindowSeconds));
}

TEST_F(SettingsJourney, TheGameSettingsStopTheMusicAndSendTheVipDisplay)
{
    enterCity();
    // Row 2 is there only for a VIP, so this is settled before the rows are compared.
    ASSERT_GT(VipControl::getInstance()->getVipLevel(), 0) << "the veteran is a VIP";
    openSettings();
    tapEntry(7);
    ASSERT_TRUE(player().waitFor("InnerSettingCell", kWindowSeconds));
    player().wait(0.5);
    auto* page = dynamic_cast<InnerSettingWindow*>(player().find("InnerSettingWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rows(), (std::vector<std::string>{"0", "1", "2"}));
    InnerSettingCell* sound = rowOf(page, 0);
    InnerSettingCell* vip = rowOf(page, 2);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(vip, nullptr);

    // Music off: it stops at once, the store on disk says so, and a tip confirms it.
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Read before the tap, because afterwards the music is expected to be silent either way.
    // Without an audio device nothing can play, and the check further down allows for that.
    const bool audible = audio.hasDevice() && audio.isBackgroundMusicPlaying();
    // State 1 is on. Starting from it makes the tap a switch to off.
    ASSERT_EQ(sound->info()->secondState, 1);
    tapNode(below(sound, "m_12touchBtnBg"));
    player().wait(0.3);
    EXPECT_EQ(sound->info()->secondState, 0);
    EXPECT_TRUE(audible || !audio.hasDevice()) << "the city's music plays";
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // A second store opened on the same file sees what was really written, where the shared one
    // could answer from memory. The default of true makes a missing key fail the check.
    engine::UserDefault onDisk(engine::UserDefault::getInstance().getFilePath());
    EXPECT_FALSE(onDisk.getBoolForKey("isBGMusicOn", true)) << "written and flushed";
    EXPECT_EQ(tips(), std::vector<std::string>{langText("110605")});
    shot("game-settings");

    // The VIP display goes to the server each way; only turning it on is confirmed.
    const size_t sent = server().count<DcePlayerModify>(PlayerOp::VipDisplay);
    // The switch has to start on, so that the first tap sends 0 and the second sends 1.
    ASSERT_EQ(vip->info()->firstState, 1);
    tapNode(below(vip, "m_2touchBtnBg"));
    // Waits for one message more than before the tap, so an earlier message of the same kind
    // cannot satisfy it.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>(PlayerOp::VipDisplay) == sent + 1; },
                                  kReplySeconds));
    EXPECT_EQ(server().last<DcePlayerModify>(PlayerOp::VipDisplay)->data(), 0);
    EXPECT_EQ(vip->info()->firstState, 0);
    // Counts only this text among the tips on screen: none after switching off, one after
    // switching on.
    const auto confirmed = [this] { return std::ranges::count(tips(), langText("102026")); };
    EXPECT_EQ(confirmed(), 0);
    tapNode(below(vip, "m_2touchBtnBg"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>(PlayerOp::VipDisplay) == sent + 2; },
                                  kReplySeconds));
    EXPECT_EQ(server().last<DcePlayerModify>(PlayerOp::VipDisplay)->data(), 1);
    EXPECT_EQ(confirmed(), 1);
}

TEST_F(SettingsJourney, APlayerWithoutVipHasTwoGameSettingsRows)
{
    enterCity();
    // Takes the score away on the server's side. The client learns of it at its next login, which
    // is why the game is restarted afterwards.
    server().withWorld([](sandbox::World& world) {
        if (sandbox::Player* p = world.player(WorldData::shared()->playerInfo.uid)) {
            p->vipScore = 0;
        }
    });
    restart();
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    enterCity();
    // Confirms that the change arrived; otherwise the missing row below could not be put down to
    // the lost VIP level.
    ASSERT_EQ(VipControl::getInstance()->getVipLevel(), 0);
    openSettings();
    tapEntry(7);
    ASSERT_TRUE(player().waitFor("InnerSettingCell", kWindowSeconds));
    player().wait(0.5);
    auto* page = dynamic_cast<InnerSettingWindow*>(player().find("InnerSettingWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rows(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(allOf<InnerSettingCell>(page).size(), 2U);
    // Rows are found by type, so this shows that it is the VIP row that is gone, and not just that
    // one row is fewer.
    EXPECT_EQ(rowOf(page, 2), nullptr);
    shot("game-settings-no-vip");
}

TEST_F(SettingsJourney, APushFlipGoesToTheServerAndOutlivesThePageAndTheLogin)
{
    enterCity();
    openSettings();
    tapEntry(6);
    ASSERT_TRUE(player().waitFor("PushCell", kWindowSeconds));
    auto* page = dynamic_cast<PushSettingWindow*>(player().find("PushSettingWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->entries(), (std::vector<std::string>{"1", "2", "3"}));
    PushCell* attacks = nullptr;
    for (PushCell* cell : allOf<PushCell>(page)) {
        // Keeps the cell of kind 2 and carries the earlier value past all the others, so the
        // result stays null if that kind is not on the page.
        attacks = cell->kind() == 2 ? cell : attacks;
    }
    ASSERT_NE(attacks, nullptr);
    tapNode(below(attacks, "m_touchBtnBg"));
    // Nothing has been flipped before in this test, so the first message must be the one from this
    // tap.
    ASSERT_TRUE(player().runUntil([this] { return server().count<DcePlayerModify>(PlayerOp::PushSwitch) == 1; },
                                  kReplySeconds));
    const auto flip = server().last<DcePlayerModify>(PlayerOp::PushSwitch);
    ASSERT_TRUE(flip.has_value());
    // The id sent is the kind of the row, and a value of 0 means switched off.
    EXPECT_EQ(flip->pushsetting().id(), 2);
    EXPECT_EQ(flip->pushsetting().val(), 0);
    shot("push-settings");

    // Closed and opened again, the row still shows off: the knob stands on the left.
    backToCity();
    openSettings();
    tapEntry(6);
    ASSERT_TRUE(player().waitFor("PushCell", kWindowSeconds));
    player().wait(0.5);
    // The window seen before was closed, so the page and its cells are all looked up again.
    page = dynamic_cast<PushSettingWindow*>(player().find("PushSettingWindow"));
    ASSERT_NE(page, nullptr);
    std::map<int, PushCell*> rows;
    for (PushCell* cell : allOf<PushCell>(page)) {
        rows[cell->kind()] = cell;
    }
    // Three keys mean three different kinds, since a repeated kind would share one entry in the
    // map.
    ASSERT_EQ(rows.size(), 3U);
    // The knob's x tells the state shown: below zero is off, above zero is on.
    EXPECT_LT(below(rows.at(2), "m_touchBtn")->getPositionX(), 0) << "kind 2 shows off";
    EXPECT_GT(below(rows.at(1), "m_touchBtn")->getPositionX(), 0) << "kind 1 shows on";
    // Reads the client's own record of the setting. A kind without a record gives -1, which cannot
    // be mistaken for off.
    auto pushOf = [](int kind) {
        for (const auto& record : WorldData::shared()->pushSettings) {
            if (record->type == kind) {
                return record->status;
            }
        }
        return -1;
    };
    EXPECT_EQ(pushOf(2), 0);

    // Kind 1 steers the queue reminders: off cancels the reminder of every queue on the device.
    const auto queueReminders = [this] {
        // Adds up the reminders scheduled on the device under the ids of the player's queues, so
        // other notifications do not count.
        size_t scheduled = 0;
        for (const auto& [id, queue] : WorldData::shared()->queues) {
            scheduled += player().javaSide().scheduledNotifications().count(id);
        }
        return scheduled;
    };
    // Counts every cancel call recorded since the start, so the test compares two readings. The
    // dot before and the space after keep the match to the whole method name.
    const auto cancels = [this] {
        return std::ranges::count_if(player().javaSide().calls(), [](const std::string& call) {
            return call.find(".cancelNotification ") != std::string::npos;
        });
    };
    // With no queues the comparison of the cancel calls would be 0 against 0 and prove nothing.
    ASSERT_FALSE(WorldData::shared()->queues.empty()) << "the veteran has queues";
    const auto cancelledBefore = cancels();
    tapNode(below(rows.at(1), "m_touchBtnBg"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DcePlayerModify>(PlayerOp::PushSwitch) == 2; },
                                  kReplySeconds));
    EXPECT_EQ(server().last<DcePlayerModify>(PlayerOp::PushSwitch)->pushsetting().id(), 1);
    EXPECT_EQ(pushOf(1), 0);
    // One call for each queue: with four queues the count has to rise by four. The cast keeps both
    // sides signed.
    EXPECT_EQ(cancels() - cancelledBefore, static_cast<long>(WorldData::shared()->queues.size()));
    EXPECT_EQ(queueReminders(), 0U);
    // Switched on again, so the login below has one kind left off and one that went off and back
    // on.
    tapNode(below(rows.at(1), "m_touchBtnBg"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DcePlayerModify>(PlayerOp::PushSwitch) == 3; },
                                  kReplySeconds));
    EXPECT_EQ(pushOf(1), 1);

    // The server keeps it for the next login.
    backToCity();
    restart();
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    enterCity();
    // Both values were loaded by the new login, so they come from the server and not from the page
    // that was open before.
    EXPECT_EQ(pushOf(2), 0);
    EXPECT_EQ(pushOf(1), 1);
}

TEST_F(SettingsJourney, TheFrenchFlagSignsTheGameOutAndInAgainInFrench)
{
    enterCity();
    openSettings();
    tapEntry(19);
    ASSERT_TRUE(player().waitFor("LanguageSettingCell", kWindowSeconds));
    player().wait(0.5);
    const std::vector<LanguageSettingCell*> flags = allOf<LanguageSettingCell>(player().find("LanguageSettingWindow"));
    ASSERT_EQ(flags.size(), 3U) << "the sandbox offers English, simplified Chinese and French";
    // Stays null if no flag has the code "fr", and the check after the loop stops the test before
    // it is used.
    LanguageSettingCell* french = nullptr;
    for (LanguageSettingCell* flag : flags) {
        // The background marks the language in use, so it may show on the English flag and on no
        // other.
        EXPECT_EQ(below(flag, "m_iconBG")->isVisible(), flag->code() == "en");
        french = flag->code() == "fr" ? flag : french;
    }
    ASSERT_NE(french, nullptr);
    shot("languages");
    tapNode(below(french, "m_flagIcon"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(player().find("YesNoPanel/m_btnCancel"), nullptr) << "the panel offers the confirm button alone";
    // The question is filled in with the name of the chosen language, itself taken from the
    // language table.
    EXPECT_EQ(message(), RegionalController::shared()->getLangForKey1("110801", langText("110809")));
    shot("language-confirm");
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DceLogout>() == 1; }, kReplySeconds));
    // Confirming clears every popup, the settings as well as the panel, before the game leaves the
    // city.
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrViewCount(), 0);
    // The return to the loading scene comes after the logout has reached the server, so it is
    // waited for separately.
    EXPECT_TRUE(player().runUntil([this] { return player().find("RVLoadScene") != nullptr; }, kReplySeconds))
        << "the server's answer returns the game to the loading scene";
    signInAgain();
    // Two separate things: the choice is stored for later starts, and the language file now loaded
    // is the French one.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("preferred-language"), "fr");
    EXPECT_EQ(RegionalController::shared()->getLanguageFileName(), "fr");
}

TEST_F(SettingsJourney, LogoutAsksFirstAndGoesThroughThePlatform)
{
    enterCity();
    openSettings();
    tapEntry(0);
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(textOf(player().find("YesNoPanel/m_yesTilteLabel")), langText("111013"));
    EXPECT_EQ(message(), langText("111031"));
    shot("logout");
    player().wait(1);
    // Counts the logout calls made to the platform. The space after the name keeps longer method
    // names out.
    const auto logouts = [this] {
        size_t count = 0;
        for (const std::string& call : player().javaSide().calls()) {
            count += call.find(".logout ") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    // Opening the question must not call the platform yet, so the one call that follows belongs to
    // the confirm button.
    ASSERT_EQ(logouts(), 0U);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return logouts() == 1; }, kReplySeconds));
    // The platform answers "RV_LOGOUT" with code 0: the account is signed out of the platform.
    ASSERT_TRUE(player().runUntil([] { return !SDKManager::getInstance()->isLogined(); }, kReplySeconds));
    // Read only after the platform's answer has been handled, as the wait above makes sure.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("LastLoginSdkType"), -1);
    // Signed out of the platform, the session goes on until the next sign-in.
    player().wait(1);
    // Unlike the language change, this logout does not send the game back to the loading scene.
    EXPECT_EQ(player().find("RVLoadScene"), nullptr);
}

TEST_F(SettingsJourney, TheServerListIsAskedForOnceInASessionAndAgainAfterALogout)
{
    enterCity();
    // The server list is a game master's entry.
    WorldData::shared()->playerInfo.gmFlag = 1;
    // Opened after the flag is set, because entry 21 is not among the eight that a plain player
    // sees.
    openSettings();
    tapEntry(21);
    ASSERT_TRUE(player().waitFor("ServerIdListsCell", kReplySeconds)) << "the sandbox names its own server";
    // The first opening has to ask, since nothing has fetched the list before in this test.
    EXPECT_EQ(serverListCalls(), 1U);
    auto* list = dynamic_cast<LoginServiceWindow*>(player().find("LoginServiceWindow"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->recentNode()->getChildrenCount(), 1U) << "the server the game plays on stands above the list";
    shot("server-list");
    backToCity();
    openSettings();
    tapEntry(21);
    // The cells appear again although no new request goes out, so they are built from the list
    // already held.
    ASSERT_TRUE(player().waitFor("ServerIdListsCell", kWindowSeconds));
    EXPECT_EQ(serverListCalls(), 1U) << "a second opening in the same session asks nothing";
    backToCity();

    // A language change signs out through the server and back in.
    openSettings();
    tapEntry(19);
    ASSERT_TRUE(player().waitFor("LanguageSettingCell", kWindowSeconds));
    player().wait(0.5);
    // Nothing is tapped if the code is not offered, and then the wait for the panel below fails.
    for (LanguageSettingCell* flag : allOf<LanguageSettingCell>(player().find("LanguageSettingWindow"))) {
        if (flag->code() == "zh_CN") {
            tapNode(below(flag, "m_flagIcon"));
        }
    }
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DceLogout>() == 1; }, kReplySeconds));
    signInAgain();

    // Set again because the new sign-in loaded the player's data afresh, and with it the flag.
    WorldData::shared()->playerInfo.gmFlag = 1;
    openSettings();
    tapEntry(21);
    ASSERT_TRUE(player().waitFor("ServerIdListsCell", kReplySeconds));
    // The count runs over the whole test: one request from before the logout and one after it.
    EXPECT_EQ(serverListCalls(), 2U) << "the logout started the game state anew, the server list with it";
}

TEST_F(SettingsJourney, ALordWithoutAnAllianceIsInvitedToJoinOne)
{
    enterCity();
    // The invitation is only for a lord outside any alliance, so the veteran's state is checked
    // before the tap.
    ASSERT_FALSE(WorldData::shared()->playerInfo.isInUnion());
    // The gold of joining, a plain entry of the constant table that the sandbox's configuration leaves out.
    constexpr int32_t kJoinGold = 150;
    WorldData::shared()->constantK4 = kJoinGold;
    int refreshes = 0;
    // Has no part of its own to play; it is the identity under which the observer is added and
    // later removed.
    engine::Ref listener;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The callback refers to the local counter, so the observer must not outlive this test and is
    // taken off at its end.
    bus->addObserver(
        &listener, [&refreshes](engine::Ref*) { ++refreshes; }, JoinallianceWindow::kClosedNotice);
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("JoinallianceWindow/m_besttBtn", kReplySeconds));
    auto* gold = dynamic_cast<engine::LabelBMFont*>(player().find("JoinallianceWindow/m_goldnum"));
    ASSERT_NE(gold, nullptr);
    // The amount is the one set above, which shows that the window reads it from the constant
    // table.
    EXPECT_EQ(gold->getString(), std::to_string(kJoinGold));
    shot("join-invitation");
    // A tap near the corner of the screen, away from the invitation's button, closes the
    // invitation.
    player().tapAt({20, 20});
    ASSERT_TRUE(player().runUntil([this] { return player().find("JoinallianceWindow") == nullptr; }, 2));
    EXPECT_NE(player().find("JoinUnionWindow"), nullptr) << "the alliance list stays beneath";
    // The notice of closing must come exactly once, neither lost nor repeated.
    EXPECT_EQ(refreshes, 1);
    bus->removeObserver(&listener, JoinallianceWindow::kClosedNotice);
}

} // namespace
} // namespace journey
