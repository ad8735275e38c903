// The loading scene's tip, chosen by the keep's level of the last run, and the help panel that a connection error
// opens while loading.
#include "../../view/popup/RequestFixture.h"
#include "scene/loading/RVLoadScene.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/Clock.h"
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Each test steers three inputs of the tip: the stored keep level, the wall clock and the loaded
// config table. The fixture installs a stepped clock, writes a small language file and a table of
// tips, and only then creates the scene. A test sets the level and asks for the tip at a chosen
// second, and the answer is compared with a pick computed here from the same seed. The last test
// leaves the tips aside: it posts the connection error message and follows the help panel up to
// its yes button.
constexpr const char* kLevelKey = "fun_build_main_level";

/// The first node of that name below `root`, depth first.
engine::Node* named(engine::Node* root, const std::string& name)
{
    // A child is compared before its own subtree is searched, and the subtree before the next
    // sibling. The root itself is not compared, and a null result means that no descendant has the
    // name.
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class LoadingTipsTest : public testing_popup::RequestTest {
protected:
    // The language file must be written before loadLanguageINI reads it, and the scene is created
    // last, when clock, texts and table are in place. If the final assertion fails, the test body
    // is skipped but TearDown still runs, with a null scene.
    void SetUp() override
    {
        RequestTest::SetUp();
        auto stepped = std::make_unique<engine::SteppedClock>();
        // The raw pointer is taken before the move, because the clock's owner is then the engine
        // and `stepped` is empty.
        clock = stepped.get();
        engine::Clock::set(std::move(stepped));
        writeFile("regional/language_en.ini", "tip_a=Tip A\ntip_b=Tip B\ntip_c=Tip C\ntip_d=Tip D\ntip_e=Tip E\n"
                                              "tip_five=Tip Five\nE100008=Trouble connecting?\n"
                                              "E100014=Ask the help desk?\nE100009=Ask\n");
        RegionalController::shared()->loadLanguageINI();
        // Rows out of id order: the table's own order is the order of the candidates.
        loadTable(R"(<Group name="loading">
  <r id="3" limit="5;5" lang_des="tip_five"/>
  <r id="1" limit="1;4" lang_des="tip_a;tip_b"/>
  <r id="2" limit="3;9" lang_des="tip_c;tip_d;tip_e"/>
</Group>)");
        engine::UserDefault::getInstance().setBoolForKey("played_open_view", true);
        // A level stored earlier would choose other rows, so each test starts without one.
        engine::UserDefault::getInstance().deleteValueForKey(kLevelKey);
        loading = RVLoadScene::create();
        ASSERT_TRUE(loading);
    }

    void TearDown() override
    {
        // The level is removed again so that it does not reach the tests that follow.
        engine::UserDefault::getInstance().deleteValueForKey(kLevelKey);
        // Only the connection error test gives the scene a parent, and after a failed SetUp there
        // is no scene at all, so both are checked.
        if (loading && loading->getParent()) {
            loading->removeFromParent();
        }
        loading = nullptr;
        engine::Clock::set(nullptr);
        RequestTest::TearDown();
    }

    /// The tip shown at that wall second.
    std::string tipAt(double wallSeconds)
    {
        // The clock must be set before the tips are initialised, since the second it shows is the
        // seed of the pick. The same scene serves for every call.
        clock->setWallStart(wallSeconds);
        loading->initLoadingTips();
        return loading->getTipLabel()->getString();
    }

    /// The tip that the generator seeded with that second picks among the candidates, in the table's order.
    static std::string expectedAt(long wallSeconds, const std::vector<std::string>& texts)
    {
        // Seeding anew for each call makes the pick depend on the second alone, not on earlier
        // draws. With five texts the remainder is 0 to 4; the list must not be empty, or the
        // remainder would divide by zero.
        srand48(wallSeconds);
        return texts[static_cast<unsigned long>(lrand48()) % texts.size()];
    }

    // Owned by engine::Clock, so it is valid only until TearDown sets the clock to null.
    engine::SteppedClock* clock = nullptr;
    engine::RefPtr<RVLoadScene> loading;
};

TEST_F(LoadingTipsTest, TheTipComesFromEveryRowWhoseLevelsHoldTheKeep)
{
    struct Case {
        int level; // -1: never stored
        std::vector<std::string> candidates;
    };
    // Both ends of a limit count: level 4 still has the tips of "1;4", and level 5 has those of
    // "5;5". At level 5 "Tip Five" comes first because row 3 stands first in the table. A missing
    // level and level 0 give the same tips as row 1, though its limit starts at 1.
    const Case cases[] = {
        {-1, {"Tip A", "Tip B"}},
        {0, {"Tip A", "Tip B"}},
        {3, {"Tip A", "Tip B", "Tip C", "Tip D", "Tip E"}},
        {4, {"Tip A", "Tip B", "Tip C", "Tip D", "Tip E"}},
        {5, {"Tip Five", "Tip C", "Tip D", "Tip E"}},
        {6, {"Tip C", "Tip D", "Tip E"}},
    };
    constexpr long kFirstSecond = 1'700'000'000;
    constexpr int kSeconds = 200;
    for (const Case& c : cases) {
        if (c.level >= 0) {
            engine::UserDefault::getInstance().setIntegerForKey(kLevelKey, c.level);
        } else {
            engine::UserDefault::getInstance().deleteValueForKey(kLevelKey);
        }
        // Over many starts, each start shows the pick of its own second, and every candidate turns up.
        std::set<std::string> seen;
        // The seconds are fixed, so the 200 picks are the same in every run and the check below
        // cannot fail by chance.
        for (long second = kFirstSecond; second < kFirstSecond + kSeconds; ++second) {
            const std::string tip = tipAt(static_cast<double>(second));
            ASSERT_EQ(tip, expectedAt(second, c.candidates)) << "level " << c.level << " at " << second;
            seen.insert(tip);
        }
        // The loop has already shown that no foreign tip appears; the equal sets add that no
        // candidate was left out.
        EXPECT_EQ(seen, std::set<std::string>(c.candidates.begin(), c.candidates.end())) << "level " << c.level;
    }
}

TEST_F(LoadingTipsTest, AKeepAboveEveryRowOrNoTableLeavesTheTipEmpty)
{
    // The highest limit in the table is 9, so level 10 lies in no row.
    engine::UserDefault::getInstance().setIntegerForKey(kLevelKey, 10);
    EXPECT_EQ(tipAt(1'700'000'000), "");
    // A tip is shown in between, so the empty text expected next has to come from a label that was
    // cleared, not from one that stayed empty.
    engine::UserDefault::getInstance().setIntegerForKey(kLevelKey, 1);
    EXPECT_NE(tipAt(1'700'000'000), "");
    RVConfigAnalyzer::clean();
    EXPECT_EQ(tipAt(1'700'000'000), "") << "no table, no tip";
}

TEST_F(LoadingTipsTest, AConnectionErrorShowsTheHelpLineAndAPanelWhoseYesLetsTheGameLeave)
{
    // The layout file has to exist before the message below opens the panel.
    writeConfirmLayout();
    scene->addChild(loading.get());
    ASSERT_NE(loading->getHelpHintLabel(), nullptr);
    EXPECT_FALSE(loading->getHelpHintLabel()->isVisible());
    EXPECT_EQ(loading->getHelpHintLabel()->getString(), "Trouble connecting?");

    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_show_loadings_fqa");
    EXPECT_TRUE(loading->getHelpHintLabel()->isVisible());
    // The cast gives null both for no popup and for a popup of another type, so the assertion
    // covers the two cases.
    auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "Ask the help desk?");
    auto* yesTitle = dynamic_cast<RVLabel*>(named(panel, "m_btnText"));
    ASSERT_NE(yesTitle, nullptr);
    EXPECT_EQ(yesTitle->getString(), "Ask");
    EXPECT_EQ(panel->getCloseCallback(), nullptr) << "closing the panel does nothing more";

    // Checked before the click, so that the true value afterwards can only come from dealClickOk.
    ASSERT_FALSE(WorldData::shared()->isLeavingApp);
    panel->dealClickOk();
    EXPECT_TRUE(WorldData::shared()->isLeavingApp) << "the next return to the foreground is expected";
    EXPECT_EQ(loading->getParent(), scene) << "the scene stays as it was";
}

} // namespace
