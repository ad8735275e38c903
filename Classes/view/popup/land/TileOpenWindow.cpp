/*
 * Lists what it costs to open a map tile, prices any shortfall in gold and starts the opening.
 * Everything shown is rebuilt by updateTileOpenInfo, which runs from init, on each later return to
 * the stage and on the building upgrade notice. It also leaves the missing amounts in members,
 * which the button handler reads to choose between starting at once and asking for confirmation
 * first. Both ways meet in dealConfirmUpgrade, which starts the work and closes the window.
 */
#include "view/popup/land/TileOpenWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/RecordServices.h"
#include "model/SubjectInfo.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/building/BuildLevelUpWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

namespace {

constexpr int kReturnToTileOpen = 7;
// The first row sits at 20 and each further one 50 higher. The tail is taken off again at the end,
// so the content height comes to 50 for each row.
constexpr float kFirstRowY = 20;
constexpr float kRowStep = 50;
constexpr float kContentTail = 20;
// These values are passed on as resource types to UpgradeCell and RVUsualMeths, so they must agree
// with the numbering used there.
enum Resource { kWood = 0, kFood = 1, kIron = 2, kSilver = 3 };

// Lets callers skip the null check for labels the layout may not have.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

TileOpenWindow::TileOpenWindow() = default;
TileOpenWindow::~TileOpenWindow() = default;

bool TileOpenWindow::init(int tileId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_tileId = tileId;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setText(m_nameLabel, langText("220401"));
    setText(m_unlockRequireLabel, langText("220402"));
    setText(m_upBtnMsgLabel, langText("220403"));
    // The scroll view must exist before the first update below, because the cost rows are added to
    // it.
    if (m_infoList) {
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        if (m_scrollView) {
            m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
            m_infoList->addChild(m_scrollView);
        }
    }
    updateTileOpenInfo(nullptr);
    // Counts entries to the stage. The first onEnter skips its refresh, as init has just filled
    // the window.
    m_enterCount = 0;
    claimTouches(1);
    return true;
}

void TileOpenWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_upBtn", m_upBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_nextMsgLabel", m_nextMsgLabel);
    bind.member("m_upBtnMsgLabel", m_upBtnMsgLabel);
    bind.member("m_unlockRequireLabel", m_unlockRequireLabel);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.handler("onCreateOrUpClick", this, &TileOpenWindow::dealClickCreateOrUpGrade);
    bind.handler("onClickCloseBtn", this, &TileOpenWindow::dealClickClose);
}

void TileOpenWindow::onEnter()
{
    // Coming back to the stage, stocks may have changed in the meantime, so the costs are worked
    // out again.
    if (m_enterCount > 0) {
        updateTileOpenInfo(nullptr);
    }
    BasePopWindow::onEnter();
    ++m_enterCount;
    observeUntilExit("msg_refreash_build_upgrade", &TileOpenWindow::updateTileOpenInfo);
    // The cast selects the dealRemoveSelf that takes a Ref*, the form a notification calls.
    observeUntilExit("msg_tileopen_close",
                     static_cast<void (TileOpenWindow::*)(engine::Ref*)>(&TileOpenWindow::dealRemoveSelf));
    observeUntilExit("msg_change_pop_layer_close_other",
                     static_cast<void (TileOpenWindow::*)(engine::Ref*)>(&TileOpenWindow::dealRemoveSelf));
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
}

// Only touches that begin outside the panel are claimed; those on it are left to its own controls.
bool TileOpenWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return !isNodeContainTouch(m_touchNode, touch);
}

void TileOpenWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Checked again on release, so a finger that slides onto the panel doesn't close the window.
    if (!isNodeContainTouch(m_touchNode, touch)) {
        dealClickClose();
    }
}

void TileOpenWindow::updateTileOpenInfo(engine::Ref* /*object*/)
{
    // The gold total is added up below and the other amounts are written only when something is
    // short, so all must start from zero on each run.
    m_missingGold = 0;
    m_missingFood = m_missingWood = m_missingIron = m_missingStone = 0;
    const auto& tiles = FunctionBuildingController::getInstance()->bigTileMap;
    const auto found = tiles.find(m_tileId);
    // A copy, with a default record when the id isn't in the map; find is used so that the lookup
    // adds no entry.
    const BigSubjectInfo tile = found == tiles.end() ? BigSubjectInfo() : found->second;
    setText(m_nextMsgLabel, langText("220116"));
    if (m_scrollView && m_scrollView->getContainer()) {
        m_scrollView->getContainer()->removeAllChildrenWithCleanup(true);
    }
    // Ties a cost to its resource type and to the member that takes the shortfall. A null pointer,
    // as for silver, means the shortfall counts only towards the gold total.
    struct Requirement {
        int amount;
        int type;
        int* missing;
    };
    const Requirement requirements[] = {
        {tile.silverCost, kSilver, nullptr},    {tile.foodCost, kFood, &m_missingFood},
        {tile.ironCost, kIron, &m_missingIron}, {tile.stoneCost, kSilver, &m_missingStone},
        {tile.woodCost, kWood, &m_missingWood},
    };
    float y = kFirstRowY;
    for (const Requirement& requirement : requirements) {
        // Costs of zero or less get no row and leave no gap.
        if (requirement.amount <= 0) {
            continue;
        }
        if (UpgradeCell* row =
                UpgradeCell::create(UpgradeCell::kResource, requirement.type, requirement.amount, false)) {
            row->setCellForUpgrade();
            row->setPosition(engine::Vec2(0, y));
            row->setTouchNode(m_infoList, m_tileId, UpgradeCell::kTileOpenWindow);
            if (m_scrollView) {
                m_scrollView->addChild(row);
            }
        }
        y += kRowStep;
        // With a cost of 500 and 300 in stock, 200 are missing, and their gold price is added to
        // the total. A stock that covers the cost adds nothing.
        const int missing = requirement.amount - RVUsualMeths::getCurResCntByType(requirement.type);
        if (missing > 0) {
            m_missingGold += RVUsualMeths::getEnoughResGlodCntByType(requirement.type, missing);
            if (requirement.missing) {
                *requirement.missing = missing;
            }
        }
    }
    // Three rows end with y at 170, so the content is 150 high. In a list 200 high the offset
    // below is then 200 - 150 = 50.
    const float contentHeight = y - kContentTail;
    if (m_scrollView && m_infoList) {
        m_scrollView->setContentSize(engine::Size(m_infoList->getContentSize().width, contentHeight));
        m_scrollView->setContentOffset(engine::Vec2(0, m_infoList->getContentSize().height - contentHeight), false);
        m_scrollView->setTouchEnabled(false);
    }
}

// The HUD is told the return type and the tile id before either path runs, since both can end with
// this window gone.
void TileOpenWindow::dealClickCreateOrUpGrade()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnToTileOpen);
        hud->setReturnPopViewParam(m_tileId, 0);
    }
    // No gold needed means every resource is covered, so the dialog is skipped. Otherwise the
    // dialog gets the shortfalls and calls dealConfirmUpgrade when accepted.
    if (m_missingGold < 1) {
        dealConfirmUpgrade();
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(
        DialogComfirmWindow::create(m_missingFood, m_missingWood, m_missingIron, m_missingStone, 0, m_missingGold, 0,
                                    this, &TileOpenWindow::dealConfirmUpgrade, langText("220404"), langText("220403")),
        false, true, nullptr);
}

// Gold is 0 when nothing was missing. It is read before the window is removed, and no member is
// used after that.
void TileOpenWindow::dealConfirmUpgrade()
{
    FunctionBuildingController::getInstance()->startUncoverTile(m_tileId, m_missingGold);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    record_services::post("msg_main_scence_goback");
}

void TileOpenWindow::dealClickClose()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Lets the two close notices share the path of the close button; the object sent with them is
// ignored.
void TileOpenWindow::dealRemoveSelf(engine::Ref* /*object*/)
{
    dealClickClose();
}
