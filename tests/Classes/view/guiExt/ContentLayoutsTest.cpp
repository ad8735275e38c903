// The layouts of the card, the adviser's bubble and the reward drop, read from the content sources with the
// theme: every member their classes bind is there and of its kind.
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVReloadRes.h"
#include "view/guiExt/DropRdLayout.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "engine/base/Array.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

/// Records every member the reader hands over, by name.
class Collector : public engine::Node, public LayoutBinder {
public:
    bool onAssignMember(engine::Ref*, std::string_view name, engine::Node* node) override
    {
        members[std::string(name)] = node;
        return true;
    }
    std::map<std::string, engine::Node*> members;
};

class ContentLayoutsTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The built content: the layouts with the theme, and the common sheet that the theme's pictures live in.
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        // A theme that an earlier test of this process read from its own fixture is not the built one.
        engine::LayoutReader::purgeThemeCache();
        RVReloadRes::do_load_resource(std::string(RVReloadRes::kCommonPattern).c_str(), 1);
    }
};

TEST_F(ContentLayoutsTest, TheCardAndTheBubbleHaveEveryBoundMember)
{
    struct Case {
        std::string layout;
        std::vector<std::string> labels;
        std::vector<std::string> nodes;
    };
    const std::vector<Case> cases{
        {"ArcScrollItem",
         {"m_buttonTxt", "m_buildConditionTxt"},
         {"m_button", "m_buttonNode", "m_txtNode", "m_underBase", "m_resNode1", "m_resNode2"}},
        {"RoleChatWindow", {"m_contentText", "m_nameText"}, {"m_mainNode", "m_iconNode", "m_txtNode", "m_nextNode"}},
    };
    for (const Case& c : cases) {
        const engine::RefPtr<Collector> owner(new Collector());
        owner->release();
        ASSERT_NE(loadLayoutFile(c.layout, owner, owner), nullptr)
            << c.layout << ": " << fmt::format("{}", fmt::join(logLines, "\n"));
        for (const std::string& name : c.labels) {
            EXPECT_NE(dynamic_cast<RVLabel*>(owner->members[name]), nullptr) << c.layout << " " << name;
        }
        for (const std::string& name : c.nodes) {
            EXPECT_NE(owner->members[name], nullptr) << c.layout << " " << name;
        }
    }
}

TEST_F(ContentLayoutsTest, TheAllianceIntroductionFitsTheScrollViewItIsMovedInto)
{
    // The profile moves its text node into a scroll view as wide as its list: a node placed at the list's own x
    // would sit that far right again, and the clip would cut the words at the end of each line.
    const engine::RefPtr<Collector> owner(new Collector());
    owner->release();
    // The system-font labels that every language of the game draws with.
    const bool bitmap = RVLabel::rv_useBMFont;
    RVLabel::enableBmFont(false);
    engine::Node* root = loadLayoutFile("CheckUnionInfoWindow", owner, owner);
    RVLabel::enableBmFont(bitmap);
    ASSERT_NE(root, nullptr);
    engine::Node* list = owner->members["m_funList"];
    engine::Node* text = owner->members["m_textNode"];
    auto* intro = dynamic_cast<RVLabel*>(owner->members["m_bottomLabel"]);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->getPlainChild(), nullptr);
    const float wrapWidth = intro->getPlainChild()->getDimensions().width;
    EXPECT_GT(wrapWidth, 0) << "the introduction wraps";
    EXPECT_LE(text->getPositionX() + text->getContentSize().width, list->getContentSize().width);
    EXPECT_LE(text->getPositionX() + intro->getPositionX() + wrapWidth, list->getContentSize().width);
}

TEST_F(ContentLayoutsTest, TheRewardDropFindsItsRowsAndItsKind)
{
    DropRdLayout* drop = DropRdLayout::create(2);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->getDropNodes()->count(), 7U);
    EXPECT_EQ(drop->getAnimationName(), "Iron");
    EXPECT_EQ(drop->getSoundName(), "h_iron");
    DropRdLayout* silent = DropRdLayout::create(4);
    EXPECT_EQ(silent->getAnimationName(), "");
    EXPECT_EQ(silent->getSoundName(), "");

    scene->addChild(drop);
    ASSERT_EQ(drop->getSlots().size(), 28U);
    EXPECT_NEAR(drop->getSlots().front().x, 320, 20);
    EXPECT_NEAR(drop->getSlots().front().y, 100, 20);
    EXPECT_NEAR(drop->getSlots().back().y, 40, 20);
    run(3.2F);
    EXPECT_EQ(drop->getEngineParent(), nullptr);
}

} // namespace
