/*
 * Draws one briefing row by stacking text, icons and separators downwards, and opens the full mail
 * when the row is tapped. The stacking methods share m_nextLineY: they place their line at it and
 * then lower it for the next one. updateBGSize turns the final value into the background's height,
 * so it has to run after the last line is added and before getCellHeight is read. A tap, by button
 * or by touch on the goto label, ends in onDetailBtnClick, which closes the briefing and opens the
 * mail windows.
 */
#include "view/popup/briefing/BriefingCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kTouchPriority = 1;
constexpr float kContentFontSize = 20;
constexpr float kCaptionFontSize = 24;
constexpr float kLineX = 10;
// The steps are how far m_nextLineY falls after a line of that kind; kGapBefore is taken off in
// addition, ahead of resource rows and separators.
constexpr float kLineStep = 30;
constexpr float kResourceStep = 50;
constexpr float kSeparatorStep = 20;
constexpr float kGapBefore = 10;
constexpr float kIconX = 25;
constexpr float kIconScale = 0.4F;
constexpr float kIconLabelX = 45;
constexpr float kResourceIconX = 40;
constexpr float kResourceLabelX = 70;
constexpr float kResourceItemWidth = 130;
const engine::Size kSeparatorSize(508, 2);
constexpr float kRootX = 4;

const engine::Color3B kContentColour(153, 122, 83);
const engine::Color3B kCaptionColour(207, 144, 75);
const engine::Color3B kGreyCaptionColour(154, 153, 153);
const engine::Color3B kReadColour(145, 145, 145);
const engine::Color3B kResourceColour(178, 141, 89);
const engine::Color3B kNegativeColour(220, 42, 42);

constexpr int32_t kSecondsPerDay = 86'400;
constexpr int32_t kSecondsPerHour = 3'600;
constexpr int32_t kSecondsPerMinute = 60;

// The anchor at the left middle makes x the text's left edge and y its vertical centre, so labels
// of different font sizes line up with icons on the same line. The label comes back without a
// parent, and may be null.
RVLabel* lineLabel(const std::string& text, float fontSize, const engine::Color3B& colour, float x)
{
    RVLabel* label = RVLabel::create(text, fontSize, engine::TextHAlignment::Left);
    if (label) {
        label->setColor(colour);
        label->setAnchorPoint(engine::Vec2(0, 0.5F));
        label->setPositionX(x);
    }
    return label;
}

} // namespace

BriefingCell::BriefingCell() = default;
BriefingCell::~BriefingCell() = default;

bool BriefingCell::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_btnDetail, langText("230117"));
    if (m_labelGoto) {
        m_labelGoto->setString(langText("161259"));
    }
    m_mailId = 0;
    // The cursor must be at its start before a line is added, since the add methods only move it
    // on from where it stands.
    m_nextLineY = kFirstLineY;
    return true;
}

void BriefingCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnDetail", m_btnDetail);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_bg", m_bg);
    bind.member("m_barRead", m_barRead);
    bind.member("m_barUnread", m_barUnread);
    bind.member("m_labelGoto", m_labelGoto);
    bind.member("m_root", m_root);
    bind.handler("onDetailBtnClick", this, &BriefingCell::onDetailBtnClick);
}

void BriefingCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The last argument makes the dispatcher swallow a touch that this row claims, so nodes
        // behind it do not react as well. The flag records the registration for onExit.
        touches->addTargetedDelegate(this, kTouchPriority, true);
        m_touchRegistered = true;
    }
}

void BriefingCell::onExit()
{
    // Removes the delegate just when onEnter managed to add it, and clears the flag so that the
    // pair can run again if the row re-enters the scene.
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool BriefingCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Claims a touch only if it starts on the goto label; touches elsewhere on the row stay free
    // for others, such as a list being scrolled.
    return m_labelGoto && isNodeContainTouch(m_labelGoto, touch);
}

void BriefingCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The finger must also lift on the label, so sliding off it cancels the tap. The handler
    // ignores both of its arguments, which is why a null sender will do.
    if (m_labelGoto && isNodeContainTouch(m_labelGoto, touch)) {
        onDetailBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    }
}

// --- the look ------------------------------------------------------------------------------------------------------

void BriefingCell::setMailTime(long mailTime)
{
    // The age is in seconds and whole units are cut, not rounded: 200,000 seconds show as 2 days
    // and 7,199 seconds as 1 hour.
    const long age = static_cast<long>(WorldData::shared()->getWorldTime()) - mailTime;
    std::string text;
    if (age >= kSecondsPerDay) {
        text = std::to_string(age / kSecondsPerDay) + langText("160019");
    } else if (age >= kSecondsPerHour) {
        text = std::to_string(age / kSecondsPerHour) + langText("160018");
    } else if (age < kSecondsPerMinute) {
        // Anything under a minute shows as 1, including a negative age from a mail time ahead of
        // the world clock, so neither 0 nor a minus sign appears.
        text = "1" + langText("160017");
    } else {
        text = std::to_string(age / kSecondsPerMinute) + langText("160017");
    }
    text += " " + langText("160020");
    if (m_timeTxt) {
        m_timeTxt->setString(text);
    }
}

// Works one way: it hides the nodes of the other state and does not show any again. Calling it
// with true and then false would leave both bars, the goto label and the button hidden, so use it
// once on a fresh row.
void BriefingCell::setReadState(bool unread)
{
    if (unread) {
        // The casts give the list a single element type, as the two members wrap different
        // classes.
        for (engine::Node* node : {static_cast<engine::Node*>(m_barRead), static_cast<engine::Node*>(m_labelGoto)}) {
            if (node) {
                node->setVisible(false);
            }
        }
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_barUnread), static_cast<engine::Node*>(m_btnDetail)}) {
        if (node) {
            node->setVisible(false);
        }
    }
    for (RVLabel* label : {static_cast<RVLabel*>(m_titleTxt), static_cast<RVLabel*>(m_timeTxt)}) {
        if (label) {
            label->setColor(kReadColour);
        }
    }
}

// --- content lines -------------------------------------------------------------------------------------------------

RVLabel* BriefingCell::addContentLabel(const std::string& text)
{
    RVLabel* label = lineLabel(text, kContentFontSize, kContentColour, kLineX);
    if (label && m_root) {
        label->setPositionY(m_nextLineY);
        m_root->addChild(label);
    }
    // The cursor drops even if no label could be made or attached, so the lines that follow keep
    // their places. A label placed at -100 puts the next line at -130.
    m_nextLineY -= kLineStep;
    return label;
}

RVLabel* BriefingCell::addCaptionLabel(const std::string& text, bool grey)
{
    // The grey flag changes the colour alone; font size and position are the same for both looks.
    RVLabel* label = lineLabel(text, kCaptionFontSize, grey ? kGreyCaptionColour : kCaptionColour, kLineX);
    if (label && m_root) {
        label->setPositionY(m_nextLineY);
        m_root->addChild(label);
    }
    m_nextLineY -= kLineStep;
    return label;
}

engine::Node* BriefingCell::addCaptionLabelWithIcon(const std::string& text, const std::string& icon, bool grey)
{
    // Icon and text sit in one node at y 0, so moving the returned node moves both. The text uses
    // the content font size, smaller than that of addCaptionLabel.
    engine::Node* line = engine::Node::create();
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon)) {
        sprite->setPositionX(kIconX);
        sprite->setScale(kIconScale);
        if (grey) {
            RVUsualMeths::makeSpriteGray(sprite, true, false);
        }
        line->addChild(sprite);
    }
    if (RVLabel* label = lineLabel(text, kContentFontSize, grey ? kGreyCaptionColour : kCaptionColour, kIconLabelX)) {
        line->addChild(label);
    }
    line->setPositionY(m_nextLineY);
    if (m_root) {
        m_root->addChild(line);
    }
    m_nextLineY -= kLineStep;
    return line;
}

engine::Node* BriefingCell::addResourceSingle(int type, long amount)
{
    engine::Node* line = engine::Node::create();
    if (engine::Sprite* icon =
            RVReloadRes::create_sprite(RewardNewManager::getInstance()->getSmallPicByTypeHandle(type, -1))) {
        icon->setPositionX(kResourceIconX);
        line->addChild(icon);
    }
    // The plus sign is added whatever the amount, so pass gains here; addResourceMulti is the one
    // that tells gains from losses.
    if (RVLabel* label = lineLabel("+" + RV_ITOA_K(amount), kContentFontSize, kResourceColour, kResourceLabelX)) {
        line->addChild(label);
    }
    line->setPositionY(m_nextLineY);
    if (m_root) {
        m_root->addChild(line);
    }
    m_nextLineY -= kResourceStep;
    return line;
}

engine::Node* BriefingCell::addResourceMulti(const std::map<int, long>& amounts, bool withSign)
{
    // With the gap, a row takes 60 in all: from a cursor of -100 it is placed at -110 and the next
    // line starts at -160.
    m_nextLineY -= kGapBefore;
    engine::Node* line = engine::Node::create();
    float x = 0;
    // The map yields the types in ascending order, laid out from left to right. Three entries
    // start at x 0, 130 and 260; there is no wrapping, so a long map runs on past the row's width.
    for (const auto& [type, amount] : amounts) {
        engine::Node* item = engine::Node::create();
        item->setPositionX(x);
        if (engine::Sprite* icon =
                RVReloadRes::create_sprite(RewardNewManager::getInstance()->getSmallPicByTypeHandle(type, -1))) {
            icon->setPositionX(kResourceIconX);
            item->addChild(icon);
        }
        // The sign is stripped first and put back by hand below. With withSign set, 1500 gets a
        // plus, -1500 a minus and 0 neither; without it, a loss can be told only by its colour.
        std::string text = RV_ITOA_K(std::labs(amount));
        if (withSign && amount >= 1) {
            text = "+" + text;
        } else if (withSign && amount < 0) {
            text = "-" + text;
        }
        if (RVLabel* label =
                lineLabel(text, kContentFontSize, amount < 0 ? kNegativeColour : kResourceColour, kResourceLabelX)) {
            item->addChild(label);
        }
        line->addChild(item);
        x += kResourceItemWidth;
    }
    line->setPositionY(m_nextLineY);
    if (m_root) {
        m_root->addChild(line);
    }
    m_nextLineY -= kResourceStep;
    return line;
}

engine::Node* BriefingCell::addSeperator()
{
    m_nextLineY -= kGapBefore;
    engine::Scale9Sprite* line = RVReloadRes::create_scale_9sprite("tongyong_xian1.png");
    if (line) {
        line->setPreferredSize(kSeparatorSize);
        // Centred on the background's width, which updateBGSize leaves unchanged, so the line
        // stays centred after the row is resized. Without a background it falls back to x 0.
        line->setPosition(engine::Vec2(m_bg ? m_bg->getContentSize().width / 2 : 0, m_nextLineY));
        if (m_root) {
            m_root->addChild(line);
        }
    }
    m_nextLineY -= kSeparatorStep;
    return line;
}

engine::Sprite* BriefingCell::addImage(const std::string& name, const engine::Vec2& point)
{
    // Placed at the caller's point and outside the stacking: the cursor does not move, so the
    // caller must leave room for the picture.
    engine::Sprite* sprite = RVReloadRes::create_sprite(name);
    if (sprite) {
        sprite->setPosition(point);
        if (m_root) {
            m_root->addChild(sprite);
        }
    }
    return sprite;
}

void BriefingCell::updateBGSize()
{
    if (!m_bg || !m_root) {
        return;
    }
    // The distance from the background's top to the root has to be read before the resize. With a
    // height of 200 and the root at 190 the gap is 10; a cursor of -330 then gives a height of 330
    // and puts the root at 320, still 10 below the top. A repeated call with the same cursor
    // changes nothing.
    const float gap = m_bg->getContentSize().height - m_root->getPositionY();
    // The cursor runs downwards into negative values, so its absolute value is the height used up
    // by the lines.
    const float height = std::abs(m_nextLineY);
    m_bg->setPreferredSize(engine::Size(m_bg->getContentSize().width, height));
    m_root->setPosition(engine::Vec2(kRootX, height - gap));
}

float BriefingCell::getCellHeight() const
{
    // Gives the layout's own height until updateBGSize has run, and 0 without a background.
    return m_bg ? m_bg->getContentSize().height : 0;
}

void BriefingCell::showTitle(const std::string& text)
{
    if (m_titleTxt) {
        m_titleTxt->setString(text);
    }
}

std::string BriefingCell::coordinatesOf(int32_t positionIndex)
{
    // The casts cut any fraction, so the text shows whole tile coordinates.
    const engine::Vec2 point = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(positionIndex));
    return RegionalController::shared()->getLangForKey2("210000", std::to_string(static_cast<int>(point.x)),
                                                        std::to_string(static_cast<int>(point.y)));
}

// --- the detail action ---------------------------------------------------------------------------------------------

void BriefingCell::onDetailBtnClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Closing the briefing window below releases its list and this row with it: hold the row until the end, and
    // work from a copy of the mail.
    const engine::RefPtr<BriefingCell> keep(this);
    const int32_t mailId = m_mailId;
    MailNewManager* mails = MailNewManager::getInstance();
    const ExMail mail = mails->getMailByID(mailId);

    // Marks by the mail's type, not by its id, and does so before the window that lists the
    // briefing is removed.
    mails->markBriefingRead(mail.type());
    // The order sets the stack: the briefing goes, the mail list opens in its place, and the
    // content window added at the end lies on top of it.
    PopupWindowManager::getInstance()->removeLastPopupView();
    PopupWindowManager::getInstance()->addPopupInView(MailsPopUpWindow::create(-1), true, false, false);

    auto* dict = engine::Dictionary::create();
    ReceiveUtil::parseMailInfo(mail, dict, true);
    PostController* posts = PostController::getInstance();
    posts->addPost(dict, false, true);
    const std::string uid = std::to_string(mailId);
    // Battle and scout mails also pass the id as text to refresh their content, while monster and
    // gathering mails hand over just the dictionary. Other types get nothing beyond addPost.
    switch (mail.type()) {
    case MailNewManager::kMonsterBriefing:
        posts->pushPostBossFirst(dict);
        break;
    case MailNewManager::kGatheringBriefing:
        posts->pushPostResFirst(dict);
        break;
    case MailNewManager::kBattleBriefing:
        posts->refreshPostContent(uid, dict);
        break;
    case MailNewManager::kScoutBriefing:
        posts->refreshDetectPostContent(uid, dict);
        break;
    default:
        break;
    }

    auto& records = WorldData::shared()->mails;
    // Looked up after the post calls above and under the same text id. If no record is found, the
    // mail list stays open without a content window.
    const auto found = records.find(uid);
    if (found != records.end() && found->second) {
        // Set before the content window is created, so that window already sees the record as
        // read.
        found->second->contentRead = true;
        PopupWindowManager::getInstance()->addPopupInView(MailContentWindow::create(found->second.getObject()), true,
                                                          false, false);
    }
}
