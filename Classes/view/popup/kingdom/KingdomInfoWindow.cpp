// A player's kingdom statistics, region by region.
#include "view/popup/kingdom/KingdomInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/CommanderControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/player/RoleInfoCells.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// Builds one scrolling page of a player's statistics. The creation step loads the layout,
// stretches the list area, puts a vertical scroll view into it and asks CommanderControl for the
// regions of the page; initPlayerStats then turns those regions into property ids and lays out one
// row or heading per id. The steps depend on that order, since the rows need both the scroll view
// and the regions. The rows are built once, at creation, and are not built again when the window
// enters the scene.
constexpr float kContentPad = 8;
constexpr float kHeadingX = 189;
constexpr float kHeadingRise = 10;
constexpr float kHeadingFont = 22;
const engine::Color3B kHeadingColour(227, 199, 166);

} // namespace

KingdomInfoWindow::KingdomInfoWindow(PlayerDataInfo* player) : m_player(player) {}

KingdomInfoWindow::~KingdomInfoWindow() = default;

KingdomInfoWindow* KingdomInfoWindow::create(PlayerDataInfo* player)
{
    // Until autorelease is called the window belongs to this method, so a failed init deletes it
    // directly. After that a caller must add it to a parent or retain it to keep it.
    auto* window = new KingdomInfoWindow(player);
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool KingdomInfoWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_rowHeight = 50;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    if (m_BG) {
        changeShowBgHeight(m_BG);
    }
    const float extra = getWindowExtHeight();
    if (m_infoList) {
        // The list moves down by the same amount as it grows, so the added room opens at its lower
        // side. This must come before the scroll view is created, which takes its size from the
        // list.
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
        m_infoList->setContentSize({size.width, size.height + extra});
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(m_scrollView);
    }
    CommanderControl::getInstance()->getCommanderAreaListByPos(kPage, m_regions);
    initPlayerStats();
    return true;
}

void KingdomInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_BG", m_BG);
    bind.member("m_infoList", m_infoList);
}

void KingdomInfoWindow::initPlayerStats()
{
    // The scroll view exists only if the layout supplied m_infoList, so this test also covers the
    // use of m_infoList further down.
    if (!m_scrollView) {
        return;
    }
    CommanderControl* commander = CommanderControl::getInstance();
    // All ids are gathered before the first row is placed, because y counts up from the bottom and
    // so depends on the total. A region without an entry adds nothing.
    std::vector<int> rows;
    for (const int region : m_regions) {
        const auto found = commander->propertyIdsByRegion.find(region);
        if (found != commander->propertyIdsByRegion.end()) {
            rows.insert(rows.end(), found->second.begin(), found->second.end());
        }
    }
    // Three rows of 50 and the pad of 8 give a height of 158.
    const float height = static_cast<float>(rows.size()) * static_cast<float>(m_rowHeight) + kContentPad;
    m_scrollView->setContentSize({640, height});
    // Starts the view at the top of the content: 20 rows are 1008 high, so in a list 600 high the
    // offset is -408.
    m_scrollView->setContentOffset(engine::Vec2(0, m_infoList->getContentSize().height - height), false);
    const float screenWidth = engine::Director::getInstance().getWinSize().width;
    for (size_t k = 0; k < rows.size(); ++k) {
        // The first id gets the highest place: with three rows of 50 the values are 100, 50 and 0.
        const float y = static_cast<float>(rows.size() - 1 - k) * static_cast<float>(m_rowHeight);
        const auto found = commander->propertyMap.find(rows[k]);
        // An id missing from propertyMap counts as type 1 and becomes a RoleCell. The heading
        // branch is therefore reached only with a valid iterator, which it reads for the name.
        const int type = found != commander->propertyMap.end() ? found->second.type : 1;
        if (type != 0) {
            if (RoleCell* cell = RoleCell::create(rows[k], m_player.getObject())) {
                cell->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
                cell->setPosition(engine::Vec2(0, y));
                m_scrollView->addChild(cell);
            }
            continue;
        }
        engine::Sprite* line = RVReloadRes::create_sprite("line.png");
        line->setPosition(engine::Vec2(kHeadingX, y));
        m_scrollView->addChild(line);
        RVLabel* heading = RVLabel::create(langText(found->second.name), kHeadingFont);
        heading->setColor(kHeadingColour);
        heading->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        const float drawn = heading->getContentSize().width * heading->getOriginScaleX();
        heading->setPosition(engine::Vec2((screenWidth - drawn) / 2, y + kHeadingRise));
        m_scrollView->addChild(heading);
    }
}

void KingdomInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    setWindowTitleName(langText("120014"), "");
}

void KingdomInfoWindow::onExit()
{
    BasePopWindow::onExit();
}

void KingdomInfoWindow::onCloseClickHandler()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
