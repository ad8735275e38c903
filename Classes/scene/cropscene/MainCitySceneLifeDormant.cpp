// Effects the city offers but nothing starts: the animals, running water and waves, fountain sprays, the watch-tower
// glow, the attention camera, the idle clips with the returning-player sign, the feedback cycle and a second style of
// resource fly-out.
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "scene/cropscene/CityParticleBatches.h"
#include "scene/cropscene/MainCityPerson.h"
#include "scene/cropscene/RvAnimal.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace {

constexpr int kAnimalScene = 2;
// Both z values apply inside m_touchLayer, so the shared animal batch at 200 is drawn above the
// layer at 60 that holds the RvAnimal nodes themselves.
constexpr int kAnimalBatchZ = 200;
constexpr int kAnimalLayerZ = 60;

// Entry i belongs to list m_river(i+1): doMakeWaterHandle pairs the two arrays by index, so
// reordering one without the other puts the wrong current on a river.
constexpr std::array<const char*, 7> kRiverFiles = {"Ripple_U", "River_RU", "River_R", "River_RD",
                                                    "River_D",  "River_LD", "River_L"};
constexpr float kWaveEvery = 2.0F;
constexpr float kWaveRotation = -29;
// How one ripple differs from the settings in Ripple.plist. The count goes to createParticle, the
// four sizes overwrite the emitter's own, and a scale of 0 means the marker node keeps the scale
// it has.
struct WaveLook {
    int count;
    float startSize;
    float startSizeVar;
    float endSize;
    float endSizeVar;
    float scale;
};
// The first row is for the nodes in m_wave1, the second for those in m_wave2; flyWaveParticle
// matches them by index.
constexpr std::array<WaveLook, 2> kWaves = {{{70, 30, 20, 60, 10, 2.2F}, {30, 75, 30, 120, 15, 0}}};
constexpr int kFountains = 4;
constexpr float kFountainX = 1010;

struct Spray {
    int number;
    engine::Vec2 at;
};
// The number does two jobs in playFountainAni: it completes the particle file name and it decides
// which random draw shows the spray. Sprays 1 to 4 stand at separate points, while 5 and 6 share
// one.
constexpr std::array<Spray, 6> kSprays = {
    {{1, {42, 105}}, {2, {108, 105}}, {3, {105, 75}}, {4, {42, 75}}, {5, {75, 100}}, {6, {75, 100}}}};
constexpr float kSpraySeconds = 3;

constexpr engine::Vec2 kWatchGlow{1462, 1745};
constexpr int kWatchGlowZ = 3001;

constexpr int kMainBuilding = 400000;
constexpr int kStateBuilding = 3;
constexpr int kStateUpgrading = 4;
constexpr float kAttentionDelay = 1.05F;
constexpr float kAttentionMaxScale = 1.35F;

constexpr int kClipFrames = 7;
constexpr int kShortWalkers = 3;
constexpr int kLongWalkers = 5;
constexpr float kShortLeg = 3;
constexpr float kLongLeg = 10;
constexpr engine::Vec2 kWalkerSpacing{20, -10};
constexpr float kClipFrameSeconds = 0.2F;
constexpr float kSignPause = 10;
constexpr float kSignGap = 0.2F;
// Used by the returning-player sign as well as the feedback cycle, so a change here alters how
// long both stay on screen.
constexpr float kFeedbackShow = 2.0F;
constexpr float kFeedbackPause = 60;

constexpr float kBurstSeconds = 0.3F;
constexpr float kBurstDistance = 60;
constexpr float kFanDegrees = 15;
constexpr float kFlySeconds = 1;
constexpr float kFlyFrameSeconds = 0.07F;
constexpr int kFlyFrames = 8;

/// The resource kind of a building's second fly-out: 1 food, 2 wood, 3 iron, 0 silver.
int flyAniKindOf(int type)
{
    switch (type) {
    case 415000:
        return 1;
    case 413000:
        return 2;
    case 414000:
        return 3;
    default:
        return 0;
    }
}

} // namespace

// --- animals ---------------------------------------------------------------------------------------------------------

void MainCityScene::initAnimalsInfo()
{
    // The scene's resources are loaded before the frame is asked for. The frame serves only to
    // supply the texture, since a sprite batch is built on a single one. If it can't be found, the
    // method returns before creating the batch and the layer, and no animals are placed.
    RVReloadRes::load_resource_by_sceneId(kAnimalScene, nullptr);
    engine::SpriteFrame* frame = RVReloadRes::load_resource("jian_0.png");
    if (!frame) {
        return;
    }
    m_animalBatch = engine::SpriteBatchNode::create(frame->getTexture());
    m_animalLayer = engine::Layer::create();
    if (m_touchLayer) {
        m_touchLayer->addChild(m_animalBatch, kAnimalBatchZ);
        m_touchLayer->addChild(m_animalLayer, kAnimalLayerZ);
    }
    const FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    // The two lists become the two animal kinds: those fetched with true are placed as kind 1,
    // those fetched with false as kind 0.
    placeAnimals(controller->getAnimalList(true), 1);
    placeAnimals(controller->getAnimalList(false), 0);
}

// The order restarts at 0 for each list and rises for every entry, including those placeAnimal
// turns down. With indices 4, 99, 6 and only ten nodes, the animals at 4 and 6 get orders 0 and 2.
void MainCityScene::placeAnimals(const std::vector<int>& indices, int kind)
{
    int order = 0;
    for (const int index : indices) {
        placeAnimal(index, kind, order++);
    }
}

// The index selects a marker in m_animalNode, whose position, cut to whole numbers, becomes the
// animal's place. An index outside the list or an entry that isn't a Node is skipped without a
// message. Only the node list and the layer are checked here; m_animalBatch is passed on as it is,
// so callers have to see to it.
void MainCityScene::placeAnimal(int index, int kind, int order)
{
    if (!m_animalNode || !m_animalLayer || index < 0 || static_cast<size_t>(index) >= m_animalNode->count()) {
        return;
    }
    auto* node = m_animalNode->objectAt<engine::Node>(static_cast<size_t>(index));
    RvAnimal* animal = node ? RvAnimal::create(index, kind) : nullptr;
    if (!animal) {
        return;
    }
    m_animalLayer->addChild(animal);
    animal->setNamePos(static_cast<int>(node->getPositionX()), static_cast<int>(node->getPositionY()),
                       m_buildStateLayer, m_animalBatch, order);
}

// Adds one animal after initAnimalsInfo has built the batch and layer; before that it does
// nothing. With no list to count through, the index doubles as the order.
void MainCityScene::doAddAnimalHandle(int index, int kind)
{
    if (!m_animalBatch || !m_animalLayer) {
        return;
    }
    placeAnimal(index, kind, index);
}

void MainCityScene::delAnimalInfo() {}

// --- water -----------------------------------------------------------------------------------------------------------

void MainCityScene::doMakeWaterHandle(int mode)
{
    if (!m_waterLayer) {
        return;
    }
    // The layer's children and the batch list are dropped together. Batches kept in the list after
    // leaving the layer could be matched again by addParticleToBatch, and new particles would go
    // into something that is no longer drawn.
    m_waterLayer->removeAllChildrenWithCleanup(true);
    m_waterBatches.clear();
    const std::array<engine::Array*, 7> rivers = {m_river1, m_river2, m_river3, m_river4, m_river5, m_river6, m_river7};
    // The river nodes act only as position markers: the particle takes the node's position but is
    // added through the water batches, not as the node's child. Missing lists, entries that aren't
    // nodes and particles that can't be created are passed over one by one.
    const auto lightRiver = [this](engine::Array* nodes, const char* file) {
        if (!nodes) {
            return;
        }
        for (const auto& object : *nodes) {
            auto* node = dynamic_cast<engine::Node*>(object.get());
            engine::ParticleSystem* particle = node ? ParticleManager::createParticle(file, {}, 0, nullptr) : nullptr;
            if (particle) {
                particle->setPosition(node->getPosition());
                addParticleToBatch(particle);
            }
        }
    };
    // Mode 1 lights all seven rivers and starts the waves; mode 0 lights only the third and fourth
    // lists, with River_R and River_RD. Any other mode lights no river, yet the fountains below
    // are created in every mode.
    if (mode == 1) {
        for (size_t i = 0; i < rivers.size(); ++i) {
            lightRiver(rivers[i], kRiverFiles[i]);
        }
        // Read before the timer is set, because each run of flyWaveParticle hands this dictionary
        // to the ripples it creates instead of loading the file again.
        m_waveInfo = engine::plist::readDictionaryFile("particle/Ripple.plist");
        schedule(&MainCityScene::flyWaveParticle, kWaveEvery);
    } else if (mode == 0) {
        lightRiver(rivers[2], kRiverFiles[2]);
        lightRiver(rivers[3], kRiverFiles[3]);
    }
    for (int n = 1; n <= kFountains; ++n) {
        engine::ParticleSystem* fountain =
            ParticleManager::createParticle(fmt::format("Fountain_{}", n), {}, 0, nullptr);
        if (fountain) {
            // The integer division puts the fountains in pairs: n = 1 and 2 both give (n + 1) / 2
            // = 1 and a height of 1460, while n = 3 and 4 give 2 and a height of 1440.
            fountain->setPosition(kFountainX, static_cast<float>(1420 + 20 * (3 - (n + 1) / 2)));
            addCloudParticleToBatch(fountain, false);
        }
    }
}

void MainCityScene::addParticleToBatch(engine::ParticleSystem* particle)
{
    city_particles::addToMatchingBatch(particle, m_waterBatches, m_waterLayer);
}

// Every particle goes to the cloud batches; keep only decides whether it is also recorded in
// m_cloudList. The fountains pass false and so stay out of that list.
void MainCityScene::addCloudParticleToBatch(engine::ParticleSystem* particle, bool keep)
{
    if (keep && particle && m_cloudList) {
        m_cloudList->addObject(particle);
    }
    city_particles::addToMatchingBatch(particle, m_cloudBatches, m_cloudLayer);
}

// Each run replaces the whole set: the ripples of the previous run are removed from their nodes
// first, then a new one is hung on every wave node. Without the removal they would pile up every
// two seconds.
void MainCityScene::flyWaveParticle(float /*dt*/)
{
    for (auto& wave : m_waveParticles) {
        if (wave) {
            wave->removeFromParentAndCleanup(true);
        }
    }
    m_waveParticles.clear();
    const std::array<engine::Array*, 2> lists = {m_wave1, m_wave2};
    for (size_t w = 0; w < lists.size(); ++w) {
        if (!lists[w]) {
            continue;
        }
        const WaveLook& look = kWaves[w];
        for (const auto& object : *lists[w]) {
            auto* node = dynamic_cast<engine::Node*>(object.get());
            engine::ParticleSystem* ripple =
                node ? ParticleManager::createParticle("Ripple", {}, look.count, m_waveInfo) : nullptr;
            if (!ripple) {
                continue;
            }
            ripple->setStartSize(look.startSize);
            ripple->setStartSizeVar(look.startSizeVar);
            ripple->setEndSize(look.endSize);
            ripple->setEndSizeVar(look.endSizeVar);
            if (look.scale > 0) {
                // Scale and rotation are set on the marker node, not on the ripple, and as
                // absolute values, so repeating them on every run doesn't add up.
                node->setScale(look.scale);
            }
            node->addChild(ripple);
            node->setRotation(kWaveRotation);
            m_waveParticles.emplace_back(ripple);
        }
    }
}

void MainCityScene::playFountainAni()
{
    if (!m_fountainNode) {
        return;
    }
    const int tag = static_cast<int>(m_fountainNode->getChildrenCount());
    auto* spray = engine::Node::create();
    m_fountainNode->addChild(spray, 0, tag);
    const auto micros = static_cast<int64_t>(engine::Clock::get().wallSeconds() * 1e6);
    // The last decimal digit of the clock's microseconds serves as a random number from 0 to 9.
    // Digits 0 to 5 show sprays 1 to 4, digits 6 to 8 show 5 and 6, and 9 shows all six. A time
    // ending in 7, for instance, gives only the two in the middle.
    const int r = static_cast<int>(micros % 1000000 % 10);
    for (const Spray& one : kSprays) {
        const bool shown = r <= 5 ? one.number <= 4 : r <= 8 ? one.number >= 5 : true;
        if (!shown) {
            continue;
        }
        if (engine::ParticleSystem* particle =
                ParticleManager::createParticle(fmt::format("FountainOut_{}", one.number), {}, 0, nullptr)) {
            particle->setPosition(one.at);
            spray->addChild(particle);
        }
    }
    engine::Node* fountain = m_fountainNode;
    // The sprays hang under one holder node, so removing that node after three seconds takes them
    // all away. It is looked up by tag at that moment, and if no child carries the tag the step
    // does nothing.
    spray->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSpraySeconds), engine::CallFunc::create([fountain, tag] {
                                     if (engine::Node* child = fountain->getChildByTag(tag)) {
                                         child->removeFromParentAndCleanup(true);
                                     }
                                 })));
}

// The tag arrives boxed as an engine::Integer. A null pointer or an object of another type fails
// the cast and leaves the fountain untouched.
void MainCityScene::removeFountainAni(engine::Ref* tagObject)
{
    auto* tag = dynamic_cast<engine::Integer*>(tagObject);
    if (m_fountainNode && tag) {
        if (engine::Node* child = m_fountainNode->getChildByTag(tag->getValue())) {
            child->removeFromParentAndCleanup(true);
        }
    }
}

void MainCityScene::flyWatchGlow()
{
    if (!m_touchLayer) {
        return;
    }
    engine::Sprite* glow = RVReloadRes::create_sprite("watch_golw.png");
    // The anchor at the middle of the left edge makes the stretched sprite sweep around that end
    // like a beam, instead of spinning about its centre.
    glow->setAnchorPoint({0, 0.5F});
    glow->setScaleX(15);
    glow->setScaleY(3);
    glow->setPosition(kWatchGlow);
    m_touchLayer->addChild(glow, kWatchGlowZ);
    // One turn takes four seconds in two half turns. The zero-length step then sets the angle back
    // to 0, so the next round starts from there and not from 360. The fade below is a separate
    // action and runs alongside with its own one-second rhythm.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(2, 180), engine::RotateTo::create(2, 360), engine::RotateTo::create(0, 0))));
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.5F, 200), engine::FadeTo::create(0.5F, 100))));
}

// --- the attention camera --------------------------------------------------------------------------------------------

int MainCityScene::attentionBuildingKey() const
{
    // Returns the first building in iteration order that is being built or upgraded. The result 0
    // is reserved for "none", and doShowAttention relies on that.
    for (const auto& [key, record] : WorldData::shared()->buildings) {
        if (record.state == kStateBuilding || record.state == kStateUpgrading) {
            return key;
        }
    }
    return 0;
}

// Tries its targets in order. A stored guideStep that isn't empty ends it at once; a building
// under work comes next and gets a single camera move; only without one is the guard table read,
// and that path has the follow-up in doShowAttention1.
void MainCityScene::doShowAttention()
{
    if (!engine::UserDefault::getInstance().getStringForKey("guideStep").empty()) {
        return;
    }
    if (const int busy = attentionBuildingKey(); busy != 0) {
        moveToBuildHandle(busy, false, true, true);
        return;
    }
    // "guard": per main-building level a group "level,type;type…"; the first type of the next level's group that the
    // city shows gets the camera.
    engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(kMainBuilding));
    const std::string guard = row ? row->valueForKey("guard").getString() : std::string();
    const int nextLevel = FunctionBuildingController::getInstance()->getMainBuildingLv() + 1;
    std::vector<std::string> groups;
    RVUsualMeths::splitStrByTag(guard, "|", groups);
    for (const std::string& group : groups) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(group, ",", fields);
        // At main-building level 4, a guard of "4,413000|5,415000;414000" skips the first group
        // and tries 415000 before 414000. The size check comes first because fields[1] is read
        // below, and a group without a list of types would have none.
        if (fields.size() < 2 || std::atoi(fields[0].c_str()) != nextLevel) {
            continue;
        }
        std::vector<std::string> types;
        RVUsualMeths::splitStrByTag(fields[1], ";", types);
        for (const std::string& type : types) {
            const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(std::atoi(type.c_str()));
            // A type counts only if the player has a building of it and the city can find that
            // building; otherwise the next type is tried, and after the last one any later group.
            if (key > 0 && getBuildByItemId(key)) {
                m_attentionState = 0;
                m_attentionBuildKey = key;
                if (m_sightDock) {
                    m_sightDock->applyZoomMoving(1);
                }
                moveToBuildHandle(key, false, true, true);
                // The key is kept in m_attentionBuildKey because the delayed step takes no
                // arguments and reads it from there.
                scheduleOnce([this](float) { doShowAttention1(); }, "doShowAttention1", kAttentionDelay);
                return;
            }
        }
    }
}

// Second half of the camera move, 1.05 seconds after the first. It gives up if the map is by then
// scaled above 1.35, and looks the building up again since it may have gone in the meantime.
void MainCityScene::doShowAttention1()
{
    if (!m_touchLayer || m_touchLayer->getScale() > kAttentionMaxScale) {
        return;
    }
    if (m_attentionBuildKey != 0 && getBuildByItemId(m_attentionBuildKey)) {
        moveToBuildHandle(m_attentionBuildKey, true, true, true);
    }
}

// --- idle clips and the returning-player sign ------------------------------------------------------------------------

void MainCityScene::initMc2Handle()
{
    // The person list and the build batch are checked here because addClipWalkers uses both
    // without a check of its own.
    if (WorldData::shared()->isCityClipsOn && m_personList && m_buildBatch) {
        // The two legs of each route cancel out, {86, -52} against {-86, 52}, so a walker's round
        // closes on itself. Keep the sum at zero when changing a leg.
        addClipWalkers(m_mcNode1, kShortWalkers, {{86, -52}, {-86, 52}}, kShortLeg);
        addClipWalkers(m_mcNode4, kLongWalkers, {{400, -200}, {-400, 200}}, kLongLeg);
    }
    for (engine::Node* holder : {m_mcNode2.getObject(), m_mcNode5.getObject()}) {
        if (!holder) {
            continue;
        }
        engine::Sprite* clip = engine::Sprite::create();
        RVUsualMeths::makeAnimBySpr(clip, "tanhua_%d.png", kClipFrames, kClipFrameSeconds, 1);
        holder->addChild(clip);
    }
    m_desBuild = placeSpecialOnNode(city_map::kHelpDeskItem, m_desNode1, nullptr);
    const std::string language = RVUsualMeths::getLanguageStr();
    // The negative factor mirrors the title sprite left to right, and its size sets the width by
    // language: 2.5 for Indonesian and Russian, 1.4 for both Chinese variants, 2 for the rest.
    const float stretch = language == "id" || language == "ru"         ? -2.5F
                          : language == "zh_CN" || language == "zh_TW" ? -1.4F
                                                                       : -2.0F;
    if (m_desNode1) {
        m_htpNode = engine::Node::create();
        m_htpSprite = RVReloadRes::create_sprite("return_title.png");
        m_htpSprite->setScaleX(stretch);
        m_htpSprite1 = RVReloadRes::create_sprite("return_title1.png");
        auto* label = engine::LabelTTF::create(langText("101230") + "\n" + langText("101231"),
                                               RVUsualMeths::getDefFontNameByLanguage(""), 18);
        engine::Sprite* mail = RVReloadRes::create_sprite("icon_op_mail.png");
        mail->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5F, 1.2F), engine::ScaleTo::create(0.5F, 1.0F))));
        // The two title sprites are added before the label and the mail icon, because siblings of
        // equal z are drawn in the order they were added and the text has to end up on top.
        m_htpNode->addChild(m_htpSprite);
        m_htpNode->addChild(m_htpSprite1);
        m_htpNode->addChild(label);
        m_htpNode->addChild(mail);
        m_desNode1->addChild(m_htpNode);
        // Starts the cycle by a direct call, once the node and both sprites exist, because it
        // makes them visible straight away and schedules the rest itself.
        doShowHTPAnim(0);
    }
}

// Walkers start in a slanting row from the node, each 20 further right and 10 lower than the one
// before: the third, i = 2, begins at +40, -20. The caller must have made sure that m_personList
// and m_buildBatch exist.
void MainCityScene::addClipWalkers(engine::Node* node, int count, const std::vector<engine::Vec2>& route,
                                   float legSeconds)
{
    if (!node) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const float x = node->getPositionX() + static_cast<float>(i) * kWalkerSpacing.x;
        const float y = node->getPositionY() + static_cast<float>(i) * kWalkerSpacing.y;
        if (MainCityPerson* person = MainCityPerson::create(x, y, m_buildBatch, 0, route, legSeconds, -1)) {
            m_personList->addObject(person);
        }
    }
}

// First of three steps that keep scheduling one another: shown for 2 seconds, hidden for 10, then
// a gap of 0.2, which makes a round of 12.2 seconds.
void MainCityScene::doShowHTPAnim(float /*dt*/)
{
    for (engine::Node* node : {static_cast<engine::Node*>(m_htpSprite.getObject()),
                               static_cast<engine::Node*>(m_htpSprite1.getObject()), m_htpNode.getObject()}) {
        if (node) {
            node->setVisible(true);
        }
    }
    ++m_htpCount;
    scheduleOnce(&MainCityScene::doShowHTPAgainAnim, kFeedbackShow);
}

// Hiding the parent node is enough, as both sprites, the label and the mail icon are its children.
void MainCityScene::doShowHTPAgainAnim(float /*dt*/)
{
    if (m_htpNode) {
        m_htpNode->setVisible(false);
    }
    scheduleOnce(&MainCityScene::doShowHTPAgainLaterAnim, kSignPause);
}

void MainCityScene::doShowHTPAgainLaterAnim(float /*dt*/)
{
    scheduleOnce(&MainCityScene::doShowHTPAnim, kSignGap);
}

// Same three-step pattern as the sign, with a round of 62.2 seconds. Without a feedback node it
// returns before scheduling anything, and the cycle ends there.
void MainCityScene::doShowFeedbackAnim(float /*dt*/)
{
    if (!m_feedbackNode) {
        return;
    }
    m_feedbackNode->setVisible(true);
    if (m_feedbackSprite) {
        m_feedbackSprite->setVisible(true);
    }
    scheduleOnce(&MainCityScene::doShowFeedbackAgainAnim, kFeedbackShow);
}

// Hides node and sprite each behind its own check and schedules the next step in either case;
// whether the cycle goes on is decided in doShowFeedbackAnim.
void MainCityScene::doShowFeedbackAgainAnim(float /*dt*/)
{
    if (m_feedbackNode) {
        m_feedbackNode->setVisible(false);
    }
    if (m_feedbackSprite) {
        m_feedbackSprite->setVisible(false);
    }
    scheduleOnce(&MainCityScene::doShowFeedbackAgainLaterAnim, kFeedbackPause);
}

void MainCityScene::doShowFeedbackAgainLaterAnim(float /*dt*/)
{
    scheduleOnce(&MainCityScene::doShowFeedbackAnim, kSignGap);
}

// --- the second resource fly-out ------------------------------------------------------------------------------------

void MainCityScene::doFlyOutPutAni(int key, engine::Node* node, int index)
{
    // The full key finds the record, while its remainder by kKeyFactor names the slot and also the
    // tag of the building inside it.
    const BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(key);
    engine::Node* slot = getSlotNode(key % city_map::kKeyFactor);
    if (!node || !record || !slot) {
        return;
    }
    // The caller's node may still carry an earlier flight, so its actions and icon are cleared
    // before it is shown again. Otherwise two movements would pull at it and the icons would stack
    // up.
    node->stopAllActions();
    node->removeAllChildrenWithCleanup(true);
    node->setVisible(true);
    makeFlyAniMc(flyAniKindOf(record->type), node);
    engine::Node* building = slot->getChildByTag(key % city_map::kKeyFactor);
    const engine::Size size = building ? building->getContentSize() : engine::Size{};
    const engine::Vec2 centre{slot->getPositionX() + size.width / 2, slot->getPositionY() + size.height / 2};
    node->setPosition(centre);
    // Spreads several icons like a fan around straight up, odd indices to the right and even ones
    // to the left: index 0 gives 0 degrees, 1 gives 15, 2 gives -15, 3 gives 30. The angle is
    // measured from the vertical, so sine yields x: index 1 bursts by about (15.5, 58).
    const float side = index % 2 == 1 ? 1.0F : -1.0F;
    const float angle = static_cast<float>((index + 1) / 2) * kFanDegrees * side * 3.14159265F / 180;
    const engine::Vec2 burst{std::sin(angle) * kBurstDistance, std::cos(angle) * kBurstDistance};
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float heightShare = flyAniKindOf(record->type) == 1 ? 0.9F : 0.8F;
    // A fixed point of the window, 80 percent across and 80 or 90 percent up, is converted to map
    // coordinates so that the icon heads for the same spot on screen wherever the map is scrolled.
    // The conversion happens once, at the start of the flight. The node's parent has to share the
    // touch layer's coordinates for it to hold.
    const engine::Vec2 target =
        m_touchLayer ? m_touchLayer->convertToNodeSpace({win.width * 0.8F, win.height * heightShare}) : centre;
    node->runAction(engine::Sequence::create(engine::MoveBy::create(kBurstSeconds, burst),
                                             engine::EaseSineIn::create(engine::MoveTo::create(kFlySeconds, target)),
                                             engine::CallFunc::create([this, node] { flyOutPutFinish(node); })));
}

// The icon is a new child sprite and not the node itself, so flyOutPutFinish can discard it by
// clearing the children while the node lives on.
void MainCityScene::makeFlyAniMc(int kind, engine::Node* node)
{
    if (!node) {
        return;
    }
    const char* prefix = kind == 2 ? "fly_wood_" : kind == 3 ? "fly_iron_" : "fly_money_";
    engine::Sprite* icon = engine::Sprite::create();
    RVUsualMeths::makeAnimBySpr(icon, std::string(prefix) + "%d.png", kFlyFrames, kFlyFrameSeconds, 1);
    node->addChild(icon);
}

// Ends a flight after about 1.3 seconds. The node is emptied and hidden but not removed from its
// parent, which lets doFlyOutPutAni use it again.
void MainCityScene::flyOutPutFinish(engine::Node* node)
{
    if (!node) {
        return;
    }
    node->setVisible(false);
    node->stopAllActions();
    node->removeAllChildrenWithCleanup(true);
}

// Unlike flyOutPutFinish, this keeps the node's children and only stops and hides it.
void MainCityScene::flyBallFinish(engine::Node* node)
{
    if (node) {
        node->stopAllActions();
        node->setVisible(false);
    }
}
