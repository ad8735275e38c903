/*
 * Builds a column of setting panels, one for each right the player's rank holds, and lays it out.
 * init loads the art, stretches the scroll area, fills m_panels and the scroll view, and can start
 * with one panel open. updatePosition then does the layout: it stacks the panels from the top
 * down, refreshes those that are not open and sets the scroll place. init calls it directly; while
 * the window is in the scene, kPositionNotice calls it with the open panel's index.
 */
#include "view/popup/alliance/UpdateUnionInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

namespace {

constexpr int kCommonSheets[] = {505, 509};

/// The panels of the column, in order: the panel index, the right it needs and its title.
struct PanelRow {
    int32_t index;
    UNION_RANK_TYPE right;
    const char* titleKey;
};
// The order matters to updatePosition, which takes the language panel to be the last but one when
// it works out the scroll place.
constexpr PanelRow kPanels[] = {
    {UnionChangeFunCell::kIntro, UNION_RANK_CHANGE_MOTTO, "230415"},
    {UnionChangeFunCell::kRecruit, UNION_RANK_RECRUIT, "230416"},
    {UnionChangeFunCell::kName, UNION_RANK_NAME, "230417"},
    {UnionChangeFunCell::kTag, UNION_RANK_CHANGE_SHORTNAME, "230424"},
    {UnionChangeFunCell::kLanguage, UNION_RANK_CHANGE_LANGUAGE, "230430"},
    {UnionChangeFunCell::kRankTitles, UNION_RANK_CHANGE_RANKNAME, "230433"},
};

float heightOf(const engine::Node* node)
{
    return node ? node->getContentSize().height : 0;
}

} // namespace

UpdateUnionInfoWindow::UpdateUnionInfoWindow() = default;
UpdateUnionInfoWindow::~UpdateUnionInfoWindow() = default;

void UpdateUnionInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_funNode", m_funNode);
}

bool UpdateUnionInfoWindow::init(int openIndex)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheets[1], false);
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheets[0], false);
    });
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    setShowUItype(kUiType);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const int ext = static_cast<int>(getWindowExtHeight());
    if (m_funNode) {
        const engine::Size size = m_funNode->getContentSize();
        m_funNode->setContentSize({size.width, size.height + static_cast<float>(ext)});
        // Growing by ext and moving down by ext keeps the top edge of a node placed by its lower
        // edge: height 600 at y 100 with ext 150 becomes 750 at y -50, with the top at 700 both
        // times.
        m_funNode->setPositionY(m_funNode->getPositionY() - static_cast<float>(ext));
        m_scrollView = engine::ScrollView::create(m_funNode->getContentSize(), nullptr);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_funNode->addChild(m_scrollView);
    }

    m_panels = engine::Array::create();
    const int32_t rank = WorldData::shared()->playerInfo.alliance.rank;
    UnionInfo* alliance = &WorldData::shared()->playerInfo.alliance;
    for (const PanelRow& row : kPanels) {
        if (!UnionManager::getInstance()->checkUnionRights(row.right, rank)) {
            continue;
        }
        if (UnionChangeFunCell* panel = UnionChangeFunCell::create(langText(row.titleKey), alliance, row.index)) {
            if (m_scrollView) {
                m_scrollView->addChild(panel);
            }
            m_panels->addObject(panel);
        }
    }
    if (!m_panels->empty()) {
        m_panels->objectAt<UnionChangeFunCell>(m_panels->count() - 1)->addLastPanelHandle();
    }
    updatePosition(nullptr);
    if (openIndex != -1) {
        for (size_t i = 0; i < m_panels->count(); ++i) {
            auto* panel = m_panels->objectAt<UnionChangeFunCell>(i);
            if (panel->getIndex() == openIndex) {
                panel->openCell();
                // The notice is not observed before onEnter, so the layout is called directly, and
                // after openCell so that it measures the open panel.
                updatePosition(engine::Integer::create(openIndex));
            }
        }
    }
    return true;
}

void UpdateUnionInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("230403"), "");
    observeUntilExit(kPositionNotice, &UpdateUnionInfoWindow::updatePosition);
}

void UpdateUnionInfoWindow::onExit()
{
    BasePopWindow::onExit();
}

// Looks for the setting's index, not the place in the column, since panels without their right are
// left out: without the recruitment panel, kName (2) stands at place 1. Gives null when the panel
// is not there.
UnionChangeFunCell* UpdateUnionInfoWindow::getAllianceCellByIndex(int32_t index) const
{
    for (size_t i = 0; m_panels && i < m_panels->count(); ++i) {
        auto* panel = m_panels->objectAt<UnionChangeFunCell>(i);
        if (panel->getIndex() == index) {
            return panel;
        }
    }
    return nullptr;
}

void UpdateUnionInfoWindow::updatePosition(engine::Ref* object)
{
    const auto* held = dynamic_cast<const engine::Integer*>(object);
    const int32_t open = held ? held->getValue() : -1;
    const size_t n = m_panels ? m_panels->count() : 0;
    if (n == 0) {
        return;
    }
    const int closedH = static_cast<int>(heightOf(m_panels->objectAt<UnionChangeFunCell>(0)->getHeader()));
    int extra = 0;
    if (UnionChangeFunCell* opened = getAllianceCellByIndex(open)) {
        extra = static_cast<int>(heightOf(opened->getBg()) - heightOf(opened->getHeader()));
    }
    // All headers plus what the open panel adds: 6 headers of 100 with one panel open at 600 give
    // 600 + 500 = 1100. An index without a panel adds nothing.
    const int total = closedH * static_cast<int>(n) + extra;
    int y = total;
    bool anyOpen = false;
    for (size_t i = 0; i < n; ++i) {
        auto* panel = m_panels->objectAt<UnionChangeFunCell>(i);
        panel->setPosition(engine::Vec2(0, static_cast<float>(y)));
        if (panel->getIndex() == open) {
            anyOpen = true;
        } else {
            // Comes before the bg height is read below, so that the next panel is placed by the
            // refreshed height.
            panel->refreshInfo();
        }
        y -= static_cast<int>(heightOf(panel->getBg()));
    }
    if (!m_scrollView || !m_funNode) {
        return;
    }
    m_scrollView->setContentSize({m_funNode->getContentSize().width, static_cast<float>(total)});
    const float viewH = heightOf(m_funNode);
    float offset = viewH - static_cast<float>(total);
    bool scrolling = true;
    if (anyOpen && open == UnionChangeFunCell::kRankTitles) {
        offset = viewH - static_cast<float>(total) + kRankPanelOffset;
        scrolling = false;
    } else if (anyOpen && open == UnionChangeFunCell::kLanguage) {
        // viewH - total puts the column's top at the view's top; this raises it by the n - 2
        // headers above the panel, less one. With n = 6, closedH = 100, viewH = 800 and total =
        // 1100 that is -300 + 400 - 100 = 0. The cast to int comes first because n - 2 would wrap
        // for a single panel.
        offset = viewH - static_cast<float>(total) + static_cast<float>(closedH * (static_cast<int>(n) - 2)) -
                 static_cast<float>(closedH);
        scrolling = false;
    }
    m_scrollView->setContentOffset(engine::Vec2(0, offset), false);
    m_scrollView->setTouchEnabled(scrolling);
    if (UnionChangeFunCell* opened = anyOpen ? getAllianceCellByIndex(open) : nullptr) {
        opened->addEditBoxByIndex();
    }
}
