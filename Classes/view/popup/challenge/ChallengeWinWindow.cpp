/*
 * Shows the outcome of a won stage as a summary with a reward list, and a battle report that takes
 * the summary's place on demand. init reads the controller's state once, fills the summary, takes
 * ownership of the reward entries and only then builds the list, whose callbacks read those
 * entries. onShowReport merely swaps which page is visible, since both are filled beforehand. On
 * closing, the state is read again to decide between refreshing the map and closing it with a
 * request for new state.
 */
#include "view/popup/challenge/ChallengeWinWindow.h"

#include "view/popup/challenge/ChallengeBattleReport.h"
#include "view/popup/challenge/ChallengeMap.h"
#include "view/popup/challenge/ChallengeShared.h"

#include "model/RewardInfo.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr int kTablePriority = 1;

void setText(RVLabel* label, const std::string& text)
{
    // A layout may leave a label unbound, so null is accepted here and callers need no checks of
    // their own.
    if (label) {
        label->setString(text);
    }
}

} // namespace

// --- a reward row --------------------------------------------------------------------------------------------------

bool ChallengeWinCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (iconNode) {
        // setData centres the pictures at half of kIconSize and hands this node's size to the
        // number badge, so the node has to be exactly that square.
        iconNode->setContentSize(engine::Size(kIconSize, kIconSize));
    }
    return true;
}

void ChallengeWinCell::bindLayout(LayoutBindings& bind)
{
    bind.member("iconNode", iconNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numTxt", m_numTxt);
}

void ChallengeWinCell::setData(int id, const std::string& name, const std::string& icon, const std::string& background,
                               int count)
{
    if (m_numTxt) {
        // The count is written before the early return below, so a row that keeps its item still
        // gets a new number. Counts under 1 clear the text: 0 gives an empty label, while 5 gives
        // "X" followed by the formatted 5.
        m_numTxt->setString(count < 1 ? std::string() : "X" + RVUsualMeths::getResString(count));
    }
    // A resource slot and an item may share an id; the name tells them apart.
    if (id == m_shownId && m_nameTxt && m_nameTxt->getString() == name) {
        // With the same id and name, the pictures and the badge are taken to be right already and
        // are not rebuilt. A row without a name label never gets here and is rebuilt on each call.
        return;
    }
    m_shownId = id;
    if (iconNode) {
        iconNode->removeAllChildren();
        // The background goes in first so that the icon lies over it. Both are centred at 50, 50
        // and limited to the same 100 size.
        for (const std::string* picture : {&background, &icon}) {
            engine::Sprite* sprite = RVReloadRes::create_sprite(*picture);
            sprite->setPosition(kIconSize / 2, kIconSize / 2);
            iconNode->addChild(sprite);
            RVUsualMeths::setSpriteMaxSize(sprite, static_cast<int>(kIconSize), false);
        }
        RVUsualMeths::addItemNumberLabel(id, iconNode, iconNode->getContentSize());
    }
    // The name is also half of the key that the next call compares, so it has to be stored
    // together with m_shownId.
    setText(m_nameTxt, name);
}

// --- what the victory and defeat share ------------------------------------------------------------------------------

void ChallengeOutcomeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_recordLabel", m_recordLabel);
    bind.member("m_armyLabel", m_armyLabel);
    bind.member("m_armyNumLabel", m_armyNumLabel);
    bind.member("m_loseLabel", m_loseLabel);
    bind.member("m_loseNumLabel", m_loseNumLabel);
    bind.member("m_killLabel", m_killLabel);
    bind.member("m_killNumLabel", m_killNumLabel);
    bind.member("m_leftLabel", m_leftLabel);
    bind.member("m_leftNumLabel", m_leftNumLabel);
    bind.member("m_reportLabel", m_reportLabel);
    bind.member("m_rewardLabel", m_rewardLabel);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_reportNode", m_reportNode);
    bind.member("m_reportTitleLabel", m_reportTitleLabel);
    bind.member("m_backLabel", m_backLabel);
    bind.member("m_infoList", m_infoList);
    bind.member("m_reportButton", m_reportButton);
    bind.member("m_closeButton", m_closeButton);
    bind.handler("onShowReport", this, &ChallengeOutcomeWindow::onShowReport);
}

void ChallengeOutcomeWindow::fillOutcome(const DseExperiment& data)
{
    const challenge::FightSums sums = challenge::fightSums(data);
    setText(m_armyLabel, langText("306067"));
    setText(m_armyNumLabel, RV_ITOA_S(sums.army));
    setText(m_loseLabel, langText("306068"));
    setText(m_loseNumLabel, RV_ITOA_S(sums.losses));
    setText(m_killLabel, langText("306069"));
    setText(m_killNumLabel, RV_ITOA_S(sums.kills));
    setText(m_leftLabel, langText("306070"));
    // This number comes from the controller at the moment of filling, not from the reply passed in
    // as the other three do.
    setText(m_leftNumLabel, RV_ITOA_S(ChallengeControl::getInstance()->getCurPower()));
    setText(m_rewardLabel, langText("306074"));
    setText(m_reportLabel, langText("306071"));
}

bool ChallengeOutcomeWindow::isReportShown() const
{
    return m_reportNode && m_reportNode->isVisible();
}

void ChallengeOutcomeWindow::onShowReport()
{
    // The state is read once, before either node changes, because isReportShown looks at the very
    // visibility that the next step flips. With the report hidden, report is false: the report
    // page becomes visible and the summary is hidden.
    const bool report = isReportShown();
    if (m_reportNode) {
        m_reportNode->setVisible(!report);
    }
    if (m_infoNode) {
        m_infoNode->setVisible(report);
    }
}

// --- the victory ---------------------------------------------------------------------------------------------------

ChallengeWinWindow::ChallengeWinWindow() = default;
// The header only declares RewardInfo, so the destructor is defined here, where the full type is
// known and unique_ptr can delete the entries.
ChallengeWinWindow::~ChallengeWinWindow() = default;

void ChallengeWinWindow::bindLayout(LayoutBindings& bind)
{
    // The base binds the shared nodes and the report toggle; without this call those members would
    // stay null and the summary would remain unfilled.
    ChallengeOutcomeWindow::bindLayout(bind);
    bind.handler("onClose", this, &ChallengeWinWindow::onClose);
}

bool ChallengeWinWindow::init()
{
    // A layout that fails to load fails the whole window here, while the reward row ignores that
    // result.
    if (!BasePopWindow::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    setText(m_titleTxt, langText("210011"));
    if (m_reportButton) {
        m_reportButton->setOpacity(0);
    }
    // A single copy serves the summary, the rewards and the report, so the three agree with each
    // other.
    const DseExperiment data = challenge::state();
    fillOutcome(data);
    std::vector<RewardInfo*> made;
    RewardInfo::getRewards(made, data.reward());
    for (RewardInfo* entry : made) {
        // getRewards hands out raw pointers; each is wrapped at once, so the entries are freed
        // with the window.
        m_rewards.emplace_back(entry);
    }
    // The list comes after the rewards are stored, since numberOfCellsInTableView would report 0
    // rows before that.
    m_table = challenge::makeList(this, this, m_scrollArea, kTablePriority);
    if (m_reportNode) {
        // The window opens on the summary, and the first onShowReport then turns to the report.
        m_reportNode->setVisible(false);
    }
    setText(m_reportTitleLabel, langText("306071"));
    setText(m_backLabel, langText("200309"));
    ChallengeBattleReportDetail::placePanels(data, m_infoList);
    RVUsualMeths::setButtonLabelStr(m_closeButton, langText("E100015"));
    return true;
}

unsigned ChallengeWinWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rewards.size());
}

engine::TableViewCell* ChallengeWinWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rewards.size()) {
        return nullptr;
    }
    // The cast gives null both when there is no cell to reuse and when it is of another type, and
    // a new one is made in either case. A reused cell keeps its shown id, which lets setData skip
    // rebuilding the same item.
    auto* cell = dynamic_cast<ChallengeWinCell*>(table->dequeueCell());
    if (!cell) {
        cell = ChallengeWinCell::create();
    }
    const RewardInfo& entry = *m_rewards[idx];
    cell->setData(entry.id, entry.name, entry.icon, entry.frame, challenge::shownCount(entry.count));
    return cell;
}

void ChallengeWinWindow::onClose()
{
    const DseExperiment data = challenge::state();
    // Equal values mean that the stage line is unchanged, so the map can stay: 3 and 3 refresh it,
    // while 3 and 4 close it and ask the server for the new state.
    if (data.thisbig() == data.bigstage()) {
        // Only a map that shows is refreshed: none is built here. Building one to refresh it would make a map
        // nobody sees, which asks the server for the state when its recovery time has passed and, freed at once,
        // posts the closing of a window that never opened.
        if (ChallengeMap::isShowed()) {
            ChallengeMap::getInstance()->update();
        }
    } else {
        ChallengeMap::close();
        ChallengeControl::getInstance()->sendMsgForInit();
    }
    dealRemoveSelf();
    challenge::postGuide("challengeResult_back");
}

engine::Node* ChallengeWinWindow::getGuideNode(std::string name)
{
    return name == "back" ? m_closeButton.getObject() : nullptr;
}
