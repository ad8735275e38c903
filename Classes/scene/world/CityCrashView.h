#pragma once
// The notice that the player's city lies destroyed, with the one button that rebuilds it elsewhere. It covers the
// screen and takes every touch beneath it until the rebuild succeeds, then takes the player to the new city.

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"

class CityCrashView : public engine::Creatable<CityCrashView, RvAnimNode>, public engine::TouchDelegate {
public:
    ~CityCrashView() override = default;
    /// The view's own touch priority, and its button's, which goes first.
    static constexpr int kTouchPriority = -1;
    static constexpr int kButtonTouchPriority = -2;
    static constexpr const char* kRebuildNotice = "REBUILD_CITY_BACK";

    /// Takes away the notices shown over the running scene: they belong to a signed-in game, and one left over the
    /// sign-in screen would take every touch, the sign-in button's too.
    static void removeShown();

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void onClickButtonRebuild();
    void onRebuildCallback(engine::Ref* object);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_buttonRebuild;
    SafeObject<RVLabel> m_info;
    SafeObject<RVLabel> m_buttonLabel;
};
