// The quick search at the bottom of the world map: a target (monsters or one of three mines), a level, and a go
// button that asks the server for the nearest matching tile.
#pragma once

#include "view/popup/BasePopWindow.h"

#include <array>

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

class RVLabel;
class SliderBar;

class QuickPositioningView : public engine::Creatable<QuickPositioningView, BasePopWindow> {
public:
    static constexpr int kItemCount = 4;
    static constexpr int kMonsterItem = 0;
    /// The mine item that opens only from a main building level on.
    static constexpr int kLockableItem = 3;
    static constexpr int kMaxLevel = 7;
    /// Touches on the modal layer above this height close the window; the HUD's bottom bar lies below it.
    static constexpr float kCloseAboveY = 256;

    QuickPositioningView();
    ~QuickPositioningView() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// Whether a search window exists.
    static bool isOpened() { return opened; }

    void selectItemAt(int item);
    void valueChange(engine::Ref* sender, engine::ControlEvent event);
    void onItemSelect(engine::Ref* sender, engine::ControlEvent event);
    void onGoBtnClick(engine::Ref* sender, engine::ControlEvent event);
    void onSubBtnClick(engine::Ref* sender, engine::ControlEvent event);
    void onAddBtnClick(engine::Ref* sender, engine::ControlEvent event);

    int getSelectedItem() const { return selectedItem; }
    int getItemLevel(int item) const;
    SliderBar* getSlider() const { return slider; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void makeSlider();
    /// The slider's level, truncated toward zero.
    int sliderLevel() const;

    static bool opened;

    int selectedItem = -1;
    std::array<int, kItemCount> itemLevels{1, 1, 1, 1};
    int maxLevel = 1;
    bool resourceItemLocked = false;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Sprite> m_picSpr;
    SafeObject<RVLabel> m_levelTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Node> m_barNode;
    SafeObject<SliderBar> slider;
    SafeObject<engine::ControlButton> m_subBtn;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<engine::ControlButton> m_goto;
    SafeObject<engine::Sprite> m_lockIcon;
};
