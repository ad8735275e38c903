// The world map's notices: the destroyed city with its rebuild button.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "scene/world/CityCrashView.h"

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

/// The view the entry put up, taken away again on close.
engine::RefPtr<CityCrashView> shownView;

RV_GALLERY_ENTRY({
    .name = "world/CityCrashView",
    .className = "CityCrashView",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            shownView = CityCrashView::create();
            engine::Scene* scene = driver.scene();
            if (!scene || !shownView) {
                if (why) {
                    *why = "the view could not be made";
                }
                return false;
            }
            scene->addChild(shownView.get());
            return driver.waitFor("CityCrashView/m_buttonRebuild", 1);
        },
    .close =
        [](Driver& driver) {
            if (shownView) {
                shownView->removeFromParent();
                shownView = nullptr;
            }
            leaveRootScene(driver);
        },
});

} // namespace
} // namespace host
