/*
 * Applies rewards pushed by the server to the player's state in WorldData and shows them flying
 * over the running scene. A login list fills pendingAwards, and a claim takes one award out of it;
 * both post a notification so that views can redraw. The two apply methods write new totals, hand
 * items and commanders to their managers, and answer a flat array that alternates a name with a
 * number. The second can also pass its results to the two fly-outs, which read the state after it
 * has been updated, so applying comes before showing. Each animated node removes itself through
 * animationFinish.
 */
#include "controller/event/GCMAwardController.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using namespace reward_type;

// Posted after a login list has been taken over and after a claim, even a claim that found nothing
// to remove.
constexpr const char* kAwardsChanged = "city_gcmreward_update";
constexpr const char* kResourcesChanged = "city_resources_update";
/// The level of the running scene that the fly-outs use.
constexpr int kFlyLayer = 4;
// Item icons are limited to this size in playFlyToolAward, while palyFlyAward stretches its
// pictures to exactly this width and height.
constexpr float kIconSize = 80;
constexpr float kSpacing = 90;
constexpr int kRowLength = 4;

void post(const char* name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

// Both entries go in together because palyFlyAward walks the array two at a time; adding one alone
// would shift every later name onto a number.
void appendPair(engine::Array* pairs, const std::string& key, int change)
{
    pairs->addObject(engine::String::create(key));
    pairs->addObject(engine::Integer::create(change));
}

/// The amount that a pushed key writes.
int32_t* pushedMember(std::string_view key)
{
    WorldData* world = WorldData::shared();
    ShortageInfo& res = world->resources;
    // The pushed names differ from the member names in places: "money" writes steel and "stone"
    // writes silver. The pointers lead into the shared WorldData, so a write through them changes
    // the player's balance directly. Gold and exp are absent because they live in playerInfo, and
    // callers must handle them before asking here.
    const std::array<std::pair<std::string_view, int32_t*>, 7> members = {{{"money", &res.steel},
                                                                           {"wood", &res.wood},
                                                                           {"food", &res.food},
                                                                           {"iron", &res.iron},
                                                                           {"stone", &res.silver},
                                                                           {"chip", &res.chips},
                                                                           {"diamond", &res.diamonds}}};
    for (const auto& [name, member] : members) {
        if (name == key) {
            return member;
        }
    }
    // Callers dereference the result without a test, so a resource name added to their lists needs
    // a row in this table as well.
    return nullptr;
}

// An empty array stands in for a missing dictionary or list, which lets callers loop over the
// result without a null test.
engine::Array* listOf(const engine::Dictionary* dict, std::string_view key)
{
    auto* list = dict ? dict->objectAs<engine::Array>(key) : nullptr;
    return list ? list : engine::Array::create();
}

// The number paired with "general" is the commander's id, not an amount. palyFlyAward relies on
// this: it picks the portrait by that id and prints no figure beside it.
void addCommanders(const engine::Array* commanders, engine::Array* pairs)
{
    for (const auto& element : *commanders) {
        const engine::Dictionary* commander = RVUsualMeths::dynamciCaseDict(element.get());
        CommanderControl::getInstance()->addCommander(commander);
        appendPair(pairs, "general", dict_read::integer(commander, "generalId"));
    }
}

} // namespace

// The instance is created on first use and kept for the whole process, so the fly-out callbacks
// that capture it stay valid however late they run.
GCMAwardController* GCMAwardController::getInstance()
{
    static GCMAwardController* instance = new GCMAwardController();
    return instance;
}

// Data without a "pushActivity" list leaves the pending awards alone and posts nothing, whereas an
// empty list clears them and does post.
void GCMAwardController::initGCMAwardData(engine::Dictionary* data)
{
    const auto* awards = data ? data->objectAs<engine::Array>("pushActivity") : nullptr;
    if (awards == nullptr) {
        return;
    }
    // Each login sends the whole list again: it replaces what an earlier login left.
    pendingAwards.clear();
    for (const auto& element : *awards) {
        pendingAwards.emplace_back(RVUsualMeths::dynamciCaseDict(element.get()));
    }
    post(kAwardsChanged);
}

// Works on the local list alone: one award is taken out and the observers are told. With nothing
// pending, the notification still goes out and the answer is still true.
bool GCMAwardController::sendAwarRequest(const std::string& actId)
{
    // The award on show is the one claimed; an id that none has falls back to the first.
    auto claimed = std::find_if(pendingAwards.begin(), pendingAwards.end(),
                                [&actId](const RewardDataInfo& award) { return award.actId == actId; });
    if (claimed == pendingAwards.end()) {
        claimed = pendingAwards.begin();
    }
    // On an empty list the fallback to begin() is again end(), which must not be erased.
    if (claimed != pendingAwards.end()) {
        pendingAwards.erase(claimed);
    }
    post(kAwardsChanged);
    return true;
}

// The dictionary carries new totals, not increments, so the change is worked out here against the
// old balance. With 500 wood held and a pushed "wood" of 800, the balance becomes 800 and the pair
// is ("wood", 300). Items reach the tool manager without a pair; commanders are paired after the
// amounts.
engine::Array* GCMAwardController::retAwardRequest(engine::Dictionary* reward)
{
    engine::Array* pairs = engine::Array::create();
    if (reward == nullptr) {
        return pairs;
    }
    // An error reply changes no state and answers an empty array. One code also opens a panel
    // whose callback starts the game update; the others pass silently.
    if (dict_read::has(reward, "errorCode")) {
        if (dict_read::text(reward, "errorCode") == "E100006") {
            YesNoPanel::showPanel(
                RegionalController::shared()->getLangForKey("E100006"),
                [] { MainManagerController::getInstance()->updateGameVersion(nullptr); }, 0);
        }
        return pairs;
    }
    WorldData* world = WorldData::shared();
    bool anyAmount = false;
    // The order of this list is the order of the pairs, and so of the rows if they are flown.
    for (const char* key : {"money", "wood", "food", "iron", "stone", "gold", "chip", "diamond"}) {
        // An absent key means "unchanged". Reading it regardless would risk overwriting a balance
        // the server did not mention.
        if (!dict_read::has(reward, key)) {
            continue;
        }
        anyAmount = true;
        const int32_t amount = dict_read::integer(reward, key);
        // Gold sits in playerInfo rather than among the resources, so pushedMember has no row for
        // it. The subtraction is done in 64 bits and narrowed for the pair.
        if (std::string_view(key) == "gold") {
            const int64_t old = world->playerInfo.gold;
            world->playerInfo.gold = amount;
            appendPair(pairs, key, static_cast<int>(amount - old));
            continue;
        }
        int32_t* member = pushedMember(key);
        // The old balance has to be copied before the write, since member points at the live
        // value.
        const int32_t old = *member;
        *member = amount;
        appendPair(pairs, key, amount - old);
    }
    // One notification covers all the amounts, sent once they are all written; a push of nothing
    // but goods or commanders does not send it.
    if (anyAmount) {
        post(kResourcesChanged);
    }
    for (const auto& element : *listOf(reward, "goods")) {
        const engine::Dictionary* item = RVUsualMeths::dynamciCaseDict(element.get());
        ToolNewManager::getInstance()->addItems(std::atoi(dict_read::text(item, "itemId").c_str()),
                                                dict_read::integer(item, "count"), dict_read::text(item, "uuid"));
    }
    addCommanders(listOf(reward, "general"), pairs);
    return pairs;
}

// Here each amount entry brings both figures: "total" overwrites the balance and "value" is
// reported as the change, so nothing is subtracted. An entry with value 50 and total 350 sets 350
// and yields 50. A null or empty list returns before anything is posted.
engine::Array* GCMAwardController::retAwardRequest2(engine::Array* rewards, bool fly)
{
    if (rewards == nullptr || rewards->empty()) {
        return engine::Array::create();
    }
    engine::Array* pairs = engine::Array::create();
    engine::Array* items = engine::Array::create();
    WorldData* world = WorldData::shared();
    struct Amount {
        int type;
        const char* key;
    };
    // Ties each reward type to the name used in the pairs, which is also the key for pushedMember.
    // The names need care: kSilver goes by "money" and so ends up in steel, while kStone goes by
    // "stone" and ends up in silver. Apart from gold and exp, every key here must have a row in
    // pushedMember.
    constexpr std::array<Amount, 9> kAmounts = {{{kWood, "wood"},
                                                 {kFood, "food"},
                                                 {kIron, "iron"},
                                                 {kStone, "stone"},
                                                 {kSilver, "money"},
                                                 {kGold, "gold"},
                                                 {kExp, "exp"},
                                                 {kChip, "chip"},
                                                 {kDiamond, "diamond"}}};
    for (const auto& element : *rewards) {
        engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(element.get());
        const int type = dict_read::integer(entry, "type");
        const auto amount =
            std::find_if(kAmounts.begin(), kAmounts.end(), [type](const Amount& a) { return a.type == type; });
        if (amount != kAmounts.end()) {
            const int32_t value = dict_read::integer(entry, "value");
            const int32_t total = dict_read::integer(entry, "total");
            // Gold and exp must be caught before the general case, because pushedMember answers
            // null for both.
            if (type == kGold) {
                world->playerInfo.gold = total;
            } else if (type == kExp) {
                world->playerInfo.exp = total;
            } else {
                *pushedMember(amount->key) = total;
            }
            appendPair(pairs, amount->key, value);
        } else if (type == kGoods) {
            // For goods, "value" is a dictionary describing the item, not a number as it is for
            // the amounts.
            engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(entry->objectForKey("value"));
            const int32_t itemId = dict_read::integer(value, "itemId");
            const int32_t count = dict_read::integer(value, "count");
            const int32_t added = dict_read::integer(value, "rewardAdd");
            ToolNewManager::getInstance()->addItems(itemId, count, dict_read::text(value, "uuid"));
            // Must follow addItems, which needs the plain count. The dictionary then goes to the
            // fly-out with the raised count, from which playFlyToolAward subtracts what is held.
            // With count 10 and rewardAdd 2, the manager gets 10 and the dictionary says 12; if 10
            // are then held, the label reads "+ 2".
            value->setObject(engine::String::create(std::to_string(count + added)), "count");
            items->addObject(value);
        } else if (type == kGeneral) {
            addCommanders(listOf(entry, "general"), pairs);
        }
    }
    // Sent for every non-empty list, even one that held no amounts.
    post(kResourcesChanged);
    if (fly) {
        if (!items->empty()) {
            playFlyToolAward(items);
        }
        if (!pairs->empty()) {
            palyFlyAward(pairs);
        }
    }
    return pairs;
}

// Shows one icon with a gain per item, in rows of four around the centre. The gain depends on the
// bag as it stands now, so the items must have been added before this call.
void GCMAwardController::playFlyToolAward(engine::Array* items)
{
    engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kFlyLayer);
    if (layer == nullptr || items == nullptr) {
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The casts drop any fraction, so the centre falls on whole coordinates.
    const auto cx = static_cast<float>(static_cast<int>(win.width / 2));
    const auto cy = static_cast<float>(static_cast<int>(win.height / 2));
    const int n = static_cast<int>(items->count());
    for (int i = 0; i < n; ++i) {
        const engine::Dictionary* item = RVUsualMeths::dynamciCaseDict(items->objectAtIndex(static_cast<size_t>(i)));
        const int32_t itemId = std::atoi(dict_read::text(item, "itemId").c_str());
        const ToolDataInfo* held = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
        // The dictionary's count is treated as a total and the amount held is taken off it; an
        // item the player does not hold counts as zero held.
        const int32_t amount = dict_read::integer(item, "count") - (held ? held->getCNT() : 0);

        engine::Node* node = engine::Node::create();
        // Without a sprite the node still flies, carrying its label alone.
        if (engine::Sprite* icon =
                RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(itemId)), true, kLoadSpriteGoods)) {
            icon->setAnchorPoint({0.5F, 0});
            RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(kIconSize), false);
            node->addChild(icon);
        }
        RVLabel* label = RVLabel::create("");
        label->setColor(engine::Color3B(0, 255, 0));
        label->setString("+ " + std::to_string(amount));
        label->setAnchorPoint({0.5F, 0});
        node->addChild(label);

        // Full rows come first and sit higher; the incomplete last row is row 0, level with the
        // centre. For n = 6, items 0 to 3 get row 1 and items 4 and 5 get row 0. For n = 4, all
        // get row 1 and row 0 stays empty.
        const int row = n / kRowLength - i / kRowLength;
        float x = cx;
        if (row >= 1) {
            // Four across, symmetric about the centre: the offsets are -135, -45, 45 and 135.
            x = cx + static_cast<float>(i % kRowLength - 2) * kSpacing + kSpacing / 2;
        } else if (n % kRowLength == 2) {
            // A last row of two sits at -45 and 45. One of three, below, sits at -90, 0 and 90,
            // and a single item keeps x at the centre.
            x = cx + static_cast<float>(i % 2 - 1) * kSpacing + kSpacing / 2;
        } else if (n % kRowLength == 3) {
            x = cx + static_cast<float>(i % kRowLength - 1) * kSpacing;
        }
        const engine::Vec2 target{x, cy + static_cast<float>(row) * kSpacing};

        // Each node lives two seconds: half a second out to its place, one second at rest, half a
        // second shrinking away past the bottom edge.
        constexpr float kStep = 0.5F;
        constexpr float kHold = 1.0F;
        constexpr float kExitY = -80;
        node->setScale(0);
        node->setPosition({cx, cy});
        layer->addChild(node);
        node->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(kStep, 1)),
                                  engine::EaseBackOut::create(engine::MoveTo::create(kStep, target))),
            engine::DelayTime::create(kHold),
            engine::Spawn::create(engine::EaseBackIn::create(engine::ScaleTo::create(kStep, 0)),
                                  engine::EaseBackIn::create(engine::MoveTo::create(kStep, {cx, kExitY}))),
            engine::CallFuncN::create([this](engine::Node* done) { animationFinish(done); })));
    }
}

// Expects the alternating array that the apply methods build, and lets every pair rise at the same
// time, one row each.
void GCMAwardController::palyFlyAward(engine::Array* pairs)
{
    engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kFlyLayer);
    if (layer == nullptr || pairs == nullptr) {
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    constexpr float kRowHalf = 30;
    constexpr float kLabelX = kIconSize / 2 + 20;
    constexpr float kRise = 150;
    constexpr float kRiseTime = 1.0F;
    // The test on k + 1 leaves out a last name that has no number after it.
    for (size_t k = 0; k + 1 < pairs->count(); k += 2) {
        const auto* keyText = pairs->objectAt<engine::String>(k);
        const auto* number = pairs->objectAt<engine::Integer>(k + 1);
        const std::string key = keyText ? keyText->getString() : std::string();
        const int value = number ? number->getValue() : 0;

        engine::Node* node = engine::Node::create();
        // The number goes along because for commanders and equipment it is the id that selects the
        // picture. Names without a picture, such as "chip" and "diamond", give an empty path.
        if (engine::Sprite* icon = RVReloadRes::create_sprite(getAwardPicByTypes(key, value))) {
            const engine::Size size = icon->getContentSize();
            // Guards the divisions below. Width and height are scaled separately, so a picture
            // that is not square is stretched to fill 80 by 80.
            if (size.width > 0 && size.height > 0) {
                icon->setScaleX(kIconSize / size.width);
                icon->setScaleY(kIconSize / size.height);
            }
            node->addChild(icon);
        }
        RVLabel* label = RVLabel::create("");
        label->setColor(engine::Color3B(0, 255, 0));
        label->setAnchorPoint({0, 0.5F});
        label->setPosition({kLabelX, 0});
        // For "equip" the number is an id, so a fixed gain of one is printed; for "general" it is
        // an id too and the label stays empty.
        if (key == "equip") {
            label->setString(" + 1");
        } else if (key != "general") {
            label->setString(" + " + std::to_string(value));
        }
        node->addChild(label);

        // Gives the odd numbers 1, 3, 5 for pairs 0, 1, 2, so the rows start 30, 90 and 150 below
        // the centre, 60 apart.
        const float row = static_cast<float>(2 * (k / 2) + 1);
        const engine::Vec2 start{win.width / 2, win.height / 2 - kRowHalf * row};
        node->setPosition(start);
        layer->addChild(node);
        const engine::Vec2 end{static_cast<float>(static_cast<int>(start.x)),
                               static_cast<float>(static_cast<int>(start.y + kRise))};
        node->runAction(
            engine::Sequence::create(engine::MoveTo::create(kRiseTime, end),
                                     engine::CallFuncN::create([this](engine::Node* done) { animationFinish(done); })));
    }
}

// What value means depends on the key: an id for "general" and "equip", a choice between two
// pictures for "exp", and nothing for gold and the resources. An unknown key gives an empty
// string.
std::string GCMAwardController::getAwardPicByTypes(const std::string& key, int value) const
{
    if (key == "gold") {
        return "icon_gold.png";
    }
    const std::array<std::pair<std::string_view, int>, 5> resources = {
        {{"money", 4}, {"wood", 0}, {"iron", 2}, {"food", 1}, {"stone", 3}}};
    for (const auto& [name, type] : resources) {
        if (key == name) {
            return RVUsualMeths::getResIconByType(type);
        }
    }
    if (key == "general") {
        return RVUsualMeths::getGeneralImgById(std::to_string(value));
    }
    if (key == "equip") {
        return RVUsualMeths::getIconPath(std::to_string(value));
    }
    if (key == "exp") {
        return value == -1 ? "item505.png" : "expIcon.png";
    }
    return {};
}

// Last step of both fly-outs. A node that has already lost its parent, for instance because the
// layer was cleared, is left alone.
void GCMAwardController::animationFinish(engine::Node* node)
{
    if (node != nullptr && node->getParent() != nullptr) {
        node->removeFromParent();
    }
}
