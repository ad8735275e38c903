// The gift-code exchange without the account service: the signed body and its escaping, the message of every
// answer, the field's blanks and the exchange button, and the taps that close the dialog or leave it open.
#include "../../../controller/ItemFixture.h"

#include "BuildSettings.h"
#include "Ext/RVDigest.h"
#include "Ext/RVLangText.h"
#include "controller/main/MainManagerController.h"
#include "view/popup/activity/CDKeyWindow.h"

#include "engine/base/MessageThread.h"
#include "engine/input/Touch.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <chrono>
#include <string>

namespace {

// The fixture supplies the answer texts and the dialog's layout, and the tests then work at three
// levels. The body and the answer messages come from static functions that need no window. The
// field and button are driven by calling the dialog's handlers directly, and closing is tested
// with touches through the popup stack. One test does start transfers, so it has to wait for their
// answers on the main thread's queue.
class CDKeyWindowTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The texts are short and mostly different, so a test can tell from the words which key
        // was chosen. They take effect with the reload below, which must come before a dialog is
        // opened.
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) +
                                                  "2=Unreadable\n310=No network\n110618=Exchanged\n110617=Used\n"
                                                  "E100018=Not valid\n110616=Expired\n101285=After reset\n"
                                                  "101276=Already\n101281=Card\n101286=Card needed\n"
                                                  "101272=Gift Code\n101273=Type here\n101280=How\n101284=Once\n"
                                                  "E100015=OK\n");
        RegionalController::shared()->loadLanguageINI();
        // The dialog uses the layout named NameChange. Its panel of 540 by 440 points sits in the
        // middle, which leaves a border where a tap counts as outside.
        writeLayout("NameChange", R"(<layout>
  <panel name="m_bg" at="50% 50%" anchor="0.5" size="540 440"/>
  <RVLabel name="m_nameLabel" at="50% 50%+200"/>
  <RVLabel name="m_desLabel" at="50% 50%+130"/>
  <node name="m_nameNode" at="50%-230 50%+40" size="0 0"/>
  <RVLabel name="m_msgLabel" at="50% 50%+10"/>
  <button name="m_okBtn" at="50% 50%-150" anchor="0.5" size="200 64"/>
  <sprite name="m_goldIcon" at="50% 50%-150"/>
</layout>)");
    }

    // The null check is an EXPECT because ASSERT can be used only in functions that return void.
    CDKeyWindow* open()
    {
        CDKeyWindow* window = CDKeyWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        return window;
    }

    engine::Vec2 middleOf(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

// The sign is the MD5 of the query's MD5 in hex followed by the salt. The order of the fields is
// part of what is signed, so moving uid before cdKey would change the sign.
TEST_F(CDKeyWindowTest, TheBodyIsSignedOverTheQueryAndACodeCannotAddFieldsOfItsOwn)
{
    const std::string query = "cdKey=RAVEN2026&uid=1001";
    EXPECT_EQ(CDKeyWindow::buildBody("RAVEN2026", "1001", "salt"),
              query + "&sign=" + rvdigest::md5Hex(rvdigest::md5Hex(query) + "salt"));
    // The service compares 32 lowercase hexadecimal digits, and a build with another salt signs differently.
    const std::string signedBody = CDKeyWindow::buildBody("RAVEN2026", "1001", build_settings::kGiftCodeSalt);
    // The 6 skips the text "&sign=" itself, leaving the digest alone.
    const std::string sign = signedBody.substr(signedBody.find("&sign=") + 6);
    EXPECT_EQ(sign.size(), 32U);
    EXPECT_EQ(sign.find_first_not_of("0123456789abcdef"), std::string::npos) << sign;
    EXPECT_NE(signedBody, CDKeyWindow::buildBody("RAVEN2026", "1001", "salt"));

    // A code that carries "&uid=" would otherwise exchange for another lord.
    const std::string body = CDKeyWindow::buildBody("A&uid=9&B=+%", "1001", "salt");
    // The characters &, =, + and % become %26, %3D, %2B and %25. The code thus stays one value,
    // and the single uid field is the one passed in.
    EXPECT_EQ(body.substr(0, body.find("&sign=")), "cdKey=A%26uid%3D9%26B%3D%2B%25&uid=1001");
}

TEST_F(CDKeyWindowTest, EveryAnswerShowsItsMessage)
{
    struct Case {
        bool succeeded;
        std::string body;
        std::string shown;
    };
    // A failed transfer is decided before the body is looked at. After that the body must be a
    // JSON object: a bare list is as unreadable as plain text. An object without a result counts
    // as exchanged, just like "0", and a code without a text of its own is shown by number, as
    // with 3.
    const Case cases[] = {
        {false, "", "No network"},
        {true, "not json", "Unreadable"},
        {true, "[1]", "Unreadable"},
        {true, "{}", "Exchanged"},
        {true, R"({"result":"0"})", "Exchanged"},
        {true, R"({"result":"-1"})", "Used"},
        {true, R"({"result":"-3"})", "Not valid"},
        {true, R"({"result":"-4"})", "Not valid"},
        {true, R"({"result":"-8"})", "Expired"},
        {true, R"({"result":"-100"})", "After reset"},
        {true, R"({"result":"2"})", "Already"},
        {true, R"({"result":"45"})", "Card"},
        {true, R"({"result":"46"})", "Card needed"},
        {true, R"({"result":"10001"})", "Not valid"},
        {true, R"({"result":"10002"})", "Not valid"},
        {true, R"({"result":"3"})", "CDKey error: 3"},
        // A service that sends the code as a number is read the same way.
        {true, R"({"result":-8})", "Expired"},
        {true, R"({"result":"%d"})", "Exchanged"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDKeyWindow::messageForReply(c.succeeded, c.body), c.shown) << c.body;
    }
}

// The button's state changes when editing ends, not while text is set. For that reason the test
// calls the editing handler itself after filling the field.
TEST_F(CDKeyWindowTest, TheFieldDecidesTheButtonAndBlanksGoBeforeSending)
{
    CDKeyWindow* window = open();
    engine::EditBox* input = window->getInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->getPlaceHolder(), "Type here");
    EXPECT_TRUE(window->getOkButton()->isEnabled()) << "the button stands as laid out until editing ends";

    window->onBtnOkClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(MainManagerController::getInstance()->hasWaitingPanel()) << "an empty field sends nothing";
    window->editBoxEditingDidEnd(input);
    EXPECT_FALSE(window->getOkButton()->isEnabled()) << "editing that ends on an empty field";

    // The sample holds a space and a tab to show the difference: the space is removed before
    // sending and the tab stays.
    input->setText("AB CD\tEF");
    window->editBoxEditingDidEnd(input);
    EXPECT_TRUE(window->getOkButton()->isEnabled());
    window->onBtnOkClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(input->getText(), "ABCD\tEF") << "only blanks go";
    EXPECT_TRUE(MainManagerController::getInstance()->hasWaitingPanel()) << "the exchange waits under a panel";
    // No account service here: the transfer fails, and its answer takes the panel away and tells so.
    ASSERT_TRUE(engine::mainThreadQueue().waitAndHandleOne(std::chrono::milliseconds(20000)));
    EXPECT_FALSE(MainManagerController::getInstance()->hasWaitingPanel());
    EXPECT_EQ(input->getText(), "ABCD\tEF") << "the dialog stays with the cleaned code";

    // The check for an empty field comes before the blanks are removed. Three blanks pass it, are
    // stripped to nothing, and the request still goes out.
    input->setText("   ");
    window->onBtnOkClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(input->getText(), "") << "a field of blanks goes out as an empty code";
    // This second answer has to be taken too, or it would stay in the queue after the test is
    // over.
    ASSERT_TRUE(engine::mainThreadQueue().waitAndHandleOne(std::chrono::milliseconds(20000)));
    // Return on the keyboard updates the button like the end of editing does, and the field is
    // empty by now.
    window->editBoxReturn(input);
    EXPECT_FALSE(window->getOkButton()->isEnabled());
}

TEST_F(CDKeyWindowTest, ATapOutsideThePanelClosesItAndADragDoesNot)
{
    CDKeyWindow* window = open();
    ASSERT_EQ(popups().getCurrentPopupView(), window);
    // The finger goes down and lifts outside the panel, so the distance of 30 points is what keeps
    // the dialog open.
    down({10, 10});
    up({10, 40});
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "a drag of 30 points";
    tap({10, 10});
    // Closing takes a moment, so the stack is looked at after half a second.
    run(0.5F);
    EXPECT_NE(popups().getCurrentPopupView(), window);
}

} // namespace
