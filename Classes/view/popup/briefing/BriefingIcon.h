// The HUD's badge of unread briefings (battle, scouting, monster-attack and gathering reports).
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class RVLabel;

/// Visible, with its parent, only while the unread total is above 0; it follows "BRIEFING_LIST_BACK".
class BriefingIcon : public engine::Creatable<BriefingIcon, engine::Node>, public LayoutBinder {
public:
    BriefingIcon();
    ~BriefingIcon() override;
    static constexpr float kFadeSeconds = 0.5F;
    /// The first page of battle briefings, whose answer carries every kind's unread count.
    static constexpr int32_t kFirstBriefingKind = 6;

    bool init();
    void onEnter() override;
    void onExit() override;

    void updateBriefingCount(engine::Ref* object);
    void setBriefingIconVisible(bool visible);

    RVLabel* getTextLabel() const { return m_textLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Sprite> m_textBG;
    SafeObject<RVLabel> m_textLabel;
};
