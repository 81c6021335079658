// A side's team bonus record: the level of each bonus type it has, in the order in which the types
// were first added (so a team's record walks its types in the slot order of their first contributors).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/roster/TeamAdditionType.hpp"

namespace game {

class TeamAdditionDict {
public:
    using value_type = std::pair<TeamAdditionType, int>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    TeamAdditionDict() = default;
    // Entries in the given order; a repeated type keeps its first place and its last level.
    TeamAdditionDict(std::initializer_list<value_type> entries) {
        for (const auto& [type, level] : entries) (*this)[type] = level;
    }

    // The type's level, added at the end as 0 when absent.
    int& operator[](TeamAdditionType type) {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [type](const value_type& e) { return e.first == type; });
        if (it != m_Entries.end()) return it->second;
        return m_Entries.emplace_back(type, 0).second;
    }
    const_iterator find(TeamAdditionType type) const {
        return std::find_if(m_Entries.begin(), m_Entries.end(), [type](const value_type& e) { return e.first == type; });
    }
    bool contains(TeamAdditionType type) const { return find(type) != end(); }
    // The level, 0 when absent.
    int LevelOf(TeamAdditionType type) const {
        auto it = find(type);
        return it == end() ? 0 : it->second;
    }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

    // Same types, levels and order.
    friend bool operator==(const TeamAdditionDict&, const TeamAdditionDict&) = default;

private:
    std::vector<value_type> m_Entries;
};

}  // namespace game
