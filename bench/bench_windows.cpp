// The building, troop, tutorial, challenge, forge, shop and settings windows at 640 x 1136, the whole game headless on
// the built-in sandbox in stepped time with the veteran's data: how long each takes to open once its sheets are loaded.
//
// Each window is brought up as its gallery entry brings it (the same records, the same sheets), once to load what it
// needs and then over repeated openings. An opening is the window's creation and its adding to the screen, with the
// frame that follows; the next frame is timed apart. Both should fit one frame of 1/48 s.
//
// A ranked event's points window shows its ranking tab over a thousand players in each of two stages, and the events
// list ticks forty rows at once: both should keep every frame within 1/48 s.
//
// The chapter map opens on a line of thirty stages, over a "stage" table padded to 3,000 rows: each medal looks its
// stage up by scanning the whole table.
//
// The heavy lists (the forge's upgrade page and store over a hoard, a backpack of 500 item kinds) are scrolled from end
// to end, and the backpack switches tabs. The hoards are put in place before an opening is timed: the opening is the
// window's, not the records' intake.
//
// Every frame, whether the entry runs it or this benchmark does, is timed alike (FrameMeasure.h) from the driver's
// frame hook. The creation runs from the moment the entry's show begins to make the window (once its stage is up) to
// the next frame, or, for a show that does not say, it is the one long gap between frames; the frame after it is the
// opening's frame.
//
// The alliance help page takes a list of 500 requests in the frame of its reply, then scrolls it end to end ten
// times; every frame should fit 1/48 s and the process should grow by no more than 5 MB.
//
// The alliances: a full alliance's member list (50 members, every group open, 30 applicants) takes its replies in
// and reloads within a frame and scrolls within 1/48 s a frame; the alliance list, after 20 further pages, scrolls
// likewise; the rank-title panel checks its five boxes in well under a millisecond a frame.
//
// The questions to the game masters, with 500 of the lord's dialogs in the sandbox: the list tab takes the sandbox's
// reply in (the sort, the 500 rows measured and the cells near the view) within the frame it arrives in, and scrolls
// end to end, making the other cells as they come near, within 1/48 s a frame.
#include "FrameMeasure.h"
#include "GameRun.h"

#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/AllianceMembersStage.h"
#include "host/gallery/MovementSamples.h"
#include "host/gallery/PopupStage.h"

#include "DseMailOpt.pb.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/alliance/UnionManager.h"
#include "controller/mail/MailNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailsChatBoxInfo.h"
#include "model/UnionTeamDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/alliance/UpdateUnionInfoWindow.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/equip/EquipLevelUpWindow.h"
#include "view/popup/equip/EquipStoreWindow.h"
#include "view/popup/mail/MailDialogWindow.h"
#include "view/popup/mail/MailMonsterListWindow.h"
#include "view/popup/mail/MailNewPopupWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/movement/MovementListWindow.h"
#include "view/popup/movement/MovementStartWindow.h"
#include "view/popup/setting/MissionReWindow.h"
#include "view/popup/store/StoreBagWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Support.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

#include "Ext/RVConfigAnalyzer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace bench;

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kCitySeconds = 60;
constexpr double kSettleSeconds = 3;
/// Openings timed for each window, after the one that loads its sheets.
constexpr int kOpenings = 12;
/// Frames between openings, so that what the last one left behind settles.
constexpr int kQuietFrames = 2;
/// The crowded watchtower: its marches, the frames it scrolls and the seconds its rows tick.
constexpr size_t kCrowdedMarches = 200;
constexpr int kScrollFrames = 120;
constexpr int kTickSeconds = 5;
/// The heavy lists' scrolling: points a frame, and the most frames each way.
constexpr float kScrollPace = 140;
constexpr int kMaxScrollFrames = 600;
/// The crowded help page: its requests, the scrolls from end to end, the points each frame scrolls and the growth
/// allowed over them.
constexpr int kHelpRequests = 500;
constexpr int kHelpScrolls = 10;
constexpr float kHelpScrollStep = 350;
constexpr double kHelpGrowthMb = 5;
/// The crowded battle list: its gathering rallies, the seconds of ticks measured and the time a second's tick of every
/// shown row may take.
constexpr int kWarRallies = 200;
constexpr int kWarTickSeconds = 30;
constexpr double kWarTickMs = 2;
/// The full alliance: its members (every group open) and applicants, and the replies taken in over again.
constexpr int kFullMembers = 50;
constexpr int kFullApplicants = 30;
constexpr int kIntakes = 12;
/// The alliance list: the further pages pulled, of nine alliances each.
constexpr int kFurtherPages = 20;
constexpr int kAlliancesAPage = 9;
/// The rank-title check: the frames it is timed over, and its budget a frame.
constexpr int kRankCheckFrames = 240;
constexpr double kRankCheckBudgetMs = 1;
/// The mailbox of a hundred pulls of ten, the refreshes timed, and the conversation of the long letter.
constexpr int kMailboxMails = 1000;
constexpr int kMailboxRefreshes = 10;
constexpr int kConversationLines = 500;
/// Frames the mailbox may take for the server's answers to land, and how many unchanged frames show they have.
constexpr int kMailboxSettleFrames = 240;
constexpr int kMailboxStillFrames = 12;

/// The windows of the city's buildings, the troops and the tutorial.
const std::set<std::string> kWindows = {
    "BuildLevelUpWindow",
    "BuildListWindow",
    "BuildLevelUpQuicklyWindow",
    "BuildQueueWindow",
    "BuildNewOneWindow",
    "ConstructionMoreInfoWindow",
    "CityDefWindow",
    "ConstructionHospitalWindow",
    "HealthingView",
    "FunBuildWindow",
    "LevyWindow",
    "LevyNormalSoldierWindow",
    "LevySuperSoliderWindow",
    "LevyRewardWindow",
    "ItemStatusWindow",
    "MainCityWindow",
    "MainCityMoreWidnow",
    "MainUIQueueWindow",
    "MakingSoldierWindow",
    "MatterDealWindow",
    "MoveBuildWindow",
    "ProductionSoldiersWindow",
    "ProductTrapWindow",
    "TroopsWindow",
    "SoldierInfoWindow",
    "ShellInfoWindow",
    "FireSoldierWindow",
    "GuideWindow",
    "GuideStoryWindow",
    "NewStoryWindow",
    "BlackStoryWindow",
    "WatchtowerWindow",
    "ChallengeMap",
    "EquipLevelUpWindow",
    "EquipStoreWindow",
    "StoreWindow",
    // The settings grid, as every player and as a game master sees it.
    "SettingPopUpWindow",
};

/// The rows of the "stage" table while the chapter map is timed.
constexpr int kStageRows = 3000;
constexpr int kFillerFirstId = 990001;

/// Pads the "stage" table with rows that no stage line names, up to `kStageRows` rows.
void padStageTable()
{
    engine::Dictionary* stages = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("stage");
    for (int id = kFillerFirstId; stages && stages->count() < static_cast<size_t>(kStageRows); ++id) {
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(engine::String::create(std::to_string(id)), "id");
        row->setObject(engine::String::create("0"), "showType");
        stages->setObject(row, std::to_string(id));
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

/// A frame as the hook saw it: when it ended and what it cost.
struct TimedFrame {
    Clock::time_point end;
    FrameTime time;
};
std::vector<TimedFrame> g_frames;

void timeEveryFrame(host::Driver& driver)
{
    driver.setFrameHook([] {
        const FrameTime time = finishFrame();
        g_frames.push_back({Clock::now(), time});
    });
}

/// One frame run here; what it cost.
FrameTime frameHere(host::Driver& driver)
{
    driver.frame();
    return g_frames.empty() ? FrameTime{} : g_frames.back().time;
}

/// Closes every window and lets the screen settle; the frames of the screen without a window go to `bare`.
void quiet(host::Driver& driver, FrameSamples* bare = nullptr)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    for (int f = 0; f < kQuietFrames; ++f) {
        const FrameTime t = frameHere(driver);
        if (bare)
            bare->add(t);
    }
}

struct Opening {
    bool shown = false;
    std::string why;
    /// Creating and adding the window, between two frames.
    double create = 0;
    /// The frame after it was added.
    FrameTime first;
    /// The frame after that.
    FrameTime next;
};

Opening openOnce(host::Driver& driver, const host::GalleryEntry& entry)
{
    Opening opening;
    if (entry.prepare)
        entry.prepare();
    g_frames.clear();
    std::optional<Clock::time_point> making;
    host::setOpeningHook([&making] { making = Clock::now(); });
    const auto start = Clock::now();
    opening.shown = entry.show(driver, &opening.why);
    const auto end = Clock::now();
    host::setOpeningHook({});
    const std::vector<TimedFrame> frames = std::move(g_frames);
    g_frames.clear();
    const auto startOf = [&](size_t k) {
        return frames[k].end - std::chrono::duration_cast<Clock::duration>(Seconds(frames[k].time.whole));
    };
    double gap = 0;
    size_t after = 0;
    if (making) {
        // The show said when it began to make the window: the making runs from there to the next frame.
        while (after < frames.size() && frames[after].end <= *making)
            ++after;
        gap = Seconds((after < frames.size() ? startOf(after) : end) - *making).count();
    } else {
        // Otherwise the window is made in the longest gap between frames; a gap at the end means that the entry ran
        // no frame after making it.
        gap = Seconds(frames.empty() ? end - start : startOf(0) - start).count();
        for (size_t k = 1; k < frames.size(); ++k) {
            const double g = Seconds(startOf(k) - frames[k - 1].end).count();
            if (g > gap) {
                gap = g;
                after = k;
            }
        }
        if (!frames.empty()) {
            const double tail = Seconds(end - frames.back().end).count();
            if (tail > gap) {
                gap = tail;
                after = frames.size();
            }
        }
    }
    opening.create = std::max(0.0, gap);
    opening.first = after < frames.size() ? frames[after].time : frameHere(driver);
    opening.next = after + 1 < frames.size() ? frames[after + 1].time : frameHere(driver);
    return opening;
}

/// The watchtower with two hundred marches: frames while its list scrolls, while its rows run their one-second
/// refresh, and the frame after one more march is reported, which rebuilds it.
void crowdedWatchtower(host::Driver& driver)
{
    const host::GalleryEntry* crowded = nullptr;
    for (const host::GalleryEntry& entry : host::Gallery::entries()) {
        if (entry.name == "watchtower/WatchtowerWindowCrowded") {
            crowded = &entry;
        }
    }
    if (!check("the crowded watchtower has a gallery entry", crowded != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    const bool shown = crowded->show(driver, &why);
    auto* window = dynamic_cast<WatchtowerWindow*>(driver.find("WatchtowerWindow"));
    if (!check("the crowded watchtower opens", shown && window && window->getTowerCount() == kCrowdedMarches)) {
        std::printf("  the crowded watchtower: %s\n", why.c_str());
        if (crowded->close)
            crowded->close(driver);
        return;
    }
    FrameSamples scrolling;
    FrameSamples ticking;
    RVMultiColTableView* table = window->getTable();
    const float step = WatchtowerWindow::kGridHeight / 3;
    for (int f = 0; f < kScrollFrames; ++f) {
        engine::Vec2 offset = table->getContentOffset();
        offset.y += step;
        table->setContentOffset(offset, false);
        scrolling.add(frameHere(driver));
    }
    for (int s = 0; s < kTickSeconds; ++s) {
        g_frames.clear();
        driver.wait(1);
        for (const TimedFrame& frame : g_frames) {
            ticking.add(frame.time);
        }
    }
    // One more march, as the watchtower report's converter would hand it over.
    auto* report = engine::Dictionary::create();
    report->setObject(engine::String::create("9999"), "uid");
    report->setObject(engine::String::create("1"), "type");
    report->setObject(engine::String::create("Harwick"), "name");
    report->setObject(engine::String::create("600"), "marchTime");
    report->setObject(engine::String::create(std::to_string(WorldData::shared()->getWorldTime() + 500)), "arrivalTime");
    g_frames.clear();
    const auto start = Clock::now();
    EnemysDataController::getInstance()->pushEnemyInfo(report);
    const double push = Seconds(Clock::now() - start).count();
    const FrameTime rebuilt = frameHere(driver);
    const FrameTime after = frameHere(driver);
    check("the pushed march is listed", window->getTowerCount() == kCrowdedMarches + 1);
    if (crowded->close)
        crowded->close(driver);
    row("watchtower, 200 marches: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("watchtower, 200 marches: frame of the rows' refresh (worst)", worst(ticking.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("watchtower, 200 marches: one more march, push and rebuild",
        (push + std::max(rebuilt.whole, after.whole)) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// The median updates of a frame while the backpack shows an empty tab, once measured.
std::optional<double> g_emptyTab;
/// The signed-in player's id, taken at sign-in: the gallery's stand-in states that the windows open over may give
/// the game another player, and the sandbox knows only this one.
std::string g_signedInUid;
/// What an empty tab's frame may add to the updates of the screen with no window: noise, not a rebuild.
constexpr double kEmptyTabSlackMs = 0.5;

/// A long list's frames while it scrolls from its top to its far end and back, a row's height or so a frame (a brisk
/// flick), at most `kMaxScrollFrames` frames each way.
FrameSamples scrollEndToEnd(host::Driver& driver, engine::ScrollView* list)
{
    FrameSamples frames;
    const engine::Vec2 top = list->maxContainerOffset();
    const engine::Vec2 bottom = list->minContainerOffset();
    const float length = std::abs(top.y - bottom.y) + std::abs(top.x - bottom.x);
    const int steps = std::clamp(static_cast<int>(length / kScrollPace), 1, kMaxScrollFrames);
    for (int f = 0; f <= 2 * steps; ++f) {
        const float t = f <= steps ? float(f) / steps : float(2 * steps - f) / steps;
        list->setContentOffset(top + (bottom - top) * t, false);
        frames.add(frameHere(driver));
    }
    return frames;
}

const host::GalleryEntry* entryNamed(std::string_view name)
{
    for (const host::GalleryEntry& entry : host::Gallery::entries()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

/// The heavy lists: the forge's upgrade page over 3 x 2,000 experience units and 500 pieces, its store with 2,000
/// pieces, and a backpack of 500 held item kinds, each scrolled from end to end; the backpack also switches tabs, and
/// its empty tab is watched for frames that cost more than the screen without a window.
void heavyLists(host::Driver& driver, const std::string& filter)
{
    struct LongList {
        const char* entry;
        const char* label;
        engine::ScrollView* (*list)(host::Driver&);
    };
    const LongList lists[] = {
        {"equip/EquipLevelUpWindowHoard", "forge upgrade page, 6,000 units + 500 pieces",
         [](host::Driver& d) -> engine::ScrollView* {
             auto* w = dynamic_cast<EquipLevelUpWindow*>(d.find("EquipLevelUpWindow"));
             return w ? w->getTableView() : nullptr;
         }},
        {"equip/EquipStoreWindowHoard", "forge store, 2,000 pieces",
         [](host::Driver& d) -> engine::ScrollView* {
             auto* w = dynamic_cast<EquipStoreWindow*>(d.find("EquipStoreWindow"));
             return w ? w->getTableView() : nullptr;
         }},
        {"store/StoreWindowBagHoard", "backpack, 500 item kinds",
         [](host::Driver& d) -> engine::ScrollView* {
             auto* w = dynamic_cast<StoreBagWindow*>(d.find("StoreBagWindow"));
             return w ? w->getTableView() : nullptr;
         }},
    };
    for (const LongList& l : lists) {
        if (!filter.empty() && std::string(l.entry).find(filter) == std::string::npos)
            continue;
        const host::GalleryEntry* entry = entryNamed(l.entry);
        if (!check(std::string(l.entry) + " has a gallery entry", entry != nullptr))
            continue;
        quiet(driver);
        const Opening opened = openOnce(driver, *entry);
        engine::ScrollView* list = opened.shown ? l.list(driver) : nullptr;
        if (!check(std::string(l.label) + ": the list is shown", list != nullptr)) {
            std::printf("  %s: %s\n", l.entry, opened.why.c_str());
            if (entry->close)
                entry->close(driver);
            continue;
        }
        const FrameSamples scrolling = scrollEndToEnd(driver, list);
        std::printf("  %s, scrolling: %zu frames, whole median %.2f worst %.2f ms; update + build median %.2f worst "
                    "%.2f ms; GL median %.2f worst %.2f ms\n",
                    l.label, scrolling.whole.size(), median(scrolling.whole) * kMsPerSecond,
                    worst(scrolling.whole) * kMsPerSecond, median(scrolling.cpu) * kMsPerSecond,
                    worst(scrolling.cpu) * kMsPerSecond, median(scrolling.gl) * kMsPerSecond,
                    worst(scrolling.gl) * kMsPerSecond);
        row(std::string(l.label) + ": scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
            Target::atMost(kFrameSeconds * kMsPerSecond));
        if (auto* bag = dynamic_cast<StoreBagWindow*>(driver.find("StoreBagWindow"))) {
            // Each tab in turn: the tap's work and the frame after it.
            using Tap = void (StoreBagWindow::*)(engine::Ref*, engine::ControlEvent);
            const std::pair<const char*, Tap> tabs[] = {{"resources", &StoreBagWindow::dealClickResource},
                                                        {"battle", &StoreBagWindow::dealClickBattle},
                                                        {"boosts", &StoreBagWindow::dealClickBuff},
                                                        {"other (empty)", &StoreBagWindow::dealClickOtherGoods},
                                                        {"all", &StoreBagWindow::dealClickHotGoods}};
            double slowest = 0;
            std::string slowestTab;
            FrameSamples emptyTab;
            for (const auto& [name, tap] : tabs) {
                const auto start = Clock::now();
                (bag->*tap)(nullptr, engine::ControlEvent::TouchUpInside);
                const double work = Seconds(Clock::now() - start).count();
                const double cost = work + frameHere(driver).whole;
                if (cost > slowest) {
                    slowest = cost;
                    slowestTab = name;
                }
                if (bag->getShownIds().empty()) {
                    for (int f = 0; f < kScrollFrames; ++f)
                        emptyTab.add(frameHere(driver));
                }
            }
            row(std::string(l.label) + ": a tab's switch and its frame (slowest, " + slowestTab + ")",
                slowest * kMsPerSecond, "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
            check("the backpack has an empty tab to watch", emptyTab.whole.size() > 0);
            g_emptyTab = median(emptyTab.update);
        }
        if (entry->close)
            entry->close(driver);
    }
}

/// A ranked event with a thousand players in the running stage's ranking and a thousand in the last one's: the
/// frame of the ranking tab's tap, which builds the rank page, and the frames while the page scrolls down.
void crowdedRanking(host::Driver& driver)
{
    const host::GalleryEntry* crowded = entryNamed("movement/MovementStartWindowCrowded");
    if (!check("the crowded ranking has a gallery entry", crowded != nullptr)) {
        return;
    }
    std::vector<double> taps;
    FrameSamples scrolling;
    for (int i = 0; i <= kOpenings; ++i) {
        quiet(driver);
        std::string why;
        const bool shown = crowded->show(driver, &why);
        auto* window = dynamic_cast<MovementStartWindow*>(driver.find("MovementStartWindow"));
        if (!check("the crowded ranking opens", shown && window)) {
            std::printf("  the crowded ranking: %s\n", why.c_str());
            if (crowded->close)
                crowded->close(driver);
            return;
        }
        frameHere(driver);
        // The tab's tap: the page is built and shown, then drawn in the frame after.
        const auto start = Clock::now();
        window->showMovementStateRank();
        const double build = Seconds(Clock::now() - start).count();
        const FrameTime first = frameHere(driver);
        if (i > 0) {
            taps.push_back(build + first.whole);
        }
        if (i == kOpenings) {
            check("both rankings are on the page", window->getRankRowCount() == 2 * host::movement_samples::kCrowd);
            engine::ScrollView* view = window->getScrollView();
            for (int f = 0; f < kScrollFrames * 2; ++f) {
                engine::Vec2 offset = view->getContentOffset();
                offset.y += 40;
                view->setContentOffset(offset, false);
                scrolling.add(frameHere(driver));
            }
        }
        if (crowded->close)
            crowded->close(driver);
    }
    row("event ranking, 1,000 + 1,000 rows: the tab's tap to its frame (median)", median(taps) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("event ranking, 1,000 + 1,000 rows: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// The events list with forty events whose rows count down every second: the frames while they tick, and while the
/// list scrolls through them.
void longEventList(host::Driver& driver)
{
    const host::GalleryEntry* list = entryNamed("movement/MovementListWindowLong");
    if (!check("the long events list has a gallery entry", list != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    const bool shown = list->show(driver, &why);
    auto* window = dynamic_cast<MovementListWindow*>(driver.find("MovementListWindow"));
    if (!check("the long events list opens", shown && window &&
                                                 window->numberOfCellsInTableView(window->getTableView()) ==
                                                     static_cast<unsigned>(host::movement_samples::kLongList))) {
        std::printf("  the long events list: %s\n", why.c_str());
        if (list->close)
            list->close(driver);
        return;
    }
    FrameSamples ticking;
    FrameSamples scrolling;
    for (int s = 0; s < kTickSeconds; ++s) {
        g_frames.clear();
        driver.wait(1);
        for (const TimedFrame& frame : g_frames) {
            ticking.add(frame.time);
        }
    }
    engine::TableView* table = window->getTableView();
    for (int f = 0; f < kScrollFrames * 2; ++f) {
        engine::Vec2 offset = table->getContentOffset();
        offset.y += MovementListWindow::kRowHeight / 8;
        table->setContentOffset(offset, false);
        scrolling.add(frameHere(driver));
    }
    if (list->close)
        list->close(driver);
    row("events list, 40 ticking rows: frame (worst)", worst(ticking.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("events list, 40 ticking rows: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// The resident size of the process in MB.
double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

/// The alliance help page with 500 requests: the frame of the reply, then ten scrolls from end to end.
void crowdedHelp(host::Driver& driver)
{
    quiet(driver);
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    const std::string alliance = player.getAllianceId();
    player.setAllianceId("7001");
    PopupWindowManager::getInstance()->addPopupInView(UnionHelpWindow::create(true), true, false, false);
    frameHere(driver);
    frameHere(driver);
    auto* window = dynamic_cast<UnionHelpWindow*>(driver.find("UnionHelpWindow"));
    if (!check("the help page opens", window != nullptr)) {
        player.setAllianceId(alliance);
        return;
    }
    engine::Array* requests = engine::Array::create();
    for (int i = 0; i < kHelpRequests; ++i) {
        auto* request = engine::Dictionary::create();
        const auto put = [request](const char* key, const std::string& value) {
            request->setObject(engine::String::create(value), key);
        };
        put("helpId", std::to_string(1000 + i));
        put("senderId", std::to_string(5000 + i % 40));
        put("name", "Member " + std::to_string(i % 40));
        put("qType", std::to_string(i % 3 == 0 ? 9 : 0));
        put("level", std::to_string(1 + i % 20));
        put("bldType", "403000");
        put("itemId", "750100");
        put("nowcount", std::to_string(i % 5));
        put("maxcount", "5");
        put("stats", "1");
        put("pic", "portrait044");
        requests->addObject(request);
    }
    g_frames.clear();
    const auto start = Clock::now();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(UnionHelpWindow::kListNotice,
                                                                                         requests);
    const double reply = Seconds(Clock::now() - start).count();
    const FrameTime shown = frameHere(driver);
    check("the 500 requests are listed", window->getHelpList().size() == static_cast<size_t>(kHelpRequests));

    engine::TableView* table = window->getTable();
    const float lowest = table->getViewSize().height - table->getContentSize().height;
    FrameSamples scrolling;
    // One pass first, so that the rows the table keeps for reuse exist before the growth is measured.
    const auto pass = [&](bool down) {
        for (float y = down ? lowest : 0; down ? y < 0 : y > lowest; y += down ? kHelpScrollStep : -kHelpScrollStep) {
            table->setContentOffset(engine::Vec2(0, std::clamp(y, lowest, 0.0F)), false);
            scrolling.add(frameHere(driver));
        }
    };
    pass(true);
    pass(false);
    const double before = residentMb();
    for (int s = 0; s < kHelpScrolls; ++s) {
        pass(s % 2 == 0);
    }
    const double growth = residentMb() - before;
    PopupWindowManager::getInstance()->removeAllPopupView();
    player.setAllianceId(alliance);
    quiet(driver);
    row("help page, 500 requests: the reply and its frame", (reply + shown.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("help page, 500 requests: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("help page, 500 requests: growth over ten scrolls", growth, "MB", Target::atMost(kHelpGrowthMb));
}

/// The battle list with 200 gathering rallies: every second each row on show counts down; the rows of one second's
/// tick together must take at most 2 ms.
void crowdedWarList(host::Driver& driver)
{
    quiet(driver);
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    const std::string alliance = player.getAllianceId();
    player.setAllianceId("7001");
    const int32_t now = WorldData::shared()->getWorldTime();
    engine::Array* rallies = engine::Array::create();
    for (int i = 0; i < kWarRallies; ++i) {
        auto* battle = engine::Dictionary::create();
        const auto put = [battle](const char* key, const std::string& value) {
            battle->setObject(engine::String::create(value), key);
        };
        put("teamId", std::to_string(70000 + i));
        put("uuid", std::to_string(70000 + i));
        put("mySide", "1");
        put("attackName", "Rally leader " + std::to_string(i));
        put("attackAAbbr", "EC");
        put("targetName", "Target " + std::to_string(i));
        put("targetAAbbr", i % 2 == 0 ? "IRN" : "");
        put("attackId", std::to_string(300 + i + 420 * 1501));
        put("targetId", std::to_string(340 + i + 460 * 1501));
        put("waitTime", std::to_string(now + 600 + 7 * i));
        put("marchTime", std::to_string(now + 900 + 7 * i));
        engine::Array* members = engine::Array::create();
        for (int m = 0; m < 3; ++m) {
            auto* march = engine::Dictionary::create();
            march->setObject(engine::String::create(std::to_string(5000 + m)), "uid");
            march->setObject(engine::String::create("portrait044"), "pic");
            members->addObject(march);
        }
        battle->setObject(members, "member");
        auto* record = UnionTeamDataInfo::create();
        record->analysisInfo(battle);
        rallies->addObject(record);
    }
    UnionManager::getInstance()->unionBattles = rallies;
    PopupWindowManager::getInstance()->addPopupInView(UnionWarPopupWindow::create(), true, false, false);
    frameHere(driver);
    frameHere(driver);
    auto* window = dynamic_cast<UnionWarPopupWindow*>(driver.find("UnionWarPopupWindow"));
    const bool opened = check("the battle list opens on its rallies",
                              window != nullptr && window->getPageType() == union_war::kGatherTab &&
                                  window->getPageRecords()->count() == static_cast<size_t>(kWarRallies));
    std::vector<UnionWarWindowGatherCell*> shown;
    if (opened) {
        engine::TableView* table = window->getTable();
        for (unsigned i = 0; i < static_cast<unsigned>(kWarRallies); ++i) {
            if (auto* row = dynamic_cast<UnionWarWindowGatherCell*>(table->cellAtIndex(i))) {
                shown.push_back(row);
            }
        }
    }
    check("rows are on show", !shown.empty());
    std::vector<double> ticks;
    for (int second = 0; second < kWarTickSeconds && !shown.empty(); ++second) {
        const auto start = Clock::now();
        for (UnionWarWindowGatherCell* row : shown) {
            row->updateTime(1.0F);
        }
        ticks.push_back(Seconds(Clock::now() - start).count());
        frameHere(driver);
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
    UnionManager::getInstance()->unionBattles = engine::Array::create();
    player.setAllianceId(alliance);
    quiet(driver);
    if (ticks.empty()) {
        return;
    }
    std::printf("  battle list, %d rallies: %zu rows on show\n", kWarRallies, shown.size());
    row("battle list, 200 rallies: a second's tick of the shown rows (median)", median(ticks) * kMsPerSecond, "ms",
        Target::atMost(kWarTickMs));
    row("battle list, 200 rallies: a second's tick of the shown rows (worst)", worst(ticks) * kMsPerSecond, "ms",
        Target::atMost(kWarTickMs));
}

/// The member list of a full alliance with every group open and thirty applications: the member and application
/// replies taken in and the table reloaded, with the frame after; and frames while the list scrolls down and back.
void fullAlliance(host::Driver& driver)
{
    const host::GalleryEntry* full = entryNamed("allianceMembers/UnionInfoMembersWindowFull");
    if (!check("the full alliance has a gallery entry", full != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    const bool shown = full->show(driver, &why);
    auto* window = dynamic_cast<UnionInfoMembersWindow*>(driver.find("UnionInfoMembersWindow"));
    if (!check("the full alliance's members open", shown && window && window->getMemberList().size() == kFullMembers &&
                                                       window->getApplicantList().size() == kFullApplicants)) {
        std::printf("  the full alliance: %s\n", why.c_str());
        if (full->close)
            full->close(driver);
        return;
    }
    std::vector<double> intake;
    std::vector<double> withFrame;
    std::vector<double> withFrameCpu;
    for (int i = 0; i < kIntakes; ++i) {
        engine::Dictionary* reply = host::allianceMemberReply(kFullMembers);
        host::allianceApplicants(kFullApplicants);
        g_frames.clear();
        const auto start = Clock::now();
        window->getUnionMembers(reply);
        window->GetAppUnionMembers(nullptr);
        const double took = Seconds(Clock::now() - start).count();
        const FrameTime frame = frameHere(driver);
        intake.push_back(took);
        withFrame.push_back(took + frame.whole);
        withFrameCpu.push_back(took + frame.cpu);
        frameHere(driver);
    }
    const size_t rows = window->getRowList()->count();
    const FrameSamples scrolling = scrollEndToEnd(driver, window->getTableView());
    if (full->close)
        full->close(driver);
    std::printf("  the full alliance: %zu rows\n", rows);
    row("alliance members, 50 + 30 open: reply intake and reload (worst)", worst(intake) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance members, 50 + 30 open: intake with its frame (worst)", worst(withFrame) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance members, 50 + 30 open: reply intake and reload (median)", median(intake) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance members, 50 + 30 open: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    // The game's own share, without the software rasteriser's.
    row("alliance members, 50 + 30 open: intake with its frame, update + build (worst)",
        worst(withFrameCpu) * kMsPerSecond, "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance members, 50 + 30 open: scrolling frame, update + build (worst)", worst(scrolling.cpu) * kMsPerSecond,
        "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// A further page of the alliance list, as the list reply hands it over: nine alliances after `first`.
engine::Dictionary* alliancePage(int first, int total)
{
    auto* list = engine::Array::create();
    for (int i = first; i < first + kAlliancesAPage; ++i) {
        auto* a = engine::Dictionary::create();
        const auto put = [a](const char* key, const std::string& value) {
            a->setObject(engine::String::create(value), key);
        };
        put("uid", std::to_string(3000 + i));
        put("alliancename", "Roadwarden Band " + std::to_string(i + 1));
        put("abbr", "RB" + std::to_string(i % 100));
        put("learderName", "Harwick " + std::to_string(i));
        put("fightpower", std::to_string(1'000'000 - 997 * i));
        put("curMember", std::to_string(10 + i % 40));
        put("maxMember", "50");
        put("language", i % 3 == 0 ? "en" : "fr");
        put("recruit", i % 2 == 0 ? "1" : "0");
        list->addObject(a);
    }
    auto* reply = engine::Dictionary::create();
    reply->setObject(list, "list");
    reply->setObject(engine::String::create(std::to_string(total)), "total");
    return reply;
}

/// The alliance list after twenty further pages: frames while it scrolls from end to end.
void longAllianceList(host::Driver& driver)
{
    const host::GalleryEntry* entry = entryNamed("alliance/JoinUnionWindow");
    if (!check("the alliance list has a gallery entry", entry != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    const bool shown = entry->show(driver, &why);
    auto* window = dynamic_cast<JoinUnionWindow*>(driver.find("JoinUnionWindow"));
    if (!check("the alliance list opens", shown && window && window->getTable())) {
        std::printf("  the alliance list: %s\n", why.c_str());
        if (entry->close)
            entry->close(driver);
        return;
    }
    const int total = static_cast<int>(window->getRecords().size()) + kFurtherPages * kAlliancesAPage;
    std::vector<double> pages;
    std::vector<double> pagesCpu;
    for (int p = 0; p < kFurtherPages; ++p) {
        engine::Dictionary* reply = alliancePage(static_cast<int>(window->getRecords().size()), total);
        const auto start = Clock::now();
        window->getMoreInfo(reply);
        const double took = Seconds(Clock::now() - start).count();
        const FrameTime frame = frameHere(driver);
        pages.push_back(took + frame.whole);
        pagesCpu.push_back(took + frame.cpu);
        driver.wait(0.5);
    }
    const size_t rows = window->getRecords().size();
    check("the alliance list holds its further pages", rows >= static_cast<size_t>(kFurtherPages * kAlliancesAPage));
    const FrameSamples scrolling = scrollEndToEnd(driver, window->getTable());
    if (entry->close)
        entry->close(driver);
    std::printf("  the alliance list: %zu rows\n", rows);
    row("alliance list, 20 further pages: a page's intake with its frame (worst)", worst(pages) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance list, 20 further pages: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance list, 20 further pages: a page's intake with its frame, update + build (worst)",
        worst(pagesCpu) * kMsPerSecond, "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
    row("alliance list, 20 further pages: scrolling frame, update + build (worst)", worst(scrolling.cpu) * kMsPerSecond,
        "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// The mailbox holding 1,000 mails (a hundred pages of ten): a refresh, which builds the list twice with its time
/// sort, checks every mail's content and reloads the table, then scrolling end to end; and a conversation of 500
/// lines opening and refreshing.
void fullMailbox(host::Driver& driver)
{
    const host::GalleryEntry* entry = entryNamed("mail/MailsPopUpWindowReports");
    if (!check("the mailbox has a gallery entry", entry != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    const bool shown = entry->show(driver, &why);
    auto* window = dynamic_cast<MailsPopUpWindow*>(driver.find("MailsPopUpWindow"));
    if (!check("the mailbox opens", shown && window && window->getTableView())) {
        std::printf("  the mailbox: %s\n", why.c_str());
        if (entry->close)
            entry->close(driver);
        return;
    }
    // The mailbox asked the server for its tab as it opened, and its answer empties the mail map for the page it
    // brings: frames run until the map has held still for a while, then the thousand take its place.
    WorldData* world = WorldData::shared();
    size_t held = world->mails.size();
    for (int f = 0, still = 0; f < kMailboxSettleFrames && still < kMailboxStillFrames; ++f) {
        frameHere(driver);
        still = world->mails.size() == held ? still + 1 : 0;
        held = world->mails.size();
    }
    const int32_t now = world->getWorldTime();
    world->mails.clear();
    for (int i = 0; i < kMailboxMails; ++i) {
        engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
        mail->uid = std::to_string(900000 + i);
        mail->type = 6;
        mail->listKind = 4;
        mail->status = i % 3 == 0 ? 0 : 1;
        // Equal times in runs of ten, as a page of reports of one battle brings.
        mail->createTime = now - (i / 10) * 60;
        mail->showName = "Report " + std::to_string(i);
        mail->title = "Brannoc against you";
        mail->contentRead = true;
        world->mails[mail->uid] = mail.get();
    }
    std::vector<double> refreshes;
    for (int r = 0; r < kMailboxRefreshes; ++r) {
        const auto start = Clock::now();
        window->refreshWindow(nullptr);
        const double took = Seconds(Clock::now() - start).count();
        refreshes.push_back(took + frameHere(driver).whole);
    }
    check("the mailbox lists every mail", window->getKeyList()->count() == static_cast<unsigned>(kMailboxMails));
    const FrameSamples scrolling = scrollEndToEnd(driver, window->getTableView());
    if (entry->close)
        entry->close(driver);
    row("mailbox, 1,000 mails: a refresh with its frame (worst)", worst(refreshes) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("mailbox, 1,000 mails: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));

    const host::GalleryEntry* talk = entryNamed("mail/MailDialogWindow");
    if (!check("the conversation has a gallery entry", talk != nullptr) || !talk->show(driver, &why)) {
        return;
    }
    auto* dialog = dynamic_cast<MailDialogWindow*>(driver.find("MailDialogWindow"));
    MailDataInfo* mail = dialog ? dialog->getMail() : nullptr;
    if (!check("the conversation opens", mail != nullptr)) {
        if (talk->close)
            talk->close(driver);
        return;
    }
    engine::Array* lines = mail->chats;
    for (int i = static_cast<int>(lines->count()); i < kConversationLines; ++i) {
        engine::RefPtr<MailsChatBoxInfo> line = MailsChatBoxInfo::create();
        line->uid = mail->uid;
        line->fromUid = i % 2 == 0 ? mail->fromUid : world->playerInfo.uid;
        line->createTime = now - (kConversationLines - i) * 200;
        line->contents =
            i % 5 == 0 ? "A longer line that wraps over two or three rows of its bubble, as letters do." : "Agreed.";
        lines->addObject(line.get());
    }
    mail->totalNum = kConversationLines;
    std::vector<double> opens;
    std::vector<double> refreshed;
    for (int r = 0; r < kMailboxRefreshes; ++r) {
        auto start = Clock::now();
        MailDialogWindow* again = MailDialogWindow::create(mail);
        opens.push_back(Seconds(Clock::now() - start).count());
        start = Clock::now();
        again->refreshWindow(nullptr);
        refreshed.push_back(Seconds(Clock::now() - start).count() + frameHere(driver).whole);
    }
    if (talk->close)
        talk->close(driver);
    row("conversation, 500 lines: opening (worst)", worst(opens) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("conversation, 500 lines: a refresh with its frame (worst)", worst(refreshed) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// The grouped monster reports, 500 attacks of eight rewards each: opening the list with its first frame and
/// scrolling it end to end; and the record-based group list taking in 1,000 cached mails with its frame.
void crowdedMonsterGroup(host::Driver& driver)
{
    constexpr int kAttacks = 500;
    constexpr int kRewards = 8;
    constexpr int kCachedMails = 1000;
    const host::GalleryEntry* entry = entryNamed("mailgroup/MailMonsterListWindow");
    if (!check("the monster reports have a gallery entry", entry != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    if (!check("the monster reports open", entry->show(driver, &why))) {
        std::printf("  the monster reports: %s\n", why.c_str());
        return;
    }
    engine::RefPtr<MailFreakCellList> group = MailFreakCellList::create();
    group->uid = "7100";
    group->type = 3;
    group->monsterList = engine::Array::create();
    group->totalCount = kAttacks;
    const int results[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < kAttacks; ++i) {
        engine::RefPtr<MailFreakInfo> attack = MailFreakInfo::create();
        attack->type = 3;
        attack->result = results[i % 5];
        attack->monsterId = "710001";
        attack->xy = 1501 * 604 + 612 + i;
        attack->createTime = WorldData::shared()->getWorldTime() - 600 * i;
        attack->total = 2000;
        attack->survived = 1800;
        attack->hurt = 150;
        attack->rateReward = engine::Array::create();
        for (int r = 0; r < kRewards; ++r) {
            auto* reward = engine::Dictionary::create();
            reward->setObject(engine::String::create(std::to_string(r % 5)), "type");
            reward->setObject(engine::String::create(std::to_string(1000 * (r + 1))), "value");
            attack->rateReward->addObject(reward);
        }
        group->monsterList->addObject(attack.get());
    }
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    std::vector<double> opens;
    MailMonsterListWindow* window = nullptr;
    for (int r = 0; r < kMailboxRefreshes; ++r) {
        popups->removeAllPopupView();
        const auto start = Clock::now();
        window = MailMonsterListWindow::create(group.get());
        popups->addPopupInView(window, true, false, false);
        opens.push_back(Seconds(Clock::now() - start).count() + frameHere(driver).whole);
    }
    check("the monster reports list every attack", window && window->numberOfCellsInTableView(nullptr) == kAttacks);
    const FrameSamples scrolling = window ? scrollEndToEnd(driver, window->getTableView()) : FrameSamples{};
    popups->removeAllPopupView();

    DseMailOpt reply;
    reply.set_type(11);
    for (int32_t unread : {0, 0, 0}) {
        reply.add_unread(unread);
    }
    for (int i = 0; i < kCachedMails; ++i) {
        ExMail& mail = *reply.add_mail();
        mail.set_id(800000 + i);
        mail.set_type(i % 2 == 0 ? 6 : 2);
        mail.set_time(WorldData::shared()->getWorldTime() - 60 * i);
        mail.set_titleid(160600);
    }
    MailNewPopupWindow* list = MailNewPopupWindow::create(1);
    popups->addPopupInView(list, true, false, false);
    // The list asked the server for its group as it opened, and that answer replaces the group's cache: frames run
    // until the list has held still for a while, then the thousand take its place.
    size_t listed = list->getMailIds().size();
    for (int f = 0, still = 0; f < kMailboxSettleFrames && still < kMailboxStillFrames; ++f) {
        frameHere(driver);
        still = list->getMailIds().size() == listed ? still + 1 : 0;
        listed = list->getMailIds().size();
    }
    MailNewManager::getInstance()->saveServerMailsByGroup(reply);
    std::vector<double> reloads;
    for (int r = 0; r < kMailboxRefreshes; ++r) {
        const auto start = Clock::now();
        list->onMailListBack();
        reloads.push_back(Seconds(Clock::now() - start).count() + frameHere(driver).whole);
    }
    check("the group list shows every cached mail", list->getMailIds().size() == static_cast<size_t>(kCachedMails));
    popups->removeAllPopupView();
    MailNewManager::getInstance()->clearData();
    if (entry->close)
        entry->close(driver);
    row("monster reports, 500 attacks of 8 rewards: opening with its frame (worst)", worst(opens) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("monster reports, 500 attacks of 8 rewards: scrolling frame (worst)", worst(scrolling.whole) * kMsPerSecond,
        "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
    row("record-based group list, 1,000 mails: a reload with its frame (worst)", worst(reloads) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
}

/// The questions page with 500 dialogs in the sandbox: each time the list tab is tapped, the frame in which the
/// sandbox's reply lands (the sort, 500 rows and the cells near the view) must fit 1/48 s; then the list scrolls from
/// end to end.
void crowdedQuestions(host::Driver& driver)
{
    constexpr int kDialogs = 500;
    constexpr int kListings = 10;
    constexpr int kReplyFrames = 240;
    sandbox::Server* server = driver.server();
    if (!check("the questions: the sandbox is built in", server != nullptr)) {
        return;
    }
    quiet(driver);
    const int64_t now = WorldData::shared()->getWorldTime();
    bool known = false;
    server->withWorld([&](sandbox::World& world) {
        sandbox::Player* lord = world.player(g_signedInUid);
        known = lord != nullptr;
        for (int i = lord ? static_cast<int>(sandbox::support::count(*lord)) : kDialogs; i < kDialogs; ++i) {
            // Answered ones and a few still waiting, in runs of equal times, some asking at length.
            const int64_t asked = i % 25 == 0 ? now : now - sandbox::support::kAnswerDelaySeconds - 60 * (i / 5);
            sandbox::support::ask(*lord, "Question " + std::to_string(i),
                                  i % 4 == 0 ? "My gathering march came back without its load, although the mine "
                                               "was still full when it arrived. Where did the iron go?"
                                             : "Where did my march go?",
                                  asked);
        }
    });
    if (!check("the questions: the signed-in player is in the sandbox", known)) {
        return;
    }
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    MissionReWindow* window = MissionReWindow::create();
    popups->addPopupInView(window, true, false, false);
    const auto listed = [&] { return window->getContent() && window->getContent()->getChildrenCount(); };
    // The page asks for the list as it opens; the form tab takes it in without cells.
    for (int f = 0; f < kReplyFrames && window->getList()->count() < static_cast<size_t>(kDialogs); ++f) {
        frameHere(driver);
    }
    FrameSamples replies;
    for (int r = 0; r < kListings; ++r) {
        window->onCountryClickHandler();
        window->getContent()->removeAllChildren();
        frameHere(driver);
        window->onUnionClickHandler();
        for (int f = 0; f < kReplyFrames && listed() == 0; ++f) {
            const FrameTime t = frameHere(driver);
            if (listed() > 0) {
                replies.add(t);
            }
        }
    }
    check("the questions: the list holds every dialog",
          window->getRowHeights().size() == static_cast<size_t>(kDialogs) &&
              replies.whole.size() == static_cast<size_t>(kListings));
    const FrameSamples scrolling = scrollEndToEnd(driver, window->getScrollView());
    popups->removeAllPopupView();
    quiet(driver);
    // On software GL a frame's drawing alone can pass 1/48 s on a busy machine; the CPU side is the window's.
    const struct {
        const char* name;
        const std::vector<double>& values;
    } figures[] = {
        {"questions, 500 dialogs: the list's reply and its frame (worst)", replies.whole},
        {"questions, 500 dialogs: the list's reply and its frame, CPU side (worst)", replies.cpu},
        {"questions, 500 dialogs: scrolling frame (worst)", scrolling.whole},
        {"questions, 500 dialogs: scrolling frame, CPU side (worst)", scrolling.cpu},
    };
    for (const auto& figure : figures) {
        row(figure.name, worst(figure.values) * kMsPerSecond, "ms", Target::atMost(kFrameSeconds * kMsPerSecond));
    }
    std::printf("  questions, 500 dialogs: the reply's frame median %.2f ms (CPU %.2f, GL %.2f); scrolling median "
                "%.2f ms (CPU %.2f), %zu frames\n",
                median(replies.whole) * kMsPerSecond, median(replies.cpu) * kMsPerSecond,
                median(replies.gl) * kMsPerSecond, median(scrolling.whole) * kMsPerSecond,
                median(scrolling.cpu) * kMsPerSecond, scrolling.whole.size());
}

/// The rank-title panel open with five typed titles: the cost of its check, which runs every frame.
void rankTitleCheck(host::Driver& driver)
{
    const host::GalleryEntry* entry = entryNamed("allianceEdit/UpdateUnionInfoWindowRankTitles");
    if (!check("the rank-title panel has a gallery entry", entry != nullptr)) {
        return;
    }
    quiet(driver);
    std::string why;
    const bool shown = entry->show(driver, &why);
    auto* window = dynamic_cast<UpdateUnionInfoWindow*>(driver.find("UpdateUnionInfoWindow"));
    UnionChangeFunCell* panel = window ? window->getAllianceCellByIndex(UnionChangeFunCell::kRankTitles) : nullptr;
    if (!check("the rank-title panel opens", shown && panel && panel->getRankBox(1))) {
        std::printf("  the rank-title panel: %s\n", why.c_str());
        if (entry->close)
            entry->close(driver);
        return;
    }
    const char* titles[] = {"Squires", "Yeomen", "Knights", "Wardens", "Lord"};
    for (int rank = 1; rank <= UnionChangeFunCell::kRanks; ++rank) {
        panel->getRankBox(rank)->setText(titles[rank - 1]);
    }
    std::vector<double> checks;
    FrameSamples frames;
    for (int f = 0; f < kRankCheckFrames; ++f) {
        const auto start = Clock::now();
        panel->checkRankTitle(0);
        checks.push_back(Seconds(Clock::now() - start).count());
        frames.add(frameHere(driver));
    }
    if (entry->close)
        entry->close(driver);
    row("rank titles, 5 boxes: the check a frame (worst)", worst(checks) * kMsPerSecond, "ms",
        Target::atMost(kRankCheckBudgetMs));
    // On a loaded machine the worst of many short calls is a preemption; the median is the check's own cost.
    row("rank titles, 5 boxes: the check a frame (median)", median(checks) * kMsPerSecond, "ms",
        Target::atMost(kRankCheckBudgetMs));
    row("rank titles, 5 boxes: frame with the check (worst)", worst(frames.whole) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
    row("rank titles, 5 boxes: frame with the check, update + build (worst)", worst(frames.cpu) * kMsPerSecond, "ms",
        Target::atMost(kFrameSeconds * kMsPerSecond));
}

} // namespace

int main(int argc, char** argv)
{
    readGateFlag(argc, argv);
    // An optional name filter: only the windows whose entry name holds it.
    const std::string filter = argc > 1 ? argv[1] : "";
    // The gate states the help page's growth, the one figure here that is not a time; the openings and the other
    // lists state times, and their checks only make sure that those times measured what they say.
    const bool timed = !gateRun();
    const GameRun run("windows");
    int status = 0;
    {
        host::Driver driver(run.options());
        if (!run.start(driver)) {
            return 1;
        }
        std::printf("the building, troop, tutorial and challenge windows, %d x %d, the veteran's data, software GL\n",
                    kScreenWidth, kScreenHeight);
        const bool signedIn = GameRun::signIn(driver);
        const bool cityUp = signedIn && driver.waitFor("MainCityScene", kCitySeconds);
        g_signedInUid = WorldData::shared()->playerInfo.uid;
        check("windows: the city scene is up", cityUp);
        driver.wait(kSettleSeconds);
        // The tables are in once the city stands.
        padStageTable();
        setTiming(true);
        timeEveryFrame(driver);

        std::printf("  each window opened %d times after one that loads its sheets; ms, target %.2f ms\n", kOpenings,
                    kFrameSeconds * kMsPerSecond);
        std::printf("  %-44s %15s %23s %15s %15s\n", "", "create + add", "first frame", "open", "next frame");
        std::printf("  %-44s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "window", "median", "worst", "CPU", "GL", "median",
                    "median", "worst", "median", "worst");
        struct Result {
            std::string name;
            double open = 0;
            double next = 0;
        };
        std::vector<Result> results;
        std::vector<std::string> unshown;
        FrameSamples bare;
        std::set<std::string> seen;
        for (const host::GalleryEntry& entry : host::Gallery::entries()) {
            if (!timed || entry.kind != host::GalleryEntry::Kind::Window || entry.sample ||
                !kWindows.contains(entry.className))
                continue;
            if (!filter.empty() && entry.name.find(filter) == std::string::npos)
                continue;
            seen.insert(entry.className);
            // The first opening loads the window's sheets and layouts; it is not timed.
            quiet(driver);
            Opening warm = openOnce(driver, entry);
            if (entry.close)
                entry.close(driver);
            std::vector<double> create, firstCpu, firstGl, first, open, next, calls, quads;
            for (int i = 0; i < kOpenings && warm.shown; ++i) {
                quiet(driver, &bare);
                const Opening o = openOnce(driver, entry);
                if (entry.close)
                    entry.close(driver);
                if (!o.shown) {
                    warm = o;
                    break;
                }
                create.push_back(o.create);
                firstCpu.push_back(o.first.cpu);
                firstGl.push_back(o.first.gl);
                first.push_back(o.first.whole);
                open.push_back(o.create + o.first.whole);
                next.push_back(o.next.whole);
                calls.push_back(o.first.drawCalls);
                quads.push_back(o.first.quads);
            }
            if (!warm.shown) {
                std::printf("  %-44s not shown: %s\n", entry.name.c_str(), warm.why.c_str());
                unshown.push_back(entry.name);
                continue;
            }
            const bool fits = median(open) <= kFrameSeconds && median(next) <= kFrameSeconds;
            std::printf("  %-44s %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f%s\n", entry.name.c_str(),
                        median(create) * kMsPerSecond, worst(create) * kMsPerSecond, median(firstCpu) * kMsPerSecond,
                        median(firstGl) * kMsPerSecond, median(first) * kMsPerSecond, median(open) * kMsPerSecond,
                        worst(open) * kMsPerSecond, median(next) * kMsPerSecond, worst(next) * kMsPerSecond,
                        fits ? "" : "   <- over");
            std::printf("  %-44s first frame: %.0f draw calls, %.0f quads\n", "", median(calls), median(quads));
            results.push_back({entry.name, median(open), median(next)});
        }
        if (timed && (filter.empty() || std::string("watchtower").find(filter) != std::string::npos)) {
            crowdedWatchtower(driver);
        }
        if (timed) {
            heavyLists(driver, filter);
        }
        if (timed && (filter.empty() || std::string("movement").find(filter) != std::string::npos)) {
            crowdedRanking(driver);
            longEventList(driver);
        }
        if (filter.empty() || std::string("allianceWar").find(filter) != std::string::npos) {
            crowdedHelp(driver);
            if (timed) {
                crowdedWarList(driver);
            }
        }
        if (timed &&
            (filter.empty() || std::string("allianceMembers allianceEdit").find(filter) != std::string::npos)) {
            fullAlliance(driver);
            longAllianceList(driver);
            rankTitleCheck(driver);
        }
        if (timed && (filter.empty() || std::string("mail").find(filter) != std::string::npos)) {
            fullMailbox(driver);
        }
        if (timed && (filter.empty() || std::string("mailgroup").find(filter) != std::string::npos)) {
            crowdedMonsterGroup(driver);
        }
        if (timed && (filter.empty() || std::string("setting").find(filter) != std::string::npos)) {
            crowdedQuestions(driver);
        }
        driver.setFrameHook({});

        // The baseline: a frame of the same screen with no window on it.
        const double baseline = median(bare.whole) * kMsPerSecond;
        std::printf("  the screen with no window: whole %.2f ms (GL %.2f ms), %.0f draw calls, %.0f quads (medians)\n",
                    baseline, median(bare.gl) * kMsPerSecond, median(bare.drawCalls), median(bare.quads));
        for (const Result& r : results)
            row("open " + r.name + " (median)", r.open * kMsPerSecond, "ms",
                Target::atMost(kFrameSeconds * kMsPerSecond), baseline);
        if (g_emptyTab) {
            // A list rebuilt every frame would show in the updates, beside those of the screen with no window.
            const double bareUpdate = median(bare.update) * kMsPerSecond;
            row("backpack, 500 item kinds: an empty tab's frame updates (median)", *g_emptyTab * kMsPerSecond, "ms",
                Target::atMost(bareUpdate + kEmptyTabSlackMs), bareUpdate);
        }
        if (!results.empty()) {
            const auto slowest = std::max_element(results.begin(), results.end(),
                                                  [](const Result& a, const Result& b) { return a.next < b.next; });
            row("windows: slowest next frame (median, " + slowest->name + ")", slowest->next * kMsPerSecond, "ms",
                Target::atMost(kFrameSeconds * kMsPerSecond), baseline);
        }
        for (const std::string& name : unshown)
            check("open " + name, false);
        for (const std::string& name : kWindows)
            if (timed && filter.empty() && !seen.contains(name))
                check(name + " has a gallery entry to open it by", false);

        status = GameRun::finish(driver);
    }
    return status;
}
