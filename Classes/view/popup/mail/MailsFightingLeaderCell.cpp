/*
 * Fills one commander's panel of a battle report with values handed in by the caller. Loading the
 * layout binds the node members, after which setName and setsParam write into them, so init has to
 * come first. setName also settles whether the panel has a map tile; the touch methods share that
 * flag and tile to turn a tap on the touch node into opening the map there. Touches are received
 * just while the cell is on the scene, between onEnter and onExit.
 */
#include "view/popup/mail/MailsFightingLeaderCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "view/popup/mail/MailFightParts.h"
#include "view/popup/mail/MailTapToTile.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

void setFigure(RVLabel* label, const char* key, int value)
{
    mail_fight::setLabel(label, RegionalController::shared()->getLangForKey1(key, RV_ITOA(value)));
}

// Changes the height alone and keeps the width the layout gave; a null node is left out without
// complaint.
void setHeight(engine::Node* node, float height)
{
    if (node) {
        node->setContentSize({node->getContentSize().width, height});
    }
}

} // namespace

MailsFightingLeaderCell::MailsFightingLeaderCell() = default;
MailsFightingLeaderCell::~MailsFightingLeaderCell() = default;

bool MailsFightingLeaderCell::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // The members are bound during this load through bindLayout. If it yields no root, init still
    // returns true with the members possibly null, which is why they are tested before direct use.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    return true;
}

void MailsFightingLeaderCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_iconAttSpr", m_iconAttSpr);
    bind.member("m_iconDefSpr", m_iconDefSpr);
    bind.member("m_bgRed", m_bgRed);
    bind.member("m_bgBlue", m_bgBlue);
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_levelLabel", m_levelLabel);
    bind.member("m_pointLabel", m_pointLabel);
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_paramNode", m_paramNode);
    bind.member("m_powerLabel", m_powerLabel);
    bind.member("m_kilLabel", m_kilLabel);
    bind.member("m_hurtLabel", m_hurtLabel);
    bind.member("m_leftLabel", m_leftLabel);
    bind.member("m_trapLabel", m_trapLabel);
    bind.member("m_deadLabel", m_deadLabel);
}

engine::Node* MailsFightingLeaderCell::getRedBackground() const
{
    return m_bgRed;
}

engine::Node* MailsFightingLeaderCell::getBlueBackground() const
{
    return m_bgBlue;
}

engine::Node* MailsFightingLeaderCell::getUnderline() const
{
    return m_underlineSpr;
}

engine::Node* MailsFightingLeaderCell::getAttackIcon() const
{
    return m_iconAttSpr;
}

engine::Node* MailsFightingLeaderCell::getDefenceIcon() const
{
    return m_iconDefSpr;
}

void MailsFightingLeaderCell::setsParam(int power, int kill, int hurt, int left, int trap, int dead)
{
    // The text keys don't run in argument order: dead, the last argument, uses 160937, while hurt,
    // left and trap use 160938 to 160940. Sorting these lines by key is harmless, but pairing keys
    // with arguments by position would swap captions.
    setFigure(m_powerLabel, "160935", power);
    setFigure(m_kilLabel, "160936", kill);
    setFigure(m_hurtLabel, "160938", hurt);
    setFigure(m_leftLabel, "160939", left);
    setFigure(m_trapLabel, "160940", trap);
    setFigure(m_deadLabel, "160937", dead);
}

// Meant for one call per cell: the portrait is added as a new child and the figures are lifted
// from their current place, so a second call would stack portraits and could lift by 20 again.
void MailsFightingLeaderCell::setName(const std::string& name, int pointId, bool attacker, const std::string& pic,
                                      const std::string& level)
{
    mail_fight::setLabel(m_nameLabel, name);
    mail_fight::setLabel(m_levelLabel, level);
    // The height is read after the text is set because it depends on that text. Just the exact
    // one-line height triggers the short form; a name wrapped to two lines keeps the layout's tall
    // backgrounds.
    if (m_nameLabel && m_nameLabel->getContentSize().height == kOneLineName) {
        setHeight(m_bgRed, kShortBackground);
        setHeight(m_bgBlue, kShortBackground);
        if (m_paramNode) {
            m_paramNode->setPositionY(m_paramNode->getPositionY() + kFiguresLift);
        }
    }
    // A negative index is raised to 0 before the cast, since -1 as an unsigned number would become
    // 4294967295.
    m_tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(std::max(pointId, 0)));
    std::string coordinates;
    // Index 0 stands for no position: the coordinates stay empty, the underline is hidden and
    // onTouchBegan refuses the touch.
    m_hasTile = pointId != 0;
    if (m_hasTile) {
        coordinates = mail_fight::tileText(m_tile);
    } else {
        mail_fight::setShown(m_underlineSpr, false);
    }
    mail_fight::setLabel(m_pointLabel, coordinates);
    // The underline is sized from the label, so this has to follow the setting of the coordinates;
    // its own height is kept.
    if (m_underlineSpr && m_pointLabel) {
        m_underlineSpr->setContentSize(
            {m_pointLabel->getContentSize().width * 0.5F, m_underlineSpr->getContentSize().height});
    }
    if (m_picNode) {
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(pic.empty() ? kDefaultPortrait : pic + ".png")) {
            const float width = portrait->getContentSize().width;
            // Portraits are shrunk but not enlarged: a width of 240 gives 0.5, a width of 80 gives
            // 1. The test for a positive width avoids dividing by zero.
            portrait->setScale(width > 0 ? std::min(kPortraitWidth / width, 1.0F) : 1.0F);
            m_picNode->addChild(portrait);
        }
    }
    // Red background and attack icon go together, as do blue background and defence icon, so one
    // pair shows and the other is hidden.
    mail_fight::setShown(m_bgRed, attacker);
    mail_fight::setShown(m_iconAttSpr, attacker);
    mail_fight::setShown(m_bgBlue, !attacker);
    mail_fight::setShown(m_iconDefSpr, !attacker);
}

void MailsFightingLeaderCell::onEnter()
{
    engine::Node::onEnter();
    // The false leaves the touch unswallowed, so a list around the cell can still scroll when the
    // drag starts here.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void MailsFightingLeaderCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

bool MailsFightingLeaderCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    // A targeted delegate gets the later touch events just when this returns true, so onTouchEnded
    // can rely on m_tile being a real position.
    return m_hasTile && m_touchNode && mail_tap::isTouchOnShownNode(m_touchNode, touch);
}

void MailsFightingLeaderCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A finger that travelled too far was dragging, so the map stays closed when the report is
    // scrolled from this spot.
    if (!mail_fight::isTap(m_touchStart, touch->getLocation())) {
        return;
    }
    mail_fight::openTile(m_tile);
}
