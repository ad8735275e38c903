// The member chooser on its built layout: the groups built from the member answer (titles, own entry, ranks out of
// range, order), a refusal, no alliance, the chosen-id list with its maximum, what OK hands over, a group's rows,
// and a chooser that missed the answer while another page covered it.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/social/UserChooseWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// One entry of a made-up member answer. The fields are typed for easy reading in the tests;
// answerOf turns rank, online and power into strings.
struct Member {
    std::string uid;
    std::string name;
    int rank;
    bool online;
    int power;
};

// Builds the dictionary a member answer carries: "rankName" with titles by rank and "list" with
// the members. Only rank 5 gets a title, so the other groups must fall back to the language file.
// With withTitles false the "rankName" key is absent altogether, not merely empty.
engine::Dictionary* answerOf(const std::vector<Member>& members, bool withTitles = true)
{
    engine::Dictionary* answer = engine::Dictionary::create();
    if (withTitles) {
        engine::Dictionary* titles = engine::Dictionary::create();
        titles->setObject(engine::String::create("Warlord"), "5");
        answer->setObject(titles, "rankName");
    }
    engine::Array* list = engine::Array::create();
    for (const Member& member : members) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(member.uid), "uid");
        entry->setObject(engine::String::create(member.name), "name");
        entry->setObject(engine::String::create(std::to_string(member.rank)), "rank");
        entry->setObject(engine::String::create(member.online ? "1" : "0"), "online");
        entry->setObject(engine::String::create(std::to_string(member.power)), "power");
        entry->setObject(engine::String::create("portrait015"), "pic");
        list->addObject(entry);
    }
    answer->setObject(list, "list");
    return answer;
}

// Opens choosers and plays the server's side for them. The chosen ids are kept in the static
// UserChooseWindow::userList, so the tests can add and remove ids without going through a row.
class UserChooseWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        // The player is "100", the uid a member list must leave out, and the alliance is 41, the
        // id memberRequests looks for.
        WorldData::shared()->playerInfo.uid = "100";
        WorldData::shared()->playerInfo.setAllianceId("41");
    }

    // The tests rely on two meanings here: a maxCount of 0 sets no maximum, and chosen is a
    // comma-separated list of ids that are selected from the start.
    UserChooseWindow* open(int maxCount = 0, const std::string& chosen = "", const std::string& limitKey = "230025")
    {
        UserChooseWindow* window = UserChooseWindow::create(USER_SOURCE_ALLIANCE, maxCount, limitKey, chosen);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Posts the members as the notification a chooser observes, so the answer reaches whichever
    // chooser is registered at that moment and no window has to be passed.
    static void answer(engine::Dictionary* members)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("GET_ALLIANCE_MEMBERS",
                                                                                             members);
    }

    // Counts a request only if both its type and its alliance id fit, so a member request for
    // another alliance would show up as a missing one.
    static size_t memberRequests()
    {
        size_t count = 0;
        for (const DceAllianceOpt& request : sent<DceAllianceOpt>()) {
            count += request.type() == AllianceOp::Members && request.allianceid() == 41 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(UserChooseWindowTest, TheAnswerMakesFiveOpenGroupsInRankOrderWithoutTheOwnEntry)
{
    UserChooseWindow* window = open();
    EXPECT_EQ(memberRequests(), 1u);
    EXPECT_NE(window->spinner(), nullptr);
    // Of six entries three survive: "Me" is the player, and ranks 0 and 6 lie outside 1 to 5. The
    // remaining three all have rank 4.
    answer(answerOf({{"100", "Me", 5, true, 9},
                     {"201", "Slow", 4, false, 900},
                     {"202", "Quick", 4, true, 10},
                     {"203", "Strong", 4, true, 500},
                     {"204", "Nobody", 0, true, 1},
                     {"205", "Beyond", 6, true, 1}}));
    EXPECT_EQ(window->spinner(), nullptr);
    const auto& groups = window->groups();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups.at(5).title, "Warlord");
    EXPECT_EQ(groups.at(1).title, RegionalController::shared()->getLangForKey("230304"));
    EXPECT_EQ(groups.at(4).title, RegionalController::shared()->getLangForKey("230307"));
    // The player was the only rank 5 member, so the group stays, with its title and no rows.
    EXPECT_TRUE(groups.at(5).members.empty());
    std::vector<std::string> order;
    for (const UnionInfoMember& member : groups.at(4).members) {
        order.push_back(member.getName());
    }
    // Online members come first, then the higher power: Strong (500) and Quick (10) are online,
    // while Slow comes last despite 900 because he is offline.
    EXPECT_EQ(order, (std::vector<std::string>{"Strong", "Quick", "Slow"}));
    size_t everyone = 0;
    for (const auto& [rank, group] : groups) {
        EXPECT_TRUE(group.expanded);
        everyone += group.members.size();
    }
    EXPECT_EQ(everyone, 3u);
    EXPECT_EQ(window->numberOfCellsInTableView(window->table()), 5u);
    // Cell index i shows rank i + 1. Index 3 is rank 4 with three members, 60 for the bar and 3 *
    // 75 for the rows, 285 in all; index 4 is the empty rank 5 and keeps just its bar; index 5 is
    // past the end and has no height.
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(window->table(), 3).height, 60 + 75 * 3);
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(window->table(), 4).height, 60);
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(window->table(), 5).height, 0);
}

TEST_F(UserChooseWindowTest, WithoutRankTitlesEveryMemberIsDroppedAndARefusalChangesNothing)
{
    UserChooseWindow* window = open();
    // Without "rankName" no groups are made, so the rank 4 member has nowhere to go.
    answer(answerOf({{"201", "Slow", 4, false, 900}}, false));
    EXPECT_TRUE(window->groups().empty());

    UserChooseWindow* second = open();
    // A refusal with members beside its code: none of them is taken.
    engine::Dictionary* refusal = answerOf({{"201", "Slow", 4, false, 900}});
    // The code is "0" and the answer still counts as a refusal: having an "errorcode" at all is
    // enough here. The spinner must go all the same, or the page would seem to wait on.
    refusal->setObject(engine::String::create("0"), "errorcode");
    answer(refusal);
    EXPECT_TRUE(second->groups().empty());
    EXPECT_EQ(second->spinner(), nullptr);
}

TEST_F(UserChooseWindowTest, OutsideAnAllianceNothingIsAsked)
{
    // Has to come before open(), because SetUp has already put the player into alliance 41.
    WorldData::shared()->playerInfo.setAllianceId("");
    UserChooseWindow* window = open();
    EXPECT_EQ(memberRequests(), 0u);
    EXPECT_EQ(window->spinner(), nullptr);
}

TEST_F(UserChooseWindowTest, TheMaximumRefusesOneMoreWithTheLimitMessage)
{
    // A limit key of the opener's own, whose text is not the chooser's title.
    open(2, "", "230304");
    EXPECT_TRUE(UserChooseWindow::addToChooseUsers("201"));
    EXPECT_TRUE(UserChooseWindow::addToChooseUsers("202"));
    // The list already holds two of two. The third id is turned down with false, and the same call
    // puts the limit panel on top of the chooser.
    EXPECT_FALSE(UserChooseWindow::addToChooseUsers("203"));
    auto* limit = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(limit, nullptr);
    // Guards the next check: if both keys had the same text, it could not tell the opener's key
    // from the default one.
    ASSERT_NE(langText("230304"), langText("230025"));
    EXPECT_EQ(limit->getMessageLabel()->getString(), langText("230304")) << "the limit text the opener named";
    // Removing an id frees its place. The list keeps the order of choosing, so "202" moves to the
    // front and "203" goes to the end.
    UserChooseWindow::removeFromChooseUsers("201");
    EXPECT_TRUE(UserChooseWindow::addToChooseUsers("203"));
    EXPECT_EQ(UserChooseWindow::userList, (std::vector<std::string>{"202", "203"}));
}

TEST_F(UserChooseWindowTest, NoMaximumTakesAnyNumber)
{
    open(0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(UserChooseWindow::addToChooseUsers(std::to_string(300 + i)));
    }
}

TEST_F(UserChooseWindowTest, OkHandsOverTheIdsTheListedNamesAndTheCount)
{
    // The two ids given at opening count towards the maximum of three, which leaves room for
    // exactly one more.
    UserChooseWindow* window = open(3, "900,901");
    answer(answerOf({{"201", "Slow", 4, false, 900}, {"202", "Quick", 1, true, 10}}));
    EXPECT_TRUE(UserChooseWindow::addToChooseUsers("202"));
    EXPECT_FALSE(UserChooseWindow::addToChooseUsers("201")) << "a fourth of at most three";
    std::vector<std::string> handed;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The handler writes to a local variable by reference, so the observer is removed right after
    // the click, before that variable goes out of scope.
    bus->addObserver(
        this,
        [&handed](engine::Ref* object) {
            auto* choice = dynamic_cast<engine::Array*>(object);
            ASSERT_NE(choice, nullptr);
            ASSERT_EQ(choice->count(), 3u);
            handed.push_back(choice->objectAt<engine::String>(0)->getString());
            handed.push_back(choice->objectAt<engine::String>(1)->getString());
            handed.push_back(std::to_string(choice->objectAt<engine::Integer>(2)->getValue()));
            // The receiver gives up the reference that comes with the array, so an observer of
            // this notification has to release it once it has read the values.
            choice->release();
        },
        "msg.user.choose");
    window->onOKClick(nullptr, engine::ControlEvent::TouchUpInside);
    bus->removeObserver(this, "msg.user.choose");
    // The ids hold all three choices, but the names only "Quick", since 900 and 901 are not among
    // the listed members. Exactly three strings also show that OK posted the notification once.
    EXPECT_EQ(handed, (std::vector<std::string>{"900,901,202", "Quick", "3"}));
}

TEST_F(UserChooseWindowTest, AnOpenGroupOfThreeStacksItsRowsUnderItsBar)
{
    ChooseUserNodeItem group;
    group.rank = 3;
    group.title = "Rank 3";
    group.expanded = true;
    for (const char* uid : {"201", "202", "203"}) {
        UnionInfoMember member;
        member.setUid(uid);
        member.setName(uid);
        group.members.push_back(member);
    }
    // Set before the node is created, because the rows take their check marks from this list: only
    // "202" ends up checked.
    UserChooseWindow::userList = {"202"};
    ChooseUserNode* node = ChooseUserNode::create(group, nullptr);
    ASSERT_NE(node, nullptr);
    // An open group of three is 60 + 3 * 75 = 285 high. The bar sits at 285 - 30 = 255 and the
    // container at the first row's height, 2 * 75 = 150.
    EXPECT_FLOAT_EQ(node->titleBar()->getPositionY(), 255);
    EXPECT_FLOAT_EQ(node->memberRows()->getPositionY(), 150);
    std::vector<float> rows;
    std::vector<bool> separators;
    std::vector<bool> checked;
    for (engine::Node* child : node->memberRows()->getChildren()) {
        auto* row = dynamic_cast<ChooseUserCell*>(child);
        ASSERT_NE(row, nullptr);
        // Row positions are relative to the container, so its own 150 is added to compare them
        // within the node: the rows then step down from 150 by 75 to 0.
        rows.push_back(row->getPositionY() + node->memberRows()->getPositionY());
        separators.push_back(row->separator()->isVisible());
        checked.push_back(row->isChecked());
    }
    EXPECT_EQ(rows, (std::vector<float>{150, 75, 0}));
    EXPECT_EQ(separators, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(checked, (std::vector<bool>{false, true, false}));

    // Folding hides the rows and brings the bar down to 30, half of its 60, because the node is
    // now only as high as the bar.
    group.expanded = false;
    node->setData(group);
    EXPECT_FALSE(node->memberRows()->isVisible());
    EXPECT_FLOAT_EQ(node->titleBar()->getPositionY(), 30);
    // The list is static and would carry "202" into whatever runs next.
    UserChooseWindow::userList.clear();
}

TEST_F(UserChooseWindowTest, AChooserThatMissedTheAnswerUnderAnotherPageStillWaitsWhenItComesBack)
{
    open();
    EXPECT_EQ(memberRequests(), 1u);
    popups().addPopupInView(TestWindow::create(), true, false, false);
    run(1);
    // Posted while the other page is on top, so the covered chooser does not receive it.
    answer(answerOf({{"201", "Slow", 4, false, 900}}));
    popups().goBackPopupView(nullptr);
    run(1);
    auto* back = dynamic_cast<UserChooseWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(memberRequests(), 1u) << "entering the scene asks nothing";
    // The spinner is still there because neither the missed answer nor a new request has ended the
    // wait.
    EXPECT_NE(back->spinner(), nullptr);
    EXPECT_TRUE(back->groups().empty());
    answer(answerOf({{"201", "Slow", 4, false, 900}}));
    EXPECT_TRUE(back->groups().empty()) << "no longer observed";
}

} // namespace
} // namespace testing_popup
