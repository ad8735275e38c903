/*
 * Builds a scrolling popup of reward rows from an array of rank bands and a "|"-separated text of
 * rank bounds. Init keeps the inputs, loads the layout that fills the bound members, then stacks
 * the rows in a scroll view of its own making. The title waits for onEnter, where the mode picks
 * its text. The close button and a touch outside the touch node both leave through the popup
 * manager.
 */
#include "view/popup/movement/MovementAwardWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/movement/MovementRankAward.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kSheet = 501;

} // namespace

MovementAwardWindow::MovementAwardWindow() = default;
MovementAwardWindow::~MovementAwardWindow() = default;

std::string MovementAwardWindow::captionOf(const std::vector<std::string>& bounds, size_t index)
{
    // Bounds shorter than the bands leave the later bands without a caption.
    if (index >= bounds.size()) {
        return {};
    }
    if (index < static_cast<size_t>(kSingleRankBands)) {
        return bounds[index];
    }
    // With bounds "1|2|3|10|50", index 3 reads "3" and gives "4-10", and index 4 reads "10" and
    // gives "11-50". The single-rank branch above has returned for indices 0 to 2, so index - 1
    // stays in range. Text that is no number parses as 0 and starts the range at 1.
    const long previous = std::strtol(bounds[index - 1].c_str(), nullptr, 10);
    return std::to_string(previous + 1) + "-" + bounds[index];
}

bool MovementAwardWindow::init(engine::Array* rewardBands, int mode, const std::string& rankBounds)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // A null array becomes an empty one, so the row loop needs no null test and the window opens
    // without rows.
    m_rewardBands = rewardBands ? rewardBands : engine::Array::create();
    m_mode = mode;
    m_rankBounds = rankBounds;
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Pairs with the load above: the same sheet index is passed with false at cleanup.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    for (engine::ControlButton* button : {m_helpBtn.getObject(), m_closeBtn.getObject()}) {
        if (button) {
            button->setTouchPriority(kButtonTouchPriority);
        }
    }
    // Without a list node the area is zero and the scroll view is built but not attached;
    // m_scrollView is still set, so the code below can use it.
    const engine::Size area = m_infoList ? m_infoList->getContentSize() : engine::Size{};
    m_scrollView = engine::ScrollView::create(area, nullptr);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setTouchPriority(kButtonTouchPriority);
    if (m_infoList) {
        m_infoList->addChild(m_scrollView);
    }
    std::vector<std::string> bounds;
    RVUsualMeths::splitStrByTag(m_rankBounds, "|", bounds);
    float y = 0;
    // Rows are stacked upwards from y = 0, so the loop runs from the last band to the first to
    // leave the first on top. The test reads i before lowering it, which ends the unsigned count
    // cleanly at zero.
    for (size_t i = m_rewardBands->count(); i-- > 0;) {
        const auto* band = m_rewardBands->objectAt<engine::Dictionary>(i);
        engine::Array* rewards = band ? band->objectAs<engine::Array>("reward") : nullptr;
        MovementRankAward* row =
            MovementRankAward::create(rewards, i < static_cast<size_t>(kSingleRankBands), captionOf(bounds, i));
        // A row that fails to build does not advance y, so it leaves no gap.
        if (!row) {
            continue;
        }
        row->setPosition({kRowX, y});
        m_scrollView->getContainer()->addChild(row);
        // The running height is cut to whole points, so the next row starts on an integer
        // position.
        y = static_cast<float>(static_cast<int>(y + row->getContentSize().height));
    }
    m_scrollView->setContentSize({area.width, y});
    // Lines up the top of the content with the top of the view. An area 400 high with 1000 of rows
    // gives -600; with 300 of rows it gives 100, so a short list also hangs from the top.
    m_scrollView->setContentOffset({0, area.height - y}, false);
    return true;
}

void MovementAwardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_titleText", m_titleText);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_helpBtn", m_helpBtn);
    bind.handler("onCloseClick", this, &MovementAwardWindow::onCloseClick);
    bind.handler("onHelpClick", this, &MovementAwardWindow::onHelpClick);
}

void MovementAwardWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (m_titleText) {
        // A mode other than the two named ones falls through to the last text.
        m_titleText->setString(langText(m_mode == kFromHistory  ? "260017"
                                        : m_mode == kFromPoints ? "260016"
                                                                : "120023"));
    }
    claimTouches(kTouchPriority, true);
}

void MovementAwardWindow::onHelpClick(engine::Ref*, engine::ControlEvent)
{
    TipsWindow* tips = TipsWindow::create(langText("260098"), engine::TextHAlignment::Center);
    if (!tips) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(tips, false, true, nullptr);
    tips->setColorShowLayerTouchPriority(kHelpShadeTouchPriority);
}

void MovementAwardWindow::onCloseClick(engine::Ref*, engine::ControlEvent)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool MovementAwardWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Without a touch node no touch counts as inside, so the first one closes the window. The
    // touch is claimed in both cases.
    if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
    return true;
}
