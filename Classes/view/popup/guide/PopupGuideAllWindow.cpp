/*
 * Runs a three-tab picture book whose body is a PopupGuideWindow created in embedded mode. A tab
 * press goes through selectTab to showContentByID, which looks up the table row, drops the old
 * guide and puts a new one in m_winNode. The arrows start hidden; the guide's completion callback
 * fades in those that have a page to lead to. A touch on a fully shown arrow sets the next page,
 * replays the guide and hides the arrows until the callback comes again.
 */
#include "view/popup/guide/PopupGuideAllWindow.h"

#include "view/popup/guide/PopupGuideWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"

#include <string>

namespace {

constexpr const char* kTabKeys[] = {"250212", "250213", "250214"};
constexpr float kArrowSeconds = 0.2F;
constexpr float kArrowSlide = 10;
constexpr int kOpaque = 255;
constexpr const char* kPictureSheet = "GuideInfo/GuideInfo_%d.plist";

// Gives null when the table is missing; showContentByID passes that on, and
// PopupGuideWindow::create answers a null row with no window.
engine::Dictionary* guideRow(int id)
{
    engine::Dictionary* table =
        RegionalController::shared()->DBXMLManager()->getGroupDictByKey(PopupGuideAllWindow::kGuideTable);
    if (!table) {
        return nullptr;
    }
    return RVUsualMeths::dynamciCaseDictNull(table->objectForKey(std::to_string(id)));
}

} // namespace

bool PopupGuideAllWindow::init()
{
    // The book shows even when the base cannot make its shade.
    BasePopWindow::init();
    setShadeAtOrigin(true);
    holdSheet(kPictureSheet, 1);
    loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPosition(engine::Vec2(screen.width / 2, screen.height / 2));
    }
    hideArrows();
    // The home positions must be read before the first page ends, because updateArrows shifts each
    // arrow off its home to slide it back.
    if (m_rightArrow) {
        m_rightArrowHome = m_rightArrow->getPosition();
    }
    if (m_leftArrow) {
        m_leftArrowHome = m_leftArrow->getPosition();
    }
    engine::ControlButton* tabs[] = {m_tab1, m_tab2, m_tab3};
    for (size_t index = 0; index < std::size(tabs); ++index) {
        if (tabs[index]) {
            RVUsualMeths::setButtonLabelStr(tabs[index], langText(kTabKeys[index]));
        }
    }
    claimTouches(kTouchPriority, false);
    // The first tab opens last, since it needs the bound nodes and the recorded arrow homes.
    onTab1Click();
    return true;
}

void PopupGuideAllWindow::onTab1Click()
{
    selectTab(0);
}

void PopupGuideAllWindow::onTab2Click()
{
    selectTab(1);
}

void PopupGuideAllWindow::onTab3Click()
{
    selectTab(2);
}

void PopupGuideAllWindow::selectTab(int index)
{
    // The index picks from kTabEntries unchecked, so callers must pass 0 to 2; index 0 opens entry
    // 2.
    showContentByID(kTabEntries[index]);
    engine::ControlButton* tabs[] = {m_tab1, m_tab2, m_tab3};
    for (int tab = 0; tab < static_cast<int>(std::size(tabs)); ++tab) {
        if (tabs[tab]) {
            // The open tab is disabled, so pressing it again cannot rebuild the guide and lose the
            // reader's page.
            tabs[tab]->setEnabled(tab != index);
            tabs[tab]->setHighlighted(tab == index);
        }
    }
}

void PopupGuideAllWindow::showContentByID(int id)
{
    engine::Dictionary* row = guideRow(id);
    // m_guide is a raw pointer kept valid by the guide's place in the container, so it is cleared
    // together with the removal.
    if (m_guide) {
        m_guide->removeFromParent();
        m_guide = nullptr;
    }
    hideArrows();
    PopupGuideWindow* guide = PopupGuideWindow::create(row, false);
    if (!guide) {
        return;
    }
    // Cancels the offset init gave m_mainNode: on a 640 by 960 screen that node sits at (320, 480)
    // and the guide at (-320, -480).
    if (m_mainNode) {
        guide->setPosition(-m_mainNode->getPosition());
    }
    guide->removeColorShowLayer();
    guide->setCompletionCallback([this] { updateArrows(); });
    if (m_winNode) {
        m_winNode->addChild(guide);
        m_guide = guide;
    }
}

void PopupGuideAllWindow::hideArrows()
{
    // Opacity is also the arrows' on/off state: at 0 stepIfTouched ignores them.
    for (engine::Sprite* arrow : {m_rightArrow.getObject(), m_leftArrow.getObject()}) {
        if (arrow) {
            arrow->setOpacity(0);
        }
    }
}

void PopupGuideAllWindow::updateArrows()
{
    if (!m_guide) {
        return;
    }
    // The list also counts the layout name, so a guide of three pages has size 4 and its last page
    // is 3. The right arrow then shows on pages 1 and 2, the left one on pages 2 and 3.
    const int pages = static_cast<int>(m_guide->getPageListSize());
    const int page = m_guide->getCurrentPage();
    auto fadeIn = [](engine::Sprite* arrow, engine::Vec2 home, float from) {
        if (!arrow) {
            return;
        }
        // Each arrow starts 10 units towards the other side and slides outwards to its home while
        // it fades in.
        arrow->setPosition(engine::Vec2(home.x + from, home.y));
        arrow->runAction(
            engine::Spawn::create(engine::FadeIn::create(kArrowSeconds), engine::MoveTo::create(kArrowSeconds, home)));
    };
    if (page < pages - 1) {
        fadeIn(m_rightArrow, m_rightArrowHome, -kArrowSlide);
    }
    if (page > 1) {
        fadeIn(m_leftArrow, m_leftArrowHome, kArrowSlide);
    }
}

void PopupGuideAllWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
        dealRemoveSelf();
        return;
    }
    // The left arrow is tried only if the right one did not take the touch, so one touch turns at
    // most one page.
    if (!stepIfTouched(m_rightArrow, touch, 1)) {
        stepIfTouched(m_leftArrow, touch, -1);
    }
}

bool PopupGuideAllWindow::stepIfTouched(engine::Sprite* arrow, engine::Touch* touch, int step)
{
    // Demanding full opacity rejects touches while the page still plays and during the 0.2 second
    // fade.
    if (!arrow || !m_guide || arrow->getOpacity() != kOpaque || !isNodeContainTouch(arrow, touch)) {
        return false;
    }
    // setCurrentPage checks no range; the step stays valid because updateArrows shows an arrow
    // only when a page lies on that side.
    m_guide->setCurrentPage(m_guide->getCurrentPage() + step);
    m_guide->playAnimi();
    hideArrows();
    return true;
}

// These names must match those in the layout. The rest of the class tests each bound node for null
// before using it.
void PopupGuideAllWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_tab1", m_tab1);
    bind.member("m_tab2", m_tab2);
    bind.member("m_tab3", m_tab3);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_winNode", m_winNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_rightArrow", m_rightArrow);
    bind.member("m_leftArrow", m_leftArrow);
    bind.handler("onTab1Click", this, &PopupGuideAllWindow::onTab1Click);
    bind.handler("onTab2Click", this, &PopupGuideAllWindow::onTab2Click);
    bind.handler("onTab3Click", this, &PopupGuideAllWindow::onTab3Click);
}

PopupGuideAllWindow::~PopupGuideAllWindow() = default;
