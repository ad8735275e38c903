// The prompt that asks the player to rate the game with five stars, with one button to the game's store page.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <string_view>

class RVLabel;

class StarFiveMissionWindow : public engine::Creatable<StarFiveMissionWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "FiveStarTask";
    static constexpr int kTouchPriority = 1;

    StarFiveMissionWindow();
    ~StarFiveMissionWindow() override;

    virtual bool init();
    void onGoClick(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_infoLabel;
    SafeObject<engine::ControlButton> m_goBtn;
    SafeObject<engine::Node> m_touchNode;
};
