// The small panel of actions on one member of the alliance donation ranking: write to the player, view the
// profile, block the player in chat and, for the alliance's officers, expel the player. A touch outside the panel's
// background closes it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

#include <string>

class unionDondateInfo;

class PlayerInfoBtnWindow : public BasePopWindow {
public:
    static constexpr const char* kButtonImage = "but_blue.png";
    static constexpr float kButtonWidth = 400;
    static constexpr float kButtonHeight = 60;
    static constexpr float kFirstButtonY = -30;
    static constexpr float kButtonStep = 70;
    static constexpr int kStackHeight = 400;
    /// The lowest alliance rank that may expel a member of a lower rank.
    static constexpr int kExpelRank = 4;

    /// Never yields a panel: the initialiser it runs takes nothing from the text and fails.
    static PlayerInfoBtnWindow* create(const std::string& text);

    PlayerInfoBtnWindow() = default;
    ~PlayerInfoBtnWindow() override = default;

    /// The panel for one entry of the ranking: every button that applies. The entry must outlive the panel.
    void InitWindowBtns(unionDondateInfo* entry);
    /// The name, then the mail button (when asked for), the view button and the block button.
    void InitWindowCommonBtns(const std::string& name, const std::string& uid, bool withMail);

    void onMailBtnClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onViewBtnClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onBlockBtnClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onKickOutBtnClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onCancelBtnClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onYesBlockHandler();
    void kickOutFunction();
    /// Opens the profile of a player given as a player dictionary; anything else does nothing.
    void callFunction(engine::Ref* object);
    // Joining and inviting are not offered from this panel.
    void joinFunction() {}
    void onJoinClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {}
    void inviteFunction() {}
    void onInviteClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {}

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // What the panel shows, for its tests.
    engine::ControlButton* mailButton() const { return m_mailBtn; }
    engine::ControlButton* viewButton() const { return m_viewBtn; }
    engine::ControlButton* blockButton() const { return m_blockBtn; }
    engine::ControlButton* kickOutButton() const { return m_kickOutBtn; }
    engine::Node* totalNode() const { return m_totalNode; }
    float nextButtonY() const { return m_buttonY; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    virtual bool initWithText(const std::string& text);
    engine::ControlButton* addButton(const std::string& key,
                                     void (PlayerInfoBtnWindow::*handler)(engine::Ref*, engine::ControlEvent));
    void placeStack();
    void close();

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_titleBg;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::ControlButton> m_kickOutBtn;
    SafeObject<engine::ControlButton> m_mailBtn;
    SafeObject<engine::ControlButton> m_viewBtn;
    SafeObject<engine::ControlButton> m_blockBtn;

    /// Referenced, not retained: the opener keeps it while the panel is open.
    unionDondateInfo* m_entry = nullptr;
    std::string m_uid;
    std::string m_name;
    float m_buttonY = 0;
};
