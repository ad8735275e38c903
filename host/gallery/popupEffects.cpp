// The popups' small pieces that are not windows: the waiting panel, floating hints, announcement bars and effects.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "view/popup/AwardFlyPic.h"
#include "view/popup/ButtonLightEffect.h"
#include "view/popup/ParticleFireAnimation.h"
#include "view/popup/RGBTest.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/tips/FlyingSystemHint.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace host {
namespace {

/// Takes away the node of that name wherever the entry put it, then the root scene.
std::function<void(Driver&)> closes(std::string name)
{
    // The closure owns its copy of the name, since it runs long after this function has returned.
    return [name = std::move(name)](Driver& driver) {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        SceneNewManager* levels = SceneNewManager::getInstance();
        // The entries attach their nodes to different parents: the waiting panel to the running
        // scene, the system hint bar to the hint layer, the button, fire and filter to the dialog
        // layer. Searching all three lets one close serve them.
        for (engine::Node* holder :
             {static_cast<engine::Node*>(running),
              static_cast<engine::Node*>(levels->getCurrentLayerByLevel(scene_level::kHint)),
              static_cast<engine::Node*>(levels->getCurrentLayerByLevel(scene_level::kDialog))}) {
            // A missing layer yields a null node and ends the loop at once. Otherwise it repeats
            // until the name is no longer found, so duplicates left by a repeated show go too; the
            // removal is what makes the loop end.
            while (engine::Node* node = holder ? holder->getChildByName(name) : nullptr) {
                node->removeFromParent();
            }
        }
        // This comes last because the search above needs the scene and layers that the entry used.
        leaveRootScene(driver);
    };
}

// Half the window size on each axis, so a window of 640 by 960 gives (320, 480).
engine::Vec2 screenCentre()
{
    const engine::Size size = engine::Director::getInstance().getWinSize();
    return {size.width / 2, size.height / 2};
}

RV_GALLERY_ENTRY({
    .name = "popup/WaitingPanel",
    .className = "WaitingPanel",
    .show = opensOnRoot(
        [] {
            WaitingPanel* panel = WaitingPanel::show(engine::Director::getInstance().getRunningScene(), screenCentre(),
                                                     engine::Director::getInstance().getWinSize(),
                                                     WaitingPanel::kDefaultOpacity, WaitingPanel::kDefaultDelay);
            // The entry's shown node and its close both look for this name, so the three strings
            // must change together.
            panel->setName("WaitingPanel");
        },
        "WaitingPanel"),
    .close = closes("WaitingPanel"),
});

RV_GALLERY_ENTRY({
    .name = "tips/CommonFlyingHint",
    .className = "CommonFlyingHint",
    .show = opensOnRoot([] { RVUsualMeths::flyTip("", "", langText("E100000"), 7, 0, false, 0); }, "m_contentText"),
    .close = closes("CommonFlyingHint"),
});

// The second argument carries the title here, where the plain hint passes an empty string; hence
// this entry names the title label as its shown node.
RV_GALLERY_ENTRY({
    .name = "tips/CommonFlyingHintTitled",
    .className = "CommonFlyingHint",
    .show = opensOnRoot([] { RVUsualMeths::flyTip("", langText("240035"), langText("240016"), 7, 0, false, 0); },
                        "m_titleText"),
    .close = closes("CommonFlyingHint"),
});

RV_GALLERY_ENTRY({
    .name = "popup/ButtonLightEffect",
    .className = "ButtonLightEffect",
    .show = opensOnRoot(
        [] {
            // The gold store's offer button, caught in the middle of a sweep.
            const engine::Size button{220, 64};
            engine::Scale9Sprite* face = RVReloadRes::create_scale_9sprite("ui_btn_gold_normal.png");
            // The light below is created with the same size, so that the sweep fits the face.
            face->setPreferredSize(button);
            face->setPosition(screenCentre());
            face->setName("ButtonLightEffect");
            // The offer's caption, under the sweep as the store's button has it.
            constexpr float kCaptionSize = 26;
            RVLabel* caption =
                RVLabel::create(RegionalController::shared()->getLangForKey1("101245", "$4.99"), kCaptionSize);
            caption->setColor(engine::Color3B{74, 38, 8});
            // The position is relative to the face: half of 220 by 64 puts the caption at (110,
            // 32), and the light goes to the same point.
            caption->setPosition(engine::Vec2(button.width / 2, button.height / 2));
            face->addChild(caption);
            ButtonLightEffect* light = ButtonLightEffect::create(button, engine::Color3B{255, 255, 255}, false, 0, 0);
            light->setPosition(engine::Vec2(button.width / 2, button.height / 2));
            // The sweep is set by hand to two fifths of the effect's width, for instance x = 88
            // when the bound is 220 wide.
            light->getSweepSprite()->setPositionX(light->getEffBound().width * 0.4F);
            // Added after the caption, so that the sweep lies over the text.
            face->addChild(light);
            // Only the face joins the layer. Caption and light are its children, so removing the
            // face by name takes them along.
            SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)->addChild(face);
        },
        "ButtonLightEffect"),
    .close = closes("ButtonLightEffect"),
});

RV_GALLERY_ENTRY({
    .name = "popup/ParticleFireAnimation",
    .className = "ParticleFireAnimation",
    .show =
        [](Driver& driver, std::string* why) {
            // The layers used below belong to the root scene, so nothing is built when it can't be
            // shown; the reason is left to showRootScene.
            if (!showRootScene(driver, why)) {
                return false;
            }
            // The particle setup precedes the creation of the effect; keep this order.
            ParticleManager::initParticle(false);
            ParticleFireAnimation* fire = ParticleFireAnimation::create();
            fire->setName("ParticleFireAnimation");
            fire->setPosition(screenCentre());
            SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)->addChild(fire);
            // The flames take a moment to rise.
            constexpr int kWarmFrames = 48;
            // The frames are run here, before show returns, so that the fire is already burning
            // when the entry counts as shown.
            for (int i = 0; i < kWarmFrames; ++i) {
                driver.frame();
            }
            return true;
        },
    .close = closes("ParticleFireAnimation"),
});

RV_GALLERY_ENTRY({
    .name = "tips/FlyingSystemHint",
    .className = "FlyingSystemHint",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            // The server-stop count-down, ten minutes ahead, a second into its first announcement.
            constexpr double kTenMinutes = 600;
            constexpr double kMilliseconds = 1000;
            // World time is in seconds and the bar takes milliseconds: at world time 1000 the
            // target is (1000 + 600) * 1000 = 1600000. The double holds present-day times in
            // milliseconds, which would overflow 32 bits.
            const double target = (WorldData::shared()->getWorldTime() + kTenMinutes) * kMilliseconds;
            FlyingSystemHint* bar = FlyingSystemHint::create(target, true, "", kFlyHintCountdown, "");
            bar->setName("FlyingSystemHint");
            const engine::Vec2 centre = screenCentre();
            // One and a half times the centre is three quarters of the height: 720 in a window 960
            // high.
            bar->setPosition(engine::Vec2(centre.x, centre.y * 1.5F));
            // This bar goes on the hint layer, not the dialog layer, and the shared close searches
            // there as well.
            SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHint)->addChild(bar);
            constexpr int kFramesIntoTheRoll = 110;
            for (int i = 0; i < kFramesIntoTheRoll; ++i) {
                driver.frame();
            }
            return true;
        },
    .close = closes("FlyingSystemHint"),
});

RV_GALLERY_ENTRY({
    .name = "popup/RGBTest",
    .className = "RGBTest",
    .show = opensOnRoot(
        [] {
            // The gold coin through the filter, over the coin as it is drawn.
            RGBTest* panel = RGBTest::create("main_icon_gold.png", "main_icon_gold.png");
            panel->setName("RGBTest");
            SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)->addChild(panel);
        },
        "RGBTest"),
    .close = closes("RGBTest"),
});

RV_GALLERY_ENTRY({
    .name = "popup/AwardFlyPic",
    .className = "AwardFlyPic",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            // Three rewards of a level-up, popped out over the veil and waiting their turn.
            const engine::Vec2 centre = screenCentre();
            constexpr float kCellStep = 120;
            const char* pictures[] = {"main_icon_gold.png", "icon_wood.png", "icon_food.png"};
            // Both values step with the loop: the pictures stand at 120 left of the centre, on it
            // and 120 right of it, with delays of 0.3, 0.4 and 0.5.
            float delay = 0.3F;
            float x = centre.x - kCellStep;
            for (const char* picture : pictures) {
                AwardFlyPic::addFlyAwardAnimation("goods", engine::Vec2(x, centre.y), picture, delay);
                x += kCellStep;
                delay += 0.1F;
            }
            constexpr int kFramesIntoThePulse = 30;
            for (int i = 0; i < kFramesIntoThePulse; ++i) {
                driver.frame();
            }
            return true;
        },
    .close =
        [](Driver& driver) {
            // The icons are made inside a static call and get no name here, so the shared close
            // can't be used. The veil is found by its tag and the icons by their type, both on the
            // HUD layer; a missing layer skips the search.
            engine::Node* hud = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHud);
            if (engine::Node* veil = hud ? hud->getChildByTag(AwardFlyPic::kVeilTag) : nullptr) {
                veil->removeFromParent();
            }
            // The icons are collected first and removed afterwards, because removing a child while
            // walking the layer's child list would change the list under the loop.
            std::vector<engine::Node*> icons;
            if (hud) {
                for (engine::Node* child : hud->getChildren()) {
                    // The type check leaves the HUD's other children in place.
                    if (dynamic_cast<AwardFlyPic*>(child)) {
                        icons.push_back(child);
                    }
                }
            }
            for (engine::Node* icon : icons) {
                icon->removeFromParent();
            }
            leaveRootScene(driver);
        },
});

} // namespace
} // namespace host
