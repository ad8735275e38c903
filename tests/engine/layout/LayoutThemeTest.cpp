/*
 * Checks that layout XML parses into an element tree that knows its line numbers, and that a theme
 * merges tag styles, named styles and an element's own attributes into one list. The theme tests
 * build their elements by parsing short XML texts, so they pass through the document parser too. A
 * failure shows as a null or false result with a message: the parser writes it to an error string,
 * while a theme that cannot load sends it to the log, where a temporary sink collects it.
 */
#include "engine/layout/LayoutTheme.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

/// Collects the log lines of one test.
class LogCapture {
public:
    // The sink captures this, so the object must stay in place while it is installed. The
    // destructor puts the former sink back.
    LogCapture()
    {
        m_previous = setLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { setLogSink(m_previous); }
    std::vector<std::string> lines;

private:
    LogSink m_previous;
};

// Returns a copy of the root because the document is local to this function. Text that does not
// parse fails the test but still yields an empty element, so the caller runs on.
LayoutElement element(std::string_view xml)
{
    std::string error;
    auto document = LayoutDocument::parse(xml, "test.xml", error);
    EXPECT_TRUE(document) << error;
    return document ? document->root() : LayoutElement{};
}

// The first entry of that name wins. The marker for absence keeps a missing attribute apart from
// an empty one.
std::string attribute(const LayoutTheme::Attributes& attributes, std::string_view name)
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return "<none>";
}

} // namespace

TEST(LayoutDocument, CutOffAndMalformedTextNameTheLine)
{
    std::string error;
    EXPECT_FALSE(LayoutDocument::parse("<layout>\n  <node>\n    <sprite/>\n", "cut.xml", error));
    EXPECT_TRUE(error.starts_with("cut.xml:4:")) << error;
    EXPECT_FALSE(LayoutDocument::parse("<layout>\n<a></b>\n</layout>", "bad.xml", error));
    EXPECT_TRUE(error.starts_with("bad.xml:2:")) << error;
    // The length is given because a plain C string would end at the NUL and look well formed: 9
    // characters, the NUL and 4 more make 14.
    EXPECT_FALSE(LayoutDocument::parse(std::string_view("<layout/>\0<x/>", 14), "nul.xml", error));
    EXPECT_FALSE(LayoutDocument::parse("", "empty.xml", error));

    auto document = LayoutDocument::parse("<layout>\n\n  <label text=\"a &amp; b\"/>\n</layout>", "ok.xml", error);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root().children.at(0).line, 3);
    EXPECT_EQ(*document->root().children[0].attribute("text"), "a & b");
}

TEST(LayoutTheme, AttributesComeFromTagStyleNamedStylesThenTheElement)
{
    // The style gilt extends wide, which stands after it, so a base may be declared later than the
    // style that uses it.
    RefPtr<LayoutTheme> theme = LayoutTheme::createFromText(R"(<theme>
        <alias tag="label" class="GameLabel"/>
        <style name="button" size="200 60" fontSize="24" color="#ffffff"/>
        <style name="gilt" extends="wide" color="#f0c040"/>
        <style name="wide" size="300 60" opacity="200"/>
        <style name="quiet" opacity="128"/>
    </theme>)",
                                                            "theme.xml");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->classForTag("label"), "GameLabel");
    // The theme has no alias for button, so this class does not come from its text. A tag without
    // any mapping, as in the next check, is its own class name.
    EXPECT_EQ(theme->classForTag("button"), "ControlButton");
    EXPECT_EQ(theme->classForTag("RVModelLayer"), "RVModelLayer");

    LayoutTheme::Attributes out;
    std::string missing;
    // Later sources override earlier ones. The button style gives 200 60, 24 and white; gilt
    // replaces the colour and brings 300 60 and opacity 200 from wide; quiet then sets opacity
    // 128; the element's own fontSize of 30 comes last. The style attribute itself is used up and
    // not passed on.
    ASSERT_TRUE(theme->resolve(element(R"(<button style="gilt quiet" fontSize="30" name="m_ok"/>)"), out, missing));
    EXPECT_EQ(attribute(out, "size"), "300 60");
    EXPECT_EQ(attribute(out, "color"), "#f0c040");
    EXPECT_EQ(attribute(out, "opacity"), "128");
    EXPECT_EQ(attribute(out, "fontSize"), "30");
    EXPECT_EQ(attribute(out, "name"), "m_ok");
    EXPECT_EQ(attribute(out, "style"), "<none>");

    EXPECT_FALSE(theme->resolve(element(R"(<button style="nothing"/>)"), out, missing));
    EXPECT_EQ(missing, "nothing");
}

TEST(LayoutTheme, BrokenThemesGiveNullAndOneLine)
{
    // In order: a cycle of bases, an unknown base, a style without a name, an alias without a
    // class, an unknown element, a wrong root and text that is cut off.
    const char* themes[] = {
        R"(<theme><style name="a" extends="b"/><style name="b" extends="a"/></theme>)",
        R"(<theme><style name="a" extends="missing"/></theme>)",
        R"(<theme><style size="1 1"/></theme>)",
        R"(<theme><alias tag="x"/></theme>)",
        R"(<theme><colour name="x"/></theme>)",
        R"(<styles/>)",
        R"(<theme><style name="a")",
    };
    for (const char* text : themes) {
        // A new capture for each text keeps the count of lines to that theme alone.
        LogCapture log;
        EXPECT_FALSE(LayoutTheme::createFromText(text, "theme.xml")) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_TRUE(log.lines[0].starts_with("theme.xml:")) << log.lines[0];
    }
}
