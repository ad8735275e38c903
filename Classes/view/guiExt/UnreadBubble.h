// A counter badge pinned to the top-right corner of a node; it pops in when the count turns positive and shrinks
// away when it returns to 0.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

class RVLabel;

class UnreadBubble : public engine::Node {
public:
    /// The badge's tag on its host; a host carries at most one.
    static constexpr int kBubbleTag = 1111;
    static constexpr std::string_view kBackgroundFrame = "mail_shuzi_di.png";
    static constexpr float kFontSize = 20;
    static constexpr float kPopInTime = 0.2F;
    static constexpr float kShrinkTime = 0.1F;

    /// Finds or makes the host's badge and sets its count.
    static UnreadBubble* setUnreadCount(engine::Node* host, int count);
    /// The host's badge, made at its top-right corner when it has none.
    static UnreadBubble* getBubble(engine::Node* host);
    /// A badge at scale 0 showing nothing.
    static UnreadBubble* create();
    ~UnreadBubble() override = default;

    void setCount(int count);
    int getCount() const { return m_count; }
    /// Moves the badge by that vector.
    void offset(const engine::Vec2& delta);
    RVLabel* getNumberLabel() const { return m_numberLabel; }

private:
    virtual bool initBubble();

    int m_count = 0;
    SafeObject<RVLabel> m_numberLabel;
};
