// The tutorial's staged siege: the field before the beats, and the assault once the gate has broken.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/effects/ParticleManager.h"
#include "scene/battle/FightFieldView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace host {
namespace {

// Builds gallery entries that lay the siege view over the root scene and let it run for a set
// time. field() returns the function that shows an entry and posts a beat once the view stands, if
// it was given one; closeField() takes the view down again. The two share no pointer: the closing
// side finds the view by its node name in the running scene.
constexpr const char* kFieldName = "galleryBattle";
constexpr int kOverEverything = 1000;
constexpr double kSettleSeconds = 1.0;
/// Past the gate's break and its fire, before the battle's end.
constexpr double kAssaultSeconds = 6.0;

std::function<bool(Driver&, std::string*)> field(const char* beat, double settle)
{
    // The lambda keeps the bare pointer, not a copy of the text, so beat must outlive the entry. A
    // null beat leaves the field as it stands.
    return [beat, settle](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        ParticleManager::initParticle(false);
        FightFieldView* view = FightFieldView::create();
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!view || !scene) {
            if (why) {
                *why = "no battle field";
            }
            return false;
        }
        view->setName(kFieldName);
        scene->addChild(view, kOverEverything);
        // The beat is posted only after the view has spent this moment on the scene.
        driver.wait(0.1);
        if (beat) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(beat);
        }
        driver.wait(settle);
        return true;
    };
}

void closeField(Driver& driver)
{
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        // Looped, so that several views under the name all go and none at all does no harm.
        while (engine::Node* view = scene->getChildByName(kFieldName)) {
            view->removeFromParent();
        }
    }
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "battle/FightFieldView",
    .className = "FightFieldView",
    .show = field(nullptr, kSettleSeconds),
    .close = closeField,
});

RV_GALLERY_ENTRY({
    .name = "battle/FightFieldViewAssault",
    .className = "FightFieldView",
    .show = field(FightFieldView::kBeginTwo, kAssaultSeconds),
    .close = closeField,
});

} // namespace
} // namespace host
