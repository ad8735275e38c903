/*
 * Puts a rotating sprite in the middle of a list and takes it away again. The show and hide
 * functions share the caller's `held` reference, which tells whether a spinner is already up.
 */
#include "view/popup/ListSpinner.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kTurnSeconds = 0.5F;
constexpr float kTurnDegrees = 720;
/// Over every row the list may add.
constexpr int kSpinnerZ = 1000000;

} // namespace

engine::Sprite* addListSpinner(engine::Node* list)
{
    if (!list) {
        return nullptr;
    }
    engine::Sprite* spinner = RVReloadRes::create_sprite("loading.png");
    if (!spinner) {
        return nullptr;
    }
    // Half the content size in the list's own coordinates: 600 by 800 gives (300, 400).
    const engine::Size area = list->getContentSize();
    spinner->setAnchorPoint({0.5F, 0.5F});
    spinner->setPosition({area.width / 2, area.height / 2});
    spinner->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::RotateTo::create(kTurnSeconds, kTurnDegrees))));
    list->addChild(spinner, kSpinnerZ);
    return spinner;
}

void showListSpinner(SafeObject<engine::Sprite>& held, engine::Node* list)
{
    // Repeated calls do not stack spinners. One that has lost its parent is replaced.
    if (held && held->getParent()) {
        return;
    }
    held = addListSpinner(list);
}

void hideListSpinner(SafeObject<engine::Sprite>& held)
{
    if (!held) {
        return;
    }
    // `held` is cleared last because both calls go through it.
    held->stopAllActions();
    held->removeFromParentAndCleanup(true);
    held = nullptr;
}
