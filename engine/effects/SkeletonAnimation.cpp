/*
 * Plays skeletal animations and draws the posed result as textured quads. Creation fetches a
 * shared SkeletonData and its atlas pages, sizes one state per bone and slot, and takes the setup
 * pose. Each update() advances the track clocks, then pose() rebuilds everything from the setup
 * pose, lays each started track over it in index order, and turns local bone values into world
 * matrices. draw() only reads that result, so whatever changes a track calls pose() itself instead
 * of waiting for the next update. Skeleton data is shared between nodes and is never written here;
 * the bone, slot and track states belong to the node.
 */
#include "engine/effects/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;
constexpr float kFullTurn = 360;
constexpr int kUpdatePriority = 1;

// Keyed by atlas path alone, so skeletons loaded at different scales share one atlas. The
// function-local static is built on first use, which avoids any dependence on the order in which
// globals are initialised.
std::map<std::string, std::shared_ptr<SkeletonAtlas>>& atlasCache()
{
    static std::map<std::string, std::shared_ptr<SkeletonAtlas>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<SkeletonData>>& skeletonCache()
{
    static std::map<std::string, std::shared_ptr<SkeletonData>> cache;
    return cache;
}

/// The key at or before `time`, or -1 before the first.
template <class Key>
int keyIndex(const std::vector<Key>& keys, float time)
{
    // Binary search, so the keys must be in ascending time. With keys at 0, 1 and 2, time 1.5
    // finds the key at 2, and one less gives index 1. Of several keys at the same time the last
    // one wins.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

/// The eased fraction between key `i` and the next one.
template <class Key>
float fraction(const std::vector<Key>& keys, int i, float time)
{
    const Key& from = keys[static_cast<size_t>(i)];
    // Needs a key after `i`; callers test i + 1 against the size first and hold the last key's
    // value otherwise.
    const Key& to = keys[static_cast<size_t>(i) + 1];
    const float span = to.time - from.time;
    // Keys at 1 and 3 with time 1.5 give t = 0.25 before easing. A span of zero would divide by
    // zero, so it counts as already arrived.
    const float t = span > 0 ? std::clamp((time - from.time) / span, 0.0f, 1.0f) : 1.0f;
    return from.curve.apply(t);
}

uint8_t toByte(float component)
{
    // The clamp comes first because tints or eased colours may leave 0 to 1, and a value above 255
    // would not fit the byte. 0.5 gives 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

BlendFunc blendFor(SkeletonBlend blend, bool premultiplied)
{
    switch (blend) {
    case SkeletonBlend::Additive:
        // With premultiplied alpha the source colour is already weighted by its alpha, so it is
        // added at full strength; weighting it again would darken soft edges.
        return premultiplied ? BlendFunc{blend::kOne, blend::kOne} : kBlendAdditive;
    case SkeletonBlend::Multiply:
        return {blend::kDstColor, blend::kOneMinusSrcAlpha};
    case SkeletonBlend::Screen:
        return {blend::kOne, blend::kOneMinusSrcColor};
    case SkeletonBlend::Normal:
        break;
    }
    return premultiplied ? kBlendAlphaPremultiplied : kBlendAlphaNonPremultiplied;
}

} // namespace

void SkeletonAnimation::purgeCache()
{
    // Nodes already created keep working: each holds its skeleton through a shared pointer, and
    // the skeleton holds its atlas. Only later creations read the files again.
    skeletonCache().clear();
    atlasCache().clear();
}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::init(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    // The scale is part of the key because the parser multiplies it into positions and sizes, so
    // the same file at scale 1 and at scale 2 yields different data.
    const std::string key = fmt::format("{}|{}|{}", skeletonFile, atlasFile, scale);
    auto& skeletons = skeletonCache();
    auto found = skeletons.find(key);
    if (found == skeletons.end()) {
        auto& atlases = atlasCache();
        auto atlas = atlases.find(atlasFile);
        if (atlas == atlases.end()) {
            std::shared_ptr<SkeletonAtlas> loaded = SkeletonAtlas::load(atlasFile);
            if (!loaded)
                return false;
            atlas = atlases.emplace(atlasFile, std::move(loaded)).first;
        }
        // Failures are not cached, so a later call tries the file again. The atlas stays cached
        // even when the skeleton fails to load.
        std::shared_ptr<SkeletonData> data = SkeletonData::load(skeletonFile, atlas->second, scale);
        if (!data)
            return false;
        found = skeletons.emplace(key, std::move(data)).first;
    }
    return init(found->second);
}

bool SkeletonAnimation::init(std::shared_ptr<SkeletonData> data)
{
    if (!Node::init() || !data || !data->atlas)
        return false;
    m_data = std::move(data);
    // Textures are added in the atlas's page order, because draw() uses a region's page number
    // directly as an index into m_pages. One page that cannot be loaded fails the whole creation.
    for (const SkeletonAtlas::Page& page : m_data->atlas->getPages()) {
        Texture2D* texture = TextureCache::getInstance().addImage(page.imagePath);
        if (!texture)
            return false;
        m_pages.emplace_back(texture);
    }
    // Without a skin named "default" the first one takes its place; with no skins at all both
    // pointers stay null and draw() shows nothing. The pointers lead into m_data->skins and are
    // valid only as long as m_data is held.
    m_defaultSkin = m_data->findSkin("default");
    if (!m_defaultSkin && !m_data->skins.empty())
        m_defaultSkin = &m_data->skins.front();
    m_skin = m_defaultSkin;
    m_bones.resize(m_data->bones.size());
    m_slots.resize(m_data->slots.size());
    // A slot yields at most one quad, so after this reserve draw() does not have to grow the
    // vector.
    m_quads.reserve(m_data->slots.size());
    setContentSize(m_data->size);
    setToSetupPose();
    return true;
}

void SkeletonAnimation::setToSetupPose()
{
    // The tracks are left untouched, so the next pose() lays their animations over this again.
    // Clear the tracks as well to stay in the setup pose.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const SkeletonData::Bone& setup = m_data->bones[i];
        BoneState& bone = m_bones[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].color = m_data->slots[i].color;
        m_slots[i].attachment = m_data->slots[i].attachment;
    }
    updateWorldTransforms();
}

const SkeletonData::Animation* SkeletonAnimation::findAnimation(const std::string& name) const
{
    // The result points into m_data and is stored in tracks, so it must not outlive the skeleton.
    const SkeletonData::Animation* animation = m_data ? m_data->findAnimation(name) : nullptr;
    if (!animation)
        logWarning("skeleton: no animation \"{}\"", name);
    return animation;
}

SkeletonAnimation::Track& SkeletonAnimation::trackAt(int index)
{
    // Negative indexes land on track 0, and a high one creates empty tracks below it: index 3 on a
    // new node makes four. The returned reference is good only until the next call that grows
    // m_tracks.
    const size_t at = static_cast<size_t>(std::max(0, index));
    if (m_tracks.size() <= at)
        m_tracks.resize(at + 1);
    return m_tracks[at];
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    Track& entry = trackAt(track);
    // Starting from a fresh Track drops the queue and sets the clock to zero. An unknown name
    // therefore stops what was playing and leaves the track empty, rather than letting the old
    // animation run on.
    entry = Track();
    entry.current.animation = findAnimation(name);
    entry.current.loop = loop;
    pose();
    return entry.current.animation != nullptr;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    // Looked up before the track is touched, so an unknown name neither creates a track nor
    // disturbs a playing one.
    const SkeletonData::Animation* animation = findAnimation(name);
    if (!animation)
        return false;
    Track& entry = trackAt(track);
    if (!entry.current.animation) {
        entry = Track();
        entry.current = {animation, loop, 0};
        // On an empty track the delay becomes negative time: a delay of 0.5 starts the clock at
        // -0.5, and pose() skips the track until it reaches 0. The track already counts as
        // occupied, so a further addAnimation() queues behind it.
        entry.time = -std::max(0.0f, delay);
        pose();
    } else {
        entry.queue.push_back({animation, loop, std::max(0.0f, delay)});
    }
    return true;
}

void SkeletonAnimation::clearTrack(int track)
{
    // The slot in m_tracks is emptied, not removed, so the tracks above keep their indexes. Unlike
    // trackAt(), an index out of range changes nothing.
    if (track >= 0 && static_cast<size_t>(track) < m_tracks.size())
        m_tracks[static_cast<size_t>(track)] = Track();
    pose();
}

void SkeletonAnimation::clearTracks()
{
    m_tracks.clear();
    pose();
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const
{
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size())
        return {};
    const SkeletonData::Animation* animation = m_tracks[static_cast<size_t>(track)].current.animation;
    return animation ? animation->name : std::string();
}

bool SkeletonAnimation::isTrackComplete(int track) const
{
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size())
        return true;
    const Track& entry = m_tracks[static_cast<size_t>(track)];
    if (!entry.current.animation)
        return true;
    // A looping track never completes, nor does one with something queued. The clock of a track
    // that does not loop runs on past the duration, which keeps this true once reached.
    return !entry.current.loop && entry.queue.empty() && entry.time >= entry.current.animation->duration;
}

bool SkeletonAnimation::setSkin(const std::string& name)
{
    const SkeletonData::Skin* skin = m_data ? m_data->findSkin(name) : nullptr;
    if (!skin) {
        logWarning("skeleton: no skin \"{}\"", name);
        return false;
    }
    // Only the pointer changes. draw() looks attachments up by name every time, so the new skin
    // shows on the next draw without posing again. An unknown name leaves the current skin in
    // place.
    m_skin = skin;
    return true;
}

void SkeletonAnimation::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(kUpdatePriority);
}

void SkeletonAnimation::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonAnimation::update(float dt)
{
    // The time scale affects delays as well as playback, since both are measured on the same track
    // clock.
    const float step = dt * m_timeScale;
    for (Track& track : m_tracks) {
        if (!track.current.animation)
            continue;
        track.time += step;
        const float duration = track.current.animation->duration;
        // Also covers a track still waiting out its start delay, because its negative time lies
        // below any duration.
        if (track.queue.empty() || track.time < duration)
            continue;
        // The round is done: the next entry starts once its delay has passed.
        const Entry& next = track.queue.front();
        const float over = track.time - duration;
        if (over >= next.delay) {
            track.current = next;
            track.queue.pop_front();
            track.time = over - next.delay;
        }
    }
    pose();
}

void SkeletonAnimation::pose()
{
    if (!m_data)
        return;
    // Everything goes back to setup first because applyAnimation() writes only what a timeline
    // covers. Without this, a bone moved by an animation that has since been replaced would stay
    // where it was left.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const SkeletonData::Bone& setup = m_data->bones[i];
        m_bones[i].x = setup.x;
        m_bones[i].y = setup.y;
        m_bones[i].rotation = setup.rotation;
        m_bones[i].scaleX = setup.scaleX;
        m_bones[i].scaleY = setup.scaleY;
    }
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].color = m_data->slots[i].color;
        m_slots[i].attachment = m_data->slots[i].attachment;
    }
    // Index order gives higher tracks precedence: each writes over what lower ones set for the
    // same property, with no mixing between them.
    for (const Track& track : m_tracks) {
        const SkeletonData::Animation* animation = track.current.animation;
        if (!animation || track.time < 0)
            continue;
        float time = track.time;
        // A looping animation of 2 seconds at time 5 is posed at 1, while one that does not loop
        // is held at 2. The duration test keeps fmod from dividing by zero, which would give NaN.
        if (track.current.loop && animation->duration > 0)
            time = std::fmod(time, animation->duration);
        else
            time = std::min(time, animation->duration);
        applyAnimation(*animation, time);
    }
    updateWorldTransforms();
}

void SkeletonAnimation::applyAnimation(const SkeletonData::Animation& animation, float time)
{
    // Before a timeline's first key its property is left alone, so the setup value or that of a
    // lower track shows through. After the last key the last value holds. Bone and slot indexes
    // are used unchecked and must fit this skeleton.
    for (const SkeletonData::BoneTimelines& timelines : animation.bones) {
        BoneState& bone = m_bones[static_cast<size_t>(timelines.bone)];
        const SkeletonData::Bone& setup = m_data->bones[static_cast<size_t>(timelines.bone)];
        if (const int i = keyIndex(timelines.rotate, time); i >= 0) {
            float angle = timelines.rotate[static_cast<size_t>(i)].value;
            if (static_cast<size_t>(i) + 1 < timelines.rotate.size()) {
                float delta = timelines.rotate[static_cast<size_t>(i) + 1].value - angle;
                // Takes the short way round. From 350 to 10 the difference is -340; rounding -340
                // / 360 gives -1, so the difference becomes 20 and the bone turns on through 360
                // instead of swinging back.
                delta -= std::round(delta / kFullTurn) * kFullTurn;
                angle += delta * fraction(timelines.rotate, i, time);
            }
            bone.rotation = setup.rotation + angle;
        }
        if (const int i = keyIndex(timelines.translate, time); i >= 0) {
            Vec2 value = timelines.translate[static_cast<size_t>(i)].value;
            if (static_cast<size_t>(i) + 1 < timelines.translate.size())
                value = Vec2::lerp(value, timelines.translate[static_cast<size_t>(i) + 1].value,
                                   fraction(timelines.translate, i, time));
            // Key values are offsets from the setup pose, not from the bone's current state, so a
            // higher track replaces a lower one's movement instead of adding to it.
            bone.x = setup.x + value.x;
            bone.y = setup.y + value.y;
        }
        if (const int i = keyIndex(timelines.scale, time); i >= 0) {
            Vec2 value = timelines.scale[static_cast<size_t>(i)].value;
            if (static_cast<size_t>(i) + 1 < timelines.scale.size())
                value = Vec2::lerp(value, timelines.scale[static_cast<size_t>(i) + 1].value,
                                   fraction(timelines.scale, i, time));
            // Scale keys are factors on the setup scale, so a key of 1 leaves the bone at its
            // setup size.
            bone.scaleX = setup.scaleX * value.x;
            bone.scaleY = setup.scaleY * value.y;
        }
    }
    for (const SkeletonData::SlotTimelines& timelines : animation.slots) {
        SlotState& slot = m_slots[static_cast<size_t>(timelines.slot)];
        // Names cannot be blended, so the picture switches exactly at the key. An empty name hides
        // the slot, as draw() skips it.
        if (const int i = keyIndex(timelines.attachment, time); i >= 0)
            slot.attachment = timelines.attachment[static_cast<size_t>(i)].name;
        if (const int i = keyIndex(timelines.color, time); i >= 0) {
            Color4F value = timelines.color[static_cast<size_t>(i)].value;
            if (static_cast<size_t>(i) + 1 < timelines.color.size()) {
                const Color4F& to = timelines.color[static_cast<size_t>(i) + 1].value;
                const float f = fraction(timelines.color, i, time);
                value = Color4F(value.r + (to.r - value.r) * f, value.g + (to.g - value.g) * f,
                                value.b + (to.b - value.b) * f, value.a + (to.a - value.a) * f);
            }
            // Unlike bone values, a colour key replaces the setup colour outright.
            slot.color = value;
        }
    }
}

void SkeletonAnimation::updateWorldTransforms()
{
    // One forward pass is enough only because a parent stands before its children; a child placed
    // earlier would be computed from its parent's previous matrix.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        BoneState& bone = m_bones[i];
        const float radians = bone.rotation * kDegreesToRadians;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // The local matrix is rotation times scale, with a and c as the image of the x axis and b
        // and d as that of the y axis.
        const float la = cosine * bone.scaleX;
        const float lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX;
        const float ld = cosine * bone.scaleY;
        const int parent = m_data->bones[i].parent;
        if (parent < 0) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const BoneState& p = m_bones[static_cast<size_t>(parent)];
        // The parent's matrix carries the local offset. A parent at (10, 0) turned by 90 degrees
        // has a = 0 and c = 1, so a child at local (5, 0) lands at (10, 5).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

Vec2 SkeletonAnimation::getBoneWorldPosition(std::string_view name) const
{
    // The position is that of the latest pose, in node space; the node's own transform is not
    // included.
    const int bone = m_data ? m_data->findBone(name) : -1;
    if (bone < 0)
        return Vec2();
    return Vec2(m_bones[static_cast<size_t>(bone)].worldX, m_bones[static_cast<size_t>(bone)].worldY);
}

std::string SkeletonAnimation::getSlotAttachment(std::string_view name) const
{
    const int slot = m_data ? m_data->findSlot(name) : -1;
    return slot < 0 ? std::string() : m_slots[static_cast<size_t>(slot)].attachment;
}

void SkeletonAnimation::draw(Renderer& renderer, const Mat4& transform, uint32_t)
{
    if (!m_data)
        return;
    const Color3B& tint = getDisplayedColor();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255;
    DrawState state;
    bool hasState = false;
    m_quads.clear();
    // Submits with the state the collected quads were built for, so it has to run before `state`
    // is overwritten.
    auto flush = [&] {
        if (!m_quads.empty())
            renderer.submitQuads(state, m_quads, transform);
        m_quads.clear();
    };

    // Slot order is draw order, back to front. Only neighbouring slots with the same texture and
    // blend share a batch; sorting by texture would save batches but change what covers what.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SlotState& slot = m_slots[i];
        if (slot.attachment.empty())
            continue;
        const int slotIndex = static_cast<int>(i);
        const SkeletonData::RegionAttachment* attachment = m_skin ? m_skin->find(slotIndex, slot.attachment) : nullptr;
        if (!attachment && m_defaultSkin)
            attachment = m_defaultSkin->find(slotIndex, slot.attachment);
        if (!attachment || !attachment->region)
            continue;
        const SkeletonAtlas::Region& region = *attachment->region;
        Texture2D* texture = m_pages[static_cast<size_t>(region.page)].get();
        const bool premultiplied = texture->hasPremultipliedAlpha();

        DrawState wanted;
        wanted.texture = texture;
        wanted.blend = blendFor(m_data->slots[i].blend, premultiplied);
        if (!hasState || wanted.texture != state.texture || !(wanted.blend == state.blend)) {
            flush();
            state = wanted;
            hasState = true;
        }

        // The picture's corners relative to the bone, with the trim of the atlas put back.
        const float originalWidth = static_cast<float>(std::max(1, region.originalWidth));
        const float originalHeight = static_cast<float>(std::max(1, region.originalHeight));
        // Maps atlas pixels to the attachment's size. An original 100 wide, trimmed to 80 with
        // offset 10 and drawn 200 wide, has a factor of 2: left is -100 + 20 = -80 and right is
        // -80 + 160 = 80.
        const float regionScaleX = attachment->width / originalWidth * attachment->scaleX;
        const float regionScaleY = attachment->height / originalHeight * attachment->scaleY;
        const float left = -attachment->width / 2 * attachment->scaleX + region.offsetX * regionScaleX;
        const float bottom = -attachment->height / 2 * attachment->scaleY + region.offsetY * regionScaleY;
        const float right = left + region.width * regionScaleX;
        const float top = bottom + region.height * regionScaleY;
        const float radians = attachment->rotation * kDegreesToRadians;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        const BoneState& bone = m_bones[static_cast<size_t>(m_data->slots[i].bone)];
        auto place = [&](float lx, float ly) {
            // The attachment's own rotation and offset apply first, then the bone's world matrix;
            // swapping them would turn the picture about the wrong point.
            const float px = lx * cosine - ly * sine + attachment->x;
            const float py = lx * sine + ly * cosine + attachment->y;
            return Vec2(bone.a * px + bone.b * py + bone.worldX, bone.c * px + bone.d * py + bone.worldY);
        };

        const Color4F& sc = slot.color;
        const Color4F& ac = attachment->color;
        const float alpha = sc.a * ac.a * opacity;
        // For a premultiplied texture the vertex colour must carry the alpha too, or a fading slot
        // would stay bright. At alpha 0.5 a full red becomes 128.
        const float rgbScale = premultiplied ? alpha : 1;
        const Color4B color(toByte(sc.r * ac.r * tint.r / 255 * rgbScale),
                            toByte(sc.g * ac.g * tint.g / 255 * rgbScale),
                            toByte(sc.b * ac.b * tint.b / 255 * rgbScale), toByte(alpha));

        const Size pageSize = m_data->atlas->getPages()[static_cast<size_t>(region.page)].size;
        // The size declared in the atlas is preferred, as region coordinates are counted in its
        // pixels; they still map correctly if the loaded image has another resolution.
        const Size texturePixels = pageSize.width > 0 ? pageSize : texture->getContentSizeInPixels();
        // Width and height describe the upright picture. A rotated region of 30 by 50 therefore
        // covers 50 by 30 in the page.
        const float pageWidth = region.rotated ? static_cast<float>(region.height) : static_cast<float>(region.width);
        const float pageHeight = region.rotated ? static_cast<float>(region.width) : static_cast<float>(region.height);
        const float u = region.x / texturePixels.width;
        const float v = region.y / texturePixels.height;
        const float u2 = (region.x + pageWidth) / texturePixels.width;
        const float v2 = (region.y + pageHeight) / texturePixels.height;

        Quad quad;
        quad.bl.position = place(left, bottom);
        quad.br.position = place(right, bottom);
        quad.tl.position = place(left, top);
        quad.tr.position = place(right, top);
        if (region.rotated) {
            // Turned a quarter clockwise in the page: the picture's top edge runs down its right side.
            quad.tl.texCoord = Vec2(u2, v);
            quad.tr.texCoord = Vec2(u2, v2);
            quad.br.texCoord = Vec2(u, v2);
            quad.bl.texCoord = Vec2(u, v);
        } else {
            // Page coordinates run downwards from the top while node space runs upwards, so the
            // bottom corners take the larger v.
            quad.bl.texCoord = Vec2(u, v2);
            quad.br.texCoord = Vec2(u2, v2);
            quad.tl.texCoord = Vec2(u, v);
            quad.tr.texCoord = Vec2(u2, v);
        }
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
        m_quads.push_back(quad);
    }
    flush();
}

} // namespace engine
