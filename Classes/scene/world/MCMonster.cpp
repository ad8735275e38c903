/*
 * Builds a monster's clip from its row in the "rebel" table and keeps it moving from one sequence
 * to the next. Creation registers six named sequences made from three sets of frames, with the
 * left-facing ones mirrored. When a sequence ends, playComplete hands its name to nextSequence and
 * plays the answer. The names put together there must therefore match the registered ones,
 * including the "_r" or "_l" ending that carries the side along.
 */
#include "scene/world/MCMonster.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "scene/world/MarchTroopAni.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace {
constexpr float kSequenceFrameTime = 0.2F;
constexpr int kFramesPerSequence = 7;
/// The clip stands this far from the tile's map point.
const engine::Vec2 kSiteOffset(-128 + 110, -72 + 110);

engine::Array* framesOf(const std::string& picture, const std::string& kind)
{
    auto* frames = engine::Array::create();
    for (const std::string& name : MCMonster::frameNames(picture, kind)) {
        frames->addObject(engine::String::create(name));
    }
    return frames;
}
} // namespace

MCMonster::MCMonster(MovieclipInfo* info) : Movieclip(info) {}

MCMonster::~MCMonster() = default;

// Frames count from 1 to 7: picture "wolf" and kind "stand1" give "wolf_SE_stand1_1.png" up to
// "wolf_SE_stand1_7.png".
std::vector<std::string> MCMonster::frameNames(const std::string& picture, const std::string& kind)
{
    std::vector<std::string> names;
    names.reserve(kFramesPerSequence);
    for (int frame = 1; frame <= kFramesPerSequence; ++frame) {
        names.push_back(picture + "_SE_" + kind + "_" + std::to_string(frame) + ".png");
    }
    return names;
}

MCMonster* MCMonster::createMovieClipByInfo(const std::string& monsterId)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("rebel");
    const auto* row = table ? table->objectAs<engine::Dictionary>(monsterId) : nullptr;
    if (!row) {
        return nullptr;
    }
    const std::string picture = dict_read::text(row, "picture");

    MovieclipInfo* info = MovieclipInfo::createFrameInfo(picture + "_SE_stand1_1.png", 0.1F, 1);
    struct Sequence {
        const char* name;
        const char* kind;
        bool mirrored;
        unsigned loops;
    };
    static constexpr Sequence kSequences[] = {
        {"attack_r", "attack1", false, 7}, {"attack_l", "attack1", true, 7}, {"stand1_r", "stand1", false, 2},
        {"stand2_r", "stand2", false, 1},  {"stand1_l", "stand1", true, 2},  {"stand2_l", "stand2", true, 1},
    };
    // The sequence name and the frame kind differ for the attack: "attack_r" and "attack_l" both
    // take their frames from "attack1". nextSequence knows the sequence by the name, not by the
    // kind.
    for (const Sequence& sequence : kSequences) {
        info->addFrameInfo(sequence.name, framesOf(picture, sequence.kind), sequence.mirrored, kSequenceFrameTime,
                           sequence.loops, "default");
    }

    auto* clip = new MCMonster(info);
    clip->setResourceType(dict_read::integer(row, "resourceType"));
    // The caller gets an autoreleased clip and has to retain it or add it to a parent to keep it.
    clip->autorelease();
    return clip;
}

// Splits the name into a base and its last two characters, the side. "stand1_r" is followed by one
// "stand2_r"; "attack_l" with random 4 is followed by "stand1_l" for 2 + 4 % 3 = 3 loops. Idle
// loops range from 2 to 4. A name with an unknown base gives the default answer of 0 loops.
MCMonster::Next MCMonster::nextSequence(const std::string& finished, long random)
{
    // A shorter name would make `size() - 2` wrap around, as the size is unsigned.
    if (finished.size() < 2) {
        return {};
    }
    const std::string base = finished.substr(0, finished.size() - 2);
    const std::string side = finished.substr(finished.size() - 2);
    const auto idleLoops = static_cast<unsigned>(2 + (random < 0 ? -random : random) % 3);
    if (base == "stand1") {
        return {"stand2" + side, 1, false};
    }
    if (base == "stand2") {
        return {"stand1" + side, idleLoops, false};
    }
    if (base == "attack") {
        return {"stand1" + side, idleLoops, true};
    }
    return {};
}

void MCMonster::playComplete(engine::Ref* name)
{
    const auto* finished = dynamic_cast<engine::String*>(name);
    if (!finished) {
        return;
    }
    const Next next = nextSequence(finished->getCString(), lrand48());
    // No loops means no follower: the chain ends here and nothing new is played.
    if (next.loops == 0) {
        return;
    }
    if (next.stopsSound) {
        SoundNewManager::sharedSound()->stopAllEffects();
    }
    play(next.name, kSequenceFrameTime, next.loops);
}

// The sprite's tag is read as a tile index, so it must be set before this call. The clip then
// stands at the tile's map point moved by (-18, 38).
void MCMonster::updateSiteToWorld()
{
    engine::Sprite* sprite = getSprtie();
    if (!sprite) {
        return;
    }
    setPoint(troop_geometry::mapPointOfIndex(sprite->getTag()) + kSiteOffset);
}
