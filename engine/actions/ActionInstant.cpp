/*
 * Carries out actions that have no duration. ActionInstant::step calls update(1) and each update
 * here does its whole effect at once, ignoring the time it is given. The node actions check for a
 * target first, because it is null before the start and after a stop. The three call actions go
 * from update to execute, which can also be run by hand, and hold references during the call
 * because the called function may release the action itself.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

void Show::update(float)
{
    if (Node* target = getTarget())
        target->setVisible(true);
}

Show* Show::clone() const
{
    return create();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Hide::update(float)
{
    if (Node* target = getTarget())
        target->setVisible(false);
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void ToggleVisibility::update(float)
{
    // Reads the current state, so two updates cancel out. It must run once per start, unlike Show
    // and Hide, which can be repeated without harm.
    if (Node* target = getTarget())
        target->setVisible(!target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

// Toggling again undoes a toggle, so the reverse is simply another one.
ToggleVisibility* ToggleVisibility::reverse() const
{
    return create();
}

void RemoveSelf::update(float)
{
    if (Node* target = getTarget())
        target->removeFromParentAndCleanup(m_cleanup);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(m_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const
{
    return create(m_cleanup);
}

void Place::update(float)
{
    if (Node* target = getTarget())
        target->setPosition(m_position);
}

Place* Place::clone() const
{
    return create(m_position);
}

void FlipX::update(float)
{
    // The cast gives null both for a missing target and for a node that is not a sprite.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()))
        sprite->setFlipX(m_flipped);
}

FlipX* FlipX::clone() const
{
    return create(m_flipped);
}

FlipX* FlipX::reverse() const
{
    // Sets the opposite flag rather than the earlier state: the reverse of FlipX(true) leaves the
    // sprite unflipped even if it was already flipped beforehand.
    return create(!m_flipped);
}

void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()))
        sprite->setFlipY(m_flipped);
}

FlipY* FlipY::clone() const
{
    return create(m_flipped);
}

FlipY* FlipY::reverse() const
{
    return create(!m_flipped);
}

CallFunc::~CallFunc() = default;

bool CallFunc::init(std::function<void()> function)
{
    m_function = std::move(function);
    return true;
}

void CallFunc::update(float)
{
    execute();
}

void CallFunc::execute()
{
    if (!m_function)
        return;
    // The call may drop the last other reference to this action or its target.
    RefPtr<CallFunc> keep(this);
    RefPtr<Ref> target = m_target;
    m_function();
}

CallFunc* CallFunc::clone() const
{
    auto* copy = create(m_function);
    // create receives only the function, which may hold a bare pointer to the target, so the copy
    // needs its own reference to keep that target alive.
    if (copy)
        copy->m_target = m_target;
    return copy;
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

CallFuncN::~CallFuncN() = default;

bool CallFuncN::init(std::function<void(Node*)> function)
{
    m_function = std::move(function);
    return true;
}

void CallFuncN::update(float)
{
    // Passes null on when the action has no target, so the function has to accept that.
    execute(getTarget());
}

void CallFuncN::execute(Node* node)
{
    if (!m_function)
        return;
    RefPtr<CallFuncN> keep(this);
    RefPtr<Ref> target = m_target;
    // The function may remove the node from its parent; this reference keeps the node valid until
    // the call returns.
    RefPtr<Node> keepNode(node);
    m_function(node);
}

CallFuncN* CallFuncN::clone() const
{
    auto* copy = create(m_function);
    if (copy)
        copy->m_target = m_target;
    return copy;
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

CallFuncO::~CallFuncO() = default;

bool CallFuncO::init(Ref* target, std::function<void(Ref*)> function, Ref* object)
{
    m_target = target;
    m_function = std::move(function);
    m_object = object;
    return true;
}

void CallFuncO::update(float)
{
    execute();
}

void CallFuncO::execute()
{
    if (!m_function)
        return;
    RefPtr<CallFuncO> keep(this);
    RefPtr<Ref> target = m_target;
    // The function may call setObject on this action, and the local reference keeps the object it
    // was handed alive meanwhile.
    RefPtr<Ref> object = m_object;
    m_function(object.get());
}

CallFuncO* CallFuncO::clone() const
{
    // The copy shares the target and the object with this action; neither is cloned.
    return create(m_target.get(), m_function, m_object.get());
}

CallFuncO* CallFuncO::reverse() const
{
    return clone();
}

} // namespace engine
