// One row of the mailbox: the kind icon or the sender's portrait, the title, the age, a summary line with up to three
// labels, the unread badge, the attachment mark and the lock of a kept mail, on a background that tells read from
// unread. A tap opens the mail in the window of its kind; a leftward swipe uncovers Delete. A row without a mail is
// the loading-more row at the list's end.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;
class RVUserHImgNode;

namespace engine {
class ControlButton;
class LabelTTF;
class LayerColor;
class Node;
class Scale9Sprite;
class Sprite;
class TableView;
} // namespace engine

class MailsCell : public engine::Creatable<MailsCell, engine::TableViewCell>,
                  public LayoutBinder,
                  public engine::TouchDelegate,
                  public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "LetterItemIconCell";
    static constexpr int kLoadingLabelTag = 10001;
    static constexpr int kTouchPriority = 2;
    static constexpr float kClosedX = -12.5F;
    static constexpr float kOpenX = -200;
    static constexpr float kBgOffset = 12.5F;

    MailsCell();
    ~MailsCell() override;

    /// A null mail makes the loading-more row.
    virtual bool init(MailDataInfo* mail, engine::TableView* table);
    void onEnter() override;
    void onExit() override;

    void setData(MailDataInfo* mail, engine::TableView* table);
    void refreshWindow();
    void refreshStatus();
    /// The summary line, its labels and the title a kind sets; ends with the kind icon.
    void plusRewardIcon();
    void plusPicFlag();
    /// Marks the mail read and opens it in the window of its kind.
    void openReadPopUp();
    static std::string resizeString(const std::string& text, int n);

    void onDeleteStatusFlag();
    void updateRewardIcon(engine::Ref* object);
    void setDeleteStatusFlag(bool atOnce);
    void DeletedMails();
    void DeletedMailsCommand();
    void PlayMinus();
    void deletedMailsBy();
    void openLoadingMoreGif();
    void showDelState();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    MailDataInfo* getMail() const { return m_mail; }
    RVLabel* getLoadingLabel() const { return m_loadingLabel; }
    engine::LabelTTF* getNameText() const { return m_nameText; }
    RVLabel* getTimeText() const { return m_timeText; }
    engine::Node* getRewardNode() const { return m_rewardNode1; }
    engine::Node* getPicNode() const { return m_picNode; }
    engine::Node* getMoveNode() const { return m_moveNode; }
    engine::Node* getAttachmentNode() const { return m_mailRwardIcon; }
    engine::Sprite* getUnreadBadge() const { return m_unreadNumBG; }
    RVLabel* getUnreadText() const { return m_unreadNumText; }
    engine::Sprite* getLock() const { return m_collectLockSpr; }
    engine::Sprite* getKillMark() const { return m_killSpr; }
    engine::Sprite* getFirstBloodMark() const { return m_firstBloodSpr; }
    engine::Scale9Sprite* getReadFrame() const { return m_bgSide9Spr_Read; }
    engine::Scale9Sprite* getUnreadFrame() const { return m_bgSide9Spr; }
    engine::ControlButton* getDeleteButton() const { return m_deleteClick; }
    bool isDeleteOpen() const { return m_isDeleteOpen; }
    bool isAttacker() const { return m_isAttacker; }
    bool showsChatLine() const { return m_showsChatLine; }
    /// The summary label and the three extra labels of the last `plusRewardIcon`.
    engine::LabelTTF* getSummaryLabel() const { return m_summary; }
    RVLabel* getExtraLabel(int i) const;
    /// Whether some row of the list stands open on its delete button.
    static bool isAnyRowOpen();
    static void resetAnyRowOpen();

private:
    void bindLayout(LayoutBindings& bind) override;
    void summaryOfBattle(MailDataInfo* mail);
    void summaryOfHelpList(MailDataInfo* mail);
    void summaryOfExploration(MailDataInfo* mail);
    void summaryOfScouted(MailDataInfo* mail);
    void setTableTouch(bool enabled);
    bool isTableScrolling() const;
    int indexInTable() const;
    void slide(bool open);

    SafeObject<engine::Node> m_root;
    SafeObject<RVLabel> m_loadingLabel;
    SafeObject<engine::LayerColor> m_touchShade;
    SafeObject<RVUserHImgNode> m_headImgNode;
    SafeObject<MailDataInfo> m_mail;
    engine::TableView* m_table = nullptr;
    int m_iconRightX = 0;
    engine::Vec2 m_touchBeganPoint;
    engine::Vec2 m_tableOffsetAtTouch;
    bool m_isDeleteOpen = false;
    bool m_isAttacker = false;
    bool m_showsChatLine = false;
    bool m_touchRegistered = false;

    SafeObject<engine::LabelTTF> m_summary;
    SafeObject<RVLabel> m_extra[3];

    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_mailRwardIcon;
    SafeObject<engine::LabelTTF> m_nameText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::Node> m_clipingNode;
    SafeObject<engine::Sprite> m_monsterKillSpr;
    SafeObject<engine::Node> m_rewardNode1;
    SafeObject<engine::Sprite> m_unreadNumBG;
    SafeObject<RVLabel> m_unreadNumText;
    SafeObject<engine::Node> m_moveNode;
    SafeObject<engine::Scale9Sprite> m_deleteBG;
    SafeObject<engine::Node> m_mailBg;
    SafeObject<RVLabel> m_deleteText;
    SafeObject<engine::Sprite> m_deletSpr;
    SafeObject<engine::Sprite> m_sprSel;
    SafeObject<engine::Node> m_editNode;
    SafeObject<engine::ControlButton> m_deleteClick;
    SafeObject<engine::Node> m_moveBGNode;
    SafeObject<engine::Scale9Sprite> m_bgSide9Spr_Read;
    SafeObject<engine::Scale9Sprite> m_bgSide9Spr;
    SafeObject<engine::Sprite> m_killSpr;
    SafeObject<engine::Sprite> m_firstBloodSpr;
    SafeObject<engine::Sprite> m_collectLockSpr;
};
