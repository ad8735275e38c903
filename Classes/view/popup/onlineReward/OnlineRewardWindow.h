// The online-time reward: the two items of the current stage, of which the player picks one once the stage can be
// collected, with a count-down until then; the pick goes to the server.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class OnlineRewardWindow : public engine::Creatable<OnlineRewardWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ActiveTimeReward";
    static constexpr int kTouchPriority = 1;
    static constexpr float kIconSize = 100;

    OnlineRewardWindow();
    ~OnlineRewardWindow() override;

    virtual bool init();
    void update(float elapsed) override;

    void onCloseClick();
    void onCollectClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int getChosenItem() const { return m_chosenItem; }
    bool isReady() const { return m_ready; }
    engine::ControlButton* getCollectButton() const { return m_trainBtn; }
    RVLabel* getContentText() const { return m_contentTxt; }
    engine::Sprite* getCheckMark(int item) const { return item == 1 ? m_dui1.getObject() : m_dui2.getObject(); }
    engine::Scale9Sprite* getLight(int item) const { return item == 1 ? m_light1.getObject() : m_light2.getObject(); }
    RVLabel* getCountText(int item) const { return item == 1 ? m_numTxt1.getObject() : m_numTxt2.getObject(); }
    engine::Node* getItemHolder(int item) const { return item == 1 ? m_item1.getObject() : m_item2.getObject(); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showChoice();

    int m_stageIndex = 0;
    int m_chosenItem = 0;
    bool m_ready = false;

    SafeObject<engine::Scale9Sprite> m_centerShadowBg;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::ControlButton> m_trainBtn;
    SafeObject<engine::Scale9Sprite> m_light1;
    SafeObject<engine::Scale9Sprite> m_light2;
    SafeObject<engine::Node> m_clickArea1;
    SafeObject<engine::Node> m_clickArea2;
    SafeObject<engine::Sprite> m_dui1;
    SafeObject<engine::Sprite> m_dui2;
    SafeObject<RVLabel> m_contentTxt;
    SafeObject<engine::Node> m_item1;
    SafeObject<engine::Node> m_item2;
    SafeObject<RVLabel> m_nameTxt1;
    SafeObject<RVLabel> m_nameTxt2;
    SafeObject<RVLabel> m_numTxt1;
    SafeObject<RVLabel> m_numTxt2;
    SafeObject<RVLabel> m_numiconTxt1;
    SafeObject<RVLabel> m_numiconTxt2;
};
