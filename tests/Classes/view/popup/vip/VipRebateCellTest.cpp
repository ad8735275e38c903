// The VIP rebate row's item slots: every count stays with the id at its own place, empty places included, and an id
// the items table lacks leaves its slot as the layout draws it.
#include "../PopupFixture.h"

#include "view/popup/vip/VipRebateCell.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/Dictionary.h"

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <vector>

namespace testing_popup {
namespace {

class VipRebateCellTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        loadTable(R"(<Group name="items">
  <r id="200401" icon="item_a" name="name_a" color="1"/>
  <r id="200402" icon="item_b" name="name_b" color="2"/>
  <r id="200403" icon="item_c" name="name_c" color="3"/>
</Group>)");
        writeFile("regional/language_en.ini", "name_a=Bread\nname_b=Timber\nname_c=Iron\n");
        RegionalController::shared()->loadLanguageINI();
        std::string slots;
        for (int i = 1; i <= VipRebateCell::kSlots; ++i) {
            const std::string n = std::to_string(i);
            slots += "<node name=\"m_item" + n + "\" at=\"" + std::to_string(i * 70) + " 40\" size=\"60 60\">" +
                     "<node name=\"m_icon" + n + "\" size=\"0 0\"/><RVLabel name=\"m_item" + n + "Num\"/></node>";
        }
        writeLayout("VipRebateCell", "<layout size=\"600 139\"><node name=\"m_mainNode\" size=\"600 139\">"
                                     "<node name=\"m_bgNode\" anchor=\"0\" size=\"600 139\"/>" +
                                         slots + "</node></layout>");
    }

    void TearDown() override
    {
        RVConfigAnalyzer::clean();
        PopupTest::TearDown();
    }

    void loadTable(const std::string& xml)
    {
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    static std::string count(VipRebateCell* row, int slot)
    {
        auto* label = dynamic_cast<RVLabel*>(layoutNode(row, "m_item" + std::to_string(slot) + "Num"));
        return label ? label->getString() : "(none)";
    }
    static size_t icons(VipRebateCell* row, int slot)
    {
        engine::Node* holder = layoutNode(row, "m_icon" + std::to_string(slot));
        return holder ? holder->getChildrenCount() : 0;
    }
    static bool shown(VipRebateCell* row, int slot)
    {
        engine::Node* node = layoutNode(row, "m_item" + std::to_string(slot));
        return node && node->isVisible();
    }
};

TEST_F(VipRebateCellTest, EveryCountStaysWithItsOwnIdAcrossEmptyPlaces)
{
    struct Case {
        const char* ids;
        const char* counts;
        std::vector<std::string> shownCounts; // "?" is the count as it stood before: the slot is left alone
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"200401;200402;200403", "1;2;3", {"1", "2", "3"}, {"Bread", "Timber", "Iron"}},
        // An empty count keeps its place: the third count stays with the third id.
        {"200401;200402;200403", "1;;3", {"1", "", "3"}, {"Bread", "Timber", "Iron"}},
        // An empty id keeps its place too: its slot is left as the layout has it, and the counts do not shift.
        {"200401;;200403", "1;2;3", {"1", "?", "3"}, {"Bread", "", "Iron"}},
        // An id the items table lacks is skipped the same way.
        {"200401;999;200403", "5;6;7", {"5", "?", "7"}, {"Bread", "", "Iron"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ids) + " x " + c.counts);
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(engine::String::create(c.ids), "DayItemId");
        row->setObject(engine::String::create(c.counts), "DayItemNumber");
        VipRebateCell* cell = VipRebateCell::create(rootScene);
        ASSERT_NE(cell, nullptr);
        for (int slot = 1; slot <= VipRebateCell::kSlots; ++slot) {
            dynamic_cast<RVLabel*>(layoutNode(cell, "m_item" + std::to_string(slot) + "Num"))->setString("?");
        }
        cell->setData(row, "21", "$6", 2);
        const size_t n = c.shownCounts.size();
        for (size_t i = 0; i < n; ++i) {
            const int slot = static_cast<int>(i) + 1;
            EXPECT_TRUE(shown(cell, slot)) << slot;
            EXPECT_EQ(count(cell, slot), c.shownCounts[i]) << slot;
            EXPECT_EQ(icons(cell, slot), c.shownCounts[i] == "?" ? 0U : 2U) << slot;
        }
        for (int slot = static_cast<int>(n) + 1; slot <= VipRebateCell::kSlots; ++slot) {
            EXPECT_FALSE(shown(cell, slot)) << slot;
        }
        EXPECT_EQ(cell->getItemNames(), c.names);
    }
}

} // namespace
} // namespace testing_popup
