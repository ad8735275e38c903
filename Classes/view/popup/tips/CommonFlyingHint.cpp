/*
 * Shows a brief message that manages its own life. Creating a hint is enough to display it: init
 * fills the labels and calls show, which dismisses older hints by a notice, attaches the new one
 * to the hint layer and starts the delay. startAnimi then opens it, holds it, folds it and removes
 * it. The same notice can remove it earlier, since it observes that notice from onEnter to onExit.
 */
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/SceneNewManager.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr float kOpenSeconds = 0.15F;
constexpr float kStaySeconds = 1;
constexpr float kFoldSeconds = 0.3F;
/// It folds to a tenth of its height before it leaves.
constexpr float kFoldedScaleY = 0.1F;

} // namespace

CommonFlyingHint* CommonFlyingHint::create(const std::string& /*firstText*/, const std::string& title,
                                           const std::string& content, float firstValue, float delay, bool flag,
                                           int number)
{
    auto* hint = new CommonFlyingHint(title, content, firstValue, delay, number);
    if (!hint->init(flag)) {
        delete hint;
        return nullptr;
    }
    // By now init has already attached the hint to the layer, if there is one, and the layer keeps
    // it alive; this gives up the reference from new. A caller must not add it to a parent again.
    hint->autorelease();
    return hint;
}

CommonFlyingHint::CommonFlyingHint(std::string title, std::string content, float firstValue, float delay, int number)
    : m_content(std::move(content)), m_title(std::move(title)), m_firstValue(firstValue), m_delay(delay),
      m_number(number)
{
}

CommonFlyingHint::~CommonFlyingHint() = default;

bool CommonFlyingHint::init(bool flag)
{
    if (!Node::init()) {
        return false;
    }
    setName("CommonFlyingHint");
    loadLayoutFile(kLayout, this, this);
    m_flag = flag;
    m_shown = false;
    if (m_titleText) {
        m_titleText->setString(m_title);
    }
    if (m_contentText) {
        m_contentText->setDimensions(engine::Size(kContentWidth, 0));
        m_contentText->setString(m_content);
        // Without a title the content takes the title's place at 0 instead of sitting below it.
        m_contentText->setPositionY(m_title.empty() ? 0 : kContentDropUnderTitle);
    }
    show();
    return true;
}

void CommonFlyingHint::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_contentText", m_contentText);
}

void CommonFlyingHint::onEnter()
{
    Node::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &CommonFlyingHint::removeSelf,
                                                                                    kRemoveAllNotice);
}

void CommonFlyingHint::onExit()
{
    // Undoes the registration from onEnter, so a later notice cannot call a hint that has left the
    // scene.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRemoveAllNotice);
    Node::onExit();
}

void CommonFlyingHint::show()
{
    // Posted before this hint is on the screen, so only the older ones leave.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kRemoveAllNotice);
    m_shown = true;
    if (engine::Layer* hints = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHint)) {
        hints->addChild(this, kZOrder);
    }
    setPosition(engine::Vec2(engine::Director::getInstance().getWinSize().width / 2, kShownY));
    // Flat from the start, so nothing is visible while the delay runs.
    setScaleY(0);
    runAction(engine::Sequence::create(engine::DelayTime::create(m_delay),
                                       engine::CallFunc::create(this, &CommonFlyingHint::startAnimi)));
}

void CommonFlyingHint::startAnimi()
{
    // Ends whatever still runs on the hint, so that no older action competes for its scale.
    stopAllActions();
    // Opening, stay and fold take 0.15 + 1 + 0.3 = 1.45 seconds; with a delay of 0.5 the hint
    // leaves 1.95 seconds after show.
    runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::ScaleTo::create(kOpenSeconds, 1, 1)),
        engine::DelayTime::create(kStaySeconds),
        engine::EaseExponentialIn::create(engine::ScaleTo::create(kFoldSeconds, 1, kFoldedScaleY)),
        engine::CallFunc::create([this] { removeSelf(nullptr); })));
}

void CommonFlyingHint::removeSelf(engine::Ref* /*object*/)
{
    // This may release the last reference, so no member may be used after it.
    removeFromParentAndCleanup(true);
}
