/*
 * Builds a flag node from a picture name: the picture goes in first, then the particle systems
 * that belong to that name, gathered under one container node. init hands the name to
 * createParByIcon, which finds it among the builder methods, the numbered families or two names of
 * its own. All three routes end in addSystem, which puts one system into m_effects, so that
 * container has to exist before the first system is added. The container holds the systems so that
 * setFlagToTopHandle can move the whole effect at once.
 */
#include "view/popup/alliance/UnionFlagPar.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

bool FlagAniLayoutCell::init(const std::string& layoutName)
{
    // The base node has to be set up before the layout loads, because the layout is built into
    // this node.
    if (!RvAnimNode::init()) {
        return false;
    }
    m_layoutName = layoutName;
    loadLayoutFile(layoutName, this, this);
    // Asked for after the load, since the timelines come with the layout. Without an animation
    // manager the layout still shows but does not play, and init still succeeds.
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->runAnimationsForSequenceNamed(layoutName);
    }
    return true;
}

bool UnionFlagPar::init(const std::string& imageName)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_imageName = imageName;
    // A picture that can't be made is no failure: the node keeps its default size, the effect is
    // still built, and setFlagToTopHandle later finds no tagged child and does nothing.
    if (engine::Sprite* picture = RVReloadRes::create_sprite(imageName)) {
        setContentSize(picture->getContentSize());
        addChild(picture, 0, kPictureTag);
    }
    createParByIcon(imageName);
    return true;
}

// Hangs the picture from its top edge. For a picture of 100 by 120 the anchor point goes to (50,
// 120), so the picture spans 0 to 120 in height and its centre is (50, 60), which is where the
// effect container is put. The systems keep their own offsets inside the container.
void UnionFlagPar::setFlagToTopHandle()
{
    engine::Node* picture = getChildByTag(kPictureTag);
    if (picture == nullptr) {
        return;
    }
    const engine::Size size = picture->getContentSize();
    picture->setPosition(engine::Vec2(size.width / 2, size.height));
    picture->setAnchorPoint(engine::Vec2(0.5F, 1));
    if (m_effects) {
        m_effects->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    }
}

// Needs m_effects to be set already; otherwise the system is dropped without a message. The
// position is relative to the container, not to this node.
void UnionFlagPar::addSystem(const std::string& name, float x, float y)
{
    // Before the particle sheets are loaded there is no system to show; the flag goes without it.
    engine::Node* system = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr);
    if (system == nullptr || !m_effects) {
        return;
    }
    system->setPosition(engine::Vec2(x, y));
    m_effects->addChild(system);
}

template <size_t N>
void UnionFlagPar::addEffect(const Placed (&systems)[N])
{
    // The container is made before the loop because addSystem fills m_effects. It joins the node
    // after the picture, so the particles draw over it.
    m_effects = engine::Node::create();
    for (const Placed& placed : systems) {
        addSystem(placed.name, placed.x, placed.y);
    }
    addChild(m_effects);
}

// Compares the whole file name, case included, and stops at the first match. A new effect with
// separate offsets needs a Placed table; one whose systems are numbered from 1 without gaps and
// share an offset fits kFamilies.
void UnionFlagPar::createParByIcon(const std::string& imageName)
{
    using Builder = void (UnionFlagPar::*)();
    struct Named {
        const char* image;
        Builder build;
    };
    static constexpr Named kBuilders[] = {
        {"AllianceFlag_Blood.png", &UnionFlagPar::bloodParHandle},
        {"AllianceFlag_Snow.png", &UnionFlagPar::snowParHandle},
        {"Warhammer.png", &UnionFlagPar::warhammerParHandle},
        {"Tree.png", &UnionFlagPar::treeParHandle},
        {"Cure.png", &UnionFlagPar::cureParHandle},
        {"AllianceFlag_Death.png", &UnionFlagPar::deathParHandle},
        {"AllianceFlag_Fire.png", &UnionFlagPar::fireParHandle},
        {"Ocean.png", &UnionFlagPar::oceanParHandle},
        {"AllianceFlag_Sun.png", &UnionFlagPar::sunParHandle},
        {"AllianceFlag_Wolf.png", &UnionFlagPar::wolfParHandle},
    };
    for (const Named& named : kBuilders) {
        if (imageName == named.image) {
            (this->*named.build)();
            return;
        }
    }
    // The effects of a numbered family of systems, all at one offset.
    struct Family {
        const char* image;
        const char* pattern;
        int count;
        float x;
        float y;
    };
    static constexpr Family kFamilies[] = {
        {"AllianceFlag_Angel.png", "Fx_Angel_0{}", 4, 0, 17},
        {"Cattle.png", "FlagCattle_{}", 5, 0, 0},
        {"Grail.png", "FlagGrail_{}", 4, 0, 0},
    };
    for (const Family& family : kFamilies) {
        if (imageName == family.image) {
            m_effects = engine::Node::create();
            for (int i = 1; i <= family.count; ++i) {
                // The numbers start at 1: the Angel pattern with a count of 4 gives Fx_Angel_01 to
                // Fx_Angel_04, each at (0, 17). The 0 in that pattern is plain text, so a tenth
                // system would be named Fx_Angel_010. fmt::runtime is needed because the pattern
                // is read from the table and isn't a compile-time constant.
                addSystem(fmt::format(fmt::runtime(family.pattern), i), family.x, family.y);
            }
            addChild(m_effects);
            return;
        }
    }
    if (imageName == "FireWolf.png") {
        static constexpr Placed kSystems[] = {{"FireWolf_1", -6, 18}, {"FireWolf_2", -12, 22}, {"FireWolf_3", 6, 20}};
        addEffect(kSystems);
    } else if (imageName == "Knight.png") {
        // A system may appear more than once: FlagKnight_4 is placed at four points and
        // FlagDeath_4 at two, and each entry creates its own particle node.
        static constexpr Placed kSystems[] = {
            {"FlagDeath_4", 3, 17},     {"FlagDeath_4", -6, 21},   {"FlagKnight_R", 48, -17},
            {"FlagKnight_L", -50, -15}, {"FlagKnight_1", 0, 18},   {"FlagKnight_2", 0, -32},
            {"FlagKnight_3", 0, 91},    {"FlagKnight_4", -3, -40}, {"FlagKnight_4", -40, -60},
            {"FlagKnight_4", -20, -54}, {"FlagKnight_4", 45, -40},
        };
        addEffect(kSystems);
    }
}

void UnionFlagPar::bloodParHandle()
{
    static constexpr Placed kSystems[] = {{"Fx_Blood_01", 4, 4},
                                          {"Fx_Blood_02", 4, -13},
                                          {"Fx_Blood_03", -14, 19},
                                          {"Fx_Blood_04", 23, 19},
                                          {"Fx_Blood_05", 8, -139}};
    addEffect(kSystems);
}

void UnionFlagPar::snowParHandle()
{
    // The numbering skips 02 and the offsets differ, so this effect can't be written as a row of
    // kFamilies.
    static constexpr Placed kSystems[] = {
        {"Fx_Snow_01", -5, 7}, {"Fx_Snow_03", -5, 181}, {"Fx_Snow_04", -21, 20}, {"Fx_Snow_05", 10, 20}};
    addEffect(kSystems);
}

void UnionFlagPar::warhammerParHandle()
{
    static constexpr Placed kSystems[] = {{"FlagWarhammer_1", 0, 0}, {"FlagWarhammer_2", 0, 0},
                                          {"FlagWarhammer_3", 0, 0}, {"FlagWarhammer_4", 0, 0},
                                          {"FlagWarhammer_5", 0, 0}, {"FlagWarhammer_6", 0, -50}};
    addEffect(kSystems);
}

void UnionFlagPar::treeParHandle()
{
    static constexpr Placed kSystems[] = {
        {"FlagTree_1", 0, 0}, {"FlagTree_2", 0, 0}, {"FlagTree_3", 0, 0}, {"FlagTree_4", 0, 0}};
    addEffect(kSystems);
}

// Children of equal order draw in the order they were added, so the layout has to be added before
// addEffect adds its container.
void UnionFlagPar::cureParHandle()
{
    // The animated layout lies between the picture and the particles.
    addChild(FlagAniLayoutCell::create(std::string("cure")));
    static constexpr Placed kSystems[] = {{"FlagCure_1", 25, 37},
                                          {"FlagCure_2", -25, 37},
                                          {"FlagCure_3", 0, 0},
                                          {"FlagCure_4", 0, 0},
                                          {"FlagCure_5", 0, 40}};
    addEffect(kSystems);
}

void UnionFlagPar::deathParHandle()
{
    static constexpr Placed kSystems[] = {{"Fx_Death_01", -3, 11}, {"Fx_Death_03", -3, 11}};
    addEffect(kSystems);
}

void UnionFlagPar::fireParHandle()
{
    static constexpr Placed kSystems[] = {
        {"Fx_Fire_01", 6, -24},    {"Fx_Fire_02", 6, -24},   {"Fx_Fire_03_1", -14, -9}, {"Fx_Fire_03_2", -26, 2},
        {"Fx_Fire_03_4", -37, 15}, {"Fx_Fire_04_1", 25, -9}, {"Fx_Fire_04_2", 34, 2},   {"Fx_Fire_04_4", 43, 14}};
    addEffect(kSystems);
}

void UnionFlagPar::oceanParHandle()
{
    static constexpr Placed kSystems[] = {{"FlagOcean_1", 0, 0}, {"FlagOcean_2", 0, -35}, {"FlagOcean_3", 0, -35}};
    addEffect(kSystems);
}

void UnionFlagPar::sunParHandle()
{
    static constexpr Placed kSystems[] = {{"Fx_Sun_01", 5, 25}, {"Fx_Sun_02", 5, 25}, {"Fx_Sun_03", 5, 25}};
    addEffect(kSystems);
}

void UnionFlagPar::wolfParHandle()
{
    static constexpr Placed kSystems[] = {{"Fx_Wolf_01", 0, 17}, {"Fx_Wolf_02", 0, 17}, {"Fx_Wolf_03", 0, 17}};
    addEffect(kSystems);
}
