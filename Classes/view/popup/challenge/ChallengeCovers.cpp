/*
 * Implements two full screen layers that play a timeline over the game and block touches
 * meanwhile. Each class keeps one shared instance, created on first request and forgotten again by
 * its destructor. Opening puts the layer on the running scene and starts the timeline; when that
 * ends, the completion callback reports to ChallengeControl, which is then asked to open the
 * battle result.
 */
#include "view/popup/challenge/ChallengeCovers.h"

#include "view/popup/challenge/ChallengeShared.h"

#include "controller/main/SoundNewManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/Action.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Plain pointers that hold no reference; the destructors reset them, so a later getInstance makes
// a new layer instead of returning a dead one.
ChallengeSearch* s_search = nullptr;
ChallengeVs* s_versus = nullptr;

engine::LayerColor* blackCover(const engine::Size& size)
{
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
}

} // namespace

// --- what both share -----------------------------------------------------------------------------------------------

void ChallengeCover::onEnter()
{
    RvAnimNode::onEnter();
    // Registered as a swallowing delegate, and onTouchBegan accepts every touch, so nothing
    // beneath reacts while the layer is on a scene. onExit must remove the delegate again.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void ChallengeCover::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void ChallengeCover::show()
{
    // A layer that already has a parent is not added twice; calling show again merely restarts its
    // timeline.
    if (!getParent()) {
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
            scene->addChild(this, challenge::kCoverZ);
        }
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->runAnimationsForSequenceNamed(kTimeline);
    }
}

// --- the opponent search -------------------------------------------------------------------------------------------

ChallengeSearch::ChallengeSearch()
{
    RVReloadRes::do_resource_by_zpv_common_name("challenge", true);
}

ChallengeSearch::~ChallengeSearch()
{
    RVReloadRes::do_resource_by_zpv_common_name("challenge", false);
    // Another instance being destroyed must not clear the pointer to the shared one.
    if (s_search == this) {
        s_search = nullptr;
    }
}

ChallengeSearch* ChallengeSearch::getInstance()
{
    // When create fails the pointer stays null, so the next call tries again.
    if (!s_search) {
        s_search = create();
    }
    return s_search;
}

ChallengeSearch* ChallengeSearch::existing()
{
    return s_search;
}

void ChallengeSearch::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_chapterNumTxt", m_chapterNumTxt);
    bind.member("m_chapterTxt", m_chapterTxt);
}

bool ChallengeSearch::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    // Added before the layout is loaded, so the black cover lies beneath the layout's nodes.
    addChild(blackCover(screen));
    loadLayoutFile(kLayout, this, this);
    if (m_mainNode) {
        // Shifts the content by half the difference from the design height: a screen 100 units
        // taller moves it up by 50.
        m_mainNode->setPositionY(m_mainNode->getPositionY() + (screen.height - challenge::kDesignHeight) / 2);
    }
    if (m_titleTxt) {
        m_titleTxt->setString(langText("300054"));
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        // Set once at creation, so it is in place before show starts the timeline.
        animations->setAnimationCompletedCallback(this, &ChallengeSearch::onAnimFinish);
    }
    return true;
}

void ChallengeSearch::open(std::string name, std::string subname)
{
    show();
    if (m_chapterNumTxt) {
        m_chapterNumTxt->setString(name);
    }
    if (m_chapterTxt) {
        m_chapterTxt->setString(subname);
    }
}

void ChallengeSearch::onAnimFinish()
{
    // The finished flag is set before the result is requested, as that request depends on the
    // state of the animation. ChallengeVs makes the same two calls but passes false.
    ChallengeControl* control = ChallengeControl::getInstance();
    control->setBattleAnimFinished();
    control->openBattleResultAfterCheckAnimAndData(true);
}

// --- the versus ----------------------------------------------------------------------------------------------------

ChallengeVs::ChallengeVs()
{
    RVReloadRes::do_resource_by_zpv_common_name("challengeVS", true);
    RVReloadRes::do_resource_by_zpv_common_name("worldAni", true);
}

ChallengeVs::~ChallengeVs()
{
    RVReloadRes::do_resource_by_zpv_common_name("challengeVS", false);
    RVReloadRes::do_resource_by_zpv_common_name("worldAni", false);
    if (s_versus == this) {
        s_versus = nullptr;
    }
}

ChallengeVs* ChallengeVs::getInstance()
{
    if (!s_versus) {
        s_versus = create();
    }
    return s_versus;
}

ChallengeVs* ChallengeVs::existing()
{
    return s_versus;
}

void ChallengeVs::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
}

bool ChallengeVs::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    // The order of -1 keeps the cover behind the layout's nodes whatever the order of adding.
    addChild(blackCover(screen), -1);
    loadLayoutFile(kLayout, this, this);
    if (m_mainNode) {
        // Splits the spare height evenly: content 900 high on a screen of 1000 starts at 50, and
        // content 1200 high starts at -100.
        m_mainNode->setPositionY(-0.5F * (m_mainNode->getContentSize().height - screen.height));
    }
    // The sound action is started at creation with its own delay of 0.45, whereas the timeline
    // waits for open.
    if (engine::Action* sound = SoundNewManager::sharedSound()->getDelayCallEffectAction("ui_vs", kSoundDelay, false)) {
        runAction(sound);
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->setAnimationCompletedCallback(this, &ChallengeVs::onAnimFinish);
    }
    return true;
}

void ChallengeVs::onAnimFinish()
{
    ChallengeControl* control = ChallengeControl::getInstance();
    control->setBattleAnimFinished();
    control->openBattleResultAfterCheckAnimAndData(false);
}
