#include "view/popup/opening/OpeningWindow.h"

#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/AnimationManager.h"

namespace {

void holdSheets(bool load)
{
    RVReloadRes::do_resource_by_zpv_common_index(OpeningWindow::kCommonSheet, load);
    RVReloadRes::do_resource_by_zpv_common_name(OpeningWindow::kNamedSheet, load);
}

} // namespace

bool OpeningWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheets(true);
    setCleanupFunction([] { holdSheets(false); });
    loadLayoutFile(kLayout, this, this);
    RegionalController* texts = RegionalController::shared();
    const std::pair<SafeObject<RVLabel>*, const char*> lines[] = {
        {&m_desTF1, "251002"}, {&m_desTF2, "251003"}, {&m_desTF3, "251004"}};
    for (const auto& [label, key] : lines) {
        if (*label) {
            (*label)->setString(texts->getLangForKey(key));
        }
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->setAnimationCompletedCallback(this, &OpeningWindow::OpenEnd);
        animations->runAnimationsForSequenceNamed("Main");
    } else {
        // Without its timeline nothing would ever end the story: end it on the next frame.
        scheduleOnce([this](float) { OpenEnd(); }, "openEnd", 0);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kMusicDelay),
                                       engine::CallFunc::create(this, &OpeningWindow::playBGMusic)));
    return true;
}

void OpeningWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_desTF1", m_desTF1);
    bind.member("m_desTF2", m_desTF2);
    bind.member("m_desTF3", m_desTF3);
}

void OpeningWindow::onEnter()
{
    // Only the plain node's step: the story is not a window of the popup stack.
    engine::Node::onEnter();
}

void OpeningWindow::onExit()
{
    stopAllActions();
    // The timeline holds this window for its callback: taken away before its end, the two would keep each other.
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->clearAnimationCompletedCallback();
    }
    SoundNewManager::sharedSound()->stopAllMusic();
    engine::Node::onExit();
}

void OpeningWindow::OpenEnd()
{
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->clearAnimationCompletedCallback();
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("opening_play_end");
}

void OpeningWindow::playBGMusic()
{
    SoundNewManager::sharedSound()->playBGMusic("bgm_titles", true);
}
