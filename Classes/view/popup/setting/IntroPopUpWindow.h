// The longer moderator introduction: nine texts in a scroll view over the moderator pages' ground and fires.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ScrollView.h"

class IntroPopUpWindow : public engine::Creatable<IntroPopUpWindow, BasePopWindow> {
public:
    ~IntroPopUpWindow() override;
    static constexpr const char* kLayout = "IntroWindow";
    static constexpr float kTextWidth = 600;
    static constexpr float kFontSize = 28;
    // Added after every label, so the content height also ends with one gap above the top text.
    static constexpr float kTextGap = 10;

    bool init();
    // Adds fresh labels on each call and removes none, so init calls it once.
    void addText();
    void addBackground();

    engine::ScrollView* scrollView() const { return m_scroll; }
    engine::Node* container() const { return m_container; }
    engine::Node* bottomNode() const { return m_bottomNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    // Made by init as a child of m_container, so null when the layout supplied no such node;
    // addText then does nothing.
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_bgContainer;
    SafeObject<engine::Node> m_fireNode1;
    SafeObject<engine::Node> m_fireNode2;
};
