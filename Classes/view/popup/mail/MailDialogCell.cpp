// One message of a conversation: a bubble on the player's side or the other party's, its time line, the alliance
// card and the answer buttons of invitations, applications and move-city cards, and the translation line.
#include "view/popup/mail/MailDialogWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/general/GeneralsWindows.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kContentFontSize = 24;
constexpr float kHeadSize = 105;
constexpr float kPortraitSize = 75;
// The vertical finger travel up to which a touch still counts as a tap.
constexpr float kTapReach = 30;
constexpr int kWorldScene = 11;
const engine::Color3B kHintColour{117, 62, 15};
const engine::Vec2 kHintAt{290, 20};
constexpr const char* kInviteSuccess = "ALLIANCE_INVITE_SUCCESS";

// Accepts null, so the drawing code can name any layout member without checking that it was bound.
void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

bool holds(const engine::Node* node, const engine::Vec2& world)
{
    // A bounding box is given in the parent's space, so the parent converts the point. A node
    // without a parent holds no point.
    return node && node->getParent() && node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

bool shownOnScreen(const engine::Node* node)
{
    // A node's visible flag speaks for that node alone: a head under a hidden m_cellnode1 may
    // still have its own flag set. The walk up to the root finds such a hidden ancestor, and null
    // counts as not shown.
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

void sendAllianceOpt(int type, const MailsChatBoxInfo* line, const std::string& target)
{
    DceAllianceOpt request;
    request.set_type(type);
    request.set_mailid(static_cast<int32_t>(std::atoi(line->uid.c_str())));
    request.set_allianceid(line->allianceId);
    // An empty target leaves taruserid unset, as both answers to an invitation do; only the
    // acceptance of an applicant names a user.
    if (!target.empty()) {
        request.set_taruserid(target);
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

/// The head picture of that name fitted into the holder.
void putHead(engine::Node* holder, const std::string& pic)
{
    if (!holder) {
        return;
    }
    // Emptied before the name is tested, so a line without a picture does not keep the head of the
    // line drawn before it.
    holder->removeAllChildren();
    if (pic.empty()) {
        return;
    }
    if (engine::Sprite* head = RVReloadRes::create_sprite(pic + ".png")) {
        RVUsualMeths::setSpriteMaxSize(head, static_cast<int>(kHeadSize), false);
        holder->addChild(head);
    }
}

/// Lays the text into the label: one line up to the wrap width, wrapped beyond it. Answers the bubble's size.
engine::Size layText(RVLabelTTF* label, const std::string& text)
{
    if (!label) {
        return {MailDialogCell::kBubblePad, MailDialogCell::kBubbleExtra};
    }
    label->setFontName(RVUsualMeths::getDefFontNameByLanguage(""));
    label->setFontSize(kContentFontSize);
    // Lifts any wrap width left by an earlier text, so that the next measurement is of one
    // unbroken line.
    label->setDimensions({0, 0});
    label->setString(text);
    const float w = std::floor(label->getContentSize().width * label->getOriginScaleX());
    float width = 0;
    // A text exactly as wide as the wrap width already takes this branch and gets the fixed
    // maximum width. A narrower one gets a bubble of its own width plus the padding, so short
    // messages have short bubbles.
    if (w >= MailDialogCell::kBubbleWrap) {
        width = MailDialogCell::kBubbleMaxWidth;
        label->setDimensions({MailDialogCell::kBubbleWrap, 0});
    } else {
        width = w + MailDialogCell::kBubblePad;
        label->setDimensions({w, 0});
    }
    // Measured again only now, because wrapping changes the number of lines. The origin scale
    // counts here as it does for the width: 80 at a scale of 0.5 gives 40 before the extra is
    // added.
    const float height =
        std::floor(label->getContentSize().height * label->getOriginScaleY()) + MailDialogCell::kBubbleExtra;
    return {width, height};
}

} // namespace

MailDialogCell::MailDialogCell() = default;

MailDialogCell::~MailDialogCell()
{
    // Covers a row that goes away while still registered. After onExit the flag is false and this
    // step is skipped.
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kInviteSuccess);
}

bool MailDialogCell::init(MailsChatBoxInfo* line, MailDataInfo* mail, int index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize({MailDialogWindow::kRowWidth, 130});
    // Made in code rather than taken from the layout. setData shows it in place of a bubble for a
    // load-more line or a missing one.
    m_hintLabel = RVLabel::create(langText("160005"), kContentFontSize - 2);
    if (m_hintLabel) {
        m_hintLabel->setVerticalAlignment(engine::TextVAlignment::Top);
        m_hintLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
        m_hintLabel->setColor(kHintColour);
        addChild(m_hintLabel, kHintTag, kHintTag);
        m_hintLabel->setPosition(kHintAt);
        m_hintLabel->setVisible(false);
    }
    // Created before setData, whose draw methods load pictures through it and leave them out when
    // it is null.
    m_headImage = RVUserHImgNode::create();
    RVUsualMeths::setButtonLabelStr(m_agreeBtn, langText("230413"));
    RVUsualMeths::setButtonLabelStr(m_refuseBtn, langText("230414"));
    // The layout's x is noted before setData can move the button. drawOther centres it for a
    // one-button card and needs this value both to work out the middle and to put the button back.
    if (m_agreeBtn) {
        m_agreeX = m_agreeBtn->getPositionX();
    }
    setData(line, mail, index);
    return true;
}

void MailDialogCell::bindLayout(LayoutBindings& bind)
{
    // The members ending in 1 belong to the player's side, which drawOwn fills, and those ending
    // in 2 to the other party's, filled by drawOther. The _Ali backgrounds and arrows replace the
    // plain ones when a line carries a card or buttons.
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_timeText1", m_timeText1);
    bind.member("m_cellnode1", m_cellnode1);
    bind.member("m_headNode1", m_headNode1);
    bind.member("m_headBGSpr1", m_headBGSpr1);
    bind.member("m_contentText1", m_contentText1);
    bind.member("m_cellBGSpr1", m_cellBGSpr1);
    bind.member("m_cellBGSprArrow1", m_cellBGSprArrow1);
    bind.member("m_cellBGSpr1_Ali", m_cellBGSpr1_Ali);
    bind.member("m_cellBGSprArrow1_Ali", m_cellBGSprArrow1_Ali);
    bind.member("m_cellnode2", m_cellnode2);
    bind.member("m_headNode2", m_headNode2);
    bind.member("m_headBGSpr2", m_headBGSpr2);
    bind.member("m_contentText2", m_contentText2);
    bind.member("m_cellBGSpr2", m_cellBGSpr2);
    bind.member("m_cellBGSprArrow2", m_cellBGSprArrow2);
    bind.member("m_cellBGSpr2_Ali", m_cellBGSpr2_Ali);
    bind.member("m_cellBGSprArrow2_Ali", m_cellBGSprArrow2_Ali);
    bind.member("m_translateNode2", m_translateNode2);
    bind.member("m_langNode2", m_langNode2);
    bind.member("m_translateLabel2", m_translateLabel2);
    bind.member("m_allianceNode", m_allianceNode);
    bind.member("m_allianceFlag", m_allianceFlag);
    bind.member("m_allianNameTTF", m_allianNameTTF);
    bind.member("m_allianPowerTTF", m_allianPowerTTF);
    bind.member("m_memberNumTTF", m_memberNumTTF);
    bind.member("m_allianceBg9Spr", m_allianceBg9Spr);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_agreeBtn", m_agreeBtn);
    bind.member("m_refuseBtn", m_refuseBtn);
    bind.handler("onTranslateClick", this, &MailDialogCell::onTranslateClickHandler);
    bind.handler("onAgreeClick", this, &MailDialogCell::onAgreeClickHandler);
    bind.handler("onRefuseBtn", this, &MailDialogCell::onRefuseBtnHandler);
}

void MailDialogCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The flag keeps a row from registering twice, and onExit clears it so that a row put back on
    // stage registers again.
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
}

void MailDialogCell::onExit()
{
    // The observer's callback captures this row, so the wait for a successful join ends when the
    // row leaves the stage. Clearing the flag lets a later agree subscribe anew.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kInviteSuccess);
    m_joinObserved = false;
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool MailDialogCell::isOwnLine(const MailsChatBoxInfo* line)
{
    if (!line) {
        return false;
    }
    const std::string& me = WorldData::shared()->playerInfo.uid;
    switch (line->type) {
    case MailsChatBoxInfo::kKindMailOfOtherKind:
        // The type alone does not make a line the player's own: the converters give it to every line of an alliance
        // letter, whichever member wrote it, so taking it for ownership would put the other members' lines on the
        // right under the player's head. Like a personal line, it is the player's only when the player wrote it.
    case MailsChatBoxInfo::kKindPersonal:
        return line->fromUid == me;
    // For a chat room line the writer is in uid, not fromUid. An empty uid matches nobody, so such
    // a line goes to the other side.
    case MailsChatBoxInfo::kKindChatRoom:
        return !line->uid.empty() && line->uid == me;
    default:
        return false;
    }
}

bool MailDialogCell::isRoomMemberLine(const MailsChatBoxInfo* line)
{
    // Not simply the opposite of isOwnLine: a room line with an empty uid is neither the player's
    // nor a known member's, and drawOther then keeps the conversation's picture.
    return line && line->type == MailsChatBoxInfo::kKindChatRoom && !line->uid.empty() &&
           line->uid != WorldData::shared()->playerInfo.uid;
}

bool MailDialogCell::checkSameLangBySystem(const std::string& code)
{
    const std::string game = RegionalController::shared()->getLanguageFileName();
    // Two codes that both contain "zh" count as one language, so "zh_CN" matches "zh_TW" although
    // the strings differ.
    if (code.find("zh") != std::string::npos && game.find("zh") != std::string::npos) {
        return true;
    }
    // A line that does not state its language counts as the game's own, so drawOther does not
    // treat it as foreign.
    return code == game || code.empty();
}

void MailDialogCell::dealReshowMailStr(RVLabelTTF* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void MailDialogCell::setCellStatus(bool hide)
{
    if (!m_boxInfo) {
        return;
    }
    // The side is chosen by the line's type, not by its writer, and only the plain bubble is
    // touched. The draw method called afterwards settles which background stays visible.
    if (m_boxInfo->type == 0 || m_boxInfo->type == MailsChatBoxInfo::kKindMailOfOtherKind) {
        show(m_cellBGSprArrow1, !hide);
        show(m_cellBGSpr1, !hide);
    } else {
        show(m_cellBGSprArrow2, !hide);
        show(m_cellBGSpr2, !hide);
    }
    // setData hides the time node with the others, and this is the step that brings it back for
    // lines that show a time.
    show(m_timeNode, m_boxInfo->showTime);
}

void MailDialogCell::setData(MailsChatBoxInfo* line, MailDataInfo* mail, int index)
{
    // Stored before anything is drawn, because setCellStatus, setAllianceInfo and drawOther read
    // the line and the mail from these members.
    m_boxInfo = line;
    m_mailInfo = mail;
    m_index = index;
    // A row may have shown another line before, so both sides, the card, the buttons and the time
    // are hidden first, and the steps below show again what this line needs.
    for (engine::Node* node : {m_allianceNode.getObject(), m_btnNode.getObject(), m_cellnode1.getObject(),
                               m_cellnode2.getObject(), m_timeNode.getObject()}) {
        show(node, false);
    }
    // A missing line draws as the placeholder rather than being read through.
    if (!line || line->type == MailsChatBoxInfo::kKindLoadMore) {
        show(m_hintLabel, true);
        return;
    }
    show(m_hintLabel, false);
    // Has to come before the drawing: it may show a plain bubble that a card line then hides.
    setCellStatus(false);
    const std::string time = RVUsualMeths::timeStampToDate(line->createTime);
    if (isOwnLine(line)) {
        drawOwn(line);
    } else {
        drawOther(line);
    }
    if (m_timeText1) {
        m_timeText1->setString(time);
    }
}

void MailDialogCell::drawOwn(MailsChatBoxInfo* line)
{
    show(m_cellnode1, true);
    show(m_translateNode2, false);
    const PlayerDataInfo& me = WorldData::shared()->playerInfo;
    putHead(m_headNode1, me.pic);
    // The custom icon is requested after the named picture because putHead empties the holder and
    // would remove it if called later.
    if (me.isUserCustomsIcon() && m_headImage && m_headNode1) {
        std::string address = me.getCustomsIconUrl();
        m_headImage->initPciHImgUrl2(m_headNode1, address, 1, kPortraitSize, true, {0, 0});
    }
    const engine::Size bubble = layText(m_contentText1, line->contents);
    if (m_totalNode) {
        // The content extends downward as the bubble grows, so the whole of it is lifted by
        // whatever exceeds the base height: 40 too much lifts it by 40, and a bubble within the
        // base height leaves it at 0.
        m_totalNode->setPositionY(bubble.height > kBaseHeight ? bubble.height - kBaseHeight : 0);
    }
    // An own line with a card. The height passed on is that of the text alone, which puts the card
    // beneath it.
    if (line->subType == 2) {
        show(m_allianceNode, true);
        setAllianceInfo(bubble.height);
        if (m_totalNode) {
            // The card's full height is added on top of the lift above, even when a short text
            // needed no lift. drawOther instead adds its cards to the bubble's height before it
            // works out the lift.
            m_totalNode->setPositionY(m_totalNode->getPositionY() + kCardHeight);
        }
        show(m_cellBGSpr1, false);
        show(m_cellBGSprArrow1, false);
        show(m_cellBGSprArrow1_Ali, true);
        if (m_cellBGSpr1_Ali) {
            m_cellBGSpr1_Ali->setPreferredSize({bubble.width, bubble.height + kCardHeight});
            m_cellBGSpr1_Ali->setVisible(true);
        }
    } else {
        if (m_cellBGSpr1) {
            m_cellBGSpr1->setPreferredSize(bubble);
            m_cellBGSpr1->setVisible(true);
        }
        show(m_cellBGSprArrow1, true);
        // A row that drew a card before still has this background showing, so a plain line hides
        // it.
        show(m_cellBGSpr1_Ali, false);
        show(m_cellBGSprArrow1_Ali, false);
    }
}

void MailDialogCell::drawOther(MailsChatBoxInfo* line)
{
    show(m_cellnode2, true);
    std::string pic = m_mailInfo ? m_mailInfo->pic : std::string();
    int picVer = m_mailInfo ? m_mailInfo->picVer : 0;
    // A room member's line shows the member's own picture, when the room's member list knows the member.
    if (isRoomMemberLine(line)) {
        const engine::Dictionary* members = TalkingController::getInstance()->lineStoreB.get();
        if (const auto* member = members ? members->objectAs<engine::Dictionary>(line->uid) : nullptr) {
            pic = member->valueForKey("headPic").getCString();
            const auto* version = member->objectAs<engine::Integer>("headPicVer");
            // A member without a stored version counts as version 0 instead of inheriting the
            // conversation's.
            picVer = version ? version->getValue() : 0;
        }
    }
    putHead(m_headNode2, pic);
    if (RVUsualMeths::isUseSystemPic(picVer) && m_headImage && m_headNode2 && m_mailInfo) {
        std::string address = RVUsualMeths::getSystemPicURL(m_mailInfo->fromUid, picVer);
        m_headImage->initPciHImgUrl2(m_headNode2, address, 1, kPortraitSize, true, {0, 0});
    }

    const std::string& me = WorldData::shared()->playerInfo.uid;
    std::string shown;
    const bool foreign = !checkSameLangBySystem(line->originalLang);
    // The translation is shown unasked only when all of this holds: the language is foreign, the
    // player has automatic translation on, somebody else wrote the line, and there is a
    // translation that differs from the original.
    if (foreign && WorldData::shared()->isMailTranslateOn && line->fromUid != me && !line->translationMsg.empty() &&
        line->translationMsg != line->contents) {
        shown = line->translationMsg;
        show(m_translateNode2, true);
        if (m_translateLabel2) {
            m_translateLabel2->setString(RegionalController::shared()->getLangForKey1("100115", line->originalLang));
        }
        // Two records of what is on display: showOriginal stays with the line, while
        // m_showingTranslation belongs to the row and tells onTouchEnded which way a tap switches.
        line->showOriginal = false;
        m_showingTranslation = true;
    } else {
        // Lines by others keep the translation control even when nothing was translated, so that a
        // tap can ask for it. The line's own flag picks the text here.
        show(m_translateNode2, line->fromUid != me);
        shown = line->showOriginal ? line->contents : line->translationMsg;
    }
    // The own side's label may still hold the text of a line this row drew earlier.
    if (m_contentText1) {
        m_contentText1->setString("");
    }
    engine::Size bubble = layText(m_contentText2, shown);
    if (shownOnScreen(m_translateNode2) || (m_translateNode2 && m_translateNode2->isVisible())) {
        if (m_cellBGSpr2) {
            // Placed from the text's height, before buttons or a card are added to it: a
            // background at 100 and a bubble of 160 give 100 - 160 + 25 = -35.
            m_translateNode2->setPositionY(m_cellBGSpr2->getPositionY() - bubble.height + 25);
        }
    }
    // Swaps the plain bubble for the card background. The height passed in must already include
    // the buttons or the card that it encloses.
    auto cardBubble = [this](float width, float height) {
        show(m_cellBGSpr2, false);
        show(m_cellBGSprArrow2, false);
        if (m_cellBGSpr2_Ali) {
            m_cellBGSpr2_Ali->setPreferredSize({width, height});
            m_cellBGSpr2_Ali->setVisible(true);
        }
        show(m_cellBGSprArrow2_Ali, true);
    };
    // answered() sets deal to 1 on the line, so an answered card that is drawn again comes up with
    // its buttons disabled.
    const bool open = line->deal == 0;
    switch (line->subType) {
    case 2:
    case 3:
        show(m_btnNode, true);
        if (m_btnNode && m_cellnode2) {
            // The buttons start where the text ends, so they are placed before their own height is
            // added to the bubble.
            m_btnNode->setPositionY(m_cellnode2->getPositionY() - bubble.height);
        }
        if (m_agreeBtn && m_refuseBtn) {
            m_agreeBtn->setEnabled(open);
            m_refuseBtn->setEnabled(open);
            // Only the agree button is shown, midway between the two layout places: 100 and 300
            // give 200. Starting from m_agreeX and not from the button's present x keeps repeated
            // draws from drifting towards the refuse button.
            m_agreeBtn->setPositionX((m_agreeX + m_refuseBtn->getPositionX()) / 2);
            m_agreeBtn->setVisible(true);
            m_refuseBtn->setVisible(false);
        }
        bubble.height += kButtonsHeight;
        // The card background keeps the width it already has, and only its height follows the
        // content.
        cardBubble(m_cellBGSpr2_Ali ? m_cellBGSpr2_Ali->getPreferredSize().width : bubble.width, bubble.height);
        break;
    case 1:
        show(m_allianceNode, true);
        show(m_btnNode, true);
        // Moves the card below the text, so it has to run before the button node is placed from
        // the card's y.
        setAllianceInfo(bubble.height);
        if (m_btnNode && m_allianceNode) {
            m_btnNode->setPositionY(m_allianceNode->getPositionY() - kCardHeight);
        }
        if (m_agreeBtn && m_refuseBtn) {
            // Back where the layout puts it, should the row have drawn a one-button card before.
            m_agreeBtn->setPositionX(m_agreeX);
            m_agreeBtn->setVisible(true);
            m_refuseBtn->setVisible(true);
            m_agreeBtn->setEnabled(open);
            m_refuseBtn->setEnabled(open);
        }
        // Covers the card and the row of buttons under it, where the one-button card above adds
        // the buttons alone.
        bubble.height += kInviteHeight;
        cardBubble(m_cellBGSpr2_Ali ? m_cellBGSpr2_Ali->getPreferredSize().width : bubble.width, bubble.height);
        break;
    // A card without buttons: setData has hidden the button node and nothing here shows it again.
    case 4:
        show(m_allianceNode, true);
        setAllianceInfo(bubble.height);
        bubble.height += kCardHeight;
        cardBubble(m_cellBGSpr2_Ali ? m_cellBGSpr2_Ali->getPreferredSize().width : bubble.width, bubble.height);
        break;
    default:
        if (m_cellBGSpr2) {
            m_cellBGSpr2->setPreferredSize(bubble);
            m_cellBGSpr2->setVisible(true);
        }
        show(m_cellBGSprArrow2, true);
        show(m_cellBGSpr2_Ali, false);
        show(m_cellBGSprArrow2_Ali, false);
        break;
    }
    if (m_totalNode) {
        // By now the height includes any card and buttons, so one comparison with the base height
        // covers every kind of line.
        m_totalNode->setPositionY(bubble.height > kBaseHeight ? bubble.height - kBaseHeight : 0);
    }
}

void MailDialogCell::setAllianceInfo(float height)
{
    // Reads the line from m_boxInfo and expects the height of the text alone, so callers add the
    // card's height to the bubble only after this call.
    if (!m_boxInfo || !m_allianceNode) {
        return;
    }
    if (m_cellnode1) {
        m_allianceNode->setPositionY(m_cellnode1->getPositionY() - height);
    }
    if (m_allianNameTTF) {
        m_allianNameTTF->setString(m_boxInfo->allianceName);
    }
    if (m_allianceFlag) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(m_boxInfo->iconAlliance + ".png")) {
            m_allianceFlag->setSpriteFrame(frame);
        }
    }
    if (m_allianPowerTTF) {
        m_allianPowerTTF->setString(RV_ITOA(m_boxInfo->fightPower));
    }
    if (m_memberNumTTF) {
        // With 12 members out of 50 this reads "12/50".
        m_memberNumTTF->setString(std::to_string(m_boxInfo->curMember) + "/" + std::to_string(m_boxInfo->maxMember));
    }
}

// --- controls ----------------------------------------------------------------------------------------------------

void MailDialogCell::onTranslateClickHandler()
{
    // In spite of its name this handler takes the line out of the conversation.
    if (!m_boxInfo || !m_mailInfo) {
        return;
    }
    // A conversation that is marked as saved gives up no lines: the player gets a tip and nothing
    // is removed.
    if (m_mailInfo->save != 0) {
        RVUsualMeths::flyTip("", "", langText("160015"), 7, 0, false, INT_MAX);
        return;
    }
    // The row is removed by its object: every line of a conversation may carry the conversation's id.
    PostController::getInstance()->removePostDialog(m_mailInfo->uid, m_boxInfo);
}

void MailDialogCell::answered()
{
    // The mark goes on the line as well as on the buttons because a row can be given other lines;
    // drawOther reads it back from there. It is set when the answer is given, without waiting for
    // the server's reply.
    if (m_boxInfo) {
        m_boxInfo->deal = 1;
    }
    if (m_agreeBtn) {
        m_agreeBtn->setEnabled(false);
    }
    if (m_refuseBtn) {
        m_refuseBtn->setEnabled(false);
    }
}

void MailDialogCell::onAgreeClickHandler()
{
    MailsChatBoxInfo* line = m_boxInfo;
    if (!line) {
        return;
    }
    switch (line->subType) {
    case 2:
        // The applicant is the writer of the line, so fromUid goes along as the target.
        sendAllianceOpt(AllianceOp::AcceptApplicant, line, line->fromUid);
        answered();
        break;
    case 1:
        // Subscribed before the request goes out, so the success notice finds the observer in
        // place. The flag prevents a second subscription, which would run the handler twice.
        if (!m_joinObserved) {
            m_joinObserved = true;
            RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
                this, [this](engine::Ref*) { joinSuccessHandler(); }, kInviteSuccess);
        }
        sendAllianceOpt(AllianceOp::AcceptInvitation, line, "");
        answered();
        break;
    case 3: {
        // Closing every window below may free this row: the answer is marked first.
        answered();
        // The mail's id and the target position are handed to the managers before the move, since
        // the row may not outlive this handler.
        UnionManager::getInstance()->moveInviteMailId = line->uid;
        WorldNewManager* world = WorldNewManager::getInstance();
        world->pendingMoveIndex = line->pos;
        const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(line->pos));
        const int pos = line->pos;
        SceneNewManager* scenes = SceneNewManager::getInstance();
        // In the world scene the view moves to the tile at once. From any other scene the change
        // of scene is given the position index instead of the tile.
        if (scenes->getCurrentSceneId() == kWorldScene) {
            if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
                scene->gotoTilePtInPlat(tile, false, 1, false);
            }
        } else {
            engine::UserDefault& settings = engine::UserDefault::getInstance();
            // The player's uid is part of the key, so each player on a device has a first visit of
            // their own. The flag is written out at once, and later moves skip this block.
            const std::string key = WorldData::shared()->playerInfo.uid + "isFirstPop";
            if (!settings.getBoolForKey(key, false)) {
                world->resetFirstVisit = true;
                settings.setBoolForKey(key, true);
                settings.flush();
            }
            scenes->gotoSceneById(kWorldScene, false, true, pos);
        }
        // Comes last because the row may be gone afterwards; nothing after it reads a member.
        PopupWindowManager::getInstance()->removeAllPopupView();
        break;
    }
    default:
        answered();
        break;
    }
}

void MailDialogCell::onRefuseBtnHandler()
{
    if (!m_boxInfo) {
        return;
    }
    // No switch on the card's kind is needed: drawOther shows the refuse button only for an
    // invitation.
    sendAllianceOpt(AllianceOp::RefuseInvitation, m_boxInfo, "");
    answered();
}

void MailDialogCell::joinSuccessHandler()
{
    // Works once for each agreed invitation: the observer goes first, so a later notice of the
    // same name does not send the chat line again.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kInviteSuccess);
    m_joinObserved = false;
    const std::string line = langText("230636") + "  (" + langText("230630") + ")";
    TalkingController::getInstance()->sendCountryTalking(line, 2, 2, "");
    // A reference into the shared player data and not into this row, so it can still be used after
    // the popups are closed below.
    PlayerDataInfo& me = WorldData::shared()->playerInfo;
    if (me.isInUnion()) {
        PopupWindowManager* popups = PopupWindowManager::getInstance();
        // Closing every popup may free this row, which is why the rest works only with locals and
        // shared objects.
        popups->removeAllPopupView();
        popups->addPopupInView(UnionInfoPopupWindow::create(&me.alliance), true, false, false);
    }
}

// --- touch -------------------------------------------------------------------------------------------------------

bool MailDialogCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    // Lines of these two kinds take no taps at all, neither on a head nor on the translation line.
    if (!m_boxInfo || m_boxInfo->type == MailsChatBoxInfo::kKindMailOfOtherKind ||
        m_boxInfo->type == MailsChatBoxInfo::kKindLoadMore) {
        return false;
    }
    const engine::Vec2 at = touch->getLocation();
    // Only a shown head or translation line takes the tap: the other side's hidden head under an own line would
    // otherwise open a profile.
    return (shownOnScreen(m_headBGSpr2) && holds(m_headBGSpr2, at)) ||
           (shownOnScreen(m_headBGSpr1) && holds(m_headBGSpr1, at)) ||
           (shownOnScreen(m_translateNode2) && holds(m_langNode2, at));
}

void MailDialogCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 at = touch->getLocation();
    // A vertical travel of exactly 30 is still a tap, anything beyond it is scrolling. The line is
    // tested again because the row may have been given other data since the touch began.
    if (std::fabs(at.y - m_touchStart.y) > kTapReach || !m_boxInfo) {
        return;
    }
    MailsChatBoxInfo* line = m_boxInfo;
    if (line->type == 0 || line->type == MailsChatBoxInfo::kKindMailOfOtherKind) {
        // A tap on the player's own head ends here without opening anything.
        if (shownOnScreen(m_headBGSpr1) && holds(m_headBGSpr1, at)) {
            return;
        }
        if (shownOnScreen(m_headBGSpr2) && holds(m_headBGSpr2, at)) {
            if (m_mailInfo) {
                GeneralsWindows::create(m_mailInfo->fromUid);
            }
            return;
        }
    }
    if (!shownOnScreen(m_translateNode2) || !holds(m_langNode2, at)) {
        return;
    }
    // A tap has three outcomes: a shown translation goes back to the original, a missing one is
    // requested, and one already there is shown. The flags are set along with the text so that the
    // next tap goes the other way.
    if (m_showingTranslation) {
        dealReshowMailStr(m_contentText2, line->contents);
        if (m_translateLabel2) {
            m_translateLabel2->setString(langText("100116"));
        }
        m_showingTranslation = false;
        line->showOriginal = true;
    } else if (line->translationMsg.empty()) {
        // This tap only asks for the translation; the text and both flags stay as they are.
        PostController::getInstance()->addRegionTrans(line);
    } else {
        if (m_translateLabel2) {
            m_translateLabel2->setString(RegionalController::shared()->getLangForKey1("100115", line->originalLang));
        }
        dealReshowMailStr(m_contentText2, line->translationMsg);
        m_showingTranslation = true;
        line->showOriginal = false;
    }
}
