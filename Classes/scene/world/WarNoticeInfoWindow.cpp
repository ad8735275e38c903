/*
 * Builds a popup with a title and paragraphs that can be scrolled, and closes it when a touch ends
 * outside its panel. init loads the layout, which fills the members through bindLayout, sets the
 * texts and then moves the paragraphs into a new scroll view. The texts must be set before that
 * move, because the measured height of each paragraph decides where the next one goes.
 */
#include "scene/world/WarNoticeInfoWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"

#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

namespace {
constexpr float kLeft = 16;
constexpr float kGap = 30;
} // namespace

WarNoticeInfoWindow::~WarNoticeInfoWindow() = default;

bool WarNoticeInfoWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile("WarNoticeInfo", this, this);
    claimTouches(1, false);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleLabel) {
        m_titleLabel->setString(langText("110070"));
    }
    const std::pair<SafeObject<RVLabel>*, const char*> texts[] = {
        {&m_infoLabel1, "110136"}, {&m_infoLabel2, "110137"}, {&m_infoLabel3, "110138"}, {&m_infoLabel4, "110139"}};
    for (const auto& [label, key] : texts) {
        if (*label) {
            (*label)->setString(langText(key));
        }
    }
    // Without a list node the paragraphs stay where the layout put them, and the window still
    // opens.
    if (!m_listNode) {
        return true;
    }
    const engine::Size area = m_listNode->getContentSize();
    noticeScroll = engine::ScrollView::create(area);
    noticeScroll->setDirection(engine::ScrollView::Direction::Vertical);
    noticeScroll->setAnchorPoint({0, 0});
    noticeScroll->setPosition({0, 0});
    m_listNode->addChild(noticeScroll);
    float y = kGap;
    // y grows upward, so the stack starts with the last paragraph at the bottom and ends with the
    // first on top.
    for (SafeObject<RVLabel>* label : {&m_infoLabel4, &m_infoLabel3, &m_infoLabel2, &m_infoLabel1}) {
        if (!*label) {
            continue;
        }
        RVLabel* paragraph = label->getObject();
        paragraph->removeFromParent();
        noticeScroll->addChild(paragraph);
        paragraph->setPosition({kLeft, y});
        // A paragraph 101 high at scale 0.5 placed at y 30 ends at 80.5, cut to 80; the gap then
        // puts the next one at 110.
        y = std::trunc(y + paragraph->getContentSize().height * paragraph->getOriginScaleY());
        y += kGap;
    }
    noticeScroll->setContentSize({area.width, y});
    // Lines up the top of the content with the top of the area, so the first paragraph shows at
    // once: an area of 600 and content of 900 give an offset of -300.
    noticeScroll->setContentOffset({0, area.height - y}, false);
    return true;
}

void WarNoticeInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoLabel1", m_infoLabel1);
    bind.member("m_infoLabel2", m_infoLabel2);
    bind.member("m_infoLabel3", m_infoLabel3);
    bind.member("m_infoLabel4", m_infoLabel4);
    bind.member("m_listNode", m_listNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_helpBtn", m_helpBtn);
    bind.handler("onClickHelpBtn", this, &WarNoticeInfoWindow::onClickHelp);
}

void WarNoticeInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
}

void WarNoticeInfoWindow::onExit()
{
    // Lowers the flag that onClickHelp raises, so that it does not outlast the window.
    WorldData::shared()->isLeavingApp = false;
    BasePopWindow::onExit();
}

// Accepting the touch is what brings its end to onTouchEnded.
bool WarNoticeInfoWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void WarNoticeInfoWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_touchNode && !isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

void WarNoticeInfoWindow::onClickHelp(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    WorldData::shared()->isLeavingApp = true;
}
