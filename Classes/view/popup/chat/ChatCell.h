// One chat line in a list: the sender's portrait and name, the speech bubble (another player's on the left, the
// player's own on the right, a notice in its own colour) with the message and its position link, and a time heading
// when the line starts a new stretch of time. A tap on the bubble opens a shared report or the sender actions; a tap
// on the portrait opens the sender's profile.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class ChatStructure;
class RVLabelBMFont;

namespace engine {
class LabelTTF;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace engine

class ChatCell : public engine::Creatable<ChatCell, engine::TableViewCell>,
                 public LayoutBinder,
                 public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "TalkItem";
    static constexpr float kBaseHeight = 120;
    static constexpr float kBubbleWidth = 370;
    static constexpr float kBubbleHeight = 55;
    static constexpr float kWrapWidth = 350;
    static constexpr float kBubbleMargin = 40;
    static constexpr float kOneLineLimit = 40;
    static constexpr float kHeightOffset = -28;
    static constexpr float kTimeExtra = 15;
    static constexpr float kVipOffset = 40;
    static constexpr float kOwnNameEdge = 360;
    static constexpr float kTapTolerance = 5;
    static constexpr int kPressedOpacity = 180;
    static constexpr const char* kMailIcon = "liaotian_mail_icon.png";

    ChatCell();
    ~ChatCell() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// Shows a line, which the list owns.
    void setData(ChatStructure* line);
    /// Sets the message and works out the extra height; `time` is the line's send time when it shows a heading,
    /// else -1. The lists call it on a spare row to measure a line.
    void setContent(const std::string& text, int64_t time);
    /// The link callback: the world map at the line's position.
    void gotoPosInWorld();

    void onReadMailSuccess(engine::Ref* reply);
    void onReadDetectRepMailSuccess(engine::Ref* reply);
    void onJoinAllianceBtnClick() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    float getExtraHeight() const { return m_extraHeight; }
    bool isSelf() const { return m_isSelf; }
    engine::Scale9Sprite* getBubble() const { return m_bubble; }
    engine::LabelTTF* getMsgLabel() const { return m_msgLabel; }
    engine::LabelTTF* getNameLabel() const { return m_nameLabel; }
    engine::LabelTTF* getTimeLabel() const { return m_timeLabel; }
    engine::Scale9Sprite* getTimeBg() const { return m_timebg; }
    engine::Node* getPortraitArea() const { return m_touchNode2; }
    RVLabelBMFont* getVipLabel() const { return m_vipLabel; }
    bool hasMailIcon() const { return m_mailIcon.getObject() != nullptr; }
    engine::Sprite* getMailIcon() const { return m_mailIcon; }
    ChatStructure* getLine() const { return m_line; }

    /// The channel of the owning list: 0 kingdom, 2 alliance, 3 an alliance comment board.
    int m_channel = 0;
    /// The comment board's alliance id; empty in the chat window.
    std::string m_boardAllianceId;

private:
    void bindLayout(LayoutBindings& bind) override;
    bool touchInBubble(engine::Touch* touch) const;
    bool touchInPortrait(engine::Touch* touch) const;
    void requestReport(bool scout);

    /// Held, so that a line the channel lets go of while it is shown here stays readable.
    engine::RefPtr<ChatStructure> m_line;
    engine::Scale9Sprite* m_bubble = nullptr;
    bool m_isSelf = false;
    bool m_moved = false;
    bool m_touchRegistered = false;
    float m_extraHeight = 0;
    std::string m_picName;
    float m_nameX = 0;
    float m_msgX = 0;
    engine::Vec2 m_touchStart;
    SafeObject<engine::Sprite> m_mailIcon;
    /// What a report request asked for, taken when it was sent: the row may show another line by the reply.
    std::string m_requestMailId;
    std::string m_requestSenderId;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_msgNode;
    SafeObject<engine::Node> m_userNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_touchNode1;
    SafeObject<engine::Node> m_touchNode2;
    SafeObject<engine::Sprite> m_left;
    SafeObject<engine::Sprite> m_right;
    SafeObject<engine::Scale9Sprite> m_timebg;
    SafeObject<engine::Scale9Sprite> m_sysBG;
    SafeObject<engine::Scale9Sprite> m_chatBG;
    SafeObject<engine::Scale9Sprite> m_chatSelfBG;
    SafeObject<engine::Scale9Sprite> m_noticeBG;
    SafeObject<engine::Sprite> m_noticeleft;
    SafeObject<engine::Sprite> m_noticeright;
    SafeObject<engine::LabelTTF> m_msgLabel;
    SafeObject<engine::LabelTTF> m_nameLabel;
    SafeObject<RVLabelBMFont> m_vipLabel;
    SafeObject<engine::LabelTTF> m_timeLabel;
};
