/*
 * Fills the set-up window of one challenge stage from the stage's table row and the player's
 * progress, then opens the deployment or asks for the report. init does the filling in one pass:
 * texts, rewards, enemy troops and, last, the choice of buttons. The troops end up in m_troops,
 * which the table callbacks read when the list needs a row. Two numbers from init serve the
 * buttons later: onOK passes m_soldierCap to the deployment, and onReport sends m_stagePosition.
 */
#include "view/popup/challenge/ChallengeAttackWindowV2.h"

#include "view/popup/challenge/ChallengeAwardPreviewCell.h"
#include "view/popup/challenge/ChallengeShared.h"
#include "view/popup/challenge/ChallengeUnitCell.h"

#include "controller/guide/PopupGuideControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/RewardInfo.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr uint32_t kNoTarget = ~0U;
constexpr int kGoldReward = 1;
constexpr int kMedalReward = 2;
constexpr float kFirstIconScale = 0.7F;
constexpr float kMedalRewardScale = 0.6F;
constexpr float kIconStep = 100;
constexpr float kIconGap = 10;
constexpr float kRewardDrop = 120;
constexpr int kTablePriority = 1;
constexpr int kGuideCheck = 2;

// A node that the layout did not bind is passed over.
void showNode(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

// The four resource packs are taken here and given back in the destructor. The two lists have to
// match, or a pack stays loaded or is released without having been taken.
ChallengeAttackWindowV2::ChallengeAttackWindowV2()
{
    RVReloadRes::do_resource_by_zpv_common_name("challengeV2", true);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", true);
    RVReloadRes::do_resource_by_zpv_common_index(205, true);
    RVReloadRes::do_resource_by_zpv_common_index(207, true);
}

ChallengeAttackWindowV2::~ChallengeAttackWindowV2()
{
    RVReloadRes::do_resource_by_zpv_common_name("challengeV2", false);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", false);
    RVReloadRes::do_resource_by_zpv_common_index(205, false);
    RVReloadRes::do_resource_by_zpv_common_index(207, false);
}

void ChallengeAttackWindowV2::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_NameTxt", m_NameTxt);
    bind.member("m_IntroduceTxt", m_IntroduceTxt);
    bind.member("m_nameChangeMsg", m_nameChangeMsg);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_armyTxt", m_armyTxt);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_btnAttack", m_btnAttack);
    bind.member("m_restartTxt", m_restartTxt);
    bind.member("m_btnReport", m_btnReport);
    bind.member("m_tipsTxt", m_tipsTxt);
    bind.handler("onClickCloseBtn", this, &ChallengeAttackWindowV2::onClose);
    bind.handler("onOKClick", this, &ChallengeAttackWindowV2::onOK);
    bind.handler("onReportClick", this, &ChallengeAttackWindowV2::onReport);
}

bool ChallengeAttackWindowV2::init(int stageId)
{
    if (!BasePopWindow::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    m_stageId = stageId;
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleLabel) {
        m_titleLabel->setString(langText("306076"));
    }
    const DseExperiment data = challenge::state();
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(data.bigstage());
    const engine::Dictionary* stage = ChallengeControl::getStageDict(stageId);
    // The stage's own row is required, since the texts, rewards and troops below are read from it;
    // the line's row is optional.
    if (!stage) {
        return false;
    }
    // Without the current line's row the stage counts from 0 and no medal is offered.
    m_stagePosition = saturatingSub(stageId, line ? dict_read::integer(line, "startStage") : 0);
    m_soldierCap = dict_read::integer(stage, "maxSoldier");
    if (m_NameTxt) {
        m_NameTxt->setString(challenge::keyText(stage, "name"));
    }
    if (m_IntroduceTxt) {
        m_IntroduceTxt->setString(challenge::keyText(stage, "desc"));
    }
    if (m_nameChangeMsg) {
        // A target of 0 or less gets the fixed text 306075. Otherwise the text is built in two
        // steps: the target goes into the task's own sentence, and that sentence goes into text
        // 306077.
        if (dict_read::integer(stage, "taskTarget") <= 0) {
            m_nameChangeMsg->setString(langText("306075"));
        } else {
            const RegionalController* regional = RegionalController::shared();
            const std::string task =
                regional->getLangForKey1(dict_read::text(stage, "taskDesc"), dict_read::text(stage, "taskTarget"));
            m_nameChangeMsg->setString(regional->getLangForKey1("306077", task));
        }
    }

    const int kind = dict_read::integer(stage, "showType");
    std::string medal;
    int gold = 0;
    // Both kinds carry the task's gold, but only the medal kind adds the line's medal. With
    // another showType the gold stays 0 and no medal is named, which leaves rewardShow to supply
    // the list.
    if (kind == kGoldReward || kind == kMedalReward) {
        gold = dict_read::integer(stage, "taskGold");
    }
    if (kind == kMedalReward && line) {
        medal = dict_read::text(line, "medal");
    }
    // The vector holds raw pointers, so freeing it would not free the rewards; the loop hands each
    // one to m_rewards, which owns it from then on.
    std::unique_ptr<std::vector<RewardInfo*>> made(
        RewardInfo::createRewards(medal, gold, dict_read::text(stage, "rewardShow")));
    if (made) {
        for (RewardInfo* entry : *made) {
            m_rewards.emplace_back(entry);
        }
    }
    if (m_rewardNode) {
        const float laterScale = kind == kMedalReward ? kMedalRewardScale : kFirstIconScale;
        float x = 0;
        const float y = m_rewardNode->getPositionY() - kRewardDrop;
        for (size_t i = 0; i < m_rewards.size(); ++i) {
            const RewardInfo& entry = *m_rewards[i];
            ChallengeAwardPreviewCell* cell = ChallengeAwardPreviewCell::create(false);
            cell->setData(entry.id, entry.name, entry.icon, entry.frame, challenge::shownCount(entry.count));
            const float scale = i == 0 ? kFirstIconScale : laterScale;
            cell->setScale(scale);
            cell->setPosition(x, y);
            m_rewardNode->addChild(cell);
            // Each step is the icon's scaled width plus the gap. For a medal reward x runs 0, 80
            // (70 + 10), 150 (another 60 + 10), as the later icons are smaller; for the other
            // kinds it runs 0, 80, 160.
            x = std::trunc(x + scale * kIconStep + kIconGap);
        }
    }
    if (m_armyTxt) {
        m_armyTxt->setString(langText("306072"));
    }
    for (int slot = 1; slot <= kSoldierSlots; ++slot) {
        const std::string soldier = dict_read::text(stage, fmt::format("soldier{}", slot));
        // A slot holding "0" adds no row, so rows and slot numbers can differ: with slots 1 and 3
        // in use, slot 3 becomes row 1.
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
    // numberOfCellsInTableView counts m_troops, so the list is made once the troops are in.
    m_table = challenge::makeList(this, &m_tableDelegate, m_scrollArea, kTablePriority);

    // With progress at stage 7, stage 8 keeps the hint, stage 7 the attack button, and stage 6 the
    // replay text and the report button. The branches hide nodes and never show one, so what
    // remains relies on the layout leaving it visible.
    if (stageId > data.smallstage()) {
        showNode(m_btnAttack, false);
        showNode(m_restartTxt, false);
        showNode(m_btnReport, false);
        if (m_tipsTxt) {
            m_tipsTxt->setString(langText("306064"));
        }
    } else if (stageId == data.smallstage()) {
        showNode(m_restartTxt, false);
        showNode(m_btnReport, false);
        showNode(m_tipsTxt, false);
        RVUsualMeths::setButtonLabelStr(m_btnAttack, langText("306073"));
    } else {
        showNode(m_tipsTxt, false);
        showNode(m_btnAttack, false);
        if (m_restartTxt) {
            m_restartTxt->setString(langText("306065"));
        }
        RVUsualMeths::setButtonLabelStr(m_btnReport, langText("306071"));
    }
    return true;
}

unsigned ChallengeAttackWindowV2::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_troops.size());
}

engine::TableViewCell* ChallengeAttackWindowV2::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_troops.size()) {
        return nullptr;
    }
    // With no cell to reuse, the cast gives null and a new one is made. setData runs in either
    // case, since a reused cell still holds the unit it showed before.
    auto* cell = dynamic_cast<ChallengeUnitCell*>(table->dequeueCell());
    if (!cell) {
        cell = ChallengeUnitCell::create(true);
    }
    const UnitData& unit = *m_troops[idx];
    cell->setData(unit.name, unit.icon, unit.description, unit.count, "");
    return cell;
}

void ChallengeAttackWindowV2::onClose()
{
    dealRemoveSelf();
}

// The deployment gets the soldier cap before the window goes, and nothing after dealRemoveSelf
// reads a member.
void ChallengeAttackWindowV2::onOK()
{
    WorldNewManager::getInstance()->openParadeDeploy(kNoTarget, 0, m_soldierCap, kFightMarch, -1, "", -1);
    PopupGuideControl::getInstance()->check(kGuideCheck, engine::Integer::create(kFightMarch));
    dealRemoveSelf();
    challenge::postGuide("challengeAttack_start");
}

// The request carries the stage's position within its line, not the stage id.
void ChallengeAttackWindowV2::onReport()
{
    ChallengeControl::getInstance()->sendMsgForReport(m_stagePosition);
}

// The key "start" gives the attack button, even where init has hidden it; other keys give null.
engine::Node* ChallengeAttackWindowV2::getGuideNode(const std::string& key)
{
    return key == "start" ? m_btnAttack.getObject() : nullptr;
}
