// One talent node of the talent tree.
#include "view/popup/general/GeneralSkillListWindow.h"

#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVMathMeths.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace {

// Draws one talent node and turns taps on it into the upgrade dialog. During init the layout is
// loaded first, which fills the bound members, and the look is then chosen from the talent record:
// locked, available or complete. The changes of look pass through setOutLineState, which hands the
// name and level labels on to setLevelMax. Touch and notification handlers live from onEnter to
// onExit. A tap goes from onTouchBegan through the filters in onTouchEnded to onCellClick, while
// playBallAni separately schedules a burst of balls that fly from the cell across the host node.
constexpr const char* kLayout = "PlayerTalentItem";
constexpr int kTouchPriority = 3;
constexpr int kIconSize = 110;
/// A finger that moves further up or down than this scrolls the tree instead of tapping.
constexpr int kTapSlop = 12;
/// Taps closer together than this open one popup.
constexpr double kClickInterval = 0.2;
const engine::Color3B kGrey{166, 166, 166};

// These values travel as plain int through setOutLineState. A number outside the three hides all
// the outlines and changes nothing else.
enum OutLine { kLocked = 0, kComplete = 1, kAvailable = 2 };

// Accepts null, so a layout that lacks one of the optional pieces does not need a test at each
// call.
void show(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

bool contains(const engine::Node* node, const engine::Touch* touch)
{
    // A node without a parent is not placed in any scene, so it counts as not touched and the hit
    // test is never reached.
    return node && node->getParent() && isNodeContainTouch(node, touch);
}

} // namespace

GeneralSkillWindowCell::GeneralSkillWindowCell() = default;
GeneralSkillWindowCell::~GeneralSkillWindowCell() = default;

// The strings are the names looked up for the layout's nodes, so renaming a node there means
// renaming it here. The rest of the code tests most of these members for null before use.
void GeneralSkillWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_particleNode", m_particleNode);
    bind.member("m_touchLayer", m_touchLayer);
    bind.member("m_lvNode", m_lvNode);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_lvLabelNode", m_lvLabelNode);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_nameLabelMax", m_nameLabelMax);
    bind.member("m_levelBottomLabel", m_levelBottomLabel);
    bind.member("m_skillItemBg", m_skillItemBg);
    bind.member("m_outLineNormalSpr", m_outLineNormalSpr);
    bind.member("m_outLineUnableSpr", m_outLineUnableSpr);
    bind.member("m_outLineMaxSpr", m_outLineMaxSpr);
    bind.member("m_bgDevSpr", m_bgDevSpr);
    bind.member("m_bgWarSpr", m_bgWarSpr);
    bind.member("m_maxLvSpr", m_maxLvSpr);
    bind.member("m_lvBgSpr", m_lvBgSpr);
}

bool GeneralSkillWindowCell::init(NormalSkillDataInfo* skill, NormalDataInfo* commander, engine::Node* host,
                                  bool prerequisite)
{
    if (!RvAnimNode::init() || !skill) {
        return false;
    }
    m_skill = skill;
    m_commander = commander;
    m_host = host;
    m_prerequisite = prerequisite;
    // Must come before the calls below, since they write to members that loading the layout binds.
    // The cell takes the layout root's size.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // One group id selects the war background and every other id the development one. It runs
    // before the outline is chosen, because the locked and complete outlines hide both backgrounds
    // again.
    setCellKind(skill->groupId == "50000");
    show(m_skillItemBg, false);

    m_icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(skill->skillId));
    if (m_picNode) {
        m_picNode->addChild(m_icon);
    }
    RVUsualMeths::setSpriteMaxSize(m_icon, kIconSize, false);
    updateLevel();
    setSkillName(RVUsualMeths::getNameByPropId(skill->skillId));

    // Go by the effect here, not the name: a true isUnLocked() leads to the grey, locked look, and
    // a false one to the available or complete look.
    if (skill->isUnLocked() || prerequisite) {
        // The casts turn the SafeObject members into raw pointers so that the braced list has a
        // single element type.
        for (RVLabel* label : {static_cast<RVLabel*>(m_nameLabel), static_cast<RVLabel*>(m_lvLabel)}) {
            if (label) {
                label->setColor(kGrey);
            }
        }
        RVUsualMeths::makeSpriteGray(m_icon, true, false);
        setOutLineState(kLocked);
    } else {
        setOutLineState(kAvailable);
        // Complete means exactly equal: 5 of 5 gets the complete outline, while 4 of 5 keeps the
        // available one set just above.
        if (skill->level == skill->maxLevel) {
            setOutLineState(kComplete);
            RVUsualMeths::makeSpriteGray(m_icon, false, false);
        }
    }
    if (m_particleNode) {
        m_particleNode->removeAllChildrenWithCleanup(true);
    }
    if (prerequisite) {
        show(m_lvNode, false);
        setOutLineState(kLocked);
        RVUsualMeths::makeSpriteGray(m_icon, true, false);
    }
    return true;
}

void GeneralSkillWindowCell::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The lambdas capture this as a raw pointer, so each name added here needs its removal in
    // onExit; otherwise a later notification would call into a destroyed cell.
    bus->addObserver(
        this, [this](engine::Ref* object) { refresh(object); }, "helpSkillSuccess");
    bus->addObserver(
        this, [this](engine::Ref* object) { refresh(object); }, "helpSkillFAIL");
}

void GeneralSkillWindowCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, "helpSkillSuccess");
    bus->removeObserver(this, "helpSkillFAIL");
    // The base class goes last, mirroring onEnter, where it goes first, so the cell's own
    // registrations are gone before the node leaves the scene.
    RvAnimNode::onExit();
}

void GeneralSkillWindowCell::setCellKind(bool battleTree)
{
    show(m_bgWarSpr, battleTree);
    show(m_bgDevSpr, !battleTree);
}

void GeneralSkillWindowCell::updateLevel()
{
    if (m_lvLabel && m_skill) {
        m_lvLabel->setString(std::string(RV_ITOA(m_skill->level)) + "/" + RV_ITOA(m_skill->maxLevel));
    }
}

std::string GeneralSkillWindowCell::getLevelText() const
{
    return m_lvLabel ? m_lvLabel->getString() : std::string();
}

void GeneralSkillWindowCell::setSkillName(const std::string& name)
{
    if (m_nameLabel) {
        m_nameLabel->setString(name);
    }
    // The second label is written even while hidden, so that the name is already right when
    // setLevelMax swaps the two.
    if (m_nameLabelMax) {
        m_nameLabelMax->setString(name);
    }
}

void GeneralSkillWindowCell::setOutLineState(int state)
{
    // All three outlines are cleared first, so at most one is visible whatever state came before.
    show(m_outLineNormalSpr, false);
    show(m_outLineUnableSpr, false);
    show(m_outLineMaxSpr, false);
    switch (state) {
    case kLocked:
        show(m_outLineUnableSpr, true);
        show(m_bgDevSpr, false);
        show(m_bgWarSpr, false);
        setLevelMax(false);
        // The other states do not show this node again, so leaving the locked state also needs an
        // explicit show, as lightUpCell does.
        show(m_lvNode, false);
        break;
    case kComplete:
        show(m_outLineMaxSpr, true);
        show(m_bgDevSpr, false);
        show(m_bgWarSpr, false);
        setLevelMax(true);
        break;
    case kAvailable:
        show(m_outLineNormalSpr, true);
        setLevelMax(false);
        break;
    default:
        break;
    }
}

// Swaps two sets of pieces: the maximum badge with its own name label, or the level background,
// level label and normal name label.
void GeneralSkillWindowCell::setLevelMax(bool complete)
{
    show(m_maxLvSpr, complete);
    show(m_nameLabelMax, complete);
    show(m_lvBgSpr, !complete);
    show(m_lvLabel, !complete);
    show(m_nameLabel, !complete);
}

void GeneralSkillWindowCell::hideLevel()
{
    show(m_lvNode, false);
}

void GeneralSkillWindowCell::hideName()
{
    show(m_nameNode, false);
}

void GeneralSkillWindowCell::lightUpCell()
{
    setOutLineState(kAvailable);
    RVUsualMeths::makeSpriteGray(m_icon, false, false);
    show(m_lvNode, true);
}

void GeneralSkillWindowCell::setBottomLvLabel(const std::string& level)
{
    show(m_lvLabelNode, true);
    if (m_levelBottomLabel) {
        // The looked-up prefix and the level are joined with nothing between them, so any space
        // has to come from one of the two texts.
        m_levelBottomLabel->setString(RegionalController::shared()->getLangForKey("120016") + level);
    }
}

void GeneralSkillWindowCell::refresh(engine::Ref* object)
{
    const auto* id = dynamic_cast<engine::String*>(object);
    if (id && m_skill && m_lvLabel && m_skill->skillId == id->getCString()) {
        // Only the level text is renewed. The outline stays as it was, even if the new level
        // equals the maximum.
        updateLevel();
    }
}

engine::Node* GeneralSkillWindowCell::getGuideNode() const
{
    return m_outLineNormalSpr && m_outLineNormalSpr->isVisible() ? static_cast<engine::Sprite*>(m_outLineNormalSpr)
                                                                 : nullptr;
}

void GeneralSkillWindowCell::showUnLockEffect(float delay)
{
    scheduleOnce(&GeneralSkillWindowCell::addBoombHandle, delay);
}

void GeneralSkillWindowCell::addBoombHandle(float /*dt*/) {}

bool GeneralSkillWindowCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Looks only at where the finger lands. Whether the touch is a tap or a scroll is decided in
    // onTouchEnded.
    return contains(m_touchLayer, touch);
}

void GeneralSkillWindowCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only vertical travel counts, cut to whole units: 12.9 becomes 12 and is still a tap, 13 is
    // not. Sideways movement does not cancel the tap.
    const int moved = static_cast<int>(touch->getStartLocation().y - touch->getLocation().y);
    if (std::abs(moved) > kTapSlop) {
        return;
    }
    // Takes the third ancestor and requires the finger to be released inside it. The test depends
    // on how deep the cell sits, so putting another node between the cell and that ancestor
    // changes which area is checked. With fewer ancestors the tap is dropped.
    engine::Node* holder = getParent() && getParent()->getParent() ? getParent()->getParent()->getParent() : nullptr;
    if (!contains(holder, touch) || !m_commander) {
        return;
    }
    const auto& generals = WorldData::shared()->generals;
    // Commanders missing from the player's generals can be looked at, but their talents do not
    // open the dialog.
    if (generals.find(m_commander->uuid) == generals.end()) {
        return;
    }
    onCellClick();
}

void GeneralSkillWindowCell::onCellClick()
{
    const int now = WorldData::shared()->getWorldTime();
    // World time is held in whole seconds here, so the difference is an integer: 0 blocks a second
    // tap within the same second and 1 lets it through. As lastClickTime is shared, tapping a
    // different cell in that second is blocked too.
    if (now - lastClickTime < kClickInterval) {
        return;
    }
    // Stored before the popup is created, so a tap whose create returns null still starts the
    // interval.
    lastClickTime = now;
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    if (GeneralSkillUpdateWindow* popup = GeneralSkillUpdateWindow::create(m_skill, m_commander)) {
        PopupWindowManager::getInstance()->addPopupView(popup, false, true, nullptr);
    }
}

void GeneralSkillWindowCell::playBallAni(engine::Ref* /*object*/)
{
    if (!m_skill || m_skill->level <= 0) {
        return;
    }
    // The level is read now, not when the callback runs 0.4 seconds later, so a change in between
    // does not alter the number of balls.
    m_ballCount = m_skill->level;
    scheduleOnce(&GeneralSkillWindowCell::doplayAni, 0.4F);
}

void GeneralSkillWindowCell::doplayAni(float /*dt*/)
{
    // Checked again at run time, because the cell may have lost its parent during the delay, and
    // the start point is worked out through that parent.
    if (!m_host || !getParent()) {
        return;
    }
    constexpr int kBallZ = 1000;
    constexpr int kCarrierZ = 10000;
    WorldData* world = WorldData::shared();
    // The aim is a point 150 above the host's height: a host 1000 high gives y 1150. It is then
    // converted to the host's space, in which the balls move.
    const engine::Vec2 target = m_host->convertToNodeSpace({320, m_host->getContentSize().height + 150});
    // The cell's position is relative to its parent, so it goes to world space through the parent
    // and from there into the host's space. The offset moves the start away from the cell's
    // origin.
    const engine::Vec2 start =
        m_host->convertToNodeSpace(getParent()->convertToWorldSpace(getPosition() + engine::Vec2{90, 110}));
    const float angle = RVMathMeths::get_angle(start, target);
    // An angle under 15 either way gives no turn; beyond that the turn is 90 minus the angle, so
    // 60 gives 30.
    const float rotation = std::abs(angle) < 15 ? 0 : 90 - angle;
    for (int i = 0; i < m_ballCount; ++i) {
        auto* carrier = engine::Node::create();
        carrier->setPosition(start);
        engine::Sprite* ball = RVReloadRes::create_sprite("skill_fly_ball.png");
        carrier->addChild(ball, kBallZ);
        // Shrinking and fading are separate actions on the ball, so they run side by side, both
        // done after 0.8 seconds. The flight and the turn run on the carrier and do not disturb
        // them.
        ball->runAction(engine::Sequence::create(engine::DelayTime::create(0.3F), engine::ScaleTo::create(0.5F, 0.3F)));
        ball->runAction(engine::Sequence::create(engine::DelayTime::create(0.3F), engine::FadeOut::create(0.5F)));
        // A second roll picks the sign: odd makes the value negative, even keeps it. The curve can
        // therefore bulge to either side.
        const auto signed_ = [world](int value) { return world->getsRandList(1, 100) % 2 == 1 ? -value : value; };
        const int r1 = signed_(world->getsRandList(30, 60));
        const int r2 = signed_(world->getsRandList(30, 60));
        // The control points keep the heights of start and target and are shifted only sideways,
        // which bends the path without moving its ends.
        engine::BezierConfig curve{
            target, {start.x + static_cast<float>(r1), start.y}, {target.x + static_cast<float>(r2), target.y}};
        // Each ball takes 0.04 seconds longer than the one before, which strings them out although
        // they start together. Three balls take 0.5, 0.54 and 0.58 seconds. Above ten the base
        // drops to 0.35, so the last of 12 takes 0.79.
        const float duration = (m_ballCount > 10 ? 0.35F : 0.5F) + 0.04F * static_cast<float>(i);
        carrier->runAction(
            engine::Sequence::create(engine::BezierTo::create(duration, curve), engine::DelayTime::create(0.05F)));
        // The turn ends at 70 percent of the flight, for example after 0.35 of 0.5 seconds,
        // leaving the carrier at its final angle for the rest.
        carrier->runAction(engine::RotateTo::create(0.7F * duration, rotation));
        m_host->addChild(carrier, kCarrierZ);
    }
}

void GeneralSkillWindowCell::animationFuncHandle()
{
    if (m_particleNode) {
        m_particleNode->removeAllChildrenWithCleanup(true);
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        // Dropping the callback keeps later animations on the same manager from calling it again.
        animations->clearAnimationCompletedCallback();
    }
}
