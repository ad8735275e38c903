/*
 * Sizes the window to its layout, stretches the background and gives the list area the same
 * growth, then puts an empty web view over that area.
 */
#include "view/popup/setting/HelpView.h"

#include "Ext/GUI/LayoutLoader.h"

#include "engine/scene/Director.h"

bool HelpView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    // Still a success: the window opens without a web view, and getWebView returns null.
    if (!m_buildBG || !m_infoList) {
        return true;
    }
    // Must be read before the background is stretched. From 500.6 to 700.4, growthOf gives 700 -
    // 500 = 200.
    const float before = m_buildBG->getContentSize().height;
    changeShowBgHeight(m_buildBG.getObject());
    const int grown = growthOf(before, m_buildBG->getContentSize().height);
    const engine::Size list = m_infoList->getContentSize();
    const engine::Size size(static_cast<float>(static_cast<int>(list.width)),
                            static_cast<float>(static_cast<int>(list.height) + grown));
    m_infoList->setContentSize(size);
    // No page is given: the area shows an empty page.
    m_webView = WapView::create(engine::Vec2(0, 0), size, m_infoList.getObject());
    return true;
}

void HelpView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_infoList", m_infoList);
}
