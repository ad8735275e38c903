// The gold confirmation for missing resources: the row of amounts and its centring, the default and given texts,
// OK that calls back before closing, and touches inside and outside the frame.
#include "PopupFixture.h"

#include "view/popup/DialogComfirmWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/regional/RegionalController.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Takes the place of whoever asked for the payment: the window gets it as target together with
// &Caller::pay, and the count tells one call of OK from two.
class Caller : public engine::Ref {
public:
    void pay() { ++paid; }
    int paid = 0;
};

class DialogComfirmWindowTest : public PopupTest {
protected:
    // The layout hangs on a node of zero size at 50% 50%, so each child's position is an offset
    // from the screen's centre. The touch points in the tests below are worked out from these
    // numbers and have to change with them.
    void SetUp() override
    {
        PopupTest::SetUp();
        writeLayout("ConfirmDialogWindow", R"(<layout><node at="50% 50%" size="0 0">
  <layer name="m_touchNode" at="0 0" anchor="0.5" size="520 380"/>
  <RVLabel name="m_titleText" at="0 150"/>
  <RVLabel name="m_tipTxt" at="0 80"/>
  <RVLabel name="m_needTip" at="0 18"/>
  <node name="m_resNode" at="0 -22" size="0 0"/>
  <button name="m_btnOk" at="0 -118" anchor="0.5" size="240 84" on="keyPressedBtnOk"/>
  <RVLabel name="m_btnTxt" at="0 -102"/>
  <RVLabel name="m_useGoldTxt" at="-6 -134"/>
</node></layout>)");
        writeTexts("220128=Train\n220156=Pay the rest?\n220157=Missing\n");
    }

    /// The English texts, read again: the text tables live for the whole process.
    void writeTexts(const std::string& lines)
    {
        // The file has to be written before loadLanguageINI reads it, and the language chosen
        // before that, since "en" is the one whose file is written here.
        writeFile("regional/language_en.ini", lines);
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
    }

    // Opens the window as the top dialog, without the growing animation, and runs the scene for
    // 0.3 seconds before a test looks at it. A null target also passes a null callback, so OK has
    // nobody to call.
    DialogComfirmWindow* open(std::vector<int> amounts, Caller* target, const std::string& prompt = "",
                              const std::string& button = "")
    {
        // A case names only its leading amounts: {0, 5} becomes 0, 5, 0, 0, 0, 0, 0. The indexing
        // below needs all seven, even for an empty list.
        amounts.resize(7);
        DialogComfirmWindow* window =
            DialogComfirmWindow::create(amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], amounts[5],
                                        amounts[6], target, target ? &Caller::pay : nullptr, prompt, button);
        popups().addPopupView(window, false, true, nullptr);
        run(0.3F);
        return window;
    }

    /// The texts of the amount labels in the row, and the x of each child.
    static std::vector<std::string> numbers(engine::Node* row)
    {
        // Texts are collected in child order, and children that are not an RVLabel are passed
        // over. A row with two amounts has four children but gives two texts.
        std::vector<std::string> texts;
        for (engine::Node* child : row->getChildren()) {
            if (auto* label = dynamic_cast<RVLabel*>(child)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }

    // Searches depth first for a label of that name. A node with the right name but another type
    // does not end the search, and neither does a label with an empty text, so an empty answer
    // means either no such label or nothing written on it.
    static std::string textOf(engine::Node* window, std::string_view name)
    {
        for (engine::Node* child : window->getChildren()) {
            if (child->getName() == name) {
                if (auto* label = dynamic_cast<RVLabel*>(child)) {
                    return label->getString();
                }
            }
            if (std::string found = textOf(child, name); !found.empty()) {
                return found;
            }
        }
        return "";
    }

    // The middle of m_btnOk, which the layout puts 118 below the centre with its anchor at 0.5.
    engine::Vec2 okButton() const { return centre() + engine::Vec2(0, -118); }
};

TEST_F(DialogComfirmWindowTest, TheRowShowsEachMissingAmountInShortFormAndCentresItself)
{
    // An empty childX means the positions are not compared for that case; the long row leaves them
    // out.
    struct Case {
        std::vector<int> amounts;
        float rowX;
        std::vector<std::string> shown;
        std::vector<float> childX;
    };
    // The row's x is 15 - 70 for each amount shown: one gives -55, two give -125, six give -405
    // and none gives 15. Amounts stand 140 apart, with a second child 32 to the right of the
    // first. Zero and negative amounts take no place, so {-3, 0, 7} is laid out like a single 7.
    // 999 is written in full and 1000 is the first to be shortened.
    const Case cases[] = {
        {{0, 5}, -55, {"5"}, {0, 32}},
        {{999, 1000}, -125, {"999", "1.0K"}, {0, 32, 140, 172}},
        {{1500, 1, 2, 3, 4, 0, 6}, -405, {"1.5K", "1", "2", "3", "4", "6"}, {}},
        {{}, 15, {}, {}},
        {{-3, 0, 7}, -55, {"7"}, {0, 32}},
    };
    for (const Case& each : cases) {
        DialogComfirmWindow* window = open(each.amounts, nullptr);
        engine::Node* row = window->getResourceRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getPositionX(), each.rowX) << each.shown.size();
        EXPECT_EQ(numbers(row), each.shown);
        if (!each.childX.empty()) {
            std::vector<float> xs;
            for (engine::Node* child : row->getChildren()) {
                xs.push_back(child->getPositionX());
            }
            EXPECT_EQ(xs, each.childX);
        }
        // Each case closes its window and lets the closing run out, so that the next one opens on
        // an empty stack.
        popups().removePopupView(window, true, true);
        run(0.3F);
    }
}

TEST_F(DialogComfirmWindowTest, EmptyTextsKeepTheDefaultsAndGivenOnesReplaceThem)
{
    // The sixth amount, 25, is the gold price: it is read from m_useGoldTxt. The three other texts
    // come from the lines that SetUp wrote.
    DialogComfirmWindow* plain = open({0, 10, 0, 0, 0, 25}, nullptr);
    EXPECT_EQ(textOf(plain, "m_tipTxt"), "Pay the rest?");
    EXPECT_EQ(textOf(plain, "m_btnTxt"), "Train");
    EXPECT_EQ(textOf(plain, "m_titleText"), "Missing");
    EXPECT_EQ(textOf(plain, "m_useGoldTxt"), "25");
    popups().removePopupView(plain, true, true);
    run(0.3F);

    DialogComfirmWindow* given = open({0, 10}, nullptr, "Build now?", "Build");
    EXPECT_EQ(textOf(given, "m_tipTxt"), "Build now?");
    EXPECT_EQ(textOf(given, "m_btnTxt"), "Build");
}

TEST_F(DialogComfirmWindowTest, OkCallsBackOnceThenCloses)
{
    Caller caller;
    open({0, 10}, &caller);
    tap(okButton());
    EXPECT_EQ(caller.paid, 1);
    EXPECT_FALSE(popups().hasPopView());
    // The same point is tapped again with the window gone; a button that still listened would
    // raise the count to 2.
    tap(okButton());
    EXPECT_EQ(caller.paid, 1);

    // Without a target there is nothing to call, but OK must still close the window.
    open({0, 10}, nullptr);
    tap(okButton());
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(DialogComfirmWindowTest, ATouchInsideTheFrameKeepsItAndOneOutsideClosesItWithoutTheCallback)
{
    Caller caller;
    open({0, 10}, &caller);
    // m_touchNode reaches 260 to each side and 190 up and down, so (200, 150) is inside it, and it
    // is well clear of the OK button below the centre.
    tap(centre() + engine::Vec2(200, 150));
    EXPECT_TRUE(popups().hasPopView());
    tap(engine::Vec2(5, 5));
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_EQ(caller.paid, 0);
}

} // namespace
} // namespace testing_popup
