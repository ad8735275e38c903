#pragma once
// The ring of action buttons around a special city object, with its name panel. It loads the slot buildings' ring
// layout; of the special objects only the tavern opens it, with one button.

#include "scene/cropscene/MainCityBuildRing.h"

#include <string>
#include <vector>

namespace engine {
enum class ControlEvent : uint32_t;
} // namespace engine

class RVLabel;

class MainCityOthBuildBtnsWindow : public engine::Creatable<MainCityOthBuildBtnsWindow, MainCityBuildRing> {
public:
    ~MainCityOthBuildBtnsWindow() override = default;
    virtual bool init();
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

private:
    void bindLayout(LayoutBindings& bind) override;
    void doAniFunc();

    int m_showBuildId = 0;
    std::vector<std::string> m_btnKeys;
};
