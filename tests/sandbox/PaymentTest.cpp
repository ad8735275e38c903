/*
 * Posts paid orders to the server's HTTP side and watches what they do on the game link of a
 * signed-in player. The offer comes from the login snapshot and its id goes into a JSON order; an
 * accepted order brings a resource update and then a pay push. The login's own pushes are drained
 * first, so that the frames read after an order belong to it.
 */
#include "SandboxClient.h"

#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "DsePayPush.pb.h"
#include "DseUserData.pb.h"

#include <map>

namespace sandbox::test {
namespace {

// Returns the reply's code, 0 for an accepted order. A failed call and a reply without a code both
// give -1, so neither passes for success.
int notify(const Server& server, const std::string& order)
{
    httplib::Client http(server.httpUrl());
    auto res = http.Post("/pay/notify", httplib::Params{{"order", order}});
    return res ? nlohmann::json::parse(res->body).value("code", -1) : -1;
}

TEST(Payment, APaidOrderIsCreditedAndPushed)
{
    Options o;
    o.credential = kCredential;
    o.log = [](std::string_view) {};
    Server server(std::move(o));
    server.start();
    const std::string uid = signInOverHttp(server, "Nils")["uid"];
    WireClient client(server.info().gamePort);
    client.auth(uid);
    ASSERT_TRUE(client.expect<DseAuthState>().pass());
    client.send(DceInit{});
    const auto snapshot = client.expect<DseInit>();
    ASSERT_GT(snapshot.pay_size(), 1) << "the store's offers come with the snapshot";
    const ExPay offer = snapshot.pay(1);
    // The resources pushed after the snapshot are the balance before the purchase.
    const auto before = client.expect<DseUserData>();
    while (client.next(std::chrono::milliseconds(300))) {
    }

    // The offer id travels as a string of digits. The orders of the next test leave out apporderId
    // and are accepted too.
    const nlohmann::json order = {{"uid", uid}, {"itemId", std::to_string(offer.id())}, {"apporderId", 1}};
    ASSERT_EQ(notify(server, order.dump()), 0);

    const int gold = static_cast<int>(Resource::Gold);
    const auto after = client.expect<DseUserData>();
    // The bonus is credited with the base amount: 1,000 gold before, an offer of 500 and 50 extra
    // make 1,550.
    EXPECT_EQ(after.res(gold), before.res(gold) + offer.gold() + offer.gold_ext());
    const auto push = client.expect<DsePayPush>();
    EXPECT_EQ(push.type(), 2);
    EXPECT_EQ(push.buyid(), offer.id());
    // Read at the index where the snapshot had the offer.
    EXPECT_EQ(push.pay(1).cnttotal(), 1);

    struct Case {
        const char* what;
        std::string order;
    };
    const Case refused[] = {
        {"not JSON", "{"},
        {"no such player", nlohmann::json{{"uid", "42"}, {"itemId", "1"}}.dump()},
        {"no such offer", nlohmann::json{{"uid", uid}, {"itemId", "999"}}.dump()},
        {"an offer id that is no number", nlohmann::json{{"uid", uid}, {"itemId", "gold"}}.dump()},
    };
    for (const Case& c : refused) {
        EXPECT_NE(notify(server, c.order), 0) << c.what;
    }
    // Checked once after the four orders, so a push caused by any of them would show.
    EXPECT_FALSE(client.next(std::chrono::milliseconds(200))) << "a refused order credits nothing";
}

TEST(Payment, TheWeeksOffersAndAMonthlyCardThatRunsThirtyDays)
{
    Options o;
    o.credential = kCredential;
    o.log = [](std::string_view) {};
    Server server(std::move(o));
    server.start();
    const std::string uid = signInOverHttp(server, "Vera")["uid"];
    WireClient client(server.info().gamePort);
    client.auth(uid);
    ASSERT_TRUE(client.expect<DseAuthState>().pass());
    client.send(DceInit{});
    const auto snapshot = client.expect<DseInit>();
    std::map<int32_t, int> kinds;
    // Points into the snapshot, which lives until the end of the test.
    const ExPay* card = nullptr;
    for (const ExPay& pay : snapshot.pay()) {
        ++kinds[pay.type()];
        EXPECT_GT(pay.start() + pay.duration(), pay.start()) << "offer " << pay.id() << " ends after it starts";
        if (pay.type() == 4) {
            card = &pay;
        }
    }
    // Twenty offers in five kinds; comparing the whole map also catches a kind that should not be
    // there.
    EXPECT_EQ(kinds, (std::map<int32_t, int>{{1, 1}, {2, 1}, {3, 5}, {4, 1}, {5, 12}}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->endtime(), 0) << "no card runs yet";
    while (client.next(std::chrono::milliseconds(300))) {
    }

    const nlohmann::json order = {{"uid", uid}, {"itemId", std::to_string(card->id())}};
    ASSERT_EQ(notify(server, order.dump()), 0);
    client.expect<DseUserData>();
    const auto push = client.expect<DsePayPush>();
    // Stays 0 if the push has no card, which fails the check below.
    int32_t end = 0;
    for (const ExPay& pay : push.pay()) {
        if (pay.type() == 4) {
            end = pay.endtime();
        }
    }
    constexpr int32_t kThirtyDays = 30 * 86400;
    // This server gets no fixed clock, so the exact second of purchase is unknown and only a lower
    // bound is checked: an offer's start plus 2,592,000 seconds.
    EXPECT_GE(end, snapshot.pay(0).start() + kThirtyDays);
    // A second card extends the first.
    ASSERT_EQ(notify(server, order.dump()), 0);
    client.expect<DseUserData>();
    const auto second = client.expect<DsePayPush>();
    for (const ExPay& pay : second.pay()) {
        if (pay.type() == 4) {
            // Exact, because the second card counts from the end of the first and not from the
            // moment it is paid.
            EXPECT_EQ(pay.endtime(), end + kThirtyDays);
        }
    }
}

} // namespace
} // namespace sandbox::test
