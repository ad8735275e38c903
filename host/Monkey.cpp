#include "host/Monkey.h"

#include "host/Driver.h"
#include "host/EndSignals.h"
#include "host/Gallery.h"
#include "host/NodeQuery.h"
#include "host/Options.h"

#include "Ext/RVButtonNode.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/BasePopWindow.h"
#include "view/transition/ScenePassage.h"

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableViewCell.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

// The sanitizers call this before they end the process with a report; absent from a build without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace host {

namespace {

/// Boxes smaller than this (in square points) are not worth a finger.
constexpr float kMinArea = 16;
/// A touchable box wider and taller than this share of the screen is a surface (a map, a full-screen layer): the
/// monkey taps and drags anywhere on it rather than in its middle.
constexpr float kSurfaceShare = 0.6f;
/// How often a tap on a button goes to one that the screen has not had a tap on.
constexpr double kFreshShare = 0.75;
/// How often the monkey waits when nothing on the screen takes a finger.
constexpr double kWaitWhenBare = 0.85;

/// The order in which the windows to open come, the same for every seed; each seed starts it at a place of its own.
constexpr uint64_t kOpeningOrder = 0x5eed0f0bd0a15ULL;
/// Where a seed starts in that order: a seed times this, modulo one, so that consecutive seeds start far apart.
constexpr double kGoldenShare = 0.6180339887498949;
/// Mixed into the seed for the choice of each class's entry, a draw apart from those of play.
constexpr uint64_t kEntryChoice = 0x9e3779b97f4a7c15ULL;

/// A part of a layout that its owner names (a member, "m_..."), other than a text.
bool isNamedPart(const engine::Node& node)
{
    const std::string& name = node.getName();
    return name.size() > 2 && name.compare(0, 2, "m_") == 0 && classNameOf(node).find("Label") == std::string::npos;
}

/// Where a finger meets a node: its box on the screen, or for a touch rectangle of the game's own (a node of no size
/// that takes touches in a rectangle round its position) that rectangle.
engine::Rect touchBox(const engine::Node& node)
{
    const auto* button = dynamic_cast<const RVUsualMeths::RVButtonNode*>(&node);
    const engine::Node* parent = node.getParent();
    if (!button || !parent)
        return screenBox(node);
    const engine::Size size = button->getTouchSize();
    const engine::Vec2 centre = node.getPosition();
    const engine::Vec2 low = parent->convertToWorldSpace({centre.x - size.width / 2, centre.y - size.height / 2});
    const engine::Vec2 high = parent->convertToWorldSpace({centre.x + size.width / 2, centre.y + size.height / 2});
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y));
}

/// A button's place on the screen, to the point.
std::string boxKey(const engine::Rect& box)
{
    return fmt::format("{:.0f},{:.0f},{:.0f},{:.0f}", box.getMinX(), box.getMinY(), box.size.width, box.size.height);
}

// What the process prints when it dies with a monkey running: set before each action, read by a signal handler, so
// a fixed buffer.
std::array<char, 4096> g_deathNote{};
std::atomic<bool> g_noteSet{false};

void printDeathNote()
{
    if (!g_noteSet.load())
        return;
    const size_t length = strnlen(g_deathNote.data(), g_deathNote.size());
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, g_deathNote.data(), length);
}

void onFatalSignal(int signal)
{
    printDeathNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installDeathNote()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (__sanitizer_set_death_callback) {
        // The sanitizers keep their own signal handlers; they call this one after their report.
        __sanitizer_set_death_callback(printDeathNote);
        return;
    }
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, onFatalSignal);
}

void setDeathNote(const std::string& note)
{
    const size_t length = std::min(note.size(), g_deathNote.size() - 1);
    g_noteSet.store(false);
    std::memcpy(g_deathNote.data(), note.data(), length);
    g_deathNote[length] = '\0';
    g_noteSet.store(true);
}

/// Texts a player might type: plain words, other scripts, emoji, format directives, markup, quotes, long and
/// numeric ones.
constexpr const char* kTexts[] = {
    "hello",
    "Ravenmoor",
    "Lord of the North",
    "名前",
    "Ünïcödé ñ",
    "مرحبا",
    "🙂🐉🏰",
    "%s %d %n %%",
    "\"quoted\" 'single' `back`",
    "<b>bold</b> [color=ff0000]red[/color]",
    "a;b|c$(x)&&d",
    "0",
    "-1",
    "99999999999999999999",
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
};

} // namespace

// One word for a POSIX shell, whatever the text holds.
static std::string shellWord(const std::string& text)
{
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string replayCommand(const Options& options, const std::string& program, const std::string& script)
{
    std::string command = shellWord(program);
    if (options.headless)
        command += " --headless";
    command += fmt::format(" --content {} --size {}x{} --player {} --start {}", shellWord(options.contentDir),
                           options.width, options.height, shellWord(options.player), shellWord(options.start));
    if (!options.language.empty())
        command += " --language " + shellWord(options.language);
    return command + " --profile \"$(mktemp -d)\" --script " + shellWord(script);
}

struct Monkey::Target {
    engine::Rect box;
    bool surface = false;
    bool editBox = false;
};

Monkey::Monkey(Driver& driver, uint64_t seed) : m_driver(driver), m_seed(seed), m_random(seed)
{
    installDeathNote();
    orderOpenings(nullptr);
    // What is on the screen when the next action is picked must not depend on how fast threads and sockets were.
    m_driver.setSettling(true);
}

Monkey::~Monkey()
{
    // A report at the exit (a leak) still names the run.
    setDeathNote(fmt::format("{}; the run was over\n", failureNote()));
}

bool Monkey::setScriptFile(const std::string& path, std::string* why)
{
    m_scriptPath = path;
    m_script.close();
    m_script.open(path, std::ios::binary | std::ios::trunc);
    m_script << fmt::format("# Random play, seed {}: {} x {} points, start \"{}\".\n", m_seed,
                            m_driver.screenSize().width, m_driver.screenSize().height, m_driver.options().start);
    // A replay settles as the run did: each frame waits for the replies, the sandbox and the workers.
    if (m_driver.isSettling())
        m_script << "settle\n";
    for (const std::string& line : m_lines)
        m_script << line << '\n';
    m_script.flush();
    if (m_script)
        return true;
    if (why)
        *why = "cannot write " + path;
    return false;
}

std::string Monkey::failureNote() const
{
    std::string note = fmt::format("monkey: seed {} after {} actions", m_seed, m_done);
    if (!m_scriptPath.empty())
        note += fmt::format("; its script is {}", m_scriptPath);
    if (!m_replay.empty())
        note += fmt::format("; replay: {}", m_replay);
    return note;
}

bool Monkey::run(long actions, std::string* why)
{
    // The watchdog: an action that takes longer than this in real time means the frames have stopped.
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    std::atomic<long> current{0};
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!finished) {
            wake.wait_for(lock, std::chrono::seconds(1));
            const long now = current.load();
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::duration<double>(kHangSeconds)) {
                const std::string note =
                    fmt::format("{}: the game hung: no frame for {} s\n", failureNote(), kHangSeconds);
                [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, note.data(), note.size());
                std::_Exit(EXIT_FAILURE);
            }
        }
    });
    bool ok = true;
    m_runEnd = m_done + actions;
    // A signal that asks the program to end stops the play where it stands, as a player's quit would.
    for (long i = 0; i < actions && ok && endSignal() == 0; ++i) {
        ok = step(why);
        current.store(i + 1);
        // After every action, so that a fault names the action that showed it.
        checkProblems();
    }
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    wake.notify_all();
    watchdog.join();
    if (!ok && why)
        *why = fmt::format("{}: {}", failureNote(), *why);
    else if (!m_faults.empty() && why)
        *why = fmt::format("{}: {} faults: {}", failureNote(), m_faults.size(), fmt::join(m_faults, "; "));
    return ok && m_faults.empty();
}

std::set<std::string> sheetPicturesIn(const std::string& contentDir)
{
    static const std::regex kFrame(R"(<key>([^<]+\.png)</key>)");
    std::set<std::string> pictures;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (it->path().extension() != ".plist")
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), kFrame); m != std::sregex_iterator(); ++m)
            pictures.insert((*m)[1]);
    }
    return pictures;
}

bool isStandInGap(const std::string& problem, const std::string& action, const std::set<std::string>& sheetPictures)
{
    static const std::regex kMissingPicture(R"re(content gap: missing picture "([^"]+)")re");
    std::smatch match;
    return action.rfind("open ", 0) == 0 && std::regex_search(problem, match, kMissingPicture) &&
           sheetPictures.contains(match[1]);
}

void Monkey::checkProblems()
{
    for (const std::string& problem : m_driver.problems()) {
        if (!m_problemsSeen.insert(problem).second)
            continue;
        if (!m_lines.empty() && m_lines.back().rfind("open ", 0) == 0 && !m_sheetPictures)
            m_sheetPictures = sheetPicturesIn(m_driver.options().contentDir);
        if (m_sheetPictures && !m_lines.empty() && isStandInGap(problem, m_lines.back(), *m_sheetPictures)) {
            const std::string note = fmt::format("after action {} ({}): {}", m_done.load(), m_lines.back(), problem);
            m_standInGaps.push_back(note);
            std::cerr << fmt::format("monkey: seed {}: the entry's own, not a fault: {}\n", m_seed, note);
            continue;
        }
        const std::string fault = fmt::format("after action {} ({}): {}", m_done.load(),
                                              m_lines.empty() ? std::string("none") : m_lines.back(), problem);
        m_faults.push_back(fault);
        std::cerr << failureNote() << ": " << fault << '\n';
    }
}

void Monkey::setWindowClasses(const std::vector<std::string>& classes)
{
    const std::set<std::string> only(classes.begin(), classes.end());
    orderOpenings(&only);
}

void Monkey::orderOpenings(const std::set<std::string>* only)
{
    // The gallery's entries of each window class, in an order that the seed gives: some show a window in several
    // ways, and a few show that it stays closed; the next is tried when one did not bring the class up.
    std::map<std::string, std::vector<std::string>> byClass;
    for (const GalleryEntry& entry : Gallery::entries()) {
        // A script line takes the name as one word.
        const bool oneWord = !entry.name.empty() && entry.name.find_first_of(" \t") == std::string::npos;
        if (entry.kind == GalleryEntry::Kind::Window && !entry.sample && entry.show && oneWord &&
            (!only || only->contains(entry.className)))
            byClass[entry.className].push_back(entry.name);
    }
    std::mt19937_64 choice(m_seed ^ kEntryChoice);
    m_openings.clear();
    m_nextOpening = 0;
    for (auto& [className, entries] : byClass) {
        std::shuffle(entries.begin(), entries.end(), choice);
        m_openings.push_back({className, std::move(entries)});
    }
    m_classOrder.clear();
    if (m_openings.empty())
        return;
    std::shuffle(m_openings.begin(), m_openings.end(), std::mt19937_64(kOpeningOrder));
    const double start = std::fmod(double(m_seed % (1ULL << 52)) * kGoldenShare, 1.0);
    const auto first = std::min(size_t(start * double(m_openings.size())), m_openings.size() - 1);
    std::rotate(m_openings.begin(), m_openings.begin() + std::ptrdiff_t(first), m_openings.end());
    for (const Opening& opening : m_openings)
        m_classOrder.push_back(opening.className);
    if (only)
        for (const std::string& className : *only)
            if (!byClass.contains(className))
                m_classOrder.push_back(className);
}

std::vector<std::string> Monkey::windowsToOpen() const
{
    return m_classOrder;
}

bool Monkey::mayOpen() const
{
    // Signed in and in the city, with no world map in the game's memory: the entries that need the map put up a world
    // scene of their own without its tiles, which the game would take for its map and step as one. And no change of
    // scene under way (a tap on the map's button has drawn the curtain): its end closes every window.
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getChildByTag(ScenePassage::kTag))
        return false;
    return WorldData::shared()->isInitFinished &&
           SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity && !m_driver.find("RVLoadScene") &&
           !m_driver.find("OpeningWindow") && !GlobalPlatScene::instance() &&
           !WorldNewManager::getInstance()->sceneReady;
}

std::string Monkey::nextOpening()
{
    // Taps come first: a class that its screens have named already is passed over. One whose entry did not bring it
    // up comes again at the end of the order with its next entry.
    while (m_nextOpening < m_openings.size()) {
        Opening& opening = m_openings[m_nextOpening++];
        if (m_windowsNamed.contains(opening.className) || opening.tried == opening.entries.size())
            continue;
        const std::string entry = opening.entries[opening.tried++];
        if (opening.tried < opening.entries.size()) {
            Opening again = opening;
            m_openings.push_back(std::move(again));
        }
        return entry;
    }
    return {};
}

bool Monkey::step(std::string* why)
{
    std::set<std::string> windows;
    const std::string screen = screenOf(windows);
    m_screens.insert(screen);
    // Each window class named, and how, the first time: noted in the script, so that a run that died still counts.
    const auto name = [&](const std::string& window) {
        const bool first = m_windowsNamed.insert(window).second;
        const bool tapped = m_openEntry.empty() && m_windowsByTaps.insert(window).second;
        if (m_script.is_open() && (first || tapped))
            m_script << "# named by " << (tapped ? "taps" : "opening") << ": " << window << '\n';
    };
    for (const std::string& window : windows) {
        name(window);
        if (const auto bases = m_windowBases.find(window); bases != m_windowBases.end())
            for (const std::string& base : bases->second)
                name(base);
    }
    if (screen == m_lastScreen) {
        ++m_sameScreen;
    } else {
        m_lastScreen = screen;
        m_sameScreen = 0;
        // The screens it passed through, as comments between the actions: two runs of a seed compare whole.
        if (m_script.is_open())
            m_script << "# screen: " << screen << '\n';
    }
    std::string line;
    if (m_openEntry.empty())
        ++m_sinceOpening;
    else
        --m_openActionsLeft;
    if (m_driver.isEnded()) {
        // The player quit (or the game asked to): the next start. An entry that was open still holds its stand-ins:
        // its close comes next, on the new start, and then one more start.
        line = "restart";
        m_openActionsLeft = -1;
    } else if (m_pendingText) {
        m_pendingText = false;
        line = "type " + randomText();
    } else if (!m_openEntry.empty() && m_openActionsLeft < 0) {
        // Played on long enough: the entry takes its window away again.
        line = "close " + m_openEntry;
        m_openEntry.clear();
        m_restartDue = true;
    } else if (m_restartDue) {
        // The entry's stand-ins (its records, a world scene of its own, the head-up display it put up and took away)
        // are not the game's: the game starts again from what it saved, as after a player's quit.
        line = "restart";
        m_restartDue = false;
        m_sinceOpening = 0;
    } else if (m_openEntry.empty() && m_windowEvery > 0 && m_sinceOpening >= m_windowEvery &&
               m_done + kOpenedWindowActions + 2 < m_runEnd && mayOpen() && !(m_openEntry = nextOpening()).empty()) {
        // A window that taps have not reached yet, shown over the game as the gallery shows it, when the run has room
        // left for the actions on it, its close and the start after it.
        line = "open " + m_openEntry;
        m_openActionsLeft = kOpenedWindowActions;
        m_sinceOpening = 0;
    } else if (m_sameScreen >= kStuckActions && m_sameScreen % kStuckActions < 3) {
        line = "back";
    } else {
        line = pickAction(targets());
    }
    return play(line, why);
}

bool Monkey::play(const std::string& line, std::string* why)
{
    std::string error;
    const Script one = parseScript(line, "monkey", &error);
    if (!error.empty() || one.commands.size() != 1) {
        if (why)
            *why = fmt::format("the monkey wrote a line the script cannot read: {} ({})", line, error);
        return false;
    }
    m_lines.push_back(line);
    if (m_script.is_open()) {
        m_script << line << '\n';
        m_script.flush();
    }
    ++m_done;
    setDeathNote(fmt::format("{}; the last action: {}\n", failureNote(), line));
    std::string failed;
    if (!runCommand(m_driver, one.commands.front(), &failed)) {
        if (one.commands.front().kind == ScriptCommand::Kind::Open) {
            // A window that does not come up over the game is a fault of its own; the entry's close comes next and
            // play goes on, and the replay stops at this line with the same words.
            m_openActionsLeft = 0;
            const std::string fault = fmt::format("after action {} ({}): {}", m_done.load(), line, failed);
            m_faults.push_back(fault);
            std::cerr << failureNote() << ": " << fault << '\n';
            return true;
        }
        if (why)
            *why = fmt::format("{}: {}", line, failed);
        return false;
    }
    return true;
}

std::vector<Monkey::Target> Monkey::targets() const
{
    std::vector<Target> found;
    engine::Scene* scene = m_driver.scene();
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    if (!scene || !touches)
        return found;
    const engine::Size screen = m_driver.screenSize();
    const engine::Rect whole(0, 0, screen.width, screen.height);
    // Each node with whether a layer or window that takes touches holds it.
    std::vector<std::pair<engine::Node*, bool>> stack{{scene, false}};
    while (!stack.empty()) {
        const auto [node, held] = stack.back();
        stack.pop_back();
        if (!node->isVisible())
            continue;
        const bool editBox = dynamic_cast<engine::EditBox*>(node) != nullptr;
        auto* delegate = dynamic_cast<engine::TouchDelegate*>(node);
        const bool registered = delegate && touches->isRegistered(delegate);
        for (engine::Node* child : node->getChildren())
            stack.emplace_back(child, held || registered);
        const bool touchable = editBox || registered || dynamic_cast<engine::MenuItem*>(node) ||
                               dynamic_cast<engine::TableViewCell*>(node);
        // A layer that finds the touched part itself (the head-up display's bar, a window's drawn buttons) answers
        // on its named parts: those are where a finger goes, rather than anywhere on the layer.
        const bool namedPart = !touchable && held && isNamedPart(*node);
        if (!touchable && !namedPart)
            continue;
        const engine::Rect box = touchBox(*node);
        const float left = std::max(box.getMinX(), 0.0f);
        const float right = std::min(box.getMaxX(), screen.width);
        const float bottom = std::max(box.getMinY(), 0.0f);
        const float top = std::min(box.getMaxY(), screen.height);
        if (right <= left || top <= bottom || (right - left) * (top - bottom) < kMinArea)
            continue;
        Target target;
        target.box = engine::Rect(left, bottom, right - left, top - bottom);
        target.surface = target.box.size.width > whole.size.width * kSurfaceShare &&
                         target.box.size.height > whole.size.height * kSurfaceShare;
        target.editBox = editBox;
        found.push_back(target);
    }
    return found;
}

std::string Monkey::screenOf(std::set<std::string>& windows) const
{
    engine::Scene* scene = m_driver.scene();
    if (!scene)
        return "none";
    // The scene and the windows over it: the classes of its visible windows and of the children that take touches.
    std::set<std::string> parts;
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    std::vector<engine::Node*> stack{scene};
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        if (!node->isVisible())
            continue;
        for (engine::Node* child : node->getChildren())
            stack.push_back(child);
        auto* delegate = dynamic_cast<engine::TouchDelegate*>(node);
        // A window counts whether or not it takes touches itself (some leave them to their buttons).
        const bool window = dynamic_cast<BasePopWindow*>(node) != nullptr;
        if (window)
            windows.insert(classNameOf(*node));
        if ((delegate && touches && touches->isRegistered(delegate) && node->getChildrenCount() > 0) || window)
            parts.insert(classNameOf(*node));
    }
    std::string screen = classNameOf(*scene);
    for (const std::string& part : parts)
        screen += " " + part;
    return screen;
}

double Monkey::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(m_random);
}

bool Monkey::chance(double p)
{
    return uniform(0, 1) < p;
}

engine::Vec2 Monkey::pointIn(const engine::Rect& box)
{
    return {float(uniform(box.getMinX(), box.getMaxX())), float(uniform(box.getMinY(), box.getMaxY()))};
}

std::string Monkey::tapLine(const Target& target)
{
    engine::Vec2 point = pointIn(target.box);
    if (!target.surface && chance(0.7)) {
        // Mostly the middle, where a player aims.
        point = {target.box.getMidX(), target.box.getMidY()};
    }
    return fmt::format("tap {:.1f} {:.1f}", point.x, point.y);
}

std::string Monkey::randomText()
{
    return kTexts[std::uniform_int_distribution<size_t>(0, std::size(kTexts) - 1)(m_random)];
}

std::string Monkey::pickAction(const std::vector<Target>& found)
{
    const engine::Size screen = m_driver.screenSize();
    const engine::Rect whole(0, 0, screen.width, screen.height);
    std::vector<const Target*> buttons;
    std::vector<const Target*> surfaces;
    std::vector<const Target*> edits;
    for (const Target& target : found) {
        if (target.editBox)
            edits.push_back(&target);
        else if (target.surface)
            surfaces.push_back(&target);
        else
            buttons.push_back(&target);
    }
    auto any = [&](const std::vector<const Target*>& list) -> const Target& {
        return *list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(m_random)];
    };

    // Nothing but a bare layer takes a finger (a sign-in or a scene on its way): mostly wait for it, as a player does.
    if (buttons.empty() && edits.empty() && chance(kWaitWhenBare))
        return fmt::format("wait {:.2f}", uniform(0.5, 2));

    const double roll = uniform(0, 100);
    if (roll < 50) {
        if (!buttons.empty()) {
            // Mostly what this screen has not had a tap on yet, so that play goes on to the windows behind it
            // rather than round the same few buttons.
            std::set<std::string>& tapped = m_tapped[m_lastScreen];
            std::vector<const Target*> fresh;
            for (const Target* button : buttons)
                if (!tapped.contains(boxKey(button->box)))
                    fresh.push_back(button);
            const Target& button = !fresh.empty() && chance(kFreshShare) ? any(fresh) : any(buttons);
            tapped.insert(boxKey(button.box));
            return tapLine(button);
        }
        if (!surfaces.empty())
            return tapLine(any(surfaces));
    }
    if (roll < 58) {
        const engine::Vec2 point = pointIn(whole);
        return fmt::format("tap {:.1f} {:.1f}", point.x, point.y);
    }
    if (roll < 70) {
        // On a surface a long pan; elsewhere a short swipe, as on a list.
        const engine::Rect& box = !surfaces.empty() && chance(0.6) ? any(surfaces).box : whole;
        const engine::Vec2 from = pointIn(box);
        const engine::Vec2 to =
            chance(0.5) ? pointIn(box)
                        : engine::Vec2(from.x + float(uniform(-80, 80)), from.y + float(uniform(-200, 200)));
        return fmt::format("drag {:.1f} {:.1f} {:.1f} {:.1f}", from.x, from.y, to.x, to.y);
    }
    if (roll < 76 && !edits.empty()) {
        // The first of two: the box is tapped now and typed into on the next action.
        const Target& edit = any(edits);
        m_pendingText = true;
        return fmt::format("tap {:.1f} {:.1f}", edit.box.getMidX(), edit.box.getMidY());
    }
    if (roll < 82)
        return "back";
    if (roll < 91)
        return fmt::format("wait {:.2f}", uniform(0.05, 1));
    if (roll < 95 && m_driver.isStepped()) {
        // Mostly seconds and minutes, now and then hours.
        const double seconds = chance(0.7) ? uniform(1, 60) : chance(0.7) ? uniform(60, 900) : uniform(900, 7200);
        return fmt::format("jump {:.0f}", seconds);
    }
    // The session ends after a long time away and after a dropped link: seldom enough that play reaches the
    // windows a few taps deep between one sign-in and the next.
    if (roll < 97.5) {
        // Short, or long enough for the game to count the player as away.
        // In real time the run sleeps through it, so only the short ones.
        const double seconds = chance(0.75) || !m_driver.isStepped() ? uniform(1, 20) : uniform(61, 900);
        return fmt::format("background {:.0f}", seconds);
    }
    if (roll < 98.3)
        return chance(0.5) ? "drop-link server" : "drop-link client";
    return fmt::format("wait {:.2f}", uniform(0.05, 1));
}

} // namespace host
