/*
 * Draws one row of the mail list and keeps it in step with its mail. init builds the parts that do
 * not depend on a mail and then calls setData, which either shows the loading line or runs
 * refreshWindow for title, age, attachment and background. refreshWindow calls refreshStatus
 * halfway, because that method may rewrite the read status of the shared mail object, on which the
 * background depends. Between onEnter and onExit the row listens for touches and for two
 * notifications.
 */
#include "view/popup/mail/MailsCell.h"
#include "view/popup/mail/MailTexts.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/mail/PostController.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <algorithm>

namespace {

constexpr float kLoadingFontSize = 22;
const engine::Color3B kLoadingColour{153, 122, 83};
const engine::Vec2 kLoadingPos{320, 40};
constexpr int kShadeOpacity = 30;
constexpr float kIconColumnMargin = 45;
constexpr int kUnreadTitleLength = 23;
constexpr int kRoomTitleBytes = 20;
constexpr float kPortraitBox = 94;
constexpr float kPortraitSize = 80;
const engine::Vec2 kMoveNodeStart{-12.5F, -9};
const engine::Vec2 kAttachmentPos{-35, -15};
const engine::Size kDeleteBgSize{160, 150};

// Accepts null, so callers can pass layout members that were never bound.
void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

// An unknown frame name leaves the current picture in place. The sprite itself must not be null,
// which the callers check.
void setFrame(engine::Scale9Sprite* sprite, const std::string& name)
{
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(name)) {
        sprite->setSpriteFrame(frame);
    }
}

std::string text(const char* key)
{
    return langText(key);
}

} // namespace

MailsCell::MailsCell() = default;

// Covers a row destroyed while still registered; after onExit the flag is already false and
// nothing is removed twice.
MailsCell::~MailsCell()
{
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    }
}

bool MailsCell::init(MailDataInfo* mail, engine::TableView* table)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_root = loadLayoutFile(kLayout, this, this);
    if (m_root) {
        setContentSize(m_root->getContentSize());
    }
    m_headImgNode = RVUserHImgNode::create();

    m_loadingLabel = RVLabel::create(text("230003"), kLoadingFontSize);
    if (m_loadingLabel) {
        m_loadingLabel->setVerticalAlignment(engine::TextVAlignment::Top);
        m_loadingLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
        m_loadingLabel->setColor(kLoadingColour);
        // The label hangs on the cell and not on m_root, so setData can show it while m_root is
        // hidden.
        addChild(m_loadingLabel, kLoadingLabelTag, kLoadingLabelTag);
        m_loadingLabel->setPosition(kLoadingPos);
        m_loadingLabel->setVisible(false);
    }
    if (m_deleteText) {
        m_deleteText->setString(text("200009"));
    }
    // Must be set before setData, because refreshWindow and refreshStatus place the icons by it. A
    // row 640 wide gives 595.
    m_iconRightX = static_cast<int>(getContentSize().width - kIconColumnMargin);
    show(m_editNode, false);

    setData(mail, table);

    const engine::Size rowSize = m_root ? m_root->getContentSize() : getContentSize();
    // Added after the row content, as a faint black layer (opacity 30 of 255) that starts hidden.
    m_touchShade = engine::LayerColor::create(engine::Color4B{0, 0, 0, kShadeOpacity}, rowSize.width, rowSize.height);
    if (m_touchShade) {
        m_touchShade->setAnchorPoint({0, 0});
        addChild(m_touchShade);
        m_touchShade->setVisible(false);
    }
    if (m_deleteClick) {
        m_deleteClick->setEnabled(false);
    }

    // The clip of the sliding content: the row moves the content itself.
    if (m_clipingNode && m_moveNode) {
        const engine::Size clip = m_clipingNode->getContentSize();
        engine::Layer* holder = engine::Layer::create();
        holder->setContentSize(clip);
        engine::ScrollView* view = engine::ScrollView::create(clip, holder);
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setDelegate(this);
        view->setBounceable(false);
        view->setTouchPriority(1);
        // Out of the touch dispatch: at priority 1 the clip view would claim and swallow every touch on the row
        // before the row's own handler (priority 2), leaving the row's taps and slides dead. Its content cannot
        // scroll anyway, being as large as the view; the row moves "m_moveNode" itself.
        view->setTouchEnabled(false);
        m_clipingNode->addChild(view);
        // The local reference keeps the node alive while it has no parent, and removal without
        // cleanup leaves its actions intact. The position is set after the move because it is
        // relative to the new holder.
        const engine::RefPtr<engine::Node> content(m_moveNode.getObject());
        content->removeFromParentAndCleanup(false);
        holder->addChild(content.get());
        content->setPosition(kMoveNodeStart);
    }
    return true;
}

void MailsCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_mailRwardIcon", m_mailRwardIcon);
    bind.member("m_nameText", m_nameText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_clipingNode", m_clipingNode);
    bind.member("m_monsterKillSpr", m_monsterKillSpr);
    bind.member("m_rewardNode1", m_rewardNode1);
    bind.member("m_unreadNumBG", m_unreadNumBG);
    bind.member("m_unreadNumText", m_unreadNumText);
    bind.member("m_moveNode", m_moveNode);
    bind.member("m_deleteBG", m_deleteBG);
    bind.member("m_mailBg", m_mailBg);
    bind.member("m_deleteText", m_deleteText);
    bind.member("m_deletSpr", m_deletSpr);
    bind.member("m_sprSel", m_sprSel);
    bind.member("m_editNode", m_editNode);
    bind.member("m_deleteClick", m_deleteClick);
    bind.member("m_moveBGNode", m_moveBGNode);
    bind.member("m_bgSide9Spr_Read", m_bgSide9Spr_Read);
    bind.member("m_bgSide9Spr", m_bgSide9Spr);
    bind.member("m_killSpr", m_killSpr);
    bind.member("m_firstBloodSpr", m_firstBloodSpr);
    bind.member("m_collectLockSpr", m_collectLockSpr);
}

void MailsCell::onEnter()
{
    engine::TableViewCell::onEnter();
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this, [this](engine::Ref*) { onDeleteStatusFlag(); }, "mailListdeleterecover");
    bus->addObserver(this, &MailsCell::updateRewardIcon, "mailGetRewardRefresh");
    // The flag keeps the row from being registered twice; onExit clears it, so a row that enters
    // again is registered again.
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        m_touchRegistered = true;
    }
}

void MailsCell::onExit()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, "mailListdeleterecover");
    bus->removeObserver(this, "mailGetRewardRefresh");
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

// Shortens only when that saves something: the three dots count as part of the allowance. With n =
// 23, a length of 26 stays whole, while 27 becomes the first 23 and "...", again 26.
std::string MailsCell::resizeString(const std::string& text, int n)
{
    if (RV_UTF8Utils::getStrLen(text) > n + 3) {
        return RVUsualMeths::subStrByUTF8(text, 0, n) + "...";
    }
    return text;
}

// Any index outside 0 to 2 gives null.
RVLabel* MailsCell::getExtraLabel(int i) const
{
    return i >= 0 && i < 3 ? m_extra[i].getObject() : nullptr;
}

// Can be called again on the same row: the loading label and the kill marks are hidden first, so
// nothing of the previous mail stays visible. A null mail turns the row into the loading line.
void MailsCell::setData(MailDataInfo* mail, engine::TableView* table)
{
    m_mail = mail;
    m_table = table;
    show(m_loadingLabel, false);
    show(m_monsterKillSpr, false);
    show(m_killSpr, false);
    show(m_firstBloodSpr, false);
    if (mail) {
        show(m_root, true);
        refreshWindow();
        setDeleteStatusFlag(false);
    } else {
        show(m_loadingLabel, true);
        show(m_root, false);
    }
}

// The title is written several times and the last write wins: the plain name, the name with
// alliance tag, the fixed text of some types, the text refreshStatus sets by list kind, and last
// the shortening for unread mail. Moving one of these steps changes which title shows.
void MailsCell::refreshWindow()
{
    MailDataInfo* mail = m_mail;
    if (!mail || !m_nameText) {
        return;
    }
    std::string name = mail->showName;
    if (mail->type == mail_type::kChatRoom && name.size() > static_cast<size_t>(kRoomTitleBytes)) {
        name = RVUsualMeths::subStrByUTF8(name, 0, kRoomTitleBytes) + "...";
    }
    m_nameText->setString(mail_texts::textOf(name));

    // Starts again from the full name, so the cut made for chat rooms does not reach the cases
    // below.
    name = mail->showName;
    if (mail->type != mail_type::kResourceHelpGroup && !mail->alliance.empty()) {
        name = "(" + mail->alliance + ")" + mail->showName;
        m_nameText->setString(name);
    }
    // Two types replace the name by a fixed text; types not listed keep the title set above.
    switch (mail->type) {
    case mail_type::kPersonal:
    case mail_type::kConversation:
    case mail_type::kSystemNote:
        m_nameText->setString(name);
        break;
    case mail_type::kAllianceApply:
        m_nameText->setString(text("103783"));
        break;
    case mail_type::kAllianceInvite:
        m_nameText->setString(text("161100"));
        break;
    case mail_type::kGmConversation:
        m_nameText->setString("[MOD]" + name);
        break;
    default:
        break;
    }
    show(m_collectLockSpr, mail->save != 0);

    WorldData* world = WorldData::shared();
    const int64_t age = static_cast<int64_t>(world->getLocalTime()) - world->changeTime(mail->createTime);
    std::string ageText;
    // From two days on the row shows a date; below that, the age in the largest whole unit,
    // rounded down. 90000 seconds count as 1 day and 7300 as 2 hours, and anything under a minute,
    // also a negative age, reads as 1 minute.
    if (age >= 172800) {
        ageText = RVUsualMeths::timeStampToMD(mail->createTime);
    } else {
        if (age >= 86400) {
            ageText = std::string(RV_ITOA(static_cast<int>(age / 86400))) + text("160019");
        } else if (age >= 3600) {
            ageText = std::string(RV_ITOA(static_cast<int>(age / 3600))) + text("160018");
        } else if (age >= 60) {
            ageText = std::string(RV_ITOA(static_cast<int>(age / 60))) + text("160017");
        } else {
            ageText = "1" + text("160017");
        }
        ageText += " " + text("160020");
    }
    if (m_timeText) {
        m_timeText->setString(ageText);
    }

    // Emptied on each refresh so that attachment clips do not pile up. A new one is added only
    // while the mail has a reward id and its reward status is 0.
    if (m_mailRwardIcon) {
        m_mailRwardIcon->removeAllChildren();
        if (!mail->rewardId.empty() && mail->rewardStatus == 0) {
            if (engine::Sprite* clip = RVReloadRes::create_sprite("mail_icon_fujian.png")) {
                clip->setPosition(kAttachmentPos);
                m_mailRwardIcon->addChild(clip);
            }
            m_mailRwardIcon->setPositionX(static_cast<float>(m_iconRightX));
        }
    }
    // Has to run before the background is chosen below, because it can recompute mail->status from
    // the unread count.
    refreshStatus();
    plusRewardIcon();
    show(m_editNode, false);
    if (m_mailRwardIcon) {
        m_mailRwardIcon->setPositionX(static_cast<float>(m_iconRightX));
    }
    if (m_editNode) {
        m_editNode->setPositionX(static_cast<float>(m_iconRightX - 60));
    }

    std::string frame = "tongyong_di.png";
    // A non-zero status means read. Only an unread title is shortened, and this works on the text
    // already in the label, whichever step wrote it.
    if (mail->status != 0) {
        frame = "mail_yidu_di.png";
        if (m_deleteBG) {
            setFrame(m_deleteBG, frame);
        }
        show(m_bgSide9Spr_Read, true);
        show(m_bgSide9Spr, false);
    } else {
        m_nameText->setString(resizeString(m_nameText->getString(), kUnreadTitleLength));
        if (m_deleteBG) {
            setFrame(m_deleteBG, "tongyong_di.png");
        }
        show(m_bgSide9Spr_Read, false);
        show(m_bgSide9Spr, true);
    }
    if (m_mailBg) {
        for (engine::Node* child : m_mailBg->getChildren()) {
            if (auto* piece = dynamic_cast<engine::Scale9Sprite*>(child)) {
                // The size is taken before the frame changes and set again afterwards, so each
                // piece keeps its size whatever the new picture measures.
                const engine::Size size = piece->getContentSize();
                setFrame(piece, frame);
                piece->setPreferredSize(size);
            }
        }
    }
    // Set after the frame changes above, so the delete background keeps one fixed size in both
    // states.
    if (m_deleteBG) {
        m_deleteBG->setPreferredSize(kDeleteBgSize);
    }
}

// Works out the unread count, derives the read status from it where a count applies, and then sets
// the badge and the attachment icon.
void MailsCell::refreshStatus()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    setScale(1.0F);
    int count = 0;
    if (m_nameText) {
        // List kinds 2 to 5 stand for whole groups of mail, so a fixed heading replaces the title
        // of the single mail.
        switch (mail->listKind) {
        case 4:
        case 5:
            m_nameText->setString(text("160901"));
            break;
        case 3:
            m_nameText->setString(text("103731"));
            break;
        case 2:
            m_nameText->setString(text("160300"));
            break;
        default:
            break;
        }
    }
    bool counted = false;
    // Kind 0 counts its own unread number and the three group types count that of the group. Every
    // other row keeps a count of 0 and the status it came with.
    if (mail->listKind == 0) {
        count = mail->unread;
        counted = true;
    } else if (mail->type == mail_type::kGatheringGroup || mail->type == mail_type::kResourceHelpGroup ||
               mail->type == mail_type::kMonsterGroup) {
        count = mail->groupUnread;
        counted = true;
    }
    if (counted) {
        // Written back into the mail itself: a count of 0 makes it read (1), a count of 3 makes it
        // unread (0).
        mail->status = count < 1 ? 1 : 0;
    }
    if (m_unreadNumBG) {
        m_unreadNumBG->setScale(1.0F);
    }
    if (count < 1) {
        show(m_unreadNumBG, false);
        show(m_unreadNumText, false);
        // An unread row without a number gets the badge at half size as a plain dot. Counted rows
        // never come here, since a count of 0 has just made them read.
        if (mail->status == 0 && m_unreadNumBG) {
            m_unreadNumBG->setVisible(true);
            m_unreadNumBG->setScale(0.5F);
        }
    } else {
        show(m_unreadNumBG, true);
        show(m_unreadNumText, true);
        if (m_unreadNumText) {
            // 99 is still written out; 100 and above become "99+".
            m_unreadNumText->setString(count < 100 ? std::string(RV_ITOA(count)) : std::string("99+"));
        }
    }
    if (m_mailRwardIcon) {
        // Hides the whole holder for these list kinds, even if refreshWindow has just put a clip
        // into it.
        if (mail->rewardStatus != 0 || mail->listKind == 2 || mail->listKind == 3) {
            m_mailRwardIcon->setVisible(false);
        } else {
            m_mailRwardIcon->setVisible(true);
            m_mailRwardIcon->setPositionX(static_cast<float>(m_iconRightX));
        }
    }
}

// Rebuilds the picture at the left of the row: the mail type picks an icon name, the list kind may
// replace it, and the sprite is scaled to fit its box. The types that show a sender use the
// picture named in the mail and may get a portrait on top.
void MailsCell::plusPicFlag()
{
    MailDataInfo* mail = m_mail;
    if (!mail || !m_picNode) {
        return;
    }
    m_picNode->removeAllChildren();
    std::string icon;
    bool portrait = false;
    switch (mail->type) {
    case 0:
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
    case 20:
    case 25:
    case 26:
        icon = mail->pic;
        portrait = true;
        break;
    case 2:
    case 18:
    case 21:
    case 23:
    case 1000:
        icon = "mail_icon2";
        break;
    case 3:
        icon = "mail_icon18";
        break;
    case 4:
        icon = "mail_icon9";
        break;
    case 5:
        icon = "mail_icon5";
        break;
    case 6:
        // The one type whose icon also depends on m_isAttacker.
        icon = m_isAttacker ? "mail_icon4_1" : "mail_icon4";
        break;
    case 7:
    case 8:
        icon = "mail_icon8";
        break;
    case 22:
        icon = "mail_icon14";
        break;
    case 24:
        icon = "mail_icon16";
        break;
    case 30:
        icon = "mail_icon31";
        break;
    default:
        break;
    }
    // Replaces whatever the type chose, but leaves the portrait flag as the switch set it.
    if (mail->listKind == 5) {
        icon = "mange-mod";
    }
    // An unlisted type and a mail with an empty picture name both end up with the default icon.
    icon = icon.empty() ? std::string("mail_icon2.png") : icon + ".png";
    engine::Sprite* sprite = RVReloadRes::create_sprite(icon);
    if (!sprite) {
        return;
    }
    m_picNode->addChild(sprite);
    const float width = sprite->getContentSize().width;
    // Shrinks but never enlarges: a width of 188 gives 0.5, a width of 60 stays at 1. The test for
    // zero avoids a division by zero. Kind 0 is drawn a tenth smaller still, so 0.5 becomes 0.45.
    const float s = width > 0 ? std::min(1.0F, kPortraitBox / width) : 1.0F;
    sprite->setScale(mail->listKind == 0 ? s * 0.9F : s);
    // The sprite is already in m_picNode when the portrait is requested; if no sprite could be
    // made, the method has returned before this point.
    if (portrait && RVUsualMeths::isUseSystemPic(mail->picVer) && m_headImgNode) {
        std::string address = RVUsualMeths::getSystemPicURL(mail->fromUid, mail->picVer);
        m_headImgNode->initPciHImgUrl2(m_picNode, address, 1.0F, kPortraitSize, true, {0, 0});
    }
}

// Does nothing for a row that holds a mail, so its content is not covered by the loading text.
void MailsCell::openLoadingMoreGif()
{
    if (!m_mail) {
        show(m_loadingLabel, true);
    }
}

// Follows the batch mode of the controller. On entering it the row starts with m_deletSpr shown
// and m_sprSel hidden, whatever was shown before.
void MailsCell::showDelState()
{
    if (!m_mail) {
        return;
    }
    const bool batch = PostController::getInstance()->isBatchMode();
    show(m_editNode, batch);
    if (batch) {
        show(m_deletSpr, true);
        show(m_sprSel, false);
    }
}

// The notification reaches every row on screen, so the id is compared with this row's mail. An
// object that is not a string is ignored, and only the clip is removed; the mail's reward status
// is not changed here.
void MailsCell::updateRewardIcon(engine::Ref* object)
{
    const auto* id = dynamic_cast<engine::String*>(object);
    if (m_mail && id && id->getString() == m_mail->uid && m_mailRwardIcon) {
        m_mailRwardIcon->removeAllChildren();
    }
}
