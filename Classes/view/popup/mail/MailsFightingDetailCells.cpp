/*
 * Builds one participant's card and turns its coordinates into a link to the world map. init
 * chooses the player record and unit list by side and index, has the rows appended, and only then
 * sizes the card. m_cardHeight ties these steps together: it starts at the top part's height, and
 * addRow places each row at its current value before adding the row's own height. While the card
 * is on stage it listens for touches, and a tap on the coordinates opens the tile that init worked
 * out.
 */
#include "view/popup/mail/MailsFightingDetailCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/MailFightParts.h"
#include "view/popup/mail/MailTapToTile.h"
#include "view/popup/mail/MailsDetailSoldierCells.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

const engine::Color3B kAttackerName{220, 42, 42};
const engine::Color3B kDefenderName{76, 213, 237};

// Gives null for a missing list, an index past the end or an entry of another type. addRow turns
// such a null into an empty record, while initedBombUnit adds no row for it.
engine::Dictionary* entryAt(engine::Array* list, unsigned index)
{
    return list && index < list->count() ? dynamic_cast<engine::Dictionary*>(list->objectAtIndex(index)) : nullptr;
}

unsigned countOf(const engine::Array* list)
{
    return list ? list->count() : 0;
}

} // namespace

MailsFightingDetailCells::MailsFightingDetailCells() = default;
MailsFightingDetailCells::~MailsFightingDetailCells() = default;

bool MailsFightingDetailCells::init(MailDataInfo* mail, bool attacker, int index)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_mail = mail;
    m_attacker = attacker;
    m_index = index;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_cardHeight = kTopHeight;

    mail_fight::setShown(m_bgRed, attacker);
    mail_fight::setShown(m_bgBlue, !attacker);
    mail_fight::setShown(m_iconAttSpr, attacker);
    mail_fight::setShown(m_iconDefSpr, !attacker);
    if (m_nameLabel) {
        m_nameLabel->setColor(attacker ? kAttackerName : kDefenderName);
    }

    engine::Dictionary* player = nullptr;
    engine::Array* units = nullptr;
    engine::Dictionary* alliance = nullptr;
    if (mail) {
        // The main player's record and units are separate fields of the mail. A helper has one
        // entry holding both, with the units under "armyInfo", and since index 0 is taken, helper
        // n is entry n - 1: index 2 reads entry 1.
        if (index == 0) {
            player = RVUsualMeths::dynamciCaseDict(attacker ? mail->atkUser.getObject() : mail->defUser.getObject());
            units = attacker ? mail->atkReport.getObject() : mail->defReport.getObject();
        } else {
            engine::Array* helpers = attacker ? mail->atkHelpReport.getObject() : mail->defHelpReport.getObject();
            engine::Ref* entry = helpers && static_cast<unsigned>(index - 1) < helpers->count()
                                     ? helpers->objectAtIndex(static_cast<unsigned>(index - 1))
                                     : nullptr;
            // A missing entry reads as an empty dictionary, so player can be used on the next
            // line. units becomes null when "armyInfo" is not an array, and the card then has no
            // soldier rows.
            player = RVUsualMeths::dynamciCaseDict(entry);
            units = dynamic_cast<engine::Array*>(player->objectForKey("armyInfo"));
        }
        // The alliance belongs to the side, so helpers carry the same tag as their main player.
        alliance = attacker ? mail->atkAlliance.getObject() : mail->defAlliance.getObject();
    } else {
        player = RVUsualMeths::dynamciCaseDict(nullptr);
    }

    std::string name = mail_fight::textOf(player, "name");
    const std::string pic = mail_fight::textOf(player, "pic");
    const int pointId = mail_fight::numberOf(player, "pointId");
    const int level = mail_fight::numberOf(player, "userLevel");
    const std::string tag = mail_fight::textOf(alliance, "allianceAbbrName");
    // Tag "ABC" and name "Bob" give "(ABC)Bob"; without a tag no empty brackets appear.
    if (!tag.empty()) {
        name = "(" + tag + ")" + name;
    }

    // Rows are stacked in call order: soldiers, then traps, then the turret. All of them must be
    // added before the sizes below are set from m_cardHeight.
    initedSoldiersArray(units);
    // showsDefences is true only with a mail present, which the two reads through mail below rely
    // on.
    if (showsDefences()) {
        initedTrapArrays(mail->defFortLost);
        initedBombUnit(entryAt(mail->defTowerKill, 0));
    }

    mail_fight::setLabel(m_nameLabel, name);
    mail_fight::setLabel(m_nameLabel1, std::string("Lv.") + RV_ITOA(level));
    // A negative id is raised to 0 before the cast, since -1 would otherwise turn into 4294967295.
    m_tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(std::max(pointId, 0)));
    mail_fight::setLabel(m_pointLabel, mail_fight::tileText(m_tile));
    // Done after the label has its text, because the line takes its width from the label.
    if (m_underlineSpr && m_pointLabel) {
        m_underlineSpr->setContentSize({m_pointLabel->getContentSize().width, m_underlineSpr->getContentSize().height});
    }

    if (m_picNode) {
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(pic.empty() ? kDefaultPortrait : pic + ".png")) {
            const float width = portrait->getContentSize().width;
            // Portraits are only ever shrunk: one 190 wide is scaled to 95 / 190 = 0.5, one 50
            // wide stays at 1. A width of zero also gives 1, avoiding the division.
            portrait->setScale(width > 0 ? std::min(kPortraitWidth / width, 1.0F) : 1.0F);
            m_picNode->addChild(portrait);
        }
    }

    // The background and base node follow the final height. With two rows of 90 the card is 180 +
    // 90 + 90 = 360 high; the base node moves to 360, so the rows at -180 and -270 fill the lower
    // half exactly.
    setContentSize({getContentSize().width, m_cardHeight});
    if (m_bg) {
        m_bg->setContentSize({m_bg->getContentSize().width, m_cardHeight});
    }
    if (m_baseNode) {
        m_baseNode->setPositionY(m_cardHeight);
    }
    return true;
}

void MailsFightingDetailCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_bg", m_bg);
    bind.member("m_bgBlue", m_bgBlue);
    bind.member("m_bgRed", m_bgRed);
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_iconAttSpr", m_iconAttSpr);
    bind.member("m_iconDefSpr", m_iconDefSpr);
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_nameLabel1", m_nameLabel1);
    bind.member("m_pointLabel", m_pointLabel);
    bind.member("m_touchNode", m_touchNode);
}

engine::Node* MailsFightingDetailCells::getRedBackground() const
{
    return m_bgRed;
}

engine::Node* MailsFightingDetailCells::getBlueBackground() const
{
    return m_bgBlue;
}

engine::Node* MailsFightingDetailCells::getUnderline() const
{
    return m_underlineSpr;
}

// Helpers and attackers never qualify, whatever the battle type. The answer also decides whether
// the last soldier row keeps its line, so both uses must agree.
bool MailsFightingDetailCells::showsDefences() const
{
    return m_mail && m_mail->battleType == kCityDefence && !m_attacker && m_index == 0;
}

void MailsFightingDetailCells::initedSoldiersArray(engine::Array* units)
{
    // Of three units, the first two rows are underlined and the third is not, unless defence rows
    // are to follow.
    const unsigned n = countOf(units);
    for (unsigned i = 0; i < n; ++i) {
        // Rows of traps and the turret follow the last soldier row of a city's defender.
        plusSoldiersCell(entryAt(units, i), i + 1 < n || showsDefences());
    }
}

void MailsFightingDetailCells::initedTrapArrays(engine::Array* traps)
{
    for (unsigned i = 0; i < countOf(traps); ++i) {
        // Every trap row keeps its line, the last one included, as the turret's row comes after
        // it.
        plusTrapCell(entryAt(traps, i), true);
    }
}

void MailsFightingDetailCells::initedBombUnit(engine::Dictionary* turret)
{
    if (turret) {
        // The turret row closes the card, so it has no line. Both flags are set: it takes the trap
        // texts and positions, then its own picture.
        addRow(turret, false, true, true);
    }
}

void MailsFightingDetailCells::plusSoldiersCell(engine::Dictionary* unit, bool underline)
{
    addRow(unit, underline, false, false);
}

void MailsFightingDetailCells::plusTrapCell(engine::Dictionary* unit, bool underline)
{
    addRow(unit, underline, true, false);
}

// Appends a row at the card's current bottom edge and moves that edge down. An empty record still
// produces a row, with whatever textOf and numberOf return for absent keys.
void MailsFightingDetailCells::addRow(engine::Dictionary* unit, bool underline, bool trap, bool turret)
{
    // An entry that is not a dictionary reads as an empty one.
    engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(unit);
    MailsDetailSoldierCells* row = MailsDetailSoldierCells::create(
        mail_fight::textOf(entry, "armId"), mail_fight::numberOf(entry, "num"), mail_fight::numberOf(entry, "kill"),
        mail_fight::numberOf(entry, "hurt"), mail_fight::numberOf(entry, "dead"));
    // Leaving here keeps m_cardHeight unchanged, so a row that could not be added leaves no gap.
    if (!row || !m_baseNode) {
        return;
    }
    row->getLineVisibled(underline);
    // The trap style must come before the turret picture, because it clears the picture holder.
    if (trap) {
        row->getsDetailTrapCells();
    }
    if (turret) {
        row->setsBombCells();
    }
    row->setAnchorPoint({0.5F, 1});
    // With the anchor at the top centre, the row's upper edge meets the previous row's lower edge:
    // the first row goes to -180.
    row->setPosition({0, -m_cardHeight});
    m_baseNode->addChild(row);
    m_cardHeight += row->getContentSize().height;
}

// Registration lasts only while the card is on stage; onExit undoes it, so the dispatcher does not
// keep a card that has left.
void MailsFightingDetailCells::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void MailsFightingDetailCells::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

bool MailsFightingDetailCells::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The start point is kept to tell a tap from a drag when the touch ends. Only touches on the
    // shown coordinates area are claimed.
    m_touchStart = touch->getLocation();
    return m_touchNode && mail_tap::isTouchOnShownNode(m_touchNode, touch);
}

void MailsFightingDetailCells::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch that moved too far to count as a tap is dropped, so dragging from the coordinates
    // does not open the map.
    if (!mail_fight::isTap(m_touchStart, touch->getLocation())) {
        return;
    }
    mail_fight::openTile(m_tile);
}
