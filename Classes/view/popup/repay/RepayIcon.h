// The repay event's icon on the HUD: the count-down to its end and, after a new reward level, two glows.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

class RVLabel;

/// Ticks once a second; at the event's end it posts "repay.info.init", on which the HUD takes it away.
class RepayIcon : public engine::Creatable<RepayIcon, engine::Node>, public LayoutBinder {
public:
    RepayIcon();
    ~RepayIcon() override;
    static constexpr float kTickSeconds = 1.0F;

    virtual bool init();
    void onTimer(float elapsed);
    /// Starts the two glows once, or removes them.
    void showPartical(bool show);

    engine::Node* getAniNode() const { return m_aniNode; }
    RVLabel* getTimeLabel() const { return m_lblTime; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_lblTime;
    SafeObject<engine::Node> m_aniNode;
};
