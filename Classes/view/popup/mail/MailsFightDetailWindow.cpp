/*
 * Builds a two-column list of participant cards inside a scroll view, and closes on the button or
 * on a tap outside the panel. The layout must load first, since it binds the node that holds the
 * list; initedScrollView then creates the column node, and initedFightingDetail hangs the cards
 * from it. Each card adds its height to its side's running total, and init sizes the scrolling
 * content from the taller side once all cards exist.
 */
#include "view/popup/mail/MailsFightDetailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/MailsFightingDetailCells.h"

#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

#include <algorithm>

MailsFightDetailWindow::MailsFightDetailWindow() = default;
MailsFightDetailWindow::~MailsFightDetailWindow() = default;

bool MailsFightDetailWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    // Both sheets are requested before the layout and cards are built, and the cleanup function
    // releases each of them once.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    RVReloadRes::do_resource_by_zpv_common_index(kTrapSheet, true);
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_zpv_common_index(kSheet, false);
        RVReloadRes::do_resource_by_zpv_common_index(kTrapSheet, false);
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    initedScrollView();
    initedFightingDetail(false);
    if (m_titleText) {
        m_titleText->setString(langText("160928"));
    }
    // With one attacker card 400 high the left column is 15 + 400 + 10 = 425; with defender cards
    // of 400 and 300 the right is 735, so the content is 735 high.
    m_contentHeight = std::max(m_attackerHeight, m_defenderHeight);
    if (m_scrollView && m_container && m_columns) {
        const float width = m_container->getContentSize().width;
        const float listHeight = m_scrollView->getViewSize().height;
        // Cards sit at negative y under m_columns, so that node must stand at the content's top
        // edge. With a list 600 high and content of 735, the starting offset is 600 - 735 = -135.
        if (m_contentHeight > listHeight) {
            m_scrollView->setContentSize({width, m_contentHeight});
            m_columns->setPositionY(m_contentHeight);
            // The list opens at its top.
            m_scrollView->setContentOffset({0, listHeight - m_contentHeight}, false);
        } else {
            // Short content is stretched to the list's height, so the cards hang from the top of
            // the view and not from the height of the columns.
            m_scrollView->setContentSize({width, listHeight});
            m_columns->setPositionY(listHeight);
            m_scrollView->setContentOffset({0, 0}, false);
        }
        m_scrollView->setTouchEnabled(true);
    }
    claimTouches(kTouchPriority, false);
    return true;
}

void MailsFightDetailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_titleText", m_titleText);
    bind.member("m_infoList", m_infoList);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onClickCloseBtn", this, &MailsFightDetailWindow::CloseBtnCallBack);
}

void MailsFightDetailWindow::onEnter()
{
    BasePopWindow::onEnter();
}

void MailsFightDetailWindow::onExit()
{
    BasePopWindow::onExit();
}

// Resets both column heights and creates m_columns, so it must run before initedFightingDetail.
// Without m_infoList the area is empty and the scroll view is not attached to the window.
void MailsFightDetailWindow::initedScrollView()
{
    const engine::Size area = m_infoList ? m_infoList->getContentSize() : engine::Size();
    m_container = engine::Layer::create();
    m_container->setContentSize(area);
    m_scrollView = engine::ScrollView::create(area, m_container.getObject());
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setDelegate(this);
    m_scrollView->setTouchPriority(kListTouchPriority);
    if (m_infoList) {
        m_infoList->addChild(m_scrollView);
    }
    m_attackerHeight = 0;
    m_defenderHeight = 0;
    m_columns = engine::Node::create();
    // The node stands at the horizontal middle: attacker cards, anchored at their right edge,
    // extend left from it, and defender cards, anchored at their left edge, extend right.
    m_columns->setPosition({area.width / 2, area.height});
    m_container->addChild(m_columns);
}

void MailsFightDetailWindow::initedFightingDetail(bool /*unused*/)
{
    m_attackerHeight += kTopMargin;
    m_defenderHeight += kTopMargin;
    MailDataInfo* mail = m_mail;
    const auto helpers = [](engine::Array* list) { return list ? static_cast<int>(list->count()) : 0; };
    const int attackers = mail ? helpers(mail->atkHelper) : 0;
    const int defenders = mail ? helpers(mail->defHelper) : 0;
    // The bound is inclusive because index 0 is the main player: two helpers give indexes 0, 1 and
    // 2. Each side therefore attempts at least one card, even without helpers.
    for (int i = 0; i <= attackers; ++i) {
        if (MailsFightingDetailCells* card = MailsFightingDetailCells::create(mail, true, i)) {
            card->setAnchorPoint({1, 1});
            card->setPosition({0, -m_attackerHeight});
            m_columns->addChild(card);
            // The running height is the next card's top: after a first card at -15 that is 300
            // high, the next goes to -325.
            m_attackerHeight += card->getCardHeight() + kCardGap;
        }
    }
    for (int j = 0; j <= defenders; ++j) {
        if (MailsFightingDetailCells* card = MailsFightingDetailCells::create(mail, false, j)) {
            card->setAnchorPoint({0, 1});
            card->setPosition({0, -m_defenderHeight});
            m_columns->addChild(card);
            m_defenderHeight += card->getCardHeight() + kCardGap;
        }
    }
}

void MailsFightDetailWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void MailsFightDetailWindow::CloseBtnCallBack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    close();
}

bool MailsFightDetailWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Claiming the touch is what brings its end to onTouchEnded, where the decision to close is
    // made.
    return true;
}

void MailsFightDetailWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The place where the finger lifts decides, not where it went down. If the layout has no
    // m_touchNode, a touch ending anywhere closes the window.
    if (m_touchNode && isNodeContainTouch(m_touchNode, touch)) {
        return;
    }
    close();
}
