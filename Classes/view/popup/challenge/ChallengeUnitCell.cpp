/*
 * Fills one table row with a troop's icon and texts. init loads one of two layouts, whose named
 * nodes reach the members through bindLayout, and setData then writes to whichever of them are
 * bound.
 */
#include "view/popup/challenge/ChallengeUnitCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Sprite.h"

bool ChallengeUnitCell::init(bool secondVersion)
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(secondVersion ? kLayoutV2 : kLayoutV1, this, this);
    return true;
}

void ChallengeUnitCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_dec", m_dec);
    bind.member("m_dec2", m_dec2);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("iconNode", iconNode);
}

void ChallengeUnitCell::setData(const std::string& name, const std::string& icon, const std::string& description,
                                int count, std::string secondDescription)
{
    if (m_dec) {
        m_dec->setString(description);
    }
    // A label that the loaded layout does not supply stays null and is skipped, so one method
    // serves both layouts.
    if (m_dec2) {
        m_dec2->setString(secondDescription);
    }
    if (m_nameTxt) {
        m_nameTxt->setString(name);
    }
    if (m_numTxt) {
        m_numTxt->setString(RVUsualMeths::getResString(count));
    }
    if (iconNode) {
        // setData may run again on the same cell; without this clearing, the new icon would pile
        // up on the old one.
        iconNode->removeAllChildren();
        engine::Sprite* sprite = RVReloadRes::create_sprite(icon);
        const engine::Size box = iconNode->getContentSize();
        sprite->setPosition(box.width / 2, box.height / 2);
        iconNode->addChild(sprite);
        RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
    }
}
