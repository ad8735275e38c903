/*
 * Shows a fixed reward list as a centred row of cells and closes when sharing has succeeded. The
 * list text is split into entries, and cellOf turns each entry's kind into the name and icon of
 * its cell. While the window is on stage it listens for the feed dialog's result; a posted share
 * runs from onFeedBackRecall through sendRewardRequest to onShowFlyReward, which removes the
 * window.
 */
#include "view/popup/social/ShareWindow.h"

#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/mission/GCMAwardWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include <cstdlib>
#include <vector>

namespace {

/// The name and the icon of a reward cell of that kind; false for a kind the window does not show.
bool cellOf(const std::string& kind, const std::string& id, std::string& name, std::string& icon)
{
    if (kind == "gold") {
        name = "gold";
        icon = "icon_gold.png";
    } else if (kind == "money") {
        // Money is the one kind shown without a name.
        name.clear();
        icon = RVUsualMeths::getResIconByType(0);
    } else if (kind == "wood") {
        name = "wood";
        icon = RVUsualMeths::getResIconByType(1);
    } else if (kind == "iron") {
        name = "iron";
        icon = RVUsualMeths::getResIconByType(2);
    } else if (kind == "general") {
        name = "general";
        // Only a general's icon depends on the id; the other kinds ignore it.
        icon = RVUsualMeths::getGeneralImgById(id);
    } else {
        // Name and icon are left untouched here, so the caller must not use them after false.
        return false;
    }
    return true;
}

} // namespace

bool ShareWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    RVUsualMeths::setButtonLabelStr(m_rewardBtn, langText("101212"));
    // Comes after the layout loading, because the title, content line and reward node are bound
    // there.
    updateShareInfo(nullptr);
    return true;
}

void ShareWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_rewardBtn", m_rewardBtn);
    bind.member("m_rewardTitle", m_rewardTitle);
    bind.member("m_rewardContent", m_rewardContent);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_flyNode", m_flyNode);
    bind.handler("onCloseClick", this, &ShareWindow::onCloseShareView);
    bind.handler("onRewardClick", this, &ShareWindow::onShareRewardClick);
}

void ShareWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(kFeedResult, &ShareWindow::onFeedBackRecall);
}

void ShareWindow::updateShareInfo(engine::Ref* /*object*/)
{
    if (m_rewardTitle) {
        m_rewardTitle->setString(langText("101211"));
    }
    if (m_rewardContent) {
        m_rewardContent->setString("");
    }
    showRewards(kRewards);
}

void ShareWindow::showRewards(const std::string& rewards)
{
    if (!m_rewardNode) {
        return;
    }
    // Clears the earlier cells so that a repeated call replaces the row instead of stacking a
    // second one on it.
    m_rewardNode->removeAllChildren();
    int x = 0;
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(rewards, "|", entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(entry, ",", fields);
        // Guarantees three fields, so the indexing below stays in range: a short entry such as
        // "gold" gets an empty id and amount, and surplus fields are cut off.
        fields.resize(3);
        std::string name;
        std::string icon;
        if (!cellOf(fields[0], fields[1], name, icon)) {
            // An unknown kind is skipped before x advances, so it leaves no hole in the row.
            continue;
        }
        if (GCMAwardCell* cell = GCMAwardCell::create(name, icon, fields[2])) {
            cell->setPosition(static_cast<float>(x), 0);
            m_rewardNode->addChild(cell);
        }
        x += static_cast<int>(kCellStep);
    }
    // Takes back the step after the last cell, leaving the distance from first to last. Three
    // cells end at x 360, which becomes 240, and the node moves to -120, so the cells stand at
    // -120, 0 and 120 around the centre. A single cell stays at 0.
    x -= static_cast<int>(kCellStep);
    m_rewardNode->setPositionX(static_cast<float>(-x / 2));
}

void ShareWindow::onCloseShareView(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void ShareWindow::onShareRewardClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    sendShareRequest();
}

void ShareWindow::onFeedBackRecall(engine::Ref* object)
{
    // A null object or one of another type gives null here and is ignored, as is any result other
    // than kPosted; the window then stays open.
    const auto* result = dynamic_cast<const engine::Integer*>(object);
    if (result && result->getValue() == kPosted) {
        sendRewardRequest();
    }
}

void ShareWindow::sendRewardRequest()
{
    onShowFlyReward();
}

void ShareWindow::onShowFlyReward()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
