/*
 * Flies a reward's picture to the store icon as a chain of actions. The static entry puts a veil
 * and a new node on the head-up layer; the node's initialiser starts the pulse, the pulse's last
 * callback starts the flight, and the flight's last callback takes down the veil and the node. The
 * node itself stays still while its sprite moves inside it. It must have a parent by the time the
 * flight starts, because the search for the store icon begins there.
 */
#include "view/popup/AwardFlyPic.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/SceneNewManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr std::string_view kStoreIcon = "m_store";

/// The head-up layer, or the level it lives on while there is none.
engine::Node* headUpLayer()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        return hud;
    }
    // This can still be null, so the caller checks the result before adding anything.
    return SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHud);
}

// Searches depth first, the node itself before its children, and returns the first match in child
// order. A null start gives null.
engine::Node* findNamed(engine::Node* node, std::string_view name)
{
    if (!node) {
        return nullptr;
    }
    if (node->getName() == name) {
        return node;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void AwardFlyPic::addFlyAwardAnimation(const std::string& kind, const engine::Vec2& start, const std::string& picture,
                                       float delay)
{
    engine::Node* hud = headUpLayer();
    if (!hud) {
        return;
    }
    // The tag look-up keeps the veil single: a second reward started during a flight finds it and
    // adds only its own icon.
    if (!hud->getChildByTag(kVeilTag)) {
        RVModelLayerColor* veil = RVModelLayerColor::create();
        veil->setContentSize(engine::Director::getInstance().getWinSize());
        veil->setColor(engine::Color3B{0, 0, 0});
        veil->setOpacity(kVeilOpacity);
        veil->setAnchorPoint(engine::Vec2(0, 0));
        hud->addChild(veil, kVeilZOrder, kVeilTag);
    }
    // A failed creation adds no icon, though the veil above has already been placed.
    if (AwardFlyPic* icon = create(kind, start, picture, delay)) {
        hud->addChild(icon, kIconZOrder);
    }
}

AwardFlyPic* AwardFlyPic::create(const std::string& kind, const engine::Vec2& start, const std::string& picture,
                                 float delay)
{
    auto* icon = new AwardFlyPic(kind, start, picture, delay);
    // Until autorelease the object belongs to this method, so a failed start must delete it.
    // Afterwards the caller has to add it to a parent or retain it to keep it alive.
    if (!icon->init()) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

AwardFlyPic::AwardFlyPic(std::string kind, const engine::Vec2& start, std::string picture, float delay)
    : m_kind(std::move(kind)), m_picture(std::move(picture)), m_start(start), m_delay(delay)
{
}

AwardFlyPic::~AwardFlyPic() = default;

bool AwardFlyPic::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* icon = RVReloadRes::create_sprite(m_picture);
    m_icon = icon;
    icon->setPosition(m_start);
    icon->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    addChild(icon);
    // The pulse runs its actions on the icon, so it can start only once the icon is set and
    // placed.
    playScaleAnim();
    return true;
}

void AwardFlyPic::playScaleAnim()
{
    // Four steps of 0.125 seconds make a pulse of half a second, which leaves the icon at scale
    // 1.2 and then starts the flight.
    m_icon->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPulseStep, 1.5F), engine::ScaleTo::create(kPulseStep, 1.2F),
                                 engine::ScaleTo::create(kPulseStep, 1.4F), engine::ScaleTo::create(kPulseStep, 1.2F),
                                 engine::CallFunc::create(this, &AwardFlyPic::playFlyAnim)));
    // The jump runs beside the first pulse step only, so it has ended well before the flight reads
    // the icon's position.
    const engine::Vec2 at = m_icon->getPosition();
    m_icon->runAction(engine::MoveTo::create(kPulseStep, engine::Vec2(at.x, at.y + kJump)));
}

void AwardFlyPic::playFlyAnim()
{
    // Without a store icon on the screen the reward shrinks where it stands.
    m_target = m_icon->getPosition();
    // The store icon's position is in its parent's space, so it goes through world space into this
    // node's space, where the sprite moves.
    if (engine::Node* store = findNamed(getParent(), kStoreIcon); store && store->getParent()) {
        m_target = convertToNodeSpace(store->getParent()->convertToWorldSpace(store->getPosition()));
    }
    // Both sequences begin with the same delay so that moving and shrinking stay together: a delay
    // of 0.2 starts them at 0.2 seconds and ends them at 0.7. Only this one carries the clean-up
    // callback.
    m_icon->runAction(engine::Sequence::create(engine::DelayTime::create(m_delay), engine::FadeIn::create(0),
                                               engine::MoveTo::create(kFlightSeconds, m_target),
                                               engine::CallFunc::create(this, &AwardFlyPic::onAwardFlyDelete)));
    m_icon->runAction(engine::Sequence::create(engine::DelayTime::create(m_delay),
                                               engine::ScaleTo::create(kFlightSeconds, kLandedScale)));
}

void AwardFlyPic::onAwardFlyDelete()
{
    // Leaving the parent may drop the last reference while this method still runs, so a local one
    // holds the node until the end.
    engine::RefPtr<AwardFlyPic> keep(this);
    if (engine::Node* hud = getParent()) {
        // The veil is shared, so another icon that landed earlier may already have removed it.
        if (engine::Node* veil = hud->getChildByTag(kVeilTag)) {
            veil->removeFromParentAndCleanup(true);
        }
    }
    m_icon->removeFromParentAndCleanup(true);
    removeFromParentAndCleanup(true);
}
