// Arbitrary bytes as a nested record: reading must fail cleanly or give a value that writes and
// reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"
#include "fuzz/JsonRoundTrip.hpp"

namespace fuzzrec {
enum class Slot { Head = 1, Body = 2 };

// The virtual destructor lets a Weapon be destroyed through the Item pointers that State holds.
struct Item {
    virtual ~Item() = default;
    int id = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, name))

struct Weapon : Item {
    float attack = 0;
    std::vector<std::int64_t> rolls;
};
// Naming Item as the base brings id and name into the description of Weapon; without it just
// attack and rolls would be listed.
BOOST_DESCRIBE_STRUCT(Weapon, (Item), (attack, rolls))

struct Member {
    std::uint8_t rarity = 0;
    double growth = 0;
    std::optional<bool> locked;
    std::array<std::string, 3> team;
};
BOOST_DESCRIBE_STRUCT(Member, (), (rarity, growth, locked, team))

struct State {
    std::string uid;
    // An arbitrary-precision integer, so a value beyond 64 bits is still representable.
    boost::multiprecision::cpp_int gold;
    std::vector<Member> members;
    // Combines an enum as map key with lists of pointers to a polymorphic base, where an element
    // can be an Item or a Weapon.
    std::map<Slot, std::vector<std::shared_ptr<Item>>> items;
    std::unordered_map<int, Member> bySlot;
    std::map<std::string, std::uint32_t> counters;
    std::optional<Member> leader;
    std::unique_ptr<Item> equipped;
    std::chrono::system_clock::time_point createTime{};
};
BOOST_DESCRIBE_STRUCT(State, (), (uid, gold, members, items, bySlot, counters, leader, equipped, createTime))
ENGINE_JSON_FIELDS(State, engine::json::Key(&State::uid, "_id"))

const engine::json::Options& FuzzOptions() {
    // The options keep a bare pointer to this binder, so it must outlive them. Both are static,
    // and being declared first it is built before the options and destroyed after them.
    static engine::json::TypeBinder binder = [] {
        engine::json::TypeBinder b;
        b.Add<Weapon>("Weapon");
        return b;
    }();
    static engine::json::Options options{.binder = &binder};
    return options;
}
}  // namespace fuzzrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzsupport::CheckJsonRoundTrip<fuzzrec::State>(data, size, fuzzrec::FuzzOptions());
}
