// The illustrated help book: three tabs, each an embedded guide entry, with arrows to step through its pages. A
// touch outside the book closes it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

class PopupGuideWindow;

class PopupGuideAllWindow : public engine::Creatable<PopupGuideAllWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "GuideAllWindow";
    static constexpr std::string_view kGuideTable = "guildPic";
    /// The guide entries of the three tabs.
    static constexpr int kTabEntries[] = {2, 3, 4};
    static constexpr int kTouchPriority = 1;

    ~PopupGuideAllWindow() override;

    /// Never fails: the window shows with whatever its layout and table give.
    virtual bool init();

    void onTab1Click();
    void onTab2Click();
    void onTab3Click();
    /// Replaces the embedded guide by the entry of that id; an entry the table lacks leaves the book empty.
    void showContentByID(int id);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    PopupGuideWindow* getCurrentGuide() const { return m_guide; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void selectTab(int index);
    void hideArrows();
    /// Fades in the arrows that lead somewhere, once a page's animation ends.
    void updateArrows();
    /// Steps the guide by one page when the arrow is shown and touched.
    bool stepIfTouched(engine::Sprite* arrow, engine::Touch* touch, int step);

    SafeObject<engine::ControlButton> m_tab1;
    SafeObject<engine::ControlButton> m_tab2;
    SafeObject<engine::ControlButton> m_tab3;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_winNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Sprite> m_rightArrow;
    SafeObject<engine::Sprite> m_leftArrow;
    engine::Vec2 m_rightArrowHome;
    engine::Vec2 m_leftArrowHome;
    /// Held by the guide container, which the window owns.
    PopupGuideWindow* m_guide = nullptr;
};
