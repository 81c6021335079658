#include "engine/core/ResetRegistry.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Reached from static initialisers of other files, so it is built on first use.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool ResetRegistry::Add(std::string name, std::function<void()> reset) {
    if (Contains(name)) return false;
    Entries().push_back({std::move(name), std::move(reset)});
    return true;
}

bool ResetRegistry::Contains(const std::string& name) {
    auto& v = Entries();
    return std::any_of(v.begin(), v.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> ResetRegistry::Names() {
    std::vector<std::string> out;
    for (auto& e : Entries()) out.push_back(e.name);
    return out;
}

void ResetRegistry::RunAll() {
    // A reset may reach state that registers itself for the first time; it runs in the next reset,
    // being fresh already.
    std::size_t count = Entries().size();
    for (std::size_t i = 0; i < count; ++i) {
        auto reset = Entries()[i].reset;
        try {
            reset();
        } catch (...) {
            LogCurrentException("Reset of " + Entries()[i].name);
        }
    }
}

}  // namespace engine
