// The settings as the veteran reaches them from the HUD's "more" button on the sandbox: the grid of eight entries
// under the server's ticking clock; the game settings, whose music switch stops the music and stores it; the push
// settings, whose flip goes to the server and survives closing the page and signing in again; the language page,
// whose French flag signs the game out and in again in French; the leaderboards and the logout through the
// platform; the server list, asked for once in a process even across a sign-out; and the join-alliance invitation over
// the alliance list.
#include "journeys/CityTaps.h"

#include "host/JavaSide.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sdk/SDKManager.h"
#include "view/popup/CommonFlyingHint.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/setting/InnerSettingWindow.h"
#include "view/popup/setting/JoinallianceWindow.h"
#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/LoginServiceWindow.h"
#include "view/popup/setting/PushSettingWindow.h"
#include "view/popup/setting/SettingPopUpWindow.h"

#include "DceLogout.pb.h"
#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"

#include <string>
#include <vector>

namespace journey {
namespace {

class SettingsJourney : public CityTapsJourney {
protected:
    SettingsJourney() : CityTapsJourney("veteran", "Isolde") {}

    static std::string text(const std::string& key) { return RegionalController::shared()->getLangForKey(key); }

    static std::string textOf(engine::Node* node)
    {
        auto* label = dynamic_cast<RVLabel*>(node);
        return label ? label->getString() : "<none>";
    }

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

    SettingPopUpWindow* settings() { return dynamic_cast<SettingPopUpWindow*>(player().find("SettingPopUpWindow")); }

    void openSettings()
    {
        ASSERT_TRUE(player().tap("m_MenuMore"));
        ASSERT_TRUE(player().waitFor("SettingsCell", kWindowSeconds));
        player().wait(0.5);
    }

    /// The grid's cell of an entry.
    SettingsCell* entry(unsigned id)
    {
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
        player().tapAt(middleOf(*below(cell, "m_iconBG")));
    }

    void tapNode(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        player().tapAt(middleOf(*node));
    }

    std::vector<std::string> tips()
    {
        std::vector<std::string> shown;
        for (CommonFlyingHint* hint : allOf<CommonFlyingHint>(engine::Director::getInstance().getRunningScene())) {
            shown.push_back(hint->getContentText()->getString());
        }
        return shown;
    }

    size_t serverListCalls()
    {
        size_t calls = 0;
        for (const sandbox::WireEvent& event : server().wire()) {
            calls += event.kind == sandbox::WireEvent::Kind::Http && event.what == "/serverList" ? 1 : 0;
        }
        return calls;
    }

    void backToCity()
    {
        PopupWindowManager::getInstance()->removeAllPopupView();
        player().wait(0.5);
    }

    void signInAgain()
    {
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
    EXPECT_EQ(textOf(player().find("m_popupTitleName")), text("110612"));
    EXPECT_EQ(settings()->entries(), (std::vector<int>{0, 4, 6, 7, 14, 15, 19, 26}));
    EXPECT_EQ(settings()->numberOfCellsInTableView(settings()->table()), 2U);
    EXPECT_EQ(allOf<SettingsCell>(settings()).size(), 8U);
    const std::string clock = textOf(below(settings(), "m_timeText"));
    EXPECT_EQ(clock.rfind(text("110613") + " ", 0), 0U) << clock;
    player().wait(1.2);
    EXPECT_NE(textOf(below(settings(), "m_timeText")), clock);
    shot("settings");

    // The veteran's keep is above the leaderboards' level: they open.
    tapEntry(4);
    EXPECT_TRUE(player().waitFor("UnionRankListWindow", kWindowSeconds));
}

TEST_F(SettingsJourney, TurningTheMusicOffStopsItStoresItAndSaysSo)
{
    enterCity();
    openSettings();
    tapEntry(7);
    ASSERT_TRUE(player().waitFor("InnerSettingCell", kWindowSeconds));
    auto* page = dynamic_cast<InnerSettingWindow*>(player().find("InnerSettingWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rows().size(), VipControl::getInstance()->getVipLevel() > 0 ? 3U : 2U);
    InnerSettingCell* sound = allOf<InnerSettingCell>(page).front();
    ASSERT_EQ(sound->info()->secondState, 1);
    tapNode(below(sound, "m_12touchBtnBg"));
    player().wait(0.3);
    EXPECT_EQ(sound->info()->secondState, 0);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("isBGMusicOn", true));
    EXPECT_EQ(tips(), std::vector<std::string>{text("110605")});
    shot("game-settings");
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
        attacks = cell->kind() == 2 ? cell : attacks;
    }
    ASSERT_NE(attacks, nullptr);
    tapNode(below(attacks, "m_touchBtnBg"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DcePlayerModify>(PlayerOp::PushSwitch) == 1; },
                                  kReplySeconds));
    const auto flip = server().last<DcePlayerModify>(PlayerOp::PushSwitch);
    ASSERT_TRUE(flip.has_value());
    EXPECT_EQ(flip->pushsetting().id(), 2);
    EXPECT_EQ(flip->pushsetting().val(), 0);
    shot("push-settings");

    // Closed and opened again, the row still shows off.
    backToCity();
    openSettings();
    tapEntry(6);
    ASSERT_TRUE(player().waitFor("PushCell", kWindowSeconds));
    auto pushOf = [](int kind) {
        for (const auto& record : WorldData::shared()->pushSettings) {
            if (record->type == kind) {
                return record->status;
            }
        }
        return -1;
    };
    EXPECT_EQ(pushOf(2), 0);

    // The server keeps it for the next login.
    backToCity();
    restart();
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    enterCity();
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
    LanguageSettingCell* french = nullptr;
    for (LanguageSettingCell* flag : flags) {
        EXPECT_EQ(below(flag, "m_iconBG")->isVisible(), flag->code() == "en");
        french = flag->code() == "fr" ? flag : french;
    }
    ASSERT_NE(french, nullptr);
    shot("languages");
    tapNode(below(french, "m_flagIcon"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(player().find("YesNoPanel/m_btnCancel"), nullptr) << "the panel offers the confirm button alone";
    EXPECT_EQ(message(), RegionalController::shared()->getLangForKey1("110801", text("110809")));
    shot("language-confirm");
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DceLogout>() == 1; }, kReplySeconds));
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrViewCount(), 0);
    signInAgain();
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("preferred-language"), "fr");
    EXPECT_EQ(RegionalController::shared()->getLanguageFileName(), "fr");
}

TEST_F(SettingsJourney, LogoutAsksFirstAndGoesThroughThePlatform)
{
    enterCity();
    openSettings();
    tapEntry(0);
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(message(), text("111031"));
    shot("logout");
    player().wait(1);
    const auto logouts = [this] {
        size_t count = 0;
        for (const std::string& call : player().javaSide().calls()) {
            count += call.find(".logout ") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(logouts(), 0U);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return logouts() == 1; }, kReplySeconds));
    // The platform answers "RV_LOGOUT" with code 0: the account is signed out of the platform.
    ASSERT_TRUE(player().runUntil([] { return !SDKManager::getInstance()->isLogined(); }, kReplySeconds));
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("LastLoginSdkType"), -1);
}

TEST_F(SettingsJourney, TheServerListIsAskedForOnceInAProcessEvenAcrossALogout)
{
    enterCity();
    // The server list is a game master's entry.
    WorldData::shared()->playerInfo.gmFlag = 1;
    openSettings();
    tapEntry(21);
    ASSERT_TRUE(player().waitFor("ServerIdListsCell", kReplySeconds)) << "the sandbox names its own server";
    EXPECT_EQ(serverListCalls(), 1U);
    auto* list = dynamic_cast<LoginServiceWindow*>(player().find("LoginServiceWindow"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->recentNode()->getChildrenCount(), 1U) << "the server the game plays on stands above the list";
    shot("server-list");
    backToCity();

    // A language change signs out through the server and back in.
    openSettings();
    tapEntry(19);
    ASSERT_TRUE(player().waitFor("LanguageSettingCell", kWindowSeconds));
    player().wait(0.5);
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

    WorldData::shared()->playerInfo.gmFlag = 1;
    openSettings();
    tapEntry(21);
    ASSERT_TRUE(player().waitFor("ServerIdListsCell", kWindowSeconds));
    EXPECT_EQ(serverListCalls(), 1U) << "a second opening after the logout asks nothing";
}

TEST_F(SettingsJourney, ALordWithoutAnAllianceIsInvitedToJoinOne)
{
    enterCity();
    ASSERT_FALSE(WorldData::shared()->playerInfo.isInUnion());
    int refreshes = 0;
    engine::Ref listener;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        &listener, [&refreshes](engine::Ref*) { ++refreshes; }, JoinallianceWindow::kClosedNotice);
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("JoinallianceWindow/m_besttBtn", kReplySeconds));
    auto* gold = dynamic_cast<engine::LabelBMFont*>(player().find("JoinallianceWindow/m_goldnum"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getString(), "0");
    shot("join-invitation");
    player().tapAt({20, 20});
    ASSERT_TRUE(player().runUntil([this] { return player().find("JoinallianceWindow") == nullptr; }, 2));
    EXPECT_NE(player().find("JoinUnionWindow"), nullptr) << "the alliance list stays beneath";
    EXPECT_EQ(refreshes, 1);
    bus->removeObserver(&listener, JoinallianceWindow::kClosedNotice);
}

} // namespace
} // namespace journey
