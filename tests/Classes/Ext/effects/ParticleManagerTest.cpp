// Effects textured from sheet frames: where their texture comes from, the fall-backs to the default effect, the
// particle cap, the batch node, the script bridge's variant and the plain systems that need no sheet.
#include "../GUI/WidgetFixture.h"

#include "Ext/effects/ParticleManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A description of that texture with 12 particles, or as many as given.
std::string description(std::string_view texture, int particles = 12)
{
    // The placeholders are filled in the order of the text, so the count comes before the texture
    // although the parameters are the other way round. The duration of -1 is what a caller's own
    // duration has to replace.
    return fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>maxParticles</key><integer>{}</integer><key>particleLifespan</key><real>1</real>
<key>duration</key><real>-1</real><key>textureFileName</key><string>{}</string></dict></plist>)",
                       particles, texture);
}

// Gives the tests one effect for each source of a texture: a frame in the cache, a picture under
// "particle/", and names that lead to neither. The two pictures differ in size, so a texture's
// width tells where it came from.
class ParticleManagerTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        writeImage("particle/own.png", kOwnSide);
        writeImage("sheet.png", kSheetSide);
        // The frame a particle sheet would bring: a corner of a larger picture.
        sheetFrame = engine::SpriteFrame::create(engine::TextureCache::getInstance().addImage("sheet.png"),
                                                 engine::Rect{{4, 4}, {8, 8}});
        engine::SpriteFrameCache::getInstance().addSpriteFrame(sheetFrame, "sheet_dot.png");
        // The default effect shares its frame with sheet_dot.png. Textures alone can't tell
        // FromSheet from a fall-back, so the tests also compare the position.
        engine::SpriteFrameCache::getInstance().addSpriteFrame(sheetFrame, ParticleManager::kDefaultParticleFrame);
        writeFile("particle/defaultParticle.plist", description(ParticleManager::kDefaultParticleFrame));
        writeFile("particle/FromSheet.plist", description("sheet_dot.png"));
        writeFile("particle/FromFile.plist", description("own.png"));
        writeFile("particle/NoTexture.plist", description("nowhere.png"));
        // This one lies outside "particle/", because the bridge is given a path of its own.
        writeFile("scripts/Bridge.plist", description("not_a_frame.png"));
    }

    // Writes a square of opaque white with four bytes for each pixel. The folder is made first,
    // since the file can't be saved into one that doesn't exist.
    void writeImage(const std::string& relative, int side)
    {
        std::filesystem::create_directories((root / relative).parent_path());
        engine::Image(side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 255))
            .saveToFile((root / relative).string());
    }

    static constexpr int kOwnSide = 4;
    static constexpr int kSheetSide = 32;
    // Away from the origin, so that an effect moved back to (0, 0) can be told from one left where
    // it was asked for.
    const engine::Vec2 kAt{120, 80};
    engine::SpriteFrame* sheetFrame = nullptr;
};

TEST_F(ParticleManagerTest, NothingSheetTexturedIsMadeBeforeTheSheetsAreLoadedButAPlainSystemIs)
{
    // The loaded state belongs to the process and not to the fixture, so after another test has
    // loaded the sheets this one has nothing to check.
    if (ParticleManager::isReady()) {
        GTEST_SKIP() << "an earlier test of this process loaded the particle sheets";
    }
    EXPECT_EQ(ParticleManager::createParticle("FromSheet", kAt, 0, nullptr), nullptr);
    EXPECT_EQ(ParticleManager::createCommonParticle(), nullptr);
    EXPECT_EQ(ParticleManager::createParticleBatch(nullptr), nullptr);
    EXPECT_EQ(ParticleManager::createParticleForLuation("scripts/Bridge"), nullptr);

    engine::ParticleSystem* snow = ParticleManager::createBattleParticle("FromFile", 60, kAt, true);
    ASSERT_NE(snow, nullptr);
    // The 60 passed in replaces the -1 of the description.
    EXPECT_FLOAT_EQ(snow->getDuration(), 60);
    EXPECT_EQ(snow->getPosition(), kAt);
    EXPECT_TRUE(snow->isAutoRemoveOnFinish());
    ASSERT_NE(snow->getTexture(), nullptr);
    // A width of 4 shows that the picture file was used and not the sheet, which is 32 wide.
    EXPECT_FLOAT_EQ(snow->getTexture()->getContentSize().width, kOwnSide);
}

TEST_F(ParticleManagerTest, EffectsTakeTheirTextureFromAFrameAndFallBackToTheDefaultAtTheOrigin)
{
    // Has to come first: until the sheets count as loaded, createParticle gives null.
    ParticleManager::initParticle(true);
    struct Case {
        const char* name;
        /// The frame the effect draws with, by its name in the cache.
        const char* frame;
        // False for the two fall-backs, which leave the default effect at the origin and ignore
        // the point passed in.
        bool atTheRequestedPoint;
    };
    const Case cases[] = {
        // A sheet frame needs no picture under "particle/", and only its rectangle is drawn.
        {"FromSheet", "sheet_dot.png", true},
        // A picture under "particle/" becomes a frame of its own name.
        {"FromFile", "own.png", true},
        {"NoTexture", ParticleManager::kDefaultParticleFrame, false},
        {"NoSuchEffect", ParticleManager::kDefaultParticleFrame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfParticle* effect = ParticleManager::createParticle(c.name, kAt, 0, nullptr);
        ASSERT_NE(effect, nullptr);
        // Looked up after the effect is made, because the frame for own.png enters the cache only
        // when FromFile is created.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(effect->getTexture(), frame->getTexture());
        EXPECT_EQ(effect->getTextureRect(), frame->getRect());
        EXPECT_EQ(effect->getPosition(), c.atTheRequestedPoint ? kAt : engine::Vec2());
        EXPECT_EQ(effect->getPositionType(), engine::ParticleSystem::PositionType::Relative);
        EXPECT_EQ(effect->getTotalParticles(), 12);
    }
}

TEST_F(ParticleManagerTest, WithoutTheDefaultEffectAMissingOneGivesNothing)
{
    ParticleManager::initParticle(true);
    // The description is read when an effect is made, so removing the file after the load still
    // takes the fall-back away. SetUp writes it again for the next test.
    std::filesystem::remove(root / "particle/defaultParticle.plist");
    EXPECT_EQ(ParticleManager::createParticle("NoSuchEffect", kAt, 0, nullptr), nullptr);
    EXPECT_EQ(ParticleManager::createCommonParticle(), nullptr);
}

TEST_F(ParticleManagerTest, ACountAboveZeroCapsTheParticlesAndChangesTheCallersDescription)
{
    ParticleManager::initParticle(true);
    EXPECT_EQ(ParticleManager::createParticle("FromSheet", kAt, 0, nullptr)->getTotalParticles(), 12);
    // The count replaces the number in the file and is not just an upper limit: 12 becomes 40.
    EXPECT_EQ(ParticleManager::createParticle("FromSheet", kAt, 40, nullptr)->getTotalParticles(), 40);
    // The file is read again for the next effect, which has no cap of the last.
    EXPECT_EQ(ParticleManager::createParticle("FromSheet", kAt, 0, nullptr)->getTotalParticles(), 12);
    writeFile("particle/FromSheet.plist", description("sheet_dot.png", 250));
    // Zero leaves the file's number alone, however large it is.
    EXPECT_EQ(ParticleManager::createParticle("FromSheet", kAt, 0, nullptr)->getTotalParticles(), 250);

    // The reference is held here because the dictionary is read again after the effect has been
    // made.
    engine::RefPtr<engine::Dictionary> given(engine::plist::readDictionaryFile("particle/FromSheet.plist"));
    ASSERT_TRUE(given);
    // With a description passed in, the name is not used to find a file; there is none called
    // Ignored.
    SelfParticle* effect = ParticleManager::createParticle("Ignored", kAt, 7, given.get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getTotalParticles(), 7);
    // The count is written into the caller's own dictionary, so an effect made from it later would
    // start with 7 and not 250.
    EXPECT_EQ(given->valueForKey("maxParticles").getString(), "7");
    EXPECT_EQ(effect->getTexture(), sheetFrame->getTexture());
}

TEST_F(ParticleManagerTest, TheBatchDrawsWithTheDefaultFrameAndTheBridgeEffectWithAPlaceholder)
{
    ParticleManager::initParticle(true);
    // Without a texture of the caller's, the batch takes that of the default frame.
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), ParticleManager::kBatchCapacity);
    EXPECT_EQ(batch->getTexture(), sheetFrame->getTexture());

    SelfParticle* bridged = ParticleManager::createParticleForLuation("scripts/Bridge");
    ASSERT_NE(bridged, nullptr);
    // The texture is not looked for as a file: the frame that is missing draws white.
    ASSERT_NE(bridged->getTexture(), nullptr);
    // This also rules out the default effect, whose texture is the sheet's.
    EXPECT_NE(bridged->getTexture(), sheetFrame->getTexture());
    EXPECT_EQ(bridged->getPosition(), engine::Vec2());
    EXPECT_EQ(bridged->getPositionType(), engine::ParticleSystem::PositionType::Relative);
    // A missing file gives null here, where createParticle would turn to the default effect.
    EXPECT_EQ(ParticleManager::createParticleForLuation("scripts/Nothing"), nullptr);
}

} // namespace
