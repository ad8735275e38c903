/*
 * Fills and styles the nodes of a member card for the classes that build on it. bindCard has to
 * run through the layout loader first, because the other methods work on the bound nodes and skip
 * those that are null. Touch registration is kept in a flag of its own, so joinTouches and
 * leaveTouches belong together as a pair.
 */
#include "view/popup/alliance/MemberCardNodes.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVDevice.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "model/UnionInfoMember.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"

namespace {

// The picker's portrait scale, and the text colours for online and offline players. An offline
// player gets the same grey on both power labels.
constexpr float kPickedPortraitScale = 0.8F;
const engine::Color3B kOnlinePower(255, 235, 191);
const engine::Color3B kOnlineWhite(255, 255, 255);
const engine::Color3B kOnlineGold(239, 211, 0);
const engine::Color3B kOffline(172, 172, 172);

} // namespace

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

// Has an effect only after m_powerTxt is bound; in other device languages the label keeps the font
// of its layout.
void MemberCardNodes::fitPowerFont()
{
    if (RVDevice::getDeviceLanguage() == "en" && m_powerTxt) {
        m_powerTxt->setFntFile("Font/RV_PVE_Fnt.fnt");
    }
}

// The delegate is a parameter because this class is not a touch delegate itself; leaveTouches must
// be given the same card.
void MemberCardNodes::joinTouches(engine::TouchDelegate* card, int priority)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(card, priority, false);
        m_touchRegistered = true;
    }
}

// Does nothing without an earlier joinTouches, so a second call is harmless. The flag is cleared
// even if there is no dispatcher any more.
void MemberCardNodes::leaveTouches(engine::TouchDelegate* card)
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(card);
        }
        m_touchRegistered = false;
    }
}

void MemberCardNodes::showPickedPlayer(const UnionInfoMember& player)
{
    if (m_headIcon) {
        // Clearing first lets the same card show another player without stacking portraits.
        m_headIcon->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(player.getPic())) {
            portrait->setScale(kPickedPortraitScale);
            m_headIcon->addChild(portrait);
        }
    }
    if (m_nameTxt) {
        m_nameTxt->setString(player.getName());
    }
    // Both power labels get the same text; they differ only in their colours.
    const std::string power = RV_CMD_ITOA_L(player.getPower());
    if (m_powerTxt) {
        m_powerTxt->setString(power);
    }
    if (m_powerValue) {
        m_powerValue->setString(power);
    }
    const bool english = RVDevice::getDeviceLanguage() == "en";
    if (m_powerValue) {
        m_powerValue->setColor(player.getOnline() ? kOnlinePower : kOffline);
    }
    if (m_powerTxt) {
        // Example: an online player's m_powerTxt is white on an English device and gold on a
        // German one, while m_powerValue has kOnlinePower on both.
        m_powerTxt->setColor(player.getOnline() ? (english ? kOnlineWhite : kOnlineGold) : kOffline);
    }
    if (m_titleFlag) {
        m_titleFlag->setVisible(false);
    }
    if (m_flagBg) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource("Alliance_Flag_01.png")) {
            m_flagBg->setSpriteFrame(frame);
        }
    }
}

void MemberCardNodes::hideSides()
{
    if (m_leftNode) {
        m_leftNode->setVisible(false);
    }
    if (m_rightNode) {
        m_rightNode->setVisible(false);
    }
}
