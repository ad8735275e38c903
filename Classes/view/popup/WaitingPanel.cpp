/*
 * Lays a spinner, with an optional shade behind it, into a parent node. show() is the way in: it
 * makes the shade, then has delayAnimation() make the spinner, hide both and schedule
 * dealShowAnimation(), which reveals them once the delay is over. The shade is added before the
 * spinner at the same z-order, so the spinner is drawn on top.
 */
#include "view/popup/WaitingPanel.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr std::string_view kSpinnerFrame = "loading.png";
/// Two turns every half second.
constexpr float kSpinSeconds = 0.5F;
constexpr float kSpinDegrees = 720;
constexpr int kOpacityMask = 0xFF;

} // namespace

WaitingPanel::WaitingPanel(const engine::Vec2& position, const engine::Size& size, int opacity)
    : m_opacity(opacity), m_size(size), m_position(position)
{
}

WaitingPanel::~WaitingPanel()
{
    m_shade = nullptr;
}

WaitingPanel* WaitingPanel::show(engine::Node* parent, const engine::Vec2& position, const engine::Size& size,
                                 int opacity, float delay)
{
    auto* panel = new WaitingPanel(position, size, opacity);
    // The panel is not autoreleased yet, so a failed init or a missing parent can delete it
    // outright; later the parent's reference keeps it alive.
    if (!panel->init() || !parent) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    panel->m_opacity = opacity;
    panel->createTouchNode(opacity);
    panel->delayAnimation(delay);
    parent->addChild(panel, 0);
    return panel;
}

void WaitingPanel::remove()
{
    removeFromParentAndCleanup(true);
}

void WaitingPanel::createTouchNode(int opacity)
{
    if (m_shade) {
        m_shade->removeFromParentAndCleanup(true);
        m_shade = nullptr;
    }
    // A negative opacity asks for no shade: the spinner turns alone and no touches are stopped.
    if (opacity < 0) {
        return;
    }
    RVModelLayerColor* shade = RVModelLayerColor::create();
    if (!shade) {
        return;
    }
    m_shade = shade;
    shade->setContentSize(m_size);
    // Goes from the centre to the lower left corner: a 200 by 100 shade centred at (300, 300) is
    // placed at (200, 250).
    shade->setPosition(engine::Vec2(m_position.x - m_size.width / 2, m_position.y - m_size.height / 2));
    shade->setColor(engine::Color3B{0, 0, 0});
    shade->setTouchPriority(kShadeTouchPriority);
    // Only the low byte counts: 256 is clear, 320 the usual quarter shade.
    shade->setOpacity(static_cast<uint8_t>(opacity & kOpacityMask));
    addChild(shade, 0);
}

void WaitingPanel::delayAnimation(float delay)
{
    createLoadingAnimation();
    if (m_shade) {
        m_shade->setVisible(false);
    }
    if (m_spinner) {
        m_spinner->setVisible(false);
    }
    scheduleOnce(&WaitingPanel::dealShowAnimation, delay);
}

void WaitingPanel::dealShowAnimation(float /*elapsed*/)
{
    if (m_spinner) {
        m_spinner->setVisible(true);
    }
    if (m_shade) {
        m_shade->setVisible(true);
    }
}

void WaitingPanel::createLoadingAnimation()
{
    if (m_spinner) {
        m_spinner->removeFromParentAndCleanup(true);
        m_spinner = nullptr;
    }
    engine::Sprite* spinner = RVReloadRes::create_sprite(kSpinnerFrame);
    if (!spinner) {
        return;
    }
    m_spinner = spinner;
    spinner->setPosition(m_position);
    spinner->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::RotateTo::create(kSpinSeconds, kSpinDegrees))));
    addChild(spinner, 0);
}
