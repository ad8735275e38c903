// The HUD's quest tip with its reveal, frame flash and count badge, the daily target, the badges of mail, alliance,
// commander skills and VIP, the column of event boxes and the repay icon, and two one-shot messages.
#include "view/hud/UIMainScence.h"
#include "view/hud/UIMainScenceExtrasParts.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/VipControl.h"
#include "controller/event/ActivityController.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/QuestionInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/BoxBase.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/hud/RollingText.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/mission/MissionNewWindow.h"
#include "view/popup/movement/MovementBox.h"
#include "view/popup/movement/MovementFinalWishBox.h"
#include "view/popup/repay/RepayIcon.h"

#include "Ext/RVLangText.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>
#include <fmt/printf.h>

namespace {

constexpr int kQuestCompleted = 2;
const engine::Vec2 kQuestEffectPlace{-81, -36};
constexpr int kQuestNameWidth = 490;
const engine::Color3B kQuestNameColour{254, 220, 165};
constexpr const char* kCompletedKey = "270022";
constexpr int kQuestSparkles = 6;
const engine::Vec2 kQuestSparklePlace{150, 0};

// Five rounds of 0.7 seconds in and 0.7 out make the frame flash for 7 seconds.
constexpr int kFlashes = 5;
constexpr float kFlashFade = 0.7F;

/// The count badge bounces between these heights, three times a round, then rests.
constexpr float kBadgeX = -424;
constexpr float kBadgeHigh = 84;
constexpr float kBadgeLow = 64;
constexpr float kBadgeRest = 74;
// A bounce has four moves of 0.2 seconds, so three bounces take 2.4 seconds and a round with its 5
// second pause 7.4.
constexpr float kBadgeStep = 0.2F;
constexpr int kBadgeBounces = 3;
constexpr float kBadgePause = 5;

constexpr int kVipShineFrom = 1800;
constexpr float kVipShineEvery = 60;
constexpr float kVipShineFade = 1;

// The first three tags name children of m_activityVBox and must differ from one another. kRepayTag
// is looked up under m_repayNode, a separate parent.
constexpr int kLastWishesTag = 1000;
constexpr int kGoldExchangeTag = 1001;
constexpr int kActivityCentreTag = 1002;
constexpr int kRepayTag = 999;
constexpr const char* kCommonPlatform = "common";

constexpr float kFeedbackDelay = 0.1F;
constexpr float kFeedbackTipTime = 7.0F;
constexpr int kFeedbackTipType = 2147483647;

/// A one-off effect of the quest tip, gone when its timeline ends.
void addQuestEffect(engine::Node* holder, const char* layout)
{
    if (!holder) {
        return;
    }
    RvAnimNode* effect = RvAnimNode::create();
    // A layout that fails to load adds nothing, and the tip goes on without its effect.
    if (!loadLayoutFile(layout, effect, effect)) {
        return;
    }
    effect->autoDeleteAfterComplete();
    effect->setPosition(kQuestEffectPlace);
    holder->addChild(effect);
}

} // namespace

// --- the quest tip --------------------------------------------------------------------------------------------------

void UIMainScence::refreshQuestState(engine::Ref*)
{
    // Rebuilds the whole tip from the quest manager: the recommended quest with its name strip and
    // mark, then the count badge, then the reveal if the quest has changed. It may be called at
    // any time, since it clears what the previous call put in place.
    QuestNewManager* quests = QuestNewManager::getInstance();
    const int completed = quests->getCompleteMissionCount();
    QuestionInfo* quest = quests->getRecommendQuest(true);

    // Must be worked out before m_curQuest is overwritten below. The first quest after the HUD is
    // set up does not count as new, because there is no earlier one to differ from, so it appears
    // without effect or reveal.
    const bool isNew = m_curQuest && m_curQuest.getObject() != quest;
    if (isNew) {
        addQuestEffect(m_newQuestEffNode, "MissionEffectGet");
    }
    m_curQuest = quest;
    if (m_questNameNode) {
        m_questNameNode->removeAllChildren();
    }
    if (m_questGoldNode) {
        m_questGoldNode->removeAllChildren();
    }

    if (quest) {
        std::string suffix;
        if (quest->state == kQuestCompleted) {
            // A new quest has already started its own effect at the same place, so a quest that
            // arrives completed does not play a second one over it.
            if (!isNew) {
                addQuestEffect(m_newQuestEffNode, "MissionEffectComplete");
            }
            if (m_missionComplete) {
                m_missionComplete->setVisible(true);
                hud::setShown(m_missionAccept, false);
            }
            // The suffix follows the name in brackets, as in "name (text)"; for a quest not yet
            // completed it stays empty.
            suffix = fmt::sprintf("(%s)", langText(kCompletedKey));
        } else if (m_missionComplete) {
            m_missionComplete->setVisible(false);
            hud::setShown(m_missionAccept, true);
        }
        engine::Array* lines = engine::Array::create();
        lines->addObject(engine::String::create(fmt::sprintf("%s %s", quest->name, suffix)));
        if (RollingText* strip = RollingText::create(lines, kQuestNameWidth, kQuestNameColour);
            strip && m_questNameNode) {
            m_questNameNode->addChild(strip);
        }
        checkShowDailyTarget();
        // A frame already shown is left alone, so a plain refresh does not start its flashing
        // over.
        if (!hud::isShown(m_questContextBG1)) {
            showQuestRect();
        }
    } else {
        hud::setShown(m_UIQuestNode, false);
    }

    // The badge animation restarts itself without end. Unless it is stopped here, the start below
    // would set a second loop running against the first, and a badge with a count of zero would go
    // on moving while hidden.
    if (m_questTipNode) {
        m_questTipNode->stopAllActions();
    }
    if (completed > 0) {
        startQusetTiAnimation();
        hud::setShown(m_questTipBG, true);
        hud::setLabel(m_questTipNum, std::to_string(completed));
    } else {
        hud::setShown(m_questTipBG, false);
        hud::setLabel(m_questTipNum, "");
    }

    if (isNew && m_questAnimNode) {
        m_questAnimNode->removeAllChildren();
        ParticleManager::initParticle(false);
        // The six sparkles share one batch that belongs to m_questAnimNode, so the
        // removeAllChildren above clears them at the next new quest.
        if (engine::ParticleBatchNode* batch = hud::newParticleBatch()) {
            for (int i = 1; i <= kQuestSparkles; ++i) {
                engine::ParticleSystem* sparkle =
                    ParticleManager::createParticle(fmt::format("Capacity_{}", i), {0, 0}, 0, nullptr);
                if (sparkle) {
                    sparkle->setPosition(kQuestSparklePlace);
                    sparkle->setAnchorPoint({0, 0});
                    batch->addChild(sparkle);
                }
            }
            m_questAnimNode->addChild(batch);
        }
        // Runs last, when the name strip for the new quest is already in place but hidden by the
        // fold.
        startQuestBgHideAnimation();
    }
}

void UIMainScence::dealRemoveQuest(engine::Ref*)
{
    refreshQuestState(nullptr);
}

// First step of the reveal: the name is hidden and the strip folded to zero height, then
// startQuestBgAnimation opens it and showQuestInfo brings the name back. The zero durations make
// the steps follow one another directly; the callbacks keep their order.
void UIMainScence::startQuestBgHideAnimation()
{
    hud::setShown(m_questNameNode, false);
    if (m_questContextBG) {
        m_questContextBG->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0, 1, 0), engine::CallFunc::create([this] { startQuestBgAnimation(); })));
    }
}

void UIMainScence::startQuestBgAnimation()
{
    if (m_questContextBG) {
        // Sets both scales to 1, which undoes the zero height of startQuestBgHideAnimation as well
        // as the zero width of startQuestIconAnimation.
        m_questContextBG->runAction(engine::Sequence::create(engine::ScaleTo::create(0, 1, 1),
                                                             engine::CallFunc::create([this] { showQuestInfo(); })));
    }
}

void UIMainScence::showQuestInfo()
{
    hud::setShown(m_questNameNode, true);
    // Has to come after the strip is open, since showQuestRect refuses while the horizontal scale
    // is not 1.
    showQuestRect();
}

void UIMainScence::startQuestIconAnimation()
{
    // The panels' own slides may still have a frame to go; they end here, where those slides end.
    for (const auto& [node, place] :
         {std::pair{m_upNode.getObject(), m_upNodePos}, std::pair{m_mainControlNode.getObject(), m_mainControlNodePos},
          std::pair{m_UIQuestNode.getObject(), m_questNodePos}}) {
        if (node) {
            node->stopAllActions();
            node->setPosition(place);
        }
    }
    hud::setShown(m_questContextBG1, false);
    if (m_questContextBG) {
        // A width of zero also holds back the frame: showQuestRect returns early until
        // startQuestBgAnimation has set the scale to 1 again.
        m_questContextBG->setScaleX(0);
    }
    hud::setShown(m_questNameNode, false);
    if (m_questIcon) {
        // Joins the reveal at its second step, because the strip has been folded and the name
        // hidden just above.
        m_questIcon->runAction(engine::Sequence::create(engine::RotateTo::create(0, 0),
                                                        engine::CallFunc::create([this] { startQuestBgAnimation(); })));
    }
}

void UIMainScence::showQuestRect()
{
    // The frame flashes only for a current quest, outside the state reported by isInEmpiral, and
    // over a strip opened to its full width.
    if (!m_curQuest || InstructController::share()->isInEmpiral() || !m_questContextBG ||
        m_questContextBG->getScaleX() != 1 || !m_questContextBG1) {
        return;
    }
    // Ends a flash in progress together with its pending hideQuestRect, so the new one gets its
    // full five rounds. After the last fade the frame is transparent but still flagged visible;
    // hideQuestRect does not change that flag.
    m_questContextBG1->stopAllActions();
    m_questContextBG1->setVisible(true);
    m_questContextBG1->runAction(
        engine::Sequence::create(engine::Repeat::create(engine::Sequence::create(engine::FadeIn::create(kFlashFade),
                                                                                 engine::FadeOut::create(kFlashFade)),
                                                        kFlashes),
                                 engine::CallFunc::create([this] { hideQuestRect(); })));
}

void UIMainScence::hideQuestRect()
{
    m_questRectTicks = 0;
    // The list is emptied along with the children of m_questRecNode, because addParToBatchNode
    // looks for a matching batch in it and must not find one that has left the node.
    m_particleBatches.clear();
    if (m_questRecNode) {
        m_questRecNode->removeAllChildren();
    }
}

// Plays one round of bounces and a pause, then startQusetTiAnimationFinish calls it again, so the
// loop lasts until someone stops the node's actions.
void UIMainScence::startQusetTiAnimation()
{
    if (!m_questTipNode) {
        return;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < kBadgeBounces; ++i) {
        steps.push_back(engine::EaseExponentialIn::create(engine::MoveTo::create(kBadgeStep, {kBadgeX, kBadgeHigh})));
        // A move by nothing holds the badge at the top for 0.2 seconds before it drops.
        steps.push_back(engine::EaseExponentialIn::create(engine::MoveBy::create(kBadgeStep, {0, 0})));
        steps.push_back(engine::EaseExponentialIn::create(engine::MoveTo::create(kBadgeStep, {kBadgeX, kBadgeLow})));
        steps.push_back(engine::MoveTo::create(kBadgeStep, {kBadgeX, kBadgeRest}));
    }
    steps.push_back(engine::DelayTime::create(kBadgePause));
    steps.push_back(engine::CallFunc::create([this] { startQusetTiAnimationFinish(); }));
    m_questTipNode->runAction(engine::Sequence::create(steps));
}

void UIMainScence::startQusetTiAnimationFinish()
{
    if (m_questTipNode) {
        // Each round begins from the same rest position.
        m_questTipNode->setPosition(kBadgeX, kBadgeRest);
    }
    startQusetTiAnimation();
}

void UIMainScence::checkShowDailyTarget()
{
    m_questRectTicks = 0;
}

void UIMainScence::dealShowDailyTarget()
{
    SoundNewManager::sharedSound()->playEffects("ui_open");
    PopupWindowManager::getInstance()->addPopupInView(MissionNewWindow::create(), true, false, false);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("UI_achievement"));
}

// --- badges ---------------------------------------------------------------------------------------------------------

void UIMainScence::refreshMailCount(engine::Ref*)
{
    hud::setShown(m_mailBGFlag2, false);
    const MailsCountSub& counts = WorldData::shared()->mailCounts;
    // Widening the first count makes the whole sum 64-bit, so three large counts cannot overflow
    // an int.
    const int64_t unread = int64_t{counts.unreadPersonalPage} + counts.unreadReportPage + counts.unreadSystemPage;
    const bool shown = unread >= 1;
    hud::setShown(m_mailBGFlag2, shown);
    hud::setShown(m_mailBtnTimes, shown);
    // The number is written only when there is something unread; otherwise the old text stays
    // behind the hidden label.
    if (shown) {
        hud::setLabel(m_mailBtnTimes, std::to_string(unread));
    }
}

void UIMainScence::refreshHelpInfo(engine::Ref*)
{
    if (!m_helpNode) {
        return;
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    const int64_t help = int64_t{player.alliance.helpCount} + player.alliance.militaryNum;
    // The help entry itself stays hidden; only its count shows, where the layout puts it.
    m_helpNode->setVisible(false);
    // Both conditions are needed: a count left over from a former alliance is not shown to a
    // player who is in none.
    const bool shown = player.isInUnion() && help > 0;
    if (shown) {
        hud::setLabel(m_helpNum, std::to_string(help));
        hud::setLabel(m_helpNumTxt, std::to_string(help));
    }
    hud::setShown(m_helpNumNode, shown);
}

void UIMainScence::updateAlianceNotification(engine::Ref* object)
{
    // Takes its counts from the notification's dictionary, while refreshHelpInfo reads the player
    // data. Both write the same two labels and the same node, so whichever ran last decides what
    // is shown.
    engine::Dictionary* counts = RVUsualMeths::dynamciCaseDict(object);
    const auto count = [counts](const char* key) {
        // A missing dictionary, a missing key or a value that is not a string counts as 0, so help
        // 2 and war 1 without a member entry give a total of 3.
        const auto* value = counts ? dynamic_cast<const engine::String*>(counts->objectForKey(key)) : nullptr;
        return value ? value->intValue() : 0;
    };
    const int64_t total = int64_t{count("help")} + count("war") + count("member");
    hud::setShown(m_helpNode, false);
    if (!WorldData::shared()->playerInfo.isInUnion() || total <= 0) {
        hud::setShown(m_helpNumNode, false);
        return;
    }
    hud::setLabel(m_helpNum, std::to_string(total));
    hud::setLabel(m_helpNumTxt, std::to_string(total));
    hud::setShown(m_helpNumNode, true);
}

void UIMainScence::reflushActivityRed(engine::Ref*)
{
    const ActivityController* activities = ActivityController::getInstance();
    // Before the activity list is loaded the icon keeps its present state instead of losing its
    // red mark.
    if (!activities->loaded || !m_activityVBox) {
        return;
    }
    bool red = false;
    for (const auto& item : activities->operations.itemlist()) {
        // One item whose red() is exactly 1 is enough to mark the icon for the whole list.
        red = red || item.red() == 1;
    }
    for (engine::Node* child : m_activityVBox->getChildren()) {
        // Both the tag and the type must fit, and the search ends at the first such icon.
        if (auto* icon = dynamic_cast<ActivityCenterIcon*>(child); icon && icon->getTag() == kActivityCentreTag) {
            icon->setRedVisible(red ? 1 : 0);
            break;
        }
    }
}

void UIMainScence::generalSkillChangeEvent(engine::Ref*)
{
    const auto& commanders = WorldData::shared()->generals;
    // Only the first commander in the map is asked; with none the count is 0 and the light goes
    // off.
    const int free =
        commanders.empty() ? 0 : CommanderControl::getInstance()->getAllFreeSkillPoint(commanders.begin()->second);
    if (!m_rotatelight) {
        return;
    }
    if (free < 1) {
        m_rotatelight->setVisible(false);
        return;
    }
    // Source and destination both at one make the blend additive: the light brightens what lies
    // beneath it instead of covering it.
    m_rotatelight->setBlendFunc({engine::blend::kOne, engine::blend::kOne});
    m_rotatelight->setVisible(true);
}

void UIMainScence::updateVipInfo(engine::Ref*)
{
    // The notification and the timer each need their own signature; both end in the overload
    // below.
    updateVipInfo(0.0F);
}

void UIMainScence::updateVipInfo(float)
{
    VipControl* vip = VipControl::getInstance();
    hud::setLabel(m_vipText, std::to_string(vip->getVipLevel()));
    const int left = vip->vipRestTime();
    // The shine is armed when the rest time is from 1 to 1800: 1801 is too early and 0 is over.
    // The flag keeps repeated updates from scheduling the timer again.
    if (!m_vipShineOn && left > 0 && left <= kVipShineFrom) {
        m_vipShineOn = true;
        schedule(&UIMainScence::vipLimitTimeShine, kVipShineEvery);
    }
}

// One tick gives one flash of the background, a second in and a second out. The timer takes itself
// off once the rest time has run out.
void UIMainScence::vipLimitTimeShine(float)
{
    VipControl* vip = VipControl::getInstance();
    if (vip->vipRestTime() < 1) {
        if (m_vipTimeBG) {
            m_vipTimeBG->stopAllActions();
            m_vipTimeBG->setVisible(false);
        }
        vip->init();
        unschedule(&UIMainScence::vipLimitTimeShine);
        return;
    }
    if (m_vipTimeBG) {
        m_vipTimeBG->setVisible(true);
        // Clears a fade still running and starts from zero opacity, so the flash begins dark each
        // time.
        m_vipTimeBG->stopAllActions();
        m_vipTimeBG->setOpacity(0);
        m_vipTimeBG->runAction(
            engine::Sequence::create(engine::FadeIn::create(kVipShineFade), engine::FadeOut::create(kVipShineFade)));
    }
}

// --- event boxes ----------------------------------------------------------------------------------------------------

void UIMainScence::resetGoldMovementBox(engine::Ref*)
{
    if (!m_activityVBox) {
        return;
    }
    // The box is rebuilt rather than updated. Removing it before the checks also means that each
    // early return below leaves the column without it.
    m_activityVBox->removeChildByTag(kGoldExchangeTag);
    if (WorldData::shared()->platformName == kCommonPlatform) {
        return;
    }
    // Flips between 0 and 1 with each reset that gets this far, so successive boxes are created
    // with alternating values.
    m_popupGuideResult = m_popupGuideResult == 0 ? 1 : 0;
    MovementController* events = MovementController::getInstance();
    events->showMovementMonthCard();
    // Without a pay id to offer there is no box, though the value above has already flipped.
    if (events->getPayIdToPopWindow().empty()) {
        m_activityVBox->removeChildByTag(kGoldExchangeTag);
        return;
    }
    // The tag lookup ensures there is at most one exchange box in the column.
    if (!m_activityVBox->getChildByTag(kGoldExchangeTag)) {
        if (MovementBox* box = MovementBox::create(m_popupGuideResult)) {
            box->setTag(kGoldExchangeTag);
            m_activityVBox->addChild(box);
        }
    }
}

void UIMainScence::resetKingFinalWillsBox(engine::Ref*)
{
    // Rebuilds the event column in a set sequence: the exchange box, the last wishes box if that
    // event is open, then activityCenterBox. Boxes are removed and added again, so keep the calls
    // in this order when adding another.
    resetGoldMovementBox(nullptr);
    if (!m_activityVBox) {
        return;
    }
    m_activityVBox->removeChildByTag(kLastWishesTag);
    if (MovementController::getInstance()->isLastWishesOpen() && !m_activityVBox->getChildByTag(kLastWishesTag)) {
        if (MovementFinalWishBox* box = MovementFinalWishBox::create()) {
            box->setTag(kLastWishesTag);
            m_activityVBox->addChild(box);
        }
    }
    activityCenterBox();
}

void UIMainScence::dealGoldExchangeBack(engine::Ref*)
{
    resetKingFinalWillsBox(nullptr);
}

void UIMainScence::resetRepayMovement(engine::Ref*)
{
    if (!m_repayNode) {
        return;
    }
    ReBuyController* repay = ReBuyController::getInstance();
    // Without a running repay event the icon is deleted, not just hidden, so the next start
    // creates a new one.
    if (!repay->checkStart()) {
        m_repayNode->removeAllChildren();
        m_repayNode->setVisible(false);
        return;
    }
    // An icon already there is used again, so repeated calls do not stack icons. Its particles are
    // still renewed below with the current level.
    auto* icon = dynamic_cast<RepayIcon*>(m_repayNode->getChildByTag(kRepayTag));
    if (!icon) {
        icon = RepayIcon::create();
        if (!icon) {
            return;
        }
        m_repayNode->addChild(icon, 0, kRepayTag);
    }
    icon->showPartical(repay->getChangeLV());
    m_repayNode->setVisible(true);
}

void UIMainScence::setMovementStatus()
{
    hud::setShown(m_limitActNode, false);
}

// --- one-shot messages ----------------------------------------------------------------------------------------------

void UIMainScence::showRechargeSuccessBack(engine::Ref*)
{
    setReturnPopViewEnable(false);
    // The panel is handed a callback that leads to dealOpenMailBack.
    YesNoPanel::gotoMailPanel(langText("E100010"), langText("161216"), langText("150002"),
                              engine::CallFunc::create([this] { dealOpenMailBack(); }));
}

void UIMainScence::postFeedBackSuccess(engine::Ref*)
{
    // The tip comes 0.1 seconds later from the scheduler, outside the handling of the
    // notification, and runs once.
    scheduleOnce(&UIMainScence::dealSlowShowTip, kFeedbackDelay);
}

void UIMainScence::dealSlowShowTip(float)
{
    RVUsualMeths::flyTip("", "", langText("160013"), kFeedbackTipTime, 0.0F, false, kFeedbackTipType);
}

void UIMainScence::dealAddQueue(engine::Ref*)
{
    createCropViewUI();
}
