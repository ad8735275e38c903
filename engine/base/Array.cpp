/*
 * Keeps a vector of retaining pointers, so an object stays alive at least as long as it is listed.
 * Null objects are not added, and an index out of range gives null or changes nothing, except that
 * insertion clamps it. Removal takes the object out of the vector before letting go of it, because
 * its destructor may reach back to this array.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <random>

namespace engine {

Array* Array::create()
{
    auto* array = new Array();
    array->autorelease();
    return array;
}

Array* Array::create(std::initializer_list<Ref*> objects)
{
    Array* array = create();
    for (Ref* object : objects)
        array->addObject(object);
    return array;
}

Array* Array::createWithCapacity(size_t capacity)
{
    Array* array = create();
    // Reserves room only; the count stays 0.
    array->m_objects.reserve(capacity);
    return array;
}

Array* Array::createWithArray(const Array* other)
{
    Array* array = create();
    // Copies the pointers, not the objects: both arrays then retain the same ones.
    if (other)
        array->m_objects = other->m_objects;
    return array;
}

Ref* Array::objectAtIndex(size_t index) const
{
    return index < m_objects.size() ? m_objects[index].get() : nullptr;
}

Ref* Array::lastObject() const
{
    return m_objects.empty() ? nullptr : m_objects.back().get();
}

Ref* Array::randomObject() const
{
    if (m_objects.empty())
        return nullptr;
    // Seeded once and shared by all arrays.
    static std::minstd_rand generator{std::random_device{}()};
    // Both bounds are inclusive: three objects give 0 to 2. The empty check above keeps the
    // subtraction from wrapping.
    std::uniform_int_distribution<size_t> pick(0, m_objects.size() - 1);
    return m_objects[pick(generator)].get();
}

long Array::indexOfObject(const Ref* object) const
{
    // Compares addresses, not contents.
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == object)
            return static_cast<long>(i);
    return -1;
}

void Array::addObject(Ref* object)
{
    if (object)
        m_objects.emplace_back(object);
}

void Array::addObjectsFromArray(const Array* other)
{
    if (!other || other == this) {
        if (other == this) {
            // A vector cannot insert a range of itself, since growing may move the elements being
            // read. Through the copy, [a, b] becomes [a, b, a, b].
            const Storage copy = m_objects;
            m_objects.insert(m_objects.end(), copy.begin(), copy.end());
        }
        return;
    }
    m_objects.insert(m_objects.end(), other->m_objects.begin(), other->m_objects.end());
}

void Array::insertObject(Ref* object, size_t index)
{
    if (!object)
        return;
    // With three objects, index 9 becomes 3, which appends.
    index = std::min(index, m_objects.size());
    m_objects.insert(m_objects.begin() + static_cast<long>(index), RefPtr<Ref>(object));
}

void Array::replaceObjectAtIndex(size_t index, Ref* object)
{
    if (index < m_objects.size() && object)
        m_objects[index] = object;
}

void Array::removeObject(const Ref* object)
{
    const long index = indexOfObject(object);
    if (index >= 0)
        removeObjectAtIndex(static_cast<size_t>(index));
}

void Array::removeObjectAtIndex(size_t index)
{
    if (index >= m_objects.size())
        return;
    // The object may own this array: keep it alive until the storage is consistent.
    RefPtr<Ref> keep = m_objects[index];
    m_objects.erase(m_objects.begin() + static_cast<long>(index));
}

void Array::removeLastObject()
{
    // Without this check, the size less one would wrap on an empty array.
    if (!m_objects.empty())
        removeObjectAtIndex(m_objects.size() - 1);
}

void Array::removeAllObjects()
{
    // The member is already empty when `old` releases the objects at the end of the scope, so a
    // destructor that reads this array finds no half-destroyed list.
    Storage old;
    old.swap(m_objects);
}

void Array::exchangeObjectAtIndex(size_t a, size_t b)
{
    if (a < m_objects.size() && b < m_objects.size())
        std::swap(m_objects[a], m_objects[b]);
}

void Array::reverseObjects()
{
    std::reverse(m_objects.begin(), m_objects.end());
}

void Array::sort(const std::function<bool(Ref* a, Ref* b)>& after)
{
    // A merge sort of our own: it stays in bounds whatever the comparator answers, which std::sort does not promise
    // for a comparator that is not a strict ordering.
    const size_t n = m_objects.size();
    Storage buffer(n);
    // Merges neighbouring runs of doubling width: five objects take passes of 1, 2 and 4. The
    // `min` calls cut short the last run, which may have no right half.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t left = 0; left < n; left += 2 * width) {
            const size_t mid = std::min(left + width, n);
            const size_t right = std::min(left + 2 * width, n);
            size_t i = left, j = mid, k = left;
            // The right element goes first only if `after` says the left belongs behind it; on
            // false the left one does. With "greater than", [3, 1, 2] becomes [1, 3, 2], then [1,
            // 2, 3].
            while (i < mid && j < right)
                buffer[k++] = after(m_objects[i].get(), m_objects[j].get()) ? m_objects[j++] : m_objects[i++];
            while (i < mid)
                buffer[k++] = m_objects[i++];
            while (j < right)
                buffer[k++] = m_objects[j++];
        }
        // The merged pass becomes the source of the next, which overwrites the whole buffer.
        m_objects.swap(buffer);
    }
}

} // namespace engine
