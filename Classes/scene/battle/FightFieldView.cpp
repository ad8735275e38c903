/*
 * Stages a scripted siege. init loads the sheets, has the layout loader hand its nodes to
 * onAssignMember, builds the batches and effect layers, then lets initBattleInfo place troops at
 * those nodes, so the layout must be read before a troop is made. Two bus notifications start the
 * two beats; each requests a camera move, orders animations through one-shot timers and ends by
 * posting a progress string. A third notification closes the view. Effects pass through addEffects
 * into particle batches shared by blend mode. The loss number at the end is a separate node that
 * times its own removal.
 */
#include "scene/battle/FightFieldView.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/main/SoundNewManager.h"
#include "scene/battle/FightTroop.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <fmt/printf.h>

namespace {

constexpr const char* kImperialSheets = "Zpv_Imperial/Zpv_Imperial_%d.plist";
constexpr int kFieldSheet = 1;
constexpr int kEffectSheet = 28;
constexpr const char* kSoldierSheet = "soldier_1";
/// The city's soldiers and their arrows, whose frames the field's marching soldiers and archers use.
constexpr const char* kCitizenSheet = "citizens";
// A sprite batch draws with a single texture, so the sheets holding these two frames decide where
// the soldiers' and arrows' sprites must come from.
constexpr const char* kSoldierFrame = "soldier10_0_N_attack_0.png";
constexpr const char* kArrowFrame = "jian_0.png";

// Seconds counted from the start of beat one: the defending general moves at 0.6 and the beat is
// reported finished at 2.6.
constexpr float kFirstStepAt = 0.6F;
constexpr float kFirstBeatEnd = 2.6F;
// Seconds counted from startToAttack, which runs on the attacking general's call and not on the
// notification itself. kFireAfterBreak is the exception: it counts from playWallDestroyAni.
constexpr float kMarchAt = 0.3F;
constexpr float kBoomAt = 2.0F;
constexpr float kWallBreakAt = 3.3F;
constexpr float kWallFireAt = 3.8F;
constexpr float kSecondBeatEnd = 10.3F;
constexpr float kFireAfterBreak = 0.5F;
// Measured in the space of m_wallNode, since the gate sprite becomes its child; the two points
// below are used in the field's space.
constexpr engine::Vec2 kGateSpriteOffset{-210, -250};
constexpr engine::Vec2 kWallFireOffset{50, 0};
constexpr engine::Vec2 kRubblePoint{1938, 1000};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// The camera request of the city scene: where to look, at what zoom, over how long.
void postCameraMove(const char* seconds, const char* x, const char* y)
{
    // The numbers travel as strings too, so whoever handles the request has to parse them.
    auto* place = engine::Dictionary::create();
    place->setObject(engine::String::create(seconds), "time");
    place->setObject(engine::String::create(x), "x");
    place->setObject(engine::String::create(y), "y");
    place->setObject(engine::String::create("1.0"), "scale");
    bus()->postNotification("msg_move_to_position", place);
}

// Runs the action on each troop of the list in order; a null list does nothing and a null entry is
// skipped, so callers need no checks of their own.
void forEachTroop(engine::Array* troops, const std::function<void(FightTroop*)>& action)
{
    if (!troops) {
        return;
    }
    // The count is read again on each pass, so an action that shortens the list cannot push the
    // index past its end, though it would make the loop miss an entry.
    for (size_t index = 0; index < troops->count(); ++index) {
        if (auto* troop = troops->objectAt<FightTroop>(index)) {
            action(troop);
        }
    }
}

} // namespace

FightFieldView::~FightFieldView() = default;

bool FightFieldView::init()
{
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    for (auto& list : m_lists) {
        list.clear();
    }

    // Each load here has its release in the cleanup function below, with the same name and index;
    // a sheet added to one list has to be added to the other.
    RVReloadRes::do_resource_by_path_index(kImperialSheets, kFieldSheet, true);
    RVReloadRes::do_resource_by_path_index(kImperialSheets, kEffectSheet, true);
    RVReloadRes::do_resource_by_war_name(kSoldierSheet, true);
    RVReloadRes::do_resource_by_imperial_name(kCitizenSheet, true);
    // The function captures nothing, so it does not depend on the view's members when it runs.
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_imperial_name(kCitizenSheet, false);
        RVReloadRes::do_resource_by_path_index(kImperialSheets, kFieldSheet, false);
        RVReloadRes::do_resource_by_path_index(kImperialSheets, kEffectSheet, false);
        RVReloadRes::do_resource_by_war_name(kSoldierSheet, false);
    });

    // Loading calls back into onAssignMember, which fills the placeholder lists and the four
    // single nodes. Everything below that reads a placeholder relies on this having happened.
    loadLayoutFile(kLayout, this, this);
    // A missing node is logged and does not fail init: the later steps test these four for null
    // and leave out the general or the wall effect concerned.
    for (const auto& [member, holder] :
         {std::pair{"m_atk_gen1", &m_atk_gen1}, std::pair{"m_def_gen1", &m_def_gen1},
          std::pair{"m_wallNode", &m_wallNode}, std::pair{"m_desWallParNode", &m_desWallParNode}}) {
        if (!*holder) {
            engine::logError("{}", fmt::sprintf("%s: no member %s", kLayout, member));
        }
    }

    // Both lists must exist before initBattleInfo, which adds to them. The generals start empty
    // because they are made there only when their placeholder was found.
    defendTroops = engine::Array::create();
    attackTroops = engine::Array::create();
    attackGeneral = nullptr;
    defendGeneral = nullptr;

    // The batches come before the troops because FightTroop::create is handed both. Their textures
    // are taken from frames, which is why the sheets are loaded first.
    soldierBatch = engine::SpriteBatchNode::create(RVReloadRes::load_resource(kSoldierFrame)->getTexture());
    addChild(soldierBatch);
    jianNode = engine::SpriteBatchNode::create(RVReloadRes::load_resource(kArrowFrame)->getTexture());
    addChild(jianNode);
    // The particle layers are added after the two batches, so at equal order the effects are drawn
    // over soldiers and arrows.
    warParticleLayer = engine::Layer::create();
    addChild(warParticleLayer);
    particleLayer = engine::Layer::create();
    addChild(particleLayer);

    // The field is far larger than a screen, and its two camera requests are meant for the city scene, which the
    // switch to this scene has just removed: nothing else would move the field, so its origin would stand in the
    // screen's corner, away from every placeholder and from the fixed effect points. Show the gate and the armies
    // before it instead.
    const engine::Size view = engine::Director::getInstance().getVisibleSize();
    // Puts the field point kViewCentre at the middle of the screen. With a visible size of 960 by
    // 640 the position is (480 - 2010, 320 - 800) = (-1530, -480), and the field point (2010, 800)
    // lands on (480, 320).
    setPosition(engine::Vec2(view.width / 2, view.height / 2) - kViewCentre);

    initBattleInfo();
    return true;
}

// Sorts a layout node by name: first into the placeholder lists by prefix, then into the four
// single members by full name. Returns false for another target or a name it has no place for.
bool FightFieldView::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    if (target != static_cast<engine::Ref*>(this)) {
        return false;
    }
    for (size_t index = 0; index < kListMembers.size(); ++index) {
        // A prefix match lets numbered names share a list: "m_atk_bu3" would go to the list of
        // "m_atk_bu". No entry of kListMembers is a prefix of another, so a name fits at most one.
        if (memberName.starts_with(kListMembers[index])) {
            m_lists[index].push_back(node);
            // The list stores bare pointers; this second entry holds the reference that keeps the
            // node valid for as long as the view lives.
            m_listHolders.emplace_back(node);
            return true;
        }
    }
    LayoutBindings bind(memberName, node);
    bind.member("m_atk_gen1", m_atk_gen1);
    bind.member("m_def_gen1", m_def_gen1);
    bind.member("m_wallNode", m_wallNode);
    bind.member("m_desWallParNode", m_desWallParNode);
    return bind.matched();
}

// Looks a list up by its exact entry in kListMembers, unlike the prefix match that filled it.
const std::vector<engine::Node*>& FightFieldView::placeholders(std::string_view member) const
{
    for (size_t index = 0; index < kListMembers.size(); ++index) {
        if (kListMembers[index] == member) {
            return m_lists[index];
        }
    }
    // An unknown name yields this shared empty list, so the returned reference stays valid and
    // callers can loop over it without a check.
    static const std::vector<engine::Node*> kNone;
    return kNone;
}

// Makes one troop at the placeholder's position. The troop becomes a child of the field and also
// an entry of the given list, through which the beats later reach it.
void FightFieldView::addTroop(engine::Node* placeholder, int type, int side, int flag, engine::Array* list)
{
    FightTroop* troop = FightTroop::create(jianNode, soldierBatch, placeholder->getPosition(), type, side, flag);
    troop->setPosition(placeholder->getPosition());
    addChild(troop);
    list->addObject(troop);
}

// Places the troops row by row, then the two generals, then the standing fires and smoke. It
// appends to the troop lists, so they must be empty when it is called again.
void FightFieldView::initBattleInfo()
{
    struct Row {
        std::string_view member;
        int type;
        int side;
        bool attacker;
    };
    // The attacker flag alone chooses the list; side is only passed on to the troop and does not
    // tell the camps apart, as "m_def_che" is a defender with side 0.
    static constexpr std::array<Row, 6> kTroops = {{{"m_atk_bu", 0, 0, true},
                                                    {"m_atk_qi", 2, 0, true},
                                                    {"m_atk_gong", 4, 0, true},
                                                    {"m_atk_che", 3, 0, true},
                                                    {"m_def_che", 7, 0, false},
                                                    {"m_def_gong", 1, 1, false}}};
    constexpr size_t kGridArchers = 3;
    for (const Row& row : kTroops) {
        const auto& nodes = placeholders(row.member);
        for (size_t index = 0; index < nodes.size(); ++index) {
            // The first three nodes of "m_def_gong", indices 0 to 2, get flag 0; from index 3 on
            // they get kScatter. Other rows always get 0. The split follows the order in which the
            // layout reported the nodes.
            const int flag = row.member == "m_def_gong" && index >= kGridArchers ? FightTroop::kScatter : 0;
            addTroop(nodes[index], row.type, row.side, flag, row.attacker ? attackTroops : defendTroops);
        }
    }
    // The generals stay out of the troop lists, so orders given through forEachTroop do not reach
    // them; the beats address them directly.
    if (m_atk_gen1) {
        attackGeneral = FightTroop::create(jianNode, soldierBatch, m_atk_gen1->getPosition(), 5, 0, 0);
        attackGeneral->setPosition(m_atk_gen1->getPosition());
        addChild(attackGeneral);
    }
    if (m_def_gen1) {
        defendGeneral = FightTroop::create(jianNode, soldierBatch, m_def_gen1->getPosition(), 6, 0, 0);
        defendGeneral->setPosition(m_def_gen1->getPosition());
        addChild(defendGeneral);
    }
    doShowWarParticle();
}

void FightFieldView::onEnter()
{
    // The casts pick the overload that takes the posted object, since each handler also has a
    // float version for timers.
    Layer::onEnter();
    bus()->addObserver(this, static_cast<void (FightFieldView::*)(engine::Ref*)>(&FightFieldView::goBackHandle),
                       kBeginOne);
    bus()->addObserver(this, static_cast<void (FightFieldView::*)(engine::Ref*)>(&FightFieldView::sendNoticeToGen),
                       kBeginTwo);
    bus()->addObserver(this, static_cast<void (FightFieldView::*)(engine::Ref*)>(&FightFieldView::closeSelf),
                       kBattleEnd);
    // The HUD stays hidden during the siege; closeSelf shows it again.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setVisible(false);
    }
}

void FightFieldView::onExit()
{
    // Mirrors the three registrations of onEnter, so the bus does not call a view that has left
    // the scene. A new observer there needs its removal here.
    bus()->removeObserver(this, kBeginOne);
    bus()->removeObserver(this, kBeginTwo);
    bus()->removeObserver(this, kBattleEnd);
    Layer::onExit();
}

bool FightFieldView::onTouchBegan(engine::Touch*, engine::TouchEvent*)
{
    // Claims the touch; the moved and ended handlers are empty, so the field itself does not react
    // to it.
    return true;
}

// --- beat one -------------------------------------------------------------------------------------------------------

void FightFieldView::goBackHandle(engine::Ref*)
{
    goBackHandle(0.0F);
}

// Starts beat one: the camera request goes out at once, the general's move follows at 0.6 s and
// the report to the tutorial at 2.6 s.
void FightFieldView::goBackHandle(float)
{
    postCameraMove("0.5", "2380", "610");
    scheduleOnce(&FightFieldView::sendNoticeToSoldier, kFirstStepAt);
    scheduleOnce(&FightFieldView::guideSoldier, kFirstBeatEnd);
}

void FightFieldView::sendNoticeToSoldier(float)
{
    if (defendGeneral) {
        defendGeneral->playAnimation(ActionBehavior::Move, 0, nullptr, 0, 1);
    }
}

void FightFieldView::guideSoldier(float)
{
    bus()->postNotification(kIndexChange, engine::String::create("begin1"));
}

// --- beat two -------------------------------------------------------------------------------------------------------

void FightFieldView::sendNoticeToGen(engine::Ref*)
{
    sendNoticeToGen(0.0F);
}

void FightFieldView::sendNoticeToGen(float)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The rest of beat two hangs on the call handed to this animation. Without an attacking
    // general startToAttack is not reached from here, and so "begin2" is not posted either.
    if (attackGeneral) {
        attackGeneral->playAnimation(ActionBehavior::Attack, 0,
                                     engine::CallFunc::create(this, &FightFieldView::startToAttack), 0, 1);
    }
}

// Orders the shooting and sets up the timetable of beat two; the delays below all count from this
// moment, so 10.3 s must stay the last of them for the report to close the beat.
void FightFieldView::startToAttack()
{
    postCameraMove("2", "2010", "770");
    forEachTroop(attackTroops, [](FightTroop* troop) {
        // Of the attackers in the table, types 3 and 4 attack now. Type 0 waits for moveToGate 0.3
        // s later, and type 2 gets no order from either.
        if (troop->getType() != 0 && troop->getType() != 2) {
            troop->playAnimation(ActionBehavior::Attack, 0, nullptr, 0, 0);
        }
    });
    forEachTroop(defendTroops,
                 [](FightTroop* troop) { troop->playAnimation(ActionBehavior::Attack, 0, nullptr, 0, 0); });
    scheduleOnce(&FightFieldView::moveToGate, kMarchAt);
    scheduleOnce(&FightFieldView::startPlayBoomAct, kBoomAt);
    scheduleOnce(&FightFieldView::playWallDestroyAni, kWallBreakAt);
    scheduleOnce(&FightFieldView::playWallFireAni, kWallFireAt);
    scheduleOnce(&FightFieldView::atBattleAttackHandle, kSecondBeatEnd);
}

void FightFieldView::moveToGate(float)
{
    forEachTroop(attackTroops, [](FightTroop* troop) {
        if (troop->getType() == 0) {
            troop->playAnimation(ActionBehavior::Move, 0, nullptr, 0, 0);
        }
    });
    doShowParticle();
}

void FightFieldView::startPlayBoomAct(float)
{
    // The repeating timer has no count of its own; playBoombParticleAct stops it after the last
    // blast point.
    schedule(&FightFieldView::playBoombParticleAct, kBoomInterval);
}

// Sets off one blast point per tick. With five points, ticks 0, 2 and 4 ask for 9 + 4 = 13
// particles and ticks 1 and 3 for 9; the fifth tick also ends the timer.
void FightFieldView::playBoombParticleAct(float)
{
    const auto& booms = placeholders("m_war_bm");
    // Guards the index below, which an empty list or a late tick would otherwise carry past the
    // end.
    if (boomIndex >= static_cast<int>(booms.size())) {
        return;
    }
    const engine::Vec2 point = booms[static_cast<size_t>(boomIndex)]->getPosition();
    addEffects("MassDestruction_%d", 1, 9, point);
    if (boomIndex == 0 || boomIndex == 2 || boomIndex == 4) {
        addEffects("Collapse_L_%d", 1, 4, point);
    }
    ++boomIndex;
    if (boomIndex == static_cast<int>(booms.size())) {
        unschedule(&FightFieldView::playBoombParticleAct);
    }
}

void FightFieldView::playWallDestroyAni(float)
{
    if (m_wallNode) {
        // The intact wall's pieces go first, so that the broken gate replaces them instead of
        // being drawn over them.
        m_wallNode->removeAllChildrenWithCleanup(true);
        engine::Sprite* gate = engine::Sprite::create();
        RVUsualMeths::makeAnimBySpr1(gate, "GatesBroken_%d.png", 4, 0, 0.1F);
        gate->setPosition(kGateSpriteOffset);
        m_wallNode->addChild(gate);
    }
    if (m_desWallParNode) {
        // The effects sit in the field's particle layer and not under the wall node, so they use
        // this node's position, not an offset within it.
        const engine::Vec2 point = m_desWallParNode->getPosition();
        addEffects("Collapse_%d", 1, 8, point);
        addEffects("Collapse_U_%d", 1, 5, point);
        addEffects("Collapse_L_%d", 1, 4, point);
    }
    scheduleOnce(&FightFieldView::playWallFireAni, kFireAfterBreak);
}

void FightFieldView::playWallFireAni(float)
{
    if (m_desWallParNode) {
        addEffects("WarFire_%d", 1, 5, m_desWallParNode->getPosition() + kWallFireOffset);
    }
    // These points get just numbers 2 and 3 of the fire set, while the breach above gets 1 to 5.
    for (engine::Node* smoke : placeholders("m_wallSmoke")) {
        addEffects("WarFire_%d", 2, 3, smoke->getPosition());
    }
    addEffects("MassDestruction_%d", 1, 9, kRubblePoint);
}

void FightFieldView::atBattleAttackHandle(float)
{
    bus()->postNotification(kIndexChange, engine::String::create("begin2"));
}

// --- the end --------------------------------------------------------------------------------------------------------

void FightFieldView::closeSelf(engine::Ref*)
{
    closeSelf(0.0F);
}

void FightFieldView::closeSelf(float)
{
    // Removal from the parent may drop the last reference to the view; this one keeps it alive
    // until the function returns.
    engine::RefPtr<FightFieldView> hold(this);
    forEachTroop(attackTroops, [](FightTroop* troop) { troop->hideSoldier(0); });
    forEachTroop(defendTroops, [](FightTroop* troop) { troop->hideSoldier(0); });
    removeFromParentAndCleanup(true);
    SoundNewManager::sharedSound()->playBGMusic("bgm_home", true);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setVisible(true);
    }
}

// --- effects --------------------------------------------------------------------------------------------------------

void FightFieldView::doShowWarParticle()
{
    for (engine::Node* fire : placeholders("m_war_fire")) {
        addEffects("WarFire_%d", 1, 5, fire->getPosition());
    }
    for (engine::Node* fire : placeholders("m_war_s_fire")) {
        addEffects("UiFire_%d", 2, 4, fire->getPosition());
    }
    for (engine::Node* smoke : placeholders("m_wolfSmoke")) {
        addEffects("WarSmoke_%d", 1, 2, smoke->getPosition());
    }
}

void FightFieldView::addEffect(const std::string& pattern, int index, const engine::Vec2& position)
{
    // The pattern's %d takes the index, so "WarFire_%d" with 3 asks for "WarFire_3". The particle
    // is made at the origin and moved to its point below; one that cannot be made is skipped.
    SelfParticle* particle =
        ParticleManager::createParticle(fmt::sprintf(pattern, index), engine::Vec2(0, 0), 0, nullptr);
    if (!particle) {
        return;
    }
    particle->setPosition(position);
    addWarParticlesToBatch(particle);
}

void FightFieldView::addEffects(const std::string& pattern, int first, int last, const engine::Vec2& position)
{
    // Both ends are included: first 2 and last 4 give three particles on the same point, which
    // together form one effect.
    for (int index = first; index <= last; ++index) {
        addEffect(pattern, index, position);
    }
}

// Puts the particle under a batch with its blend mode, making that batch when there is none. Two
// particles of one mode share a batch; a third with another source or destination factor opens a
// second.
void FightFieldView::addToBatches(engine::ParticleSystem* particle, std::vector<engine::ParticleBatchNode*>& batches,
                                  engine::Layer* layer)
{
    if (!particle || !layer) {
        return;
    }
    const engine::BlendFunc& blend = particle->getBlendFunc();
    // The newest batch is tried first, so a run of particles with the same blend mode usually
    // finds its batch at the first step.
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        engine::ParticleBatchNode* batch = *it;
        if (!batch) {
            continue;
        }
        // A batch draws its particles with one blend function, so both factors have to agree.
        const engine::BlendFunc& own = batch->getBlendFunc();
        if (own.src == blend.src && own.dst == blend.dst) {
            batch->addChild(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(particle);
    if (!batch) {
        return;
    }
    // The layer owns the batch from here on; the list below keeps a bare pointer for the search.
    layer->addChild(batch);
    batch->addChild(particle);
    batches.push_back(batch);
}

void FightFieldView::addWarParticlesToBatch(engine::ParticleSystem* particle)
{
    addToBatches(particle, warBatches, warParticleLayer);
}

void FightFieldView::addParticleToBatch(engine::ParticleSystem* particle)
{
    addToBatches(particle, particleBatches, particleLayer);
}

void FightFieldView::doHideWarParticle()
{
    for (auto it = warBatches.rbegin(); it != warBatches.rend(); ++it) {
        if (*it && warParticleLayer) {
            warParticleLayer->removeChild(*it, true);
        }
    }
    // The removed batches may be gone by now, and addToBatches reads through these pointers, so
    // the list must be emptied together with the layer.
    warBatches.clear();
}

void FightFieldView::doHideParticle()
{
    for (auto it = particleBatches.rbegin(); it != particleBatches.rend(); ++it) {
        if (*it && particleLayer) {
            particleLayer->removeChild(*it, true);
        }
    }
    particleBatches.clear();
}

void FightFieldView::restart()
{
    if (attackGeneral) {
        attackGeneral->removeFromParentAndCleanup(true);
    }
    if (defendGeneral) {
        defendGeneral->removeFromParentAndCleanup(true);
    }
    if (jianNode) {
        jianNode->removeAllChildrenWithCleanup(true);
    }
    forEachTroop(attackTroops, [](FightTroop* troop) {
        troop->destory();
        troop->removeAllChildrenWithCleanup(true);
    });
    forEachTroop(defendTroops, [](FightTroop* troop) {
        troop->destory();
        troop->removeAllChildrenWithCleanup(true);
    });
    // Emptied before initBattleInfo, which appends; otherwise later orders would reach the old
    // troops as well as the new.
    attackTroops->removeAllObjects();
    defendTroops->removeAllObjects();
    initBattleInfo();
}

// --- the loss number ------------------------------------------------------------------------------------------------

SoldierHPAnimation::~SoldierHPAnimation() = default;

bool SoldierHPAnimation::init(int sideValue)
{
    if (!Node::init()) {
        return false;
    }
    side = sideValue;
    numList = engine::Array::create();
    return true;
}

// Shows one number and books the removal of the whole node. It needs init for numList and
// setBatchNode for a parent: without a batch node the label is held in the list but not drawn.
void SoldierHPAnimation::setLoseHandle(int typeValue, int loss, const engine::Vec2& position, float delay)
{
    type = typeValue;
    lose = loss;
    // The label's fade ends at delay + 0.2 + 0.3 + 0.1 + 0.3 = delay + 0.9, so removal at delay +
    // 1.3 leaves it time to finish. A delay of 0.5 gives 1.4 and 1.8 seconds.
    duration = static_cast<float>(static_cast<double>(delay) + 1.3);
    // A positive value gets a plus sign, 5 becoming "+5"; a negative one brings its own minus, and
    // zero stays "0".
    const std::string text = loss > 0 ? fmt::format("+{}", loss) : fmt::format("{}", loss);
    RVLabel* label = RVLabel::create(text, 22.0F);
    label->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    label->setColor(engine::Color3B{255, 0, 0});
    label->setPosition(position);
    if (batchNode) {
        batchNode->addChild(label);
    }
    label->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay + 0.2F), engine::FadeTo::create(0.3F, 200),
                                  engine::DelayTime::create(0.1F), engine::FadeTo::create(0.3F, 0)}));
    // Runs beside the fade: after the same wait the label rises 100 points in 0.2 s, so it has
    // stopped rising before it begins to vanish.
    label->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay + 0.2F),
                                  engine::MoveTo::create(0.2F, engine::Vec2(position.x, position.y + 100))}));
    numList->addObject(label);
    scheduleOnce(&SoldierHPAnimation::removeHandle, duration);
}

void SoldierHPAnimation::removeHandle(float)
{
    // Leaving the parent may release the last reference, so the node is held until the function
    // ends.
    engine::RefPtr<SoldierHPAnimation> hold(this);
    for (size_t index = 0; index < numList->count(); ++index) {
        if (auto* label = numList->objectAt<engine::Node>(index)) {
            // The labels are children of the batch node, not of this one, so removing this node
            // would leave them behind; each is stopped and taken out by itself.
            label->stopAllActions();
            label->removeFromParentAndCleanup(true);
        }
    }
    numList->removeAllObjects();
    removeFromParentAndCleanup(true);
}
