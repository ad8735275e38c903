/*
 * Keeps the entries in a vector, which gives the order, and a hash index from key to position for
 * each kind of key. Lookups go through the index, new keys are appended, and a removal closes the
 * hole and renumbers the entries behind it, so vector and index must change together. The first
 * entry fixes the key type; removing single keys never resets it, even when none are left, but
 * removeAllObjects does.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// valueForKey returns a reference, so a miss needs a string that outlives the call.
const String& emptyText()
{
    static const String empty;
    return empty;
}
} // namespace

// A shallow copy: both dictionaries refer to the same value objects. The positions are the same in
// the copy, so the indices can be taken over as they are.
Dictionary::Dictionary(const Dictionary& other)
    : Ref(other), m_keyType(other.m_keyType), m_entries(other.m_entries), m_textIndex(other.m_textIndex),
      m_intIndex(other.m_intIndex)
{
}

Dictionary& Dictionary::operator=(const Dictionary& other)
{
    // Without this test, assigning a dictionary to itself would move its entries away and then
    // copy back the emptied vector.
    if (this != &other) {
        // Keep the old values alive until the copy is complete: one of them may own `other`.
        std::vector<Entry> old = std::move(m_entries);
        m_keyType = other.m_keyType;
        m_entries = other.m_entries;
        m_textIndex = other.m_textIndex;
        m_intIndex = other.m_intIndex;
    }
    return *this;
}

Dictionary* Dictionary::create()
{
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

// A null source gives an empty dictionary, not a null result.
Dictionary* Dictionary::createWithDictionary(const Dictionary* other)
{
    Dictionary* dictionary = create();
    if (other)
        *dictionary = *other;
    return dictionary;
}

// Answers the position in m_entries, or -1 when the key is absent; callers must test the sign
// before they cast to size_t.
long Dictionary::find(std::string_view key) const
{
    const auto it = m_textIndex.find(std::string(key));
    return it == m_textIndex.end() ? -1 : static_cast<long>(it->second);
}

long Dictionary::find(intptr_t key) const
{
    const auto it = m_intIndex.find(key);
    return it == m_intIndex.end() ? -1 : static_cast<long>(it->second);
}

void Dictionary::setObject(Ref* object, std::string_view key)
{
    // A null object is ignored and does not remove an entry already under the key.
    if (!object)
        return;
    if (m_keyType == KeyType::Integer) {
        logError("Dictionary: text key \"{}\" in a dictionary of integer keys", key);
        return;
    }
    m_keyType = KeyType::Text;
    const long index = find(key);
    if (index >= 0) {
        m_entries[static_cast<size_t>(index)].value = object;
        return;
    }
    // The size before the push is the position the new entry will get, so the index has to be
    // filled first.
    m_textIndex.emplace(std::string(key), m_entries.size());
    m_entries.push_back(Entry{std::string(key), 0, RefPtr<Ref>(object)});
}

void Dictionary::setObject(Ref* object, intptr_t key)
{
    if (!object)
        return;
    if (m_keyType == KeyType::Text) {
        logError("Dictionary: integer key {} in a dictionary of text keys", key);
        return;
    }
    m_keyType = KeyType::Integer;
    const long index = find(key);
    if (index >= 0) {
        m_entries[static_cast<size_t>(index)].value = object;
        return;
    }
    m_intIndex.emplace(key, m_entries.size());
    m_entries.push_back(Entry{{}, key, RefPtr<Ref>(object)});
}

Ref* Dictionary::objectForKey(std::string_view key) const
{
    // Asking with the wrong kind of key, or asking an empty dictionary, counts as a plain miss and
    // is not logged.
    if (m_keyType != KeyType::Text)
        return nullptr;
    const long index = find(key);
    return index < 0 ? nullptr : m_entries[static_cast<size_t>(index)].value.get();
}

Ref* Dictionary::objectForKey(intptr_t key) const
{
    if (m_keyType != KeyType::Integer)
        return nullptr;
    const long index = find(key);
    return index < 0 ? nullptr : m_entries[static_cast<size_t>(index)].value.get();
}

const String& Dictionary::valueForKey(std::string_view key) const
{
    // The cast passes null through, so a missing key and a value of another type both end at the
    // empty text.
    const auto* text = dynamic_cast<const String*>(objectForKey(key));
    return text ? *text : emptyText();
}

const String& Dictionary::valueForKey(intptr_t key) const
{
    const auto* text = dynamic_cast<const String*>(objectForKey(key));
    return text ? *text : emptyText();
}

// Takes the answer of find directly, so -1 for an absent key does nothing.
void Dictionary::erase(long index)
{
    if (index < 0)
        return;
    const auto at = static_cast<size_t>(index);
    // The value may own this dictionary: keep it alive until the indices are consistent.
    RefPtr<Ref> keep = m_entries[at].value;
    // The index entry goes first, because its key is read from the vector entry that is erased
    // next.
    if (m_keyType == KeyType::Text)
        m_textIndex.erase(m_entries[at].key);
    else
        m_intIndex.erase(m_entries[at].intKey);
    m_entries.erase(m_entries.begin() + index);
    // Every entry behind the hole moved down by one: with a, b, c at 0, 1, 2, removing a puts b at
    // 0 and c at 1. The cost grows with the number of entries behind the one removed.
    for (size_t i = at; i < m_entries.size(); ++i) {
        if (m_keyType == KeyType::Text)
            m_textIndex[m_entries[i].key] = i;
        else
            m_intIndex[m_entries[i].intKey] = i;
    }
}

void Dictionary::removeObjectForKey(std::string_view key)
{
    if (m_keyType == KeyType::Text)
        erase(find(key));
}

void Dictionary::removeObjectForKey(intptr_t key)
{
    if (m_keyType == KeyType::Integer)
        erase(find(key));
}

void Dictionary::removeAllObjects()
{
    // The old entries are let go only when the function ends. A value whose destruction reaches
    // back into this dictionary then finds it empty and consistent.
    std::vector<Entry> old;
    old.swap(m_entries);
    m_textIndex.clear();
    m_intIndex.clear();
    m_keyType = KeyType::None;
}

// Makes new key objects on each call, so changing them or the array leaves the dictionary as it
// was.
Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(m_entries.size());
    for (const Entry& entry : m_entries) {
        if (m_keyType == KeyType::Text)
            keys->addObject(String::create(entry.key));
        else
            keys->addObject(Integer::create(static_cast<int>(entry.intKey)));
    }
    return keys;
}

} // namespace engine
