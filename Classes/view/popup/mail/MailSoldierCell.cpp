/*
 * Builds one soldier icon by loading its sprite sheet and layout, then filling in the count, the
 * head picture and the name wherever the layout bound a node for them.
 */
#include "view/popup/mail/MailSoldierCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "engine/scene/Sprite.h"

std::string MailSoldierCell::countText(int count, bool approximate)
{
    // A negative count gives an empty text. Otherwise 1500 marked as an estimate becomes "~"
    // followed by the grouped digits, and 0 is still written.
    if (count < 0) {
        return {};
    }
    return (approximate ? "~" : "") + RV_CMD_ITOA(count);
}

bool MailSoldierCell::init(const std::string& armId, int count, bool approximate)
{
    if (!engine::Node::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // This balances the load above with the same sheet index. The lambda captures nothing, so it
    // does not depend on the cell's state during cleanup.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_countLabel) {
        m_countLabel->setString(countText(count, approximate));
    }
    // A kind the world state lacks gets the picture an empty record names; the lookup adds nothing to the map.
    const std::map<std::string, troopsInfo>& kinds = WorldData::shared()->soldierKinds;
    // find is used because operator[] would insert an empty record into the shared map for an
    // unknown id.
    const auto found = kinds.find(armId);
    const std::string head = found != kinds.end() ? found->second.getsHeadIcon() : troopsInfo().getsHeadIcon();
    if (engine::Sprite* picture = RVReloadRes::create_sprite(head); picture && m_picNode) {
        RVUsualMeths::setSpriteMaxSize(picture, kPictureSize, false);
        m_picNode->addChild(picture, 0);
    }
    if (m_nameLabel) {
        m_nameLabel->setString(RVUsualMeths::getNameByPropId(armId));
    }
    return true;
}

void MailSoldierCell::setBgVisible(bool visible)
{
    if (m_bg9Spr) {
        m_bg9Spr->setVisible(visible);
    }
}
