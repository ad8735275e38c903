// The account page: who the player is, whether the game is bound to a Facebook or a Google Play account, binding and
// unbinding each, switching to the game an account is bound to, and starting a new game on this device.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/WaitingPanel.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <string>

namespace engine {
// Only a pointer to CallFunc appears in this header, as the result of later(), so the declaration
// is enough and the full class is not needed here.
class CallFunc;
} // namespace engine

// Taps, warnings, the service's answers and delayed steps are separate methods that return before
// the next one runs, so whatever one step leaves for a later one has to be kept in the fields at
// the end of the class.
class SetAccountWindow : public engine::Creatable<SetAccountWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "SetIDWindow";
    // Four rows of this height take 4 * 130 = 520, and kScrollingExtHeight equals two of them. The
    // constants are not derived from one another, so a new row height means checking the scrolling
    // limit by hand.
    static constexpr float kRowHeight = 130;
    static constexpr float kFirstRowY = 10;
    /// Above this extra height the four rows fit and do not scroll.
    static constexpr float kScrollingExtHeight = 260;
    static constexpr float kResultDelay = 0.5f;
    // This and kGooglePlayBit do not overlap, so one int can carry both: 1 | 2 gives 3, and either
    // can be tested with & on its own.
    static constexpr int kFacebookBit = 1;
    static constexpr int kGooglePlayBit = 2;

    ~SetAccountWindow() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    // The answer is true until setReturnParent(false) is called, so a caller that wants the other
    // behaviour has to ask for it.
    virtual bool getReturnParent() const { return m_returnParent; }
    virtual void setReturnParent(bool returnParent) { m_returnParent = returnParent; }

    // Taps.
    void onFacebookBindClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    // Both arguments have defaults, as in the other tap handlers, so code can call it directly
    // without a control or an event.
    void onGameCenterBindClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    void onStartNewGameClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    void onFacebookClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    void onGameCenterClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    void onGoogleClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    void onAccountTipsClick(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

    // The binding service's answers.
    void dealThirdPartyBindingBack(engine::Ref* code);
    // The answer comes as a plain Ref, so its real type has to be recovered before a value can be
    // read from it.
    void dealThirdPartyGCBindingBack(engine::Ref* code);
    void dealThirdPartyUnbindingBack(engine::Ref* code);
    void dealThirdPartyGameCenterUnbindingBack(engine::Ref* code);
    void dealThirdPartySwitchBack(engine::Ref* code);
    void dealCreateNewGameBack(engine::Ref* code);
    void dealShowWaitInterFace(engine::Ref* object);
    void dealremoveWaitInterFace(engine::Ref* object);

    void delayFBBinding(float dt);
    void delayGCBinding(float dt);
    void delayDealSwitch(float dt);
    // The default lets this be called directly, while the float parameter keeps the same shape as
    // the delayed steps above.
    void addWaitInterFace(float dt = 0);
    void removeWaitInterFace();

    void showFBUnbindWarning();
    void showGameCenterUnbindWarning();
    void showSwitchAccountWarning();
    void showStartNewWarning();
    void dealFacebookBindClick();
    void dealGameCenterBindClick();
    void dealFacebookUnbindClick();
    void dealGameCenterUnbindClick();
    void dealSwitchToNewGame();
    void doRealThirdPartySwitch();
    void dealCreatNewGame();
    void refreshBindStatus();
    void onUpdateState();
    void asyDelayLoadInfo(engine::Ref* object);

    int getFacebookBound() const { return m_facebookBound; }
    int getGooglePlayBound() const { return m_googlePlayBound; }
    int getWarningStep() const { return m_warningStep; }
    int getSwitchKind() const { return m_switchKind; }
    // The raw pointer is taken out of a member that gets no panel at its declaration, so a caller
    // must be ready for null.
    WaitingPanel* getWaitingPanel() const { return m_waitingPanel.getObject(); }
    engine::ScrollView* getScrollView() const { return m_scrollView.getObject(); }
    /// The portrait sheet a portrait index lives on.
    static int portraitSheetOf(int portraitIndex);

private:
    void bindLayout(LayoutBindings& bind) override;
    /// A warning of two steps: the first yes asks again, the second runs the action.
    void stepWarning(const char* text, void (SetAccountWindow::*again)(), void (SetAccountWindow::*action)());
    // Only members without parameters fit. addWaitInterFace cannot be passed although its argument
    // has a default, because a default does not change the function's type.
    engine::CallFunc* later(void (SetAccountWindow::*step)());
    void bindWith(int action, const std::string& channel);
    void storeBindStatus();
    // Being static, it cannot touch the window's fields and needs no window to run.
    static void sendLogout();

    bool m_returnParent = true;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_userShowBhNode;
    SafeObject<engine::Node> m_userIconBaseNode;
    SafeObject<RVLabel> m_country;
    SafeObject<RVLabel> m_name;
    SafeObject<RVLabel> m_buildingLv;
    SafeObject<RVLabel> m_userLv;
    SafeObject<RVLabel> m_countryLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_buildingLvLabel;
    SafeObject<RVLabel> m_userLvLabel;
    SafeObject<RVLabel> m_accountStatusLabel;
    SafeObject<RVLabel> m_accountStatus;
    SafeObject<engine::ControlButton> m_accountTip;
    SafeObject<RVLabel> m_facebookLabel;
    SafeObject<engine::ControlButton> m_facebookBind;
    SafeObject<RVLabel> m_gameCenterLabel;
    SafeObject<engine::ControlButton> m_gameCenterBind;
    SafeObject<RVLabel> m_startGameLabel;
    SafeObject<engine::ControlButton> m_startGameBtn;
    SafeObject<RVLabel> m_changeAccountLabel;
    SafeObject<engine::ControlButton> m_facebookBtn;
    SafeObject<engine::ControlButton> m_gameCenterBtn;
    SafeObject<engine::ControlButton> m_googleBtn;
    SafeObject<engine::Node> m_nodeParam;
    SafeObject<engine::Node> m_nodeState;
    SafeObject<engine::Node> m_nodeContent;
    SafeObject<engine::Node> m_showNode1;
    SafeObject<engine::Node> m_showNode2;
    SafeObject<engine::Node> m_showNode3;
    SafeObject<engine::Node> m_showNode4;
    SafeObject<engine::Node> m_accountInfo;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<engine::ScrollView> m_scrollView;
    std::string m_facebookId;
    std::string m_facebookName;
    std::string m_googlePlayId;
    std::string m_googlePlayName;
    // The class has this one step counter for its four warnings, so they cannot each be at a step
    // of their own.
    int m_warningStep = 0;
    int m_switchKind = 0;
    int m_lastCode = 0;
    // The initialisers make the getters return 0, not an indeterminate value, on a window whose
    // init() has not run yet.
    int m_googlePlayBound = 0;
    int m_facebookBound = 0;
    int m_nextRowHeight = 0;
};
