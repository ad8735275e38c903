// The rate-the-game prompt after the Keep's upgrade: rate now (the store page), never again, or later.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string_view>

class RVLabel;

class EstimateWindow : public engine::Creatable<EstimateWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "EvaluationView";
    /// The choices: never again, later, rate now.
    enum Choice { kNever = 0, kLater = 1, kRate = 2 };
    static constexpr float kDragDistance = 10;
    static constexpr int kTouchPriority = 1;

    EstimateWindow();
    ~EstimateWindow() override;
    bool init();
    void onBtnClick(int choice);
    /// Turns the prompt off until the next login; it sends nothing.
    static void sendCmd();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    SafeObject<RVLabel> m_titileTTF;
    SafeObject<RVLabel> m_infoTTF;
    SafeObject<RVLabel> m_btnTTF0;
    SafeObject<RVLabel> m_btnTTF1;
    SafeObject<RVLabel> m_btnTTF2;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_touchNode0;
    SafeObject<engine::Node> m_touchNode1;
    SafeObject<engine::Node> m_touchNode2;
    SafeObject<engine::Node> m_infoNode;
};
