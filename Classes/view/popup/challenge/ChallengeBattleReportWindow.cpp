/*
 * Wraps the two troop panels of a challenge battle in a popup with a title and a close button. The
 * window keeps no battle data itself: init receives the reply by value, and
 * ChallengeBattleReportDetail::placePanels turns it into panels that own their records.
 */
#include "view/popup/challenge/ChallengeBattleReportWindow.h"

#include "view/popup/challenge/ChallengeBattleReport.h"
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

// --- the battle report ---------------------------------------------------------------------------------------------

ChallengeBattleReportWindow::ChallengeBattleReportWindow()
{
    // Paired with the call in the destructor, which passes the same kSheet with false.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
}

ChallengeBattleReportWindow::~ChallengeBattleReportWindow()
{
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, false);
}

void ChallengeBattleReportWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleText", m_titleText);
    bind.member("m_infoList", m_infoList);
    bind.handler("onClickCloseBtn", this, &ChallengeBattleReportWindow::onClickCloseBtn);
}

bool ChallengeBattleReportWindow::init(DseExperiment data)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(kShadeOpacity);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleText) {
        m_titleText->setString(langText("160928"));
    }
    // Needs the layout loaded, since m_infoList is bound by it; with no list node the window opens
    // with its title alone.
    ChallengeBattleReportDetail::placePanels(data, m_infoList);
    return true;
}

void ChallengeBattleReportWindow::onClickCloseBtn()
{
    dealRemoveSelf();
}
