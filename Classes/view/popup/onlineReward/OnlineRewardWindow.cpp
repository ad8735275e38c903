#include "view/popup/onlineReward/OnlineRewardWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/quest/OnlineRewardController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceOLReward.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace {

constexpr const char* kZeroTime = "00:00:00";

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

OnlineRewardWindow::OnlineRewardWindow() = default;
OnlineRewardWindow::~OnlineRewardWindow() = default;

bool OnlineRewardWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    OnlineRewardController* controller = OnlineRewardController::getInstance();
    m_stageIndex = controller->getCurrentIndex();
    m_ready = controller->getTimeForCurrentReward() <= WorldData::shared()->getsTimeStamp();
    m_chosenItem = 0;
    if (m_trainBtn) {
        m_trainBtn->setEnabled(false);
    }
    setText(m_titleTxt, langText("260157"));
    if (m_ready) {
        setText(m_contentTxt, langText("260155"));
        RVUsualMeths::setButtonLabelStr(m_trainBtn, langText("260156"));
    } else {
        setText(m_contentTxt, RegionalController::shared()->getLangForKey1("260160", kZeroTime));
        RVUsualMeths::setButtonLabelStr(m_trainBtn, kZeroTime);
        scheduleUpdate();
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_light1.getObject()), static_cast<engine::Node*>(m_light2.getObject()),
          static_cast<engine::Node*>(m_dui1.getObject()), static_cast<engine::Node*>(m_dui2.getObject())}) {
        if (node) {
            node->setVisible(false);
        }
    }
    if (const engine::Dictionary* row = controller->getCurrentRewardInfo()) {
        std::string id1 = dict_read::text(row, "item1id");
        std::string id2 = dict_read::text(row, "item2id");
        const std::string num1 = dict_read::text(row, "item1num");
        const std::string num2 = dict_read::text(row, "item2num");
        // A limited-time copy of an item is drawn from the negated id.
        if (dict_read::integer(row, "item1limit") != 0) {
            id1 = "-" + id1;
        }
        if (dict_read::integer(row, "item2limit") != 0) {
            id2 = "-" + id2;
        }
        const engine::Size size{kIconSize, kIconSize};
        if (m_item1) {
            RVUsualMeths::addItemIconToNode(std::atoi(id1.c_str()), m_item1, size, m_numiconTxt1, m_nameTxt1, nullptr);
        }
        if (m_item2) {
            RVUsualMeths::addItemIconToNode(std::atoi(id2.c_str()), m_item2, size, m_numiconTxt2, m_nameTxt2, nullptr);
        }
        setText(m_numTxt1, "x" + num1);
        setText(m_numTxt2, "x" + num2);
        for (RVLabel* label :
             {m_nameTxt1.getObject(), m_nameTxt2.getObject(), m_numTxt1.getObject(), m_numTxt2.getObject()}) {
            if (label) {
                label->setPositionX(0);
            }
        }
        setText(m_numiconTxt1, num1);
        setText(m_numiconTxt2, num2);
    }
    claimTouches(kTouchPriority, true);
    return true;
}

void OnlineRewardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_centerShadowBg", m_centerShadowBg);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_trainBtn", m_trainBtn);
    bind.member("m_light1", m_light1);
    bind.member("m_light2", m_light2);
    bind.member("m_clickArea1", m_clickArea1);
    bind.member("m_clickArea2", m_clickArea2);
    bind.member("m_dui1", m_dui1);
    bind.member("m_dui2", m_dui2);
    bind.member("m_contentTxt", m_contentTxt);
    bind.member("m_item1", m_item1);
    bind.member("m_item2", m_item2);
    bind.member("m_nameTxt1", m_nameTxt1);
    bind.member("m_nameTxt2", m_nameTxt2);
    bind.member("m_numTxt1", m_numTxt1);
    bind.member("m_numTxt2", m_numTxt2);
    bind.member("m_numiconTxt1", m_numiconTxt1);
    bind.member("m_numiconTxt2", m_numiconTxt2);
    bind.handler("onClickCloseBtn", this, &OnlineRewardWindow::onCloseClick);
    bind.handler("onTrainBtnClick", this, &OnlineRewardWindow::onCollectClick);
}

void OnlineRewardWindow::update(float /*elapsed*/)
{
    OnlineRewardController* controller = OnlineRewardController::getInstance();
    const int32_t left = controller->getTimeForCurrentReward() - WorldData::shared()->getsTimeStamp();
    if (left > 0) {
        m_ready = false;
        if (m_trainBtn && m_trainBtn->isEnabled()) {
            m_trainBtn->setEnabled(false);
        }
        const std::string countDown = RVUsualMeths::timeLeftToCountDown(left, ":");
        RVUsualMeths::setButtonLabelStr(m_trainBtn, countDown);
        setText(m_contentTxt, RegionalController::shared()->getLangForKey1("260160", countDown));
        return;
    }
    if (controller->getCurrentIndex() <= 0) {
        return;
    }
    m_ready = true;
    setText(m_contentTxt, langText("260155"));
    RVUsualMeths::setButtonLabelStr(m_trainBtn, langText(m_chosenItem != 0 ? "260158" : "260156"));
    unscheduleUpdate();
}

void OnlineRewardWindow::onCloseClick()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void OnlineRewardWindow::onCollectClick()
{
    m_stageIndex = OnlineRewardController::getInstance()->getCurrentIndex();
    DceOLReward request;
    request.set_id(m_stageIndex);
    request.set_itemidx(m_chosenItem);
    // The hint and the sound wait for the server's answer: a refused claim shows its reason instead.
    OnlineRewardController::getInstance()->setClaimPending(true);
    NetManager::getInstance()->SendMessage(kMessageId<DceOLReward>, request, true);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void OnlineRewardWindow::showChoice()
{
    const bool first = m_chosenItem == 1;
    const bool second = m_chosenItem == 2;
    if (m_light1) {
        m_light1->setVisible(first);
    }
    if (m_dui1) {
        m_dui1->setVisible(first);
    }
    if (m_light2) {
        m_light2->setVisible(second);
    }
    if (m_dui2) {
        m_dui2->setVisible(second);
    }
}

bool OnlineRewardWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    engine::RefPtr<OnlineRewardWindow> hold(this);
    if (!m_centerShadowBg || !isNodeContainTouch(m_centerShadowBg, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
    if (m_ready) {
        if (m_clickArea1 && isNodeContainTouch(m_clickArea1, touch)) {
            m_chosenItem = 1;
        } else if (m_clickArea2 && isNodeContainTouch(m_clickArea2, touch)) {
            m_chosenItem = 2;
        }
        showChoice();
    }
    if (m_chosenItem != 0 && m_trainBtn) {
        m_trainBtn->setEnabled(true);
        RVUsualMeths::setButtonLabelStr(m_trainBtn, langText("260158"));
    }
    return !(m_trainBtn && isNodeContainTouch(m_trainBtn, touch));
}
