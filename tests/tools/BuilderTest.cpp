// The repository's own content builds without a problem, and a second build redraws nothing.
#include "ContentFixture.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"

namespace {

using content_test::ContentTest;

// A suite of its own for the test that builds the real content; the temporary output folder and
// its removal come from the base class.
class RepositoryContent : public ContentTest {};

TEST_F(RepositoryContent, BuildsCleanlyAndOnlyOnce)
{
    // The fixture's build() reads the temporary source folder, so this test calls the builder
    // directly and keeps its own problem lists. The fixture's problems member stays empty here.
    content::Problems first;
    const content::BuildSummary built = content::build(content_test::repositoryContent(), out(), first);
    for (const content::Problem& problem : first.list()) {
        // Each problem becomes a failure of its own and the test goes on, so one run lists
        // everything that is wrong with the content.
        ADD_FAILURE() << problem.text();
    }
    EXPECT_GT(built.sheetsBuilt, 0U);
    // The exact count makes the test fail when a font is added or removed. The list of names below
    // has to be kept in step with it by hand.
    EXPECT_EQ(built.fontsBuilt, 11U) << "the eleven bitmap fonts the game names";
    EXPECT_EQ(built.world, "drawn");
    for (const char* font : {"RV_B", "RV_B_Border", "RV_B_Regular", "RV_PVE_Fnt", "RV_BOSS_Fnt", "viplevel",
                             "huodongNumbers", "AdviseBMFont", "bagNumber", "goldExchangePer", "zhandouli"}) {
        EXPECT_TRUE(exists(std::string("Font/") + font + ".fnt")) << font;
    }
    // The sheets the scenes load by name, the common set first; each reads as a sheet with its texture beside it.
    for (const char* sheet : {"Zpv_Common/Zpv_Common_1", "Zpv_Common/Zpv_Common_9", "Zpv_Common/Zpv_Common_207",
                              "Zpv_Common/Zpv_Common_png", "Zpv_General/Zpv_General_100", "War/Battle_soldier",
                              "War/Battle_soldier_1", "Welcoming/Welcoming_1", "Zpv_Imperial/Zpv_Imperial_1",
                              "Zpv_Imperial/Zpv_Imperial_32", "SJDT/SJ_DT_5", "General/General_1"}) {
        // A sheet is named without an extension: War/Battle_soldier stands for
        // War/Battle_soldier.plist and the texture War/Battle_soldier.png.
        engine::Dictionary* list =
            engine::plist::readDictionaryFile((out() / (std::string(sheet) + ".plist")).string());
        ASSERT_NE(list, nullptr) << sheet;
        EXPECT_NE(list->objectAs<engine::Dictionary>("frames"), nullptr) << sheet;
        EXPECT_TRUE(exists(std::string(sheet) + ".png")) << sheet;
    }
    EXPECT_TRUE(exists("map.tmx"));

    content::Problems second;
    // The output folder must be left as the first build made it, since that is what the second
    // build finds and keeps.
    const content::BuildSummary again = content::build(content_test::repositoryContent(), out(), second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(again.sheetsBuilt, 0U);
    // The two counts can be equal because the first build began with an empty output folder and
    // had to draw every sheet.
    EXPECT_EQ(again.sheetsKept, built.sheetsBuilt);
    EXPECT_EQ(again.fontsBuilt, 0U);
    EXPECT_EQ(again.world, "kept");
}

TEST_F(ContentTest, RedrawsOnlyTheSheetWhoseDrawingChanged)
{
    write(
        "art/a/box.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="${c}"/></svg>)");
    write("art/a/art.xml", R"(<art><sheet name="A/A_1"><picture name="a.png" svg="box.svg" c="#f00"/></sheet>
<sheet name="A/A_2"><picture name="b.png" svg="other.svg"/></sheet></art>)");
    write("art/a/other.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
    EXPECT_EQ(build().sheetsBuilt, 2U);
    // The drawing grows from 8 to 9 pixels while the manifest stays the same. Only A_2 uses it, so
    // that sheet is drawn again and A_1 is kept.
    write("art/a/other.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"><rect width="9" height="9"/></svg>)");
    const content::BuildSummary summary = build();
    EXPECT_EQ(summary.sheetsBuilt, 1U);
    EXPECT_EQ(summary.sheetsKept, 1U);
    // A sheet whose output went missing is drawn again.
    std::filesystem::remove(out() / "A/A_1.png");
    // Only the texture was removed and no source changed, so a sheet's output has to be checked as
    // well as its sources. The other sheet is still complete and is not counted.
    EXPECT_EQ(build().sheetsBuilt, 1U);
}

TEST_F(ContentTest, ParticleFilesAreCopiedAndTheirDrawingsBecomePictures)
{
    write("particles/Snow.plist", "<plist/>");
    write("particles/flake.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4"/></svg>)");
    // An unfinished tag, which cannot be drawn. It must cost only its own picture: the copied
    // plist and the other drawing are still expected.
    write("particles/broken.svg", "<svg");
    build();
    EXPECT_TRUE(exists("particle/Snow.plist"));
    EXPECT_TRUE(exists("particle/flake.png"));
    EXPECT_FALSE(exists("particle/flake.svg"));
    EXPECT_FALSE(exists("particle/broken.png"));
    // This has to be an assertion, because front() on an empty list in the next line would be
    // undefined.
    ASSERT_EQ(problems.list().size(), 1U);
    EXPECT_NE(problems.list().front().text().find("broken.svg"), std::string::npos);
}

} // namespace
