/*
 * Lays text lines side by side in a clipped strip and, when they are wider than it, moves them
 * left and adds the next line behind the last in an endless cycle. enterFrame drives both: it lays
 * out while the strip has no children and rolls after that. The timer runs only between onEnter
 * and onExit, and m_nextIndex carries the place in the list from the layout into the roll.
 */
#include "view/hud/RollingText.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/RVLabel.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"

RollRender::RollRender() = default;
RollRender::~RollRender() = default;

RollRender* RollRender::create(const std::string& text, const engine::Color3B& colour)
{
    auto* line = new RollRender();
    if (!line->initLine(text, colour)) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

bool RollRender::initLine(const std::string& text, const engine::Color3B& colour)
{
    if (!init()) {
        return false;
    }
    m_text = text;
    m_colour = colour;
    m_label = RVLabel::create("", kFontSize);
    if (!m_label) {
        return false;
    }
    m_label->setColor(colour);
    m_label->setAnchorPoint({0, 0});
    addChild(m_label);
    m_label->setString(text);
    return true;
}

int RollRender::getW()
{
    return static_cast<int>(m_label->getContentSize().width * m_label->getOriginScaleX());
}

RollingText* RollingText::create(engine::Array* lines, int width, const engine::Color3B& colour)
{
    auto* strip = new RollingText();
    if (!strip->initStrip(lines, width, colour)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

bool RollingText::initStrip(engine::Array* lines, int width, const engine::Color3B& colour)
{
    if (!init()) {
        return false;
    }
    m_lines = lines;
    m_width = width;
    m_colour = colour;
    m_clip = CutNode::create(width, static_cast<int>(kStripHeight));
    m_clip->setAnchorPoint({0, 0.5F});
    addChild(m_clip);
    // Lays out the lines at once, so that they show before the first timer step; m_lines, m_width
    // and m_colour must be set by now.
    enterFrame(0);
    return true;
}

engine::Node* RollingText::getStrip() const
{
    return m_clip;
}

void RollingText::onEnter()
{
    engine::Node::onEnter();
    schedule(&RollingText::enterFrame, kStepSeconds);
}

void RollingText::onExit()
{
    unschedule(&RollingText::enterFrame);
    engine::Node::onExit();
}

RollRender* RollingText::makeLine(size_t index) const
{
    auto* text = m_lines->objectAt<engine::String>(index);
    return RollRender::create(text ? text->getCString() : "", m_colour);
}

void RollingText::enterFrame(float)
{
    if (!m_lines || m_lines->empty()) {
        return;
    }
    if (m_clip->getChildrenCount() == 0) {
        layOutFirst();
    } else if (m_rolling) {
        roll();
    }
}

void RollingText::layOutFirst()
{
    float x = 0;
    for (; m_nextIndex < m_lines->count(); ++m_nextIndex) {
        RollRender* line = makeLine(m_nextIndex);
        if (!line) {
            continue;
        }
        m_clip->addChild(line);
        line->setPosition(x, 0);
        x += static_cast<float>(line->getW()) + kLineGap;
    }
    // The gap after the last line counts too. In a strip 300 wide, lines of 100 and 150 reach 260
    // and stay still; with a third of 60 they reach 325 and roll.
    if (x > static_cast<float>(m_width)) {
        m_rolling = true;
    }
}

void RollingText::roll()
{
    const size_t count = m_lines->count();
    for (size_t i = 0; i < m_clip->getChildrenCount();) {
        m_nextIndex %= count;
        auto* line = dynamic_cast<RollRender*>(m_clip->getChildren()[i]);
        if (!line) {
            ++i;
            continue;
        }
        line->setPositionX(line->getPositionX() - kStepPoints);
        const float width = static_cast<float>(line->getW());
        if (line->getPositionX() < -width) {
            // The next line takes this one's place and is looked at in the same step.
            line->removeFromParent();
            continue;
        }
        const float right = line->getPositionX() + width;
        // Only the last child calls in a follower, once its right edge is inside the strip: at 298
        // in a strip 300 wide the next line is placed at 368, still out of sight.
        if (i + 1 == m_clip->getChildrenCount() && right < static_cast<float>(m_width)) {
            if (RollRender* next = makeLine(m_nextIndex)) {
                next->setPosition(right + kRejoinGap, 0);
                m_clip->addChild(next);
            }
            ++m_nextIndex;
        }
        ++i;
    }
}
