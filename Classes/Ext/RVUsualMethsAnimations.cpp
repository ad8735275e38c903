// Frame animations from numbered sprite frames, the colour-capable nodes of a tree and the system-update
// announcement.
#include "Ext/RVUsualMeths.h"
#include "controller/online/LuaManager.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelProtocol.h"

#include <fmt/printf.h>

#include <cstdlib>
#include <vector>

namespace {

/// The random part of the two-part animation: part A 4 to 23 times, then a pause of 2 to 4 seconds.
constexpr long kRepeatSpread = 20;
constexpr unsigned kRepeatBase = 4;
constexpr long kPauseSpread = 3;
// The remainder of a draw by 3 is 0, 1 or 2, so the pause is a whole number of seconds: 2, 3 or 4.
constexpr float kPauseBase = 2.0F;

/// The series of frames 1 to count of the format, with smooth filtering; a missing frame is the placeholder.
std::vector<engine::SpriteFrame*> loadFrames(const std::string& format, int count)
{
    std::vector<engine::SpriteFrame*> frames;
    for (int n = 1; n <= count; ++n) {
        // The format is printf style and takes one integer: "a_%d.png" with a count of 3 asks for
        // a_1.png, a_2.png and a_3.png.
        engine::SpriteFrame* frame = RVReloadRes::load_resource(fmt::sprintf(format, n));
        // A null frame is left out, not kept as a gap, so later frames move down: if frame 2 of 4
        // is null, index 1 holds frame 3. Indexes and splits used by the callers count loaded
        // frames, not file numbers.
        if (!frame) {
            continue;
        }
        if (engine::Texture2D* texture = frame->getTexture()) {
            // The filter belongs to the texture, so it also applies to other frames cut from the
            // same one.
            texture->setAntiAliasTexParameters();
        }
        frames.push_back(frame);
    }
    return frames;
}

/// Anchor, scale and the frame shown at once; an index outside the series shows nothing new.
void prepare(engine::Sprite* sprite, const std::vector<engine::SpriteFrame*>& frames, int shown)
{
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setScale(1.0F);
    // The index starts at 0 while file numbers start at 1, so 0 shows frame 1. Passing -1 leaves
    // the sprite's current frame in place.
    if (shown >= 0 && static_cast<size_t>(shown) < frames.size()) {
        sprite->setDisplayFrame(frames.at(static_cast<size_t>(shown)));
    }
}

engine::Animate* animate(const std::vector<engine::SpriteFrame*>& frames, float delay)
{
    return engine::Animate::create(engine::Animation::create(frames, delay));
}

void run(engine::Sprite* sprite, engine::Action* action)
{
    // Without this, a second call would leave two animations setting frames on one sprite. It also
    // ends moves or fades already running, so a caller must start those afterwards.
    sprite->stopAllActions();
    sprite->runAction(action);
}

bool isColourCapable(engine::Node* node)
{
    // A dynamic_cast can reach an interface outside the Node hierarchy, so a node of any class
    // that implements LabelProtocol qualifies.
    return dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::Scale9Sprite*>(node) ||
           dynamic_cast<engine::LayerColor*>(node) || dynamic_cast<engine::LabelProtocol*>(node);
}

} // namespace

void RVUsualMeths::makeAnimBySpr(engine::Sprite* sprite, const std::string& format, int count, float delay, int shown)
{
    if (!sprite) {
        return;
    }
    const auto frames = loadFrames(format, count);
    prepare(sprite, frames, shown);
    run(sprite, engine::RepeatForever::create(animate(frames, delay)));
}

// Plays the series once, with no repeat; the first loaded frame is visible while startDelay runs.
void RVUsualMeths::makeAnimBySpr1(engine::Sprite* sprite, const std::string& format, int count, float startDelay,
                                  float delay)
{
    if (!sprite) {
        return;
    }
    const auto frames = loadFrames(format, count);
    prepare(sprite, frames, 0);
    run(sprite, engine::Sequence::create(engine::DelayTime::create(startDelay), animate(frames, delay)));
}

// The pause opens each round, the first included, so the frame picked by shown is visible until
// the first play begins.
void RVUsualMeths::makeInternalAnimSpr(engine::Sprite* sprite, const std::string& format, int count, float delay,
                                       int shown, float pause)
{
    if (!sprite) {
        return;
    }
    const auto frames = loadFrames(format, count);
    prepare(sprite, frames, shown);
    run(sprite, engine::RepeatForever::create(
                    engine::Sequence::create(engine::DelayTime::create(pause), animate(frames, delay))));
}

// Each round plays part A several times, part B once, then rests. With 10 loaded frames and a
// split of 6, part A is frames 1 to 6 and part B is 7 to 10.
void RVUsualMeths::makeAnimBySpr2(engine::Sprite* sprite, const std::string& format, int count, int split, float delay,
                                  int shown)
{
    if (!sprite) {
        return;
    }
    const auto frames = loadFrames(format, count);
    prepare(sprite, frames, shown);
    // Clamping keeps the iterator within the series: a split of 12 over 10 frames puts all of them
    // in part A and leaves part B empty, and a negative split does the reverse.
    const auto cut = frames.begin() + std::clamp<std::ptrdiff_t>(split, 0, static_cast<std::ptrdiff_t>(frames.size()));
    const std::vector<engine::SpriteFrame*> partA(frames.begin(), cut);
    const std::vector<engine::SpriteFrame*> partB(cut, frames.end());
    // Drawn once, so every cycle of one sprite lasts the same; different sprites differ.
    const auto repeats = static_cast<unsigned>(lrand48() % kRepeatSpread) + kRepeatBase;
    const float pause = static_cast<float>(lrand48() % kPauseSpread) + kPauseBase;
    run(sprite, engine::RepeatForever::create(
                    engine::Sequence::create(engine::Repeat::create(animate(partA, delay), repeats),
                                             animate(partB, delay), engine::DelayTime::create(pause))));
}

// Appends to the list without clearing it, in depth-first order. The node passed in is not tested
// itself, only what lies below it.
void RVUsualMeths::getRGBAProtocols(engine::Node* node, std::vector<engine::Node*>& list)
{
    if (!node) {
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        if (isColourCapable(child)) {
            // The search stops at a match, so a label placed inside a sprite is not listed; only
            // the sprite is.
            list.push_back(child);
        } else {
            getRGBAProtocols(child, list);
        }
    }
}

void RVUsualMeths::flySystemUpdateTip(double time, bool flag, const std::string& text, int kind,
                                      const std::string& secondText)
{
    LuaManager::getInstance()->addSystemUpdate(time, flag, text, kind, secondText);
}
