/*
 * Builds the popup that shows one monster-attack report. init loads the layout, moves its content
 * blocks into one scrolling node and then either fills the window at once, when the mail's content
 * was already read, or asks for that content. Notifications subscribed in onEnter bring control
 * back to refreshWindow, which may run many times and therefore restarts its layout cursor and
 * rebuilds the portrait on each run. A touch on the chest requests the reward and plays a short
 * burst, while one on the coordinates area changes the scene. Deleting and keeping are passed on
 * to report_actions.
 */
#include "view/popup/mail/MonsterAttackPopUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/fight/FightManager.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/mail/ReportPage.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace {

constexpr int kKeepSheet = 520;

constexpr int kWorldScene = 11;
// Size limit handed to setSpriteMaxSize for the portrait, whatever the size of the picture file.
constexpr int kPortraitSize = 90;
constexpr int kListTouchPriority = 3;

} // namespace

MonsterAttackPopUpWindow::MonsterAttackPopUpWindow() = default;
MonsterAttackPopUpWindow::~MonsterAttackPopUpWindow() = default;

// Returns false only when the base window fails; a layout that does not load is tolerated, and the
// window then takes the director's window size. The mail is stored early because refreshWindow and
// getWindowData, one of which runs near the end, both read it from m_mail.
bool MonsterAttackPopUpWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 205);
    // The keep toggle's pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    m_cursor = 0;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    // A general title for the start; onEnter replaces it with the mail's own showName.
    setWindowTitleName(langText("160010"), "");
    report_page::showDate(m_timeText, mail);
    m_contentNode = engine::Node::create();
    // The list container goes through the fitting step before the scroll view is built on it, so
    // the order of these two calls matters.
    report_page::fitToScreen(m_buildBG, {m_bg, m_listContainer}, m_downNode);
    m_scrollView = report_page::addScrollView(m_listContainer, m_contentNode, {0, 1}, kListTouchPriority);
    // These blocks come out of the layout under other parents. Moving them below m_contentNode
    // makes them scroll as one and makes the positions set in refreshWindow relative to that node.
    // A block the layout does not supply is skipped.
    for (engine::Node* block : {m_upNode.getObject(), m_firstNode.getObject(), m_playerNode.getObject()}) {
        if (block) {
            // Leaving the old parent gives up that parent's reference, so this extra one keeps the
            // block alive until addChild has taken it.
            const engine::RefPtr<engine::Node> keep(block);
            block->removeFromParentAndCleanup(false);
            m_contentNode->addChild(block);
        }
    }
    if (m_firstKillHint) {
        m_firstKillHint->setString(langText("103759"));
        m_firstKillHint->setVisible(false);
    }
    if (m_upNode) {
        m_upNode->setPositionX(0);
    }
    // With the content already read there is nothing to wait for. Otherwise the texts, portrait
    // and block positions are left until a notification leads to refreshWindow.
    if (mail && mail->contentRead) {
        refreshWindow();
    } else {
        getWindowData();
    }
    if (m_battleBtn) {
        // Any gmFlag other than 1 hides the battle button.
        m_battleBtn->setVisible(WorldData::shared()->playerInfo.gmFlag == 1);
    }
    claimTouches(1, false);
    return true;
}

// Ties names in the layout to members and click handlers. The strings have to match the layout's
// own names, so renaming a member here means keeping its string. The rest of the class tests most
// of these pointers before use, because a layout may lack a node.
void MonsterAttackPopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_timeText", m_timeText);
    bind.member("m_title1", m_title1);
    bind.member("m_firstKillHint", m_firstKillHint);
    bind.member("m_totalText", m_totalText);
    bind.member("m_loseText", m_loseText);
    bind.member("m_woundedText", m_woundedText);
    bind.member("m_surplusText", m_surplusText);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_upNode", m_upNode);
    bind.member("m_firstNode", m_firstNode);
    bind.member("m_playerNode", m_playerNode);
    bind.member("m_downNode", m_downNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bg", m_bg);
    bind.member("m_picNode1", m_picNode1);
    bind.member("m_chest1", m_chest1);
    bind.member("m_particleNode", m_particleNode);
    bind.member("m_selfCoord", m_selfCoord);
    bind.member("m_battleBtn", m_battleBtn);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_upTitle", m_upTitle);
    bind.member("m_mailTitle", m_mailTitle);
    bind.member("m_attackText", m_attackText);
    bind.member("m_title2", m_title2);
    bind.member("m_expText", m_expText);
    bind.member("m_expNumText", m_expNumText);
    bind.member("m_totalNumText", m_totalNumText);
    bind.member("m_loseNumText", m_loseNumText);
    bind.member("m_woundedNumText", m_woundedNumText);
    bind.member("m_surplusNumText", m_surplusNumText);
    bind.member("m_selfName", m_selfName);
    bind.member("m_posText", m_posText);
    bind.member("m_powerDown", m_powerDown);
    bind.member("m_secondNode", m_secondNode);
    bind.member("m_firstRewardContainer", m_firstRewardContainer);
    bind.member("m_secondRewardContainer", m_secondRewardContainer);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_firstDec", m_firstDec);
    bind.member("m_secondDec", m_secondDec);
    bind.member("m_firstBG", m_firstBG);
    bind.member("m_secondBG", m_secondBG);
    bind.handler("onDeleteClick", this, &MonsterAttackPopUpWindow::onDeleteClickHandler);
    bind.handler("onAddSaveClick", this, &MonsterAttackPopUpWindow::onAddSaveClickHandler);
}

// Subscribes on every entry, as the observers last only until the window exits. Two of the
// notifications refresh directly; the third goes through contentArrived, which first checks that
// this window's mail has its content.
void MonsterAttackPopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("mailContentRead", &MonsterAttackPopUpWindow::refreshWindow);
    observeUntilExit("mailGetRewardRefresh", &MonsterAttackPopUpWindow::refreshWindow);
    observeUntilExit("MAILNEW_DATA_BACK", &MonsterAttackPopUpWindow::contentArrived);
    if (m_mail) {
        setWindowTitleName(m_mail->showName, "");
    }
}

void MonsterAttackPopUpWindow::getWindowData()
{
    report_page::readContent(m_mail);
}

// The notification does not say here which mail it concerns, so the window looks at its own mail
// and ignores the call while that one is still unread.
void MonsterAttackPopUpWindow::contentArrived()
{
    if (m_mail && m_mail->contentRead) {
        refreshWindow();
    }
}

// True while a reward can still be requested: the mail names a reward, its status is 0 and this
// window has not asked yet. Both the chest's visibility and its touch handling rest on this one
// test.
bool MonsterAttackPopUpWindow::rewardOpen() const
{
    return m_mail && !m_mail->rewardId.empty() && m_mail->rewardStatus == 0 && !m_rewardAsked;
}

// Places the blocks from the top down with m_cursor, which falls as content is added. The heading
// goes to -300, the gap of 8 takes the cursor to -308, and the following blocks use the value it
// holds by then. Resetting the cursor first keeps a repeated call from pushing everything further
// down.
void MonsterAttackPopUpWindow::refreshWindow()
{
    m_cursor = -kUpDepth;
    if (m_upNode) {
        m_upNode->setPositionY(static_cast<float>(m_cursor));
    }
    m_cursor -= kFirstGap;
    if (m_firstNode) {
        m_firstNode->setPosition({0, static_cast<float>(m_cursor)});
    }
    report_actions::showSaveButtons(m_mail, m_addSaveBtn, m_unSaveBtn);
    if (m_title1) {
        m_title1->setString(langText("103702"));
    }
    addNorReward();
    addKillReward();
    if (m_playerNode) {
        m_playerNode->setPosition({0, static_cast<float>(m_cursor)});
    }
    // The cursor is negative, so subtracting it adds its depth to kUpDepth: at -308 the last
    // argument is 300 + 308 = 608. This has to follow every step that moves the cursor.
    report_page::placeContent(m_scrollView, m_listContainer, m_contentNode, static_cast<float>(kUpDepth - m_cursor));
    if (m_totalText) {
        m_totalText->setString(RegionalController::shared()->getLangForKey1("200074", ""));
    }
    if (m_loseText) {
        m_loseText->setString(langText("160911"));
    }
    if (m_woundedText) {
        m_woundedText->setString(langText("160912"));
    }
    if (m_surplusText) {
        m_surplusText->setString(langText("160913"));
    }
    if (m_picNode1) {
        // Without this, each further refresh would stack another portrait on the last.
        m_picNode1->removeAllChildren();
        // A player who never chose a portrait has no name for it; ".png" alone would name no picture, so the default
        // portrait stands in, as in the other reports.
        engine::Sprite* portrait = RVReloadRes::create_sprite(reportPortraitFile(WorldData::shared()->playerInfo.pic));
        RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
        m_picNode1->addChild(portrait);
    }
    // The chest offers only a reward that is there to collect.
    if (m_chest1) {
        m_chest1->setVisible(rewardOpen());
    }
    if (getAnimManager()) {
        getAnimManager()->runAnimationsForSequenceNamed("Loop");
    }
}

void MonsterAttackPopUpWindow::removeParticle()
{
    // Empties the whole node, so a burst still playing there from elsewhere would go too.
    if (m_particleNode) {
        m_particleNode->removeAllChildren();
    }
}

// Opens the fight replay through FightManager; a report without a reportUid does nothing.
void MonsterAttackPopUpWindow::onReportClickHandler()
{
    if (m_mail && !m_mail->reportUid.empty()) {
        FightManager::shared()->mailFightReport(m_mail->reportUid);
    }
}

// Claims a touch that starts on the chest or the coordinates area. Whether the chest is visible
// and its reward still open is decided later, in onTouchEnded.
bool MonsterAttackPopUpWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    return isNodeContainTouch(m_chest1, touch) || isNodeContainTouch(m_selfCoord, touch);
}

// The chest is tested first and returns in both of its outcomes, so where the two areas overlap a
// visible chest wins and the scene stays. A hidden chest is passed over, and the coordinates area
// gets its turn.
void MonsterAttackPopUpWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    if (m_chest1 && m_chest1->isVisible() && isNodeContainTouch(m_chest1, touch)) {
        // The reward may have closed since the chest was last shown; the tap then ends here
        // without a request.
        if (!rewardOpen()) {
            return;
        }
        // The reply marks the reward taken and refreshes the window.
        m_rewardAsked = true;
        // Sent after m_rewardAsked is set, so a refresh triggered by the reply finds rewardOpen
        // false and does not bring the chest back. The uid is held as text and converted to a
        // number for the call.
        PostController::getInstance()->getPostReward(std::atoi(m_mail->uid.c_str()));
        if (engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr)) {
            // Loads the effects Capacity_1 to Capacity_5 into one batch; a part that cannot be
            // created is left out and the others still play.
            for (int part = 1; part <= kBurstParts; ++part) {
                if (engine::ParticleSystem* sparks =
                        ParticleManager::createParticle("Capacity_" + std::to_string(part), {0, 0}, 0, nullptr)) {
                    batch->addChild(sparks, 0);
                }
            }
            if (m_particleNode) {
                m_particleNode->addChild(batch);
            }
        }
        // The delayed callback runs 0.4 seconds later and touches members, so it holds its own
        // reference to the window.
        const engine::RefPtr<MonsterAttackPopUpWindow> self(this);
        runAction(engine::Sequence::create(engine::DelayTime::create(kBurstSeconds),
                                           engine::CallFunc::create([self] { self->removeParticle(); })));
        // Hidden at once rather than on the reply, which also stops a second tap from reaching the
        // request.
        m_chest1->setVisible(false);
        return;
    }
    if (isNodeContainTouch(m_selfCoord, touch)) {
        SceneNewManager::getInstance()->gotoSceneById(kWorldScene, false, true, -1);
    }
}

void MonsterAttackPopUpWindow::onDeleteClickHandler()
{
    // The confirmation may come well after this method returns, so the callback carries a
    // reference that keeps the window alive until then.
    const engine::RefPtr<MonsterAttackPopUpWindow> self(this);
    report_actions::deleteClick(m_mail, this, [self] { self->onOkDeleteMailHandler(); });
}

void MonsterAttackPopUpWindow::onOkDeleteMailHandler()
{
    report_actions::confirmedDelete(m_mail);
}

// Hands over both buttons along with the mail, the same pair that refreshWindow passes to
// showSaveButtons.
void MonsterAttackPopUpWindow::onAddSaveClickHandler()
{
    report_actions::saveToggle(m_mail, m_addSaveBtn, m_unSaveBtn);
}
