// Pictures by URL: one download however many ask, the file kept for three days and across restarts, and nothing
// but an empty answer for a failed download.
#include "view/guiExt/JXUrlImageCache.h"

#include "Ext/RVDigest.h"

#include "../../Ext/ContentFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/MessageThread.h"
#include "engine/base/String.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Image.h"

#include <httplib.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

/// What the callbacks received, in order: the path, or "" for no object.
class Recorder : public engine::Ref {
public:
    // Casting a null object gives null too, so a missing answer and one that is no string both
    // become "". The object pointers are kept for comparing only; no reference is held.
    void got(engine::Ref* object)
    {
        const auto* path = dynamic_cast<engine::String*>(object);
        answers.push_back(path ? path->getString() : "");
        objects.push_back(object);
    }
    engine::CallFuncO* callback(engine::Ref* object = nullptr)
    {
        return engine::CallFuncO::create(this, &Recorder::got, object);
    }
    /// A callback whose answers are marked, to tell it from the others of the same target.
    engine::CallFuncO* markedCallback() { return engine::CallFuncO::create(this, &Recorder::gotMarked, nullptr); }
    void gotMarked(engine::Ref* object)
    {
        // The plain answer is recorded first and then marked in place, so marked and unmarked
        // answers share one order.
        got(object);
        answers.back() = "marked " + answers.back();
    }
    std::vector<std::string> answers;
    std::vector<engine::Ref*> objects;
};

// Runs a small HTTP server on its own thread and lets the cache download from it. One path serves
// a real picture, one serves text labelled as a picture and one answers 404, and each request is
// counted. The cache's answers arrive as messages for the main thread, so a test must handle
// messages to receive them.
class UrlImageCacheTest : public testing_content::ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // The thread running the test is declared the main one, since it is the one that handles
        // the queue.
        engine::setMainThread();
        const std::filesystem::path picture = root / "picture.png";
        // Four by four pixels with four bytes each make the 64 bytes of the picture.
        engine::Image(4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)).saveToFile(picture.string());
        const std::string png = engine::FileUtils::getInstance().getStringFromFile(picture.string());
        server.Get("/face.png", [this, png](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(png, "image/png");
        });
        server.Get("/broken.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("not a picture", "image/png");
        });
        server.Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
        });
        // The system picks a free port. Binding happens before the thread starts, so the port is
        // known by the time url() needs it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the server runs would be lost.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        recorder = new Recorder();
    }
    // The order matters: the cache and the HTTP client go first, so nothing is asked of the server
    // while it stops. Then messages still in the queue are handled and the pool is emptied. The
    // recorder is released only after that, because callbacks left over may still name it as their
    // target.
    void TearDown() override
    {
        JXUrlImageCache::purge();
        engine::HttpClient::destroyInstance();
        server.stop();
        thread.join();
        engine::mainThreadQueue().drain();
        engine::AutoreleasePool::current().clear();
        recorder->release();
        ContentTest::TearDown();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    /// Handles main-thread messages until the recorder has that many answers.
    void waitForAnswers(size_t count)
    {
        // Each round blocks until a message arrives, so asking for more answers than are due would
        // never end.
        while (recorder->answers.size() < count) {
            engine::mainThreadQueue().waitAndHandleOne();
        }
    }
    // Whole seconds are used because the file times set below carry no fraction.
    static std::time_t nowSeconds()
    {
        return static_cast<std::time_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    }

    static void setAge(const std::string& path, long seconds)
    {
        // A negative age puts the file's time into the future.
        const std::time_t when = nowSeconds() - seconds;
        const timeval times[2] = {{when, 0}, {when, 0}};
        utimes(path.c_str(), times);
    }

    /// Whether the cache calls the file expired at exactly that age: tried again when the second turns meanwhile.
    static bool expiredAtAge(const JXUrlImageCache& cache, const std::string& path, long seconds)
    {
        bool expired = false;
        // If the second turns between setting the time and asking, the file is already one second
        // older than meant and the answer is worthless at the edge. The clock is therefore read
        // before and after, and the try counts only if both agree; after five tries the last
        // answer is returned.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const std::time_t before = nowSeconds();
            setAge(path, seconds);
            expired = cache.isCacheExpired(path);
            if (nowSeconds() == before) {
                break;
            }
        }
        return expired;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Counted on the server's side and read by the test, hence atomic.
    std::atomic<int> hits = 0;
    Recorder* recorder = nullptr;
};

TEST_F(UrlImageCacheTest, RequestsForOneUrlShareOneDownloadAndTheFileOutlivesARestart)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    const std::string face = url("/face.png");
    cache->loadImageAsync(face, recorder->callback());
    // No message has been handled yet, so this second request finds the first one's loader and
    // joins it instead of starting another download.
    cache->loadImageAsync(face, recorder->callback());
    EXPECT_NE(cache->getLoader(face), nullptr);
    waitForAnswers(2);

    const std::string path = cache->getCachePath(face);
    // The file name depends on nothing but the URL, through its MD5 digest, which is how a later
    // run finds the file again.
    EXPECT_EQ(path, (root / "writable" / ("cache_" + rvdigest::md5Hex(face))).string());
    EXPECT_EQ(recorder->answers, (std::vector<std::string>{path, path}));
    // Both callbacks receive the very same object, not two equal strings.
    EXPECT_EQ(recorder->objects[0], recorder->objects[1]);
    EXPECT_EQ(hits, 1);
    // Once everyone is answered the loader is gone, so a later request is not attached to a
    // finished download.
    EXPECT_EQ(cache->getLoader(face), nullptr);
    engine::Image stored;
    ASSERT_TRUE(stored.initWithFile(path));
    EXPECT_EQ(stored.getWidth(), 4);
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // A new run: the file answers at once, before the request returns.
    JXUrlImageCache::purge();
    JXUrlImageCache::shared()->loadImageAsync(face, recorder->callback());
    ASSERT_EQ(recorder->answers.size(), 3U);
    EXPECT_EQ(recorder->answers[2], path);
    EXPECT_EQ(hits, 1);
}

TEST_F(UrlImageCacheTest, AFailedDownloadAnswersEveryoneWithNothingAndWritesNoFile)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    // Three ways to fail: an answer that is no picture, a 404, and a port where no server is
    // expected, so that the connection itself fails.
    for (const std::string& bad : {url("/broken.png"), url("/missing.png"), std::string("http://127.0.0.1:1/x.png")}) {
        // Cleared for each URL, so that waiting for two answers counts this round's only.
        recorder->answers.clear();
        cache->loadImageAsync(bad, recorder->callback());
        cache->loadImageAsync(bad, recorder->callback());
        waitForAnswers(2);
        EXPECT_EQ(recorder->answers, (std::vector<std::string>{"", ""})) << bad;
        EXPECT_FALSE(std::filesystem::exists(cache->getCachePath(bad))) << bad;
        EXPECT_EQ(cache->getWaitingCount(bad), 0U);
    }
}

TEST_F(UrlImageCacheTest, AnUnwritableCacheAnswersNoImage)
{
    std::filesystem::remove_all(root / "writable");
    // The download itself works here, but its folder does not exist. The caller must still be
    // answered, with nothing, and not be left waiting.
    engine::FileUtils::getInstance().setWritablePath((root / "no" / "such" / "folder").string());
    JXUrlImageCache::shared()->loadImageAsync(url("/face.png"), recorder->callback());
    waitForAnswers(1);
    EXPECT_EQ(recorder->answers, std::vector<std::string>{""});
}

TEST_F(UrlImageCacheTest, AFileIsFreshForThreeDays)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    const std::string face = url("/face.png");
    const std::string path = cache->getCachePath(face);
    engine::Image(2, 2, std::vector<uint8_t>(16, 9)).saveToFile(path);
    struct Case {
        long age;
        bool expired;
    };
    constexpr long kThreeDays = 259'200;
    // Three days are 3 * 86,400 = 259,200 seconds. The 60 seconds on either side leave room for a
    // slow run, and an age of -3600, a file from the future, counts as expired too.
    for (const Case& c :
         {Case{10, false}, Case{kThreeDays - 60, false}, Case{kThreeDays + 60, true}, Case{-3600, true}}) {
        setAge(path, c.age);
        EXPECT_EQ(cache->isCacheExpired(path), c.expired) << c.age;
        // Loading from the cache must agree with the age check: an expired file gives null
        // although the picture in it is whole.
        EXPECT_EQ(cache->initWithCache(face) == nullptr, c.expired) << c.age;
    }
    // The edge itself: fresh at three days, expired one second later.
    EXPECT_FALSE(expiredAtAge(*cache, path, kThreeDays));
    EXPECT_TRUE(expiredAtAge(*cache, path, kThreeDays + 1));
    // A file that does not exist counts as expired, so callers need no check of their own.
    EXPECT_TRUE(cache->isCacheExpired((root / "absent").string()));

    // An expired file is fetched again and replaced.
    cache->loadImageAsync(face, recorder->callback());
    // Nothing is answered at once, which shows that the old picture is not handed out while the
    // new one is fetched.
    EXPECT_TRUE(recorder->answers.empty());
    waitForAnswers(1);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(cache->isCacheExpired(path));
}

// A file cut off on its way to the disk is no picture: it is fetched again, and a write that cannot finish leaves
// nothing behind and answers nothing.
TEST_F(UrlImageCacheTest, ACutOffFileIsFetchedAgainAndAFullDiskWritesNothing)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    const std::string face = url("/face.png");
    const std::string path = cache->getCachePath(face);
    const std::filesystem::path whole = root / "whole.png";
    engine::Image(8, 8, std::vector<uint8_t>(8 * 8 * 4, 77)).saveToFile(whole.string());
    const std::string bytes = engine::FileUtils::getInstance().getStringFromFile(whole.string());
    // The cuts are an empty file, the 8 bytes of the PNG signature alone, half the data, and all
    // but the last byte.
    for (const size_t kept : {size_t(0), size_t(8), bytes.size() / 2, bytes.size() - 1}) {
        std::ofstream(path, std::ios::binary) << bytes.substr(0, kept);
        EXPECT_EQ(cache->initWithCache(face), nullptr) << kept;
    }
    // The whole file under the same name is accepted, so it was the cut that made the others fail.
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_NE(cache->initWithCache(face), nullptr);
    std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    cache->loadImageAsync(face, recorder->callback());
    waitForAnswers(1);
    // The half file counted as absent, so one download was needed, and it replaced the half file
    // with a whole one.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(recorder->answers, std::vector<std::string>{path});
    engine::Image stored;
    EXPECT_TRUE(stored.initWithFile(path));

    // No file may grow past a few bytes, as on a full disk.
    const std::string other = url("/face.png?again");
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the cache can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = usual;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // afterwards.
    full.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    // The query makes this another URL with a cache file of its own, while the server still
    // answers with the same picture.
    cache->loadImageAsync(other, recorder->callback());
    waitForAnswers(2);
    // Restored before the checks, so that nothing written from here on is cut short.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(recorder->answers[1], "");
    EXPECT_FALSE(std::filesystem::exists(cache->getCachePath(other)));
    EXPECT_FALSE(std::filesystem::exists(cache->getCachePath(other) + ".part"));
    EXPECT_NE(cache->initWithCache(face), nullptr) << "the earlier picture stays";
}

TEST_F(UrlImageCacheTest, CancellingTakesOnlyTheTargetsFirstCallback)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    const std::string face = url("/face.png");
    auto* other = new Recorder();
    cache->loadImageAsync(face, recorder->markedCallback());
    cache->loadImageAsync(face, other->callback());
    cache->loadImageAsync(face, recorder->callback());
    cache->cancelImageLoad(face, other);
    // The other target had only one callback, so this second cancel finds nothing and must not
    // take a callback of someone else.
    cache->cancelImageLoad(face, other);
    // The recorder waits twice, first with the marked callback. Cancelling removes that one, so
    // the answer must come without the mark.
    cache->cancelImageLoad(face, recorder);
    // An empty URL has nothing waiting, and cancelling it changes nothing.
    cache->cancelImageLoad("", recorder);
    // Of three callbacks two were cancelled, which leaves one.
    EXPECT_EQ(cache->getWaitingCount(face), 1U);
    waitForAnswers(1);
    EXPECT_EQ(recorder->answers, std::vector<std::string>{cache->getCachePath(face)})
        << "the target's second callback answers, not its first";
    EXPECT_TRUE(other->answers.empty());
    other->release();
}

TEST_F(UrlImageCacheTest, AnEmptyUrlAnswersAtOnceAndNoCallbackIsIgnored)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    // Without a URL there is nothing to load: the callback runs before the request returns, with
    // the object it was made with.
    cache->loadImageAsync("", recorder->callback(engine::String::create("as made")));
    EXPECT_EQ(recorder->answers, std::vector<std::string>{"as made"});
    // Without a callback no download starts, so there is no loader to find.
    cache->loadImageAsync(url("/face.png"), nullptr);
    EXPECT_EQ(cache->getLoader(url("/face.png")), nullptr);
}

TEST_F(UrlImageCacheTest, ARequestFromInsideAnAnswerStartsAfresh)
{
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    const std::string face = url("/missing.png");
    class Again : public engine::Ref {
    public:
        void got(engine::Ref*)
        {
            // Only the first answer asks again, from inside the callback. The finished request
            // must be out of the cache's way by then: a callback added to it would get no answer,
            // and the loop below would not end.
            if (++count == 1) {
                JXUrlImageCache::shared()->loadImageAsync(url, engine::CallFuncO::create(this, &Again::got, nullptr));
            }
        }
        std::string url;
        int count = 0;
    };
    auto* again = new Again();
    again->url = face;
    cache->loadImageAsync(face, engine::CallFuncO::create(again, &Again::got, nullptr));
    while (again->count < 2) {
        engine::mainThreadQueue().waitAndHandleOne();
    }
    // Two hits prove that the second request made a download of its own and that the failure was
    // not remembered.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(cache->getWaitingCount(face), 0U);
    again->release();
}

TEST_F(UrlImageCacheTest, ASpriteShowsThePictureItFetched)
{
    LoadWebImg* sprite = LoadWebImg::create();
    sprite->setLoadURL(url("/face.png"));
    // The state changes while messages are handled on this thread, so waiting without handling
    // them would not end.
    while (sprite->getImage()->getImageLoadStat() == JXUrlImage::kLoading) {
        engine::mainThreadQueue().waitAndHandleOne();
    }
    EXPECT_EQ(sprite->getImage()->getImageLoadStat(), JXUrlImage::kLoaded);
    EXPECT_EQ(sprite->getImage()->getImageUrl(), url("/face.png"));
    // The sprite takes its size from the 4 by 4 picture the server sent.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
}

} // namespace
