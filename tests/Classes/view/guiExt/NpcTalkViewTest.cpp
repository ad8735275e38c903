// The adviser's bubble: it slides in to the places its layout gives, and any tap closes it, even during the slide.
#include "../popup/PopupFixture.h"

#include "view/guiExt/NpcTalkView.h"

#include "Ext/GUI/RVLabel.h"

namespace testing_popup {
namespace {

// Opens a talk bubble from a layout written by the test, checks where its two parts stand before
// and after the slide, and closes it with taps. The layout must be written before a view is
// created, because the view takes its places from it. Each test then goes through the popup stack:
// open() adds the view, time is moved on step by step, and a tap must take the view out of its
// parent again.
class NpcTalkViewTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeLayout("RoleChatWindow", R"(<layout size="100% 100%">
  <node name="m_mainNode" size="100% 300" at="0 100" anchor="0 0">
    <node name="m_iconNode" size="200 300" at="10 0" anchor="0 0"><RVLabel name="m_nameText"/></node>
    <panel name="m_txtNode" size="400 200" at="230 40" anchor="0 0">
      <RVLabel name="m_contentText" size="360 160" anchor="0.5"/>
      <node name="m_nextNode" size="24 24"/>
    </panel>
  </node>
</layout>)");
    }

    NpcTalkView* open(const std::string& text)
    {
        auto* view = NpcTalkView::create(text);
        EXPECT_NE(view, nullptr);
        popups().addPopupView(view, false, true, nullptr);
        return view;
    }
};

TEST_F(NpcTalkViewTest, BothPartsSlideBackToTheirLayoutPlacesAndTheShadeCoversTheScreen)
{
    NpcTalkView* view = open("Mind the granaries.");
    // At the start the icon stands one slide distance left of its layout x of 10 and the text the
    // same distance right of 230.
    EXPECT_FLOAT_EQ(view->getIconNode()->getPositionX(), 10 - NpcTalkView::kSlideDistance);
    EXPECT_FLOAT_EQ(view->getTxtNode()->getPositionX(), 230 + NpcTalkView::kSlideDistance);
    run(NpcTalkView::kSlideTime + 0.05F);
    EXPECT_FLOAT_EQ(view->getIconNode()->getPositionX(), 10);
    EXPECT_FLOAT_EQ(view->getTxtNode()->getPositionX(), 230);
    EXPECT_EQ(view->getContentText()->getString(), "Mind the granaries.");
    EXPECT_EQ(view->getContentSize(), engine::Director::getInstance().getWinSize());
    EXPECT_EQ(view->convertToWorldSpace(view->getColorShowLayer()->getPosition()), engine::Vec2(0, 0));
}

TEST_F(NpcTalkViewTest, AnyTapClosesItAlsoDuringTheSlideAndAnEmptyTextStillOpens)
{
    // The view is held here so that its parent can still be asked for after the tap has closed it.
    const SafeObject<NpcTalkView> view(open(""));
    EXPECT_EQ(view->getContentText()->getString(), "");
    run(NpcTalkView::kSlideTime / 2);
    tap({600, 800});
    EXPECT_FALSE(view->getParent());
    EXPECT_FALSE(popups().hasPopView());

    const SafeObject<NpcTalkView> next(open("Again."));
    run(0.5F);
    tap({5, 5});
    EXPECT_FALSE(next->getParent());
}

} // namespace
} // namespace testing_popup
