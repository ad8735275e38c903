// A city arriving on the map or leaving it, as the server announces it to everyone who sees the place, and the
// short burst over a refreshed resource position.
#include "scene/world/GlobalPlatScene.h"

#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "scene/world/DynamicTilePlat.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TileMap.h"
#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <array>
#include <cstdlib>

namespace {
// Animates a four-tile city landing on the map or leaving it. doTeleportHandle rewrites the tile
// records at once, hides the drawn city and runs a timed picture in its place. That sequence calls
// doAddCityMoveParticle at the moment of movement and onTeleportFinish at the end, which removes
// the picture and, for an arrival, draws the real city. In between, landingCities holds the main
// index, and isLandingCity uses it together with the picture's tag to tell which tiles are still
// waiting. showFreshResAni is a separate, self-removing burst.
constexpr unsigned kArrival = 1;
// Distance between the indexes of two tiles in the same column of neighbouring rows.
constexpr int32_t kRowStride = 1501;
/// The four tiles of a four-tile city from its main index, with each quarter's offset from the bottom tile's point.
struct Quarter {
    // Signed, because two of the quarters lie before the main index.
    int32_t offset;
    engine::Vec2 shift;
};
// For a main index of 3003 the tiles are 4504, 3002, 1502 and 3004; the main index itself is not
// among them. The bottom tile comes first and is the zero point of the shifts.
constexpr std::array<Quarter, 4> kQuarters = {{
    {kRowStride, {0, 0}},
    {-1, {-128, 72}},
    {-kRowStride, {0, 144}},
    {1, {128, 72}},
}};
constexpr engine::Vec2 kHalfTile{128, 72};
/// The arriving city hangs this far above its place, and the leaving one rises as far.
constexpr float kDropHeight = 50;
// An arrival shows its picture at 2.5 seconds, starts to sink at 2.75, lands at 3.0 and finishes
// at 4.5. A departure rises from 2.0 to 2.25 and finishes at 3.75.
constexpr float kWaitBeforeMove = 2.0F;
constexpr float kFadeSeconds = 0.25F;
constexpr float kWaitAfterMove = 1.5F;
constexpr float kBurstSeconds = 1.8F;
/// The arrival's particles gather this far above the main index.
constexpr float kGatherHeight = 100;
constexpr float kBurstHeight = 72;
constexpr float kCityLift = 8;
constexpr BatchTagType kArrivalItem = 5;
constexpr BatchTagType kDepartureItem = 6;
constexpr int kMovedCityType = 6;
const std::string kKingOfficer = "1800";

/// [index, kind, 0], as the timed calls take it.
engine::Array* teleportArguments(uint32_t index, unsigned kind)
{
    return engine::Array::create({engine::Integer::create(static_cast<int>(index)),
                                  engine::Integer::create(static_cast<int>(kind)), engine::Integer::create(0)});
}

// Returns false and leaves both results untouched if the list is too short or holds something
// other than integers. A negative index is refused before the cast could turn it into a huge one;
// the third entry is not read.
bool readArguments(engine::Ref* data, uint32_t& index, unsigned& kind)
{
    auto* list = dynamic_cast<engine::Array*>(data);
    if (!list || list->count() < 2) {
        return false;
    }
    auto* first = dynamic_cast<engine::Integer*>(list->objectAtIndex(0));
    auto* second = dynamic_cast<engine::Integer*>(list->objectAtIndex(1));
    if (!first || !second || first->getValue() < 0) {
        return false;
    }
    index = static_cast<uint32_t>(first->getValue());
    kind = static_cast<unsigned>(second->getValue());
    return true;
}
} // namespace

// Kind 1 is an arrival and any other value a departure. `mainIndex` also serves as the picture's
// tag, which the later steps use to find it again.
void GlobalPlatScene::doTeleportHandle(unsigned kind, unsigned mainIndex, const std::string& owner)
{
    // A scene whose map is not laid out (or already taken down) has nothing to animate.
    if (!mapItemLayer || !tileMap) {
        return;
    }
    const auto m = static_cast<int64_t>(mainIndex);
    const bool arrival = kind == kArrival;
    std::array<WorldCityInfo*, 4> records{};
    for (size_t q = 0; q < kQuarters.size(); ++q) {
        const int64_t index = m + kQuarters[q].offset;
        // Near the edge the sum can fall below zero: main index 1000 gives 1000 - 1501 = -501,
        // which is held at 0 instead of wrapping around.
        const auto key = static_cast<uint32_t>(std::max<int64_t>(index, 0));
        if (!tileCache.contains(key)) {
            tileCache[key].setInfo(key);
        }
        // The pointers are kept while later rounds may still insert, so tileCache must be a
        // container whose inserts leave existing elements where they are.
        records[q] = &tileCache[key];
    }
    if (arrival) {
        // The records are filled in before updateDynamicMap is called, so the reload already meets
        // the new owner and type.
        for (WorldCityInfo* record : records) {
            record->subType = kMovedCityType;
            record->subTypeText = std::to_string(kMovedCityType);
            record->type = WORLD_CITY_BIG;
            record->ownerName = owner;
            record->mainIndex = static_cast<int32_t>(mainIndex);
        }
        // The reload would draw the city on its tiles at once, under the one still landing.
        landingCities.insert(mainIndex);
        tileMap->updateDynamicMap({-1, -1});
    }
    // An owner that is not yet known gets a default entry here, and the picture is then built from
    // its default level.
    const cityTileInfo& city = WorldNewManager::getInstance()->ownerCityInfos[owner];
    const bool king = city.officer == kKingOfficer;
    // Done for both kinds, so the drawn city does not stand beside the moving picture.
    for (WorldCityInfo* record : records) {
        delCityNode(record->cityIndex);
        if (groundLayer) {
            groundLayer->revertTileAt(record->tilePoint);
        }
    }

    // A second announcement for the same place replaces the first one's picture.
    mapItemLayer->removeChildByTag(static_cast<int>(mainIndex));
    engine::Node* cityNode = engine::Node::create();
    std::vector<engine::Sprite*> sprites;
    // Runs backwards so that the bottom quarter is added last and lies over the ones behind it.
    for (int q = static_cast<int>(kQuarters.size()) - 1; q >= 0; --q) {
        engine::Array* pictures = getCityPicArrData(q, city.level, king, -1, false);
        // A quarter without a picture list is passed over.
        for (size_t n = 0; pictures && n < pictures->count(); ++n) {
            auto* entry = dynamic_cast<engine::Dictionary*>(pictures->objectAtIndex(n));
            if (!entry) {
                continue;
            }
            engine::Sprite* sprite = RVReloadRes::create_sprite(entry->valueForKey("pic").getCString());
            sprite->setAnchorPoint({0, 0});
            // Sprites hang by their lower left corner, hence the half tile taken off. The second
            // quarter starts at (-128, 72) - (128, 72) = (-256, 0), and the picture's own x and y
            // are added to that.
            sprite->setPosition(kQuarters[static_cast<size_t>(q)].shift - kHalfTile +
                                engine::Vec2(static_cast<float>(entry->valueForKey("x").intValue()),
                                             static_cast<float>(entry->valueForKey("y").intValue())));
            cityNode->addChild(sprite);
            sprites.push_back(sprite);
        }
    }
    mapItemLayer->addChild(cityNode, 0, static_cast<int>(mainIndex));

    // Where the city stands at rest: the bottom tile's point, raised by 8. An arrival ends here
    // and a departure starts here.
    const engine::Vec2 place = mapPointOfIndex(static_cast<uint32_t>(m + kRowStride)) + engine::Vec2(0, kCityLift);
    // Both callbacks hold their own reference to the list, which keeps it alive until the sequence
    // has run or is dropped.
    engine::RefPtr<engine::Array> arguments(teleportArguments(mainIndex, kind));
    auto* particlesCall = engine::CallFunc::create([this, arguments] { doAddCityMoveParticle(arguments.get()); });
    auto* finishCall = engine::CallFunc::create([this, arguments] { onTeleportFinish(arguments.get()); });

    if (arrival) {
        for (engine::Sprite* sprite : sprites) {
            sprite->setOpacity(0);
            // Invisible for 2.5 seconds while the particles gather, then faded in before the
            // picture starts to sink.
            sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kWaitBeforeMove + 2 * kFadeSeconds),
                                                       engine::FadeIn::create(kFadeSeconds)));
        }
        // All three share one batch tag, so doAddCityMoveParticle can take them away with one call
        // at landing.
        const uint32_t tag = getBatchTagByTypeAndIndex(kArrivalItem, mainIndex);
        for (int n = 0; n < 3; ++n) {
            if (engine::ParticleSystem* particle =
                    ParticleManager::createParticle(fmt::sprintf("%s%d", "MovedCity_", n), {}, 0, nullptr)) {
                particle->setPosition(mapPointOfIndex(mainIndex) + engine::Vec2(0, kGatherHeight));
                addParticleToBatch(particle, tag);
            }
        }
        cityNode->setPosition(place + engine::Vec2(0, kDropHeight));
        // The delays of 2.5 and 0.25 seconds match the sprites' wait and fade, so the city is
        // fully visible before it moves. Change them together.
        cityNode->runAction(engine::Sequence::create(engine::DelayTime::create(kWaitBeforeMove + 2 * kFadeSeconds),
                                                     engine::DelayTime::create(kFadeSeconds),
                                                     engine::MoveTo::create(kFadeSeconds, place), particlesCall,
                                                     engine::DelayTime::create(kWaitAfterMove), finishCall));
        return;
    }
    // The records become blank straight away, while the picture still stands for two seconds. The
    // picture was built before this and does not depend on them.
    for (WorldCityInfo* record : records) {
        record->subType = -1;
        record->subTypeText = "-1";
        record->type = WORLD_CITY_BLANK;
        record->ownerName.clear();
        record->mainIndex = -1;
    }
    for (engine::Sprite* sprite : sprites) {
        // Waits as long as the node does below, so the city fades while it rises.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kWaitBeforeMove),
                                                   engine::FadeOut::create(kFadeSeconds)));
    }
    cityNode->setPosition(place);
    // The particles start together with the rise, whereas an arrival waits for the landing.
    cityNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWaitBeforeMove),
        engine::Spawn::create(particlesCall,
                              engine::MoveTo::create(kFadeSeconds, place + engine::Vec2(0, kDropHeight))),
        engine::DelayTime::create(kWaitAfterMove), finishCall));
}

// Called by the sequence at landing or at lift-off. The particles sit at the main index, the
// middle of the four tiles.
void GlobalPlatScene::doAddCityMoveParticle(engine::Ref* data)
{
    uint32_t index = 0;
    unsigned kind = 0;
    if (!readArguments(data, index, kind)) {
        return;
    }
    const bool arrival = kind == kArrival;
    // The gathering particles end here; the landing particles then go under the same tag.
    if (arrival) {
        doDelBatchItem(kArrivalItem, index);
    }
    const BatchTagType type = arrival ? kArrivalItem : kDepartureItem;
    const uint32_t tag = getBatchTagByTypeAndIndex(type, index);
    // An arrival uses numbers 4 to 6, a departure 0 to 6.
    for (int n = arrival ? 4 : 0; n <= 6; ++n) {
        if (engine::ParticleSystem* particle =
                ParticleManager::createParticle(fmt::sprintf("%s%d", "CityMove_", n), {}, 0, nullptr)) {
            particle->setPosition(mapPointOfIndex(index));
            particle->setAutoRemoveOnFinish(true);
            addParticleToBatch(particle, tag);
        }
    }
}

// Last step of the sequence: removes the picture and the particles and, for an arrival, hands over
// to the normally drawn city.
void GlobalPlatScene::onTeleportFinish(engine::Ref* data)
{
    uint32_t index = 0;
    unsigned kind = 0;
    if (!readArguments(data, index, kind) || !mapItemLayer) {
        return;
    }
    // The record may have left the cache during the seconds of animation, so it is made anew if
    // needed.
    if (!tileCache.contains(index)) {
        tileCache[index].setInfo(index);
    }
    WorldCityInfo& record = tileCache[index];
    if (engine::Node* city = mapItemLayer->getChildByTag(static_cast<int>(index))) {
        city->removeFromParent();
    }
    if (kind == kArrival) {
        doDelBatchItem(kArrivalItem, index);
        // The picture is gone and the index erased before onCreateCity runs, so isLandingCity no
        // longer holds these tiles back.
        landingCities.erase(index);
        onCreateCity(record);
        // The landed city's own tiles, which the reload kept back.
        for (const Quarter& quarter : kQuarters) {
            const auto tile = tileCache.find(static_cast<uint32_t>(static_cast<int64_t>(index) + quarter.offset));
            // Tiles that were given to something else during the animation are left alone.
            if (tile != tileCache.end() && tile->second.mainIndex == static_cast<int32_t>(index)) {
                onCreateCity(tile->second);
            }
        }
    } else {
        doDelBatchItem(kDepartureItem, index);
    }
}

// Plays the three particles under one node, so removing that node after 1.8 seconds takes them all
// along.
void GlobalPlatScene::showFreshResAni(uint32_t index)
{
    if (!effectLayer) {
        return;
    }
    engine::Node* burst = engine::Node::create();
    effectLayer->addChild(burst, effectZ);
    for (int n = 0; n < 3; ++n) {
        if (engine::ParticleSystem* particle =
                ParticleManager::createParticle(fmt::sprintf("%s%d", "MovedCity_", n), {}, 0, nullptr)) {
            particle->setPosition(mapPointOfIndex(index) + engine::Vec2(0, kBurstHeight));
            burst->addChild(particle);
        }
    }
    burst->runAction(engine::Sequence::create(engine::DelayTime::create(kBurstSeconds), engine::RemoveSelf::create()));
}

// True from the moment the picture stands on the map until onTeleportFinish takes it away. The
// sign of mainIndex is tested before the cast, as -1 would otherwise become a very large index.
bool GlobalPlatScene::isLandingCity(const WorldCityInfo& tile) const
{
    // A teleport whose picture went with a reset of the map holds nothing back.
    return tile.type == WORLD_CITY_BIG && tile.mainIndex >= 0 &&
           landingCities.contains(static_cast<uint32_t>(tile.mainIndex)) && mapItemLayer &&
           mapItemLayer->getChildByTag(tile.mainIndex) != nullptr;
}
