/*
 * Scrolls server notices one at a time through a clipped strip and repeats them by their cycle.
 * updateNotice takes a list and gives each entry a wait; noticeTimer counts the waits down, starts
 * the first due notice through broadcastOneNotice and disarms itself; callAfterNotice arms it
 * again once the scroll or the forced fade is over. The waits therefore stand still during a
 * normal scroll. The bar must be a child of the strip it fades, as nothing scrolls without a
 * parent.
 */
#include "scene/cropscene/CityNoticeBar.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceNotice.pb.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>

namespace {

constexpr std::string_view kNoticeUpdate = "CITY_NOTICE_UPDATE";
const engine::Color3B kTextColour{254, 221, 0};

// Reads a number stored either as an Integer or as text. Empty text gives 0, and so does text that
// does not begin with a number, through atoi.
int noticeInt(engine::Dictionary* notice, std::string_view key)
{
    if (auto* number = notice->objectAs<engine::Integer>(key)) {
        return number->getValue();
    }
    const std::string& text = notice->valueForKey(key).getString();
    return text.empty() ? 0 : std::atoi(text.c_str());
}

} // namespace

CityNoticeBar::~CityNoticeBar() = default;

bool CityNoticeBar::init(const engine::Size& size)
{
    if (!Node::init()) {
        return false;
    }
    m_barSize = size;
    setContentSize(size);
    auto* clip = CutNode::create(size);
    clip->setAnchorPoint({0.5F, 0.5F});
    addChild(clip);
    m_scrollLabel = engine::LabelTTF::create(std::string_view(), RVUsualMeths::getDefFontNameByLanguage(""), kFontSize);
    m_scrollLabel->setColor(kTextColour);
    clip->addChild(m_scrollLabel);
    m_scrollLabel->setPositionY(size.height / 2);
    const float width = m_scrollLabel->getContentSize().width;
    m_labelRestX = -width / 2;
    m_labelEntryX = size.width + width / 2;
    m_scrollLabel->setPositionX(m_labelRestX);
    schedule(&CityNoticeBar::noticeTimer);
    return true;
}

void CityNoticeBar::onEnter()
{
    Node::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &CityNoticeBar::updateNotice,
                                                                                    kNoticeUpdate);
}

void CityNoticeBar::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kNoticeUpdate);
    Node::onExit();
}

void CityNoticeBar::firstRequest()
{
    DceNotice request;
    NetManager::getInstance()->SendMessage(kRequestId, request, true);
}

void CityNoticeBar::hide()
{
    if (engine::Node* strip = getParent()) {
        strip->setVisible(false);
    }
}

void CityNoticeBar::updateNotice(engine::Ref* object)
{
    auto* list = dynamic_cast<engine::Array*>(object);
    // Anything but an array leaves the current list and scroll untouched.
    if (!list) {
        return;
    }
    bool cut = false;
    if (m_broadcasting) {
        forceEndBroadcast();
        cut = true;
    }
    m_noticeArmed = false;
    m_noticeWait.clear();
    m_noticeShown.clear();
    if (m_notices) {
        m_notices->removeAllObjects();
    }
    m_notices = list;
    if (list->count() == 0) {
        return;
    }
    m_noticeArmed = true;
    // A cut scroll takes 1 s to fade, and until then broadcastOneNotice refuses a new text. The
    // wait of 2 s outlasts that; with no wait the timer would mark a notice as shown without
    // scrolling it.
    m_noticeWait.assign(list->count(), cut ? kCutDelay : 0.0F);
    m_noticeShown.assign(list->count(), false);
}

void CityNoticeBar::noticeTimer(float dt)
{
    if (!m_noticeArmed || !m_notices) {
        return;
    }
    const int now = WorldData::shared()->getWorldTime();
    const size_t count = std::min(m_notices->count(), m_noticeWait.size());
    for (size_t i = 0; i < count; ++i) {
        auto* notice = m_notices->objectAt<engine::Dictionary>(i);
        if (!notice) {
            continue;
        }
        const bool running = noticeInt(notice, "stopTime") > now;
        // A notice past its stop time keeps its wait and is shown when that wait has run out, except one that
        // repeats at once and was already shown.
        const bool repeatsAtOnce = noticeInt(notice, "cycle") <= 0;
        const bool due = m_noticeWait[i] <= 0 && (running || !repeatsAtOnce || !m_noticeShown[i]);
        if (due) {
            m_noticeShown[i] = true;
            broadcastOneNotice(notice->valueForKey("text").getString());
            // Adding to the wait, not setting it, keeps the overshoot: -0.01 with a cycle of 60
            // becomes 59.99. The cycle runs from the end of the scroll, as the timer is disarmed
            // meanwhile.
            m_noticeWait[i] += static_cast<float>(noticeInt(notice, "cycle"));
            // One notice per pass: the earliest due entry goes first, and the later ones keep
            // their waits until the bar is free.
            m_noticeArmed = false;
            return;
        }
        if (running) {
            m_noticeWait[i] -= dt;
        }
    }
}

void CityNoticeBar::broadcastOneNotice(const std::string& text)
{
    engine::Node* strip = getParent();
    if (!strip || m_broadcasting) {
        return;
    }
    m_broadcasting = true;
    strip->setVisible(true);

    m_scrollLabel->setString(text);
    // Measured after the text is set, as the whole path depends on this width. With a bar of 400
    // and a text of 200 the label starts at 500 and moves by -600 to -100, in 600 / 60 = 10 s.
    const float width = m_scrollLabel->getContentSize().width;
    m_labelRestX = -width / 2;
    m_labelEntryX = m_barSize.width + width / 2;
    m_scrollLabel->setPositionX(m_labelEntryX);

    const float distance = width + m_barSize.width;
    // The minimum of 2 s equals both fades together, so the pause between them cannot become
    // negative.
    const float seconds = std::max(distance / kScrollSpeed, kMinScrollSeconds);

    strip->stopActionByTag(kActionTag);
    engine::Action* fade = engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                                    engine::DelayTime::create(seconds - 2 * kFadeSeconds),
                                                    engine::FadeOut::create(kFadeSeconds));
    fade->setTag(kActionTag);
    strip->runAction(fade);

    m_scrollLabel->stopActionByTag(kActionTag);
    engine::Action* scroll = engine::Sequence::create(engine::MoveBy::create(seconds, {-distance, 0}),
                                                      engine::CallFunc::create(this, &CityNoticeBar::callAfterNotice));
    scroll->setTag(kActionTag);
    m_scrollLabel->runAction(scroll);
}

void CityNoticeBar::forceEndBroadcast()
{
    if (engine::Node* strip = getParent()) {
        strip->stopActionByTag(kActionTag);
        strip->runAction(engine::FadeOut::create(kFadeSeconds));
    }
    // Stopping the scroll also drops its closing callback, so callAfterNotice runs only from the
    // fade below.
    m_scrollLabel->stopActionByTag(kActionTag);
    engine::Action* end = engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                   engine::CallFunc::create(this, &CityNoticeBar::callAfterNotice));
    end->setTag(kActionTag);
    m_scrollLabel->runAction(end);
}

void CityNoticeBar::callAfterNotice()
{
    m_noticeArmed = true;
    m_broadcasting = false;
    // A forced end fades the label itself; without this reset the next notice would scroll unseen.
    m_scrollLabel->setOpacity(255);
    m_scrollLabel->setPositionX(m_labelRestX);
}
