// The HUD's smaller pieces, laid out side by side on the root scene: the power and experience flashes, the quest
// name strip, the advisor's bubble, the event boxes and icons, and the speech-bubble tips of the city.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVLangText.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/event/MovementController.h"
#include "controller/quest/AdviseController.h"
#include "controller/quest/OnlineRewardController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/hud/PowerValueBar.h"
#include "view/hud/RollingText.h"
#include "view/popup/advise/AdvisePrompt.h"
#include "view/popup/alliance/UnionIntroTip.h"
#include "view/popup/briefing/BriefingIcon.h"
#include "view/popup/movement/MovementFinalWishBox.h"
#include "view/popup/onlineReward/OnlineRewardIcon.h"
#include "view/popup/repay/RepayIcon.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace host {
namespace {

// Puts a set of small HUD widgets on one coloured backdrop and registers them as a single gallery
// entry. The controllers and the shared WorldData are filled first, then the widgets are created
// and placed, and then a fixed number of frames runs so that their animations are under way when
// the show ends. The backdrop hangs on the dialog level, so the root scene has to be up before it
// is made. Closing finds the backdrop again by this name.
constexpr const char* kStageName = "HudExtrasStage";

// The backdrop has the size of the window, so positions worked out from getWinSize() can be used
// for its children as they are.
engine::Node* stage()
{
    const engine::Size size = engine::Director::getInstance().getWinSize();
    engine::LayerColor* backdrop =
        engine::LayerColor::create(engine::Color4B{46, 58, 40, 255}, size.width, size.height);
    backdrop->setName(kStageName);
    SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)->addChild(backdrop);
    return backdrop;
}

// A null node is skipped, so a piece whose create() fails leaves a gap and the rest of the stage
// still shows. Callers that go on using a piece after placing it have to check the pointer
// themselves.
void place(engine::Node* stage, engine::Node* node, float x, float y, const char* name)
{
    if (!node) {
        return;
    }
    node->setName(name);
    node->setPosition(x, y);
    stage->addChild(node);
}

void closeStage(Driver& driver)
{
    engine::Node* holder = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog);
    // The loop takes away each child with this name, so a second backdrop from a repeated show
    // goes as well. With no dialog layer the condition is null at once and nothing is removed.
    while (engine::Node* node = holder ? holder->getChildByName(kStageName) : nullptr) {
        node->removeFromParent();
    }
    leaveRootScene(driver);
}

bool showPieces(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    ParticleManager::initParticle(false);
    WorldData* world = WorldData::shared();
    const int now = world->getWorldTime();
    MovementController::getInstance()->setLastWishesOpen(true);
    // In seconds, 90061 is 86400 + 3600 + 60 + 1, so the countdown starts at 1 day, 1 hour, 1
    // minute and 1 second, with no part at zero.
    constexpr int kWishesLeft = 90061;
    MovementController::getInstance()->setLastWishesEndTime(now + kWishesLeft);
    constexpr int kRewardIndex = 1;
    constexpr int kRewardWait = 754;
    OnlineRewardController::getInstance()->updateReward(kRewardIndex, kRewardWait);
    constexpr int kAdviceKey = 120021;
    AdviseController::getInstance()->addAdvisePrompt(kAdviceKey);

    engine::Node* backdrop = stage();
    const float width = engine::Director::getInstance().getWinSize().width;
    const float top = engine::Director::getInstance().getWinSize().height;

    constexpr double kShownPower = 48210;
    constexpr double kPowerGain = 1250;
    // A total below 48210 is raised to 49460, while a larger one stays. The last shown power is
    // then set 1250 behind getAllPower(), which gives updatePowerValue() below a gain to show
    // whatever the total is.
    if (world->playerInfo.totalPower < kShownPower) {
        world->playerInfo.totalPower = kShownPower + kPowerGain;
    }
    world->lastShownPower = world->playerInfo.getAllPower() - kPowerGain;
    // A repay event that ends in two days.
    constexpr int64_t kRepayLeftMs = 2LL * 86400 * 1000 + 3723000;
    engine::Dictionary* repayEvent = engine::Dictionary::create();
    // The end time is text in milliseconds. Widening now to 64 bits before multiplying matters:
    // 1700000000 seconds times 1000 is far beyond a 32-bit int. The 176523000 ms added are 2 days,
    // 1 hour, 2 minutes and 3 seconds.
    repayEvent->setObject(engine::String::create(std::to_string(int64_t{now} * 1000 + kRepayLeftMs)), "endTime");
    ReBuyController::getInstance()->initRebuyData(repayEvent);
    PowerValueBar* power = PowerValueBar::create();
    place(backdrop, power, width / 2, top - 80, "PowerValueBar");
    if (power) {
        power->updatePowerValue();
    }

    GeneralExpBar* exp = GeneralExpBar::create();
    place(backdrop, exp, width / 2, top - 150, "GeneralExpBar");

    engine::Array* lines = engine::Array::create();
    lines->addObject(engine::String::create("Upgrade the Farm to level 6 and gather 2,000 food for the winter "));
    RollingText* strip = RollingText::create(lines, 300, engine::Color3B{254, 220, 165});
    place(backdrop, strip, width / 2 - 150, top - 220, "RollingText");

    AdvisePrompt* advice = AdvisePrompt::create();
    place(backdrop, advice, 40, top - 300, "AdvisePrompt");

    const float row = top - 460;
    place(backdrop, MovementFinalWishBox::create(), 90, row, "MovementFinalWishBox");
    place(backdrop, OnlineRewardIcon::create(), 210, row, "OnlineRewardIcon");
    RepayIcon* repay = RepayIcon::create();
    if (repay) {
        repay->showPartical(true);
    }
    place(backdrop, repay, 282, row - 64, "RepayIcon");
    ActivityCenterIcon* events = ActivityCenterIcon::create();
    if (events) {
        events->setData("MainUIMoneyItem", "260000");
        events->setRedVisible(3);
    }
    place(backdrop, events, 450, row, "ActivityCenterIcon");
    BriefingIcon* briefing = BriefingIcon::create();
    place(backdrop, briefing, 560, row, "BriefingIcon");

    const float tips = top - 650;
    place(backdrop, UnionIntroTip::createAutoAdjust(UnionIntroTip_Above, langText("150007"), 0, 0), 120, tips,
          "UnionIntroTipAbove");
    place(backdrop, UnionIntroTip::createAutoAdjust(UnionIntroTip_Below, langText("220224"), 300, -80), 400, tips,
          "UnionIntroTipBelow");
    place(backdrop, UnionIntroTip::createIcon("icon_cityFire.png"), 120, tips - 140, "UnionIntroTipIcon");

    // Let the bar roll, the advice fade in and the glows rise.
    constexpr int kWarmFrames = 150;
    for (int i = 0; i < kWarmFrames; ++i) {
        driver.frame();
    }
    // The count and the experience gain are given after the 150 warm-up frames, so just the 40
    // frames below pass between them and the end of the show. Given earlier, their effects could
    // be over by then.
    if (briefing) {
        briefing->updateBriefingCount(engine::String::create("4"));
    }
    if (exp) {
        exp->addGeneralExp(120);
    }
    constexpr int kFadeFrames = 40;
    for (int i = 0; i < kFadeFrames; ++i) {
        driver.frame();
    }
    return true;
}

RV_GALLERY_ENTRY({
    .name = "hud/HudExtras",
    .className = "PowerValueBar",
    .show = showPieces,
    .close = closeStage,
});

} // namespace
} // namespace host
