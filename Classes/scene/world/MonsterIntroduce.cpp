/*
 * Runs a two-page story panel from a single layout that holds the nodes of both pages, so turning
 * the page changes only opacity and position. init fades the first page in and makes the second
 * transparent; turnPage swaps them. m_phase goes from 1 to 2 and decides what a finished touch
 * does. The panel listens for touches between onEnter and onExit, and posts a guide step at each
 * of these two points.
 */
#include "scene/world/MonsterIntroduce.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "scene/world/MonsterInfoShowWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kGeneralSheet = 100;
constexpr float kFade = 0.3F;
constexpr float kMainRaise = 50;
constexpr float kTopRise = 100;
// An absolute place in the parent's coordinates, unlike the rises and shifts around it, which are
// distances.
const engine::Vec2 kPromptAfterTurn{80, -277};
constexpr float kTextShift = 10;

void setText(RVLabel* label, const std::string& key)
{
    if (label) {
        label->setString(RegionalController::shared()->getLangForKey(key));
    }
}

// Works on opacity, not visibility, because the later FadeIn changes opacity alone and would not
// bring back an invisible node.
void hide(engine::Node* node)
{
    if (node) {
        node->setOpacity(0);
    }
}

/// Waits, then fades the node in.
void fadeInAfter(engine::Node* node, float delay)
{
    if (node) {
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFade)));
    }
}

void post(const char* step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

} // namespace

bool MonsterIntroduce::init(const WorldCityInfo& tile)
{
    m_tile = tile;
    m_phase = 1;
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    RVReloadRes::do_resource_by_zpv_common_name("Monster", true);
    RVReloadRes::do_resource_by_general_index(kGeneralSheet, true);
    // Registered after both sheets are taken, so a failed base init releases nothing. The function
    // captures nothing and therefore does not depend on the panel still being alive.
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_zpv_common_name("Monster", false);
        RVReloadRes::do_resource_by_general_index(kGeneralSheet, false);
    });
    loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        // Sets the height only; the horizontal place stays as the layout gives it.
        m_mainNode->setPositionY(screen.height / 2 + kMainRaise);
    }
    // The texts of both pages are set here, so turnPage has only animations to start.
    setText(m_clickClose, "251001");
    setText(m_plottxt, "250037");
    setText(m_contentText, "250038");
    setText(m_title, "250036");
    if (m_top) {
        m_top->setOpacity(0);
        m_top->runAction(engine::FadeIn::create(kFade));
    }
    // The first page's text follows the top picture: that one is fully shown after 0.3 seconds,
    // these after 0.5.
    for (engine::Node* node : {static_cast<engine::Node*>(m_content1bg), static_cast<engine::Node*>(m_plottxt)}) {
        hide(node);
        fadeInAfter(node, 0.2F);
    }
    // These belong to the second page and must match what turnPage fades in. A node hidden here
    // but left out there would stay transparent for good.
    for (engine::Node* node : {static_cast<engine::Node*>(m_monster), static_cast<engine::Node*>(m_title),
                               static_cast<engine::Node*>(m_titlebg1), static_cast<engine::Node*>(m_titlebg2),
                               static_cast<engine::Node*>(m_contentText), static_cast<engine::Node*>(m_content2bg1),
                               static_cast<engine::Node*>(m_content2bg2)}) {
        hide(node);
    }
    return true;
}

void MonsterIntroduce::bindLayout(LayoutBindings& bind)
{
    bind.member("m_title", m_title);
    bind.member("m_plottxt", m_plottxt);
    bind.member("m_contentText", m_contentText);
    bind.member("m_clickClose", m_clickClose);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_background", m_background);
    bind.member("m_content1", m_content1);
    bind.member("m_content2", m_content2);
    bind.member("m_monster", m_monster);
    bind.member("m_content1bg", m_content1bg);
    bind.member("m_top", m_top);
    bind.member("m_titlebg1", m_titlebg1);
    bind.member("m_titlebg2", m_titlebg2);
    bind.member("m_content2bg1", m_content2bg1);
    bind.member("m_content2bg2", m_content2bg2);
}

void MonsterIntroduce::onEnter()
{
    BasePopWindow::onEnter();
    // Paired with the removal in onExit, so the dispatcher does not keep a pointer to a panel that
    // has left.
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
    }
    post("WL_monster");
}

void MonsterIntroduce::onExit()
{
    post("WBU_WAITING");
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    BasePopWindow::onExit();
}

bool MonsterIntroduce::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Claims the touch wherever it lands, which is what brings onTouchEnded; the whole screen thus
    // works as the button.
    return true;
}

void MonsterIntroduce::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void MonsterIntroduce::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_phase != 2) {
        turnPage();
        return;
    }
    // The tile goes on to the monster's window after this panel has gone.
    const WorldCityInfo tile = m_tile;
    // May destroy this panel and m_tile with it, so the next line uses the local copy.
    dealRemoveSelf();
    PopupWindowManager::getInstance()->addPopupView(MonsterInfoShowWindow::create(tile), false, true, nullptr);
}

void MonsterIntroduce::turnPage()
{
    // Set before the animations start: a tap during the turn already counts as the second one and
    // closes the panel.
    m_phase = 2;
    if (m_top) {
        // The top picture is moved up but not faded, so it stays for the second page.
        m_top->runAction(engine::MoveBy::create(kFade, {0, kTopRise}));
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_content1bg), static_cast<engine::Node*>(m_plottxt)}) {
        if (node) {
            // A quick tap can come while the delayed fade-in from init is still waiting or
            // running. Left in place, it would work against the fade-out and could bring the old
            // text back.
            node->stopAllActions();
            node->runAction(engine::FadeOut::create(kFade));
        }
    }
    if (m_clickClose) {
        // The prompt jumps to its new place while transparent, so the move is not seen. It is
        // fully back after 0.3 + 0.1 + 0.3 = 0.7 seconds.
        m_clickClose->runAction(
            engine::Sequence::create(engine::FadeOut::create(kFade), engine::Place::create(kPromptAfterTurn),
                                     engine::DelayTime::create(0.1F), engine::FadeIn::create(kFade)));
    }
    // The wait of 0.4 seconds lets the first page's fade of 0.3 finish before these appear.
    for (engine::Node* node : {static_cast<engine::Node*>(m_monster), static_cast<engine::Node*>(m_title),
                               static_cast<engine::Node*>(m_titlebg1), static_cast<engine::Node*>(m_titlebg2),
                               static_cast<engine::Node*>(m_content2bg1), static_cast<engine::Node*>(m_content2bg2)}) {
        fadeInAfter(node, 0.4F);
    }
    // Kept out of the loop above because it also slides: it starts at 0.5 seconds and moves 10 to
    // the right while fading in, ending at 0.8.
    if (m_contentText) {
        m_contentText->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5F),
            engine::Spawn::create(engine::MoveBy::create(kFade, {kTextShift, 0}), engine::FadeIn::create(kFade))));
    }
}
