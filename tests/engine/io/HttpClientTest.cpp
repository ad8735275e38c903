/*
 * Runs HttpClient against real servers on the loopback address, each accepting on its own thread.
 * A request goes out in the background, its answer is posted to the main-thread queue, and the
 * test thread plays the main thread by handling that queue one message at a time. This makes the
 * moment of every callback explicit and lets tests check order. The /stall route holds its answer
 * until the fixture releases it, which serves the tests of queueing, timeouts and abandoned
 * requests. Downloads skip the queue and return their result directly.
 */
#include "engine/io/HttpClient.h"
#include "engine/base/MessageThread.h"
#include "support/ScratchFolder.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

using namespace engine;

namespace {

/// A loopback server on a free port, run on a thread of its own.
class LocalServer {
public:
    // Takes ownership of any server derived from httplib::Server, which lets the TLS test pass in
    // an SSLServer.
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_server(std::move(server))
    {
    }
    ~LocalServer() { stop(); }

    httplib::Server& routes() { return *m_server; }
    void start()
    {
        // Binding on the calling thread means the port is known when start() returns, so url() can
        // be used at once.
        m_port = m_server->bind_to_any_port("127.0.0.1");
        // The socket listens once bound, so connections wait for the accepting thread.
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // Stopping a server whose thread has not begun to accept does nothing, and the thread would then accept
        // forever: a test that makes no request could stop it that early.
        while (!m_server->is_running())
            std::this_thread::yield();
    }
    // May run twice, once from a fixture and once from the destructor; the joinable() check makes
    // the second join a no-op. The join is needed because destroying a joinable std::thread ends
    // the process.
    void stop()
    {
        m_server->stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Meaningful only after start(), since the port is 0 until then.
    std::string url(const std::string& path, const char* scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
};

/// What one callback saw.
struct Answer {
    // Tells a failed request from one that was never answered, as the other fields look alike in
    // both cases.
    bool called = false;
    bool onMainThread = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string tag;
    std::string error;
};

/// Blocks until the main-thread queue has handled one message.
void deliverOne()
{
    // Waits for as long as it takes, so call it only when an answer is due; with none on its way
    // the test would hang.
    mainThreadQueue().waitAndHandleOne();
}

// The callback keeps a reference to the answer, so the answer must live until the callback has run
// or can no longer run.
HttpRequest* makeRequest(const std::string& url, Answer& answer, HttpRequest::Type type = HttpRequest::Type::Get)
{
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(type);
    // Copies each value out during the callback, so the checks do not depend on how long the
    // response lives.
    request->setResponseCallback([&answer](HttpClient*, HttpResponse* response) {
        answer.called = true;
        answer.onMainThread = isMainThread();
        answer.succeed = response->isSucceed();
        answer.code = response->getResponseCode();
        answer.body = response->getResponseDataString();
        answer.tag = response->getHttpRequest()->getTag();
        answer.error = response->getErrorBuffer();
    });
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test thread handles the queue itself, so it has to be the one that isMainThread()
        // recognises.
        setMainThread();
        server.routes().Get(
            "/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        // Joins the body and the X-Test header with a bar, so a single answer shows that both
        // arrived.
        server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Test"), "application/octet-stream");
        });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.routes().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            // The condition guards against spurious wake-ups and lets a request that arrives after
            // the release pass straight through.
            m_released.wait(lock, [this] { return m_release; });
            res.set_content("late", "text/plain");
        });
        server.start();
    }
    // The order matters. A handler still waiting in /stall would keep the server thread from
    // finishing, so it is released before the server stops. Draining last keeps leftover messages
    // from reaching the next test.
    void TearDown() override
    {
        release();
        HttpClient::destroyInstance();
        server.stop();
        mainThreadQueue().drain();
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock so that a handler between its check and its wait cannot miss the
            // wake-up. It stays true for the rest of the test.
            m_release = true;
        }
        m_released.notify_all();
    }

    LocalServer server;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
};

} // namespace

TEST_F(HttpClientTest, AnswersOnTheMainThreadWithCodeBodyAndTag)
{
    Answer answer;
    HttpRequest* request = makeRequest(server.url("/hello"), answer);
    request->setTag("get_configure");
    HttpClient::getInstance()->send(request);
    // Holds however fast the server is, because nothing has handled the queue yet.
    EXPECT_FALSE(answer.called) << "the callback waits for the main thread";

    deliverOne();
    ASSERT_TRUE(answer.called);
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.body, "hello");
    EXPECT_EQ(answer.tag, "get_configure");
}

TEST_F(HttpClientTest, PostsTheBodyBytesAndHeaders)
{
    Answer answer;
    HttpRequest* request = makeRequest(server.url("/echo"), answer, HttpRequest::Type::Post);
    // Seven bytes with a zero before the last one; a body treated as a C string would lose its
    // end.
    const std::string body("a=1&b\0c", 7);
    request->setRequestData(body.data(), body.size());
    request->setHeaders({"X-Test: yes"});
    HttpClient::getInstance()->sendImmediate(request);
    deliverOne();
    ASSERT_TRUE(answer.succeed) << answer.error;
    EXPECT_EQ(answer.body, body + "|yes");
}

TEST_F(HttpClientTest, AFailingStatusIsNoSuccessButKeepsTheBody)
{
    Answer answer;
    HttpClient::getInstance()->send(makeRequest(server.url("/missing"), answer));
    deliverOne();
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.succeed);
    EXPECT_EQ(answer.code, 404);
    // The body of an error page is still delivered, so callers have to look at the success flag
    // and not at whether there is a body.
    EXPECT_EQ(answer.body, "not here");
}

TEST_F(HttpClientTest, QueuedRequestsGoInOrderAndImmediateOnesDoNotWaitBehindThem)
{
    Answer stalled, queued, immediate;
    HttpClient* client = HttpClient::getInstance();
    client->send(makeRequest(server.url("/stall"), stalled));
    client->send(makeRequest(server.url("/hello"), queued));
    // Sent last but delivered first: /stall blocks the queue, and this request does not stand in
    // it.
    client->sendImmediate(makeRequest(server.url("/hello"), immediate));

    deliverOne();
    EXPECT_TRUE(immediate.called);
    EXPECT_FALSE(stalled.called);
    EXPECT_FALSE(queued.called) << "a queued request waits for the one before it";

    // Each delivery handles one message, so the checks between them show that the queued request
    // comes only after the stalled one.
    release();
    deliverOne();
    EXPECT_TRUE(stalled.called);
    EXPECT_FALSE(queued.called);
    deliverOne();
    EXPECT_TRUE(queued.called);
    EXPECT_EQ(stalled.body, "late");
}

TEST_F(HttpClientTest, SpeaksOnlyHttpAndHttps)
{
    const testing_support::ScratchFolder scratch("rv_http_local");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path file = scratch.path() / "local.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // requests start. The file really exists, so the file URL cannot fail merely for want of a
    // file.
    std::ofstream(file) << "secret";
    const std::vector<std::string> urls = {"file://" + file.string(), "ftp://127.0.0.1/x", "gopher://127.0.0.1/x"};
    for (const std::string& url : urls) {
        // A fresh answer for each URL, delivered within the same pass while it is still in scope.
        Answer answer;
        HttpClient::getInstance()->sendImmediate(makeRequest(url, answer));
        deliverOne();
        ASSERT_TRUE(answer.called) << url;
        EXPECT_FALSE(answer.succeed) << url;
        EXPECT_EQ(answer.body, "") << url;
        EXPECT_FALSE(answer.error.empty()) << url;
    }
    std::string error;
    // The direct download takes another way in than the queued requests, so the refusal is checked
    // there as well.
    EXPECT_FALSE(HttpClient::downloadToFile("file://" + file.string(), file.string() + ".copy", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(HttpClientTest, AStalledTransferTimesOut)
{
    Answer answer;
    HttpClient* client = HttpClient::getInstance();
    // The route is not released until TearDown(), so only this limit can end the request.
    client->setTimeoutForRead(1);
    client->sendImmediate(makeRequest(server.url("/stall"), answer));
    deliverOne();
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.succeed);
    EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
}

TEST_F(HttpClientTest, TheTargetStaysAliveUntilItsCallbackHasRun)
{
    struct Receiver : Ref {
        // Points to a variable outside the receiver, so the result can be read after the receiver
        // is gone.
        bool* seen = nullptr;
        void onAnswer(HttpClient*, HttpResponse* response) { *seen = response->isSucceed(); }
    };
    bool seen = false;
    auto* receiver = new Receiver();
    receiver->seen = &seen;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/hello"));
    request->setResponseCallback(receiver, &Receiver::onAnswer);
    HttpClient::getInstance()->send(request);
    // From here only a reference held for the request can keep the receiver alive; without one the
    // callback would run on a destroyed object.
    receiver->release(); // the caller lets go before the answer arrives
    deliverOne();
    EXPECT_TRUE(seen);
}

TEST_F(HttpClientTest, ADestroyedClientAbandonsItsAnswers)
{
    Answer answer;
    HttpClient::getInstance()->send(makeRequest(server.url("/stall"), answer));
    // Destroyed while its request is still held by the server. The release and the drain then give
    // a late answer the chance to arrive, and it must not.
    HttpClient::destroyInstance();
    release();
    mainThreadQueue().drain();
    EXPECT_FALSE(answer.called);
}

TEST_F(HttpClientTest, DownloadsToAFile)
{
    const testing_support::ScratchFolder scratch("rv_http_download");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path file = scratch.path() / "download.bin";
    std::string error;
    // Returns when the download is finished, so no message has to be delivered.
    ASSERT_TRUE(HttpClient::downloadToFile(server.url("/hello"), file.string(), &error)) << error;
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
}

TEST_F(HttpClientTest, AFailedDownloadLeavesTheEarlierFileWhole)
{
    const testing_support::ScratchFolder scratch("rv_http_kept");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path file = scratch.path() / "kept.bin";
    std::ofstream(file) << "earlier";
    HttpClient::getInstance()->setTimeoutForRead(1);
    std::string error;
    // The transfer breaks off at the read limit. The earlier content must survive, and the ".part"
    // file beside it must be gone.
    EXPECT_FALSE(HttpClient::downloadToFile(server.url("/stall"), file.string(), &error));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

namespace {

/// A certificate for 127.0.0.1 that nobody vouches for.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Builds a certificate that is valid for an hour from now and names the server's address.
    // Subject and issuer are the same and it is signed with its own key. The signature comes last
    // because it covers the fields set before it.
    SelfSigned()
    {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

} // namespace

TEST(HttpClientTls, RefusesAPeerItCannotVerify)
{
    setMainThread();
    // Declared before the server so that it is destroyed after it.
    SelfSigned identity;
    LocalServer tls(std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
    bool served = false;
    tls.routes().Get("/hello", [&served](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("hello", "text/plain");
    });
    tls.start();

    Answer answer;
    HttpClient::getInstance()->sendImmediate(makeRequest(tls.url("/hello", "https"), answer));
    deliverOne();
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.succeed);
    EXPECT_FALSE(served) << "no request may reach an unverified peer";
    EXPECT_FALSE(answer.error.empty());
    // This test has no fixture, so it has to take down the shared client itself.
    HttpClient::destroyInstance();
}
