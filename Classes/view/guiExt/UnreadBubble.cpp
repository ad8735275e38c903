#include "view/guiExt/UnreadBubble.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

#include <string>

UnreadBubble* UnreadBubble::setUnreadCount(engine::Node* host, int count)
{
    UnreadBubble* bubble = getBubble(host);
    if (bubble) {
        bubble->setCount(count);
    }
    return bubble;
}

UnreadBubble* UnreadBubble::getBubble(engine::Node* host)
{
    if (!host) {
        return nullptr;
    }
    for (engine::Node* child : host->getChildren()) {
        if (child->getTag() == kBubbleTag) {
            if (auto* bubble = dynamic_cast<UnreadBubble*>(child)) {
                return bubble;
            }
        }
    }
    UnreadBubble* bubble = create();
    if (!bubble) {
        return nullptr;
    }
    host->addChild(bubble);
    bubble->setTag(kBubbleTag);
    const engine::Size& size = host->getContentSize();
    bubble->setPosition(size.width, size.height);
    return bubble;
}

UnreadBubble* UnreadBubble::create()
{
    auto* bubble = new UnreadBubble();
    if (!bubble->initBubble()) {
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

bool UnreadBubble::initBubble()
{
    if (!init()) {
        return false;
    }
    addChild(RVReloadRes::create_sprite(kBackgroundFrame));
    m_numberLabel = RVLabel::create("", kFontSize);
    if (m_numberLabel) {
        addChild(m_numberLabel);
    }
    setCount(0);
    setScale(0);
    return true;
}

void UnreadBubble::setCount(int count)
{
    const int previous = m_count;
    if (previous > 0 && count == 0) {
        runAction(engine::ScaleTo::create(kShrinkTime, 0));
    } else if (previous == 0 && count > 0) {
        runAction(engine::ScaleTo::create(kPopInTime, 1));
    }
    m_count = count;
    if (m_numberLabel) {
        m_numberLabel->setVisible(count != 0);
        m_numberLabel->setString(std::to_string(count));
    }
}

void UnreadBubble::offset(const engine::Vec2& delta)
{
    setPosition(getPosition() + delta);
}
