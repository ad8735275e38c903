// A map of retained objects by text or integer key that iterates in insertion order.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/String.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Array;

class Dictionary : public Ref {
public:
    enum class KeyType { None, Text, Integer };
    struct Entry {
        std::string key;
        intptr_t intKey = 0;
        RefPtr<Ref> value;
    };

    Dictionary() = default;
    Dictionary(const Dictionary& other);
    Dictionary& operator=(const Dictionary& other);
    static Dictionary* create();
    static Dictionary* createWithDictionary(const Dictionary* other);

    /// A dictionary keeps one kind of key, fixed by its first entry.
    KeyType getKeyType() const { return m_keyType; }
    size_t count() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    /// Replaces an existing entry in place, so that its position stays.
    void setObject(Ref* object, std::string_view key);
    void setObject(Ref* object, intptr_t key);
    Ref* objectForKey(std::string_view key) const;
    Ref* objectForKey(intptr_t key) const;
    template <class T>
    T* objectAs(std::string_view key) const
    {
        return dynamic_cast<T*>(objectForKey(key));
    }
    template <class T>
    T* objectAs(intptr_t key) const
    {
        return dynamic_cast<T*>(objectForKey(key));
    }
    /// The string value, or the empty text for a missing key or a value that is not a string.
    const String& valueForKey(std::string_view key) const;
    const String& valueForKey(intptr_t key) const;
    void removeObjectForKey(std::string_view key);
    void removeObjectForKey(intptr_t key);
    void removeAllObjects();

    /// The keys in insertion order, as strings or integers by the key type.
    Array* allKeys() const;
    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    long find(std::string_view key) const;
    long find(intptr_t key) const;
    void erase(long index);

    KeyType m_keyType = KeyType::None;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_textIndex;
    std::unordered_map<intptr_t, size_t> m_intIndex;
};

} // namespace engine
