// The tables: refused with file and line when an id would be lost in the one index over all tables.
#include "ContentFixture.h"

#include "tools/content/TableWrapper.h"

namespace {

using content_test::ContentTest;

std::string table(const std::string& name, const std::string& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Group name=\"" + name + "\">\n" + rows + "</Group>\n";
}

class Tables : public ContentTest {};

TEST_F(Tables, WrapsEachTableAndDropsTablesNoLongerInTheSources)
{
    const std::string items = table("items", "  <row id=\"200001\" name=\"300001\"/>\n");
    write("tables/items.xml", items);
    write("tables/vip.xml", table("vip", "  <row id=\"770001\" level=\"1\"/>\n"));
    build();
    ASSERT_TRUE(problems.empty()) << problemText();
    // Unwrapping must give back the source byte for byte, with its declaration and line ends.
    EXPECT_EQ(content::unwrapTable(built("xmlData/items.xml")), items);
    ASSERT_TRUE(exists("xmlData/vip.xml"));

    // The second build goes into the same output folder, so it has to remove the file that the
    // first one left there.
    std::filesystem::remove(source() / "tables/vip.xml");
    build();
    EXPECT_FALSE(exists("xmlData/vip.xml"));
}

TEST_F(Tables, RefusesIdsThatTheIndexWouldLose)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        // For malformed XML this is just the file name and a colon, which leaves the line and the
        // parser's wording open.
        std::string expected;
    } cases[] = {
        {"an id twice in one table",
         {{"items", "  <row id=\"1\"/>\n  <row id=\"2\"/>\n  <row id=\"1\"/>\n"}},
         "items.xml:5: id 1 is used twice in this table (first on line 3)"},
        {"an id in two tables",
         {{"buff", "  <row id=\"300001\"/>\n"}, {"items", "  <row id=\"200001\"/>\n  <row id=\"300001\"/>\n"}},
         "items.xml:4: id 300001 is also used in table \"buff\" (buff.xml:3)"},
        {"a row without an id", {{"talk", "  <row text=\"1\"/>\n"}}, "talk.xml:3: a row without an \"id\""},
        {"a table named apart from its file", {{"task", ""}}, "task.xml:2: the table is named \"wrong\""},
        {"a root that is not a Group", {{"step", ""}}, "step.xml:2: the root element is \"Rows\""},
        {"malformed XML", {{"loading", "  <row id=\"1\">\n"}}, "loading.xml:"},
    };
    for (const auto& c : cases) {
        // Tables left from the case before would bring ids and problems of their own.
        std::filesystem::remove_all(source() / "tables");
        for (const auto& [name, rows] : c.files) {
            std::string text = table(name, rows);
            // These two cases are picked out by their description, so a change to that text in the
            // list has to be made here as well.
            if (std::string(c.what) == "a table named apart from its file") {
                text = table("wrong", rows);
            } else if (std::string(c.what) == "a root that is not a Group") {
                text = "<?xml version=\"1.0\"?>\n<Rows name=\"step\"/>\n";
            }
            write("tables/" + name + ".xml", text);
        }
        build();
        EXPECT_TRUE(problems.mentions(c.expected)) << c.what << "\n" << problemText();
        // With two tables the last one is where the repeated id is reported, so that is the output
        // checked.
        EXPECT_FALSE(exists("xmlData/" + c.files.back().first + ".xml")) << c.what << ": nothing is written";
    }
}

TEST_F(Tables, LetsEquipmentShareItemIdsAndTablesOfSmallNumbersRepeatIds)
{
    // Id 500001 stands in both items and equipment, while the ids 1 and 2 repeat over the four
    // other tables; none of this may raise a problem.
    write("tables/items.xml", table("items", "  <row id=\"500001\"/>\n"));
    write("tables/equipment.xml", table("equipment", "  <row id=\"500001\"/>\n"));
    write("tables/equipLevelup.xml", table("equipLevelup", "  <row id=\"1\"/>\n  <row id=\"2\"/>\n"));
    write("tables/slots.xml", table("slots", "  <row id=\"1\"/>\n"));
    write("tables/stageline.xml", table("stageline", "  <row id=\"1\"/>\n  <row id=\"2\"/>\n"));
    write("tables/player_level.xml", table("player_level", "  <row id=\"2\"/>\n"));
    build();
    EXPECT_TRUE(problems.empty()) << problemText();

    // Only equipment and items share: a third table with that id is still refused.
    write("tables/buff.xml", table("buff", "  <row id=\"500001\"/>\n"));
    build();
    // Although buff.xml was written last, it is named as the earlier holder of the id and
    // items.xml gets the report.
    EXPECT_TRUE(problems.mentions("items.xml:3: id 500001 is also used in table \"buff\" (buff.xml:3)"))
        << problemText();
}

} // namespace
