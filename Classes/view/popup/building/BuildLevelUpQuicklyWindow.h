// Raises one building by several levels in one request: a slider picks the target level, the window shows the gold
// that the whole rise costs.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

class RVLabel;
class SliderBar;

namespace engine {
class ControlButton;
class Sprite;
enum class ControlEvent : uint32_t;
} // namespace engine

class BuildLevelUpQuicklyWindow : public engine::Creatable<BuildLevelUpQuicklyWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "BuildingLevelUp";

    BuildLevelUpQuicklyWindow();
    ~BuildLevelUpQuicklyWindow() override;

    // BuildLevelUpWindow opens this with a highestLevel at least two above the building's level,
    // so the slider has a choice to offer: level 7 and highest 9 give 8 and 9.
    virtual bool init(int buildingId, int highestLevel);

    void valueChange(engine::Ref* sender, engine::ControlEvent event);
    void onCloseBtnClick();
    void onLevelUpBtnClick();
    void onSubBtnClick();
    void onAddBtnClick();
    void doLevelUp();

    /// The slider's level, its fraction dropped.
    int getTarget() const;
    // Both rise figures are those of the last valueChange, and 0 before the first one.
    int getRiseGold() const { return m_riseGold; }
    int getRiseSeconds() const { return m_riseSeconds; }
    SliderBar* getSlider() const { return m_slider; }
    RVLabel* getLevelText() const { return m_levelTxt; }
    RVLabel* getGoldText() const { return m_goldNumTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_buildingId = 0;
    int m_highestLevel = 0;
    // Type, level and name are copied once in init; a change to the record while the window is
    // open does not reach them.
    int m_buildingType = 0;
    int m_currentLevel = 0;
    std::string m_nameKey;
    int m_riseSeconds = 0;
    int m_riseGold = 0;
    // Stays null if a sprite or the slider could not be created, so it is tested before use.
    SafeObject<SliderBar> m_slider;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_barNode;
    SafeObject<RVLabel> m_contentTxt;
    SafeObject<RVLabel> m_levelTxt;
    SafeObject<RVLabel> m_costTxt;
    SafeObject<engine::Sprite> m_costTimeIcon;
    SafeObject<RVLabel> m_goldNumTxt;
    SafeObject<engine::ControlButton> m_trainBtn;
};
