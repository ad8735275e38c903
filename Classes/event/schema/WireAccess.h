#pragma once
// Checked reads of repeated fields. Everything a peer sends is read through rvAt: an index past the end of a list
// that the peer filled is an absent value, never a crash.

#include <google/protobuf/repeated_field.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <optional>

/// The element at `index` of a list of messages or strings, or null when the list has no such element.
template <class T>
const T* rvAt(const google::protobuf::RepeatedPtrField<T>& list, int index)
{
    if (index < 0 || index >= list.size()) {
        return nullptr;
    }
    return &list.Get(index);
}

/// The element at `index` of a list of numbers, or nothing when the list has no such element.
template <class T>
std::optional<T> rvAt(const google::protobuf::RepeatedField<T>& list, int index)
{
    if (index < 0 || index >= list.size()) {
        return std::nullopt;
    }
    return list.Get(index);
}
