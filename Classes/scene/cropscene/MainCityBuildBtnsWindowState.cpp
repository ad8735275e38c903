// The ring's buttons that follow the building's state: button 1 as upgrade, speed-up or the turret's information,
// button 5 as an item shortcut or the consulate's trade, and the one-second refresh of the shown queue.
#include "scene/cropscene/MainCityBuildBtnsWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kConsulate = 402000;
constexpr int kTurret = 418000;
constexpr int kEquipment = 429000;
constexpr int kSpeedUpItemType = 2;
// Call kind 0 asks updateToolBtn for a speed-up item; any other call kind is a building type
// looked up in kBoostOffers.
constexpr int kSpeedUpCall = 0;
/// The badge of a boost item sits this much below its own place.
constexpr float kBadgeDrop = 13;
// The main building's tool node sits 70 units lower than that of the other buildings.
constexpr float kMainToolY = -103.6F;
constexpr float kToolY = -33.6F;

/// What button 5 offers for a call kind.
struct ToolOffer {
    int callKind = 0;
    int itemId = 0;
    int resourceType = -1;
};

/// The production boost items of the resource buildings; the speed-up (kind 0) looks its item up.
constexpr std::array kBoostOffers = {
    ToolOffer{building_kind::kLumberYard, 200027, 0},
    ToolOffer{building_kind::kFarm, 200028, 1},
    ToolOffer{building_kind::kIronMine, 200029, 2},
    ToolOffer{building_kind::kMint, 200030, 3},
};

// Applies to building types from firstType to lastType, both included; a single type has the same
// value in both.
struct SpeedUpKind {
    int firstType = 0;
    int lastType = 0;
    int kind = 0;
};

/// The speed-up kind of an idle building by its type; every other idle type is 0.
constexpr std::array kIdleSpeedUpKinds = {
    SpeedUpKind{building_kind::kCollege, building_kind::kCollege, 6},
    SpeedUpKind{building_kind::kHospital, building_kind::kHospital, 4},
    SpeedUpKind{building_kind::kWall, building_kind::kWall, 5},
    SpeedUpKind{building_kind::kFirstCamp, building_kind::kLastCamp, 3},
};
/// A building that is being built, upgraded or placed.
constexpr int kBusySpeedUpKind = 7;

// Links a queue's type to the cost kind that getEnoughGoldCntByTime takes when it turns seconds
// into gold.
struct CostKind {
    int queueType = 0;
    int costKind = 0;
};

// Queue types 1 to 4 share cost kind 2, while construction, type 0, has its own.
constexpr std::array kCostKinds = {
    CostKind{0, 1}, CostKind{1, 2}, CostKind{2, 2}, CostKind{3, 2},
    CostKind{4, 2}, CostKind{9, 3}, CostKind{6, 4}, CostKind{5, 5},
};

int costKindOf(int queueType)
{
    for (const CostKind& entry : kCostKinds) {
        if (entry.queueType == queueType) {
            return entry.costKind;
        }
    }
    return -1;
}

// Relies on the numbers of the resource buildings lying together between kMint and kFarm; a new
// building type placed in that range would be treated as one of them.
bool isResourceBuilding(int type)
{
    return type >= building_kind::kMint && type <= building_kind::kFarm;
}

bool isTrainingOrCollege(int type)
{
    return type == building_kind::kCollege || (type >= building_kind::kFirstCamp && type <= building_kind::kLastCamp);
}

// Gives -1 for a building that produces nothing, where the function of the same name beside the
// click handlers falls back to 3.
int resourceTypeOf(int type)
{
    for (const ToolOffer& offer : kBoostOffers) {
        if (offer.callKind == type) {
            return offer.resourceType;
        }
    }
    return -1;
}

} // namespace

// The state goes before the type: a college being upgraded yields 7, an idle one 6. The result
// selects both the item on button 5 and the kind of speed-up window it opens.
int MainCityBuildBtnsWindow::getSPDTypeByBuildState() const
{
    const int state = buildState();
    if (state == building_state::kIdle) {
        for (const SpeedUpKind& entry : kIdleSpeedUpKinds) {
            if (m_buildType >= entry.firstType && m_buildType <= entry.lastType) {
                return entry.kind;
            }
        }
        return 0;
    }
    if (state == building_state::kBuilding || state == building_state::kUpgrading || state == building_state::kPlaced) {
        return kBusySpeedUpKind;
    }
    return 0;
}

// Puts an item on button 5 if one is in stock. On false nothing has changed, neither m_itemId nor
// the button, so callers rearrange the ring only on true.
bool MainCityBuildBtnsWindow::updateToolBtn(int callKind)
{
    int itemId = 0;
    std::string icon;
    bool badge = false;
    if (callKind == kSpeedUpCall) {
        // The lookup picks the item for the current kind of speed-up; a result of 0 or less means
        // there is none to offer and is turned away below.
        itemId = ToolNewManager::getInstance()->getSPDItemHandle(getSPDTypeByBuildState());
        icon = "button_speedbuild.png";
    } else {
        const ToolOffer* offer = nullptr;
        for (const ToolOffer& entry : kBoostOffers) {
            if (entry.callKind == callKind) {
                offer = &entry;
            }
        }
        if (!offer) {
            return false;
        }
        itemId = offer->itemId;
        icon = RVUsualMeths::getResIconByType(offer->resourceType);
        badge = true;
    }
    if (itemId <= 0) {
        return false;
    }
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
    if (item->getCNT() < 1) {
        return false;
    }
    // All checks have passed, so the offer is committed here. useShownItem later spends or opens
    // this item, and refreshTime watches its stock.
    m_itemId = itemId;
    setIcon(5, icon);
    if (badge) {
        if (engine::Node* holder = getIconNode(5)) {
            engine::Sprite* up = RVReloadRes::create_sprite("button_up.png");
            up->setPositionY(up->getPositionY() - kBadgeDrop);
            holder->addChild(up);
        }
    }
    showButton(5, true, true);
    // A speed-up has just a caption, so the name and value labels are emptied in case they still
    // hold text from another use. A boost changes the caption alone.
    if (item->type == kSpeedUpItemType) {
        if (m_name5) {
            m_name5->setString("");
        }
        if (m_msg5) {
            m_msg5->setString(langText("220283"));
        }
        if (m_msgV5) {
            m_msgV5->setString("");
        }
    } else if (m_msg5) {
        m_msg5->setString(langText("220252"));
    }
    return true;
}

// Sets up the ring for one of three situations: construction in progress, idle without a queue,
// and idle with work running. Every path ends in refreshTime, so time and price are right at once
// and not a second later. The button numbers given to arrange list the buttons to show in their
// order.
int MainCityBuildBtnsWindow::showBuildInfo()
{
    if (m_toolNode) {
        m_toolNode->setVisible(true);
    }
    const int workType = RVUsualMeths::getQueueTypeByBuildingType(m_buildType);
    const bool hasWork = workType > 0;
    QueueNewManager* queues = QueueNewManager::getInstance();
    if (hasWork) {
        // Finds the running work of this building type; kNoQueue means there is none. A type
        // without work skips this and keeps the m_queueId it had.
        m_queueId = queues->getMinTimeListQidByType(workType, "");
    }
    if (m_toolNode) {
        m_toolNode->setPositionY(m_buildType == building_kind::kMain ? kMainToolY : kToolY);
    }
    const BuildDataInfoFun& building = record();
    const bool isWall = m_buildType == building_kind::kWall;

    if (building.state != building_state::kIdle) {
        // Construction takes precedence over work: the queue found above is replaced by the type 0
        // queue of this very building, named by its key.
        m_queueId = queues->getMinTimeListQidByType(0, std::to_string(m_buildKey));
        if (m_spdNode) {
            m_spdNode->setVisible(true);
        }
        // Button 1 becomes the speed-up, so its upgrade picture is removed while m_spdNode is
        // shown.
        if (engine::Node* icon = getIconNode(1)) {
            icon->removeAllChildren();
        }
        if (m_name2) {
            m_name2->setString(langText("220283"));
        }
        if (m_shownCount == 4 && isResourceBuilding(m_buildType)) {
            // Boosting and collecting are not offered during construction, which leaves details
            // and speed-up.
            arrange({2, 1});
            showButton(3, false, false);
            showButton(4, false, false);
        }
        if (hasWork) {
            // The wall keeps buttons 3 and 4 while it is upgraded; other buildings with work lose
            // button 3.
            if (isWall) {
                if (m_shownCount == 4) {
                    arrange({2, 1, 3, 4});
                } else if (m_shownCount == 3) {
                    arrange({2, 1, 3});
                }
            } else {
                arrange({2, 1});
                showButton(3, false, false);
            }
        }
        if (updateToolBtn(kSpeedUpCall)) {
            // Button 5 goes in right after the speed-up. A building without work, or the wall,
            // keeps its further buttons behind it: with m_shownCount at 4 the order is 2, 1, 5, 3,
            // 4. Resource buildings and the other work buildings end with 2, 1, 5.
            if ((!hasWork && !isResourceBuilding(m_buildType)) || isWall) {
                if (m_shownCount == 4) {
                    arrange({2, 1, 5, 3, 4});
                } else if (m_shownCount == 3) {
                    arrange({2, 1, 5, 3});
                } else if (m_shownCount == 2 && !isWall) {
                    arrange({2, 1, 5});
                }
                refreshTime(0);
                return 1;
            }
            arrange({2, 1, 5});
        }
    } else if (m_queueId == kNoQueue) {
        if (m_spdNode) {
            m_spdNode->setVisible(false);
        }
        setIcon(1, "button_upgrade.png");
        if (m_name2) {
            m_name2->setString(langText("220110"));
        }
        setShowNode(getButtonNode(1), 1);
        // Level 9 with a maximum of 10 can still be upgraded; at level 10 button 1 is hidden and
        // the layouts below leave it out.
        const bool upgradable = building.level < WorldData::shared()->buildingMaxLevel;
        showContainer(1, upgradable);
        if (hasWork && !isWall) {
            if (upgradable) {
                arrange({2, 1, 3});
            } else {
                arrange({2, 3});
            }
            showButton(3, true, true);
        }
        // Equality counts as expired, matching the test in onBtn3Click. During a boost no boost
        // item is offered, so button 5 is not set up.
        const bool boosting = building.effectTime > WorldData::shared()->getWorldTime();
        if (m_buildType == building_kind::kLumberYard || m_buildType == building_kind::kIronMine ||
            m_buildType == building_kind::kFarm) {
            if (!boosting && updateToolBtn(m_buildType)) {
                // These three buildings have a gold boost on button 3, so the item shortcut is
                // added beside it; without an item in stock the layout stays as it was.
                if (upgradable) {
                    arrange({5, 3, 2, 1, 4});
                } else {
                    arrange({3, 2, 5, 4});
                }
            }
        } else if (m_buildType == building_kind::kMint) {
            if (!boosting && updateToolBtn(m_buildType)) {
                if (upgradable) {
                    arrange({5, 2, 1, 4});
                } else {
                    arrange({5, 2, 4});
                }
            }
        } else if (m_buildType == kConsulate) {
            // Shown without an item, because onBtn5Click opens the market for the idle consulate.
            showButton(5, true, true);
            if (upgradable) {
                arrange({2, 1, 3, 4, 5});
            } else {
                arrange({3, 2, 5, 4});
            }
        } else if (m_buildType == kTurret) {
            setIcon(1, "button_bomb.png");
            if (m_name2) {
                m_name2->setString(langText("220371"));
            }
            // Undoes the hiding above for a turret at the maximum level, whose button 1 shows
            // information and not an upgrade.
            showContainer(1, true);
        } else if (m_buildType == kEquipment) {
            // Hidden at any level, as onBtn1Click has no window to open for this building.
            showContainer(1, false);
        }
    } else {
        // The building is idle but its work is running, so button 1 speeds up that work.
        if (m_spdNode) {
            m_spdNode->setVisible(true);
        }
        if (engine::Node* icon = getIconNode(1)) {
            icon->removeAllChildren();
        }
        if (m_name2) {
            m_name2->setString(langText("220283"));
        }
        // While a heal runs, the hospital offers its speed-up in place of its window button.
        if (updateToolBtn(kSpeedUpCall)) {
            // Camps and the college keep their window button behind the shortcut, so further work
            // can be looked at while one queue runs.
            if (isTrainingOrCollege(m_buildType)) {
                arrange({2, 1, 5, 3});
                refreshTime(0);
                return 1;
            }
            if (isWall) {
                arrange({2, 1, 5, 3, 4});
                refreshTime(0);
                return 1;
            }
            if (m_buildType == building_kind::kHospital) {
                showButton(3, false, false);
                arrange({2, 1, 5});
                refreshTime(0);
                return 1;
            }
        } else if (m_buildType == building_kind::kHospital) {
            // Even without a speed-up item the window button goes away, leaving details and the
            // gold speed-up.
            arrange({2, 1});
            showButton(3, false, false);
        } else if (isWall) {
            arrange({2, 1, 3, 4});
        }
    }
    refreshTime(0);
    return 1;
}

// Brings time, price and buttons up to date while the ring is visible. It may also hide the ring
// itself, so callers can't count on it still being visible afterwards.
void MainCityBuildBtnsWindow::refreshTime(float /*elapsed*/)
{
    if (!isVisible()) {
        return;
    }
    WorldData* world = WorldData::shared();
    if (m_queueId != kNoQueue) {
        // find adds no entry for a queue that has already gone; a default stackInfo then stands
        // in, and the code below needs no separate branch.
        const auto found = world->queues.find(m_queueId);
        const stackInfo queue = found != world->queues.end() ? found->second : stackInfo();
        m_leftTime = queue.updateTime - world->getWorldTime();
        const bool construction = queue.type == 0;
        const int freeTime = world->getFreeSpeedTime();
        // Construction is charged only for the part beyond the free time: 400 seconds left with
        // 300 free costs as much as 100 seconds. Work has no free part, so 400 stays 400. The
        // lower bound keeps the priced time from going negative.
        const int priced = construction ? std::max(0, m_leftTime - freeTime) : m_leftTime;
        m_goldPrice = RVUsualMeths::getEnoughGoldCntByTime(priced, costKindOf(queue.type));
        // The rest of the construction is free, so there is nothing to sell and the ring closes.
        if (construction && m_leftTime <= freeTime) {
            m_goldPrice = 0;
            setVisible(false);
        } else if (!construction && m_leftTime < 1) {
            // The work has less than a second left and counts as finished: the city is told, the
            // guide gets its "cd" step and the ring closes.
            if (MainCityScene* city = MainCityScene::current()) {
                city->dealUnMoveScence(false);
            }
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                "guide_index_change", engine::String::createWithFormat("BU_%d_cd", m_buildType));
            setVisible(false);
        }
        if (m_goldLabel) {
            m_goldLabel->setString(std::to_string(m_goldPrice));
        }
    } else if (buildState() == building_state::kIdle) {
        engine::ControlButton* collect = getButton(4);
        // The stock is asked for only while the button is disabled. Once something is ready, the
        // button is enabled with the resource's icon and this branch no longer runs for it.
        if (collect && !collect->isEnabled() &&
            FunctionBuildingController::getInstance()->getSpring(m_buildKey, true) > 0) {
            collect->setEnabled(true);
            setIcon(4, RVUsualMeths::getResIconByType(resourceTypeOf(m_buildType)));
        }
    }

    engine::ControlButton* button5 = getButton(5);
    // The rest deals with an offered item that has run out, so it needs an item and an enabled
    // button 5.
    if (m_itemId < 1 || !button5 || !button5->isEnabled()) {
        return;
    }
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    if (item->getCNT() >= 1) {
        return;
    }
    // A used-up boost item has no replacement here, so its button is taken out of the ring.
    if (item->type != kSpeedUpItemType) {
        showButton(5, false, false);
        arrange({3, 2, 1, 4});
        return;
    }
    // Another speed-up item may still be in stock. If so, updateToolBtn puts it on the button and
    // into m_itemId, and the layout can stay.
    if (updateToolBtn(kSpeedUpCall)) {
        return;
    }
    showButton(5, false, false);
    const int state = buildState();
    // Without button 5 the ring falls back to details and speed-up. A building without work that
    // is being built or upgraded then gets its buttons 3 and 4 back, according to m_shownCount;
    // resource buildings don't.
    if (state != building_state::kIdle || !isTrainingOrCollege(m_buildType)) {
        arrange({2, 1});
        const bool noWork = RVUsualMeths::getQueueTypeByBuildingType(m_buildType) <= 0;
        if (noWork && (state == building_state::kBuilding || state == building_state::kUpgrading) &&
            !isResourceBuilding(m_buildType)) {
            if (m_shownCount == 4) {
                arrange({2, 1, 3, 4});
            } else if (m_shownCount == 3) {
                arrange({2, 1, 3});
            }
        }
        return;
    }
    // An idle college or camp returns to the order showBuildInfo gave it, 2, 1, 5, 3, less the
    // shortcut.
    arrange({2, 1, 3});
}
