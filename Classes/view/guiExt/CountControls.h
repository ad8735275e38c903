// The count controls of the windows that train, heal or dismiss a number of units: a slider from 0 to 1 that stands
// for the share of the largest count, and a numeric field beside it.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <optional>
#include <string_view>

class SliderBar;

namespace engine {
class EditBox;
class EditBoxDelegate;
} // namespace engine

namespace count_controls {

/// The stretch insets of a nine-slice picture.
struct Insets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

struct SliderLook {
    std::string_view track;
    std::string_view progress;
    std::string_view thumb;
    engine::Size trackSize;
    engine::Vec2 trackPlace;
    engine::Vec2 trackAnchor{0.5F, 0.5F};
    /// None keeps the picture's own.
    std::optional<Insets> trackInsets;
    /// A hidden track leaves the drawing to the layout; the slider still takes its run from it.
    bool trackShown = true;
    /// The progress bar's width at the maximum, and what its picture is counted wider by.
    float progressWidth = 0;
    float progressPad = 0;
    float moveLimit = 0;
    engine::Vec2 place;
    /// Where the progress bar is moved from the place the slider gives it.
    engine::Vec2 progressNudge;
    /// None keeps the slider's default.
    std::optional<int> touchPriority;
};

/// A slider from 0 to 1 with the tag 1, not yet in a parent; null when its pictures are missing.
SliderBar* makeSlider(const SliderLook& look);

struct FieldLook {
    std::string_view background;
    engine::Size size;
    std::optional<Insets> insets;
    engine::Vec2 place;
    int touchPriority = 0;
    int maxLength = 0;
    /// Either left out keeps the field's own font size or colour.
    std::optional<float> fontSize;
    std::optional<engine::Color3B> fontColour;
    /// The text it opens with; none leaves it empty.
    std::optional<std::string_view> text;
};

/// A numeric field named "m_editBox" that answers "done", not yet in a parent; null when it cannot be made.
engine::EditBox* makeNumberField(const FieldLook& look, engine::EditBoxDelegate* delegate);

} // namespace count_controls
