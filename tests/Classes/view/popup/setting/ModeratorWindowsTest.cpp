// The moderator pages on their built layouts: the language names and flags, the contact page's flag and buttons,
// the two language grids and what a tapped flag stores and tells, and the longer introduction's stacked texts.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "view/popup/setting/IntroPopUpWindow.h"
#include "view/popup/setting/MODContactWindow.h"
#include "view/popup/setting/MODLanguageWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/support/GLFixture.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

// SetUp passes this index with true and TearDown passes it with false, so both calls must keep
// naming the same sheet.
constexpr int kCommonSheet = 1;
// setKeepLevel uses this number twice, as the record's itemId and as its key in WorldData's
// buildings. The two have to agree.
constexpr int kMainBuilding = 400000000;
// Added to the design height of 852 it gives a view of 1136 points. The introduction test derives
// its expected sizes from it, such as a frame of 662 + 284 = 946.
constexpr int kTallExtra = 284;

// The tests work on process-wide singletons (UserDefault, WorldData, the frame cache), so what one
// test stores can be read by the next. The stored language key matters most here: a new contact
// page picks its flag from it, which is why the fixture deletes it on both sides of each test.
class ModeratorWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the language table, the sheet
        // and the stored key are handled while the base's own setup is in place.
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
        // A language left over from an earlier run would break the expectation that an empty store
        // shows the English flag.
        engine::UserDefault::getInstance().deleteValueForKey(moderator::kLanguageKey);
    }

    void TearDown() override
    {
        engine::UserDefault::getInstance().deleteValueForKey(moderator::kLanguageKey);
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
        RequestTest::TearDown();
        // The director has let go of the view by now.
        m_tallScreen.reset();
    }

    /// A screen `kTallExtra` points taller than the design screen, for the pages that take the extra height.
    void useTallScreen()
    {
        // The director receives only a raw pointer below, so the fixture's member has to own the
        // view. A local view would be gone as soon as this helper returned.
        m_tallScreen = std::make_unique<engine::test::OffscreenView>(640, 852 + kTallExtra);
        // A fatal assertion leaves only this helper, not the test that called it. The calling test
        // would go on with the screen it had before.
        ASSERT_TRUE(m_tallScreen->isReady());
        engine::Director::getInstance().setOpenGLView(m_tallScreen.get());
        ASSERT_FLOAT_EQ(moderator::extraScreenHeight(), kTallExtra);
    }

    template <class Window>
    Window* openPage(Window* window)
    {
        // A function that returns a value cannot use the fatal ASSERT macros, so a null window is
        // recorded as a failure and still passed on.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    std::vector<std::string> tips()
    {
        // Collects the hints that are children of the hint level at this moment, in child order.
        // Nothing is removed, so a hint from an earlier step is still listed while it remains on
        // the level.
        std::vector<std::string> shown;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                shown.push_back(hint->getContentText()->getString());
            }
        }
        return shown;
    }

    /// The one flag the holder shows.
    static engine::Sprite* flagIn(engine::Node* holder)
    {
        EXPECT_EQ(holder->getChildrenCount(), 1U);
        // The expectation above only records a wrong count and execution goes on, so the count is
        // tested again before front() is used. The result is null for an empty or crowded holder,
        // and also for a child that is no sprite.
        return holder->getChildrenCount() == 1 ? dynamic_cast<engine::Sprite*>(holder->getChildren().front()) : nullptr;
    }

    static bool shows(engine::Sprite* flag, const std::string& frame)
    {
        // A null flag counts as not shown, so a failed flagIn turns into a failed expectation here
        // instead of a crash.
        return flag && flag->isFrameDisplayed(RVReloadRes::get_sf(frame));
    }

    static engine::Array* languages(const std::vector<std::string>& codes)
    {
        // Builds the shape the grid reads: an array of dictionaries with the code under "lang".
        // {"pt", "fr"} gives two entries in that order, and repeated codes are kept, which the
        // test with forty equal entries relies on.
        engine::Array* list = engine::Array::create();
        for (const std::string& code : codes) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setObject(engine::String::create(code), "lang");
            list->addObject(entry);
        }
        return list;
    }

    static engine::Dictionary* answerWith(engine::Ref* list)
    {
        engine::Dictionary* answer = engine::Dictionary::create();
        // With a null list the key "langlist" is absent altogether. The parameter is a plain Ref
        // so that a test can also put something other than an array under the key.
        if (list) {
            answer->setObject(list, "langlist");
        }
        return answer;
    }

    static void setKeepLevel(int keep)
    {
        BuildDataInfoFun main;
        main.itemId = kMainBuilding;
        main.level = keep;
        // The assignment replaces the record already under this key, so a test can call the helper
        // with 9 and then with 10 to raise the keep.
        WorldData::shared()->buildings[kMainBuilding] = main;
    }

    /// A tap on the cell's flag that ends `drift` points to the right of where it began.
    static void tapFlag(MODLangViewCell* cell, float drift)
    {
        engine::Node* area = cell->tapArea();
        const engine::Size size = area->getContentSize();
        // The touch starts at the centre of the flag's area in world space. Both touches go
        // straight to the cell's handlers and not through the dispatcher, so no other node can
        // claim them. A drift of 30 still counts as a tap, and one of 31 does not.
        const engine::Vec2 at = area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::Touch down(1, at);
        ASSERT_TRUE(cell->onTouchBegan(&down, nullptr));
        engine::Touch up(1, engine::Vec2(at.x + drift, at.y));
        cell->onTouchEnded(&up, nullptr);
    }

    // Null unless a test calls useTallScreen. It owns the view that the director uses, so it may
    // be reset only after the base's TearDown.
    std::unique_ptr<engine::test::OffscreenView> m_tallScreen;
};

TEST_F(ModeratorWindowsTest, NamesAndFlagsFollowTheCodeExactly)
{
    // Type 0 asks for the flag picture and type 1 for the language's name; type 2 gives an empty
    // text. Codes are compared with their case, so "en" gives "GbUs.png" but "EN" gives nothing.
    // Different codes may share a picture, as "ms" and "id" do.
    const struct {
        const char* code;
        int type;
        const char* expected;
    } cases[] = {
        {"en", 0, "GbUs.png"},
        {"en", 1, "English"},
        {"ms", 0, "ID.png"},
        {"id", 0, "ID.png"},
        {"zh-Hans", 0, "CN.png"},
        {"zh_CN", 1, "简体中文"},
        {"pt", 0, "BrPr.png"},
        {"ru", 1, "Pусский"},
        {"zh_TW", 0, "TW.png"},
        {"en", 2, ""},
        {"EN", 0, ""},
        {"EN", 1, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getStringByType(c.code, c.type), c.expected) << c.code << " " << c.type;
    }
    // A traditional-Chinese speaker registered in China sees the flag of China while its own flag is switched off.
    WorldData* world = WorldData::shared();
    // Both conditions are needed for the other flag. CN with the switch off gives "CN.png", CN
    // with the switch on gives "TW.png", and FR with the switch off gives "TW.png" again. The
    // language's name is still the traditional one while the flag is replaced.
    world->playerInfo.regCountry = "CN";
    world->isFlagChoiceOn = false;
    EXPECT_EQ(getStringByType("zh_TW", 0), "CN.png");
    EXPECT_EQ(getStringByType("zh-Hant", 1), "繁體中文");
    world->isFlagChoiceOn = true;
    EXPECT_EQ(getStringByType("zh_TW", 0), "TW.png");
    world->isFlagChoiceOn = false;
    world->playerInfo.regCountry = "FR";
    EXPECT_EQ(getStringByType("zh_TW", 0), "TW.png");
}

TEST_F(ModeratorWindowsTest, TheContactPageShowsTheStoredLanguageAndFollowsAChoice)
{
    auto* window = openPage(MODContactWindow::create());
    engine::Sprite* first = flagIn(window->flagHolder());
    EXPECT_TRUE(shows(first, "GbUs.png")) << "nothing stored reads as English";
    EXPECT_EQ(first->getTag(), MODContactWindow::kFlagTag);
    EXPECT_FLOAT_EQ(first->getScale(), 0.88F);

    // The open page has to react to the notice by itself. flagIn accepts exactly one child, so the
    // next check also proves that the old flag was taken out and not covered by the new one.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(moderator::kFlagChanged,
                                                                                         engine::String::create("pt"));
    EXPECT_TRUE(shows(flagIn(window->flagHolder()), "BrPr.png"));
    // An unknown code shows the blank picture, narrow and so at the narrow scale.
    window->changeFlagIcon(engine::String::create("xx"));
    engine::Sprite* blank = flagIn(window->flagHolder());
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(shows(blank, "BrPr.png")) << "the flag chosen before has gone";
    EXPECT_FLOAT_EQ(blank->getScale(), 0.88F);

    // The key is written before the second page is created, and no notice is posted, so the flag
    // can only come from the store.
    engine::UserDefault::getInstance().setStringForKey(moderator::kLanguageKey, "ms");
    auto* again = MODContactWindow::create();
    EXPECT_TRUE(shows(flagIn(again->flagHolder()), "ID.png"));

    // A flag wider than 111 points shrinks more.
    for (const auto& [width, scale] : {std::pair{112, 0.6776F}, std::pair{111, 0.88F}}) {
        // The new texture starts with one reference and RefPtr takes a second. The release gives
        // up the first, which leaves the RefPtr as the owner here.
        engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
        texture->release();
        texture->initWithImage(
            engine::Image(width, 60, std::vector<uint8_t>(static_cast<size_t>(width) * 60 * 4, 255)));
        // Puts the made picture into the cache under the name that "pt" resolves to, so the page
        // draws a flag of known width. At 112 points the scale is 0.88 x 0.77 = 0.6776, and at 111
        // it stays 0.88.
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, static_cast<float>(width), 60)), "BrPr.png");
        again->changeFlagIcon(engine::String::create("pt"));
        engine::Sprite* flag = flagIn(again->flagHolder());
        ASSERT_TRUE(shows(flag, "BrPr.png")) << width;
        EXPECT_FLOAT_EQ(flag->getScale(), scale) << width;
    }
}

TEST_F(ModeratorWindowsTest, TheIntroductionOpensFromKeepLevelTen)
{
    auto* window = openPage(MODContactWindow::create());
    setKeepLevel(9);
    // The contact page is itself a counted popup, so the refusal is measured against this count
    // and not against zero.
    const int before = popups().getCurrViewCount();
    window->onClickIntroHandler();
    EXPECT_EQ(popups().getCurrViewCount(), before);
    // Comparing the whole list shows that the refusal at level 9 gave exactly one hint. At level
    // 10 the same call opens the introduction.
    EXPECT_EQ(tips(), std::vector<std::string>{langText("132034")});
    setKeepLevel(10);
    window->onClickIntroHandler();
    EXPECT_NE(dynamic_cast<IntroPopUpWindow*>(popups().getCurrentPopupView()), nullptr);
}

TEST_F(ModeratorWindowsTest, TheLanguageButtonOpensTheGridOnlyWithAList)
{
    auto* window = openPage(MODContactWindow::create());
    const int before = popups().getCurrViewCount();
    window->onClickLanBtn();
    EXPECT_EQ(popups().getCurrViewCount(), before) << "no list has come";

    window->getMODLangFromSeverBack(answerWith(engine::Array::create()));
    window->onClickLanBtn();
    EXPECT_EQ(popups().getCurrViewCount(), before) << "an empty list";

    window->getMODLangFromSeverBack(answerWith(languages({"en", "fr", "de", "pt", "ar"})));
    ASSERT_NE(window->languageList(), nullptr);
    window->onClickLanBtn();
    auto* grid = dynamic_cast<MODLanguageWindow2*>(popups().getCurrentPopupView());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->cellHolder()->getChildrenCount(), 5U);
    // Cells run four to a row, 153 points apart and 150 down. Index 3 stands at 3 x 153 = 459 in
    // the first row, and index 4 begins the second row at (0, -150).
    EXPECT_EQ(grid->cellHolder()->getChildren().at(4)->getPosition(), engine::Vec2(0, -150));
    EXPECT_EQ(grid->cellHolder()->getChildren().at(3)->getPosition(), engine::Vec2(459, 0));
    EXPECT_FLOAT_EQ(grid->cellHolder()->getPositionY(), grid->container()->getContentSize().height - 150);

    // Five cells need two rows, or 300 points. That fits the frame, so the content is as large as
    // the frame and there is nothing to scroll.
    EXPECT_EQ(grid->scrollView()->getContentSize(), grid->container()->getContentSize());

    // A list taller than the frame scrolls, its first row at the top.
    auto* tall = MODLanguageWindow2::create(languages(std::vector<std::string>(40, "fr")));
    const float frame = tall->container()->getContentSize().height;
    EXPECT_FLOAT_EQ(tall->scrollView()->getContentSize().height, 1500);
    EXPECT_FLOAT_EQ(tall->cellHolder()->getPositionY(), 1500 - 150);
    EXPECT_FLOAT_EQ(tall->scrollView()->getContentOffset().y, frame - 1500);

    // An answer whose list is not an array leaves none.
    window->getMODLangFromSeverBack(answerWith(engine::String::create("en")));
    EXPECT_EQ(window->languageList(), nullptr);
    window->getMODLangFromSeverBack(nullptr);
    EXPECT_EQ(window->languageList(), nullptr);
}

TEST_F(ModeratorWindowsTest, ATappedFlagStoresItsLanguageClosesTheGridAndTellsTheContactPage)
{
    auto* contact = openPage(MODContactWindow::create());
    // Entries that are no dictionary, or have no "lang", give cells without a code.
    engine::Array* list = languages({"pt", "fr"});
    // These two become cells 2 and 3. They keep their places in the grid, with an empty code, and
    // are not skipped.
    list->addObject(engine::String::create("de"));
    list->addObject(engine::Dictionary::create());
    auto* grid = openPage(MODLanguageWindow2::create(list));
    run(0.1f);
    std::vector<MODLangViewCell*> cells;
    for (engine::Node* child : grid->cellHolder()->getChildren()) {
        cells.push_back(dynamic_cast<MODLangViewCell*>(child));
    }
    ASSERT_EQ(cells.size(), 4U);
    EXPECT_EQ(cells[2]->code(), "");
    EXPECT_EQ(cells[3]->code(), "");
    EXPECT_TRUE(shows(flagIn(cells[0]->flagHolder()), "BrPr.png"));

    // Through the touch dispatcher, over the grid's scroll view.
    engine::Node* area = cells[1]->tapArea();
    tap(area->convertToWorldSpace(engine::Vec2(area->getContentSize().width / 2, area->getContentSize().height / 2)));
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(moderator::kLanguageKey), "fr");
    // The contact page being current again shows that the grid closed itself after the tap.
    EXPECT_EQ(popups().getCurrentPopupView(), contact);
    grid = openPage(MODLanguageWindow2::create(list));
    run(0.1f);
    // The pointers gathered before belong to the grid that has closed, so the list is refilled
    // from the new one.
    cells.clear();
    for (engine::Node* child : grid->cellHolder()->getChildren()) {
        cells.push_back(dynamic_cast<MODLangViewCell*>(child));
    }
    // Without this the "fr" stored by the first tap would still be there, and the drag below could
    // not be shown to store nothing.
    engine::UserDefault::getInstance().deleteValueForKey(moderator::kLanguageKey);

    tapFlag(cells[0], 31);
    EXPECT_FALSE(engine::UserDefault::getInstance().hasKey(moderator::kLanguageKey)) << "a drag is no tap";
    EXPECT_EQ(popups().getCurrentPopupView(), grid);

    tapFlag(cells[0], 30);
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(moderator::kLanguageKey), "pt");
    EXPECT_EQ(popups().getCurrentPopupView(), contact);
    // The contact page was built with an empty store and has stayed open, so its flag can have
    // changed only through the notice that the tap posts.
    EXPECT_TRUE(shows(flagIn(contact->flagHolder()), "BrPr.png"));

    // Chosen while the contact page is away, the language shows when the page is next built.
    popups().removeAllPopupView();
    // The cell has no grid around it and no contact page is listening. The stored key is the only
    // way the choice can reach the page built next.
    MODLangViewCell::create("fr")->dealTouchEvent();
    EXPECT_TRUE(shows(flagIn(MODContactWindow::create()->flagHolder()), "FR.png"));
}

TEST_F(ModeratorWindowsTest, TheOfferedLanguagesGridGrowsFromItsThirdRow)
{
    auto& switches = WorldData::shared()->languageSwitches;
    const struct {
        int offered;
        bool grows;
        float frame;
        float top;
    } cases[] = {{3, false, 0, 0}, {8, false, 0, 0}, {9, true, 482, 259}, {13, true, 632, 409}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < switches.size(); ++i) {
            // A switch of 0 offers the language and 1 withholds it, so this offers the first
            // `offered` languages.
            switches.at(i) = static_cast<int>(i) < c.offered ? 0 : 1;
        }
        auto* window = MODLanguageWindow::create();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->entries().size(), static_cast<size_t>(c.offered));
        EXPECT_EQ(window->listNode()->getChildrenCount(), static_cast<size_t>(c.offered));
        EXPECT_EQ(window->listNode()->getPosition(), engine::Vec2(-291, 82));
        if (c.grows) {
            EXPECT_FLOAT_EQ(window->listBackground()->getContentSize().height, c.frame) << c.offered;
            EXPECT_FLOAT_EQ(window->totalNode()->getPositionY(), c.top) << c.offered;
        } else {
            EXPECT_FLOAT_EQ(window->listBackground()->getContentSize().height, 332) << c.offered;
            EXPECT_FLOAT_EQ(window->totalNode()->getPositionY(), 0) << c.offered;
        }
    }
    // The cells get the languages' codes, in the order of the interface languages.
    for (size_t i = 0; i < switches.size(); ++i) {
        // Offers the languages at 0, 1 and 4, which gives "en", "zh_CN" and "fr". The cells close
        // up over the gaps: French is third and stands at 2 x 153 = 306.
        switches.at(i) = (i == 0 || i == 1 || i == 4) ? 0 : 1;
    }
    auto* window = MODLanguageWindow::create();
    EXPECT_EQ(window->entries(), (std::vector<std::string>{"en", "zh_CN", "fr"}));
    auto* french = dynamic_cast<MODLangViewCell*>(window->listNode()->getChildren().at(2));
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->getPosition(), engine::Vec2(306, 0));
    EXPECT_TRUE(shows(flagIn(french->flagHolder()), "FR.png"));
}

TEST_F(ModeratorWindowsTest, TheOfferedLanguagesCloseAtATouchOutsideTheirList)
{
    auto* window = MODLanguageWindow::create();
    popups().addPopupView(window, false, true, nullptr);
    run(0.1f);
    engine::Node* list = window->listBackground();
    const engine::Vec2 inside = list->convertToWorldSpace(engine::Vec2(10, 10));
    engine::Touch onList(1, inside);
    // The window must refuse a touch on its list. If it claimed it, the flag cells would not get
    // the touch.
    EXPECT_FALSE(window->onTouchBegan(&onList, nullptr)) << "left to the flags";
    EXPECT_EQ(popups().getCurrentPopupView(), window);
    // A negative y in the list's own space lies just under its lower edge, so this point is
    // outside by ten points whatever height the list has.
    const engine::Vec2 below = list->convertToWorldSpace(engine::Vec2(10, -10));
    engine::Touch outside(2, below);
    EXPECT_TRUE(window->onTouchBegan(&outside, nullptr));
    run(0.5f);
    EXPECT_FALSE(popups().hasPopView());

    // A chosen flag closes it too.
    auto* again = MODLanguageWindow::create();
    popups().addPopupView(again, false, true, nullptr);
    run(0.1f);
    auto* first = dynamic_cast<MODLangViewCell*>(again->listNode()->getChildren().front());
    ASSERT_NE(first, nullptr);
    first->dealTouchEvent();
    run(0.5f);
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(moderator::kLanguageKey), first->code());
}

TEST_F(ModeratorWindowsTest, TheIntroductionStacksItsNineTextsFromTheLast)
{
    // The tall view has to be in place before the page is created and opened, since the page's
    // layout is measured against the extra height.
    useTallScreen();
    auto* window = openPage(IntroPopUpWindow::create());
    engine::ScrollView* scroll = window->scrollView();
    ASSERT_NE(scroll, nullptr);
    std::vector<RVLabel*> labels;
    for (engine::Node* child : scroll->getContainer()->getChildren()) {
        // The container may hold other nodes too, so only the labels are gathered. They keep their
        // child order, which is the order they were made in.
        if (auto* label = dynamic_cast<RVLabel*>(child)) {
            labels.push_back(label);
        }
    }
    ASSERT_EQ(labels.size(), 9U);
    // Laid from the last key up: the first label made is the last text, at the foot.
    EXPECT_EQ(labels.front()->getString(), langText("132032"));
    EXPECT_EQ(labels.back()->getString(), langText("132004"));
    float y = 0;
    for (RVLabel* label : labels) {
        EXPECT_FLOAT_EQ(label->getPositionY(), y);
        // Each text takes its scaled height cut to whole points, plus a gap of 10. A text 50.6
        // high moves the next one up by 50 + 10 = 60. The last gap stays in the sum, so the
        // content ends 10 points above the top text's cut height.
        y += std::trunc(label->getContentSize().height * label->getOriginScaleY()) + 10;
    }
    EXPECT_EQ(scroll->getContentSize(), engine::Size(600, y));
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, window->container()->getContentSize().height - y);
    // The list runs backwards from key 132032, so index 5 is 132027 and index 1 is 132031. The
    // count does not hold to the end: index 8 is 132004.
    EXPECT_EQ(labels.at(5)->getColor(), (engine::Color3B{0, 109, 172})) << "132027";
    EXPECT_EQ(labels.at(1)->getColor(), (engine::Color3B{228, 138, 34})) << "132031";
    // The frame takes the extra screen height, and its foot moves down by as much.
    EXPECT_FLOAT_EQ(window->container()->getContentSize().height, 662 + kTallExtra);
    EXPECT_FLOAT_EQ(window->container()->getPositionY(), 96 - kTallExtra);
    EXPECT_FLOAT_EQ(window->bottomNode()->getPositionY(), 64 - kTallExtra);
}

} // namespace
} // namespace testing_popup
