// Small helpers of the HUD's files: visibility of holders that may be empty, and the bar fractions.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hud {

/// Sets the text of a label that the layout may have left out.
template <class Label>
void setLabel(const SafeObject<Label>& label, std::string_view value)
{
    if (label) {
        label->setString(value);
    }
}

inline void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

inline bool isShown(const engine::Node* node)
{
    return node && node->isVisible();
}

/// Shown together with every ancestor.
bool isShownInTree(const engine::Node* node);

inline engine::Vec2 positionOf(const engine::Node* node)
{
    return node ? node->getPosition() : engine::Vec2();
}

/// The share of a maximum, capped at 1; 0 when the maximum is 0 or less, so that an empty bar shows empty.
float fraction(double value, double maximum);

/// The stamina ring runs from 34 percent (empty) to 93 percent (full).
float staminaRingPercent(int32_t stamina, int32_t maximum);

} // namespace hud
