/*
 * Shows a short conversation, one line per talk signal, in a bubble that hides after a fixed time
 * or when its speaker is taken away. The signals arrive as notifications between onEnter and
 * onExit: doCellShow stores the speaker and starts the hiding timer, update keeps the bubble
 * beside that speaker, and doCellHide forgets it. The line counter only goes forward, so once the
 * lines are used up, a signal that finds the bubble hidden is answered with the end notification
 * alone. A tap moves the city camera and leaves the conversation as it is.
 */
#include "scene/cropscene/ChatNoticeCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr std::string_view kTalkAct = "msg_talk_act";
constexpr std::string_view kTalkRemove = "msg_talk_remove";
constexpr std::string_view kTalkEnd = "rv_notify_private_chat_end";
constexpr int kHideTag = 5;
constexpr float kLabelShare = 0.75F;
constexpr float kLabelPad = 10;
/// Where a tap on the bubble takes the camera: the square where the townspeople talk.
constexpr float kSquareX = 300;
constexpr float kSquareY = 1430;
constexpr int kMoveMode = 4;
constexpr float kMoveSeconds = 0.3F;

} // namespace

ChatNoticeCell* ChatNoticeCell::create(int kind)
{
    auto* cell = new ChatNoticeCell();
    // A kind other than 0 fails here, and the caller gets null.
    if (!cell->initTalkNoticeCell(kind)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

ChatNoticeCell::~ChatNoticeCell() = default;

bool ChatNoticeCell::initTalkNoticeCell(int kind)
{
    if (kind != 0 || !RvAnimNode::init()) {
        return false;
    }
    // The lines of one conversation, in order.
    m_talkKeys = {"105829", "260100", "260101", "260102", "260103"};
    loadLayoutFile(kLayout, this, this);
    // It has to start hidden, since doCellShow drops signals while the bubble is visible.
    setVisible(false);
    return true;
}

void ChatNoticeCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg9Spr", m_bg9Spr);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_msgLabel", m_msgLabel);
}

void ChatNoticeCell::onEnter()
{
    RvAnimNode::onEnter();
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &ChatNoticeCell::doCellShow, kTalkAct);
    bus->addObserver(this, &ChatNoticeCell::doCellRemove, kTalkRemove);
    scheduleUpdate();
}

void ChatNoticeCell::onExit()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, kTalkAct);
    bus->removeObserver(this, kTalkRemove);
    unscheduleUpdate();
    RvAnimNode::onExit();
}

void ChatNoticeCell::doCellShow(engine::Ref* object)
{
    // A signal during a line is dropped, not queued, and uses up no line.
    if (isVisible()) {
        return;
    }
    if (m_talkNext >= static_cast<int>(m_talkKeys.size())) {
        // The conversation is over, for every talker.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kTalkEnd);
        return;
    }
    auto* target = dynamic_cast<engine::Node*>(object);
    if (!target) {
        return;
    }
    m_talkTarget = target;
    // This place lasts only until the next update, which applies the follow offset instead.
    setPosition(target->getPosition() + engine::Vec2{0, kRise});
    if (m_msgLabel) {
        m_msgLabel->setString(langText(m_talkKeys[static_cast<size_t>(m_talkNext)]));
    }
    setVisible(true);
    // doCellRemove can hide the bubble early and leave its timer running. If that happens after 1
    // s and the next line starts at once, the old timer would hide the new line after 4 s.
    stopActionByTag(kHideTag);
    engine::Action* hide = engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                                    engine::CallFunc::create(this, &ChatNoticeCell::doCellHide));
    hide->setTag(kHideTag);
    runAction(hide);
    if (m_bg9Spr && m_msgLabel) {
        // A label 100 high gives 100 * 0.75 + 10 = 85; one 40 high gives 40, raised to the minimum
        // of 60.
        const float height = std::max(m_msgLabel->getContentSize().height * kLabelShare + kLabelPad, kMinHeight);
        m_bg9Spr->setPreferredSize({kWidth, height});
        m_msgLabel->setPositionY(m_bg9Spr->getPositionY() + height / 2);
    }
    ++m_talkNext;
}

void ChatNoticeCell::update(float /*dt*/)
{
    if (isVisible() && m_talkTarget) {
        setPosition(m_talkTarget->getPosition() + engine::Vec2{kFollowX, kFollowY});
    }
}

void ChatNoticeCell::doCellHide()
{
    setVisible(false);
    m_talkTarget = nullptr;
}

void ChatNoticeCell::doCellRemove(engine::Ref* object)
{
    // The speaker is held by a plain pointer that update reads, so its removal must be signalled
    // before it is destroyed. Other figures leaving do not close the bubble.
    if (object && object == m_talkTarget) {
        doCellHide();
    }
}

bool ChatNoticeCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

void ChatNoticeCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    doClickCell();
}

void ChatNoticeCell::doClickCell()
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->doMoveToPosHandle(kSquareX, kSquareY, kMoveMode, kMoveSeconds, 1, true);
    }
}
