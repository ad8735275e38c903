/*
 * Each button handler derives a new page from the current page or from a bound, hands it to
 * setCurrPage, which clamps it and rewrites the label, and then runs the stored callback. The page
 * is therefore already settled when the listener reads it through getCurrpage. init stores the
 * bounds and loads the layout but does not call setCurrPage.
 */
#include "view/popup/PageBarNode.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"

#include "engine/widgets/ControlButton.h"

bool PageBarNode::init(const std::string& layoutName, int minPage, int maxPage)
{
    if (!Node::init()) {
        return false;
    }
    m_layoutName = layoutName;
    m_minPage = minPage;
    m_maxPage = maxPage;
    loadLayoutFile(m_layoutName, this, this);
    return true;
}

void PageBarNode::setMinAndMax(int minPage, int maxPage)
{
    m_minPage = minPage;
    m_maxPage = maxPage;
}

void PageBarNode::setCurrPage(int page)
{
    m_currPage = page;
    // The minimum is tested last, so it decides when the bounds cross: with minimum 1 and maximum
    // 0, page 5 becomes 0 and then 1.
    if (m_currPage > m_maxPage) {
        m_currPage = m_maxPage;
    }
    if (m_currPage < m_minPage) {
        m_currPage = m_minPage;
    }
    if (m_numTxt) {
        m_numTxt->setString(std::string("page ") + RV_ITOA(m_currPage));
    }
}

void PageBarNode::onBtnFirstClickHandler()
{
    setCurrPage(m_minPage);
    callback();
}

void PageBarNode::onBtnPrevClickHandler()
{
    // May step below the range, as the clamp brings it back: page 1 with minimum 1 gives 0 and
    // then 1.
    setCurrPage(m_currPage - 1);
    callback();
}

void PageBarNode::onBtnNextClickHandler()
{
    setCurrPage(m_currPage + 1);
    callback();
}

void PageBarNode::onBtnLastClickHandler()
{
    setCurrPage(m_maxPage);
    callback();
}

void PageBarNode::callback()
{
    if (m_target && m_callback) {
        m_callback();
    }
}

void PageBarNode::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_btnFirst", m_btnFirst);
    bind.member("m_btnPrev", m_btnPrev);
    bind.member("m_btnNext", m_btnNext);
    bind.member("m_btnLast", m_btnLast);
    bind.handler("onBtnFirstClick", this, &PageBarNode::onBtnFirstClickHandler);
    bind.handler("onBtnPrevClick", this, &PageBarNode::onBtnPrevClickHandler);
    bind.handler("onBtnNextClick", this, &PageBarNode::onBtnNextClickHandler);
    bind.handler("onBtnLastClick", this, &PageBarNode::onBtnLastClickHandler);
}

PageBarNode::~PageBarNode() = default;
