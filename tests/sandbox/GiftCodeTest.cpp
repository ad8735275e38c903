/*
 * Exchanges gift codes over HTTP and watches the lord's open game connection for the gold. Two
 * lords are signed in, so that limits per lord and per code can be told apart. The gold pushed at
 * login is the baseline for the credit.
 */
#include "SandboxClient.h"

#include "BuildSettings.h"
#include "sandbox/Tables.h"

#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "DseUserData.pb.h"

#include <string>

namespace sandbox::test {
namespace {

/// Posts a gift code as the client does: the query, then its signature over the build's salt.
std::string exchange(const Server& server, const std::string& code, const std::string& uid,
                     std::string_view salt = build_settings::kGiftCodeSalt)
{
    // The signature covers this exact text, so the order of the fields matters and sign is
    // appended afterwards.
    const std::string query = "cdKey=" + code + "&uid=" + uid;
    httplib::Client http(server.httpUrl());
    // The salt is added to the hex digest of the query, and the result is hashed again.
    auto res = http.Post("/mix/account/cdKeyxchange", query + "&sign=" + md5Hex(md5Hex(query) + std::string(salt)),
                         "application/x-www-form-urlencoded");
    // A failed request and a reply without a result give texts that match no expected code.
    return res ? nlohmann::json::parse(res->body).value("result", std::string("?")) : "no answer";
}

TEST(GiftCodes, ACodeIsExchangedOnceForItsGoldAndEveryRefusalHasItsCode)
{
    Options o;
    o.credential = kCredential;
    o.log = [](std::string_view) {};
    Server server(std::move(o));
    server.start();
    const std::string uid = signInOverHttp(server, "Osric")["uid"];
    const std::string other = signInOverHttp(server, "Edda")["uid"];
    WireClient client(server.info().gamePort);
    client.auth(uid);
    ASSERT_TRUE(client.expect<DseAuthState>().pass());
    client.send(DceInit{});
    client.expect<DseInit>();
    // Must be read before the loop below, which discards whatever is still on its way.
    const auto before = client.expect<DseUserData>();
    while (client.next(std::chrono::milliseconds(300))) {
    }

    EXPECT_EQ(exchange(server, "ravenmoor", uid), "0") << "codes are read without regard to case";
    const int gold = static_cast<int>(Resource::Gold);
    EXPECT_EQ(client.expect<DseUserData>().res(gold), before.res(gold) + 100);
    EXPECT_EQ(exchange(server, "RAVENMOOR", uid), "2") << "the same gift twice";
    EXPECT_EQ(exchange(server, "RAVENMOOR", other), "0") << "every lord may have it once";

    EXPECT_EQ(exchange(server, "FIRSTLORD", other), "0");
    EXPECT_EQ(exchange(server, "FIRSTLORD", uid), "-1") << "a code for one lord only";
    EXPECT_EQ(exchange(server, "WINTERFEAST", uid), "-8");
    EXPECT_EQ(exchange(server, "NOSUCHCODE", uid), "-3");
    EXPECT_EQ(exchange(server, "RAVENMOOR", "424242"), "10002");
    // This lord already had the code, which alone would give "2"; 10001 shows that the signature
    // is judged first.
    EXPECT_EQ(exchange(server, "RAVENMOOR", uid, "another salt"), "10001");
    EXPECT_FALSE(client.next(std::chrono::milliseconds(200))) << "only the granted exchange credits the lord";
}

} // namespace
} // namespace sandbox::test
