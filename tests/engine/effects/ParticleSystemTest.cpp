/*
 * Drives particle systems through simulated time and checks emission, shutdown, self-removal and
 * blend handling. Apart from the missing-texture test, a system comes from a dictionary of strings
 * that a test alters key by key, is initialised with texture loading off, and is then advanced by
 * run() where time matters, so results depend on the steps given and not on a clock. The
 * missing-texture test swaps the log sink to count error lines and has to put the former one back.
 */
#include "engine/effects/ParticleSystem.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

/// A description without variance: every particle lives `life` seconds.
RefPtr<Dictionary> description(std::map<std::string, std::string> overrides = {})
{
    // Ten particles living 2 seconds give the emission rate of 10 / 2 = 5 that ReadsItsDescription
    // expects, so changing either default breaks that check.
    std::map<std::string, std::string> keys = {
        {"maxParticles", "10"},
        {"particleLifespan", "2"},
        {"duration", "-1"},
        {"speed", "100"},
        {"angle", "0"},
        {"startParticleSize", "8"},
        {"finishParticleSize", "8"},
        {"startColorRed", "1"},
        {"startColorAlpha", "1"},
        {"finishColorRed", "1"},
        {"finishColorAlpha", "1"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "1"},
        {"textureFileName", "spark.png"},
    };
    // Applied after the defaults, so a test's value replaces the one above, and a key without a
    // default, such as sourcePositionx, is simply added.
    for (auto& [key, value] : overrides)
        keys[key] = value;
    RefPtr<Dictionary> d = Dictionary::create();
    for (auto& [key, value] : keys)
        d->setObject(String::create(value), key);
    return d;
}

/// A system textured elsewhere, as sheet-textured effects are.
RefPtr<ParticleSystem> untextured(Dictionary* d)
{
    RefPtr<ParticleSystem> system = new ParticleSystem();
    // Gives up the reference that came with new; the RefPtr holds its own, so the system lives
    // exactly as long as some RefPtr or parent keeps it.
    system->release();
    // Has to come before initWithDictionary, which would otherwise go looking for the spark.png of
    // the description.
    system->setTextureLoadingEnabled(false);
    EXPECT_TRUE(system->initWithDictionary(d));
    return system;
}

// Advances in whole steps, so 0.1 seconds at the default step makes two updates. Rounding in the
// running sum can add a step on longer runs, which is why tests keep their time limits well apart
// from the values they check.
void run(ParticleSystem& system, float seconds, float step = 0.05f)
{
    for (float t = 0; t < seconds; t += step)
        system.update(step);
}

} // namespace

TEST(ParticleSystem, ReadsItsDescription)
{
    RefPtr<ParticleSystem> system = untextured(description({{"sourcePositionx", "30"}, {"sourcePositiony", "40"}}));
    EXPECT_EQ(system->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 5);
    EXPECT_EQ(system->getBlendFunc(), kBlendAdditive);
    EXPECT_EQ(system->getPosition(), Vec2(30, 40));
    EXPECT_EQ(system->getTexture(), nullptr) << "texture loading was off";
    EXPECT_EQ(system->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::Gravity);
}

TEST(ParticleSystem, EmitsUpToItsCapacityAndStopsWhenAsked)
{
    RefPtr<ParticleSystem> system = untextured(description({{"particleLifespan", "100"}}));
    // At 50 a second, two steps of 0.05 emit about 5 particles, between none and the capacity of
    // 10. The next second would bring some 50 more, so only the cap can hold the count at 10.
    system->setEmissionRate(50);
    run(*system, 0.1f);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_LT(system->getParticleCount(), 10);
    run(*system, 1);
    EXPECT_EQ(system->getParticleCount(), 10) << "no more than maxParticles";
    EXPECT_TRUE(system->isFull());

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // One second more than the lifespan of 100, so even the youngest particle dies. An emitter
    // still running would have refilled the freed places.
    run(*system, 101);
    EXPECT_EQ(system->getParticleCount(), 0) << "stopped systems only let their particles die";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 0.1f);
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST(ParticleSystem, AFiniteDurationEndsEmission)
{
    RefPtr<ParticleSystem> system = untextured(description({{"duration", "0.5"}, {"particleLifespan", "0.3"}}));
    // The three runs end near 0.4, 0.6 and 1.1 seconds: before the duration of 0.5, after it, and
    // then more than a lifespan of 0.3 later.
    run(*system, 0.4f);
    EXPECT_TRUE(system->isActive());
    run(*system, 0.2f);
    EXPECT_FALSE(system->isActive());
    run(*system, 0.5f);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystem, RemovesItselfOnceFinishedWhenAsked)
{
    RefPtr<Node> parent = Node::create();
    RefPtr<ParticleSystem> system = untextured(description({{"duration", "0.2"}, {"particleLifespan", "0.2"}}));
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // Emission and the last particle are over after about 0.4 seconds, yet run() keeps updating
    // the system after it has left its parent. The local RefPtr keeps it alive for that.
    run(*system, 1);
    EXPECT_EQ(system->getEngineParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(ParticleSystem, ZeroParticlesEmitNothing)
{
    RefPtr<ParticleSystem> system = untextured(description({{"maxParticles", "0"}}));
    run(*system, 2);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystem, AMissingTextureFailsTheDescriptionWithOneLine)
{
    std::vector<std::string> errors;
    LogSink previous = setLogSink([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    EXPECT_EQ(ParticleSystem::createWithDictionary(description({{"textureFileName", "no-such.png"}}), "particle/"),
              nullptr);
    EXPECT_EQ(ParticleSystem::create(std::string("particle/no-such.plist")), nullptr);
    // The sink refers to the local errors vector, so it must be gone before the test returns. The
    // checks above are EXPECT and not ASSERT, so a failure there still reaches this line.
    setLogSink(previous);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(ParticleBatchNode, TakesTheBlendOfItsFirstSystem)
{
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), ParticleBatchNode::kDefaultCapacity);
    RefPtr<ParticleSystem> additive = untextured(description());
    // Its factors differ from the 770 and 1 of the first system, so a batch that took over the
    // blend of a later child would fail below.
    RefPtr<ParticleSystem> plain = untextured(description({{"blendFuncSource", "1"}, {"blendFuncDestination", "771"}}));
    batch->addChild(additive);
    EXPECT_EQ(batch->getBlendFunc(), kBlendAdditive);
    batch->addChild(plain);
    EXPECT_EQ(batch->getBlendFunc(), kBlendAdditive) << "later systems do not change it";
    EXPECT_EQ(batch->getChildrenCount(), 2u) << "systems of other blends are still accepted";
}
