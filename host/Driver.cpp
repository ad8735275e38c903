/*
 * Runs the game in a desktop process, with or without a window, against a sandbox server in the
 * same process, and plays the player's part: touches, keys, time and lost links. Starting wires
 * files, clock, window, sandbox, Java side and application in that order, and shutdown takes them
 * down again. Waits, taps and drags all come down to frame, which runs the director's loop once.
 * In a stepped run time moves by frames instead of the wall clock. With settling on as well,
 * background work is held at a gate while the main thread acts and is then waited for, so its
 * results arrive between frames.
 */
#include "host/Driver.h"

#include "host/EndSignals.h"
#include "host/JavaSide.h"
#include "host/NodeQuery.h"
#include "host/Window.h"
#include "host/sample/SampleScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/BackgroundWork.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInputDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "sandbox/Server.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include <BuildSettings.h>
#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

// POSIX leaves this declaration to the program; openInBrowser passes it on so that the opener
// inherits this process's environment.
extern char** environ;

namespace host {

namespace fs = std::filesystem;

namespace {

enum Phase { kBegan, kMoved, kEnded, kCancelled };

constexpr int kMouseFinger = 0;
// Other ids than the mouse's, so that a wheel turn while the button is held adds two fingers
// instead of moving the dragging one.
constexpr int kPinchFingers[] = {1, 2};
// In design units, measured from the centre: the two fingers start 120 apart.
constexpr float kPinchHalfSpan = 60;
// Zoom for one wheel step, raised to the number of steps: two up give 1.1 * 1.1 = 1.21, one down
// gives 1 / 1.1, about 0.91.
constexpr float kWheelStep = 1.1f;
constexpr int kDragSteps = 8;
constexpr int kDeviceIdBytes = 16;
/// How long a settle sleeps between two looks that found the game busy.
constexpr int kSettlePollMicros = 200;
/// How long a look at the sandbox waits for its thread to answer.
constexpr int kSandboxAnswerMillis = 1000;

/// A device id that stays with the profile, as a phone's does.
std::string deviceIdFor(const fs::path& profile)
{
    const fs::path file = profile / "device-id";
    std::ifstream in(file);
    std::string id;
    if (in >> id && !id.empty())
        return id;
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    // Two hex digits for each byte make 32 characters.
    for (int i = 0; i < kDeviceIdBytes * 2; ++i)
        id += kHex[random() % 16];
    // Whole or not at all: a run stopped mid-write must not leave an empty id that the next start replaces.
    engine::FileUtils::getInstance().writeStringToFile(id + '\n', file.string());
    return id;
}

/// The port of a socket address of the internet families, or 0.
uint16_t portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

/// Shuts every connected TCP socket of this process whose local port is not one of `serverPorts`: the device's
/// side of every link, while the ends that a built-in server accepted stay for it to notice.
int shutClientSockets(const std::vector<uint16_t>& serverPorts)
{
    int shut = 0;
    std::error_code ec;
    // Linux lists the open descriptors here, named by number. If the folder cannot be opened, the
    // iterator starts at its end and the result is 0.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc() || fd < 0)
            continue;
        int type = 0;
        socklen_t typeLength = sizeof type;
        // Fails on files and pipes, which are no sockets; the type then sorts out datagram
        // sockets.
        if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM)
            continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        // A listening or unconnected socket has no peer, so the servers' listeners drop out here.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        const uint16_t port = portOf(local);
        // Port 0 means another address family, such as the Unix sockets that may link the process
        // to a display; those must stay up.
        if (port == 0 || std::find(serverPorts.begin(), serverPorts.end(), port) != serverPorts.end())
            continue;
        // Shut, not closed: the owner still holds the descriptor and meets the end of the stream,
        // while a close would free a number still in use. With a server on port 8000, the game's
        // end at local port 50412 is shut; the accepted end, whose local port is 8000, was passed
        // over above.
        if (shutdown(fd, SHUT_RDWR) == 0)
            ++shut;
    }
    return shut;
}

/// Where a stepped run leaves its clock for the next run on the profile.
fs::path steppedClockFile(const fs::path& profile)
{
    return profile / "stepped-clock";
}

/// The wall time at which the last stepped run on the profile stopped; 0 when none did.
double steppedClockOf(const fs::path& profile)
{
    std::ifstream in(steppedClockFile(profile));
    double seconds = 0;
    // A missing file, or text that is no finite number, gives 0, which start() raises to the
    // default start time.
    return in >> seconds && std::isfinite(seconds) ? seconds : 0;
}

void keepSteppedClock(const fs::path& profile, double seconds)
{
    // A cut-off number would set the next run's clock back by years; the file is replaced whole.
    if (!engine::FileUtils::getInstance().writeStringToFile(fmt::format("{:.3f}\n", seconds),
                                                            steppedClockFile(profile).string()))
        engine::logWarning("the stepped clock could not be kept in {}", profile.string());
}

/// The phone's form of the system language: "zh_CN" for Chinese, else the two-letter code.
std::string systemLanguage()
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // The variables are asked in POSIX order of precedence; an empty one, or one that names no
        // language, passes the question to the next.
        if (!value || !*value || std::string_view(value) == "C" || std::string_view(value) == "POSIX")
            continue;
        std::string code(value);
        code = code.substr(0, code.find_first_of(".@"));
        // Chinese keeps its region, since the scripts differ: "zh_TW.UTF-8" gives "zh_TW" and a
        // bare "zh" gives "zh_CN". For others the region goes, so "de_DE@euro" gives "de".
        if (code.rfind("zh", 0) == 0)
            return code.size() >= 5 ? code.substr(0, 5) : "zh_CN";
        return code.substr(0, 2);
    }
    return "en";
}

std::string executableDir()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

void openInBrowser(const std::string& url)
{
    // No shell: the URL is one argument of the opener.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // The call returns an error number, 0 for success. A started opener is awaited on a detached
    // thread, so that it leaves no zombie and the game does not stand still for it.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        engine::logWarning("could not start the browser for {}", url);
    else
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

void postForm(const std::string& url, const std::string& form, std::function<void(int, const std::string&)> done)
{
    engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(form);
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    request->setResponseCallback([done = std::move(done)](engine::HttpClient*, engine::HttpResponse* response) {
        // Failure is reported as code 0, so the receiver needs to look at one number only.
        done(response && response->isSucceed() ? int(response->getResponseCode()) : 0,
             response ? response->getResponseDataString() : std::string());
    });
    engine::HttpClient::getInstance()->send(request.get());
}

} // namespace

// Keeps the gate of BackgroundWork shut while the main thread acts in a settled run, then opens it
// and waits for quiet. What a frame or a touch sets going therefore starts after it and not at a
// chance point within it. Without settling the guard does nothing.
class Driver::Alone {
public:
    // Only the outermost one acts: input that a frame handles is part of that frame.
    explicit Alone(Driver& driver) : m_driver(driver), m_settling(driver.m_settling && driver.m_alone++ == 0)
    {
        if (m_settling)
            engine::BackgroundWork::setGateOpen(false);
    }
    ~Alone()
    {
        // The constructor counts up only while settling is on, because && stops at a false left
        // side.
        if (m_driver.m_alone > 0)
            --m_driver.m_alone;
        if (m_settling) {
            // What the main thread did to the sandbox directly (a link it closed, the timers' pushes) is handled
            // before the work at the gate goes on: a new connect must not overtake the close of the old link.
            m_driver.settle(true);
            engine::BackgroundWork::setGateOpen(true);
            m_driver.settle();
        }
    }
    Alone(const Alone&) = delete;
    Alone& operator=(const Alone&) = delete;

private:
    Driver& m_driver;
    // True only for the guard that shut the gate. Being fixed at construction, it makes that guard
    // open the gate again even if the driver's setting changed meanwhile.
    const bool m_settling;
};

Driver::Driver(Options options) : m_options(std::move(options)) {}

Driver::~Driver()
{
    shutdown();
}

bool Driver::start()
{
    if (!checkContent())
        return false;
    std::error_code ec;
    fs::create_directories(m_options.profileDir, ec);
    if (ec || !fs::is_directory(m_options.profileDir)) {
        m_error = fmt::format("cannot use the profile folder {}: {}", m_options.profileDir, ec.message());
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(m_options.profileDir);
    files.setSearchPaths({m_options.contentDir});
    engine::LayoutReader::setMissingFileHandler(
        [](std::string_view kind, std::string_view name, std::string_view layout, int line) {
            engine::ContentGaps::record(kind, name, fmt::format("{}:{}", layout, line));
        });

    if (isStepped()) {
        auto clock = std::make_unique<engine::SteppedClock>();
        clock->setFrameStep(kDefaultFrameInterval);
        // A later run on the same profile goes on from where the last one stopped, as a device's clock would.
        clock->setWallStart(std::max(engine::SteppedClock::kDefaultWallStart, steppedClockOf(m_options.profileDir)));
        // Clock::set takes ownership on the next line; this pointer only observes. That it is not
        // null marks a stepped run for the rest of the driver, until shutdown clears both.
        m_steppedClock = clock.get();
        engine::Clock::set(std::move(clock));
    }

    // Without a window the game plays to a silent output: it reaches no sound server, and leaves nothing of one
    // behind in the home or the temporary folder. The sound engine's own paths run as in a window.
    engine::AudioEngine::setSilentOutput(m_options.headless);
    std::string why;
    m_window = Window::open(m_options.width, m_options.height, m_options.headless, &why);
    if (!m_window) {
        m_error = why;
        return false;
    }
    // Before the Java side and the launch, which both ask the server for its address.
    if (!startSandbox())
        return false;
    installJavaSide();
    if (!launch())
        return false;
    // Set only after a full launch: shutdown goes by it when it decides whether to close the
    // game's link and save the settings and the clock.
    m_started = true;
    // What the launch set going (the configuration fetch) is in before the first frame.
    if (m_settling)
        settle();
    return true;
}

bool Driver::checkContent()
{
    if (m_options.contentDir.empty()) {
        // Beside the program in the build folder: build/<preset>/host/ravenmoor and build/<preset>/content.
        const fs::path beside = fs::path(executableDir()).parent_path() / "content";
        m_options.contentDir = beside.string();
    }
    std::error_code ec;
    if (!fs::is_directory(m_options.contentDir, ec)) {
        m_error =
            fmt::format("no content at {}: build it (./run build) or name it with --content DIR", m_options.contentDir);
        return false;
    }
    m_options.contentDir = fs::absolute(m_options.contentDir).lexically_normal().string();
    return true;
}

bool Driver::startSandbox()
{
    // A configuration address given by the user means another server: none is built in, m_server
    // stays null, and that is no failure.
    if (!m_options.configUrl.empty())
        return true;
    sandbox::Options options;
    options.saveFile = fs::path(m_options.profileDir) / "sandbox.json";
    options.contentDir = m_options.contentDir;
    options.start = *sandbox::parseStart(m_options.start);
    options.unnamedAccount = host::Options::kDefaultPlayer;
    options.credential = std::string(build_settings::kCredential);
    if (m_steppedClock) {
        // The sandbox's threads read the stepped time through this, never the clock itself.
        m_sandboxNow = std::make_shared<std::atomic<int64_t>>(int64_t(m_steppedClock->wallSeconds()));
        // The closure shares ownership of the counter, so the sandbox's threads can read it for as
        // long as they hold the closure. The offset is added at each read and never stored.
        options.clock = [now = m_sandboxNow, offset = m_options.sandboxClockOffset] { return now->load() + offset; };
    } else if (m_options.sandboxClockOffset != 0) {
        options.clock = [offset = m_options.sandboxClockOffset] { return int64_t(std::time(nullptr)) + offset; };
    }
    options.log = [](std::string_view line) { engine::log("sandbox: {}", line); };
    options.neighbours = true;
    m_server = std::make_unique<sandbox::Server>(std::move(options));
    // In a settled run only runFrame drives the timers; a tick of the server's own could fall in
    // the middle of a frame. Set before start(), so that none slips in.
    m_server->setOwnTicks(!m_settling);
    try {
        m_server->start();
    } catch (const std::exception& e) {
        m_error = fmt::format("the built-in sandbox could not start: {}", e.what());
        m_server.reset();
        return false;
    }
    if (const std::string problem = m_server->loadProblem(); !problem.empty())
        engine::logWarning("sandbox: {}", problem);
    return true;
}

void Driver::installJavaSide()
{
    JavaSideConfig config;
    config.appVersion = std::string(build_settings::kAppVersion);
    config.appVersionCode = std::string(build_settings::kAppVersionCode);
    config.language = m_options.language.empty() ? systemLanguage() : m_options.language;
    config.deviceId = deviceIdFor(m_options.profileDir);
    utsname system{};
    if (uname(&system) == 0) {
        config.deviceModel = fmt::format("{} {}", system.sysname, system.machine);
        config.osVersion = system.release;
    }
    config.playerName = m_options.player;
    config.profileDir = m_options.profileDir;
    if (m_server)
        config.paymentUrl = m_server->httpUrl() + "/pay/notify";

    JavaSideServices services;
    // The closures below keep this raw pointer, so the window must outlive the Java side: shutdown
    // clears the bridge before it resets the window.
    Window* window = m_window.get();
    services.setClipboard = [window](const std::string& text) { window->setClipboardText(text); };
    services.getClipboard = [window] { return window->getClipboardText(); };
    // Without a window the service stays empty, and no browser is started.
    if (!m_options.headless)
        services.openInBrowser = openInBrowser;
    services.quit = [] { engine::Director::getInstance().end(); };
    services.postForm = postForm;
    services.postToGame = [](const std::string& name, const std::string& text) {
        RVNotificationObserverManager::nativePostNotificationArgs(name, text);
    };

    auto side = std::make_unique<JavaSide>(std::move(config), std::move(services));
    // Kept for runFrame, which delivers the queued calls; the bridge owns the object from the next
    // line on.
    m_javaSide = side.get();
    engine::JavaBridge::set(std::move(side));
}

bool Driver::launch()
{
    engine::Director& director = engine::Director::getInstance();
    director.setDrawingEnabled(!m_options.headless);
    if (engine::TextInputDispatcher* text = director.getTextInputDispatcher()) {
        Window* window = m_window.get();
        text->setKeyboardHandler([window](bool open) { window->setIMEKeyboardState(open); });
    }

    if (!m_options.sample)
        m_application.reset(engine::createApplication());
    // Reached for a sample run, and also when createApplication gave nothing.
    if (!m_application)
        m_application = makeSampleApplication();
    m_application->setGLView(m_window.get());
    m_application->setLaunchOption(
        "configUrl",
        m_server ? m_server->httpUrl()
                 : (m_options.configUrl.empty() ? std::string(build_settings::kConfigUrl) : m_options.configUrl));
    if (m_server) {
        // The built-in sandbox also stands in for the binding service, the download servers, the translation
        // endpoint and the server list.
        m_application->setLaunchOption("bindServiceUrl", m_server->httpUrl());
        m_application->setLaunchOption("translationUrl", m_server->httpUrl());
        m_application->setLaunchOption("packageUrl", m_server->httpUrl());
        m_application->setLaunchOption("packUrl", m_server->httpUrl() + "/dmonster/");
        m_application->setLaunchOption("serverListUrl", m_server->httpUrl() + "/serverList");
    }
    m_application->setLaunchOption("contentDir", m_options.contentDir);
    // The launch options above must be in place by now, as the game starts inside this call.
    if (!m_application->applicationDidFinishLaunching()) {
        m_error = "the game did not start";
        return false;
    }
    // The game may have set the view itself while launching; only if it did not is the window put
    // in.
    if (!director.getOpenGLView())
        director.setOpenGLView(m_window.get());
    director.setDrawingEnabled(!m_options.headless);
    return true;
}

// Also runs after a start that failed half way, and again from the destructor after an earlier
// call, so members are tested before use. The order matters: the game goes first, then what served
// it, and the clock last.
void Driver::shutdown()
{
    // The link goes with the game, its threads joined, before the scheduler that serves it.
    if (m_started && !m_options.sample)
        NetManager::getInstance()->CloseConnect();
    if (m_application) {
        m_application.reset();
    }
    // Textures live in the window's graphics context, so the caches must be emptied while the
    // window is still there. The autorelease pool comes last, for objects that these steps let go
    // into it.
    if (m_window) {
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::AnimationCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::current().clear();
    }
    engine::HttpClient::destroyInstance();
    engine::AudioEngine::end();
    // After a failed start there is nothing of the player's to save, so the settings are left as
    // they are on disk.
    if (m_started && !engine::UserDefault::getInstance().flush())
        engine::logWarning("the settings could not be saved");
    if (m_server) {
        m_server->stop();
        if (const std::string problem = m_server->saveProblem(); !problem.empty())
            engine::logWarning("sandbox: {}", problem);
        m_server.reset();
    }
    if (m_javaSide) {
        engine::JavaBridge::set(nullptr);
        m_javaSide = nullptr;
    }
    engine::LayoutReader::setMissingFileHandler({});
    m_window.reset();
    // Kept to the end so that the closing game and the stopping sandbox still have their time. The
    // last reading must be saved before Clock::set(nullptr) gives up the clock.
    if (m_steppedClock) {
        if (m_started)
            keepSteppedClock(m_options.profileDir, m_steppedClock->wallSeconds());
        engine::Clock::set(nullptr);
        m_steppedClock = nullptr;
    }
    m_started = false;
}

// --- time --------------------------------------------------------------------------------------------------------

void Driver::frame()
{
    {
        // Settled, the frame runs alone: what it sets going starts when it is over (see setSettling).
        const Alone alone(*this);
        runFrame();
    }
    // Looked for after each frame until it has been met once, and remembered from then on: a node
    // that showed for a single frame is still reported by problems().
    if (!m_plantedFault.empty() && !m_plantedFaultMet && find(m_plantedFault))
        m_plantedFaultMet = true;
}

// One turn of the game: window events, then queued Java calls, then the time, so that the main
// loop sees all of them in this same frame. The hook runs after the loop and the sandbox's timers
// come last.
void Driver::runFrame()
{
    if (!m_options.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
    }
    m_javaSide->deliverQueued();
    engine::Director& director = engine::Director::getInstance();
    if (m_steppedClock) {
        // The game can change its frame rate while running, so the step is taken from the director
        // anew.
        m_steppedClock->setFrameStep(director.getAnimationInterval());
        // The sandbox gets the time this frame leads to, in whole seconds: with the clock at 99.99
        // and an interval of 1/60 it already reads 100.
        m_sandboxNow->store(int64_t(m_steppedClock->wallSeconds() + director.getAnimationInterval()));
    }
    director.mainLoop();
    if (m_frameHook)
        m_frameHook();
    if (m_server && m_steppedClock) {
        // The sandbox's timers follow the stepped clock, a second at a time.
        const double now = m_steppedClock->monotonicSeconds();
        // At most one tick a frame, with nothing made up: after a jump of an hour the timers run
        // once, not 3600 times, and next a second later.
        if (now - m_lastTick >= 1) {
            m_lastTick = now;
            m_server->tick();
        }
        // Loopback replies come on the sandbox's threads; give them their turn between frames.
        std::this_thread::yield();
    }
}

void Driver::setSettling(bool on)
{
    // Real time goes on whether or not the game is quiet: only a stepped run can wait for it.
    m_settling = on && isStepped();
    // Opened whichever way the setting goes, so that work held back earlier is not stuck.
    engine::BackgroundWork::setGateOpen(true);
    engine::BackgroundWork::setInOrder(m_settling);
    if (m_server)
        m_server->setOwnTicks(!m_settling);
    if (m_settling)
        settle();
}

// Returns once kQuietLooks looks in a row found nothing to do. One look is not enough, since a
// message can be under way between the game and the sandbox while neither has work. A busy look
// starts the count again.
void Driver::settle(bool sandboxOnly)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSettleSeconds);
    int quietLooks = 0;
    for (;;) {
        // sandboxOnly serves the guard's destructor, where the gate is still shut: work waiting
        // there cannot finish, so a full look would stay busy until the time ran out.
        const bool quiet =
            sandboxOnly ? !m_server || m_server->isQuiet(std::chrono::milliseconds(kSandboxAnswerMillis)) : isQuiet();
        quietLooks = quiet ? quietLooks + 1 : 0;
        if (quietLooks >= kQuietLooks)
            return;
        // Measured in real time, because stepped time stands still in this loop. A timeout is no
        // error for the caller: the first one logs a warning, later ones are only counted.
        if (std::chrono::steady_clock::now() >= until) {
            if (m_settleTimeouts++ == 0)
                engine::logWarning("the game did not settle within {} s; the run goes on unsettled", kSettleSeconds);
            return;
        }
        // The pause follows a busy look only; quiet looks are repeated at once.
        if (quietLooks == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(kSettlePollMicros));
    }
}

bool Driver::isQuiet() const
{
    if (engine::BackgroundWork::pending() > 0)
        return false;
    // existingInstance, so that merely looking does not create the manager.
    if (const NetManager* net = NetManager::existingInstance(); net && !net->isQuiet())
        return false;
    // Asked last, as the sandbox's thread has to answer and may take up to kSandboxAnswerMillis;
    // work found above saves the wait.
    return !m_server || m_server->isQuiet(std::chrono::milliseconds(kSandboxAnswerMillis));
}

void Driver::wait(double seconds)
{
    engine::Director& director = engine::Director::getInstance();
    if (isStepped()) {
        const double step = director.getAnimationInterval();
        // Rounds up to whole frames, and the tiny subtraction keeps a rounding error from adding
        // one: a quotient of 30.0000000001 gives 30 frames, while 30.5 gives 31 and 0 gives none.
        const auto frames = static_cast<long>(std::ceil(seconds / step - 1e-9));
        for (long i = 0; i < frames && !isEnded(); ++i)
            frame();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until && !isEnded()) {
        // Taken before the frame, so that the frame's own work counts as part of the interval. The
        // sleep below is cut at the deadline so as not to run past it.
        const auto next =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(director.getAnimationInterval());
        frame();
        std::this_thread::sleep_until(std::min(next, until));
    }
}

bool Driver::waitFor(std::string_view name, double seconds)
{
    return runUntil([this, name] { return find(name) != nullptr; }, seconds);
}

// Asks before the first frame, so a condition already met costs no time. In a stepped run the
// seconds are first spent in game time, with as many frames as fit: 1 s at a step of 0.25 gives
// five, at 0, 0.25, 0.5, 0.75 and 1. Only then does the real clock decide.
bool Driver::runUntil(const std::function<bool()>& done, double seconds)
{
    engine::Director& director = engine::Director::getInstance();
    if (isStepped()) {
        const double step = director.getAnimationInterval();
        const auto started = std::chrono::steady_clock::now();
        for (double waited = 0; waited <= seconds && !isEnded(); waited += step) {
            if (done())
                return true;
            frame();
        }
        // Stepped time runs far ahead of the wall clock, but the sandbox's replies travel on real threads and
        // sockets: on a loaded machine they can take longer than the stepped wait lasted. Before giving up, go on
        // at the real pace until as much real time has passed as was asked for.
        const auto until = started + std::chrono::duration<double>(seconds);
        while (!isEnded() && std::chrono::steady_clock::now() < until) {
            if (done())
                return true;
            const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(step);
            frame();
            std::this_thread::sleep_until(std::min(next, until));
        }
        // The last frame may have brought the answer, so it gets one more look.
        return done();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!isEnded()) {
        if (done())
            return true;
        // Tested after the condition, so that a success in the last frame still counts.
        if (std::chrono::steady_clock::now() >= until)
            return false;
        const auto next =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(director.getAnimationInterval());
        frame();
        std::this_thread::sleep_until(next);
    }
    return done();
}

// An end can come from a quit event, a signal to the process, the game itself or the window. The
// waiting loops test it before each frame, so a long wait is cut short. The window is null before
// a start and after a shutdown.
bool Driver::isEnded() const
{
    return m_quit || endSignal() != 0 || engine::Director::getInstance().isEnded() ||
           (m_window && m_window->isEndRequested());
}

int Driver::runInteractive()
{
    engine::Director& director = engine::Director::getInstance();
    while (!isEnded()) {
        const auto next =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(director.getAnimationInterval());
        frame();
        // Returns at once if the frame took longer than the interval. The next deadline is counted
        // from then, so lost time is not made up in a burst of frames.
        std::this_thread::sleep_until(next);
    }
    return EXIT_SUCCESS;
}

bool Driver::jump(double seconds, std::string* why)
{
    if (!m_steppedClock) {
        if (why)
            *why = "time can jump only in a headless run on the built-in sandbox";
        return false;
    }
    // Clock and sandbox jump together, before the frame in which the game meets the new time;
    // moved apart, the two would disagree about what is due.
    m_steppedClock->advance(seconds);
    m_sandboxNow->store(int64_t(m_steppedClock->wallSeconds()));
    frame();
    return true;
}

void Driver::background(double seconds)
{
    enterBackground();
    frame();
    // No frame runs while the game is away: stepped time is moved on in one go, and real time is
    // slept through on this thread.
    if (m_steppedClock) {
        m_steppedClock->advance(seconds);
        m_sandboxNow->store(int64_t(m_steppedClock->wallSeconds()));
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    enterForeground();
    frame();
}

bool Driver::restart(std::string* why)
{
    // The program was asked to end: nothing starts the game again.
    if (endSignal() != 0) {
        if (why)
            *why = fmt::format("the program was asked to end ({})", endSignalName(endSignal()));
        return false;
    }
    // A closed game keeps nothing in memory, but this process would carry the signed-in account's state into the
    // next start: the game's own sign-out clears it, so that the next start has only what was saved.
    if (!m_options.sample && !WorldData::shared()->playerInfo.uid.empty()) {
        {
            // In a block of its own, so that the guard has opened the gate and settled the
            // sign-out before the frames below run.
            const Alone alone(*this);
            MainManagerController::getInstance()->logout(nullptr);
        }
        // What the sign-out queued runs now, before the game it belongs to goes (also after the game ended).
        const auto frames = static_cast<int>(std::ceil(kSignOutSeconds / kDefaultFrameInterval));
        for (int i = 0; i < frames; ++i)
            frame();
    }
    shutdown();
    // These belong to the run that ended. A button still marked as down would swallow the next
    // press, a background mark the next move to the background, and an old m_lastTick could hold
    // the timers back under the new clock. The settling stays as it was set.
    m_quit = false;
    m_background = false;
    m_mouseDown = false;
    m_lastTick = 0;
    if (start())
        return true;
    if (why)
        *why = m_error;
    return false;
}

// --- the network -------------------------------------------------------------------------------------------------

bool Driver::dropLink(Side side, std::string* why)
{
    if (side == Side::Server) {
        if (!m_server) {
            if (why)
                *why = "there is no built-in sandbox to drop the links";
            return false;
        }
        m_server->dropLinks();
    } else {
        std::vector<uint16_t> serverPorts;
        // The sandbox shares this process, so both ends of a link are among its descriptors; the
        // two server ports tell them apart.
        if (m_server) {
            const sandbox::ServerInfo info = m_server->info();
            serverPorts = {info.gamePort, info.httpPort};
        }
        shutClientSockets(serverPorts);
    }
    // The drop is seen on both sides before the frame, not at some point in it.
    if (m_settling)
        settle();
    frame();
    return true;
}

// --- the screen --------------------------------------------------------------------------------------------------

engine::Scene* Driver::scene() const
{
    return engine::Director::getInstance().getRunningScene();
}

engine::Node* Driver::find(std::string_view name) const
{
    return findTopmost(scene(), name);
}

nlohmann::json Driver::tree() const
{
    return visibleTree(scene());
}

engine::Size Driver::screenSize() const
{
    return engine::Director::getInstance().getWinSize();
}

engine::Image Driver::screenshot()
{
    // Drawn here on purpose: a headless run has drawing switched off in the main loop, and the
    // pixels must show the scene as it is now.
    engine::Director::getInstance().drawScene();
    return m_window->readPixels();
}

bool Driver::saveScreenshot(const std::string& path, std::string* why)
{
    // An error in making the folder is not looked at here, as the write that follows would then
    // fail and report it.
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    if (screenshot().saveToFile(path))
        return true;
    if (why)
        *why = "cannot write " + path;
    return false;
}

bool Driver::saveTree(const std::string& path, std::string* why) const
{
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    std::ofstream out(path);
    // Visible texts come from the server too: bytes that are not UTF-8 are replaced, never fatal.
    out << tree().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out)
        return true;
    if (why)
        *why = "cannot write " + path;
    return false;
}

// Collects what went amiss without having stopped the run; an empty list means nothing was noted.
// The sandbox's part is there only while the server is, so it must be asked for before shutdown.
std::vector<std::string> Driver::problems() const
{
    std::vector<std::string> found;
    for (const engine::ContentGap& gap : engine::ContentGaps::all())
        found.push_back("content gap: " + gap.describe());
    if (m_plantedFaultMet)
        found.push_back(fmt::format("planted fault: \"{}\" showed", m_plantedFault));
    if (m_server) {
        for (const std::string& line : m_server->unknownRequests())
            found.push_back("sandbox: unknown request: " + line);
        for (const std::string& line : m_server->contentGaps())
            found.push_back("sandbox: content gap: " + line);
    }
    return found;
}

// --- hands -------------------------------------------------------------------------------------------------------

void Driver::touch(int phase, int id, engine::Vec2 point)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    if (!touches)
        return;
    // Input from outside a frame sets work going just as a frame does, so it is guarded likewise.
    // Within a frame this guard is a nested one and does nothing.
    const Alone alone(*this);
    const engine::TouchPoint finger{id, point};
    const std::span<const engine::TouchPoint> one(&finger, 1);
    switch (phase) {
    case kBegan:
        touches->handleTouchesBegin(one);
        break;
    case kMoved:
        touches->handleTouchesMove(one);
        break;
    case kEnded:
        touches->handleTouchesEnd(one);
        break;
    default:
        touches->handleTouchesCancel(one);
        break;
    }
}

bool Driver::tap(std::string_view name, std::string* why)
{
    engine::Node* node = find(name);
    if (!node) {
        if (why)
            *why = fmt::format("no visible node answers to \"{}\"", name);
        return false;
    }
    // Only the point is carried on: the frame after the press may remove the node, and tapAt has
    // no need of it.
    const engine::Rect box = screenBox(*node);
    tapAt({box.getMidX(), box.getMidY()});
    return true;
}

void Driver::tapAt(engine::Vec2 point)
{
    touch(kBegan, kMouseFinger, point);
    // The game gets a frame with the finger down before the lift, and one after it, so the first
    // effects of the tap are in when this returns.
    frame();
    touch(kEnded, kMouseFinger, point);
    frame();
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to)
{
    touch(kBegan, kMouseFinger, from);
    frame();
    // Counts from 1, as the press stands for step 0, and ends exactly on the target: a drag from 0
    // to 80 moves to 10, 20 and so on up to 80. The lift then adds no movement.
    for (int i = 1; i <= kDragSteps; ++i) {
        const float t = float(i) / kDragSteps;
        touch(kMoved, kMouseFinger, from + (to - from) * t);
        frame();
    }
    touch(kEnded, kMouseFinger, to);
    frame();
}

void Driver::type(std::string_view text)
{
    if (engine::TextInputDispatcher* input = engine::Director::getInstance().getTextInputDispatcher()) {
        const Alone alone(*this);
        // A line break is typed as the return key, on its own, as a keyboard sends it.
        for (size_t start = 0; start <= text.size();) {
            // With no break left, find gives npos and min makes it the end of the text. "ab\n"
            // sends "ab", then the break; the next turn starts at 3, finds an empty piece and
            // sends nothing.
            const size_t end = std::min(text.find('\n', start), text.size());
            if (end > start)
                input->dispatchInsertText(text.substr(start, end - start));
            if (end < text.size())
                input->dispatchInsertText("\n");
            start = end + 1;
        }
    }
    frame();
}

bool Driver::back()
{
    engine::KeypadDispatcher* keys = engine::Director::getInstance().getKeypadDispatcher();
    bool heard = false;
    {
        // The guard ends before the frame below, so what the key set going has settled by then.
        const Alone alone(*this);
        heard = keys && keys->dispatchKeypad(engine::KeypadDispatcher::Key::Back);
    }
    frame();
    return heard;
}

void Driver::pinch(engine::Vec2 centre, float factor)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    if (!touches)
        return;
    const engine::Vec2 offset(kPinchHalfSpan, 0);
    // Both fingers keep their distance from the centre equal, so the middle stays put: a factor of
    // 1.21 takes them from 120 to 145.2 apart.
    const engine::TouchPoint start[] = {{kPinchFingers[0], centre - offset}, {kPinchFingers[1], centre + offset}};
    const engine::TouchPoint end[] = {{kPinchFingers[0], centre - offset * factor},
                                      {kPinchFingers[1], centre + offset * factor}};
    // Press, move and lift are one piece of input under a single guard, with no frame in between.
    const Alone alone(*this);
    touches->handleTouchesBegin(start);
    touches->handleTouchesMove(end);
    touches->handleTouchesEnd(end);
}

engine::Vec2 Driver::toDesign(int windowX, int windowY) const
{
    // The mouse reports window points, which on a dense display are larger than pixels: at a scale
    // of 2, (100, 50) becomes (200, 100) before the director turns it into design units.
    const float scale = m_window->pixelsPerPoint();
    return engine::Director::getInstance().convertToGL(engine::Vec2(float(windowX) * scale, float(windowY) * scale));
}

void Driver::pasteClipboard()
{
    const std::string text = m_window->getClipboardText();
    // Goes in as one piece, line breaks included, unlike type(), which sends each break on its
    // own.
    if (!text.empty())
        if (engine::TextInputDispatcher* input = engine::Director::getInstance().getTextInputDispatcher())
            input->dispatchInsertText(text);
}

void Driver::enterBackground()
{
    // Minimising and hiding can both be reported for one move; the game must hear of it once.
    if (m_background)
        return;
    m_background = true;
    const Alone alone(*this);
    // Before the game is told: the lift of a finger still down may never reach this window.
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher())
        touches->cancelAllTouches();
    m_application->applicationDidEnterBackground();
}

void Driver::enterForeground()
{
    if (!m_background)
        return;
    m_background = false;
    const Alone alone(*this);
    m_application->applicationWillEnterForeground();
}

void Driver::handleEvent(const SDL_Event& event)
{
    engine::Director& director = engine::Director::getInstance();
    switch (event.type) {
    case SDL_QUIT:
        // Only a mark: the frame at hand is finished, and the loops see it through isEnded.
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            director.onFrameSizeChanged();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Once the focus is gone, the release may go to another window, which would leave the
            // finger down for good. So the touch is cancelled, not ended, and counts as no tap.
            if (m_mouseDown) {
                m_mouseDown = false;
                if (engine::TouchDispatcher* touches = director.getTouchDispatcher())
                    touches->cancelAllTouches();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
            m_mouseDown = true;
            touch(kBegan, kMouseFinger, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Moves without the button held are no touch and are dropped.
        if (m_mouseDown)
            touch(kMoved, kMouseFinger, toDesign(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            touch(kEnded, kMouseFinger, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        // Touch pads send fractions of a step; a zero there falls back to the whole steps.
        const float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
        if (steps != 0)
            pinch(toDesign(x, y), std::pow(kWheelStep, steps));
        break;
    }
    case SDL_TEXTINPUT:
        if (engine::TextInputDispatcher* input = director.getTextInputDispatcher())
            input->dispatchInsertText(event.text.text);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        engine::TextInputDispatcher* input = director.getTextInputDispatcher();
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            if (engine::KeypadDispatcher* keys = director.getKeypadDispatcher())
                keys->dispatchKeypad(engine::KeypadDispatcher::Key::Back);
        } else if (key == SDLK_MENU || key == SDLK_F1) {
            if (engine::KeypadDispatcher* keys = director.getKeypadDispatcher())
                keys->dispatchKeypad(engine::KeypadDispatcher::Key::Menu);
        } else if (!input || !input->getAttachedDelegate()) {
            // The keys below edit text and mean nothing while no field is listening. Letters need
            // no case here, as they arrive as SDL_TEXTINPUT.
            break;
        } else if (key == SDLK_BACKSPACE) {
            input->dispatchDeleteBackward();
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            input->dispatchInsertText("\n");
        } else if (command && key == SDLK_v) {
            pasteClipboard();
        } else if (command && key == SDLK_c) {
            // Takes the whole content of the field, as there is no selection to go by.
            m_window->setClipboardText(input->getContentText());
        }
        break;
    }
    default:
        break;
    }
}

} // namespace host
