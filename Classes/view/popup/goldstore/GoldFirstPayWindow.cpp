/*
 * Sets up a fixed-size reward window and the row type that goes with it. The window loads its
 * layout, which binds its members, then writes the two texts and places an empty scroll view in
 * the list holder. A row draws its id and count through the shared goldstore helper.
 */
#include "view/popup/goldstore/GoldFirstPayWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"

#include "engine/widgets/ScrollView.h"

namespace {

const engine::Size kViewSize{640, 480};

} // namespace

GoldFirstPayAwardCell::GoldFirstPayAwardCell() = default;
GoldFirstPayAwardCell::~GoldFirstPayAwardCell() = default;

bool GoldFirstPayAwardCell::init(int id, int count, int flag)
{
    loadLayoutFile(kLayout, this, this);
    if (flag != 0) {
        return true;
    }
    // An item picture gets the full frame side and a resource picture slightly less, so id 10 is
    // drawn at 55 and id 9 at 52.
    goldstore::drawContents({id, count}, m_iconNode, m_nameLabel, m_numLabel, kFrameSide,
                            id >= goldstore::kFirstItemId ? kFrameSide : kIconSide);
    return true;
}

void GoldFirstPayAwardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_iconNode", m_iconNode);
}

GoldFirstPayWindow::GoldFirstPayWindow() = default;
GoldFirstPayWindow::~GoldFirstPayWindow() = default;

bool GoldFirstPayWindow::init(int value)
{
    m_value = value;
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    loadLayoutFile(kLayout, this, this);
    setContentSize(kViewSize);
    goldstore::setText(m_titleLabel, langText("101227"));
    goldstore::setText(m_moreLabel, langText("101228"));
    // Created even when the layout has no list holder; the view then has a default size and stays
    // unattached, but getListView still returns it.
    m_listScrollView = engine::ScrollView::create(m_listNode ? m_listNode->getContentSize() : engine::Size());
    m_listScrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_listScrollView->setTouchPriority(1);
    if (m_listNode) {
        m_listNode->addChild(m_listScrollView);
    }
    m_listScrollView->setTouchEnabled(false);
    listenTouches(kTouchPriority, false);
    setClearsLeavingFlag(true);
    return true;
}

void GoldFirstPayWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_moreLabel", m_moreLabel);
    bind.member("m_listNode", m_listNode);
    bind.member("m_touchMoreNode", m_touchMoreNode);
}
