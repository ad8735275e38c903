// An ordered list of retained objects.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Array : public Ref {
public:
    using Storage = std::vector<RefPtr<Ref>>;

    Array() = default;
    static Array* create();
    static Array* create(std::initializer_list<Ref*> objects);
    static Array* createWithCapacity(size_t capacity);
    static Array* createWithArray(const Array* other);

    size_t count() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    /// Null past the end.
    Ref* objectAtIndex(size_t index) const;
    template <class T>
    T* objectAt(size_t index) const
    {
        return dynamic_cast<T*>(objectAtIndex(index));
    }
    Ref* lastObject() const;
    Ref* randomObject() const;
    /// The index of the object, or -1.
    long indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    /// Clamped to the end.
    void insertObject(Ref* object, size_t index);
    void replaceObjectAtIndex(size_t index, Ref* object);
    /// Removes the first occurrence; nothing when absent.
    void removeObject(const Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(size_t a, size_t b);
    void reverseObjects();

    /// Sorts so that `a` lands after `b` whenever `after(a, b)` answers true; not stable.
    void sort(const std::function<bool(Ref* a, Ref* b)>& after);
    template <class T>
    void sort(T* target, bool (T::*after)(Ref*, Ref*))
    {
        sort([target, after](Ref* a, Ref* b) { return (target->*after)(a, b); });
    }

    Storage::const_iterator begin() const { return m_objects.begin(); }
    Storage::const_iterator end() const { return m_objects.end(); }
    const Storage& data() const { return m_objects; }

private:
    Storage m_objects;
};

} // namespace engine
