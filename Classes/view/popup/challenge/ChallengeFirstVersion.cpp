/*
 * Implements three linked pages of the stage challenge: the attack page with the current stage and
 * its troops, the result of a fight, and the reward dialog that a win can open. The attack and
 * result pages read challenge::state() instead of receiving data, while the dialog is handed its
 * reward records. The attack page is one shared instance that leads to the march deployment; the
 * result page leads back to it, or asks the controller for a new state after a chapter's last
 * stage is won. Each page fills its record list before its table is made or reloaded, because the
 * table callbacks index that list.
 */
#include "view/popup/challenge/ChallengeFirstVersion.h"

#include "view/popup/challenge/ChallengeBattleReportWindow.h"
#include "view/popup/challenge/ChallengeLoseWindow.h"
#include "view/popup/challenge/ChallengeShared.h"
#include "view/popup/challenge/ChallengeUnitCell.h"
#include "view/popup/challenge/ChallengeWithdrawingWindow.h"

#include "controller/guide/InstructController.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/RewardInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Integer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Length over which the stage markers are spread. The progress bar is scaled by a share of its own
// width, so markers and bar agree only while the full bar is 500 wide.
constexpr float kBarWidth = 500;
constexpr const char* kMarker = "shilian_jindu02.png";
constexpr const char* kQuitNotice = "uiMainTopRightClicked";
// All 32 bits set, which is 4294967295; handed to openParadeDeploy in place of a target.
constexpr uint32_t kNoTarget = ~0U;
constexpr int kGuideCheck = 2;
constexpr int kResultTablePriority = 2;
constexpr int kAttackTablePriority = 1;
constexpr float kNoGoldShift = 130;
constexpr float kMaxLift = 98;
constexpr float kExtShare = 0.3F;
constexpr int kSoldierSlots = 5;
const engine::Color3B kWinColour{207, 144, 75};
const engine::Color3B kLoseColour{220, 42, 42};

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void moveY(engine::Node* node, float by)
{
    if (node) {
        node->setPositionY(node->getPositionY() + by);
    }
}

// Rows are keyed by the decimal text of the id. A missing table and a missing row both give null,
// so callers must test the result.
const engine::Dictionary* tableRow(const char* table, int32_t id)
{
    const engine::Dictionary* rows = RegionalController::shared()->DBXMLManager()->getGroupDictByKey(table);
    return rows ? rows->objectAs<engine::Dictionary>(std::to_string(id)) : nullptr;
}

// taskDesc is the key of a text and taskTarget the value put into it; a null stage gives an empty
// text.
std::string taskText(const engine::Dictionary* stage)
{
    return stage ? RegionalController::shared()->getLangForKey1(dict_read::text(stage, "taskDesc"),
                                                                dict_read::text(stage, "taskTarget"))
                 : std::string();
}

} // namespace

// Marks the borders between stages, not the two ends of the bar: five stages give a step of 100
// and markers at 100, 200, 300 and 400, while a single stage gives none. It only adds sprites, so
// a caller that refreshes the same line must clear it first.
void challenge::placeStageMarkers(engine::Node* line, int32_t stages)
{
    if (!line || stages <= 0) {
        return;
    }
    const float step = kBarWidth / static_cast<float>(stages);
    for (int32_t i = 1; i < stages; ++i) {
        engine::Sprite* marker = RVReloadRes::create_sprite(kMarker);
        marker->setPositionX(step * static_cast<float>(i));
        line->addChild(marker);
    }
}

// Share of the stages that lie before smallStage: stage 103 in a line of five starting at 101
// gives 2 / 5 = 0.4, and the first stage gives 0. The result is not clamped to the range from 0 to
// 1.
float challenge::progressShare(int32_t smallStage, int32_t startStage, int32_t stages)
{
    if (smallStage < 1 || stages <= 0) {
        return 0;
    }
    // Subtracting as double keeps the difference of two 32 bit numbers from overflowing.
    return static_cast<float>(static_cast<double>(smallStage) - startStage) / static_cast<float>(stages);
}

// --- the result ----------------------------------------------------------------------------------------------------

ChallengeResultWindow::ChallengeResultWindow()
{
    RVReloadRes::do_resource_by_zpv_common_name("challenge", true);
    RVReloadRes::do_resource_by_zpv_common_index(205, true);
}

ChallengeResultWindow::~ChallengeResultWindow()
{
    m_troops.clear();
    RVReloadRes::do_resource_by_zpv_common_index(205, false);
    RVReloadRes::do_resource_by_zpv_common_name("challenge", false);
}

void ChallengeResultWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_currentName", m_currentName);
    bind.member("m_currentStageName", m_currentStageName);
    bind.member("m_proNode", m_proNode);
    bind.member("m_expBar", m_expBar);
    bind.member("m_stageline", m_stageline);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_leftTxt", m_leftTxt);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_resultTxt", m_resultTxt);
    bind.member("m_msgTxt", m_msgTxt);
    bind.member("m_chooseBtn", m_chooseBtn);
    bind.member("m_showReportBtn", m_showReportBtn);
    bind.member("m_scrollArea", m_scrollArea);
    bind.handler("onChoose", this, &ChallengeResultWindow::onChoose);
    bind.handler("onShowReport", this, &ChallengeResultWindow::onShowReport);
}

bool ChallengeResultWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText("220479"), "");
    // The content moves up and the bottom part down by the extra window height. The scroll area
    // grows by the same amount as it moves down, so its top edge stays put: y = 200 and height 300
    // with an extra 50 become y = 150 and height 350, still ending at 500.
    const float ext = getWindowExtHeight();
    moveY(m_mainNode, ext);
    moveY(m_bottomNode, -ext);
    if (m_scrollArea) {
        const engine::Size area = m_scrollArea->getContentSize();
        m_scrollArea->setContentSize(engine::Size(area.width, area.height + ext));
        moveY(m_scrollArea, -ext);
    }

    const DseExperiment data = challenge::state();
    // The "this" fields win when they are set, meaning at least 1; otherwise the current stage is
    // used. With thissmall at 0 and smallstage at 7, stageId is 7.
    const int32_t chapter = data.thisbig() >= 1 ? data.thisbig() : data.bigstage();
    const int32_t stageId = data.thissmall() >= 1 ? data.thissmall() : data.smallstage();
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(chapter);
    const engine::Dictionary* stage = tableRow("stage", stageId);
    setText(m_currentName, challenge::keyText(line, "name"));
    const int32_t stages = challenge::stageCount(line);
    m_chapterMedal = line ? dict_read::text(line, "medal") : std::string();
    const int32_t first = line ? dict_read::integer(line, "startStage") : 0;
    if (m_expBar) {
        // Uses smallstage rather than stageId: with five stages starting at 101 and smallstage at
        // 106, the share is 5 / 5 and the bar is full.
        m_expBar->setScaleX(challenge::progressShare(data.smallstage(), first, stages));
    }
    challenge::placeStageMarkers(m_stageline, stages);

    m_endTime = data.lasttime();
    if (m_endTime > WorldData::shared()->getWorldTime()) {
        setText(m_leftTxt, "");
        setShown(m_timeNode, true);
        schedule(&ChallengeResultWindow::onTimer, challenge::kTickSeconds);
        // Called directly so the remaining time appears at once and not only after the first tick.
        onTimer(0);
    } else {
        setShown(m_timeNode, false);
    }
    setText(m_currentStageName, langText("300036"));
    RVUsualMeths::setButtonLabelStr(m_showReportBtn, langText("300037"));
    // Only the value 1 counts as a win; any other result takes the branch for a loss.
    m_victory = data.result() == 1;
    // Kept for onChoose, which handles a win on the last stage of a chapter differently. Without a
    // stage line it is false.
    m_lastStage = line && stageId == dict_read::integer(line, "endStage");

    if (m_victory) {
        if (m_resultTxt) {
            m_resultTxt->setColor(kWinColour);
        }
        setText(m_resultTxt, langText("300039"));
        RVUsualMeths::setButtonLabelStr(m_chooseBtn, langText("300038"));
        setText(m_msgTxt, challenge::keyText(stage, "winTips"));
        std::vector<RewardInfo*> rewards;
        RewardInfo::getRewards(rewards, data.reward());
        const std::string task = taskText(ChallengeControl::getStageDict(stageId));
        // The dialog takes the records over once it is made; otherwise they are freed here.
        ChallengeRewardWindow* dialog = InstructController::share()->isInEmpiral()
                                            ? nullptr
                                            : ChallengeRewardWindow::create(rewards, data.excnt(), task);
        // Null stands for two cases: isInEmpiral was true, or the dialog could not be made. The
        // dialog's init can fail only before it takes the records, so deleting them here never
        // frees a record twice.
        if (dialog) {
            PopupWindowManager::getInstance()->addPopupView(dialog, false, true, nullptr);
        } else {
            for (RewardInfo* entry : rewards) {
                delete entry;
            }
        }
        if (m_lastStage) {
            const engine::Dictionary* lines =
                RegionalController::shared()->DBXMLManager()->getGroupDictByKey("stageline");
            // Caps the chapter at the number of rows, since bigstage may lie beyond the last one:
            // with 8 rows and a bigstage of 9, the name of chapter 8 is used.
            const auto rowCount = static_cast<int32_t>(lines ? lines->count() : 0);
            m_chapterName =
                challenge::keyText(ChallengeControl::getStagelineDict(std::min(data.bigstage(), rowCount)), "name");
            openStageCompleteWindow();
        }
    } else {
        if (m_resultTxt) {
            m_resultTxt->setColor(kLoseColour);
        }
        setText(m_resultTxt, langText("300040"));
        RVUsualMeths::setButtonLabelStr(m_chooseBtn, langText("300041"));
        setText(m_msgTxt, challenge::keyText(stage, "loseTips"));
    }

    // The records must be complete before makeList below, as the table reads its row count from
    // m_troops.
    m_troops.clear();
    const RegionalController* regional = RegionalController::shared();
    for (const ExArmyData& army : data.battlefield()) {
        const std::string id = RV_ITOA_S(army.armyid());
        auto unit = std::make_unique<UnitData>();
        unit->name = RVUsualMeths::getNameByPropId(id);
        unit->icon = fmt::format("arm{}_small.png", id);
        unit->killText = regional->getLangForKey1("300042", RV_ITOA_S(army.killcnt()));
        unit->woundedText = regional->getLangForKey1("300043", RV_ITOA_S(army.woundedcnt()));
        unit->left = army.leftcnt();
        m_troops.push_back(std::move(unit));
    }
    m_table = challenge::makeList(this, &m_tableDelegate, m_scrollArea, kResultTablePriority);
    return true;
}

void ChallengeResultWindow::onExit()
{
    // The timer calls back into this window, so it is stopped before the window leaves the scene.
    stopAllActions();
    unschedule(&ChallengeResultWindow::onTimer);
    BasePopWindow::onExit();
}

void ChallengeResultWindow::openStageCompleteWindow()
{
    PopupWindowManager::getInstance()->addPopupView(ChallengeStageCompleteWindow::create(m_chapterName, m_chapterMedal),
                                                    false, true, nullptr);
}

unsigned ChallengeResultWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_troops.size());
}

engine::TableViewCell* ChallengeResultWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_troops.size()) {
        return nullptr;
    }
    auto* cell = dynamic_cast<ChallengeUnitCell*>(table->dequeueCell());
    if (!cell) {
        // The attack page creates this same cell type with true; here the cell shows the kills,
        // the troops left and the wounded.
        cell = ChallengeUnitCell::create(false);
    }
    const UnitData& unit = *m_troops[idx];
    cell->setData(unit.name, unit.icon, unit.killText, unit.left, unit.woundedText);
    return cell;
}

void ChallengeResultWindow::onShowReport()
{
    PopupWindowManager::getInstance()->addPopupView(ChallengeBattleReportWindow::create(challenge::state()), false,
                                                    true, nullptr);
}

void ChallengeResultWindow::onChoose()
{
    // Three ways lead on from the result: a won last stage requests the state again from the
    // controller, an attack page already on screen is only refreshed, and otherwise that page is
    // opened. The result window closes in each case.
    if (m_victory && m_lastStage) {
        ChallengeControl::getInstance()->sendMsgForInit();
    } else if (ChallengeAttackWindow::isShowed()) {
        ChallengeAttackWindow::getInstance()->update();
    } else {
        PopupWindowManager::getInstance()->addPopupInView(ChallengeAttackWindow::getInstance(), true, false, false);
    }
    dealRemoveSelf();
}

void ChallengeResultWindow::onTimer(float /*elapsed*/)
{
    // Widened to 64 bits before subtracting, so an end time in the past gives a negative number.
    const int64_t remaining = static_cast<int64_t>(m_endTime) - WorldData::shared()->getWorldTime();
    if (remaining > 0) {
        setText(m_leftTxt, RV_SECTOA(static_cast<int>(remaining)));
        return;
    }
    // At zero or below, the timer removes itself and the clock disappears; unlike the attack page,
    // nothing is requested from the controller.
    unschedule(&ChallengeResultWindow::onTimer);
    setShown(m_timeNode, false);
}

engine::Node* ChallengeResultWindow::getGuideNode(const std::string& name)
{
    if (name != "back") {
        return nullptr;
    }
    // The button belongs to the main HUD and not to this window, so the result is null while there
    // is no HUD.
    UIMainScence* hud = UIMainScence::getInstance();
    return hud ? hud->m_popupReturnBtn.getObject() : nullptr;
}

// --- the reward dialog ---------------------------------------------------------------------------------------------

ChallengeRewardWindow::ChallengeRewardWindow()
{
    RVReloadRes::do_resource_by_zpv_common_index(205, true);
    RVReloadRes::do_resource_by_zpv_common_index(207, true);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", true);
}

ChallengeRewardWindow::~ChallengeRewardWindow()
{
    m_rewards.clear();
    RVReloadRes::do_resource_by_zpv_common_index(205, false);
    RVReloadRes::do_resource_by_zpv_common_index(207, false);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", false);
}

void ChallengeRewardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("p_bgShineLight", p_bgShineLight);
    bind.member("p_bg", p_bg);
    bind.member("p_box", p_box);
    // These nodes are used only with kExtraLayout, which init loads when extra is at least 1; this
    // test must stay in step with the choice made there.
    if (m_extra >= 1) {
        bind.member("m_extraTxt", m_extraTxt);
        bind.member("m_extraNumTxt", m_extraNumTxt);
        bind.member("m_extraDesTxt", m_extraDesTxt);
        bind.member("p_ext", p_ext);
    }
    bind.handler("onClose", this, &ChallengeRewardWindow::onClose);
}

bool ChallengeRewardWindow::init(std::vector<RewardInfo*> rewards, int extra, const std::string& task)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // From here on the dialog owns the records. The only failing return lies above, so a caller
    // that gets no dialog still owns them and has to free them.
    for (RewardInfo* entry : rewards) {
        m_rewards.emplace_back(entry);
    }
    // Must be set before the layout is loaded, because bindLayout reads it to decide which members
    // to bind.
    m_extra = extra;
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (extra < 1) {
        loadLayoutFile(kLayout, this, this);
    } else {
        loadLayoutFile(kExtraLayout, this, this);
        setText(m_extraTxt, langText("300029"));
        setText(m_extraNumTxt, RV_ITOA_S(extra));
        setText(m_extraDesTxt, task);
    }
    if (m_mainNode) {
        m_mainNode->setPositionY(screen.height / 2);
    }
    setText(m_titleTxt, langText("200263"));
    setColorShowLayerTouchPriority(0);
    if (m_closeButton) {
        m_closeButton->setTouchPriority(0);
    }
    RVUsualMeths::setButtonLabelStr(m_closeButton, langText("E100015"));
    m_table = challenge::makeList(this, &m_tableDelegate, m_scrollArea, -1);
    // Captures this without holding a reference, so the callback must not run after the dialog is
    // gone. All the particles share it.
    const auto play = [this](engine::Ref* particle) { playParticle(particle); };
    challenge::attachParticle(this, p_bgShineLight, "BgShineLight_Common", play);
    challenge::attachParticle(this, p_bg, "challenge_BgLizi", play);
    challenge::attachParticle(this, p_box, "challenge_BoxLizi", play);
    // p_ext is bound only for the layout with the extra part, hence the same condition as above.
    if (extra >= 1) {
        challenge::attachParticle(this, p_ext, "challenge_EwaiLizi", play);
    }
    return true;
}

void ChallengeRewardWindow::playParticle(engine::Ref* particle)
{
    // Objects that are not particle systems, null included, are ignored. The system is restarted
    // before it becomes visible, so it plays from its beginning.
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(particle)) {
        system->resetSystem();
        system->setVisible(true);
    }
}

unsigned ChallengeRewardWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rewards.size());
}

engine::TableViewCell* ChallengeRewardWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rewards.size()) {
        return nullptr;
    }
    auto* cell = dynamic_cast<ChallengeWithdrawingCell*>(table->dequeueCell());
    if (!cell) {
        cell = ChallengeWithdrawingCell::create();
    }
    const RewardInfo& entry = *m_rewards[idx];
    // All three setters run for new and reused cells alike; leaving one out would keep the label
    // or frame of the former row.
    cell->setData(entry.name, entry.icon, challenge::shownCount(entry.count));
    cell->setItemLabel(entry.id);
    cell->setItemQuality(entry.frame);
    return cell;
}

void ChallengeRewardWindow::onClose()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// --- the attack page -----------------------------------------------------------------------------------------------

namespace {
// A plain pointer to the one attack page, reset by the page's destructor; it holds no reference.
ChallengeAttackWindow* s_attack = nullptr;
} // namespace

ChallengeAttackWindow::ChallengeAttackWindow()
{
    RVReloadRes::do_resource_by_zpv_common_name("challenge", true);
    RVReloadRes::do_resource_by_zpv_common_index(205, true);
}

ChallengeAttackWindow::~ChallengeAttackWindow()
{
    m_troops.clear();
    RVReloadRes::do_resource_by_zpv_common_name("challenge", false);
    RVReloadRes::do_resource_by_zpv_common_index(205, false);
    if (s_attack == this) {
        s_attack = nullptr;
    }
}

ChallengeAttackWindow* ChallengeAttackWindow::getInstance()
{
    if (!s_attack) {
        s_attack = create();
    }
    return s_attack;
}

bool ChallengeAttackWindow::isShowed()
{
    // Reads the pointer directly, since getInstance would create the page just to answer the
    // question. A page that exists but has no parent does not count as showed.
    return s_attack && s_attack->getParent();
}

void ChallengeAttackWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_currentName", m_currentName);
    bind.member("m_currentStageName", m_currentStageName);
    bind.member("m_currentStageIntro", m_currentStageIntro);
    bind.member("m_proNode", m_proNode);
    bind.member("m_expBar", m_expBar);
    bind.member("m_stageline", m_stageline);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_leftTxt", m_leftTxt);
    bind.member("m_chooseButton", m_chooseButton);
    bind.member("m_maxPower", m_maxPower);
    bind.member("m_extNode", m_extNode);
    bind.member("m_extraTxt01", m_extraTxt01);
    bind.member("m_extraTxt02", m_extraTxt02);
    bind.member("m_extraTxt03", m_extraTxt03);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_scrollArea", m_scrollArea);
    bind.handler("onChoose", this, &ChallengeAttackWindow::onChoose);
}

bool ChallengeAttackWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText("220479"), "");
    moveY(m_mainNode, getWindowExtHeight());
    // The positions and the height from the layout are kept as fixed starting points.
    // updateStageInfo computes from them each time, so repeated refreshes do not add up their
    // shifts. m_mainNode is moved only once, above, and needs no such value.
    m_bottomY = m_bottomNode ? m_bottomNode->getPositionY() : 0;
    m_extY = m_extNode ? m_extNode->getPositionY() : 0;
    m_maxPowerY = m_maxPower ? m_maxPower->getPositionY() : 0;
    m_chooseY = m_chooseButton ? m_chooseButton->getPositionY() : 0;
    m_areaHeight = m_scrollArea ? m_scrollArea->getContentSize().height : 0;
    setText(m_extraTxt01, langText("300029"));
    RVUsualMeths::setButtonLabelStr(m_chooseButton, langText("300031"));
    // Comes after the base positions are stored, because the refresh it can trigger works from
    // them.
    update();
    return true;
}

void ChallengeAttackWindow::update()
{
    const DseExperiment data = challenge::state();
    if (data.bigstage() != m_shownChapter && data.smallstage() != m_shownStage) {
        m_shownChapter = data.bigstage();
        m_shownStage = data.smallstage();
        updateStageInfo();
    }
}

// Shared by a stage refresh and by entering the scene; the latter needs it because onExit stops
// the timer. An end time already past just hides the clock, with no request to the controller.
void ChallengeAttackWindow::restartCountdown()
{
    if (m_endTime > WorldData::shared()->getWorldTime()) {
        setText(m_leftTxt, "");
        setShown(m_timeNode, true);
        // Removes a timer that may still run from an earlier call before a new one is scheduled.
        unschedule(&ChallengeAttackWindow::onTimer);
        schedule(&ChallengeAttackWindow::onTimer, challenge::kTickSeconds);
        onTimer(0);
    } else {
        setShown(m_timeNode, false);
    }
}

void ChallengeAttackWindow::updateStageInfo()
{
    const DseExperiment data = challenge::state();
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(data.bigstage());
    const int32_t stages = challenge::stageCount(line);
    const int32_t first = line ? dict_read::integer(line, "startStage") : 0;
    if (m_expBar) {
        m_expBar->setScaleX(challenge::progressShare(data.smallstage(), first, stages));
    }
    if (m_stageline) {
        // The page is reused from stage to stage, and placeStageMarkers only adds, so the old
        // markers have to go first.
        m_stageline->removeAllChildren();
    }
    challenge::placeStageMarkers(m_stageline, stages);
    m_endTime = data.lasttime();
    restartCountdown();

    const engine::Dictionary* stage = ChallengeControl::getStageDict(data.smallstage());
    setText(m_currentName, challenge::keyText(line, "name"));
    setText(m_currentStageName, challenge::keyText(stage, "name"));
    setText(m_currentStageIntro, challenge::keyText(stage, "desc"));

    const float ext = getWindowExtHeight();
    // Limits to 98 how much of the extra height is given back to the bottom part. With 150 extra,
    // lift is 98 and the bottom ends 52 below its layout position; with 60 extra, lift is 60 and
    // it stays where it was. A negative extra height gives no lift.
    const float lift = ext > 0 ? std::min(ext, kMaxLift) : 0;
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomY - ext + lift);
    }
    if (m_extNode) {
        // This node follows only three tenths of the lift, at most 29.4.
        m_extNode->setPositionY(m_extY - kExtShare * lift);
    }
    if (m_maxPower) {
        m_maxPower->setPositionY(m_maxPowerY - lift);
    }
    if (m_chooseButton) {
        m_chooseButton->setPositionY(m_chooseY - lift);
    }
    const int32_t gold = stage ? dict_read::integer(stage, "taskGold") : 0;
    // A stage without gold hides the bonus, drops the bottom part by 130 and moves the button up
    // by the same amount. Both positions were set afresh just above, so the shift does not
    // accumulate.
    if (gold < 1) {
        setShown(m_extraTxt01, false);
        setShown(m_extraTxt02, false);
        setShown(m_extNode, false);
        moveY(m_bottomNode, -kNoGoldShift);
        moveY(m_chooseButton, kNoGoldShift);
    } else {
        // Shown again explicitly, as an earlier stage without gold may have hidden them.
        setShown(m_extraTxt01, true);
        setShown(m_extraTxt02, true);
        setText(m_extraTxt02, "X" + dict_read::text(stage, "taskGold"));
        setShown(m_extNode, true);
    }
    // Does not depend on the gold: the task text appears whenever taskDesc is a number other than
    // 0, and is cleared otherwise so that no text of an earlier stage remains.
    setText(m_extraTxt03, stage && dict_read::integer(stage, "taskDesc") != 0 ? taskText(stage) : std::string());
    const std::string cap = stage ? dict_read::text(stage, "maxSoldier") : std::string();
    setText(m_maxPower, RegionalController::shared()->getLangForKey1("300030", cap));
    // The same column as the text above, read as a number, since onChoose passes it to the
    // deployment as the soldier limit.
    m_soldierCap = stage ? dict_read::integer(stage, "maxSoldier") : 0;
    if (m_scrollArea && m_bottomNode) {
        // The list gets the room the bottom part gave up, so this must follow every shift of
        // m_bottomNode. A drop of 52 makes it 52 higher than in the layout; without gold the drop
        // is 182.
        const float grown = m_bottomY - m_bottomNode->getPositionY();
        m_scrollArea->setContentSize(engine::Size(m_scrollArea->getContentSize().width, m_areaHeight + grown));
        m_scrollArea->setPositionY(m_bottomNode->getPositionY());
    }
    updateTableView(stage);
}

// Rebuilds the troop list from the numbered columns of the stage row; a null stage leaves the list
// empty.
void ChallengeAttackWindow::updateTableView(const engine::Dictionary* stage)
{
    m_troops.clear();
    for (int slot = 1; stage && slot <= kSoldierSlots; ++slot) {
        const std::string soldier = dict_read::text(stage, fmt::format("soldier{}", slot));
        // The text "0" marks an unused slot. It is skipped and does not end the loop, so a later
        // slot can still be filled.
        if (soldier == "0") {
            continue;
        }
        auto unit = std::make_unique<UnitData>();
        unit->name = RVUsualMeths::getNameByPropId(soldier);
        unit->icon = fmt::format("arm{}_small.png", soldier);
        unit->description = challenge::keyText(stage, fmt::format("sdesc{}", slot));
        unit->count = dict_read::integer(stage, fmt::format("snum{}", slot));
        m_troops.push_back(std::move(unit));
    }
    // The first call creates the table and later ones reuse it. The reused table needs the new
    // area size as well as a reload, since the area changes its height with the stage.
    if (m_table && m_scrollArea) {
        m_table->setViewSize(m_scrollArea->getContentSize());
        m_table->reloadData();
    } else {
        m_table = challenge::makeList(this, &m_tableDelegate, m_scrollArea, kAttackTablePriority);
    }
}

unsigned ChallengeAttackWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_troops.size());
}

engine::TableViewCell* ChallengeAttackWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_troops.size()) {
        return nullptr;
    }
    // A reused cell is overwritten completely by setData below; an empty queue or a cell of
    // another type leads to a new one.
    auto* cell = dynamic_cast<ChallengeUnitCell*>(table->dequeueCell());
    if (!cell) {
        cell = ChallengeUnitCell::create(true);
    }
    const UnitData& unit = *m_troops[idx];
    cell->setData(unit.name, unit.icon, unit.description, unit.count, "");
    return cell;
}

void ChallengeAttackWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(challenge::kMapFrameType);
        hud->setPopupViewTopRightButtomLabel(langText("300032").c_str());
    }
    // Set up on each entry, like the HUD frame and button label above; the notice from that button
    // then asks whether to quit.
    observeUntilExit(kQuitNotice, &ChallengeAttackWindow::onQuitConfirm);
    restartCountdown();
}

void ChallengeAttackWindow::onExit()
{
    // Stopped here and started again by onEnter, so the clock does not tick while the page is off
    // the scene.
    unschedule(&ChallengeAttackWindow::onTimer);
    BasePopWindow::onExit();
    challenge::postGuide("challengeAttack_WAITING");
}

void ChallengeAttackWindow::onTimer(float /*elapsed*/)
{
    const int64_t remaining = static_cast<int64_t>(m_endTime) - WorldData::shared()->getWorldTime();
    // A remaining time of exactly 0 is still displayed; the end is reached one step later, below
    // 0.
    if (remaining < 0) {
        // Stopping the timer before the request keeps the following ticks from sending it again.
        unschedule(&ChallengeAttackWindow::onTimer);
        setShown(m_timeNode, false);
        ChallengeControl::getInstance()->sendMsgForInit();
        return;
    }
    setText(m_leftTxt, RV_SECTOA(static_cast<int>(remaining)));
}

void ChallengeAttackWindow::onChoose()
{
    // With no power left, the march page is not opened; the prompt offers to quit instead, through
    // the same onQuit that the quit button uses.
    if (ChallengeControl::getInstance()->getCurPower() < 1) {
        YesNoPanel::showPanel(langText("300048"), engine::CallFunc::create(this, &ChallengeAttackWindow::onQuit), 0);
        return;
    }
    // m_soldierCap comes from the last stage refresh, so the limit matches the stage on display.
    WorldNewManager::getInstance()->openParadeDeploy(kNoTarget, 0, m_soldierCap, kFightMarch, -1, "", -1);
    PopupGuideControl::getInstance()->check(kGuideCheck, engine::Integer::create(kFightMarch));
}

void ChallengeAttackWindow::onQuitConfirm(engine::Ref* /*object*/)
{
    // Nothing is sent yet; the withdrawal goes out only when the panel runs onQuit.
    YesNoPanel::showPanel(langText("300033"), engine::CallFunc::create(this, &ChallengeAttackWindow::onQuit), 0);
}

void ChallengeAttackWindow::onQuit()
{
    // Sends the request and leaves the page open; closing it is not done here.
    ChallengeControl::getInstance()->sendMsgForWithdraw();
}

// Besides "back", which the result page also knows, this page offers its own button under "start";
// any other name gives null.
engine::Node* ChallengeAttackWindow::getGuideNode(std::string name)
{
    if (name == "start") {
        return m_chooseButton;
    }
    if (name == "back") {
        UIMainScence* hud = UIMainScence::getInstance();
        return hud ? hud->m_popupReturnBtn.getObject() : nullptr;
    }
    return nullptr;
}
