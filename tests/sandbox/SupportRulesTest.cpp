// The support mail on the wire: a question filed and listed, its answer arriving only after a while and unseen until
// a read notice, and the refusals of an empty or an over-long question.
#include "SandboxRulesFixture.h"

#include "sandbox/rules/Support.h"

#include "DceGMMail.pb.h"
#include "DseGMMail.pb.h"
#include "RequestOperations.h"

#include <string>

namespace sandbox::test {
namespace {

// Signs one new player in on a fixed clock; the tests then move that clock by hand to bring an
// answer about.
class SupportRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        makeContent("sandbox-support");
        // The clock is set before the server starts, so a question's time can be compared with it
        // exactly.
        now = 1'700'000'000;
        startServer(Start::New);
        uid = enterAs("Wendel");
    }

    // Sends one request and returns its reply. An empty title or content and a zero id are left
    // unset, so the refusal cases below send a request that lacks the field, not one with an empty
    // string in it.
    DseGMMail ask(int32_t type, const std::string& title = {}, const std::string& content = {}, int32_t id = 0)
    {
        DceGMMail request;
        request.set_type(type);
        if (!title.empty()) {
            request.set_title(title);
        }
        if (!content.empty()) {
            request.set_content(content);
        }
        if (id != 0) {
            request.set_id(id);
        }
        client->send(request);
        return client->expect<DseGMMail>();
    }

    std::string uid;
};

TEST_F(SupportRules, AQuestionIsAnsweredAfterAWhileAndStaysNewUntilRead)
{
    const DseGMMail sent = ask(GMMailOp::Send, "abc", "x");
    EXPECT_EQ(sent.ret(), 1);
    EXPECT_EQ(sent.back().type(), GMMailOp::Send);

    DseGMMail list = ask(GMMailOp::ListDialogs);
    ASSERT_EQ(list.ret(), 1);
    ASSERT_EQ(list.list_size(), 1);
    EXPECT_EQ(list.list(0).title(), "abc");
    EXPECT_EQ(list.list(0).state(), 0) << "not answered yet";
    ASSERT_EQ(list.list(0).chat_size(), 1);
    EXPECT_EQ(list.list(0).chat(0).from(), 1);
    EXPECT_EQ(list.list(0).chat(0).content(), "x");
    EXPECT_EQ(list.list(0).chat(0).time(), now.load());

    // The clock moves by exactly the delay, so the answer has to be there at the limit itself and
    // not a second later.
    now += support::kAnswerDelaySeconds;
    list = ask(GMMailOp::ListDialogs);
    ASSERT_EQ(list.list_size(), 1);
    EXPECT_EQ(list.list(0).state(), 1) << "answered, not yet seen";
    ASSERT_EQ(list.list(0).chat_size(), 2);
    EXPECT_EQ(list.list(0).chat(1).from(), 2);
    EXPECT_FALSE(list.list(0).chat(1).content().empty());

    // The id comes from the listing, as the reply to the filing is not asked for one. Reading
    // takes the state from 1 to 2; before the answer it was 0.
    const DseGMMail read = ask(GMMailOp::MarkRead, {}, {}, list.list(0).id());
    EXPECT_EQ(read.ret(), 1);
    EXPECT_EQ(read.back().id(), list.list(0).id());
    EXPECT_EQ(ask(GMMailOp::ListDialogs).list(0).state(), 2);
}

TEST_F(SupportRules, EmptyAndOverLongQuestionsAreRefusedAndNotFiled)
{
    // One character over the title's limit: 31 is refused here, while the last case below passes
    // with 30.
    const std::string thirtyOne(31, 't');
    const std::string longText(601, 'c');
    const struct {
        std::string title;
        std::string content;
        int32_t ret;
    } cases[] = {
        {"", "x", 1921},
        {"abc", "", 1921},
        {thirtyOne, "x", 1922},
        {"abc", longText, 1922},
        // Thirty characters of three bytes each are within the form's limit.
        {[] {
             // Builds 30 characters in 90 bytes. A limit counted in bytes would refuse this title,
             // so the case holds the rule to characters.
             std::string s;
             for (int i = 0; i < 30; ++i) {
                 s += "\xe5\xad\x97";
             }
             return s;
         }(),
         "x", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask(GMMailOp::Send, c.title, c.content).ret(), c.ret) << c.title.size() << " " << c.content.size();
    }
    // Of the five questions sent above one was accepted; a refused one that was filed all the same
    // would raise this count.
    EXPECT_EQ(ask(GMMailOp::ListDialogs).list_size(), 1) << "only the accepted question is filed";
}

TEST_F(SupportRules, ATestCanFileQuestionsForAPlayer)
{
    server->withWorld([&](World& world) {
        // The pointer is used inside the callback only. A failing ASSERT here leaves the lambda,
        // not the test.
        Player* player = world.player(uid);
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < 500; ++i) {
            // Each question is dated 1000 seconds back, which has to be at least the answer delay
            // for the first one to be listed with state 1 below.
            support::ask(*player, "Q" + std::to_string(i), "q", now.load() - 1000);
        }
        EXPECT_EQ(support::count(*player), 500U);
    });
    const DseGMMail list = ask(GMMailOp::ListDialogs);
    ASSERT_EQ(list.list_size(), 500);
    // Ids count from 1 and the list runs from the oldest on, so index 499 carries id 500.
    EXPECT_EQ(list.list(499).id(), 500);
    EXPECT_EQ(list.list(0).state(), 1) << "asked long before, answered since";
}

} // namespace
} // namespace sandbox::test
