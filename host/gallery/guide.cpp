// The tutorial's overlay and story windows: the dark cover with its lit hole, frame and arrow, a story line, the
// black screen, the plot caption and the prompt of the opening attack.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "view/guide/GuideWindow.h"
#include "view/guide/SimCity.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace host {
namespace {

// Opens the tutorial's windows through a GuideWindow that is put on this level of the root scene.
// shows() prepares the scene, particles and city sheet, adds the overlay, lets the entry act on
// it, then waits until the expected node is there and its motion has settled. closeAll takes the
// overlays away and releases the sheet, so an entry must use both.
constexpr int kGuideLevel = 8;
// Set on each overlay so that closeAll can find it again on the level.
constexpr const char* kOverlayName = "galleryGuide";
/// Long enough for the panels to slide in and the black screen's text to rise.
constexpr double kSettleSeconds = 1.2;
// A longer wait, used by the battle caption in place of the default settling time.
constexpr double kCaptionSeconds = 2.0;
/// The city's own sheet, which holds the tutorial's pointing arrow: the tutorial runs over the city, which holds it.
constexpr const char* kCitySheet = "ground";

/// An overlay of its own on the guide level, as the tutorial puts up.
GuideWindow* overlay()
{
    // Checked before the overlay is created, so that a missing level leaves nothing behind; the
    // caller gets null.
    engine::Layer* level = SceneNewManager::getInstance()->getCurrentLayerByLevel(kGuideLevel);
    if (!level) {
        return nullptr;
    }
    GuideWindow* guide = GuideWindow::create();
    guide->setName(kOverlayName);
    level->addChild(guide);
    // The level holds the overlay from here on. The pointer is good until closeAll removes it.
    return guide;
}

std::function<bool(Driver&, std::string*)> shows(std::function<void(GuideWindow&)> open, std::string shown,
                                                 double settle = kSettleSeconds)
{
    return [open = std::move(open), shown = std::move(shown), settle](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        ParticleManager::initParticle(false);
        // Taken before the overlay exists, because the arrow is drawn from this sheet; closeAll
        // gives it back.
        RVReloadRes::do_resource_by_imperial_name(kCitySheet, true);
        GuideWindow* guide = overlay();
        if (!guide) {
            // The reason is optional: a caller may pass null, and the result is false all the
            // same.
            if (why) {
                *why = "no guide level";
            }
            return false;
        }
        open(*guide);
        // Finding the node is what counts as success; the settling time is waited only after that.
        if (!driver.waitFor(shown, 1)) {
            if (why) {
                *why = shown + " is not shown";
            }
            return false;
        }
        driver.wait(settle);
        return true;
    };
}

void closeAll(Driver& driver)
{
    if (engine::Layer* level = SceneNewManager::getInstance()->getCurrentLayerByLevel(kGuideLevel)) {
        // Removes overlays until none with the name is left, since more than one may have been
        // added. Each turn takes away the one it found, so the loop ends.
        while (engine::Node* guide = level->getChildByName(kOverlayName)) {
            guide->removeFromParent();
        }
    }
    // Released after the overlays are gone, as their arrow comes from this sheet.
    RVReloadRes::do_resource_by_imperial_name(kCitySheet, false);
    leaveRootScene(driver);
}

engine::Rect holeInTheMiddle()
{
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    constexpr float kWidth = 220;
    constexpr float kHeight = 90;
    // Centred across and starting at two fifths of the height: on a screen of 640 by 960 the
    // corner is at 210, 384.
    return {screen.width / 2 - kWidth / 2, screen.height * 0.4F, kWidth, kHeight};
}

RV_GALLERY_ENTRY({
    .name = "guide/GuideWindow",
    .className = "GuideWindow",
    .show = shows(
        [](GuideWindow& guide) {
            engine::Rect hole = holeInTheMiddle();
            // Cover and arrow get the same rectangle, so that the frame lies around the lit hole.
            // Its size goes to the arrow as whole numbers, 220 and 90.
            guide.minusCover(hole, 2);
            guide.setsArrow(hole.origin, static_cast<int>(hole.size.width), static_cast<int>(hole.size.height), 2,
                            false);
        },
        "GuideAnimCursor"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "guide/NewStoryWindow",
    .className = "NewStoryWindow",
    .show = shows([](GuideWindow& guide) { guide.doStory("3080002", true, "plot_continue"); },
                  "NewStoryWindow/m_contentText"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "guide/NewStoryWindowCaptain",
    .className = "NewStoryWindow",
    .show = shows([](GuideWindow& guide) { guide.doStory("3080001", true, "plot_continue"); },
                  "NewStoryWindow/m_contentText"),
    .close = closeAll,
});

// Opened by the same doStory as the story lines; the different last argument goes with a different
// window, which the entry waits for.
RV_GALLERY_ENTRY({
    .name = "guide/BlackStoryWindow",
    .className = "BlackStoryWindow",
    .show = shows([](GuideWindow& guide) { guide.doStory("251009", true, "plot_continue_black"); }, "BlackStoryWindow"),
    .close = closeAll,
});

// Captions go through doStory1, which takes no continue argument.
RV_GALLERY_ENTRY({
    .name = "guide/GuideStoryWindow",
    .className = "GuideStoryWindow",
    .show = shows([](GuideWindow& guide) { guide.doStory1("3081004", true); }, "GuideStoryWindow/m_contentText"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "guide/GuideStoryWindowBattle",
    .className = "GuideStoryWindow",
    .show = shows([](GuideWindow& guide) { guide.doStory1("3070710", true); }, "GuideStoryWindow/m_contentText",
                  kCaptionSeconds),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "guide/SimCityAttack",
    .className = "SimCityAttack",
    .show = shows(
        [](GuideWindow&) {
            // The prompt is a popup and not part of the overlay, so the callback leaves its
            // argument unused. Without a prompt nothing is added, and the wait for its button
            // decides the result.
            if (SimCityAttack* prompt = SimCityAttack::create()) {
                PopupWindowManager::getInstance()->addPopupView(prompt, false, true, nullptr);
            }
        },
        "SimCityAttack/m_startAttack"),
    .close = closeAll,
});

} // namespace
} // namespace host
