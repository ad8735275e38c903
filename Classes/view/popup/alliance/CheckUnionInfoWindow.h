// Another alliance's profile: flag, tag and name, language, leader, members, power and introduction, with join,
// apply or withdraw for a player without an alliance, and mail to the leader, the comment board and the member list
// for everyone.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string_view>

class RVLabel;
class RVLabelTTF;
class UnionInfo;
class WaitingPanel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

class CheckUnionInfoWindow : public engine::Creatable<CheckUnionInfoWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "CheckUnionInfoWindow";
    static constexpr int kTouchPriority = 3;
    /// A player in an alliance has no join bar, so the text area takes its room too.
    static constexpr float kMemberExtra = 80;
    static constexpr int kCommentPanelOpacity = 64;
    /// The comment check's panel goes by itself after this long when no answer comes.
    static constexpr float kCommentWaitSeconds = 60;

    CheckUnionInfoWindow();
    ~CheckUnionInfoWindow() override;

    bool init(UnionInfo* record);
    void onEnter() override;
    void onExit() override;

    void initFunHandle();
    void joinUnion();
    void applyUnion();
    void revokeUnion();
    void onClickMail();
    void onClickMember();
    void onClickComment();
    void joinSuccessHandle(engine::Ref* object);
    void successHandle(engine::Ref* object);
    void cancelApplyHandle(engine::Ref* object);
    void checkCommentHandle(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }

    UnionInfo* getRecord() const { return m_record; }
    engine::ControlButton* getJoinButton() const { return m_joinAlliance; }
    engine::Sprite* getLanguageFlag() const { return m_smallFlagSpr; }
    engine::ControlButton* getApplyButton() const { return m_applyBtn; }
    engine::ControlButton* getRevokeButton() const { return m_rovkeBtn; }
    engine::ControlButton* getMailButton() const { return m_btnMail; }
    engine::ControlButton* getMemberButton() const { return m_btnMember; }
    engine::Node* getTextArea() const { return m_funList; }
    WaitingPanel* getCommentPanel() const { return m_waitingPanel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void sendRequest(int type);
    void openCommentBoard();
    void dropCommentPanel();
    void showButton(engine::ControlButton* button, bool enabled);
    bool isOwnAlliance() const;

    SafeObject<RVLabel> m_presidentTitleLabel;
    SafeObject<RVLabel> m_leaderTxt;
    SafeObject<RVLabel> m_membersTxt;
    SafeObject<RVLabel> m_powerTxt;
    SafeObject<RVLabelTTF> m_announceTxt;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Node> m_announceNode;
    SafeObject<RVLabel> m_language;
    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::Node> m_funList;
    SafeObject<engine::Node> m_allianceIcon;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::ControlButton> m_applyBtn;
    SafeObject<engine::ControlButton> m_joinAlliance;
    SafeObject<engine::ControlButton> m_btnMail;
    SafeObject<engine::ControlButton> m_rovkeBtn;
    SafeObject<engine::ControlButton> m_btnComment;
    SafeObject<engine::ControlButton> m_btnMember;
    SafeObject<engine::Sprite> m_smallFlagSpr;
    SafeObject<engine::Node> m_textNode;
    SafeObject<RVLabel> m_memberTitleLabel;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<RVLabel> m_bottomTitle;
    SafeObject<RVLabel> m_bottomLabel;
    SafeObject<engine::Sprite> m_nameBaseStone;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;
    /// Another alliance's record is held for the window's life; the player's own lives in the world state.
    UnionInfo* m_record = nullptr;
    SafeObject<UnionInfo> m_heldRecord;
    SafeObject<engine::ScrollView> m_scrollView;
};
