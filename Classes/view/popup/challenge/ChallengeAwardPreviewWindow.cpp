/*
 * Builds a popup that shows a set of items as a scrollable grid of icon cells. The id string given
 * to init is split at each bar, every id is looked up in the "items" table, and each row found
 * becomes one ChallengeAwardPreviewCell inside a scroll view made to fill the layout's scroll
 * area. The window is also the delegate of that scroll view, and closing takes the view out of its
 * area before the window removes itself.
 */
#include "view/popup/challenge/ChallengeAwardPreviewWindow.h"

#include "view/popup/challenge/ChallengeAwardPreviewCell.h"
#include "view/popup/challenge/ChallengeShared.h"

#include "controller/regional/RegionalController.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"

#include <cstdlib>

// --- the reward preview --------------------------------------------------------------------------------------------

ChallengeAwardPreviewWindow::ChallengeAwardPreviewWindow()
{
    // The destructor passes the same two keys with false, so a resource added here needs its
    // counterpart there.
    RVReloadRes::do_resource_by_zpv_common_index(207, true);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", true);
}

ChallengeAwardPreviewWindow::~ChallengeAwardPreviewWindow()
{
    RVReloadRes::do_resource_by_zpv_common_index(207, false);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", false);
}

void ChallengeAwardPreviewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_scrollArea", m_scrollArea);
    bind.handler("onClickCloseBtn", this, &ChallengeAwardPreviewWindow::onClickCloseBtn);
}

bool ChallengeAwardPreviewWindow::init(std::string ids)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(kShadeOpacity);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleTxt) {
        m_titleTxt->setString(langText("291006"));
    }
    if (m_timeTxt) {
        m_timeTxt->setString(langText("300019"));
    }
    // A layout without a scroll area still gives a valid window, with its texts but no grid.
    if (!m_scrollArea) {
        return true;
    }
    const engine::Array* pieces = RVUsualMeths::split(ids, "|");
    const int n = static_cast<int>(pieces->count());
    // Pushes the grid to the right edge of the area: a width of 500 gives x0 = 20.
    const int x0 = static_cast<int>(m_scrollArea->getContentSize().width) - kGridWidth;
    // Six items give (6 / 4 + 1) * 110 + 10 = 230, room for two rows and the bottom gap.
    const int gridHeight = (n / kColumns + 1) * kRowStep + kBottom;
    m_scrollView = engine::ScrollView::create(m_scrollArea->getContentSize());
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setDelegate(this);
    m_scrollArea->addChild(m_scrollView);
    const engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    for (int i = 0; i < n; ++i) {
        const auto* piece = pieces->objectAt<engine::String>(static_cast<size_t>(i));
        const std::string id = piece ? piece->getString() : std::string();
        const auto* row = items ? items->objectAs<engine::Dictionary>(id) : nullptr;
        // An id without a row adds no cell, but its index still counts, so its place in the grid
        // stays empty.
        if (!row) {
            continue;
        }
        ChallengeAwardPreviewCell* cell = ChallengeAwardPreviewCell::create(true);
        cell->setData(std::atoi(id.c_str()), challenge::keyText(row, "name"), dict_read::text(row, "icon") + ".png",
                      RVUsualMeths::getItemBgByColor(dict_read::integer(row, "color")), 0);
        // Rows are counted from the top while y grows upwards. With six items, item 0 lands at y =
        // (1 - 0) * 110 + 10 = 120 and item 5 at x = x0 + 120, y = 10.
        cell->setPosition(static_cast<float>((i % kColumns) * kColumnStep + x0),
                          static_cast<float>((n / kColumns - i / kColumns) * kRowStep + kBottom));
        m_scrollView->addChild(cell);
    }
    m_scrollView->setContentSize(engine::Size(m_scrollView->getContentSize().width, static_cast<float>(gridHeight)));
    return true;
}

void ChallengeAwardPreviewWindow::onClickCloseBtn()
{
    if (m_scrollView && m_scrollArea) {
        m_scrollArea->removeChild(m_scrollView, true);
    }
    dealRemoveSelf();
}
