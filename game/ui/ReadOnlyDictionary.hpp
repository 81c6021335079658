// A read-only view of a dictionary: reads forward to the wrapped dictionary (not copied, so later
// changes show through); every write throws NotSupportedException.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

// Being a std::logic_error, a refused write is also caught by handlers for that type or
// std::exception.
class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Holds just a pointer, so the wrapped dictionary must outlive the view, and copies of the view
// read the same dictionary. Iteration, Keys, Values and CopyTo follow that dictionary's own order,
// which is ascending by key for the default std::map.
template <class TKey, class TValue, class Dictionary = std::map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using KeyValuePair = std::pair<TKey, TValue>;
    using const_iterator = typename Dictionary::const_iterator;

    explicit ReadOnlyDictionary(const Dictionary& dictionary) : m_Dictionary(&dictionary) {}
    // A view of a temporary would dangle.
    explicit ReadOnlyDictionary(Dictionary&&) = delete;

    bool ContainsKey(const TKey& key) const { return m_Dictionary->contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const;
    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const { return m_Dictionary->at(key); }
    // Unlike the view, the returned vector is a snapshot that later changes do not reach.
    std::vector<TKey> Keys() const;
    std::vector<TValue> Values() const;
    int Count() const { return static_cast<int>(m_Dictionary->size()); }
    bool Contains(const KeyValuePair& item) const;
    // Copies every pair into `array` from `arrayIndex`; std::out_of_range when it does not fit.
    void CopyTo(std::vector<KeyValuePair>& array, int arrayIndex) const;
    // These are the wrapped dictionary's own iterators, so changing it invalidates them by its
    // usual rules.
    const_iterator begin() const { return m_Dictionary->begin(); }
    const_iterator end() const { return m_Dictionary->end(); }
    bool IsReadOnly() const { return true; }

    // The write methods compile but throw before touching the dictionary, whatever the arguments,
    // even when the key is absent.
    [[noreturn]] void Add(const TKey&, const TValue&) { ThrowReadOnly(); }
    [[noreturn]] void Add(const KeyValuePair&) { ThrowReadOnly(); }
    [[noreturn]] bool Remove(const TKey&) { ThrowReadOnly(); }
    [[noreturn]] bool Remove(const KeyValuePair&) { ThrowReadOnly(); }
    [[noreturn]] void Clear() { ThrowReadOnly(); }
    // The indexer's write.
    [[noreturn]] void Set(const TKey&, const TValue&) { ThrowReadOnly(); }

private:
    [[noreturn]] static void ThrowReadOnly() { throw NotSupportedException("This dictionary is read-only"); }

    const Dictionary* m_Dictionary;
};

template <class TKey, class TValue, class Dictionary>
bool ReadOnlyDictionary<TKey, TValue, Dictionary>::TryGetValue(const TKey& key, TValue& value) const {
    auto it = m_Dictionary->find(key);
    if (it == m_Dictionary->end()) {
        // A miss overwrites what the caller had in `value`, so a fallback must be applied after
        // the call, not before it.
        value = TValue{};
        return false;
    }
    value = it->second;
    return true;
}

template <class TKey, class TValue, class Dictionary>
std::vector<TKey> ReadOnlyDictionary<TKey, TValue, Dictionary>::Keys() const {
    std::vector<TKey> keys;
    keys.reserve(m_Dictionary->size());
    for (const auto& [key, value] : *m_Dictionary) keys.push_back(key);
    return keys;
}

template <class TKey, class TValue, class Dictionary>
std::vector<TValue> ReadOnlyDictionary<TKey, TValue, Dictionary>::Values() const {
    // Same order as Keys, so equal positions belong to one pair while the dictionary stays
    // unchanged between the calls.
    std::vector<TValue> values;
    values.reserve(m_Dictionary->size());
    for (const auto& [key, value] : *m_Dictionary) values.push_back(value);
    return values;
}

template <class TKey, class TValue, class Dictionary>
bool ReadOnlyDictionary<TKey, TValue, Dictionary>::Contains(const KeyValuePair& item) const {
    // Both halves must match: if key 1 holds 5, the pair (1, 6) is not contained.
    auto it = m_Dictionary->find(item.first);
    return it != m_Dictionary->end() && it->second == item.second;
}

template <class TKey, class TValue, class Dictionary>
void ReadOnlyDictionary<TKey, TValue, Dictionary>::CopyTo(std::vector<KeyValuePair>& array, int arrayIndex) const {
    // The order of the tests matters: a negative index is refused before the cast to unsigned, and
    // one beyond the end before the subtraction, which would otherwise wrap. With five elements
    // and index 3, two pairs fit and three throw, with nothing written yet.
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
        array.size() - static_cast<std::size_t>(arrayIndex) < m_Dictionary->size())
        throw std::out_of_range("ReadOnlyDictionary::CopyTo: the array is too small");
    auto out = array.begin() + arrayIndex;
    // Existing elements are overwritten and the array never grows.
    for (const auto& [key, value] : *m_Dictionary) *out++ = KeyValuePair(key, value);
}

}  // namespace game
