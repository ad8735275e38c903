// The count chooser of an item use: the item's icon, name and held count, the chosen count over the largest, a
// count slider with minus, plus and maximum, and a use button that uses that many at once.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

class RVLabel;
class SliderBar;

class ToolNumSelectWindow : public engine::Creatable<ToolNumSelectWindow, BasePopWindow>,
                            public engine::EditBoxDelegate {
public:
    /// Mode 1 chooses a count for a mail gift, any other uses the items.
    static constexpr int kMailGiftMode = 1;
    static constexpr int kMailGiftMost = 15;
    static constexpr float kIconSize = 90;

    ToolNumSelectWindow();
    ~ToolNumSelectWindow() override;

    /// A negative id stands for the item's time-limited units; with `split` only the entry's own kind counts.
    bool init(int itemId, int mode, bool split);

    void dealUseGoods(engine::Ref* sender, engine::ControlEvent event);
    void dealAdd(engine::Ref* sender, engine::ControlEvent event);
    void dealSub(engine::Ref* sender, engine::ControlEvent event);
    void dealMaxClick(engine::Ref* sender, engine::ControlEvent event);
    void dealClickClose(engine::Ref* sender, engine::ControlEvent event);
    void dealClose(engine::Ref* sender, engine::ControlEvent event);
    void moveSliderBar(engine::Ref* sender, engine::ControlEvent event);
    void setCountString();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getCount() const { return m_count; }
    int getMaxCount() const { return m_maxCount; }
    SliderBar* getSlider() const { return m_slider; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showCount();
    void close();

    SafeObject<SliderBar> m_slider;
    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_barNode;
    SafeObject<engine::ControlButton> m_subBtn;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<RVLabel> m_numMaxText;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_detailBtn;
    SafeObject<engine::ControlButton> m_maxBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_itemNameText;
    SafeObject<RVLabel> m_numNowText;
    SafeObject<RVLabel> m_useCountText;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_itemNode;
    SafeObject<engine::Node> m_picNode;
    int m_itemId = 0;
    int m_maxCount = 1;
    int m_count = 1;
    int m_mode = 0;
    bool m_splitCount = false;
    bool m_closed = false;
};
