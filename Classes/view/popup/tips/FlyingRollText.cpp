/*
 * Scrolls a strip, made of an optional icon and a label, behind a clipping node. init builds and
 * measures the strip, then rollText starts an endless loop of passes over it. stopAction runs at
 * the end of each pass, counts it and takes the node off its parent once the wanted number is
 * reached. The measured width sets both the path and the duration of a pass.
 */
#include "view/popup/tips/FlyingRollText.h"

#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

constexpr std::string_view kRightToLeftLanguage = "ar";

} // namespace

FlyingRollText* FlyingRollText::create(const std::string& text, float windowWidth, float fontSize,
                                       const engine::Color3B& color, float speed, int passes,
                                       const std::string& iconName)
{
    auto* roll = new FlyingRollText(text, windowWidth, fontSize, color, speed, passes, iconName);
    if (!roll->init()) {
        delete roll;
        return nullptr;
    }
    roll->autorelease();
    return roll;
}

FlyingRollText::FlyingRollText(std::string text, float windowWidth, float fontSize, const engine::Color3B& color,
                               float speed, int passes, std::string iconName)
    : m_windowWidth(windowWidth), m_text(std::move(text)), m_fontSize(fontSize), m_passes(passes), m_color(color),
      m_iconName(std::move(iconName)), m_speed(speed)
{
}

FlyingRollText::~FlyingRollText() = default;

bool FlyingRollText::init()
{
    if (!Node::init()) {
        return false;
    }
    std::string shown = m_text;
    // Line breaks are dropped, not replaced by spaces, to keep the text on one line: "a\nb"
    // becomes "ab".
    std::erase(shown, '\n');

    engine::Node* strip = engine::Node::create();
    m_strip = strip;
    strip->setAnchorPoint(engine::Vec2(0, 0));
    float labelStart = 0;
    if (!m_iconName.empty()) {
        engine::Sprite* icon = RVReloadRes::create_sprite(m_iconName);
        icon->setAnchorPoint(engine::Vec2(0, 0));
        icon->setPosition(engine::Vec2(0, kIconDrop));
        RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(kIconWidth), false);
        strip->addChild(icon);
        labelStart = kIconWidth;
    }

    RVLabelTTF* label = RVLabelTTF::create();
    m_label = label;
    label->setFontSize(m_fontSize);
    label->setColor(m_color);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(engine::Vec2(labelStart, 0));
    label->setString(shown);
    strip->addChild(label);

    m_textSize = label->getContentSize();
    // The icon's room counts as part of the strip: a 200 wide label behind an icon gives 280, so
    // the whole strip leaves the window before a pass ends.
    m_textSize.width += labelStart;

    CutNode* clip = CutNode::create(static_cast<int>(m_windowWidth), static_cast<int>(m_textSize.height));
    m_clip = clip;
    clip->setAnchorPoint(engine::Vec2(0, 0));
    clip->addChild(strip);
    // Shifts the clip by half its size both ways, which puts the middle of the window on this
    // node's origin.
    clip->setPosition(engine::Vec2(-m_windowWidth / 2, -m_textSize.height / 2));
    addChild(clip);

    // Comes last because it needs the strip and its measured size.
    rollText();
    return true;
}

float FlyingRollText::passSeconds() const
{
    // A pass covers the window plus the strip: (320 + 280) / 60 = 10 seconds. A speed of 0 or less
    // gives 0 instead of a division by zero.
    return m_speed > 0 ? (m_windowWidth + m_textSize.width) / m_speed : 0;
}

float FlyingRollText::getRollingTime() const
{
    return static_cast<float>(m_passes) * passSeconds();
}

void FlyingRollText::rollText()
{
    const bool fromLeft = RegionalController::shared()->getLanguageFileName() == kRightToLeftLanguage;
    // Each pass starts just outside one edge and ends just outside the other, so the text enters
    // and leaves completely.
    const engine::Vec2 from = fromLeft ? engine::Vec2(-m_textSize.width, 0) : engine::Vec2(m_windowWidth, 0);
    const engine::Vec2 to = fromLeft ? engine::Vec2(m_windowWidth, 0) : engine::Vec2(-m_textSize.width, 0);
    m_strip->setPosition(from);
    // Place puts the strip back at the start for every repeat; the loop has no end of its own and
    // relies on stopAction.
    m_strip->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(from), engine::MoveTo::create(passSeconds(), to),
                                 engine::CallFunc::create(this, &FlyingRollText::stopAction))));
}

void FlyingRollText::stopAction()
{
    ++m_passesDone;
    // With 0 passes the count still rises, but the scrolling never ends.
    if (m_passes > 0 && m_passesDone >= m_passes) {
        m_strip->stopAllActions();
        removeFromParentAndCleanup(true);
    }
}
