// The how-to-play guide: rows from the table with their estimated heights, stripes after each heading, the mark
// below the list, the unrolling, closing below the list and a missing table; and the help page's web view area.
#include "../RequestFixture.h"

#include "view/popup/setting/HelpView.h"
#include "view/popup/setting/HowToPlayWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <string>

namespace {

using testing_popup::RequestTest;

class HowToPlayWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    /// A guide of the given levels; paragraphs read the text of key "9301002", the second one with a picture.
    static engine::Dictionary* guide(const std::vector<std::string>& levels, const std::string& picture = "")
    {
        engine::Dictionary* group = engine::Dictionary::create();
        for (size_t i = 0; i < levels.size(); ++i) {
            engine::Dictionary* row = engine::Dictionary::create();
            row->setObject(engine::String::create(levels[i]), "level");
            row->setObject(engine::String::create(levels[i] == "1" ? "9301001" : "9301002"), "content");
            row->setObject(engine::String::create(i == 2 ? picture : ""), "image");
            group->setObject(row, std::to_string(HowToPlayWindow::kFirstId + static_cast<int>(i)));
        }
        return group;
    }
    static float estimate(const std::string& key)
    {
        const std::string text = RegionalController::shared()->getLangForKey(key);
        return static_cast<float>(std::ceil(static_cast<double>(text.size()) / 38.3) * 28.5);
    }
};

constexpr const char* kGuide = R"(<Group name="howtoPlay">
  <row id="9300" level="1" content="9301001" image=""/>
  <row id="9301" level="2" content="9301002" image="howto_city"/>
  <row id="9302" level="2" content="9301003" image=""/>
  <row id="9303" level="1" content="9301004" image=""/>
  <row id="9304" level="7" content="9301005" image=""/>
</Group>)";

TEST_F(HowToPlayWindowTest, GuideRowsComeFromTheTableWithEstimatedHeights)
{
    loadTable(kGuide);
    auto* window = HowToPlayWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.1f);
    EXPECT_EQ(window->getRowCount(), 5);
    engine::TableView* table = window->getTable();
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(table, 0).height, 90);
    // The table asked for every height as it filled; later askings are the cached whole numbers. Row 9301 has a
    // picture, row 9302 none.
    engine::Sprite* picture = RVReloadRes::create_sprite("howto_city.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(table, 1).height,
                    std::floor(estimate("9301002") + picture->getContentSize().height + 90));
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(table, 2).height, std::floor(estimate("9301003") + 40));

    // Unrolling: after the seventh step the parchment reaches the screen's height less 140.
    const float winHeight = engine::Director::getInstance().getWinSize().height;
    EXPECT_FLOAT_EQ(window->getBackground()->getContentSize().height, 240);
    run(0.5f + 0.1f * 7 + 0.05f);
    EXPECT_FLOAT_EQ(window->getBackground()->getContentSize().height, winHeight - 140);
    EXPECT_FLOAT_EQ(window->getList()->getPositionY(), -120);
    EXPECT_FLOAT_EQ(window->getBottom()->getPositionY(), 280 - winHeight);

    // Touches above the strip keep it; one that ends below 140 closes it.
    tap(engine::Vec2(320, 140));
    run(0.3f);
    EXPECT_TRUE(window->getParent() != nullptr);
    tap(engine::Vec2(320, 139.9f));
    run(0.5f);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(HowToPlayWindowTest, ParagraphsAfterAHeadingAreStripedFromTheSecond)
{
    engine::Dictionary* group = guide({"1", "2", "2", "2", "x", ""}, "howto_city");
    HowToPlayCell* first = HowToPlayCell::create(1, group);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getContextNode()->isVisible());
    EXPECT_FALSE(first->getTitleNode()->isVisible());
    EXPECT_FALSE(first->getStripe()->isVisible());
    first->setCellData(2);
    EXPECT_TRUE(first->getStripe()->isVisible());
    // The picture sits under the text, and the stripe holds both.
    engine::Node* picture = first->getContextNode()->getChildByTag(HowToPlayCell::kPictureTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(first->getContextText()->getPositionY(), picture->getContentSize().height + 55);
    first->setCellData(3);
    EXPECT_FALSE(first->getStripe()->isVisible());
    EXPECT_EQ(first->getContextNode()->getChildByTag(HowToPlayCell::kPictureTag), nullptr);
    EXPECT_FLOAT_EQ(first->getContextText()->getPositionY(), 20);
    // Rows of other levels leave the cell as it was.
    const std::string shown = first->getContextText()->getString();
    first->setCellData(4);
    first->setCellData(5);
    EXPECT_EQ(first->getContextText()->getString(), shown);
    EXPECT_TRUE(first->getContextNode()->isVisible());

    first->setCellData(0);
    EXPECT_TRUE(first->getTitleNode()->isVisible());
    EXPECT_FALSE(first->getContextNode()->isVisible());
    EXPECT_EQ(first->getTitleText()->getString(), RegionalController::shared()->getLangForKey("9301001"));
}

TEST_F(HowToPlayWindowTest, MarkBelowTheListHidesOnTheLastRowAndUnknownLevelsAreFlat)
{
    loadTable(kGuide);
    auto* window = HowToPlayWindow::create();
    popups().addPopupView(window, false, true, nullptr);
    run(0.1f);
    engine::TableView* table = window->getTable();
    window->tableCellAtIndex(table, static_cast<unsigned>(window->getRowCount() - 1));
    EXPECT_FALSE(window->getBottom()->isVisible());
    window->tableCellAtIndex(table, 0);
    EXPECT_TRUE(window->getBottom()->isVisible());
    EXPECT_EQ(window->tableCellAtIndex(table, static_cast<unsigned>(window->getRowCount())), nullptr);
    // Another level, or a row past the table's, has no height but still takes its place in the cache.
    for (unsigned i = 0; i < 7; ++i) {
        window->tableCellSizeForIndex(table, i);
    }
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(table, 4).height, 0);
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(table, 6).height, 0);
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(table, 3).height, 90);
}

TEST_F(HowToPlayWindowTest, MissingTableIsAnEmptyGuideThatStillCloses)
{
    RVConfigAnalyzer::clean();
    auto* window = HowToPlayWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.1f);
    EXPECT_EQ(window->getRowCount(), 0);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 0U);
    tap(engine::Vec2(320, 60));
    run(0.5f);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(HowToPlayWindowTest, HelpAreaGrowsWithTheBackgroundInWholePoints)
{
    EXPECT_EQ(HelpView::growthOf(400.6f, 520.4f), 120);
    EXPECT_EQ(HelpView::growthOf(677, 777), 100);
    EXPECT_EQ(HelpView::growthOf(777, 677), -100);
    // A background 100 points shorter than the window's: the list area grows by those 100 points.
    const float frame = BasePopWindow::getWindowBgH();
    writeLayout(HelpView::kLayout, fmt::format(R"(<layout>
  <panel name="m_buildBG" style="parchmentDark" at="0 top-75" anchor="0 1" size="640 {}"/>
  <node name="m_infoList" at="10 top-85" anchor="0 1" size="620.7 {}"/></layout>)",
                                               frame - 100, frame - 120));
    auto* help = HelpView::create();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->getWebView(), nullptr);
    EXPECT_EQ(help->getWebView()->getParent(), help->getInfoList());
    EXPECT_EQ(help->getInfoList()->getContentSize(), engine::Size(620, frame - 20));
    EXPECT_EQ(help->getWebView()->getContentSize(), engine::Size(620, frame - 20));
}

} // namespace
