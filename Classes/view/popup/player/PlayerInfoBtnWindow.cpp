/*
 * Builds a vertical stack of action buttons for one player and carries out the action tapped.
 * Setup stores the name and uid, then adds buttons downward from a running height and centres the
 * finished stack; the ranking entry adds its rank check for the expel button. The handlers work
 * from those stored values, and several close the panel before opening the next screen, so what
 * they still need is copied first. Blocking and expelling go through a question whose callback
 * holds a reference to the panel.
 */
#include "view/popup/player/PlayerInfoBtnWindow.h"

#include "view/popup/player/RoleInfoWindow.h"

#include "Ext/RVLangText.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/PlayerDataInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/general/GeneralsWindows.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

/// The mail of a personal conversation.
constexpr int kConversationKind = 10;
/// The alliance channel, and the line of an alliance notice in it.
constexpr int kAllianceChat = 2;
constexpr int kAllianceNotice = 2;
// Passed to the profile window for the player's own record and for one built from a dictionary
// alike.
constexpr int kProfileFlag = 1;
constexpr float kTitleSize = 26;
const engine::Color3B kTitleColor{255, 246, 220};

} // namespace

// The object is built first and handed to the autorelease pool only if its initialiser succeeds;
// otherwise it is deleted here and the caller gets null, which it must check for.
PlayerInfoBtnWindow* PlayerInfoBtnWindow::create(const std::string& text)
{
    auto* window = new PlayerInfoBtnWindow();
    if (window->initWithText(text)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool PlayerInfoBtnWindow::initWithText(const std::string& /*text*/)
{
    // The panel is never made: nothing in the game opens it, and its initialiser refuses.
    return false;
}

void PlayerInfoBtnWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_bg", m_bg);
    bind.member("m_titleBg", m_titleBg);
    bind.member("m_totalNode", m_totalNode);
}

void PlayerInfoBtnWindow::onEnter()
{
    claimTouches(1, false);
    BasePopWindow::onEnter();
}

void PlayerInfoBtnWindow::onExit()
{
    BasePopWindow::onExit();
}

// Places a button at the current m_buttonY and leaves that height unchanged; the caller steps it
// down before adding the next one. The key is looked up for the label, and the handler fires on a
// release inside the button.
engine::ControlButton* PlayerInfoBtnWindow::addButton(const std::string& key,
                                                      void (PlayerInfoBtnWindow::*handler)(engine::Ref*,
                                                                                           engine::ControlEvent))
{
    auto* button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite(kButtonImage));
    if (m_totalNode) {
        m_totalNode->addChild(button);
    }
    button->setPreferredSize(engine::Size(kButtonWidth, kButtonHeight));
    button->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    button->setPositionY(m_buttonY);
    button->addTargetWithActionForControlEvents(this, handler, engine::ControlEvent::TouchUpInside);
    RVUsualMeths::setButtonLabelStr(button, RegionalController::shared()->getLangForKey(key));
    // The title size and colour are stored per state, so they are set for all three to keep the
    // text from changing when the button is pressed or disabled.
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        button->setTitleTTFSizeForState(kTitleSize, state);
        button->setTitleColorForState(kTitleColor, state);
    }
    return button;
}

// Centres the stack in a band kStackHeight high. Buttons are 60 high and centred on their
// position, so the first, at -30, has its top at 0 and the last has its bottom at m_buttonY - 30,
// which makes the stack 30 - m_buttonY high. With the last button at -170, h is 200 and the node
// goes to 100 + 200 = 300, putting the stack's middle at 200.
void PlayerInfoBtnWindow::placeStack()
{
    const int h = static_cast<int>(30 - m_buttonY);
    if (m_totalNode) {
        m_totalNode->setPositionY(static_cast<float>((kStackHeight - h) / 2 + h));
    }
}

void PlayerInfoBtnWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// With mail the buttons sit at -30, -100 and -170; without it the view button moves up to -30 and
// the block button to -100. m_buttonY is left on the block button rather than stepped past it,
// because placeStack reads it as the position of the last button.
void PlayerInfoBtnWindow::InitWindowCommonBtns(const std::string& name, const std::string& uid, bool withMail)
{
    m_uid = uid;
    m_name = name;
    if (m_nameLabel) {
        m_nameLabel->setString(name);
    }
    m_buttonY = kFirstButtonY;
    if (withMail) {
        m_mailBtn = addButton("100105", &PlayerInfoBtnWindow::onMailBtnClickHandler);
        m_buttonY -= kButtonStep;
    }
    m_viewBtn = addButton("120012", &PlayerInfoBtnWindow::onViewBtnClickHandler);
    m_buttonY -= kButtonStep;
    const bool blocked = WorldData::shared()->chatBlockList.isThereupon(uid);
    m_blockBtn = addButton(blocked ? "110701" : "100108", &PlayerInfoBtnWindow::onBlockBtnClickHandler);
    placeStack();
}

void PlayerInfoBtnWindow::InitWindowBtns(unionDondateInfo* entry)
{
    // Stored before the null check, so a null entry also clears an earlier one; no buttons are
    // added in that case.
    m_entry = entry;
    if (!entry) {
        return;
    }
    InitWindowCommonBtns(entry->name, entry->uid, true);
    const int ownRank = WorldData::shared()->playerInfo.getAllianceRank();
    // Both conditions must hold: an own rank of 4 may expel rank 3 but not another 4, and rank 3
    // may expel nobody. An entry of equal rank, such as the player's own, never gets the button.
    if (ownRank >= kExpelRank && entry->rank < ownRank) {
        m_buttonY -= kButtonStep;
        m_kickOutBtn = addButton("230317", &PlayerInfoBtnWindow::onKickOutBtnClickHandler);
    }
    // Placed again because the expel button may have lengthened the stack: from 200 to 270 high,
    // which moves the node from 300 to 335. Without that button the result is the same as before.
    placeStack();
}

void PlayerInfoBtnWindow::onMailBtnClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Closing can destroy the panel, so the name and uid are copied to locals before it and the
    // members are not touched afterwards.
    const std::string name = m_name;
    const std::string uid = m_uid;
    close();
    PostController::getInstance()->openPostDialogWindowFirst(name, uid, "", kConversationKind);
}

// An empty uid only clears the open popups. The player's own uid opens the profile from the shared
// record after clearing them all, while another player's closes just this panel and goes through
// GeneralsWindows.
void PlayerInfoBtnWindow::onViewBtnClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    if (m_uid.empty()) {
        popups->removeAllPopupView();
        return;
    }
    if (m_uid == WorldData::shared()->playerInfo.uid) {
        popups->removeAllPopupView();
        popups->addPopupInView(RoleInfoWindow::create(&WorldData::shared()->playerInfo, kProfileFlag), true, false,
                               false);
        return;
    }
    const std::string uid = m_uid;
    close();
    GeneralsWindows::create(uid);
}

void PlayerInfoBtnWindow::onBlockBtnClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The question is asked only for a known player who is not yet on the block list; otherwise
    // the panel simply closes.
    if (m_uid.empty() || WorldData::shared()->chatBlockList.isThereupon(m_uid)) {
        close();
        return;
    }
    // The callback owns this reference, so the panel stays valid for the answer even if it is
    // removed while the question is open.
    engine::RefPtr<PlayerInfoBtnWindow> self(this);
    YesNoPanel* panel = YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("100109", m_name),
                                              engine::CallFunc::create([self] { self->onYesBlockHandler(); }), 0, false,
                                              nullptr, nullptr, "", "");
    if (panel) {
        panel->showPanelCancelButton();
    }
}

void PlayerInfoBtnWindow::onYesBlockHandler()
{
    close();
}

void PlayerInfoBtnWindow::onKickOutBtnClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The entry is missing when the panel was filled through InitWindowCommonBtns alone.
    if (!m_entry) {
        return;
    }
    engine::RefPtr<PlayerInfoBtnWindow> self(this);
    YesNoPanel::showPanelVariableTitle(RegionalController::shared()->getLangForKey1("230410", m_entry->name),
                                       engine::CallFunc::create([self] { self->kickOutFunction(); }),
                                       langText("E100015"), false, 0);
}

// Runs after the player agrees. The alliance chat line is sent first, then the expel request, then
// the local notice carrying the uid. No reply is awaited here, so receivers of the notice cannot
// take it as the server's confirmation.
void PlayerInfoBtnWindow::kickOutFunction()
{
    // Copied as a value, preferring the ranking entry and falling back to the uid given at setup.
    const std::string uid = m_entry ? m_entry->uid : m_uid;
    const std::string line =
        RegionalController::shared()->getLangForKey1("230635", m_name) + "  (" + langText("230630") + ")";
    TalkingController::getInstance()->sendCountryTalking(line, kAllianceChat, kAllianceNotice, "");
    DceAllianceOpt request;
    request.set_type(AllianceOp::Expel);
    request.set_taruserid(uid);
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_alliance_data_change",
                                                                                         engine::String::create(uid));
    close();
}

void PlayerInfoBtnWindow::onCancelBtnClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    close();
}

void PlayerInfoBtnWindow::callFunction(engine::Ref* object)
{
    const auto* player = dynamic_cast<const engine::Dictionary*>(object);
    if (!player) {
        return;
    }
    auto* record = new PlayerDataInfo();
    record->updateDataInfo(player);
    // The alliance data sits two levels deep, under "alliance" inside another "alliance"; the
    // inner dictionary supplies both the union details and the id.
    const engine::Dictionary* outer = RVUsualMeths::dynamciCaseDict(player->objectForKey("alliance"));
    const engine::Dictionary* alliance = RVUsualMeths::dynamciCaseDict(outer->objectForKey("alliance"));
    record->alliance.updateUnionInfo(alliance);
    record->setAllianceId(dict_read::text(alliance, "uid"));
    close();
    PopupWindowManager::getInstance()->addPopupInView(RoleInfoWindow::create(record, kProfileFlag), true, false, false);
    // Drops the reference that came with new. It must come after the profile window is created,
    // which needs the record alive while it is being set up.
    record->release();
}

bool PlayerInfoBtnWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Touches on the background are left unclaimed, so onTouchEnded needs no position test of its
    // own: it only follows a touch that began outside. If the background was not bound, a touch
    // anywhere is claimed.
    return !m_bg || !isNodeContainTouch(m_bg, touch);
}

void PlayerInfoBtnWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    dealRemoveSelf();
}
