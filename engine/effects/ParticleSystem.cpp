/*
 * Reads particle descriptions, simulates the particles and turns them into quads. Initialising
 * fills the emitter's base values and variances and finds a texture; each update then emits what
 * is due, ages and moves every particle, and retires the dead ones. Drawing rebuilds the quad list
 * from the living particles and submits it with the texture and blend function. Particle positions
 * are kept relative to the emitter, with the emitter's origin at birth stored beside them, and
 * drawing combines the two according to the position type. The batch node only holds a texture, a
 * capacity and a blend function taken from its first child.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"
#include "engine/base/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;
/// Embedded images are gzip'ed; this bounds what one may inflate to.
constexpr size_t kMaxEmbeddedImageBytes = 16u << 20;

float number(const Dictionary& d, std::string_view key, float fallback = 0)
{
    // The fallback covers a missing or empty entry only. Text that is present but not numeric,
    // such as "abc", reads as 0 even when another fallback was given.
    const String* value = d.objectAs<String>(key);
    return value && !value->empty() ? static_cast<float>(value->doubleValue()) : fallback;
}

uint8_t toByte(float component)
{
    // Rounds to the nearest step after clamping: 0.5 becomes 127.5 and then 128, and 1.2 becomes
    // 255.
    return static_cast<uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

Color4F readColor(const Dictionary& d, std::string_view prefix)
{
    const std::string p(prefix);
    // The prefix is completed per channel, as in "startColor" plus "Red". A missing channel reads
    // as 0, so a colour without an alpha entry is fully transparent.
    return Color4F(number(d, p + "Red"), number(d, p + "Green"), number(d, p + "Blue"), number(d, p + "Alpha"));
}

/// zlib or gzip; nothing when damaged.
std::optional<std::string> inflateBytes(const std::string& compressed)
{
    // 15 is zlib's largest window, and adding 32 makes it recognise a zlib or a gzip header by
    // itself.
    constexpr int kAutoDetectHeader = 15 + 32;
    constexpr size_t kStep = 64u << 10;
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectHeader) != Z_OK)
        return std::nullopt;
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int result = Z_OK;
    // Output grows by one 64 KiB step per round. The loop ends when the stream ends, an error
    // occurs, input runs out (zlib then reports that no progress is possible) or the size bound is
    // reached.
    while (result == Z_OK && out.size() < kMaxEmbeddedImageBytes) {
        const size_t used = out.size();
        out.resize(used + kStep);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(kStep);
        result = ::inflate(&stream, Z_NO_FLUSH);
        // Cuts the buffer back to the bytes really written, so that the next round appends
        // directly after them.
        out.resize(used + kStep - stream.avail_out);
    }
    inflateEnd(&stream);
    // Only a stream that reached its end marker counts. Truncated data and data stopped by the
    // size bound are both rejected here, so no partial image gets through.
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

std::string folderOf(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    // The slash is kept because callers join folder and file name by plain concatenation:
    // "fx/fire.plist" gives "fx/", and "fire.plist" gives an empty folder.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool isFile(const std::string& path)
{
    std::error_code error;
    // The overload with an error code does not throw on a file system error; an unreadable path
    // simply counts as no file.
    return std::filesystem::is_regular_file(path, error);
}

/// Each system draws its own numbers, so that runs repeat.
unsigned nextSeed()
{
    static std::atomic<unsigned> seed = 1;
    return seed++;
}

} // namespace

// The seed is taken at construction, not in the initialisers, so initialising or resetting a
// system again continues its random sequence instead of restarting it.
ParticleSystem::ParticleSystem() : m_random(nextSeed()) {}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithTotalParticles(int count)
{
    // A count of zero is accepted: such a system is always full and never emits.
    if (!Node::init() || count < 0)
        return false;
    m_totalParticles = count;
    m_particles.clear();
    // Both lists get room for the full count up front, so that emission and drawing need not
    // reallocate while the system runs.
    m_particles.reserve(static_cast<size_t>(count));
    m_quads.reserve(static_cast<size_t>(count));
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_blendFunc = kBlendAlphaPremultiplied;
    m_positionType = PositionType::Free;
    m_mode = Mode::Gravity;
    m_autoRemoveOnFinish = false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    const std::string full = resolvePath(plistFile);
    if (!isFile(full)) {
        logError("{}:1: no such particle file", plistFile);
        return false;
    }
    Dictionary* description = plist::readDictionaryFile(full);
    if (!description)
        return false;
    // The folder comes from the resolved path, so a texture named in the description is looked for
    // beside the file that was actually found.
    return initWithDictionary(description, folderOf(full));
}

// `directory` is put in front of the texture name as it is, so a non-empty one must end with a
// slash.
bool ParticleSystem::initWithDictionary(Dictionary* description, const std::string& directory)
{
    if (!description)
        return false;
    const Dictionary& d = *description;
    const int maxParticles = static_cast<int>(number(d, "maxParticles"));
    if (maxParticles < 0) {
        logError("particle description: maxParticles {} is negative", maxParticles);
        return false;
    }
    // Must come before the fields below are read, because it resets the blend function and mode
    // that the description then overrides.
    if (!initWithTotalParticles(maxParticles))
        return false;

    m_angle = number(d, "angle");
    m_angleVar = number(d, "angleVariance");
    // A description without a duration emits without end.
    m_duration = number(d, "duration", kDurationInfinity);
    m_blendFunc.src = static_cast<uint32_t>(number(d, "blendFuncSource", static_cast<float>(blend::kOne)));
    m_blendFunc.dst =
        static_cast<uint32_t>(number(d, "blendFuncDestination", static_cast<float>(blend::kOneMinusSrcAlpha)));
    m_startColor = readColor(d, "startColor");
    m_startColorVar = readColor(d, "startColorVariance");
    m_endColor = readColor(d, "finishColor");
    m_endColorVar = readColor(d, "finishColorVariance");
    m_startSize = number(d, "startParticleSize");
    m_startSizeVar = number(d, "startParticleSizeVariance");
    m_endSize = number(d, "finishParticleSize");
    m_endSizeVar = number(d, "finishParticleSizeVariance");
    m_startSpin = number(d, "rotationStart");
    m_startSpinVar = number(d, "rotationStartVariance");
    m_endSpin = number(d, "rotationEnd");
    m_endSpinVar = number(d, "rotationEndVariance");
    setPosition(Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony")));
    m_posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));

    // Every type other than the radius one falls back to gravity mode.
    m_mode =
        static_cast<int>(number(d, "emitterType")) == static_cast<int>(Mode::Radius) ? Mode::Radius : Mode::Gravity;
    if (m_mode == Mode::Gravity) {
        m_gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
        m_speed = number(d, "speed");
        m_speedVar = number(d, "speedVariance");
        m_radialAccel = number(d, "radialAcceleration");
        m_radialAccelVar = number(d, "radialAccelVariance");
        m_tangentialAccel = number(d, "tangentialAcceleration");
        m_tangentialAccelVar = number(d, "tangentialAccelVariance");
        m_rotationIsDir = d.valueForKey("rotationIsDir").boolValue();
    } else {
        // Particles start at the maximum radius and travel towards the minimum one over their
        // lives.
        m_startRadius = number(d, "maxRadius");
        m_startRadiusVar = number(d, "maxRadiusVariance");
        m_endRadius = number(d, "minRadius");
        m_endRadiusVar = number(d, "minRadiusVariance");
        m_rotatePerSecond = number(d, "rotatePerSecond");
        m_rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    }

    m_life = number(d, "particleLifespan");
    m_lifeVar = number(d, "particleLifespanVariance");
    // Spreads the full count over one mean lifetime: 100 particles living 2 seconds give 50 a
    // second, which keeps the system about full. A lifespan of zero gives rate 0, and then nothing
    // is emitted.
    m_emissionRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0;

    // Succeeds without a texture; the caller is expected to set one, and the blend function stays
    // as described until then.
    if (!m_textureLoadingEnabled)
        return true;

    const std::string& textureName = d.valueForKey("textureFileName").getString();
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = nullptr;
    if (!textureName.empty()) {
        const std::string path = textureName.front() == '/' ? textureName : directory + textureName;
        // The cache is asked first, so a texture already registered under this path is used even
        // when no such file exists. Otherwise the file is checked before loading, and a missing
        // one leads on to the embedded image.
        texture = cache.textureForKey(path);
        if (!texture && isFile(resolvePath(path)))
            texture = cache.addImage(path);
    }
    if (!texture) {
        const std::string& embedded = d.valueForKey("textureImageData").getString();
        if (!embedded.empty()) {
            const std::string key = textureName.empty() ? "particle-embedded:" + embedded.substr(0, 32) : textureName;
            texture = cache.textureForKey(key);
            // A cached texture leaves `packed` empty, which also skips the inflating and image
            // steps below. Damaged base64 takes the same route, but leaves `texture` null and so
            // ends in the error below.
            std::optional<std::string> packed = texture ? std::nullopt : base64::decode(embedded);
            std::optional<std::string> bytes = packed ? inflateBytes(*packed) : std::nullopt;
            if (bytes) {
                Image image;
                const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
                RefPtr<Texture2D> made;
                if (image.initWithData(std::span<const uint8_t>(data, bytes->size()), key)) {
                    made = new Texture2D();
                    // The holder has just retained an object that started with a count of one.
                    // Dropping the creation reference leaves the holder as sole owner, so a failed
                    // initialisation frees the texture.
                    made->release();
                    if (made->initWithImage(image)) {
                        cache.addTexture(key, made.get());
                        // `made` gives up its reference at the end of this block, so from there
                        // the plain pointer depends on the cache keeping the texture.
                        texture = made.get();
                    }
                }
            }
        }
    }
    if (!texture) {
        logError("particle description: texture \"{}\" cannot be loaded", textureName);
        return false;
    }
    setTexture(texture);
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    setTextureWithRect(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect)
{
    m_texture = texture;
    m_textureRect = rect;
    // Runs after the texture is stored, since the choice depends on whether its texels are
    // premultiplied.
    updateBlendAndColorMode();
}

void ParticleSystem::updateBlendAndColorMode()
{
    if (!m_texture)
        return;
    if (m_blendFunc == kBlendAlphaPremultiplied) {
        // The default blend suits premultiplied texels; straight ones need their alpha applied by the blend.
        if (m_texture->hasPremultipliedAlpha())
            setOpacityModifyRGB(true);
        else
            m_blendFunc = kBlendAlphaNonPremultiplied;
    } else {
        // With a blend function other than the default, colours are sent to the renderer without
        // being multiplied by alpha.
        setOpacityModifyRGB(false);
    }
}

void ParticleSystem::stopSystem()
{
    m_active = false;
    // Living particles are left in place; `update` goes on ageing them, and auto-removal waits for
    // the last one.
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

float ParticleSystem::random11()
{
    // Gives a factor from -1 up to 1, so a base of 2 with a variance of 0.5 spreads between 1.5
    // and 2.5.
    std::uniform_real_distribution<float> range(-1.0f, 1.0f);
    return range(m_random);
}

Vec2 ParticleSystem::currentEmitterOrigin() const
{
    switch (m_positionType) {
    case PositionType::Free:
        // World position of the system's own origin. It is stored with each new particle and
        // compared with the current value when drawing.
        return convertToWorldSpace(Vec2());
    case PositionType::Relative:
        return getPosition();
    case PositionType::Grouped:
        break;
    }
    // Grouped particles need no correction, as their positions are already relative to the system.
    return Vec2();
}

void ParticleSystem::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * random11());
    p.pos = m_sourcePosition + Vec2(m_posVar.x * random11(), m_posVar.y * random11());

    auto vary = [this](const Color4F& base, const Color4F& var) {
        return Color4F(
            std::clamp(base.r + var.r * random11(), 0.0f, 1.0f), std::clamp(base.g + var.g * random11(), 0.0f, 1.0f),
            std::clamp(base.b + var.b * random11(), 0.0f, 1.0f), std::clamp(base.a + var.a * random11(), 0.0f, 1.0f));
    };
    const Color4F start = vary(m_startColor, m_startColorVar);
    const Color4F end = vary(m_endColor, m_endColorVar);
    p.color = start;
    // A particle with no life would divide by zero in the rates below, so 1 stands in for it. It
    // is removed at its next ageing step anyway.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);

    const float startSize = std::max(0.0f, m_startSize + m_startSizeVar * random11());
    p.size = startSize;
    // The marker value is compared before any variance is applied, and the size then stays
    // constant.
    if (m_endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, m_endSize + m_endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }
    const float startSpin = m_startSpin + m_startSpinVar * random11();
    const float endSpin = m_endSpin + m_endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPos = currentEmitterOrigin();

    const float angle = (m_angle + m_angleVar * random11()) * kDegreesToRadians;
    if (m_mode == Mode::Gravity) {
        const float speed = m_speed + m_speedVar * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * random11();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * random11();
        // Turns the quad's x axis along the flight direction. A particle flying straight up gets
        // -90 degrees, and `draw`, which negates the rotation, turns it 90 degrees
        // counterclockwise.
        if (m_rotationIsDir)
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegreesToRadians;
    } else {
        const float startRadius = m_startRadius + m_startRadiusVar * random11();
        const float endRadius =
            m_endRadius == kStartRadiusEqualToEndRadius ? startRadius : m_endRadius + m_endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name, matching `angle`, so `update` can add
        // it without converting.
        p.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * random11()) * kDegreesToRadians;
    }
    m_particles.push_back(p);
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Scheduled only while the system is in a running scene; `onExit` undoes it in reverse order.
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    if (m_active && m_emissionRate > 0) {
        // Seconds between two particles. At 50 a second this is 0.02, so a frame of 0.05 emits two
        // and carries 0.01 over to the next frame.
        const float interval = 1 / m_emissionRate;
        // Time does not accumulate while the system is full; otherwise a long full stretch would
        // end in a burst once particles die.
        if (!isFull())
            m_emitCounter += dt;
        while (!isFull() && m_emitCounter > interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        m_elapsed += dt;
        // The limit is tested after emission, so even a duration of zero gets one round of
        // emitting before the system stops.
        if (m_duration != kDurationInfinity && m_duration < m_elapsed)
            stopSystem();
    } else if (m_active && m_duration != kDurationInfinity) {
        // Without an emission rate a finite duration still runs down, so the system can finish and
        // be removed.
        m_elapsed += dt;
        if (m_duration < m_elapsed)
            stopSystem();
    }

    // Particles emitted above are included, so they already age and move by this frame's full
    // time.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which makes removal cheap but does not keep the
            // order. The index stays put, because the moved particle has not been updated yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_mode == Mode::Gravity) {
            Vec2 radial;
            // The zero vector has no direction. A particle exactly on the emitter therefore gets
            // no radial or tangential pull, only gravity.
            if (p.pos.x != 0 || p.pos.y != 0)
                radial = p.pos.normalized();
            // The radial direction turned by 90 degrees counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 acceleration = radial * p.radialAccel + tangential + m_gravity;
            // Velocity changes before position, so the acceleration already counts in this frame's
            // movement.
            p.dir += acceleration * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position follows from angle and radius alone, replacing the one set at birth, so the
            // position variance has no effect in this mode. At angle 0 and radius 10 the particle
            // sits at (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        // The last step may overshoot the end size, so it is kept from going negative. Colours are
        // not limited here; `draw` clamps them.
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Removal may drop the last reference and delete this object, so nothing may use the system
    // after this block.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform, uint32_t)
{
    if (m_particles.empty())
        return;
    const Size textureSize = m_texture ? m_texture->getContentSize() : Size(1, 1);
    float left = 0, right = 1, top = 0, bottom = 1;
    if (m_texture && textureSize.width > 0 && textureSize.height > 0) {
        // Converts the rectangle into fractions of the texture. In a 128 by 64 texture, a 32 by 32
        // rectangle starting at x 64, y 0 gives left 0.5, right 0.75, top 0 and bottom 0.5.
        left = m_textureRect.getMinX() / textureSize.width;
        right = m_textureRect.getMaxX() / textureSize.width;
        top = m_textureRect.getMinY() / textureSize.height;
        bottom = m_textureRect.getMaxY() / textureSize.height;
    }
    const bool premultiply = isOpacityModifyRGB();
    const uint8_t opacity = getDisplayedOpacity();
    const Vec2 origin = currentEmitterOrigin();

    m_quads.clear();
    for (const Particle& p : m_particles) {
        // Subtracts the emitter's movement since birth. For an unscaled, unturned system that
        // moved from x 100 to x 130, the offset is -30, so the particle appears to stay where it
        // was emitted.
        const Vec2 at = m_positionType == PositionType::Grouped ? p.pos : p.pos + (p.startPos - origin);
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * static_cast<float>(opacity) / 255;
        // When colours carry premultiplied alpha, the channels must fade with it; otherwise the
        // blend function applies alpha and they stay at full strength.
        const float tint = premultiply ? alpha : 1;
        const Color4B color(toByte(p.color.r * tint), toByte(p.color.g * tint), toByte(p.color.b * tint),
                            toByte(alpha));
        const float half = p.size / 2;
        Quad quad;
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        // Same order as `corners`, so that index k pairs each offset with its vertex.
        Vertex* vertices[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
        // Positive rotations turn clockwise, while the formula below turns counterclockwise, hence
        // the sign.
        const float radians = -p.rotation * kDegreesToRadians;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        for (int k = 0; k < 4; ++k) {
            const Vec2 corner = corners[k];
            vertices[k]->position = Vec2(at.x + corner.x * c - corner.y * s, at.y + corner.x * s + corner.y * c);
            vertices[k]->color = color;
        }
        // Texture rows count downwards but quad corners count upwards, so the bottom corners take
        // the larger texture coordinate.
        quad.bl.texCoord = Vec2(left, bottom);
        quad.br.texCoord = Vec2(right, bottom);
        quad.tl.texCoord = Vec2(left, top);
        quad.tr.texCoord = Vec2(right, top);
        m_quads.push_back(quad);
    }
    DrawState state;
    state.texture = m_texture.get();
    state.blend = m_blendFunc;
    renderer.submitQuads(state, m_quads, transform);
}

bool ParticleBatchNode::init(const std::string& imageFile, int capacity)
{
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    // Stops at a null texture from a failed load; the overload below does not check for one.
    return texture && init(texture, capacity);
}

bool ParticleBatchNode::init(Texture2D* texture, int capacity)
{
    if (!Node::init())
        return false;
    m_texture = texture;
    // A negative capacity is stored as zero.
    m_capacity = std::max(0, capacity);
    return true;
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag)
{
    auto* system = dynamic_cast<ParticleSystem*>(child);
    // Tested before the base class adds the child, while the count is still zero. Only a
    // parentless particle system added as the very first child sets the blend function; one added
    // after another node leaves it unchanged.
    if (system && !system->getEngineParent() && getChildrenCount() == 0)
        m_blendFunc = system->getBlendFunc();
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
