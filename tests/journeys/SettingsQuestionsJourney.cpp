// Questions to the game masters as a game master reaches them on the sandbox: the settings grid's question entry,
// a question typed into the form and sent, the hint that it went, and the list tab that shows the steward's answer
// once it has come, with the badge of unseen answers cleared.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "view/popup/setting/MissionReWindow.h"
#include "view/popup/setting/SettingPopUpWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "sandbox/Server.h"
#include "sandbox/rules/Support.h"

#include "DceGMMail.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace journey {
namespace {

class SettingsQuestionsJourney : public CityTapsJourney {
protected:
    static constexpr unsigned kQuestionsEntry = 25;

    SettingsQuestionsJourney() : CityTapsJourney("veteran", "Maud") {}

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

    /// Opens the settings grid from the HUD.
    void openSettings()
    {
        ASSERT_TRUE(player().tap("m_MenuMore"));
        ASSERT_TRUE(player().waitFor("SettingsCell", kWindowSeconds));
        player().wait(0.5);
    }

    /// Taps the grid's questions entry, scrolling the grid up to it first.
    void tapQuestionsEntry()
    {
        SettingsCell* entry = nullptr;
        for (SettingsCell* cell : allOf<SettingsCell>(player().find("SettingPopUpWindow"))) {
            if (cell->entry() == kQuestionsEntry) {
                entry = cell;
            }
        }
        ASSERT_NE(entry, nullptr) << "a game master's grid holds the questions entry";
        engine::Node* icon = below(entry, "m_iconBG");
        ASSERT_NE(icon, nullptr);
        constexpr float kListFoot = 160;
        for (int drags = 0; drags < 4 && middleOf(*icon).y < kListFoot; ++drags) {
            player().drag({320, 300}, {320, 700});
            player().wait(1);
        }
        player().tapAt(middleOf(*icon));
        ASSERT_TRUE(player().waitFor("MissionReWindow/m_sendBtn", kWindowSeconds));
    }

    MissionReWindow* window() { return dynamic_cast<MissionReWindow*>(player().find("MissionReWindow")); }

    /// The fly-up tips on show, as "title | text".
    static std::vector<std::string> tips()
    {
        std::vector<std::string> shown;
        engine::Node* hints = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHint);
        for (engine::Node* hint : hints ? hints->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* tip = dynamic_cast<CommonFlyingHint*>(hint)) {
                shown.push_back(tip->getTitleText()->getString() + " | " + tip->getContentText()->getString());
            }
        }
        return shown;
    }
};

TEST_F(SettingsQuestionsJourney, AGameMastersQuestionGoesToTheStewardAndItsAnswerShowsInTheList)
{
    enterCity();
    // The own flag is never 1 in play: the test makes the lord a game master.
    WorldData::shared()->playerInfo.gmFlag = 1;
    openSettings();
    tapQuestionsEntry();
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(
        player().runUntil([this] { return server().count<DceGMMail>(GMMailOp::ListDialogs) == 1; }, kReplySeconds))
        << "the page asks for the dialogs as it opens";
    EXPECT_FALSE(window()->getSendButton()->isEnabled());

    ASSERT_TRUE(player().tap("MissionReWindow/m_titleEnterNode"));
    player().type("abc");
    ASSERT_TRUE(player().tap("MissionReWindow/m_desEnterNode"));
    player().type("x");
    player().wait(0.5);
    EXPECT_TRUE(window()->getSendButton()->isEnabled());
    shot("questions-form");
    // A tap beside the fields puts the keyboard away: one for each field that held it.
    for (int taps = 0;
         taps < 2 && (window()->getTitleField()->get_is_editing() || window()->getDescriptionField()->get_is_editing());
         ++taps) {
        ASSERT_TRUE(player().tap("MissionReWindow/m_desLabel"));
        player().wait(0.5);
    }
    ASSERT_FALSE(window()->getTitleField()->get_is_editing() || window()->getDescriptionField()->get_is_editing());
    ASSERT_TRUE(player().tap("MissionReWindow/m_sendBtn"));
    ASSERT_TRUE(player().runUntil([this] { return server().count<DceGMMail>(GMMailOp::Send) == 1; }, kReplySeconds));
    const std::optional<DceGMMail> question = server().last<DceGMMail>(GMMailOp::Send);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title(), "abc");
    EXPECT_EQ(question->content(), "x");
    EXPECT_FALSE(question->has_id());
    const std::string sentTip = langText("111209") + " | " + langText("111210");
    ASSERT_TRUE(player().runUntil(
        [&] {
            const std::vector<std::string> shown = tips();
            return std::find(shown.begin(), shown.end(), sentTip) != shown.end();
        },
        kReplySeconds));
    shot("questions-sent");
    EXPECT_EQ(window()->getTitleField()->getText(), "");
    EXPECT_FALSE(window()->getSendButton()->isEnabled()) << "an emptied form sends nothing";

    // Before the steward has answered, the list shows the question waiting.
    ASSERT_TRUE(player().runUntil([] { return tips().empty(); }, kReplySeconds));
    std::string why;
    ASSERT_TRUE(player().tap("MissionReWindow/m_unionBtn", &why)) << why;
    ASSERT_TRUE(player().waitFor("MissionReviewCell", kReplySeconds));
    std::vector<MissionReviewCell*> cells = allOf<MissionReviewCell>(window());
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_EQ(cells[0]->getTitleLabel()->getString(), "abc");
    EXPECT_EQ(cells[0]->getAnswerTitleLabel()->getString(), langText("111212"));

    // The answer comes a while later: the page opened again counts it in the badge, and the list shows it.
    player().wait(static_cast<double>(sandbox::support::kAnswerDelaySeconds) + 5);
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().runUntil([this] { return window() == nullptr; }, kWindowSeconds));
    tapQuestionsEntry();
    ASSERT_TRUE(player().waitFor("MissionReWindow/m_newNode", kReplySeconds)) << "the badge of the unseen answer";
    EXPECT_EQ(window()->getNewCount()->getString(), "1");
    const size_t asked = server().count<DceGMMail>(GMMailOp::ListDialogs);
    ASSERT_TRUE(player().tap("MissionReWindow/m_unionBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceGMMail>(GMMailOp::ListDialogs) == asked + 1; },
                                  kReplySeconds));
    ASSERT_TRUE(player().runUntil(
        [&] {
            cells = allOf<MissionReviewCell>(window());
            return cells.size() == 1 && cells[0]->getAnswerTitleLabel()->getString() == langText("111211");
        },
        kReplySeconds));
    EXPECT_EQ(cells[0]->getAnswerLabel()->getString(),
              "Thank you for writing. A steward of the realm has looked into your question and set things right; "
              "send word again if anything is still amiss.")
        << "the steward's answer";
    EXPECT_TRUE(cells[0]->getNewNode()->isVisible()) << "the answer arrived unseen";
    EXPECT_FALSE(window()->getNewNode()->isVisible()) << "the list shown, the badge goes";
    shot("questions-answered");
}

} // namespace
} // namespace journey
