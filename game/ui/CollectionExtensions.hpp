// Random choice and counting over collections. Every random operation takes its source, so tests
// can seed it; DefaultRandom() is the game's own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

namespace game {

using RandomSource = std::mt19937;

// Seeded once from the device's entropy, unless SeedDefaultRandom chose its seed.
RandomSource& DefaultRandom();
// Restarts the game's own random source from `seed`, so a run can be replayed.
void SeedDefaultRandom(std::uint32_t seed);

class CollectionExtensions {
public:
    // Default value for an absent or empty list.
    template <class T>
    static T RandomElement(const std::vector<T>* list, RandomSource& rng = DefaultRandom());
    // Both bounds clamped to the list; default value when maxIndex < minIndex.
    template <class T>
    static T RandomElement(const std::vector<T>* list, int minIndex, int maxIndex, RandomSource& rng = DefaultRandom());
    // `count` elements from distinct positions, in draw order.
    template <class T>
    static std::vector<T> RandomSubList(const std::vector<T>& list, int count, RandomSource& rng = DefaultRandom());
    // The element at `index` clamped to the list; default value for an absent or empty list.
    template <class T>
    static T GetSavely(const std::vector<T>* list, int index);
    template <class Map, class K>
    static void AddSavely(Map& dict, const K& key, int count) {
        dict[key] += count;
    }
    // The value under `key`, or `fallback` when the map has none; the map is not changed.
    template <class Map, class K>
    static typename Map::mapped_type GetValueOrDefault(const Map& dict, const K& key,
                                                       typename Map::mapped_type fallback = {}) {
        auto it = dict.find(key);
        return it == dict.end() ? fallback : it->second;
    }

    // Uniform integer of [min, max], both inclusive; min when max < min.
    static int UniformInclusive(int min, int max, RandomSource& rng) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max)(rng);
    }
};

template <class T>
T CollectionExtensions::RandomElement(const std::vector<T>* list, RandomSource& rng) {
    if (!list || list->empty()) return T{};
    return (*list)[static_cast<std::size_t>(UniformInclusive(0, static_cast<int>(list->size()) - 1, rng))];
}

template <class T>
T CollectionExtensions::RandomElement(const std::vector<T>* list, int minIndex, int maxIndex, RandomSource& rng) {
    if (!list || list->empty() || maxIndex < minIndex) return T{};
    const int last = static_cast<int>(list->size()) - 1;
    const int lo = std::clamp(minIndex, 0, last);
    const int hi = std::clamp(maxIndex, 0, last);
    return (*list)[static_cast<std::size_t>(UniformInclusive(lo, hi, rng))];
}

template <class T>
std::vector<T> CollectionExtensions::RandomSubList(const std::vector<T>& list, int count, RandomSource& rng) {
    std::vector<T> result;
    if (count < 1) return result;
    std::vector<int> indexes(list.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    const std::size_t picks = std::min(list.size(), static_cast<std::size_t>(count));
    result.reserve(picks);
    for (std::size_t i = 0; i < picks; ++i) {
        const int at = UniformInclusive(0, static_cast<int>(indexes.size()) - 1, rng);
        result.push_back(list[static_cast<std::size_t>(indexes[static_cast<std::size_t>(at)])]);
        indexes.erase(indexes.begin() + at);
    }
    return result;
}

template <class T>
T CollectionExtensions::GetSavely(const std::vector<T>* list, int index) {
    if (!list || list->empty()) return T{};
    return (*list)[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->size()) - 1))];
}

}  // namespace game
