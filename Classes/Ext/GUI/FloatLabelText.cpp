/*
 * Builds a sprite with one text label as its child and plays a single motion and fade on it, after
 * which the node takes itself out of its parent. The factories create the node and its label; the
 * setters then adjust colour, timing and floating type, and start_animation reads those values
 * once to build the actions. Setters called after that do not alter the running animation.
 */
#include "Ext/GUI/FloatLabelText.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kBorderedFont = "Font/RV_B_Border.fnt";
constexpr engine::Color3B kStartColor{255, 0, 0};
constexpr int kLabelZOrder = 1;

/// The fixed motion of the types other than 0 and 1.
constexpr float kFixedMoveTime = 0.6F;
// Delay and fade add up to the 0.6 seconds of the move, so the text vanishes just as it stops.
constexpr float kFixedDelay = 0.3F;
constexpr float kFixedFadeTime = 0.3F;
constexpr float kFixedDistance = 30;

} // namespace

FloatLabelText* FloatLabelText::create()
{
    auto* node = new FloatLabelText();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

FloatLabelText* FloatLabelText::create(std::string_view text, int fontSize)
{
    FloatLabelText* node = create();
    if (node) {
        // The size must be set before the text, since the label takes it only when it is created.
        node->m_fontSize = fontSize;
        node->init_with_string(text);
    }
    return node;
}

FloatLabelText* FloatLabelText::create(int number, bool sign)
{
    // With the sign asked for, 5 becomes "+5", while 0 stays "0" and -5 keeps its own minus.
    const std::string text = sign && number > 0 ? fmt::format("+{}", number) : fmt::format("{}", number);
    return create(text, kDefaultFontSize);
}

bool FloatLabelText::init()
{
    if (!Sprite::init()) {
        return false;
    }
    // The fade of the node reaches the text.
    setCascadeOpacityEnabled(true);
    return true;
}

bool FloatLabelText::init_with_string(std::string_view text)
{
    // An existing label changes only its text, so its colour and font survive the update.
    if (m_label) {
        m_label->setString(text);
        return true;
    }
    m_label = RVLabel::create(text, static_cast<float>(m_fontSize));
    if (m_label) {
        m_label->setColor(kStartColor);
        m_label->setPosition(0, 0);
        addChild(m_label, kLabelZOrder);
    }
    return true;
}

// Reaches the label only once it exists: a colour set on an empty node is not passed on when the
// text arrives, and the label starts red.
void FloatLabelText::setColor(const engine::Color3B& color)
{
    Sprite::setColor(color);
    if (m_label) {
        m_label->setColor(color);
    }
}

void FloatLabelText::start_animation()
{
    // Removal follows the fade, not the move. By default the node goes after 0.5 + 0.8 = 1.3
    // seconds, and a move longer than delay plus fade is cut short.
    auto* remove = engine::CallFunc::create(this, &FloatLabelText::removeObject);
    const auto fade = [&](float delay, float fadeTime) {
        return engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(fadeTime), remove);
    };
    engine::FiniteTimeAction* motion = nullptr;
    switch (m_floatingType) {
    case kFlyingMoveAndGrow:
        motion = engine::Spawn::create(engine::MoveBy::create(m_duration, m_moveByPos),
                                       engine::ScaleBy::create(m_duration, m_actionScale), fade(m_delay, m_fadeOut));
        break;
    case kFlyingRiseBordered:
    case kFlyingSinkBordered:
    case kFlyingSink: {
        if (m_label && m_floatingType != kFlyingSink) {
            m_label->setFntFile(std::string(kBorderedFont));
        }
        // Only the bordered rise goes up; both sinking types take the negative distance.
        const float distance = m_floatingType == kFlyingRiseBordered ? kFixedDistance : -kFixedDistance;
        motion = engine::Spawn::create(engine::MoveBy::create(kFixedMoveTime, engine::Vec2(0, distance)),
                                       fade(kFixedDelay, kFixedFadeTime));
        break;
    }
    case kFlyingMove:
    // An unknown type behaves as the plain move.
    default:
        motion = engine::Spawn::create(engine::MoveBy::create(m_duration, m_moveByPos), fade(m_delay, m_fadeOut));
        break;
    }
    runAction(motion);
}

void FloatLabelText::removeObject()
{
    // The parent's reference goes here, so the node may be destroyed by this call; nothing should
    // touch it afterwards.
    removeFromParentAndCleanup(true);
}
