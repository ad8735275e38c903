// The loading and login scene (scene id 0): the opening story on the first start, the loading screen, the start-up
// gate, the sign-in and connect, the progress bar, the update check and the hand-over to the city.
#pragma once

#include "Ext/RVUsualMeths.h"
#include "Ext/SafeObject.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/RVLabel.h"
#include "view/popup/opening/OpeningWindow.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

class RVLoadScene : public engine::Creatable<RVLoadScene, engine::Layer> {
public:
    static constexpr int kProgressSteps = 80;
    static constexpr float kSlowStep = 0.08f;
    static constexpr float kSlowerStep = 0.2f;
    static constexpr float kFastStep = 0.01f;
    static constexpr float kGateDelay = 3;

    ~RVLoadScene() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    void initRVLoading();
    /// The developer sign-in panel: built hidden and disabled; nothing in the game shows it.
    void addDebugInput();
    void onLoginBtnClick(engine::Ref* sender, engine::ControlEvent event);
    void initRVLoadingListen(engine::Ref* sender);
    void addVersionInfo();
    void checkPermissions();
    void onCheckPermissions(engine::Ref* sender);
    void startLoading();

    // Login flow.
    void requestLogingData();
    void onFlavorsBtnClick(engine::Ref* sender, engine::ControlEvent event);
    void dealThirdPartyLoginBack(engine::Ref* sender);
    void dealLoginWithInfo();
    void setUIDLabel();
    void playLoading();
    void selectLoginHandle(float dt);
    void doLoginHandle(engine::Ref* sender);
    void sendLoginNet();
    void UpdateResource(engine::Ref* sender);
    void loginInitHandle(float dt);
    void loginInitErrorEvent(engine::Ref* sender);

    // Login operations that nothing in the game calls or connects.
    /// Reads the server-status reply: a non-zero "code" shows its message and quits.
    void getServerStatusHandle(engine::HttpClient* client, engine::HttpResponse* response);
    /// What a server-status reply asks the player to see before the game quits.
    struct ServerStatus {
        int code = 0;
        std::string message;
        int seconds = 0;
    };
    /// The notice of a status reply's body; nothing when its code is 0 or absent, or the body is not a JSON object.
    static std::optional<ServerStatus> readServerStatus(std::string_view body);
    void getServerList(engine::Ref* sender);
    /// Forgets the stored login and starts the login chain without one.
    void getServerListBack(engine::HttpClient* client, engine::HttpResponse* response);
    void doReloginHandle(engine::Ref* sender);
    void doShowLoginBtnHandle(engine::Ref* sender);
    /// The two messenger sign-in buttons: sign in with their type once the configuration is there.
    void onFirstMessengerLoginClick(engine::Ref* sender, engine::ControlEvent event);
    void onSecondMessengerLoginClick(engine::Ref* sender, engine::ControlEvent event);
    void onNpLoginBtnClick(engine::Ref* sender, engine::ControlEvent event) {}
    void onUseWebClick(engine::Ref* sender, engine::ControlEvent event) {}
    void logintimeOut(float dt) {}
    void doLostConnectionAct(engine::Ref* sender) {}
    /// The HTTP status of the last server-status reply; 0 before one.
    long getServerStatusCode() const { return m_serverStatusCode; }

    // Progress, update check and hand-over.
    void playLoadingAni(float dt);
    bool waitingToLogin() const;
    void stepRVLoadHandle(engine::Ref* sender);
    void forceUpdateHandle();
    void offerUpdateHandle();
    void loadMainCityScene(float dt);

    // Tips and help.
    void initLoadingTips();
    void onGameTick(engine::Ref* sender);
    void dealHelpShift();
    /// The tip under the progress bar and the help line shown when the connection has trouble.
    RVLabel* getTipLabel() const { return m_tipLabel; }
    RVLabel* getHelpHintLabel() const { return m_helpHintLabel; }

    int getProgressCounter() const { return m_progressCounter; }
    bool isLoadingStarted() const { return m_loadingRequested && m_permissionsChecked; }
    /// The bar's fill for a counter value.
    static float fraction(int counter) { return float(double(kProgressSteps + 1 - counter) / kProgressSteps); }
    /// Forgets that loading ran in this process (for a fresh start in tests).
    static void resetLoadingStartedOnce();
    const std::array<SafeObject<engine::EditBox>, 5>& getDebugInputs() const { return m_debugInputs; }
    engine::ControlButton* getDebugLoginButton() const { return m_debugLoginButton; }

private:
    void setBarWidth(float width, float height);
    void messengerLogin(int loginType);

    int m_progressCounter = kProgressSteps;
    bool m_loadingRequested = false;
    bool m_permissionsChecked = false;
    bool m_waitingForPermission = false;
    std::string m_serverHost;
    std::string m_userId;
    std::string m_serverPort;
    std::string m_udpLogHost;
    std::string m_udpLogPort;
    SafeObject<engine::Sprite> m_barBackground;
    SafeObject<engine::Sprite> m_progressSprite;
    SafeObject<RVLabel> m_tipLabel;
    SafeObject<RVLabel> m_helpHintLabel;
    SafeObject<RVLabel> m_uidLabel;
    SafeObject<CutNode> m_progressClip;
    SafeObject<CutNode> m_glowClip;
    SafeObject<engine::Node> m_particleNode;
    SafeObject<OpeningWindow> m_openingWindow;
    SafeObject<engine::ControlButton> m_loginButton;
    /// The developer panel's boxes: user id, server host, port, log host, log port.
    std::array<SafeObject<engine::EditBox>, 5> m_debugInputs;
    SafeObject<engine::ControlButton> m_debugLoginButton;
    long m_serverStatusCode = 0;
    engine::Size m_barSize;
};
