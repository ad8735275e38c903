/*
 * Ranks banners by how many kingdoms with a king hold each, and shows the ranking as a scrolling
 * table. The window's init loads the layout, fits the list area to the panel, creates the table
 * inside it and then calls updateData, which counts the banners, sorts them and reloads the table.
 * The table asks the window for rows by index, and the window fills a reused or a new row through
 * setCellData. Both the number of rows and their contents come from the sorted list, so a change
 * to that list needs a reload of the table.
 */
#include "view/popup/world/WorldBannerRankWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The row sets this size on itself and the window reports the same size to the table, so both must
// keep using these two constants.
constexpr float kRowWidth = 620;
constexpr float kRowHeight = 100;
constexpr int kTableTouchPriority = 1;
constexpr int kRowTouchPriority = 1;
// The furthest a touch may move on either axis and still count as a tap: 20 points is a tap, 21 is
// a drag.
constexpr float kTapSlack = 20;
constexpr int kBannerSize = 60;
/// The decoration down the page: one ornament every 100 points.
constexpr int kOrnamentTop = 103;
constexpr int kOrnamentStep = 100;
constexpr int kOrnamentMargin = 80;

} // namespace

// --- a row -----------------------------------------------------------------------------------------------------------

WorldBannerRankCells::WorldBannerRankCells() = default;
// Defined here, where the label and sprite types that the header only forward-declares are
// complete.
WorldBannerRankCells::~WorldBannerRankCells() = default;

bool WorldBannerRankCells::init(const std::string& banner, int count, int index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize({kRowWidth, kRowHeight});
    // The layout has to be loaded by now, because this call writes into the nodes that loading
    // binds.
    setCellData(banner, count, index);
    return true;
}

void WorldBannerRankCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numText", m_numText);
    bind.member("m_text1", m_text1);
    bind.member("m_text2", m_text2);
    bind.member("m_numspr1", m_numspr1);
    bind.member("m_numspr2", m_numspr2);
    bind.member("m_numspr3", m_numspr3);
    bind.member("m_bannerNode", m_bannerNode);
    bind.member("m_hintBGNode", m_hintBGNode);
    bind.member("m_sprBG1", m_sprBG1);
    bind.member("m_sprBG2", m_sprBG2);
    bind.member("m_sprBG3", m_sprBG3);
    bind.member("m_sprBG4", m_sprBG4);
    bind.member("m_bannerSpr", m_bannerSpr);
}

void WorldBannerRankCells::onEnter()
{
    engine::TableViewCell::onEnter();
    // Paired with the removal in onExit, so that the dispatcher knows the row only while it is on
    // stage.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kRowTouchPriority, false);
}

void WorldBannerRankCells::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

// Runs for a new row, from init, and again for each row the table hands back, so it has to undo
// what the previous banner left: the old flag is removed and the place marks are hidden before the
// right ones are shown.
void WorldBannerRankCells::setCellData(const std::string& banner, int count, int index)
{
    m_index = index;
    m_banner = banner;
    m_count = count;
    if (m_bannerNode) {
        // Without this a reused row would stack the new flag on top of the old one.
        m_bannerNode->removeAllChildren();
    }
    // Where the kingdoms of the other shore are not shown, that banner shows as the player's own.
    std::string picture = banner;
    const WorldData* world = WorldData::shared();
    if (world->playerInfo.regCountry == "CN" && banner == "TW" && !world->isFlagChoiceOn) {
        picture = "CN";
    }
    // When no picture can be made, the row still shows its place, name and count.
    if (engine::Sprite* flag = RVReloadRes::create_sprite(picture + ".png")) {
        RVUsualMeths::setSpriteMaxSize(flag, kBannerSize, false);
        if (m_bannerNode) {
            m_bannerNode->addChild(flag);
        }
    }
    // A row that last stood in first place may now be the seventh, so the marks of all places are
    // hidden first. The array holds plain node pointers, so one loop covers labels, sprites and
    // backgrounds alike.
    engine::Node* marks[] = {m_sprBG1, m_sprBG2, m_sprBG3, m_numText, m_numspr1, m_numspr2, m_numspr3};
    for (engine::Node* mark : marks) {
        if (mark) {
            mark->setVisible(false);
        }
    }
    const auto show = [](engine::Node* background, engine::Node* medal) {
        if (background) {
            background->setVisible(true);
        }
        if (medal) {
            medal->setVisible(true);
        }
    };
    // The index counts from 0: rows 0, 1 and 2 get a background and a medal of their own, while
    // row 3 and those after it show a number one higher than the index, so row 3 reads 4.
    switch (index) {
    case 0:
        show(m_sprBG1, m_numspr1);
        break;
    case 1:
        show(m_sprBG2, m_numspr2);
        break;
    case 2:
        show(m_sprBG3, m_numspr3);
        break;
    default:
        if (m_numText) {
            m_numText->setVisible(true);
            m_numText->setString(RV_ITOA(index + 1));
        }
        break;
    }
    if (m_text1) {
        // The name is looked up by the banner itself, not by the picture chosen above, so
        // replacing the picture does not change the text.
        m_text1->setString(langText(banner));
    }
    if (m_text2) {
        m_text2->setString(RV_CMD_ITOA(count));
    }
}

bool WorldBannerRankCells::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch that starts outside this node is refused, so m_touchStart is set only for touches
    // the row has taken.
    if (!isNodeContainTouch(m_hintBGNode, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void WorldBannerRankCells::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // A tap on the row leads nowhere; a drag was the list's.
    if (std::abs(end.x - m_touchStart.x) <= kTapSlack && std::abs(end.y - m_touchStart.y) <= kTapSlack) {
        return;
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

WorldBannerRankWindow::WorldBannerRankWindow() = default;
WorldBannerRankWindow::~WorldBannerRankWindow() = default;

bool WorldBannerRankWindow::init(int value)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_value = value;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    m_bannerCounts.clear();
    m_bannerList.clear();

    int before = 0;
    int after = 0;
    if (m_buildBG) {
        before = static_cast<int>(m_buildBG->getContentSize().height);
        // The height is read on both sides of this call because the difference drives the rest of
        // the layout. If the panel grows from 700 to 850, extra is 150, and the list area is
        // lowered by 150 and made 150 taller.
        changeShowBgHeight(m_buildBG);
        after = static_cast<int>(m_buildBG->getContentSize().height);
    }
    const int extra = after - before;
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        // The fractions are cut off, so 620.5 becomes 620 before the extra height is added.
        const auto width = static_cast<float>(static_cast<int>(size.width));
        const auto height = static_cast<float>(static_cast<int>(size.height));
        m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(extra));
        m_infoList->setContentSize({width, height + static_cast<float>(extra)});
    }
    // A panel 680 high gives (680 - 80) / 100 = 6 ornaments, at heights 103, 3, -97 and so on down
    // to -397. Without a panel the height is 0, and -80 / 100 rounds to 0, so none are made.
    const int ornaments = (after - kOrnamentMargin) / kOrnamentStep;
    for (int i = 0; i < ornaments && m_totalNode; ++i) {
        if (engine::Sprite* ornament = RVReloadRes::create_sprite("technology_09.png")) {
            ornament->setPositionY(static_cast<float>(kOrnamentTop - kOrnamentStep * i));
            m_totalNode->addChild(ornament);
        }
    }
    if (m_textLabel1) {
        m_textLabel1->setString(langText("110142"));
    }
    if (m_textLabel2) {
        m_textLabel2->setString(langText("110143"));
    }
    if (m_textLabel3) {
        m_textLabel3->setString(langText("110144"));
    }
    // The size is read after the list area was stretched, so the table covers the added height
    // too.
    m_table = engine::TableView::create(this, m_infoList ? m_infoList->getContentSize() : engine::Size());
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setDelegate(this);
    m_table->setTouchPriority(kTableTouchPriority);
    if (m_infoList) {
        m_infoList->addChild(m_table);
    }
    // Comes last, since it fills the counts cleared above and reloads the table that must exist by
    // then.
    updateData();
    return true;
}

void WorldBannerRankWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_textLabel1", m_textLabel1);
    bind.member("m_textLabel2", m_textLabel2);
    bind.member("m_textLabel3", m_textLabel3);
    bind.member("m_totalNode", m_totalNode);
}

void WorldBannerRankWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("110141"), "");
}

void WorldBannerRankWindow::updateData()
{
    for (const ServerListInfo& kingdom : WorldNewManager::getInstance()->serverList) {
        // A kingdom without a king's name does not count, so a banner held only by such kingdoms
        // gets no row. A banner met for the first time starts from 0 in the map and becomes 1.
        if (!kingdom.kingName.empty()) {
            ++m_bannerCounts[kingdom.banner];
        }
    }
    resortBanner();
    if (m_table) {
        m_table->reloadData();
    }
}

bool WorldBannerRankWindow::cmp(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b)
{
    // The comparison must stay strict: std::sort requires that equal counts compare false both
    // ways.
    return a.second > b.second;
}

void WorldBannerRankWindow::resortBanner()
{
    m_bannerList.assign(m_bannerCounts.begin(), m_bannerCounts.end());
    // The sort is not stable, so banners with equal counts may come in either order.
    std::sort(m_bannerList.begin(), m_bannerList.end(), &WorldBannerRankWindow::cmp);
}

engine::Size WorldBannerRankWindow::tableCellSizeForIndex(engine::TableView* table, unsigned /*idx*/)
{
    return cellSizeForTable(table);
}

engine::Size WorldBannerRankWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned WorldBannerRankWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_bannerList.size());
}

engine::TableViewCell* WorldBannerRankWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // An index past the end of the list gives no row.
    if (idx >= m_bannerList.size()) {
        return nullptr;
    }
    const auto& [banner, count] = m_bannerList[idx];
    // A row that scrolled out of view is refilled when the table has one to give; otherwise the
    // cast yields null and a new row is made below.
    if (auto* row = table ? dynamic_cast<WorldBannerRankCells*>(table->dequeueCell()) : nullptr) {
        row->setCellData(banner, count, static_cast<int>(idx));
        return row;
    }
    return WorldBannerRankCells::create(banner, count, static_cast<int>(idx));
}
