// What the sources of the shared tables have in common: derived tables kept once complete, and the
// scans of the lookups. Included only by game/data/config/tables sources.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "game/data/config/ConfigLoader.hpp"

namespace game::config_tables {

// Derived tables are kept once all the tables they come from have loaded.
template <class T>
struct Derived {
    static std::optional<T>& Slot() {
        static std::optional<T> slot;
        static const bool registered = (ConfigLoader::OnReset([] { Slot().reset(); }), true);
        (void)registered;
        return slot;
    }
    template <class Build>
    static const T& Get(Build build) {
        std::optional<T>& slot = Slot();
        if (slot) return *slot;
        bool complete = true;
        T built = build(complete);
        if (complete) return slot.emplace(std::move(built));
        static T last;
        last = std::move(built);
        return last;
    }
};

template <class T, class Pred>
ConfigList<T> All(const ConfigList<T>& rows, Pred pred) {
    ConfigList<T> found;
    for (const auto& row : rows)
        if (pred(*row)) found.push_back(row);
    return found;
}

template <class Base, class T>
void Append(ConfigList<Base>& out, bool& complete) {
    const ConfigList<T>& rows = ConfigLoader::Shared<T>();
    complete = complete && ConfigLoader::IsShared<T>();
    out.insert(out.end(), rows.begin(), rows.end());
}

template <class Row>
std::unordered_map<int, float> GrowthDict(bool& complete, int Row::*key) {
    std::unordered_map<int, float> dict;
    ConfigLoader::Loaded<Row> rows = ConfigLoader::Load<Row>();
    if (!rows) {
        complete = false;
        return dict;
    }
    for (const auto& row : *rows) dict[(*row).*key] = row->growth;
    return dict;
}

inline float GrowthOf(const std::unordered_map<int, float>& dict, int key) {
    auto it = dict.find(key);
    return it == dict.end() ? 1.0f : it->second;
}

}  // namespace game::config_tables
