// The virtual getter and setter pair of a record property, written once. A value property is read and written by value;
// a list property holds one reference to its array.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <utility>

// Generates the accessors and the storage of record classes, so that a record is a list of macro
// lines. Each use opens a public section for the virtual pair and ends in a private one, so a
// declaration written after it is private unless it has its own access label. The value macro
// initialises its member with empty braces: numbers start at 0, flags at false, strings empty and
// enums at the value 0. Its getter returns a copy, so changing the result does not change the
// record. A type with a comma outside parentheses, such as a map, needs an alias first, because
// the preprocessor would split it into two arguments.
#define RV_RECORD_PROPERTY(Type, member, getter, setter)                                                               \
public:                                                                                                                \
    virtual Type getter() const                                                                                        \
    {                                                                                                                  \
        return member;                                                                                                 \
    }                                                                                                                  \
    virtual void setter(Type value)                                                                                    \
    {                                                                                                                  \
        member = std::move(value);                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type member{};

// The getter lends a plain pointer, null while no list is held. The record keeps the reference, so
// a caller that needs the array beyond the next setter call has to hold its own. Although the
// getter is const, the array it returns can be modified, and such changes show in the record.
#define RV_RECORD_LIST_PROPERTY(member, getter, setter)                                                                \
public:                                                                                                                \
    virtual engine::Array* getter() const                                                                              \
    {                                                                                                                  \
        return member.getObject();                                                                                     \
    }                                                                                                                  \
    virtual void setter(engine::Array* value)                                                                          \
    {                                                                                                                  \
        member = value;                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    SafeObject<engine::Array> member;
