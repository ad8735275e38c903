// The summary row of a scout report, a scouted warning and a resource-help report: the other player's portrait and
// name and the world position concerned as a tappable coordinate text; the warning adds what was scouted.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class Dictionary;
class Scale9Sprite;
} // namespace engine

class MailScoutCell : public engine::Creatable<MailScoutCell, engine::Node>,
                      public LayoutBinder,
                      public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "LetterScoutItem";
    static constexpr float kPortraitWidth = 123;
    static constexpr float kWarningRaise = 30;

    MailScoutCell();
    ~MailScoutCell() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;

    void addPlayerHeadPic();
    void setPlayerName();
    void setPosPoint();
    void setTouchDelegateByMailType();

    /// The position index that the coordinates show; false when the record names none.
    bool positionIndex(int& index) const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Node* getPicNode() const { return m_picNode; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getPosText() const { return m_posText; }
    RVLabel* getContentText() const { return m_contentText; }
    engine::Node* getPointNode() const { return m_pointNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    /// The "user" dictionary of a scout report or warning, or none.
    engine::Dictionary* userOf() const;
    bool isTappable() const;

    SafeObject<MailDataInfo> m_mail;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_posText;
    SafeObject<RVLabel> m_contentText;
    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::Node> m_pointNode;
    SafeObject<engine::Node> m_headNode;
};
