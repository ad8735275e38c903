#include "view/popup/onlineReward/OnlineRewardIcon.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/quest/OnlineRewardController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/onlineReward/OnlineRewardWindow.h"

#include "DceOLReward.pb.h"
#include "MessageTable.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

OnlineRewardIcon::OnlineRewardIcon() = default;
OnlineRewardIcon::~OnlineRewardIcon() = default;

namespace {
constexpr const char* kShowNotice = "SHOW_OL_REWARD_ICON";
constexpr const char* kCollectKey = "260158";
} // namespace

bool OnlineRewardIcon::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile("MainUITimeReward", this, this);
    if (m_nameTxt) {
        m_nameTxt->setString("00:00:00");
    }
    if (m_TimeTipsBg) {
        m_TimeTipsBg->setVisible(false);
    }
    if (m_TimeTipsNum) {
        m_TimeTipsNum->setString("1");
    }
    m_touchStarted = false;
    m_running = false;
    const int index = OnlineRewardController::getInstance()->getCurrentIndex();
    if (index > 0) {
        scheduleUpdate();
        m_running = true;
    } else if (index == 0) {
        setVisible(false);
    }
    return true;
}

void OnlineRewardIcon::bindLayout(LayoutBindings& bind)
{
    bind.member("m_TimeTipsBg", m_TimeTipsBg);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_TimeTipsNum", m_TimeTipsNum);
}

void OnlineRewardIcon::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &OnlineRewardIcon::showOnlineRewardIcon, kShowNotice);
    DceOLReward query;
    query.set_id(kQueryId);
    NetManager::getInstance()->SendMessage(kMessageId<DceOLReward>, query, true);
}

void OnlineRewardIcon::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kShowNotice);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

void OnlineRewardIcon::showOnlineRewardIcon(engine::Ref*)
{
    if (m_running) {
        return;
    }
    setVisible(true);
    startRunning();
}

void OnlineRewardIcon::startRunning()
{
    scheduleUpdate();
    m_running = true;
}

void OnlineRewardIcon::update(float)
{
    OnlineRewardController* rewards = OnlineRewardController::getInstance();
    const int left = saturatingSub(rewards->getTimeForCurrentReward(), WorldData::shared()->getsTimeStamp());
    const int index = rewards->getCurrentIndex();
    if (left > 0) {
        if (m_TimeTipsBg && m_TimeTipsBg->isVisible()) {
            m_TimeTipsBg->setVisible(false);
        }
        if (m_nameTxt) {
            m_nameTxt->setString(RVUsualMeths::timeLeftToCountDown(left, ":"));
        }
    } else if (index > 0) {
        if (m_TimeTipsBg && !m_TimeTipsBg->isVisible()) {
            m_TimeTipsBg->setVisible(true);
        }
        if (m_nameTxt) {
            m_nameTxt->setString(langText(kCollectKey));
        }
    } else if (index == 0) {
        unscheduleUpdate();
        m_running = false;
        setVisible(false);
    }
}

bool OnlineRewardIcon::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    const bool claims = m_touchNode && isNodeContainTouch(m_touchNode, touch) && isVisible() && getParent() &&
                        getParent()->isVisible() && PopupWindowManager::getInstance()->getCurrViewCount() == 0;
    if (claims) {
        m_touchStarted = true;
    }
    return claims;
}

void OnlineRewardIcon::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (!m_touchStarted || !m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
        return;
    }
    m_touchStarted = false;
    PopupWindowManager::getInstance()->addPopupView(OnlineRewardWindow::create(), false, true, nullptr);
}
