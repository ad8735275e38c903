// The figure over a progress bar ("16/16", "60%"): our labels draw no stroke, so dark copies of the text just around
// it keep a light figure readable on a light fill as well as on the dark track.
#pragma once

class RVLabel;

namespace bar_figure {

/// Outlines the label's current text; run again after each change of its text. The copies live inside the label,
/// under its text, and follow its anchor.
void outline(RVLabel* label);

} // namespace bar_figure
