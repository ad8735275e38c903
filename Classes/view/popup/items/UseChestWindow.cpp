/*
 * Shows what opening a chest gave: the reply's rewards are merged into one entry per key and
 * listed as rows of icon, name and amount. The window's init builds the merged list before it
 * creates the table, because the table then asks the window for its row count and cells. Each cell
 * request decodes one merged entry and passes its id, name, amount and kind to a row, which picks
 * the icon by kind. The window closes from either button, from a touch outside its touch node, or
 * from a timer that the tutorial query starts; the last two also post a guide step.
 */
#include "view/popup/items/UseChestWindow.h"

#include "view/popup/items/ItemUseShared.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace {

constexpr int kItemReward = 7;
constexpr int kSoldierReward = 15;
constexpr int kFoundById = 14;
constexpr float kSoldierScale = 0.35F;
constexpr int kTouchPriority = 1;
constexpr int kCommonSheet = 205;
constexpr const char* kEquipSheet = "equipIcon";
constexpr float kSelfCloseSeconds = 1.0F;

// For these kinds the amount sits in the entry's nested "value" dictionary under "rewardNum"; for
// other kinds "value" itself is read as the number. Reading in amountOf and writing in
// mergeRewards both ask this function, so the two stay in step.
bool countsById(int kind)
{
    return kind == kItemReward || kind == kSoldierReward;
}

// A null entry gives kind 0, so callers may pass the result of a failed cast straight in.
int kindOf(engine::Dictionary* entry)
{
    return entry ? static_cast<int>(engine::String::toLong(entry->valueForKey("type").getString())) : 0;
}

// Amounts are added as long long but stored and shown as int. A sum of 2147483652 becomes
// 2147483647 instead of wrapping to a negative number.
long long clampToInt(long long amount)
{
    return std::clamp<long long>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void postGuide(const char* step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

} // namespace

// --- a row ---------------------------------------------------------------------------------------------------------

ChestUseCell::ChestUseCell() = default;
ChestUseCell::~ChestUseCell() = default;

void ChestUseCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nodeChest", m_nodeChest);
    bind.member("m_spr9Bg", m_spr9Bg);
    bind.member("m_labDes", m_labDes);
    bind.member("m_labCount", m_labCount);
}

bool ChestUseCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    return true;
}

// Scales the sprite to the icon size and adds it to the chest node. A null sprite is ignored, so a
// picture that cannot be created leaves a gap and nothing else. Call order is drawing order: the
// background has to be added before the icon.
void ChestUseCell::addFitted(engine::Sprite* sprite)
{
    if (sprite && m_nodeChest) {
        RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, true);
        m_nodeChest->addChild(sprite);
    }
}

// Fills a new or a recycled row. The texts are set first, so they appear even when the layout has
// no chest node; the icon, and the name that kind 14 looks up for itself, need that node.
void ChestUseCell::setData(int id, const std::string& text, int amount, int kind)
{
    item_use::setText(m_labDes, text);
    item_use::setText(m_labCount, " +" + RV_CMD_ITOA(amount));
    if (!m_nodeChest) {
        return;
    }
    // A recycled row still carries the icon of its previous entry, which would otherwise show
    // beneath the new one.
    m_nodeChest->removeAllChildren();
    const std::string idText = std::to_string(id);
    if (kind == kItemReward) {
        const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(id);
        // The icon is created before its background is added, so a missing picture does not leave
        // an empty coloured frame.
        if (engine::Sprite* icon =
                RVReloadRes::create_sprite(RVUsualMeths::getIconPath(idText), true, kLoadSpriteGoods)) {
            addFitted(RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(item->color)));
            addFitted(icon);
        }
    } else if (kind == kSoldierReward) {
        const engine::Dictionary* soldiers = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier");
        const auto* row = soldiers ? soldiers->objectAs<engine::Dictionary>(idText) : nullptr;
        if (row) {
            engine::Sprite* icon = RVReloadRes::create_sprite(row->valueForKey("icon").getString() + "_small.png");
            // Soldier pictures get a fixed scale and no background, unlike the other kinds, which
            // are fitted to the icon size.
            icon->setScale(kSoldierScale);
            m_nodeChest->addChild(icon);
        }
    } else if (kind == kFoundById) {
        const std::string picture = RVUsualMeths::getPropValueByPropName(idText, "icon") + ".png";
        if (engine::Sprite* icon = RVReloadRes::create_sprite(picture, true, kLoadSpriteNone)) {
            const auto color =
                static_cast<int>(engine::String::toLong(RVUsualMeths::getPropValueByPropName(idText, "color")));
            addFitted(RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(color)));
            addFitted(icon);
        }
        // Replaces the text passed in: for this kind the name comes from the id's own "name"
        // property.
        item_use::setText(m_labDes, langText(RVUsualMeths::getPropValueByPropName(idText, "name")));
    } else {
        // For the remaining kinds the kind itself selects the resource icon and the id is not
        // used.
        addFitted(RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(kind), true, kLoadSpriteNone));
    }
}

// --- the window ----------------------------------------------------------------------------------------------------

UseChestWindow::UseChestWindow() = default;
UseChestWindow::~UseChestWindow() = default;

void UseChestWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_subNode", m_subNode);
    bind.member("m_listNode", m_listNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_tableNode", m_tableNode);
    bind.member("m_titleTTF", m_titleTTF);
    bind.member("m_buttonname", m_buttonname);
    bind.member("m_getBtn", m_getBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.handler("onGetCallback", this, &UseChestWindow::onGetCallback);
    bind.handler("onCloseClick", this, &UseChestWindow::onCloseClick);
}

// Reads the amount from wherever the entry's kind keeps it. A null entry, or a counted kind
// without a "value" dictionary, gives 0. The result is not clamped here; callers do that before
// narrowing to int.
long long UseChestWindow::amountOf(engine::Dictionary* entry)
{
    if (!entry) {
        return 0;
    }
    if (countsById(kindOf(entry))) {
        auto* value = entry->objectAs<engine::Dictionary>("value");
        return value ? engine::String::toLong(value->valueForKey("rewardNum").getString()) : 0;
    }
    return engine::String::toLong(entry->valueForKey("value").getString());
}

// Adds up entries with the same key, keeping the order in which the keys first appear. Two entries
// of kind 7 with itemId 200 and rewardNum 3 and 4 share the key "7200" and become one entry with
// rewardNum 7. A null array gives an empty result, not null.
engine::Array* UseChestWindow::mergeRewards(engine::Array* rewards)
{
    auto* merged = engine::Array::create();
    std::map<std::string, engine::Dictionary*> byKey;
    for (size_t i = 0; rewards && i < rewards->count(); ++i) {
        // An entry that is not a dictionary counts as an empty one: kind 0, amount 0.
        auto* entry = rewards->objectAt<engine::Dictionary>(i);
        const int kind = kindOf(entry);
        auto* value = entry ? entry->objectAs<engine::Dictionary>("value") : nullptr;
        std::string key = RV_ITOA(kind);
        if (value && value->objectForKey("itemId")) {
            key += value->valueForKey("itemId").getString();
        }
        const long long amount = amountOf(entry);
        const auto found = byKey.find(key);
        if (found == byKey.end()) {
            // A copy: the reply's own entries stay as the server sent them.
            engine::Dictionary* stored =
                entry ? engine::Dictionary::createWithDictionary(entry) : engine::Dictionary::create();
            if (value) {
                // The nested dictionary is copied too, because a later duplicate writes its sum
                // into "rewardNum" there; with a shared one that write would change the reply.
                stored->setObject(engine::Dictionary::createWithDictionary(value), "value");
            }
            byKey.emplace(key, stored);
            merged->addObject(stored);
            continue;
        }
        engine::Dictionary* stored = found->second;
        // The running total is read back from the stored entry, so each sum must be written to the
        // same place amountOf reads for that kind, as the branches below do.
        const long long sum = clampToInt(amountOf(stored) + amount);
        auto* text = engine::String::createWithFormat("%d", static_cast<int>(sum));
        if (countsById(kind)) {
            if (auto* storedValue = stored->objectAs<engine::Dictionary>("value")) {
                storedValue->setObject(text, "rewardNum");
            }
        } else {
            stored->setObject(text, "value");
        }
    }
    return merged;
}

bool UseChestWindow::init(engine::Dictionary* reply)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    RVReloadRes::do_resource_by_zpv_common_name(kEquipSheet, true);
    // Undoes the two sheet loads above with the same arguments, and also releases the goods
    // pictures that the rows load while they are filled. A sheet added to the loads needs its
    // release here.
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
        RVReloadRes::do_resource_by_zpv_common_name(kEquipSheet, false);
    });
    if (auto* effects = reply ? reply->objectAs<engine::Dictionary>("itemEffectObj") : nullptr) {
        m_reply = reply;
        if (auto* rewards = effects->objectAs<engine::Array>("reward")) {
            // Stays unset when the reply has no reward array; the table callbacks check for that.
            m_rows = mergeRewards(rewards);
        }
    }
    loadLayoutFile(kLayout, this, this);
    item_use::setText(m_titleTTF, langText("240034"));
    item_use::setText(m_buttonname, langText("120031"));
    if (m_listNode) {
        auto* table = engine::TableView::create(this, m_listNode->getContentSize());
        table->setPosition(1, 0);
        table->setDirection(engine::ScrollView::Direction::Vertical);
        table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        table->setDelegate(this);
        m_listNode->addChild(table);
        m_table = table;
    }
    claimTouches(kTouchPriority, true);
    return true;
}

void UseChestWindow::onEnter()
{
    BasePopWindow::onEnter();
}

void UseChestWindow::onExit()
{
    BasePopWindow::onExit();
}

// Without a reward list the count is 1, and tableCellAtIndex returns that row without filling it.
// An empty list gives 0 rows.
unsigned UseChestWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_rows ? static_cast<unsigned>(m_rows->count()) : 1;
}

engine::TableViewCell* UseChestWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    auto* row = table ? dynamic_cast<ChestUseCell*>(table->dequeueCell("")) : nullptr;
    if (!row) {
        row = ChestUseCell::create();
    }
    if (!row || !m_rows || idx >= m_rows->count()) {
        return row;
    }
    auto* entry = m_rows->objectAt<engine::Dictionary>(idx);
    const int kind = kindOf(entry);
    auto* value = entry ? entry->objectAs<engine::Dictionary>("value") : nullptr;
    const int id = value ? static_cast<int>(engine::String::toLong(value->valueForKey("itemId").getString())) : 0;
    const std::string name = RewardNewManager::getInstance()->getNameByTypeHandle(kind, id);
    // Clamped again because an entry that had no duplicate still holds the amount as it came in
    // the reply.
    row->setData(id, name, static_cast<int>(clampToInt(amountOf(entry))), kind);
    return row;
}

// Asking for the guide node has a side effect: it starts a one-second timer that closes the
// window. There is no node to point at, so the result is null.
engine::Node* UseChestWindow::getGuideNode()
{
    scheduleOnce(&UseChestWindow::onEnterFrame, kSelfCloseSeconds);
    return nullptr;
}

// Runs once, from the timer set in getGuideNode, and not on every frame. The guide step is posted
// after the window has been removed.
void UseChestWindow::onEnterFrame(float /*dt*/)
{
    dealRemoveSelf();
    postGuide("GD_reward");
}

void UseChestWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Only closes the window; no request is sent, as the rewards shown come from a reply already
// received.
void UseChestWindow::onGetCallback()
{
    close();
}

void UseChestWindow::onCloseClick()
{
    close();
}

// A touch inside the touch node is declined and the window stays open. A touch elsewhere closes it
// and moves the guide on, which the two buttons do not do.
bool UseChestWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_touchNode && isNodeContainTouch(m_touchNode, touch)) {
        return false;
    }
    // Closing may drop the last other reference to the window, so this one keeps it alive until
    // the function returns.
    const engine::RefPtr<UseChestWindow> hold(this);
    close();
    postGuide("GD_reward");
    return true;
}
