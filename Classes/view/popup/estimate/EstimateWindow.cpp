/*
 * Shows a prompt with three choices and acts on the one that is tapped. init fills in the texts,
 * centres the content and claims touches; onTouchEnded then compares the end of a touch with the
 * areas bound from the layout and passes the choice to onBtnClick. Two of the choices switch off
 * the shared isScoreOn flag in WorldData, and the remaining one leaves it as it was. Each choice
 * ends by closing the window.
 */
#include "view/popup/estimate/EstimateWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace {

// The point is converted to the node's own space, so its position and scale are accounted for.
// Edges count as inside, and a missing node is never hit.
bool touchInside(const engine::Node* node, const engine::Vec2& point)
{
    if (!node) {
        return false;
    }
    const engine::Vec2 local = node->convertToNodeSpace(point);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

EstimateWindow::EstimateWindow() = default;
EstimateWindow::~EstimateWindow() = default;

bool EstimateWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_infoNode) {
        // Centres the content: a screen 1000 high and a layout 400 high give 500 - 200 = 300.
        // Without a root the height counts as 0.
        m_infoNode->setPositionY(screen.height / 2 - (root ? root->getContentSize().height : 0) / 2);
    }
    const std::pair<RVLabel*, const char*> texts[] = {{m_titileTTF, "113989"},
                                                      {m_infoTTF, "113990"},
                                                      {m_btnTTF0, "113992"},
                                                      {m_btnTTF1, "113993"},
                                                      {m_btnTTF2, "113994"}};
    for (const auto& [label, key] : texts) {
        if (label) {
            label->setString(langText(key));
        }
    }
    // The prompt sees every touch but leaves it to what lies below as well.
    claimTouches(kTouchPriority, false);
    return true;
}

void EstimateWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titileTTF", m_titileTTF);
    bind.member("m_infoTTF", m_infoTTF);
    bind.member("m_btnTTF0", m_btnTTF0);
    bind.member("m_btnTTF1", m_btnTTF1);
    bind.member("m_btnTTF2", m_btnTTF2);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_touchNode0", m_touchNode0);
    bind.member("m_touchNode1", m_touchNode1);
    bind.member("m_touchNode2", m_touchNode2);
    bind.member("m_infoNode", m_infoNode);
}

void EstimateWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    const engine::Vec2 moved = end - touch->getStartLocation();
    // Comparing squares avoids a square root. A drag is dropped here, before the outside test, so
    // it does not close the window either.
    if (moved.x * moved.x + moved.y * moved.y > kDragDistance * kDragDistance) {
        return;
    }
    // The outer area is tested first, so a choice counts only where it lies within m_touchNode.
    if (!touchInside(m_touchNode, end)) {
        close();
    } else if (touchInside(m_touchNode0, end)) {
        onBtnClick(kNever);
    } else if (touchInside(m_touchNode1, end)) {
        onBtnClick(kLater);
    } else if (touchInside(m_touchNode2, end)) {
        onBtnClick(kRate);
    }
}

// kLater only closes, leaving isScoreOn unchanged.
void EstimateWindow::onBtnClick(int choice)
{
    if (choice == kNever) {
        sendCmd();
    } else if (choice == kRate) {
        RVDevice::updateAppVersion(WorldData::shared()->appDownloadUrl);
        sendCmd();
    }
    close();
}

void EstimateWindow::sendCmd()
{
    WorldData::shared()->isScoreOn = false;
}

void EstimateWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
