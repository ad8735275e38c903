/*
 * Turns a reward dictionary into an icon, a name and an amount. The type entry picks the branch: 0
 * to 5 and 6 carry a plain number under "value", while 7 carries a nested dictionary with item id,
 * count and time list. Items draw their icon inside their branch; the others just choose a picture
 * name, which is drawn afterwards in one place. setLoss and hidedName change the finished labels,
 * so they belong after init.
 */
#include "view/popup/mail/MailsItemIconCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>

namespace {

const engine::Color3B kLossColour{255, 0, 0};
// Values of the reward's "type" entry; 0 to 5 are handled together through a picture table in
// init.
constexpr int kExperience = 6;
constexpr int kItem = 7;
// Colour index that selects the background behind types 0 to 5; items use the colour of their own
// record instead.
constexpr int kResourceBackground = 5;

/// A picture centred at the holder's origin, fitted to the icon's size.
void addFitted(engine::Node* holder, const std::string& frame)
{
    engine::Sprite* sprite = RVReloadRes::create_sprite(frame);
    sprite->setAnchorPoint({0.5F, 0.5F});
    sprite->setPosition({0, 0});
    RVUsualMeths::setSpriteMaxSize(sprite, MailsItemIconCells::kIconFit, false);
    holder->addChild(sprite);
}

/// Whether the last entry of an item's time list is a positive integer; an entry that is no integer marks the item as
/// not timed.
bool isTimed(engine::Dictionary* value)
{
    auto* times = value ? value->objectAs<engine::Array>("timeList") : nullptr;
    // A missing or empty list also means not timed, and leaving here keeps lastObject from being
    // asked of an empty array.
    if (!times || times->count() == 0) {
        return false;
    }
    const auto* number = dynamic_cast<const engine::Integer*>(times->lastObject());
    return number && number->getValue() > 0;
}

} // namespace

MailsItemIconCells::MailsItemIconCells() = default;
MailsItemIconCells::~MailsItemIconCells() = default;

bool MailsItemIconCells::init(engine::Dictionary* reward)
{
    if (!Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const int type = dict_read::integer(reward, "type");
    int64_t amount = 0;
    int itemId = 0;
    std::string picture;
    RewardNewManager* rewards = RewardNewManager::getInstance();
    if (type == kExperience) {
        amount = static_cast<int64_t>(dict_read::number(reward, "value"));
        picture = rewards->getPicByTypeHandle(kExperience, -1);
    } else if (type == kItem) {
        // For an item "value" is itself a dictionary, not a number as in the other branches.
        engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(reward ? reward->objectForKey("value") : nullptr);
        itemId = dict_read::integer(value, "itemId");
        amount = static_cast<int64_t>(dict_read::number(value, "count"));
        const bool timed = isTimed(value);
        const ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
        if (m_picNode) {
            // An item without a record, or with a negative colour, gets no background, but its
            // icon is still added.
            if (tool && tool->color >= 0) {
                addFitted(m_picNode, RVUsualMeths::getItemBgByColor(tool->color));
            }
            // The sign of the id carries the timed state: item 1001 is passed as 1001, or as -1001
            // when its time list marks it as timed. The background was added first so that the
            // icon lies over it.
            RVUsualMeths::addItemIconToNode(timed ? -itemId : itemId, m_picNode, {kItemSize, kItemSize}, m_numLabel,
                                            nullptr, nullptr);
        }
    } else if (type >= 0 && type <= 5) {
        // The wire carries resources as 64-bit amounts.
        amount = static_cast<int64_t>(dict_read::number(reward, "value"));
        // Indexed by type, so type 1 gives item_037.png. The branch's range check keeps the index
        // inside the six entries; a wider range needs more entries here. Entry 4 is empty because
        // that type asks the reward manager for its picture.
        static const char* const kPictures[] = {"item_030.png", "item_037.png", "item_034.png", "item_032.png", "",
                                                "item_040.png"};
        picture = type == 4 ? rewards->getPicByTypeHandle(4, -1) : kPictures[type];
        if (m_picNode) {
            addFitted(m_picNode, RVUsualMeths::getItemBgByColor(kResourceBackground));
        }
    }
    // The name is empty for items, already drawn above, and for unknown types, which get no
    // picture and the amount 0.
    if (!picture.empty() && m_picNode) {
        addFitted(m_picNode, picture);
    }
    if (m_nameLabel) {
        // Just items pass an id for the name; for the other types the type alone identifies it.
        m_nameLabel->setString(rewards->getNameByTypeHandle(type, type == kItem ? itemId : 0));
    }
    if (m_numLabel) {
        m_numLabel->setString(RV_ITOA_K(amount));
    }
    return true;
}

void MailsItemIconCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
}

void MailsItemIconCells::hidedName()
{
    if (m_nameLabel) {
        m_nameLabel->setVisible(false);
    }
}

void MailsItemIconCells::setLoss()
{
    if (m_numLabel) {
        // The minus is put before the text already shown, so this must follow init and run once:
        // "5" becomes "-5", and a second call would make it "--5".
        m_numLabel->setString("-" + m_numLabel->getString());
        m_numLabel->setColor(kLossColour);
    }
}
