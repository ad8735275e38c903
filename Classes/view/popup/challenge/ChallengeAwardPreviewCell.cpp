/*
 * Draws one reward into a table cell. init picks one of two layouts and fixes the size of the icon
 * area, and setData then fills the cell. The last id and icon are remembered, so a repeated call
 * with the same pair updates the amount and leaves the pictures alone.
 */
#include "view/popup/challenge/ChallengeAwardPreviewCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

bool ChallengeAwardPreviewCell::init(bool preview)
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(preview ? kPreviewLayout : kAttackLayout, this, this);
    if (iconNode) {
        iconNode->setContentSize(engine::Size(kIconSize, kIconSize));
    }
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
    return true;
}

void ChallengeAwardPreviewCell::bindLayout(LayoutBindings& bind)
{
    bind.member("iconNode", iconNode);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_tipsNameNode", m_tipsNameNode);
    bind.member("m_nameLabelBg", m_nameLabelBg);
    bind.member("m_nameLabel", m_nameLabel);
}

void ChallengeAwardPreviewCell::setData(int id, const std::string& name, const std::string& icon,
                                        const std::string& background, int amount)
{
    m_name = name;
    if (m_numTxt) {
        // An amount below 1 leaves the label empty instead of showing a 0.
        m_numTxt->setString(amount >= 1 ? RVUsualMeths::getResString(amount) : std::string());
    }
    // A resource slot and an item may share an id; the icon tells them apart.
    if ((id != m_shownItemId || icon != m_shownIcon) && iconNode) {
        m_shownItemId = id;
        m_shownIcon = icon;
        iconNode->removeAllChildren();
        // The background goes in first so that the icon is drawn over it; both are centred at 50,
        // 50 and fitted to 100.
        for (const std::string* picture : {&background, &icon}) {
            engine::Sprite* sprite = RVReloadRes::create_sprite(*picture);
            sprite->setPosition(kIconSize / 2, kIconSize / 2);
            iconNode->addChild(sprite);
            RVUsualMeths::setSpriteMaxSize(sprite, static_cast<int>(kIconSize), false);
        }
        // Comes after removeAllChildren and the pictures, so that the number is neither cleared
        // nor covered.
        RVUsualMeths::addItemNumberLabel(id, iconNode, iconNode->getContentSize());
        if (m_nameLabel) {
            m_nameLabel->setString(m_name);
            if (m_nameLabelBg) {
                // The width follows the name and the height is kept: a name 84 wide gets a backing
                // 100 wide.
                m_nameLabelBg->setPreferredSize(engine::Size(m_nameLabel->getContentSize().width + kNamePadding,
                                                             m_nameLabelBg->getPreferredSize().height));
            }
        }
    }
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
}
