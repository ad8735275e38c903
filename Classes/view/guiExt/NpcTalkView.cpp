/*
 * Shows one line of advice in a popup whose figure and speech box slide in from opposite sides.
 * `init` loads the layout, moves both parts out of place and fills in the text; `onEnter` brings
 * them back. A tap closes the popup through `onCloseClick`, while `onClose` also restarts the
 * city's talk timer.
 */
#include "view/guiExt/NpcTalkView.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/actions/ActionInterval.h"

bool NpcTalkView::init(const std::string& text)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_text = text;
    // Loaded into the view itself, so that it shows.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    // Reads the members that loading the layout has bound, so it must come after the load. An icon
    // placed at x 100 waits at -200.
    if (m_iconNode) {
        m_iconNode->setPositionX(m_iconNode->getPositionX() - kSlideDistance);
    }
    if (m_txtNode) {
        m_txtNode->setPositionX(m_txtNode->getPositionX() + kSlideDistance);
    }
    claimTouches(kTouchPriority, false);
    refreshWord();
    return true;
}

void NpcTalkView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_contentText", m_contentText);
    bind.member("m_nameText", m_nameText);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_txtNode", m_txtNode);
    bind.member("m_nextNode", m_nextNode);
}

void NpcTalkView::onEnter()
{
    BasePopWindow::onEnter();
    if (m_iconNode) {
        // The move is relative and undoes exactly the shift made in `init`; the two distances must
        // stay equal.
        m_iconNode->runAction(engine::MoveBy::create(kSlideTime, {kSlideDistance, 0}));
    }
    if (m_txtNode) {
        m_txtNode->runAction(engine::MoveBy::create(kSlideTime, {-kSlideDistance, 0}));
    }
}

void NpcTalkView::refreshWord()
{
    if (m_contentText) {
        m_contentText->setString(m_text);
    }
}

void NpcTalkView::onCloseClick()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void NpcTalkView::onClose()
{
    // The cast gives null when another scene is showing, and then there is no timer to restart.
    if (auto* city = dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0))) {
        city->updateTalkTime();
    }
    onCloseClick();
}

bool NpcTalkView::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // The touch has to be accepted here, or `onTouchEnded` would not be called to close the popup.
    return true;
}

void NpcTalkView::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    onCloseClick();
}
