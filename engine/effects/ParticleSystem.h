// Quad particle systems, described by property lists, and the batch node that groups them.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

class Dictionary;

/// Emits textured quads that live, move, grow, turn and change colour. Described by the usual particle property list
/// keys ("maxParticles", "duration", "emitterType", "angle", "speed", "gravityx", "particleLifespan",
/// "startParticleSize", "startColorRed", "blendFuncSource", "textureFileName", ...).
class ParticleSystem : public Creatable<ParticleSystem, Node> {
public:
    /// How particles follow the emitter once emitted.
    enum class PositionType {
        /// They stay where they were emitted in the world.
        Free = 0,
        /// They stay where they were emitted in the parent: moving the parent moves them, moving the system does not.
        Relative = 1,
        /// They move with the system.
        Grouped = 2,
    };
    enum class Mode { Gravity = 0, Radius = 1 };

    /// A duration without end.
    static constexpr float kDurationInfinity = -1;
    /// An end size or end radius of this value means "the same as at the start".
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;
    static constexpr int kDefaultTotalParticles = 150;

    /// `create(file)`: from a property list file; null (with one log line) when it cannot be read.
    static ParticleSystem* createWithDictionary(Dictionary* description, const std::string& directory = "")
    {
        return create(description, directory);
    }
    static ParticleSystem* createWithTotalParticles(int count) { return create(count); }

    ParticleSystem();
    ~ParticleSystem() override;

    bool init() { return initWithTotalParticles(kDefaultTotalParticles); }
    bool init(const std::string& plistFile) { return initWithFile(plistFile); }
    bool init(Dictionary* description, const std::string& directory = "")
    {
        return initWithDictionary(description, directory);
    }
    bool init(int totalParticles) { return initWithTotalParticles(totalParticles); }
    bool initWithFile(const std::string& plistFile);
    /// Reads the description; the texture comes from "textureFileName" (under `directory`, or the file's own folder)
    /// or the embedded "textureImageData", unless texture loading is switched off.
    bool initWithDictionary(Dictionary* description, const std::string& directory = "");
    bool initWithTotalParticles(int count);

    /// Off: initialising from a description leaves the texture alone (for systems textured from a sheet).
    void setTextureLoadingEnabled(bool enabled) { m_textureLoadingEnabled = enabled; }
    bool isTextureLoadingEnabled() const { return m_textureLoadingEnabled; }

    /// The whole texture.
    void setTexture(Texture2D* texture);
    /// A rectangle of it, in points.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getTextureRect() const { return m_textureRect; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    /// Removes the system from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    /// Stops emitting; living particles finish their lives.
    void stopSystem();
    /// Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return static_cast<int>(m_particles.size()) >= m_totalParticles; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    int getTotalParticles() const { return m_totalParticles; }
    /// Particles a second.
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    Mode getEmitterMode() const { return m_mode; }

    float getLife() const { return m_life; }
    float getLifeVar() const { return m_lifeVar; }
    float getAngle() const { return m_angle; }
    float getStartSize() const { return m_startSize; }
    float getEndSize() const { return m_endSize; }
    const Color4F& getStartColor() const { return m_startColor; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setStartColor(const Color4F& colour) { m_startColor = colour; }
    void setEndColor(const Color4F& colour) { m_endColor = colour; }
    void setStartSize(float size) { m_startSize = size; }
    void setStartSizeVar(float variance) { m_startSizeVar = variance; }
    void setEndSize(float size) { m_endSize = size; }
    void setEndSizeVar(float variance) { m_endSizeVar = variance; }
    float getStartSizeVar() const { return m_startSizeVar; }
    float getEndSizeVar() const { return m_endSizeVar; }
    const Vec2& getGravity() const { return m_gravity; }
    float getSpeed() const { return m_speed; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setPosVar(const Vec2& variance) { m_posVar = variance; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // Radius mode.
        float angle = 0;
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    /// The emitter's origin as position types measure it.
    Vec2 currentEmitterOrigin() const;
    void addParticle();
    void updateBlendAndColorMode();
    float random11();

private:
    bool m_textureLoadingEnabled = true;
    RefPtr<Texture2D> m_texture;
    Rect m_textureRect;
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;

    PositionType m_positionType = PositionType::Free;
    Mode m_mode = Mode::Gravity;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_duration = kDurationInfinity;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    float m_emissionRate = 0;
    int m_totalParticles = 0;

    Vec2 m_sourcePosition;
    Vec2 m_posVar;
    float m_life = 0;
    float m_lifeVar = 0;
    float m_angle = 0;
    float m_angleVar = 0;
    float m_startSize = 0;
    float m_startSizeVar = 0;
    float m_endSize = 0;
    float m_endSizeVar = 0;
    Color4F m_startColor;
    Color4F m_startColorVar{0, 0, 0, 0};
    Color4F m_endColor;
    Color4F m_endColorVar{0, 0, 0, 0};
    float m_startSpin = 0;
    float m_startSpinVar = 0;
    float m_endSpin = 0;
    float m_endSpinVar = 0;

    // Gravity mode.
    Vec2 m_gravity;
    float m_speed = 0;
    float m_speedVar = 0;
    float m_radialAccel = 0;
    float m_radialAccelVar = 0;
    float m_tangentialAccel = 0;
    float m_tangentialAccelVar = 0;
    bool m_rotationIsDir = false;
    // Radius mode.
    float m_startRadius = 0;
    float m_startRadiusVar = 0;
    float m_endRadius = 0;
    float m_endRadiusVar = 0;
    float m_rotatePerSecond = 0;
    float m_rotatePerSecondVar = 0;

    std::vector<Particle> m_particles;
    std::vector<Quad> m_quads;
    std::minstd_rand m_random;
};

/// The usual name of the quad system.
using ParticleSystemQuad = ParticleSystem;

/// Groups particle systems, typically of one sheet and one blend function, so that they draw in one batch. It takes the
/// blend function of its first particle system; children of any texture are accepted, the renderer batches them.
class ParticleBatchNode : public Creatable<ParticleBatchNode, Node> {
public:
    static constexpr int kDefaultCapacity = 500;

    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = kDefaultCapacity)
    {
        return create(texture, capacity);
    }

    bool init(Texture2D* texture, int capacity = kDefaultCapacity);
    /// The texture of an image file; false when it cannot be loaded.
    bool init(const std::string& imageFile, int capacity = kDefaultCapacity);

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    int getCapacity() const { return m_capacity; }

private:
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;
    int m_capacity = kDefaultCapacity;
};

} // namespace engine
