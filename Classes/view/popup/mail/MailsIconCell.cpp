/*
 * Builds the picture at the head of a report from its mail record. After loading the layout and
 * hiding the kill marks, init puts in the icon chosen for the mail, then looks at the first fight
 * of a monster group to decide on a mark. Result 1 takes the taller form with a message, result 5
 * shows the first-kill mark alone, and other results leave the plain picture.
 */
#include "view/popup/mail/MailsIconCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "view/popup/mail/MailContentWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

MailsIconCell::MailsIconCell() = default;
MailsIconCell::~MailsIconCell() = default;

bool MailsIconCell::init(MailDataInfo* mail)
{
    if (!Node::init()) {
        return false;
    }
    m_mail = mail;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (root) {
        setContentSize(root->getContentSize());
    }
    if (m_killNode) {
        m_killNode->setVisible(false);
    }
    if (m_picNode) {
        engine::Sprite* picture = RVReloadRes::create_sprite(MailContentWindow::getsMailIconNameByMailInfo(mail));
        picture->setPosition({0, 0});
        picture->setAnchorPoint({0.5F, 0.5F});
        m_picNode->addChild(picture);
    }
    // The cast gives null for a null mail or another record class, so the test below lets through
    // just monster groups with at least one fight.
    const auto* group = dynamic_cast<const MailFreakCellList*>(mail);
    if (!mail || mail->type != mail_type::kMonsterGroup || !group || !group->monsterList ||
        group->monsterList->count() == 0) {
        return true;
    }
    const auto* first = group->monsterList->objectAt<MailFreakInfo>(0);
    // The first fight alone decides for the whole group; a missing entry counts as 0 and leaves no
    // mark.
    const int kind = first ? first->result : 0;
    if (kind == 1) {
        // The width comes from the layout, or stays as it is if the layout gave no root; just the
        // height changes.
        setContentSize({root ? root->getContentSize().width : getContentSize().width, kKilledHeight});
        if (m_mainNode) {
            m_mainNode->setPositionY(m_mainNode->getPositionY() + kKilledRaise);
        }
        if (m_showMsg) {
            m_showMsg->setString(langText("211054"));
        }
        setsKilled(false);
    } else if (kind == 5) {
        setsKilled(true);
    }
    return true;
}

void MailsIconCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_killNode", m_killNode);
    bind.member("m_killSpr", m_killSpr);
    bind.member("m_firstKillSpr", m_firstKillSpr);
    bind.member("m_showMsg", m_showMsg);
}

void MailsIconCell::setsKilled(bool firstKill)
{
    if (m_killNode) {
        m_killNode->setVisible(true);
    }
    // The chosen mark is made visible inside the holder; the other one is left as the layout set
    // it.
    engine::Sprite* mark = firstKill ? m_firstKillSpr.getObject() : m_killSpr.getObject();
    if (mark) {
        mark->setVisible(true);
    }
}
