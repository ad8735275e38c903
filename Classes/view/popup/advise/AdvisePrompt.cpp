/*
 * Runs the speech bubble as two states stepped by a timer that lives from onEnter to onExit.
 * m_showing decides which counter a tick advances: the shown one leads to hideCurrentAdvise, the
 * hidden one to a request for the next advice id. Each change of state resets the counter of the
 * state it enters, so the two never run together.
 */
#include "view/popup/advise/AdvisePrompt.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "controller/quest/AdviseController.h"

#include "engine/actions/ActionInterval.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

AdvisePrompt::AdvisePrompt() = default;
AdvisePrompt::~AdvisePrompt() = default;

namespace {
/// The stretchable middle of the bubble picture.
const engine::Rect kBubbleInsets{30, 5, 20, 46};
} // namespace

bool AdvisePrompt::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    loadLayoutFile("AdvisePrompt", this, this);
    m_shownSeconds = 0;
    // Starts as if the pause were over, so the first visible tick already asks for an advice.
    m_hiddenSeconds = kPauseSeconds;
    m_showing = false;
    if (m_adviseBubble) {
        // Bubble and text start transparent, because showOneAdvise only fades them in.
        m_adviseBubble->setOpacity(0);
        m_adviseBubble->setCapInsets(kBubbleInsets);
    }
    if (m_adviseContent) {
        m_adviseContent->setOpacity(0);
    }
    return true;
}

void AdvisePrompt::bindLayout(LayoutBindings& bind)
{
    bind.member("m_adviseContent", m_adviseContent);
    bind.member("m_adviseBubble", m_adviseBubble);
}

void AdvisePrompt::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    schedule(&AdvisePrompt::tick, kTickSeconds);
}

void AdvisePrompt::onExit()
{
    unschedule(&AdvisePrompt::tick);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void AdvisePrompt::tick(float)
{
    // Both counters stand still while the bubble is hidden, so an advice does not run out unseen.
    if (!isReallyVisible()) {
        return;
    }
    if (m_showing) {
        // The eleventh tick after showing hides the text; about the first second of that goes to
        // the fade-in delay.
        if (++m_shownSeconds > kShowSeconds) {
            hideCurrentAdvise();
        }
        return;
    }
    if (++m_hiddenSeconds >= kPauseSeconds) {
        // Held at the limit, so with no advice waiting every further tick asks again.
        m_hiddenSeconds = kPauseSeconds;
        const int id = AdviseController::getInstance()->getFirstAdvisePrompt();
        if (id > 0) {
            showOneAdvise(id);
        }
    }
}

void AdvisePrompt::showOneAdvise(int contentId)
{
    m_showing = true;
    m_shownSeconds = 0;
    for (engine::Node* node : {static_cast<engine::Node*>(m_adviseBubble.getObject()),
                               static_cast<engine::Node*>(m_adviseContent.getObject())}) {
        if (node) {
            // Ends a fade still running, which would otherwise work against the new one on the
            // same opacity.
            node->stopAllActions();
            node->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeInDelay),
                                                     engine::FadeIn::create(kFadeSeconds)));
        }
    }
    if (m_adviseContent) {
        m_adviseContent->setString(langText(RV_ITOA(contentId)));
    }
}

void AdvisePrompt::hideCurrentAdvise()
{
    m_showing = false;
    m_hiddenSeconds = 0;
    for (engine::Node* node : {static_cast<engine::Node*>(m_adviseBubble.getObject()),
                               static_cast<engine::Node*>(m_adviseContent.getObject())}) {
        if (node) {
            node->stopAllActions();
            node->runAction(engine::FadeOut::create(kFadeSeconds));
        }
    }
}

bool AdvisePrompt::isReallyVisible() const
{
    const engine::Node* node = this;
    bool visible = node->isVisible();
    // A node's own flag says nothing about a hidden parent, so the walk goes up to the root or the
    // first hidden node.
    while (visible && node->getParent()) {
        node = node->getParent();
        visible = node->isVisible();
    }
    return visible;
}
