/*
 * Builds the panel of one player: a head with portrait, name and level, and below it a two-column
 * grid of soldier cells. init loads the layout first, because the nodes it fills are bound through
 * bindLayout, and then takes one of two shapes. With a soldier list the height follows from the
 * number of grid rows; without one the other background is shown and sets the height. Either way
 * the base node is moved to the top edge at the end, since the grid hangs below it.
 */
#include "view/popup/mail/MailUserArmyCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "view/popup/mail/MailFightParts.h"
#include "view/popup/mail/MailSoldierCell.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

MailUserArmyCell::~MailUserArmyCell() = default;

bool MailUserArmyCell::init(engine::Dictionary* player, engine::Array* soldiers, bool approximate)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (engine::Sprite* portrait = RVReloadRes::create_sprite(mail_fight::textOf(player, "pic") + ".png");
        portrait && m_picNode) {
        portrait->setPosition({0, 0});
        portrait->setAnchorPoint({0.5F, 0.5F});
        m_picNode->addChild(portrait);
        RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
    }
    std::string name = mail_fight::textOf(player, "name");
    // The tag goes in front in brackets: tag "ABC" and name "Bob" give "(ABC)Bob". An empty tag
    // adds no brackets.
    if (const std::string tag = mail_fight::textOf(player, "abbr"); !tag.empty()) {
        name = "(" + tag + ")" + name;
    }
    mail_fight::setLabel(m_nameLabel, name);
    mail_fight::setLabel(m_countLabel, "Lv." + mail_fight::textOf(player, "lv"));

    // Only a null list leads to the other shape. An empty list stays here and gives the bare head
    // height of 180.
    if (soldiers) {
        const int n = static_cast<int>(soldiers->count());
        for (int i = 0; i < n; ++i) {
            engine::Dictionary* entry =
                RVUsualMeths::dynamciCaseDict(soldiers->objectAtIndex(static_cast<unsigned>(i)));
            MailSoldierCell* soldier = MailSoldierCell::create(mail_fight::textOf(entry, "armyId"),
                                                               mail_fight::numberOf(entry, "count"), approximate);
            // The loop index still advances, so a soldier cell that could not be made leaves a gap
            // in the grid.
            if (!soldier) {
                continue;
            }
            soldier->setAnchorPoint({0, 1});
            soldier->setBgVisible(false);
            addItemToCell(n, i, soldier, kItemHeight);
        }
        // An odd last soldier takes a full row: five soldiers make three rows, 180 + 130 * 3 =
        // 570.
        m_height = kHeadHeight + kItemHeight * static_cast<float>((n + 1) / 2);
    } else {
        mail_fight::setShown(m_usrBGHaveSoldier, false);
        mail_fight::setShown(m_usrBGNoSoldier, true);
        if (m_bg) {
            const float height = (m_usrBGNoSoldier ? m_usrBGNoSoldier->getContentSize().height : 0) + kNoSoldierPad;
            m_bg->setContentSize({m_bg->getContentSize().width, height});
            m_height = height;
        }
    }
    setContentSize({getContentSize().width, m_height});
    if (m_baseNode) {
        m_baseNode->setPositionY(m_height);
    }
    return true;
}

void MailUserArmyCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_countLabel", m_countLabel);
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_usrBGHaveSoldier", m_usrBGHaveSoldier);
    bind.member("m_usrBGNoSoldier", m_usrBGNoSoldier);
    bind.member("m_bg", m_bg);
}

engine::Node* MailUserArmyCell::getBackground() const
{
    return m_bg;
}

engine::Node* MailUserArmyCell::getSoldierBackground() const
{
    return m_usrBGHaveSoldier;
}

engine::Node* MailUserArmyCell::getNoSoldierBackground() const
{
    return m_usrBGNoSoldier;
}

// Even indices go to the left column and odd ones to the right; `total` plays no part. With an
// item height of 130, index 0 lands at (-267.5, -130), index 1 at (5, -130) and index 2 at
// (-267.5, -260).
void MailUserArmyCell::addItemToCell(int /*total*/, int index, engine::Node* node, float itemHeight)
{
    if (!node || !m_baseNode) {
        return;
    }
    const int column = (index + 1) % 2;
    const int row = index / 2;
    constexpr float kTop = -160;
    constexpr float kLift = 30;
    node->setPosition(
        {5 - static_cast<float>(column) * (kGridWidth / 2), kTop - itemHeight * static_cast<float>(row) + kLift});
    m_baseNode->addChild(node);
}
