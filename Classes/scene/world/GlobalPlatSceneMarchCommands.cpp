// March requests started from the march windows, and the short-lived effects that pushes put on tiles.
#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"

#include <fmt/printf.h>

namespace {

// Turns march choices into world-operation requests and shows short effects on tiles. Deploy,
// recall, speed-up and gold use each fill one request from the dictionary passed in and hand it to
// a common send helper, where the type field tells the operations apart. Deploy first consults the
// world manager's tile records, which can redirect the target, choose the march type and cost
// stamina. The trebuchet handlers change a flag in those same records and then pass the record on
// to have the city rebuilt, so the flag must be written first.
constexpr int kSendMarch = 21;
constexpr int kRecallFree = 23;
constexpr int kRecallBought = 24;
constexpr int kRecallHeld = 25;
constexpr int kSpeedUpHeld = 26;
// March types, carried inside the march details of a deploy request; the values above are
// operation types for the request itself.
constexpr int kMonsterMarch = 32;
constexpr int kRallyMarch = 8;
constexpr int kJoinMarch = 16;
constexpr std::string_view kNoStaminaText = "137490";
constexpr std::string_view kStaminaNotice = "msg_currentStamine";
constexpr int kEffectLevel = 4;
constexpr BatchTagType kAttackParticleItem = 30;
constexpr BatchTagType kQuestArrowItem = 47;

int32_t number(const std::string& text)
{
    return engine::String(text).intValue();
}

/// A count or index of the dispatch window's dictionary: the window stores integers, other callers texts.
int32_t numberAt(const engine::Dictionary* dict, const std::string& key)
{
    const engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    // The cast gives null both for a missing key and for a value of another class, so either case
    // falls through to the text reader.
    if (const auto* integer = dynamic_cast<const engine::Integer*>(value)) {
        return integer->getValue();
    }
    return dict_read::integer(dict, key);
}

void send(const DceWorldOpt& request)
{
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

} // namespace

// The march type is settled in steps: 1 by default, 32 if the tile holds a monster, and finally
// the caller's type unless that is -1. Stamina depends on the tile alone, so a monster tile costs
// it even when the caller's type replaces 32.
void GlobalPlatScene::doAfterMarchDeploy(engine::Dictionary* info, int marchType, const std::string& extra, int)
{
    int32_t target = numberAt(info, "targetIndex");
    int32_t type = 1;
    int32_t waitIndex = -1;
    std::string targetMarch;
    auto* world = WorldNewManager::getInstance();
    // Record keys are unsigned, so a negative index is raised to 0 before the cast; otherwise -1
    // would wrap round to 4294967295.
    const auto tile = world->tileRecords.find(static_cast<uint32_t>(std::max(target, 0)));
    if (tile != world->tileRecords.end()) {
        if (tile->second.type == WORLD_CITY_MONSTER) {
            const int32_t cost = WorldData::shared()->worldConfig.monsterStaminaCost;
            // This must come before the deduction and the request: with a cost of 10 and stamina
            // of 8, the player sees the tip, keeps the 8 and nothing is sent. Stamina equal to the
            // cost is enough and leaves 0.
            if (world->stamina < cost) {
                RVUsualMeths::flyTip("", "", langText(std::string(kNoStaminaText)), 7, 0, false, 0);
                return;
            }
            // The local value drops at once, without waiting for a reply, so that listeners to the
            // notice below already read the new amount.
            world->stamina -= cost;
            // The monster windows hear of the drop on the game's bus.
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kStaminaNotice);
            playStaminaAnimation(cost);
            type = kMonsterMarch;
        }
        // A record with a main index stands for another tile, and the march goes there. The
        // monster check above has already used the record of the index passed in.
        if (tile->second.mainIndex != -1) {
            target = tile->second.mainIndex;
        }
    }
    if (marchType != -1) {
        type = marchType;
        // The extra text has two meanings: a waiting-time index for type 8, a march id for type
        // 16. For other types it is ignored and the waiting index stays -1.
        if (marchType == kRallyMarch) {
            waitIndex = number(extra);
        } else if (marchType == kJoinMarch) {
            targetMarch = extra;
        }
    }
    DceWorldOpt request;
    request.set_type(kSendMarch);
    request.set_gridid(target);
    auto* use = request.mutable_marchuse();
    use->set_marchtype(type);
    use->set_waittimeidx(waitIndex);
    use->set_tarmarchid(number(targetMarch));
    // Keys are army ids and values are counts, so an entry "101" with 50 becomes one army of id
    // 101 and count 50. Without a soldier dictionary the army list stays empty and the request
    // still goes out.
    if (const auto* soldiers = info ? info->objectAs<engine::Dictionary>("soldier") : nullptr) {
        for (const auto& entry : *soldiers) {
            auto* army = use->add_army();
            army->set_armyid(number(entry.key));
            army->set_count(numberAt(soldiers, entry.key));
        }
    }
    send(request);
    gotoTilePtInPlat(world->selfPoint, false, 1.0F, false);
}

// Builds two independent nodes, the flying stars and the red cost figure. Each ends its action
// sequence by removing itself, so no pointer is kept and nothing else has to clean up.
void GlobalPlatScene::playStaminaAnimation(int cost)
{
    engine::Node* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kEffectLevel);
    if (!layer) {
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    constexpr float kStarsRotation = 165;
    constexpr float kMargin = 50;
    auto* stars = engine::Node::create();
    stars->setRotation(kStarsRotation);
    for (int i = 1; i <= 4; ++i) {
        if (auto* particle = ParticleManager::createParticle(fmt::format("Collection_Star_{}", i), {}, 0, nullptr)) {
            stars->addChild(particle);
        }
    }
    stars->setPosition(kMargin, win.height - kMargin);
    stars->runAction(engine::Sequence::create(
        engine::BezierTo::create(0.6F, engine::BezierConfig{centre, engine::Vec2(100, win.height - kMargin),
                                                            engine::Vec2(centre.x + kMargin, centre.y)}),
        engine::RemoveSelf::create()));
    layer->addChild(stars);

    auto* costNode = engine::Node::create();
    costNode->setPosition(centre);
    if (auto* icon = RVReloadRes::create_sprite("tongyong_daguai_tili.png")) {
        constexpr float kIconScale = 0.6F;
        icon->setScale(kIconScale);
        costNode->addChild(icon);
        constexpr float kCostFontSize = 24;
        if (auto* label = RVLabel::create(fmt::format("-{}", cost), kCostFontSize)) {
            label->setColor({255, 0, 0});
            label->setAnchorPoint({0, 0.5F});
            // The content size ignores scale: for an icon 100 wide the label starts at 50, while
            // the icon drawn at 0.6 reaches only 30, which leaves a gap between them.
            label->setPositionX(icon->getContentSize().width / 2);
            costNode->addChild(label);
        }
    }
    // The steps run one after another: 1.2 seconds of blinking in place, 0.5 seconds moving by
    // 150, then removal.
    costNode->runAction(engine::Sequence::create(engine::Blink::create(1.2F, 1),
                                                 engine::MoveTo::create(0.5F, centre + engine::Vec2(0, 150)),
                                                 engine::RemoveSelf::create()));
    layer->addChild(costNode);
}

// Picks one of three recall types. No goods id gives 23; a goods id with none in stock gives 24
// and no item id; one or more in stock gives 25 with the item id.
void GlobalPlatScene::doAfterMarchCancel(engine::Dictionary* info)
{
    DceWorldOpt request;
    request.set_type(kRecallFree);
    const std::string goods = dict_read::text(info, "goodsId");
    if (!goods.empty()) {
        request.set_type(kRecallBought);
        const ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(number(goods));
        // An unknown tool comes back as null and counts as not held, so the type set above stands.
        if (tool && tool->count >= 1) {
            request.set_type(kRecallHeld);
            request.set_itemid(number(goods));
        }
    }
    request.set_marchid(number(dict_read::text(info, "marchId")));
    send(request);
}

// The type is fixed here and, unlike in recall, the stock is not looked up.
void GlobalPlatScene::doAfterMarchSpeedUp(engine::Dictionary* info)
{
    DceWorldOpt request;
    request.set_type(kSpeedUpHeld);
    request.set_marchid(number(dict_read::text(info, "marchId")));
    request.set_itemid(number(dict_read::text(info, "itemId")));
    send(request);
}

void GlobalPlatScene::useMarchToolWithGold(engine::Dictionary* info)
{
    DceWorldOpt request;
    // The operation type comes from the caller's dictionary, so it must be supplied along with the
    // march and item ids.
    request.set_type(number(dict_read::text(info, "type")));
    request.set_marchid(number(dict_read::text(info, "marchId")));
    request.set_itemid(number(dict_read::text(info, "itemId")));
    send(request);
}

// ---------------------------------------------------------------------------------------------------------------------
// Tile effects
// ---------------------------------------------------------------------------------------------------------------------

std::vector<std::string> GlobalPlatScene::attackParticleNames(const std::string& names, int total)
{
    std::vector<std::string> result;
    // A positive total means numbered names: "Fire_" with 3 gives Fire_1, Fire_2 and Fire_3.
    if (total >= 1) {
        for (int i = 1; i <= total; ++i) {
            result.push_back(fmt::sprintf("%s%d", names, i));
        }
        return result;
    }
    // Without a total the text lists its own suffixes: "Fire_;1,2|Smoke_;5" gives Fire_1, Fire_2
    // and Smoke_5.
    std::vector<std::string> groups;
    RVUsualMeths::splitStrByTag(names, "|", groups);
    for (const std::string& group : groups) {
        std::vector<std::string> pieces;
        RVUsualMeths::splitStrByTag(group, ";", pieces);
        // A group that is not exactly a prefix and a suffix list is skipped, and the remaining
        // groups still count.
        if (pieces.size() != 2) {
            continue;
        }
        std::vector<std::string> suffixes;
        RVUsualMeths::splitStrByTag(pieces[1], ",", suffixes);
        for (const std::string& suffix : suffixes) {
            result.push_back(pieces[0] + suffix);
        }
    }
    return result;
}

void GlobalPlatScene::doAddAttackParticle(engine::Ref* request)
{
    const auto* info = dynamic_cast<engine::Dictionary*>(request);
    if (!info) {
        return;
    }
    const int32_t index = dict_read::integer(info, "index");
    const engine::Vec2 point(static_cast<float>(dict_read::integer(info, "x")),
                             static_cast<float>(dict_read::integer(info, "y")));
    for (const std::string& name :
         attackParticleNames(dict_read::text(info, "str"), dict_read::integer(info, "total"))) {
        if (auto* particle = ParticleManager::createParticle(name, {}, 0, nullptr)) {
            particle->setPosition(point);
            // The item number fills the digits above the millions, so tile 1234 gets key 30001234.
            // Keys of different items stay apart as long as indexes are below 1000000. All
            // particles of one request share the same key.
            addParticleToBatch(particle, static_cast<uint32_t>(index + kAttackParticleItem * 1000000));
            // Filed with the tile too, so that the burst goes when the tile's map items go.
            addToTileNodes(static_cast<uint32_t>(index), particle);
        }
    }
}

void GlobalPlatScene::doTrebuchetAttackHandle(engine::Dictionary* push)
{
    // Taken by reference so that the flag lands in the shared record and outlasts this call.
    auto& tiles = WorldNewManager::getInstance()->tileRecords;
    const auto tile = tiles.find(static_cast<uint32_t>(std::max(dict_read::integer(push, "pointId"), 0)));
    if (tile != tiles.end()) {
        tile->second.trebuchet.trebuchetAttacked = 1;
        onCreateCity(tile->second);
    }
}

// Counterpart of the trebuchet attack push: clears the flag it set and rebuilds the city from the
// same record. An argument that is not an Integer, or a tile without a record, changes nothing.
void GlobalPlatScene::updateTrebuchet(engine::Ref* index)
{
    const auto* value = dynamic_cast<engine::Integer*>(index);
    if (!value) {
        return;
    }
    auto& tiles = WorldNewManager::getInstance()->tileRecords;
    const auto tile = tiles.find(static_cast<uint32_t>(std::max(value->getValue(), 0)));
    if (tile != tiles.end()) {
        tile->second.trebuchet.trebuchetAttacked = 0;
        onCreateCity(tile->second);
    }
}

void GlobalPlatScene::hideFlyArrow(float)
{
    // The target index is read when this runs, not remembered from when the arrow was placed.
    doDelBatchItem(kQuestArrowItem, static_cast<uint32_t>(QuestNewManager::getInstance()->getTargetTileIndex()));
}

void GlobalPlatScene::updateMonster(engine::Ref* index)
{
    const auto* value = dynamic_cast<engine::Integer*>(index);
    if (!value) {
        return;
    }
    const auto& tiles = WorldNewManager::getInstance()->tileRecords;
    // The record only serves as a condition and is not changed. When it exists, all sound effects
    // stop, not just those of this tile.
    if (tiles.contains(static_cast<uint32_t>(std::max(value->getValue(), 0)))) {
        SoundNewManager::sharedSound()->stopAllEffects();
    }
}
