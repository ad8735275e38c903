/*
 * Builds one row of unit counts from a layout and can restyle it afterwards. init stores the
 * counts and fills in the soldier style; getsDetailTrapCells rewrites the texts and picture from
 * the same stored counts, and setsBombCells replaces the picture alone. For a turret row the trap
 * style must therefore be applied first, because it clears the picture holder and would remove the
 * turret's image.
 */
#include "view/popup/mail/MailsDetailSoldierCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/MailFightParts.h"

#include "engine/scene/Sprite.h"

namespace {

// Subtracts from y, so a negative amount raises the node. A null node is ignored.
void moveDown(engine::Node* node, float by)
{
    if (node) {
        node->setPositionY(node->getPositionY() - by);
    }
}

} // namespace

MailsDetailSoldierCells::~MailsDetailSoldierCells() = default;

bool MailsDetailSoldierCells::init(const std::string& armId, int num, int kill, int hurt, int dead)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_armId = armId;
    m_num = num;
    m_kill = kill;
    m_hurt = hurt;
    m_dead = dead;
    // The sheet is requested before the layout and pictures that follow, and the cleanup function
    // pairs this request with one release. It captures nothing, so it does not depend on the row's
    // state.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // A kind the player has never owned shows no picture; the lookup adds no record to the world state.
    const std::map<std::string, troopsInfo>& kinds = WorldData::shared()->soldierKinds;
    if (const auto found = kinds.find(m_armId); found != kinds.end()) {
        showPicture(found->second.getsHeadIcon());
    }
    mail_fight::setLabel(m_leftLabel, langText("160939", m_num));
    mail_fight::setLabel(m_killLabel, langText("160936", m_kill));
    mail_fight::setLabel(m_deadLabel, langText("160937", m_dead));
    mail_fight::setLabel(m_hurtLabel, langText("160938", m_hurt));
    return true;
}

void MailsDetailSoldierCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_leftLabel", m_leftLabel);
    bind.member("m_killLabel", m_killLabel);
    bind.member("m_hurtLabel", m_hurtLabel);
    bind.member("m_deadLabel", m_deadLabel);
    bind.member("m_underLine", m_underLine);
}

void MailsDetailSoldierCells::showPicture(const std::string& name)
{
    if (!m_picNode) {
        return;
    }
    // Emptying the holder first makes a new picture replace the old one instead of covering it. If
    // no sprite can be created, the holder stays empty.
    m_picNode->removeAllChildrenWithCleanup(true);
    if (engine::Sprite* picture = RVReloadRes::create_sprite(name)) {
        RVUsualMeths::setSpriteMaxSize(picture, kPictureSize, false);
        m_picNode->addChild(picture);
    }
}

void MailsDetailSoldierCells::getLineVisibled(bool visible)
{
    mail_fight::setShown(m_underLine, visible);
}

void MailsDetailSoldierCells::getsDetailTrapCells()
{
    // Cleared here as well as in showPicture, which runs only for a known trap kind. Otherwise an
    // unknown id would keep the picture set by init.
    if (m_picNode) {
        m_picNode->removeAllChildrenWithCleanup(true);
    }
    const std::map<std::string, troopsInfo>& kinds = WorldData::shared()->trapKinds;
    if (const auto found = kinds.find(m_armId); found != kinds.end()) {
        showPicture(found->second.getsIcon());
    }
    mail_fight::setLabel(m_leftLabel, langText("161213", m_num));
    mail_fight::setLabel(m_killLabel, langText("160936", m_kill));
    mail_fight::setLabel(m_deadLabel, langText("161214", m_dead));
    mail_fight::setShown(m_hurtLabel, false);
    // Called once per row: a second call would move the lines again.
    if (!m_trapStyle) {
        m_trapStyle = true;
        // The shifts are relative to the current positions: the first two lines drop by 15 and the
        // dead line rises by 15.
        moveDown(m_leftLabel, kTrapShift);
        moveDown(m_killLabel, kTrapShift);
        moveDown(m_deadLabel, -kTrapShift);
    }
}

void MailsDetailSoldierCells::setsBombCells()
{
    showPicture(kTurretPicture);
}
