/*
 * Builds a throne mail's block from its layout and one dictionary, all within init. The sheets are
 * loaded first, the layout then fills the members through bindLayout, and only after that are
 * texts and pictures put in. The dictionary is read once and not kept, so later changes to it do
 * not show.
 */
#include "view/popup/mail/ThroneKingCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "view/popup/mail/MailFightParts.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"

ThroneKingCell::~ThroneKingCell() = default;

bool ThroneKingCell::init(engine::Dictionary* throne)
{
    if (!engine::Node::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Gives back the sheets taken above, from the same list, so that each load has its release.
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // A value of "a1" names the picture "a1.png".
    const std::string flag = mail_fight::textOf(throne, "allianceIcon") + ".png";
    const std::string portrait = mail_fight::textOf(throne, "kingIcon") + ".png";
    mail_fight::setLabel(m_AlianNameText, mail_fight::textOf(throne, "allianceName"));
    mail_fight::setLabel(m_nameText, mail_fight::textOf(throne, "kingName"));
    if (engine::Sprite* picture = RVReloadRes::create_sprite(flag); picture && m_alianPicNode) {
        picture->setScale(kFlagScale);
        m_alianPicNode->addChild(picture);
    }
    if (engine::Sprite* picture = RVReloadRes::create_sprite(portrait); picture && m_picNode) {
        m_picNode->addChild(picture);
    }
    return true;
}

void ThroneKingCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_alianPicNode", m_alianPicNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_AlianNameText", m_AlianNameText);
}
