// The boxed number and flag objects.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Wraps a plain value in a Ref, so that it can be stored where objects are expected, such as in a
// Dictionary.
template <class T>
class BoxedValue : public Ref {
public:
    BoxedValue() = default;
    explicit BoxedValue(T value) : m_value(value) {}
    static BoxedValue* create(T value)
    {
        auto* object = new BoxedValue(value);
        // Handed over autoreleased, so a caller that wants to keep the object must retain it.
        object->autorelease();
        return object;
    }
    T getValue() const { return m_value; }
    void setValue(T value) { m_value = value; }

private:
    // The braces make a default-made box hold zero or false.
    T m_value{};
};

using Integer = BoxedValue<int>;
using Float = BoxedValue<float>;
using Double = BoxedValue<double>;
using Bool = BoxedValue<bool>;

} // namespace engine
