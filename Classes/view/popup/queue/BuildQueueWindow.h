// One row of the HUD's list of running marches: what the march does as an icon and a caption, its count-down and a
// bar, and one button: speed up a march on its way, open the rally list, or call troops back from their target. A
// touch on the row on the world map brings the camera to the march.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>

class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
enum class ControlEvent : uint32_t;
} // namespace engine

class BuildQueueWindow : public engine::Creatable<BuildQueueWindow, engine::TableViewCell>,
                         public LayoutBinder,
                         public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "QueueWindow";
    static constexpr int kTouchPriority = 3;

    BuildQueueWindow();
    ~BuildQueueWindow() override;

    /// Only the queue id is read; the HUD passes the queue's name, its type and a flag besides.
    bool init(const std::string& name, int queueId, int queueType, bool flag);
    void onEnter() override;
    void onExit() override;

    static std::string getMarchIconByType(const std::string& marchId);
    void setInfo(const std::string& marchId);
    void setProColorAndNameLabel(bool green, const std::string& text);
    void setBtnStr() {}
    void onEnterFrame(float elapsed);
    void onCDClick(engine::Ref* sender, engine::ControlEvent event);
    void confirmReturn();
    void setFocus(bool shown);
    engine::Node* getGuideNode(const std::string& key);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getQueueId() const { return m_queueId; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_queueId = 0;

    SafeObject<engine::ControlButton> m_cdBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<engine::Node> m_icon;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_resourceNode;
    SafeObject<engine::Node> m_marchNode;
    SafeObject<engine::Node> m_occupyNode;
    SafeObject<engine::Node> m_campNode;
    SafeObject<RVLabel> m_timeLabel2;
    SafeObject<RVLabel> m_nameLabel2;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Scale9Sprite> m_bar_red;
    SafeObject<engine::Scale9Sprite> m_bar_green;
    SafeObject<engine::Scale9Sprite> m_focus;
};
