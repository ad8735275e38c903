// The page of an event whose views come from a downloaded activity package: its picture, its name and its story in
// a scroll area that grows with the screen, and a reward button for an exchange event.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <string_view>

class MovementEventObj;
class RVLabel;

namespace engine {
class LayerColor;
}

class MovementWindow : public engine::Creatable<MovementWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ActivityView";
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 852;
    static constexpr const char* kDefaultBanner = "57000_ad1.png";

    MovementWindow();
    ~MovementWindow() override;

    bool init(MovementEventObj* event);
    void onEnter() override;
    void onClickRwdBtn(engine::Ref* sender, engine::ControlEvent event) {}

    engine::ControlButton* getRewardButton() const { return m_rwdBtn; }
    engine::ScrollView* getStoryView() const { return m_storyView; }
    engine::Node* getListNode() const { return m_listNode; }
    engine::Node* getPictureNode() const { return m_picNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<MovementEventObj> m_event;
    SafeObject<engine::ScrollView> m_storyView;
    SafeObject<engine::LayerColor> m_listNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_labelNode;
    SafeObject<RVLabel> m_infoLabel;
    SafeObject<engine::LayerColor> m_bottomNode;
    SafeObject<engine::ControlButton> m_rwdBtn;
};
