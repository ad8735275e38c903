// The help of a ranked event that starts in a day, an hour, a minute and a second; the ranking history of a running
// event with three past cycles; and the two windows of an event's package views, which stay closed while no package
// supplies a view; and the events' banner over the listed events.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/event/MovementController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "view/popup/movement/ActivityRwdView.h"
#include "view/popup/movement/MovementAdListWindow.h"
#include "view/popup/movement/MovementAwardWindow.h"
#include "view/popup/movement/MovementFirstShowWindow.h"
#include "view/popup/movement/MovementHistoryWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <string>

namespace host {
namespace {

// Makes up events and opens their windows on the root scene, with times counted from the world
// clock at the moment of opening. comingEvent and rankedEvent build what the popup windows show,
// while showBanner fills the controller's event list and adds its banner straight to the running
// scene. That is why the banner's entry has a close step of its own before the shared closeAll.
// The package entries work the other way round: staysClosed reports success when no window was
// made.
constexpr int32_t kUntilStart = 86400 + 3600 + 60 + 1;
constexpr int32_t kRunsFor = 7 * 86400;
// The panel type staysClosed puts on its event in place of comingEvent's 1.
constexpr int32_t kPackagePanel = 6;

// An event still ahead: it starts 90061 seconds from now, one of each unit of the countdown, and
// ends 604800 seconds later, at now + 694861.
MovementEventObj* comingEvent()
{
    MovementEventObj* event = MovementEventObj::create();
    event->id = "700002";
    event->typePanel = 1;
    event->startTime = WorldData::shared()->getWorldTime() + kUntilStart;
    event->endTime = event->startTime + kRunsFor;
    return event;
}

// A ranking row as the history window takes it, with numbers stored as text too. The id comes from
// the rank, so rank 7 gets "1007" and rows of different rank never share an id.
engine::Dictionary* rankRow(int rank, const char* name, const char* abbr, int score)
{
    engine::Dictionary* row = engine::Dictionary::create();
    row->setObject(engine::String::create(std::to_string(1000 + rank)), "id");
    row->setObject(engine::String::create(std::to_string(score)), "score");
    row->setObject(engine::String::create(std::to_string(rank)), "rank");
    row->setObject(engine::String::create(name), "name");
    row->setObject(engine::String::create(abbr), "abbr");
    return row;
}

/// A running event ranked three times before, with the player seventh now.
MovementEventObj* rankedEvent()
{
    static const char* const kNames[] = {"Harwick", "Osric",  "Ysolde",  "Aldric", "Brannoc", "Cerys",
                                         "Questor", "Elowen", "Fenwick", "Gareth", "Hilde",   "Isolde"};
    MovementEventObj* event = MovementEventObj::create();
    event->id = "700001";
    event->typePanel = 2;
    // Agrees with the current list below, whose seventh row is Questor with 12000 - 7 * 800 = 6400
    // points.
    event->rank = 7;
    event->startTime = WorldData::shared()->getWorldTime() - 86400;
    event->endTime = event->startTime + 7 * 86400;
    engine::Array* past = engine::Array::create();
    // Counts down so that the oldest cycle comes first: its time lies 21 days before the present
    // start, the last one's 7 days before.
    for (int cycle = 3; cycle >= 1; --cycle) {
        engine::Array* page = engine::Array::create();
        engine::Dictionary* time = engine::Dictionary::create();
        time->setObject(engine::String::create(std::to_string(event->startTime - cycle * 7 * 86400)), "time");
        // The time entry has to be the first element of the page, and the eight rank rows follow
        // it.
        page->addObject(time);
        for (int rank = 1; rank <= 8; ++rank) {
            // Adding the cycle shifts the names, so each past ranking has a different leader: rank
            // 1 is Brannoc (index 4) three cycles ago and Ysolde (index 2) in the last one. Ranks
            // 3 and 6 have an empty abbreviation.
            page->addObject(rankRow(rank, kNames[(rank + cycle) % 12], rank % 3 ? "EC" : "", 9000 - rank * 700));
        }
        past->addObject(page);
    }
    engine::Array* current = engine::Array::create();
    for (int rank = 1; rank <= 12; ++rank) {
        // The twelfth row carries rank 1500 to show a wide number, and its id becomes "2500". Name
        // and score still follow the loop counter, which keeps the index within the twelve names.
        current->addObject(
            rankRow(rank == 12 ? 1500 : rank, kNames[rank - 1], rank % 4 ? "RV" : "", 12000 - rank * 800));
    }
    event->setRankLstData(past);
    event->setRankLst(current);
    return event;
}

// Popups are removed before the root scene they were opened on is left.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

/// The package windows open nothing: the root scene stays as it was.
bool staysClosed(Driver& driver, std::string* why, bool reward)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    MovementEventObj* event = comingEvent();
    event->typePanel = kPackagePanel;
    // Only one of the two windows is tried. A null result from create is the expected outcome
    // here.
    const bool opened =
        reward ? ActivityRwdView::create(event) != nullptr : MovementDetailWindow::create(event) != nullptr;
    // `why` may be null, so the reason is written only when there is somewhere to put it.
    if (opened && why) {
        *why = "a package window opened without a package view";
    }
    driver.frame();
    // Turned round on purpose: the entry passes when nothing opened.
    return !opened;
}

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementFirstShowWindow",
    .className = "MovementFirstShowWindow",
    .show = opensOnRoot(
        [] {
            PopupWindowManager::getInstance()->addPopupView(MovementFirstShowWindow::create(comingEvent()), false, true,
                                                            nullptr);
        },
        "MovementFirstShowWindow/m_closeBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementHistoryWindow",
    .className = "MovementHistoryWindow",
    .show = opensOnRoot(
        [] {
            PopupWindowManager::getInstance()->addPopupView(
                MovementHistoryWindow::create(MovementHistoryWindow::kFromRecord, rankedEvent()), false, true, nullptr);
        },
        "ActivityHistoryCell/m_nameTxt"),
    .close = closeAll,
});

/// Three listed events, each with its advertisement; the banner sits in the middle of the screen.
void showBanner()
{
    engine::Array* events = engine::Array::create();
    const int32_t now = WorldData::shared()->getWorldTime();
    const struct {
        const char* id;
        int panel;
        int32_t start;
    } kEvents[] = {{"700001", 1, now - 3600}, {"700002", 4, now - 5 * 86400}, {"700003", 7, now - 600}};
    // The banner's owner loads the sheets of the pictures and of the page dots.
    for (const int sheet : {510, 514}) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    MovementController* controller = MovementController::getInstance();
    controller->addMovementEventObjToArray(events);
    engine::Array* listed = controller->getMovementArray();
    // The controller's list is emptied and refilled in place, so showing the banner again gives
    // three events and not six.
    listed->removeAllObjects();
    for (const auto& e : kEvents) {
        MovementEventObj* event = MovementEventObj::create();
        event->id = e.id;
        event->typePanel = e.panel;
        event->startTime = e.start;
        // Three days after the start: the first event has 71 hours left and the third 258600
        // seconds, while the second, begun five days ago, ended two days ago.
        event->endTime = e.start + 3 * 86400;
        event->name = e.panel == 1 ? "Builders' Contest" : e.panel == 4 ? "Gatherers' Race" : "Night Watch";
        event->descInfo = "260112";
        // Panel 4 alone has the race picture; the other two events share the contest one.
        event->advertisePic = e.panel == 4 ? "event_banner_race" : "event_banner_contest";
        listed->addObject(event);
    }
    if (MovementAdListWindow* banner = MovementAdListWindow::create()) {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        // Half the screen height less half the banner's own: on a screen 1000 high, a banner of
        // 200 is placed at 400.
        banner->setPosition({0, screen.height / 2 - banner->getContentSize().height / 2});
        // The entry's close step finds the banner by this name, so the two strings must stay
        // equal.
        banner->setName("MovementAdListWindow");
        engine::Director::getInstance().getRunningScene()->addChild(banner);
    }
}

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementAdListWindow",
    .className = "MovementAdListWindow",
    .show = opensOnRoot(showBanner, "MovementListAdCell/m_timeLabel1"),
    .close =
        [](Driver& driver) {
            // The banner is looked up before closeAll, which leaves the scene it hangs on. With no
            // running scene or no banner, this step does nothing.
            engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            if (engine::Node* banner = scene ? scene->getChildByName("MovementAdListWindow") : nullptr) {
                banner->removeFromParent();
            }
            closeAll(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementAwardWindow",
    .className = "MovementAwardWindow",
    .show = opensOnRoot(
        [] {
            engine::Array* bands = engine::Array::create();
            // Five bands with empty reward lists, one for each of the five numbers in the text
            // passed below.
            for (int i = 0; i < 5; ++i) {
                engine::Dictionary* band = engine::Dictionary::create();
                band->setObject(engine::Array::create(), "reward");
                bands->addObject(band);
            }
            PopupWindowManager::getInstance()->addPopupView(
                MovementAwardWindow::create(bands, MovementAwardWindow::kFromHistory, "1|2|3|10|50|"), false, true,
                nullptr);
        },
        "MovementAwardWindow/m_closeBtn"),
    .close = closeAll,
});

// Nothing is open when this entry closes, but staysClosed has still put up the root scene, and
// closeAll leaves it.
RV_GALLERY_ENTRY({
    .name = "eventhelp/ActivityRwdView",
    .className = "ActivityRwdView",
    .show = [](Driver& driver, std::string* why) { return staysClosed(driver, why, true); },
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementDetailWindow",
    .className = "MovementDetailWindow",
    .show = [](Driver& driver, std::string* why) { return staysClosed(driver, why, false); },
    .close = closeAll,
});

} // namespace
} // namespace host
