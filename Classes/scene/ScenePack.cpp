#include "scene/ScenePack.h"

#include "controller/guide/InstructController.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "view/popup/YesNoPanel.h"

#include "scene/world/GlobalPlatScene.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/mail/MailDialogWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

/// Scenes whose back key, with no window open, leads back to the city.
constexpr int kBackToCityScenes[] = {3, 4, 5, 7, 8, 9};
/// The value the back key hands the panel's Cancel handler.
constexpr int kBackKeyEvent = 32;

bool tutorialStepActive()
{
    return InstructController::share()->isInEmpiral();
}

/// The chat and mail conversation windows lift the scene while their keyboard is open.
bool liftsSceneForKeyboard(BasePopWindow* window)
{
    return dynamic_cast<ChatWindow*>(window) != nullptr || dynamic_cast<MailDialogWindow*>(window) != nullptr;
}

} // namespace

bool ScenePack::init()
{
    if (!Scene::init()) {
        return false;
    }
    for (int level = 0; level < scene_level::kCount; ++level) {
        engine::Node* levelNode = engine::Node::create();
        levelNode->setContentSize(getContentSize());
        addChild(levelNode, 0, level);
    }
    SceneNewManager::getInstance()->setSceneContNode(this);
    return true;
}

void ScenePack::onEnter()
{
    Scene::onEnter();
    if (engine::KeypadDispatcher* keys = engine::Director::getInstance().getKeypadDispatcher()) {
        keys->addDelegate(this);
    }
}

void ScenePack::onExit()
{
    if (engine::KeypadDispatcher* keys = engine::Director::getInstance().getKeypadDispatcher()) {
        keys->removeDelegate(this);
    }
    Scene::onExit();
}

void ScenePack::keyBackClicked()
{
    if (tutorialStepActive()) {
        return;
    }
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    BasePopWindow* top = popups->getCurrentPopupView();
    if (!top) {
        backWithoutWindow(SceneNewManager::getInstance()->getCurrentSceneId());
        return;
    }
    if (auto* panel = dynamic_cast<YesNoPanel*>(top)) {
        panel->keypressedPanelBtnCancel(nullptr, kBackKeyEvent);
        return;
    }
    if (liftsSceneForKeyboard(top)) {
        // The keyboard pushes the whole running scene up; the first press only brings it down again.
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        if (running && running->getPositionY() != 0) {
            running->setPositionY(0);
            return;
        }
        if (engine::Layer* pages = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage)) {
            pages->setPositionY(0);
        }
    }
    if (popups->getCurrViewCount() > 1) {
        popups->removePopupView(top, true, true);
    } else {
        popups->goBackPopupView(nullptr);
    }
}

void ScenePack::backWithoutWindow(int sceneId)
{
    if (sceneId == scene_id::kLoading || sceneId == scene_id::kCity) {
        MainManagerController::getInstance()->showQuitPanel();
        return;
    }
    if (sceneId == scene_id::kWorld) {
        if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
            world->onWindowsClear();
        }
        return;
    }
    for (const int backToCity : kBackToCityScenes) {
        if (sceneId == backToCity) {
            SceneNewManager::getInstance()->gotoSceneById(scene_id::kCity, false, true, -1);
            return;
        }
    }
}
