// Around a build or an upgrade: the upgrade arrow, the construction scaffold, the finish show with its experience and
// hint, and the construction reveal `MainCityBuildUp`.
#include "Ext/SaturatingMath.h"
#include "scene/cropscene/MainCityBuild.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuildLayout.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <array>

namespace {

/// The build queue slot whose end time survives the reset of its entry.
constexpr int kKeptEndQueue = 21002;
// Wait before `doStopUpAni` clears the show: the short one when a finished queue entry is found,
// the long one when the hint and sound play.
constexpr float kQuickEndDelay = 0.6F;
constexpr float kSlowEndDelay = 2.6F;
constexpr float kHintTime = 2.0F;
constexpr float kArrowRest = 1.0F;
constexpr float kArrowStep = 0.1F;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// May return null when the particle cannot be created, so callers test the result before adding
// it.
engine::ParticleSystem* particleAt(const std::string& name, const engine::Vec2& at)
{
    engine::ParticleSystem* particle = ParticleManager::createParticle(name, {0, 0}, 0, nullptr);
    if (particle != nullptr) {
        particle->setPosition(at);
    }
    return particle;
}

/// A value of the configuration row of that id; 0 when the row or the key is missing.
int rowValue(int id, const char* key)
{
    engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(id));
    if (row == nullptr) {
        return 0;
    }
    auto* text = dynamic_cast<engine::String*>(row->objectForKey(key));
    return text != nullptr ? text->intValue() : 0;
}

// Buildings whose scaffold is placed 50 up and not 70.
bool isLowScaffoldType(int type)
{
    return city_build::isResourceType(type) || type == city_build::kHospital;
}

} // namespace

// --- the scaffold --------------------------------------------------------------------------------------------------

void MainCityBuild::showBuildUping()
{
    // The scaffold is a child of the name node, so without that node there is nowhere to put it.
    if (!m_nameNode) {
        return;
    }
    // Clears whatever hung there, an earlier scaffold included, before the new one is added.
    m_nameNode->removeAllChildren();
    const int type = getBuildType();
    const int kind = (type == city_build::kMain || type == city_build::kWall) ? MainCityBuildLayout::kLarge : 0;
    if (m_scaffold) {
        // The old scaffold has to be told to delete its parts before the member is overwritten,
        // because afterwards this node can no longer reach it.
        m_scaffold->doBuildDelete();
    }
    m_scaffold = MainCityBuildLayout::create(kind);
    if (!m_scaffold) {
        return;
    }
    constexpr int kLargeLift = 90;
    constexpr int kLowLift = 50;
    constexpr int kSmallLift = 70;
    constexpr int kSmallShift = -20;
    const int offsetX = kind == MainCityBuildLayout::kLarge ? 0 : kSmallShift;
    // The large kind sits at (0, 90), low buildings at (-20, 50) and the others at (-20, 70),
    // measured from the bottom centre.
    const int offsetY =
        kind == MainCityBuildLayout::kLarge ? kLargeLift : (isLowScaffoldType(type) ? kLowLift : kSmallLift);
    const bool ownBatch = city_build::hasOwnSlotBatch(type);
    // A type with its own batch is placed from 0; the others share a batch and need the slot's
    // place added. For a small building 200 wide at x 300 the result is 100 + 300 - 20 = 380, and
    // with its own batch 80.
    const int baseX = ownBatch ? 0 : m_posX;
    const int baseY = ownBatch ? 0 : m_posY;
    m_scaffold->setNamePos(m_width / 2 + baseX + offsetX, baseY + offsetY, m_effectLayer, m_spriteBatch, m_zBase);
    engine::Vec2 shift{15, 20};
    if (type == city_build::kMain) {
        shift = {240, 70};
    } else if (type == city_build::kWall) {
        shift = {120, 100};
    } else if (type == city_build::kWatchtower) {
        shift = {0, 60};
    }
    // Adds to the position the scaffold already has and does not replace it.
    m_scaffold->setPosition(m_scaffold->getPosition() + shift);
    m_nameNode->addChild(m_scaffold);
    runSequence("Update");
    addMainCityBuildState();
}

void MainCityBuild::removeBuildUpAni()
{
    if (m_scaffold) {
        // Deletes the scaffold's parts first, then detaches it and clears the member, so a second
        // call does nothing.
        m_scaffold->doBuildDelete();
        m_scaffold->removeFromParent();
        m_scaffold = nullptr;
    }
}

void MainCityBuild::hideBuildUping()
{
    // Must come before the name node is emptied, so that the scaffold is taken down through
    // `doBuildDelete` and not merely detached with the other children.
    removeBuildUpAni();
    if (m_nameNode) {
        m_nameNode->removeAllChildren();
    }
}

// --- the upgrade arrow ---------------------------------------------------------------------------------------------

void MainCityBuild::updateUpIcon(float elapsed)
{
    if (m_buildInfo == nullptr || isEmptySlot()) {
        return;
    }
    const int type = getBuildType();
    // These types show neither level nor arrow, so label, arrow and background are hidden
    // together.
    if (type == city_build::kTurret || type == city_build::kWorkshop || type == city_build::kLevy ||
        type == city_build::kChallenge) {
        // The three members have different types; the casts bring them to a common base for one
        // loop, and parts the layout lacks are skipped.
        for (engine::Node* hidden :
             {static_cast<engine::Node*>(m_lvLabel.getObject()), static_cast<engine::Node*>(m_arrSpr.getObject()),
              static_cast<engine::Node*>(m_lvBG.getObject())}) {
            if (hidden != nullptr) {
                hidden->setVisible(false);
            }
        }
        return;
    }
    auto* world = WorldData::shared();
    // A maximum of 0 counts as not set. Without that test a building would show "MAX" as long as
    // the value is missing.
    if (m_buildInfo->level >= world->buildingMaxLevel && world->buildingMaxLevel > 0) {
        if (m_lvLabel) {
            m_lvLabel->setString("MAX");
        }
        if (m_arrSpr) {
            m_arrSpr->setVisible(false);
        }
        return;
    }
    if (!m_arrSpr) {
        return;
    }
    // Any state other than idle, or a false `isboolLock()`, hides the arrow before costs are
    // looked at.
    if (m_buildInfo->state != building_state::kIdle || !m_buildInfo->isboolLock()) {
        m_arrSpr->setVisible(false);
        return;
    }
    // Type 0 is the build queue, as in the search in `doPlayUpFinish`; with no queue available the
    // arrow stays hidden whatever the stock.
    bool ready = QueueNewManager::getInstance()->checkMakeItemByType(0) != city_build::kNoQueue;
    const auto& held = world->resources;
    // The table's "stone" is paid in silver.
    const std::array<std::pair<int, int>, 5> costs{{{held.silver, m_buildInfo->silver},
                                                    {held.wood, m_buildInfo->wood},
                                                    {held.food, m_buildInfo->food},
                                                    {held.silver, m_buildInfo->stone},
                                                    {held.iron, m_buildInfo->iron}}};
    for (const auto& [have, need] : costs) {
        // One shortage keeps `ready` false for the rest of the loop. An exact match is enough: 500
        // held for 500 needed passes.
        ready = ready && have >= need;
    }
    if (ready && !m_buildInfo->item.empty()) {
        std::vector<std::string> entries;
        // The items form a list of id and count: "101;2|102;5" asks for two of item 101 and five
        // of item 102.
        RVUsualMeths::splitStrByTag(m_buildInfo->item, "|", entries);
        for (const std::string& entry : entries) {
            std::vector<std::string> parts;
            RVUsualMeths::splitStrByTag(entry, ";", parts);
            // An entry without a count is passed over and does not block the arrow; the test also
            // protects `parts[1]`.
            if (parts.size() < 2) {
                continue;
            }
            ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(std::atoi(parts[0].c_str()));
            // An item the manager does not know counts as 0 held, so any positive need fails.
            const int have = tool != nullptr ? tool->getCNT() : 0;
            ready = ready && have >= std::atoi(parts[1].c_str());
        }
    }
    m_arrSpr->setVisible(ready);
}

void MainCityBuild::playUpIcon()
{
    if (!m_arrSpr || !m_arrSpr->isVisible()) {
        return;
    }
    // The hops are relative moves, so they must start from the base height; starting from a height
    // left by an earlier hop would shift the whole loop.
    m_arrSpr->setPositionY(static_cast<float>(m_arrowBaseY));
    constexpr float kHop = 10.0F;
    constexpr float kSmallHop = 5.0F;
    // Rests one second, then hops 10 up and down and 5 up and down in 0.4 seconds. The moves add
    // up to 0, so the arrow does not drift over the rounds.
    m_arrSpr->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kArrowRest), engine::MoveBy::create(kArrowStep, {0, kHop}),
        engine::MoveBy::create(kArrowStep, {0, -kHop}), engine::MoveBy::create(kArrowStep, {0, kSmallHop}),
        engine::MoveBy::create(kArrowStep, {0, -kSmallHop}))));
}

// Also works on a hidden arrow, unlike `playUpIcon`. The height is set back because the action may
// be stopped in mid-hop.
void MainCityBuild::stopUpIcon()
{
    if (m_arrSpr) {
        m_arrSpr->stopAllActions();
        m_arrSpr->setPositionY(static_cast<float>(m_arrowBaseY));
    }
}

// --- the finish show -----------------------------------------------------------------------------------------------

void MainCityBuild::doPlayUpFinish(bool fast, bool noParticles)
{
    if (!m_effectNode || m_buildInfo == nullptr) {
        return;
    }
    // Clears an earlier show that is still running, so two shows do not pile up in the same node.
    m_effectNode->stopAllActions();
    m_effectNode->removeAllChildren();
    const int type = getBuildType();
    const bool lowCollect = type == city_build::kLumberYard || type == city_build::kFarm ||
                            type == city_build::kIronMine || type == city_build::kHospital;
    const engine::Vec2 collectAt{0, lowCollect ? -50.0F : -100.0F};
    if (type == city_build::kMain) {
        // Three places with four fireworks apiece, up to 12 particles; those that cannot be
        // created are skipped.
        for (const engine::Vec2 at : {engine::Vec2{-140, 130}, engine::Vec2{0, 300}, engine::Vec2{100, 150}}) {
            for (int i = 1; i <= 4; ++i) {
                if (auto* particle = particleAt(fmt::sprintf("Fireworks_%d", i), at)) {
                    m_effectNode->addChild(particle);
                }
            }
        }
    }
    if (!noParticles) {
        for (int i = 1; i <= 4; ++i) {
            if (auto* particle = particleAt(fmt::sprintf("%s%d", "BuildCollect_", i), collectAt)) {
                m_effectNode->addChild(particle);
            }
        }
    }
    if (!fast) {
        // Taken by reference, because the entry found below is changed inside the manager's own
        // map.
        auto& ended = QueueNewManager::getInstance()->getWorldFinishedQueues();
        const int now = WorldData::shared()->getWorldTime();
        stackInfo* found = nullptr;
        for (auto& [id, entry] : ended) {
            // Looks for a build entry whose key is this building's id and whose update time has
            // come. An entry dated later than now is not matched.
            if (entry.type == 0 && std::atoi(entry.key.c_str()) == m_buildId && entry.updateTime <= now) {
                found = &entry;
                break;
            }
        }
        // Runs before the branch, so experience is given whether or not an entry was found.
        addUpgradeExp();
        if (found != nullptr) {
            scheduleOnce(&MainCityBuild::doStopUpAni, kQuickEndDelay);
            // Resets the used entry so that it no longer names this building. The end time is
            // cleared too, except for the one slot that keeps it.
            found->startTime = 0;
            found->updateTime = 0;
            if (found->qid != kKeptEndQueue) {
                found->endTime = 0;
            }
            found->key.clear();
        } else {
            scheduleOnce(&MainCityBuild::doStopUpAni, kSlowEndDelay);
            const auto* regional = RegionalController::shared();
            const std::string name = regional->getLangForKey(m_buildInfo->name);
            const std::string levelText = " Lv" + std::to_string(m_buildInfo->level) + " ";
            // Level 1 means newly built and picks other texts than an upgrade does.
            const bool first = m_buildInfo->level == 1;
            const std::string hint = regional->getLangForKey(first ? "220410" : "220248") + "\n" +
                                     regional->getLangForKey2(first ? "220411" : "220249", name, levelText);
            // An inner building at level 1 gets no hint, matching `addUpgradeExp`, which gives it
            // no experience; the sound still plays.
            if (m_buildInfo->pos >= city_build::kFirstOuterSlot || !first) {
                RVUsualMeths::flyTip("", "", hint, kHintTime, 0, true, 0);
            }
            SoundNewManager::sharedSound()->playEffects("ui_buildend");
        }
    }
    // Sent in the fast case too, so the tutorial hears of the finish either way.
    bus()->postNotification("guide_index_change", engine::String::createWithFormat("BU_%d_cd", type));
}

void MainCityBuild::addUpgradeExp()
{
    if (m_buildInfo == nullptr) {
        return;
    }
    const int level = m_buildInfo->level;
    // Skips a building without a level, and an inner one at level 1.
    if (level < 1 || (level == 1 && m_buildInfo->pos < city_build::kFirstOuterSlot)) {
        return;
    }
    // The row id is the type plus the level less one: type 5000 at level 3 reads row 5002. A
    // missing row gives 0, and then nothing is added.
    const int exp = rowValue(saturatingAdd(getBuildType(), level - 1), "exp");
    if (exp > 0) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->addGeneralExp(exp);
        }
    }
}

void MainCityBuild::doStopUpAni(float elapsed)
{
    // This runs from a timer, so the world data may not be ready when it fires; nothing is touched
    // in that case.
    if (!WorldData::shared()->isInitFinished) {
        return;
    }
    if (m_effectNode) {
        m_effectNode->removeAllChildren();
    }
    if (getBuildType() == city_build::kPrayer && m_buildInfo != nullptr) {
        auto& pray = WorldData::shared()->prayInfo;
        // Adds just the difference between the building's `para2` and that of the row at type plus
        // level less one: with 5 and 3 the free count grows by 2. A missing row counts as 0.
        const int gained = m_buildInfo->para2 - rowValue(getBuildType() + m_buildInfo->level - 1, "para2");
        pray.setsCountPayFree(pray.getCountPrayFree() + gained);
    }
}

// --- the construction reveal ---------------------------------------------------------------------------------------

void MainCityBuild::doPlayBuildUp()
{
    if (m_spr) {
        m_spr->setVisible(false);
    }
    // One reveal at a time: a call during a running one leaves it alone, and its end shows the
    // picture again.
    if (m_buildUp != nullptr || !m_layoutNode) {
        return;
    }
    engine::SpriteFrame* frame = RVReloadRes::load_resource(fmt::sprintf("build%d_2.png", getBuildType()));
    m_buildUp = MainCityBuildUp::create(frame, this, &MainCityBuild::onPlayBuildUpFinish);
    if (m_buildUp == nullptr) {
        return;
    }
    if (m_spr) {
        // The picture was lifted into the slot's batch, moved by the slot's place; the reveal stands in the node.
        const bool lifted = !city_build::hasOwnSlotBatch(getBuildType()) && m_spr->getParent() == m_spriteBatch;
        const engine::Vec2 lift =
            lifted ? engine::Vec2(static_cast<float>(m_posX), static_cast<float>(m_posY)) : engine::Vec2(0, 0);
        // Converts the picture's place from the batch to the node. At (340, 560) in the batch with
        // the slot at (300, 500), the reveal's picture stands at (40, 60).
        m_buildUp->setBuildingPosition(m_spr->getPosition() - lift);
        m_buildUp->setBuildingAnchorPoint(m_spr->getAnchorPoint());
        m_buildUp->setBuildingScale(m_spr->getScale());
    }
    m_layoutNode->addChild(m_buildUp);
}

void MainCityBuild::onPlayBuildUpFinish()
{
    // A finish without a running reveal, such as a repeated one, is ignored.
    if (m_buildUp == nullptr) {
        return;
    }
    if (m_spr) {
        m_spr->setVisible(true);
    }
    // The member is cleared before the node is detached, because detaching may destroy the reveal
    // and must not leave a dangling pointer behind.
    MainCityBuildUp* reveal = std::exchange(m_buildUp, nullptr);
    reveal->removeFromParent();
}

// Returns an autoreleased node, so the caller has to add it to a parent to keep it. When `init`
// fails the node is deleted and null comes back.
MainCityBuildUp* MainCityBuildUp::create(engine::SpriteFrame* frame, MainCityBuild* target, Selector selector)
{
    auto* node = new MainCityBuildUp();
    if (!node->init(frame, target, selector)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool MainCityBuildUp::init(engine::SpriteFrame* frame, MainCityBuild* target, Selector selector)
{
    // Kept as plain values for the end of the timeline; the target has to outlive the reveal or
    // remove it first.
    m_buildFrame = frame;
    m_finishTarget = target;
    m_finishSelector = selector;
    if (!Node::init() || loadLayoutFile("BuildingOpenSmoke", this, this) == nullptr) {
        return false;
    }
    // Must follow the loading of the layout, which is what fills `m_spr`. Without a frame the
    // picture of the layout stays.
    if (m_spr && m_buildFrame) {
        m_spr->setDisplayFrame(m_buildFrame);
    }
    // The callback is set just when there is someone to call and a timeline to report its end.
    if (m_finishTarget != nullptr && m_finishSelector != nullptr && getAnimManager() != nullptr) {
        getAnimManager()->setAnimationCompletedCallback(this, &MainCityBuildUp::onAnimationCompleted);
    }
    return true;
}

void MainCityBuildUp::cleanup()
{
    // Unhooks the callback before the base class cleans up, so the timeline does not call back
    // into a node that is being taken down.
    if (engine::AnimationManager* timelines = getAnimManager()) {
        timelines->clearAnimationCompletedCallback();
    }
    RvAnimNode::cleanup();
}

void MainCityBuildUp::onAnimationCompleted()
{
    // Has to stay the last step: the target's method detaches this node and may destroy it, so no
    // member may be used after the call.
    if (m_finishTarget != nullptr && m_finishSelector != nullptr) {
        (m_finishTarget->*m_finishSelector)();
    }
}

// Ties the layout's "m_spr" to the member that `init` and the three setters work on.
void MainCityBuildUp::bindLayout(LayoutBindings& bind)
{
    bind.member("m_spr", m_spr);
}

bool MainCityBuildUp::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    // Takes this one name itself and hangs the smoke particle on the layout's node. It reports the
    // name as handled even if the particle could not be made; other names go to the base class.
    if (target == this && memberName == "build_smoke") {
        if (auto* particle = ParticleManager::createParticle("build_smoke", {0, 0}, 0, nullptr)) {
            node->addChild(particle);
        }
        return true;
    }
    return RvAnimNode::onAssignMember(target, memberName, node);
}

// This and the two setters below copy the real picture's placement, so the change back at the end
// shows no jump. Without a picture in the layout they do nothing.
void MainCityBuildUp::setBuildingPosition(const engine::Vec2& point)
{
    if (m_spr) {
        m_spr->setPosition(point);
    }
}

void MainCityBuildUp::setBuildingAnchorPoint(const engine::Vec2& point)
{
    if (m_spr) {
        m_spr->setAnchorPoint(point);
    }
}

void MainCityBuildUp::setBuildingScale(float scale)
{
    if (m_spr) {
        m_spr->setScale(scale);
    }
}
