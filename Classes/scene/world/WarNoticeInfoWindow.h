// What the throne war is about: a title and four paragraphs in a scroll area.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Node.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

// The members with the m_ prefix are filled from the layout by bindLayout and may stay empty, so
// init tests the labels and the list node before use.
class WarNoticeInfoWindow : public engine::Creatable<WarNoticeInfoWindow, BasePopWindow> {
public:
    ~WarNoticeInfoWindow() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClickHelp(engine::Ref* sender, engine::ControlEvent event);

    // Empty until init has built the scroll view, and for good when the layout has no m_listNode.
    engine::ScrollView* getNoticeScroll() const { return noticeScroll.getObject(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_infoLabel1;
    SafeObject<RVLabel> m_infoLabel2;
    SafeObject<RVLabel> m_infoLabel3;
    SafeObject<RVLabel> m_infoLabel4;
    SafeObject<engine::Node> m_listNode;
    // A touch that ends outside this node closes the window; without the node, no touch does.
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<engine::ScrollView> noticeScroll;
};
