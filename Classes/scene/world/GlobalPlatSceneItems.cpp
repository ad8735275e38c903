// What a tile shows: its pictures (cities, mines, monsters, the throne, forts), its batched marks by batch tag, and
// the choice of a city's pictures.
#include "scene/world/GlobalPlatScene.h"

#include "Ext/SaturatingMath.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/MCMonster.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {
constexpr uint32_t kRowStride = 1501;
// Spreads the item types over the tag numbers; see getBatchTagByTypeAndIndex.
constexpr uint32_t kTypeFactor = 1000000;
// Half of a 256 by 144 tile. Pictures anchored at their lower left corner are moved back by this
// from the tile's map point, so that they start at the tile's corner.
constexpr engine::Vec2 kHalfTile{128, 72};
/// Marks the throne's status picture and banner among the forts sharing their node (forts carry their index).
constexpr int kThroneDecorTag = -1501;
/// The throne's protection: the far half of its dome above the throne, the near half over the pieces.
constexpr const char* kThroneShieldUpper = "ThroneShieldUpper";
constexpr const char* kThroneShieldLower = "ThroneShieldLower";
/// Siege dust lands around the hit: from 60 on one side to 59 on the other across, and from 60 above to 19 below.
constexpr long kDustSpreadX = 120;
constexpr long kDustSpreadY = 80;
constexpr long kDustReach = 60;
/// The quest arrow takes itself away after this long.
constexpr float kQuestArrowSeconds = 5;
/// A killed monster stays on its tile this long before its sound stops and the tile is drawn again.
constexpr float kKilledMonsterSeconds = 9;
/// Officer ids above this are the king's slaves rather than his officers.
constexpr int kLastOfficer = 216008;
// The officer id that marks an owner as king; getCityPicArrData gives such an owner's city its own
// row of pictures.
const std::string kKingOfficer = "1800";

engine::Vec2 mapPointOf(uint32_t index)
{
    return GlobalPlatScene::mapPointOfIndex(index);
}

// Tells which sprite batch an item type belongs to: the listed types go to nameBatch, the others
// to itemBatch. A new type that draws a plate, a bar or an arrow over the tile must be entered
// here to join the name batch.
bool inNameBatch(int type)
{
    switch (type) {
    case 0:
    case 7:
    case 24:
    case 45:
    case 46:
    case 47:
    case 49:
    case 50:
    case 51:
    case 52:
        return true;
    default:
        return false;
    }
}

// Picks the plate by the owner's relation to the player: 0 is the player, 1 has a plate of its
// own, and every other value shares the last one.
const char* namePlateOf(int relation)
{
    switch (relation) {
    case 0:
        return "world_cityname_them_bg_me.png";
    case 1:
        return "world_cityname_them_bg2.png";
    default:
        return "world_cityname_them_bg.png";
    }
}

// Describes one city picture and its offset. The numbers are stored as text, and addFourTileCity
// turns them back with intValue().
engine::Dictionary* pictureEntry(const std::string& picture, int x, int y)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(picture), "pic");
    entry->setObject(engine::String::create(std::to_string(x)), "x");
    entry->setObject(engine::String::create(std::to_string(y)), "y");
    return entry;
}
} // namespace

// Joins type and tile in one number, which serves as the child tag and as the key of the particle
// lists: type 7 on tile 3005 gives 7003005. Adding and deleting must both use this method to meet
// on the same tag.
uint32_t GlobalPlatScene::getBatchTagByTypeAndIndex(BatchTagType type, uint32_t index)
{
    return index + static_cast<uint32_t>(type) * kTypeFactor;
}

engine::Vec2 GlobalPlatScene::tileMapPoint(uint32_t index) const
{
    return mapPointOf(index);
}

// --- batched items -------------------------------------------------------------------------------------------------

void GlobalPlatScene::doAddBatchItem(BatchTagType type, uint32_t index, engine::Ref* data)
{
    const uint32_t tag = getBatchTagByTypeAndIndex(type, index);
    const int childTag = static_cast<int>(tag);
    // The tag sits on the first sprite of an item, so finding it in either batch means that the
    // item is already drawn.
    if (itemBatch->getChildByTag(childTag) || nameBatch->getChildByTag(childTag)) {
        return;
    }
    WorldCityInfo& tile = tileCache[index];
    const engine::Vec2 p = mapPointOf(index);
    // Looking up an unknown owner this way adds an empty entry, so the cases below can read the
    // owner's fields without a check.
    const cityTileInfo& owner = WorldNewManager::getInstance()->ownerCityInfos[tile.ownerName];
    std::vector<engine::Sprite*> sprites;
    int z = 0;
    // Makes a sprite and queues it. Nothing is attached until the end of the method, where the
    // batch and z are known, so a case that uses this must leave with break and not with return.
    // The returned pointer is for further adjustment.
    const auto sprite = [&sprites](const std::string& name, const engine::Vec2& at) {
        engine::Sprite* made = RVReloadRes::create_sprite(name);
        made->setPosition(at);
        sprites.push_back(made);
        return made;
    };
    // Creates all the named particles at one point and skips those that cannot be made. Each is
    // recorded twice: under the item's tag, for doDelBatchItem, and among the tile's nodes, to go
    // when the tile goes.
    const auto particles = [&](const std::vector<std::string>& names, const engine::Vec2& at) {
        for (const std::string& name : names) {
            engine::ParticleSystem* particle = ParticleManager::createParticle(name, {0, 0}, 0, nullptr);
            if (!particle) {
                continue;
            }
            particle->setPosition(at);
            addParticleToBatch(particle, tag);
            addToTileNodes(index, particle);
        }
    };
    // Both ends are included: "CitySmoke_" from 1 to 2 gives CitySmoke_1 and CitySmoke_2.
    const auto numbered = [](const std::string& prefix, int first, int last) {
        std::vector<std::string> names;
        for (int n = first; n <= last; ++n) {
            names.push_back(prefix + std::to_string(n));
        }
        return names;
    };
    // Does the same from a printf pattern, which must hold exactly one integer placeholder.
    const auto numberedFormat = [](const char* format, int first, int last) {
        std::vector<std::string> names;
        for (int n = first; n <= last; ++n) {
            names.push_back(fmt::sprintf(format, n));
        }
        return names;
    };
    switch (type) {
    case 0:
        sprite("world_building_level_bg.png", {p.x, p.y - 68});
        z = 3;
        break;
    case 2:
    case 48: {
        // Both types draw the same animated dome and differ only in offset. The throne's dome sits
        // 40 higher than a city's, is scaled by 2 instead of 3, and brings the protection
        // particles of type 40 with it.
        const bool throne = type == 2 && tile.type == WORLD_CITY_THRONE;
        engine::Sprite* shield =
            sprite("Cover_01.png", p + (type == 48 ? engine::Vec2(-120, -70) : engine::Vec2(-120, throne ? 40 : 0)));
        shield->setBlendFunc({engine::blend::kOne, engine::blend::kOne});
        // The animation starts from a plain sprite (anchor at the corner, scale 1), so the size comes after it.
        RVUsualMeths::makeAnimBySpr(shield, "Cover_0%d.png", 11, 0.07F, 1);
        shield->setAnchorPoint({0, 0});
        shield->setScale(throne ? 2 : 3);
        if (throne) {
            doAddBatchItem(40, index);
        }
        break;
    }
    case 3: {
        engine::Sprite* shield = sprite("Cover_01.png", p + engine::Vec2(0, 144));
        shield->setScale(3);
        // Starts at the opacity where the cycle ends, so the loop repeats without a jump. One
        // round takes 1.2 + 0.6 + 0.6 + 1.2 = 3.6 seconds, resting at 155 and at 255.
        shield->setOpacity(155);
        shield->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(1.2F), engine::FadeTo::create(0.6F, 255),
                                     engine::DelayTime::create(0.6F), engine::FadeTo::create(1.2F, 155))));
        break;
    }
    case 7:
        sprite(namePlateOf(owner.relation),
               tile.type == WORLD_CITY_BIG ? engine::Vec2(p.x, p.y - 15) : engine::Vec2(p.x, p.y - 50));
        z = 2;
        break;
    case 24:
        sprite("world_monster_level_bg.png", {p.x - 66, p.y - 46});
        z = 3;
        break;
    case 25: {
        const std::string frame = owner.allianceIcon + ".png";
        // An owner without an icon, or with one whose frame is not available, gets no flag at all.
        // Flags have a batch of their own, so this case attaches its sprite itself and returns.
        if (owner.allianceIcon.empty() || !RVReloadRes::get_sf(frame)) {
            return;
        }
        engine::Sprite* flag = RVReloadRes::create_sprite(frame);
        const engine::Vec2 at = tile.type == WORLD_CITY_THRONE      ? engine::Vec2(p.x - 156, p.y - 150)
                                : tile.type == WORLD_CITY_SMALL_NPC ? engine::Vec2(p.x - 153, p.y - 130)
                                                                    : engine::Vec2(p.x - 153, p.y - 24);
        flag->setPosition(at);
        // The small fortress's flag is a tenth smaller than the others: 0.3 * 0.9 = 0.27.
        flag->setScale(tile.type == WORLD_CITY_SMALL_NPC ? 0.3F * 0.9F : 0.3F);
        flag->setTag(childTag);
        flagBatch->addChild(flag);
        addToTileNodes(index, flag);
        return;
    }
    case 26: {
        engine::Sprite* shadow = RVReloadRes::create_sprite("shadow.png");
        shadow->setPosition(p.x, p.y + 15);
        shadowBatch->addChild(shadow);
        // The shadow has no tag and hangs in a batch that doDelBatchItem does not search, so the
        // tile's node list is what keeps track of it.
        addToTileNodes(index, shadow);
        return;
    }
    case 31:
    case 32: {
        // The trebuchet beside a besieged wall: idling, or swinging towards the wall on its side.
        engine::Sprite* trebuchet = sprite("dj_1.png", p + engine::Vec2(0, kHalfTile.y) + engine::Vec2(-151, -26));
        trebuchet->setAnchorPoint({0, 0});
        // Only the four sides have swing pictures; any other would animate stand-in frames off the item sheet.
        const int side = tile.trebuchet.trebuchetDirection;
        engine::Animate* swing = type == 31               ? makeMarchAni(MARCH_ANI_DJ, 0, 4.0F, "")
                                 : side >= 1 && side <= 4 ? makeMarchAni(MARCH_ANI_GJ, side, 2.0F, "")
                                                          : nullptr;
        // Without a swing the trebuchet stays on its first picture.
        if (swing) {
            trebuchet->runAction(swing);
        }
        break;
    }
    case 33: {
        // The id is text and is compared as a number: "1800" is below the limit and gets the
        // officer's plate, while "216009" gets the slave's. Type 35 makes the same choice for its
        // particles.
        const bool slave = std::atoi(owner.officer.c_str()) > kLastOfficer;
        sprite(slave ? "title_slave.png" : "title_officer.png", p + engine::Vec2(0, 160))->setScale(1.2F);
        z = 1;
        break;
    }
    // The icon lies on the plate of type 33: same position, but z 2 over z 1.
    case 34:
        sprite("icon_" + owner.officer + ".png", p + engine::Vec2(0, 160))->setScale(0.8F);
        z = 2;
        break;
    case 36:
    case 37:
    case 38: {
        // Only a dictionary places the plate: read as an empty one, anything else would put it at the map's origin.
        const auto* dict = dynamic_cast<engine::Dictionary*>(data);
        if (!dict) {
            return;
        }
        // The dictionary holds map coordinates, not offsets from the tile, so the tile's own point
        // plays no part here.
        sprite(namePlateOf(owner.relation), {static_cast<float>(dict->valueForKey("x").intValue()),
                                             static_cast<float>(dict->valueForKey("y").intValue())})
            ->setScaleY(0.8F);
        break;
    }
    case 39:
        sprite("prompt.png", p + engine::Vec2(128, 288));
        break;
    case 45:
        sprite("world_enemy_tiao.png", {p.x + 6, p.y - 50});
        z = 1;
        break;
    case 46: {
        engine::Sprite* fill = RVReloadRes::create_sprite("world_enemy_tiao_se.png");
        const float width = fill->getContentSize().width;
        // The anchor is on the left edge, so scaling shortens the bar from the right. A bar 100
        // wide starts at p.x - 45 and when full reaches p.x + 55, which keeps it centred on p.x +
        // 5.
        fill->setAnchorPoint({0, 0.5F});
        fill->setPosition(p.x + 5 - width / 2, p.y - 49);
        // A monster without a maximum shows an empty bar rather than dividing by zero.
        const double share = tile.monster.maxLifeCount > 0
                                 ? static_cast<double>(tile.monster.lifeCount) / tile.monster.maxLifeCount
                                 : 0.0;
        fill->setScaleX(static_cast<float>(share));
        fill->setScaleY(1.05F);
        sprites.push_back(fill);
        z = 2;
        break;
    }
    case 47: {
        engine::Sprite* arrow = sprite("zhishi_arrow.png", {p.x, p.y + 20});
        arrow->setAnchorPoint({0.5F, 0});
        arrow->setScale(0.7F);
        // The two moves cancel out, so the arrow bobs once a second without drifting away from its
        // tile.
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.5F, {0, 50}), engine::MoveBy::create(0.5F, {0, -50}))));
        scheduleOnce(&GlobalPlatScene::hideFlyArrow, kQuestArrowSeconds);
        z = 3;
        break;
    }
    // The name plates of a small fortress as addSmallFortress asks for them: 49 when it has no
    // owning alliance, 50 for the player's own alliance and 51 for another one. Only 49 puts a
    // picture on the round base, because the other two are accompanied by the alliance flag of
    // type 25.
    case 49:
    case 50:
    case 51:
        sprite(type == 50 ? "world_cityname_wofang.png" : "world_cityname_difang.png", {p.x, p.y - 135});
        sprite("world_liangmeng_di.png", {p.x - 154, p.y - 135})->setScale(1.3F);
        if (type == 49) {
            sprite("tongyong_sanchaji_small.png", {p.x - 154, p.y - 135});
        }
        z = 2;
        break;
    case 52:
        sprite("world_liangmengyaosai.png", {p.x, p.y - 135});
        z = 2;
        break;
    case 1:
        // Particle items queue no sprites and return here; the batch step at the end is for
        // sprites only.
        particles(numbered("attack_fire_", 1, 4), p + engine::Vec2(0, 72));
        return;
    case 4:
        particles(numbered("CitySmoke_", 1, 2), p);
        return;
    case 12:
        particles(numbered("Collection_Out_", 1, 9), p + engine::Vec2(0, 72));
        return;
    case 22:
        // Fire on a four-tile site burns half a tile higher than on a single tile.
        particles(numbered("attack_fire_", 1, 4),
                  WorldNewManager::checkFourTile(tile.type) ? p + engine::Vec2(0, 72) : p);
        return;
    case 35: {
        const bool slave = std::atoi(owner.officer.c_str()) > kLastOfficer;
        particles(numbered(slave ? "Slave_" : "Official_", 1, 3), p + engine::Vec2(0, 160));
        return;
    }
    case 40:
        particles(numbered("KingCityProtect_", 1, 2), p);
        return;
    case 18:
    case 19:
    case 20: {
        // Siege dust, scattered a little around the hit.
        const engine::Vec2 base = p + (tile.type == WORLD_CITY_BIG ? engine::Vec2(0, kHalfTile.y) : engine::Vec2());
        for (const std::string& name : numberedFormat("CityCollapse_%d", 1, 6)) {
            const auto dx = static_cast<float>(kDustReach - lrand48() % kDustSpreadX);
            const auto dy = static_cast<float>(kDustReach - lrand48() % kDustSpreadY);
            // Passed one name at a time, because the helper puts all names of a call on one point
            // and each particle needs its own scatter.
            particles({name}, base + engine::Vec2(dx, dy));
        }
        return;
    }
    case 21: {
        // The wall's collapse, on the side the trebuchet stands.
        struct Side {
            const char* name;
            engine::Vec2 offset;
        };
        // Indexed by the trebuchet's direction, 1 to 4. Entry 0 is the fallback for any other
        // value and uses the left side's pictures without an offset. The offsets are written in
        // tiles of 256 by 144, so the right side comes to 4 * 256 - 50 = 974.
        static const Side kSides[] = {{"Collapse_L_%d", {0, 0}},
                                      {"Collapse_D_%d", {-20, 4 * 144 + 100}},
                                      {"Collapse_R_%d", {4 * 256 - 50, 130}},
                                      {"Collapse_U_%d", {0, (4 - 1) * -144}},
                                      {"Collapse_L_%d", {4 * -256 + 50, 130}}};
        const int direction = tile.trebuchet.trebuchetDirection;
        const Side& side = direction >= 1 && direction <= 4 ? kSides[direction] : kSides[0];
        std::vector<std::string> names = numberedFormat(side.name, 1, 4);
        // Three particles common to every side follow the four of the chosen side, seven in all.
        for (const std::string& name : numberedFormat("Collapse_%d", 6, 8)) {
            names.push_back(name);
        }
        particles(names, p + side.offset);
        return;
    }
    case 41: {
        // The city monster's glow: five particles while it rages, two otherwise.
        static const engine::Vec2 kBossOffsets[] = {{-7, 190}, {-7, 190}, {20, 20}, {20, 20}, {-32, 102}};
        const int count = tile.cityState == 1 ? 5 : 2;
        const std::vector<std::string> names = numbered("CityBoss_", 1, count);
        for (size_t k = 0; k < names.size(); ++k) {
            particles({names[k]}, p + kBossOffsets[k]);
        }
        return;
    }
    case 43:
        particles({"worldbuidsliver_linelight", "worldbuidsliver_spotlight"}, p);
        return;
    case 44:
        particles({"AllianceTerritory"}, p);
        return;
    default:
        // The remaining types are drawn by the marches, sieges and relocations themselves, or draw nothing.
        return;
    }
    // Only sprite items get this far. The first sprite receives the tag, which is what the check
    // at the top and doDelBatchItem look for, and all of them join the tile's nodes.
    engine::SpriteBatchNode* batch = inNameBatch(type) ? nameBatch.getObject() : itemBatch.getObject();
    for (size_t n = 0; n < sprites.size(); ++n) {
        if (n == 0) {
            sprites[n]->setTag(childTag);
        }
        addToTileNodes(index, sprites[n]);
        batch->addChild(sprites[n], z);
    }
}

// Removes an item by the tag under which doAddBatchItem placed it. Types with particle lists are
// handled first and return; the others are looked for in both sprite batches, so the caller need
// not know which one holds them. Deleting an item that is not there does nothing.
void GlobalPlatScene::doDelBatchItem(BatchTagType type, uint32_t index)
{
    const uint32_t tag = getBatchTagByTypeAndIndex(type, index);
    // Types named here are removed through particlesByTag only, and the sprite batches are not
    // searched for them.
    static const std::set<int> kParticleTypes = {1, 4, 5, 6, 12, 18, 19, 20, 21, 22, 35, 41, 44};
    // Written for any map from tag to particle list, because the area particles of type 29 are
    // kept in a separate map. The entry is erased after its particles are detached, so a second
    // call finds nothing.
    const auto dropParticles = [tag](auto& lists) {
        const auto found = lists.find(tag);
        if (found == lists.end()) {
            return;
        }
        for (SafeObject<engine::ParticleSystem>& particle : found->second) {
            if (particle) {
                particle->removeFromParent();
            }
        }
        lists.erase(found);
    };
    if (kParticleTypes.count(type)) {
        dropParticles(particlesByTag);
        return;
    }
    if (type == 29) {
        dropParticles(areaParticlesByTag);
        return;
    }
    const int childTag = static_cast<int>(tag);
    if (engine::Node* item = itemBatch->getChildByTag(childTag)) {
        item->removeFromParentAndCleanup(true);
    }
    if (engine::Node* item = nameBatch->getChildByTag(childTag)) {
        // The arrow's bobbing repeats for ever, so it is stopped before the node is taken out.
        if (type == 47) {
            item->stopAllActions();
        }
        item->removeFromParentAndCleanup(true);
    }
}

// Hangs the particle in an existing batch that fits it, or makes a new one, and records it under
// the tag so that doDelBatchItem can find it. If no batch can be made, the particle is neither
// shown nor recorded.
void GlobalPlatScene::addParticleToBatch(engine::ParticleSystem* particle, uint32_t tag)
{
    if (!particle) {
        return;
    }
    // Searched from the newest batch backwards.
    for (auto batch = particleBatches.rbegin(); batch != particleBatches.rend(); ++batch) {
        if (!*batch) {
            continue;
        }
        const engine::BlendFunc& mine = particle->getBlendFunc();
        const engine::BlendFunc& theirs = (*batch)->getBlendFunc();
        // A batch draws all its particles with one texture and one blend function, so both must
        // agree before it can be shared.
        if (mine.src == theirs.src && mine.dst == theirs.dst && (*batch)->getTexture() == particle->getTexture()) {
            (*batch)->addChild(particle);
            particlesByTag[tag].emplace_back(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(particle);
    if (!batch) {
        return;
    }
    // Each new batch takes the next z, so batches made later are drawn over earlier ones.
    effectLayer->addChild(batch, effectZ++);
    batch->addChild(particle);
    particleBatches.emplace_back(batch);
    particlesByTag[tag].emplace_back(particle);
}

// Works like addParticleToBatch for the particles of walking units, with batches and a tag list of
// its own. These batches hang in walkParticleNode without a rising z, and removeWalkParticleByTag
// is the matching removal.
void GlobalPlatScene::addWalkParticleToBatch(engine::ParticleSystem* particle, uint32_t tag)
{
    if (!particle) {
        return;
    }
    for (auto batch = walkParticleBatches.rbegin(); batch != walkParticleBatches.rend(); ++batch) {
        if (*batch && (*batch)->getTexture() == particle->getTexture() &&
            (*batch)->getBlendFunc().src == particle->getBlendFunc().src &&
            (*batch)->getBlendFunc().dst == particle->getBlendFunc().dst) {
            (*batch)->addChild(particle);
            walkParticlesByTag[tag].emplace_back(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(particle);
    if (!batch) {
        return;
    }
    walkParticleNode->addChild(batch);
    batch->addChild(particle);
    walkParticleBatches.emplace_back(batch);
    walkParticlesByTag[tag].emplace_back(particle);
}

// Detaches every particle recorded under the tag and forgets the list. The batches stay, so later
// particles with the same texture and blending can reuse them. An unknown tag is ignored.
void GlobalPlatScene::removeWalkParticleByTag(int tag)
{
    const auto found = walkParticlesByTag.find(static_cast<uint32_t>(tag));
    if (found == walkParticlesByTag.end()) {
        return;
    }
    for (SafeObject<engine::ParticleSystem>& particle : found->second) {
        if (particle) {
            particle->removeFromParent();
        }
    }
    walkParticlesByTag.erase(found);
}

// --- a tile's own node ---------------------------------------------------------------------------------------------

void GlobalPlatScene::addCityNode(uint32_t index)
{
    // The picture's tag is the tile index itself, without a type, so a tile already drawn in this
    // batch is recognised and not drawn twice.
    if (tilePictureBatch->getChildByTag(static_cast<int>(index))) {
        return;
    }
    WorldCityInfo& tile = tileCache[index];
    const engine::Vec2 p = mapPointOf(index);
    // Draws a single picture anchored at its lower left corner. The callers pass the tile index as
    // z, so a tile in a later row covers those in the rows before it.
    const auto picture = [&](const std::string& name, const engine::Vec2& at, int z) {
        engine::Sprite* made = RVReloadRes::create_sprite(name);
        made->setAnchorPoint({0, 0});
        made->setTag(static_cast<int>(index));
        made->setPosition(at);
        addToTileNodes(index, made);
        tilePictureBatch->addChild(made, z);
    };
    switch (tile.type) {
    case WORLD_CITY_BIG:
        addFourTileCity(tile, p);
        break;
    case WORLD_CITY_SMALL:
        picture(getCityInfoSpriteName(tile), p - kHalfTile, static_cast<int>(index));
        break;
    case WORLD_CITY_RESOURCE: {
        picture(getCityInfoSpriteName(tile), p - kHalfTile, static_cast<int>(index));
        doAddBatchItem(0, index);
        // Without the text batch the plate is drawn but has no number on it.
        if (levelTextBatch) {
            TextBatch* level = TextBatch::create(std::to_string(tile.level), levelTextBatch);
            level->setPosition(p.x, p.y - 65);
            addToTileNodes(index, level);
        }
        if (tile.resourceKind == 3) {
            doAddBatchItem(43, index);
        }
        break;
    }
    case WORLD_CITY_MONSTER:
        addMonster(tile, p);
        break;
    case WORLD_CITY_THRONE:
        addThronePiece(tile, p);
        break;
    case 10:
        // A fort covers several tiles but is one picture, so only its main tile draws it and the
        // others add nothing. The small fortress below follows the same rule.
        if (static_cast<int32_t>(index) == tile.mainIndex) {
            engine::Sprite* fort = RVReloadRes::create_sprite("fort_1.png");
            fort->setAnchorPoint({0, 0});
            fort->setTag(static_cast<int>(index));
            fort->setPosition(p.x - 320, p.y - 216);
            addToTileNodes(index, fort);
            fortNode->addChild(fort, static_cast<int>(index));
        }
        break;
    case WORLD_CITY_SMALL_NPC:
        if (static_cast<int32_t>(index) == tile.mainIndex) {
            addSmallFortress(tile, p);
        }
        break;
    default:
        break;
    }
}

// Draws one tile's share of a city. Each of the four tiles calls this for its own pictures, while
// name, level, shields, flag and officer marks are added by just one of them, the tile a row below
// the main index, so that they appear once.
void GlobalPlatScene::addFourTileCity(WorldCityInfo& tile, const engine::Vec2& p)
{
    const uint32_t index = tile.cityIndex;
    WorldNewManager* world = WorldNewManager::getInstance();
    const cityTileInfo& owner = world->ownerCityInfos[tile.ownerName];
    // The style -1 leaves the choice of pictures to the owner's level and office.
    engine::Array* pictures = getCityPicArrData(tile, owner.level, -1);
    for (size_t i = 0; i < pictures->count(); ++i) {
        const auto* entry = dynamic_cast<engine::Dictionary*>(pictures->objectAtIndex(i));
        if (!entry) {
            continue;
        }
        engine::Sprite* made = RVReloadRes::create_sprite(entry->valueForKey("pic").getString());
        made->setAnchorPoint({0, 0});
        made->setTag(static_cast<int>(index));
        // The offsets in the entry count from the tile's lower left corner, not from its middle.
        made->setPosition(p - kHalfTile +
                          engine::Vec2(static_cast<float>(entry->valueForKey("x").intValue()),
                                       static_cast<float>(entry->valueForKey("y").intValue())));
        addToTileNodes(index, made);
        // Adding the position in the list lays the extra pictures over the base picture.
        tilePictureBatch->addChild(made, static_cast<int>(index + i));
    }
    // Compared in 64 bits because mainIndex is signed and the stride is not; in 32 bits a negative
    // main index would wrap round to a large number.
    if (static_cast<int64_t>(index) != static_cast<int64_t>(tile.mainIndex) + kRowStride) {
        return;
    }
    const double now = WorldNewManager::getTime();
    if (levelTextBatch) {
        TextBatch* level = TextBatch::create(std::to_string(owner.level), levelTextBatch);
        level->setPosition(p + engine::Vec2(136, -12));
        addToTileNodes(index, level);
    }
    // The player's own city shows a fixed text instead of the name. The alliance's short name goes
    // in front in brackets: "ABC" and "Rook" give "(ABC)Rook".
    std::string name = owner.relation == 0 ? langText("200119") : tile.ownerName;
    if (!tile.allianceShortName.empty()) {
        name = fmt::format("{}{}{}{}", "(", tile.allianceShortName, ")", name);
    }
    static const engine::Color3B kNameColours[3] = {{0, 255, 0}, {0, 253, 255}, {242, 237, 222}};
    RVLabelTTF* label = RVLabelTTF::create(name, 20);
    // The clamp keeps the lookup inside the three colours: any relation above 2 is coloured like
    // 2, and a negative one like 0.
    label->setColor(kNameColours[std::clamp(owner.relation, 0, 2)]);
    label->setPosition(p + engine::Vec2(0, -12));
    labelNode->addChild(label);
    addToTileNodes(index, label);
    doAddBatchItem(7, index);
    // The times are ends: a mark is drawn while its end still lies ahead.
    if (now < owner.ft) {
        doAddBatchItem(1, index);
    }
    // At most one shield is drawn. Full protection hides resource protection even when both are
    // running.
    if (now < owner.protectTime) {
        doAddBatchItem(2, index);
    } else if (now < owner.resourceProtect) {
        doAddBatchItem(3, index);
    }
    if (!owner.allianceIcon.empty()) {
        doAddBatchItem(25, index);
    }
    if (!owner.officer.empty()) {
        // Plate, icon and glow of the office, in that order.
        for (int type : {33, 34, 35}) {
            doAddBatchItem(type, index);
        }
    }
}

// Draws the monster's sprite, then its level plate, life bar and texts. If the clip or its sprite
// cannot be made, the plates and texts still appear, unflipped.
void GlobalPlatScene::addMonster(WorldCityInfo& tile, const engine::Vec2& p)
{
    const uint32_t index = tile.cityIndex;
    // The life text turns with the monster's picture.
    bool monsterFlipped = false;
    // The clip lives while its sprite plays: each running sequence holds it.
    if (MCMonster* clip = MCMonster::createMovieClipByInfo(tile.monster.kind)) {
        const auto face = monsterFaces.find(static_cast<int32_t>(index));
        static constexpr const char* kIdles[] = {"stand1_r", "stand1_l", "stand1_r"};
        // A remembered facing wins; otherwise the index picks one, so a tile shows the same idle
        // each time it is redrawn. For tile 3005 the remainder is 2, which gives "stand1_r".
        clip->play(face != monsterFaces.end() ? face->second : kIdles[index % 3]);
        if (engine::Sprite* sprite = clip->getSprtie()) {
            sprite->setTag(static_cast<int>(index));
            clip->updateSiteToWorld();
            // Read after the clip has been started and placed, so that it reflects the picture as
            // it will be shown.
            monsterFlipped = sprite->isFlipX();
            engine::SpriteBatchNode* batch =
                clip->getResourceType() == 1 ? kexueBatch.getObject() : langrenBatch.getObject();
            if (batch) {
                batch->addChild(sprite, static_cast<int>(index));
                addToTileNodes(index, sprite);
            }
        }
    }
    // A killed monster's tile becomes blank in the records at once, while its picture stays. After
    // 9 seconds updateMonster runs, and 1 second later the tile is drawn again, 10 seconds in all.
    // The monster's own data is left alone, so the bar and life text below still show 0 of the
    // maximum.
    if (tile.monster.removed && tile.monster.lifeCount == 0) {
        tile.type = WORLD_CITY_BLANK;
        tile.subType = -1;
        tile.ownerName.clear();
        // The callback takes an engine object, so the index is wrapped in one.
        auto* tileIndex = engine::Integer::create(static_cast<int>(index));
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kKilledMonsterSeconds),
             engine::CallFuncO::create(this, &GlobalPlatScene::updateMonster, tileIndex), engine::DelayTime::create(1),
             engine::CallFuncO::create(this, &GlobalPlatScene::updateTileByIndex, tileIndex)}));
    }
    // Level plate, life bar frame and bar filling. None of the three reads the tile's type, so
    // they are also drawn for a monster that was just blanked above.
    for (int type : {24, 45, 46}) {
        doAddBatchItem(type, index);
    }
    if (!levelTextBatch) {
        return;
    }
    const engine::Color3B colour(249, 231, 176);
    TextBatch* level =
        TextBatch::create(RVUsualMeths::getPropValueByPropName(tile.monster.kind, "level"), levelTextBatch);
    level->setColor(colour);
    level->setPosition(p.x - 67, p.y - 50);
    addToTileNodes(index, level);
    TextBatch* life =
        TextBatch::create(fmt::format("{}/{}", tile.monster.lifeCount, tile.monster.maxLifeCount), levelTextBatch);
    life->setScale(0.8F);
    life->setColor(colour);
    life->setPosition(p.x + 5, p.y - 48);
    life->setFlipX(monsterFlipped);
    addToTileNodes(index, life);
}

// Creates a label, hangs it in the given parent and ties it to the tile's nodes. An alignment of 1
// centres the text and any other value sets it to the left. The tag names the label within its
// parent, while the index names the tile it belongs to. The label is returned so that a caller can
// measure it.
RVLabelTTF* GlobalPlatScene::addThroneLabel(const std::string& text, const engine::Vec2& position, int fontSize,
                                            int alignment, const engine::Vec2& anchor, engine::Node* parent, int tag,
                                            const engine::Color3B& colour, uint32_t index)
{
    RVLabelTTF* label = RVLabelTTF::create(text, static_cast<float>(fontSize));
    label->setPosition(position);
    label->setHorizontalAlignment(alignment == 1 ? engine::TextHAlignment::Center : engine::TextHAlignment::Left);
    label->setAnchorPoint(anchor);
    parent->addChild(label);
    label->setTag(tag);
    label->setColor(colour);
    addToTileNodes(index, label);
    return label;
}

// Each of the throne's tiles draws its own piece of the palace. The tile a row below the main
// index also adds what belongs to the whole throne: status, count-down, protection, the owner's
// banner and the flag.
void GlobalPlatScene::addThronePiece(WorldCityInfo& tile, const engine::Vec2& p)
{
    const uint32_t index = tile.cityIndex;
    engine::Sprite* piece =
        RVReloadRes::create_sprite("palace_" + std::to_string(std::atoi(tile.palaceId.c_str()) - 100) + ".png");
    piece->setTag(static_cast<int>(index));
    piece->setPosition(p);
    addToTileNodes(index, piece);
    palaceNode->addChild(piece, static_cast<int>(index));
    if (static_cast<int64_t>(index) != static_cast<int64_t>(tile.mainIndex) + kRowStride) {
        return;
    }
    const KingActBuildInfo& king = tile.kingBuild;
    const int state = WorldNewManager::getKingMovementState(king.opt, king.startTime, king.endTime);
    // Only the throne's own status and banner are renewed: the forts drawn into the same node stay.
    while (fortNode->getChildByTag(kThroneDecorTag)) {
        // Several nodes share this tag, namely the status, the banner and the lower half of the
        // dome, so the removal is repeated until none is left.
        fortNode->removeChildByTag(kThroneDecorTag);
    }
    // State 3 changes three things together: the status picture, the caption, and the protection,
    // which is drawn only outside that state.
    const bool contest = state == 3;
    engine::Sprite* status =
        RVReloadRes::create_sprite(contest ? "guowangzhan_baohu.png" : "guowangzhan_zhengchang.png");
    status->setTag(kThroneDecorTag);
    status->setPosition(p - engine::Vec2(0, 30));
    fortNode->addChild(status, 1);
    addToTileNodes(index, status);
    const engine::Vec2 first = status->getPosition() - engine::Vec2(103, 27);
    RVLabelTTF* caption = addThroneLabel(langText(contest ? "180003" : "180002") + ":", first, 20, 0, {0, 0.5F},
                                         labelNode, -1, {255, 180, 0}, index);
    // The count-down begins where the caption, whose width depends on its text, ends.
    const float captionWidth = caption->getContentSize().width * caption->getOriginScaleX();
    addThroneLabel(RV_SECTOA(WorldData::shared()->kingWarTime), first + engine::Vec2(captionWidth, 0), 20, 0, {0, 0.5F},
                   labelNode, static_cast<int>(index), {255, 255, 255}, index);
    if (!contest) {
        addThroneProtection(index, p);
    }
    if (!tile.ownerName.empty()) {
        engine::Scale9Sprite* banner = RVReloadRes::create_scale_9sprite("bg_7.png");
        banner->setContentSize({335, 83});
        banner->setTag(kThroneDecorTag);
        banner->setPosition(p + engine::Vec2(0, -144));
        fortNode->addChild(banner, 3);
        addToTileNodes(index, banner);
        // The first line of text sits a quarter of the banner's height above its middle, at
        // +20.75. With an alliance the owner's name moves down by 41 (half of 83, cut to a whole
        // number) to -20.25; without one it takes the upper line itself.
        const engine::Vec2 q = banner->getPosition() + engine::Vec2(0, 83.0F / 4);
        float off = 0;
        if (!tile.allianceName.empty()) {
            std::string text = tile.allianceName;
            if (!tile.allianceShortName.empty()) {
                text = "(" + tile.allianceShortName + ")" + text;
            }
            addThroneLabel(text, q + engine::Vec2(10, off), 26, 1, {0.5F, 0.5F}, labelNode, -1, {242, 245, 244}, index);
            off -= static_cast<int>(83.0F / 2);
        }
        addThroneLabel(tile.ownerName, q + engine::Vec2(10, off), 26, 1, {0.5F, 0.5F}, labelNode, -1, {255, 180, 0},
                       index);
        doAddBatchItem(25, index);
    }
}

// Builds the dome in two layers so that the throne stands inside it. The far half goes into
// palaceNode at z 0 and 1, below the pieces, whose z is their tile index. The near half goes into
// fortNode and the effect layer.
void GlobalPlatScene::addThroneProtection(uint32_t index, const engine::Vec2& p)
{
    const auto protece = [](int n) {
        return ParticleManager::createParticle("Protece_" + std::to_string(n), {0, 0}, 0, nullptr);
    };
    // The top of the dome glows in a node of its own, under the throne's pieces.
    engine::Node* crown = engine::Node::create();
    palaceNode->addChild(crown, 1);
    // Only the crown is tied to the tile; its six glows are its children and go with it. The near
    // glows further down have no such node and are tied one by one.
    addToTileNodes(index, crown);
    for (const engine::Vec2& offset : {engine::Vec2(307.2F, 72), engine::Vec2(-307.2F, 72), engine::Vec2(0, 216)}) {
        for (int n = 1; n <= 2; ++n) {
            if (engine::ParticleSystem* glow = protece(n)) {
                glow->setPosition(p + offset);
                crown->addChild(glow);
            }
        }
    }
    for (const engine::Vec2& offset :
         {engine::Vec2(384, 0), engine::Vec2(-384, 0), engine::Vec2(256, -28.8F), engine::Vec2(-256, -28.8F),
          engine::Vec2(128, -115.2F), engine::Vec2(-128, -115.2F), engine::Vec2(0, -216)}) {
        for (int n = 1; n <= 2; ++n) {
            if (engine::ParticleSystem* glow = protece(n)) {
                glow->setPosition(p + offset);
                // Filed under the dome's type 2, the item these glows belong to. Seven places with
                // two particles each make up to 14.
                addParticleToBatch(glow, getBatchTagByTypeAndIndex(2, index));
                addToTileNodes(index, glow);
            }
        }
    }
    // A layout that cannot be loaded leaves out its half of the dome; the glows are not affected.
    if (engine::Node* upper = loadLayoutFile(kThroneShieldUpper, nullptr, nullptr)) {
        upper->setPosition(p + engine::Vec2(0, 188));
        palaceNode->addChild(upper, 0);
        addToTileNodes(index, upper);
    }
    if (engine::Node* lower = loadLayoutFile(kThroneShieldLower, nullptr, nullptr)) {
        lower->setPosition(p - engine::Vec2(0, 50));
        // Renewed with the throne's status, like the rest of its decoration in the forts' node.
        lower->setTag(kThroneDecorTag);
        fortNode->addChild(lower);
        addToTileNodes(index, lower);
    }
}

// Draws the fortress picture, its marks and its name. The state decides which marks appear, and
// the owning alliance decides the plate, the flag and the colour of the name. Called for the main
// tile only.
void GlobalPlatScene::addSmallFortress(WorldCityInfo& tile, const engine::Vec2& p)
{
    const uint32_t index = tile.cityIndex;
    engine::Sprite* fort = RVReloadRes::create_sprite("fort_2.png");
    fort->setAnchorPoint({0, 0});
    fort->setTag(static_cast<int>(index));
    fort->setPosition(p - kHalfTile * 2);
    addToTileNodes(index, fort);
    fortNode->addChild(fort, static_cast<int>(index));
    // State 0 shows the badge of type 52 and the dome, state 2 the dome alone, and any other state
    // neither. Since the badge takes the place of the name plate, the plates and flags below are
    // left out in state 0.
    if (tile.smallNpcState == 0) {
        doAddBatchItem(52, index);
        doAddBatchItem(48, index);
    } else if (tile.smallNpcState == 2) {
        doAddBatchItem(48, index);
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    engine::Color3B colour(255, 255, 255);
    // The text for an owned fortress, such as "(ABC) Name". An alliance id of "0" means that
    // nobody owns it, and a fixed text replaces this one.
    std::string text = fmt::format("({}) {}", tile.allianceShortName, tile.allianceName);
    if (tile.smallNpcAllianceId == "0") {
        text = langText("181016");
        if (tile.smallNpcState != 0) {
            doAddBatchItem(49, index);
        }
    } else if (tile.smallNpcAllianceId == player.getAllianceId()) {
        // Only the player's own alliance is written in green; all others stay white.
        colour = {0, 255, 0};
        if (tile.smallNpcState != 0) {
            doAddBatchItem(25, index);
            doAddBatchItem(50, index);
        }
    } else if (tile.smallNpcState != 0) {
        doAddBatchItem(25, index);
        doAddBatchItem(51, index);
    }
    RVLabelTTF* label = RVLabelTTF::create(text, 20);
    label->setColor(colour);
    label->setPosition(p + engine::Vec2(0, -130));
    labelNode->addChild(label);
    addToTileNodes(index, label);
}

// --- city pictures -------------------------------------------------------------------------------------------------

engine::Array* GlobalPlatScene::getCityPicArrData(int quarter, int level, bool king, int style, bool vip)
{
    constexpr int kFirstStyleRow = 44099;
    constexpr int kKingRow = 44999;
    constexpr int kFirstPicture = 41;
    // Chooses the table row, each later rule overriding the one before: level 1 gives 44100, a
    // king's city takes 44999, and an explicit style is used as the row itself. The addition stops
    // at the limits of int, so an extreme level cannot overflow.
    int id = saturatingAdd(level, kFirstStyleRow);
    if (king) {
        id = kKingRow;
    }
    if (style != -1) {
        id = style;
    }
    const std::string row = std::to_string(id);
    const std::string suffix = vip ? "_1" : "";
    // An empty value reads as 0, so only an explicit -1 turns the row's pictures off.
    const int show = std::atoi(RVUsualMeths::getPropValueByPropName(row, "show").c_str());
    const std::string newStyle = RVUsualMeths::getPropValueByPropName(row, "isNewStyle");
    engine::Array* list = engine::Array::create();
    if (show != -1) {
        // A row with no isNewStyle value counts as old style only when no style was asked for. Any
        // other row has no base picture and relies on its extra ones.
        if (newStyle == "0" || (newStyle.empty() && style == -1)) {
            // Each show value has four pictures in a row, one per quarter: show 3 and quarter 2
            // give 41 + 12 + 2 = 55, so "55.png", or "55_1.png" with vip set.
            list->addObject(pictureEntry(fmt::format("{}{}.png", kFirstPicture + 4 * show + quarter, suffix), 0, 0));
        }
        const std::string extra = RVUsualMeths::getPropValueByPropName(row, "addPic");
        // The extra pictures belong to the whole city, so only quarter 0 lists them.
        if (!extra.empty() && quarter == 0) {
            size_t start = 0;
            while (start <= extra.size()) {
                // Items are separated by '|'. The last one has no separator after it, so its end
                // is limited to the text's length; start then passes that length and ends the
                // loop.
                const size_t end = std::min(extra.find('|', start), extra.size());
                const std::string item = extra.substr(start, end - start);
                const size_t colon = item.find(':');
                const size_t comma = colon == std::string::npos ? std::string::npos : item.find(',', colon);
                // An item without its offset is skipped.
                if (colon != std::string::npos && comma != std::string::npos) {
                    const int picture = std::atoi(item.substr(0, colon).c_str());
                    const int x = std::atoi(item.substr(colon + 1, comma - colon - 1).c_str());
                    const int y = std::atoi(item.substr(comma + 1).c_str());
                    // The item "12:5,-8" gives 12.png at x = 5 + 128 = 133 and y = -8 + 144 = 136.
                    list->addObject(pictureEntry(fmt::format("{}.png", picture), x + 128, y + 144));
                }
                start = end + 1;
            }
        }
    }
    // Reached for an old-style row whose show value is -1. It gets the first set of pictures, 41
    // to 44, without the vip suffix. In other cases the list may stay empty, and addFourTileCity
    // then draws no picture.
    if (list->count() == 0 && newStyle == "0") {
        list->addObject(pictureEntry(fmt::format("{}.png", kFirstPicture + quarter), 0, 0));
    }
    return list;
}

// Works out which quarter of the city the tile is and whether its owner is king, then leaves the
// choice to the other overload. With a main index of 3005, tile 3004 is quarter 1, 1504 is 2 and
// 3006 is 3. Everything else is 0, which includes 4506, the tile that carries the city's name and
// marks.
engine::Array* GlobalPlatScene::getCityPicArrData(WorldCityInfo& tile, int level, int style)
{
    const int64_t m = tile.mainIndex;
    const int64_t i = tile.cityIndex;
    int quarter = 0;
    if (i == m - 1) {
        quarter = 1;
    } else if (i == m - static_cast<int64_t>(kRowStride)) {
        quarter = 2;
    } else if (i == m + 1) {
        quarter = 3;
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    // Searched with find, so that an unknown owner adds no empty entry; such an owner is not king.
    const auto owner = world->ownerCityInfos.find(tile.ownerName);
    const bool king = owner != world->ownerCityInfos.end() && owner->second.officer == kKingOfficer;
    return getCityPicArrData(quarter, level, king, style, tile.vipShow);
}

// Gives the single picture of a resource tile by its kind. Tiles of any other type and unknown
// kinds share "0022.png", which is therefore also what addCityNode draws for a small city.
std::string GlobalPlatScene::getCityInfoSpriteName(const WorldCityInfo& tile)
{
    if (tile.type != WORLD_CITY_RESOURCE) {
        return "0022.png";
    }
    switch (tile.resourceKind) {
    case 0:
        return "0017.png";
    case 1:
        return "0020.png";
    case 2:
        return "0019.png";
    case 3:
        return "0018.png";
    case 4:
        return "0041.png";
    case 5: {
        // This kind takes its picture's name from the property table and has a fixed one to fall
        // back on when the table holds none.
        const std::string picture = RVUsualMeths::getPropValueByPropName("100101", "resource");
        return picture.empty() ? "0021.png" : picture + ".png";
    }
    default:
        return "0022.png";
    }
}
