/*
 * Shows the player's details and lets the account be bound to Facebook or Google Play, switched,
 * or replaced by a new game. Button handlers lead through warning panels to BindManager, whose
 * results come back as notifications observed between onEnter and onExit. Binding and switch
 * results are stored in m_lastCode and handled a little later by a scheduled method, while
 * unbinding and new-game results are handled at once. The bind state lives both in the members and
 * in UserDefault, so each change is stored and then shown by refreshBindStatus. A confirmed switch
 * or a new game ends in sendLogout.
 */
#include "view/popup/setting/SetAccountWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/online/BindManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceLogout.pb.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <charconv>
#include <climits>
#include <string_view>

namespace {

constexpr int kCommonSheet = 505;
constexpr int kTileSheet = 500;
constexpr int kLogoutRequest = 1046;
constexpr int kMainBuildingType = 400000;
constexpr int kPopupViewType = 5;
constexpr int kWaitingOpacity = 64;
constexpr float kButtonInset = 2;
constexpr float kStatusGap = 8;
constexpr float kPortraitShare = 0.68f;
constexpr int kFirstLargePortrait = 12;
constexpr int kLargePortraitShift = 5;
constexpr const char* kNewGameChannel = "1042";
constexpr const char* kNewGameDeviceType = "ANDROID";
constexpr const char* kKeySwitchUserName = "AccountSwitch_UserName";
constexpr const char* kKeySwitchUserLevel = "AccountSwitch_UserLevel";

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

std::string stored(std::string_view key, std::string_view fallback = {})
{
    return store().getStringForKey(key, fallback);
}

/// The leading integer of a text; 0 when there is none, the nearest bound when it does not fit.
int leadingInt(std::string_view text)
{
    // from_chars does not skip white space, so leading blanks are stepped over here. Parsing stops
    // at the first other character: " 12ab" gives 12, while "+5" gives 0 because from_chars takes
    // no plus sign.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    long long value = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // On overflow from_chars leaves the value unchanged, so the sign in the text decides which
    // bound is returned.
    if (error == std::errc::result_out_of_range) {
        return (at < text.size() && text[at] == '-') ? INT_MIN : INT_MAX;
    }
    if (error != std::errc()) {
        return 0;
    }
    // A number can fit long long but not int: "3000000000" ends here as INT_MAX.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// A null object or one that is not a String reads as 0, the code the result handlers take as
// success.
int codeOf(engine::Ref* object)
{
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? leadingInt(text->getCString()) : 0;
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// A missing node counts as width 0, so refreshBindStatus can add up its line whatever the layout
// contains.
float widthOf(engine::Node* node)
{
    if (auto* label = dynamic_cast<RVLabel*>(node)) {
        return label->getContentSize().width;
    }
    return node ? node->getContentSize().width : 0;
}

void setAllInsets(engine::ControlButton* button)
{
    if (!button) {
        return;
    }
    for (engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
        // A state without a background picture is skipped.
        if (engine::Scale9Sprite* background = button->getBackgroundSpriteForState(state)) {
            background->setInsetLeft(kButtonInset);
            background->setInsetRight(kButtonInset);
            background->setInsetTop(kButtonInset);
            background->setInsetBottom(kButtonInset);
        }
    }
}

void tip(const std::string& title, const char* contentKey)
{
    RVUsualMeths::flyTip("", title, langText(contentKey), 7, 0, false, INT_MAX);
}

/// The panel of a switch that cannot be made.
void showSwitchRefused()
{
    YesNoPanel::showPanelWithTitle(langText("111023"), langText("111024"), nullptr, langText("E100015"), false);
}

} // namespace

SetAccountWindow::~SetAccountWindow()
{
    // Delayed result handlers may still be scheduled on this object and must not fire once it is
    // gone.
    unscheduleAllSelectors();
}

bool SetAccountWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    // The tiles of the details panel lie in a sheet of their own, which nothing else holds here: without it the
    // panel would show blanks for its tile pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kTileSheet);
    // Pairs with the load of the same common sheet above, so the sheet is given back when the
    // window is cleaned up.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false); });
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    if (m_userShowBhNode) {
        const engine::Size size = m_userShowBhNode->getContentSize();
        RVUsualMeths::addWindowBg(m_userShowBhNode.getObject(), "durodedo_main_04.png", false, engine::Vec2(0, 0),
                                  size.width, size.height);
    }
    m_waitingPanel = nullptr;

    const float extra = getWindowExtHeight();
    engine::Size area = m_accountInfo ? m_accountInfo->getContentSize() : engine::Size(640, 0);
    // The panel grows by the extra window height and moves down by the same amount. With y marking
    // its bottom edge the top edge stays put: height 500 at y 100 with 200 extra becomes height
    // 700 at y -100, and both end at 600.
    if (m_accountInfo) {
        area.height += extra;
        m_accountInfo->setContentSize(area);
        m_accountInfo->setPositionY(m_accountInfo->getPositionY() - extra);
    }
    m_scrollView = engine::ScrollView::create(area);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setTouchPriority(1);
    if (m_accountInfo) {
        m_accountInfo->addChild(m_scrollView.getObject());
    }
    // Dragging is enabled only while the extra height is at most kScrollingExtHeight; beyond that
    // the enlarged area is shown without touch scrolling.
    m_scrollView->setTouchEnabled(extra <= kScrollingExtHeight);

    // Rows are stacked upward from kFirstRowY, so the first in the list ends lowest and
    // m_showNode1 highest. A row missing from the layout still uses up its kRowHeight, which keeps
    // the others in place.
    m_nextRowHeight = static_cast<int>(kFirstRowY);
    engine::Node* content = m_scrollView->getContainer();
    for (engine::Node* row :
         {m_showNode3.getObject(), m_showNode4.getObject(), m_showNode2.getObject(), m_showNode1.getObject()}) {
        if (row) {
            // Removing the row from its old parent may drop the last reference to it; this one
            // keeps the row alive until the scroll container has taken it.
            engine::RefPtr<engine::Node> held(row);
            row->removeFromParentAndCleanup(false);
            row->setPositionY(static_cast<float>(m_nextRowHeight));
            content->addChild(row);
        }
        m_nextRowHeight += static_cast<int>(kRowHeight);
    }
    m_scrollView->setContentSize(
        engine::Size(content->getContentSize().width > 0 ? content->getContentSize().width : area.width,
                     static_cast<float>(m_nextRowHeight)));
    // Starts the view at the top of the content: an area of 500 and rows of 800 give an offset of
    // -300.
    m_scrollView->setContentOffset(engine::Vec2(0, area.height - static_cast<float>(m_nextRowHeight)), false);

    // Loads the stored account names, which refreshBindStatus needs for the button captions at the
    // end of init.
    onUpdateState();

    RegionalController* texts = RegionalController::shared();
    setText(m_countryLabel.getObject(), texts->getLangForKey1("111001", ""));
    setText(m_nameLabel.getObject(), texts->getLangForKey1("111002", ""));
    setText(m_buildingLvLabel.getObject(), texts->getLangForKey1("111003", ""));
    setText(m_userLvLabel.getObject(), texts->getLangForKey1("111004", ""));
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    setText(m_country.getObject(), std::to_string(player.serverId));
    setText(m_userLv.getObject(), std::to_string(player.level));
    setText(m_name.getObject(), player.name);
    setText(m_buildingLv.getObject(),
            std::to_string(FunctionBuildingController::getInstance()->getMaxLvByBuildingType(kMainBuildingType)));
    setText(m_facebookLabel.getObject(), langText("111005"));
    setText(m_gameCenterLabel.getObject(), langText("111007"));
    setText(m_startGameLabel.getObject(), langText("111012"));
    setText(m_changeAccountLabel.getObject(), langText("111013"));

    for (engine::ControlButton* button : {m_startGameBtn.getObject(), m_facebookBtn.getObject(),
                                          m_gameCenterBtn.getObject(), m_googleBtn.getObject()}) {
        setAllInsets(button);
    }
    // The Game Center button is hidden and disabled, and the Google button moves to its x so that
    // no gap remains.
    if (m_gameCenterBtn) {
        m_gameCenterBtn->setVisible(false);
        m_gameCenterBtn->setEnabled(false);
        if (m_googleBtn) {
            m_googleBtn->setPositionX(m_gameCenterBtn->getPositionX());
        }
    }

    m_facebookBound = 0;
    m_googlePlayBound = 0;
    setText(m_accountStatusLabel.getObject(), langText("111008"));
    // The stored status is a number with one bit for each provider. Masking leaves each member at
    // either 0 or its own bit, which is why storeBindStatus can rebuild the number by adding them.
    // A missing status reads as "0", meaning nothing is bound.
    const int bits = leadingInt(stored(BindManager::kKeyBindStatus, "0"));
    m_facebookBound = bits & kFacebookBit;
    m_googlePlayBound = bits & kGooglePlayBit;
    refreshBindStatus();
    return true;
}

void SetAccountWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_topNode", m_topNode);
    bind.member("m_userShowBhNode", m_userShowBhNode);
    bind.member("m_userIconBaseNode", m_userIconBaseNode);
    bind.member("m_country", m_country);
    bind.member("m_name", m_name);
    bind.member("m_buildingLv", m_buildingLv);
    bind.member("m_userLv", m_userLv);
    bind.member("m_countryLabel", m_countryLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_buildingLvLabel", m_buildingLvLabel);
    bind.member("m_userLvLabel", m_userLvLabel);
    bind.member("m_accountStatusLabel", m_accountStatusLabel);
    bind.member("m_accountStatus", m_accountStatus);
    bind.member("m_accountTip", m_accountTip);
    bind.member("m_facebookLabel", m_facebookLabel);
    bind.member("m_facebookBind", m_facebookBind);
    bind.member("m_gameCenterLabel", m_gameCenterLabel);
    bind.member("m_gameCenterBind", m_gameCenterBind);
    bind.member("m_startGameLabel", m_startGameLabel);
    bind.member("m_startGameBtn", m_startGameBtn);
    bind.member("m_changeAccountLabel", m_changeAccountLabel);
    bind.member("m_facebookBtn", m_facebookBtn);
    bind.member("m_gameCenterBtn", m_gameCenterBtn);
    bind.member("m_googleBtn", m_googleBtn);
    bind.member("m_nodeParam", m_nodeParam);
    bind.member("m_nodeState", m_nodeState);
    bind.member("m_nodeContent", m_nodeContent);
    bind.member("m_showNode1", m_showNode1);
    bind.member("m_showNode2", m_showNode2);
    bind.member("m_showNode3", m_showNode3);
    bind.member("m_showNode4", m_showNode4);
    bind.member("m_accountInfo", m_accountInfo);
    bind.handler("onFacebookBindClick", this, &SetAccountWindow::onFacebookBindClick);
    bind.handler("onGameCenterBindClick", this, &SetAccountWindow::onGameCenterBindClick);
    bind.handler("onStartGameClick", this, &SetAccountWindow::onStartNewGameClick);
    bind.handler("onFacebookClick", this, &SetAccountWindow::onFacebookClick);
    bind.handler("onGameCenterClick", this, &SetAccountWindow::onGameCenterClick);
    bind.handler("onGoogleClick", this, &SetAccountWindow::onGoogleClick);
    bind.handler("onAccountTipClick", this, &SetAccountWindow::onAccountTipsClick);
}

void SetAccountWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Each name observed here is also listed in onExit, so a new observer has to be added in both
    // places.
    observeUntilExit(BindManager::kBindingBack, &SetAccountWindow::dealThirdPartyBindingBack);
    observeUntilExit(BindManager::kGameCenterBindingBack, &SetAccountWindow::dealThirdPartyGCBindingBack);
    observeUntilExit(BindManager::kUnbindingBack, &SetAccountWindow::dealThirdPartyUnbindingBack);
    observeUntilExit(BindManager::kGameCenterUnbindingBack, &SetAccountWindow::dealThirdPartyGameCenterUnbindingBack);
    observeUntilExit(BindManager::kSwitchBack, &SetAccountWindow::dealThirdPartySwitchBack);
    observeUntilExit(BindManager::kNewGameBack, &SetAccountWindow::dealCreateNewGameBack);
    observeUntilExit(BindManager::kShowInterface, &SetAccountWindow::dealShowWaitInterFace);
    observeUntilExit(BindManager::kRemoveInterface, &SetAccountWindow::dealremoveWaitInterFace);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    setWindowTitleName(langText("111000"), "");
    // The picture's index decides which sheet holds the portrait. The sheet loads in the
    // background and asyDelayLoadInfo adds the sprite afterwards, so the window opens without
    // waiting for it.
    const int index = RVUsualMeths::getPortraitIndexByPic(WorldData::shared()->playerInfo.pic, false);
    RVReloadRes::do_load_resource_async("Zpv_General/Zpv_General_%d.plist",
                                        engine::CallFuncO::create(this, &SetAccountWindow::asyDelayLoadInfo, nullptr),
                                        portraitSheetOf(index));
}

void SetAccountWindow::onExit()
{
    // Lowers the flag that bindWith and dealSwitchToNewGame raise before they call into the SDK.
    WorldData::shared()->isLeavingApp = false;
    // The eight observers go before the waiting panel; the base's leaving finds them gone.
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (const std::string_view name :
         {BindManager::kBindingBack, BindManager::kGameCenterBindingBack, BindManager::kUnbindingBack,
          BindManager::kGameCenterUnbindingBack, BindManager::kSwitchBack, BindManager::kNewGameBack,
          BindManager::kShowInterface, BindManager::kRemoveInterface}) {
        bus->removeObserver(this, name);
    }
    removeWaitInterFace();
    BasePopWindow::onExit();
}

// Indexes from 12 on lie in sheets numbered 5 lower: 11 stays 11, 12 gives 7 and 15 gives 10.
int SetAccountWindow::portraitSheetOf(int portraitIndex)
{
    return portraitIndex >= kFirstLargePortrait ? portraitIndex - kLargePortraitShift : portraitIndex;
}

void SetAccountWindow::asyDelayLoadInfo(engine::Ref* /*object*/)
{
    if (!m_userIconBaseNode) {
        return;
    }
    const std::string name = "lingzhu_lord_middle_" + WorldData::shared()->playerInfo.pic + ".png";
    // If no sprite can be made for the player's picture, the icon place stays empty.
    engine::Sprite* portrait = RVReloadRes::create_sprite(name);
    if (!portrait) {
        return;
    }
    const engine::Size base = m_userIconBaseNode->getContentSize();
    portrait->setPosition(engine::Vec2(base.width / 2, base.height / 2));
    // The limit is 68 percent of the picture's own width, cut to a whole number: a width of 200
    // gives 136.
    RVUsualMeths::setSpriteMaxSize(portrait, static_cast<int>(kPortraitShare * portrait->getContentSize().width),
                                   false);
    m_userIconBaseNode->addChild(portrait);
}

// Reads only the account ids and names from the store; the bound bits are read separately in init.
void SetAccountWindow::onUpdateState()
{
    m_facebookId = stored(BindManager::kKeyFacebookId);
    m_facebookName = stored(BindManager::kKeyFacebookName);
    m_googlePlayId = stored(BindManager::kKeyGooglePlayId);
    m_googlePlayName = stored(BindManager::kKeyGooglePlayName);
}

// Brings the status line and both bind buttons in step with the members. The status text must be
// set before anything is measured, since its width shifts the whole line. Call it after the bound
// bits or the names change.
void SetAccountWindow::refreshBindStatus()
{
    setText(m_accountStatus.getObject(), langText(m_facebookBound + m_googlePlayBound <= 0 ? "111009" : "111010"));
    const int lineWidth =
        static_cast<int>(widthOf(m_accountStatusLabel.getObject()) + widthOf(m_accountStatus.getObject()) +
                         widthOf(m_accountTip.getObject()) + kStatusGap);
    // The free width is halved to centre the line. In a 640 window with label 120, status 80, tip
    // 32 and gap 8, the line is 240 wide and 400 is left over: the label starts at 200, the status
    // at 320, and the tip's middle lies at 424.
    const int x = static_cast<int>(engine::Director::getInstance().getWinSize().width - static_cast<float>(lineWidth));
    if (m_accountStatusLabel) {
        m_accountStatusLabel->setPositionX(static_cast<float>(x / 2));
        if (m_accountStatus) {
            m_accountStatus->setPositionX(m_accountStatusLabel->getPositionX() +
                                          widthOf(m_accountStatusLabel.getObject()));
            // The tip is placed by its middle, hence the half width, while the two labels are
            // placed by their left edges.
            if (m_accountTip) {
                m_accountTip->setPositionX(m_accountStatus->getPositionX() + widthOf(m_accountStatus.getObject()) +
                                           widthOf(m_accountTip.getObject()) / 2 + kStatusGap);
            }
        }
    }
    RegionalController* texts = RegionalController::shared();
    // An unbound provider shows the same "not bound" text as the status line; a bound one shows
    // its account name inside a translated text.
    RVUsualMeths::setButtonLabelStr(m_facebookBind.getObject(), m_facebookBound <= 0
                                                                    ? langText("111009")
                                                                    : texts->getLangForKey1("111011", m_facebookName));
    RVUsualMeths::setButtonLabelStr(m_gameCenterBind.getObject(),
                                    m_googlePlayBound <= 0 ? langText("111009")
                                                           : texts->getLangForKey1("111011", m_googlePlayName));
}

// --- binding -------------------------------------------------------------------------------------------------------

void SetAccountWindow::onFacebookBindClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The decision uses the stored status rather than the members. A bound account goes through
    // the unbinding warnings, an unbound one goes straight to the SDK.
    const int bits = leadingInt(stored(BindManager::kKeyBindStatus, "0"));
    // An earlier warning may have been dismissed halfway, which leaves the counter at 1 or 2;
    // resetting it makes the new sequence begin with the first panel.
    m_warningStep = 0;
    if (bits & kFacebookBit) {
        showFBUnbindWarning();
    } else {
        dealFacebookBindClick();
    }
}

// Despite the name, this works on the Google Play bit and channel.
void SetAccountWindow::onGameCenterBindClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const int bits = leadingInt(stored(BindManager::kKeyBindStatus, "0"));
    m_warningStep = 0;
    if (bits & kGooglePlayBit) {
        showGameCenterUnbindWarning();
    } else {
        dealGameCenterBindClick();
    }
}

// Shared start of binding and unbinding: the waiting panel goes up before the SDK is called, and
// the handler of the result notification takes it down.
void SetAccountWindow::bindWith(int action, const std::string& channel)
{
    addWaitInterFace();
    WorldData::shared()->isLeavingApp = true;
    BindManager::getInstance()->callJniForSDK(action, channel);
}

void SetAccountWindow::dealFacebookBindClick()
{
    bindWith(BindManager::kActionBind, std::string(BindManager::kFacebook));
}

void SetAccountWindow::dealGameCenterBindClick()
{
    bindWith(BindManager::kActionBind, std::string(BindManager::kGooglePlay));
}

void SetAccountWindow::dealFacebookUnbindClick()
{
    bindWith(BindManager::kActionUnbind, std::string(BindManager::kFacebook));
}

void SetAccountWindow::dealGameCenterUnbindClick()
{
    bindWith(BindManager::kActionUnbind, std::string(BindManager::kGooglePlay));
}

engine::CallFunc* SetAccountWindow::later(void (SetAccountWindow::*step)())
{
    // The panel may outlive the page beneath it: it keeps the page until it is answered.
    engine::RefPtr<SetAccountWindow> self(this);
    return engine::CallFunc::create(std::function<void()>([self, step] { (self.get()->*step)(); }));
}

// Asks twice before an action. The first call shows a panel whose confirmation runs again, the
// method that called this one, so the counter reaches 2 and the second panel appears; confirming
// that runs action. For Facebook the path is showFBUnbindWarning, panel 1, showFBUnbindWarning,
// panel 2, dealFacebookUnbindClick. The counter is shared by all warnings, so each click handler
// sets it to 0 first.
void SetAccountWindow::stepWarning(const char* text, void (SetAccountWindow::*again)(),
                                   void (SetAccountWindow::*action)())
{
    ++m_warningStep;
    if (m_warningStep == 1) {
        YesNoPanel::showPanelWithTitle(langText("111018"), langText(text), later(again), langText("E100015"), true);
    } else if (m_warningStep == 2) {
        YesNoPanel::showPanelWithTitle(langText("111019"), langText(text), later(action), langText("E100015"), true);
    } else {
        m_warningStep = 0;
    }
}

void SetAccountWindow::showFBUnbindWarning()
{
    stepWarning("111020", &SetAccountWindow::showFBUnbindWarning, &SetAccountWindow::dealFacebookUnbindClick);
}

void SetAccountWindow::showGameCenterUnbindWarning()
{
    stepWarning("111020", &SetAccountWindow::showGameCenterUnbindWarning, &SetAccountWindow::dealGameCenterUnbindClick);
}

// Confirming twice runs dealSwitchToNewGame for the provider that the click handler left in
// m_switchKind.
void SetAccountWindow::showSwitchAccountWarning()
{
    stepWarning("111022", &SetAccountWindow::showSwitchAccountWarning, &SetAccountWindow::dealSwitchToNewGame);
}

void SetAccountWindow::showStartNewWarning()
{
    stepWarning("111026", &SetAccountWindow::showStartNewWarning, &SetAccountWindow::dealCreatNewGame);
}

void SetAccountWindow::storeBindStatus()
{
    // Each member is 0 or its own bit, so the sum equals the combined bits: with only Facebook
    // bound it is kFacebookBit.
    store().setStringForKey(BindManager::kKeyBindStatus, std::to_string(m_facebookBound + m_googlePlayBound));
    store().flush();
}

void SetAccountWindow::dealThirdPartyBindingBack(engine::Ref* code)
{
    // The code waits in m_lastCode because the scheduled method receives only a time. The member
    // is shared with the Google Play and switch results, so the latest notification decides its
    // value.
    m_lastCode = codeOf(code);
    // Cancelling first means that a repeated notification restarts the delay instead of handling
    // the result twice.
    unschedule(&SetAccountWindow::delayFBBinding);
    schedule(&SetAccountWindow::delayFBBinding, kResultDelay, 0, 0);
}

void SetAccountWindow::dealThirdPartyGCBindingBack(engine::Ref* code)
{
    m_lastCode = codeOf(code);
    unschedule(&SetAccountWindow::delayGCBinding);
    schedule(&SetAccountWindow::delayGCBinding, kResultDelay, 0, 0);
}

// Finishes a Facebook binding once the delay has passed. A failure leaves the bind state as it was
// and offers a retry, which sends the same request again; a success updates and stores the state
// before the page is redrawn.
void SetAccountWindow::delayFBBinding(float /*dt*/)
{
    unschedule(&SetAccountWindow::delayFBBinding);
    removeWaitInterFace();
    if (m_lastCode != 0) {
        YesNoPanel::showPanelWithTitle(langText("111015"), langText("111016"),
                                       later(&SetAccountWindow::dealFacebookBindClick), langText("111017"), true);
        return;
    }
    tip(langText("111029"), "111014");
    m_facebookBound = kFacebookBit;
    storeBindStatus();
    // The id and name are read again so that the button caption drawn by refreshBindStatus carries
    // the account just bound.
    m_facebookId = stored(BindManager::kKeyFacebookId);
    m_facebookName = stored(BindManager::kKeyFacebookName);
    refreshBindStatus();
}

// The Google Play counterpart of delayFBBinding: it changes only its own bit, and storeBindStatus
// keeps the Facebook one in the stored sum.
void SetAccountWindow::delayGCBinding(float /*dt*/)
{
    unschedule(&SetAccountWindow::delayGCBinding);
    removeWaitInterFace();
    if (m_lastCode != 0) {
        YesNoPanel::showPanelWithTitle(langText("111015"), langText("111016"),
                                       later(&SetAccountWindow::dealGameCenterBindClick), langText("111017"), true);
        return;
    }
    tip(langText("111029"), "111014");
    m_googlePlayBound = kGooglePlayBit;
    storeBindStatus();
    m_googlePlayId = stored(BindManager::kKeyGooglePlayId);
    m_googlePlayName = stored(BindManager::kKeyGooglePlayName);
    refreshBindStatus();
}

void SetAccountWindow::dealThirdPartyUnbindingBack(engine::Ref* code)
{
    removeWaitInterFace();
    // A failed unbinding ends here without a message and keeps the account marked as bound. Unlike
    // a binding result, this one needs no delay or retry panel.
    if (codeOf(code) != 0) {
        return;
    }
    tip("", "111021");
    m_facebookId = stored(BindManager::kKeyFacebookId);
    m_facebookName = stored(BindManager::kKeyFacebookName);
    m_facebookBound = 0;
    storeBindStatus();
    refreshBindStatus();
}

void SetAccountWindow::dealThirdPartyGameCenterUnbindingBack(engine::Ref* code)
{
    removeWaitInterFace();
    if (codeOf(code) != 0) {
        return;
    }
    tip("", "111021");
    m_googlePlayId = stored(BindManager::kKeyGooglePlayId);
    m_googlePlayName = stored(BindManager::kKeyGooglePlayName);
    // Only the Google Play bit is cleared, so a Facebook binding survives in the stored status.
    m_googlePlayBound = 0;
    storeBindStatus();
    refreshBindStatus();
}

// --- switching and a new game --------------------------------------------------------------------------------------

void SetAccountWindow::onFacebookClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // 1 selects Facebook and 2 Google Play; the value is kept through both warnings until
    // dealSwitchToNewGame passes it to BindManager.
    m_switchKind = 1;
    m_warningStep = 0;
    showSwitchAccountWarning();
}

void SetAccountWindow::onGameCenterClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Uses the same kind as onGoogleClick, so both buttons lead to the same switch.
    m_switchKind = 2;
    m_warningStep = 0;
    showSwitchAccountWarning();
}

void SetAccountWindow::onGoogleClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    m_switchKind = 2;
    m_warningStep = 0;
    showSwitchAccountWarning();
}

void SetAccountWindow::onStartNewGameClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    m_warningStep = 0;
    showStartNewWarning();
}

// Starts a switch to another account rather than a new game. The answer comes back through
// dealThirdPartySwitchBack.
void SetAccountWindow::dealSwitchToNewGame()
{
    addWaitInterFace();
    WorldData::shared()->isLeavingApp = true;
    BindManager::getInstance()->callSdkForChangeAccount(m_switchKind);
}

void SetAccountWindow::dealThirdPartySwitchBack(engine::Ref* code)
{
    m_lastCode = codeOf(code);
    unschedule(&SetAccountWindow::delayDealSwitch);
    schedule(&SetAccountWindow::delayDealSwitch, kResultDelay, 0, 0);
}

// A successful answer does not switch yet: it shows the name and level of the account found and
// asks once more. Only that confirmation runs doRealThirdPartySwitch. A missing level is shown as
// "1".
void SetAccountWindow::delayDealSwitch(float /*dt*/)
{
    unschedule(&SetAccountWindow::delayDealSwitch);
    removeWaitInterFace();
    if (m_lastCode != 0) {
        showSwitchRefused();
        return;
    }
    const std::string name = stored(kKeySwitchUserName);
    const std::string level = stored(kKeySwitchUserLevel, "1");
    YesNoPanel::showPanelWithTitle(langText("111023"),
                                   RegionalController::shared()->getLangForKey2("111025", name, level),
                                   later(&SetAccountWindow::doRealThirdPartySwitch), langText("E100015"), true);
}

// Both callers store and flush their changes before this call. Closing all popups includes this
// page, so nothing that depends on it should follow.
void SetAccountWindow::sendLogout()
{
    NetManager::getInstance()->SendMessage(kLogoutRequest, DceLogout(), true);
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void SetAccountWindow::doRealThirdPartySwitch()
{
    const std::string openId = stored(BindManager::kKeySwitchOpenId);
    // Without a stored id for the target account the switch is refused and the current id stays in
    // place.
    if (openId.empty()) {
        showSwitchRefused();
        return;
    }
    // The id of the chosen account replaces the current one and is flushed before the logout is
    // sent.
    store().setStringForKey(BindManager::kKeyOpenId, openId);
    store().flush();
    sendLogout();
}

// Only asks for a new id, using the device id; the local account data stays untouched until
// dealCreateNewGameBack reports success.
void SetAccountWindow::dealCreatNewGame()
{
    BindManager::getInstance()->callWebForNewOpenId(RVDevice::getDeviceUID(), kNewGameChannel, kNewGameDeviceType);
}

void SetAccountWindow::dealCreateNewGameBack(engine::Ref* code)
{
    removeWaitInterFace();
    if (codeOf(code) != 0) {
        return;
    }
    // The new game starts with no linked accounts, so the ids, names and bind status of the old
    // one are cleared. On a failure code the return above leaves them all as they were.
    for (std::string_view key : {BindManager::kKeyFacebookId, BindManager::kKeyFacebookName,
                                 BindManager::kKeyGooglePlayId, BindManager::kKeyGooglePlayName}) {
        store().setStringForKey(key, "");
    }
    store().setStringForKey(BindManager::kKeyBindStatus, "0");
    store().flush();
    sendLogout();
}

// --- the waiting panel and the tips --------------------------------------------------------------------------------

void SetAccountWindow::dealShowWaitInterFace(engine::Ref* /*object*/)
{
    // Asking again before the panel has appeared restarts the delay, so at most one call stays
    // pending.
    unschedule(&SetAccountWindow::addWaitInterFace);
    schedule(&SetAccountWindow::addWaitInterFace, kResultDelay, 0, 0);
}

void SetAccountWindow::dealremoveWaitInterFace(engine::Ref* /*object*/)
{
    removeWaitInterFace();
}

// Runs both as a scheduled method and by direct call from bindWith and dealSwitchToNewGame.
// Unscheduling first drops a delayed call that a direct one has overtaken, and the check below
// keeps a second panel from being stacked on the first.
void SetAccountWindow::addWaitInterFace(float /*dt*/)
{
    unschedule(&SetAccountWindow::addWaitInterFace);
    if (m_waitingPanel || !m_accountInfo) {
        return;
    }
    // The panel is a child of the details area, so it is centred by that area's size and not the
    // window's.
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_accountInfo.getObject(), kWaitingOpacity);
    if (m_waitingPanel) {
        const engine::Size size = m_accountInfo->getContentSize();
        m_waitingPanel->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    }
}

void SetAccountWindow::removeWaitInterFace()
{
    if (!m_waitingPanel) {
        return;
    }
    m_waitingPanel->remove();
    // Clearing the pointer lets the many result handlers call this freely, whether or not a panel
    // is up, and allows addWaitInterFace to show a new one.
    m_waitingPanel = nullptr;
}

void SetAccountWindow::onAccountTipsClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("111028"), engine::TextHAlignment::Center), false, true, nullptr);
}
