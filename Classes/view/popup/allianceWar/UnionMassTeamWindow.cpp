/*
 * Shows four gathering times and turns the player's choice into a rally order. `init` loads the
 * layout, writes the times from the login's rally settings and starts on the first one. A released
 * touch either moves the marker to another box or, outside the background, closes the window.
 * Confirming closes the window first and then opens the march deployment with the target tile and
 * the chosen time; cancelling only closes. The choice lives in `m_selectIndex`, counted from 0
 * here and from 1 in the call that leaves the window.
 */
#include "view/popup/allianceWar/UnionMassTeamWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"

#include "RequestOperations.h"

#include "engine/scene/Director.h"

#include <string>

namespace {

constexpr int kTouchPriority = 1;
/// The four gathering times follow the rally size in the login's rally settings.
constexpr size_t kFirstTime = 0;
constexpr int kSecondsPerMinute = 60;

} // namespace

UnionMassTeamWindow::UnionMassTeamWindow() = default;
UnionMassTeamWindow::~UnionMassTeamWindow() = default;

// Fails only when the base window does. Each bound node is tested before use, so a layout lacking
// one of these labels still gives a working window.
bool UnionMassTeamWindow::init(int32_t targetIndex)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_targetIndex = targetIndex;
    loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_root) {
        m_root->setPositionY(screen.height / 2);
    }
    if (m_infoTxt) {
        m_infoTxt->setString(langText("230113"));
    }
    // The gathering times are seconds, the wording takes minutes (hours and minutes in words): handing it the
    // seconds themselves would read five minutes as five hours. Part of a minute is dropped.
    const auto& rally = WorldData::shared()->rallyConfig;
    // Whole division drops the rest of a minute: 300 seconds are handed on as 5, and 90 seconds as
    // 1. `at` throws if the settings hold fewer times than there are labels.
    for (size_t i = 0; i < m_texts.size(); ++i) {
        if (m_texts.at(i)) {
            m_texts.at(i)->setString(
                RVUsualMeths::getTimeDescByTimeNumber(rally.at(kFirstTime + i) / kSecondsPerMinute));
        }
    }
    if (m_descTxt) {
        m_descTxt->setString(langText("230115"));
    }
    if (m_btnCancelTitle) {
        m_btnCancelTitle->setString(langText("E100016"));
    }
    if (m_btnConfirmTitle) {
        m_btnConfirmTitle->setString(langText("E100015"));
    }
    m_selectIndex = 0;
    return true;
}

void UnionMassTeamWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_infoTxt", m_infoTxt);
    bind.member("m_txt1", m_texts[0]);
    bind.member("m_txt2", m_texts[1]);
    bind.member("m_txt3", m_texts[2]);
    bind.member("m_txt4", m_texts[3]);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_btnCancel", m_btnCancel);
    bind.member("m_btnConfirm", m_btnConfirm);
    bind.member("m_btnCancelTitle", m_btnCancelTitle);
    bind.member("m_btnConfirmTitle", m_btnConfirmTitle);
    bind.member("m_box1", m_boxes[0]);
    bind.member("m_box2", m_boxes[1]);
    bind.member("m_box3", m_boxes[2]);
    bind.member("m_box4", m_boxes[3]);
    bind.member("m_selectSpr", m_selectSpr);
    bind.member("m_root", m_root);
    bind.handler("onClickConfirm", this, &UnionMassTeamWindow::onConfirmClick);
    bind.handler("onClickCancel", this, &UnionMassTeamWindow::onCancelClick);
    bind.handler("onCloseWindow", this, &UnionMassTeamWindow::onWindowClose);
}

void UnionMassTeamWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("230350"), "");
    claimTouches(kTouchPriority, false);
}

void UnionMassTeamWindow::onExit()
{
    BasePopWindow::onExit();
    // Posted from the exit and not from `close`, so listeners hear of it however the window leaves
    // the screen.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kClosedNotice);
}

// Claims the touch wherever it starts; without true here `onTouchEnded` would not be called for
// it.
bool UnionMassTeamWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void UnionMassTeamWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_viewBg, touch)) {
        close();
        return;
    }
    // The first box under the touch wins. A touch on the background but between the boxes leaves
    // the choice as it was.
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        engine::Node* box = m_boxes.at(i);
        if (box && isNodeContainTouch(box, touch)) {
            if (m_selectSpr) {
                // The marker copies the box's position, which is relative to its parent, so the
                // two need the same parent in the layout.
                m_selectSpr->setPosition(box->getPosition());
            }
            m_selectIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

void UnionMassTeamWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void UnionMassTeamWindow::onConfirmClick()
{
    // Both values are copied before `close`, since removing the popup may release this window and
    // its members with it. The choice goes out counted from 1: the third box has index 2 and is
    // sent as 3.
    const int32_t target = m_targetIndex;
    const int32_t choice = m_selectIndex;
    close();
    WorldNewManager::getInstance()->openParadeDeploy(static_cast<uint32_t>(target), 1, 0, MarchType::Rally, choice + 1,
                                                     "", 0);
}

void UnionMassTeamWindow::onCancelClick()
{
    close();
}

void UnionMassTeamWindow::onWindowClose()
{
    close();
}
