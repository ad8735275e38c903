// What a search result opens: the action panel on a found player (view the profile, write to the player), and the
// page of a found alliance with its join, apply and revoke bar and its mail, member and comment buttons.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include <string>

class PlayerSeekInfo;
class RVLabel;
class RVLabelTTF;
class UnionInfo;
class WaitingPanel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class SpriteBatchNode;
} // namespace engine

class SearchPlayerDataBtnWindow : public engine::Creatable<SearchPlayerDataBtnWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "SearchPlayerInfoBtnView";

    SearchPlayerDataBtnWindow();
    ~SearchPlayerDataBtnWindow() override;

    /// Keeps copies of the result's uid and name: a later search may refill the results.
    virtual bool init(const PlayerSeekInfo& player);
    void onEnter() override;

    void onClickInfoView();
    void onClickInfoMail();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const std::string& getUid() const { return m_uid; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    std::string m_uid;
    std::string m_name;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ControlButton> m_viewBtn;
    SafeObject<engine::ControlButton> m_mailBtn;
};

class SearchAllianceDataWindow : public engine::Creatable<SearchAllianceDataWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "SearchAllianceInfoView";

    SearchAllianceDataWindow();
    ~SearchAllianceDataWindow() override;

    virtual bool init(UnionInfo* alliance);
    void onEnter() override;
    void onExit() override;

    void initAllianceFun();
    void addAllianceBtnPar(engine::ControlButton* button);
    void joinSearchAlliacne();
    void applyForAlliacne();
    void revokSearchAlliacne();
    void onAllianceMailClick();
    void onAllianceMemberClick();
    void onAllianceComClick();
    void joinAllianceSuccess();
    void dealSuccess();
    void cancelAllianceApply();
    void checkAllianceComment(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }

    UnionInfo* getAlliance() const { return m_alliance; }
    bool isWaitingForComment() const { return m_waitingPanel != nullptr; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void send(int type);
    void openCommentBoard();
    void stopObserving(const char* name);

    SafeObject<UnionInfo> m_alliance;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<engine::SpriteBatchNode> m_background;
    bool m_observing[4] = {};

    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<RVLabelTTF> m_leaderTxt;
    SafeObject<RVLabel> m_powerTxt;
    SafeObject<RVLabel> m_membersTxt;
    SafeObject<RVLabelTTF> m_nameTxt;
    SafeObject<RVLabelTTF> m_announceTxt;
    SafeObject<RVLabel> m_language;
    SafeObject<engine::Node> m_textNode;
    SafeObject<engine::Node> m_announceNode;
    SafeObject<engine::Node> m_allianceIcon;
    SafeObject<engine::Node> m_funList;
    SafeObject<engine::ControlButton> m_rovkeBtn;
    SafeObject<engine::ControlButton> m_applyBtn;
    SafeObject<engine::ControlButton> m_joinAlliance;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_fireNode1;
    SafeObject<engine::Node> m_fireNode2;
    SafeObject<engine::ControlButton> m_btnMail;
    SafeObject<engine::ControlButton> m_btnMember;
    SafeObject<engine::ControlButton> m_btnComment;
};
