// The rolling text and the announcement bar: pass times, the side the text enters from, icons, and the count-down's
// moments, texts and end.
#include "../PopupFixture.h"

#include "view/popup/tips/FlyingRollText.h"
#include "view/popup/tips/FlyingSystemHint.h"

#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"

#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_popup {
namespace {

// Tests a rolling text on its own and the announcement bar that carries one in its container.
// SetUp fixes the world time at kNow and writes the two count-down texts, so a bar made for kNow
// plus some seconds has a known time left and known words. roll() and bar() add what they make to
// the scene, run() then moves time on, and rolling() reads the text the bar shows at that moment.
class FlyingRollTextTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        auto stepped = std::make_unique<engine::SteppedClock>();
        stepped->setFrameStep(0);
        // Taken before the move below, which leaves the unique_ptr empty and hands the clock over
        // to engine::Clock.
        clock = stepped.get();
        engine::Clock::set(std::move(stepped));
        writeFile("regional/language_en.ini",
                  "105324=Maintenance in {0} minutes.\n105325=Maintenance in {0} seconds.\n");
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("FlySystemUpdateHint", R"(<layout><node at="0 0" size="0 0">
  <node name="m_clickArea" size="420 56"/><node name="m_container" size="0 0"/></node></layout>)");
        WorldData::shared()->setsWorldsTime(kNow, 0);
    }

    void TearDown() override
    {
        // The controller is shared between tests, and one of them switches it to Arabic; without
        // this the next test would start with texts entering from the left.
        RegionalController::shared()->setLang("en");
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    FlyingRollText* roll(const std::string& text, int passes, const std::string& icon = "")
    {
        FlyingRollText* made = FlyingRollText::create(text, 320, 24, {255, 255, 255}, 60, passes, icon);
        scene->addChild(made);
        return made;
    }

    /// A bar whose target lies that many seconds ahead.
    FlyingSystemHint* bar(int secondsAhead, bool showNow, FlyHintType type, const std::string& text = "Notice")
    {
        // The target is given in milliseconds: 62 seconds ahead is 1,800,000,062 * 1000, a whole
        // number that a double holds exactly.
        FlyingSystemHint* made =
            FlyingSystemHint::create(static_cast<double>(kNow + secondsAhead) * 1000, showNow, text, type, "");
        scene->addChild(made);
        return made;
    }

    std::string rolling(FlyingSystemHint* shown)
    {
        // front() on an empty list is undefined, so the empty container is answered first. The
        // bracketed words make a failed comparison say what was found instead of a text.
        if (shown->getContainer()->getChildrenCount() == 0) {
            return "<none>";
        }
        auto* text = dynamic_cast<FlyingRollText*>(shown->getContainer()->getChildren().front());
        return text ? text->getLabel()->getString() : "<other>";
    }

    static constexpr int64_t kNow = 1'800'000'000;
    engine::SteppedClock* clock = nullptr;
};

TEST_F(FlyingRollTextTest, APassCrossesWindowAndTextAndTheLastPassRemovesIt)
{
    FlyingRollText* made = roll("Line one\nline two", 3);
    EXPECT_EQ(made->getLabel()->getString(), "Line oneline two");
    const float width = made->getTextSize().width;
    // One pass carries the text from the window's right edge until its own end has left on the
    // other side: the 320 point window plus the text, at 60 points a second. A text 100 points
    // wide would take 420 / 60 = 7 seconds.
    const float pass = (320 + width) / 60;
    EXPECT_FLOAT_EQ(made->getRollingTime(), 3 * pass);
    EXPECT_EQ(made->getStrip()->getPositionX(), 320);
    run(pass * 2.5F);
    EXPECT_EQ(made->getPassesDone(), 2);
    EXPECT_EQ(made->getParent(), scene);
    // Removal could free the text, so a reference is held to let getParent() be read after the
    // last pass. The runs total 3.5 passes, half a pass beyond the third.
    made->retain();
    run(pass);
    EXPECT_EQ(made->getParent(), nullptr);
    made->release();

    // Zero passes means rolling without end, and the rolling time is then reported as 0.
    EXPECT_EQ(roll("Without end", 0)->getRollingTime(), 0);
}

TEST_F(FlyingRollTextTest, AnIconTakesEightyPointsAndArabicEntersFromTheLeft)
{
    FlyingRollText* plain = roll("News", 1);
    FlyingRollText* withIcon = roll("News", 1, "icon_gold.png");
    EXPECT_EQ(withIcon->getLabel()->getPositionX(), FlyingRollText::kIconWidth);
    // The icon counts as part of the text's width, so the distance of a pass grows by the same
    // eighty points.
    EXPECT_FLOAT_EQ(withIcon->getTextSize().width, plain->getTextSize().width + FlyingRollText::kIconWidth);

    RegionalController::shared()->setLang("ar");
    FlyingRollText* arabic = roll("News", 1);
    // The strip starts a full text width left of the window, just out of sight, where other
    // languages start at the right edge.
    EXPECT_FLOAT_EQ(arabic->getStrip()->getPositionX(), -arabic->getTextSize().width);
}

TEST_F(FlyingRollTextTest, ACountdownAnnouncesAtItsMomentsWithMinutesOrSecondsAndLeavesAtItsTarget)
{
    FlyingSystemHint* countdown = bar(62, true, kFlyHintCountdown);
    EXPECT_EQ(countdown->getSecondsLeft(), 62);
    EXPECT_EQ(countdown->getScaleY(), 0);
    run(1.3F);
    EXPECT_EQ(rolling(countdown), "Maintenance in 1 minutes.") << "62 seconds are one whole minute";
    ASSERT_EQ(countdown->getContainer()->getChildrenCount(), 1U);
    // Held so that the text rolled at 60 seconds cannot take its place in memory.
    const engine::RefPtr<engine::Node> firstText(countdown->getContainer()->getChildren().front());
    run(1);
    // After 2.3 seconds the count already reads 60 while the first text still stands; the new one
    // is found after the next second.
    EXPECT_EQ(countdown->getSecondsLeft(), 60);
    EXPECT_EQ(countdown->getContainer()->getChildren().front(), firstText.get()) << "61 seconds is no moment";
    run(1);
    ASSERT_EQ(countdown->getContainer()->getChildrenCount(), 1U);
    EXPECT_NE(countdown->getContainer()->getChildren().front(), firstText.get()) << "announced again at 60 seconds";
    EXPECT_EQ(firstText->getParent(), nullptr);
    EXPECT_EQ(rolling(countdown), "Maintenance in 1 minutes.");

    run(30);
    // Called directly, so the check does not depend on an announcement falling at this second.
    // Below a minute the text with seconds takes over from the one with minutes.
    countdown->rollText();
    EXPECT_EQ(rolling(countdown), "Maintenance in 31 seconds.") << "30 seconds left show as 31";
    countdown->retain();
    run(31);
    EXPECT_EQ(countdown->getParent(), nullptr);
    countdown->release();
}

TEST_F(FlyingRollTextTest, ANoticeShowsItsTextTwiceAndANewBarRemovesTheOld)
{
    FlyingSystemHint* first = bar(600, true, kFlyHintNotice, "Hello");
    EXPECT_EQ(first->getText(), "Hello          Hello");
    EXPECT_FLOAT_EQ(first->getRollTime(), first->getRollingTime() + 0.6F);
    first->retain();
    // Even a bar that is not to show at once displaces the one before it.
    bar(600, false, kFlyHintNotice);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
}

} // namespace
} // namespace testing_popup
