/*
 * Loads a layout named by the caller into the icon and keeps a red count badge on it. setData must
 * come before setRedVisible: the loading fills the bound members, and while they are still null a
 * badge update is dropped without effect.
 */
#include "view/hud/ActivityCenterIcon.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"

#include "engine/scene/Sprite.h"

ActivityCenterIcon::ActivityCenterIcon() = default;
ActivityCenterIcon::~ActivityCenterIcon() = default;

void ActivityCenterIcon::setData(const std::string& layoutName, const std::string& captionKey)
{
    loadLayoutFile(layoutName, this, this);
    if (m_nameTxt) {
        m_nameTxt->setString(langText(captionKey));
    }
    if (m_activeTipsNum) {
        m_activeTipsNum->setString("");
        m_activeTipsNum->setVisible(false);
    }
    if (m_activeTipsBg) {
        m_activeTipsBg->setVisible(false);
    }
}

void ActivityCenterIcon::setRedVisible(int count)
{
    if (m_activeTipsBg) {
        m_activeTipsBg->setVisible(count > 0);
    }
    if (m_activeTipsNum) {
        m_activeTipsNum->setVisible(count > 0);
        // The text is set for a count of 0 too, but the label is already hidden then.
        m_activeTipsNum->setString(RV_ITOA(count));
    }
}

void ActivityCenterIcon::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_activeTipsNum", m_activeTipsNum);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_activeTipsBg", m_activeTipsBg);
}
