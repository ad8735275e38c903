/*
 * Fills one row of a layout with a rank text, a flag and up to five rewards, and shows a reward's
 * name while a finger is on it. `init` loads the layout first, because that binds the nodes which
 * `setData` then fills. `setData` also keeps the name of each reward in `itemNames`, where
 * `onTouchBegan` finds it by the same slot index. The row is registered for touches in `onEnter`
 * and removed again in `onExit`.
 */
#include "view/popup/movement/MovementRankAward.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

MovementRankAward::MovementRankAward() = default;
MovementRankAward::~MovementRankAward() = default;

bool MovementRankAward::init(engine::Array* list, bool top, const std::string& text)
{
    rewards = list;
    topThree = top;
    rankText = text;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
    if (m_selected) {
        m_selected->setVisible(false);
    }
    setData(rewards, topThree, rankText);
    return true;
}

void MovementRankAward::bindLayout(LayoutBindings& bind)
{
    bind.member("m_flag_red", m_flag_red);
    bind.member("m_flag_blue", m_flag_blue);
    bind.member("m_nameLabelBg", m_nameLabelBg);
    bind.member("m_rank", m_rank);
    bind.member("m_tipsNameNode", m_tipsNameNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_selected", m_selected);
    // The three name lists run in the same order, so index 0 in each belongs to slot 1. `setData`
    // and the touch code rely on this when they use one index for slot, picture, amount and name.
    static constexpr std::array<const char*, kSlots> kItems = {"m_item1", "m_item2", "m_item3", "m_item4", "m_item5"};
    static constexpr std::array<const char*, kSlots> kPictures = {
        "m_picNode_item1", "m_picNode_item2", "m_picNode_item3", "m_picNode_item4", "m_picNode_item5"};
    static constexpr std::array<const char*, kSlots> kAmounts = {
        "m_numLabel_item1", "m_numLabel_item2", "m_numLabel_item3", "m_numLabel_item4", "m_numLabel_item5"};
    for (size_t i = 0; i < kSlots; ++i) {
        bind.member(kItems[i], m_item[i]);
        bind.member(kPictures[i], m_picNode_item[i]);
        bind.member(kAmounts[i], m_numLabel_item[i]);
    }
}

bool MovementRankAward::showsRedFlag() const
{
    return m_flag_red && m_flag_red->isVisible();
}

void MovementRankAward::onEnter()
{
    engine::Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembers that the registration took place, so that `onExit` removes the delegate only
        // if it was added.
        m_touchRegistered = true;
    }
}

void MovementRankAward::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::Node::onExit();
}

// Can be called again on a filled row: each slot is either refilled or hidden. Rewards beyond the
// fifth are not shown, and a null list counts as empty and hides all slots.
void MovementRankAward::setData(engine::Array* list, bool top, const std::string& text)
{
    if (m_rank) {
        m_rank->setString(RegionalController::shared()->getLangForKey1("260099", text));
    }
    if (m_flag_red) {
        m_flag_red->setVisible(top);
    }
    if (m_flag_blue) {
        m_flag_blue->setVisible(!top);
    }
    const size_t count = list ? list->count() : 0;
    RewardNewManager* names = RewardNewManager::getInstance();
    for (size_t i = 0; i < kSlots; ++i) {
        // Cleared even for a slot that gets hidden, so no name of an earlier list remains.
        itemNames[i].clear();
        engine::Node* slot = m_item[i];
        if (i >= count) {
            if (slot) {
                slot->setVisible(false);
            }
            continue;
        }
        if (slot) {
            slot->setVisible(true);
        }
        engine::Dictionary* reward = RVUsualMeths::dynamciCaseDict(list->objectAtIndex(i));
        const int type = dict_read::integer(reward, "type");
        int amount = dict_read::integer(reward, "value");
        std::string icon;
        std::string background;
        // For this type "value" is a dictionary of its own: with itemId 20 and num 3 the slot
        // shows the name and icon of item 20 and the amount 3. For other types "value" is the
        // amount itself, and the name and icon are looked up with it.
        if (type == kItemType) {
            const auto* item = reward ? reward->objectAs<engine::Dictionary>("value") : nullptr;
            const int id = dict_read::integer(item, "itemId");
            amount = dict_read::integer(item, "num");
            itemNames[i] = names->getNameByTypeHandle(type, id);
            icon = names->getPicByTypeHandle(type, id);
            // Only a known item gets a coloured ground; otherwise `background` stays empty and the
            // icon stands alone.
            if (const ToolDataInfo* info = ToolNewManager::getInstance()->getToolInfoByIdHandle(id)) {
                background = RVUsualMeths::getItemBgByColor(info->color);
            }
        } else {
            itemNames[i] = names->getNameByTypeHandle(type, amount);
            icon = names->getPicByTypeHandle(type, amount);
        }
        if (engine::Node* holder = m_picNode_item[i]) {
            // Empties the holder first, or a second `setData` would stack new pictures on the old
            // ones.
            holder->removeAllChildrenWithCleanup(true);
            if (!background.empty()) {
                // The ground is added before the icon, so that the icon is drawn over it.
                if (engine::Sprite* bg = RVReloadRes::create_sprite(background)) {
                    RVUsualMeths::setSpriteMaxSize(bg, kIconSize, false);
                    holder->addChild(bg);
                }
            }
            if (engine::Sprite* picture = RVReloadRes::create_sprite(icon)) {
                RVUsualMeths::setSpriteMaxSize(picture, kIconSize, false);
                holder->addChild(picture);
            }
        }
        if (m_numLabel_item[i]) {
            m_numLabel_item[i]->setString(RV_ITOA(amount));
        }
    }
}

bool MovementRankAward::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    for (size_t i = 0; i < kSlots; ++i) {
        engine::Node* slot = m_item[i];
        // A hidden slot still has its place in the layout, so visibility is checked as well as the
        // touch point.
        if (!slot || !slot->isVisible() || !isNodeContainTouch(slot, touch)) {
            continue;
        }
        if (m_tipsNameNode) {
            m_tipsNameNode->setVisible(true);
            // Only the horizontal place follows the slot, and the tip keeps its height from the
            // layout. The value is copied as it is, which fits as long as the tip and the slots
            // share one parent's coordinates.
            m_tipsNameNode->setPositionX(slot->getPositionX());
        }
        if (m_nameLabel) {
            m_nameLabel->setString(itemNames[i]);
            if (m_nameLabelBg) {
                // Measured after the text is set, since the ground follows the new name: a name
                // 100 wide gives a ground 116 wide. The height stays as it was.
                m_nameLabelBg->setPreferredSize(
                    {m_nameLabel->getContentSize().width + kTipPadding, m_nameLabelBg->getPreferredSize().height});
            }
        }
        break;
    }
    // The touch is taken even when no slot was hit; `onTouchEnded` hides the tip in either case,
    // so it needs no record of what was touched.
    return true;
}

void MovementRankAward::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
}
