/*
 * Builds the challenge's defeat window, the advice block placed inside it, and the window for a
 * finished line. In each init the base is set up first, then the layout is loaded, which fills the
 * members named in bindLayout, and only then are texts and nodes touched. The defeat window takes
 * one copy of the challenge state and feeds it to the shared outcome code and the report panels.
 * The player leaves it by closing, by retrying the current stage, or through an advice button that
 * clears all popups and moves the city view. The finished-line window starts its particles a step
 * later and closes on a touch.
 */
#include "view/popup/challenge/ChallengeLoseWindow.h"

#include "view/popup/challenge/ChallengeAttackWindowV2.h"
#include "view/popup/challenge/ChallengeBattleReport.h"
#include "view/popup/challenge/ChallengeShared.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"

namespace {

// Skips a null label, so a layout that lacks one loses that text and nothing else.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

// --- the advice ----------------------------------------------------------------------------------------------------

void ChallengeLoseHelp::bindLayout(LayoutBindings& bind)
{
    // The strings are the names used in the layout, so renaming one here means renaming it there
    // too.
    bind.member("m_nameTxt01", m_nameTxt01);
    bind.member("m_desTxt01", m_desTxt01);
    bind.member("m_goto01", m_goto01);
    bind.member("m_nameTxt02", m_nameTxt02);
    bind.member("m_desTxt02", m_desTxt02);
    bind.member("m_goto02", m_goto02);
    // The third piece of advice is text only: no button member and no click handler go with it.
    bind.member("m_nameTxt03", m_nameTxt03);
    bind.member("m_desTxt03", m_desTxt03);
    bind.handler("onGo01Click", this, &ChallengeLoseHelp::onGo01Click);
    bind.handler("onGo02Click", this, &ChallengeLoseHelp::onGo02Click);
}

bool ChallengeLoseHelp::init()
{
    // The order matters: the layout is loaded only into an initialised node, and either failure
    // returns before any bound member is used.
    if (!engine::Node::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setText(m_nameTxt01, langText("306058"));
    setText(m_desTxt01, langText("306059"));
    setText(m_nameTxt02, langText("306060"));
    setText(m_desTxt02, langText("306061"));
    setText(m_nameTxt03, langText("306062"));
    setText(m_desTxt03, langText("306063"));
    RVUsualMeths::setButtonLabelStr(m_goto01, langText("150002"));
    RVUsualMeths::setButtonLabelStr(m_goto02, langText("150002"));
    return true;
}

// Removing all popups also takes away the window this block sits in. After that call the method
// therefore uses only its own argument and the singletons, no members, and any code added below
// should do the same.
void ChallengeLoseHelp::goToBuilding(int type)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    // The cast gives null when the bottom layer is absent or is not the city. The popups are then
    // closed, but no view moves.
    if (auto* city = dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0))) {
        city->moveToBuildHandle(type, true, false, false);
    }
}

void ChallengeLoseHelp::onGo01Click()
{
    goToBuilding(kForge);
}

void ChallengeLoseHelp::onGo02Click()
{
    goToBuilding(kLevyHall);
}

// --- the defeat ----------------------------------------------------------------------------------------------------

void ChallengeLoseWindow::bindLayout(LayoutBindings& bind)
{
    // Binds the shared members, such as the title, the scroll area and the report nodes, which
    // init uses but this method does not name. Without this call they would stay unset.
    ChallengeOutcomeWindow::bindLayout(bind);
    bind.member("m_retryButton", m_retryButton);
    bind.handler("onClose", this, &ChallengeLoseWindow::onClose);
    bind.handler("onRetry", this, &ChallengeLoseWindow::onRetry);
}

bool ChallengeLoseWindow::init()
{
    if (!BasePopWindow::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    setText(m_titleTxt, langText("300040"));
    // Opacity 0 leaves the button's visible flag as it was, unlike the report node below, which is
    // switched off with setVisible(false).
    if (m_reportButton) {
        m_reportButton->setOpacity(0);
    }
    // A local copy, so the outcome and the report panels are filled from the same values.
    const DseExperiment data = challenge::state();
    fillOutcome(data);
    if (m_scrollArea) {
        if (ChallengeLoseHelp* help = ChallengeLoseHelp::create()) {
            // Puts the block's origin at the area's top edge: an area 400 high gives y = 400. The
            // block's content has to hang below its origin to lie inside the area.
            help->setPosition(0, m_scrollArea->getContentSize().height);
            m_scrollArea->addChild(help);
        }
    }
    // Hidden at the start, yet its title, back label and panels are still filled below, so showing
    // it later needs no further data.
    if (m_reportNode) {
        m_reportNode->setVisible(false);
    }
    setText(m_reportTitleLabel, langText("306071"));
    setText(m_backLabel, langText("200309"));
    ChallengeBattleReportDetail::placePanels(data, m_infoList);
    RVUsualMeths::setButtonLabelStr(m_closeButton, langText("230421"));
    RVUsualMeths::setButtonLabelStr(m_retryButton, langText("306078"));
    return true;
}

void ChallengeLoseWindow::onClose()
{
    dealRemoveSelf();
}

void ChallengeLoseWindow::onRetry()
{
    // Read from the state at the moment of the click, not kept from init.
    const int stage = challenge::state().smallstage();
    PopupWindowManager::getInstance()->addPopupView(ChallengeAttackWindowV2::create(stage), false, true, nullptr);
    // Comes last because the window may be gone afterwards. The attack window is already queued by
    // then.
    dealRemoveSelf();
}

// --- the finished line ---------------------------------------------------------------------------------------------

void challenge::attachParticle(engine::Node* owner, engine::Node* holder, const std::string& name,
                               const std::function<void(engine::Ref*)>& play)
{
    SelfParticle* particle = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr);
    // A missing effect or holder ends the call quietly, and play is then never called.
    if (!particle || !holder) {
        return;
    }
    // Stopped and hidden until play runs, so nothing is drawn before the deferred start.
    particle->stopSystem();
    particle->setVisible(false);
    particle->setAutoRemoveOnFinish(true);
    holder->addChild(particle);
    // The callback stores a copy of this reference, which keeps the particle alive until play runs
    // even if the holder has dropped it by then.
    engine::RefPtr<SelfParticle> held(particle);
    // A zero delay still hands the start to the action system instead of running it inside this
    // call. The action belongs to owner, so whatever play captures must live at least as long as
    // owner does.
    owner->runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                              engine::CallFunc::create([held, play] { play(held.get()); })));
}

ChallengeStageCompleteWindow::~ChallengeStageCompleteWindow() = default;

void ChallengeStageCompleteWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_extraTxt", m_extraTxt);
    bind.member("m_desTxt", m_desTxt);
    // The four p_ nodes are holders for the particles attached in init. One that is not bound
    // costs only its own effect.
    bind.member("p_bgShineLight", p_bgShineLight);
    bind.member("p_bg", p_bg);
    bind.member("p_huangGuan", p_huangGuan);
    bind.member("p_qiZi", p_qiZi);
    bind.member("m_rankIcon", m_rankIcon);
}

bool ChallengeStageCompleteWindow::init(const std::string& name, const std::string& medal)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_mainNode) {
        // Shifts relative to the layout's position: y = 100 with an extra height of 60 becomes
        // 160. Running it twice would shift twice.
        m_mainNode->setPositionY(m_mainNode->getPositionY() + getWindowExtHeight());
    }
    // A medal that names no loaded frame leaves the layout's own badge.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(medal);
        frame && m_rankIcon) {
        m_rankIcon->setDisplayFrame(frame);
    }
    // Captures the raw window pointer, which is why the window itself is passed as owner in the
    // calls below.
    const auto play = [this](engine::Ref* particle) { playParticle(particle); };
    challenge::attachParticle(this, p_bgShineLight, "BgShineLight_Common", play);
    challenge::attachParticle(this, p_bg, "challenge_BgLizi", play);
    challenge::attachParticle(this, p_huangGuan, "challenge_HuangGuanLizi", play);
    challenge::attachParticle(this, p_qiZi, "challenge_QiZiLizi", play);
    setText(m_titleTxt, langText("300034"));
    setText(m_desTxt, langText("300035"));
    setText(m_extraTxt, name);
    // Lets onTouchBegan receive the touch that closes the window. The layout binds no close
    // handler, so this is the way out that the class provides.
    claimTouches(kTouchPriority);
    return true;
}

void ChallengeStageCompleteWindow::playParticle(engine::Ref* particle)
{
    // The cast filters out null and anything that is not a particle system. The reset restarts
    // emission, which attachParticle had stopped, before the node is shown.
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(particle)) {
        system->resetSystem();
        system->setVisible(true);
    }
}

void ChallengeStageCompleteWindow::onEnter()
{
    BasePopWindow::onEnter();
}

void ChallengeStageCompleteWindow::onExit()
{
    BasePopWindow::onExit();
}

bool ChallengeStageCompleteWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Closes wherever the touch lands, since the position is ignored. Nothing may use the window's
    // members after this call; returning true claims the touch.
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    return true;
}
