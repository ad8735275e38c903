/*
 * Plays frame animations by name and chains them. A `MovieclipInfo` keeps `PlayItemInfo` records
 * in a dictionary keyed by name, along with default timing; a `Movieclip` looks up the record at
 * each `play`, turns its frame names into an animation and runs that on its one sprite. The last
 * action of the run calls `playComplete`, which looks up the playing name again and starts the
 * sequence named as next. An unknown name, a null information or a missing sprite means that
 * nothing plays.
 */
#include "view/guiExt/Movieclip.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

PlayItemInfo::PlayItemInfo(std::string name, engine::Array* frames, bool mirrored, std::unique_ptr<PlayParams> params,
                           std::string nextName)
    : m_frames(frames), m_mirrored(mirrored), m_params(std::move(params)), m_name(std::move(name)),
      m_nextName(std::move(nextName))
{
}

MovieclipInfo::MovieclipInfo() : m_sequences(engine::Dictionary::create()) {}

// The record comes back autoreleased and the clip that takes it holds the one reference, so that it goes with its
// clip; a record handed out with a second reference, of which the clip releases only one, would never be freed. The
// item-building forms below keep no reference of their own for the same reason.
MovieclipInfo* MovieclipInfo::createFrameInfo(const std::string& firstFrame, float frameTime, unsigned repeatCount)
{
    auto* info = new MovieclipInfo();
    info->autorelease();
    info->m_defaultParams = createPlayParams(frameTime, repeatCount);
    info->m_firstFrame = firstFrame;
    return info;
}

std::unique_ptr<PlayParams> MovieclipInfo::createPlayParams(float frameTime, unsigned repeatCount)
{
    return std::make_unique<PlayParams>(PlayParams{frameTime, repeatCount});
}

void MovieclipInfo::addFrameInfo(PlayItemInfo* item)
{
    if (item) {
        m_sequences->setObject(item, item->getName());
    }
}

// Null parameters mark the sequence as using the clip's defaults. They are looked up at each
// `play`, so a later `setDefaultPlayParams` reaches this sequence too, while the longer form below
// fixes its own numbers here.
void MovieclipInfo::addFrameInfo(const std::string& name, engine::Array* frames, bool mirrored)
{
    // `new` gives one reference and the `RefPtr` a second; the release drops the first. Once the
    // dictionary has taken its own and the `RefPtr` goes out of scope, the dictionary's is the one
    // left.
    const engine::RefPtr<PlayItemInfo> item(new PlayItemInfo(name, frames, mirrored, nullptr, ""));
    item->release();
    addFrameInfo(item.get());
}

void MovieclipInfo::addFrameInfo(const std::string& name, engine::Array* frames, bool mirrored, float frameTime,
                                 unsigned repeatCount, const std::string& nextName)
{
    const engine::RefPtr<PlayItemInfo> item(
        new PlayItemInfo(name, frames, mirrored, createPlayParams(frameTime, repeatCount), nextName));
    item->release();
    addFrameInfo(item.get());
}

PlayItemInfo* MovieclipInfo::getPlayItemInfo(const std::string& name) const
{
    return dynamic_cast<PlayItemInfo*>(m_sequences->objectForKey(name));
}

void MovieclipInfo::setDefaultPlayParams(float frameTime, unsigned repeatCount)
{
    if (!m_defaultParams) {
        m_defaultParams = createPlayParams(frameTime, repeatCount);
        return;
    }
    // Written in place, so a pointer got earlier from `getDefaultPlayParams` stays valid and sees
    // the new numbers.
    m_defaultParams->frameTime = frameTime;
    m_defaultParams->repeatCount = repeatCount;
}

Movieclip::Movieclip(MovieclipInfo* info) : m_info(info)
{
    // Without an information there is no sprite either; the other methods check for both.
    if (!info) {
        return;
    }
    m_firstFrame = info->getFirstFrameName();
    if (engine::SpriteFrame* frame = RVReloadRes::get_sf(m_firstFrame)) {
        m_sprite = engine::Sprite::createWithSpriteFrame(frame);
    }
}

Movieclip::~Movieclip() = default;

void Movieclip::play(const std::string& name)
{
    const PlayItemInfo* item = m_info ? m_info->getPlayItemInfo(name) : nullptr;
    if (!item) {
        return;
    }
    // The sequence's own parameters win, then the clip's defaults, then the struct's initial
    // values: 0.1 seconds a frame, played once.
    const PlayParams* params = item->getPlayParams() ? item->getPlayParams() : m_info->getDefaultPlayParams();
    const PlayParams fallback;
    const PlayParams& chosen = params ? *params : fallback;
    play(name, chosen.frameTime, chosen.repeatCount);
}

void Movieclip::play(const std::string& name, float frameTime, unsigned repeatCount)
{
    // Set before the checks, so `getPlayingName` answers the last name asked for even when nothing
    // plays.
    m_playingName = name;
    const PlayItemInfo* item = m_info ? m_info->getPlayItemInfo(name) : nullptr;
    if (!item || !m_sprite) {
        return;
    }
    std::vector<engine::SpriteFrame*> frames;
    if (engine::Array* names = item->getFrames()) {
        for (size_t i = 0; i < names->count(); ++i) {
            if (const auto* frameName = names->objectAt<engine::String>(i)) {
                frames.push_back(RVReloadRes::load_resource(frameName->getString()));
            }
        }
    }
    engine::Animation* animation = engine::Animation::create(frames, frameTime, repeatCount);
    // The old run is stopped together with its closing callback, so an interrupted sequence never
    // starts its follower.
    m_sprite->stopAllActions();
    m_sprite->setFlipX(item->isMirrored());
    // With no animation the callback is not scheduled either, and the chain ends here.
    if (!animation) {
        return;
    }
    auto* finished = engine::CallFuncO::create(this, &Movieclip::playComplete, engine::String::create(name));
    m_sprite->runAction(engine::Sequence::create(engine::Animate::create(animation), finished));
}

void Movieclip::setPoint(const engine::Vec2& point)
{
    if (m_sprite) {
        m_sprite->setPosition(point);
    }
}

void Movieclip::stop()
{
    if (m_sprite) {
        m_sprite->stopAllActions();
    }
}

void Movieclip::playComplete(engine::Ref* /*name*/)
{
    // The follower comes from `m_playingName`, not from the argument. A sequence that names itself
    // as next repeats until `stop` or another `play`.
    const PlayItemInfo* item = m_info ? m_info->getPlayItemInfo(m_playingName) : nullptr;
    if (item && !item->getNextName().empty()) {
        play(item->getNextName());
    }
}
