// One row of the record-based mail list: the icon, the title and content lines of the mail's kind, how long ago
// it came, the unread or read background, the lock of a kept mail and the mark of an unclaimed reward. A tap opens
// the mail's content page.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>
#include <string_view>

class ExMail;
class RVLabel;

namespace engine {
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine

class MailNewPreviewCell : public engine::Creatable<MailNewPreviewCell, engine::TableViewCell>,
                           public engine::TouchDelegate,
                           public LayoutBinder,
                           public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailNewPreviewCell";
    static constexpr int kTouchPriority = 3;
    static constexpr float kIconWidth = 94;
    /// A touch that ends closer than this (squared points) to where it began is a tap.
    static constexpr float kTapDistanceSquared = 30;

    MailNewPreviewCell();
    ~MailNewPreviewCell() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void setData(int mailId);
    void setTimeText(int64_t arrival);
    void openMailContentView();

    /// The icon name, title, content and whether a reward waits, by the mail's kind.
    struct Shown {
        std::string icon;
        std::string title;
        std::string content;
        bool rewardPending = false;
    };
    static Shown shownOf(const ExMail& mail);
    /// How long ago the mail came, for the seconds elapsed since.
    static std::string timeAgo(int64_t elapsed, int64_t arrival);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    int getMailId() const { return m_mailId; }
    RVLabel* getTimeText() const { return m_timeText; }
    RVLabel* getContentText() const { return m_textContent; }
    engine::LabelTTF* getNameText() const { return m_nameText; }
    engine::Node* getPicNode() const { return m_picNode; }
    engine::Node* getLock() const { return m_collectLockSpr; }
    engine::Node* getRewardMark() const { return m_mailRwardIcon; }
    engine::Scale9Sprite* getUnreadFrame() const { return m_bgSide9Spr; }
    engine::Scale9Sprite* getReadFrame() const { return m_bgSide9Spr_Read; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_mailId = 0;
    bool m_touchRegistered = false;

    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::LabelTTF> m_nameText;
    SafeObject<RVLabel> m_textContent;
    SafeObject<engine::Node> m_collectLockSpr;
    SafeObject<engine::Scale9Sprite> m_bgSide9Spr;
    SafeObject<engine::Scale9Sprite> m_bgSide9Spr_Read;
    SafeObject<engine::Node> m_mailRwardIcon;
    SafeObject<engine::Sprite> m_firstBloodSpr;
    SafeObject<engine::Sprite> m_killSpr;
};
