/*
 * Shows logos one at a time on a full-window colour layer, then hands over to the loading scene.
 * init makes the welcome-sheet call before the first logo is created, and the destructor makes the
 * matching call with false. Each logo's action sequence ends by calling showNextLogo again, so the
 * chain drives itself without a timer.
 */
#include "scene/splash/SplashScene.h"

#include "controller/scene/SceneNewManager.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 1.5f;

} // namespace

SplashScene::~SplashScene()
{
    RVReloadRes::do_resource_by_Welcome_name(kWelcomeSheet, false);
}

bool SplashScene::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_Welcome_name(kWelcomeSheet, true);
    showLogo();
    return true;
}

void SplashScene::showLogo()
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_background = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, win.width, win.height);
    addChild(m_background, -1);
    // Starts one below the first index because showNextLogo increments before it reads.
    m_index = -1;
    showNextLogo();
}

void SplashScene::showNextLogo()
{
    if (m_currentLogo) {
        m_currentLogo->stopAllActions();
        m_currentLogo->removeFromParent();
        m_currentLogo = nullptr;
    }
    ++m_index;
    // The cast comes before the subtraction, keeping the comparison signed. With three names,
    // indices 0 and 1 are shown and index 2 leaves for loading.
    if (m_index >= int(kLogoNames.size()) - 1) {
        SceneNewManager::getInstance()->gotoLoading(nullptr);
        return;
    }
    m_background->setColor(kColours[size_t(m_index)]);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_currentLogo = RVReloadRes::create_sprite(kLogoNames[size_t(m_index)]);
    m_currentLogo->setPosition(win.width / 2, win.height / 2);
    // Starts transparent so the fade-in has something to raise; one logo takes 0.3 + 1.5 + 0.3 =
    // 2.1 seconds.
    m_currentLogo->setOpacity(0);
    addChild(m_currentLogo);
    m_currentLogo->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kHoldSeconds),
        engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create(this, &SplashScene::showNextLogo)));
}
