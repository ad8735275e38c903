/*
 * Shows a kingdom's picture and name under a turning ring for two seconds, then closes the popups.
 * create looks the kingdom up through init and gives null for an unknown id. init lays everything
 * out from one centre point and starts the timer that ends in timeOutAct; onExit cancels that
 * timer if the panel leaves earlier.
 */
#include "scene/world/ChangeServerPanel.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {
constexpr int kShadeOpacity = 80;
constexpr float kSpinnerLift = 100;
constexpr float kSpinSeconds = 2.0F;
constexpr float kSpinAngle = 200;
const engine::Size kPlateSize{265, 70};
constexpr float kPlateOverlap = 8;
constexpr float kCaptionDrop = 15;
constexpr float kLineHeight = 24;
constexpr float kFontSize = 24;
const engine::Color3B kCaptionColour{132, 247, 246};
const engine::Color3B kNameColour{235, 247, 132};
constexpr float kShowSeconds = 2.0F;
} // namespace

// A panel whose init fails has not been handed to anyone, so it is deleted directly. A good one is
// autoreleased: the caller must add it to a parent or retain it if it is to last.
ChangeServerPanel* ChangeServerPanel::create(int kingdomId)
{
    auto* panel = new ChangeServerPanel();
    if (!panel->init(kingdomId)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool ChangeServerPanel::init(int kingdomId)
{
    const auto& kingdoms = WorldNewManager::getInstance()->serverList;
    const auto kingdom = std::find_if(kingdoms.begin(), kingdoms.end(),
                                      [kingdomId](const ServerListInfo& k) { return k.id == kingdomId; });
    // The id is tested first, so an unknown kingdom ends here before the base window is set up.
    // The iterator is used further down for the picture and the name, so the list must not change
    // during init.
    if (kingdom == kingdoms.end() || !BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(kShadeOpacity);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setContentSize(win);

    engine::Sprite* spinner = RVReloadRes::create_sprite("loading_revolve.png");
    const engine::Vec2 centre{win.width / 2, win.height / 2 + kSpinnerLift};
    spinner->setPosition(centre);
    addChild(spinner);
    spinner->runAction(engine::RotateTo::create(kSpinSeconds, kSpinAngle));

    engine::Sprite* picture = RVReloadRes::create_sprite("server_" + std::to_string(kingdom->tileVariant) + ".png");
    picture->setPosition(centre);
    addChild(picture);

    const float spinnerHeight = spinner->getContentSize().height;
    for (int i = 0; i < 2; ++i) {
        engine::Scale9Sprite* plate = RVReloadRes::create_scale_9sprite("bg_8.png");
        plate->setPreferredSize(kPlateSize);
        // Puts the plate's upper edge 8 above the ring's lower edge. With a plate 70 high and a
        // ring 200 high, its centre lies 100 + 35 - 8 = 127 below the ring's centre.
        plate->setPosition(centre -
                           engine::Vec2(0, spinnerHeight / 2 + plate->getContentSize().height / 2 - kPlateOverlap));
        addChild(plate);
    }
    RVLabel* caption = RVLabel::create(langText("200197"), kFontSize);
    caption->setColor(kCaptionColour);
    // The caption sits 15 below the ring's lower edge and the name 24 further down, at 39. Both
    // fall on the plate, which reaches from 8 above that edge to 62 below it. Changing the plate's
    // size or overlap means checking these two distances.
    caption->setPosition(centre - engine::Vec2(0, spinnerHeight / 2 + kCaptionDrop));
    addChild(caption);
    RVLabel* name = RVLabel::create(kingdom->name, kFontSize);
    name->setColor(kNameColour);
    name->setPosition(caption->getPosition() - engine::Vec2(0, kLineHeight));
    addChild(name);

    // The display time equals the ring's turning time of two seconds, so the ring is in motion for
    // as long as the panel is due to stay.
    scheduleOnce(&ChangeServerPanel::timeOutAct, kShowSeconds);
    return true;
}

void ChangeServerPanel::onEnter()
{
    BasePopWindow::onEnter();
}

void ChangeServerPanel::onExit()
{
    // Closed before its time: the timer must not keep the panel alive.
    unschedule(&ChangeServerPanel::timeOutAct);
    BasePopWindow::onExit();
}

void ChangeServerPanel::timeOutAct(float /*elapsed*/)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
}
