// The platform edit box: where its parts go, the three-line cut, and the events its owner hears.
#include "view/guiExt/OSEditBox.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "Ext/RVNotificationObserverManager.h"

#include "engine/text/LabelTTF.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Types into a platform edit box attached to a bare node and compares its text, its label and the
// event codes its owner receives. The recorder keeps the codes in order, and the fixture makes it
// the box's target before each test, so each keyboard or text event lands in one list. One test
// takes the target away again to show that the label follows the text without an owner.
struct Recorder : public OSEditBoxDelegate {
    void onTextEvent(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

class OSEditBoxTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        bar = engine::Node::create();
        scene->addChild(bar);
        box = OSEditBox::create(engine::Rect(20, 80, 300, 40), 0, "Say something", bar);
        ASSERT_NE(box, nullptr);
        box->m_target = &recorder;
    }

    engine::Node* bar = nullptr;
    engine::RefPtr<OSEditBox> box;
    Recorder recorder;
};

TEST_F(OSEditBoxTest, TheBoxLiesLeftOfTheAreaAndTheLabelOnIt)
{
    engine::EditBox* edit = box->getEditBox();
    EXPECT_EQ(edit->getEngineParent(), bar);
    EXPECT_EQ(edit->getContentSize(), engine::Size(6000, 100));
    // The area ends at 20 + 300 = 320 and so does the box; being 6000 wide, it has its x at -5680.
    EXPECT_FLOAT_EQ(edit->getPositionX() + edit->getContentSize().width, 320);
    EXPECT_FLOAT_EQ(edit->getPositionY(), 90);
    EXPECT_EQ(box->getLabel()->getString(), "Say something");
    EXPECT_EQ(box->getLabel()->getPosition(), engine::Vec2(23, 80));
    EXPECT_EQ(box->getTextRect(), engine::Rect(0, 90, 0, 100));
    EXPECT_FLOAT_EQ(box->getlineHeight(), 22.5F);
    EXPECT_EQ(box->getTextlineNum(), 1);

    // Dropping the test's reference must take the box's parts off the bar too; the pool is cleared
    // first, as it may hold the last references.
    box.reset();
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(bar->getChildrenCount(), 0u);
}

TEST_F(OSEditBoxTest, TypingPastThreeLinesCutsTheTextAndTellsTheOwner)
{
    box->showKeyboard();
    EXPECT_EQ(recorder.codes, std::vector{OSEditBox::kEventBegan});
    std::string longText;
    // Thirty times six characters make 180, well over the 99 bytes that may be left after the cut.
    for (int i = 0; i < 30; ++i) {
        longText += "words ";
    }
    box->getEditBox()->insertText(longText);
    EXPECT_LE(box->getTextlineNum(), OSEditBox::kMaxLines);
    EXPECT_LT(box->getText().size(), longText.size());
    EXPECT_LE(box->getText().size(), 99u);
    EXPECT_EQ(box->getLabel()->getString(), box->getText());
    EXPECT_EQ(recorder.codes.back(), OSEditBox::kEventChanged);

    // Emptied, the label shows the placeholder field, which is empty until set.
    box->setPlaceHolder("Write here");
    while (!box->getText().empty()) {
        box->getEditBox()->deleteBackward();
    }
    EXPECT_EQ(box->getLabel()->getString(), "Write here");
    box->hideKeyboard();
    EXPECT_EQ(recorder.codes.back(), OSEditBox::kEventEnded);
}

TEST_F(OSEditBoxTest, WithoutATargetEventsStillUpdateTheLabel)
{
    box->m_target = nullptr;
    box->showKeyboard();
    box->getEditBox()->insertText("Hello");
    EXPECT_EQ(box->getLabel()->getString(), "Hello");
    EXPECT_TRUE(recorder.codes.empty());
    box->setText("Set");
    EXPECT_EQ(box->getText(), "Set");
    EXPECT_EQ(box->getLabel()->getString(), "Set");
    // The observer is looked up by the box's address and the notice name, so this shows that
    // exactly this registration is gone.
    box->removelistener();
    EXPECT_FALSE(RVNotificationObserverManager::sharedNotificationObserverManager()->observerIsExisted(
        box.get(), OSEditBox::kKeyboardStateNotice));
}

} // namespace
