// The staged siege of the tutorial: fixed troops at the placeholders of the battle layout storm a gate in two
// scripted beats, which the tutorial sets off by notification. Nothing goes to or comes from the server.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "scene/battle/FightTroop.h"

#include "engine/base/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteBatchNode.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Label;
class ParticleBatchNode;
class ParticleSystem;
} // namespace engine

class RVLabel;

// Acts as its own layout binder: the loader reports named nodes to it, and the troops are then
// built at those nodes. The script is driven by bus notifications and node timers, both of which
// need the view to be in a running scene.
class FightFieldView : public engine::Creatable<FightFieldView, engine::Layer>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "BattleSceneLayout";
    // The three notifications the view listens to between onEnter and onExit; the first two start
    // a beat and the third closes the view.
    static constexpr const char* kBeginOne = "guide_begin1";
    static constexpr const char* kBeginTwo = "guide_begin2";
    static constexpr const char* kBattleEnd = "guide_battle_end";
    // Posted by the view at the end of a beat, with the string "begin1" or "begin2" as its object.
    static constexpr const char* kIndexChange = "guide_index_change";
    // Seconds between two blast points: five points take four intervals, 3.2 s, from first to
    // last.
    static constexpr float kBoomInterval = 0.8F;
    /// The part of the field the screen shows, in the layout's space.
    static constexpr engine::Vec2 kViewCentre{2010, 800};

    ~FightFieldView() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch*, engine::TouchEvent*) override {}
    void onTouchEnded(engine::Touch*, engine::TouchEvent*) override {}
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;
    // The empty handler means that controls in the layout are not connected to anything here.
    engine::ControlHandler onResolveControlSelector(engine::Ref*, std::string_view) override { return {}; }

    void initBattleInfo();

    // The beats, each from a node schedule whose elapsed time it ignores.
    void goBackHandle(float elapsed);
    // The overloads taking an object are for the bus and ignore it; they forward to the float
    // versions, so both ways in run the same steps.
    void goBackHandle(engine::Ref* object);
    void sendNoticeToSoldier(float elapsed);
    void guideSoldier(float elapsed);
    void sendNoticeToGen(float elapsed);
    void sendNoticeToGen(engine::Ref* object);
    // Runs as the call given to the attacking general's animation, hence without a parameter, and
    // starts the timers of beat two.
    void startToAttack();
    void moveToGate(float elapsed);
    void atBattleAttackHandle(float elapsed);
    void startPlayBoomAct(float elapsed);
    void playBoombParticleAct(float elapsed);
    void playWallDestroyAni(float elapsed);
    void playWallFireAni(float elapsed);
    void closeSelf(float elapsed);
    void closeSelf(engine::Ref* object);

    void doShowWarParticle();
    void doShowParticle() {}
    // War particles and the other particles have separate batches and layers, so one set can be
    // hidden without touching the other.
    void addWarParticlesToBatch(engine::ParticleSystem* particle);
    void addParticleToBatch(engine::ParticleSystem* particle);
    void doHideWarParticle();
    void doHideParticle();
    /// Builds the troops again beside the old sprites.
    void restart();

    virtual engine::Array* getArrAttackers() const { return arrAttackers; }
    virtual void setArrAttackers(engine::Array* list) { arrAttackers = list; }
    virtual engine::Array* getAttGenerals() const { return attGenerals; }
    virtual void setAttGenerals(engine::Array* list) { attGenerals = list; }
    virtual engine::Array* getArrDefenders() const { return arrDefenders; }
    virtual void setArrDefenders(engine::Array* list) { arrDefenders = list; }
    virtual engine::Array* getDefGenerals() const { return defGenerals; }
    virtual void setDefGenerals(engine::Array* list) { defGenerals = list; }
    virtual engine::Array* getSequenceList() const { return sequenceList; }
    virtual void setSequenceList(engine::Array* list) { sequenceList = list; }
    virtual engine::SpriteBatchNode* getJianNode() const { return jianNode; }
    virtual void setJianNode(engine::SpriteBatchNode* node) { jianNode = node; }
    virtual engine::SpriteBatchNode* getBloodNode() const { return bloodNode; }
    virtual void setBloodNode(engine::SpriteBatchNode* node) { bloodNode = node; }

    // Read by tests.
    FightTroop* getAttackGeneral() const { return attackGeneral; }
    FightTroop* getDefendGeneral() const { return defendGeneral; }
    engine::Array* getAttackTroops() const { return attackTroops; }
    engine::Array* getDefendTroops() const { return defendTroops; }
    engine::SpriteBatchNode* getSoldierBatch() const { return soldierBatch; }
    // Takes a full entry of kListMembers and returns its nodes in the order the layout reported
    // them; an unknown name gives an empty list. The nodes stay owned by the view.
    const std::vector<engine::Node*>& placeholders(std::string_view member) const;
    engine::Node* getWallNode() const { return m_wallNode; }
    // The number of blast points already set off, which is also the index of the next one.
    int getBoomIndex() const { return boomIndex; }
    // Counts batches, not particles: many effects with one blend mode add a single batch.
    size_t warBatchCount() const { return warBatches.size(); }

private:
    /// Makes one effect particle at the point and hands it to the war batches.
    void addEffect(const std::string& pattern, int index, const engine::Vec2& position);
    // Adds the numbers first to last, both included, at one point; the pattern must contain one %d
    // for the number.
    void addEffects(const std::string& pattern, int first, int last, const engine::Vec2& position);
    // The list and the layer must belong together, because the hide methods look for each batch of
    // a list in its own layer.
    void addToBatches(engine::ParticleSystem* particle, std::vector<engine::ParticleBatchNode*>& batches,
                      engine::Layer* layer);
    void addTroop(engine::Node* placeholder, int type, int side, int flag, engine::Array* list);
    void releaseSheets();

    // Either general stays null when the layout lacks its placeholder, so each use tests for it.
    SafeObject<FightTroop> attackGeneral;
    SafeObject<FightTroop> defendGeneral;
    SafeObject<engine::SpriteBatchNode> soldierBatch;
    // The generals are in neither list; they are kept in the two members above.
    SafeObject<engine::Array> attackTroops;
    SafeObject<engine::Array> defendTroops;
    /// The placeholder lists, in the order in which a name is matched against them.
    static constexpr std::array<std::string_view, 12> kListMembers = {
        "m_atk_qi",  "m_atk_gong", "m_atk_che",    "m_atk_bu", "m_def_gong",  "m_def_che",
        "m_sol_par", "m_war_fire", "m_war_s_fire", "m_war_bm", "m_wallSmoke", "m_wolfSmoke"};
    // Runs parallel to kListMembers: the nodes of entry i are in list i, so both arrays need the
    // same size and order.
    std::array<std::vector<engine::Node*>, 12> m_lists;
    // Holds the references for the bare pointers in m_lists, in one sequence across all the lists.
    std::vector<engine::RefPtr<engine::Node>> m_listHolders;
    // The four single nodes are bound by full name and may be null when the layout has no such
    // member.
    SafeObject<engine::Node> m_atk_gen1;
    SafeObject<engine::Node> m_def_gen1;
    SafeObject<engine::Node> m_wallNode;
    SafeObject<engine::Node> m_desWallParNode;
    SafeObject<engine::Layer> warParticleLayer;
    SafeObject<engine::Layer> particleLayer;
    SafeObject<engine::Array> arrAttackers;
    SafeObject<engine::Array> attGenerals;
    SafeObject<engine::Array> arrDefenders;
    SafeObject<engine::Array> defGenerals;
    SafeObject<engine::Array> sequenceList;
    SafeObject<engine::SpriteBatchNode> jianNode;
    SafeObject<engine::SpriteBatchNode> bloodNode;
    // Bare pointers to children of particleLayer and, below, of warParticleLayer. The layers own
    // the batches, so a batch taken out of its layer must leave its list too.
    std::vector<engine::ParticleBatchNode*> particleBatches;
    std::vector<engine::ParticleBatchNode*> warBatches;
    // Moves from 0 up to the number of blast points, where the repeating timer is stopped.
    int boomIndex = 0;
};

/// A floating loss number over a battle; nothing places one yet.
class SoldierHPAnimation : public engine::Creatable<SoldierHPAnimation, engine::Node> {
public:
    static constexpr float kLifeSeconds = 1.3F;

    ~SoldierHPAnimation() override;
    virtual bool init(int side);

    // Needs the batch node set beforehand. The sign of lose is shown as given, with a plus for
    // positive values, and delay holds back both the label's motion and the removal.
    void setLoseHandle(int type, int lose, const engine::Vec2& position, float delay);
    void removeHandle(float elapsed);

    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
    virtual int getLose() const { return lose; }
    virtual void setLose(int value) { lose = value; }
    virtual int getSide() const { return side; }
    virtual void setSide(int value) { side = value; }
    virtual engine::Array* getNumList() const { return numList; }
    virtual void setNumList(engine::Array* list) { numList = list; }
    virtual engine::Node* getBatchNode() const { return batchNode; }
    virtual void setBatchNode(engine::Node* node) { batchNode = node; }

    float getDuration() const { return duration; }

private:
    // Seconds from setLoseHandle to removal, the delay included; 0 until that call.
    float duration = 0;
    int type = 0;
    int lose = 0;
    int side = 0;
    // The labels to take out of the batch node when the time is up.
    SafeObject<engine::Array> numList;
    // A bare pointer that holds no reference: the node has to outlive the call to setLoseHandle
    // that adds the label to it.
    engine::Node* batchNode = nullptr;
};
