// The lists' waiting spinner: made at the list's centre over its rows, and the kept one of a window shown once,
// taken away and forgotten.
#include "../../Ext/GUI/WidgetFixture.h"

#include "Ext/SafeObject.h"
#include "view/popup/ListSpinner.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

class ListSpinnerTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        list = engine::Node::create();
        list->setContentSize({400, 300});
        list->addChild(engine::Node::create(), 5);
        scene->addChild(list);
    }

    engine::Node* list = nullptr;
};

TEST_F(ListSpinnerTest, AKeptSpinnerTurnsOnceAtTheListsCentreAndGoesWhenHidden)
{
    SafeObject<engine::Sprite> held;
    showListSpinner(held, list);
    ASSERT_TRUE(held);
    engine::Sprite* first = held;
    EXPECT_EQ(first->getParent(), list);
    EXPECT_EQ(first->getPosition(), engine::Vec2(200, 150));
    EXPECT_GT(first->getZOrder(), 5) << "over the rows";
    EXPECT_EQ(first->numberOfRunningActions(), 1U);

    showListSpinner(held, list);
    EXPECT_EQ(held.getObject(), first) << "one spinner while one turns";
    EXPECT_EQ(list->getChildrenCount(), 2U);

    hideListSpinner(held);
    EXPECT_FALSE(held);
    EXPECT_EQ(list->getChildrenCount(), 1U);
    hideListSpinner(held);
    EXPECT_FALSE(held);

    // A spinner that something else took off the list is replaced, not left off it.
    showListSpinner(held, list);
    list->removeChild(held, true);
    showListSpinner(held, list);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getParent(), list);

    SafeObject<engine::Sprite> none;
    showListSpinner(none, nullptr);
    EXPECT_FALSE(none) << "no list, no spinner";
}

} // namespace
