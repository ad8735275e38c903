// The overlay above a building while something runs or waits there.
#include "scene/cropscene/MainCityBuild.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/QueueType.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuildCity.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <array>

namespace {

// The tags let tick replace a single picture under m_getIconNode and leave the others in place.
constexpr int kTagResIcon = 1;
constexpr int kTagBackground = 2;
constexpr int kTagLight = 3;
constexpr float kFullBgScale = 1.05F;
constexpr engine::Vec2 kFreeParticleAt{66, 66};
constexpr engine::Vec2 kTimerIconAt{3, -3};
constexpr float kWiggleStep = 0.1F;
constexpr float kWiggleRest = 5.0F;
constexpr float kLowGetY = 142.0F;
constexpr float kHighGetY = 155.0F;
constexpr float kUpDrop = 100.0F;
constexpr float kCancelHintTime = 7.0F;

/// Tutorial steps during which the free button stays hidden.
constexpr std::array<std::string_view, 8> kNoFreeSteps{"3071400", "3072300", "3072800", "3074800",
                                                       "3071300", "3072200", "3072700", "3074700"};

/// What the overlay shows for a type of building: the timer icon of its queue and the picture of its result.
struct QueueLook {
    // The building type is the key lookOf searches by, so each type should stand in the table
    // once; of two equal entries the first would win.
    int type;
    std::string_view timerIcon;
    std::string_view resultPicture;
};
constexpr std::array kQueueLooks{
    QueueLook{city_build::kFirstCamp, "build_icon_biaozhi_bubing.png", "button_training.png"},
    QueueLook{city_build::kSecondCamp, "build_icon_biaozhi_qibing.png", "button_training.png"},
    QueueLook{city_build::kThirdCamp, "build_icon_biaozhi_huoqiangbing.png", "button_training.png"},
    QueueLook{city_build::kLastCamp, "build_icon_biaozhi_paobing.png", "button_training.png"},
    QueueLook{city_build::kWall, "build_icon_biaozhi_trap.png", "button_trap.png"},
    QueueLook{city_build::kHospital, "build_icon_biaozhi_hospital.png", "button_training.png"},
    QueueLook{city_build::kCollege, "build_icon_biaozhi_reserch.png", "button_training.png"},
};

// Answers null for a type that is not in the table, and callers then add no picture. The table is
// constant, so the pointer stays good for the whole run.
const QueueLook* lookOf(int type)
{
    const auto* found = std::find_if(kQueueLooks.begin(), kQueueLooks.end(),
                                     [type](const QueueLook& look) { return look.type == type; });
    return found != kQueueLooks.end() ? found : nullptr;
}

/// The resource type a resource building collects.
int resourceTypeOf(int type)
{
    switch (type) {
    case city_build::kLumberYard:
        return 0;
    case city_build::kFarm:
        return 1;
    case city_build::kIronMine:
        return 2;
    case city_build::kMint:
        return 3;
    default:
        return -1;
    }
}

int nowSeconds()
{
    return WorldData::shared()->getWorldTime();
}

// Points straight into the shared queue table and gives null for an id that is not there, such as
// one whose queue has ended and been erased. Look the queue up again after a call that may change
// the table rather than keep the pointer.
const stackInfo* queueOf(int queueId)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found != queues.end() ? &found->second : nullptr;
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

MainCityBuildState::MainCityBuildState() = default;
MainCityBuildState::~MainCityBuildState() = default;

// init refuses when there is nothing to show or the layout does not load. The new overlay is then
// deleted and the caller gets null, which it has to check before adding it to a building.
MainCityBuildState* MainCityBuildState::create(int buildId, const engine::Size& size, const engine::Vec2& point)
{
    auto* overlay = new MainCityBuildState();
    if (!overlay->init(buildId, size, point)) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

// Chooses the ending of the background picture by how full the building is. Both limits belong to
// the upper step: 0.39 gives "03.png", 0.4 gives "02.png", 0.99 still gives "02.png", and 1.0 or
// more gives ".png".
std::string_view MainCityBuildState::bgSuffixOfFill(double fill)
{
    constexpr double kLowFill = 0.4;
    if (fill < kLowFill) {
        return "03.png";
    }
    if (fill < 1.0) {
        return "02.png";
    }
    return ".png";
}

// A building without a record counts as idle, so callers need no null check of their own.
int MainCityBuildState::stateWord() const
{
    return m_buildRecord != nullptr ? m_buildRecord->state : building_state::kIdle;
}

// Works in three stages: choose what the overlay follows (a job on the building itself, resources
// to collect, or the queue of the building's type), work out the times, then load the layout and
// dress it. The first two stages touch no layout member, so a refusal there costs no load. The
// members are filled by loadLayoutFile and may be null after it, hence the check before each use.
bool MainCityBuildState::init(int buildId, const engine::Size& size, const engine::Vec2& point)
{
    if (!Node::init()) {
        return false;
    }
    auto* queues = QueueNewManager::getInstance();
    m_buildRecord = FunctionBuildingController::getInstance()->getFuncBuildingById(buildId);
    m_buildId = buildId;
    m_buildSize = size;
    m_queueId = city_build::kNoQueue;
    m_fullOnce = true;
    m_isCollect = false;
    const int type = buildType();
    // Work on the building itself comes before its trade: a farm that is being upgraded shows the
    // progress of the upgrade and not the collect button. Queue type 0 stands for such work, and
    // its queue is looked up by building id; the other types are looked up by queue type alone.
    if (stateWord() != building_state::kIdle) {
        m_queueType = 0;
        m_queueId = queues->getMinTimeListQidByType(0, std::to_string(buildId));
    } else if (city_build::isResourceType(type)) {
        m_isCollect = true;
    } else {
        m_queueType = RVUsualMeths::getQueueTypeByBuildingType(type);
        if (m_queueType != -1) {
            m_queueId = queues->getMinTimeListQidByType(m_queueType, "");
        }
    }
    const int now = nowSeconds();
    if (!m_isCollect) {
        const stackInfo* queue = queueOf(m_queueId);
        // A queue of the building's trade gives both times from its own start and end: start 1000,
        // end 1600 and now 1450 make a total of 600 with 150 left. Work on the building itself
        // takes its times from the building record instead, so it can be shown even when the queue
        // table has no entry.
        if (queue != nullptr && m_queueType != 0) {
            m_totalTime = saturatingSub(queue->updateTime, queue->startTime);
            m_leftTime = saturatingSub(queue->updateTime, now);
        } else if (m_queueType == 0 && m_buildRecord != nullptr) {
            m_totalTime = stateWord() == building_state::kRemoving ? m_buildRecord->removeTime : m_buildRecord->time;
            m_leftTime = saturatingCast<int>(m_buildRecord->updateTime - now);
        } else if (type != city_build::kAlliance) {
            return false;
        }
    }
    if (loadLayoutFile("StructureStateWindow", this, this) == nullptr) {
        return false;
    }
    // The groups are placed by the building's height, and the free, help, result and collect
    // groups start hidden. Later code reads their visibility as state: it decides which button is
    // live, so a group must not be shown just for looks.
    const float height = size.height;
    if (m_freeLabel) {
        m_freeLabel->setString(langText("220231"));
    }
    if (m_freeNode) {
        m_freeNode->setVisible(false);
        m_freeNode->setPosition(0, height / 2);
    }
    if (m_upNode) {
        m_upNode->setPosition(0, height + 30);
    }
    if (m_helpNode) {
        m_helpNode->setPosition(0, height / 2);
        m_helpNode->setVisible(false);
    }
    if (m_recNode) {
        m_recNode->setVisible(false);
    }
    if (m_getNode) {
        m_getNode->setVisible(false);
        m_getNode->setPosition(0, height + 5);
    }
    updateCancelBtnShow(false);

    const stackInfo* queue = queueOf(m_queueId);
    if (m_isCollect) {
        if (m_getIconNode) {
            m_getIconNode->addChild(RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(resourceTypeOf(type))), 0,
                                    kTagResIcon);
        }
        if (m_getNode) {
            m_getNode->setVisible(true);
        }
    } else if (m_queueType == 0) {
        // Work on the building needs no caption, so the message is hidden and the progress bar
        // moves to y 0.
        if (m_msgNode) {
            m_msgNode->setVisible(false);
        }
        if (m_proNode) {
            m_proNode->setPositionY(0);
        }
        if (m_iconNode) {
            m_iconNode->addChild(RVReloadRes::create_sprite(stateWord() == building_state::kUpgrading
                                                                ? "build_icon_biaozhi_upgrade.png"
                                                                : "build_icon_biaozhi_build.png"));
        }
    } else if (queue != nullptr) {
        const int itemId = QueueNewManager::getListItemId(queue->key);
        const std::string name = RVUsualMeths::getNameByPropId(std::to_string(itemId));
        auto* world = WorldData::shared();
        // Traps and soldiers live in separate tables, and the wall is the one type that reads the
        // traps. An item found in neither way, such as a research subject, leaves the count at 0.
        const auto& kinds = type == city_build::kWall ? world->trapKinds : world->soldierKinds;
        const auto troop = kinds.find(std::to_string(itemId));
        const int training = troop != kinds.end() ? troop->second.trainCount : 0;
        if (m_msgLabel) {
            if (type == city_build::kCollege) {
                m_msgLabel->setString(name);
            } else if (type == city_build::kHospital) {
                m_msgLabel->setString(langText("220320"));
            } else {
                m_msgLabel->setString(name + "   " + std::to_string(training));
            }
        }
        // The count is stored under the building type for use outside the overlay. It is written
        // for each type that gets here with a queue, so a type that trains nothing stores 0.
        FunctionBuildingController::getInstance()->trainingCounts[type] = training;
        if (const QueueLook* look = lookOf(type)) {
            if (m_iconNode) {
                engine::Sprite* icon = RVReloadRes::create_sprite(look->timerIcon);
                icon->setAnchorPoint({0.5F, 0.5F});
                icon->setPosition(kTimerIconAt);
                m_iconNode->addChild(icon);
            }
            if (m_recIcon) {
                m_recIcon->addChild(RVReloadRes::create_sprite(look->resultPicture));
            }
        }
    }
    if (m_getNode) {
        // This height replaces the one set from the building's size above. Resource buildings and
        // the hospital use 142, the others 155.
        const bool low = city_build::isResourceType(type) || type == city_build::kHospital;
        m_getNode->setPositionY(low ? kLowGetY : kHighGetY);
    }
    if (m_isCollect) {
        m_leftTime = 0;
        if (m_upNode) {
            m_upNode->setVisible(false);
        }
        playCanRecAni(kWiggleResources);
    } else {
        // The bars start at their least width, and one tick runs at once so that the time, the bar
        // and the buttons are right before the first scheduled tick. The help check comes last
        // because it gives way to a free or result button that this tick may have shown.
        setBarWidths(0);
        tick(0);
        doCheckUnionHelp();
    }
    if ((type == city_build::kWatchtower || type == city_build::kWall || type == city_build::kMain) && m_upNode) {
        // Lowers the progress group for three building types: with a height of 200 it was placed
        // at 230 and ends at 130. It has to follow the placing by height, since it starts from the
        // position set there.
        m_upNode->setPositionY(m_upNode->getPositionY() - kUpDrop);
    }
    for (engine::ControlButton* button :
         {m_freeBtn.getObject(), m_helpBtn.getObject(), m_recBtn.getObject(), m_getBtn.getObject()}) {
        if (button != nullptr) {
            button->setTouchPriority(kButtonPriority);
        }
    }
    return true;
}

// Ties the layout's names to members and its button events to methods. Each string has to match
// the layout file letter for letter, including the small c in "oncancelClick". A member whose name
// is not found stays null.
void MainCityBuildState::bindLayout(LayoutBindings& bind)
{
    bind.member("m_upNode", m_upNode);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_bar", m_bar);
    bind.member("m_msgNode", m_msgNode);
    bind.member("m_proNode", m_proNode);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_bar2", m_bar2);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_freeNode", m_freeNode);
    bind.member("m_freeTouchNode", m_freeTouchNode);
    bind.member("m_freeTouchNode2", m_freeTouchNode2);
    bind.member("m_freeBtn", m_freeBtn);
    bind.member("m_freeLabel", m_freeLabel);
    bind.member("m_helpNode", m_helpNode);
    bind.member("m_helpBtn", m_helpBtn);
    bind.member("m_helpIconNode", m_helpIconNode);
    bind.member("m_recNode", m_recNode);
    bind.member("m_recBtn", m_recBtn);
    bind.member("m_recIcon", m_recIcon);
    bind.member("m_getNode", m_getNode);
    bind.member("m_getBtn", m_getBtn);
    bind.member("m_getIconNode", m_getIconNode);
    bind.member("m_cancelBtn", m_cancelBtn);
    bind.handler("onFreeBtnClick", this, &MainCityBuildState::onClickFreeBtn);
    bind.handler("onHelpBtnClick", this, &MainCityBuildState::onClickHelpBtn);
    bind.handler("onRecBtnClick", this, &MainCityBuildState::onClickRecBtn);
    bind.handler("onGetBtnClick", this, &MainCityBuildState::onClickGetBtn);
    bind.handler("oncancelClick", this, &MainCityBuildState::onClickCancel);
}

// Sets both bars to one width and keeps each bar's own height. A width under kBarMinWidth is
// raised to it, so 0 gives the shortest bar and not an empty one.
void MainCityBuildState::setBarWidths(float width)
{
    for (engine::Scale9Sprite* bar : {m_bar.getObject(), m_bar2.getObject()}) {
        if (bar == nullptr) {
            continue;
        }
        const float height = bar->getPreferredSize().height;
        bar->setPreferredSize({std::max(width, kBarMinWidth), height});
    }
}

// --- the stage -----------------------------------------------------------------------------------------------------

void MainCityBuildState::onEnter()
{
    RvAnimNode::onEnter();
    bus()->addObserver(this, &MainCityBuildState::checkTimeEvent, "rv_notify_look_into_time");
    bus()->addObserver(this, &MainCityBuildState::slideCollecting, "START_SLIDE_COLLECTING");
    schedule(&MainCityBuildState::tick, kTickInterval);
    // Only resource buildings take touches directly, for collecting by sliding a finger. onExit
    // makes the same test, so the two have to change together or a delegate would stay behind in
    // the dispatcher.
    if (city_build::isResourceType(buildType())) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void MainCityBuildState::onExit()
{
    // Undoes each step of onEnter, so that no notification, tick or touch reaches the overlay once
    // it has left the stage.
    bus()->removeObserver(this, "rv_notify_look_into_time");
    bus()->removeObserver(this, "START_SLIDE_COLLECTING");
    unschedule(&MainCityBuildState::tick);
    if (city_build::isResourceType(buildType())) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    }
    RvAnimNode::onExit();
}

// --- the tick ------------------------------------------------------------------------------------------------------

void MainCityBuildState::tick(float elapsed)
{
    const double fill = FunctionBuildingController::getInstance()->getSpringPercent(m_buildId);
    if (m_isCollect) {
        const std::string_view suffix = bgSuffixOfFill(fill);
        // The pictures are rebuilt only when the fill crosses a step, for instance from 0.39 to
        // 0.4, and not on each tick. Old ones are removed by tag first, so they do not pile up.
        if (suffix != m_bgSuffix) {
            m_bgSuffix = suffix;
            if (buildType() != city_build::kMint && m_getIconNode) {
                m_getIconNode->removeChildByTag(kTagBackground, true);
                m_getIconNode->removeChildByTag(kTagLight, true);
                engine::Sprite* background = RVReloadRes::create_sprite("button_bg_full" + m_bgSuffix);
                background->setScale(kFullBgScale);
                m_getIconNode->addChild(background, -1, kTagBackground);
                // The light goes in front of the resource icon and the background behind it: their
                // z orders are 1 and -1 around the icon's 0.
                if (fill >= 1.0) {
                    m_getIconNode->addChild(RVReloadRes::create_sprite("button_bg_light.png"), 1, kTagLight);
                }
            }
        }
    }
    if (m_queueId == city_build::kNoQueue) {
        // init sets m_fullOnce and it drops here, so reaching the full mark brings up the icon and
        // the collect button at most once for an overlay. Without the flag the icon would be
        // rebuilt on each tick while the building stays full.
        if (city_build::isResourceType(buildType()) && m_fullOnce && fill >= 1.0) {
            m_fullOnce = false;
            if (m_getIconNode) {
                m_getIconNode->removeChildByTag(kTagResIcon, true);
                m_getIconNode->addChild(
                    RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(resourceTypeOf(buildType()))), 0,
                    kTagResIcon);
            }
            if (m_getNode) {
                m_getNode->setVisible(true);
            }
        }
        // Without a queue there is no countdown; the rest of the tick relies on m_queueId naming
        // one.
        return;
    }
    // A negative m_leftTime ends the tick here, while 0 still goes on. The member only opens or
    // shuts this gate; the time shown comes from the queue below.
    if (m_leftTime < 0) {
        return;
    }
    const int now = nowSeconds();
    // These values stand when the queue is no longer in the table: nothing left out of 1, which
    // the code below treats as a finished job.
    int total = 1;
    int left = 0;
    auto& queues = WorldData::shared()->queues;
    if (auto found = queues.find(m_queueId); found != queues.end()) {
        stackInfo& queue = found->second;
        // A queue without a start time starts now. The value is written into the shared table, so
        // later ticks measure from the same moment and the bar can advance.
        if (queue.startTime == 0) {
            queue.startTime = now;
        }
        total = saturatingSub(queue.updateTime, queue.startTime);
        left = std::max(0, saturatingSub(queue.updateTime, now));
        // Keeps the divisor of the ratio below at 1 or more, so a queue whose start and end are
        // equal does not divide by zero.
        if (total < 2) {
            total = 1;
        }
        if (queue.updateTime < 1) {
            left = 0;
            total = 1;
        }
    }
    if (m_timeLabel) {
        m_timeLabel->setString(RV_SECTOA(left));
    }
    // The bar grows as the time runs out: with 600 in total and 150 left the ratio is 0.25 and the
    // bar takes 0.75 of kBarWidth. The limit of 1.0 holds the bar at its start when more time is
    // left than the total.
    const double ratio = std::min(1.0, static_cast<double>(left) / total);
    setBarWidths(static_cast<float>(kBarWidth * (1.0 - ratio)));

    const stackInfo* queue = queueOf(m_queueId);
    // Finishing at no cost is offered only for work on the building itself, once the time left is
    // within the free limit. With a limit of 300, the button comes at 300 seconds left and not at
    // 301.
    if (m_queueType == 0 && left <= WorldData::shared()->getFreeSpeedTime()) {
        auto* guide = InstructController::share();
        const std::string step = guide != nullptr ? guide->getCurrentInstructId() : std::string();
        // During these tutorial steps the button is hidden again on each tick, even if it was
        // already showing.
        if (std::find(kNoFreeSteps.begin(), kNoFreeSteps.end(), step) != kNoFreeSteps.end()) {
            if (m_freeNode) {
                m_freeNode->setVisible(false);
            }
        } else if (m_freeNode && !m_freeNode->isVisible()) {
            // This branch runs only on the change from hidden to shown. The group's visibility
            // thus serves as the mark that the particles are already there; without that test each
            // tick would add three more.
            if (m_bar) {
                m_bar->setVisible(false);
            }
            for (int i : {2, 3}) {
                if (auto* particle =
                        ParticleManager::createParticle(fmt::sprintf("free_button_%d", i), {0, 0}, 0, nullptr)) {
                    particle->setPosition(kFreeParticleAt);
                    if (m_freeTouchNode) {
                        m_freeTouchNode->addChild(particle);
                    }
                }
            }
            if (auto* particle = ParticleManager::createParticle("free_button_1", {0, 0}, 0, nullptr)) {
                particle->setPosition(kFreeParticleAt);
                if (m_freeTouchNode2) {
                    m_freeTouchNode2->addChild(particle);
                }
            }
            m_freeNode->setVisible(true);
            // The free button takes the place of the help button, and kWiggleNone stops the wiggle
            // that button may have had.
            if (m_helpNode) {
                m_helpNode->setVisible(false);
            }
            playCanRecAni(kWiggleNone);
        }
    }
    // Takes the help button away once the queue is gone or can no longer ask, for instance after
    // the request was made by another route.
    if ((queue == nullptr || !queue->canAskHelp) && m_helpNode && m_helpNode->isVisible()) {
        m_helpNode->setVisible(false);
    }
    if (left > 0) {
        return;
    }
    // The time is up: the groups that belong to a running job go, and so do the free button's
    // particles, which were added as children of the two touch nodes.
    for (engine::Node* node : {m_upNode.getObject(), m_freeNode.getObject(), m_helpNode.getObject()}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    for (engine::Node* node : {m_freeTouchNode.getObject(), m_freeTouchNode2.getObject()}) {
        if (node != nullptr) {
            node->removeAllChildren();
        }
    }
    const int type = buildType();
    // Only a trade queue has a result to pick up. Work on the building itself shows no result
    // button; there the alliance building may go back to offering help.
    if (m_queueType != 0) {
        if (m_recNode) {
            m_recNode->setVisible(true);
        }
        playCanRecAni(kWiggleResult);
        if (type == city_build::kSecondCamp || type == city_build::kFarm || type == city_build::kFirstCamp) {
            if (city_link::isCityCurrent()) {
                // The camera is freed before the tutorial is told of the finished queue, so that
                // its next step can move the view.
                city_link::unlockCamera();
            }
            bus()->postNotification("guide_index_change", engine::String::createWithFormat("BU_%d_cd", type));
        }
    } else if (type == city_build::kAlliance && WorldData::shared()->playerInfo.alliance.helpCount > 0) {
        showHelpPicture();
        playCanRecAni(kWiggleHelp);
    }
}

// --- wiggle --------------------------------------------------------------------------------------------------------

void MainCityBuildState::playCanRecAni(int kind)
{
    for (engine::Node* node :
         {m_recNode.getObject(), m_freeNode.getObject(), m_helpNode.getObject(), m_getNode.getObject()}) {
        if (node != nullptr) {
            node->stopAllActions();
        }
    }
    engine::Node* target = kind == kWiggleResult      ? m_recNode.getObject()
                           : kind == kWiggleHelp      ? m_helpNode.getObject()
                           : kind == kWiggleResources ? m_getNode.getObject()
                                                      : nullptr;
    if (target == nullptr) {
        return;
    }
    // The turns add up to zero (15 - 30 + 22 - 14 + 7), so a full round ends at the angle it began
    // with and the group does not creep round. Five steps of 0.1 seconds and a rest of 5 make a
    // round of 5.5 seconds.
    target->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(kWiggleStep, 15), engine::RotateBy::create(kWiggleStep, -30),
                                 engine::RotateBy::create(kWiggleStep, 22), engine::RotateBy::create(kWiggleStep, -14),
                                 engine::RotateBy::create(kWiggleStep, 7), engine::DelayTime::create(kWiggleRest))));
}

// --- buttons -------------------------------------------------------------------------------------------------------

void MainCityBuildState::onClickFreeBtn(engine::Ref* sender, engine::ControlEvent event)
{
    FunctionBuildingController::getInstance()->dealConsumCD(m_buildId, "", 0);
}

// Collects a finished trade queue. The power it brings is added to the player's figures before the
// request goes out, so the display changes at once. The last notification asks for the overlay's
// removal and therefore comes after all that still uses it.
void MainCityBuildState::onClickRecBtn(engine::Ref* sender, engine::ControlEvent event)
{
    const int type = buildType();
    const int queueType = RVUsualMeths::getQueueTypeByBuildingType(type);
    // Stops for buildings without a trade queue (-1) and for type 0, which is work on the building
    // itself and has nothing to collect.
    if (queueType < 1) {
        return;
    }
    auto* queues = QueueNewManager::getInstance();
    // Asks for a queue that is ready to collect and does not use m_queueId, which may name one
    // that is still running.
    const int queueId = queues->getCanRecListQidByType(queueType);
    if (queueId == city_build::kNoQueue) {
        return;
    }
    auto& player = WorldData::shared()->playerInfo;
    // Has to be taken before the gain is added, or the old and the new power would not differ.
    player.previousPower = player.getAllPower();
    double gain = 0;
    if (const stackInfo* queue = queueOf(queueId)) {
        // Drops the last two digits of the key to get the item id: 10702 becomes 107.
        const int itemId = std::atoi(queue->key.c_str()) / 100;
        const auto& kinds =
            type == city_build::kWall ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
        if (auto troop = kinds.find(std::to_string(itemId)); troop != kinds.end()) {
            // The count times the power of one unit: 50 units of power 3 add 150. The product is
            // made in double, so large counts do not overflow an int. The wall's gain goes to the
            // trap power and that of other types to the army power.
            gain = troop->second.trainCount * static_cast<double>(troop->second.power);
            (type == city_build::kWall ? player.trapPower : player.armyPower) += gain;
        }
    }
    // Noted so that a refused collect takes back what was shown in advance.
    player.powerBeforeHarvest = gain;
    player.totalPower += gain;
    bus()->postNotification("msg_collect_soldier_add_power");
    queues->collectListSolider(queueId, m_buildId);
    bus()->postNotification("REFRESH_QUEUE_DATA");
    auto* guide = InstructController::share();
    if (guide != nullptr && guide->getCurrentInstructId() == "3074000" && city_link::isCityCurrent()) {
        city_link::unlockCamera();
        city_link::moveToGuidePoint();
    }
    bus()->postNotification("guide_index_change", engine::String::createWithFormat("BU_%d_troop", type));
    bus()->postNotification("msg_remove_state", engine::Integer::create(m_buildId));
}

// Stops the wiggle as well as hiding the group, so that it does not go on turning unseen. A null
// group is ignored.
void MainCityBuildState::hideGroup(engine::Node* group)
{
    if (group != nullptr) {
        group->stopAllActions();
        group->setVisible(false);
    }
}

void MainCityBuildState::onClickHelpBtn(engine::Ref* sender, engine::ControlEvent event)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    auto* alliance = UnionManager::getInstance();
    auto* world = WorldData::shared();
    // The alliance building can both give and ask for help. With no job of its own, one click
    // helps all the others; with a job, the same click also asks for help with it, provided the
    // player is in a union and the queue may still ask. Other buildings only ask.
    if (buildType() == city_build::kAlliance && world->playerInfo.alliance.helpCount > 0) {
        if (m_queueId == city_build::kNoQueue) {
            hideGroup(m_helpNode);
            alliance->sendHelpALL();
            return;
        }
        const stackInfo* queue = queueOf(m_queueId);
        if (!world->playerInfo.isInUnion() || queue == nullptr || !queue->canAskHelp) {
            return;
        }
        hideGroup(m_helpNode);
        alliance->callForHelp(m_queueId);
        alliance->sendHelpALL();
        return;
    }
    hideGroup(m_helpNode);
    alliance->callForHelp(m_queueId);
}

void MainCityBuildState::onClickGetBtn(engine::Ref* sender, engine::ControlEvent event)
{
    // The group's visibility guards against collecting twice: the button, a touch and a passing
    // slide all end up here, and the first one hides the group.
    if (!m_getNode || !m_getNode->isVisible()) {
        return;
    }
    FunctionBuildingController::getInstance()->startGetFuncBuildingSpring(m_buildId);
    bus()->postNotification("guide_index_change", engine::String::createWithFormat("BU_%d_collect", buildType()));
    hideGroup(m_getNode);
}

// --- cancelling ----------------------------------------------------------------------------------------------------

bool MainCityBuildState::queueRuns() const
{
    // A queue runs only while its end lies after the world clock; one that ends this very second
    // no longer counts as running.
    const stackInfo* queue = queueOf(m_queueId);
    return queue != nullptr && queue->updateTime > nowSeconds();
}

// Starts a chain of two questions: this panel leads to doFirstCancelQueue, whose panel leads to
// doLastCancelQueue, which cancels. Each step asks queueRuns again, because the job can finish
// while a panel is open; the chain then ends in resetCancelBtn.
void MainCityBuildState::onClickCancel(engine::Ref* sender, engine::ControlEvent event)
{
    if (m_queueId == city_build::kNoQueue) {
        // Without a queue the same button serves other ends. The idle main building goes into
        // moving mode, after open popups are closed so that they do not cover the city; any other
        // case shows a panel that leads to resetCancelBtn.
        if (stateWord() != building_state::kIdle || buildType() != city_build::kMain) {
            YesNoPanel::showPanel(langText("220160"),
                                  engine::CallFunc::create(this, &MainCityBuildState::resetCancelBtn), 0);
        } else {
            PopupWindowManager::getInstance()->removeAllPopupView();
            FunctionBuildingController::getInstance()->startMoveBuilding();
        }
        return;
    }
    if (!queueRuns()) {
        resetCancelBtn();
        return;
    }
    // The first text serves the remaining trade queues. Research, healing and work on the building
    // have their own, and the last of these tells building from the other kinds of work.
    std::string key = "135006";
    if (m_queueType == kQueueResearch) {
        key = "135008";
    } else if (m_queueType == kQueueHealing) {
        key = "135009";
    } else if (m_queueType == 0) {
        key = stateWord() == building_state::kBuilding ? "135007" : "135005";
    }
    YesNoPanel::showPanel(langText(key), engine::CallFunc::create(this, &MainCityBuildState::doFirstCancelQueue), 0);
}

void MainCityBuildState::doFirstCancelQueue()
{
    if (queueRuns()) {
        YesNoPanel::showPanel(langText("220170"),
                              engine::CallFunc::create(this, &MainCityBuildState::doLastCancelQueue), 0);
    } else {
        resetCancelBtn();
    }
}

void MainCityBuildState::doLastCancelQueue()
{
    if (queueRuns()) {
        QueueNewManager::getInstance()->startCancelQueList(m_queueId);
    } else {
        resetCancelBtn();
    }
}

void MainCityBuildState::resetCancelBtn()
{
    // The queue has to be read before m_queueId is cleared, because its type chooses the text of
    // the hint. Clearing the id then sends later ticks down the branch without a countdown.
    const stackInfo* queue = queueOf(m_queueId);
    const std::string key = queue ? cancelledQueueTextKey(queue->type) : "220330";
    RVUsualMeths::flyTip("", "", langText(key), kCancelHintTime, 0, false, 0);
    m_queueId = city_build::kNoQueue;
    if (!m_cancelBtn) {
        return;
    }
    // With a count above 1 the button stays in view and is only disabled while the building is at
    // work; otherwise it is hidden. A missing record counts as 1.
    const int count = m_buildRecord != nullptr ? m_buildRecord->num : 1;
    if (count > 1) {
        if (stateWord() != building_state::kIdle) {
            m_cancelBtn->setEnabled(false);
        }
    } else {
        m_cancelBtn->setVisible(false);
    }
}

// --- for the building node -----------------------------------------------------------------------------------------

void MainCityBuildState::doShowRecStateHandle()
{
    // Zero, and not a negative value, so that tick does not stop at its gate and can still carry
    // out the change to the result. Work on the building itself has no result to show.
    m_leftTime = 0;
    if (m_queueType != 0) {
        if (m_upNode) {
            m_upNode->setVisible(false);
        }
        if (m_recNode) {
            m_recNode->setVisible(true);
        }
        playCanRecAni(kWiggleResult);
    }
}

void MainCityBuildState::autoBtnClickRec()
{
    onClickRecBtn(nullptr, engine::ControlEvent{});
}

// Looks at the same four groups as clickStateHandle, so true means that a click passed on to that
// method finds a button to act on. A group added to one has to be added to the other.
bool MainCityBuildState::isOkClick() const
{
    for (engine::Node* node :
         {m_freeNode.getObject(), m_recNode.getObject(), m_helpNode.getObject(), m_getNode.getObject()}) {
        if (node != nullptr && node->isVisible()) {
            return true;
        }
    }
    return false;
}

void MainCityBuildState::clickStateHandle()
{
    // Tries the groups in a fixed order (free, result, help, collect) and acts on the first
    // visible one, so one click on the building never sets off two actions.
    if (m_freeNode && m_freeNode->isVisible()) {
        onClickFreeBtn(nullptr, engine::ControlEvent{});
    } else if (m_recNode && m_recNode->isVisible()) {
        onClickRecBtn(nullptr, engine::ControlEvent{});
    } else if (m_helpNode && m_helpNode->isVisible()) {
        onClickHelpBtn(nullptr, engine::ControlEvent{});
    } else if (m_getNode && m_getNode->isVisible()) {
        onClickGetBtn(nullptr, engine::ControlEvent{});
    }
}

void MainCityBuildState::updateCancelBtnShow(bool show)
{
    // The cancel button stays hidden: the ring's buttons cancel a job, and the overlay's own flow is reached only
    // through `onClickCancel`.
    if (m_cancelBtn) {
        m_cancelBtn->setVisible(false);
    }
}

// The old picture is removed first, because the method can run more than once for the same
// overlay.
void MainCityBuildState::showHelpPicture()
{
    if (m_helpIconNode) {
        m_helpIconNode->removeAllChildren();
        m_helpIconNode->addChild(RVReloadRes::create_sprite("button_bg03_help.png"));
    }
    if (m_helpNode) {
        m_helpNode->setVisible(true);
    }
}

void MainCityBuildState::doCheckUnionHelp()
{
    // A free or result button outranks the help button, so nothing changes while one of them
    // shows.
    if ((m_freeNode && m_freeNode->isVisible()) || (m_recNode && m_recNode->isVisible())) {
        return;
    }
    auto* world = WorldData::shared();
    // A building that is being removed is treated like one without a queue: it cannot ask for help
    // with that work. The alliance building can still offer help to others here, and its progress
    // group shows only while the building is not idle.
    if (m_queueId == city_build::kNoQueue || stateWord() == building_state::kRemoving) {
        if (buildType() == city_build::kAlliance && world->playerInfo.alliance.helpCount > 0) {
            showHelpPicture();
            playCanRecAni(kWiggleHelp);
            if (m_upNode) {
                m_upNode->setVisible(stateWord() != building_state::kIdle);
            }
        }
        return;
    }
    const stackInfo* queue = queueOf(m_queueId);
    // Help can be asked for work on a building and for research, and not for training or healing.
    if (queue != nullptr && (queue->type == 0 || queue->type == kQueueResearch) && world->playerInfo.isInUnion() &&
        queue->canAskHelp) {
        showHelpPicture();
        playCanRecAni(kWiggleHelp);
    }
}

void MainCityBuildState::doBtnHideHandle(int kind)
{
    constexpr int kHelpGroup = 4;
    if (kind == kHelpGroup) {
        hideGroup(m_helpNode);
    }
}

engine::ControlButton* MainCityBuildState::getGuideNode(const std::string& key) const
{
    // A button is answered only while its group shows, so the tutorial does not point at a hidden
    // one. An unknown key gives null as well.
    if (key == "cd" && m_freeNode && m_freeNode->isVisible()) {
        return m_freeBtn;
    }
    if (key == "troop" && m_recNode && m_recNode->isVisible()) {
        return m_recBtn;
    }
    if (key == "collect" && m_getNode && m_getNode->isVisible()) {
        return m_getBtn;
    }
    return nullptr;
}

// Runs when a queue's times may have changed. The notification reaches all overlays on stage, and
// those of other buildings drop out by comparing the id.
void MainCityBuildState::checkTimeEvent(engine::Ref* object)
{
    auto* number = dynamic_cast<engine::Integer*>(object);
    if (number == nullptr || number->getValue() != m_buildId) {
        return;
    }
    auto* queues = QueueNewManager::getInstance();
    m_queueId = m_queueType != 0 ? queues->getMinTimeListQidByType(m_queueType, "")
                                 : queues->getMinTimeListQidByType(0, std::to_string(m_buildId));
    // The times are renewed only if the number at the start of the queue's key is this building's
    // id. For other queues just m_queueId changes, and tick reads their times from the table
    // itself.
    if (const stackInfo* queue = queueOf(m_queueId); queue != nullptr && std::atoi(queue->key.c_str()) == m_buildId) {
        m_totalTime = queue->updateTime - queue->startTime;
        m_leftTime = queue->updateTime - nowSeconds();
    }
}

// --- touches and slide collecting ----------------------------------------------------------------------------------

bool MainCityBuildState::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // Claims the touch only if it lands on a visible collect button with no popup open; otherwise
    // the touch stays free for others. Resources are collected right on the press, and the claim
    // is what brings the later moves here for the slide.
    if (!city_build::isResourceType(buildType()) || PopupWindowManager::getInstance()->getCurrViewCount() != 0 ||
        !m_getBtn || !m_getNode || !m_getNode->isVisible() || !isNodeContainTouch(m_getBtn, touch)) {
        return false;
    }
    m_touchFree = false;
    onClickGetBtn(nullptr, engine::ControlEvent{});
    return true;
}

void MainCityBuildState::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event)
{
    // Passes the finger on to all overlays on stage, each of which checks it against its own
    // button in slideCollecting. So one stroke can collect from several buildings, although only
    // the first holds the touch. A mint starts no slide.
    if (buildType() != city_build::kMint) {
        bus()->postNotification("START_SLIDE_COLLECTING", touch);
    }
}

void MainCityBuildState::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    m_touchFree = true;
}

void MainCityBuildState::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event)
{
    m_touchFree = true;
}

void MainCityBuildState::slideCollecting(engine::Ref* object)
{
    // An object that is not a touch becomes null here and is ignored. Mints are left out of a
    // slide and have to be touched one by one. The first hit hides the group, so further moves
    // over the same button collect nothing more.
    auto* touch = dynamic_cast<engine::Touch*>(object);
    if (touch == nullptr || PopupWindowManager::getInstance()->getCurrViewCount() != 0 || !m_getBtn || !m_getNode ||
        !m_getNode->isVisible() || buildType() == city_build::kMint || !isNodeContainTouch(m_getBtn, touch)) {
        return;
    }
    onClickGetBtn(nullptr, engine::ControlEvent{});
}
