// Questions to the game masters on their built layouts: the form's two checks and the send button that follows
// them, the question sent and the fields emptied as it goes, the badge of unseen answers and the list
// tab that clears it, the newest-first order, and the dialog cells that grow to their texts.
#include "../RequestFixture.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "view/popup/setting/MissionReWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceGMMail.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

// Plays the user and the server around a window for questions: the tests fill its form, call its
// click handlers, read the requests it sent, and post the notices that a reply would raise. A
// Dialog becomes a dictionary in record(), and postList() sends an array of these to the window,
// which sorts them, counts the unseen answers and, on the list tab, lays out rows. Cells are also
// made straight from a record, to compare their geometry with that of a cell with short texts. Row
// heights are measured before the cells exist, so measuring and building have to agree.
class MissionReWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The language file has to be loaded before a window or cell is made, because the expected
        // labels are looked up in it by number.
        RegionalController::shared()->loadLanguageINI();
    }

    MissionReWindow* open()
    {
        MissionReWindow* window = MissionReWindow::create();
        // The fatal ASSERT macros return void, so they can't be used in a function that returns
        // the window. The failure is recorded here and the function runs on.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Every field is text, as in the record. In state, "0" is a question still waiting, "1" an
    // answer not yet seen and "2" one already seen; "-1" is used for a dialog that is headed as
    // answered but shows no answer.
    struct Dialog {
        std::string id;
        std::string state;
        std::string time;
        std::string title;
        std::string question;
        std::string answer;
    };
    static Dialog dialog(std::string id, std::string state, std::string time, std::string title = "A question",
                         std::string question = "What happened?", std::string answer = {})
    {
        return {std::move(id),    std::move(state),    std::move(time),
                std::move(title), std::move(question), std::move(answer)};
    }

    /// A record as the reply handler makes it.
    static engine::Dictionary* record(const Dialog& d)
    {
        auto* r = engine::Dictionary::create();
        const auto put = [r](const char* key, const std::string& value) {
            r->setObject(engine::String::create(value), key);
        };
        put("id", d.id);
        put("state", d.state);
        // The mark is derived from the state: only "1" is new, so "0", "2" and "-1" don't count
        // towards the badge.
        put("new", d.state == "1" ? "1" : "0");
        put("title", d.title);
        put("question", d.question);
        // An empty time or answer leaves its key out altogether, so passing "" tests a record that
        // lacks the entry, not one that holds an empty string.
        if (!d.time.empty()) {
            put("time", d.time);
        }
        if (!d.answer.empty()) {
            put("answer", d.answer);
        }
        return r;
    }

    // Each call makes fresh records, so marks the window cleared on an earlier list are set again
    // from the state.
    static void postList(const std::vector<Dialog>& dialogs)
    {
        auto* list = engine::Array::create();
        for (const Dialog& d : dialogs) {
            list->addObject(record(d));
        }
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            MissionReWindow::kListNotice, list);
    }

    static void post(std::string_view name, engine::Ref* object = nullptr)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
    }

    // Finds the cells that exist at the moment, which can be fewer than the rows. Where the row
    // matters, the tests ask getCell() instead.
    std::vector<MissionReviewCell*> cells(MissionReWindow* window)
    {
        std::vector<MissionReviewCell*> out;
        for (engine::Node* child : window->getContent()->getChildren()) {
            if (auto* cell = dynamic_cast<MissionReviewCell*>(child)) {
                out.push_back(cell);
            }
        }
        return out;
    }

    // Hints hang on the scene's hint level, not in the window, so they are looked for there.
    std::vector<CommonFlyingHint*> tips()
    {
        std::vector<CommonFlyingHint*> shown;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                shown.push_back(hint);
            }
        }
        return shown;
    }

    // The edit handler is called by hand once both fields are set, so the checks judge the
    // finished pair.
    static void fill(MissionReWindow* window, const std::string& title, const std::string& description)
    {
        window->getTitleField()->set_text(title);
        window->getDescriptionField()->set_text(description);
        window->onEditTextEvent();
    }
};

TEST_F(MissionReWindowTest, TheSendButtonFollowsBothChecks)
{
    MissionReWindow* window = open();
    ASSERT_NE(window->getTitleField(), nullptr);
    ASSERT_NE(window->getDescriptionField(), nullptr);
    EXPECT_FALSE(window->getSendButton()->isEnabled()) << "an empty form";
    // Both warnings use the same text, 111204, with the least length filled in: 3 for the title
    // and 1 for the description.
    EXPECT_EQ(window->getTitleWarning()->getString(), RegionalController::shared()->getLangForKey1("111204", "3"));
    EXPECT_EQ(window->getDescriptionWarning()->getString(),
              RegionalController::shared()->getLangForKey1("111204", "1"));

    const struct {
        const char* title;
        const char* description;
        bool titleWarned;
        bool descriptionWarned;
    } cases[] = {
        {"ab", "x", true, false},
        {"abc", "", false, true},
        {"\xe4\xb8\xa4\xe5\xad\x97", "x", false, false}, // two Chinese characters: six bytes
        {"abc", "x", false, false},
        {"", "", true, true},
    };
    // The title is measured in bytes: "ab" has 2 and is warned about, while the two Chinese
    // characters have 6 and pass, though they are just as few. All cases run on one window, so the
    // warnings must also go away and come back, as in the last case, where both fields are emptied
    // after a valid pair.
    for (const auto& c : cases) {
        fill(window, c.title, c.description);
        EXPECT_EQ(window->getTitleWarning()->isVisible(), c.titleWarned) << c.title;
        EXPECT_EQ(window->getDescriptionWarning()->isVisible(), c.descriptionWarned) << c.title;
        EXPECT_EQ(window->getSendButton()->isEnabled(), !c.titleWarned && !c.descriptionWarned) << c.title;
    }
}

TEST_F(MissionReWindowTest, AQuestionIsSentOnceAndTheFormEmptiesAsItGoes)
{
    MissionReWindow* window = open();
    fill(window, "abc", "x");
    // The window asks for the dialogs as it opens; that request is dropped so that only the
    // question is counted below.
    clearSent();
    window->onPostBtnClickHandler();
    const std::vector<DceGMMail> requests = sent<DceGMMail>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), GMMailOp::Send);
    EXPECT_EQ(requests[0].title(), "abc");
    EXPECT_EQ(requests[0].content(), "x");
    // These look at whether the field is present, which an empty or zero value would not answer.
    EXPECT_FALSE(requests[0].has_id());
    EXPECT_FALSE(requests[0].has_language());
    // The form empties with the send, before any answer: a second tap has nothing to send again.
    EXPECT_EQ(window->getTitleField()->getText(), "");
    EXPECT_EQ(window->getDescriptionField()->getText(), "");
    EXPECT_TRUE(window->getTitleWarning()->isVisible());
    EXPECT_TRUE(window->getDescriptionWarning()->isVisible());
    EXPECT_FALSE(window->getSendButton()->isEnabled()) << "an emptied form sends nothing";
    EXPECT_TRUE(tips().empty()) << "the hint waits for the server";

    // Stands in for the server's confirmation. It carries no object, and only now does the hint
    // appear.
    post(MissionReWindow::kSentNotice);
    const std::vector<CommonFlyingHint*> shown = tips();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0]->getTitleText()->getString(), langText("111209"));
    EXPECT_EQ(shown[0]->getContentText()->getString(), langText("111210"));
    // Nothing was cleared since the question went out, so a request for the list would make this
    // two.
    EXPECT_TRUE(sent<DceGMMail>().size() == 1U) << "the list is not asked for again";
}

TEST_F(MissionReWindowTest, TheBadgeCountsUnseenAnswersUntilTheListIsShown)
{
    MissionReWindow* window = open();
    std::vector<DceGMMail> requests = sent<DceGMMail>();
    ASSERT_EQ(requests.size(), 1U) << "the page asks for the dialogs as it opens";
    EXPECT_EQ(requests[0].type(), GMMailOp::ListDialogs);
    EXPECT_FALSE(requests[0].has_title());

    // Dialogs 1 and 3 have state "1", which gives a badge of 2. The times 100, 300, 200 and 150
    // come out of order, so the list must be rearranged to 300, 200, 150, 100: Waiting, Answered,
    // Seen, Old.
    const std::vector<Dialog> dialogs = {
        dialog("1", "1", "100", "Old", "q1", "a1"), dialog("2", "0", "300", "Waiting", "q2"),
        dialog("3", "1", "200", "Answered", "q3", "a3"), dialog("4", "2", "150", "Seen", "q4", "a4")};
    postList(dialogs);
    EXPECT_EQ(window->getCurrentTab(), MissionReWindow::kFormTab);
    EXPECT_TRUE(window->getQuestionNode()->isVisible());
    EXPECT_TRUE(window->getNewNode()->isVisible());
    EXPECT_EQ(window->getNewCount()->getString(), "2");
    EXPECT_TRUE(cells(window).empty()) << "the form tab builds no list";

    clearSent();
    // The click only sends a new request. The form stays in view until a list arrives, which is
    // why the same dialogs are posted again below.
    window->onUnionClickHandler();
    requests = sent<DceGMMail>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), GMMailOp::ListDialogs);
    EXPECT_TRUE(window->getQuestionNode()->isVisible()) << "the list shows with the reply";

    postList(dialogs);
    EXPECT_FALSE(window->getQuestionNode()->isVisible());
    EXPECT_TRUE(window->getInfoList()->isVisible());
    // The button of the tab being shown is disabled and the other one enabled, so only the other
    // tab can be chosen.
    EXPECT_FALSE(window->getListTab()->isEnabled());
    EXPECT_TRUE(window->getFormTab()->isEnabled());
    ASSERT_EQ(window->getRowHeights().size(), 4U);
    std::vector<std::string> order;
    for (engine::Ref* object : *window->getList()) {
        order.emplace_back(dynamic_cast<engine::Dictionary*>(object)->valueForKey("title").getCString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Waiting", "Answered", "Seen", "Old"}));
    ASSERT_NE(window->getCell(0), nullptr) << "the top row is in view";
    EXPECT_EQ(window->getCell(0)->getTitleLabel()->getString(), "Waiting");
    ASSERT_NE(window->getCell(1), nullptr);
    // Row 1 is "Answered", with state "1". Its cell keeps the mark it was built with, although the
    // loop below finds the record's own mark already cleared; clearing before building would lose
    // it.
    EXPECT_TRUE(window->getCell(1)->getNewNode()->isVisible()) << "built with its mark, then marked seen";
    EXPECT_FALSE(window->getCell(0)->getNewNode()->isVisible());
    EXPECT_FALSE(window->getNewNode()->isVisible());
    for (engine::Ref* object : *window->getList()) {
        EXPECT_EQ(dynamic_cast<engine::Dictionary*>(object)->valueForKey("new").getCString(), std::string("0"));
    }

    // The server was not told, so the next list brings the answers back as new.
    window->onCountryClickHandler();
    // The form tab is in front again, so this list is counted but not marked as seen, and the
    // fresh records bring back both unseen answers.
    postList(dialogs);
    EXPECT_TRUE(window->getNewNode()->isVisible());
    EXPECT_EQ(window->getNewCount()->getString(), "2");

    // A read notice clears one record's mark and redraws nothing.
    auto* read = engine::Dictionary::create();
    // The notice carries just an id. Of the unseen dialogs 1 and 3 it clears 3, which leaves one,
    // while the badge keeps the 2 it was given when the list arrived.
    read->setObject(engine::String::create("3"), "id");
    post(MissionReWindow::kReadNotice, read);
    int unseen = 0;
    for (engine::Ref* object : *window->getList()) {
        unseen += dynamic_cast<engine::Dictionary*>(object)->valueForKey("new").boolValue() ? 1 : 0;
    }
    EXPECT_EQ(unseen, 1);
    EXPECT_EQ(window->getNewCount()->getString(), "2");
}

TEST_F(MissionReWindowTest, TheOrderIsNewestFirstWithoutDirectSwapsOfEqualTimes)
{
    const struct {
        std::vector<std::string> times;
        std::vector<std::string> ids;
    } cases[] = {
        {{"1", "3", "2"}, {"b", "c", "a"}},
        // a and b are equal: neither passes the other, but c's exchange with a puts b first.
        {{"5", "5", "9"}, {"c", "b", "a"}},
        // A record without a time counts as 0.
        {{"", "-4", "7"}, {"c", "a", "b"}},
    };
    // In the last case the times count as 0, -4 and 7, so the order is c, a, b: the record without
    // a time stands above the negative one and is not simply put last. The middle case ties the
    // test to the way the sort exchanges entries, since a stable sort would give c, a, b there.
    for (const auto& c : cases) {
        auto* list = engine::Array::create();
        const char* ids[] = {"a", "b", "c"};
        for (size_t i = 0; i < c.times.size(); ++i) {
            list->addObject(record(dialog(ids[i], "0", c.times[i])));
        }
        MissionReWindow::sortByTime(list);
        std::vector<std::string> got;
        for (engine::Ref* object : *list) {
            got.emplace_back(dynamic_cast<engine::Dictionary*>(object)->valueForKey("id").getCString());
        }
        EXPECT_EQ(got, c.ids) << c.times[0] << "," << c.times[1] << "," << c.times[2];
    }
}

TEST_F(MissionReWindowTest, ACellGrowsToItsTextsAndKeepsTheAnswerBelowTheQuestion)
{
    // This text has no spaces to break at, while the one below has sixty words that can wrap.
    const std::string longText(900, 'w');
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 60; ++i) {
            s += "word ";
        }
        return s;
    }();
    // The cell with short texts is the yardstick: its height is taken as the design height, and
    // the others are checked by how far they differ from it, not against fixed numbers.
    MissionReviewCell* plain = MissionReviewCell::create(record(dialog("1", "1", "100", "T", "Short", "Short answer")));
    ASSERT_NE(plain, nullptr);
    const float designHeight = plain->getContentSize().height;
    EXPECT_EQ(plain->getAnswerTitleLabel()->getString(), langText("111211"));
    EXPECT_EQ(plain->getAnswerLabel()->getString(), "Short answer");
    EXPECT_EQ(plain->getTimeLabel()->getString(), RVUsualMeths::timeStampToDate(100));

    const struct {
        const char* state;
        bool longQuestion;
        bool longAnswer;
    } cases[] = {{"1", true, false}, {"2", false, true}, {"1", true, true}, {"0", true, false}, {"-1", true, true}};
    for (const auto& c : cases) {
        MissionReviewCell* cell = MissionReviewCell::create(
            record(dialog("2", c.state, "100", "T", c.longQuestion ? words : "Short", c.longAnswer ? words : "A")));
        ASSERT_NE(cell, nullptr);
        const float question = cell->getQuestionLabel()->getContentSize().height;
        // The bubble must leave at least 25 units beyond the height of its text; the half unit
        // allows for rounding.
        EXPECT_GE(cell->getQuestionBubble()->getContentSize().height, question + 25 - 0.5F);
        // Any state but 0 heads the block as answered; only a state above 0 shows the answer.
        const int state = std::stoi(c.state);
        EXPECT_EQ(cell->getAnswerTitleLabel()->getString(), langText(state != 0 ? "111211" : "111212"));
        EXPECT_EQ(cell->getAnswerLabel()->getString(), state > 0 ? (c.longAnswer ? words : "A") : "");
        const float grown = cell->getContentSize().height - designHeight;
        EXPECT_GT(grown, 0) << c.state;
        // One amount of growth has to show up everywhere. With y pointing up, the frame gets
        // taller by it, the top node rises by it and the left line sinks by it; a part that missed
        // the shift would come away from the frame.
        EXPECT_FLOAT_EQ(cell->getFrame()->getContentSize().height - plain->getFrame()->getContentSize().height, grown);
        EXPECT_FLOAT_EQ(cell->getTopNode()->getPositionY(), plain->getTopNode()->getPositionY() + grown);
        EXPECT_FLOAT_EQ(cell->getLeftLine()->getPositionY(), plain->getLeftLine()->getPositionY() - grown);
        // Only an answered dialog lowers the answer block by the question's growth; any other keeps it in place.
        const float questionGrown =
            cell->getQuestionBubble()->getContentSize().height - plain->getQuestionBubble()->getContentSize().height;
        // The question's bubble grows exactly when the question is long. A long answer alone makes
        // the cell taller without changing this bubble.
        EXPECT_EQ(questionGrown > 0, c.longQuestion) << c.state;
        EXPECT_FLOAT_EQ(cell->getAnswerNode()->getPositionY(),
                        plain->getAnswerNode()->getPositionY() - (state > 0 ? questionGrown : 0))
            << "state " << c.state;
        // Either way the answer's bubble and heading stand below the question's bubble, inside the cell.
        const auto bottom = [](const engine::Node* node) { return node->convertToWorldSpace({0, 0}).y; };
        const auto top = [](const engine::Node* node) {
            return node->convertToWorldSpace({0, node->getContentSize().height}).y;
        };
        EXPECT_LE(top(cell->getAnswerBubble()), bottom(cell->getQuestionBubble())) << "state " << c.state;
        EXPECT_LE(top(cell->getAnswerTitleLabel()), bottom(cell->getQuestionBubble())) << "state " << c.state;
        EXPECT_GE(bottom(cell->getAnswerBubble()), bottom(cell)) << "state " << c.state;
        // In the other states the answer label is empty, so its place inside the bubble is checked
        // only when there is an answer to read.
        if (state > 0) {
            EXPECT_LE(top(cell->getAnswerLabel()), top(cell->getAnswerBubble())) << "state " << c.state;
            EXPECT_GE(bottom(cell->getAnswerLabel()), bottom(cell->getAnswerBubble())) << "state " << c.state;
        }
    }
    // A huge title stays on its line.
    MissionReviewCell* huge = MissionReviewCell::create(record(dialog("3", "0", "", longText, "q")));
    ASSERT_NE(huge, nullptr);
    // Even 900 letters in the title leave the height as designed, unlike a long question or
    // answer.
    EXPECT_FLOAT_EQ(huge->getContentSize().height, designHeight);
    EXPECT_EQ(huge->getTimeLabel()->getString(), "") << "no time, the layout's empty label";
}

TEST_F(MissionReWindowTest, ARowMeasuresAsTallAsItsCellAlsoWhenItsTextsWereMeasuredBefore)
{
    std::string words;
    for (int i = 0; i < 40; ++i) {
        words += "measure ";
    }
    const std::string wide(300, 'm');
    // The same long text serves as question, as answer and as both, and two of the texts differ
    // only by "and more" at the end, so a remembered height has to belong to the whole text.
    // Dialog 4 has state "0", so its long answer is not shown and must not lengthen the row.
    const std::vector<Dialog> dialogs = {
        dialog("1", "1", "100", "T", "Short", "Short answer"),  dialog("2", "1", "100", "T", words, "Short answer"),
        dialog("3", "2", "100", "T", "Short", words),           dialog("4", "0", "100", "T", words, words),
        dialog("5", "1", "100", "T", words + "and more", wide), dialog("6", "1", "100", "T", wide, words + "and more"),
    };
    // Measured before its cell is made; the second pass takes every text from what the first measured.
    for (int pass = 0; pass < 2; ++pass) {
        // A cell made without a record serves only to measure. It is used for all six dialogs in
        // turn, so anything left in it from the one before would show up as a wrong height.
        MissionReviewCell* measure = MissionReviewCell::create(nullptr);
        ASSERT_NE(measure, nullptr);
        for (const Dialog& d : dialogs) {
            engine::Dictionary* r = record(d);
            const float row = measure->heightFor(r);
            MissionReviewCell* cell = MissionReviewCell::create(r);
            ASSERT_NE(cell, nullptr);
            // The window places its rows by heights known before their cells are made, so a
            // difference here would make cells overlap or leave gaps.
            EXPECT_FLOAT_EQ(row, cell->getContentSize().height) << "dialog " << d.id << " pass " << pass;
        }
    }
}

TEST_F(MissionReWindowTest, AShortListDoesNotScrollAndALongOneOpensAtItsTopWithCellsNearTheView)
{
    MissionReWindow* window = open();
    window->onUnionClickHandler();
    // An empty list is a valid reply: it makes no cells, leaves scrolling off and shows no badge.
    postList({});
    EXPECT_TRUE(cells(window).empty());
    EXPECT_FALSE(window->getScrollView()->isTouchEnabled());
    EXPECT_FALSE(window->getNewNode()->isVisible());

    // Sixty dialogs, every fifth asking at length: all are rows at once, their cells come as they near the view.
    std::string longQuestion;
    for (int w = 0; w < 50; ++w) {
        longQuestion += "question ";
    }
    std::vector<Dialog> many;
    // The times fall from 1000 to 941, so the dialogs are already newest first and row i holds
    // dialog i. Every third is unseen, from 0 to 57, and every fifth, from 0 to 55, has the long
    // question.
    for (int i = 0; i < 60; ++i) {
        many.push_back(dialog(std::to_string(i), i % 3 == 0 ? "1" : "0", std::to_string(1000 - i),
                              "Dialog " + std::to_string(i), i % 5 == 0 ? longQuestion : "q", "a"));
    }
    postList(many);
    const std::vector<float>& heights = window->getRowHeights();
    ASSERT_EQ(heights.size(), 60U);
    const float view = window->getInfoList()->getContentSize().height;
    float total = 0;
    for (float h : heights) {
        total += h;
    }
    EXPECT_FLOAT_EQ(window->getListHeight(), total);
    ASSERT_GT(window->getListHeight(), view);
    EXPECT_TRUE(window->getScrollView()->isTouchEnabled());
    EXPECT_FLOAT_EQ(window->getListLayer()->getContentSize().height, window->getListHeight());
    // The offset is negative when the list is taller than the view. With a view of 400 and a list
    // of 1000 it is -600, which puts the top of the list at the top of the view; at 0 the foot
    // would show.
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, view - window->getListHeight());
    ASSERT_NE(window->getCell(0), nullptr) << "the top of the list is in view";
    EXPECT_EQ(window->getCell(0)->getTitleLabel()->getString(), "Dialog 0");
    EXPECT_TRUE(window->getCell(0)->getNewNode()->isVisible());
    // A row without a cell gives null here, although its height is already in the row heights.
    EXPECT_EQ(window->getCell(59), nullptr) << "the foot is far from the view";
    EXPECT_LT(cells(window).size(), 60U);

    // Scrolled to the foot, the last rows get their cells, each as tall as its row and where its row begins.
    window->getScrollView()->setContentOffset(window->getScrollView()->maxContainerOffset(), false);
    // The offset was set without animation, so the cells for the new position must be there at
    // once.
    ASSERT_NE(window->getCell(59), nullptr);
    EXPECT_EQ(window->getCell(59)->getTitleLabel()->getString(), "Dialog 59");
    // 57 divides by three, so its dialog came as unseen. Its cell is made only now, after the list
    // has been shown, and must still carry the mark.
    EXPECT_TRUE(window->getCell(57)->getNewNode()->isVisible()) << "its mark as the list was built";
    float top = 0;
    // Rows hang downwards from 0, each starting at minus the sum of the heights above it: after
    // rows of 300 and 100, the third starts at -400. Rows without a cell skip the checks but still
    // add their height, or every row below them would be expected too high.
    for (size_t row = 0; row < heights.size(); ++row) {
        if (MissionReviewCell* cell = window->getCell(row)) {
            EXPECT_FLOAT_EQ(cell->getContentSize().height, heights[row]) << row;
            EXPECT_FLOAT_EQ(cell->getPositionY(), -top) << row;
        }
        top += heights[row];
    }
    EXPECT_GT(heights[0], heights[1]) << "a long question makes a taller row";

    // The view was left at the foot of the long list, so a shorter list must also reset the
    // offset. The content's origin then lies at the height of the view, which is its top edge, and
    // the rows go down from there.
    postList({many.front()});
    EXPECT_FALSE(window->getScrollView()->isTouchEnabled());
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, 0) << "the one dialog stands at the top";
    EXPECT_FLOAT_EQ(window->getContent()->getPositionY(), view);
}

} // namespace
} // namespace testing_popup
