/*
 * Drops pieces of one resource over a pyramid of jittered slots and then removes itself.
 * `initDropRdLayout` picks the animation and sound for the kind. Entering the scene works out the
 * slots, starts a sequence that calls `dropOne` with one slot index after another, and sets
 * separate timers for the sound and the removal. The sequence carries only indexes, so `m_slots`
 * must stay as it is while the sequence runs.
 */
#include "view/guiExt/DropRdLayout.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVMathMeths.h"
#include "controller/main/SoundNewManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"

#include <array>

namespace {

struct DropKind {
    int kind;
    std::string_view animation;
    std::string_view sound;
};
// There is no entry for 4. A kind that is not listed leaves both names empty, and `playSound`
// takes an empty name as silence.
constexpr std::array<DropKind, 5> kKinds{{
    {0, "wood", "ui_button02"},
    {1, "food", "ui_button02"},
    {2, "Iron", "h_iron"},
    {3, "Stone", "ui_button02"},
    {5, "ActivitiesCoin", "ui_reward"},
}};

constexpr int kRows = 7;
constexpr float kCentreX = 320;
// Half of `kColumnStep`, which keeps each longer row centred on `kCentreX`.
constexpr float kRowShift = 40;
constexpr float kColumnStep = 80;
constexpr float kTopY = 110;
constexpr float kRowStep = 10;
constexpr int kJitter = 20;
constexpr float kDropHeight = 600;
constexpr float kStepDelay = 0.1F;
constexpr float kFadeTime = 1;

} // namespace

DropRdLayout* DropRdLayout::create(int kind)
{
    auto* effect = new DropRdLayout();
    if (!effect->initDropRdLayout(kind)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool DropRdLayout::initDropRdLayout(int kind)
{
    if (!init()) {
        return false;
    }
    // Made before the layout is loaded, because `onAssignMember` adds the layout's nodes to this
    // list.
    m_dropNodes = engine::Array::create();
    m_fadeSprites = engine::Array::create();
    loadLayoutFile(kLayout, nullptr, this, false);
    for (const DropKind& entry : kKinds) {
        if (entry.kind == kind) {
            m_animationName = entry.animation;
            m_soundName = entry.sound;
        }
    }
    return true;
}

bool DropRdLayout::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    if (target != this || !memberName.starts_with(kDropNodePrefix) || !node) {
        return false;
    }
    // Whatever the layout placed inside the node is dropped; only the node itself is kept.
    node->removeAllChildren();
    m_dropNodes->addObject(node);
    return true;
}

void DropRdLayout::onEnter()
{
    RvAnimNode::onEnter();
    startDrop();
    // The lifetime covers the whole sequence: 28 pauses of at most 0.1 seconds make 2.8 of the 3
    // seconds.
    scheduleOnce([this](float) { removeEffect(); }, "removeEffect", kLifetime);
    schedule(&DropRdLayout::playSound, kSoundDelay, 0, 0);
}

void DropRdLayout::onExit()
{
    RvAnimNode::onExit();
}

void DropRdLayout::startDrop()
{
    m_slots.clear();
    for (int row = 1; row <= kRows; ++row) {
        // Before jitter, row 1 is a single slot at x 320, y 100. Row 7 starts at x 80, y 40, and
        // its seventh slot is at x 560.
        const float startX = kCentreX - kRowShift * static_cast<float>(row - 1);
        const float y = kTopY - kRowStep * static_cast<float>(row);
        for (int column = 0; column < row; ++column) {
            const int dx = RVMathMeths::get_random_int(0, 2 * kJitter) - kJitter;
            const int dy = RVMathMeths::get_random_int(0, 2 * kJitter) - kJitter;
            m_slots.emplace_back(startX + kColumnStep * static_cast<float>(column) + static_cast<float>(dx),
                                 y + static_cast<float>(dy));
        }
    }
    std::vector<engine::FiniteTimeAction*> steps;
    for (size_t n = 0; n < m_slots.size(); ++n) {
        steps.push_back(
            engine::CallFuncO::create(this, &DropRdLayout::dropOne, engine::Integer::create(static_cast<int>(n))));
        steps.push_back(engine::DelayTime::create(kStepDelay * static_cast<float>(RVMathMeths::get_random_int(0, 1))));
    }
    if (!steps.empty()) {
        runAction(engine::Sequence::create(steps));
    }
}

void DropRdLayout::dropOne(engine::Ref* slot)
{
    const auto* index = dynamic_cast<engine::Integer*>(slot);
    // The index is checked against the current slots, so a stale or foreign value drops nothing.
    if (!index || index->getValue() < 0 || static_cast<size_t>(index->getValue()) >= m_slots.size()) {
        return;
    }
    engine::SkeletonAnimation* piece = engine::SkeletonAnimation::createWithJsonFile(
        std::string(kSkeletonFolder) + std::string(kSkeletonName), std::string(kAtlasFile), 1);
    if (!piece) {
        return;
    }
    // The piece is put 600 above its slot and no action here moves it down, so the fall has to
    // come from the skeleton's animation.
    piece->setPosition(m_slots[static_cast<size_t>(index->getValue())] + engine::Vec2(0, kDropHeight));
    addChild(piece);
    piece->setAnimation(0, m_animationName, false);
}

void DropRdLayout::removeEffect()
{
    m_dropNodes->removeAllObjects();
    m_fadeSprites->removeAllObjects();
    // Comes last: leaving the parent can free this node, so no member may be touched afterwards.
    removeFromParentAndCleanup(true);
}

void DropRdLayout::playSound(float /*dt*/)
{
    if (!m_soundName.empty()) {
        SoundNewManager::sharedSound()->playEffects(m_soundName);
    }
}

void DropRdLayout::endDrop()
{
    for (size_t i = 0; i < m_fadeSprites->count(); ++i) {
        if (auto* sprite = m_fadeSprites->objectAt<engine::Sprite>(i)) {
            sprite->runAction(engine::FadeOut::create(kFadeTime));
        }
    }
    // Waits exactly as long as the fade takes, so the node is not removed halfway through it.
    scheduleOnce([this](float) { removeEffect(); }, "removeEffect", kFadeTime);
}
