#include "engine/base/Ref.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<size_t> g_liveObjects{0};
} // namespace

Ref::Ref()
{
    ++g_liveObjects;
}

Ref::Ref(const Ref&)
{
    ++g_liveObjects;
}

Ref::~Ref()
{
    --g_liveObjects;
}

size_t Ref::getLiveCount()
{
    return g_liveObjects.load();
}

void Ref::retain()
{
    ++m_referenceCount;
}

void Ref::release()
{
    assert(m_referenceCount > 0 && "released more often than retained");
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().addObject(this);
    return this;
}

namespace {

/// The pool that lives for the whole run, and the innermost pool of the stack.
AutoreleasePool*& innermost()
{
    static AutoreleasePool* pool = nullptr;
    return pool;
}

} // namespace

AutoreleasePool::AutoreleasePool() : m_outer(innermost())
{
    innermost() = this;
}

AutoreleasePool::~AutoreleasePool()
{
    clear();
    innermost() = m_outer;
}

void AutoreleasePool::addObject(Ref* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::clear()
{
    // Releasing may autorelease again (a destructor that builds something); those wait for the next drain. The two
    // vectors trade places so that a steady frame allocates nothing.
    std::vector<Ref*> draining;
    draining.swap(m_spare);
    draining.swap(m_objects);
    for (Ref* object : draining)
        object->release();
    draining.clear();
    m_spare.swap(draining);
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

AutoreleasePool& AutoreleasePool::current()
{
    if (!innermost()) {
        // Never destroyed: objects may be autoreleased until the process ends.
        static auto* outermost = new AutoreleasePool();
        (void)outermost;
    }
    return *innermost();
}

} // namespace engine
