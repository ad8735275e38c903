/*
 * Gives a label a dark outline made of four child labels with the same text, each shifted 1.5
 * units along a diagonal. The copies carry numbered names, so a repeated call finds and refreshes
 * them instead of adding more.
 */
#include "view/popup/BarFigure.h"

#include "Ext/GUI/RVLabel.h"

#include <array>
#include <string>

namespace bar_figure {
namespace {

const engine::Color3B kOutlineColour{42, 18, 4};
constexpr const char* kCopyName = "barFigureOutline";
constexpr float kWidth = 1.5F;
const std::array<engine::Vec2, 4> kOffsets{engine::Vec2(kWidth, kWidth), engine::Vec2(-kWidth, kWidth),
                                           engine::Vec2(kWidth, -kWidth), engine::Vec2(-kWidth, -kWidth)};

} // namespace

void outline(RVLabel* label)
{
    if (!label) {
        return;
    }
    const std::string& text = label->getString();
    for (size_t i = 0; i < kOffsets.size(); ++i) {
        const std::string name = std::string(kCopyName) + std::to_string(i);
        // The qualified calls here and below use Node's own child handling whatever RVLabel
        // overrides, so the look-up searches where the copies were added.
        auto* copy = dynamic_cast<RVLabel*>(label->engine::Node::getChildByName(name));
        if (!copy) {
            copy = RVLabel::create(text, label->getFontSize());
            copy->setName(name);
            copy->setColor(kOutlineColour);
            label->engine::Node::addChild(copy, -1);
        }
        // New and found copies alike are refreshed here, while font size and colour are set at
        // creation only.
        copy->setString(text);
        copy->setAnchorPoint(label->getAnchorPoint());
        copy->setPosition(kOffsets.at(i));
    }
}

} // namespace bar_figure
