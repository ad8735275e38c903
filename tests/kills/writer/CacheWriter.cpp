// The game's own downloads in a process of their own, for the kill tests: pictures by URL, sprite packs and the
// content package, fetched with the game's code into a profile from a sandbox and a picture server in this process.
// Each line of the output says what one request found there:
//   picture <file> disk|net|none|broken   answered from its file, downloaded, not answered, answered unreadable
//   pack <name> ready|fetched|failed      there already, downloaded and unpacked, not installed
//   package <version or kind> ready|installed|failed
// and "writer done" comes last. The run number makes the pictures and versions that only this run asks for.
//
// Usage: kills-cache-writer <profile> <pictures folder> <run number>
#include "Ext/RVDevice.h"
#include "Ext/RVDigest.h"
#include "controller/online/DynamResController.h"
#include "controller/online/LuaManager.h"
#include "model/MovementEventObj.h"
#include "view/guiExt/JXUrlImageCache.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/MessageThread.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include "sandbox/Server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

/// Pictures that every run asks for, and those that only one run does.
constexpr int kSharedPictures = 4;
constexpr int kOwnPictures = 3;
constexpr int kPictureSide = 128;
constexpr int kBytesPerPixel = 4;
constexpr auto kMostWait = std::chrono::seconds(60);
constexpr int kPackSpace = 1024;
constexpr const char* kPictureServer = "http://pictures.invalid";
/// The pack that is fetched once and then found, and the one that each run asks for at a version of its own. The
/// download server reads a pack's name up to the first digit.
constexpr const char* kKeptPack = "keptpack";
constexpr const char* kNewPack = "newpack";

/// The device of a desktop: room for everything, pictures in the writable folder.
class Device : public engine::JavaBridge {
public:
    std::optional<Value> callStatic(const std::string& classPath, const std::string& method, const std::string&,
                                    const std::vector<Value>&) override
    {
        if (method == "hasEnoughSpace")
            return Value(true);
        if (method == "getSDcardPath")
            return Value(std::string());
        (void)classPath;
        return std::nullopt;
    }
};

class LaunchOptions : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

/// Answers of the picture cache, as they come.
class Answers : public engine::Ref {
public:
    void got(engine::Ref* object)
    {
        const auto* path = dynamic_cast<engine::String*>(object);
        paths.push_back(path ? path->getString() : std::string());
    }
    std::vector<std::string> paths;
};

/// A noisy picture, so that its file takes many writes; the same for the same number.
std::string pictureFile(const fs::path& folder, int number)
{
    const fs::path file = folder / fmt::format("picture-{}.png", number);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        std::mt19937 random(static_cast<unsigned>(number));
        std::vector<uint8_t> rgba(size_t(kPictureSide) * kPictureSide * kBytesPerPixel);
        for (uint8_t& byte : rgba)
            byte = static_cast<uint8_t>(random());
        for (size_t i = 3; i < rgba.size(); i += kBytesPerPixel)
            rgba[i] = 255;
        engine::Image(kPictureSide, kPictureSide, std::move(rgba)).saveToFile(file.string());
    }
    return engine::FileUtils::getInstance().getStringFromFile(file.string());
}

/// Runs what the workers hand to the main thread and a second of the schedules.
void step()
{
    engine::mainThreadQueue().drain();
    engine::Director::getInstance().getScheduler().update(1.0F);
    engine::AutoreleasePool::current().clear();
}

/// Steps until the condition holds, or too long has passed; whether it held.
template <class Done>
bool settle(Done done)
{
    const auto until = std::chrono::steady_clock::now() + kMostWait;
    while (!done() && std::chrono::steady_clock::now() < until) {
        engine::mainThreadQueue().waitAndHandleOne(std::chrono::milliseconds(20));
        step();
    }
    return done();
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void fetchPictures(const std::string& base, int run)
{
    std::vector<std::string> urls;
    for (int i = 0; i < kSharedPictures; ++i)
        urls.push_back(fmt::format("{}/pictures/{}.png", base, i));
    for (int i = 0; i < kOwnPictures; ++i)
        urls.push_back(fmt::format("{}/pictures/{}.png?run={}", base, kSharedPictures + i, run));
    JXUrlImageCache* cache = JXUrlImageCache::shared();
    engine::RefPtr<Answers> answers(new Answers());
    answers->release();
    for (const std::string& url : urls) {
        const bool onDisk = cache->initWithCache(url) != nullptr;
        const size_t before = answers->paths.size();
        cache->loadImageAsync(url, engine::CallFuncO::create(answers.get(), &Answers::got, nullptr));
        settle([&] { return answers->paths.size() > before; });
        const std::string file = fs::path(cache->getCachePath(url)).filename().string();
        if (answers->paths.size() == before || answers->paths.back().empty()) {
            say("picture " + file + " none");
            continue;
        }
        engine::Image shown;
        say(fmt::format("picture {} {}", file,
                        !shown.initWithFile(answers->paths.back()) ? "broken" : (onDisk ? "disk" : "net")));
    }
}

/// The digest of what the server serves at the path, as the registration of a pack would give it.
std::string servedDigest(const std::string& base, const std::string& path)
{
    httplib::Client client(base);
    const auto reply = client.Get(path);
    return reply && reply->status == 200 ? rvdigest::md5Hex(reply->body) : std::string();
}

/// Asks for the pack at the version and waits for it; what became of it.
std::string fetchPack(const std::string& base, const std::string& name, const std::string& version)
{
    DynamResController* packs = DynamResController::getInstance();
    const std::string digest = servedDigest(base, fmt::format("/dmonster/{}{}_android.zip", name, version));
    if (packs->checkResourcebyVersionType(name, version, kPackSpace, digest))
        return "ready";
    settle([packs] { return !packs->isBusy() && !packs->isWorkerRunning(); });
    const std::string stored =
        engine::UserDefault::getInstance().getStringForKey(std::string(DynamResController::kKeyClient) + name);
    return stored == version && packs->checkResFileExist(name) ? "fetched" : "failed";
}

void fetchPacks(const std::string& base, int run)
{
    say(fmt::format("pack {} {}", kKeptPack, fetchPack(base, kKeptPack, "1.0")));
    say(fmt::format("pack {} {}", kNewPack, fetchPack(base, kNewPack, fmt::format("{}.0", run))));
}

void fetchPackage(const std::string& base, int run)
{
    LuaManager* lua = LuaManager::getInstance();
    const std::string version = fmt::format("{}.0", run);
    lua->setServerVersion(version);
    lua->setPackageDigest(servedDigest(base, fmt::format("/wzul/lua/lua_{}.zip", version)));
    MovementEventObj event;
    event.typePanel = LuaManager::kActivityPanelType;
    event.id = "7";
    if (lua->checkActLuaValid(&event)) {
        say("package " + version + " ready");
        return;
    }
    const auto idle = [lua] { return !lua->isBusy() && !lua->isWorkerRunning(); };
    settle(idle);
    const bool installed = lua->checkActLuaValid(&event);
    say("package " + version + (installed ? " installed" : " failed"));
    settle(idle);
    if (!installed)
        return;
    // The package's update: the resources of an exchange kind that only this run asks for.
    const std::string kind = fmt::format("kind{}", run);
    const std::string digest = servedDigest(base, fmt::format("/rv/lua/lua_{}_any.zip", kind));
    if (lua->checkLuaValid(kind, digest)) {
        say("package " + kind + " ready");
        return;
    }
    settle(idle);
    say("package " + kind + (lua->checkLuaValid(kind, digest) ? " installed" : " failed"));
    settle(idle);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <profile> <pictures folder> <run number>\n", argv[0]);
        return 2;
    }
    const fs::path pictures = argv[2];
    const int run = std::atoi(argv[3]);
    engine::setMainThread();
    std::error_code ec;
    fs::create_directories(argv[1], ec);
    engine::FileUtils::getInstance().setWritablePath(argv[1]);
    engine::JavaBridge::set(std::make_unique<Device>());

    sandbox::Server sandbox{sandbox::Options{}};
    sandbox.start();
    LaunchOptions app;
    app.setLaunchOption("packageUrl", sandbox.httpUrl());
    app.setLaunchOption("packUrl", sandbox.httpUrl() + "/dmonster/");

    fs::create_directories(pictures);
    httplib::Server server;
    server.Get(R"(.*/pictures/(\d+)\.png)", [&pictures](const httplib::Request& req, httplib::Response& res) {
        res.set_content(pictureFile(pictures, std::stoi(req.matches[1])), "image/png");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    // The pictures' addresses are the same in every run: their server, on a port of this run, stands as the proxy
    // of a name that is nowhere, and only of that.
    setenv("http_proxy", fmt::format("http://127.0.0.1:{}", port).c_str(), 1);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    fetchPictures(kPictureServer, run);
    fetchPacks(sandbox.httpUrl(), run);
    fetchPackage(sandbox.httpUrl(), run);

    JXUrlImageCache::purge();
    engine::HttpClient::destroyInstance();
    server.stop();
    serving.join();
    sandbox.stop();
    engine::mainThreadQueue().drain();
    engine::AutoreleasePool::current().clear();
    say("writer done");
    return 0;
}
