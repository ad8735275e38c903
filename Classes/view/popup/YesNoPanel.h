// The common confirmation dialog: a message, an OK button with an optional gold cost, an optional Cancel button, a
// close cross, an optional check box and, for timed offers, a price that follows a count-down and closes the panel
// at 0. Everything opens it through one of its static builders.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "engine/actions/ActionInstant.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Control;
class Layer;
class Scale9Sprite;
class Sprite;
} // namespace engine

class RVLabel;
class RVLabelTTF;

class YesNoPanel : public engine::Creatable<YesNoPanel, BasePopWindow> {
public:
    /// The queue id of a price that belongs to no queue.
    static constexpr int kNoQueue = 0x7FFF;
    static constexpr std::string_view kLayout = "ConfirmWindow";
    /// The width of the message; its height follows the text.
    static constexpr float kMessageWidth = 360;

    YesNoPanel();
    ~YesNoPanel() override;

    /// Loads the layout and shows the message; false without a layout.
    bool init(const std::string& message, const std::string& okTitle, int serverSeconds);
    void onEnter() override;
    void onExit() override;

    // --- builders: each makes, configures and shows a panel, and returns it for small adjustments ------------------

    /// A message with one OK button; a tap outside also runs the callback.
    static YesNoPanel* showYesPanel(const std::string& text, bool flag = false, engine::CallFunc* okCallback = nullptr,
                                    bool flag2 = false);
    static YesNoPanel* showPanel(const std::string& text, engine::CallFunc* okCallback, int gold, bool flag = false,
                                 engine::CallFunc* noCallback = nullptr, engine::CallFunc* checkCallback = nullptr,
                                 const std::string& numberText = "", const std::string& iconName = "");
    static YesNoPanel* showPanel(const std::string& text, std::function<void()> function, int gold);
    /// Tells the player that the gold is not enough, and offers the gold store where there is one.
    static void gotoPanelPayTips();
    static YesNoPanel* showPanelVariableTitle(const std::string& text, engine::CallFunc* okCallback,
                                              const std::string& okTitle, bool closeRunsOk, int serverSeconds);
    static YesNoPanel* showButtonAndGold(const std::string& text, engine::CallFunc* okCallback,
                                         const std::string& okTitle, int gold, const std::string& unused = "");
    static YesNoPanel* showPanelWithTitle(const std::string& title, const std::string& text,
                                          engine::CallFunc* okCallback, const std::string& okTitle, bool withCancel);
    /// The gold price of a queue's remaining time, following its count-down.
    static YesNoPanel* showPanelTime(const std::string& text, engine::CallFunc* okCallback, int seconds,
                                     const std::string& okTitle, bool freeAllowed, int totalTime, int totalGold,
                                     int queueId);
    static YesNoPanel* showPanelConfirmCloseAllView(const std::string& text, const std::string& okTitle);
    static YesNoPanel* showQuitPanel(engine::CallFunc* okCallback, bool flag, const char* text);
    static YesNoPanel* showPanelAllianceConfirm(const std::string& text, const std::string& okTitle);
    static YesNoPanel* showPanelQueueConfirm(const std::string& head, engine::CallFunc* okCallback,
                                             const std::string& firstLabel, const std::string& secondLabel,
                                             int firstSeconds, int secondSeconds, const std::string& okTitle, int gold);
    static YesNoPanel* marchAlertPanelShow(const std::string& text, engine::CallFunc* okCallback,
                                           engine::CallFunc* noCallback);
    static void gotoMailPanel(const std::string& title, const std::string& text, const std::string& okTitle,
                              engine::CallFunc* okCallback);
    static YesNoPanel* showPanelTimeWithDes(const std::string& text, const std::string& secondText, int seconds);
    static YesNoPanel* lotteryPanelShow(const std::string& text, engine::CallFunc* okCallback, int number, bool centre,
                                        engine::CallFunc* noCallback, engine::CallFunc* checkCallback,
                                        const std::string& numberText, const std::string& iconName);
    static YesNoPanel* showPanelButtonAndPriceType(const std::string& text, engine::CallFunc* okCallback,
                                                   const std::string& okTitle, int costType, int price);

    // --- deferred panels ---------------------------------------------------------------------------------------------

    static inline std::string m_dialogStr;
    static inline std::string m_buttonName;
    static inline SafeObject<engine::CallFunc> m_callBackFunc;
    static inline bool m_isCloseCallback = false;
    /// The shared panel of the deferred panels: constructed only, never shown.
    static YesNoPanel* getInstance();
    void showYesPanelResume(float seconds);
    void showVariablePanelTitleResume(float seconds);
    void showConfirmCloseAllPanelWindowResume(float seconds);

    // --- callbacks and flags -------------------------------------------------------------------------------------

    virtual engine::CallFunc* getYesCallback() const { return m_yesCallback; }
    virtual void setYesCallback(engine::CallFunc* callback) { m_yesCallback = callback; }
    virtual engine::CallFunc* getNoCallback() const { return m_noCallback; }
    virtual void setNoCallback(engine::CallFunc* callback) { m_noCallback = callback; }
    virtual engine::CallFunc* getCloseCallback() const { return m_closeCallback; }
    virtual void setCloseCallback(engine::CallFunc* callback) { m_closeCallback = callback; }
    virtual engine::CallFunc* getSelCallback() const { return m_selCallback; }
    virtual void setSelCallback(engine::CallFunc* callback) { m_selCallback = callback; }
    virtual bool getCloseOnNoButton() const { return m_closeOnNoButton; }
    virtual void setCloseOnNoButton(bool close) { m_closeOnNoButton = close; }
    virtual bool getDisableWhenTouched() const { return m_disableWhenTouched; }
    virtual void setDisableWhenTouched(bool disable) { m_disableWhenTouched = disable; }
    void setYesFunction(std::function<void()> function) { m_yesFunction = std::move(function); }
    void setYesOnClose(bool yesOnClose) { m_yesOnClose = yesOnClose; }

    // --- texts and button layouts --------------------------------------------------------------------------------

    void setPanelYesButtonTitle(const std::string& text);
    void setPanelYesText(const std::string& text);
    void setPanelNoButtonTitle(const std::string& text);
    void hidePanelNoButton();
    /// Turns a one-button panel into OK and Cancel.
    void showPanelCancelButton();
    /// Seconds of a chat ban choice.
    static int getPanelBandTime(int choice);
    void showPanelMuteTimeNode();
    /// Hides the buttons and presses OK by itself after a moment.
    void setPanelUpAutoClose();
    void clearPanelSubLayer();
    void addToPanelSubLayer(engine::Node* node);

    // --- handlers ------------------------------------------------------------------------------------------------

    void dealClickOk();
    /// Cancel, and the back key.
    void keypressedPanelBtnCancel(engine::Ref* sender, int event);
    void dealPanelCloseWindow();
    void dealPanelClickNotice();
    /// A touch outside the panel.
    void keyPressedPanelClose();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The one-second tick: a queue question's time, or a timed price.
    void onEnterFrame(float dt);

    /// What the panel shows; read by its tests and by callers that adjust it.
    RVLabelTTF* getMessageLabel() const { return m_messageLabel; }
    int getCountdown() const { return m_countdown; }
    int getServerCountdown() const { return m_serverCountdown; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void placeMessage();
    /// Closes as OK does: every popup in the two "close all" modes, else this panel.
    void closeLikeOk();
    void doPanelAutoClose(float dt);
    void dealServerUpdatePanelInfo(const std::string& message, int seconds);
    void dealrefreshLabel(float dt);
    void tickQueueQuestion();
    void tickTimedPrice();
    int priceFor(int seconds) const;
    void applyStandardLines();
    void setVisibleIf(engine::Node* node, bool visible);

    /// Makes a panel and initialises it; the common first steps of every builder.
    static YesNoPanel* make(const std::string& message, const std::string& okTitle, int serverSeconds = 0);
    /// Puts the panel on the stack, centred and without the stack's animation.
    static YesNoPanel* present(YesNoPanel* panel);

    SafeObject<engine::Control> m_btnOk;
    SafeObject<engine::Control> m_btnCancel;
    SafeObject<engine::Control> m_closeButton;
    SafeObject<RVLabel> m_goldNum;
    SafeObject<RVLabel> m_btnText;
    SafeObject<engine::Sprite> m_goldIcon;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_noticeNode;
    SafeObject<engine::Sprite> m_noticeSpr;
    SafeObject<RVLabel> m_noticeLabel;
    SafeObject<engine::Node> m_subNode;
    SafeObject<engine::Node> m_sprBG;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_muteTimeNode;
    SafeObject<RVLabel> m_txt1;
    SafeObject<RVLabel> m_txt2;
    SafeObject<RVLabel> m_txt3;
    SafeObject<RVLabel> m_txt4;
    SafeObject<engine::Node> m_box1;
    SafeObject<engine::Node> m_box2;
    SafeObject<engine::Node> m_box3;
    SafeObject<engine::Node> m_box4;
    SafeObject<engine::Node> m_selectSpr;
    SafeObject<RVLabel> m_btnCancelText;
    SafeObject<engine::Scale9Sprite> m_lineTop;
    SafeObject<engine::Scale9Sprite> m_lineBottom;
    SafeObject<engine::Scale9Sprite> m_itemBg;
    SafeObject<RVLabel> m_yesTilteLabel;
    SafeObject<engine::Layer> m_subLayer;

    SafeObject<RVLabelTTF> m_messageLabel;
    bool m_allianceMode = false;
    bool m_closeAllMode = false;
    bool m_returnPopView = false;
    int m_countdown = -1;
    int m_queueId = kNoQueue;
    bool m_freeSpeedAllowed = true;
    std::vector<std::string> m_lines;
    int m_totalTime = 0;
    int m_totalGold = 0;
    int m_muteChoice = 0;
    SafeObject<engine::CallFunc> m_yesCallback;
    SafeObject<engine::CallFunc> m_noCallback;
    SafeObject<engine::CallFunc> m_closeCallback;
    SafeObject<engine::CallFunc> m_selCallback;
    std::function<void()> m_yesFunction;
    bool m_closeOnNoButton = true;
    bool m_disableWhenTouched = false;
    int m_serverCountdown = 0;
    bool m_yesOnClose = false;
    /// A touch outside has already closed the panel and run its callbacks.
    bool m_outsideTapHandled = false;

    /// Process-long once made.
    static inline YesNoPanel* _yesNoDialogInstance = nullptr;
};
