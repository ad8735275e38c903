/*
 * Builds a small speech-bubble tip that carries either text or an icon and can blink in a loop.
 * The two factories each create a node, run one refresh method to add its parts, and return it
 * autoreleased or null. Text tips then pass through autoAjustLayout, which places the bubble away
 * from the pointer and sets the tip's size; a later text change repeats that step. Blinking starts
 * only when updateAnimationAndPlay or playAnimationHandle is called, and it needs the parts
 * already built.
 */
#include "view/popup/alliance/UnionIntroTip.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

UnionIntroTip::UnionIntroTip() = default;
UnionIntroTip::~UnionIntroTip() = default;

namespace {

constexpr const char* kBubbleFrame = "return_title.png";
constexpr const char* kPointerFrame = "return_title1.png";
const engine::Color3B kTextColour{233, 212, 77};

/// How the bubble and pointer sit for one direction.
struct DirectionLayout {
    // Rotation is in degrees; a scale of -1 mirrors the pointer picture on that axis.
    float rotation;
    float pointerScaleX;
    float pointerScaleY;
};

// Indexed by the direction's value, so the rows must stay in the enum's order.
constexpr DirectionLayout kDirectionLayouts[] = {
    {0, 1, 1},    // above
    {180, -1, 1}, // below
    {90, -1, 1},  // left
    {-90, 1, -1}, // right
};

} // namespace

// A failed step deletes the half-built tip and returns null. On success the tip is autoreleased,
// so the caller must add it to a parent or retain it to keep it.
UnionIntroTip* UnionIntroTip::createAutoAdjust(UnionIntroTip_Direction direction, const std::string& text, int width,
                                               int pointerOffset)
{
    auto* tip = new UnionIntroTip();
    if (!tip->init() || !tip->refreshAutoAdjust(direction, text, width, pointerOffset)) {
        delete tip;
        return nullptr;
    }
    tip->autorelease();
    return tip;
}

UnionIntroTip* UnionIntroTip::createIcon(const std::string& iconName)
{
    auto* tip = new UnionIntroTip();
    if (!tip->init() || !tip->refreshIconTip(iconName)) {
        delete tip;
        return nullptr;
    }
    tip->autorelease();
    return tip;
}

// Creates only the bubble; both refresh methods make the pointer themselves. It runs before they
// add anything else, so the bubble lies beneath the pointer and label.
void UnionIntroTip::makeBubbleAndPointer()
{
    m_bubble = RVReloadRes::create_scale_9sprite(kBubbleFrame);
    // The insets mark the border that keeps its shape while the middle stretches to the bubble's
    // size.
    m_bubble->setInsetLeft(kInset);
    m_bubble->setInsetTop(kInset);
    m_bubble->setInsetRight(kInset);
    m_bubble->setInsetBottom(kInset);
    m_bubble->setAnchorPoint({0.5F, 0.5F});
    addChild(m_bubble);
}

bool UnionIntroTip::refreshAutoAdjust(UnionIntroTip_Direction direction, const std::string& text, int width,
                                      int pointerOffset)
{
    m_direction = direction;
    m_text = text;
    makeBubbleAndPointer();
    m_pointer = RVReloadRes::create_sprite(kPointerFrame);
    addChild(m_pointer);
    m_pointer->setVisible(false);
    m_label = RVLabel::create(text);
    // Returning false here makes the factory delete the tip along with the parts already added.
    if (!m_label) {
        return false;
    }
    m_label->setColor(kTextColour);
    m_label->setAnchorPoint({0.5F, 0.5F});
    addChild(m_label);
    engine::Size bubbleSize;
    // A positive width fixes the bubble's width, wraps the text inside it and lets the height
    // follow; width 300 gives a bubble exactly 300 wide. Zero or less leaves the text unwrapped
    // and pads its natural size.
    if (width > 0) {
        m_label->setDimensions({static_cast<float>(width) - kWrapMargin, 0});
        bubbleSize = {static_cast<float>(width), m_label->getContentSize().height + kWrappedPadHeight};
    } else {
        m_label->setHorizontalAlignment(engine::TextHAlignment::Center);
        const engine::Size textSize = m_label->getContentSize();
        bubbleSize = {textSize.width + kFreePad, textSize.height + kFreePad};
    }
    m_bubble->setContentSize(bubbleSize);
    // The offset slides the pointer along the bubble's side: vertically for left and right,
    // horizontally for above and below.
    if (direction == UnionIntroTip_Left || direction == UnionIntroTip_Right) {
        m_pointer->setPositionY(static_cast<float>(pointerOffset));
    } else {
        m_pointer->setPositionX(static_cast<float>(pointerOffset));
    }
    // Needs the bubble's final size, so it comes after setContentSize.
    autoAjustLayout();
    m_autoAdjust = true;
    return true;
}

bool UnionIntroTip::refreshIconTip(const std::string& iconName)
{
    m_direction = UnionIntroTip_Above;
    makeBubbleAndPointer();
    engine::Sprite* icon = RVReloadRes::create_sprite(iconName);
    icon->setPosition(kIconPlace);
    // The icon is a child of the bubble and moves with it; the tag is how playAnimationHandle
    // finds it again.
    m_bubble->addChild(icon, 0, kIconTag);
    m_pointer = RVReloadRes::create_sprite(kPointerFrame);
    addChild(m_pointer);
    m_pointer->setVisible(false);
    m_bubble->setContentSize(kIconBubble);
    m_pointer->setPositionX(0);
    return true;
}

// The pointer stays near the origin and the bubble is pushed out from it. With a 200 by 60 bubble
// and a 20 by 20 pointer, above puts the bubble at y 0.35 * 20 + 0.5 * 60 = 37 and makes the tip
// 200 by 80; left puts it at x -110 and makes the tip 220 by 60.
void UnionIntroTip::autoAjustLayout()
{
    const engine::Size bubble = m_bubble->getContentSize();
    const engine::Size pointer = m_pointer->getContentSize();
    const double bw = bubble.width;
    const double bh = bubble.height;
    const double pw = pointer.width;
    const double ph = pointer.height;
    // A direction outside the enum's range falls back to row 0, the layout for above.
    const int row = (m_direction >= UnionIntroTip_Above && m_direction <= UnionIntroTip_Right) ? m_direction : 0;
    const DirectionLayout& layout = kDirectionLayouts[row];
    m_pointer->setRotation(layout.rotation);
    m_pointer->setScaleX(layout.pointerScaleX);
    m_pointer->setScaleY(layout.pointerScaleY);
    engine::Vec2 place;
    engine::Size size;
    switch (row) {
    case UnionIntroTip_Below:
        place = {0, static_cast<float>(-(0.35 * ph + 0.5 * bh))};
        size = {bubble.width, bubble.height + pointer.height};
        break;
    case UnionIntroTip_Left:
        place = {static_cast<float>(-(0.5 * pw + 0.5 * bw)), 0};
        size = {pointer.width + bubble.width, bubble.height};
        break;
    case UnionIntroTip_Right:
        place = {static_cast<float>(0.3 * pw + 0.5 * bw), 0};
        size = {pointer.width + bubble.width, bubble.height};
        break;
    default:
        place = {0, static_cast<float>(0.35 * ph + 0.5 * bh)};
        size = {bubble.width, bubble.height + pointer.height};
        break;
    }
    m_bubble->setPosition(place);
    // The label is a sibling of the bubble, not its child, so it has to be moved along separately.
    if (m_label) {
        m_label->setPosition(place.x, place.y + kLabelRise);
    }
    setContentSize(size);
}

// Does nothing on an icon tip, which has no label. The new string is set before measuring, so the
// bubble fits the new text.
void UnionIntroTip::setTextStr(const std::string& text)
{
    if (!m_label) {
        return;
    }
    m_label->setString(text);
    if (m_autoAdjust) {
        const engine::Size textSize = m_label->getContentSize();
        m_bubble->setContentSize({textSize.width + kFreePad, textSize.height + kFreePad});
        autoAjustLayout();
    }
}

void UnionIntroTip::updateAnimationAndPlay(int hiddenSeconds, int shownSeconds)
{
    m_hiddenSeconds = hiddenSeconds;
    m_shownSeconds = shownSeconds;
    playAnimationHandle();
}

// Each part gets its own endless cycle: stay visible, fade out, stay hidden, fade in. With 5 shown
// and 3 hidden seconds, one round lasts 8 seconds plus two fades. The parts start together with
// equal times, so they blink in step.
void UnionIntroTip::playAnimationHandle()
{
    engine::Node* icon = m_bubble ? m_bubble->getChildByTag(kIconTag) : nullptr;
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_pointer.getObject()), static_cast<engine::Node*>(m_bubble.getObject()), icon,
          static_cast<engine::Node*>(m_label.getObject())}) {
        if (!node) {
            continue;
        }
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(m_shownSeconds)), engine::FadeOut::create(kFadeSeconds),
            engine::DelayTime::create(static_cast<float>(m_hiddenSeconds)), engine::FadeIn::create(kFadeSeconds))));
    }
}

// The fades repeat without end, so they are stopped when the tip leaves the scene. A text tip that
// is shown again does not blink until playAnimationHandle runs once more.
void UnionIntroTip::onExit()
{
    engine::Node::onExit();
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_pointer.getObject()), static_cast<engine::Node*>(m_bubble.getObject()),
          static_cast<engine::Node*>(m_label.getObject())}) {
        if (node) {
            node->stopAllActions();
        }
    }
}
