/*
 * Two menus for acting on a chat line's sender: write a message, or block and unblock.
 * ChatFuncNewWindow works from the chat line itself and acts as soon as a button is touched;
 * ChatFunView looks up a stored record by index, copies what it needs and acts when the touch
 * ends. Both share the helpers that hit-test buttons and send ban requests. Channel 3 has its own
 * ban, kept by the alliance, apart from the player's chat block list. Closing may release a menu,
 * so methods that go on working after it first take a reference to themselves.
 */
#include "view/popup/chat/ChatFuncNewWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ChatDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include "DceAllianceOpt.pb.h"
#include "DceBanUserChat.pb.h"
#include "MessageTable.h"

#include <algorithm>

namespace {

constexpr int kTouchPriority = 1;
constexpr int kBoardChannel = 3;
constexpr int kBlock = 1;
constexpr int kUnblock = 2;
constexpr int kBanFromBoard = 62;
constexpr int kLiftBoardBan = 63;
/// The board ban states of `UnionManager::isInAllianBan`.
constexpr int32_t kNotBanned = 0;
constexpr int32_t kBanned = 1;
/// A dialogue with one player.
constexpr int kDialogueKind = 10;
constexpr const char* kWriteKey = "100105";
constexpr const char* kBlockKey = "100108";
constexpr const char* kUnblockKey = "110701";
constexpr const char* kAskBlockKey = "100109";

// Hidden buttons don't count as hit. This is what keeps the block button from acting after init
// hides it for a player who is not the leader.
bool holds(const engine::Node* node, engine::Touch* touch)
{
    if (!node || !touch || !node->isVisible() || !node->getParent()) {
        return false;
    }
    return node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

// Changes the player's own chat blocking, with type 1 to block and 2 to unblock. No callback is
// set for the reply here.
void sendChatBan(int type, const std::string& uid)
{
    DceBanUserChat request;
    request.set_type(type);
    request.set_taruid(uid);
    NetManager::getInstance()->SendMessage(kMessageId<DceBanUserChat>, request, true);
}

// Goes out as an alliance operation, not a chat ban: type 62 bans from the comment board and 63
// lifts the ban.
void sendBoardBan(int type, const std::string& uid)
{
    DceAllianceOpt request;
    request.set_type(type);
    request.set_taruserid(uid);
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

bool blocked(const std::string& uid)
{
    return WorldData::shared()->chatBlockList.isThereupon(uid);
}

} // namespace

// --- the sender actions ----------------------------------------------------------------------------------------------

ChatFuncNewWindow::ChatFuncNewWindow() = default;
// Covers a window that is destroyed without having gone through onExit; after onExit the flag is
// clear and the sheet is not released twice.
ChatFuncNewWindow::~ChatFuncNewWindow()
{
    if (m_sheetHeld) {
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
    }
}

bool ChatFuncNewWindow::init(int channel, ChatStructure* line, const engine::Vec2& point,
                             const std::string& boardAllianceId)
{
    // The sheet is taken before the layout is loaded, and m_sheetHeld records that it must be
    // given back.
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    m_sheetHeld = true;
    m_line = line;
    m_channel = channel;
    m_boardAllianceId = boardAllianceId;
    setColorShowLayerOpacity(kShadeOpacity);
    loadLayoutFile(kLayout, this, this);
    if (m_totalNode) {
        m_totalNode->setPosition(point);
    }
    RVUsualMeths::setButtonLabelStr(m_buttonSendMail, langText(kWriteKey));
    const std::string sender = senderId();
    if (m_channel == kBoardChannel) {
        RVUsualMeths::setButtonLabelStr(m_buttonBlock, langText(kBlockKey));
        const PlayerDataInfo& me = WorldData::shared()->playerInfo;
        // Board bans belong to the leader of the alliance whose board this is, so leading a
        // different alliance is not enough.
        const bool leader = boardAllianceId == me.getAllianceId() && me.uid == me.alliance.leaderUid;
        if (m_buttonBlock) {
            m_buttonBlock->setVisible(leader);
        }
        // The block label set above stays for a state other than 0 or 1; in that case
        // onBlockBtnClick sends nothing and just closes.
        if (leader) {
            const int32_t state = UnionManager::getInstance()->isInAllianBan(boardAllianceId, sender);
            if (state == kNotBanned) {
                RVUsualMeths::setButtonLabelStr(m_buttonBlock, langText(kBlockKey));
            } else if (state == kBanned) {
                RVUsualMeths::setButtonLabelStr(m_buttonBlock, langText(kUnblockKey));
            }
        }
    } else {
        RVUsualMeths::setButtonLabelStr(m_buttonBlock, langText(blocked(sender) ? kUnblockKey : kBlockKey));
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    claimTouches(kTouchPriority);
    return true;
}

void ChatFuncNewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_buttonSendMail", m_buttonSendMail);
    bind.member("m_buttonBlock", m_buttonBlock);
    bind.member("m_buttonTranslate", m_buttonTranslate);
}

void ChatFuncNewWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Takes the sheet again if the window enters a second time after onExit gave it back. On the
    // first entry init already holds it.
    if (!m_sheetHeld) {
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
        m_sheetHeld = true;
    }
}

void ChatFuncNewWindow::onExit()
{
    // From here on senderId returns an empty string and onMailBtnClick does nothing, so anything
    // needed from the line must be copied before the window is closed.
    m_line = nullptr;
    if (m_sheetHeld) {
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
        m_sheetHeld = false;
    }
    BasePopWindow::onExit();
}

std::string ChatFuncNewWindow::senderId() const
{
    return m_line ? m_line->chatInfo.user().userid() : std::string();
}

void ChatFuncNewWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// The buttons act on touch down, in this order, and the first one hit takes the touch. A touch
// anywhere else closes the menu and is not claimed.
bool ChatFuncNewWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (holds(m_buttonSendMail, touch)) {
        onMailBtnClick();
        return true;
    }
    if (holds(m_buttonBlock, touch)) {
        onBlockBtnClick();
        return true;
    }
    if (holds(m_buttonTranslate, touch)) {
        onTranslateBtnClick();
        return true;
    }
    close();
    return false;
}

void ChatFuncNewWindow::onMailBtnClick()
{
    if (!m_line) {
        return;
    }
    // Fault mended: closing every window clears the line, so the sender is copied first.
    const std::string name = m_line->chatInfo.user().nickname();
    const std::string uid = m_line->chatInfo.user().userid();
    // Removing all popups includes this window, so the reference keeps it alive until the method
    // returns. The dialogue opens afterwards, or it would be removed along with the rest.
    engine::RefPtr<ChatFuncNewWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    PostController::getInstance()->openPostDialogWindowFirst(name, uid, "", kDialogueKind);
}

void ChatFuncNewWindow::onBlockBtnClick()
{
    const std::string sender = senderId();
    engine::RefPtr<ChatFuncNewWindow> hold(this);
    if (m_channel == kBoardChannel) {
        // The state is asked for again instead of being inferred from the button's label, because
        // it may have changed since init. Not banned leads to a ban, banned leads to lifting it.
        const int32_t state = UnionManager::getInstance()->isInAllianBan(m_boardAllianceId, sender);
        if (state == kNotBanned) {
            sendBoardBan(kBanFromBoard, sender);
        } else if (state == kBanned) {
            sendBoardBan(kLiftBoardBan, sender);
        }
    } else if (!sender.empty()) {
        sendChatBan(blocked(sender) ? kUnblock : kBlock, sender);
    }
    close();
}

// --- the earlier menu ------------------------------------------------------------------------------------------------

ChatFunView::ChatFunView() = default;
ChatFunView::~ChatFunView() = default;

// Returns false when the index has no record, or when the sender is the player or the system, as
// none of these leaves anything to act on. Touches are claimed only at the end, so a refused menu
// never claims any.
bool ChatFunView::init(int index, int channel, const engine::Vec2& point)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_index = index;
    m_channel = channel;
    loadLayoutFile(kLayout, this, this);
    setColorShowLayerOpacity(0);
    RVUsualMeths::setButtonLabelStr(m_buttonSendMail, langText(kWriteKey));
    if (m_buttonTranslate) {
        m_buttonTranslate->setVisible(false);
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_topLayer) {
        // The x position is held back by the right margin from the screen's edge, so a menu opened
        // far to the right is moved left; y is used as given.
        m_topLayer->setPosition({std::min(point.x, screen.width - kRightMargin), point.y});
    }
    TalkingController* talking = TalkingController::getInstance();
    // Channel 0 reads the kingdom records and 2 the alliance records; any other number reads
    // otherRecords.
    const ChatRecords& records = channel == 0   ? talking->kingdomRecords
                                 : channel == 2 ? talking->allianceRecords
                                                : talking->otherRecords;
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number. An empty slot is refused too, since the record is dereferenced next.
    if (index < 0 || static_cast<size_t>(index) >= records.size() || !records[static_cast<size_t>(index)]) {
        return false;
    }
    const ChatDataInfo& record = *records[static_cast<size_t>(index)];
    // Copied out of the record, so the menu and a later block confirmation don't depend on the
    // list staying as it was.
    m_senderUid = record.senderUid;
    m_senderName = record.name;
    m_message = record.msg;
    m_allianceId = record.allianceId;
    if (m_senderUid == WorldData::shared()->playerInfo.uid || m_senderUid == kSystemSender) {
        return false;
    }
    RVUsualMeths::setButtonLabelStr(m_buttonBlock, langText(blocked(m_senderUid) ? kUnblockKey : kBlockKey));
    claimTouches(kTouchPriority);
    return true;
}

void ChatFunView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_topLayer", m_topLayer);
    bind.member("m_buttonSendMail", m_buttonSendMail);
    bind.member("m_buttonBlock", m_buttonBlock);
    bind.member("m_buttonTranslate", m_buttonTranslate);
    bind.handler("onMailBtnClick", this, &ChatFunView::onMailBtnClick);
    bind.handler("onBlockBtnClick", this, &ChatFunView::onBlockBtnClick);
}

void ChatFunView::onEnter()
{
    BasePopWindow::onEnter();
}

void ChatFunView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    engine::RefPtr<ChatFunView> hold(this);
    if (holds(m_buttonSendMail, touch)) {
        onMailBtnClick();
    } else if (holds(m_buttonBlock, touch)) {
        onBlockBtnClick();
    }
    // Closed in every case (unless the action closed it already): a block confirmation left open answers through
    // its own hold on the menu.
    if (getParent()) {
        dealRemoveSelf();
    }
}

void ChatFunView::onMailBtnClick()
{
    const std::string name = m_senderName;
    const std::string uid = m_senderUid;
    engine::RefPtr<ChatFunView> hold(this);
    dealRemoveSelf();
    PostController::getInstance()->openPostDialogWindowFirst(name, uid, "", kDialogueKind);
}

void ChatFunView::onBlockBtnClick()
{
    // The reference serves two ends: the menu survives its own removal in this method, and the
    // confirmation's callback captures it so that the sender's id is still there when the answer
    // comes.
    engine::RefPtr<ChatFunView> hold(this);
    if (m_senderUid.empty()) {
        dealRemoveSelf();
        return;
    }
    if (blocked(m_senderUid)) {
        sendChatBan(kUnblock, m_senderUid);
        dealRemoveSelf();
        return;
    }
    // Blocking asks first, with the sender's name in the question, while the unblock branch above
    // acts at once.
    const std::string text = RegionalController::shared()->getLangForKey1(kAskBlockKey, m_senderName);
    if (YesNoPanel* panel = YesNoPanel::showPanel(
            text, [this, hold] { onYesBlock(); }, 0)) {
        panel->showPanelCancelButton();
    }
}

// Runs when the confirmation is accepted, by which time onTouchEnded has normally taken the menu
// off the screen. The ban is therefore sent from the stored id and channel, and the menu is
// removed only if it still has a parent.
void ChatFunView::onYesBlock()
{
    if (!m_senderUid.empty()) {
        if (m_channel == kBoardChannel) {
            sendBoardBan(kBanFromBoard, m_senderUid);
        } else {
            sendChatBan(kBlock, m_senderUid);
        }
    }
    if (getParent()) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
