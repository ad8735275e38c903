// The HUD's extras on a HUD whose members are set by hand: the chat ticker's cut, the march list, the badges, the
// power count-up and the nodes the tutorial asks for.
#include "../popup/PopupFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVConfigAnalyzer.h"
#include "controller/chat/ChatController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

/// Adds a configuration table, one `<Group name="...">` of rows, to the loaded ones.
void loadTable(const std::string& xml)
{
    // The parser works inside the buffer it is given and writes string ends into it, so the
    // constant text is copied first. The document's nodes point into that copy, so the copy has to
    // live until the table has been read.
    std::vector<char> text(xml.begin(), xml.end());
    // The parser finds the end of its input by a zero byte, which a copy made from the string's
    // begin and end does not carry.
    text.push_back('\0');
    rapidxml::xml_document<char> document;
    document.parse<0>(text.data());
    // A fatal check inside a helper leaves only the helper. A table that does not load is
    // reported, but the calling test runs on without its rows.
    ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
}

// Fixture for a HUD made directly, without its layout: a test creates just the labels and nodes
// that the method it calls works on. A test that calls a further HUD method has to set that
// method's nodes first.
class HudExtrasTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // March times read the device clock: a stepped one keeps them from crossing a second mid-test.
        engine::Clock::set(std::make_unique<engine::SteppedClock>());
        // Written before the language is chosen and loaded, since loading reads this file. The
        // expected texts below are built from these entries: "[Kingdom]" from 100100, "Marches:5/"
        // from 200037 and "2 more" from 220148.
        writeFile("regional/language_en.ini",
                  "100100=Kingdom\n110002=Alliance\n100106=No messages yet\n200037=Marches\n220148=more\n"
                  "200310=Collapse\n");
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        WorldData::shared()->isMainUiCreated = true;
        hud = std::make_unique<UIMainScence>();
        // Set by hand, as the HUD itself is never added to a scene in these tests.
        hud->m_entered = true;
    }

    void TearDown() override
    {
        // The HUD goes first, while the world data and chat lines it was working with still stand.
        // The chat controller is shared between tests, so its two lists are emptied by hand, or
        // the next ticker test would not start from an empty chat.
        hud.reset();
        ChatController::getInstance()->countryLines.clear();
        ChatController::getInstance()->allianceLines.clear();
        WorldData::clearData();
        // Takes the stepped clock out again, so that it does not stay in force for tests that
        // follow in the same process.
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    /// The ticker's three labels in a strip whose right end is at x = -70, as the HUD's layout has it.
    void makeTicker(float nameX)
    {
        // The loop runs over the addresses of the HUD's members, so each new label is stored in
        // the HUD itself. With the anchor at the left edge a label's x is where its text begins,
        // and x plus width is where it ends.
        for (SafeObject<RVLabelTTF>* label : {&hud->m_chatTypeText, &hud->m_chatName, &hud->m_messageText}) {
            *label = RVLabelTTF::create("", 20);
            (*label)->setAnchorPoint({0, 0.5F});
        }
        // Name and message start at the same x. A message that has a sender is moved behind the
        // name by the update, while the no-message text keeps this place.
        hud->m_chatName->setPositionX(nameX);
        hud->m_messageText->setPositionX(nameX);
    }

    // Appends to the kingdom's lines, so the line added last is the one the ticker should show. An
    // empty tag stands for a sender without an alliance.
    void addKingdomLine(const std::string& nickname, const std::string& tag, const std::string& text)
    {
        engine::RefPtr<ChatStructure> line;
        line = ChatStructure::create();
        // The counted pointer holds a reference of its own, so the one left from creation is given
        // up here. After the push the list keeps the line alive when this function ends.
        line->release();
        line->chatInfo.mutable_user()->set_nickname(nickname);
        line->chatInfo.mutable_alliancedata()->set_abbrname(tag);
        line->chatInfo.set_content(text);
        ChatController::getInstance()->countryLines.push_back(line);
    }

    // Right only while the message label is anchored at its left edge, as makeTicker sets it.
    float rightEdge() const { return hud->m_messageText->getPositionX() + hud->m_messageText->getContentSize().width; }

    // World time in seconds. It is below 2,147,483,647, so the casts to int in the march test keep
    // the value.
    static constexpr int64_t kNow = 1'800'000'000;
    std::unique_ptr<UIMainScence> hud;
};

TEST_F(HudExtrasTest, TheTickerShowsTheLatestKingdomLineAndCutsALongOneBeforeTheStripsEnd)
{
    makeTicker(-560);
    // Channel 0 with no lines yet: the text of key 100106 is shown, with the kingdom's name as the
    // channel.
    hud->updatePlayerChatData(0);
    EXPECT_EQ(hud->m_messageText->getString(), "No messages yet");
    EXPECT_EQ(hud->m_chatTypeText->getString(), "[Kingdom]");

    addKingdomLine("Marta", "RVN", "Hello");
    hud->updatePlayerChatData(0);
    EXPECT_EQ(hud->m_chatTypeText->getString(), "[Kingdom]");
    // The tag stands in round brackets before the name. The later line with an empty tag gives
    // "Marta: ", so the brackets go together with the tag.
    EXPECT_EQ(hud->m_chatName->getString(), "(RVN) Marta: ");
    EXPECT_EQ(hud->m_messageText->getString(), "Hello");
    // The message begins 4 points after the end of the name, so its start depends on the measured
    // width of the sender's name.
    EXPECT_FLOAT_EQ(hud->m_messageText->getPositionX(),
                    hud->m_chatName->getPositionX() + hud->m_chatName->getContentSize().width + 4);

    addKingdomLine("Marta", "", std::string(300, 'w'));
    hud->updatePlayerChatData(0);
    EXPECT_EQ(hud->m_chatName->getString(), "Marta: ");
    // Kept for comparison with the far longer line below.
    const std::string cut = hud->m_messageText->getString();
    EXPECT_TRUE(cut.ends_with("...")) << cut;
    EXPECT_LT(cut.size(), 300U);
    // The limit of -80 holds for the kept letters alone. The dots come after them and may reach
    // beyond it, so they are taken off before measuring. The next update sets the label's text
    // anew.
    hud->m_messageText->setString(cut.substr(0, cut.size() - 3));
    EXPECT_LT(rightEdge(), -80) << "cut back until it ends left of -80";

    // A line far longer than any strip is cut alike, and without laying out each of its lengths.
    addKingdomLine("Marta", "", std::string(20000, 'w'));
    // Timed with the system's steady clock, because the engine's clock is a stepped one here. Ten
    // seconds is a wide bound: it is meant to catch work that grows with each dropped letter, not
    // to measure speed.
    const auto start = std::chrono::steady_clock::now();
    hud->updatePlayerChatData(0);
    // Sender and letter are the same as before, so the same number of letters fits, whether the
    // line had 300 or 20000 of them.
    EXPECT_EQ(hud->m_messageText->getString(), cut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Channel 2 without an alliance does not keep the kingdom's last line on show: both labels
    // fall back to what an empty chat gives.
    hud->updatePlayerChatData(2);
    EXPECT_EQ(hud->m_messageText->getString(), "No messages yet") << "no alliance: the no-message state";
    EXPECT_EQ(hud->m_chatTypeText->getString(), "[Kingdom]");
}

TEST_F(HudExtrasTest, TheNoMessageTextStandsWholeWhereAMessageWouldBeCut)
{
    const std::string welcome = "Welcome, my lord! Tap here to talk with your kingdom.";
    // Replaces the table written in the set-up, so the language has to be loaded again before the
    // HUD can find the longer text.
    writeFile("regional/language_en.ini", "100100=Kingdom\n100106=" + welcome + "\n");
    RegionalController::shared()->loadLanguageINI();
    makeTicker(-468);
    hud->updatePlayerChatData(0);
    EXPECT_EQ(hud->m_messageText->getString(), welcome);
    // There is no sender to stand behind, so the text begins where makeTicker put the label.
    EXPECT_FLOAT_EQ(hud->m_messageText->getPositionX(), -468);
    // Guards the premise of the test: with a narrower font the text would fit, and its being whole
    // would prove nothing.
    ASSERT_GE(rightEdge(), -70) << "the text reaches past the strip, where a message would be cut";
}

TEST_F(HudExtrasTest, ASenderWhoseNameAloneFillsTheStripEndsTheCutAtAnEmptyMessage)
{
    // From -200 to the limit at -80 there are only 120 points, which forty wide letters overrun.
    // No length of the message can fit, so the cut has to stop at zero letters and leave just the
    // dots.
    makeTicker(-200);
    addKingdomLine(std::string(40, 'N'), "", "Anyone there?");
    hud->updatePlayerChatData(0);
    EXPECT_EQ(hud->m_messageText->getString(), "...");
}

TEST_F(HudExtrasTest, TheMarchListCountsMarchesStillUnderWayAndPlacesTheExpandRow)
{
    hud->m_marchCntTTF = RVLabel::create("");
    hud->m_lbExpansion = RVLabel::create("");
    hud->m_expansionNode = engine::Node::create();
    hud->m_sprExpansion = engine::Node::create();
    hud->m_sprPack = engine::Node::create();
    // The hidden pack node is the collapsed state that dealCDExpande switches over.
    hud->m_sprPack->setVisible(false);
    hud->m_queueCell = engine::Node::create();

    // Read from the world clock, so that the end times below are set against the time the march
    // list goes by.
    const int now = static_cast<int>(WorldNewManager::getTime());
    auto& queues = WorldData::shared()->queues;
    // Five marches with 100 seconds left. The two entries after them are to be left out, one for
    // its time and one for its type, so the count is 5 of 7 entries.
    for (int qid = 1; qid <= 5; ++qid) {
        queues[qid].qid = qid;
        queues[qid].type = 8;
        queues[qid].updateTime = now + 100;
    }
    queues[6].qid = 6;
    queues[6].type = 8;
    queues[6].updateTime = now; // less than a second ahead
    queues[7].qid = 7;
    queues[7].type = 1; // a building queue
    queues[7].updateTime = now + 100;

    hud->createCropViewUI();
    // Only the count is checked; what follows the slash is left open.
    EXPECT_TRUE(hud->m_marchCntTTF->getString().starts_with("Marches:5/"));
    EXPECT_TRUE(hud->m_expansionNode->isVisible());
    // Three marches show while the list is collapsed, which leaves 5 - 3 = 2 for the row's text.
    EXPECT_EQ(hud->m_lbExpansion->getString(), "2 more");
    EXPECT_EQ(hud->m_expansionNode->getPosition(), engine::Vec2(0, -79));

    // Switches the list from collapsed to expanded. The row then stands 118 points lower, at -197
    // instead of -79, making room for the two marches that opened.
    hud->dealCDExpande(nullptr);
    EXPECT_TRUE(hud->m_sprPack->isVisible());
    EXPECT_EQ(hud->m_lbExpansion->getString(), "Collapse");
    EXPECT_EQ(hud->m_expansionNode->getPosition(), engine::Vec2(0, -197));

    // Leaves marches 1 to 3. The list is still expanded at this point, so the row has to go by the
    // count and not by the state it was left in.
    queues.erase(4);
    queues.erase(5);
    hud->createCropViewUI();
    EXPECT_FALSE(hud->m_expansionNode->isVisible()) << "three marches need no expand row";
}

TEST_F(HudExtrasTest, BadgesHideAtZeroAndAnEmptyCommanderMapHidesTheSkillLight)
{
    hud->m_mailBtnTimes = RVLabel::create("");
    hud->m_mailBGFlag2 = engine::Sprite::create();
    // A reference into the world data, so each change below is what the next refresh reads.
    MailsCountSub& mail = WorldData::shared()->mailCounts;
    // The counts are still at zero here, which must hide both the number and its background.
    hud->refreshMailCount(nullptr);
    EXPECT_FALSE(hud->m_mailBtnTimes->isVisible());
    EXPECT_FALSE(hud->m_mailBGFlag2->isVisible());
    mail.unreadPersonalPage = 2;
    mail.unreadReportPage = 3;
    mail.unreadSystemPage = 1;
    hud->refreshMailCount(nullptr);
    EXPECT_TRUE(hud->m_mailBtnTimes->isVisible());
    // The badge is the sum over the three pages, 2 + 3 + 1 = 6.
    EXPECT_EQ(hud->m_mailBtnTimes->getString(), "6");
    mail.unreadPersonalPage = INT32_MIN; // as a peer may send it: no overflow, no badge
    // The sum is now -2147483648 + 3 + 1 = -2147483644, and a total below zero hides the badge
    // just as zero does.
    hud->refreshMailCount(nullptr);
    EXPECT_FALSE(hud->m_mailBGFlag2->isVisible());
    mail.unreadPersonalPage = 2;

    // A commander with talent points to spend lights the portrait; without a commander the light goes.
    loadTable(R"(<Group name="player_level"><r id="100105" level="5" strategy_point="4"/></Group>)");
    // Level 5 picks the row loaded above. Its 4 points are all free, as the commander made next
    // has spent none.
    WorldData::shared()->playerInfo.level = 5;
    WorldData::shared()->generals["c1"].uuid = "c1";
    hud->m_rotatelight = engine::Sprite::create();
    // Put out first, so that finding it lit below proves that the event handler lit it.
    hud->m_rotatelight->setVisible(false);
    hud->generalSkillChangeEvent(nullptr);
    EXPECT_TRUE(hud->m_rotatelight->isVisible()) << "four points to spend";
    // With the map empty there is no first commander to read, so the handler has to check for that
    // and put the light out.
    WorldData::shared()->generals.clear();
    hud->generalSkillChangeEvent(nullptr);
    EXPECT_FALSE(hud->m_rotatelight->isVisible()) << "no commander shows no free points";
    // The tables are shared by the whole process, so the row is dropped as soon as it has served.
    RVConfigAnalyzer::clean();

    hud->m_helpNode = engine::Node::create();
    hud->m_helpNumNode = engine::Node::create();
    hud->m_helpNum = RVLabel::create("");
    hud->m_helpNumTxt = RVLabel::create("");
    // No alliance id is set yet, so the number and the entry both go.
    hud->refreshHelpInfo(nullptr);
    EXPECT_FALSE(hud->m_helpNumNode->isVisible()) << "outside an alliance";
    EXPECT_FALSE(hud->m_helpNode->isVisible());

    // In an alliance the count shows while there is help to give; the entry itself stays hidden in every case.
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.setAllianceId("41");
    player.alliance.helpCount = 2;
    player.alliance.militaryNum = 1;
    // Shown before the call, so that the check after it proves the refresh hides the entry.
    hud->m_helpNode->setVisible(true);
    hud->refreshHelpInfo(nullptr);
    EXPECT_FALSE(hud->m_helpNode->isVisible());
    EXPECT_TRUE(hud->m_helpNumNode->isVisible());
    // Both labels carry the sum of the two counts, 2 + 1 = 3.
    EXPECT_EQ(hud->m_helpNum->getString(), "3");
    EXPECT_EQ(hud->m_helpNumTxt->getString(), "3");
    player.alliance.helpCount = 0;
    player.alliance.militaryNum = 0;
    hud->refreshHelpInfo(nullptr);
    EXPECT_FALSE(hud->m_helpNumNode->isVisible()) << "nothing to help with";

    // The event's own counts decide here: the player's two help counts are both 0 at this point,
    // so the 1 can only come from "member".
    auto* counts = engine::Dictionary::create();
    counts->setObject(engine::String::create("1"), "member");
    hud->m_helpNode->setVisible(true);
    hud->updateAlianceNotification(counts);
    EXPECT_FALSE(hud->m_helpNode->isVisible());
    EXPECT_TRUE(hud->m_helpNumNode->isVisible()) << "the alliance's own counts show it too";
    EXPECT_EQ(hud->m_helpNumTxt->getString(), "1");
    // Leaving the alliance outweighs the counts: the same dictionary that showed the number a
    // moment ago now hides it.
    player.setAllianceId("");
    hud->updateAlianceNotification(counts);
    EXPECT_FALSE(hud->m_helpNumNode->isVisible());
    EXPECT_FALSE(hud->m_helpNode->isVisible());
}

TEST_F(HudExtrasTest, ThePowerCountUpPulsesByTheChangeAndEndsOnTheCurrentTotal)
{
    hud->m_power = RVLabelBMFont::create("0");
    hud->m_LvBG = engine::Node::create();
    scene->addChild(hud->m_LvBG);
    WorldData* world = WorldData::shared();
    world->playerInfo.totalPower = 100;
    world->lastShownPower = 100;
    hud->controllerPowerAnimation();
    EXPECT_FALSE(hud->m_powerAnimating) << "no change, no count-up";

    world->playerInfo.totalPower = 200;
    hud->controllerPowerAnimation();
    EXPECT_TRUE(hud->m_powerAnimating);
    // The step is a whole number: 100 / 18 is 5.55, cut to 5. The pulses alone may therefore miss
    // the total, and the end handler has to write it.
    EXPECT_EQ(hud->m_powerStep, 5) << "100 over 2 x 9 pulses";
    // Called by hand for a single pulse, 100 + 5 = 105.
    hud->startPowerAnimation(0);
    EXPECT_EQ(hud->m_power->getString(), "105");
    // Jumps to the total from whatever the pulses had reached, here from 105 to 200.
    hud->startPowerAnimationEnd(nullptr);
    EXPECT_FALSE(hud->m_powerAnimating);
    EXPECT_EQ(hud->m_power->getString(), "200");
    // The second end handler is the one after which the last shown power is checked. Once that
    // equals the total, the next call finds no change to count.
    hud->startPowerAnimationEnd2(nullptr);
    EXPECT_DOUBLE_EQ(world->lastShownPower, 200);

    world->playerInfo.totalPower = 1234567.9;
    hud->startPowerAnimationEnd(nullptr);
    // The fraction is cut off, not rounded: 1234567.9 does not become 1234568.
    EXPECT_EQ(hud->m_power->getString(), "1234567") << "plain decimal, no digit groups";

    world->playerInfo.totalPower = -5;
    hud->startPowerAnimationEnd2(nullptr);
    EXPECT_EQ(hud->m_power->getString(), "0") << "a negative total shows as 0";

    // Totals far beyond the counter's range, as a peer may send them.
    world->playerInfo.totalPower = -4.6e18;
    // Set again, so that the change to count is known: from 100 down to the huge negative total.
    world->lastShownPower = 100;
    hud->controllerPowerAnimation();
    // The change divided by 18 is far below zero, yet the step is held at 1.
    EXPECT_EQ(hud->m_powerStep, 1);
    world->playerInfo.totalPower = 1e300;
    hud->controllerPowerAnimation();
    // Turning a floating-point value into an integer that cannot hold it is undefined in C++, so
    // the value has to be limited before it is converted. The step stops at the 32-bit maximum,
    // the shown total at the 64-bit one.
    EXPECT_EQ(hud->m_powerStep, INT32_MAX);
    hud->startPowerAnimationEnd(nullptr);
    EXPECT_EQ(hud->m_power->getString(), "9223372036854775807");
}

TEST_F(HudExtrasTest, TheTutorialFindsHudNodesByKey)
{
    hud->m_questBG = engine::Node::create();
    hud->m_questBG2 = engine::Node::create();
    hud->m_queueCell = engine::Node::create();
    // The member is a holder, so its plain pointer is taken for the comparison. m_questBG2 answers
    // to two different keys below.
    EXPECT_EQ(hud->getUiNodeByKey("UI_target"), hud->m_questBG.getObject());
    EXPECT_EQ(hud->getUiNodeByKey("UI_achievement"), hud->m_questBG2.getObject());
    EXPECT_EQ(hud->getUiNodeByKey("UI_target2"), hud->m_questBG2.getObject());
    // The list's node exists but has no cells, so the lookup has to test for a first cell before
    // handing one out.
    EXPECT_EQ(hud->getUiNodeByKey("WB_speedup"), nullptr) << "an empty march list";
    EXPECT_EQ(hud->getUiNodeByKey("UI_3day"), nullptr);
    EXPECT_EQ(hud->getUiNodeByKey("no such key"), nullptr);
}

} // namespace
} // namespace testing_popup
