// What the last-wishes event's final goal pays: its items, one row each, in a scrolling frame that a touch outside
// or the close button closes.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class ScrollView;
}

/// One reward row of an item or a resource, kept beside the window; the window itself shows the store's rows.
class MovementLastWishDetailCell : public engine::Creatable<MovementLastWishDetailCell, engine::Node>,
                                   public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MoneyExSaleItem";
    static constexpr float kIconSide = 92;
    /// Kinds from this one up are item ids; below it resource types.
    static constexpr int kFirstItemKind = 10;
    static constexpr int kResourceFrameColour = 2;

    MovementLastWishDetailCell();
    ~MovementLastWishDetailCell() override;

    /// The name is accepted and not used; a flag other than 0 leaves the row empty.
    bool init(int kind, int count, const std::string& name, int flag);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_cellMainNode;
};

class MovementLastWishDetailWindow : public engine::Creatable<MovementLastWishDetailWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MovementLastWishDetail";
    static constexpr int kTouchPriority = -2;
    static constexpr int kListTouchPriority = 1;
    static constexpr float kRowX = 20;

    MovementLastWishDetailWindow();
    ~MovementLastWishDetailWindow() override;

    bool init();
    void onExit() override;
    void onClickCloseHandle(engine::Ref* sender, engine::ControlEvent event);
    void setScrollViewfromParent(engine::ScrollView* view) { m_parentScroll = view; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ScrollView> m_scrollView;
    engine::ScrollView* m_parentScroll = nullptr;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_touchNode;
};
