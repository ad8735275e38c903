// The illustrated guides: pages that play one after another with their counter and titles, taps that count only once
// the hint shows, the shrink after the last page, entries the table lacks, and the help book's arrows and tabs.
#include "../PopupFixture.h"

#include "view/popup/guide/PopupGuideAllWindow.h"
#include "view/popup/guide/PopupGuideWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"

#include "engine/text/LabelTTF.h"

#include <string>

namespace testing_popup {
namespace {

// Opens the guides as real popups over a small table, strings and layouts, moves time on with
// run(), sends taps, then reads page numbers, labels and opacities back. SetUp writes the data
// before loadTables(); row() looks an entry up, and showGuide() builds a guide from it and puts it
// among the popups. A guide answers a tap only after its page has played and the hint has come up,
// so tests run kPageAndHint between page turns. The help book tests reuse this data and reach the
// guide through arrows and tabs.
class GuideWindowsTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The first piece of pic names the layout and each later piece a timeline, so row 2 has
        // three pages, but only two titles. Row 5 has a layout and no page, row 6 an empty piece
        // between two bars, and id 4 is absent.
        writeTable("guildPic", R"(<Group name="guildPic">
  <row id="2" pic="PopupGuide_test|a|b|c" name="n1|n2" des="d1|d2|d3"/>
  <row id="3" pic="PopupGuide_test|a" name="n1" des="d1"/>
  <row id="5" pic="PopupGuide_test" name="n1" des="d1"/>
  <row id="6" pic="PopupGuide_test|a||c" name="n1|n2" des="d1|d2|d3"/>
</Group>)");
        writeFile("regional/language_en.ini", "n1=First\nn2=Second\nd1=One\nd2=Two\nd3=Three\n");
        // Each timeline lasts 0.5 s, so the 1.2 s of kPageAndHint leave 0.7 s for the hint to fade
        // in; a longer timeline needs a longer wait.
        writeLayout("PopupGuide_test", R"(<layout><node name="m_mainNode" at="50% 50%" size="0 0">
  <RVLabel name="m_title" at="0 200"/><RVLabel name="m_desc" at="0 -200"/>
</node>
<timeline name="a" length="0.5"><track node="m_title" property="x" keys="0:0 0.5:10"/></timeline>
<timeline name="b" length="0.5"><track node="m_title" property="x" keys="0:10 0.5:0"/></timeline>
<timeline name="c" length="0.5"><track node="m_title" property="x" keys="0:0 0.5:5"/></timeline>
</layout>)");
        // The arrows stand 270 points either side of the centre, just where right() and left()
        // tap, so these positions must change together.
        writeLayout("GuideAllWindow", R"(<layout><node name="m_mainNode" at="50% 50%" size="0 0">
  <layer name="m_touchNode" at="0 0" anchor="0.5" size="600 700"/>
  <button name="m_tab1" at="-160 330" anchor="0.5" size="140 50" on="onTab1Click"/>
  <button name="m_tab2" at="0 330" anchor="0.5" size="140 50" on="onTab2Click"/>
  <button name="m_tab3" at="160 330" anchor="0.5" size="140 50" on="onTab3Click"/>
  <node name="m_winNode" at="0 0" size="0 0"/>
  <sprite name="m_rightArrow" image="Font/atlas.png" at="270 0" anchor="0.5" size="40 60"/>
  <sprite name="m_leftArrow" image="Font/atlas.png" at="-270 0" anchor="0.5" size="40 60"/>
</node></layout>)");
        loadTables();
    }

    engine::Dictionary* row(const char* id)
    {
        engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("guildPic");
        return table ? RVUsualMeths::dynamciCaseDictNull(table->objectForKey(id)) : nullptr;
    }

    PopupGuideWindow* showGuide(const char* id)
    {
        PopupGuideWindow* guide = PopupGuideWindow::create(row(id), true);
        EXPECT_NE(guide, nullptr);
        popups().addPopupView(guide, false, true, nullptr);
        return guide;
    }

    // Searches depth-first below node, which is not tested itself. An empty result means either no
    // such label or one without text, so it cannot prove that a label is missing.
    static std::string text(engine::Node* node, std::string_view name)
    {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) {
                if (auto* label = dynamic_cast<RVLabel*>(child)) {
                    return label->getString();
                }
            }
            if (std::string found = text(child, name); !found.empty()) {
                return found;
            }
        }
        return "";
    }

    /// A page plays, then its hint fades in.
    static constexpr float kPageAndHint = 1.2F;
};

TEST_F(GuideWindowsTest, PagesPlayInTurnAndTapsCountOnlyOnceTheHintShows)
{
    PopupGuideWindow* guide = showGuide("2");
    ASSERT_NE(guide->getPageCounter(), nullptr);
    EXPECT_EQ(guide->getPageCounter()->getString(), "( 1 / 3 )");
    EXPECT_EQ(text(guide, "m_title"), "First");
    tap(centre());
    EXPECT_EQ(guide->getCurrentPage(), 1) << "a tap while the page plays is ignored";

    run(kPageAndHint);
    EXPECT_EQ(guide->getPageCounter()->getString(), "");
    EXPECT_EQ(guide->getContinueHint()->getOpacity(), 255);
    // The first tap moves page 1 to 2 and hides the hint at once; the second comes with no time
    // passed and is ignored, so the page is 2, not 3.
    tap(centre());
    tap(centre());
    EXPECT_EQ(guide->getCurrentPage(), 2) << "the second tap meets a hidden hint";
    EXPECT_EQ(guide->getPageCounter()->getString(), "( 2 / 3 )");
    EXPECT_EQ(text(guide, "m_desc"), "Two");

    run(kPageAndHint);
    tap(centre());
    EXPECT_EQ(text(guide, "m_title"), "First") << "a short title list gives its first title";
    EXPECT_EQ(text(guide, "m_desc"), "Three");
    run(kPageAndHint);
    tap(centre());
    EXPECT_TRUE(popups().hasPopView());
    run(0.3F);
    EXPECT_FALSE(popups().hasPopView()) << "after the last page the guide shrinks away";
}

TEST_F(GuideWindowsTest, AOnePageGuideShowsNoCounterAndClosesOnTheFirstTap)
{
    PopupGuideWindow* guide = showGuide("3");
    EXPECT_EQ(guide->getPageCounter()->getString(), "");
    run(kPageAndHint);
    tap(centre());
    run(0.3F);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(GuideWindowsTest, AnEmptyPieceOfThePictureListIsAPageOfItsOwn)
{
    PopupGuideWindow* guide = showGuide("6");
    // Splitting gives PopupGuide_test, a, an empty piece and c: four pieces, the layout name
    // included. The counter's total is 4 - 1 = 3.
    EXPECT_EQ(guide->getPageListSize(), 4U);
    ASSERT_NE(guide->getPageCounter(), nullptr);
    EXPECT_EQ(guide->getPageCounter()->getString(), "( 1 / 3 )");
}

TEST_F(GuideWindowsTest, AMissingRowOrAPictureWithoutPagesMakesNoGuide)
{
    EXPECT_EQ(PopupGuideWindow::create(nullptr, true), nullptr);
    EXPECT_EQ(PopupGuideWindow::create(row("5"), true), nullptr);
}

class GuideBookTest : public GuideWindowsTest {
protected:
    engine::Vec2 right() const { return centre() + engine::Vec2(270, 0); }
    engine::Vec2 left() const { return centre() + engine::Vec2(-270, 0); }
    // Looks at node itself, then at its children depth-first. Opacity is never negative, so -1
    // marks an arrow that was not found, and an expected 0 holds only for an arrow that exists.
    static int opacity(engine::Node* node, std::string_view arrow)
    {
        if (node->getName() == arrow) {
            return node->getOpacity();
        }
        for (engine::Node* child : node->getChildren()) {
            if (int found = opacity(child, arrow); found >= 0) {
                return found;
            }
        }
        return -1;
    }
};

TEST_F(GuideBookTest, TheArrowsShowWhereAPageLeadsAndStepTheGuide)
{
    PopupGuideAllWindow* book = PopupGuideAllWindow::create();
    popups().addPopupView(book, false, true, nullptr);
    ASSERT_NE(book->getCurrentGuide(), nullptr);
    tap(right());
    EXPECT_EQ(book->getCurrentGuide()->getCurrentPage(), 1) << "an arrow fading in does not answer";

    run(kPageAndHint);
    EXPECT_EQ(opacity(book, "m_rightArrow"), 255);
    EXPECT_EQ(opacity(book, "m_leftArrow"), 0);
    tap(right());
    EXPECT_EQ(book->getCurrentGuide()->getCurrentPage(), 2);
    // The step hides the arrow at once, though page 2 has a page after it; it returns when that
    // page has played.
    EXPECT_EQ(opacity(book, "m_rightArrow"), 0);

    run(kPageAndHint);
    EXPECT_EQ(opacity(book, "m_rightArrow"), 255);
    EXPECT_EQ(opacity(book, "m_leftArrow"), 255);
    tap(left());
    EXPECT_EQ(book->getCurrentGuide()->getCurrentPage(), 1);
    tap(centre());
    EXPECT_TRUE(popups().hasPopView()) << "a touch inside the frame does nothing";
    // This point lies outside the frame, and the book is gone without any run(), unlike a guide
    // after its last page, which needs time to shrink.
    tap(engine::Vec2(5, 5));
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(GuideBookTest, AOnePageEntryShowsNoArrowAndAMissingEntryNoGuide)
{
    PopupGuideAllWindow* book = PopupGuideAllWindow::create();
    popups().addPopupView(book, false, true, nullptr);
    book->onTab2Click();
    run(kPageAndHint);
    EXPECT_EQ(opacity(book, "m_rightArrow"), 0);
    EXPECT_EQ(opacity(book, "m_leftArrow"), 0);

    // This tab's entry yields no guide, so getCurrentGuide() can be null after a tab change while
    // the book itself stays open.
    book->onTab3Click();
    EXPECT_EQ(book->getCurrentGuide(), nullptr);
    run(kPageAndHint);
    EXPECT_TRUE(popups().hasPopView());
}

} // namespace
} // namespace testing_popup
