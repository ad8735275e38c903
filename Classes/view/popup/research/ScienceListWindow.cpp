/*
 * Runs the research page: it maps page numbers to research categories, shows the research under
 * way in a sliding bar and scrolls the tree to a wanted cell. init builds the nodes with the bar
 * hidden, and onEnter fills the page map, picks a category and schedules tick. From then on tick
 * copies the running research from WorldData into the m_running fields, which the speed-up and
 * locating handlers read. Switching the category, or showing or hiding the bar, can lead to
 * updateNowScienceInfo(Ref*), which rebuilds the tree. onExit empties the tree and the particle
 * layer, so the next onEnter builds again.
 */
#include "view/popup/research/ScienceListWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/LineWindow.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/RecordServices.h"
#include "model/ScienceCellInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <fmt/printf.h>

#include <cmath>
#include <iterator>

namespace {

constexpr int kSheets[] = {502, 508, 204};
const engine::Vec2 kBackgroundOrigin(-390, -390);
constexpr float kBackgroundWidth = 640;
constexpr float kBackgroundHeight = 130;
constexpr float kBarSlideSeconds = 0.3F;
/// The full length of the progress bar in its frame.
constexpr double kBarLength = 342;
constexpr int kTimeKindResearch = 3;
constexpr int kResearchQueue = 9;
// Pages 1 to 4 are accepted into the page map, but there are just three tabs, so page 4 can be
// selected without a tab to mark it.
constexpr int kLastPage = 4;
constexpr int kIconFit = 110;
constexpr float kSelectedTabHeight = 60;
constexpr float kTabHeight = 50;
constexpr float kTabWidth = 151;
constexpr float kSpeedUpAction = 4;
const engine::Color3B kSelectedTabTitle(254, 220, 165);
const engine::Color3B kTabTitle(93, 73, 54);
// The order matters to scienceBadgeFrame, which compares with the first two entries by index.
constexpr int kBadgeCategories[] = {229990, 229991, 229992};

// Members bound from the layout may be null, so this and setShown skip a missing node instead of
// making callers check.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

// Category 229990 gives icon3 and 229991 gives icon2. 229992 and any other id fall through to
// icon1, so the result is never null.
const char* scienceBadgeFrame(int category)
{
    if (category == kBadgeCategories[0]) {
        return "technology_icon3.png";
    }
    if (category == kBadgeCategories[1]) {
        return "technology_icon2.png";
    }
    return "technology_icon1.png";
}

// With numType 1, "250|300" gives 250 / 100 and so "2.5%". With another numType, "1234" gives
// 12.34 and so "12". If the split yields no parts, the number is left out and numType 1 returns a
// bare "%".
std::string scienceEffectText(const std::string& para2, int numType)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(para2, "|", parts);
    std::string text;
    if (!parts.empty()) {
        const double value = engine::String(parts.front()).doubleValue() / 100;
        text = numType == 1 ? RV_ITOA_V1(value) : fmt::sprintf("%.f", value);
    }
    return numType == 1 ? text + "%" : text;
}

// The constructor and destructor are defined here because the header only forward declares several
// types its members hold, while this file includes their full definitions.
ScienceListWindow::ScienceListWindow() = default;
ScienceListWindow::~ScienceListWindow() = default;

// Builds what lasts across enter and exit. The steps depend on each other: the layout fills the
// members, the nodes are then moved and stretched, the clips take the stretched sizes, and the
// scroll view takes the final list size. The page map and the tree are left to onEnter.
bool ScienceListWindow::init(int buildingKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    m_buildingKey = buildingKey;
    m_badgePending = true;
    m_particleLayer = engine::Layer::create();
    addChild(m_particleLayer);
    setShowUItype(kPopupViewType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBackgroundOrigin, kBackgroundWidth, kBackgroundHeight);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    // The extra window height is cut to a whole number once, so that the positions, the sizes and
    // m_listFullHeight below all use the same value.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    for (engine::Node* node : {static_cast<engine::Node*>(m_infoList), static_cast<engine::Node*>(m_infoBg),
                               static_cast<engine::Node*>(m_infoBgNode)}) {
        if (node) {
            node->setPositionY(node->getPositionY() - extra);
        }
    }
    // Only the two backgrounds grow here. m_infoList has been moved down with them but keeps its
    // layout height until m_listFullHeight has been worked out from it.
    for (engine::Node* node : {static_cast<engine::Node*>(m_infoBg), static_cast<engine::Node*>(m_infoBgNode)}) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize(engine::Size(size.width, size.height + extra));
        }
    }
    if (m_infoBgNode && m_infoNewBg) {
        // The decoration is kept inside the tree area's clip, flush with its top.
        CutNode* clip = CutNode::create(m_infoBgNode->getContentSize());
        clip->setAnchorPoint(m_infoBgNode->getAnchorPoint());
        clip->setPosition(engine::Vec2(0, 0));
        m_infoBgNode->addChild(clip);
        // The RefPtr holds the sprite while it has no parent. Without it, removal from the old
        // parent could free the sprite before the clip takes it.
        engine::RefPtr<engine::Sprite> decoration(m_infoNewBg.getObject());
        m_infoNewBg->removeFromParentAndCleanup(false);
        clip->addChild(decoration.get());
        decoration->setPosition(engine::Vec2(0, 0));
        decoration->setPositionY(clip->getContentSize().height);
    }
    if (m_scienceTimeNode && m_scienceTimeNode->getParent()) {
        // The bar slides down out of a clip of its own size, and hides above it.
        engine::Node* parent = m_scienceTimeNode->getParent();
        // The clip takes over the bar's anchor and position in the old parent, and the bar then
        // moves inside it with local coordinates. A bar 90 high is hidden at Y 90, which is stored
        // in m_barHiddenY, and is shown at 90 - 90 = 0.
        CutNode* clip = CutNode::create(m_scienceTimeNode->getContentSize());
        clip->setAnchorPoint(m_scienceTimeNode->getAnchorPoint());
        clip->setPosition(m_scienceTimeNode->getPosition());
        parent->addChild(clip);
        engine::RefPtr<engine::Node> bar(m_scienceTimeNode.getObject());
        bar->removeFromParentAndCleanup(false);
        clip->addChild(bar.get());
        bar->setPosition(engine::Vec2(0, 0));
        bar->setVisible(false);
        bar->setPositionY(bar->getContentSize().height);
        m_barHiddenY = static_cast<int>(bar->getPositionY());
    }

    const BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingKey);
    // An unknown building key is not an error: the page then opens with an empty title and level
    // 0.
    const int level = building ? building->level : 0;
    m_title = building ? langText(building->name) : "";
    m_subtitle = RegionalController::shared()->getLangForKey1("220177", RV_ITOA(level));
    if (level >= WorldData::shared()->buildingMaxLevel) {
        m_subtitle += langText("220161");
    }
    if (m_mainNode) {
        m_particleLayer->setPosition(m_mainNode->getPosition());
    }
    setWindowTitleName(m_title, m_subtitle);
    RVUsualMeths::setButtonLabelStr(m_scienceSpeedUpBtn, langText("220283"));
    if (m_timeText) {
        m_timeText->setZOrder(1);
    }

    // Must be computed before the list is stretched below, or extra would be counted twice. With a
    // layout height of 600 and an extra of 100, this is 700, the height the list returns to
    // whenever the bar hides.
    m_listFullHeight =
        (m_infoList ? static_cast<int>(m_infoList->getContentSize().height) : 0) + static_cast<int>(extra);
    m_barShown = false;
    m_currentCategory = -1;
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height + extra));
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        if (m_scrollView) {
            m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
            m_scrollView->setTouchPriority(1);
            m_scrollView->setTouchEnabled(!InstructController::share()->isInEmpiral());
            m_scrollView->setName("m_scrollView");
            m_infoList->addChild(m_scrollView);
        }
    }
    // Fills the labels and the icon before the window is first shown. m_currentCategory is still
    // -1, so this call cannot slide the bar in or rebuild the tree; that waits for a tick after
    // onEnter.
    tick(1.0F);
    for (engine::ControlButton* tab :
         {m_scienceTab1.getObject(), m_scienceTab2.getObject(), m_scienceTab3.getObject()}) {
        if (tab) {
            // The selected tab is the disabled one (see showBtnSelectedByIndex), so the Disabled
            // colour is the selected look.
            tab->setTitleColorForState(kSelectedTabTitle, engine::ControlState::Disabled);
            tab->setTitleColorForState(kTabTitle, engine::ControlState::Normal);
            tab->setTitleColorForState(kTabTitle, engine::ControlState::Highlighted);
        }
    }
    claimTouches(1, false);
    return true;
}

// The strings are the names used in the layout and need not match the C++ names: "onClearCDClick"
// leads to onDealCDClick, and "onScienceLocating" to onScienceCellLocating. Renaming a method is
// harmless, but changing a string breaks the link to the layout.
void ScienceListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_speedUpCostText", m_speedUpCostText);
    bind.member("m_scienceProgressDesc2", m_scienceProgressDesc2);
    bind.member("m_progrossBar", m_progrossBar);
    bind.member("m_scienceTab1", m_scienceTab1);
    bind.member("m_scienceTab2", m_scienceTab2);
    bind.member("m_scienceTab3", m_scienceTab3);
    bind.member("m_scienceSpeedUpBtn", m_scienceSpeedUpBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_scienceTimeNode", m_scienceTimeNode);
    bind.member("m_selecetPicBg", m_selecetPicBg);
    bind.member("m_selecetPicNode", m_selecetPicNode);
    bind.member("m_infoBg", m_infoBg);
    bind.member("m_infoBgNode", m_infoBgNode);
    bind.member("m_infoNewBg", m_infoNewBg);
    bind.handler("onBtn1Click", this, &ScienceListWindow::onBtn1Click);
    bind.handler("onBtn2Click", this, &ScienceListWindow::onBtn2Click);
    bind.handler("onBtn3Click", this, &ScienceListWindow::onBtn3Click);
    bind.handler("onBtn4Click", this, &ScienceListWindow::onBtn4Click);
    bind.handler("onBtn5Click", this, &ScienceListWindow::onBtn5Click);
    bind.handler("onClearCDClick", this, &ScienceListWindow::onDealCDClick);
    bind.handler("onScienceLocating", this, &ScienceListWindow::onScienceCellLocating);
}

void ScienceListWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    m_selectedPage = -1;
    setWindowTitleName(m_title, m_subtitle);
    // Set before the pages and the tree are built. From here on setAttentionToCell no longer
    // stores a key whose cell is missing, and getUiGuideNode starts to answer.
    m_entered = true;
    updateNowScienceInfo();
    schedule(&ScienceListWindow::tick);
    // The cast picks the overload that takes a Ref, so a data refresh rebuilds the tree of the
    // current category and leaves the chosen page alone. The overload without arguments would jump
    // back to the page of the running research, or to page 1.
    observeUntilExit("MSG_SCIENCE_DATA_REFRESH",
                     static_cast<void (ScienceListWindow::*)(engine::Ref*)>(&ScienceListWindow::updateNowScienceInfo));
}

void ScienceListWindow::onExit()
{
    unscheduleAllSelectors();
    if (m_particleLayer) {
        m_particleLayer->removeAllChildrenWithCleanup(true);
    }
    // The list must be emptied together with the layer. Otherwise addPartToBatchNode would later
    // find a batch with a matching blend that is no longer in the scene and add particles to it
    // unseen.
    m_particleBatches.clear();
    if (m_scrollView && m_scrollView->getContainer()) {
        m_scrollView->getContainer()->removeAllChildrenWithCleanup(true);
    }
    m_entered = false;
    BasePopWindow::onExit();
}

// An end time equal to the current time counts as finished. The pointer leads into the shared
// WorldData records, so callers here fetch it anew and copy what they need instead of keeping it.
const ScienceCellInfo* ScienceListWindow::runningResearch() const
{
    const int32_t now = WorldData::shared()->getWorldTime();
    for (const auto& [key, record] : WorldData::shared()->scienceInfo.lines) {
        if (record.coolDown > now) {
            return &record;
        }
    }
    return nullptr;
}

// Fills the tab titles and the page map, then opens the page of the running research. If nothing
// runs, or its category has no page from 1 to 4, page 1 is opened. With no categories at all,
// neither the selection nor the tree is touched.
void ScienceListWindow::updateNowScienceInfo()
{
    const std::vector<int>& categories = ScienceNewManager::getInstance()->researchTypeIds;
    m_categoryCount = static_cast<int>(categories.size());
    int pageToSelect = 1;
    int runningCategory = 0;
    if (m_categoryCount >= 1) {
        if (const ScienceCellInfo* running = runningResearch()) {
            runningCategory = running->type;
        }
    }
    for (const int id : categories) {
        const int page =
            static_cast<int>(engine::String(RVUsualMeths::getPropValueByPropName(RV_ITOA_S(id), "page")).intValue());
        if (page < 1 || page > kLastPage) {
            continue;
        }
        // If two categories name the same page, the later one in the list takes both the tab title
        // and the map entry.
        updateScienceShowType(page, RVUsualMeths::getNameByPropId(RV_ITOA_S(id)), "");
        m_pageMap[page] = id;
        if (id == runningCategory) {
            pageToSelect = page;
        }
    }
    if (m_categoryCount >= 1) {
        const auto found = m_pageMap.find(pageToSelect);
        // Category 0 stands for a page without a category. It also keeps the bar hidden, since
        // tick asks for a category above 0.
        m_currentCategory = found == m_pageMap.end() ? 0 : found->second;
        showBtnSelectedByIndex(pageToSelect);
        updateNowScienceInfo(nullptr);
    }
}

void ScienceListWindow::updateScienceShowType(int page, const std::string& name, const std::string& /*icon*/)
{
    engine::ControlButton* tabs[] = {m_scienceTab1, m_scienceTab2, m_scienceTab3};
    if (page >= 1 && page <= static_cast<int>(std::size(tabs))) {
        RVUsualMeths::setButtonLabelStr(tabs[page - 1], name);
    }
}

// Disabling the selected tab gives it the selected colour and stops a second tap on it; it is also
// 60 high where the others are 50. A page outside 1 to 3 leaves the tabs as they were.
void ScienceListWindow::showBtnSelectedByIndex(int page)
{
    engine::ControlButton* tabs[] = {m_scienceTab1, m_scienceTab2, m_scienceTab3};
    if (page < 1 || page > static_cast<int>(std::size(tabs))) {
        return;
    }
    for (int i = 0; i < static_cast<int>(std::size(tabs)); ++i) {
        if (!tabs[i]) {
            continue;
        }
        const bool selected = i == page - 1;
        tabs[i]->setEnabled(!selected);
        tabs[i]->setPreferredSize(engine::Size(kTabWidth, selected ? kSelectedTabHeight : kTabHeight));
    }
}

// Without force, a page missing from the map is ignored. Page 0 is never in the map, so closing
// needs force. With force, an unmapped page from 1 to 4 is treated as category 0.
void ScienceListWindow::playViewClose(int page, bool force)
{
    if (!m_pageMap.contains(page) && !force) {
        return;
    }
    m_selectedPage = page;
    showBtnSelectedByIndex(page);
    if (page == 0) {
        // The window stays alive until the queued close has run.
        retain();
        LineWindow::getCasee()->runInMainThread(this, &ScienceListWindow::closeQueued, nullptr);
        return;
    }
    if (page < 1 || page > kLastPage) {
        return;
    }
    const auto found = m_pageMap.find(page);
    const int category = found == m_pageMap.end() ? 0 : found->second;
    if (category == m_currentCategory) {
        return;
    }
    // Stored before the bar and the tree are updated, since both depend on it. While the research
    // data is not yet built, only this choice is kept.
    m_currentCategory = category;
    if (!WorldData::shared()->scienceInfo.built) {
        return;
    }
    // Asks for no rebuild because the next line does it anyway; passing true could build the tree
    // twice.
    showScienceUpTiming(m_runningCategory > 0 && m_currentCategory > 0, false);
    updateNowScienceInfo(nullptr);
    record_services::post("guide_index_change", engine::String::createWithFormat("SC1_%d", m_currentCategory));
}

void ScienceListWindow::closeQueued(engine::Ref* object)
{
    // The release must stay last. It balances the retain in playViewClose and may destroy the
    // window, so no member may be used after it.
    closescienceView(object);
    release();
}

void ScienceListWindow::closescienceView(engine::Ref* /*object*/)
{
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

// Refreshes the bar from the shared records. With no research running, it clears the texts and
// sets the m_running fields to -1, which the click handlers take as nothing to act on. It also
// arms m_badgePending, so that the next research gets its icon.
void ScienceListWindow::tick(float /*unused*/)
{
    const ScienceCellInfo* running = runningResearch();
    if (!running) {
        setShown(m_progrossBar ? m_progrossBar->getParent() : nullptr, false);
        for (RVLabel* label : {m_nameText.getObject(), m_timeText.getObject(), m_speedUpCostText.getObject(),
                               m_scienceProgressDesc2.getObject()}) {
            setText(label, "");
        }
        setShown(m_scienceSpeedUpBtn, false);
        showScienceUpTiming(false, true);
        m_runningCategory = -1;
        m_runningRowId = -1;
        m_runningKey = -1;
        m_badgePending = true;
        return;
    }
    setShown(m_scienceSpeedUpBtn, true);
    setText(m_nameText, running->getonName());
    setShown(m_progrossBar ? m_progrossBar->getParent() : nullptr, true);
    m_runningCategory = running->type;
    m_runningKey = running->researchType;
    m_runningRowId = running->id;
    const int level = running->level;
    const int total = running->nextDuration;
    m_remaining = running->coolDown - WorldData::shared()->getWorldTime();
    // This runs on each tick, but showScienceUpTiming returns at once unless the bar's state
    // changes, so the tree is rebuilt only when the bar appears or goes.
    showScienceUpTiming(m_runningCategory > 0 && m_currentCategory > 0, true);
    setText(m_timeText, RVUsualMeths::timeLeftToCountDown(m_remaining, ":"));
    // The label above shows the true time left, while the bar and the price use the capped value.
    // The cap keeps the bar's scale from going below 0 when the end lies further off than the full
    // duration.
    if (m_remaining > total) {
        m_remaining = total;
    }
    // With a total of 600 and 150 seconds left, the filled length is 342 - 85.5 = 256.5, and 256.5
    // / 342 gives a scale of 0.75.
    if (m_progrossBar) {
        // A research time of 0 shows the bar full rather than dividing by it.
        const double done = total > 0 ? (kBarLength - m_remaining * kBarLength / total) / kBarLength : 1.0;
        m_progrossBar->setScaleX(static_cast<float>(done));
    }
    m_speedUpGold = RVUsualMeths::getEnoughGoldCntByTime(m_remaining, kTimeKindResearch);
    setText(m_speedUpCostText, RV_ITOA(m_speedUpGold));
    // The icon sprite is made once and not on each tick, as setUpgradeCellIcon removes the old one
    // and creates another.
    if (m_badgePending) {
        m_badgePending = false;
        setUpgradeCellIcon(m_runningCategory, m_runningRowId, level);
    }
}

// Slides the bar in or hides it and gives the list the height that is left. The list height is
// taken from m_listFullHeight each time, not from the current size, so repeated switching cannot
// make it drift.
void ScienceListWindow::showScienceUpTiming(bool show, bool rebuild)
{
    if (show == m_barShown || !m_scienceTimeNode) {
        return;
    }
    const float barHeight = m_scienceTimeNode->getContentSize().height;
    // A slide still under way is stopped first, or two moves would pull the bar to different
    // places.
    m_scienceTimeNode->stopAllActions();
    if (show) {
        m_scienceTimeNode->setVisible(true);
        m_scienceTimeNode->runAction(engine::MoveTo::create(
            kBarSlideSeconds, engine::Vec2(m_scienceTimeNode->getPositionX(), m_barHiddenY - barHeight)));
        if (m_infoList) {
            m_infoList->setContentSize(
                engine::Size(m_infoList->getContentSize().width, static_cast<float>(m_listFullHeight) - barHeight));
        }
    } else {
        // The bar vanishes at once; the move that follows only brings it back to its hidden place,
        // ready to slide down next time.
        m_scienceTimeNode->setVisible(false);
        m_scienceTimeNode->runAction(engine::MoveTo::create(
            kBarSlideSeconds, engine::Vec2(m_scienceTimeNode->getPositionX(), static_cast<float>(m_barHiddenY))));
        if (m_infoList) {
            m_infoList->setContentSize(
                engine::Size(m_infoList->getContentSize().width, static_cast<float>(m_listFullHeight)));
        }
    }
    m_barShown = show;
    // Comes last, so that the rebuild finds the list at its new height and m_barShown up to date.
    if (rebuild && WorldData::shared()->scienceInfo.built) {
        updateNowScienceInfo(nullptr);
    }
}

// A badge frame that cannot be loaded leaves the previous badge in place, whereas the old icon is
// removed even if no new one can be made. At level 4 the text ends in "4 → 5".
void ScienceListWindow::setUpgradeCellIcon(int category, int rowId, int level)
{
    if (m_selecetPicBg) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(scienceBadgeFrame(category))) {
            m_selecetPicBg->setSpriteFrame(frame);
        }
    }
    if (m_selecetPicNode) {
        m_selecetPicNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(RV_ITOA_S(rowId)))) {
            RVUsualMeths::setSpriteMaxSize(icon, kIconFit, true);
            m_selecetPicNode->addChild(icon);
        }
    }
    setText(m_scienceProgressDesc2, fmt::format("{} {} → {}", langText("200226"), level, level + 1));
}

// Returns 0 when no research is running; onListFinishCostCD goes on only with an id above 0.
int ScienceListWindow::runningQueueId() const
{
    const ScienceCellInfo* running = runningResearch();
    if (!running) {
        return 0;
    }
    QueueNewManager* queues = QueueNewManager::getInstance();
    return queues->getQueListQidByKey(QueueNewManager::getListKey(running->researchType, kResearchQueue));
}

void ScienceListWindow::onDealCDClick()
{
    if (!m_scienceTimeNode || !m_scienceTimeNode->isVisible()) {
        return;
    }
    const ScienceCellInfo* running = runningResearch();
    if (!running) {
        return;
    }
    // Taken from the clock again, because m_remaining is capped at the full duration and dates
    // from the last tick.
    const int remaining = running->coolDown - WorldData::shared()->getWorldTime();
    YesNoPanel::showPanelTime(langText("220181"),
                              engine::CallFunc::create(this, &ScienceListWindow::onListFinishCostCD), remaining,
                              langText("220283"), false, 0, 0, runningQueueId());
}

// Runs as the panel's callback, so the research may have ended since the panel opened; tick has
// then set the keys to -1 and nothing is spent. The price is the one from the latest tick, and
// gold equal to it is enough.
void ScienceListWindow::onListFinishCostCD()
{
    if (m_runningCategory <= 0 || m_runningKey <= 0) {
        return;
    }
    if (WorldData::shared()->playerInfo.gold < m_speedUpGold) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    if (const int queueId = runningQueueId(); queueId > 0) {
        QueueNewManager::getInstance()->startCCDQueList(queueId, "", false, m_speedUpGold, "",
                                                        static_cast<int>(kSpeedUpAction), true);
    }
}

// Does not switch pages: if the running research has no cell in the tree on show, the list stays
// where it is.
void ScienceListWindow::onScienceCellLocating()
{
    if (m_scienceTimeNode && m_scienceTimeNode->isVisible() && m_runningKey > 0) {
        setAttentionToCell(m_runningKey);
    }
}

// Key 0 is refused because m_pendingAttention uses 0 for no request.
void ScienceListWindow::setAttentionToCell(int researchKey)
{
    if (researchKey == 0) {
        return;
    }
    engine::Node* content = m_scrollView ? m_scrollView->getContainer() : nullptr;
    // The tag finds a candidate quickly; the cast and the key check then reject a node that merely
    // has the same tag.
    auto* cell = content ? dynamic_cast<ScienceNewCells*>(content->getChildByTag(researchKey)) : nullptr;
    if (!cell || cell->getResearchKey() != researchKey) {
        // The tree is built when the window enters the scene: the key waits for it.
        if (!m_entered) {
            m_pendingAttention = researchKey;
        }
        return;
    }
    const auto height = static_cast<int>(m_scrollView->getContentSize().height);
    const float y = cell->getPositionY();
    const float listHeight = m_infoList ? m_infoList->getContentSize().height : 0;
    float offset = 0;
    // Offset 0 shows the bottom of the tree. With a list of 800, a tree of 2000 and a screen of
    // 1136, a cell at 500 gives 0. A cell at 1500 is within 800 of the top and gives 800 - 2000 +
    // 70 = -1130. A cell at 1000 gives 800 - 1000 - 568 = -768.
    if (y <= listHeight) {
        offset = 0;
    } else if (static_cast<float>(height) - y <= listHeight) {
        offset = listHeight - static_cast<float>(height) + 70;
    } else {
        offset = listHeight - y - engine::Director::getInstance().getWinSize().height / 2;
    }
    m_scrollView->setContentOffset(engine::Vec2(0, offset), false);
}

void ScienceListWindow::applyPendingAttention()
{
    if (m_pendingAttention != 0) {
        const int key = m_pendingAttention;
        // Cleared before the call, because setAttentionToCell may store the key again if the
        // window has not been entered; clearing afterwards would lose it.
        m_pendingAttention = 0;
        setAttentionToCell(key);
    }
}

// For "SC1" the value is a category id, whose page property picks the tab; for "SC2" it is a
// research key, matched against the cells of the tree on show. Returns null before onEnter, for a
// page without a tab and for a research without a cell.
engine::Node* ScienceListWindow::getUiGuideNode(const std::string& key, const std::string& value)
{
    if (!m_entered) {
        return nullptr;
    }
    if (key == "SC1") {
        const long page = engine::String(RVUsualMeths::getPropValueByPropName(value, "page")).intValue();
        engine::ControlButton* tabs[] = {m_scienceTab1, m_scienceTab2, m_scienceTab3};
        return page >= 1 && page <= static_cast<long>(std::size(tabs)) ? tabs[page - 1] : nullptr;
    }
    if (key == "SC2" && m_scrollView && m_scrollView->getContainer()) {
        const int researchKey = engine::String(value).intValue();
        for (engine::Node* child : m_scrollView->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<ScienceNewCells*>(child); cell && cell->getResearchKey() == researchKey) {
                return cell;
            }
        }
    }
    return nullptr;
}

void ScienceListWindow::playViewBtnSmoking(float /*unused*/)
{
    for (engine::ControlButton* tab :
         {m_scienceTab1.getObject(), m_scienceTab2.getObject(), m_scienceTab3.getObject()}) {
        engine::ParticleSystem* smoke = ParticleManager::createParticle("ScienceSmoke", engine::Vec2(0, 0), 0, nullptr);
        if (!smoke) {
            continue;
        }
        // The tab's position is used unconverted in the particle layer, which init places at
        // m_mainNode's position. If a tab is missing, its smoke stays at the layer's origin.
        if (tab) {
            smoke->setPosition(tab->getPosition());
        }
        addPartToBatchNode(smoke);
    }
}

// A batch draws its particles with one blend function, so a system joins a batch only if both
// source and destination factors match. Otherwise a new batch is added to the layer and remembered
// for later systems. If no batch can be made, the system is dropped.
void ScienceListWindow::addPartToBatchNode(engine::ParticleSystem* system)
{
    if (!system) {
        return;
    }
    const engine::BlendFunc blend = system->getBlendFunc();
    for (auto it = m_particleBatches.rbegin(); it != m_particleBatches.rend(); ++it) {
        const engine::BlendFunc other = (*it)->getBlendFunc();
        if (other.src == blend.src && other.dst == blend.dst) {
            (*it)->addChild(system);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
    if (!batch) {
        return;
    }
    m_particleLayer->addChild(batch);
    batch->addChild(system);
    m_particleBatches.emplace_back(batch);
}
