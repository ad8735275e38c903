// The help of a ranked event that starts in a day, an hour, a minute and a second; the ranking history of a running
// event with three past cycles; and the two windows of an event's package views, which stay closed while no package
// supplies a view.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "view/popup/movement/ActivityRwdView.h"
#include "view/popup/movement/MovementFirstShowWindow.h"
#include "view/popup/movement/MovementHistoryWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>

namespace host {
namespace {

constexpr int32_t kUntilStart = 86400 + 3600 + 60 + 1;
constexpr int32_t kRunsFor = 7 * 86400;
constexpr int32_t kPackagePanel = 6;

MovementEventObj* comingEvent()
{
    MovementEventObj* event = MovementEventObj::create();
    event->id = "700002";
    event->typePanel = 1;
    event->startTime = WorldData::shared()->getWorldTime() + kUntilStart;
    event->endTime = event->startTime + kRunsFor;
    return event;
}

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
    static const char* const kNames[] = {"Harwick", "Osric", "Ysolde", "Aldric", "Brannoc", "Cerys", "Questor",
                                         "Elowen", "Fenwick", "Gareth", "Hilde", "Isolde"};
    MovementEventObj* event = MovementEventObj::create();
    event->id = "700001";
    event->typePanel = 2;
    event->rank = 7;
    event->startTime = WorldData::shared()->getWorldTime() - 86400;
    event->endTime = event->startTime + 7 * 86400;
    engine::Array* past = engine::Array::create();
    for (int cycle = 3; cycle >= 1; --cycle) {
        engine::Array* page = engine::Array::create();
        engine::Dictionary* time = engine::Dictionary::create();
        time->setObject(engine::String::create(std::to_string(event->startTime - cycle * 7 * 86400)), "time");
        page->addObject(time);
        for (int rank = 1; rank <= 8; ++rank) {
            page->addObject(rankRow(rank, kNames[(rank + cycle) % 12], rank % 3 ? "EC" : "", 9000 - rank * 700));
        }
        past->addObject(page);
    }
    engine::Array* current = engine::Array::create();
    for (int rank = 1; rank <= 12; ++rank) {
        current->addObject(rankRow(rank == 12 ? 1500 : rank, kNames[rank - 1], rank % 4 ? "RV" : "", 12000 - rank * 800));
    }
    event->setRankLstData(past);
    event->setRankLst(current);
    return event;
}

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
    const bool opened = reward ? ActivityRwdView::create(event) != nullptr : MovementDetailWindow::create(event) != nullptr;
    if (opened && why) {
        *why = "a package window opened without a package view";
    }
    driver.frame();
    return !opened;
}

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementFirstShowWindow",
    .className = "MovementFirstShowWindow",
    .show = opensOnRoot(
        [] {
            PopupWindowManager::getInstance()->addPopupView(MovementFirstShowWindow::create(comingEvent()), false,
                                                            true, nullptr);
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
