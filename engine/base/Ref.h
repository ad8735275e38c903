// Reference counting: the object base, the autorelease pool and the retaining holder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// Base of every reference-counted object. An object may also live as a plain value (on the stack, as a member or in a
/// container): a copy starts with a count of one and such an object is deleted directly, never released.
class Ref {
public:
    Ref();
    Ref(const Ref&);
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref();

    /// How many objects exist now, of every class: a screen opened and closed again leaves it where it was.
    static size_t getLiveCount();

    void retain();
    /// Drops one reference; the last one deletes the object.
    void release();
    /// Hands one reference to the current autorelease pool, which drops it when it is drained (end of frame).
    Ref* autorelease();
    uint32_t getReferenceCount() const { return m_referenceCount; }

private:
    uint32_t m_referenceCount = 1;
};

/// Holds references until it is drained. Pools stack: the innermost one receives new autoreleases.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    /// Releases every held object; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

    /// The innermost pool; the outermost one exists for the whole run.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_spare;
    AutoreleasePool* m_outer = nullptr;
};

/// A retaining pointer: retains what it is given, releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get())
    {
    }
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object)
    {
        if (object)
            object->retain();
        T* old = std::exchange(m_object, object);
        if (old)
            old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.m_object; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }

    void reset() { *this = nullptr; }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

namespace detail {
template <class T, class... Args>
T* createObject(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
} // namespace detail

/// Two-phase creation: `T::create(args...)` allocates, runs `init(args...)` and autoreleases, or deletes and answers
/// null when the initialiser fails. A class whose base already offers `create` names that base here, so that its own
/// `create` hides the base's: `class Window : public Creatable<Window, Layer>`. Otherwise it is a mix-in:
/// `class Record : public Ref, public Creatable<Record>`.
template <class T, class Base = void>
class Creatable : public Base {
public:
    using Base::Base;

    template <class... Args>
    static T* create(Args&&... args)
    {
        return detail::createObject<T>(std::forward<Args>(args)...);
    }
};

template <class T>
class Creatable<T, void> {
public:
    template <class... Args>
    static T* create(Args&&... args)
    {
        return detail::createObject<T>(std::forward<Args>(args)...);
    }
};

} // namespace engine
