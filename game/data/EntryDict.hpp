// The rolled entries of a piece of equipment by type, kept in the order the record lists them: the
// screens and the combat power walk a piece's entries in that order, not in the order of the types.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/json/Json.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class EntryDict {
public:
    using key_type = EntryType;
    using mapped_type = float;
    using value_type = std::pair<EntryType, float>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    EntryDict() = default;
    EntryDict(std::initializer_list<value_type> entries) {
        for (const value_type& e : entries) (*this)[e.first] = e.second;
    }

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

    iterator find(EntryType type) {
        return std::find_if(begin(), end(), [type](const value_type& e) { return e.first == type; });
    }
    const_iterator find(EntryType type) const {
        return std::find_if(begin(), end(), [type](const value_type& e) { return e.first == type; });
    }
    bool contains(EntryType type) const { return find(type) != end(); }
    std::size_t count(EntryType type) const { return contains(type) ? 1 : 0; }
    // A new type goes last; a known one keeps its place.
    std::pair<iterator, bool> try_emplace(EntryType type, float value = 0) {
        if (iterator it = find(type); it != end()) return {it, false};
        m_Entries.emplace_back(type, value);
        return {std::prev(end()), true};
    }
    float& operator[](EntryType type) { return try_emplace(type).first->second; }
    float& at(EntryType type) { return Checked(find(type))->second; }
    const float& at(EntryType type) const { return Checked(find(type))->second; }
    // The others keep their order.
    std::size_t erase(EntryType type) {
        const iterator it = find(type);
        if (it == end()) return 0;
        m_Entries.erase(it);
        return 1;
    }

    friend bool operator==(const EntryDict&, const EntryDict&) = default;

private:
    template <class It>
    It Checked(It it) const {
        if (it == m_Entries.end()) throw std::out_of_range("EntryDict: no such entry type");
        return it;
    }

    std::vector<value_type> m_Entries;
};

}  // namespace game

// An object keyed by the type numbers, written and read in the dictionary's order.
template <>
struct engine::json::Converter<game::EntryDict> {
    static void Write(Writer& w, const game::EntryDict& value) { detail::WriteMap(w, value); }
    static bool Read(Reader& r, Value v, game::EntryDict& out) { return detail::ReadMap(r, v, out); }
};
