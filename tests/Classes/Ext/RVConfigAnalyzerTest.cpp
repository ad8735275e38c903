/*
 * Writes small tables into a packaged and a downloaded folder, has the config store load them, and
 * asks for rows by table, by id or by city position. The load reads its first table within the
 * call and the others on later scheduler updates, so the tests step the scheduler by hand before
 * they look. A copy that fails in the first folder is replaced by the one in the second, and the
 * recorded Java calls show whether the player got a toast. The store is a single instance, so it
 * is cleaned after each test.
 */
#include "Ext/RVConfigAnalyzer.h"

#include "ContentFixture.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

namespace {

using testing_content::ContentTest;

// A missing row becomes a text that no test expects, so it fails as a plain mismatch instead of a
// null dereference.
std::string value(engine::Dictionary* row, std::string_view key)
{
    return row ? row->valueForKey(key).getString() : std::string("<no row>");
}

class RVConfigAnalyzerTest : public ContentTest {
protected:
    void TearDown() override
    {
        RVConfigAnalyzer::clean();
        ContentTest::TearDown();
    }

    /// Starts a load with the packaged folder first and runs frames until it ends.
    RVConfigAnalyzer* load()
    {
        // With n tables the load needs n updates: n - 1 for the remaining tables and one to end.
        // The cap of 50 keeps a load that never ends from hanging the test, and has to grow if the
        // list passes 50 tables.
        RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
        store->loadXMLWithPathPriority("xmlData/", (root / "writable/data/").string(), true);
        for (int frame = 0; frame < 50 && store->isLoading(); ++frame) {
            engine::Director::getInstance().getScheduler().update(1.0F / 60);
        }
        EXPECT_FALSE(store->isLoading());
        return store;
    }

    size_t toastCount() const { return java->callsOf("showToast").size(); }
};

TEST_F(RVConfigAnalyzerTest, ReadsOneTablePerFrameAndEndsOnTheFrameAfterTheLast)
{
    // The test relies on the order of kTableNames: "equipLevelup" is entry 0 and "advise" is the
    // last.
    writeTable("equipLevelup", R"(<Group name="equipLevelup"><r id="1" a="x"/></Group>)");
    writeTable("advise", R"(<Group name="advise"><r id="900" a="y"/></Group>)");
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    store->loadXMLWithPathPriority("xmlData/", (root / "writable/data/").string(), true);
    EXPECT_NE(store->getGroupDictByKey("equipLevelup"), nullptr) << "the first table is read within the call";
    EXPECT_EQ(store->getGroupDictByKey("advise"), nullptr);
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // Counting starts at 1 because table 0 is already read. With three tables, two updates would
    // read the rest and a third would end the load.
    for (size_t frame = 1; frame < RVConfigAnalyzer::kTableNames.size(); ++frame) {
        scheduler.update(1.0F / 60);
    }
    EXPECT_NE(store->getGroupDictByKey("advise"), nullptr);
    EXPECT_TRUE(store->isLoading());
    scheduler.update(1.0F / 60);
    EXPECT_FALSE(store->isLoading());
    // Once finished, the store must leave the scheduler, or it would go on being updated each
    // frame.
    EXPECT_FALSE(scheduler.isUpdateScheduled(store));
}

TEST_F(RVConfigAnalyzerTest, KeepsEveryAttributeAsTextAndFindsRowsByTableAndById)
{
    // The declaration, the comment, the text and the inner element must all be passed over without
    // adding rows or attributes.
    writeTable("items", R"(<?xml version="1.0"?><!-- items -->
<Group name="items">
  <row id="200020" type="3" name="a &amp; b" color="2">ignored<inner id="5"/></row>
  <row id="200021" type="4"/>
</Group>)");
    RVConfigAnalyzer* store = load();
    engine::Dictionary* items = store->getGroupDictByKey("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->count(), 2U);
    engine::Dictionary* row = store->getDictByKey("200020");
    EXPECT_EQ(value(row, "name"), "a & b");
    EXPECT_EQ(value(row, "color"), "2");
    EXPECT_EQ(row->allKeys()->count(), 4U) << "attributes only, in document order";
    EXPECT_EQ(items->objectForKey("200020"), row) << "the table and the index share the row";
    // An unknown id gives an empty dictionary and not null, so a count of 0 means that no such row
    // was found.
    EXPECT_EQ(store->getDictByKey("5")->count(), 0U) << "nested elements are not rows";
}

TEST_F(RVConfigAnalyzerTest, ATableThatPassesInTheFirstFolderIsNotReadFromTheSecond)
{
    // Both copies are valid and differ only in "from", which tells which folder was read.
    writeTable("soldier", R"(<Group name="soldier"><r id="107000" from="packaged"/></Group>)");
    writeDownloadedTable("soldier", R"(<Group name="soldier"><r id="107000" from="data"/></Group>)");
    EXPECT_EQ(value(load()->getDictByKey("107000"), "from"), "packaged");
    EXPECT_EQ(toastCount(), 0U);
}

TEST_F(RVConfigAnalyzerTest, ABrokenTailGivesTheToastAndTheSecondFoldersCopy)
{
    std::string broken = testing_content::wrapTable(R"(<Group name="vip"><r id="1" from="packaged"/></Group>)");
    // Replaces the last digit of the tail with a different one whatever it was, so the digest can
    // no longer match.
    broken.back() = broken.back() == '0' ? '1' : '0';
    // Written raw, because the text is already wrapped.
    writeFile("xmlData/vip.xml", broken);
    writeDownloadedTable("vip", R"(<Group name="vip"><r id="1" from="data"/></Group>)");
    RVConfigAnalyzer* store = load();
    EXPECT_EQ(value(store->getDictByKey("1"), "from"), "data");
    const auto toasts = java->callsOf("showToast");
    ASSERT_EQ(toasts.size(), 1U);
    EXPECT_EQ(std::get<std::string>(toasts[0].arguments.at(0)), "Error: decrypt xml error");
    EXPECT_EQ(std::get<float>(toasts[0].arguments.at(1)), 2.0F);
}

TEST_F(RVConfigAnalyzerTest, TwoBrokenCopiesGiveTwoToastsAndLeaveTheTableMissing)
{
    // At 54 characters, tag included, the text is past the 42-byte minimum, so it is the tail that
    // fails to match. Each folder's copy gives its own toast.
    writeFile("xmlData/vip.xml", "AesEncrypt-not-a-table-at-all-but-long-enough-to-check");
    writeFile("writable/data/vip.xml", "AesEncrypt-not-a-table-at-all-but-long-enough-to-check");
    RVConfigAnalyzer* store = load();
    EXPECT_EQ(toastCount(), 2U);
    EXPECT_EQ(store->getGroupDictByKey("vip"), nullptr);
}

TEST_F(RVConfigAnalyzerTest, FilesThatAreNotTablesFailWithoutAToast)
{
    // A wrong root element, a row that is not closed, and a group without a name. All three are
    // wrapped correctly, so they unwrap well and fail only as tables, which raises no toast.
    const struct {
        const char* table;
        const char* xml;
    } cases[] = {
        {"task", R"(<Other name="task"><r id="1"/></Other>)"},
        {"talent", R"(<Group name="talent"><r id="1"></Group>)"},
        {"stage", R"(<Group><r id="1"/></Group>)"},
    };
    for (const auto& c : cases) {
        writeTable(c.table, c.xml);
        // The good copy uses id 2 where the bad one has id 1, so the two can be told apart.
        writeDownloadedTable(c.table, std::string(R"(<Group name=")") + c.table + R"("><r id="2" ok="1"/></Group>)");
    }
    RVConfigAnalyzer* store = load();
    for (const auto& c : cases) {
        engine::Dictionary* table = store->getGroupDictByKey(c.table);
        ASSERT_NE(table, nullptr) << c.table;
        // A row left over from the failed copy would make this 2, with ids 1 and 2 side by side.
        EXPECT_EQ(table->count(), 1U) << c.table << ": the second folder's copy";
        EXPECT_EQ(value(table->objectAs<engine::Dictionary>("2"), "ok"), "1") << c.table;
    }
    EXPECT_EQ(toastCount(), 0U);
}

TEST_F(RVConfigAnalyzerTest, ARowWithoutIdIsSkipped)
{
    writeTable("buff", R"(<Group name="buff"><r buff="1;2"/><r id="7" buff="3"/></Group>)");
    engine::Dictionary* table = load()->getGroupDictByKey("buff");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(), 1U);
}

TEST_F(RVConfigAnalyzerTest, TheIndexAnswersWithTheTableReadLater)
{
    // Relies on "equipment" standing before "items" in kTableNames: id 5 is in both, and the index
    // keeps the row that was read last.
    writeTable("equipment", R"(<Group name="equipment"><r id="5" from="equipment"/></Group>)");
    writeTable("items", R"(<Group name="items"><r id="5" from="items"/><r id="6" n="1"/><r id="6" n="2"/></Group>)");
    RVConfigAnalyzer* store = load();
    EXPECT_EQ(value(store->getDictByKey("5"), "from"), "items");
    // Only the index moves on to the later row; each table keeps its own.
    EXPECT_EQ(value(store->getGroupDictByKey("equipment")->objectAs<engine::Dictionary>("5"), "from"), "equipment");
    EXPECT_EQ(value(store->getDictByKey("6"), "n"), "2") << "a later row of the same id wins";
    // Ids 5 and 6: the repeated 6 replaces its row instead of adding one.
    EXPECT_EQ(store->getGroupDictByKey("items")->count(), 2U);
}

TEST_F(RVConfigAnalyzerTest, MissingRowsAndTables)
{
    RVConfigAnalyzer* store = load();
    engine::Dictionary* row = store->getDictByKey("123456");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count(), 0U);

    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(store->getGroupDictByKey("nowhere"), nullptr);
    // Restored before the ASSERT, which may return early and would leave a sink that refers to the
    // dead local vector.
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("nowhere"), std::string::npos);
    // The load found no table files either, and that alone records no gap.
    EXPECT_TRUE(engine::ContentGaps::all().empty()) << "a table outside the store is no gap of the content";
    EXPECT_EQ(store->getGroupDictByKey("vip"), nullptr);
    // "vip" is a listed table, so asking for it while it is missing is what records the gap.
    EXPECT_EQ(engine::ContentGaps::all(), (std::vector<engine::ContentGap>{{"table", "vip", "RVConfigAnalyzer"}}));
}

TEST_F(RVConfigAnalyzerTest, EveryListedTableIsReadAndNoOther)
{
    for (std::string_view name : RVConfigAnalyzer::kTableNames) {
        writeTable(std::string(name), "<Group name=\"" + std::string(name) + "\"><r id=\"1\"/></Group>");
    }
    // Lies in the same folder as the others, which shows that the names come from the list and not
    // from the folder's contents.
    writeTable("notListed", R"(<Group name="notListed"><r id="1"/></Group>)");
    RVConfigAnalyzer* store = load();
    for (std::string_view name : RVConfigAnalyzer::kTableNames) {
        EXPECT_NE(store->getGroupDictByKey(std::string(name)), nullptr) << name;
    }
    EXPECT_EQ(store->getGroupDictByKey("notListed"), nullptr);
}

TEST_F(RVConfigAnalyzerTest, ATableIsStoredUnderTheNameOfItsFirstAttribute)
{
    // The title stands before the name, so "tips" becomes the key although the file and the name
    // attribute say "loading".
    writeTable("loading", R"(<Group title="tips" name="loading"><r id="1"/></Group>)");
    RVConfigAnalyzer* store = load();
    EXPECT_NE(store->getGroupDictByKey("tips"), nullptr);
    EXPECT_EQ(store->getLastTableName(), "tips");
}

TEST_F(RVConfigAnalyzerTest, SpecialCitiesAreFoundByTheirPositionText)
{
    // The key is posy followed by posx with nothing between, so "1" + "23" and "12" + "3" both
    // give "123". The first row keeps the key, unlike the id index, where the later row wins.
    writeTable("special_city",
               R"(<Group name="special_city"><r id="1" posy="1" posx="23"/><r id="2" posy="12" posx="3"/></Group>)");
    RVConfigAnalyzer* store = load();
    EXPECT_EQ(value(store->getSpecialCityDict("123"), "id"), "1");
    EXPECT_EQ(store->getSpecialCityDict("999"), nullptr);
}

TEST_F(RVConfigAnalyzerTest, ASecondLoadStartsOverAndReplacesRows)
{
    writeTable("equipLevelup", R"(<Group name="equipLevelup"><r id="1" v="old"/></Group>)");
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    store->loadXMLWithPathPriority("xmlData/", "", true);
    // Moves the first load past table 0, so the second call has something to start over from.
    engine::Director::getInstance().getScheduler().update(1.0F / 60);
    writeTable("equipLevelup", R"(<Group name="equipLevelup"><r id="1" v="new"/></Group>)");
    store->loadXMLWithPathPriority("xmlData/", "", true);
    EXPECT_EQ(value(store->getDictByKey("1"), "v"), "new") << "table 0 is read again at once";
}

} // namespace
