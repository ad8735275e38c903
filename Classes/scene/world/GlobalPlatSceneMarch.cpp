// The marches on the map: their sprites, lines, buttons and mine markers, their arrival, and the camera that
// follows one of them.
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/TroopInfoWindow.h"
#include "scene/world/WarMovieWindow.h"

#include "Ext/RVButtonNode.h"
#include "Ext/RVReloadRes.h"
#include "Ext/WorldConstants.h"
#include "controller/city/QueueNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Also the marchType that makeMarchSprite turns into a scout picture; together with kTrade it
// decides which marches get a container sprite and a touch button whatever their target.
constexpr int kScout = 2;
constexpr int kTrade = 4;
/// March types whose lines end at the tile's point and that never clamp to an outline.
constexpr bool passesThrough(int marchType)
{
    return marchType == 2 || marchType == 4 || marchType == 16 || marchType == 64;
}
// The march types drawn as soldiers. Types 16 and 64 are also in passesThrough, so they walk as
// troops yet are not stopped at a city outline. A type that is neither listed here nor kScout or
// kTrade gets no sprite at all from makeMarchSprite.
constexpr bool isTroopType(int marchType)
{
    switch (marchType) {
    case 1:
    case 8:
    case 16:
    case 32:
    case 64:
    case 128:
    case 256:
        return true;
    default:
        return false;
    }
}

// lineTexture returns one of these four names, and moveMarch compares its result with them by
// content to choose the layer. A new colour needs a name here, a layer in makeMarchLayers and a
// branch in moveMarch, and its layer must join the loops that remove lines.
constexpr std::string_view kLineWhite = "ImagePng/world_piont.png";
constexpr std::string_view kLineRed = "ImagePng/world_piont_red.png";
constexpr std::string_view kLineGreen = "ImagePng/world_piont_green.png";
constexpr std::string_view kLineBlue = "ImagePng/world_piont_blue.png";
// Serves both as the frame whose texture the scout and trade batch is made with and as the frame
// of the empty container sprites put into it, so batch and containers come from the same sheet.
constexpr std::string_view kContainerFrame = "Trade_army_-45_0.png";
constexpr std::string_view kTroopFrame = "soldier10_0_N_attack_0.png";
constexpr float kLineThickness = 35;
constexpr float kAttackScale = 0.8F;
// How long a battle sprite stands before the sequence in makeMarchSprite reports the battle as
// finished and removes the sprite.
constexpr float kAttackSeconds = 10;
constexpr float kButtonSide = 110 * 0.8F;
constexpr int kButtonPriority = 3;
constexpr int kRecentStartSeconds = 3;
constexpr unsigned kEndless = std::numeric_limits<unsigned>::max();

// Eight walking directions are covered by five pictures: dir is -90, -45, 0, 45 or 90, and the
// other three directions reuse 0, 45 and -45 flipped.
struct PictureDirection {
    int dir = 0;
    bool mirrored = false;
    /// The direction before mirroring (-135, 135 and 180 become mirrored pictures).
    int raw = 0;
};

// Turns a heading in degrees into the nearest 45-degree step, measured from the half turn of the
// same sign. Heading 90 gives d = 90 and k = 112.5 / 45 = 2, so picture 90. Heading 45 gives d =
// 135, k = 3 and so picture 45 mirrored. Heading 0 gives d = 180, k = 4 and so picture 0 mirrored.
PictureDirection pictureDirection(float heading)
{
    const double d = (heading < 0 ? -180.0 : 180.0) - heading;
    const double s = d > 0 ? 1 : -1;
    // The added 22.5 rounds to the nearest step, since the cast cuts towards zero. It is added to
    // the absolute value and the sign put back afterwards, so that negative headings round the
    // same way as positive ones.
    const int k = static_cast<int>(s * (std::fabs(d) + 22.5) / 45);
    int dir = 45 * k;
    // A half turn can come out with either sign, as with heading -10, where k is -4. Folding -180
    // into 180 lets one case below handle both.
    if (dir == -180) {
        dir = 180;
    }
    switch (dir) {
    case -135:
        return {-45, true, dir};
    case 135:
        return {45, true, dir};
    case 180:
        return {0, true, dir};
    default:
        return {dir, false, dir};
    }
}

// Decides whether a march that is neither the player's nor blue is drawn in red. A returning march
// has had its start and target swapped by moveMarch, so the tile it attacked is its startIndex;
// that is why the second test compares startIndex with the player's city.
bool threatens(const MarchInfo& march)
{
    const auto* world = WorldData::shared();
    const auto& player = world->playerInfo;
    const int32_t ownIndex = WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint);
    const bool quiet = march.marchType == 4 || march.marchType == 16 || march.marchType == 64;
    const bool out = march.state == march_state::kOutbound;
    // The alliance must be checked for being empty before it is compared: a player without an
    // alliance would otherwise match marches whose alliance fields are empty too, and their lines
    // would turn red.
    const std::string alliance = player.getAllianceId();
    return (out && march.targetIndex == ownIndex && !quiet) ||
           (march.state == march_state::kReturning && march.startIndex == ownIndex && march.marchType != 4 &&
            march.marchType != 64) ||
           (march.ownerType == 2 && out && march.targetUserId == player.uid) ||
           (march.ownerType == 2 && out && !alliance.empty() && march.targetAllianceId == alliance) ||
           (!alliance.empty() && march.targetAlliance == alliance && !quiet);
}

// The owner settles the colour first, so threatens is asked just for marches with an ownerType
// other than 0 and 1. An own march stays green even when it heads for the player's own city.
std::string_view lineTexture(const MarchInfo& march)
{
    if (march.ownerType == 0) {
        return kLineGreen;
    }
    if (march.ownerType == 1) {
        return kLineBlue;
    }
    return threatens(march) ? kLineRed : kLineWhite;
}

engine::Vec2 tilePoint(int32_t index)
{
    return troop_geometry::mapPointOfIndex(index);
}

// One row of the table in makeMarchAni. Every format takes a string and then a frame number; a row
// without textArgument passes an empty string, so its %s disappears from the name.
struct AniKind {
    const char* format;
    bool namePrefixed;
    bool textArgument;
    int first;
    int count;
    unsigned loops;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Layers
// ---------------------------------------------------------------------------------------------------------------------

void GlobalPlatScene::makeMarchLayers(engine::Node* mapNode)
{
    if (!mapNode) {
        return;
    }
    static constexpr unsigned kMarchBatchCapacity = 448;
    const auto batchOf = [](std::string_view frame) -> engine::SpriteBatchNode* {
        engine::SpriteFrame* sheetFrame = RVReloadRes::load_resource(frame);
        // A frame that cannot be loaded leaves the batch without a texture instead of failing;
        // makeMarker makes up for this on the marker batch when it adds its first marker.
        return engine::SpriteBatchNode::create(sheetFrame ? sheetFrame->getTexture() : nullptr, kMarchBatchCapacity);
    };
    lineLayerWhite = RVLineBatchedLayer::create(std::string(kLineWhite));
    lineLayerRed = RVLineBatchedLayer::create(std::string(kLineRed));
    lineLayerBlue = RVLineBatchedLayer::create(std::string(kLineBlue));
    lineLayerGreen = RVLineBatchedLayer::create(std::string(kLineGreen));
    // The marches' z-orders among the map's effects: the lines lowest, the march sprites over the monster clips.
    constexpr int kButtonZ = 4;
    constexpr int kScoutTradeZ = 9;
    constexpr int kTroopZ = 10;
    constexpr int kSecondTroopZ = 11;
    constexpr int kMarkerZ = 12;
    constexpr int kThroneTroopZ = 3;
    int lineZ = 0;
    for (engine::Node* layer :
         {static_cast<engine::Node*>(lineLayerWhite), static_cast<engine::Node*>(lineLayerRed),
          static_cast<engine::Node*>(lineLayerBlue), static_cast<engine::Node*>(lineLayerGreen)}) {
        if (layer) {
            mapNode->addChild(layer, lineZ);
        }
        // Counted up even when a layer is missing, so each colour keeps its own z-order: white 0,
        // red 1, blue 2, green 3. Where lines cross, the player's own green line is on top.
        ++lineZ;
    }
    markerBatch = batchOf("biaoji_me.png");
    marchButtonNode = engine::Node::create();
    scoutTradeBatch = batchOf(kContainerFrame);
    troopBatch = batchOf(kTroopFrame);
    throneTroopBatch = batchOf(kTroopFrame);
    secondTroopBatch = batchOf(kTroopFrame);
    const std::pair<engine::Node*, int> placed[] = {{markerBatch.getObject(), kMarkerZ},
                                                    {marchButtonNode.getObject(), kButtonZ},
                                                    {scoutTradeBatch.getObject(), kScoutTradeZ},
                                                    {troopBatch.getObject(), kTroopZ},
                                                    {secondTroopBatch.getObject(), kSecondTroopZ}};
    for (const auto& [node, z] : placed) {
        if (node) {
            mapNode->addChild(node, z);
        }
    }
    // Troops standing at a throne are drawn among the map items, between the palace and the forts.
    if (throneTroopBatch) {
        engine::Node* items = mapItemLayer ? mapItemLayer.getObject() : mapNode;
        items->addChild(throneTroopBatch, kThroneTroopZ);
    }
    // Kept for the camera in moveMarch, which puts the followed march at this point of the screen.
    // It is read once here and not refreshed when the window size changes.
    halfWinSize = engine::Director::getInstance().getWinSize() / 2;
}

// ---------------------------------------------------------------------------------------------------------------------
// Frame animations
// ---------------------------------------------------------------------------------------------------------------------

engine::Animate* GlobalPlatScene::makeMarchAni(int type, int value, float duration, const std::string& name)
{
    // Indexed directly by type, so the order of the rows must match the values of the MARCH_ANI
    // constants; a new row belongs at the index of its constant. The numbers are the first frame,
    // the frame count and the loops.
    static constexpr AniKind kKinds[] = {
        {"Protect_B_%s%d.png", false, false, 1, 7, kEndless},
        {"Protect_Y_%s%d.png", false, false, 1, 7, kEndless},
        {"Collect_army_%s_%d.png", false, true, 0, 8, kEndless},
        {"Scout_army_%s_%d.png", false, true, 0, 7, kEndless},
        {"Trade_army_%s_%d.png", false, true, 0, 8, kEndless},
        {"edge_light_%s%d.png", false, false, 0, 6, kEndless},
        {"_gj_%s_%d.png", true, true, 0, 9, 6},
        {"_sw_0_%s%d.png", true, false, 0, 9, 1},
        {"_dj_0_%s%d.png", true, false, 0, 8, kEndless},
        {"dj_%s%d.png", false, false, 0, 8, kEndless},
        {"gj_%s_%d.png", false, true, 0, 8, 1},
        {"AllianceTerritory_%s%d.png", false, false, 1, 11, kEndless},
    };
    if (type < 0 || type >= static_cast<int>(std::size(kKinds))) {
        return nullptr;
    }
    const AniKind& kind = kKinds[type];
    int count = kind.count;
    // Some monsters have more or fewer frames than their row says, so the row's count is replaced
    // by name for the three monster animations. A monster with a different number of frames needs
    // its name added here, or its animation is cut short or asks for frames that do not exist.
    if (type == MARCH_ANI_MONSTER_ATTACK) {
        count = name == "rock" ? 10 : (name == "Kulou" || name == "Shixianggui" || name == "Yeren") ? 8 : 9;
    } else if (type == MARCH_ANI_MONSTER_DIE) {
        count = name == "Griffin" ? 10 : (name == "Kulou" || name == "Shixianggui" || name == "Yeren") ? 8 : 9;
    } else if (type == MARCH_ANI_MONSTER_IDLE) {
        count = name == "rock" ? 16 : name == "Lion" ? 9 : 8;
        if (name != "rock") {
            // The idle animation ignores the caller's duration except for the rock, which has
            // twice the usual 8 frames and keeps the duration passed in.
            duration = 0.8F;
        }
    }
    if (count <= 0) {
        return nullptr;
    }
    // The name becomes part of the format before it is filled in. With name Lion, the row
    // _gj_%s_%d.png and value 45, the first frame asked for is Lion_gj_45_0.png.
    const std::string format = kind.namePrefixed ? name + kind.format : std::string(kind.format);
    const std::string text = kind.textArgument ? std::to_string(value) : std::string();
    // The idle loop begins at a random frame and wraps round, so that monsters of one kind
    // standing together do not move in step. With count 8 and start 6 the order is 6, 7, 0, 1 and
    // on to 5.
    const int start = type == MARCH_ANI_MONSTER_IDLE ? static_cast<int>(lrand48() % count) : 0;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        const int index = type == MARCH_ANI_MONSTER_IDLE ? (i + start) % count : kind.first + i;
        // Frames that cannot be loaded are left out, so the list may be shorter than count; the
        // frame time below is worked out from what was really loaded.
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(fmt::sprintf(format, text, index))) {
            frames.push_back(frame);
        }
    }
    if (frames.empty()) {
        return nullptr;
    }
    // The death's last frame and the idle's first frame linger.
    constexpr int kLinger = 10;
    if (type == MARCH_ANI_MONSTER_DIE) {
        frames.insert(frames.end(), kLinger, frames.back());
    } else if (type == MARCH_ANI_DJ) {
        frames.insert(frames.begin() + 1, kLinger, frames.front());
    }
    // The lingering copies count in the division, so the whole run still lasts duration. A death
    // of 9 frames becomes 19 entries, and with a duration of 1.9 seconds each is shown for 0.1
    // seconds, the last picture for 11 entries or 1.1 seconds.
    auto* animation = engine::Animation::create(frames, duration / static_cast<float>(frames.size()), kind.loops);
    return animation ? engine::Animate::create(animation) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------------
// The march sprite
// ---------------------------------------------------------------------------------------------------------------------

engine::Node* GlobalPlatScene::findMarchSprite(const MarchInfo& march) const
{
    for (engine::SpriteBatchNode* batch :
         {scoutTradeBatch.getObject(), troopBatch.getObject(), throneTroopBatch.getObject()}) {
        if (engine::Node* sprite = marchNodes.find(batch, march.paradeTag)) {
            return sprite;
        }
    }
    return nullptr;
}

// Makes or reuses the sprite of a march, facing along march.direction, which must therefore be set
// beforehand. Scouts, traders and troops bound for a resource tile get a container with one
// animated child; other troops get an empty sprite driven by a MarchTroopAni. Whether troops walk
// or fight depends on arrivalState, and 0 means fight.
engine::Node* GlobalPlatScene::makeMarchSprite(MarchInfo& march)
{
    const PictureDirection facing = pictureDirection(march.direction);
    const std::string dir = fmt::format("{}", facing.dir);
    const char* firstFrame = nullptr;
    int aniType = 0;
    if (march.marchType == kScout) {
        firstFrame = "Scout_army_%s_0.png";
        aniType = MARCH_ANI_SCOUT;
    } else if (march.marchType == kTrade) {
        firstFrame = "Trade_army_%s_0.png";
        aniType = MARCH_ANI_TRADE;
    } else if (isTroopType(march.marchType)) {
        // Troops heading anywhere but a resource tile leave firstFrame null, and that is what
        // sends them on to the troop path below.
        if (march.targetType == WORLD_CITY_RESOURCE) {
            firstFrame = "CJ_shadow_%s_0.png";
            aniType = MARCH_ANI_COLLECT;
        }
    } else {
        return nullptr;
    }

    if (firstFrame) {
        engine::Sprite* container = RVReloadRes::create_sprite(kContainerFrame);
        engine::Sprite* child = RVReloadRes::create_sprite(fmt::sprintf(firstFrame, dir));
        if (!container || !child || !scoutTradeBatch) {
            return nullptr;
        }
        // An empty rectangle makes the container itself draw nothing; what is seen is the animated
        // child. The container is what moves and scales and what findMarchSprite returns.
        container->setTextureRect(engine::Rect());
        if (engine::Animate* animate = makeMarchAni(aniType, facing.dir, 1.0F, "")) {
            child->runAction(animate);
        }
        container->addChild(child);
        for (engine::Node* node : container->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
                sprite->setFlipX(facing.mirrored);
            }
        }
        marchNodes.add(scoutTradeBatch, container, march.paradeTag);
        return container;
    }

    // Troop path.
    engine::Sprite* troopSprite = nullptr;
    MarchTroopAni* troop = nullptr;
    // A march that walked up to its target still has its sprite in troopBatch when the battle
    // begins. Reusing it keeps one sprite for the tag instead of leaving a second one standing; a
    // sprite already in the throne batch takes precedence.
    troopSprite = dynamic_cast<engine::Sprite*>(marchNodes.find(troopBatch, march.paradeTag));
    if (auto* hit = dynamic_cast<engine::Sprite*>(marchNodes.find(throneTroopBatch, march.paradeTag))) {
        troopSprite = hit;
    }
    const bool reused = troopSprite != nullptr;
    if (reused) {
        const auto found = marchTroopAnis.find(march.paradeTag);
        troop = found == marchTroopAnis.end() ? nullptr : found->second.getObject();
    } else {
        troopSprite = RVReloadRes::create_sprite(kTroopFrame);
        if (!troopSprite) {
            return nullptr;
        }
        troopSprite->setTextureRect(engine::Rect());
    }
    // Also reached for a reused sprite whose animation entry has gone, so that the sprite gets a
    // new animation in place of the lost one.
    if (!troop) {
        troop = MarchTroopAni::create(march, troopSprite);
        if (troop) {
            marchTroopAnis[march.paradeTag] = troop;
        }
    }
    const bool fighting = march.arrivalState == 0;
    if (troop) {
        if (!fighting) {
            troop->dowalkHandle();
        } else {
            troop->doattckHandle();
            SoundNewManager::sharedSound()->playEffects("w_attack");
            troop->troopBeAttacked();
        }
    }
    if (fighting) {
        // The callback runs ten seconds later, when the march or the scene may no longer exist. It
        // therefore carries a copy of the id and looks both up again instead of holding a
        // reference to march. It comes before RemoveSelf in the sequence, so the battle is
        // finished while the sprite is still there.
        const std::string marchId = march.uuid;
        troopSprite->runAction(engine::Sequence::create(engine::DelayTime::create(kAttackSeconds),
                                                        engine::CallFunc::create([marchId] {
                                                            if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
                                                                scene->onBattleAniFinish(marchId);
                                                            }
                                                        }),
                                                        engine::RemoveSelf::create()));
    }
    const bool atThrone = fighting && march.targetType == WORLD_CITY_THRONE;
    engine::SpriteBatchNode* home = atThrone ? throneTroopBatch.getObject() : troopBatch.getObject();
    if (reused) {
        if (atThrone && troopSprite->getParent() != home && home) {
            // Taking the sprite off its old batch may drop the last reference to it, so it is held
            // until the throne batch has it. Removing without cleanup keeps its running actions,
            // among them the sequence started just above that ends the battle.
            engine::RefPtr<engine::Sprite> keep(troopSprite);
            troopSprite->removeFromParentAndCleanup(false);
            marchNodes.add(home, troopSprite, march.paradeTag);
        }
        return troopSprite;
    }
    if (!home) {
        return nullptr;
    }
    marchNodes.add(home, troopSprite, march.paradeTag);
    return troopSprite;
}

// ---------------------------------------------------------------------------------------------------------------------
// Refreshing a march
// ---------------------------------------------------------------------------------------------------------------------

bool GlobalPlatScene::refreshMarchTarget(MarchInfo& march, double now, float dt)
{
    if (!WorldData::shared()->playerInfo.isMySelfServer()) {
        return false;
    }
    engine::Node* sprite = findMarchSprite(march);
    // Gathering marches have no battle to show: the display is removed and the battle finished at
    // once. onBattleAniFinish puts the stored march's arrivalState back to -1, so the block below
    // can carry on in the same call.
    if (march.targetType == WORLD_CITY_RESOURCE && march.arrivalState == 0) {
        if (sprite) {
            removeMarchDisplay(march);
        }
        sprite = nullptr;
        onBattleAniFinish(march.uuid);
    }
    if (march.arrivalState == -1) {
        if (march.state != march_state::kAtTarget) {
            // A march that would run out of time within this frame is ended, not moved. With now
            // 100 and dt 0.05, an endTime of 101 still moves and an endTime of 100 removes the
            // display. onBattleAniFinish relies on this when it sets endTime to 1 for a lost
            // battle.
            if (march.endTime > now + dt) {
                const bool hadSprite = sprite != nullptr;
                moveMarch(march, sprite, dt);
                return !hadSprite;
            }
            if (auto* reward = dynamic_cast<TroopRewardMarchInfo*>(&march)) {
                reward->setTroopRewardState(TroopRewardState::Arrived);
            }
            removeMarchDisplay(march);
        } else if (march.targetType == WORLD_CITY_RESOURCE) {
            // Puts back a missing marker for a march that is already gathering, for instance when
            // its tile record became known later than the march. The search by tag keeps a second
            // marker from being added on the next refresh.
            if (markerBatch && !marchNodes.find(markerBatch, march.paradeTag)) {
                const auto& tiles = WorldNewManager::getInstance()->tileRecords;
                const auto tile = tiles.find(static_cast<uint32_t>(march.targetIndex));
                if (tile != tiles.end() && tile->second.type == WORLD_CITY_RESOURCE) {
                    makeMarker(march);
                }
            }
        }
        return false;
    }
    handleArrivalState(march);
    return false;
}

// Carries out one step of an arrival. State 0 starts the battle and becomes 1; state 1 waits for
// the battle to finish; 2 sets up a camp or a gathering tile; 3 and 4 clear the tile that was
// left. All but 0 and 1 end at -1, which lets the march move again.
void GlobalPlatScene::handleArrivalState(MarchInfo& march)
{
    const int state = march.arrivalState;
    // States 0 and 1 keep the sprite, because makeMarchSprite reuses it for the battle.
    if (state != 0 && state != 1) {
        removeMarchDisplay(march);
    }
    if (state == 0) {
        for (RVLineBatchedLayer* layer : {lineLayerWhite.getObject(), lineLayerRed.getObject(),
                                          lineLayerBlue.getObject(), lineLayerGreen.getObject()}) {
            if (layer) {
                while (engine::Node* line = layer->getChildByTag(march.paradeTag)) {
                    line->removeFromParent();
                }
            }
        }
    }
    if (state == 0 || state == 1) {
        cancelMarchFollow(false);
    }
    auto& tiles = WorldNewManager::getInstance()->tileRecords;
    if (state == 0) {
        if (march.ownerType == 0) {
            WarMovieWindow::testCreate(march.actionEffect, march.targetIndex);
        }
        // The monster turns towards the march: a mirrored march picture means it came walking to
        // the right, so the monster faces left. The entry is keyed by startIndex because moveMarch
        // swapped start and target on arrival, which makes startIndex the attacked tile.
        const PictureDirection facing = pictureDirection(march.direction);
        const bool mirrored = facing.raw == -135 || facing.raw == 135 || facing.raw == 180;
        monsterFaces[march.startIndex] = mirrored ? "attack_l" : "attack_r";
        // Must come before arrivalState is set to 1 below, since makeMarchSprite takes 0 as the
        // sign to fight; with 1 it would set the troops walking and never schedule the end of the
        // battle.
        if (engine::Node* sprite = makeMarchSprite(march)) {
            sprite->setScale(kAttackScale);
            // Both choices give the tile being fought over: after the swap it is the start of a
            // returning march, otherwise the target. Unless the march passes through, the point is
            // then moved to where its path meets the city outline; an x of -1 means there is no
            // such point.
            engine::Vec2 point =
                tilePoint(march.state == march_state::kReturning ? march.startIndex : march.targetIndex);
            if (!passesThrough(march.marchType)) {
                const engine::Vec2 cross = WorldNewManager::getInstance()->getCrossPointAtCityHandle(march, -1);
                if (cross.x != -1) {
                    point = cross;
                }
            }
            sprite->setPosition(point);
        }
        march.arrivalState = 1;
    } else if (state == 2) {
        if (march.targetType == WORLD_CITY_SMALL) {
            // The brackets create a record when the tile is not known yet, so a camp can be set up
            // anywhere. The resource branch below uses find instead and does not invent a tile.
            auto& tile = tiles[static_cast<uint32_t>(march.targetIndex)];
            delCityNode(static_cast<uint32_t>(march.targetIndex));
            tile.type = WORLD_CITY_SMALL;
            tile.subType = 7;
            tile.campMarchId = march.uuid;
            onCreateCity(tile);
        } else if (march.targetType == WORLD_CITY_RESOURCE) {
            const auto tile = tiles.find(static_cast<uint32_t>(march.targetIndex));
            if (tile == tiles.end() || tile->second.type != WORLD_CITY_RESOURCE) {
                // Leaves arrivalState at 2, unlike the other ways out, so the step is tried again
                // on the next refresh until the resource tile's record is there.
                return;
            }
            delCityNode(static_cast<uint32_t>(march.targetIndex));
            makeMarker(march);
            if (march.ownerType == 0) {
                WorldNewManager::getInstance()->tileOccupants[static_cast<uint32_t>(march.targetIndex)] = march.uuid;
            }
            onCreateCity(tile->second);
        }
    } else if (state == 3) {
        // States 3 and 4 work on startIndex, the tile the march is leaving. A left camp turns into
        // blank ground, while a left resource tile loses its owner and marker but is drawn again;
        // in state 4 the resource tile itself goes blank as well.
        const auto tile = tiles.find(static_cast<uint32_t>(march.startIndex));
        if (march.targetType == WORLD_CITY_SMALL && tile != tiles.end()) {
            delCityNode(static_cast<uint32_t>(march.startIndex));
            tile->second.subType = -1;
            tile->second.type = WORLD_CITY_BLANK;
            tile->second.ownerName.clear();
            tile->second.campMarchId.clear();
        } else if (march.targetType == WORLD_CITY_RESOURCE) {
            if (markerBatch) {
                if (engine::Node* marker = marchNodes.find(markerBatch, march.paradeTag)) {
                    marker->removeFromParent();
                    marchNodes.prune(march.paradeTag);
                }
            }
            if (tile != tiles.end()) {
                tile->second.ownerName.clear();
                onCreateCity(tile->second);
            }
        }
    } else if (state == 4 && march.targetType == WORLD_CITY_RESOURCE) {
        if (markerBatch) {
            if (engine::Node* marker = marchNodes.find(markerBatch, march.paradeTag)) {
                marker->removeFromParent();
                marchNodes.prune(march.paradeTag);
            }
        }
        const auto tile = tiles.find(static_cast<uint32_t>(march.startIndex));
        if (tile != tiles.end()) {
            tile->second.ownerName.clear();
            tile->second.subType = -1;
            tile->second.type = WORLD_CITY_BLANK;
            delCityNode(static_cast<uint32_t>(march.startIndex));
        }
    }
    // State 0 has just become 1 and must stay there until onBattleAniFinish resets it; resetting
    // it here would set the march walking during its battle.
    if (march.arrivalState != 1) {
        march.arrivalState = -1;
    }
}

void GlobalPlatScene::makeMarker(const MarchInfo& march)
{
    if (!markerBatch) {
        return;
    }
    static constexpr std::string_view kMarkers[] = {"biaoji_me.png", "biaoji_durodedo.png", "biaoji_difang.png"};
    // ownerType picks the marker picture; a value outside 0 to 2 falls back to the first one
    // rather than reading past the table.
    const std::string_view frame =
        march.ownerType >= 0 && march.ownerType <= 2 ? kMarkers[march.ownerType] : kMarkers[0];
    if (engine::Sprite* marker = RVReloadRes::create_sprite(frame)) {
        // Anchored at the middle of its lower edge, so the marker stands on the tile point.
        marker->setAnchorPoint({0.5F, 0});
        marker->setPosition(tilePoint(march.targetIndex));
        if (!markerBatch->getTexture()) {
            markerBatch->setTexture(marker->getTexture());
        }
        marchNodes.add(markerBatch, marker, march.paradeTag);
    }
}

// Moves a march one frame along its path and draws it first if it has no sprite. The order
// matters: position, then velocity and direction, then the sprite made from that direction, then
// the stop at the end of the path, and last the button, sprite and camera that take the final
// point n.
void GlobalPlatScene::moveMarch(MarchInfo& march, engine::Node* sprite, float dt)
{
    auto* world = WorldNewManager::getInstance();
    const engine::Vec2 s = tilePoint(march.startIndex);
    const engine::Vec2 t = tilePoint(march.targetIndex);
    engine::Vec2 e = t;
    // An outbound march to a city or similar target stops at its outline, so its end e is the
    // crossing point. Marches to blank, camp or resource tiles, those that pass through and those
    // no longer outbound go right to the tile point.
    const bool plainEnd = march.targetType == WORLD_CITY_BLANK || march.targetType == WORLD_CITY_SMALL ||
                          march.targetType == WORLD_CITY_RESOURCE || passesThrough(march.marchType) ||
                          march.state != march_state::kOutbound;
    if (!plainEnd) {
        const engine::Vec2 cross = world->getCrossPointAtCityHandle(march, -1);
        if (cross.x != -1) {
            e = cross;
        }
    }
    engine::Vec2 b = s;
    // Troops coming home from a throne set out from its outline, not from its middle.
    if (march.targetType == WORLD_CITY_THRONE && march.state == march_state::kReturning) {
        const engine::Vec2 cross = world->getCrossPointAtCityHandle(march, -1);
        if (cross.x != -1) {
            b = cross;
        }
    }
    // The position worked out from the march's times serves when there is no sprite yet or when
    // the march has just turned back. Otherwise the march goes on from where its sprite stands,
    // which avoids jumps. returnFromTarget is used up by one frame.
    engine::Vec2 p = march.getCurrentParadePosition(b, e);
    if (sprite) {
        if (march.returnFromTarget) {
            march.returnFromTarget = false;
        } else {
            p = sprite->getPosition();
        }
    }
    // The old position was read into p just above, before the sprite is removed, so the redrawn
    // march continues from the same place.
    if (march.needsRedraw && sprite) {
        removeMarchDisplay(march);
        sprite = nullptr;
    }
    const double left = march.getCurrentParadeLineTimeLeft();
    const engine::Vec2 l = march.getCurrentParadeLineLeft(b, e, p);
    // A segment with no time left moves the march no further this frame.
    march.velocityX = left > 0 ? l.x / left : 0;
    march.velocityY = left > 0 ? l.y / left : 0;
    engine::Vec2 n =
        p + engine::Vec2(static_cast<float>(march.velocityX * dt), static_cast<float>(march.velocityY * dt));
    // The sign is turned round, so a path straight up the map gives -90. pictureDirection expects
    // headings in this sense.
    march.direction = static_cast<float>(-std::atan2(l.y, l.x) * 180 / std::numbers::pi);

    if (!sprite) {
        sprite = makeMarchSprite(march);
        // A march that is drawn again after its battle leaves the monster at its startIndex
        // standing instead of attacking; the ending of the name is kept so that it goes on facing
        // the same side.
        auto face = monsterFaces.find(march.startIndex);
        if (face != monsterFaces.end()) {
            if (face->second.ends_with("_l")) {
                face->second = "stand1_l";
            } else if (face->second.ends_with("_r")) {
                face->second = "stand1_r";
            }
        }
        if (!sprite) {
            return;
        }
        const double span = static_cast<double>(march.endTime) - march.startTime;
        const double m = march.marchTime > 0 ? march.marchTime : span;
        // The line flows at 60 when the march takes its full marchTime and faster when its span is
        // shorter: a marchTime of 300 over a span of 150 gives 120. Without a marchTime, or with
        // an empty span, it is 60.
        const auto speed = static_cast<float>(span > 0 ? m * 60 / span : 60);
        const std::string_view texture = lineTexture(march);
        if (auto* line = RVLineBatchedSprite::create(s, t, kLineThickness, speed, std::string(texture))) {
            line->setTag(march.paradeTag);
            RVLineBatchedLayer* layer = texture == kLineGreen  ? lineLayerGreen.getObject()
                                        : texture == kLineBlue ? lineLayerBlue.getObject()
                                        : texture == kLineRed  ? lineLayerRed.getObject()
                                                               : lineLayerWhite.getObject();
            if (layer) {
                layer->addChild(line);
            }
        }
        static constexpr int kOpeningPushes[] = {1, 3, 5, 6, 41, 42, 43};
        // The panel opens by itself just for an own march that has recently begun; with startTime
        // 1000 that is while the world time is below 1003. Without this check, a march redrawn
        // halfway would open its panel again. Passing false keeps the guards of onTroopInfoShow in
        // force.
        if (march.ownerType == 0 && std::ranges::find(kOpeningPushes, march.lastMsgType) != std::end(kOpeningPushes) &&
            march.startTime > WorldData::shared()->getWorldTime() - kRecentStartSeconds) {
            onTroopInfoShow(march.uuid, false);
        }
        march.needsRedraw = false;
        if ((march.marchType == kScout || march.marchType == kTrade || march.targetType == WORLD_CITY_RESOURCE) &&
            marchButtonNode) {
            auto* button = RVUsualMeths::RVButtonNode::create(engine::Size(kButtonSide, kButtonSide));
            if (button) {
                button->setContentSize({kButtonSide, kButtonSide});
                button->setAnchorPoint({0.5F, 0.5F});
                button->setPriority(kButtonPriority);
                button->setSwallow(true);
                // The button may be touched long after this call, so it keeps a copy of the id,
                // and onTroopInfoShow checks that the march still exists.
                const std::string marchId = march.uuid;
                button->setTouchEnded(
                    [marchId](RVUsualMeths::RVButtonNode* node, engine::Touch* touch, engine::TouchEvent*) {
                        auto* scene = GlobalPlatScene::instance();
                        if (scene && node->isTouchInNode(touch)) {
                            scene->onTroopInfoShow(marchId, true);
                        }
                    });
                marchNodes.add(marchButtonNode, button, march.paradeTag);
            }
        }
    }

    if (!passesThrough(march.marchType)) {
        // Going past the end is noticed by distance from the start: once n is further from s than
        // e is, the march has overshot and is put back on e. Marches that pass through skip this
        // and run until their endTime.
        const float reach = s.distance(e);
        if (march.state == march_state::kReturning) {
            if (n.distance(s) > reach) {
                n = e;
            }
        } else if (n.distance(s) > reach) {
            bool arrived = true;
            if (march.targetType == WORLD_CITY_THRONE) {
                const auto& tiles = world->tileRecords;
                const auto tile = tiles.find(static_cast<uint32_t>(march.targetIndex));
                // At a throne, arrival counts just while the king war is in state 3 and the tile
                // is known and not the player's own side's. Otherwise neither the stop at e nor
                // the turn back happens here.
                arrived = world->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR) == 3 && tile != tiles.end() &&
                          !world->checkSelfThrone(tile->second);
            }
            if (arrived) {
                n = e;
                // Blank, camp and resource targets simply hold the march at e. At other targets it
                // turns back: arrivalState 0 starts the battle on the next refresh, and the swap
                // makes the attacked tile the start, on which handleArrivalState and threatens
                // rely.
                if (march.targetType != WORLD_CITY_BLANK && march.targetType != WORLD_CITY_SMALL &&
                    march.targetType != WORLD_CITY_RESOURCE && march.arrivalState != 0) {
                    march.arrivalState = 0;
                    std::swap(march.startIndex, march.targetIndex);
                    march.state = march_state::kReturning;
                    const double nowWhole = std::floor(WorldNewManager::getTime());
                    const engine::Vec2 from = WorldNewManager::getCityPosByCityIndex(march.startIndex);
                    const engine::Vec2 to = WorldNewManager::getCityPosByCityIndex(march.targetIndex);
                    const double travel = world->getParadeTimeHandle(static_cast<double>(from.distance(to)),
                                                                     WORLD_CITY_BIG, MARCH_METHOD_NORMAL, 1.0F);
                    // The way home is timed from now in whole seconds. At 1000 with a travel time
                    // of 37.8 the endTime is 1037 and marchTime 37; as marchTime then equals the
                    // span, the line drawn for the return flows at 60.
                    march.startTime = static_cast<int32_t>(nowWhole);
                    march.endTime = static_cast<int32_t>(nowWhole + travel);
                    march.marchTime = static_cast<double>(march.endTime - march.startTime);
                }
            }
        }
    }
    if (marchButtonNode) {
        if (engine::Node* button = marchNodes.find(marchButtonNode, march.paradeTag)) {
            button->setPosition(n);
        }
    }
    sprite->setPosition(n);
    if (followMarch && followMarchId == march.uuid) {
        // The camera moves the whole map; the layer that holds the marches stays in place on it.
        engine::Node* mapNode = tileMap ? static_cast<engine::Node*>(tileMap.getObject())
                                        : (sprite->getParent() ? sprite->getParent()->getParent() : nullptr);
        if (mapNode) {
            // Shifts the map so that n lands in the middle of the window. With a half width of
            // 320, n.x of 1000 and a scale of 0.5 the map goes to -180, and -180 + 500 is 320
            // again.
            mapNode->setPosition(halfWinSize.width - n.x * mapNode->getScaleX(),
                                 halfWinSize.height - n.y * mapNode->getScaleY());
        }
    }
}

// Takes down the troop animation, sprite, lines and button of a march, but does nothing when it
// has no sprite. The marker is left standing, since it belongs to the occupied tile;
// handleArrivalState removes it when the march leaves.
void GlobalPlatScene::removeMarchDisplay(const MarchInfo& march)
{
    engine::Node* sprite = findMarchSprite(march);
    if (!sprite) {
        return;
    }
    const auto troop = marchTroopAnis.find(march.paradeTag);
    if (troop != marchTroopAnis.end()) {
        troop->second->deleteTroop();
        marchTroopAnis.erase(troop);
    }
    sprite->removeFromParentAndCleanup(true);
    for (engine::Node* layer : {static_cast<engine::Node*>(lineLayerWhite), static_cast<engine::Node*>(lineLayerRed),
                                static_cast<engine::Node*>(lineLayerBlue), static_cast<engine::Node*>(lineLayerGreen),
                                marchButtonNode.getObject()}) {
        if (layer) {
            // Removes by tag until none is left, because more than one child of a layer can carry
            // the same paradeTag.
            while (engine::Node* child = layer->getChildByTag(march.paradeTag)) {
                child->removeFromParent();
            }
        }
    }
    marchNodes.prune(march.paradeTag);
}

// Empties the march layers but keeps the layers themselves for the marches drawn next. It acts
// just while resetPending is set and does not clear that flag.
void GlobalPlatScene::doClearAllMarch()
{
    if (!resetPending) {
        return;
    }
    for (auto& [tag, troop] : marchTroopAnis) {
        troop->deleteTroop();
    }
    marchTroopAnis.clear();
    for (engine::Node* node :
         {static_cast<engine::Node*>(troopBatch), static_cast<engine::Node*>(secondTroopBatch),
          static_cast<engine::Node*>(kexueBatch), static_cast<engine::Node*>(langrenBatch),
          static_cast<engine::Node*>(throneTroopBatch), walkParticleNode.getObject(), scaledEffectNode.getObject(),
          static_cast<engine::Node*>(scoutTradeBatch), static_cast<engine::Node*>(lineBatch)}) {
        if (node) {
            node->removeAllChildrenWithCleanup(true);
        }
    }
    walkParticleBatches.clear();
    walkParticlesByTag.clear();
    for (RVLineBatchedLayer* layer : {lineLayerWhite.getObject(), lineLayerRed.getObject(), lineLayerBlue.getObject(),
                                      lineLayerGreen.getObject()}) {
        if (layer) {
            layer->removeAllChildrenWithCleanup(true);
        }
    }
    if (marchButtonNode) {
        // Buttons of a kingdom no longer shown would still open their marches' panels.
        marchButtonNode->removeAllChildrenWithCleanup(true);
    }
    // Comes after the layers have been emptied, so that the lookup by tag is brought in line with
    // what is left in them.
    marchNodes.sweep();
}

// ---------------------------------------------------------------------------------------------------------------------
// Troop panel and camera follow
// ---------------------------------------------------------------------------------------------------------------------

void GlobalPlatScene::onTroopInfoShow(const std::string& marchId, bool force)
{
    if (!force && (marchId.empty() || marchId == followMarchId || InstructController::share()->isInEmpiral() ||
                   PopupWindowManager::getInstance()->hasPopView())) {
        return;
    }
    if (!WorldNewManager::getInstance()->marches.contains(marchId) || marchId == followMarchId) {
        return;
    }
    // Set before the panel is made: a panel that closes while being made can call back into
    // cancelMarchFollow, and setting these afterwards would undo that.
    followMarchId = marchId;
    followMarch = true;
    // A scene without its panel layers has nowhere to show the panel.
    if (!followPanelNode) {
        return;
    }
    // A march that ends as its panel is made closes the panel at once: it is not put up.
    if (TroopInfoWindow* panel = TroopInfoWindow::create(marchId); panel && !panel->isClosing()) {
        troopInfoPanel = panel;
        addWindowPanel4(panel);
    }
}

// Ends a battle, called by the delayed sequence in makeMarchSprite or directly for gathering
// marches. With arrivalState back at -1 the next refresh moves the march again. The sprite is not
// removed here: the sequence or the caller does that, and moveMarch then draws a new one walking
// home.
void GlobalPlatScene::onBattleAniFinish(const std::string& marchId)
{
    // A march that ended during its attack animation has nothing left to finish.
    auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(marchId);
    if (found == marches.end()) {
        return;
    }
    MarchInfo& march = found->second;
    march.arrivalState = -1;
    if (march.lostBattle) {
        // A time long past, so the next refresh treats a march on the move as ended and takes it
        // off the map instead of walking it home.
        march.endTime = 1;
    }
    if (march.ownerType == MarchInfo::kOwnMarch && march.state == march_state::kReturning) {
        QueueNewManager::getInstance()->addMarchQueListInfo(marchId);
        WorldNewManager::getInstance()->updateGlobalTroopRes(marchId);
    } else if (march.state == march_state::kAtTarget) {
        WorldNewManager::getInstance()->updateGlobalTroopRes(marchId);
    }
    const auto troop = marchTroopAnis.find(march.paradeTag);
    if (troop != marchTroopAnis.end()) {
        if (troop->second) {
            troop->second->deleteTroop();
        }
        marchTroopAnis.erase(troop);
    }
    // The old line still ran towards the target; the march gets a new line, and a button if it has
    // one, when moveMarch draws it again.
    for (engine::Node* layer : {static_cast<engine::Node*>(lineLayerWhite), static_cast<engine::Node*>(lineLayerRed),
                                static_cast<engine::Node*>(lineLayerGreen), static_cast<engine::Node*>(lineLayerBlue),
                                marchButtonNode.getObject()}) {
        if (layer) {
            while (engine::Node* child = layer->getChildByTag(march.paradeTag)) {
                child->removeFromParentAndCleanup(true);
            }
        }
    }
    marchNodes.prune(march.paradeTag);
}

// Stops the camera and closes the panel, or with keepPanel leaves the panel open and merely
// forgets it. All fields are cleared before closeThis, so that the call coming back from the panel
// finds nothing left to close.
void GlobalPlatScene::cancelMarchFollow(bool keepPanel)
{
    followMarch = false;
    followMarchId.clear();
    // The panel's close calls back here to forget it: hold it until its close is done.
    engine::RefPtr<engine::Node> open(troopInfoPanel.getObject());
    troopInfoPanel = nullptr;
    if (auto* panel = dynamic_cast<TroopInfoWindow*>(open.get()); panel && !keepPanel) {
        panel->closeThis();
    }
}

engine::Vec2 GlobalPlatScene::getMarchInfoPoint(const MarchInfo& march) const
{
    const engine::Node* sprite = findMarchSprite(march);
    // The point (-1, -1) tells the caller that the march is not drawn at present.
    return sprite ? sprite->getPosition() : engine::Vec2(-1, -1);
}

void GlobalPlatScene::getMarchInfoCallback(engine::Ref* object)
{
    const auto* info = dynamic_cast<engine::Dictionary*>(object);
    if (!info) {
        return;
    }
    // Negative values become 0 before the cast; -1 would otherwise turn into the tile index
    // 4294967295.
    const engine::Vec2 position =
        WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(std::max(dict_read::integer(info, "point"), 0)));
    if (tileMap) {
        // The map reloads around a tile (column, row), not around a world position.
        tileMap->updateDynamicMap(DynamicTilePlat::getTilePtByNewViewPt(position));
    }
}
