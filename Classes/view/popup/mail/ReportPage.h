// The frame that the report mail windows share: the page stretched to the screen, the scroll view that holds the
// stacked sections and their placing in it, the date line, and the request for a report's content.
#pragma once

#include "engine/base/Geometry.h"

#include <initializer_list>
#include <optional>

class MailDataInfo;
class RVLabel;

namespace engine {
class Node;
class ScrollView;
} // namespace engine

namespace report_page {

/// Grows a node's height by `by`; a panel grows through its preferred size, so that its frame is drawn anew.
void growBy(engine::Node* node, float by);

/// Stretches the page to the screen: the ground panel takes the page's height, each of `grown` grows by as much and
/// the bottom bar moves down by it. Returns the growth (negative on a short screen).
int fitToScreen(engine::Node* ground, std::initializer_list<engine::Node*> grown, engine::Node* bottom);

/// A vertical scroll view over the whole list area, with `content` in it; null without a list area.
engine::ScrollView* addScrollView(engine::Node* list, engine::Node* content, engine::Vec2 anchor,
                                  std::optional<int> touchPriority = std::nullopt);

/// Places the stacked sections: the content node stands `height` up, the scrolled area is `shown` high and shows
/// its top.
void placeContent(engine::ScrollView* scroll, const engine::Node* list, engine::Node* content, float height,
                  float shown);
inline void placeContent(engine::ScrollView* scroll, const engine::Node* list, engine::Node* content, float height)
{
    placeContent(scroll, list, content, height, height);
}

/// The date the mail was written, in the time label.
void showDate(RVLabel* label, const MailDataInfo* mail);

/// Asks the server for the mail's content; its reply posts "MAILNEW_DATA_BACK" (nothing posts "mailContentRead").
void readContent(const MailDataInfo* mail);

} // namespace report_page
