// The header of the mail reading window: a picture, the title by mail kind, the date, and by kind a tappable
// position, a sender line or a monster line; the keep buttons, the share-to-alliance button and a delete button
// that stays hidden.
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
class ControlButton;
class Scale9Sprite;
} // namespace engine

class MailTitleCell : public engine::Creatable<MailTitleCell, engine::Node>,
                      public LayoutBinder,
                      public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "LetterTitleItem";
    static constexpr int kWorldSheet = 4;
    /// Seconds before the same report may be shared again, less one.
    static constexpr int kShareLock = 599;
    static constexpr float kPictureWidth = 96;

    MailTitleCell();
    ~MailTitleCell() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;

    void initContent();
    void refresh();
    /// "mailGetRewardRefresh": marks the system mail's reward taken when the id is this mail's.
    void getRewarwdSuccess(engine::Ref* object);
    void setTouchDelegateByMailType();

    void onAddSaveClick();
    void onDeleteClick() {}
    void onShareClick();
    /// The share's reply callback: the "shared" hint once more. Nothing files it, as the chat reply runs none.
    void shareSuccess(engine::Ref* object);

    /// The alliance chat line of a report, empty for a kind that has none.
    static std::string shareTextOf(const MailDataInfo* mail);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mail; }
    RVLabel* getTitleText() const { return m_titleText; }
    RVLabel* getTimeText() const { return m_timeText; }
    RVLabel* getContentText() const { return m_contentText; }
    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getMonsterHpText() const { return m_monsterHpText; }
    engine::Node* getHeadNode() const { return m_headNode; }
    engine::Node* getPointNode() const { return m_pointNode; }
    engine::ControlButton* getUnSaveButton() const { return m_unSaveBtn; }
    engine::ControlButton* getAddSaveButton() const { return m_addSaveBtn; }
    engine::ControlButton* getDeleteButton() const { return m_deleteBtn; }
    engine::ControlButton* getShareButton() const { return m_shareBtn; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void addPicture(const std::string& name);
    void showPosition(int positionIndex);
    void systemContent();
    void monsterContent();
    void battleContent();
    void scoutContent();
    /// The position index the header's coordinates point at, or none.
    bool tappedIndex(int& index) const;

    /// Held for the cell's life: deleting the mail erases the map's entry before "mailListDelete" reaches us.
    SafeObject<MailDataInfo> m_mail;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;

    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_contentText;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_monsterHpText;
    SafeObject<engine::Node> m_headNode;
    SafeObject<engine::Node> m_pointNode;
    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_shareBtn;
};
