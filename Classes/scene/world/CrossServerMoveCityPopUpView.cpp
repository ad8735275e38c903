/*
 * Offers the move to another kingdom only while the main building is at or below the newcomer
 * level, and only after a separate alert is confirmed. The move button opens the alert, whose OK
 * button posts "crossServerConfirm", and that notification runs the popup's inherited doClick. The
 * two doWhen overrides pass the move's parameters to the world scene and close the popup. The
 * notification name is the only link between alert and popup, so the poster and the observer must
 * keep the same string.
 */
#include "scene/world/CrossServerMoveCityPopUpView.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityGhost.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/widgets/ControlButton.h"

#include <limits>

namespace {
constexpr float kTipSeconds = 7;
} // namespace

CrossServerMoveCityPopUpView::~CrossServerMoveCityPopUpView() = default;

CrossServerMoveCityPopUpView* CrossServerMoveCityPopUpView::create(int index)
{
    auto* view = new CrossServerMoveCityPopUpView();
    // A view that fails init has not been autoreleased yet, so it is deleted directly. On success
    // the caller gets an autoreleased view and must attach or retain it to keep it.
    if (!view->init(index)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CrossServerMoveCityPopUpView::init(int index)
{
    return MoveCityPopUpView::init(index);
}

void CrossServerMoveCityPopUpView::onEnter()
{
    MoveCityPopUpView::onEnter();
    observeUntilExit("crossServerConfirm", &CrossServerMoveCityPopUpView::doClick);
}

void CrossServerMoveCityPopUpView::onExit()
{
    MoveCityPopUpView::onExit();
}

void CrossServerMoveCityPopUpView::onMoveCityClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The limit is inclusive: a main building exactly at kNewcomerLevel still gets the alert.
    // Above it the click ends in a tip and no notification is posted.
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() <= move_city::kNewcomerLevel) {
        PopupWindowManager::getInstance()->addPopupView(CrossServerAlertPopUpView::create(), false, true, nullptr);
        return;
    }
    RVUsualMeths::flyTip("", "", langText("200192"), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

void CrossServerMoveCityPopUpView::doWhenHasItem(engine::Dictionary* params)
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->doAfterCrossCityMove(params);
    }
    dealRemoveSelf();
}

void CrossServerMoveCityPopUpView::doWhenUseMoney(engine::Dictionary* params)
{
    // The marker must be in the dictionary before the scene reads it, and it is what sets this
    // path apart from doWhenHasItem. It is written into the caller's own object, so params must
    // not be null.
    params->setObject(engine::String::create("1"), "useGold");
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->doAfterCrossCityMove(params);
    }
    dealRemoveSelf();
}

bool CrossServerAlertPopUpView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* layout = loadLayoutFile("OtherServerNotify", this, this);
    if (!layout) {
        return false;
    }
    setContentSize(layout->getContentSize());
    // Each label is filled only if the layout supplied it, so a layout without one still opens.
    if (m_title) {
        m_title->setString(langText("111010"));
    }
    if (m_hintText) {
        m_hintText->setString(langText("200191"));
    }
    if (m_confirmBtnLabel) {
        m_confirmBtnLabel->setString(langText("E100015"));
    }
    if (m_cancelBtnLabel) {
        m_cancelBtnLabel->setString(langText("E100016"));
    }
    return true;
}

void CrossServerAlertPopUpView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_title", m_title);
    bind.member("m_hintText", m_hintText);
    bind.member("m_confirmBtn", m_confirmBtn);
    bind.member("m_cancelBtn", m_cancelBtn);
    bind.member("m_cancelBtnLabel", m_cancelBtnLabel);
    bind.member("m_confirmBtnLabel", m_confirmBtnLabel);
    bind.handler("onClickOKBtn", this, &CrossServerAlertPopUpView::onClickOKBtn);
    bind.handler("onClickCancelBtn", this, &CrossServerAlertPopUpView::onClickCancelBtn);
    bind.handler("keyPressedBtnCancel", this, &CrossServerAlertPopUpView::keyPressedBtnCancel);
}

void CrossServerAlertPopUpView::onClickOKBtn()
{
    // The move popup reacts to this notification; cancelling posts nothing and just closes the
    // alert.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("crossServerConfirm", nullptr);
    dealRemoveSelf();
}

void CrossServerAlertPopUpView::onClickCancelBtn()
{
    dealRemoveSelf();
}

void CrossServerAlertPopUpView::keyPressedBtnCancel()
{
    dealRemoveSelf();
}
