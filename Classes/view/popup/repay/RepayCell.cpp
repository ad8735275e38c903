/*
 * Builds the two kinds of node in the reward table: a row for one level and, inside it, a cell for
 * each reward. The row takes its level from the controller's list, sizes itself to the number of
 * reward lines and creates the cells afresh whenever it is filled, so a reused row goes through
 * the same path as a new one. A cell works out its icon, name and description once, at creation.
 * While it is on stage it listens for touches and, when hit, posts those texts with its place on
 * screen as a notification.
 */
#include "view/popup/repay/RepayCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/MovementController.h"
#include "model/ToolDataInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace {

// Kinds 7 and 14 are values of a reward's type, while 5 is compared with the resource number read
// from its id.
constexpr int kItemType = 7;
constexpr int kCountOnlyType = 14;
constexpr int kGoldType = 5;

} // namespace

// --- a reward ------------------------------------------------------------------------------------------------------

RepayItemCell::RepayItemCell() = default;
RepayItemCell::~RepayItemCell() = default;

bool RepayItemCell::init(const std::string& id, int type, int num)
{
    if (!engine::Node::init()) {
        return false;
    }
    // The bound members are used right after this call, so the layout has to be loaded first; each
    // use still checks for null.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_nodeIcon) {
        m_nodeIcon->removeAllChildrenWithCleanup(true);
    }
    if (m_lblNum) {
        m_lblNum->setString(RV_CMD_ITOA(num));
    }
    // The type decides how the id is read: as an item number for kind 7, as a resource number for
    // the others. Kind 14 skips both branches and keeps an empty name and description.
    if (type == kItemType) {
        const int itemId = std::atoi(id.c_str());
        // An item that the tool data does not know keeps empty texts, yet its icon is still
        // requested below.
        if (ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId)) {
            itemName = item->getName();
            itemDesc = item->description.empty() ? std::string() : langText(item->description);
        }
        if (m_nodeIcon) {
            RVUsualMeths::addItemIconToNode(itemId, m_nodeIcon, {kIconSize, kIconSize}, nullptr, nullptr, nullptr);
        }
    } else if (type != kCountOnlyType) {
        const int resource = std::atoi(id.c_str());
        // A kind without an icon of its own shows its count alone, not a blank picture on a frame.
        const std::string iconName = RVUsualMeths::getResIconByType(resource);
        engine::Sprite* icon = iconName.empty() ? nullptr : RVReloadRes::create_sprite(iconName);
        if (icon && m_nodeIcon) {
            // The ground is added before the icon so that the icon lies on top of it. Resource 5
            // asks for the ground of colour 2, the rest for colour 0.
            if (engine::Sprite* ground =
                    RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(resource == kGoldType ? 2 : 0))) {
                RVUsualMeths::setSpriteMaxSize(ground, static_cast<int>(kIconSize), true);
                m_nodeIcon->addChild(ground);
            }
            RVUsualMeths::setSpriteMaxSize(icon, kResourceIconSize, true);
            m_nodeIcon->addChild(icon);
        }
        // Set outside the icon check, so a resource without a picture still has a name to show in
        // the bubble. The description stays empty for resources.
        itemName = RVUsualMeths::getResourceNameByType(resource);
    }
    return true;
}

void RepayItemCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nodeIcon", m_nodeIcon);
    bind.member("m_lblNum", m_lblNum);
    bind.member("m_sprBG", m_sprBG);
}

void RepayItemCell::onEnter()
{
    engine::Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
        // Remembers that the registration took place, so that onExit removes the delegate only if
        // one was added.
        m_touchRegistered = true;
    }
}

void RepayItemCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::Node::onExit();
}

bool RepayItemCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only the background sprite counts as the touch area; a cell whose layout lacks it lets every
    // touch pass.
    if (!m_sprBG || !isNodeContainTouch(m_sprBG, touch)) {
        return false;
    }
    // The position is relative to the sprite's parent, so the parent converts it. World
    // coordinates are needed because the bubble hangs under a different node.
    const engine::Vec2 place = m_sprBG->getParent()->convertToWorldSpace(m_sprBG->getPosition());
    // The window reads the array while it is handled; it holds no reference of its own.
    engine::Array* request = engine::Array::create();
    // The order is fixed: name, description, x, y. RepayWindow::showDescription reads the entries
    // by index and takes fewer than four as a request to hide the bubble.
    request->addObject(engine::String::create(itemName));
    request->addObject(engine::String::create(itemDesc));
    request->addObject(engine::Integer::create(static_cast<int>(place.x)));
    request->addObject(engine::Integer::create(static_cast<int>(place.y)));
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kShowNotice, request);
    return true;
}

// --- a level -------------------------------------------------------------------------------------------------------

RepayCell::RepayCell() = default;
RepayCell::~RepayCell() = default;

bool RepayCell::init(int level, engine::Node* area)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    rewardsArea = area;
    if (m_nodeReward) {
        // The size is kept before setCellData stretches the node. Each later refill starts from
        // this layout size, otherwise a reused row would grow from the height of its previous
        // level.
        rewardNodeSize = m_nodeReward->getContentSize();
    }
    setCellData(level);
    return true;
}

void RepayCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_lblTitle", m_lblTitle);
    bind.member("m_nodeReward", m_nodeReward);
}

void RepayCell::setCellData(int level)
{
    // A reused row still holds the cells of its former level, so they go before the index is
    // checked; a level out of range leaves no rewards behind.
    if (m_nodeReward) {
        m_nodeReward->removeAllChildrenWithCleanup(true);
    }
    levelIndex = level;
    const std::vector<RepayRewardStruct>& levels = ReBuyController::getInstance()->getLevels();
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        return;
    }
    const RepayRewardStruct& entry = levels[static_cast<size_t>(level)];
    const auto count = static_cast<int>(entry.rewards.size());
    // The layout's own height covers the first line, so only further lines add to it. With 7
    // rewards, 7 / 6 rounds up to 2 lines, and 2 * 100 - 100 gives 100 extra; 6 rewards give 0.
    const float extra = std::ceil(static_cast<float>(count) / kPerLine) * kLineHeight - kLineHeight;
    const float width = rewardNodeSize.width;
    const float height = rewardNodeSize.height;
    const float screenWidth = engine::Director::getInstance().getWinSize().width;
    if (m_nodeReward) {
        m_nodeReward->setContentSize({width, height + extra});
    }
    // This height agrees with RepayWindow::tableCellSizeForIndex when the layout's reward area is
    // 100 high. A change to the line or title height has to keep both in step.
    setContentSize({screenWidth, height + extra + kTitleHeight});
    if (m_sprBG) {
        m_sprBG->setCapInsets({30, 25, 10, 10});
        m_sprBG->setPreferredSize({screenWidth - 20, height + extra + 45});
        m_sprBG->setPositionX(10);
    }
    if (m_lblTitle && m_nodeReward) {
        // The title sits at the top edge of the stretched reward area, 15 to the right of the
        // background, and the rewards then take over its x.
        m_lblTitle->setPosition(
            {(m_sprBG ? m_sprBG->getPositionX() : 0) + 15, m_nodeReward->getPositionY() + height + extra});
        m_nodeReward->setPositionX(m_lblTitle->getPositionX());
    }
    for (int i = 0; i < count && m_nodeReward; ++i) {
        const RepayRewardStruct1& reward = entry.rewards[static_cast<size_t>(i)];
        if (RepayItemCell* cell = RepayItemCell::create(reward.id, reward.type, reward.amount)) {
            const int column = i % kPerLine;
            const int line = i / kPerLine;
            cell->setPosition({static_cast<float>(column) * kLineHeight,
                               height + extra - kLineHeight - static_cast<float>(line) * kLineHeight});
            m_nodeReward->addChild(cell);
        }
    }
    std::string title =
        RegionalController::shared()->getLangForKey2("133258", RV_ITOA_S(level), RV_CMD_ITOA(entry.payPoint));
    // An empty language text falls back to a plain title, such as "reward 3" for level 3, so the
    // row is never left unnamed.
    if (title.empty()) {
        title = "reward " + RV_ITOA_S(level);
    }
    if (m_lblTitle) {
        m_lblTitle->setString(title);
    }
}
