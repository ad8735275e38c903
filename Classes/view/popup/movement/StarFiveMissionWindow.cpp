#include "view/popup/movement/StarFiveMissionWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/scene/Director.h"

StarFiveMissionWindow::StarFiveMissionWindow() = default;
StarFiveMissionWindow::~StarFiveMissionWindow() = default;

bool StarFiveMissionWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The event windows' pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 517);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleLabel) {
        m_titleLabel->setString(langText("2000212"));
    }
    if (m_infoLabel) {
        m_infoLabel->setString(langText("2000213"));
    }
    RVUsualMeths::setButtonLabelStr(m_goBtn, langText("150002"));
    claimTouches(kTouchPriority, false);
    return true;
}

void StarFiveMissionWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_infoLabel", m_infoLabel);
    bind.member("m_goBtn", m_goBtn);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onGoClick", this, &StarFiveMissionWindow::onGoClick);
}

void StarFiveMissionWindow::onGoClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    MainManagerController::getInstance()->updateGameVersion(nullptr);
}

bool StarFiveMissionWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void StarFiveMissionWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_touchNode && isNodeContainTouch(m_touchNode, touch)) {
        return;
    }
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
