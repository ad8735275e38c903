// The small popup in which a city adviser speaks one line of advice; any tap closes it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include <string>

class RVLabel;

class NpcTalkView : public engine::Creatable<NpcTalkView, BasePopWindow> {
public:
    ~NpcTalkView() override = default;
    static constexpr std::string_view kLayout = "RoleChatWindow";
    /// How far the figure and the speech box start outside their places, and how fast they come in.
    static constexpr float kSlideDistance = 300;
    static constexpr float kSlideTime = 0.2F;
    static constexpr int kTouchPriority = 1;

    virtual bool init(const std::string& text);
    void onEnter() override;

    void refreshWord();
    void onCloseClick();
    /// Restarts the city's talk timer, then closes.
    void onClose();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVLabel* getContentText() const { return m_contentText; }
    engine::Node* getIconNode() const { return m_iconNode; }
    engine::Node* getTxtNode() const { return m_txtNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_contentText;
    SafeObject<RVLabel> m_nameText;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_txtNode;
    SafeObject<engine::Node> m_nextNode;
    std::string m_text;
};
