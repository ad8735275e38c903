// The HUD's status displays: the burning city, the red alarm frame and the watchtower, the resource icons' bounce,
// the activity centre icon, the portrait, the pointer of the direction node, the other-server mark and the widgets
// it makes for other parts of the game.
#include "view/hud/UIMainScence.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/event/ActivityController.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/guiExt/BoxBase.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/popup/advise/AdvisePrompt.h"
#include "view/popup/briefing/BriefingIcon.h"
#include "view/popup/onlineReward/OnlineRewardIcon.h"

#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>

namespace {

// Keeps the HUD's warning displays in step with the game state by polling: updateTime redraws the
// fire and then the watchtower, and the order matters because the tower is placed by whether the
// fire node is visible. The red alarm frame is separate; it is started and stopped by
// showFireEffect and hideFireEffect. The remaining methods each fill one node of the HUD, mostly
// checking that the node exists before touching it. Particle holders are found by tag under their
// own parent, so the fire node and the watchtower node can share this tag.
constexpr int kEffectHolderTag = 99;
constexpr int kFireIconTag = 88;
constexpr int kFireGlowTag = 199;
constexpr const char* kFireIcon = "icon_cityFire.png";
constexpr const char* kAlarmFrame = "ImagePng/jingjieta_dahongkuang.png";
constexpr uint8_t kAlarmOpacity = 200;
constexpr float kAlarmFade = 1;
/// The march kinds that sound the alarm: attack, scout, rally, and the two king's war kinds.
constexpr std::array<int32_t, 5> kAlarmKinds{1, 2, 8, 128, 256};
constexpr float kWatchAboveFire = 130;
const engine::Vec2 kWatchParticlePlace{10, 0};
constexpr float kIconPop = 1.2F;
constexpr float kIconPopTime = 0.1F;
constexpr int kActivityCentreTag = 1002;
constexpr const char* kActivityCentreKey = "260000";
const engine::Vec2 kBriefingPlace{40, 30};
constexpr int kPortraitSide = 77;
const engine::Vec2 kPointerPlace{40, 0};
constexpr float kPointerTurn = 90;

} // namespace

// The fire goes first: refreshWatchTower reads the visibility that refresjCityFire has just set,
// and in the reverse order the tower would stand at the place fitting the previous state.
void UIMainScence::updateTime(float)
{
    refresjCityFire(0);
    refreshWatchTower(0);
}

void UIMainScence::dealCityFireShow(engine::Ref*)
{
    updateTime(0);
}

void UIMainScence::refresjCityFire(float)
{
    if (!m_fireNode) {
        return;
    }
    // The comparison is strict, so a fire whose end time equals the current time is already out.
    const bool burning = WorldData::shared()->worldConfig.fireEndTime > WorldNewManager::getTime();
    engine::Node* effects = m_fireNode->getChildByTag(kEffectHolderTag);
    if (burning && SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
        m_fireNode->setVisible(true);
        // The icon is prepared only while the effect holder exists and is empty; once it has
        // children, a repeated call leaves the display as it is.
        if (!effects || effects->getChildrenCount() > 0) {
            return;
        }
        if (auto* icon = dynamic_cast<engine::Sprite*>(m_fireNode->getChildByTag(kFireIconTag))) {
            icon->setSpriteFrame(RVReloadRes::load_resource(kFireIcon));
        }
        hud::setShown(m_fireNode->getChildByTag(kFireGlowTag), false);
        return;
    }
    m_fireNode->setVisible(false);
    if (effects && effects->getChildrenCount() > 0) {
        effects->removeAllChildren();
    }
}

// Clears the node before testing the kind, so repeated calls never stack frames, and a last march
// of a kind outside kAlarmKinds takes down a frame that is still pulsing, unless the tutorial's
// simulated alarm is on.
void UIMainScence::showFireEffect(engine::Ref*)
{
    if (!m_frameEffNode) {
        return;
    }
    m_frameEffNode->stopAllActions();
    m_frameEffNode->removeAllChildren();
    const int32_t kind = EnemysDataController::getInstance()->lastKind;
    const bool alarm = std::find(kAlarmKinds.begin(), kAlarmKinds.end(), kind) != kAlarmKinds.end();
    if (!alarm && !InstructController::share()->getIsSimRed()) {
        return;
    }
    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite(kAlarmFrame);
    frame->setAnchorPoint({0.5F, 0.5F});
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // The content size is divided by the frame's own scale so that the drawn frame matches the
    // window: with a window 640 wide and a scale of 2 the content is 320 wide and is drawn at 640.
    // A scale of 0 is replaced by 1 to avoid dividing by zero.
    const float scale = frame->getScale() != 0 ? frame->getScale() : 1;
    frame->setContentSize({window.width / scale, window.height / scale});
    m_frameEffNode->addChild(frame);
    // Starts fully transparent, rises to 200 of 255 in one second and falls back in the next. The
    // pulse has no end of its own; it runs until the node's children are removed.
    frame->setOpacity(0);
    frame->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kAlarmFade, kAlarmOpacity), engine::FadeTo::create(kAlarmFade, 0))));
}

// Leaves lastKind untouched, so a later showFireEffect brings the frame back if the kind still
// calls for it.
void UIMainScence::hideFireEffect(engine::Ref*)
{
    if (m_frameEffNode) {
        m_frameEffNode->stopAllActions();
        m_frameEffNode->removeAllChildren();
    }
}

// Chooses one of three states: under attack, troop reward on its way or arrived, or hidden. The
// attack is tested first, so it hides a reward that is waiting at the same time. Outside the city
// and world scenes the tower is hidden whatever the data says.
void UIMainScence::refreshWatchTower(float)
{
    if (!m_watchNode) {
        return;
    }
    const int scene = SceneNewManager::getInstance()->getCurrentSceneId();
    // The tower takes the fire's place when no fire is shown and moves 130 above it otherwise, so
    // that the two do not overlap.
    const auto placeOverFire = [this] {
        const engine::Vec2 fire = hud::positionOf(m_fireNode);
        m_watchNode->setPosition(hud::isShown(m_fireNode) ? fire + engine::Vec2(0, kWatchAboveFire) : fire);
    };
    if (scene != scene_id::kCity && scene != scene_id::kWorld) {
        m_watchNode->setVisible(false);
    } else {
        EnemysDataController* enemies = EnemysDataController::getInstance();
        if (!enemies->enemies.empty()) {
            enemies->checkEnemyInfo();
        }
        const bool simulated = InstructController::share()->getIsSimRed();
        // The list is tested for emptiness again because checkEnemyInfo has run in between;
        // needAlerm is asked only if enemies are still listed. The simulated alarm counts even
        // with an empty list.
        if ((!enemies->enemies.empty() && enemies->needAlerm()) || simulated) {
            m_watchNode->setVisible(true);
            hud::setShown(m_onAttack, true);
            hud::setShown(m_troopReward, false);
            const std::array<std::pair<engine::Node*, const char*>, 3> flames{{
                {icon_cityWarning_fire, "Guide_fire1"},
                {icon_cityWarning_fireup, "Guide_fireup"},
                {icon_cityWarning_huoxingup, "Guide_huoxingup"},
            }};
            // Each holder gets a flame only while it is empty, so the periodic refresh neither
            // stacks particles nor restarts those already burning.
            for (const auto& [holder, name] : flames) {
                if (holder && holder->getChildrenCount() == 0) {
                    if (engine::ParticleSystem* flame = ParticleManager::createParticle(name, {0, 0}, 0, nullptr)) {
                        holder->addChild(flame);
                    }
                }
            }
            placeOverFire();
        } else {
            // The casts give the braced list a single element type, which the range loop needs in
            // order to deduce it.
            for (engine::Node* holder : {static_cast<engine::Node*>(icon_cityWarning_fire),
                                         static_cast<engine::Node*>(icon_cityWarning_fireup),
                                         static_cast<engine::Node*>(icon_cityWarning_huoxingup)}) {
                if (holder) {
                    holder->removeAllChildren();
                }
            }
            const TroopRewardMarchInfo* reward = TroopRewardController::getInstance()->rewardMarch.get();
            // Without a reward march the state is None, which falls through to hiding the tower.
            const TroopRewardState state = reward ? reward->getTroopRewardState() : TroopRewardState::None;
            if (state == TroopRewardState::Marching || state == TroopRewardState::Arrived) {
                m_watchNode->setVisible(true);
                hud::setShown(m_troopReward, true);
                hud::setShown(m_onAttack, false);
                placeOverFire();
            } else {
                m_watchNode->setVisible(false);
            }
        }
    }

    // Done after every branch above, so the beacon follows the final visibility: a hidden tower
    // loses its particles, and a visible one gets a beacon only if it has none yet.
    engine::Node* effects = m_watchNode->getChildByTag(kEffectHolderTag);
    if (!m_watchNode->isVisible()) {
        if (effects) {
            effects->removeAllChildren();
        }
        return;
    }
    if (effects && effects->getChildrenCount() == 0) {
        if (engine::ParticleSystem* beacon = ParticleManager::createParticle("Watchtower", {0, 0}, 0, nullptr)) {
            beacon->setPosition(kWatchParticlePlace);
            effects->addChild(beacon);
        }
    }
}

// The type is an index: 0 wood, 1 food, 2 iron, 3 stone. A type out of that range, or one whose
// icon is null, is ignored. The icon grows to 1.2 in a tenth of a second and returns to a scale of
// exactly 1, not to whatever scale it had before.
void UIMainScence::showIconWithType(int type)
{
    const std::array<engine::Sprite*, 4> icons{m_woodIcon, m_foodIcon, m_ironIcon, m_stoneIcon};
    if (type < 0 || type >= static_cast<int>(icons.size()) || !icons[static_cast<size_t>(type)]) {
        return;
    }
    icons[static_cast<size_t>(type)]->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kIconPopTime, kIconPop), engine::ScaleTo::create(kIconPopTime, 1.0F)));
}

// Replaces the icon on each call by removing the tagged one first.
void UIMainScence::activityCenterBox()
{
    if (m_activityVBox) {
        m_activityVBox->removeChildByTag(kActivityCentreTag);
        if (!m_activityVBox->getChildByTag(kActivityCentreTag)) {
            if (ActivityCenterIcon* icon = ActivityCenterIcon::create()) {
                icon->setTag(kActivityCentreTag);
                icon->setData("MainUIMoneyItem", kActivityCentreKey);
                m_activityVBox->addChild(icon, 0, kActivityCentreTag);
                ActivityController* activities = ActivityController::getInstance();
                // With the activities loaded, the new icon can be brought up to date at once;
                // otherwise they are asked for here.
                if (activities->loaded) {
                    reflushActivityRed(nullptr);
                } else {
                    activities->getActOperation();
                }
            }
        }
    }
    // Stands outside the box check so that a hidden HUD keeps its top float container hidden even
    // when there is no activity box.
    if (!m_isUIShown) {
        hud::setShown(m_worldFloatContainerTop, false);
    }
}

void UIMainScence::dealChangePicture(engine::Ref*)
{
    if (m_pic) {
        m_pic->removeAllChildren();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        // The built-in portrait goes in first, so there is a picture to show while, or in case, a
        // custom one is not available.
        engine::Sprite* portrait = RVReloadRes::create_sprite(player.getRoundIcon());
        m_pic->addChild(portrait);
        RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSide, true);
        // The image loader is made on first use and kept in the member, so later picture changes
        // reuse it.
        if (!m_headImg) {
            m_headImg = RVUserHImgNode::create();
        }
        if (player.isUserCustomsIcon() && m_headImg) {
            std::string address = player.getCustomsIconUrl();
            m_headImg->initPciHImgUrl2(m_pic, address, 1.0F, static_cast<float>(kPortraitSide), true, {0, 0});
        }
    }
    // Runs even when there is no portrait node.
    generalSkillChangeEvent(nullptr);
}

// Empties the node first, so a repeated call replaces the icon instead of adding a second one.
void UIMainScence::initOnlineRewardIcon()
{
    if (!m_timeRewardNode) {
        return;
    }
    m_timeRewardNode->removeAllChildren();
    if (OnlineRewardIcon* icon = OnlineRewardIcon::create()) {
        m_timeRewardNode->addChild(icon);
    }
}

// Both the icon and its node start hidden, so showing the briefing later takes making both
// visible.
void UIMainScence::initBriefingIcon()
{
    if (!m_jianbaoNode) {
        return;
    }
    m_jianbaoNode->removeAllChildren();
    BriefingIcon* icon = BriefingIcon::create();
    if (icon) {
        icon->setPosition(kBriefingPlace);
        m_jianbaoNode->addChild(icon);
        icon->setVisible(false);
    }
    m_jianbaoNode->setVisible(false);
    // Remembers the world-space origin of the coordinate node in m_jianbaoNodePos; without that
    // node the position already held there is used.
    if (m_tileCoordinateNode) {
        m_jianbaoNodePos = m_tileCoordinateNode->convertToWorldSpace({0, 0});
    }
    m_jianbaoNode->setPosition(m_jianbaoNodePos);
}

void UIMainScence::initAdvisePrompt()
{
    if (!m_adviseBubbleNode) {
        return;
    }
    if (AdvisePrompt* bubble = AdvisePrompt::create()) {
        m_adviseBubbleNode->addChild(bubble);
    }
}

void UIMainScence::startShowDirectParticle()
{
    if (!m_directionNode) {
        return;
    }
    // The particle sits 40 to the right of the node's origin and is turned by 90 degrees. As a
    // child of the direction node, it moves and turns with it.
    if (engine::ParticleSystem* pointer = ParticleManager::createParticle("Pointer_fx_1", {0, 0}, 0, nullptr)) {
        pointer->setPosition(kPointerPlace);
        pointer->setRotation(kPointerTurn);
        m_directionNode->addChild(pointer);
    }
}

void UIMainScence::upLoadPlayerRoleInfo()
{
    WorldData* world = WorldData::shared();
    if (!world->isRoleInfoUploaded) {
        world->isRoleInfoUploaded = true;
    }
}

// Reads the state once, so it has to be called again after the player changes server.
void UIMainScence::refreshSerchCropState()
{
    hud::setShown(m_serverNode, !WorldData::shared()->playerInfo.isMySelfServer());
}
