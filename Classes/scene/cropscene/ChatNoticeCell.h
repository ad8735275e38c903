// The speech bubble of the talking townspeople: each talk signal shows the next line of a short conversation for a
// few seconds above the figure that spoke, and the bubble follows that figure while it walks.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <string>
#include <vector>

namespace engine {
class Scale9Sprite;
}

class RVLabel;

class ChatNoticeCell : public engine::Creatable<ChatNoticeCell, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "TalkNoticeCell";
    static constexpr float kShowSeconds = 5;
    static constexpr float kRise = 90;
    static constexpr float kFollowX = 40;
    static constexpr float kFollowY = 50;
    static constexpr float kWidth = 220;
    static constexpr float kMinHeight = 60;

    static ChatNoticeCell* create(int kind);
    ~ChatNoticeCell() override;

    bool initTalkNoticeCell(int kind);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    /// The city's touch dispatch hands the bubble its taps.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void doCellShow(engine::Ref* object);
    void doCellHide();
    void doCellRemove(engine::Ref* object);
    void doClickCell();

    engine::Node* getTalkTarget() const { return m_talkTarget; }
    int getTalkNext() const { return m_talkNext; }
    RVLabel* getMsgLabel() const { return m_msgLabel; }
    engine::Scale9Sprite* getBackground() const { return m_bg9Spr; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Scale9Sprite> m_bg9Spr;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::Node> m_touchNode;
    std::vector<std::string> m_talkKeys;
    int m_talkNext = 0;
    engine::Node* m_talkTarget = nullptr;
};
