/*
 * Shows the running challenge as a single popup. init fills the labels from a copy of the
 * challenge state and hangs a ChallengeMapChapter under the main node; the arrows then send page
 * numbers through gotoPage to that chapter. A one-second timer counts down to m_lastTime, and once
 * that moment has passed it stops and askStateOnce requests fresh state. update reads the state
 * again and refreshes the count-down, the medals and the troop figure.
 */
#include "view/popup/challenge/ChallengeMap.h"

#include "view/popup/challenge/ChallengeMapChapter.h"
#include "view/popup/challenge/ChallengeShared.h"

#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <optional>

namespace {

constexpr const char* kSheet = "challengeV2";
constexpr const char* kQuitNotice = "uiMainTopRightClicked";
// Place and size of the stage line's medal, in the coordinates of m_titleNode.
constexpr float kMedalX = -8;
constexpr float kMedalY = 7.5F;
constexpr float kMedalScale = 0.7F;

// A plain pointer that does not keep the map alive: getInstance sets it and the destructor clears
// it.
ChallengeMap* s_instance = nullptr;
/// The end of the count-down that a state request already went out for: the server may answer with the same past
/// moment again, and the map must not ask once a round trip for ever.
std::optional<int32_t> s_askedFor;

} // namespace

ChallengeMap::ChallengeMap()
{
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, true);
}

ChallengeMap::~ChallengeMap()
{
    // The chapter is taken off the main node before the sheet call below, which pairs with the one
    // in the constructor.
    if (m_chapter && m_mainNode) {
        m_mainNode->removeChild(m_chapter, true);
    }
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, false);
    // A map that fails while being made is never stored here, so only the stored one may clear the
    // pointer.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

ChallengeMap* ChallengeMap::getInstance()
{
    // A failed create leaves the pointer null, so the next call tries again.
    if (!s_instance) {
        s_instance = create();
    }
    return s_instance;
}

bool ChallengeMap::isShowed()
{
    // The parent test is needed because getInstance makes a map without putting it on screen.
    return s_instance && s_instance->getParent();
}

ChallengeMap* ChallengeMap::existing()
{
    return s_instance;
}

void ChallengeMap::close()
{
    // The pointer is not cleared here; existing() keeps returning the map until its destructor
    // runs.
    if (s_instance) {
        s_instance->dealRemoveSelf();
    }
}

void ChallengeMap::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_recordLabel", m_recordLabel);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_armyNode", m_armyNode);
    bind.member("m_armyLabel", m_armyLabel);
    bind.member("m_armyNumLabel", m_armyNumLabel);
    bind.member("m_leftBtn", m_leftBtn);
    bind.member("m_rightBtn", m_rightBtn);
    bind.handler("onLeftClick", this, &ChallengeMap::onLeftClick);
    bind.handler("onRightClick", this, &ChallengeMap::onRightClick);
}

bool ChallengeMap::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    setShowUItype(challenge::kShowType);
    setWindowTitleName(langText("220479"), "");
    setContentSize(engine::Director::getInstance().getWinSize());
    // Half of the window's extra height moves the title, the time and both arrows up: 100 extra
    // points lift them by 50.
    const float lift = getWindowExtHeight() * 0.5F;
    if (lift > 0) {
        // The casts give all four entries one type, so a single list can hold nodes and buttons.
        for (engine::Node* node :
             {m_titleNode.getObject(), m_timeNode.getObject(), static_cast<engine::Node*>(m_leftBtn.getObject()),
              static_cast<engine::Node*>(m_rightBtn.getObject())}) {
            if (node) {
                node->setPositionY(node->getPositionY() + lift);
            }
        }
    }

    const DseExperiment data = challenge::state();
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(data.bigstage());
    if (!line) {
        return false;
    }
    const int32_t count = challenge::stageCount(line);
    const std::string medal = dict_read::text(line, "medal");
    if (m_titleNode && !medal.empty()) {
        engine::Sprite* sprite = RVReloadRes::create_sprite(medal);
        sprite->setPosition(kMedalX, kMedalY);
        sprite->setScale(kMedalScale);
        m_titleNode->addChild(sprite);
    }
    if (m_titleLabel) {
        m_titleLabel->setString(challenge::keyText(line, "name"));
    }
    if (m_recordLabel) {
        m_recordLabel->setString(
            RegionalController::shared()->getLangForKey2("300022", RV_ITOA_S(data.maxsmallstage()), RV_ITOA_S(count)));
    }
    m_lastTime = data.lasttime();
    // Only an end that still lies ahead starts the timer. Otherwise the time is just hidden, and
    // the state request is left to onEnter.
    if (WorldData::shared()->getWorldTime() < m_lastTime) {
        onTimer(0);
        if (m_timeNode) {
            m_timeNode->setVisible(true);
        }
        // Unscheduling first keeps a single timer running, whatever was scheduled before.
        unschedule(&ChallengeMap::onTimer);
        schedule(&ChallengeMap::onTimer, challenge::kTickSeconds);
    } else if (m_timeNode) {
        m_timeNode->setVisible(false);
    }
    if (m_armyLabel) {
        m_armyLabel->setString(langText("306070"));
    }
    if (m_armyNumLabel) {
        m_armyNumLabel->setString(RV_ITOA_S(ChallengeControl::getInstance()->getCurPower()));
    }

    m_chapter = ChallengeMapChapter::create(data.bigstage(), data.smallstage());
    if (!m_chapter) {
        return false;
    }
    // The negative order puts the chapter behind the main node's children of order 0 and above.
    if (m_mainNode) {
        m_mainNode->addChild(m_chapter, -1);
    }
    // Up to 10 stages fit on one page. The arrows are hidden and m_lastPage stays -1, so gotoPage
    // refuses every page.
    if (count <= challenge::kStagesPerPage) {
        for (engine::ControlButton* arrow : {m_leftBtn.getObject(), m_rightBtn.getObject()}) {
            if (arrow) {
                arrow->setVisible(false);
            }
        }
    } else {
        m_lastPage = count / challenge::kStagesPerPage;
        m_currentPage = 0;
        // Page 0 is already the current one, so nothing slides; the call just disables the left
        // arrow and enables the right one.
        gotoPage(0);
    }
    return true;
}

void ChallengeMap::gotoPage(int page)
{
    // The arrow handlers pass the current page plus or minus one unchecked and rely on this test
    // at both ends.
    if (page < 0 || page > m_lastPage) {
        return;
    }
    if (page != m_currentPage && m_chapter) {
        m_chapter->gotoPage(page);
    }
    m_currentPage = page;
    if (m_leftBtn) {
        m_leftBtn->setEnabled(m_currentPage > 0);
    }
    if (m_rightBtn) {
        m_rightBtn->setEnabled(m_currentPage < m_lastPage);
    }
}

void ChallengeMap::onLeftClick()
{
    gotoPage(m_currentPage - 1);
}

void ChallengeMap::onRightClick()
{
    gotoPage(m_currentPage + 1);
}

void ChallengeMap::update()
{
    const DseExperiment data = challenge::state();
    m_lastTime = data.lasttime();
    onTimer(0);
    if (m_chapter) {
        m_chapter->update();
    }
    if (m_armyNumLabel) {
        m_armyNumLabel->setString(RV_ITOA_S(ChallengeControl::getInstance()->getCurPower()));
    }
}

void ChallengeMap::restartTimer()
{
    // Used by onEnter to resume the ticks that onExit stopped. The direct onTimer call fills the
    // label at once instead of a second later.
    unschedule(&ChallengeMap::onTimer);
    schedule(&ChallengeMap::onTimer, challenge::kTickSeconds);
    onTimer(0);
}

void ChallengeMap::askStateOnce()
{
    // An empty s_askedFor equals no time, so the first request goes out. The mark belongs to the
    // file, not the map: after a request for 5000, a reopened map that still holds 5000 stays
    // silent, while an end of 5600 may ask again.
    if (s_askedFor == m_lastTime) {
        return;
    }
    // Marked before sending, so a call that comes back here during the send already finds the mark
    // and stops.
    s_askedFor = m_lastTime;
    ChallengeControl::getInstance()->sendMsgForInit();
}

void ChallengeMap::onTimer(float /*elapsed*/)
{
    // Widened to 64 bits so the subtraction cannot overflow. With an end of 5000, time 4990 shows
    // 10 seconds, time 5000 still shows 0, and 5001 gives -1 and ends the count.
    const int64_t left = static_cast<int64_t>(m_lastTime) - WorldData::shared()->getWorldTime();
    if (left < 0) {
        if (m_timeNode) {
            m_timeNode->setVisible(false);
        }
        unschedule(&ChallengeMap::onTimer);
        askStateOnce();
        return;
    }
    if (m_timeNode) {
        m_timeNode->setVisible(true);
    }
    if (m_timeLabel) {
        m_timeLabel->setString(RV_SECTOA(static_cast<int>(left)));
    }
}

void ChallengeMap::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(challenge::kMapFrameType);
        hud->setPopupViewTopRightButtomLabel(langText("300032").c_str());
    }
    observeUntilExit(kQuitNotice, &ChallengeMap::onQuitConfirm);
    // m_lastTime comes from init, so it may have passed by the time the map enters. Unlike
    // onTimer, this test already counts the exact end as over.
    if (WorldData::shared()->getWorldTime() >= m_lastTime) {
        if (m_timeNode) {
            m_timeNode->setVisible(false);
        }
        askStateOnce();
    } else {
        restartTimer();
    }
}

void ChallengeMap::onExit()
{
    unschedule(&ChallengeMap::onTimer);
    BasePopWindow::onExit();
}

void ChallengeMap::onQuitConfirm(engine::Ref* /*object*/)
{
    // Nothing is sent yet: the withdraw message goes out from onQuit, which the panel receives as
    // its callback.
    YesNoPanel::showPanel(langText("300033"), engine::CallFunc::create(this, &ChallengeMap::onQuit), 0);
}

void ChallengeMap::onQuit()
{
    ChallengeControl::getInstance()->sendMsgForWithdraw();
}

engine::Node* ChallengeMap::getGuideNode(const std::string& name)
{
    // Gives the medal that is open at the moment, or null when none is open or another name is
    // asked for.
    if (name == "medal" && m_chapter) {
        return m_chapter->getCurrentMedal();
    }
    return nullptr;
}
