/*
 * Carries the player from the start of the app to the city or world scene. An opening story may
 * play first; then the loading screen is built, and loading starts once both a short wait and the
 * permission answer are over. A sign-in fills in user and server, which are stored and used to
 * connect, while a counter that runs downwards fills the bar. Bus events join the steps: GameStart
 * connects, LoginSucess starts a watchdog, and InitFinish checks for an update and then runs the
 * bar to its end and changes scene.
 */
#include "scene/loading/RVLoadScene.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVLangText.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/online/BindManager.h"
#include "controller/online/ConfigureManager.h"
#include "controller/online/ReplyFields.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/loading/LoadingBackdrops.h"
#include "sdk/SDKManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/opening/OpeningWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/UDPLogger.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"

#include <fmt/format.h>

#include <cstdlib>

namespace {

constexpr std::string_view kLog = "LoadingScene";
constexpr std::string_view kActivityClass = "com/Brambleton/Ravenmoor/RavenmoorActivity";
constexpr std::string_view kPermissionsNotice = "RV_PERMISSIONS_CHECKED";
constexpr float kOpeningOffset = 463.5f;
constexpr float kBarLift = 100;
// Taken off the bar picture's width and added to its height to get the clip's size.
constexpr float kClipMargin = 30;
constexpr float kFastFillExtra = 30;
// How far the particles trail behind the filled edge of the bar.
constexpr float kParticleLag = 20;
// Values of the progress counter, which counts down: the bar may hold at 75, slows at 65, and its
// slow run ends at 10.
constexpr int kHoldCounter = 75;
constexpr int kSlowerFrom = 65;
constexpr int kSlowEnd = 10;
// Seconds between two looks of loginInitHandle at whether the game data has arrived.
constexpr float kWatchdogSeconds = 5;
constexpr float kGlowSweepSeconds = 1.5f;
/// The tags of the loading bar's pieces on the scene.
constexpr int kBarBackgroundTag = 667;
constexpr int kBarProgressTag = 671;
constexpr int kBarGlowTag = 672;
/// The sign-in types of the two messenger buttons.
constexpr int kFirstMessengerLoginType = 13;
constexpr int kSecondMessengerLoginType = 14;
/// The distribution channel whose bar holds until its own sign-in has answered.
constexpr std::string_view kHoldingChannel = "21102";

/// The login button's title, in the game's bitmap font.
constexpr float kLoginTitleSize = 30;

/// The developer sign-in panel's boxes and button.
const engine::Size kDebugBoxSize{420, 44};
const engine::Size kDebugButtonSize{272, 75};
constexpr float kDebugFontSize = 24;
constexpr int kDebugMaxLength = 20;
constexpr float kDebugButtonY = 350;
/// What the panel offers for a host until one is stored.
constexpr const char* kDebugLanHost = "192.168.1.100";
/// The panel's own text, as the developers wrote it.
constexpr std::string_view kDebugNoUserText = "\u8bf7\u8f93\u5165\u8d26\u53f7";

// Cuts blanks, tabs and line ends from both ends: in "  42 " the first kept character is at 2 and
// the last at 3, so 3 - 2 + 1 = 2 characters remain.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here, as substr throws when it is given npos as its start.
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Loading ran once in this process: later loading scenes skip the 3 s wait.
bool loadingStartedOnce = false;

/// The scene's observers on the bus, with their handlers.
struct Observer {
    const char* name;
    void (RVLoadScene::*handler)(engine::Ref*);
};
// Both onEnter and onExit walk this table, so a new row is registered and removed without further
// code.
constexpr Observer kObservers[] = {
    {"GameStart", &RVLoadScene::doLoginHandle},
    {"LoginInitError", &RVLoadScene::loginInitErrorEvent},
    {"LoginSucess", &RVLoadScene::UpdateResource},
    {"InitFinish", &RVLoadScene::stepRVLoadHandle},
    {"msg_show_loadings_fqa", &RVLoadScene::onGameTick},
    {"msgThirdPartyLoginBack", &RVLoadScene::dealThirdPartyLoginBack},
    {"opening_play_end", &RVLoadScene::initRVLoadingListen},
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

engine::UserDefault& settings()
{
    return engine::UserDefault::getInstance();
}

void log(std::string_view step)
{
    MainManagerController::getInstance()->writeLoadingLog(std::string(kLog), std::string(step));
}

} // namespace

// Makes the next loading scene wait out the delay again, as on a fresh start of the process.
void RVLoadScene::resetLoadingStartedOnce()
{
    loadingStartedOnce = false;
}

RVLoadScene::~RVLoadScene()
{
    // The permission observer is added while the screen is built, which can happen in init; a
    // scene destroyed without ever having entered would not have removed it in onExit.
    engine::NotificationCenter::getInstance().removeObserver(this, kPermissionsNotice);
    removeAllChildren();
}

bool RVLoadScene::init()
{
    ParticleManager::initParticle(true);
    if (!engine::Layer::init()) {
        return false;
    }
    WorldData::shared()->channelId = RVDevice::getPublishChannelID();
    RVLabel::initFont();
    log("init");
    // With the story already played the screen is built at once; otherwise that waits for the
    // event opening_play_end.
    if (settings().getBoolForKey("played_open_view", false)) {
        initRVLoading();
        return true;
    }
    m_openingWindow = OpeningWindow::create();
    if (m_openingWindow) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        m_openingWindow->setPosition(0, win.height / 2 - kOpeningOffset);
        addChild(m_openingWindow.getObject());
    }
    // Written when the story starts: a story cut short by quitting is not shown again.
    settings().setBoolForKey("played_open_view", true);
    // No window means no end-of-story event, so the screen has to be built here or loading would
    // never begin.
    if (!m_openingWindow) {
        initRVLoading();
    }
    return true;
}

void RVLoadScene::onEnter()
{
    engine::Layer::onEnter();
    // The observers live only while the scene is entered, so a bus event that is posted before
    // this point doesn't reach it.
    for (const Observer& observer : kObservers) {
        bus()->addObserver(this, observer.handler, observer.name);
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, 1, false);
    }
    WorldData::shared()->channelId = RVDevice::getPublishChannelID();
}

void RVLoadScene::onExit()
{
    for (const Observer& observer : kObservers) {
        bus()->removeObserver(this, observer.name);
    }
    // A permission answer that comes after the scene has gone must find no observer.
    engine::NotificationCenter::getInstance().removeObserver(this, kPermissionsNotice);
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    engine::Layer::onExit();
}

// Runs when the opening story ends: takes its window away, then builds the loading screen in its
// place.
void RVLoadScene::initRVLoadingListen(engine::Ref* sender)
{
    if (m_openingWindow) {
        m_openingWindow->removeSelfFromParLayer(true);
        m_openingWindow = nullptr;
    }
    initRVLoading();
}

// Builds the screen's pieces, most of them hidden, and then opens the gate to loading. It is meant
// to run once per scene, since each call adds another set of children and points the members at
// the new ones.
void RVLoadScene::initRVLoading()
{
    // Comes before the sprites that need these resources; the cleanup function set at the end
    // releases them again.
    RVReloadRes::load_resource_by_sceneId(scene_id::kLoading, nullptr);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = win.width;
    const float H = win.height;

    // Created only to read its height, from which the bar and its neighbours are placed: a height
    // of 30 puts the bar at 2 * 30 + 100 = 160.
    engine::Sprite* barMeasure = RVReloadRes::create_sprite("loadingBar.png");
    const float barHeight = barMeasure->getContentSize().height;
    const float barY = 2 * barHeight + kBarLift;
    engine::Sprite* progress = RVReloadRes::create_sprite("loadingBarProgress.png");
    const engine::Size pw = progress->getContentSize();
    // A progress picture of 600 by 20 gives a clip of 570 by 50.
    m_barSize = engine::Size(pw.width - kClipMargin, pw.height + kClipMargin);

    // A backdrop or logo whose layout is missing is left out, as its gap is already recorded.
    if (LoadingBg* backdrop = LoadingBg::create()) {
        backdrop->setPosition(0, H + 80);
        addChild(backdrop);
    }

    // The dark strip is optional; when its frame exists it is stretched to the window's width, so
    // a strip 32 wide in a window of 640 gets a scale of 20.
    if (engine::SpriteFrameCache::getInstance().findSpriteFrame("loading_bg_black.png")) {
        engine::Sprite* black = RVReloadRes::create_sprite("loading_bg_black.png");
        black->setAnchorPoint({0.5f, 0});
        black->setScaleX(W / black->getContentSize().width);
        black->setPosition(W / 2, 0);
        addChild(black);
    }
    addDebugInput();

    m_helpHintLabel = RVLabel::create(langText("E100008"), "Font/RV_B_Border.fnt");
    m_helpHintLabel->setColor({255, 255, 255});
    m_helpHintLabel->setFontSize(20);
    m_helpHintLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_helpHintLabel->setVerticalAlignment(engine::TextVAlignment::Center);
    m_helpHintLabel->setPosition(W / 2 - 40, 130);
    m_helpHintLabel->setVisible(false);
    addChild(m_helpHintLabel.getObject());

    m_barBackground = RVReloadRes::create_sprite("loadingBarBg.png");
    m_barBackground->setPosition(W / 2, barY);
    m_barBackground->setVisible(false);
    addChild(m_barBackground.getObject(), 0, kBarBackgroundTag);

    m_progressClip = CutNode::create(int(m_barSize.width), int(m_barSize.height));
    // Zero width means an empty bar. Progress widens this clip and leaves the picture inside it
    // unscaled, so the bar is uncovered and not stretched.
    m_progressClip->setContentSize({0, m_barSize.height});
    m_progressSprite = progress;
    progress->setAnchorPoint({0, 0});
    progress->setPosition(0, pw.height / 2);
    m_progressClip->addChild(progress);
    m_progressClip->setPosition((W - pw.width) / 2, barY - pw.height);
    addChild(m_progressClip.getObject(), 0, kBarProgressTag);

    m_glowClip = CutNode::create(int(m_barSize.width), int(m_barSize.height));
    m_glowClip->setContentSize({0, m_barSize.height});
    engine::Sprite* glow = RVReloadRes::create_sprite("loadingBarGlow.png");
    const float glowWidth = glow->getContentSize().width;
    glow->setAnchorPoint({0, 0});
    glow->setPosition(-glowWidth, 108);
    // Sweeps the glow from left to right in 1.5 s; the second move takes no time and puts it back
    // at the left for the next round.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kGlowSweepSeconds, {pw.width, 8}), engine::MoveTo::create(0, {-glowWidth, 8}))));
    m_glowClip->addChild(glow);
    m_glowClip->setAnchorPoint({0, 0});
    m_glowClip->setPosition((W - pw.width) / 2 + 20, barY - 30);
    m_glowClip->setVisible(false);
    addChild(m_glowClip.getObject(), 0, kBarGlowTag);

    m_particleNode = engine::Node::create();
    for (int i = 1; i <= 3; ++i) {
        // An effect that can't be created is skipped and the others still show.
        if (engine::ParticleSystem* effect =
                ParticleManager::createParticle(fmt::format("GameLoading_{}", i), {}, 0, nullptr)) {
            m_particleNode->addChild(effect);
        }
    }
    m_particleNode->setPosition((W - pw.width) / 2 + 15, barY);
    m_particleNode->setVisible(false);
    addChild(m_particleNode.getObject());

    m_tipLabel = RVLabel::create("loading...");
    m_tipLabel->setColor({157, 179, 193});
    m_tipLabel->setFontSize(22);
    m_tipLabel->setDimensions({600, 300});
    m_tipLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_tipLabel->setVerticalAlignment(engine::TextVAlignment::Bottom);
    m_tipLabel->setPosition(W / 2, barY + barHeight);
    m_tipLabel->setVisible(false);
    addChild(m_tipLabel.getObject());

    if (LoadingLogo* logo = LoadingLogo::create()) {
        // The logo node's own size isn't used; its first child, the sprite added in its init,
        // gives the height, and a logo without children counts as 0.
        const float logoHeight = logo->getChildren().empty() ? 0 : logo->getChildren().front()->getContentSize().height;
        // With a bar at 160, a bar height of 30 and a logo 100 high this is 160 + 45 + 50 + 80 =
        // 335.
        logo->setPosition(W / 2, barY + 1.5f * barHeight + logoHeight / 2 + 80);
        addChild(logo);
    }

    // The text is only a filler: the label stays hidden until setUIDLabel writes the signed-in
    // user's id and shows it.
    m_uidLabel = RVLabel::create("123456");
    m_uidLabel->setColor({121, 121, 121});
    m_uidLabel->setFontSize(18);
    m_uidLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_uidLabel->setVerticalAlignment(engine::TextVAlignment::Bottom);
    m_uidLabel->setPosition(W / 2, barY - barHeight);
    m_uidLabel->setVisible(false);
    addChild(m_uidLabel.getObject());

    engine::Sprite* corner = RVReloadRes::create_sprite("logo_02.png");
    corner->setAnchorPoint({1, 1});
    corner->setPosition(W - 40, H - 40);
    addChild(corner);
    engine::Sprite* bottom = RVReloadRes::create_sprite("logo_07.png");
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(W / 2, 10);
    addChild(bottom);

    RVLabel* title = RVLabel::create(langText("E100023"), kLoginTitleSize);
    m_loginButton = engine::ControlButton::create(title, RVReloadRes::create_scale_9sprite("loading_but.png"));
    m_loginButton->setName("loginButton");
    for (const engine::ControlState state : {engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        m_loginButton->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("loading_but.png"), state);
    }
    m_loginButton->setPreferredSize({383, 100});
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        m_loginButton->setTitleColorForState({252, 210, 152}, state);
    }
    m_loginButton->addTargetWithActionForControlEvents(this, &RVLoadScene::onFlavorsBtnClick,
                                                       engine::ControlEvent::TouchUpInside);
    // Reads the clip's position, so the button must be built after the bar.
    m_loginButton->setPosition(W / 2, m_progressClip->getPositionY() - 20);
    m_loginButton->setVisible(false);
    addChild(m_loginButton.getObject());

    WorldData::shared()->clientVersion = RVDevice::getAppVersion();
    addVersionInfo();

    // Both flags are cleared before the permissions are asked for; clearing them afterwards would
    // lose an answer that arrives during the call, and loading would wait forever.
    m_loadingRequested = false;
    m_permissionsChecked = false;
    checkPermissions();
    // The wait applies only until loading has once started in this process; a later scene asks to
    // start at once, though it still needs the permission answer.
    if (loadingStartedOnce) {
        startLoading();
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(kGateDelay),
                                           engine::CallFunc::create(this, &RVLoadScene::startLoading)));
    }
    setCleanupFunction([] { RVReloadRes::release_resource_by_scene_id(scene_id::kLoading, nullptr); });
}

// Creates the developer sign-in panel, hidden and disabled. The order of the boxes is fixed,
// because onLoginBtnClick reads them by index: 0 is the user id, 1 the host, 2 the port, 3 and 4
// the log host and port.
void RVLoadScene::addDebugInput()
{
    struct Box {
        float y;
        const char* key;
        const char* fallback;
        bool limited;
    };
    // User id, server host, port, log host, log port; the fourth takes any length.
    static constexpr std::array<Box, 5> kBoxes{{{700, "game_uid", "", true},
                                                {650, "account_ip", kDebugLanHost, true},
                                                {600, "account_port", "400", true},
                                                {500, "user_udp_ip", kDebugLanHost, false},
                                                {450, "user_udp_port", "6666", true}}};
    const float W = engine::Director::getInstance().getWinSize().width;
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const Box& box = kBoxes[i];
        engine::EditBox* input =
            engine::EditBox::create(kDebugBoxSize, RVReloadRes::create_scale_9sprite("mission_biaoti_bg.png"));
        // A box that can't be created leaves its slot null; the code that reads or disables the
        // boxes checks for that.
        if (!input) {
            continue;
        }
        input->setFontSize(kDebugFontSize);
        input->setFontColor({0, 0, 0});
        input->setPlaceHolder("");
        if (box.limited) {
            input->setMaxLength(kDebugMaxLength);
        }
        // These are the keys dealLoginWithInfo writes, so the boxes show the values of the last
        // sign-in, or the fallback before there was one.
        input->setText(settings().getStringForKey(box.key, box.fallback));
        input->setPosition(W / 2, box.y);
        input->setVisible(false);
        input->setEnabled(false);
        addChild(input);
        m_debugInputs[i] = input;
    }
    engine::Scale9Sprite* face = RVReloadRes::create_scale_9sprite("button_big_free_01.png");
    auto* button = engine::ControlButton::create(face);
    if (!button) {
        return;
    }
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("button_big_free_01.png"),
                                        engine::ControlState::Highlighted);
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("button_big_free_03.png"),
                                        engine::ControlState::Disabled);
    button->setPreferredSize(kDebugButtonSize);
    RVUsualMeths::setButtonLabelStr(button, langText("E100023"));
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        button->setTitleColorForState({181, 162, 119}, state);
    }
    button->addTargetWithActionForControlEvents(this, &RVLoadScene::onLoginBtnClick,
                                                engine::ControlEvent::TouchUpInside);
    button->setPosition(W / 2, kDebugButtonY);
    button->setVisible(false);
    button->setEnabled(false);
    addChild(button);
    m_debugLoginButton = button;
}

// Copies the panel's boxes into the sign-in members and goes on to the common sign-in. A missing
// box counts as empty text.
void RVLoadScene::onLoginBtnClick(engine::Ref* sender, engine::ControlEvent event)
{
    auto boxText = [this](size_t i) { return m_debugInputs[i] ? m_debugInputs[i]->getText() : std::string(); };
    m_serverHost = boxText(1);
    m_userId = trimmed(boxText(0));
    m_serverPort = boxText(2);
    m_udpLogHost = boxText(3);
    m_udpLogPort = boxText(4);
    // Only the user id is required; when it is blank a notice is shown and nothing is stored or
    // connected.
    if (m_userId.empty()) {
        YesNoPanel::showYesPanel(std::string(kDebugNoUserText));
        return;
    }
    dealLoginWithInfo();
}

// Shows the version in the top right corner, with the build tag taken from the second "#" field of
// version.txt. Without that file there is no label, and with fewer than two fields the tag is
// empty.
void RVLoadScene::addVersionInfo()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist("version.txt")) {
        return;
    }
    std::vector<std::string> fields;
    RVUsualMeths::splitStrByTag(files.getStringFromFile("version.txt"), "#", fields);
    const std::string buildTag = fields.size() > 1 ? fields[1] : "";
    const std::string stored = settings().getStringForKey("current.version.code");
    // The stored version is shown only when comparing it with the app's own gives a positive
    // result; in other cases, or with none stored, the app's version is used.
    const std::string version = !stored.empty() && RVUsualMeths::checkVersion(stored, RVDevice::getAppVersion()) > 0
                                    ? stored
                                    : RVDevice::getAppVersion();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::LabelTTF* label = engine::LabelTTF::create(fmt::format("v{} {}", version, buildTag), "", 16);
    label->setColor({134, 147, 163});
    label->setAnchorPoint({1, 1});
    label->setPosition(win.width - 10, win.height - 10);
    addChild(label);
}

void RVLoadScene::checkPermissions()
{
    // The observer is registered before the Java call, so that an answer given during the call
    // isn't missed; the Java method itself returns nothing.
    engine::NotificationCenter::getInstance().addObserver(this, &RVLoadScene::onCheckPermissions, kPermissionsNotice);
    engine::JavaBridge::get().callStatic(std::string(kActivityClass), "checkPermissions", "()V", {});
}

void RVLoadScene::onCheckPermissions(engine::Ref* sender)
{
    // One answer is enough, so the observer goes at once and a repeated notice can't start loading
    // a second time.
    engine::NotificationCenter::getInstance().removeObserver(this, kPermissionsNotice);
    m_permissionsChecked = true;
    // True when the wait ended first and startLoading turned back at the gate; it is then run
    // again from here. Otherwise the end of the wait will call it.
    if (m_loadingRequested) {
        startLoading();
    }
}

// The gate of loading: it is passed only when loading has been requested and the permissions are
// answered, in whichever order the two happen.
void RVLoadScene::startLoading()
{
    m_loadingRequested = true;
    if (!m_permissionsChecked) {
        return;
    }
    // Set only past the gate, so a scene left before that doesn't shorten the wait of the next
    // one.
    loadingStartedOnce = true;
    m_barBackground->setVisible(true);
    m_tipLabel->setVisible(true);
    m_particleNode->setVisible(true);
    m_glowClip->setVisible(true);
    requestLogingData();
    initLoadingTips();
    settings().setIntegerForKey("day_load_count", settings().getIntegerForKey("day_load_count", 0) + 1);
    settings().flush();
}

// --- login flow ----------------------------------------------------------------------------------------------------

void RVLoadScene::requestLogingData()
{
    // Hidden only while the fetched configuration waits for the SDK manager, which then signs in by itself.
    m_loginButton->setVisible(!ConfigureManager::getInstance()->isInited() || SDKManager::getInstance()->isInited());
    // A sign-in that came back empty must leave a button that works: the next press tries again.
    m_loginButton->setEnabled(true);
    // The bar and the login button take turns: the bar is hidden while the player can sign in, and
    // dealLoginWithInfo brings it back.
    m_progressClip->setVisible(false);
    ConfigureManager::getInstance()->getConfigure();
}

// Signs in through the SDK with its current platform type. Without a fetched configuration the
// press only asks for it again and doesn't sign in by itself.
void RVLoadScene::onFlavorsBtnClick(engine::Ref* sender, engine::ControlEvent event)
{
    if (!ConfigureManager::getInstance()->isInited()) {
        ConfigureManager::getInstance()->getConfigure();
        return;
    }
    SDKManager* sdk = SDKManager::getInstance();
    sdk->login(sdk->getPlatType());
}

// Runs after a third-party sign-in, whose user and server are read from the stored settings and
// not from the event. The log host and port are both set to "0" here.
void RVLoadScene::dealThirdPartyLoginBack(engine::Ref* sender)
{
    m_userId = settings().getStringForKey("QuickLogin_Userid");
    m_serverHost = settings().getStringForKey("QuickLogin_ServerId");
    m_serverPort = settings().getStringForKey("QuickLogin_ServerPort");
    m_udpLogHost = "0";
    m_udpLogPort = "0";
    dealLoginWithInfo();
}

// The common end of the panel's and the third party's sign-in; both must have filled the user,
// server and log members before calling it.
void RVLoadScene::dealLoginWithInfo()
{
    // Stored before playLoading runs, because selectLoginHandle reads the user id back from the
    // settings to decide whether somebody is signed in.
    settings().setStringForKey("account_ip", m_serverHost);
    settings().setStringForKey("game_uid", m_userId);
    settings().setStringForKey("account_port", m_serverPort);
    settings().setStringForKey("user_udp_ip", m_udpLogHost);
    settings().setStringForKey("user_udp_port", m_udpLogPort);
    for (SafeObject<engine::EditBox>& input : m_debugInputs) {
        if (input) {
            input->setEnabled(false);
        }
    }
    if (m_debugLoginButton) {
        m_debugLoginButton->setEnabled(false);
    }
    NetManager::getInstance()->SetUerLoginIdStr(m_userId);
    UDPLogger::shared()->setUDPIPANDPORT(m_udpLogHost, m_udpLogPort);
    WorldData::shared()->gameUid = m_userId;
    setUIDLabel();
    m_loginButton->setEnabled(false);
    m_loginButton->setVisible(false);
    m_progressClip->setVisible(true);
    // Must stay last: with no stored id this call leads to requestLogingData, which shows the
    // button and hides the bar again, and the lines above would undo that.
    playLoading();
}

void RVLoadScene::setUIDLabel()
{
    m_uidLabel->setVisible(true);
    m_uidLabel->setString("UID:" + RVUsualMeths::UID4CltShow(m_userId));
}

// Starts the slow fill of the bar and chooses the way to connect. The counter isn't reset, so a
// second sign-in goes on from where the bar stood.
void RVLoadScene::playLoading()
{
    schedule(&RVLoadScene::playLoadingAni, kSlowStep);
    selectLoginHandle(0);
}

// Goes on to connect if either a user id or an account id is stored; only when both are empty does
// it return to the login button.
void RVLoadScene::selectLoginHandle(float dt)
{
    log("selectLogin");
    if (settings().getStringForKey("game_uid").empty() && settings().getStringForKey("account_uuid").empty()) {
        requestLogingData();
        return;
    }
    // Reaches doLoginHandle through the bus, which opens the connection.
    bus()->postNotification("GameStart");
}

void RVLoadScene::doLoginHandle(engine::Ref* sender)
{
    log("doLogin");
    sendLoginNet();
}

void RVLoadScene::sendLoginNet()
{
    NetManager::getInstance()->StartConnect(m_serverHost, m_serverPort);
}

// Runs on the event LoginSucess and only starts the watchdog; the loading itself goes on when
// InitFinish arrives.
void RVLoadScene::UpdateResource(engine::Ref* sender)
{
    schedule(&RVLoadScene::loginInitHandle, kWatchdogSeconds);
}

// Looks every 5 s whether the data has arrived or the login is being reset, and then stops itself.
// Until then it only writes to the loading log and doesn't retry anything.
void RVLoadScene::loginInitHandle(float dt)
{
    log("doLoginInit");
    if (WorldData::shared()->isInitFinished || WorldData::shared()->isLoginResetting) {
        unschedule(&RVLoadScene::loginInitHandle);
        return;
    }
    log("doLoginInit-false");
}

void RVLoadScene::loginInitErrorEvent(engine::Ref* sender)
{
    // Login has failed, so the watchdog would only fill the log.
    unschedule(&RVLoadScene::loginInitHandle);
    YesNoPanel::showPanel(langText("114141"), nullptr, 0);
}

std::optional<RVLoadScene::ServerStatus> RVLoadScene::readServerStatus(std::string_view body)
{
    const nlohmann::json reply = online::parseReply(body);
    // A code that is not a whole number is no code; one too large for an int still is one.
    const int code = online::intField(reply, "code", 0);
    // No code and code 0 both mean there is nothing to tell. A reply with code 3, message "closed"
    // and timelist 60 becomes {3, "closed", 60}, while one with a message alone gives none.
    if (code == 0) {
        return std::nullopt;
    }
    return ServerStatus{code, online::textField(reply, "message").value_or(std::string()),
                        online::intField(reply, "timelist", 0)};
}

void RVLoadScene::getServerStatusHandle(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!response) {
        return;
    }
    // Kept for a failed request as well, as it is stored before success is checked.
    m_serverStatusCode = response->getResponseCode();
    if (!response->isSucceed()) {
        return;
    }
    const std::optional<ServerStatus> status = readServerStatus(response->getResponseDataString());
    if (!status) {
        return;
    }
    // Shows the server's own message with its number of seconds; the panel's button quits the
    // game.
    YesNoPanel::showPanelVariableTitle(
        status->message, engine::CallFunc::create([] { MainManagerController::getInstance()->quitGame(nullptr); }),
        langText("E100015"), true, status->seconds);
}

void RVLoadScene::getServerList(engine::Ref* sender)
{
    getServerListBack(nullptr, nullptr);
}

// Forgets the stored account and server, then posts GameStart directly. Going through
// selectLoginHandle would find both ids empty and end at the login button. The connection uses the
// host and port members, which are left as they are. Neither argument is read, so getServerList
// can pass null for both.
void RVLoadScene::getServerListBack(engine::HttpClient* client, engine::HttpResponse* response)
{
    settings().setStringForKey("account_uuid", "");
    settings().setStringForKey("game_uid", "");
    settings().setStringForKey("account_ip", "-1");
    settings().setStringForKey("account_zone", "-1");
    settings().setIntegerForKey("account_port", -1);
    settings().flush();
    bus()->postNotification("GameStart");
}

void RVLoadScene::doReloginHandle(engine::Ref* sender)
{
    log("onRelogin");
    selectLoginHandle(0);
}

// The null checks allow for a call before initRVLoading has built the button and the bar.
void RVLoadScene::doShowLoginBtnHandle(engine::Ref* sender)
{
    // The channel sign-in buttons of other editions are not built here; only the login button and the bar remain.
    if (m_loginButton) {
        m_loginButton->setVisible(false);
    }
    if (m_barBackground) {
        m_barBackground->setVisible(false);
    }
}

// Works like the main login button, but with a fixed sign-in type in place of the SDK's current
// one; without a configuration it only asks for one.
void RVLoadScene::messengerLogin(int loginType)
{
    if (!ConfigureManager::getInstance()->isInited()) {
        ConfigureManager::getInstance()->getConfigure();
        return;
    }
    SDKManager::getInstance()->login(loginType);
}

void RVLoadScene::onFirstMessengerLoginClick(engine::Ref* sender, engine::ControlEvent event)
{
    messengerLogin(kFirstMessengerLoginType);
}

void RVLoadScene::onSecondMessengerLoginClick(engine::Ref* sender, engine::ControlEvent event)
{
    messengerLogin(kSecondMessengerLoginType);
}

// --- progress, update check and hand-over --------------------------------------------------------------------------

void RVLoadScene::setBarWidth(float width, float height)
{
    // Both clips get the same size, so the glow never runs ahead of the filled part.
    m_progressClip->setContentSize({width, height});
    m_glowClip->setContentSize({width, height});
    // Keeps the particles just behind the filled edge: a glow clip at x 55 and a width of 285 put
    // them at 55 + 285 - 20 = 320.
    m_particleNode->setPositionX(m_glowClip->getPositionX() + width - kParticleLag);
}

// One step of the slow fill: draws the bar for the current counter and lowers the counter by one.
void RVLoadScene::playLoadingAni(float dt)
{
    // The counter only goes down, so the music is started at its highest value and not again on
    // later steps.
    if (m_progressCounter == kProgressSteps) {
        SoundNewManager::sharedSound()->playBGMusic("bgm_loading", false);
    }
    // Returns without lowering the counter but stays scheduled, so each tick asks again and the
    // bar moves on as soon as the wait is over.
    if (m_progressCounter == kHoldCounter && waitingToLogin()) {
        return;
    }
    // The slow run draws 11 last and stops at 10, leaving the rest of the bar to
    // loadMainCityScene.
    if (m_progressCounter <= kSlowEnd) {
        unschedule(&RVLoadScene::playLoadingAni);
        return;
    }
    setBarWidth(m_barSize.width * fraction(m_progressCounter), m_barSize.height);
    // The step at 65 schedules the same handler with the longer interval, which applies from 64
    // on.
    if (m_progressCounter == kSlowerFrom) {
        schedule(&RVLoadScene::playLoadingAni, kSlowerStep);
    }
    --m_progressCounter;
}

// True only on the holding channel, and there only while no pending channel has been set.
bool RVLoadScene::waitingToLogin() const
{
    const WorldData* world = WorldData::shared();
    return world->channelId == kHoldingChannel && world->pendingChannel.empty();
}

void RVLoadScene::stepRVLoadHandle(engine::Ref* sender)
{
    WorldData* world = WorldData::shared();
    log(fmt::format("stepLoading:serverTime:{} ", RVUsualMeths::timeStampToDate(world->getWorldTime())));
    // The data has arrived, so the watchdog has nothing left to wait for.
    unschedule(&RVLoadScene::loginInitHandle);
    world->deviceLanguage = RVDevice::getDeviceLanguage();
    world->platformName = "android";
    // The panel's callbacks hold this reference, so the scene still exists if a button is pressed
    // after it has been replaced.
    engine::RefPtr<RVLoadScene> self(this);
    // Type 1 offers an update that can be declined, type 2 shows a panel whose only callback is
    // the update, and any other type goes straight on to the city.
    switch (world->updateType) {
    case 1: {
        YesNoPanel* panel =
            YesNoPanel::showPanel(langText("E100019"), engine::CallFunc::create([self] { self->forceUpdateHandle(); }),
                                  0, true, engine::CallFunc::create([self] { self->offerUpdateHandle(); }));
        if (panel) {
            panel->showPanelCancelButton();
            panel->setPanelNoButtonTitle(langText("E100026"));
        }
        BindManager::getInstance()->callWebForLoadingLog(42);
        break;
    }
    case 2:
        YesNoPanel::showPanelVariableTitle(langText("E100019"),
                                           engine::CallFunc::create([self] { self->forceUpdateHandle(); }),
                                           langText("E100015"), true, 0);
        BindManager::getInstance()->callWebForLoadingLog(43);
        break;
    default:
        BindManager::getInstance()->callWebForLoadingLog(41);
        loadMainCityScene(0);
        break;
    }
}

// Runs when the player accepts the update. An address that is empty or the text "null" leaves
// nothing to open, so the game quits instead.
void RVLoadScene::forceUpdateHandle()
{
    const std::string& url = WorldData::shared()->appDownloadUrl;
    if (url.empty() || url == "null") {
        MainManagerController::getInstance()->quitGame(nullptr);
    } else {
        MainManagerController::getInstance()->updateGameVersion(nullptr);
    }
}

// Runs when the offered update is declined: clearing the type and repeating the step takes the
// default branch, so the game loads as if there were no update.
void RVLoadScene::offerUpdateHandle()
{
    WorldData::shared()->updateType = 0;
    stepRVLoadHandle(nullptr);
}

// Finishes the bar quickly, waits for the game data and then changes scene. It is called once
// directly and after that by its own schedule.
void RVLoadScene::loadMainCityScene(float dt)
{
    // Both handlers lower the same counter, so the slow one has to stop before this one takes
    // over.
    unschedule(&RVLoadScene::playLoadingAni);
    // Starting from 10 this draws nine steps, 10 down to 2, and leaves the counter at 1. Coming
    // early, at 40 for example, it runs through the remaining steps at the same fast pace.
    if (m_progressCounter >= 2) {
        setBarWidth(m_barSize.width * fraction(m_progressCounter), m_barSize.height + kFastFillExtra);
        --m_progressCounter;
        schedule(&RVLoadScene::loadMainCityScene, kFastStep);
        return;
    }
    // The bar has run out but the data isn't complete; the method calls itself at the fast
    // interval until it is.
    if (!WorldData::shared()->isInitFinished) {
        unschedule(&RVLoadScene::loadMainCityScene);
        schedule(&RVLoadScene::loadMainCityScene, kFastStep);
        return;
    }
    log("gotoMainScene");
    unschedule(&RVLoadScene::loginInitHandle);
    // Without this the schedule would repeat the scene change while this scene is still running.
    unschedule(&RVLoadScene::loadMainCityScene);
    // Fills the bar completely and takes back the extra height of the fast run.
    setBarWidth(m_barSize.width, m_barSize.height);
    SceneNewManager* scenes = SceneNewManager::getInstance();
    scenes->addGUI();
    // A screen snapshot leads to the world scene, and without one the city opens. It is cleared
    // before the change, so it decides only this one loading.
    if (scenes->getScreenSnapshot()) {
        scenes->setScreenSnapshot(nullptr);
        scenes->gotoSceneById(scene_id::kWorld, false, true, -1);
        if (WorldData::shared()->isMainUiCreated) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->createCropViewUI();
            }
        }
    } else {
        scenes->gotoSceneById(scene_id::kCity, false, true, -1);
    }
    RVUsualMeths::saveStep("5");
}

// --- tips and help -------------------------------------------------------------------------------------------------

void RVLoadScene::initLoadingTips()
{
    // A stored level of 0, or none at all, counts as 1, so a new player still matches the tips
    // that start at level 1.
    const int level = std::max(1, settings().getIntegerForKey("fun_build_main_level", 0));
    std::vector<std::string> candidates;
    RVConfigAnalyzer* tables = RegionalController::shared()->DBXMLManager();
    if (engine::Dictionary* rows = tables ? tables->getGroupDictByKey("loading") : nullptr) {
        for (const engine::Dictionary::Entry& entry : *rows) {
            auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
            if (!row) {
                continue;
            }
            std::vector<std::string> limit;
            RVUsualMeths::splitStrByTag(row->valueForKey("limit").getString(), ";", limit);
            // A limit needs a lower and an upper level; rows with fewer than two parts are passed
            // over.
            if (limit.size() < 2) {
                continue;
            }
            // Both ends belong to the range: "5;10" fits levels 5, 7 and 10, but not 4 or 11.
            if (std::atoi(limit[0].c_str()) <= level && level <= std::atoi(limit[1].c_str())) {
                RVUsualMeths::splitStrByTag(row->valueForKey("lang_des").getString(), ";", candidates);
            }
        }
    }
    // Clears the "loading..." text when no tip fits or the table is missing, and keeps the
    // division below from having 0 as its divisor.
    if (candidates.empty()) {
        m_tipLabel->setString("");
        return;
    }
    // The device's clock, which a stepped run steps.
    srand48(long(engine::Clock::get().wallSeconds()));
    // The remainder is always a valid index, as lrand48 is never negative: 17 with 5 candidates
    // gives 2.
    const unsigned long pick = static_cast<unsigned long>(lrand48()) % candidates.size();
    m_tipLabel->setString(langText(candidates[pick]));
}

// Despite its name this runs once per msg_show_loadings_fqa event and not on a timer. It shows the
// help hint and a panel that leads to dealHelpShift.
void RVLoadScene::onGameTick(engine::Ref* sender)
{
    // The event can come while the opening story is still playing, before the label has been
    // built.
    if (m_helpHintLabel) {
        m_helpHintLabel->setVisible(true);
    }
    // Keeps the scene alive for as long as the panel holds the callback.
    engine::RefPtr<RVLoadScene> self(this);
    YesNoPanel::showPanelVariableTitle(langText("E100014"), engine::CallFunc::create([self] { self->dealHelpShift(); }),
                                       langText("E100009"), false, 0);
}

void RVLoadScene::dealHelpShift()
{
    WorldData::shared()->isLeavingApp = true;
}
