/*
 * Fills one reusable chat row and answers taps on it. setData picks the bubble and side from the
 * line's subtype and sender, places portrait and name, then calls setContent, which sizes the
 * bubble to the text and leaves the row's growth in m_extraHeight. A touch is taken in
 * onTouchBegan, loses its tap status in onTouchMoved if it travels, and acts in onTouchEnded.
 * Report taps go through requestReport to the server, and one of two reply methods builds a mail
 * record and opens it. The row may be given another line at any time, so each setData first undoes
 * what the last one showed.
 */
#include "view/popup/chat/ChatCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatController.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/chat/ChatFuncNewWindow.h"
#include "view/popup/chat/ChatRowConstants.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/mail/MailContentWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableView.h"

#include "DceMailOpt.pb.h"
#include "MessageTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kTouchPriority = 1;
// Sent for battle and scout reports alike; requestReport tells them apart only by the callback it
// sets.
constexpr int kReadSharedReport = 15;
constexpr int kMailIconZ = 1;
constexpr int kMailIconTag = 1;
constexpr float kMailIconY = 50;
constexpr float kOwnMailIconInset = 30;
constexpr float kOtherMailIconGap = 150;
/// The sender actions open beside the bubble: its width and this much, at most the cap, at this height.
constexpr float kMenuExtra = 170;
constexpr float kMenuMaxX = 450;
constexpr float kMenuY = 75;
// The own and other layouts mirror each other: an own line puts the sender block at 490 with the
// message at 70, while another player's puts the sender block at 8 and the message at 115.
constexpr float kOwnUserX = 490;
constexpr float kOwnMsgX = 70;
constexpr float kOtherUserX = 8;
constexpr float kOtherMsgX = 115;
constexpr const char* kVipFont = "Font/RV_PVE_Fnt.fnt";
constexpr float kVipScale = 0.7F;
/// The scout report's title.
constexpr const char* kScoutTitleKey = "105522";
constexpr const char* kReportGoneKey = "161207";
constexpr float kTipTime = 7;
// The largest 32-bit signed integer, so no other int z-order can exceed it.
constexpr int kTopZOrder = 2147483647;

enum LineKind { kPlayerLine, kSharedLine, kNoticeLine };

// Subtypes not listed here, such as 1, 3 or 7, become notices, which have no player side and no
// mail icon. A new subtype that should look like a player's line must be added above the default.
LineKind kindOf(int32_t subtype)
{
    switch (subtype) {
    case 0:
    case 2:
        return kPlayerLine;
    case 4:
    case 5:
    case 6:
    case 8:
        return kSharedLine;
    default:
        return kNoticeLine;
    }
}

// Subtypes 4 and 5 are the ones whose bubble tap requests a report in onTouchEnded, so the
// underline and that branch must be kept in step.
bool underlined(const ChatStructure* line)
{
    return line && (line->chatInfo.subtype() == 4 || line->chatInfo.subtype() == 5);
}

void show(engine::Node* node, bool on)
{
    if (node) {
        node->setVisible(on);
    }
}

// A node's bounding box is in its parent's coordinates, so the world point is converted through
// the parent; a node without one can't be tested and counts as not hit. Visibility is not looked
// at here, so callers that care must check it themselves.
bool nodeHolds(const engine::Node* node, const engine::Vec2& world)
{
    if (!node || !node->getParent()) {
        return false;
    }
    return node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

void reportGone()
{
    RVUsualMeths::flyTip("", "", langText(kReportGoneKey), kTipTime, 0, false, kTopZOrder);
}

// Used for lines that carry no user, which setData treats as the player's own. The nickname wins
// and the plain name stands in when it is empty.
std::string ownName()
{
    const PlayerDataInfo& me = WorldData::shared()->playerInfo;
    return me.nickName.empty() ? me.name : me.nickName;
}

} // namespace

ChatCell::ChatCell() = default;
ChatCell::~ChatCell() = default;

bool ChatCell::init()
{
    loadLayoutFile(kLayout, this, this);
    setContentSize({620, kBaseHeight});
    if (m_vipLabel) {
        m_vipLabel->setFntFile(kVipFont);
        m_vipLabel->setScale(kVipScale);
        m_vipLabel->setString("");
    }
    // The layout's own x positions are kept because setData and setContent move these labels on
    // every line. Working from the current position instead would make the shifts add up as the
    // row is reused.
    if (m_nameLabel) {
        m_nameX = m_nameLabel->getPositionX();
    }
    if (m_msgLabel) {
        m_msgX = m_msgLabel->getPositionX();
    }
    if (m_timeLabel) {
        m_timeLabel->setString("");
    }
    // All backgrounds start hidden; setData later shows just the one it selects, and the heading
    // only when the line asks for it.
    show(m_timebg, false);
    show(m_chatBG, false);
    show(m_chatSelfBG, false);
    show(m_noticeBG, false);
    return true;
}

// The strings are the names by which the layout's nodes reach these members, so a rename has to be
// made on both sides. Members are still null-checked elsewhere, since a node may be missing from
// the layout.
void ChatCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_msgNode", m_msgNode);
    bind.member("m_userNode", m_userNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_touchNode1", m_touchNode1);
    bind.member("m_touchNode2", m_touchNode2);
    bind.member("m_left", m_left);
    bind.member("m_right", m_right);
    bind.member("m_timebg", m_timebg);
    bind.member("m_sysBG", m_sysBG);
    bind.member("m_chatBG", m_chatBG);
    bind.member("m_chatSelfBG", m_chatSelfBG);
    bind.member("m_noticeBG", m_noticeBG);
    bind.member("m_noticeleft", m_noticeleft);
    bind.member("m_noticeright", m_noticeright);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_vipLabel", m_vipLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.handler("onJoinAllianceBtnClick", this, &ChatCell::onJoinAllianceBtnClick);
}

void ChatCell::onEnter()
{
    // The message label's links are live while it is on the screen. The whole row enters, not the label alone: here
    // a node that never entered runs none of its actions or schedules, and children added to it later never enter.
    engine::Node::onEnter();
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
}

void ChatCell::onExit()
{
    // The flag pairs each registration with one removal however often the row enters and leaves
    // the scene.
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::Node::onExit();
}

void ChatCell::setData(ChatStructure* line)
{
    m_line = line;
    // Must run before m_bubble is replaced: it hides the bubble of the previous line, which would
    // otherwise stay visible beside the new one when the row changes side or kind.
    show(m_bubble, false);
    if (m_mailIcon) {
        m_mailIcon->removeFromParent();
        m_mailIcon = nullptr;
    }
    if (!line) {
        // With no bubble, onTouchBegan refuses every touch, so an emptied row can't act on a line
        // it no longer has.
        m_bubble = nullptr;
        return;
    }
    const ExChatInfo& info = line->chatInfo;
    float vipOffset = 0;
    const LineKind kind = kindOf(info.subtype());
    if (kind == kNoticeLine) {
        m_isSelf = false;
        show(m_left, false);
        show(m_right, false);
        if (m_userNode) {
            m_userNode->setPositionX(kOtherUserX);
        }
        if (m_msgNode) {
            m_msgNode->setPositionX(kOtherMsgX);
        }
        m_bubble = m_noticeBG;
    } else {
        if (kind == kSharedLine && m_mainNode) {
            m_mailIcon = RVReloadRes::create_sprite(kMailIcon);
            m_mainNode->addChild(m_mailIcon, kMailIconZ, kMailIconTag);
        }
        if (m_vipLabel) {
            if (info.user().vip().empty()) {
                m_vipLabel->setString("");
            } else {
                m_vipLabel->setString(info.user().vip());
                vipOffset = kVipOffset;
            }
        }
        const PlayerDataInfo& me = WorldData::shared()->playerInfo;
        // A line without a user counts as the player's own. This has to be settled before the name
        // is aligned and before setContent, since both depend on it.
        m_isSelf = !info.has_user() || info.user().userid() == me.uid;
        m_bubble = m_isSelf ? m_chatSelfBG.getObject() : m_chatBG.getObject();
        show(m_left, !m_isSelf);
        show(m_right, m_isSelf);
        if (m_userNode) {
            m_userNode->setPositionX(m_isSelf ? kOwnUserX : kOtherUserX);
        }
        if (m_msgNode) {
            m_msgNode->setPositionX(m_isSelf ? kOwnMsgX : kOtherMsgX);
        }
    }
    show(m_bubble, true);
    // Another player's name moves right by 40 when a VIP text is shown, and the VIP label takes
    // the name's layout position.
    float nameX = std::trunc(m_nameX + vipOffset);
    float vipX = std::trunc(m_nameX);

    std::string picture;
    std::string name;
    if (info.has_user()) {
        picture = RVUsualMeths::getPicByIndex(info.user().pic(), false) + ".png";
        const std::string& tag = info.alliancedata().abbrname();
        // With a nonzero alliance id and a nonempty tag, tag "ABC" and nickname "Bob" give "(ABC)
        // Bob"; otherwise the nickname stands alone.
        name = info.alliancedata().id() != 0 && !tag.empty() ? "(" + tag + ") " + info.user().nickname()
                                                             : info.user().nickname();
    } else {
        picture = WorldData::shared()->playerInfo.getIcon();
        name = ownName();
    }
    if (m_nameLabel) {
        m_nameLabel->setString(name);
    }
    // An own name is right-aligned, so its width must be known and the string set first. With a
    // name 100 wide, the name starts at m_nameX + 260 and the VIP label 40 to its left, at m_nameX
    // + 220.
    if (m_isSelf && m_nameLabel) {
        nameX = m_nameX + kOwnNameEdge - m_nameLabel->getContentSize().width;
        vipX = nameX - kVipOffset;
    }
    // The portrait is rebuilt only when its file name changes, which spares the work when a row is
    // reused for the same sender. The name is recorded even if no sprite could be created, so that
    // picture is not tried again until another one has been shown.
    if (picture != m_picName && m_picNode) {
        m_picNode->removeAllChildren();
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(picture)) {
            const engine::Size area = m_picNode->getContentSize();
            portrait->setPosition({area.width / 2, area.height / 2});
            m_picNode->addChild(portrait);
        }
        m_picName = picture;
    }
    if (m_nameLabel) {
        m_nameLabel->setPositionX(nameX);
    }
    if (m_vipLabel) {
        m_vipLabel->setPositionX(vipX);
    }

    // Comes after the bubble, side and mail icon are chosen, because the measuring uses all three,
    // and before the links are wired, because they belong to the text set here.
    setContent(info.content(), line->showTime ? info.sendtime() : -1);

    if (m_msgLabel) {
        // Callbacks are cleared as well as set, so a link on a line without a position can't keep
        // the jump of an earlier line.
        for (size_t i = 0; i < m_msgLabel->getLinkCount(); ++i) {
            if (line->positionIndex >= 1) {
                m_msgLabel->setLinkCallback(i, [this](engine::Ref*) { gotoPosInWorld(); });
            } else {
                m_msgLabel->setLinkCallback(i, {});
            }
        }
    }

    if (line->showTime && info.sendtime() != 0) {
        show(m_timebg, true);
        const int64_t sent = info.sendtime();
        const int64_t now = WorldData::shared()->getsTimeStamp();
        // The first ten characters of both formatted times are compared; if they match, the
        // heading gives only the hour form, otherwise the full form.
        const bool sameDay =
            RVUsualMeths::timeStampToDHM(now).substr(0, 10) == RVUsualMeths::timeStampToDHM(sent).substr(0, 10);
        if (m_timeLabel) {
            m_timeLabel->setString(sameDay ? RVUsualMeths::timeStampToHour(sent) : RVUsualMeths::timeStampToDHM(sent));
        }
    } else if (line->showTime) {
        // A send time of 0 still gets its heading, with dots in place of a time.
        show(m_timebg, true);
        if (m_timeLabel) {
            m_timeLabel->setString("...");
        }
    } else {
        show(m_timebg, false);
        if (m_timeLabel) {
            m_timeLabel->setString("");
        }
    }
}

void ChatCell::setContent(const std::string& text, int64_t time)
{
    // Only a positive time adds the heading's 15; both -1 and 0 add nothing.
    const float timeExtra = time > 0 ? kTimeExtra : 0;
    const std::string shown = underlined(m_line) && m_bubble ? "[u]" + text + "[/u]" : text;
    if (!m_msgLabel) {
        m_extraHeight = timeExtra;
        return;
    }
    m_msgLabel->setFontFillColor(CHAT_TEXT_COLOR);
    m_msgLabel->setString(shown);
    m_extraHeight = m_msgLabel->getContentSize().height + kHeightOffset;
    if (m_bubble) {
        // The label is measured twice: without wrapping for the text's natural width, then wrapped
        // for its real height and width. The wrapped setting must come last, as it is the one the
        // label is shown with.
        m_msgLabel->setDimensions(CHAT_NO_WRAP_SIZE);
        const float naturalWidth = m_msgLabel->getContentSize().width;
        m_msgLabel->setDimensions(CHAT_WRAP_SIZE);
        const float wrappedHeight = m_msgLabel->getContentSize().height;
        const float wrappedWidth = m_msgLabel->getContentSize().width;
        engine::Size bubble = CHAT_BUBBLE_SIZE;
        // A wrapped height above 40 means more than one line. With natural width 700, wrapped
        // width 350 and wrapped height 84, the bubble is 350 + 40 = 390 wide, the extra height is
        // 84 - 28 = 56, and the bubble is 55 + 56 = 111 high. Taking the smaller width keeps a
        // bubble tight around short lines. Up to 40, the default bubble height stays and only the
        // width follows the text.
        if (wrappedHeight > kOneLineLimit) {
            bubble.width = std::min(naturalWidth, wrappedWidth) + kBubbleMargin;
            m_extraHeight = wrappedHeight + kHeightOffset;
            bubble.height = kBubbleHeight + m_extraHeight;
        } else {
            bubble.width = naturalWidth + kBubbleMargin;
        }
        const float bubbleX = m_bubble->getPositionX();
        if (m_isSelf) {
            if (m_mailIcon) {
                m_mailIcon->setPosition({bubbleX - bubble.width + kOwnMailIconInset, kMailIconY});
            }
            // The text moves with the left edge of an own bubble, which changes with its width: a
            // bubble 240 wide shifts the label right by 370 - 240 = 130, and one 390 wide shifts
            // it left by 20.
            m_msgLabel->setPositionX(m_msgX + (kBubbleWidth - bubble.width));
        } else {
            if (m_mailIcon) {
                m_mailIcon->setPosition({bubbleX + bubble.width + kOtherMailIconGap, kMailIconY});
            }
            m_msgLabel->setPositionX(m_msgX);
        }
        m_bubble->setPreferredSize(bubble);
        if (m_mainNode) {
            // Uses the extra height before the heading's share is added. With 56 from the text and
            // a heading, the node goes to 56 - 15 = 41, while getExtraHeight later reports 56 + 15
            // = 71.
            m_mainNode->setPositionY(m_extraHeight - timeExtra);
        }
    }
    m_extraHeight += timeExtra;
}

void ChatCell::gotoPosInWorld()
{
    if (m_line) {
        m_line->gotoPosInWorld();
    }
}

bool ChatCell::touchInBubble(engine::Touch* touch) const
{
    return touch && m_bubble && m_bubble->isVisible() && nodeHolds(m_bubble, touch->getLocation());
}

bool ChatCell::touchInPortrait(engine::Touch* touch) const
{
    return touch && nodeHolds(m_touchNode2, touch->getLocation());
}

bool ChatCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!touch || !m_bubble || !isVisible()) {
        return false;
    }
    // The row's grandparent is expected to be the table view. Its view rectangle is checked
    // because a row scrolled partly out of the list still has a bubble and portrait at positions
    // outside it.
    auto* list = getParent() ? dynamic_cast<engine::TableView*>(getParent()->getParent()) : nullptr;
    if (!list || !list->getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    if (!touchInBubble(touch) && !touchInPortrait(touch)) {
        return false;
    }
    m_bubble->setOpacity(kPressedOpacity);
    m_moved = false;
    m_touchStart = touch->getLocation();
    return true;
}

void ChatCell::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!touch) {
        return;
    }
    const engine::Vec2 now = touch->getLocation();
    // Coordinates are cut to whole numbers, so a move of 5 on either axis is still a tap and 6 is
    // not. Once set, m_moved stays set until the next touch begins, even if the finger comes back.
    const auto dx = std::abs(static_cast<int>(now.x) - static_cast<int>(m_touchStart.x));
    const auto dy = std::abs(static_cast<int>(now.y) - static_cast<int>(m_touchStart.y));
    if (dx > kTapTolerance || dy > kTapTolerance) {
        if (m_bubble) {
            m_bubble->setOpacity(255);
        }
        m_moved = true;
    }
}

void ChatCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_bubble) {
        m_bubble->setOpacity(255);
    }
    if (m_moved || !m_line || !touch) {
        return;
    }
    const ExChatInfo& info = m_line->chatInfo;
    // The bubble is tested before the portrait and returns, so one tap never does both. An own
    // bubble that holds no report does nothing.
    if (touchInBubble(touch)) {
        if (info.subtype() == 4) {
            requestReport(false);
        } else if (info.subtype() == 5) {
            requestReport(true);
        } else if (!m_isSelf) {
            // A bubble 240 wide gives x = 410, while one 300 wide would give 470 and is capped at
            // 450. The point is turned into world coordinates because the menu is not a child of
            // this row.
            const float x = std::min(m_bubble->getPreferredSize().width + kMenuExtra, kMenuMaxX);
            const engine::Vec2 point = convertToWorldSpace({x, kMenuY});
            if (auto* menu = ChatFuncNewWindow::create(m_channel, m_line, point, m_boardAllianceId)) {
                PopupWindowManager::getInstance()->addPopupView(menu, false, true, nullptr);
            }
        }
        return;
    }
    if (touchInPortrait(touch)) {
        // Fault mended: an own pending line has no sender, and asked for the profile of an empty user id.
        const std::string uid = info.has_user() ? info.user().userid() : WorldData::shared()->playerInfo.uid;
        GeneralsWindows::create(uid);
    }
}

void ChatCell::requestReport(bool scout)
{
    // Fault mended: the reply read the line's ids, though the row may show another line by then.
    m_requestMailId = std::to_string(m_line->chatInfo.mailid());
    m_requestSenderId = m_line->chatInfo.user().userid();
    DceMailOpt request;
    request.set_type(kReadSharedReport);
    request.set_mailid(m_line->chatInfo.mailid());
    request.set_taruserid(m_requestSenderId);
    NetManager* net = NetManager::getInstance();
    // The callback is set before the message goes out, and it alone decides how the reply is read.
    // Only the battle path raises the waiting panel, which onReadMailSuccess takes down again.
    net->setCallbackFunc(engine::CallFuncO::create(
        this, scout ? &ChatCell::onReadDetectRepMailSuccess : &ChatCell::onReadMailSuccess, nullptr));
    net->SendMessage(kMessageId<DceMailOpt>, request, true);
    if (!scout) {
        MainManagerController::getInstance()->showWaitingPanel();
    }
}

void ChatCell::onReadMailSuccess(engine::Ref* reply)
{
    // Done before the reply is examined, so the panel also goes away when the report no longer
    // exists.
    MainManagerController::getInstance()->removeWaitingPanel();
    auto* dict = dynamic_cast<engine::Dictionary*>(reply);
    if (!dict) {
        reportGone();
        return;
    }
    const int type = dict_read::integer(dict, "type");
    engine::RefPtr<MailDataInfo> record;
    // The type is read first because a monster report needs its own record class. The fields below
    // are set after its analysis, so they override anything it stored in them.
    if (type == mail_type::kMonsterGroup) {
        MailFreakCellList* monsters = MailFreakCellList::create();
        monsters->analysis(dict);
        record = monsters;
    } else {
        record = MailDataInfo::create();
    }
    record->type = type;
    record->uid = m_requestMailId;
    record->fromUid = m_requestSenderId;
    record->status = 1;
    record->openedFromChat = true;
    if (type == mail_type::kBattle) {
        record->analysisFightMail(dict);
    }
    if (MailContentWindow* window = MailContentWindow::create(record.get())) {
        window->setIfCanTurnPage(false);
        PopupWindowManager::getInstance()->addPopupInViewWithAnim(window, true);
    }
}

// The type is fixed here rather than read from the reply, and the reply dictionary itself becomes
// the record's detectInfo. No waiting panel is removed, since requestReport raises none for
// scouts.
void ChatCell::onReadDetectRepMailSuccess(engine::Ref* reply)
{
    auto* dict = dynamic_cast<engine::Dictionary*>(reply);
    if (!dict) {
        reportGone();
        return;
    }
    engine::RefPtr<MailDataInfo> record = MailDataInfo::create();
    record->uid = m_requestMailId;
    record->type = mail_type::kScout;
    record->title = langText(kScoutTitleKey);
    record->status = 1;
    record->detectInfo = dict;
    // Set only when the reply has the key, so the record otherwise keeps its default point type.
    if (dict_read::has(dict, "pointType")) {
        record->pointType = dict_read::integer(dict, "pointType");
    }
    record->createTime = dict_read::integer(dict, "createTime");
    record->openedFromChat = true;
    if (MailContentWindow* window = MailContentWindow::create(record.get())) {
        window->setIfCanTurnPage(false);
        PopupWindowManager::getInstance()->addPopupInViewWithAnim(window, true);
    }
}
