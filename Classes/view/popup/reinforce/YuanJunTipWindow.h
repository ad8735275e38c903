// The reinforcement tip: how many soldiers a city or point already holds as reinforcements and how many it can
// hold, as the server tells it, and the way on to the march that sends what room is left.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
} // namespace engine

class YuanJunTipWindow : public engine::Creatable<YuanJunTipWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "YuanJunTipWindow";
    static constexpr const char* kCountNotice = "WORLD_AL_REF_CNT";

    YuanJunTipWindow();
    ~YuanJunTipWindow() override;

    /// Asks the server for the reinforcements at the position index.
    virtual bool init(int gridIndex);
    void onExit() override;

    /// The server's answer: "forces" held and "max" that can be held, as decimal texts.
    void getInfoData(engine::Ref* object);
    void dealSendClick();
    void dealCancelClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getHeld() const { return m_held; }
    int getMaximum() const { return m_maximum; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void stopObserving();

    int m_gridIndex = 0;
    int m_held = 0;
    int m_maximum = 0;
    /// The fill bar's width when full, as the layout draws it.
    float m_barWidth = 0;

    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::ControlButton> m_cancelBtn;
    SafeObject<engine::ControlButton> m_sendBtn;
    SafeObject<RVLabel> m_numTxt0;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<RVLabel> m_tipTxt1;
    SafeObject<engine::Node> m_numNode;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<engine::Node> m_touchNode;
};
