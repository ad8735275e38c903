// The icon of the activity centre in the HUD's column of event boxes, with its red badge.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include <string>

namespace engine {
class Sprite;
}
class RVLabel;

/// The HUD tests touches against `m_touchNode`.
class ActivityCenterIcon : public engine::Creatable<ActivityCenterIcon, RvAnimNode> {
public:
    ActivityCenterIcon();
    ~ActivityCenterIcon() override;
    /// Loads the layout into the icon and sets its caption.
    void setData(const std::string& layoutName, const std::string& captionKey);
    /// Shows the badge with n exactly when n is above 0.
    void setRedVisible(int count);

    engine::Node* getTouchNode() const { return m_touchNode; }
    RVLabel* getBadgeNumber() const { return m_activeTipsNum; }
    engine::Sprite* getBadge() const { return m_activeTipsBg; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_activeTipsNum;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Sprite> m_activeTipsBg;
};
