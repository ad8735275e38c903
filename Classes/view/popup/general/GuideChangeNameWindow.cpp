/*
 * Lets the player choose one of two portraits and a name, then sends both in a single request. The
 * name is checked in two stages: update() polls the edit box each frame and passes changed text to
 * checkInputContent(), which tests it locally and then asks the server. The outcome is kept in
 * m_nameAccepted, which the OK handler consults before sending anything. Touches switch the
 * portrait by tap or swipe, independently of the name. The final answer arrives as a notification,
 * and only a result of zero removes the window and tells the guide to move on.
 */
#include "view/popup/general/GuideChangeNameWindow.h"

#include "Ext/RVLangText.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "Ext/effects/ParticleManager.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kLayout = "NameChangeGuide";
constexpr const char* kMalePortrait = "portrait044";
constexpr const char* kFemalePortrait = "portrait015";
constexpr int kMaleSheet = 1;
constexpr int kFemaleSheet = 5;
constexpr int kTouchPriority = 1;
constexpr int kMaxNameBytes = 32;
constexpr int kLongestName = 16;
constexpr int kShortestName = 3;
/// A swipe that switches the portrait.
constexpr float kSwipe = 30;
constexpr float kSwitchSeconds = 0.2F;
// Distance by which the portrait not chosen stands off centre: the female one waits at x = 200,
// the male one at x = -200.
constexpr float kAside = 200;
/// Highlights of a profile that vanish whole when it is not chosen.
constexpr int kVanishingTag = 666;
constexpr int kShadeOpacity = 225;
const engine::Color3B kHintColour{169, 140, 101};
const engine::Color3B kErrorColour{255, 0, 0};
// The order matters: the four _f holders come first, then the four _m ones, each group in the
// order of kParticles. initParticles() relies on this to pair them by index.
constexpr const char* kHolderNames[] = {
    "changeguide_bglight_f", "changeguide_lizi_f", "changeguide_bluefire1_f", "changeguide_bluefire2_f",
    "changeguide_bglight_m", "changeguide_lizi_m", "changeguide_bluefire1_m", "changeguide_bluefire2_m",
};
constexpr const char* kParticles[] = {"changeguide_bglight", "changeguide_lizi_f", "changeguide_bluefire1",
                                      "changeguide_bluefire2"};

// Used both to prefill the box and to recognise the player's present name in update(), so the two
// compare against the same value.
const std::string& currentName()
{
    return WorldData::shared()->playerInfo.name;
}

// The hint's remaining count and the length limits both use this measure, so what the player is
// told agrees with what is accepted.
int displayLength(const std::string& name)
{
    return RV_UTF8Utils::getStrLen(name, 2);
}

} // namespace

GuideChangeNameWindow::GuideChangeNameWindow() = default;
GuideChangeNameWindow::~GuideChangeNameWindow() = default;

void GuideChangeNameWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_okBtn", m_okBtn);
    bind.member("m_profileFemale", m_profileFemale);
    bind.member("m_profileMale", m_profileMale);
    bind.member("m_touchNode", m_touchNode);
    for (size_t i = 0; i < std::size(kHolderNames); ++i) {
        // A holder keeps the index of its name, which later decides its particle.
        bind.member(kHolderNames[i], m_particleHolders[i]);
    }
    bind.member("m_boxBG", m_boxBG);
    bind.member("m_inputBG", m_inputBG);
    bind.member("m_lightBack_f", m_lightBack_f);
    bind.member("m_lightFront_f", m_lightFront_f);
    bind.member("m_lightBack_m", m_lightBack_m);
    bind.member("m_lightFront_m", m_lightFront_m);
    bind.handler("onOkBtnClick", this, &GuideChangeNameWindow::onOkBtnClick);
}

bool GuideChangeNameWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The two portraits' busts.
    holdSheet(RVReloadRes::kGeneralPattern.data(), kMaleSheet);
    holdSheet(RVReloadRes::kGeneralPattern.data(), kFemaleSheet);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    RVUsualMeths::setButtonLabelStr(m_okBtn, langText("E100015"));
    if (m_titleLabel) {
        m_titleLabel->setString(langText("251008"));
    }
    // The layout's own box sets the size of the edit box; 300 by 50 stands in when the layout has
    // none.
    const engine::Size boxSize = m_boxBG ? m_boxBG->getContentSize() : engine::Size{300, 50};
    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("xingxiang_di_03.png");
    background->setPreferredSize(boxSize);
    m_inputBox = engine::EditBox::create(boxSize, background);
    m_inputBox->setAnchorPoint({0, 0});
    m_inputBox->setPosition(0, 0);
    m_inputBox->setMaxLength(kMaxNameBytes);
    m_inputBox->setFontColor({255, 255, 255});
    m_inputBox->setFontSize(24);
    m_inputBox->setReturnType(engine::KeyboardReturnType::Done);
    m_inputBox->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
    m_inputBox->setTouchPriority(0);
    m_inputBox->setText(currentName());
    if (m_boxBG) {
        m_boxBG->addChild(m_inputBox);
    }
    // The box starts hidden and disabled, but its text is still what update() watches and what OK
    // sends.
    m_inputBox->setVisible(false);
    m_inputBox->setEnabled(false);
    initParticles();

    m_selectedProfile = kMale;
    m_portrait.clear();
    m_swiping = false;
    // The prefilled name counts as accepted, so OK works at once for a player who only picks a
    // portrait.
    m_nameAccepted = true;
    showMessage(langText("251012"), false);
    setProfileActive(m_profileMale, true, false);
    setProfileActive(m_profileFemale, false, false);
    // Matches the resting place selectMale() gives the female portrait, so the opening state looks
    // like a finished switch to male.
    if (m_profileFemale) {
        m_profileFemale->setPositionX(kAside);
    }
    for (engine::Sprite* light :
         {static_cast<engine::Sprite*>(m_lightBack_f), static_cast<engine::Sprite*>(m_lightFront_f),
          static_cast<engine::Sprite*>(m_lightBack_m), static_cast<engine::Sprite*>(m_lightFront_m)}) {
        if (light) {
            light->setTag(kVanishingTag);
        }
    }
    // Remembering the prefilled text keeps the first update() from treating it as an edit and
    // checking it.
    m_lastText = m_inputBox->getText();
    setColorShowLayerOpacity(kShadeOpacity);
    return true;
}

void GuideChangeNameWindow::initParticles()
{
    for (size_t i = 0; i < std::size(kHolderNames); ++i) {
        if (!m_particleHolders[i]) {
            continue;
        }
        // The remainder maps eight holders onto four effects: index 1 and index 5 both give
        // kParticles[1], so the female and male sides share the same particles.
        if (engine::Node* particle =
                ParticleManager::createParticle(kParticles[i % std::size(kParticles)], {0, 0}, 0, nullptr)) {
            m_particleHolders[i]->addChild(particle, 0);
        }
    }
}

// Shows a profile as chosen or not. It stops all actions on the profile node, so a move must be
// started after this call, as selectMale() and selectFemale() do; started before, it would be
// cancelled.
void GuideChangeNameWindow::setProfileActive(engine::Node* profile, bool active, bool animated)
{
    if (!profile) {
        return;
    }
    // A profile with exactly one child is taken as a wrapper, and the fading is applied to that
    // child's children instead.
    engine::Node* working = profile->getChildren().size() == 1 ? profile->getChildren().front() : profile;
    const float duration = animated ? kSwitchSeconds : 0;
    for (engine::Node* child : working->getChildren()) {
        if (auto* rgba = dynamic_cast<engine::Sprite*>(child)) {
            rgba->stopAllActions();
            // Chosen sprites go to full opacity. Otherwise a tagged highlight fades to 0 while a
            // plain sprite is dimmed to 120, so the portrait itself stays visible.
            const int opacity = active ? 255 : (rgba->getTag() == kVanishingTag ? 0 : 120);
            rgba->runAction(engine::FadeTo::create(duration, static_cast<uint8_t>(opacity)));
        } else {
            // Children that are not sprites get no fade; they switch on or off at once, even in an
            // animated change.
            child->setVisible(active);
        }
    }
    profile->stopAllActions();
    profile->runAction(engine::ScaleTo::create(duration, active ? 1.0F : 0.9F));
    // The chosen profile is drawn above the other where they overlap.
    profile->setZOrder(active ? 2 : 1);
}

void GuideChangeNameWindow::selectMale()
{
    setProfileActive(m_profileMale, true, true);
    setProfileActive(m_profileFemale, false, true);
    if (m_profileMale) {
        m_profileMale->runAction(engine::MoveTo::create(kSwitchSeconds, {0, 0}));
    }
    if (m_profileFemale) {
        m_profileFemale->runAction(engine::MoveTo::create(kSwitchSeconds, {kAside, 0}));
    }
    m_selectedProfile = kMale;
}

// Mirror of selectMale(): the male portrait slides to the left side as the female one takes the
// centre from the right.
void GuideChangeNameWindow::selectFemale()
{
    setProfileActive(m_profileMale, false, true);
    setProfileActive(m_profileFemale, true, true);
    if (m_profileMale) {
        m_profileMale->runAction(engine::MoveTo::create(kSwitchSeconds, {-kAside, 0}));
    }
    if (m_profileFemale) {
        m_profileFemale->runAction(engine::MoveTo::create(kSwitchSeconds, {0, 0}));
    }
    m_selectedProfile = kFemale;
}

void GuideChangeNameWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, true);
    // onOkBtnClick() sets no callback on its request; the answer to it is handled through this
    // notification.
    observeUntilExit("guideChangeNameBack", &GuideChangeNameWindow::changeNameSucceedBack);
    scheduleUpdate();
}

void GuideChangeNameWindow::onExit()
{
    unscheduleUpdate();
    BasePopWindow::onExit();
}

void GuideChangeNameWindow::showMessage(const std::string& message, bool error)
{
    if (!m_msgLabel) {
        return;
    }
    m_msgLabel->setString(message);
    m_msgLabel->setColor(error ? kErrorColour : kHintColour);
    m_msgLabel->setVisible(true);
}

// Every refusal goes through here, so a red message and a blocked OK button always come together.
void GuideChangeNameWindow::refuse(const std::string& key)
{
    showMessage(langText(key), true);
    m_nameAccepted = false;
}

void GuideChangeNameWindow::update(float /*dt*/)
{
    const std::string& current = m_inputBox->getText();
    // Runs every frame, so unchanged text must leave early; without this the same name would be
    // sent to the server again and again.
    if (current == m_lastText) {
        return;
    }
    m_lastText = current;
    // Going back to the present name skips both the local rules and the server check.
    if (current == currentName()) {
        m_nameAccepted = true;
        showMessage(langText("251012"), false);
        return;
    }
    checkInputContent();
}

void GuideChangeNameWindow::checkInputContent()
{
    const std::string name = m_inputBox->getText();
    const int length = displayLength(name);
    RegionalController* texts = RegionalController::shared();
    m_nameAccepted = true;
    // Shows how much room is left, for example 11 for a length of 5. The clamp keeps an overlong
    // name from showing a negative number.
    showMessage(texts->getLangForKey1("120004", std::to_string(std::max(0, kLongestName - length))), false);
    // Must come before the tests below, because front() and back() are undefined on an empty
    // string.
    if (name.empty()) {
        showMessage(texts->getLangForKey1("120004", std::to_string(kLongestName)), false);
        m_nameAccepted = false;
        return;
    }
    if (name.front() == '(') {
        refuse("120007");
        return;
    }
    if (texts->checkSpecialCharacter(name)) {
        refuse("120006");
        return;
    }
    if (name.front() == ' ' || name.back() == ' ') {
        refuse("120033");
        return;
    }
    // The filters return the text with unwanted characters taken out, so any difference from the
    // original means the name held some.
    if (texts->getStringWithoutEmoji(name) != name || texts->getStringWithoutBlock(name, 1) != name) {
        refuse("120006");
        return;
    }
    // The bound itself is refused: a length of 3 is too short and 4 is the least that passes. At
    // the upper end 16 still passes and 17 does not.
    if (length <= kShortestName) {
        refuse("120005");
        return;
    }
    if (length > kLongestName) {
        refuse("120008");
        return;
    }
    // OK stays blocked while the server's verdict is pending; checkInputContentBack() opens it
    // again.
    m_nameAccepted = false;
    DcePlayerModify request;
    request.set_type(PlayerOp::CheckName);
    request.set_nickname(name);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &GuideChangeNameWindow::checkInputContentBack, nullptr));
    net->SendMessage(kMessageId<DcePlayerModify>, request, true);
}

void GuideChangeNameWindow::checkInputContentBack(engine::Ref* object)
{
    const auto* reply = dynamic_cast<engine::Dictionary*>(object);
    if (!reply) {
        return;
    }
    const auto* exist = reply->objectAs<engine::String>("exist");
    // Only -1 refuses the name. A reply without this field, or with another value, accepts it.
    if (exist && exist->intValue() == -1) {
        refuse("120006");
        return;
    }
    // The count is taken from the box as it is now, not from the name that was sent.
    const int length = displayLength(m_inputBox->getText());
    showMessage(
        RegionalController::shared()->getLangForKey1("120004", std::to_string(std::max(0, kLongestName - length))),
        false);
    m_nameAccepted = true;
}

void GuideChangeNameWindow::onOkBtnClick()
{
    if (!m_nameAccepted) {
        return;
    }
    // The choice becomes a portrait name first, since the request carries the index looked up from
    // that name.
    m_portrait = m_selectedProfile == kMale ? kMalePortrait : kFemalePortrait;
    DcePlayerModify request;
    request.set_type(PlayerOp::FirstNaming);
    request.set_nickname(m_inputBox->getText());
    request.set_pic(RVUsualMeths::getPortraitIndexByPic(m_portrait, false));
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    // The panel stays up until changeNameSucceedBack() receives the result and removes it.
    MainManagerController::getInstance()->showWaitingPanel();
}

void GuideChangeNameWindow::changeNameSucceedBack(engine::Ref* object)
{
    const auto* result = dynamic_cast<engine::Integer*>(object);
    if (!result) {
        return;
    }
    MainManagerController::getInstance()->removeWaitingPanel();
    // On a non-zero result the window stays open with its text and portrait, so the player can try
    // again.
    if (result->getValue() != 0) {
        return;
    }
    // Keep the window alive through the post: the removal may release the last reference.
    engine::RefPtr<GuideChangeNameWindow> self(this);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("OPEN_changeName"));
}

bool GuideChangeNameWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Declining the touch leaves it to the OK button.
    if (m_okBtn && isNodeContainTouch(m_okBtn, touch)) {
        return false;
    }
    if (m_inputBG && isNodeContainTouch(m_inputBG, touch)) {
        return true;
    }
    m_swiping = false;
    // Touching the portrait at the side selects it at once, without waiting for the finger to
    // lift.
    if (m_selectedProfile == kFemale && m_profileMale && isNodeContainTouch(m_profileMale, touch)) {
        selectMale();
    } else if (m_selectedProfile == kMale && m_profileFemale && isNodeContainTouch(m_profileFemale, touch)) {
        selectFemale();
    }
    engine::Node* chosen = m_selectedProfile == kMale ? static_cast<engine::Node*>(m_profileMale)
                                                      : static_cast<engine::Node*>(m_profileFemale);
    // Tested after a possible switch, so the same touch that picked a portrait can go on as a
    // swipe if it lies on the newly chosen one.
    if (chosen && isNodeContainTouch(chosen, touch)) {
        m_swiping = true;
    }
    return true;
}

void GuideChangeNameWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_swiping) {
        return;
    }
    // Measured from where the touch began, so slow drags add up. Moving right by more than 30
    // brings in the male portrait from the left, and moving left brings in the female one.
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    if (dx > kSwipe && m_selectedProfile == kFemale) {
        selectMale();
        // Ends the swipe after one switch; otherwise dragging back within the same touch could
        // flip the portrait again.
        m_swiping = false;
    } else if (dx < -kSwipe && m_selectedProfile == kMale) {
        selectFemale();
        m_swiping = false;
    }
}

void GuideChangeNameWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    m_swiping = false;
}
