// A figure of the city that speaks, offers a gift or shows an official's badge for one open NPC event, and the window
// that shows the gift once the server has granted it.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>

namespace engine {
class Array;
class ControlButton;
class Dictionary;
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine

class RVLabel;

class NPCDialog : public engine::Creatable<NPCDialog, RvAnimNode> {
public:
    enum EventType : int {
        kTalk = 1,
        kGift = 2,
        kOfficial = 3,
    };
    static constexpr float kHeight = 60;
    static constexpr float kWalkerHeight = 75;
    static constexpr float kGiftAnimSeconds = 10;
    static constexpr float kLineFade = 0.15F;
    static constexpr float kFirstLineFade = 0.1F;
    static constexpr float kFontSize = 18;
    static constexpr int kTagBase = 100000;
    static constexpr std::string_view kGiftLayout = "MainUINpcGift";
    static constexpr std::string_view kTalkBubble = "chengjian_qipao.png";
    static constexpr std::string_view kOfficialBadge = "chengjian_lizhang.png";

    ~NPCDialog() override;
    virtual bool init(engine::Node* anchor, engine::Dictionary* row);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// One tap's worth of progress; true when the dialog is done and its owner removes it.
    bool dealClick();
    void setContent();
    void dealClickByDelay();
    void setTTFLabel(const std::string& line);
    void onNpcDataBack(engine::Ref* object);

    /// Whether a touch lands on the figure or on the visible bubble.
    bool isHit(engine::Touch* touch) const;

    int getEventId() const { return m_eventId; }
    int getEventType() const { return m_eventType; }
    int getLineIndex() const { return m_lineIndex; }
    engine::Node* getAnchorNode() const { return m_anchorNode; }
    engine::Sprite* getBubble() const { return m_bubble; }
    engine::LabelTTF* getLabel() const { return m_label; }
    engine::Node* getMainNode() const { return m_mainNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int rowInt(std::string_view key) const;
    /// Waits that many seconds, then `dealClickByDelay`; replaces any wait of the dialog.
    void waitThenContinue(float seconds);

    engine::Node* m_anchorNode = nullptr;
    engine::Sprite* m_bubble = nullptr;
    int m_eventId = 0;
    SafeObject<engine::Dictionary> m_eventRow;
    SafeObject<engine::Array> m_lines;
    engine::LabelTTF* m_label = nullptr;
    int m_eventType = 0;
    int m_lineIndex = 0;
    int m_tagBase = kTagBase;
    SafeObject<engine::Node> m_mainNode;
};

class NpcRewardWindow : public engine::Creatable<NpcRewardWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "NpcTalk";
    static constexpr int kTouchPriority = 1;
    static constexpr int kShownRewards = 3;
    static constexpr float kIconSize = 90;
    static constexpr float kPopSeconds = 0.1F;
    static constexpr std::string_view kClosedTip = "160025";

    /// None when the window fails, or when the row grants no item: then only the closing tip shows.
    static NpcRewardWindow* create(engine::Dictionary* row);
    ~NpcRewardWindow() override;

    virtual bool init();
    void setData(engine::Dictionary* row);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onRewardClick(engine::Ref* sender, engine::ControlEvent event);

    /// The item ids of a row's "item" text, each in its place: an empty piece holds the place of no item.
    static std::vector<std::string> itemIdsOf(engine::Dictionary* row);
    /// The fly-up tip shown whenever a reward window closes, or would have opened empty.
    static void showClosedTip();

    RVLabel* getGoodNum(int index) const;
    engine::Node* getIconNode(int index) const;
    engine::Node* getRewardNode(int index) const;
    RVLabel* getContentText() const { return m_contentText; }
    engine::Node* getNpcNode() const { return m_npcNode; }
    engine::ControlButton* getGetBtn() const { return m_getBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_goodNum1;
    SafeObject<RVLabel> m_goodNum2;
    SafeObject<RVLabel> m_goodNum3;
    SafeObject<RVLabel> m_contentText;
    SafeObject<engine::Node> m_rewardNode1;
    SafeObject<engine::Node> m_rewardNode2;
    SafeObject<engine::Node> m_rewardNode3;
    SafeObject<engine::Node> iconNode1;
    SafeObject<engine::Node> iconNode2;
    SafeObject<engine::Node> iconNode3;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_npcNode;
    SafeObject<engine::Scale9Sprite> m_dialogBg;
    SafeObject<engine::ControlButton> m_getBtn;
};
