#pragma once
// What the two button rings of the city share: the layout "StructureBtnWindow", the members both bind from it, the
// captions' font, and the ring's claim on touches while it is in the scene.

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <functional>
#include <initializer_list>

class RVLabel;

class MainCityBuildRing : public engine::Creatable<MainCityBuildRing, RvAnimNode>, public engine::TouchDelegate {
public:
    /// The ring claims touches on its body at this priority; its buttons go first at theirs.
    static constexpr int kTouchPriority = 5;
    static constexpr int kButtonTouchPriority = 4;
    static constexpr int kButtonCount = 5;
    static constexpr const char* kLayout = "StructureBtnWindow";

    /// Button `number` (1 to 5): its container, control and icon holder; null outside 1 to 5.
    engine::Node* getButtonNode(int number) const;
    engine::ControlButton* getButton(int number) const;
    engine::Node* getIconNode(int number) const;
    engine::Node* getToolNode() const { return m_toolNode; }
    RVLabel* getNameLabel() const { return m_nameLabel; }

    /// Claims a touch on the ring's body while the ring shows, so that it does not reach the city below.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

protected:
    /// Loads the layout with the ring as owner and parent and gives the shared labels and `extraLabels` the
    /// bordered bitmap font; answers the layout's root.
    engine::Node* loadRing(std::initializer_list<RVLabel*> extraLabels);
    void bindLayout(LayoutBindings& bind) override;
    /// Entering: `completed` runs when one of the layout's timelines ends, and the ring joins the touch dispatcher.
    void enterRing(std::function<void()> completed);
    /// Leaving: the two undone.
    void exitRing();

    SafeObject<engine::Node> m_toolNode;
    SafeObject<engine::Node> m_spdNode;
    std::array<SafeObject<engine::Node>, kButtonCount> m_btnNodes;
    std::array<SafeObject<engine::Node>, kButtonCount> m_iconNodes;
    std::array<SafeObject<engine::ControlButton>, kButtonCount> m_btns;
    SafeObject<RVLabel> m_name1;
    SafeObject<RVLabel> m_name2;
    SafeObject<RVLabel> m_name3;
    SafeObject<RVLabel> m_name4;
    SafeObject<RVLabel> m_name5;
    SafeObject<RVLabel> m_msg5;
    SafeObject<RVLabel> m_msgV5;
    SafeObject<RVLabel> m_goldLabel;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Node> m_touchNode;
};
