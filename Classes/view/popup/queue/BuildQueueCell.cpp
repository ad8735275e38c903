/*
 * Shows one build queue as a cell that is locked, idle or working, and turns a tap into the action
 * that fits that state. A scheduled pass in onEnterFrame compares the queue's times in WorldData
 * with the world time and switches m_state, restarting animations, effects and texts mostly when
 * the state changes. The touch handlers then rely on what the last pass left in m_state,
 * m_timeLeft and m_freeFinish. Taps lead to a recommended quest, to the building under work, or to
 * a panel for opening the locked queue. The cell writes no queue data itself: it sends requests
 * through the controllers and picks up the result on a later pass.
 */
#include "view/popup/queue/BuildQueueCell.h"
#include "view/popup/vip/VipWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/YesNoPanel.h"

#include "controller/scene/PopupWindowManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "view/popup/research/ScienceListWindow.h"

#include <cstdlib>
#include <fmt/format.h>

namespace {

constexpr int kSheet = 515;
constexpr int kIconSize = 80;
constexpr float kHintBlockSeconds = 1.6F;
constexpr uint8_t kTouchOpacity = 5;
constexpr int kResearchType = 403000;
constexpr int kKeysPerType = 100000;
constexpr int kTypeStep = 100;
// One and one adds the sprite's colour to what lies behind it, so the frame glows instead of
// covering.
const engine::BlendFunc kAdditive{engine::blend::kOne, engine::blend::kOne};

// Returns a copy, so a caller works on one consistent snapshot; an id with no entry yields a
// default stackInfo instead of adding one to the map.
stackInfo queueOf(int queueId)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found == queues.end() ? stackInfo() : found->second;
}

// The null test lets the state code run unchanged when a layout leaves a label unbound.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void show(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

BuildQueueCell::BuildQueueCell() = default;

// Pairs with the sheet request made with true in initBuildQueueCell.
BuildQueueCell::~BuildQueueCell()
{
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, false);
}

// The sheet is requested before the layout and the bar sprite, which are built after it. The state
// is filled in by a direct first pass, so the cell is right before the scheduler first runs.
bool BuildQueueCell::initBuildQueueCell(int queueId)
{
    m_queueId = queueId;
    m_effectNode = engine::Node::create();
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    loadLayoutFile(kLayout, this, this);
    setText(m_handLabel, langText("220183"));
    show(m_infoNode, false);
    show(m_info2Node, false);
    setText(m_hand2Label, langText("220186"));
    setEffect("QueueItemFx2");
    if (m_timeLabel) {
        m_timeLabel->setFntFile("Font/RV_B_Border.fnt");
    }
    m_progress = engine::ProgressTimer::create(RVReloadRes::create_sprite("main_buildbg01_bar.png"));
    if (m_progress) {
        m_progress->setType(engine::ProgressTimer::Type::Bar);
        // Midpoint x 0 with change rate (1, 0) makes the bar grow from the left edge in width
        // only, at full height.
        m_progress->setMidpoint(engine::Vec2(0, 0));
        m_progress->setBarChangeRate(engine::Vec2(1, 0));
        m_progress->setPercentage(0);
        if (m_proNode) {
            m_proNode->addChild(m_progress);
        }
    }
    m_hintShown = false;
    addChild(m_effectNode);
    // This value matches none of the states onEnterFrame sets, so the first pass counts as a
    // change and does the full set-up of whichever state applies.
    m_state = kNotShown;
    runSequence("Lock");
    onEnterFrame(0);
    schedule(&BuildQueueCell::onEnterFrame);
    return true;
}

void BuildQueueCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_proNode", m_proNode);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_hammerNode", m_hammerNode);
    bind.member("m_freeNode", m_freeNode);
    bind.member("m_freeLabel", m_freeLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_blankLabel", m_blankLabel);
    bind.member("m_workerLabel", m_workerLabel);
    bind.member("m_handLabel", m_handLabel);
    bind.member("m_handBG1", m_handBG1);
    bind.member("m_handBG3", m_handBG3);
    bind.member("m_info2Node", m_info2Node);
    bind.member("m_hand2Label", m_hand2Label);
    bind.member("m_hand3Label", m_hand3Label);
    bind.member("m_hand2BG1", m_hand2BG1);
    bind.member("m_hand2BG3", m_hand2BG3);
    bind.member("m_buildQueueBg", m_buildQueueBg);
    bind.member("m_golden", m_golden);
}

void BuildQueueCell::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void BuildQueueCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
    }
    RvAnimNode::onExit();
}

void BuildQueueCell::runSequence(const char* name)
{
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->runAnimationsForSequenceNamed(name);
    }
}

// Clears the node first, so effects replace each other rather than pile up; if the layout fails to
// load, the node stays empty.
void BuildQueueCell::setEffect(const char* layout)
{
    if (!m_hammerNode) {
        return;
    }
    m_hammerNode->removeAllChildren();
    if (engine::Node* effect = loadLayoutFile(layout, nullptr, nullptr)) {
        m_hammerNode->addChild(effect);
    }
}

// Tests run in order of precedence: an ended lease locks the cell even while a job is running,
// then no time left means idle, and what remains is working. Each branch returns early, so later
// code can assume the earlier cases are ruled out.
void BuildQueueCell::onEnterFrame(float /*elapsed*/)
{
    const int now = WorldData::shared()->getWorldTime();
    const stackInfo queue = queueOf(m_queueId);
    // An endTime of 0 means the queue has no lease to run out. The lease is already over in the
    // second when now equals endTime.
    const bool leaseOver = queue.endTime != 0 && now >= queue.endTime;
    if (m_state != kLocked && leaseOver) {
        m_state = kLocked;
        runSequence("Lock");
        setText(m_workerLabel, langText("309"));
        setEffect("QueueItemFx1");
        show(m_hammerNode, true);
        if (m_golden) {
            m_golden->setBlendFunc(kAdditive);
            m_golden->setVisible(true);
        }
        removeIntroTip();
        show(m_freeNode, false);
        return;
    }
    // Already locked: nothing is refreshed, and m_timeLeft keeps its value from before the lock.
    if (leaseOver) {
        return;
    }
    // Past the lock test endTime is either 0 or later than now, so 0 here stands for no lease
    // rather than an expired one.
    const int leaseLeft = queue.endTime > 0 ? queue.endTime - now : 0;
    const int total = queue.updateTime - queue.startTime;
    m_timeLeft = queue.updateTime - now;

    // Runs once per change to idle, whether from the first pass, a finished job or a reopened
    // queue.
    if (m_state != kIdle && m_timeLeft <= 0) {
        removeIntroTip();
        if (m_state == kLocked) {
            setText(m_hand3Label, RV_SECTOA(leaseLeft));
        }
        m_state = kIdle;
        // Cleared here so that the next job can reach its own free finish.
        m_freeFinish = false;
        show(m_infoNode, false);
        for (engine::Node* node : {static_cast<engine::Node*>(m_handBG1), static_cast<engine::Node*>(m_handBG3),
                                   static_cast<engine::Node*>(m_handLabel)}) {
            if (node) {
                node->stopAllActions();
            }
        }
        if (m_progress) {
            m_progress->setPercentage(0);
        }
        setText(m_workerLabel, "");
        setText(m_freeLabel, "");
        show(m_freeNode, false);
        setText(m_blankLabel, langText("220282"));
        setEffect("QueueItemFx2");
        if (m_buildQueueBg) {
            if (engine::SpriteFrame* frame = RVReloadRes::get_sf("main_buildbg02.png")) {
                m_buildQueueBg->setSpriteFrame(frame);
            }
        }
        runSequence("Untitled");
        show(m_golden, false);
        return;
    }
    if (m_timeLeft <= 0) {
        removeIntroTip();
        // While idle the lease text is rewritten only when exactly one of these values is left,
        // not on every pass; a tap on the idle cell also refreshes it.
        if (leaseLeft == 86400 || leaseLeft == 3600 || leaseLeft == 600) {
            setText(m_hand3Label, RV_SECTOA(leaseLeft));
        }
        return;
    }

    if (m_buildQueueBg) {
        if (engine::SpriteFrame* frame = RVReloadRes::get_sf("main_buildbg01.png")) {
            m_buildQueueBg->setSpriteFrame(frame);
        }
    }
    if (m_state != kWorking) {
        m_state = kWorking;
        // Draws the icon on the change to working only, which avoids rebuilding the sprite on each
        // pass.
        setQid(m_queueId);
        runSequence("Uping");
        show(m_golden, false);
    }
    setText(m_blankLabel, "");
    setText(m_timeLabel, RV_SECTOA(m_timeLeft));
    // A job without a length keeps the bar where it was.
    if (total > 0 && m_progress) {
        // The fraction is cut off: with 100 of 300 seconds left, 33.3 becomes 33 and the bar shows
        // 67. With 2 of 300 left the result is 0, so the bar stays where it was rather than
        // jumping to full before the job ends.
        const auto percentLeft = static_cast<int>(m_timeLeft * 100.0 / total);
        if (percentLeft > 0) {
            m_progress->setPercentage(static_cast<float>(100 - percentLeft));
        }
    }
    // Entered once per job, when the time left first fits within the free time; equal values
    // count. m_freeFinish then holds until the cell turns idle, and it also decides whether a tap
    // finishes the job.
    if (!m_freeFinish && WorldData::shared()->getFreeSpeedTime() >= m_timeLeft) {
        m_freeFinish = true;
        if (m_hammerNode) {
            m_hammerNode->removeAllChildren();
        }
        setText(m_freeLabel, langText("220231"));
        show(m_freeNode, true);
        runSequence("Free");
        if (m_golden) {
            m_golden->setBlendFunc(kAdditive);
            m_golden->setVisible(true);
        }
        return;
    }
    if (m_freeFinish) {
        return;
    }
    removeIntroTip();
    show(m_freeNode, false);
}

// Rejects ids below 1 and kNoQueue before touching m_queueId, so a bad id leaves both the cell and
// its icon as they were.
void BuildQueueCell::setQid(int queueId)
{
    if (queueId < 1 || queueId == kNoQueue) {
        return;
    }
    m_queueId = queueId;
    if (!m_iconNode) {
        return;
    }
    m_iconNode->removeAllChildren();
    const int key = std::atoi(queueOf(queueId).key.c_str());
    // Integer division must come first, as it drops the last five digits: key 403000012 gives
    // 4030, then 403000, the same form as kResearchType. The icon is then build_icon_403000.png or
    // build403000.png, depending on the city style.
    const int type = key / kKeysPerType * kTypeStep;
    const std::string file =
        WorldData::shared()->cityStyle != 0 ? fmt::format("build_icon_{}.png", type) : fmt::format("build{}.png", type);
    if (engine::Sprite* icon = RVReloadRes::create_sprite(file)) {
        RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
        m_iconNode->addChild(icon);
    }
}

// Repeated taps show one tip at a time: the flag blocks further ones until resetHintFlag clears it
// after kHintBlockSeconds.
void BuildQueueCell::flyHint()
{
    if (m_hintShown) {
        return;
    }
    RVUsualMeths::flyTip("", "", langText("220185"), 7.0F, 0.0F, false, 2147483647);
    m_hintShown = true;
    scheduleOnce(&BuildQueueCell::resetHintFlag, kHintBlockSeconds);
}

void BuildQueueCell::resetHintFlag(float /*elapsed*/)
{
    m_hintShown = false;
}

// Dropping the pointer as well makes repeated calls harmless, which matters because onEnterFrame
// calls this on many passes.
void BuildQueueCell::removeIntroTip()
{
    if (m_introTip) {
        m_introTip->stopAllActions();
        m_introTip->removeFromParent();
        m_introTip = nullptr;
    }
}

void BuildQueueCell::onAddParticle()
{
    for (int i = 1; i <= 2; ++i) {
        if (SelfParticle* effect =
                ParticleManager::createParticle(fmt::format("free_button_{}", i), engine::Vec2(0, 0), 0, nullptr);
            effect && m_effectNode) {
            m_effectNode->addChild(effect);
        }
    }
}

bool BuildQueueCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch can arrive while the parent is hidden, so visibility is tested here; only the direct
    // parent is looked at.
    if (getParent() && !getParent()->isVisible()) {
        return false;
    }
    if (isNodeContainTouch(m_touchNode, touch)) {
        return true;
    }
    // Outside the touch node, the hand bubble also takes the tap, but only while it is shown and
    // not faded to kTouchOpacity or below.
    return m_infoNode && m_infoNode->isVisible() && m_handBG1 && isNodeContainTouch(m_handBG1, touch) &&
           m_handBG1->getOpacity() > kTouchOpacity;
}

// Acts on the state alone; where the finger was lifted is not examined.
void BuildQueueCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    const stackInfo queue = queueOf(m_queueId);
    if (m_state != kLocked) {
        const int leaseLeft = queue.endTime - WorldData::shared()->getWorldTime();
        if (m_state == kIdle && queue.endTime > 0 && leaseLeft > 0) {
            setText(m_hand3Label, RV_SECTOA(leaseLeft));
        }
        // No job to go to: follow the recommended quest, and fall back to the hint when there is
        // none or its target can't be reached.
        if (m_queueId == kNoQueue || m_timeLeft < 1) {
            QuestNewManager* quests = QuestNewManager::getInstance();
            QuestionInfo* quest = quests->getRecommendQuest(false);
            if (!quest || !quests->goToMissionTarget(quest)) {
                flyHint();
            }
            return;
        }
        const int key = std::atoi(queue.key.c_str());
        // The cast yields null when the current layer is not the city, and then the tap neither
        // moves the view nor finishes the job.
        if (auto* city = dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0))) {
            city->moveToBuildAndOpenHandle(key, 4, 0.25F, true);
            if (m_freeFinish) {
                FunctionBuildingController::getInstance()->dealConsumCD(key, "", 0);
            }
        }
        return;
    }
    // The VIP queue is not offered for gold while its VIP access is closed; the panel leads to the
    // VIP window or to research instead. With access open it is rented like the others.
    if (m_queueId == kVipQueue && !VipControl::getInstance()->isVipBuildQueueOpen()) {
        YesNoPanel* panel =
            YesNoPanel::showPanel(langText("220483"), engine::CallFunc::create(this, &BuildQueueCell::onGetVip), 0,
                                  false, engine::CallFunc::create(this, &BuildQueueCell::onGetTech), nullptr, "", "");
        if (panel) {
            panel->setPanelYesButtonTitle(langText("220484"));
            panel->setPanelNoButtonTitle(langText("220485"));
            panel->showPanelCancelButton();
        }
        return;
    }
    YesNoPanel::showButtonAndGold(langText("220483"), engine::CallFunc::create(this, &BuildQueueCell::onYesOpen),
                                  langText("220323"), FunctionBuildingController::getInstance()->rentUnitPrice, "");
}

// Only sends the request. The cell unlocks in onEnterFrame, once the queue's endTime lies ahead of
// the world time again.
void BuildQueueCell::onYesOpen()
{
    QueueNewManager::getInstance()->rentQueList(m_queueId, FunctionBuildingController::getInstance()->rentTimeUnit,
                                                true);
}

void BuildQueueCell::onGetVip()
{
    PopupWindowManager::getInstance()->addPopupInView(VipWindow::create(), true, false, false);
}

void BuildQueueCell::onGetTech()
{
    const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kResearchType);
    // A key below 1 means there is no building to open the science list for, so a tip is shown
    // instead.
    if (key >= 1) {
        PopupWindowManager::getInstance()->addPopupInView(ScienceListWindow::create(key), true, false, false);
    } else {
        RVUsualMeths::flyTip("", "", langText("200228"), 7.0F, 0.0F, false, 2147483647);
    }
}
