/*
 * Shows one trap in a scrolling list: icon, name, text, free count, and either a build button or a
 * line of status text. create runs init, which loads the layout, lets bindLayout connect its nodes
 * and then calls setData. setData fills in what belongs to the trap and leaves the rest to
 * refreshView, which depends on the unlock level and the show mode in m_showType. Between onEnter
 * and onExit the cell is registered for touches, and it passes a touch that ends on a button to
 * that button's handler. Building is only announced by a notification; details open a
 * SoldierInfoWindow.
 */
#include "view/popup/troops/TrapCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/TroopsInfo.h"
#include "view/popup/troops/SoldierInfoWindow.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

namespace {

/// The object a holder holds, for lists of nodes.
template <class T>
T* raw(const SafeObject<T>& holder)
{
    // Lets the holder convert to its plain pointer, which gives a braced list or a conditional
    // expression one common type to work with.
    return holder;
}

constexpr int kFortUnlockEffect = 319;
constexpr int kIconZ = 10;
constexpr float kTitleGap = 4;
const engine::Color3B kLockedGrey(166, 166, 166);

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

/// Changes the picture of a panel and keeps the size it had.
void setPanelFrame(engine::Scale9Sprite* panel, std::string_view frame)
{
    if (!panel) {
        return;
    }
    // Saved first, since a new frame may bring its own size. If the picture cannot be loaded, the
    // old one stays.
    const engine::Size size = panel->getContentSize();
    if (engine::SpriteFrame* picture = RVReloadRes::load_resource(frame)) {
        panel->setSpriteFrame(picture);
    }
    panel->setContentSize(size);
}

} // namespace

TrapCell::TrapCell(BuildDataInfoFun* building, troopsInfo* trap, engine::ScrollView* scrollView, int showType)
    : m_trapInfo(trap), m_scrollView(scrollView), m_showType(showType), m_building(building)
{
}

TrapCell::~TrapCell() = default;

TrapCell* TrapCell::create(BuildDataInfoFun* building, troopsInfo* trap, engine::ScrollView* scrollView, int showType)
{
    auto* cell = new TrapCell(building, trap, scrollView, showType);
    // A failed init is deleted here, as nothing else owns the cell yet. On success it is
    // autoreleased, so the caller has to add or retain it to keep it.
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool TrapCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    RVReloadRes::load_resource("tongyong_di.png");
    m_contentNode = loadLayoutFile(kLayout, this, this);
    if (m_contentNode) {
        setContentSize(m_contentNode->getContentSize());
    }
    // Comes after the layout is loaded, because it writes into the nodes that bindLayout connects.
    setData(m_building, m_trapInfo, m_scrollView);
    return true;
}

void TrapCell::bindLayout(LayoutBindings& bind)
{
    // These strings are the link to the layout: a member or handler renamed there has to be
    // renamed here as well.
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_moveNode", m_moveNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_trapCount", m_trapCount);
    bind.member("m_nameText", m_nameText);
    bind.member("m_contentText", m_contentText);
    bind.member("m_trapLimitText", m_trapLimitText);
    bind.member("m_trapCountTitle", m_trapCountTitle);
    bind.member("m_trapDetailBtn", m_trapDetailBtn);
    bind.member("m_trapBuildBtn", m_trapBuildBtn);
    bind.member("m_titleBg", m_titleBg);
    bind.member("m_contentBg", m_contentBg);
    bind.member("m_cellBg", m_cellBg);
    bind.handler("onInfoBtnClick", this, &TrapCell::onInfoBtnClick);
    bind.handler("onTrapBuildBtnClick", this, &TrapCell::onTrapBuildBtnClick);
}

void TrapCell::setData(BuildDataInfoFun* building, troopsInfo* trap, engine::ScrollView* scrollView)
{
    m_building = building;
    m_trapInfo = trap;
    m_scrollView = scrollView;
    // A cell without a trap hides its content but stays usable: a later call with a trap shows it
    // again.
    if (!m_trapInfo) {
        setShown(m_contentNode, false);
        return;
    }
    setShown(m_contentNode, true);
    if (m_picNode) {
        // Removes the icon of the previous trap, so that calling setData again does not stack
        // pictures. refreshView finds the icon by the same tag.
        m_picNode->removeChildByTag(kIconTag, true);
        if (engine::Sprite* icon = RVReloadRes::create_sprite(m_trapInfo->getsIcon())) {
            m_picNode->addChild(icon, kIconZ, kIconTag);
        }
    }
    if (m_nameText) {
        m_nameText->setString(m_trapInfo->getsName());
    }
    if (m_contentText) {
        const std::string character = m_trapInfo->getsNameCharacter();
        // The character text comes first, and the general description stands in when it is empty.
        m_contentText->setString(character.empty() ? m_trapInfo->getsDesc() : character);
    }
    RVUsualMeths::setButtonLabelStr(m_trapBuildBtn, langText("220281"));
    // Recorded before refreshView runs, because setBgHeight works from these two heights.
    m_cellBgBaseHeight = m_cellBg ? m_cellBg->getContentSize().height : 0;
    m_contentBgBaseHeight = m_contentBg ? m_contentBg->getContentSize().height : 0;
    refreshView(kTrapShowRefresh);
}

void TrapCell::refreshView(int showType)
{
    // Asking for the current mode again does nothing, except for the selected mode, which is
    // redrawn each time.
    if (showType == m_showType && m_showType != kTrapShowSelected) {
        return;
    }
    // Only these three replace the stored mode. Another value, such as the refresh that setData
    // asks for, redraws the cell in the mode it already has.
    if (showType == kTrapShowNormal || showType == kTrapShowSelected || showType == kTrapShowProducing) {
        m_showType = showType;
    }
    if (!m_trapInfo) {
        return;
    }
    if (m_trapCount) {
        m_trapCount->setString(RV_ITOA(m_trapInfo->freeCount));
    }
    if (m_trapCountTitle) {
        m_trapCountTitle->setString(langText("220365"));
        if (m_trapCount) {
            // Takes the count's x as its right edge and puts the title to its left: x 200 and
            // width 30 give 200 - 30 - 4 = 166. The count's text has to be set first, because its
            // width depends on it.
            m_trapCountTitle->setPositionX(m_trapCount->getPositionX() - m_trapCount->getContentSize().width -
                                           kTitleGap);
        }
    }
    // Reaching the level is enough: an effect value of 5 unlocks a trap of level 5. Limit text and
    // build button start out as opposites here, and the switch below may override both.
    const bool unlocked =
        RVUsualMeths::getEffectValueById(kFortUnlockEffect, true) >= static_cast<float>(m_trapInfo->unlockLevel);
    setShown(m_trapLimitText, !unlocked);
    setShown(m_trapBuildBtn, unlocked);
    if (m_trapBuildBtn) {
        m_trapBuildBtn->setEnabled(unlocked);
        m_trapBuildBtn->setTouchPriority(kTouchPriority + 1);
    }
    if (m_trapDetailBtn) {
        m_trapDetailBtn->setTouchPriority(kTouchPriority + 1);
    }
    if (!unlocked) {
        for (RVLabel* label : {raw(m_nameText), raw(m_contentText), raw(m_trapCountTitle), raw(m_trapCount)}) {
            if (label) {
                label->setColor(kLockedGrey);
            }
        }
        setPanelFrame(m_titleBg, "tongyong_heitiao.png");
        setPanelFrame(m_contentBg, "tongyong_bg07_grey.png");
    }
    if (m_picNode) {
        if (engine::Node* icon = m_picNode->getChildByTag(kIconTag)) {
            // Called for locked and unlocked traps alike, so the grey flag follows the current
            // state.
            RVUsualMeths::makeSpriteGray(icon, !unlocked, false);
        }
    }
    // The default for modes that do not hide the text; it has to come before the switch, which
    // hides it again for two of them.
    setShown(m_contentText, true);
    switch (m_showType) {
    // Leaves neither status text, build button nor description, whatever the unlock state.
    case kTrapShowSelected:
        setShown(m_trapLimitText, false);
        setShown(m_trapBuildBtn, false);
        if (m_trapBuildBtn) {
            m_trapBuildBtn->setEnabled(false);
        }
        setShown(m_contentText, false);
        break;
    // Reuses the limit label as a progress line, so it is shown even for an unlocked trap.
    case kTrapShowProducing:
        if (m_trapLimitText) {
            m_trapLimitText->setHorizontalAlignment(engine::TextHAlignment::Left);
            m_trapLimitText->setString(langText("220367") + "...");
        }
        setShown(m_trapLimitText, true);
        setShown(m_contentText, false);
        setShown(m_trapBuildBtn, false);
        if (m_trapBuildBtn) {
            m_trapBuildBtn->setEnabled(false);
        }
        break;
    // The button is disabled but keeps the visibility that the unlock check gave it.
    case kTrapShowOtherProducing:
        if (m_trapBuildBtn) {
            m_trapBuildBtn->setEnabled(false);
        }
        if (m_trapLimitText) {
            m_trapLimitText->setString(langText("220366"));
        }
        setBgHeight(0);
        break;
    default:
        if (m_trapLimitText) {
            // Sets the alignment back, since the producing mode turns the same label to the left.
            m_trapLimitText->setHorizontalAlignment(engine::TextHAlignment::Right);
            m_trapLimitText->setString(langText("220366"));
        }
        setBgHeight(0);
        break;
    }
}

// Adds to the recorded heights, not the current ones, so repeated calls do not pile up: a base of
// 100 with 40 extra is 140 however often it runs, and 0 restores the base.
void TrapCell::setBgHeight(float extra)
{
    if (m_cellBg) {
        m_cellBg->setContentSize(engine::Size(m_cellBg->getContentSize().width, m_cellBgBaseHeight + extra));
    }
    if (m_contentBg) {
        m_contentBg->setContentSize(engine::Size(m_contentBg->getContentSize().width, m_contentBgBaseHeight + extra));
    }
}

int TrapCell::getCellHeight() const
{
    // A fraction of the height is cut off; the default height serves while the main node is not
    // bound.
    return m_mainNode ? static_cast<int>(m_mainNode->getContentSize().height) : kDefaultHeight;
}

void TrapCell::onTrapBuildBtnClick()
{
    // Checks visibility as well, so a hidden button, as for a locked or selected trap, posts
    // nothing. The notification carries only the trap's id.
    if (m_trapBuildBtn && m_trapBuildBtn->isVisible() && m_trapInfo) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "showTrapBuildFun", engine::String::create(m_trapInfo->id));
    }
}

void TrapCell::onInfoBtnClick()
{
    if (!m_trapInfo) {
        return;
    }
    // The window works on the same record as the cell, not on a copy.
    if (SoldierInfoWindow* window = SoldierInfoWindow::create(m_trapInfo)) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

void TrapCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Paired with the removal in onExit: without it the dispatcher would keep calling a cell that
    // has left the scene.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TrapCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

bool TrapCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Refuses a touch while the list is being dragged, so scrolling does not end in a button
    // press. An empty cell takes none at all.
    if (!m_trapInfo || (m_scrollView && m_scrollView->isDragging())) {
        return false;
    }
    // Tests against the main node, or the cell itself when that node is missing.
    return isNodeContainTouch(m_mainNode ? raw(m_mainNode) : static_cast<engine::Node*>(this), touch);
}

void TrapCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Judged by where the touch ends: on the detail button first, then on the build button if it
    // is visible. A touch that ends elsewhere in the cell does nothing.
    if (isNodeContainTouch(m_trapDetailBtn, touch)) {
        onInfoBtnClick();
    } else if (m_trapBuildBtn && m_trapBuildBtn->isVisible() && isNodeContainTouch(m_trapBuildBtn, touch)) {
        onTrapBuildBtnClick();
    }
}
