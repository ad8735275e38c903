/*
 * Shows one running march as a row and lets the player act on it. Apart from its widgets the row
 * stores just a queue id; the queue record and its march are looked up afresh on each tick, click
 * and touch, so a march that has ended in between turns up as null. init picks the icon, caption,
 * button art and bar, then runs the tick once to fill in the time. The record's type decides which
 * times are counted and what the button does, and a recall goes through a confirmation before
 * confirmReturn runs.
 */
#include "view/popup/queue/BuildQueueWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueType.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/items/UseCDToolWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>

namespace {

// Matches the count-down, which is worked out in whole units of the world clock.
constexpr float kTickSeconds = 1.0F;
constexpr float kRowWidth = 110;
constexpr float kRowHeight = 59;
constexpr int kWorldSceneId = 11;

// March types, as bits.
constexpr int kAttack = 1;
constexpr int kScout = 2;
constexpr int kGather = 4;
constexpr int kRally = 8;
constexpr int kJoinRally = 16;
constexpr int kMonster = 32;
constexpr int kReinforce = 64;
constexpr int kStation = 128;
constexpr int kOccupy = 256;

constexpr int kTargetCity = 8;
constexpr int kTargetFortress = 11;

// The result points into the manager's own map and is null once the march is gone, so it must not
// be kept past a change to that map. Code that runs later, such as confirmReturn, asks again by
// id.
const MarchInfo* marchOf(const std::string& marchId)
{
    const auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(marchId);
    return found == marches.end() ? nullptr : &found->second;
}

// Returns a copy, and a default record for an unknown id, so callers can read fields without a
// test. Where the difference matters, hasQueue has to be asked first, as the tick does.
stackInfo queueOf(int queueId)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found == queues.end() ? stackInfo() : found->second;
}

bool hasQueue(int queueId)
{
    return WorldData::shared()->queues.count(queueId) > 0;
}

} // namespace

BuildQueueWindow::BuildQueueWindow() = default;
BuildQueueWindow::~BuildQueueWindow() = default;

// The widgets exist once the layout is loaded, so that comes first. Each of them is still tested
// for null before use, which lets a layout leave some out.
bool BuildQueueWindow::init(const std::string& /*name*/, int queueId, int /*queueType*/, bool /*flag*/)
{
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Size(kRowWidth, kRowHeight));
    m_queueId = queueId;
    const stackInfo queue = queueOf(queueId);
    if (m_icon) {
        m_icon->removeAllChildren();
    }
    // This caption is provisional: setInfo below replaces it when the march is known. The second
    // name label keeps the record's key.
    if (m_nameLabel) {
        m_nameLabel->setString(queue.key);
    }
    if (m_nameLabel2) {
        m_nameLabel2->setString(queue.key);
    }
    // The icon's resource is loaded before a sprite is made from it, and the sprite is attached
    // only if both it and its holder exist.
    RVReloadRes::load_resource(getMarchIconByType(queue.uuid));
    if (engine::Sprite* icon = RVReloadRes::create_sprite(getMarchIconByType(queue.uuid)); icon && m_icon) {
        m_icon->addChild(icon);
    }
    setBtnStr();
    setInfo(queue.uuid);

    // The size is read before the bar's frame is swapped and put back afterwards, so the bar keeps
    // its layout size whatever size the new frame brings.
    const engine::Size barSize = m_bar ? m_bar->getContentSize() : engine::Size();
    for (engine::Node* node : {static_cast<engine::Node*>(m_occupyNode), static_cast<engine::Node*>(m_marchNode)}) {
        if (node) {
            node->setVisible(false);
        }
    }
    if (const MarchInfo* march = marchOf(queue.uuid)) {
        const char* bar =
            march->state == march_state::kOutbound ? "world_duilie_liangtiao1.png" : "world_duilie_liangtiao.png";
        // Marches that are moving, out or home, get one button picture, and those in another state
        // get the second.
        const char* button = march->state == march_state::kOutbound || march->state == march_state::kReturning
                                 ? "world_button_xingjun_go.png"
                                 : "world_button_xingjun_back.png";
        if (m_cdBtn) {
            for (const engine::ControlState state :
                 {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
                // A new background is made for each of the three states, so no sprite is shared
                // between them.
                if (engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite(button)) {
                    m_cdBtn->setBackgroundSpriteForState(background, state);
                }
            }
        }
        if (m_bar) {
            if (engine::SpriteFrame* frame = RVReloadRes::load_resource(bar)) {
                m_bar->setSpriteFrame(frame);
            }
            m_bar->setContentSize(barSize);
        }
        if (march->state == march_state::kAtTarget) {
            for (engine::Node* node :
                 {static_cast<engine::Node*>(m_marchNode), static_cast<engine::Node*>(m_occupyNode)}) {
                if (node) {
                    node->setVisible(false);
                }
            }
            // At the target one of two panels shows: the resource one for gathering or waiting
            // queues, the camp one for the rest.
            const bool resource = queue.type == kQueueMarchGathering || queue.type == kQueueMarchWaiting;
            if (m_campNode) {
                m_campNode->setVisible(!resource);
            }
            if (m_resourceNode) {
                m_resourceNode->setVisible(resource);
            }
        }
    }
    // The scheduled tick starts in onEnter and first fires a second later, so this call keeps the
    // row from appearing with unset times.
    onEnterFrame(0);
    return true;
}

void BuildQueueWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_cdBtn", m_cdBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_bar", m_bar);
    bind.member("m_icon", m_icon);
    bind.member("m_bg", m_bg);
    bind.member("m_resourceNode", m_resourceNode);
    bind.member("m_marchNode", m_marchNode);
    bind.member("m_occupyNode", m_occupyNode);
    bind.member("m_campNode", m_campNode);
    bind.member("m_timeLabel2", m_timeLabel2);
    bind.member("m_nameLabel2", m_nameLabel2);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_bar_red", m_bar_red);
    bind.member("m_bar_green", m_bar_green);
    bind.member("m_focus", m_focus);
    bind.handler("onCDClick", this, &BuildQueueWindow::onCDClick);
}

void BuildQueueWindow::onEnter()
{
    engine::TableViewCell::onEnter();
    schedule(&BuildQueueWindow::onEnterFrame, kTickSeconds);
    // Registered while the row is on stage and undone in onExit; the pair must stay balanced, or
    // the dispatcher would go on calling a row that has left.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void BuildQueueWindow::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    unschedule(&BuildQueueWindow::onEnterFrame);
    engine::TableViewCell::onExit();
}

std::string BuildQueueWindow::getMarchIconByType(const std::string& marchId)
{
    const MarchInfo* march = marchOf(marchId);
    if (!march) {
        return "world_duilie_icon_battle.png";
    }
    // Types are compared as whole values, not masked as bits, so a value with two bits set would
    // take the default picture. Attacks and monster hunts take it too.
    switch (march->marchType) {
    case kScout:
        return "world_duilie_icon_zhencha.png";
    case kGather:
    case kStation:
        return "world_duilie_icon_colect.png";
    case kRally:
    case kJoinRally:
        return "world_duilie_icon_jijie.png";
    case kReinforce:
        return "world_duilie_icon_zhiyuan.png";
    case kOccupy:
        return "world_duilie_icon_zhanling.png";
    default:
        return "world_duilie_icon_battle.png";
    }
}

// The caption depends first on the state: marches under way, out or home, get the same two texts
// whatever their type. Only other states look at the type. An unknown march returns early and
// leaves the present caption standing.
void BuildQueueWindow::setInfo(const std::string& marchId)
{
    const MarchInfo* march = marchOf(marchId);
    if (!march) {
        return;
    }
    const int type = march->marchType;
    // Picks the bar's colour by type alone; gathering, reinforcing, stationing and occupying fall
    // to red.
    const bool green = type == kAttack || type == kScout || type == kRally || type == kJoinRally || type == kMonster;
    std::string key;
    if (march->state == march_state::kOutbound) {
        key = "200308";
    } else if (march->state == march_state::kReturning) {
        key = "200309";
    } else {
        switch (type) {
        case kAttack:
            // An attack on a city shows the record's own key as it stands instead of a translated
            // text, hence the early return.
            if (march->targetType == kTargetCity) {
                setProColorAndNameLabel(green, queueOf(m_queueId).key);
                return;
            }
            key = march->targetType == kTargetFortress ? "200178" : "";
            break;
        case kRally:
        case kJoinRally:
            // A rally counts as under way in its caption once it is at the target and the clock
            // has passed its start time; before that it gets the other text.
            key = march->state == march_state::kAtTarget && WorldNewManager::getTime() > march->startTime ? "200178"
                                                                                                          : "230109";
            break;
        case kReinforce:
            key = "200177";
            break;
        case kStation:
            key = "200176";
            break;
        case kOccupy:
            key = "200178";
            break;
        default:
            break;
        }
    }
    // An empty key clears the caption instead of asking for a translation. Gathering and scouting
    // at the target end here, as does an attack on something other than a city or fortress.
    setProColorAndNameLabel(green, key.empty() ? std::string() : langText(key));
}

// The two coloured bars exclude each other, so switching one on hides the other.
void BuildQueueWindow::setProColorAndNameLabel(bool green, const std::string& text)
{
    if (m_bar_green) {
        m_bar_green->setVisible(green);
    }
    if (m_bar_red) {
        m_bar_red->setVisible(!green);
    }
    if (m_nameLabel) {
        m_nameLabel->setString(text);
    }
}

// Works out the whole length and the time left from the pair of times that fits the queue type,
// then scales the bars by the share already elapsed. Start 100, end 160 and now 145 give a length
// of 60 with 15 left, so the bars stand at 0.75.
void BuildQueueWindow::onEnterFrame(float /*elapsed*/)
{
    if (!hasQueue(m_queueId)) {
        return;
    }
    const stackInfo queue = queueOf(m_queueId);
    const auto now = static_cast<int64_t>(WorldNewManager::getTime());
    int64_t total = 0;
    int64_t left = 0;
    // Troops camping at a target have no end time, so their bars stay at 0 and their time labels
    // are left untouched.
    const bool openEnded = queue.type == kQueueMarchAtTarget || queue.type == kQueueMarchStationed;
    if (const MarchInfo* march = marchOf(queue.uuid)) {
        switch (queue.type) {
        case kQueueMarchGathering: {
            const auto end = static_cast<int64_t>(march->getDigEndTime());
            total = end - march->digStartTime;
            left = end - now;
            break;
        }
        case kQueueMarchOther:
            total = static_cast<int64_t>(march->exploreEndTime - march->exploreStartTime);
            left = static_cast<int64_t>(march->exploreEndTime - static_cast<double>(now));
            break;
        case kQueueMarchAtTarget:
        case kQueueMarchStationed:
            break;
        case kQueueMarchLast:
            total = static_cast<int64_t>(march->territoryUpdateTime - march->territoryStartTime);
            left = static_cast<int64_t>(march->territoryUpdateTime - static_cast<double>(now));
            break;
        default:
            // Widened to 64 bits before subtracting, so the difference cannot overflow an int.
            total = int64_t{queue.updateTime} - queue.startTime;
            left = int64_t{queue.updateTime} - now;
            break;
        }
    }
    float fraction = 0;
    std::string countDown;
    if (!openEnded) {
        // The length is raised to at least 1 first, because the division needs a non-zero value
        // and the clamp on the next step needs its upper bound not below 0. With no march both are
        // 0, which ends as a full bar and a count-down of zero.
        total = std::max<int64_t>(total, 1);
        left = std::clamp<int64_t>(left, 0, total);
        countDown = RVUsualMeths::timeLeftToCountDown(static_cast<int>(left), ":");
        fraction =
            std::clamp(static_cast<float>(1.0 - static_cast<double>(left) / static_cast<double>(total)), 0.0F, 1.0F);
    }
    for (engine::Node* bar : {static_cast<engine::Node*>(m_bar), static_cast<engine::Node*>(m_bar_green),
                              static_cast<engine::Node*>(m_bar_red)}) {
        if (bar) {
            bar->setScaleX(fraction);
        }
    }
    if (!openEnded) {
        if (m_timeLabel2) {
            m_timeLabel2->setString(countDown);
        }
        if (m_timeLabel) {
            m_timeLabel->setString(countDown);
        }
    }
}

// The type is read at the moment of the click, so a march that has arrived since the row was built
// gets the action of its new type.
void BuildQueueWindow::onCDClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const stackInfo queue = queueOf(m_queueId);
    switch (queue.type) {
    case kQueueMarch:
        // The text posted here is the same key that getGuideNode answers with this button.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "guide_index_change", engine::String::create("WB_speedup"));
        PopupWindowManager::getInstance()->addPopupInView(UseCDToolWindow::create(queue.uuid, cd_tool::kMarchMode),
                                                          true, false, false);
        break;
    case kQueueMarchWaiting:
        PopupWindowManager::getInstance()->addPopupInView(UnionWarPopupWindow::create(), true, false, false);
        break;
    case kQueueMarchGathering:
    case kQueueMarchOther:
    case kQueueMarchAtTarget:
    case kQueueMarchStationed:
    case kQueueMarchLast:
        // The recall itself waits for the callback, which runs when the player agrees.
        YesNoPanel::showPanel(langText("200284"), engine::CallFunc::create(this, &BuildQueueWindow::confirmReturn), 0,
                              false, nullptr, nullptr, "", "");
        break;
    default:
        break;
    }
}

// Looks the march up again because it may have ended while the question was open; in that case
// nothing is sent.
void BuildQueueWindow::confirmReturn()
{
    const MarchInfo* march = marchOf(queueOf(m_queueId).uuid);
    if (!march) {
        return;
    }
    const auto& marches = WorldNewManager::getInstance()->marches;
    // Warnings of marches heading for the place the troops leave are dropped.
    auto& enemies = EnemysDataController::getInstance()->enemies;
    // A warning goes when a known march carries its uid and shares the target index. With troops
    // leaving index 5012, a warning whose march heads for 5012 is dropped, while one for 5013, or
    // one whose march is not in the map, stays.
    std::erase_if(enemies, [&](const EnemyDataInfo& enemy) {
        return std::any_of(marches.begin(), marches.end(), [&](const auto& entry) {
            return entry.second.uuid == enemy.uid && entry.second.targetIndex == march->targetIndex;
        });
    });
    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::String::create(march->uuid), "marchId");
    GlobalPlatScene::doAfterMarchCancel(info);
}

void BuildQueueWindow::setFocus(bool shown)
{
    if (m_focus) {
        m_focus->setVisible(shown);
    }
}

engine::Node* BuildQueueWindow::getGuideNode(const std::string& key)
{
    return key == "WB_speedup" ? static_cast<engine::Node*>(m_cdBtn) : nullptr;
}

// Claims touches that start on the background and leaves the others to the nodes beneath or beside
// the row.
bool BuildQueueWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return isNodeContainTouch(m_bg, touch);
}

void BuildQueueWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    GlobalPlatScene* world = GlobalPlatScene::instance();
    // The finger must also lift inside the row, so dragging off it cancels the move.
    if (!world || !isNodeContainTouch(m_bg, touch) ||
        SceneNewManager::getInstance()->getCurrentSceneId() != kWorldSceneId) {
        return;
    }
    const stackInfo queue = queueOf(m_queueId);
    const MarchInfo* march = marchOf(queue.uuid);
    if (!march) {
        return;
    }
    std::string marchId = queue.uuid;
    // The target tile is the default destination; a march still moving replaces it below with its
    // present position.
    engine::Vec2 target = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(march->targetIndex));
    if (queue.type == kQueueMarch) {
        engine::Vec2 point = world->getMarchInfoPoint(*march);
        if (march->marchType == kRally) {
            // A rally march follows its team's march when that is a different one, so both the
            // camera and the troop info show that march. If it is not found, the row's own march
            // is used.
            if (const MarchInfo* rally = marchOf(march->team); rally && rally->uuid != march->uuid) {
                point = world->getMarchInfoPoint(*rally);
                marchId = rally->uuid;
            }
        }
        // A point of (-1, -1) stands for no position, so the camera stays where it is and no info
        // opens.
        if (point.x == -1 && point.y == -1) {
            return;
        }
        target = DynamicTilePlat::getNewViewPtByWinPt(point);
        world->onTroopInfoShow(marchId, false);
    } else if (queue.type == kQueueMarchGathering || queue.type == kQueueMarchAtTarget ||
               queue.type == kQueueMarchLast) {
        // Stored before the camera moves, so the index is in place when the map reaches the tile.
        WorldNewManager::getInstance()->pendingMoveIndex = march->targetIndex;
    }
    world->gotoTilePtInPlat(target, WorldData::shared()->playerInfo.serverId, false);
}
