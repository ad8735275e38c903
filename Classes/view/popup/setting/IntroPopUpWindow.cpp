/*
 * Builds a scrollable page of nine localized paragraphs over a background, fitted to the height of
 * the screen. init loads the layout, which fills the bound nodes, then shifts them by the extra
 * screen height, creates the scroll view inside the container and fills it through addText. The
 * container has to be enlarged before the scroll view is made, because the view takes its size
 * from it, and addText in turn needs both.
 */
#include "view/popup/setting/IntroPopUpWindow.h"

#include "view/popup/setting/MODContactWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"

#include "engine/scene/Director.h"

#include <array>
#include <cmath>

namespace {

struct IntroText {
    const char* key;
    engine::Color3B color;
};

constexpr engine::Color3B kHeading{228, 138, 34};
constexpr engine::Color3B kHighlight{0, 109, 172};
constexpr engine::Color3B kBody{143, 119, 85};

// From the top of the page down.
constexpr std::array<IntroText, 9> kTexts{{
    {"132004", kBody},
    {"132025", kHeading},
    {"132026", kBody},
    {"132027", kHighlight},
    {"132028", kBody},
    {"132029", kHeading},
    {"132030", kBody},
    {"132031", kHeading},
    {"132032", kBody},
}};

} // namespace

IntroPopUpWindow::~IntroPopUpWindow() = default;

bool IntroPopUpWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    const float extra = moderator::extraScreenHeight();
    if (m_container) {
        // Grows downwards: with extra 100, a container 700 high at y 0 becomes 800 high at y -100,
        // so with a lower left anchor its top edge stays put.
        const engine::Size size = m_container->getContentSize();
        m_container->setContentSize(engine::Size(size.width, size.height + extra));
        m_container->setPositionY(m_container->getPositionY() - extra);
        m_scroll = engine::ScrollView::create(m_container->getContentSize(), nullptr);
        m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_container->addChild(m_scroll);
    }
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - extra);
    }
    if (m_bgContainer) {
        m_bgContainer->setPositionY(m_bgContainer->getPositionY() - extra);
    }
    addText();
    addBackground();
    moderator::addFires(m_fireNode1, m_fireNode2);
    return true;
}

void IntroPopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_container", m_container);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_bgContainer", m_bgContainer);
    bind.member("m_fireNode1", m_fireNode1);
    bind.member("m_fireNode2", m_fireNode2);
}

void IntroPopUpWindow::addText()
{
    if (!m_scroll) {
        return;
    }
    float y = 0;
    // Walks the table backwards because y grows upwards from 0; a label with a scaled height of
    // 60.7 puts the next one at 60 + 10 = 70.
    for (auto text = kTexts.rbegin(); text != kTexts.rend(); ++text) {
        RVLabel* label = RVLabel::create(langText(text->key));
        if (label == nullptr) {
            continue;
        }
        label->setDimensions(engine::Size(kTextWidth, 0));
        label->setHorizontalAlignment(engine::TextHAlignment::Left);
        label->setColor(text->color);
        label->setFontSize(kFontSize);
        // Stacked from their lower left corners, the last text at the foot.
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(0, y);
        m_scroll->getContainer()->addChild(label);
        y += std::trunc(label->getContentSize().height * label->getOriginScaleY()) + kTextGap;
    }
    m_scroll->setContentSize(engine::Size(kTextWidth, y));
    // Starts at the top of the text: content 1400 high in a container of 800 gets the offset -600.
    // m_container is set here, since init creates m_scroll only when it is.
    m_scroll->setContentOffset(engine::Vec2(0, m_container->getContentSize().height - y), false);
}

void IntroPopUpWindow::addBackground()
{
    moderator::addTiledBackground(m_bgContainer);
}
