/*
 * Runs a scene change as a chain of callbacks. createTransition hangs the passage on the running
 * scene, and start plays the closing sequence, whose end calls onPassageMiddleFinish to build the
 * new scene. The finish notice, or forcePassageFinish when nothing was built, leads to
 * handleFinishMsg, which opens the curtain through playPassageOver and ends in doOverFinsh, where
 * the passage removes itself. Without animation the same steps run with no sequences or opening
 * delay between them. Nothing here calls start, so whoever creates the passage must.
 */
#include "view/transition/ScenePassage.h"
#include "view/hud/UIMainScence.h"

#include "controller/main/SoundNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr std::string_view kFinishNotice = "rvmsgSceneChangeFinish";
constexpr float kDesignHeight = 852;
// Taken off the old scene's scale, not multiplied: a scene at 1.0 shrinks to 0.8.
constexpr float kShrink = 0.2f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kOpenDelay = 0.1f;
constexpr float kGrowFrom = 0.7f;
constexpr float kGrowSeconds = 0.25f;

engine::Layer* currentScene()
{
    return SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene);
}

auto* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

ScenePassage* ScenePassage::createTransition(int sceneId, bool keep, bool cleanup, bool animated, int arg)
{
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running || running->getChildByTag(kTag)) {
        return nullptr;
    }
    ScenePassage* passage = create(sceneId, keep, cleanup, animated, arg);
    if (passage) {
        running->addChild(passage, kZOrder, kTag);
    }
    return passage;
}

bool ScenePassage::init(int sceneId, bool keep, bool cleanup, bool animated, int arg)
{
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Pairs with the call above: the same sheet index goes in with true now and with false at
    // cleanup.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        root->setPosition(0, 0);
    }
    // The height beyond the design, by which the pieces below are stretched or moved: a window
    // 1136 high gives 1136 - 852 = 284, and one shorter than 852 gives a negative amount that
    // shrinks or lowers them.
    const float extra = engine::Director::getInstance().getWinSize().height - kDesignHeight;
    for (engine::Sprite* tag : {m_tag2.getObject(), m_tag3.getObject()}) {
        if (tag) {
            tag->setPositionY(engine::Director::getInstance().getWinSize().height / 2);
        }
    }
    for (engine::Scale9Sprite* centre : {m_centerBg1.getObject(), m_centerBg2.getObject()}) {
        if (centre) {
            const engine::Size size = centre->getContentSize();
            centre->setPreferredSize({size.width, size.height + extra});
        }
    }
    for (engine::Sprite* top : {m_topBg1.getObject(), m_topBg2.getObject()}) {
        if (top) {
            top->setPositionY(top->getPositionY() + extra);
        }
    }
    if (m_e0) {
        m_e0->setScaleY(m_e0->getScaleX() + extra / kDesignHeight);
    }
    // Scale needs a ratio, not a length: 284 / 852 adds about 0.33.
    if (m_e1) {
        m_e1->setScaleY(m_e1->getScaleY() + extra / kDesignHeight);
    }
    for (engine::Node* backdrop : {m_blackBg.getObject(), m_whiteBg.getObject()}) {
        if (backdrop) {
            const engine::Size size = backdrop->getContentSize();
            backdrop->setContentSize({size.width, size.height + extra});
        }
    }
    m_sceneId = sceneId;
    m_keep = keep;
    m_cleanup = cleanup;
    m_animated = animated;
    m_arg = arg;
    // handleFinishMsg makes the opposite call under the same two conditions.
    if (UIMainScence* hud = UIMainScence::getInstance(); hud && WorldData::shared()->isMainUiCreated) {
        hud->dealMoveUi(false);
    }
    return true;
}

void ScenePassage::bindLayout(LayoutBindings& bind)
{
    bind.member("m_node1", m_node1);
    bind.member("m_node2", m_node2);
    bind.member("m_centerBg1", m_centerBg1);
    bind.member("m_centerBg2", m_centerBg2);
    bind.member("m_topBg1", m_topBg1);
    bind.member("m_topBg2", m_topBg2);
    bind.member("m_tag2", m_tag2);
    bind.member("m_tag3", m_tag3);
    bind.member("m_e0", m_e0);
    bind.member("m_e1", m_e1);
    bind.member("m_blackBg", m_blackBg);
    bind.member("m_whiteBg", m_whiteBg);
}

void ScenePassage::onEnter()
{
    RvAnimNode::onEnter();
    bus()->addObserver(this, &ScenePassage::handleFinishMsg, kFinishNotice);
}

void ScenePassage::onExit()
{
    bus()->removeObserver(this, kFinishNotice);
    RvAnimNode::onExit();
}

void ScenePassage::start()
{
    runAction(SoundNewManager::sharedSound()->getDelayCallEffectAction("ui_gate", 0, false));
    // With no sequence to play, no completion callback would come, so the switch is made at once.
    if (!m_animated || !getAnimManager()) {
        onPassageMiddleFinish();
        return;
    }
    if (engine::Layer* old = currentScene()) {
        old->runAction(engine::ScaleTo::create(kShrinkSeconds, old->getScale() - kShrink));
    }
    getAnimManager()->setAnimationCompletedCallback(this, &ScenePassage::onPassageMiddleFinish);
    getAnimManager()->runAnimationsForSequenceNamed("FadeIn");
}

void ScenePassage::onPassageMiddleFinish()
{
    // The passage must outlive the switch even when the new scene reports in at once and it leaves its parent.
    engine::RefPtr<ScenePassage> self(this);
    SceneNewManager* scenes = SceneNewManager::getInstance();
    scenes->clearLastScene(m_sceneId);
    if (!scenes->doInitScene(m_sceneId, m_keep, m_cleanup, true, m_arg)) {
        // No scene was built, so none will report in: open the curtain rather than leave it closed for good.
        forcePassageFinish();
    }
}

void ScenePassage::handleFinishMsg(engine::Ref* object)
{
    // The notice and forcePassageFinish can both lead here; only the first may move the HUD and
    // start the opening.
    if (m_finishing) {
        return;
    }
    m_finishing = true;
    bus()->removeObserver(this, kFinishNotice);
    if (UIMainScence* hud = UIMainScence::getInstance(); hud && WorldData::shared()->isMainUiCreated) {
        hud->dealMoveUi(true);
    }
    if (m_animated && getAnimManager()) {
        scheduleOnce(&ScenePassage::playPassageOver, kOpenDelay);
    } else {
        doOverFinsh();
    }
}

void ScenePassage::playPassageOver(float dt)
{
    // Looked up afresh, because the switch may have replaced the layer that start shrank. It jumps
    // to 0.7 and grows to 1.0 in 0.25 seconds.
    if (engine::Layer* scene = currentScene()) {
        scene->setScale(kGrowFrom);
        scene->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
    }
    // handleFinishMsg schedules this method only when there is an animation manager, so it is used
    // unchecked; a new caller must test for it first.
    getAnimManager()->setAnimationCompletedCallback(this, &ScenePassage::doOverFinsh);
    getAnimManager()->runAnimationsForSequenceNamed("FadeOut");
}

void ScenePassage::doOverFinsh()
{
    // This is also reached without animation, when there may be no manager.
    if (getAnimManager()) {
        getAnimManager()->clearAnimationCompletedCallback();
    }
    // Must stay last: removal can free the passage, so no member may be touched after it.
    removeFromParentAndCleanup(true);
}
