/*
 * Lists the troops coming back from a challenge and counts down the time until they have
 * recovered. init joins the controller's army entries with the soldier table into rows that the
 * window owns, and builds the list only if there are some. The timer starts only when the recovery
 * time lies ahead, and onTimer hides the time and its icon at the end. The close button and the
 * train button both just remove the window.
 */
#include "view/popup/challenge/ChallengeWithdrawingWindow.h"

#include "view/popup/challenge/ChallengeShared.h"

#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

namespace {

constexpr int kTablePriority = 1;

void setShown(engine::Node* node, bool shown)
{
    // Null is accepted because the layout may leave a node unbound.
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

// --- a row ---------------------------------------------------------------------------------------------------------

bool ChallengeWithdrawingCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    return true;
}

void ChallengeWithdrawingCell::bindLayout(LayoutBindings& bind)
{
    bind.member("iconNode", iconNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numTxt", m_numTxt);
}

void ChallengeWithdrawingCell::setData(const std::string& name, const std::string& icon, int amount)
{
    if (m_nameTxt) {
        m_nameTxt->setString(name);
    }
    if (m_numTxt) {
        m_numTxt->setString(RVUsualMeths::getResString(amount));
    }
    if (iconNode) {
        // Cells are reused while scrolling, so the previous troop's picture is removed first. This
        // also removes what setItemLabel and setItemQuality added, so those two have to be called
        // after setData.
        iconNode->removeAllChildren();
        engine::Sprite* sprite = RVReloadRes::create_sprite(icon);
        iconNode->addChild(sprite);
        RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
    }
}

void ChallengeWithdrawingCell::setItemLabel(int itemId)
{
    if (iconNode) {
        // The badge is placed by a fixed box and not by the node's own size.
        RVUsualMeths::addItemNumberLabel(itemId, iconNode, engine::Size(kBadgeBox, kBadgeBox));
    }
}

void ChallengeWithdrawingCell::setItemQuality(const std::string& background)
{
    if (!iconNode) {
        return;
    }
    engine::Sprite* sprite = RVReloadRes::create_sprite(background);
    // The order of -1 puts the background beneath the icon, although setData has added the icon
    // earlier.
    iconNode->addChild(sprite, -1);
    RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
}

// --- the window ----------------------------------------------------------------------------------------------------

ChallengeWithdrawingWindow::ChallengeWithdrawingWindow()
{
    // Requested before init loads the layout; the destructor releases it with the same sheet and
    // false, so the calls must stay paired.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
}

ChallengeWithdrawingWindow::~ChallengeWithdrawingWindow()
{
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, false);
}

void ChallengeWithdrawingWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_trainBtn", m_trainBtn);
    bind.member("m_costTimeIcon", m_costTimeIcon);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_aloneTxt", m_aloneTxt);
    bind.handler("onClickCloseBtn", this, &ChallengeWithdrawingWindow::onClose);
    bind.handler("onTrainBtnClick", this, &ChallengeWithdrawingWindow::onYes);
}

bool ChallengeWithdrawingWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(0);
    loadLayoutFile(kLayout, this, this);
    const DseExperiment data = challenge::state();
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleTxt) {
        m_titleTxt->setString(langText("300020"));
    }
    const engine::Dictionary* soldiers = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier");
    for (const ExOptArmy& army : data.bigarmy()) {
        const std::string id = RV_ITOA_S(army.id());
        // Without the soldier group each lookup gives null, every army is skipped, and the window
        // ends up in its empty form.
        const auto* row = soldiers ? soldiers->objectAs<engine::Dictionary>(id) : nullptr;
        if (!row) {
            // A troop with no row in the table has no name to show, so it is left out of the list
            // instead of appearing blank.
            continue;
        }
        auto unit = std::make_unique<UnitData>();
        unit->name = challenge::keyText(row, "name");
        // The picture's name is built from the troop id, so id 12 gives "arm12_small.png".
        unit->icon = fmt::format("arm{}_small.png", id);
        unit->count = army.count();
        m_troops.push_back(std::move(unit));
    }
    // This tests the rows that were kept, not the reply: armies that were all skipped also lead to
    // the notice, and m_table then stays null.
    if (m_troops.empty()) {
        if (m_aloneTxt) {
            m_aloneTxt->setString(langText("300053"));
        }
    } else {
        // The list is made after the loop because its callbacks take the row count and the
        // contents from m_troops.
        m_table = challenge::makeList(this, &m_tableDelegate, m_scrollArea, kTablePriority);
    }
    m_recoveryTime = data.recoverytime();
    // The test matches the one in onTimer: a recovery time equal to the world time already counts
    // as over, so no timer is started.
    if (m_recoveryTime > WorldData::shared()->getWorldTime()) {
        if (m_timeTxt) {
            m_timeTxt->setString("");
        }
        setShown(m_costTimeIcon, true);
        schedule(&ChallengeWithdrawingWindow::onTimer, challenge::kTickSeconds);
        // This fills the time label at once, as the first scheduled tick comes only after an
        // interval.
        onTimer(0);
    } else {
        setShown(m_timeTxt, false);
        setShown(m_costTimeIcon, false);
    }
    RVUsualMeths::setButtonLabelStr(m_trainBtn, langText("E100015"));
    return true;
}

void ChallengeWithdrawingWindow::onTimer(float /*elapsed*/)
{
    // Widening the operand makes this a 64-bit subtraction. With a recovery time of 1000, world
    // time 990 leaves 10 to show, and 1000 leaves 0, which ends the count-down.
    const int64_t remaining = static_cast<int64_t>(m_recoveryTime) - WorldData::shared()->getWorldTime();
    if (remaining > 0) {
        if (m_timeTxt) {
            m_timeTxt->setString(RV_SECTOA(static_cast<int>(remaining)));
        }
        return;
    }
    // The end of the count-down only stops the timer and hides the time. The list stays as init
    // built it, and no new state is requested here.
    unschedule(&ChallengeWithdrawingWindow::onTimer);
    setShown(m_costTimeIcon, false);
    setShown(m_timeTxt, false);
}

unsigned ChallengeWithdrawingWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_troops.size());
}

engine::TableViewCell* ChallengeWithdrawingWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // An index past the end yields no cell, which keeps the access to m_troops below within range.
    if (idx >= m_troops.size()) {
        return nullptr;
    }
    // A cell that can be reused is preferred; null or a cell of another type leads to a new one.
    // setData then overwrites the name, the count and the icon, so nothing of the earlier row
    // remains.
    auto* cell = dynamic_cast<ChallengeWithdrawingCell*>(table->dequeueCell());
    if (!cell) {
        cell = ChallengeWithdrawingCell::create();
    }
    const UnitData& unit = *m_troops[idx];
    cell->setData(unit.name, unit.icon, unit.count);
    return cell;
}

void ChallengeWithdrawingWindow::onClose()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void ChallengeWithdrawingWindow::onYes()
{
    // Confirming has no effect of its own and shares the closing path, so a change to onClose
    // applies to both buttons.
    onClose();
}
