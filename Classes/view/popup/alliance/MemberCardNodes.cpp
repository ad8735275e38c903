#include "view/popup/alliance/MemberCardNodes.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVDevice.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

void MemberCardNodes::bindCard(LayoutBindings& bind)
{
    bind.member("m_headIcon", m_headIcon);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_powerValue", m_powerValue);
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_titleFlag", m_titleFlag);
    bind.member("m_flagBg", m_flagBg);
    bind.member("m_clickNode1", m_clickNode1);
    bind.member("m_clickNode2", m_clickNode2);
    bind.member("m_onlineLabel", m_onlineLabel);
    bind.member("m_offlineLabel", m_offlineLabel);
    bind.member("m_officerHeadBg", m_officerHeadBg);
    bind.member("m_normalHeadBg", m_normalHeadBg);
    bind.member("m_leftNode", m_leftNode);
    bind.member("m_rightNode", m_rightNode);
}

void MemberCardNodes::fitPowerFont()
{
    if (RVDevice::getDeviceLanguage() == "en" && m_powerTxt) {
        m_powerTxt->setFntFile("Font/RV_PVE_Fnt.fnt");
    }
}

void MemberCardNodes::joinTouches(engine::TouchDelegate* card, int priority)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(card, priority, false);
        m_touchRegistered = true;
    }
}

void MemberCardNodes::leaveTouches(engine::TouchDelegate* card)
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(card);
        }
        m_touchRegistered = false;
    }
}
