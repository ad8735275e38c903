// The layouts and their theme: a style, picture or font that the build does not make is refused with its line.
#include "ContentFixture.h"

#include "engine/layout/LayoutTheme.h"

namespace {

using content_test::ContentTest;

// Every picture and font named here must exist in the sources that SetUp writes, or even the good
// layout would be refused. The style danger names no picture and takes those of primary. The four
// styles are counted in the first test.
constexpr const char* kTheme = R"(<theme>
  <style name="dialog" image="frame.png" insets="48"/>
  <style name="primary" image="button.png" highlightedImage="button_down.png"/>
  <style name="danger" extends="primary"/>
  <style name="figure" fntFile="Font/Figures.fnt"/>
</theme>
)";

// This drawing has no placeholders, so the pictures in SetUp need no further attributes.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

class Layouts : public ContentTest {
protected:
    void SetUp() override
    {
        // The base class comes first because it creates the folder that all the writes below go
        // into.
        ContentTest::SetUp();
        write("art/ui/box.svg", kSvg);
        write("art/ui/art.xml", R"(<art><sheet name="S/S_1">
  <picture name="frame.png" svg="box.svg"/><picture name="button.png" svg="box.svg"/>
  <picture name="button_down.png" svg="box.svg"/><picture name="icon.png" svg="box.svg"/>
</sheet></art>)");
        // The font is declared without an extension, while the theme refers to it as
        // Font/Figures.fnt.
        write("fonts/fonts.xml", R"(<fonts><font name="Font/Figures" sets="" chars="0123"/></fonts>)");
        // An empty file is enough, as the layout check only needs the name. It shows that pictures
        // from the images folder count as well as those packed into sheets.
        write("images/loading.png", "");
        write("layouts/theme.xml", kTheme);
    }
};

TEST_F(Layouts, CopiesSoundLayoutsAndTheirTheme)
{
    const std::string layout = R"(<layout>
  <panel name="m_touchNode" style="dialog">
    <sprite image="icon.png"/><sprite image="loading.png"/>
    <button style="danger" on="onOkClick"/>
    <bmlabel style="figure"/>
  </panel>
  <timeline name="Blink"><track node="m_touchNode" property="frame" keys="0:icon.png 0.5:frame.png"/></timeline>
</layout>
)";
    write("layouts/Sample.xml", layout);
    const content::BuildSummary summary = build();
    ASSERT_TRUE(problems.empty()) << problemText();
    // The theme lies in the same folder but is not counted as a layout.
    EXPECT_EQ(summary.layouts, 1U);
    EXPECT_EQ(summary.styles, 4U);
    // The text must arrive unchanged, with its spaces and line breaks.
    EXPECT_EQ(built("layouts/Sample.xml"), layout);
    EXPECT_EQ(built("layouts/theme.xml"), kTheme);
}

TEST_F(Layouts, RefusesUnknownStylesPicturesAndFonts)
{
    const struct {
        const char* what;
        std::string file;
        std::string text;
        std::string expected;
    } cases[] = {
        {"an unknown style", "layouts/A.xml", "<layout>\n  <panel style=\"dialog fancy\"/>\n</layout>",
         "A.xml:2: unknown style \"fancy\""},
        {"an unknown picture", "layouts/A.xml", "<layout>\n\n  <sprite image=\"nothing.png\"/>\n</layout>",
         "A.xml:3: unknown picture \"nothing.png\""},
        {"a picture of a button state", "layouts/A.xml", "<layout><button disabledImage=\"gone.png\"/></layout>",
         "A.xml:1: unknown picture \"gone.png\""},
        {"a frame key", "layouts/A.xml",
         "<layout><timeline name=\"T\">\n<track property=\"frame\" keys=\"0:icon.png "
         "1:lost.png\"/></timeline></layout>",
         "A.xml:2: unknown picture \"lost.png\""},
        {"an unknown font", "layouts/A.xml", "<layout><bmlabel fntFile=\"Font/None.fnt\"/></layout>",
         "A.xml:1: unknown bitmap font \"Font/None.fnt\""},
        {"a malformed layout", "layouts/A.xml", "<layout>\n<panel>\n</layout>", "A.xml:"},
        {"a theme picture", "layouts/theme.xml", "<theme>\n<style name=\"x\" image=\"gone.png\"/></theme>",
         "theme.xml:2: unknown picture \"gone.png\""},
        {"a style extending nothing", "layouts/theme.xml", "<theme>\n<style name=\"x\" extends=\"y\"/></theme>",
         "theme.xml:2: style \"x\" extends \"y\", which does not exist or loops"},
        {"a loop", "layouts/theme.xml",
         "<theme>\n<style name=\"x\" extends=\"y\"/>\n<style name=\"y\" extends=\"x\"/></theme>",
         "which does not exist or loops"},
    };
    for (const auto& c : cases) {
        // The good theme is restored first, as a theme case overwrites it with the next write.
        // Without this, a later case would also report the faults of an earlier theme.
        write("layouts/theme.xml", kTheme);
        write(c.file, c.text);
        build();
        EXPECT_TRUE(problems.mentions(c.expected)) << c.what << "\n" << problemText();
        // The faulty layout must not stay for the next case. The theme cases have no such file,
        // and remove() then does nothing.
        std::filesystem::remove(source() / "layouts/A.xml");
    }
}

TEST(ContentTheme, ReadsAsTheEngineReadsIt)
{
    const auto text = content::readFile(content_test::repositoryContent() / "layouts" / "theme.xml");
    ASSERT_TRUE(text);
    // The repository's theme goes through the engine's own parser here, so a theme that only the
    // builder accepts is noticed.
    engine::RefPtr<engine::LayoutTheme> theme(engine::LayoutTheme::createFromText(*text, "theme.xml"));
    ASSERT_TRUE(theme);
    for (const char* style : {"dialog", "primary", "secondary", "danger", "tab", "barTrack", "cell", "titleText"}) {
        EXPECT_TRUE(theme->hasStyle(style)) << style;
    }
}

} // namespace
