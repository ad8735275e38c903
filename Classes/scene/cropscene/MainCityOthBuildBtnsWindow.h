#pragma once
// The ring of action buttons around a special city object, with its name panel. It loads the slot buildings' ring
// layout; of the special objects only the tavern opens it, with one button.

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
enum class ControlEvent : uint32_t;
} // namespace engine

class RVLabel;

class MainCityOthBuildBtnsWindow : public engine::Creatable<MainCityOthBuildBtnsWindow, RvAnimNode>,
                                   public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 5;
    static constexpr int kButtonTouchPriority = 4;
    static constexpr int kButtonCount = 5;

    bool init();
    void onEnter() override;
    void onExit() override;

    /// Fills and opens the ring for a special object.
    void doShowHandle(int id);
    /// Plays the closing timeline; the ring hides when it ends.
    void doHideHandle();
    bool showBuildInfo();
    /// Hides the ring at once and stops the object's highlight; with `reset` the scene drops its selection.
    int hideEffectShadow(bool reset);
    int hideWindowBtn();
    /// The handler behind all five buttons.
    void onClickFuncByIndex(int index);
    void onClickBtn1() { onClickFuncByIndex(0); }
    void onClickBtn2() { onClickFuncByIndex(1); }
    void onClickBtn3() { onClickFuncByIndex(2); }
    void onClickBtn4() { onClickFuncByIndex(3); }
    void onClickBtn5() { onClickFuncByIndex(4); }
    void onEnterFrame(float /*elapsed*/) {}

    int getShowBuildId() const { return m_showBuildId; }
    const std::vector<std::string>& getButtonKeys() const { return m_btnKeys; }
    engine::Node* getButtonNode(int number) const;
    engine::Node* getToolNode() const { return m_toolNode; }
    RVLabel* getNameLabel() const { return m_nameLabel; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}

private:
    void bindLayout(LayoutBindings& bind) override;
    void doAniFunc();

    SafeObject<engine::Node> m_toolNode;
    SafeObject<engine::Node> m_spdNode;
    std::array<SafeObject<engine::Node>, kButtonCount> m_btnNodes;
    std::array<SafeObject<engine::Node>, kButtonCount> m_iconNodes;
    std::array<SafeObject<engine::ControlButton>, kButtonCount> m_btns;
    std::array<SafeObject<RVLabel>, kButtonCount> m_names;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_goldLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_msg5;
    SafeObject<RVLabel> m_msgV5;
    int m_showBuildId = 0;
    std::vector<std::string> m_btnKeys;
};
