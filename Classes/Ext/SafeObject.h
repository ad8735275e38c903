#pragma once
// The holder of one reference-counted member: it owns exactly one reference on what it holds.

#include "engine/base/Ref.h"

#include <cstddef>
#include <utility>

template <class T>
class SafeObject {
public:
    SafeObject() = default;
    SafeObject(T* object) : m_object(object) // NOLINT: holders are filled by plain assignment
    {
        if (m_object) {
            m_object->retain();
        }
    }
    SafeObject(const SafeObject& other) : SafeObject(other.m_object) {}
    SafeObject(SafeObject&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~SafeObject()
    {
        if (m_object) {
            std::exchange(m_object, nullptr)->release();
        }
    }

    /// Retains the new object before releasing the old one, so that assigning the held object is safe.
    SafeObject& operator=(T* object)
    {
        if (object) {
            object->retain();
        }
        T* old = std::exchange(m_object, object);
        if (old) {
            old->release();
        }
        return *this;
    }
    SafeObject& operator=(const SafeObject& other) { return *this = other.m_object; }
    SafeObject& operator=(SafeObject&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old) {
                old->release();
            }
        }
        return *this;
    }
    SafeObject& setObject(T* object) { return *this = object; }

    T* getObject() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; } // NOLINT: reads like the pointer it holds
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
