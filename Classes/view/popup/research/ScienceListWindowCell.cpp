// One research of the tree: locked, available, under research or at its maximum level.
#include "view/popup/research/ScienceListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/RecordServices.h"
#include "model/ScienceCellInfo.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kIconFit = 110;
constexpr float kBobDistance = 10;
constexpr float kBobSeconds = 0.5F;
constexpr float kCheckSeconds = 1.0F;
// A building need holds its level in the last three digits: 403012 % 1000 gives level 12.
constexpr int kBuildingLevelModulus = 1000;
constexpr int kParticles = 2;
constexpr int kAttentionTag = 1006;
constexpr int kAttentionZ = 2;
constexpr float kBlinkSeconds = 0.3F;
// Five blinks of 0.3 s in and 0.3 s out keep the attention frame on the cell for 3 seconds.
constexpr unsigned kBlinks = 5;

const engine::Color3B kMaxName(255, 255, 0);
const engine::Color3B kLockedName(166, 166, 166);
const engine::Color3B kAvailableName(121, 235, 255);
const engine::Color3B kLevelReached(0, 255, 0);
const engine::Color3B kLevelShown(192, 232, 110);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kShortOf(204, 40, 38);

// A missing sprite or a frame that can't be loaded leaves the present picture as it is, so callers
// needn't check either.
void setFrame(engine::Sprite* sprite, const char* frame)
{
    if (sprite) {
        if (engine::SpriteFrame* found = RVReloadRes::load_resource(frame)) {
            sprite->setSpriteFrame(found);
        }
    }
}

// Null is accepted here and in clear(), because a member stays empty when the layout doesn't
// supply it.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void clear(engine::Node* node)
{
    if (node) {
        node->removeAllChildrenWithCleanup(true);
    }
}

} // namespace

ScienceNewCells::ScienceNewCells() = default;
ScienceNewCells::~ScienceNewCells() = default;

// Builds the cell in a fixed order: the key first, since record() looks it up, then the layout,
// which fills the members that the rest of the method styles.
bool ScienceNewCells::init(int researchKey, int /*x*/, int /*y*/, int category)
{
    if (!RvAnimNode::init()) {
        return false;
    }
    m_researchKey = researchKey;
    m_category = category;
    m_root = loadLayoutFile(kLayout, this, this);
    if (m_root) {
        setContentSize(m_root->getContentSize());
    }
    if (m_nameLabel) {
        m_nameLabel->setString(RVUsualMeths::getNameByPropId(RV_ITOA_S(researchKey)));
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int academy = buildings->getMaxLvBuildingByType(ScienceListWindow::kAcademyType);
    // The level is taken from the building record with the highest level of that type, and an id
    // without a record counts as level 0. onEnterFrame() compares the building needs with this
    // stored number.
    if (academy > 0) {
        const BuildDataInfoFun* record = buildings->getFuncBuildingById(academy);
        m_academyLevel = record ? record->level : 0;
    }
    if (m_levelUpFlg) {
        // The two moves cancel out, 10 points up and 10 down in one second, so the arrow can
        // repeat forever without drifting.
        m_levelUpFlg->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(kBobSeconds, engine::Vec2(0, kBobDistance)),
                                     engine::MoveBy::create(kBobSeconds, engine::Vec2(0, -kBobDistance)))));
    }
    // refreashCell() builds the icon and sets the flags that onEnterFrame() reads, so it has to
    // run first. Calling onEnterFrame() by hand paints the colours at once instead of a second
    // later, at the first scheduled tick.
    refreashCell(nullptr);
    onEnterFrame(0);
    return true;
}

void ScienceNewCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_particleNode", m_particleNode);
    bind.member("m_bg", m_bg);
    bind.member("m_nameBg", m_nameBg);
    bind.member("m_levelBg", m_levelBg);
    bind.member("m_picbg", m_picbg);
    bind.member("m_levelUpFlg", m_levelUpFlg);
}

// The timer, the touch delegate and both observers are registered here and taken back in onExit(),
// so a cell off the scene gets no calls. A registration added here needs its counterpart there.
void ScienceNewCells::onEnter()
{
    RvAnimNode::onEnter();
    schedule(&ScienceNewCells::onEnterFrame, kCheckSeconds);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &ScienceNewCells::refreashCell, "_science_research_finish");
    bus->addObserver(this, &ScienceNewCells::refreashCellState, "msg_science_cell_state");
}

void ScienceNewCells::onExit()
{
    unschedule(&ScienceNewCells::onEnterFrame);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, "_science_research_finish");
    bus->removeObserver(this, "msg_science_cell_state");
    clear(m_picNode);
    RvAnimNode::onExit();
}

// Looks the record up on each call rather than keeping a pointer, so every caller sees the current
// level and end time. It returns null when the key has no entry, and callers then leave the cell
// unchanged.
const ScienceCellInfo* ScienceNewCells::record() const
{
    const auto& lines = WorldData::shared()->scienceInfo.lines;
    const auto found = lines.find(m_researchKey);
    return found == lines.end() ? nullptr : &found->second;
}

// Works in two stages. The level text and the maximum-level art are set on every call; the icon
// and the lists of needs are rebuilt only until the cell has once been shown as available. The
// argument matters only if it is an Integer equal to this cell's key: then the research effects
// are started as well.
void ScienceNewCells::refreashCell(engine::Ref* object)
{
    const ScienceCellInfo* r = record();
    if (!r) {
        return;
    }
    bool notified = false;
    // The cast yields null for a null argument or another type, so a plain refresh skips the
    // effects, as does a notification about another research.
    if (const auto* key = dynamic_cast<engine::Integer*>(object); key && key->getValue() == m_researchKey) {
        clear(m_particleNode);
        for (int i = 1; i <= kParticles; ++i) {
            // The loop makes "College_up_1" and "College_up_2"; one that can't be created is
            // passed over.
            if (engine::ParticleSystem* effect = ParticleManager::createParticle(fmt::sprintf("%s%d", "College_up_", i),
                                                                                 engine::Vec2(0, 0), 0, nullptr);
                effect && m_particleNode) {
                m_particleNode->addChild(effect);
            }
        }
        notified = true;
    }
    if (m_lvLabel) {
        m_lvLabel->setString(fmt::format("{}/{}", r->level, r->maxLevel));
    }
    // At the maximum the badge replaces the "level/maximum" text and the arrow goes. Clearing the
    // particles also removes effects added a few lines above in the same call. There is no return
    // here, because a first call still has to build the icon below.
    if (r->level >= r->maxLevel) {
        setFrame(m_bg, "technology_iconbg2_01.png");
        setShown(m_picbg, false);
        setFrame(m_nameBg, "technology_iconname_02.png");
        setFrame(m_levelBg, "talent_iconlevel_max.png");
        setShown(m_levelBg, true);
        if (m_nameLabel) {
            m_nameLabel->setColor(kMaxName);
        }
        setShown(m_lvLabel, false);
        setShown(m_levelUpFlg, false);
        clear(m_particleNode);
    } else if (notified) {
        setFrame(m_bg, "technology_iconbg1_01.png");
        setFrame(m_nameBg, "technology_iconname_01.png");
    }
    // Both flags are needed: a locked cell has its icon too, but must pass this point so that it
    // can turn into an available one.
    if (m_iconBuilt && m_shownAvailable) {
        return;
    }
    setFrame(m_picbg, scienceBadgeFrame(m_category));
    m_buildingNeeds.clear();
    RVUsualMeths::splitStrByTag(r->buildingLimit, "|", m_buildingNeeds);
    const std::string icon = RVUsualMeths::getIconPath(RV_ITOA_S(m_researchKey));
    // Locked means level 0 with a condition still open; a research that has reached level 1 takes
    // the available branch whatever its conditions.
    if (r->level < 1 && r->getonCondition() > 0) {
        // The grey icon and the locked colours are applied once; later calls for a cell that is
        // still locked only hide the arrow and drop the particles.
        if (!m_iconBuilt) {
            m_iconBuilt = true;
            clear(m_picNode);
            engine::Sprite* grey = RVReloadRes::create_sprite(icon);
            RVUsualMeths::makeSpriteGray(grey, true, false);
            RVUsualMeths::setSpriteMaxSize(grey, kIconFit, true);
            if (m_picNode) {
                m_picNode->addChild(grey);
            }
            setFrame(m_bg, "technology_iconbg1_02.png");
            setFrame(m_nameBg, "technology_iconname_03.png");
            RVUsualMeths::makeSpriteGray(m_picbg, true, false);
            if (m_nameLabel) {
                m_nameLabel->setColor(kLockedName);
            }
            setShown(m_lvLabel, false);
            setShown(m_levelBg, false);
            m_state = -1;
        }
        setShown(m_levelUpFlg, false);
        clear(m_particleNode);
        // This keeps onEnterFrame() in its waiting branch, where it polls CanSeek() instead of
        // painting costs.
        m_shownAvailable = false;
        return;
    }
    clear(m_picNode);
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon); sprite && m_picNode) {
        RVUsualMeths::setSpriteMaxSize(sprite, kIconFit, true);
        // The tag lets onEnterFrame() find this sprite again to take the grey off.
        m_picNode->addChild(sprite, 1, kIconTag);
    }
    m_iconBuilt = true;
    m_shownAvailable = true;
    m_resourceNeeds.clear();
    // The costs are split once here and reused at every tick; each part is a "type;amount" pair,
    // which onEnterFrame() splits further.
    RVUsualMeths::splitStrByTag(r->nextCost, "|", m_resourceNeeds);
    m_buildingNeeds.clear();
    RVUsualMeths::splitStrByTag(r->buildingLimit, "|", m_buildingNeeds);
    m_state = 0;
    if (m_lvLabel) {
        m_lvLabel->setColor(r->level >= 1 ? kLevelReached : kWhite);
    }
}

// Runs once a second and picks one of four cases: nothing to do at the maximum or without a
// record, waiting while locked, effects while research is under way, and otherwise a check of
// costs and academy level that colours the cell.
void ScienceNewCells::onEnterFrame(float /*unused*/)
{
    const ScienceCellInfo* r = record();
    if (!r || r->level >= r->maxLevel) {
        return;
    }
    if (!m_shownAvailable) {
        // Once the research opens, the refresh builds the coloured icon and sets the flag; the
        // remaining painting follows at the next tick.
        if (r->CanSeek()) {
            refreashCell(nullptr);
        }
        return;
    }
    // coolDown is the world time at which the research ends, so a positive difference means it is
    // still running.
    if (r->coolDown - WorldData::shared()->getWorldTime() > 0) {
        bool on = true;
        // The first tick of a research only records state 1 and leaves the effects off. The second
        // finds the state set and the effects off, and starts them through refreashCell() with
        // this cell's key. From the third on nothing changes, so the particles aren't restarted
        // every second.
        if (m_state != 1) {
            m_state = 1;
            on = false;
        }
        if (m_effectOn && !on) {
            clear(m_particleNode);
        }
        if (!m_effectOn && on) {
            refreashCell(engine::Integer::create(m_researchKey));
        }
        m_effectOn = on;
        return;
    }
    clear(m_particleNode);
    m_effectOn = false;

    bool enough = true;
    for (const std::string& need : m_resourceNeeds) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(need, ";", fields);
        // For "1;500" this gives type 1 and amount 500; a field that is absent reads as 0.
        const int type = fields.empty() ? 0 : engine::String(fields[0]).intValue();
        const int amount = fields.size() > 1 ? engine::String(fields[1]).intValue() : 0;
        if (!RVUsualMeths::getResIsEnoughByType(type, amount)) {
            enough = false;
            break;
        }
    }
    // Only the level of a need is compared, with the academy's; a cell without building needs stays blocked.
    bool blocked = true;
    for (const std::string& need : m_buildingNeeds) {
        // With an academy at level 10, a need of 403012 (level 12) fails this test and 403008
        // (level 8) passes it.
        if (engine::String(need).intValue() % kBuildingLevelModulus <= m_academyLevel) {
            blocked = false;
            break;
        }
    }
    if (m_picNode) {
        RVUsualMeths::makeSpriteGray(m_picNode->getChildByTag(kIconTag), false, false);
    }
    setShown(m_lvLabel, true);
    if (!m_levelBg) {
        return;
    }
    setShown(m_levelBg, true);
    setShown(m_levelUpFlg, true);
    setFrame(m_bg, "technology_iconbg1_01.png");
    setFrame(m_nameBg, "technology_iconname_01.png");
    RVUsualMeths::makeSpriteGray(m_levelBg, false, false);
    RVUsualMeths::makeSpriteGray(m_picbg, false, false);
    if (m_nameLabel) {
        m_nameLabel->setColor(kAvailableName);
    }
    if (m_lvLabel) {
        m_lvLabel->setColor(r->level >= 1 ? kLevelShown : kWhite);
    }
    // This comes after the normal colours on purpose: it turns the level text red and hides the
    // arrow that was just shown.
    if (!enough || blocked) {
        if (m_lvLabel) {
            m_lvLabel->setColor(kShortOf);
        }
        setShown(m_levelUpFlg, false);
        clear(m_particleNode);
    }
    // Leaving state 1 when a research has ended lets the next one begin again with its first tick;
    // state 2 is kept.
    if (m_state != 0 && m_state != 2) {
        m_state = 0;
    }
}

bool ScienceNewCells::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The touch must lie both in the touch area and on the cell itself, so a part of the cell
    // outside that area doesn't react. Without a touch area the cell claims nothing.
    if (!m_touchArea || !isNodeContainTouch(m_touchArea, touch) || !isNodeContainTouch(m_mainNode, touch)) {
        return false;
    }
    m_touchBeginY = touch->getLocation().y;
    return true;
}

void ScienceNewCells::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A finger that has moved kDragLimit or more up or down was scrolling, so no popup opens.
    // Sideways movement isn't counted.
    if (std::abs(touch->getLocation().y - m_touchBeginY) >= kDragLimit) {
        return;
    }
    const ScienceCellInfo* r = record();
    if (!r) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    BasePopWindow* popup = nullptr;
    // The level is tested before the time, so a research at its maximum gets the maximum popup
    // whatever its coolDown says. Below it, an end time still ahead selects the countdown popup
    // and anything else the research popup.
    if (r->level < r->maxLevel && WorldData::shared()->getWorldTime() < r->coolDown) {
        popup = SciencePopupTimeNewWindow::create(m_researchKey, m_category);
    } else if (r->level < r->maxLevel) {
        popup = SciencePopupNewWindow::create(m_researchKey, m_category);
    } else {
        popup = SciencePopupMaxNewWindow::create(m_researchKey, m_category);
    }
    PopupWindowManager::getInstance()->addPopupView(popup, false, true, nullptr);
    record_services::post("guide_index_change", engine::String::createWithFormat("SC2_%d", m_researchKey));
}

// Blinks a frame over the cell. The tag keeps a second call from adding another frame while one is
// blinking; RemoveSelf ends the sequence, so a later call can start again.
void ScienceNewCells::setCellAttention()
{
    if (getChildByTag(kAttentionTag)) {
        return;
    }
    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite("rect.png");
    if (!frame) {
        return;
    }
    // The lower bound of 1 keeps the division defined for an empty frame. One scale serves both
    // directions: a cell 200 wide and a frame 50 wide give a scale of 4.
    const float width = std::max(frame->getContentSize().width, 1.0F);
    frame->setScale(getContentSize().width / width);
    frame->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    // Starting transparent lets the first fade-in begin from nothing.
    frame->setOpacity(0);
    addChild(frame, kAttentionZ, kAttentionTag);
    frame->runAction(engine::Sequence::create(
        engine::Repeat::create(
            engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)),
            kBlinks),
        engine::RemoveSelf::create()));
}
