/*
 * Shows a modal dialog that invites the player into an alliance, with texts, a number from the
 * world data and a join button. init loads two resource sheets and the layout, fills the bound
 * controls and claims the touches; onExit gives the touches back and posts a notice. The dialog
 * closes through its close button, a touch released outside its body, or the join button, which
 * also clears the other popups and opens a new JoinUnionWindow.
 */
#include "view/popup/setting/JoinallianceWindow.h"

#include "view/popup/alliance/JoinUnionWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/widgets/ControlButton.h"

JoinallianceWindow::~JoinallianceWindow() = default;

bool JoinallianceWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Both sheets are requested ahead of the layout load, and the cleanup function releases the
    // same two, so a sheet added here needs its counterpart there.
    RVReloadRes::do_resource_by_zpv_common_index(kFirstSheet, true);
    RVReloadRes::do_resource_by_zpv_common_index(kSecondSheet, true);
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_zpv_common_index(kFirstSheet, false);
        RVReloadRes::do_resource_by_zpv_common_index(kSecondSheet, false);
    });
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(root ? root->getContentSize() : screen);
    // Centred by the screen size, not by the content size taken from the layout's root.
    if (m_popnode) {
        m_popnode->setPosition(screen.width / 2, screen.height / 2);
    }
    const struct {
        RVLabel* label;
        const char* key;
    } texts[] = {{m_miaoshuTxt, "230503"}, {m_firstjoin, "230812"}, {m_helplabel, "230808"},
                 {m_describe1, "230809"},  {m_describe2, "230810"}, {m_describe3, "230811"}};
    // A label the layout did not bind stays null and is skipped; the others still get their text.
    for (const auto& text : texts) {
        if (text.label) {
            text.label->setString(langText(text.key));
        }
    }
    if (m_goldnum) {
        m_goldnum->setString(RV_ITOA(WorldData::shared()->constantK4));
    }
    if (m_besttBtn) {
        m_besttBtn->addTargetWithActionForControlEvents(this, &JoinallianceWindow::onJoinClickHandler,
                                                        engine::ControlEvent::TouchUpInside);
        m_besttBtn->setTouchPriority(kJoinButtonPriority);
    }
    // The dialog takes every touch at its own priority: its buttons are served before it, or they could not be
    // pressed.
    if (m_closeBtn) {
        m_closeBtn->setTouchPriority(kJoinButtonPriority);
    }
    claimTouches(kTouchPriority, true);
    return true;
}

void JoinallianceWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_firstjoin", m_firstjoin);
    bind.member("m_helplabel", m_helplabel);
    bind.member("m_describe1", m_describe1);
    bind.member("m_describe2", m_describe2);
    bind.member("m_besttBtn", m_besttBtn);
    bind.member("m_describe3", m_describe3);
    bind.member("m_miaoshuTxt", m_miaoshuTxt);
    bind.member("m_goldnum", m_goldnum);
    bind.member("m_mainpic", m_mainpic);
    bind.member("m_headpic", m_headpic);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_popnode", m_popnode);
    bind.member("m_mainnode", m_mainnode);
    // The close button's handler is bound by this name, while the join button gets its own in
    // init.
    bind.handler("onCloseClick", this, &JoinallianceWindow::onCloseClick);
}

// Runs whichever way the dialog was closed, so the notice goes out after joining as well as after
// a plain close.
void JoinallianceWindow::onExit()
{
    releaseTouches();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kClosedNotice, nullptr);
    BasePopWindow::onExit();
}

void JoinallianceWindow::onJoinClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Kept alive until the button has finished sending its event.
    engine::RefPtr<JoinallianceWindow> hold(this);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // The new page has to be added last, or removeAllPopupView would take it away again.
    popups->removePopupView(this, true, true);
    popups->removeAllPopupView();
    popups->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true, false, false);
}

void JoinallianceWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool JoinallianceWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Nothing under the dialog takes a touch while it shows.
    return true;
}

void JoinallianceWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only the point where the finger lifts counts: a touch that starts outside and ends on
    // m_mainnode leaves the dialog open.
    if (!isNodeContainTouch(m_mainnode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
