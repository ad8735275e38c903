// The commander's profile page (the player's own or another player's), its stamina tip, and the small dialog that
// asks the device for a picture of the player's own.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

class PlayerDataInfo;
class RVLabel;

namespace engine {
class ControlButton;
class LayerColor;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// While the finger rests on the stamina bar: when the next point of stamina comes back.
class ClickTipWindow : public engine::Creatable<ClickTipWindow, engine::Node> {
public:
    ClickTipWindow();
    ~ClickTipWindow() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    SafeObject<engine::Scale9Sprite> m_background;
    SafeObject<RVLabel> m_text;
};

/// The full-page profile of a commander: bust, name, level, experience, stamina, free talent points and the
/// entries to the talents, the rename, the portraits, the kingdom, the alliance, a conversation and the details.
class GeneralsWindows : public engine::Creatable<GeneralsWindows, BasePopWindow> {
public:
    GeneralsWindows();
    ~GeneralsWindows() override;

    /// Opens a profile by user id: the own one at once, another player's when the server has answered.
    static void create(const std::string& userId);
    /// The own profile without a record, else that player's.
    static GeneralsWindows* create(PlayerDataInfo* player);

    virtual bool init(PlayerDataInfo* player);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// Plays the closing timeline, then goes back one page.
    void fadeOut();
    engine::Node* getGuideNode(const std::string& key) const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    bool isOwnProfile() const { return m_isSelf; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void getPlayerInfoCallback(engine::Ref* reply);
    void setSelfLayout();
    void setOtherLayout();
    void refreshWindow();
    void refreshPlayerName();
    void asyDelayLoadHandle(engine::Ref* object);
    void inviteToAlliance();
    void inviteAction(engine::Ref* reply);
    bool mayInvite() const;
    PlayerDataInfo* record() const;
    void onSkillBtnClick();
    void doAnimationAct();
    void doAnimationAct1();
    void openKingdomInfo();

    /// Another player's record, which the window alone keeps; empty on the own profile.
    SafeObject<PlayerDataInfo> m_player;
    bool m_isSelf = false;
    int m_touchBeganX = 0;
    int m_portraitSheet = 1;
    SafeObject<ClickTipWindow> m_tip;

    SafeObject<engine::Node> m_bustPic;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_bNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_level;
    SafeObject<engine::Scale9Sprite> Spr_nameBg;
    SafeObject<engine::Scale9Sprite> m_levelnode2;
    SafeObject<engine::Scale9Sprite> m_expBar;
    SafeObject<RVLabel> m_expTxt;
    SafeObject<engine::Scale9Sprite> m_staminePro;
    SafeObject<RVLabel> m_stamineText;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_pointText;
    SafeObject<engine::Node> m_skillNumNode;
    SafeObject<engine::Node> m_proBaseNode;
    SafeObject<engine::Node> m_resetNode;
    SafeObject<engine::ControlButton> m_resetPicBtn;
    SafeObject<RVLabel> m_goldNum;
    SafeObject<engine::Sprite> m_goldIcon;
    SafeObject<RVLabel> m_btnText;
    SafeObject<engine::Node> m_BuffBaseNode;
    SafeObject<RVLabel> m_buffNodeTitle;
    SafeObject<engine::Node> m_clickNode5;
    SafeObject<engine::Node> m_AllianceBaseNode;
    SafeObject<RVLabel> m_allianceNodeTitle;
    SafeObject<engine::Scale9Sprite> m_allianceBase9Spr;
    SafeObject<engine::Sprite> m_allianceIconSpr;
    SafeObject<engine::Sprite> m_allianceIconCheckSpr;
    SafeObject<engine::Node> m_clickNode8;
    SafeObject<engine::Node> m_MailBaseNode;
    SafeObject<RVLabel> m_mailNodeTitle;
    SafeObject<engine::Node> m_otherInfoNode;
    SafeObject<RVLabel> m_otherInfoNodeTitle;
    SafeObject<engine::Node> m_otherInfoIconSpr;
    SafeObject<engine::Node> m_clickNode9;
    SafeObject<RVLabel> m_infoNodeTitle;
    SafeObject<engine::Node> m_kingNode;
    SafeObject<RVLabel> m_kingTTF;
    SafeObject<engine::Node> m_clickNode7;
    SafeObject<engine::Node> m_nameTouch;
    SafeObject<engine::Node> m_clickNode2;
    SafeObject<engine::Node> m_clickNode3;
};

/// Asks the device for a picture or a photo to use as the portrait, then waits for the device's answer.
class GeneralCustomImgWindow : public engine::Creatable<GeneralCustomImgWindow, BasePopWindow> {
public:
    GeneralCustomImgWindow();
    ~GeneralCustomImgWindow() override;
    bool init();
    void onEnter() override;

    void onClickGetCustomPic(engine::Ref* sender, engine::ControlEvent event);
    void doGetPicAction();
    void getPicBack(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getChosenSource() const { return m_chosenSource; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::ControlButton> m_pictureBtn;
    SafeObject<engine::Node> m_resetNode;
    SafeObject<engine::ControlButton> m_cemaraBtn;
    int m_chosenSource = 0;
    SafeObject<engine::LayerColor> m_bgColor;
    SafeObject<RVLabel> m_alertTTF;
};
