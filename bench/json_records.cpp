// Reading and writing 10,000 item records, beside Boost.JSON's own parse of the same text, so the
// cost of our conversion layer shows as a ratio.
#include <benchmark/benchmark.h>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <random>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"

namespace benchrec {
enum class ItemType { Weapon = 1, Armor = 2, Material = 4 };
enum class AttributeType { Attack = 0, Defence = 1, Health = 2, Speed = 3 };

struct UnitAttribute {
    AttributeType type = AttributeType::Attack;
    float value = 0;
};
// Boost.Describe sees only what is listed here: first the bases, then the members. A field added
// to the struct but not to this list stays invisible to reflection. The macro must stay in the
// type's own namespace.
BOOST_DESCRIBE_STRUCT(UnitAttribute, (), (type, value))

struct ItemDataBase {
    // The declared destructor leaves this base with no implicit move, so moving a WeaponData still
    // copies the fields held here, uuid included.
    virtual ~ItemDataBase() = default;
    int id = 0;
    std::string uuid;
    ItemType itemType = ItemType::Weapon;
    int count = 0;
    bool locked = false;
};
BOOST_DESCRIBE_STRUCT(ItemDataBase, (), (id, uuid, itemType, count, locked))

struct WeaponData : ItemDataBase {
    int level = 1;
    int rarity = 0;
    std::int64_t exp = 0;
    float growth = 1;
    std::string ownerUuid;
    std::vector<UnitAttribute> entries;
    std::map<AttributeType, int> rankAttributes;
    std::optional<int> suit;
    boost::multiprecision::cpp_int price = 0;
};
// The second argument names the base, which lets reflection get from a WeaponData to the described
// members of ItemDataBase; without it only the nine fields below are known.
BOOST_DESCRIBE_STRUCT(WeaponData, (ItemDataBase),
                      (level, rarity, exp, growth, ownerUuid, entries, rankAttributes, suit, price))

std::vector<WeaponData> MakeRecords(std::size_t count) {
    // The fixed seed gives the same records on each run with the same standard library, so timings
    // stay comparable. Every draw comes from this one generator, so adding, removing or reordering
    // a draw changes all values after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> real(0, 500);
    std::vector<WeaponData> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        WeaponData& w = records[i];
        w.id = 101000 + static_cast<int>(rng() % 900);
        // The index at the end keeps the uuid unique even when two draws are equal.
        w.uuid = "5f1c" + std::to_string(rng()) + "-" + std::to_string(i);
        w.count = 1;
        w.locked = rng() % 2 == 0;
        w.level = static_cast<int>(rng() % 80) + 1;
        w.rarity = static_cast<int>(rng() % 6);
        w.exp = rng() % 1000000;
        w.growth = real(rng) / 100;
        // Records 0, 3, 6 and so on have no owner and skip the draw. Of 10,000 records that is
        // 3,334, so short and longer strings are both measured.
        w.ownerUuid = i % 3 == 0 ? "" : "member-" + std::to_string(rng() % 500);
        for (int e = 0; e < 3; ++e) w.entries.push_back({static_cast<AttributeType>(rng() % 4), real(rng)});
        w.rankAttributes = {{AttributeType::Attack, static_cast<int>(rng() % 300)},
                            {AttributeType::Health, static_cast<int>(rng() % 3000)}};
        // One record in four has a suit from 0 to 19; the rest leave the optional empty, so both
        // states pass through the writer and the reader.
        if (i % 4 == 0) w.suit = static_cast<int>(rng() % 20);
        // The draw becomes a cpp_int before the multiplication, so the product can't wrap. A draw
        // of 4295 already gives 4,295,012,885, more than 32 bits hold.
        w.price = boost::multiprecision::cpp_int(rng()) * 1000003;
    }
    return records;
}

// Built on the first call and kept for the whole program. The benchmarks reach it before their
// timed loops, directly or through Text(), so the building isn't measured.
const std::vector<WeaponData>& Records() {
    static const std::vector<WeaponData> records = MakeRecords(10000);
    return records;
}

// The one input shared by all the parse benchmarks, so their times differ by parser and not by
// data.
const std::string& Text() {
    static const std::string text = engine::json::ToJson(Records());
    return text;
}
}  // namespace benchrec

// Called after the timed loop, when iterations() holds the final count. Each pass counts as 10,000
// items and as the length of Text() in bytes, also where a benchmark writes text rather than
// reading it.
static void Report(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(benchrec::Records().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(benchrec::Text().size()));
}

static void BM_WriteRecords(benchmark::State& state) {
    const auto& records = benchrec::Records();
    for (auto _ : state) {
        // The string is made and destroyed inside the loop, so its allocations are part of the
        // measured cost.
        std::string text = engine::json::ToJson(records);
        benchmark::DoNotOptimize(text.data());
    }
    Report(state);
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

static void BM_ReadRecords(benchmark::State& state) {
    const std::string& text = benchrec::Text();
    for (auto _ : state) {
        auto result = engine::json::FromJson<std::vector<benchrec::WeaponData>>(text);
        if (!result) state.SkipWithError(result.Error().c_str());
        benchmark::DoNotOptimize(result.Get().data());
    }
    Report(state);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

// Only the parse into our document, without the conversion to records.
static void BM_ParseDocument(benchmark::State& state) {
    const std::string& text = benchrec::Text();
    for (auto _ : state) {
        // A new document for each pass, so no pass profits from storage left by the one before,
        // and its destruction is timed too.
        engine::json::Document document;
        std::string error;
        if (!document.Parse(text, 64, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(document.Root().Size());
    }
    Report(state);
}
BENCHMARK(BM_ParseDocument)->Unit(benchmark::kMillisecond);

// The baseline: Boost.JSON's own parse of the same text into its value tree, with the default
// allocator (its slowest mode) and with its monotonic resource (its fastest).
static void BM_BoostJsonParse(benchmark::State& state) {
    const std::string& text = benchrec::Text();
    for (auto _ : state) {
        boost::json::value value = boost::json::parse(text);
        benchmark::DoNotOptimize(value.as_array().size());
    }
    Report(state);
}
BENCHMARK(BM_BoostJsonParse)->Unit(benchmark::kMillisecond);

static void BM_BoostJsonParseMonotonic(benchmark::State& state) {
    const std::string& text = benchrec::Text();
    for (auto _ : state) {
        // Declared before the value because the value's memory lives in it and must be destroyed
        // first. Being new in each pass, it gives everything back at once at the end instead of
        // node by node.
        boost::json::monotonic_resource resource;
        boost::json::value value = boost::json::parse(text, &resource);
        benchmark::DoNotOptimize(value.as_array().size());
    }
    Report(state);
}
BENCHMARK(BM_BoostJsonParseMonotonic)->Unit(benchmark::kMillisecond);

// Boost.JSON's serializer over its value tree, the baseline for writing.
static void BM_BoostJsonSerialize(benchmark::State& state) {
    // Parsed once before the loop, so only the serializer is timed.
    const boost::json::value value = boost::json::parse(benchrec::Text());
    for (auto _ : state) {
        std::string text = boost::json::serialize(value);
        benchmark::DoNotOptimize(text.data());
    }
    Report(state);
}
BENCHMARK(BM_BoostJsonSerialize)->Unit(benchmark::kMillisecond);
