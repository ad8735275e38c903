/*
 * Places an arrow sprite beside a target rectangle and swings it between two points until told to
 * stop. The cursor owns one arrow, made at creation and reused by every playAnimation call, which
 * replaces the previous swing, position and rotation. The target point is the rectangle's lower
 * left corner, in the cursor's own space.
 */
#include "Ext/GUI/GuideAnimCursor.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

namespace {

enum Direction {
    kBelow = 1,
    kAbove = 2,
    kRight = 3,
    kLeft = 4,
};

} // namespace

GuideAnimCursor* GuideAnimCursor::create(float spare)
{
    auto* cursor = new GuideAnimCursor();
    if (!cursor->initCursor(spare)) {
        delete cursor;
        return nullptr;
    }
    cursor->autorelease();
    return cursor;
}

bool GuideAnimCursor::initCursor(float spare)
{
    if (!init()) {
        return false;
    }
    m_spare = spare;
    m_arrow = RVReloadRes::create_sprite(kArrowFrame);
    addChild(m_arrow);
    return true;
}

void GuideAnimCursor::playAnimation(const engine::Vec2& target, int width, int height, int direction)
{
    // Zero and negative directions count as below, and getDirection reports the corrected value.
    m_direction = direction < kBelow ? kBelow : direction;
    m_target = target;
    const int w = width == 0 ? kDefaultTargetSize : width;
    const int h = height == 0 ? kDefaultTargetSize : height;
    // The old swing repeats forever, so it must end first or two actions would fight over the
    // arrow's position.
    m_arrow->stopAllActions();

    const engine::Size arrow = m_arrow->getContentSize();
    const float x = target.x;
    const float y = target.y;
    // The halving is done in integers, so a width of 75 gives 37.
    const auto halfW = static_cast<float>(w / 2);
    const auto halfH = static_cast<float>(h / 2);
    const auto fullH = static_cast<float>(h);
    engine::Vec2 start;
    engine::Vec2 first;
    switch (m_direction) {
    case kBelow:
        m_arrow->setRotation(0);
        // For a target at (100, 200) of 80 by 60 and an arrow 40 high, the swing starts at (140,
        // 130) and rises to (140, 180), where the arrow's tip touches the target's lower edge.
        start = {x + halfW, y - arrow.height / 2 - kSwing};
        first = {x + halfW, y - arrow.height / 2};
        break;
    case kAbove:
        m_arrow->setRotation(180);
        start = {x + halfW, y + arrow.height / 2 + kSwing + fullH};
        first = {x + halfW, y + arrow.height / 2 + fullH};
        break;
    case kRight:
        start = {x + halfW + arrow.width, y + halfH};
        first = {x + kSwing + halfW + arrow.width, y + halfH};
        break;
    case kLeft:
        m_arrow->setRotation(90);
        start = {x - arrow.width / 2, y + halfH};
        first = {x - kSwing - arrow.width / 2, y + halfH};
        break;
    default:
        // The swing has already been stopped, so the arrow stays hidden and still until a call
        // with a valid direction shows it again.
        m_arrow->setVisible(false);
        return;
    }
    // The first MoveTo starts from wherever the arrow is, so it must already stand at the start
    // point.
    m_arrow->setPosition(start);
    if (m_direction == kRight) {
        m_arrow->setRotation(-90);
    }
    m_arrow->setVisible(true);
    m_arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kHalfSwingTime, first), engine::MoveTo::create(kHalfSwingTime, start))));
}

void GuideAnimCursor::stopAnimation()
{
    m_arrow->stopAllActions();
}
