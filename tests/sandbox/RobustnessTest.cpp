// The sandbox survives any bytes from a client: a link that sends garbage is ended or ignored, and other players
// go on as before.

#include "SandboxClient.h"

#include "DceHeartbeat.pb.h"
#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseHeartbeat.pb.h"
#include "DseInit.pb.h"

#include <random>

namespace sandbox::test {
namespace {

TEST(Robustness, SurvivesAnyBytesFromAClient)
{
    Options o;
    o.credential = kCredential;
    o.log = [](std::string_view) {};
    Server server(std::move(o));
    server.start();
    const std::string uid = signInOverHttp(server, "Leif")["uid"];

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto noise = [&](size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) {
            out.push_back(static_cast<char>(byte(random)));
        }
        return out;
    };
    const std::string signedIn = encodeAuthLine("a," + uid + "," + kCredential);
    const std::vector<std::string> streams = {
        noise(1),
        noise(5000),
        encodeAuthLine(noise(300)) + noise(4000),
        signedIn + std::string("\x00\x03\x04\x13", 4),                              // a length below the header's
        signedIn + encodeRequestFrame(1044, 1, noise(200)),                         // a body that does not parse
        signedIn + encodeRequestFrame(9999, 2, noise(20)),                          // no such request
        signedIn + encodeRequestFrame(536, 3, ""),                                  // a server message id
        signedIn + std::string("\xff\xff\x04\x14\x00\x00\x00\x01", 8) + noise(100), // a frame cut short
        signedIn + noise(70000),
    };
    for (const std::string& stream : streams) {
        WireClient bad(server.info().gamePort);
        bad.sendRaw(stream);
        bad.close();
    }
    // A noisy link that stays open does not hold the others up either.
    WireClient noisy(server.info().gamePort);
    noisy.sendRaw(signedIn + std::string("\x00\x06\x04", 3));

    WireClient good(server.info().gamePort);
    good.auth(uid);
    // Earlier links of the same player may have been told that this one took over; skip to this link's answer.
    EXPECT_TRUE(good.expect<DseAuthState>().pass());
    const uint32_t beat = good.send(DceHeartbeat{});
    uint32_t index = 0;
    good.expect<DseHeartbeat>(&index);
    EXPECT_EQ(index, beat);
    good.send(DceInit{});
    EXPECT_EQ(good.expect<DseInit>().userid(), uid);
}

} // namespace
} // namespace sandbox::test
