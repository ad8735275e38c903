/*
 * Fills one row of the mail list and opens the mail when the row is tapped. setData fetches the
 * mail by its id, sets the time, background and lock, and has shownOf turn the mail's type into an
 * icon name, a title, a content line and a reward flag, which it then puts into the bound nodes.
 * The cell remembers only the mail's id, so a tap fetches the mail again before the content window
 * is made. Touches reach the cell between onEnter and onExit.
 */
#include "view/popup/mail/MailNewPreviewCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/mail/MailNewContentWindow.h"
#include "view/popup/mail/MailTapToTile.h"

#include "ExMailData.pb.h"

#include "engine/base/Base64.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Unit lengths in seconds, as timeAgo compares them with an elapsed time in seconds.
constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr float kPortraitShrink = 0.9F;

std::string keyText(int32_t key)
{
    return langText(RV_ITOA(key));
}

// A key of 0 means that the mail names no title, and the literal word "title" is shown instead of
// a looked-up text.
std::string titleOrDefault(int32_t key)
{
    return key != 0 ? keyText(key) : std::string("title");
}

std::string portrait(int32_t number)
{
    return RVUsualMeths::getPicByIndex(number, false);
}

/// "(tag)name" of a battle's first player of a side; empty for a side without players.
template <class Players>
std::string playerLabel(const Players& players)
{
    if (players.empty()) {
        return {};
    }
    const auto& user = players.Get(0).user();
    const std::string tag = user.allianceabbr();
    return (tag.empty() ? std::string() : "(" + tag + ")") + user.nickname();
}

// Writes the icon, title and content of a battle mail. The same fight reads differently by
// attackside: if set, a fixed text stands in the attacker's place and the defender is named; if
// not, the attacker is named and a fixed text stands for the defender.
void battleShown(const ExMail& mail, MailNewPreviewCell::Shown& shown)
{
    const ExMail4Battle& battle = mail.battlemail();
    shown.icon = battle.attackside() ? "mail_icon4_1" : "mail_icon4";
    // Checked first because this situation has its own title and content whatever the outcome, so
    // win and fighttype are not looked at.
    if (battle.situations() == 2) {
        shown.title = langText("160924");
        shown.content = langText("160942");
        return;
    }
    const std::string attacker = playerLabel(battle.atkplayer());
    const std::string defender = playerLabel(battle.defplayer());
    RegionalController* texts = RegionalController::shared();
    const bool cityFight = battle.fighttype() == 2;
    if (battle.attackside()) {
        shown.content = texts->getLangForKey2("160914", langText("220164"), defender);
        if (cityFight) {
            // isBigLose is asked only for a lost fight of this kind. With win false and isBigLose
            // true the title is "160925"; with both false it is "160924".
            shown.title = langText(battle.win() ? "160920" : MailNewManager::isBigLose(mail) ? "160925" : "160924");
        } else {
            shown.title = langText(battle.win() ? "210011" : "210012");
        }
        return;
    }
    shown.content = texts->getLangForKey2("160914", attacker, langText(cityFight ? "200119" : "220164"));
    if (cityFight) {
        shown.title = langText(battle.win() ? "160921" : "160922");
    } else {
        shown.title = langText(battle.win() ? "210011" : "210012");
    }
}

} // namespace

MailNewPreviewCell::MailNewPreviewCell() = default;
MailNewPreviewCell::~MailNewPreviewCell() = default;

bool MailNewPreviewCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_mailId = 0;
    return true;
}

void MailNewPreviewCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_timeText", m_timeText);
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_textContent", m_textContent);
    bind.member("m_collectLockSpr", m_collectLockSpr);
    bind.member("m_bgSide9Spr", m_bgSide9Spr);
    bind.member("m_bgSide9Spr_Read", m_bgSide9Spr_Read);
    bind.member("m_mailRwardIcon", m_mailRwardIcon);
    bind.member("m_firstBloodSpr", m_firstBloodSpr);
    bind.member("m_killSpr", m_killSpr);
}

void MailNewPreviewCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The flag keeps the registration single if the cell enters twice, and tells onExit whether
    // there is something to remove.
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        m_touchRegistered = true;
    }
}

void MailNewPreviewCell::onExit()
{
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

// Works from the mail alone and touches no cell. A type without a case returns an empty Shown, for
// which setData falls back to a default icon.
MailNewPreviewCell::Shown MailNewPreviewCell::shownOf(const ExMail& mail)
{
    Shown shown;
    switch (mail.type()) {
    case 0:
        shown.icon = portrait(mail.senderpic());
        shown.title = mail.sendername();
        break;
    case 1: {
        const ExMail4Chat& chat = mail.chatmail();
        // The last message decides the portrait: the player's own if the player wrote it,
        // otherwise the friend's. A chat without messages leaves the icon empty.
        if (chat.content_size() > 0) {
            const PlayerDataInfo& me = WorldData::shared()->playerInfo;
            shown.icon = chat.content(chat.content_size() - 1).userid() == me.uid ? portrait(std::atoi(me.pic.c_str()))
                                                                                  : portrait(chat.frdpic());
        }
        shown.title = "title";
        break;
    }
    case 2:
        shown.icon = "mail_icon2";
        shown.title = langText("161200");
        shown.content = mail.titleid() != 0 ? keyText(mail.titleid()) : std::string();
        // Both tests are needed: the mail must carry a reward, and its status must still be 0.
        shown.rewardPending = mail.has_reward() && mail.rewardstatus() == 0;
        break;
    case 4: {
        shown.icon = "mail_icon9";
        shown.title = langText("160700");
        const ExMail4Encamp& camp = mail.encampmail();
        if (camp.succ()) {
            // The mail stores the place as one grid index, which is turned into tile coordinates
            // and shown as whole numbers.
            const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(camp.grid()));
            shown.content = RegionalController::shared()->getLangForKey3(
                "160702", "", RV_ITOA(static_cast<int>(tile.x)), RV_ITOA(static_cast<int>(tile.y)));
        } else {
            shown.content = langText("160707");
        }
        break;
    }
    case 6:
        battleShown(mail, shown);
        break;
    case 7:
    case 8:
        shown.icon = "mail_icon8";
        shown.title = titleOrDefault(mail.titleid());
        break;
    case 9:
        shown.icon = portrait(mail.senderpic());
        shown.title = titleOrDefault(mail.titleid());
        break;
    case 1000:
        shown.icon = "mail_icon2";
        // This type carries its title as base64 text. If it does not decode, the title is left
        // empty.
        shown.title = engine::base64::decode(mail.title()).value_or(std::string());
        break;
    default:
        break;
    }
    return shown;
}

// Binds the cell to a mail and refreshes its nodes. Each node is tested first, so a layout without
// one of them still shows the rest.
void MailNewPreviewCell::setData(int mailId)
{
    m_mailId = mailId;
    const ExMail mail = MailNewManager::getInstance()->getMailByID(mailId);
    setTimeText(mail.time());
    const bool unread = mail.unread() > 0;
    if (m_bgSide9Spr) {
        m_bgSide9Spr->setVisible(unread);
    }
    if (m_bgSide9Spr_Read) {
        m_bgSide9Spr_Read->setVisible(!unread);
    }
    if (m_collectLockSpr) {
        m_collectLockSpr->setVisible(mail.lock() != 0);
    }
    const Shown shown = shownOf(mail);
    if (m_picNode) {
        // Clears the old icon first, otherwise a second call would stack a new one over it.
        m_picNode->removeAllChildren();
        engine::Sprite* icon = RVReloadRes::create_sprite(shown.icon.empty() ? "mail_icon2.png" : shown.icon + ".png");
        const float width = icon->getContentSize().width;
        // Shrinks a wide icon to kIconWidth but never enlarges a narrow one. A width of 188 gives
        // 94 / 188 = 0.5, and for types 0 and 1 then 0.45; a width of 60 stays at 1. The width
        // test avoids a division by zero.
        float scale = width > 0 ? std::min(1.0F, kIconWidth / width) : 1.0F;
        if (mail.type() == 0 || mail.type() == 1) {
            scale *= kPortraitShrink;
        }
        icon->setScale(scale);
        m_picNode->addChild(icon);
    }
    if (m_nameText) {
        // Line breaks become spaces so that the title stays on one line.
        m_nameText->setString(RVUsualMeths::replaceString(shown.title, "\n", " "));
    }
    if (m_textContent) {
        m_textContent->setString(shown.content);
    }
    // The mark comes with the layout and is removed, not hidden, for a mail without a waiting
    // reward. Nothing here puts it back, so a cell must not be passed on to a mail that has one.
    if (!shown.rewardPending && m_mailRwardIcon) {
        m_mailRwardIcon->removeAllChildren();
    }
}

// Tests the largest unit first and divides in whole numbers, so 7300 seconds give 2 with "160018"
// and 90000 seconds give 1 with "160019". From two days on the arrival date itself is shown. Less
// than a minute, a negative time included, counts as 1 with "160017".
std::string MailNewPreviewCell::timeAgo(int64_t elapsed, int64_t arrival)
{
    const std::string ago = " " + langText("160020");
    if (elapsed >= 2 * kDay) {
        return RVUsualMeths::timeStampToMD(arrival);
    }
    if (elapsed >= kDay) {
        return std::to_string(elapsed / kDay) + langText("160019") + ago;
    }
    if (elapsed >= kHour) {
        return std::to_string(elapsed / kHour) + langText("160018") + ago;
    }
    if (elapsed >= kMinute) {
        return std::to_string(elapsed / kMinute) + langText("160017") + ago;
    }
    return "1" + langText("160017") + ago;
}

void MailNewPreviewCell::setTimeText(int64_t arrival)
{
    if (m_timeText) {
        // The elapsed time is measured against the game world's clock, not the device's.
        m_timeText->setString(timeAgo(static_cast<int64_t>(WorldData::shared()->getWorldTime()) - arrival, arrival));
    }
}

void MailNewPreviewCell::openMailContentView()
{
    const ExMail mail = MailNewManager::getInstance()->getMailByID(m_mailId);
    PopupWindowManager::getInstance()->addPopupInViewWithAnim(
        MailContentWindowCreator::createMailContentWindow(mail.type(), mail.id()), true);
}

bool MailNewPreviewCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return mail_tap::isTouchOnShownNode(this, touch);
}

void MailNewPreviewCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Compares squares and so needs no root. A move of 3 and 4 gives 25 and opens the mail; a move
    // of 4 and 4 gives 32 and does not, which keeps a drag of the list from opening a row.
    if (moved.x * moved.x + moved.y * moved.y < kTapDistanceSquared) {
        openMailContentView();
    }
}
