/*
 * Shows one talent tree of a commander as a scrolling grid of cells joined by lines, and runs the
 * reset of its points. Choosing a tab sets m_treeKey and rebuilds the page through refreshWindow,
 * which adds the cells, then the lines, then moves everything up into the content area. Notices
 * about talents lead back to the same rebuild or to a refresh of the numbers alone. A reset goes
 * from a question to a request, and a success notice then clears the levels and counts the freed
 * points up. Changes set m_dirty, and the effect values are recomputed once, on leaving the tab or
 * the page.
 */
#include "view/popup/general/GeneralSkillListWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/general/LinePathNode.h"

#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kLayout = "PlayerTalentEx";
constexpr int kCommonSheets[] = {502, 206};
constexpr const char* kCommonNamedSheet = "equipActive";
constexpr const char* kFirstTree = "50000";
constexpr const char* kSecondTree = "50001";
constexpr const char* kThirdTree = "50002";
// Compared with the "type" column of the "talent" table to pick a tree's rows when the commander
// does not have that tree.
constexpr int kFirstTreeType = 1;
constexpr int kSecondTreeType = 2;
/// The HUD frame of the talent page, whose top-right button offers the reset.
constexpr int kFrameType = 13;
constexpr int kResetItem = 200040;
constexpr int kGoldResource = 5;
constexpr int kScrollPriority = 3;
// Cells lie above the path lines, which use -1 for upright pieces, 0 for level ones and 1 for
// lights; only the marks on a level run, at 10, lie above the cells.
constexpr int kCellZ = 2;
/// The grid: a column is 80 points, a row 240, and a cell stands 82 points left of its column's line.
constexpr float kColumnWidth = 80;
constexpr float kCellShift = 82;
constexpr float kRowHeight = 240;
constexpr float kFirstRowY = -40;
constexpr float kContentWidth = 640;
/// An animated refresh opens this far below the top of the tree.
constexpr float kOpeningLift = 70;
/// The freed points count up in this many steps, one a tenth of a second, after a reset.
constexpr int kCountUpSteps = 10;
constexpr float kCountUpInterval = 0.1F;

// How the two tabs look for one chosen tree. The chosen tab is disabled so that it cannot be
// pressed again; the third tree has no entry of its own here and leaves both tabs enabled and
// dark.
struct TabLook {
    const char* treeKey;
    bool tab1Enabled;
    bool tab2Enabled;
    engine::Color3B first;
    engine::Color3B second;
};
/// The battle tree's caption is red when chosen, the economy tree's blue; a tree not chosen has its own dark tone.
constexpr engine::Color3B kBattleChosen{225, 52, 52};
constexpr engine::Color3B kBattleNotChosen{102, 52, 50};
constexpr engine::Color3B kEconomyChosen{0, 182, 227};
constexpr engine::Color3B kEconomyNotChosen{47, 91, 96};
constexpr TabLook kTabLooks[] = {
    {kFirstTree, false, true, kBattleChosen, kEconomyNotChosen},
    {kSecondTree, true, false, kBattleNotChosen, kEconomyChosen},
    {kThirdTree, true, true, kBattleNotChosen, kEconomyNotChosen},
};

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void postGuide(const std::string& step)
{
    post("guide_index_change", engine::String::create(step));
}

// Never throws: text without leading digits gives 0 and "12a" gives 12. Cell tags are made with
// it, so talent ids have to be numeric to stay distinct.
int toInt(const std::string& value)
{
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

// The points put into one tree, in brackets for its tab; without a commander the text is "(0)".
std::string spent(const NormalDataInfo* commander, const char* tree)
{
    return engine::String::createWithFormat("(%d)", commander ? commander->getUserSpot(tree) : 0)->getCString();
}

/// The free points of the world state's first commander, which the HUD and the page show.
int ownFreePoints()
{
    const auto& generals = WorldData::shared()->generals;
    return generals.empty() ? 0 : CommanderControl::getInstance()->getAllFreeSkillPoint(generals.begin()->second);
}

// The gold that stands in for one reset item. It is looked up on each call, so the price in a
// question and the price at its confirmation are two separate readings.
int resetGoldPrice()
{
    return RVUsualMeths::getBuyItemNeedGoldCnt(std::to_string(kResetItem));
}

void tint(RVLabel* label, const engine::Color3B& color)
{
    if (label) {
        label->setColor(color);
    }
}

} // namespace

// --- the path lines ----------------------------------------------------------------------------------------------

void drawTalentPathLines(const engine::Point& source, LinePathNode* path, engine::ScrollView* view, int talent)
{
    if (!path || !view) {
        return;
    }
    constexpr float kUnit = 80;
    constexpr float kSegmentLength = 100;
    constexpr float kRunLength = 85;
    constexpr float kRow = 240;
    constexpr int kDecorationZ = 10;
    constexpr float kDecorationX[] = {147, 307, 467};
    engine::Node* content = view->getContainer();
    // The content position of the source talent, before refreshWindow moves the children up:
    // column 3 in row 1 gives (240, -240).
    const engine::Point origin{source.x * kUnit, -source.y * kRow};
    int generation = 0;
    bool horizontal = false;
    bool anyLit = false;
    // Each call of next() yields one generation of segments, and the loop relies on it to set
    // finished in the end. The generation number becomes part of the tags.
    while (!path->finished) {
        path->next();
        int index = 0;
        for (const auto& held : *path->getCurrentPathLineNode()) {
            const auto* segment = static_cast<const PathLineNode*>(held.get());
            // Segment points count columns across and steps of 80 points down from the source,
            // three steps to a row. From a source at (3, 1), a segment starting at (3, 0) gets x =
            // 240 and y = -240 - 0 + 40 = -200, before the shifts below.
            int x = static_cast<int>(origin.x + (segment->startPoint.x - source.x) * kUnit);
            int y = static_cast<int>(origin.y - segment->startPoint.y * kUnit + 40);
            engine::Sprite* line = RVReloadRes::create_sprite("talent_tiao_2.png");
            // playAddLineAni finds the segments again by this same formula, so both must change
            // together. Talent 7, generation 2, index 3 gives 700 + 2000 + 3 = 2703.
            line->setTag(talent * 100 + generation * 1000 + index);
            // Stretches the picture to 100 points whatever its own width, a little more than the
            // 80 point step, so that neighbouring pieces overlap. A picture of no width keeps
            // scale 1 instead of dividing by zero.
            const float width = line->getContentSize().width;
            line->setScaleX(width > 0 ? kSegmentLength / width : 1);
            int z = -1;
            if (static_cast<int>(segment->startPoint.y) != static_cast<int>(segment->endPoint.y)) {
                line->setRotation(90);
                // Moves the middle of an upright piece so that the pieces meet. In the example
                // above, y = -200 drops by 30 to -230, and the piece covers -180 to -280; the next
                // one starts at y = -280, drops by 50 to -330 and covers -280 to -380.
                const int k = segment->startPoint.y == 0 ? -10 : 10;
                y -= k + 40;
            } else {
                horizontal = true;
                // Shifts the middle by half a column towards the side of the source on which the
                // piece ends. A run from column 3 to column 2 is centred at 240 - 40 = 200,
                // between the columns' lines at 160 and 240.
                x += segment->endPoint.x < source.x ? -40 : 40;
                line->setScaleX(width > 0 ? kRunLength / width : 1);
                z = 0;
            }
            line->setPosition(static_cast<float>(x), static_cast<float>(y));
            content->addChild(line, z);
            line->setAnchorPoint({0.5F, 0.5F});
            // A lit segment keeps its dark line and gets a bright one on top with the same
            // rotation and position. The light has no tag, so a search by tag still finds the dark
            // line.
            if (segment->lit) {
                engine::Sprite* light = RVReloadRes::create_sprite("talent_tiao_1.png");
                const float lightWidth = light->getContentSize().width;
                light->setScaleX(lightWidth > 0 ? kSegmentLength / lightWidth : 1);
                light->setRotation(line->getRotation());
                light->setPosition(line->getPosition());
                content->addChild(light, 1);
                light->setAnchorPoint({0.5F, 0.5F});
                anyLit = true;
            }
            ++index;
        }
        ++generation;
    }
    // Paths that only go straight down get no marks. Otherwise the three marks stand at fixed
    // places on the level run, 40 points under the origin, and one lit segment anywhere in the
    // path turns all three bright.
    if (horizontal) {
        for (float x : kDecorationX) {
            engine::Sprite* mark = RVReloadRes::create_sprite(anyLit ? "talent_tiao01_01.png" : "talent_tiao01_02.png");
            content->addChild(mark, kDecorationZ);
            mark->setAnchorPoint({0, 0.5F});
            mark->setPosition(x, origin.y - 40);
        }
    }
}

// --- the tree page -----------------------------------------------------------------------------------------------

GeneralSkillListWindow::GeneralSkillListWindow() = default;

// Pairs with the load of the named sheet in init. The numbered sheets are taken through holdSheet
// and are not released here.
GeneralSkillListWindow::~GeneralSkillListWindow()
{
    RVReloadRes::do_resource_by_zpv_common_name(kCommonNamedSheet, false);
}

GeneralSkillListWindow* GeneralSkillListWindow::create(NormalDataInfo* commander, const std::string& treeKey,
                                                       const std::string& focusTag)
{
    return engine::detail::createObject<GeneralSkillListWindow>(commander, treeKey, focusTag);
}

// The strings must match the names in the layout. Apart from m_scrollView, which init creates
// itself, the code tests the bound members before use, so a layout without one of them still
// opens.
void GeneralSkillListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bNode", m_bNode);
    bind.member("m_expTxt", m_expTxt);
    bind.member("m_container", m_container);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_tab1", m_tab1);
    bind.member("m_tab2", m_tab2);
    bind.member("m_tabTxt1", m_tabTxt1);
    bind.member("m_tabTxt2", m_tabTxt2);
    bind.member("m_tabValue1", m_tabValue1);
    bind.member("m_tabValue2", m_tabValue2);
    bind.member("m_parNode", m_parNode);
    bind.member("m_aniContainer", m_aniContainer);
    bind.member("m_generalSkillPoint", m_generalSkillPoint);
    bind.handler("onSkillReset", this, &GeneralSkillListWindow::onSkillResetHandle);
    bind.handler("onTabClick1", this, &GeneralSkillListWindow::onClickTab1);
    bind.handler("onTabClick2", this, &GeneralSkillListWindow::onClickTab2);
    bind.handler("onTabClick3", this, &GeneralSkillListWindow::onClickTab3);
}

bool GeneralSkillListWindow::init(NormalDataInfo* commander, const std::string& treeKey, const std::string& focusTag)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_treeKey = treeKey;
    m_commander = commander;
    m_focusTag = focusTag;
    // The sheets are taken before the layout is loaded, so that its pictures can be found.
    for (int sheet : kCommonSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    RVReloadRes::do_resource_by_zpv_common_name(kCommonNamedSheet, true);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_treeDepth = 0;
    // The height is measured before and after the resize, and the difference is what the rest of
    // the page must grow by. The background itself is then hidden; it serves here only as a
    // measure.
    if (m_viewBg) {
        const int before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgHeight(m_viewBg);
        m_backgroundGrowth = static_cast<int>(m_viewBg->getContentSize().height - static_cast<float>(before));
        m_viewBg->setVisible(false);
    }
    const auto growth = static_cast<float>(m_backgroundGrowth);
    // Growing and moving down by the same amount keeps the top edge in place for a node anchored
    // at its bottom. If the background grows from 800 to 950, the container becomes 150 higher and
    // 150 lower, and m_parNode moves down by half of that, 75.
    if (m_container) {
        const engine::Size size = m_container->getContentSize();
        m_container->setContentSize({size.width, size.height + growth});
        m_container->setPositionY(m_container->getPositionY() - growth);
        if (m_aniContainer) {
            m_aniContainer->setContentSize(m_container->getContentSize());
            m_aniContainer->setPositionY(m_aniContainer->getPositionY() - growth);
        }
    }
    if (m_parNode) {
        m_parNode->setPositionY(m_parNode->getPositionY() - static_cast<float>(m_backgroundGrowth / 2));
    }
    m_dirty = false;

    // Created only after the container has its final size, because the view takes that size over.
    // It must also exist before a tab is chosen below, since refreshWindow uses it without a test.
    m_scrollView = engine::ScrollView::create(m_container ? m_container->getContentSize() : engine::Size{640, 600});
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setAnchorPoint({0, 0});
    m_scrollView->setTouchPriority(kScrollPriority);
    const InstructController* guide = InstructController::share();
    // Scrolling is off while the guide reports isInEmpiral(), so the page cannot be moved under a
    // guide step; without a guide it is on.
    m_scrollView->setTouchEnabled(!guide || !guide->isInEmpiral());
    if (m_container) {
        m_container->addChild(m_scrollView);
    }

    if (m_nameTxt) {
        m_nameTxt->setString(RVUsualMeths::getNameByPropId(m_treeKey));
    }
    if (m_tabTxt1) {
        m_tabTxt1->setString(langText("130002"));
    }
    if (m_tabTxt2) {
        m_tabTxt2->setString(langText("130003"));
    }
    // Choosing the tab fills the page for the first time, so this comes last. A key that is
    // neither of the first two ends on the third tab, and selectTab then replaces m_treeKey with
    // that tab's own key.
    if (m_treeKey == kFirstTree) {
        onClickTab1(nullptr, engine::ControlEvent{});
    } else if (m_treeKey == kSecondTree) {
        onClickTab2(nullptr, engine::ControlEvent{});
    } else {
        onClickTab3(nullptr, engine::ControlEvent{});
    }
    return true;
}

void GeneralSkillListWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
    // The first two notices rebuild the cells and keep the scroll position. This one is also
    // posted by playCountPoint at the end of a count, so that the page refreshes itself then.
    observeUntilExit("commanderSkillUpdate", &GeneralSkillListWindow::generalSkillChangeEvent);
    observeUntilExit("commanderUnlockSkillUpdate", &GeneralSkillListWindow::unLockSkillHandle);
    // Success and failure share one handler, which reads the numbers afresh from the data and so
    // is right for both.
    observeUntilExit("helpSkillSuccess", &GeneralSkillListWindow::updatePoint);
    observeUntilExit("helpSkillFAIL", &GeneralSkillListWindow::updatePoint);
    observeUntilExit("bracesskillSuccess", &GeneralSkillListWindow::resetSuccessBack);
    observeUntilExit("commanderskillreset", &GeneralSkillListWindow::onClickReset);
    postGuide("LE_talent");
}

void GeneralSkillListWindow::onExit()
{
    // Done before the base class leaves, so changes made on the last open tab reach the
    // commander's effect values.
    saveDataHandle();
    BasePopWindow::onExit();
}

void GeneralSkillListWindow::onClickTab1(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectTab(0);
}

void GeneralSkillListWindow::onClickTab2(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectTab(1);
    postGuide("TA_tag2");
}

void GeneralSkillListWindow::onClickTab3(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectTab(2);
}

// Takes 0 to 2 as an index into kTabLooks, without a range check. Pending changes are saved first,
// while the old tree is still current; the rebuild comes last because it reads the new m_treeKey.
void GeneralSkillListWindow::selectTab(int tab)
{
    saveDataHandle();
    const TabLook& look = kTabLooks[tab];
    m_treeKey = look.treeKey;
    if (m_tab1) {
        m_tab1->setEnabled(look.tab1Enabled);
    }
    if (m_tab2) {
        m_tab2->setEnabled(look.tab2Enabled);
    }
    tint(m_tabTxt1, look.first);
    tint(m_tabValue1, look.first);
    tint(m_tabTxt2, look.second);
    tint(m_tabValue2, look.second);
    if (m_parNode) {
        m_parNode->removeAllChildrenWithCleanup(true);
    }
    refreshWindow(true);
}

void GeneralSkillListWindow::saveDataHandle()
{
    // Many learned talents lead to one recomputation instead of one each. The flag is cleared
    // before the call, so a change reported during it is kept for the next save.
    if (m_dirty) {
        m_dirty = false;
        CommanderControl::getInstance()->resetCommanderSkillEffectValue();
    }
}

// Rebuilds the whole page from the data. With animate set, the view opens near the top or at the
// focused cell; without it, the old scroll position is put back, so a talent learned further down
// does not make the page jump.
void GeneralSkillListWindow::refreshWindow(bool animate)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
    if (m_tabValue1) {
        m_tabValue1->setString(spent(m_commander, kFirstTree));
    }
    if (m_tabValue2) {
        m_tabValue2->setString(spent(m_commander, kSecondTree));
    }
    m_treeDepth = 0;
    engine::Node* content = m_scrollView->getContainer();
    content->stopAllActions();
    // Read before the children go and the content size changes, because it is restored at the end
    // when animate is false.
    const engine::Vec2 offset = m_scrollView->getContentOffset();
    content->removeAllChildrenWithCleanup(true);

    const NormalDataInfo::SkillGroup* tree = nullptr;
    if (m_commander) {
        const auto found = m_commander->skillGroups.find(m_treeKey);
        tree = found == m_commander->skillGroups.end() ? nullptr : &found->second;
    }
    // The commander's own tree is used when there is one. Otherwise the first two trees are built
    // from the table at level 0, so they can be looked at; the third has no such fallback, and the
    // page stays empty.
    if (tree) {
        for (const auto& [id, skill] : *tree) {
            if (skill) {
                addCellHandle(skill);
            }
        }
    } else if (m_treeKey == kFirstTree || m_treeKey == kSecondTree) {
        const int type = m_treeKey == kFirstTree ? kFirstTreeType : kSecondTreeType;
        // The list holds the skills built for the table view. It is emptied only after the old
        // cells are gone, and so does not pile up from one refresh to the next.
        m_tableSkills.clear();
        if (const engine::Dictionary* table =
                RegionalController::shared()->DBXMLManager()->getGroupDictByKey("talent")) {
            for (const auto& entry : *table) {
                const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
                if (!row || dict_read::integer(row, "type") != type) {
                    continue;
                }
                NormalSkillDataInfo* skill = NormalSkillDataInfo::create(dict_read::text(row, "id"), 0, "", m_treeKey);
                if (!skill) {
                    continue;
                }
                std::vector<std::string> position;
                RVUsualMeths::splitStrByTag(dict_read::text(row, "position"), ";", position);
                // The text holds row and column, and the column is counted from one afterwards:
                // "2;3" gives row 2 and column 4. An empty text gives row 0 and column 1.
                skill->gridRow = position.empty() ? 0 : toInt(position[0]);
                skill->gridColumn = (position.size() > 1 ? toInt(position[1]) : 0) + 1;
                std::vector<std::string> links;
                RVUsualMeths::splitStrByTag(dict_read::text(row, "connect"), ";", links);
                skill->connections.insert(skill->connections.end(), links.begin(), links.end());
                addCellHandle(skill);
                m_tableSkills.emplace_back(skill);
            }
        }
    } else {
        return;
    }
    // The lines must be drawn before the shift below, since they are placed in the same downward
    // coordinates as the cells and have to move with them.
    addLineAction();
    // So far m_treeDepth is the y of the lowest cell, say -520. Negated, it is both the height of
    // the content and the distance every child moves up: that cell lands at 0, and one in the
    // first row goes from -40 to 480.
    m_treeDepth = -m_treeDepth;
    for (const auto& child : content->getChildren()) {
        child->setPositionY(child->getPositionY() + static_cast<float>(m_treeDepth));
    }
    setWindowTitleName(langText("120022"), "");
    setSkillByPoint(ownFreePoints());
    m_scrollView->setContentSize({kContentWidth, static_cast<float>(m_treeDepth)});

    // The distance from the top of the tree down to the focused cell, less half a view. With depth
    // 1000, a cell at 500 and a view 600 high, it is 1000 - 500 - 300 = 200. The tag is cleared
    // even when no cell matches, so later refreshes do not jump there again.
    int focus = 0;
    if (!m_focusTag.empty()) {
        if (auto* cell = dynamic_cast<GeneralSkillWindowCell*>(content->getChildByTag(toInt(m_focusTag)))) {
            focus = static_cast<int>(static_cast<float>(m_treeDepth) - cell->getPositionY() -
                                     m_scrollView->getViewSize().height / 2);
        }
        m_focusTag.clear();
    }
    if (!animate) {
        m_scrollView->setContentOffset(offset, false);
        return;
    }
    // Opens near the top of the tree, or with the focused cell in the middle.
    const float containerHeight = m_container ? m_container->getContentSize().height : 0;
    // With a container 600 high and depth 1000, the opening offset is 600 - 1000 + 70 = -330, and
    // with the focus of 200 above it is -130. A tree shorter than the view would give too large a
    // value, which the limit below catches.
    float y = static_cast<float>(
        static_cast<int>(containerHeight - static_cast<float>(m_treeDepth) + kOpeningLift + static_cast<float>(focus)));
    const float largest = m_scrollView->maxContainerOffset().y;
    if (y >= largest) {
        y = static_cast<float>(static_cast<int>(largest));
    }
    m_scrollView->setContentOffset({0, y}, false);
}

// Rows go down into negative y. Column 4 in row 2 gives x = 4 * 80 - 82 = 238 and y = -40 - 480 =
// -520.
engine::Vec2 GeneralSkillListWindow::getPointByIndex(int column, int row)
{
    return {static_cast<float>(column) * kColumnWidth - kCellShift, kFirstRowY - kRowHeight * static_cast<float>(row)};
}

void GeneralSkillListWindow::addCellHandle(NormalSkillDataInfo* skill)
{
    GeneralSkillWindowCell* cell = GeneralSkillWindowCell::create(skill, m_commander, m_aniContainer, false);
    if (!cell) {
        return;
    }
    // The talent id as tag is how cellOf, the focus and the guide find the cell again.
    cell->setTag(toInt(skill->skillId));
    cell->setPosition(getPointByIndex(skill->gridColumn, skill->gridRow));
    m_scrollView->getContainer()->addChild(cell, kCellZ);
    // Keeps the lowest y seen, starting from the 0 set by refreshWindow, which later turns it into
    // the height of the content.
    if (cell->getPositionY() < static_cast<float>(m_treeDepth)) {
        m_treeDepth = static_cast<int>(cell->getPositionY());
    }
}

// Finds only talents of the tree being shown. The result is null for any other id, and also when
// the child with that tag is not a cell, so callers must test it.
GeneralSkillWindowCell* GeneralSkillListWindow::cellOf(const std::string& talentId) const
{
    return dynamic_cast<GeneralSkillWindowCell*>(m_scrollView->getContainer()->getChildByTag(toInt(talentId)));
}

std::string GeneralSkillListWindow::getFreePointsText() const
{
    return m_generalSkillPoint ? m_generalSkillPoint->getString() : std::string();
}

void GeneralSkillListWindow::addLineAction()
{
    engine::Node* content = m_scrollView->getContainer();
    // The cells are collected first, because drawing adds lines to the same content and would
    // change the child list during the walk.
    std::vector<GeneralSkillWindowCell*> cells;
    for (const auto& child : content->getChildren()) {
        if (auto* cell = dynamic_cast<GeneralSkillWindowCell*>(child)) {
            cells.push_back(cell);
        }
    }
    for (GeneralSkillWindowCell* cell : cells) {
        const NormalSkillDataInfo* skill = cell->getSkill();
        if (!skill) {
            continue;
        }
        const engine::Point source{static_cast<float>(skill->gridColumn), static_cast<float>(skill->gridRow)};
        std::vector<engine::Point> starts{source};
        std::vector<engine::Point> ends;
        std::vector<bool> lit;
        // ends and lit run in parallel, one entry for each link. A link whose cell is not on the
        // page is skipped before either is filled, which keeps the two lists aligned.
        for (const std::string& id : skill->connections) {
            const GeneralSkillWindowCell* target = cellOf(id);
            const NormalSkillDataInfo* next = target ? target->getSkill() : nullptr;
            if (!next) {
                continue;
            }
            ends.push_back({static_cast<float>(next->gridColumn), static_cast<float>(next->gridRow)});
            // A link is lit when this talent stands at its maximum level and isUnLocked() of the
            // talent it leads to is false.
            lit.push_back(skill->level == skill->maxLevel && !next->isUnLocked());
        }
        drawTalentPathLines(source, LinePathNode::create(starts, ends, lit), m_scrollView, toInt(skill->skillId));
    }
}

void GeneralSkillListWindow::setSkillByPoint(int points)
{
    if (m_generalSkillPoint) {
        m_generalSkillPoint->setString(RegionalController::shared()->getLangForKey1("130000", std::to_string(points)));
    }
}

int GeneralSkillListWindow::getResetItemNum() const
{
    // A missing item and a count below zero both come out as 0.
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(kResetItem);
    const int count = item ? item->getCNT() : 0;
    return count < 1 ? 0 : count;
}

int GeneralSkillListWindow::freePoints() const
{
    return m_commander ? CommanderControl::getInstance()->getAllFreeSkillPoint(*m_commander) : 0;
}

// False without a commander. Each way to a reset asks this first, so another player's commander
// can be looked at but not reset.
bool GeneralSkillListWindow::isOwnCommander() const
{
    const auto& generals = WorldData::shared()->generals;
    return m_commander && generals.find(m_commander->uuid) != generals.end();
}

void GeneralSkillListWindow::onClickReset(engine::Ref* /*object*/)
{
    if (!isOwnCommander()) {
        return;
    }
    // Remembers the free points from before the reset, as the count up starts from them.
    m_displayedPoints = freePoints();
    // A held reset item is offered before gold. The panel runs the matching request only when the
    // player agrees.
    if (getResetItemNum() >= 1) {
        YesNoPanel::showPanelVariableTitle(langText("130006"),
                                           engine::CallFunc::create(this, &GeneralSkillListWindow::resetTalentByTool),
                                           langText("E100015"), false, 0);
        return;
    }
    const int gold = resetGoldPrice();
    if (YesNoPanel* panel =
            YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("130006", std::to_string(gold)),
                                  engine::CallFunc::create(this, &GeneralSkillListWindow::sureResetSkill), gold, false,
                                  nullptr, nullptr, "", "")) {
        panel->setPanelYesText(langText("E100015"));
    }
}

void GeneralSkillListWindow::onSkillResetHandle(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_commander) {
        return;
    }
    // The button has two uses. If the commander lacks this tree but is offered it, pressing learns
    // the tree, drops all offers, not just this one, and goes back; if it is not offered, nothing
    // happens. A tree the commander has goes on to the reset question.
    if (m_commander->skillGroups.find(m_treeKey) == m_commander->skillGroups.end()) {
        auto& offered = m_commander->groupsOffered;
        if (std::find(offered.begin(), offered.end(), m_treeKey) != offered.end()) {
            CommanderControl::getInstance()->addCommanderAbility(m_commander, m_treeKey);
            offered.clear();
            PopupWindowManager::getInstance()->goBackPopupView(nullptr);
        }
        return;
    }
    if (!isOwnCommander()) {
        return;
    }
    if (getResetItemNum() >= 1) {
        YesNoPanel::showPanel(langText("130006"),
                              engine::CallFunc::create(this, &GeneralSkillListWindow::resetTalentByTool), 0, false,
                              nullptr, nullptr, "", "");
        return;
    }
    if (YesNoPanel* panel = YesNoPanel::showPanel(
            langText("130006"), engine::CallFunc::create(this, &GeneralSkillListWindow::sureResetSkill),
            resetGoldPrice(), false, nullptr, nullptr, "", "")) {
        panel->setPanelYesText(langText("130001"));
    }
}

// The reset requests file no reply callback: the window's own description has it learn of the reply through the
// skill notice, and that holds over the message table's shorter line, which files one.
void GeneralSkillListWindow::resetTalentByTool()
{
    // Asked again because time passes while the question is open, and the world state may have
    // changed since.
    if (!isOwnCommander()) {
        return;
    }
    m_displayedPoints = freePoints();
    DcePlayerModify request;
    request.set_type(PlayerOp::ResetTalentTree);
    request.set_taruid(m_commander->uuid);
    request.set_talentid(toInt(m_treeKey));
    // Payment by item: the item id is set and the gold is 0. sureResetSkill does the reverse,
    // sending the price and leaving the item unset.
    request.set_itemid(kResetItem);
    request.set_gold(0);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    MainManagerController::getInstance()->showWaitingPanel();
}

void GeneralSkillListWindow::sureResetSkill()
{
    if (!isOwnCommander()) {
        return;
    }
    // The price is read again at the confirmation, and this one value is both checked against the
    // player's gold and sent. Without enough gold, no request goes out and the pay hint opens
    // instead.
    const int gold = resetGoldPrice();
    if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, gold)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    m_displayedPoints = freePoints();
    DcePlayerModify request;
    request.set_type(PlayerOp::ResetTalentTree);
    request.set_taruid(m_commander->uuid);
    request.set_talentid(toInt(m_treeKey));
    request.set_gold(gold);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    MainManagerController::getInstance()->showWaitingPanel();
}

void GeneralSkillListWindow::resetSuccessBack(engine::Ref* /*object*/)
{
    // Takes away the waiting panel that the reset requests put up.
    MainManagerController::getInstance()->removeWaitingPanel();
    if (m_commander) {
        // Sets the levels of the first two trees to 0 in the local data, whichever tab is open. It
        // has to happen before refreshWindow, so that the new cells and lines are built from the
        // cleared levels.
        for (const char* key : {kFirstTree, kSecondTree}) {
            const auto tree = m_commander->skillGroups.find(key);
            if (tree == m_commander->skillGroups.end()) {
                continue;
            }
            for (const auto& [id, skill] : tree->second) {
                if (skill) {
                    skill->level = 0;
                }
            }
        }
    }
    // The steps must be set before the count starts: with 0 steps, playCountPoint would jump
    // straight to the end.
    m_countSteps = kCountUpSteps;
    scheduleOnce(&GeneralSkillListWindow::doDelayPlayAni, 0);
    refreshWindow(true);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
}

void GeneralSkillListWindow::doDelayPlayAni(float dt)
{
    // The first step is made at once. A small difference may already be finished by it, and
    // m_countSteps is then 0 and no timer is started.
    playCountPoint(dt);
    // The rest of the count runs on its own until the new free points stand.
    if (m_countSteps > 0) {
        schedule(&GeneralSkillListWindow::playCountPoint, kCountUpInterval);
    }
}

void GeneralSkillListWindow::playCountPoint(float /*dt*/)
{
    const int target = freePoints();
    // Each step covers an equal share of what is left, so the count ends with its steps.
    const int left = target - m_displayedPoints;
    // Rounds the share up. From 3 to 28 in 10 steps, the first is (25 + 9) / 10 = 3, giving 6; the
    // steps stay at 3 up to 18, then are 2, and the tenth reaches 28. At least one point is added
    // each time, so a difference of 4 takes four steps.
    const int step = m_countSteps > 0 ? std::max(1, (left + m_countSteps - 1) / m_countSteps) : left;
    m_displayedPoints += step;
    // Also ends the count at once when there is nothing to add or the target lies below the number
    // shown.
    if (m_displayedPoints >= target) {
        m_displayedPoints = target;
    }
    setSkillByPoint(m_displayedPoints);
    if (m_countSteps <= 0 || m_displayedPoints >= target) {
        // The timer is stopped and the step count cleared before the notice is posted, as the
        // notice leads back into generalSkillChangeEvent, which rebuilds the page.
        unschedule(&GeneralSkillListWindow::playCountPoint);
        setSkillByPoint(target);
        if (m_aniContainer) {
            m_aniContainer->removeAllChildrenWithCleanup(true);
        }
        m_countSteps = 0;
        post("commanderSkillUpdate");
        return;
    }
    --m_countSteps;
}

// Expects the learned talent's id as an engine string. Any other object still marks the data as
// changed, but starts no effect and no rebuild. Linked talents below level 1 that are on the page
// play their unlock effect.
void GeneralSkillListWindow::unLockSkillHandle(engine::Ref* object)
{
    m_dirty = true;
    const auto* id = dynamic_cast<engine::String*>(object);
    if (!id) {
        return;
    }
    if (const GeneralSkillWindowCell* cell = cellOf(id->getCString())) {
        if (const NormalSkillDataInfo* skill = cell->getSkill()) {
            for (const std::string& link : skill->connections) {
                GeneralSkillWindowCell* next = cellOf(link);
                if (next && next->getSkill() && next->getSkill()->level < 1) {
                    next->showUnLockEffect(0);
                }
            }
        }
    }
    // The rebuild waits for the next tick, so the cells are not removed while this handler is
    // still working with them. Dropping an earlier timer first lets several notices within a frame
    // end in one rebuild.
    unschedule(&GeneralSkillListWindow::playUnLockBack);
    schedule(&GeneralSkillListWindow::playUnLockBack);
}

void GeneralSkillListWindow::playUnLockBack(float /*dt*/)
{
    // The timer was started without an interval and would repeat, so it removes itself to run just
    // once.
    unschedule(&GeneralSkillListWindow::playUnLockBack);
    refreshWindow(false);
}

void GeneralSkillListWindow::generalSkillChangeEvent(engine::Ref* /*object*/)
{
    m_dirty = true;
    refreshWindow(false);
}

void GeneralSkillListWindow::updatePoint(engine::Ref* /*object*/)
{
    // Changes only the three numbers. Cells, lines and scroll position stay as they are, and
    // m_dirty is not set.
    if (m_tabValue1) {
        m_tabValue1->setString(spent(m_commander, kFirstTree));
    }
    if (m_tabValue2) {
        m_tabValue2->setString(spent(m_commander, kSecondTree));
    }
    setSkillByPoint(ownFreePoints());
}

// Apart from the two fixed keys, the part after the first "_" is taken as a talent id: a key
// ending in "_12" looks for the cell with tag 12. Keys without that part, and talents of a tree
// not shown, give null.
engine::Node* GeneralSkillListWindow::getGuideNode(const std::string& key) const
{
    if (key == "TA_back") {
        UIMainScence* hud = UIMainScence::getInstance();
        return hud ? static_cast<engine::ControlButton*>(hud->m_popupReturnBtn) : nullptr;
    }
    if (key == "TA_tag2") {
        return m_tab2;
    }
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(key, "_", parts);
    if (parts.size() < 2) {
        return nullptr;
    }
    const GeneralSkillWindowCell* cell = cellOf(parts[1]);
    return cell ? cell->getGuideNode() : nullptr;
}

void GeneralSkillListWindow::onClickAbilityReset(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const int gold = resetGoldPrice();
    if (YesNoPanel* panel =
            YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("105454", std::to_string(gold)),
                                  engine::CallFunc::create(this, &GeneralSkillListWindow::sureResetAbility), gold,
                                  false, nullptr, nullptr, "", "")) {
        panel->setPanelYesText(langText("105448"));
    }
}

void GeneralSkillListWindow::sureResetAbility()
{
    // Checked at the confirmation, not when the question opens, so gold spent in between counts.
    if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, resetGoldPrice())) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    CommanderControl::getInstance()->removeCommanderAbility(m_commander, m_treeKey);
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
    // Last, because nothing may use the window's members once it has removed itself.
    dealRemoveSelf();
}

// Lights the path of one talent piece by piece, each generation 0.65 seconds after the one before.
// Returns the delay of the last generation found, without its own fade and growth: generations 0
// to 3 give 1.95, and a talent without lines gives 0.
float GeneralSkillListWindow::playAddLineAni(int talent)
{
    constexpr int kGenerations = 6;
    constexpr int kPerGeneration = 10;
    constexpr float kStepWait = 0.65F;
    engine::Node* content = m_scrollView->getContainer();
    float wait = 0;
    for (int i = 0; i < kGenerations; ++i) {
        for (int j = 0; j < kPerGeneration; ++j) {
            // The same tag formula as in drawTalentPathLines. Up to 6 generations of 10 segments
            // are looked for, and gaps are skipped.
            engine::Node* segment = content->getChildByTag(talent * 100 + i * 1000 + j);
            if (!segment) {
                continue;
            }
            engine::Sprite* light = RVReloadRes::create_sprite("talent_tiao_1.png");
            const float width = light->getContentSize().width;
            const float scale = width > 0 ? 100 / width : 1;
            // Starts short and unseen, then fades in and grows to 100 points. That takes 0.51
            // seconds, so a generation is finished before the next begins.
            light->setScaleX(0.1F);
            light->setOpacity(0);
            light->setRotation(segment->getRotation());
            // Level pieces grow from their middle. Upright ones, set to exactly 90 when drawn, are
            // anchored at one end and raised by 50, half their length, so that they grow downwards
            // from the top.
            if (segment->getRotation() != 90) {
                light->setAnchorPoint(segment->getAnchorPoint());
                light->setPosition(segment->getPosition());
            } else {
                light->setAnchorPoint({0, 0.5F});
                light->setPosition(segment->getPositionX(), segment->getPositionY() + 50);
            }
            segment->getParent()->addChild(light, 1);
            wait = static_cast<float>(i) * kStepWait;
            light->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeIn::create(0.01F),
                                                      engine::ScaleTo::create(0.5F, scale, 1)));
        }
    }
    return wait;
}
