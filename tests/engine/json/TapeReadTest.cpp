// The direct reader of typed values (simdjson's tape) against the node reader: where it reads, the
// records are the node reader's; where it declines, FromJson gives the node reader's record or error.
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"

namespace taperec {
namespace json = engine::json;

enum class Slot : std::int16_t { Head = 1, Body = 2 };

struct Stats {
    int hp = 0;
    float cri = 0;
    double growth = 0;
};
BOOST_DESCRIBE_STRUCT(Stats, (), (hp, cri, growth))

struct Unit {
    virtual ~Unit() = default;
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(Unit, (), (id))
struct Tank : Unit {
    int armour = 0;
};
BOOST_DESCRIBE_STRUCT(Tank, (Unit), (armour))

struct Abstract {
    virtual ~Abstract() = default;
    virtual int Kind() const = 0;
};
BOOST_DESCRIBE_STRUCT(Abstract, (), ())

inline int g_Hooks = 0;

struct Row {
    int id = -1;
    std::uint8_t rarity = 9;
    std::uint32_t count = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float cri = 0;
    double rate = 0;
    bool locked = false;
    Slot slot = Slot::Head;
    std::string name = "unset";
    std::string secret;
    std::optional<int> bonus = 5;
    std::vector<int> levels;
    std::array<int, 3> team{7, 8, 9};
    std::map<std::string, float> weights;
    std::map<int, std::string> byLevel;
    std::unordered_map<Slot, int> bySlot;
    Stats stats;
    std::vector<Stats> history;
    std::shared_ptr<Stats> shared;
    std::unique_ptr<Stats> owned;
    std::shared_ptr<Unit> unit;
    std::shared_ptr<Abstract> abstract;
    std::vector<Row> children;
    int hooks = 0;
    void OnDeserialized(const json::Options&) {
        ++g_Hooks;
        ++hooks;
    }
};
BOOST_DESCRIBE_STRUCT(Row, (),
                      (id, rarity, count, big, huge, cri, rate, locked, slot, name, secret, bonus, levels, team,
                       weights, byLevel, bySlot, stats, history, shared, owned, unit, abstract, children, hooks))
ENGINE_JSON_FIELDS(Row, json::Key(&Row::name, "_name"), json::Ignore(&Row::secret), json::Ignore(&Row::hooks))

struct Doubler {
    static bool Read(json::Reader& r, json::Value v, int& out) {
        if (!json::ReadValue(r, v, out)) return false;
        out *= 2;
        return true;
    }
};
struct WithField {
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(WithField, (), (value))
ENGINE_JSON_FIELDS(WithField, json::With<Doubler>(&WithField::value))

struct Priced {
    boost::multiprecision::cpp_int gold = 7;
    std::vector<boost::multiprecision::cpp_int> history;
};
BOOST_DESCRIBE_STRUCT(Priced, (), (gold, history))

struct Dated {
    std::chrono::system_clock::time_point at{};
};
BOOST_DESCRIBE_STRUCT(Dated, (), (at))

struct OwnConverted {
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(OwnConverted, (), (value))
}  // namespace taperec

template <>
struct engine::json::Converter<taperec::OwnConverted> {
    static void Write(Writer& w, const taperec::OwnConverted& v) { w.Int(v.value); }
    static bool Read(Reader& r, Value v, taperec::OwnConverted& out) { return ReadValue(r, v, out.value); }
};

namespace {
namespace json = engine::json;
using taperec::Row;

TEST(TapeReadTest, OnlyTypesOfTheBuiltInConvertersAreReadFromTheTape) {
    static_assert(json::detail::TapeReadable<Row>());
    static_assert(json::detail::TapeReadable<std::vector<std::shared_ptr<Row>>>());
    static_assert(!json::detail::TapeReadable<taperec::WithField>());
    static_assert(!json::detail::TapeReadable<taperec::Dated>());
    static_assert(!json::detail::TapeReadable<taperec::OwnConverted>());
    static_assert(!json::detail::TapeReadable<std::vector<taperec::OwnConverted>>());
    // Declined at compile time, FromJson still reads them by nodes.
    taperec::WithField with;
    EXPECT_FALSE(json::FromJsonDirect(R"({"value": 4})", with));
    EXPECT_EQ(json::FromJson<taperec::WithField>(R"({"value": 4})").Get().value, 8);
    EXPECT_EQ(json::FromJson<taperec::OwnConverted>("3").Get().value, 3);
}

struct TapeCase {
    const char* text;
    bool direct;  // the tape reader settles it itself
};

// The direct reader's record equals the node reader's when it reads, and FromJson equals the node
// reader in record or error text; returns whether the direct reader read it.
template <class T = Row>
bool SameAsNodes(const std::string& text, const json::Options& options) {
    SCOPED_TRACE(text.substr(0, 160));
    const json::Options written{.includeIgnored = true};
    json::Result<T> nodes = json::FromJsonByNodes<T>(text, options);
    T row{};
    const bool read = json::FromJsonDirect(text, row, options);
    if (read) {
        EXPECT_TRUE(nodes.Ok()) << nodes.Error();
        if (nodes.Ok()) {
            EXPECT_EQ(json::ToJson(row, written), json::ToJson(nodes.Get(), written));
        }
    }
    json::Result<T> both = json::FromJson<T>(text, options);
    EXPECT_EQ(both.Ok(), nodes.Ok());
    if (both.Ok() && nodes.Ok()) {
        EXPECT_EQ(json::ToJson(both.Get(), written), json::ToJson(nodes.Get(), written));
    } else if (!nodes.Ok()) {
        EXPECT_FALSE(nodes.Error().empty());
        EXPECT_EQ(both.Error(), nodes.Error());
    }
    return read;
}

void ExpectSameAsNodes(const std::string& text, bool direct, const json::Options& options) {
    EXPECT_EQ(SameAsNodes(text, options), direct) << text.substr(0, 160);
}

const TapeCase CASES[] = {
    // Members, defaults, renamed and ignored keys, unknown keys, repeated keys, nulls.
    {R"({"id": 4, "_name": "blade", "levels": [1, 2, 3], "team": [1], "stats": {"hp": 5, "cri": 0.5}})", true},
    {R"({})", true},
    {R"({"name": "not the key", "secret": "kept out", "hooks": 99, "other": {"deep": [[{}]]}})", true},
    {R"({"id": 1, "id": 2, "stats": {"hp": 1}, "stats": 7})", true},
    {R"({"id": null, "bonus": null, "name": null, "shared": null, "levels": null, "stats": null})", true},
    {R"({"shared": {"hp": 3}, "owned": {"growth": 1.25}, "unit": {"id": 6}, "abstract": null})", true},
    {R"({"history": [{"hp": 1}, {}, null], "children": [{"id": 2, "children": [{"id": 3}]}]})", true},
    {R"({"weights": {"a": 1.5, "b": -2, "a": 3}, "byLevel": {"-3": "x", "10": "y"}, "bySlot": {"2": 5}})", true},
    {R"({"_name": "\u00e9t\u00e9 \"quoted\" \\ tab\t", "weights": {"\u0041": 1}})", true},
    // Integers: exact texts in range, written as integers, fractions of zero or exponents.
    {R"({"id": 3.0, "big": 1e3, "rarity": 255, "count": 4294967295, "huge": 18446744073709551615})", true},
    {R"({"big": -9223372036854775808, "id": -0, "slot": 2, "rate": 9007199254740993})", true},
    {R"({"rarity": 256})", false},
    {R"({"rarity": -1})", false},
    {R"({"count": -0})", false},
    {R"({"big": 9223372036854775808})", false},
    {R"({"huge": 18446744073709551616})", false},
    {R"({"big": 123456789012345678901234567890})", false},
    {R"({"id": 2.5})", false},
    {R"({"id": 1e-400})", false},
    {R"({"id": "3"})", false},
    {R"({"slot": 70000})", false},
    // Floating numbers: the nearest value to the text, names of the non-finite values.
    {R"({"cri": 0.1, "rate": 0.1, "stats": {"cri": 1.0000001, "growth": 2.5e-300}})", true},
    {R"({"cri": 3.4028235e38, "rate": 1.7976931348623157e308})", true},
    {R"({"cri": 16777216, "rate": -0.0, "stats": {"cri": -0.0, "growth": 0.000}})", true},
    {R"({"cri": "NaN", "rate": "-Infinity", "stats": {"cri": "Infinity"}})", true},
    {R"({"cri": -0})", false},
    {R"({"cri": 16777217.0})", false},
    {R"({"cri": 1e39})", false},
    {R"({"cri": 1e-46})", false},
    {R"({"rate": 5e-324})", false},
    {R"({"rate": 1e-400})", false},
    {R"({"rate": 0e5})", false},
    {R"({"rate": 1e400})", false},
    {R"({"cri": "nan"})", false},
    {R"({"cri": true})", false},
    // Containers of the wrong kind or size, keys that are no integers, "$type" and abstract types.
    {R"({"team": [1, 2, 3, 4]})", false},
    {R"({"levels": {"0": 1}})", false},
    {R"({"byLevel": {"one": "x"}})", false},
    {R"({"bySlot": {"1.5": 1}})", false},
    {R"({"unit": {"$type": "Tank", "id": 1}})", false},
    {R"({"abstract": {}})", false},
    {R"({"stats": [1]})", false},
    {R"({"locked": 1})", false},
    {R"([])", false},
    {R"(null)", true},
    // Texts simdjson or the node reader refuse.
    {R"({"id": 1,})", false},
    {R"({"id": 1} x)", false},
    {"", false},
    {"{\"_name\": \"\xff\"}", false},
};

TEST(TapeReadTest, TrickyCasesGiveTheNodeReadersRecordsAndErrors) {
    for (const TapeCase& c : CASES) ExpectSameAsNodes(c.text, c.direct, {});
}

// Big integers read their decimal texts from strings and integers from the tape; a number with a
// fraction or an exponent keeps no text there and goes to the node reader.
TEST(TapeReadTest, BigIntegersReadFromTheTapeAsTheirConverterReadsThem) {
    static_assert(json::detail::TapeReadable<taperec::Priced>());
    const std::pair<std::string, bool> cases[] = {
        {R"({"gold": "123456789012345678901234567890", "history": [5, -0, "-007", "x", 18446744073709551615]})", true},
        {R"({"gold": -9223372036854775808, "history": ["", "-", null]})", true},
        {R"({"gold": 1.5})", false},
        {R"({"gold": 1e3})", false},
        {R"({"gold": 123456789012345678901234567890})", false},
        {R"({"gold": true})", false},
        {R"({"gold": ")" + std::string(4097, '1') + R"("})", false},
        {R"({"gold": ")" + std::string(4096, '1') + R"("})", true},
    };
    for (const auto& [text, direct] : cases)
        EXPECT_EQ(SameAsNodes<taperec::Priced>(text, {}), direct) << text.substr(0, 120);
}

TEST(TapeReadTest, IgnoredMembersAreReadWhenAsked) {
    ExpectSameAsNodes(R"({"secret": "s", "hooks": 5, "_name": "n"})", true, {.includeIgnored = true});
    json::Result<Row> row = json::FromJson<Row>(R"({"secret": "s"})", {.includeIgnored = true});
    EXPECT_EQ(row.Get().secret, "s");
}

// The node reader refuses a text nested deeper than allowed wherever the depth lies, read or not.
TEST(TapeReadTest, DepthIsLimitedInSkippedValuesToo) {
    const json::Options shallow{.maxDepth = 3};
    ExpectSameAsNodes(R"({"stats": {"hp": 1}, "other": [[1]]})", true, shallow);
    ExpectSameAsNodes(R"({"other": [[[1]]]})", false, shallow);
    ExpectSameAsNodes(R"({"other": [[{}]]})", false, shallow);
    ExpectSameAsNodes(R"({"id": 1, "id": [[[]]]})", false, shallow);
    ExpectSameAsNodes(R"({"secret": [[[]]]})", false, shallow);
    ExpectSameAsNodes(R"({"children": [{"children": []}]})", false, shallow);
    ExpectSameAsNodes(R"({"history": [{"hp": 2}]})", true, shallow);
}

// "-0" is an integer zero on the tape: only a text without it lets a zero through to an unsigned
// or floating member; a "-0" inside a string is no number, but the reader stays on the safe side.
TEST(TapeReadTest, NegativeZeroAndUnderflowAreLookedForInTheText) {
    ExpectSameAsNodes(R"({"count": 0, "cri": 0, "_name": "2024-05-01"})", true, {});
    ExpectSameAsNodes(R"({"count": 0, "_name": "-0"})", false, {});
    ExpectSameAsNodes(R"({"id": -0, "count": 5})", true, {});
    ExpectSameAsNodes(R"({"rate": 0.0, "_name": "1e5"})", false, {});
    ExpectSameAsNodes(R"({"rate": 0.0, "big": 2.0})", true, {});
    EXPECT_TRUE(json::detail::TapeReader::ScanUnderflow("[0." + std::string(400, '0') + "1]"));
    EXPECT_FALSE(json::detail::TapeReader::ScanUnderflow(R"({"energy": 0.5})"));
    EXPECT_TRUE(json::detail::TapeReader::ScanNegativeZero("[-0]"));
    EXPECT_FALSE(json::detail::TapeReader::ScanNegativeZero("[-0.5, -01, -0e1, 0]"));
}

// Floats from doubles: decimal texts of every length and scale read to the float the node reader
// gives; a double that lies exactly between two floats is left to the node reader.
TEST(TapeReadTest, FloatsFromTheTapeAreTheNearestToTheText) {
    std::mt19937 random(37);
    int read = 0;
    constexpr int COUNT = 3000;
    for (int i = 0; i < COUNT; ++i) {
        std::string digits = std::to_string(1 + random() % 9);
        for (std::uint32_t n = random() % 17; n > 0; --n) digits += static_cast<char>('0' + random() % 10);
        const std::size_t point = 1 + random() % digits.size();
        if (point < digits.size()) digits.insert(point, ".");
        if (random() % 2) digits += "e" + std::to_string(static_cast<int>(random() % 41) - 20);
        if (random() % 4 == 0) digits.insert(0, "-");
        read += SameAsNodes(R"({"cri": )" + digits + R"(, "rate": )" + digits + "}", {});
    }
    // Only the few integers of 25 bits or more written as decimals fall between two floats.
    EXPECT_GT(read, COUNT * 9 / 10);
    ExpectSameAsNodes(R"({"cri": 0.100000001490116119384765625, "rate": 1e-20})", true, {});
    ExpectSameAsNodes(R"({"cri": 16777217.000000001})", false, {});
}

TEST(TapeReadTest, HooksRunOnceForEveryRecordRead) {
    taperec::g_Hooks = 0;
    json::Result<Row> row = json::FromJson<Row>(R"({"children": [{}, {"children": [{}]}]})");
    ASSERT_TRUE(row.Ok());
    EXPECT_EQ(taperec::g_Hooks, 4);
    EXPECT_EQ(row.Get().children[1].children[0].hooks, 1);
    EXPECT_EQ(row.Get().hooks, 1);
}

TEST(TapeReadTest, HooksRunOnlyForTheReadThatIsKept) {
    struct HookCase {
        const char* text;
        int hooks;
    };
    // The tape declines at the float it cannot tell apart after some records were read: only the
    // node reader's records run theirs.
    const HookCase cases[] = {
        {R"({"children": [{}, {"children": [{}]}, {"cri": 16777217.000000001}]})", 5},
        {R"({"children": [{}, {"byLevel": {"1": "a", "1": "b"}}, {"unit": {"id": 3}}]})", 4},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.text);
        taperec::g_Hooks = 0;
        json::Result<Row> row = json::FromJson<Row>(c.text);
        ASSERT_TRUE(row.Ok()) << row.Error();
        EXPECT_EQ(taperec::g_Hooks, c.hooks);
        EXPECT_EQ(row.Get().hooks, 1);
        for (const Row& child : row.Get().children) EXPECT_EQ(child.hooks, 1);
    }

    // Records in optional places and in maps run theirs on the kept value; a repeated key of a
    // record is left to the node reader, so the value that wins ran its hook once.
    taperec::g_Hooks = 0;
    auto rows = json::FromJson<std::map<std::string, std::optional<Row>>>(R"({"a": {}, "b": null, "c": {"id": 4}})");
    ASSERT_TRUE(rows.Ok()) << rows.Error();
    EXPECT_EQ(taperec::g_Hooks, 2);
    EXPECT_EQ(rows.Get().at("c")->hooks, 1);
    EXPECT_EQ(rows.Get().at("c")->id, 4);
    auto repeated = json::FromJson<std::map<std::string, Row>>(R"({"a": {"id": 1}, "a": {"id": 2}})");
    ASSERT_TRUE(repeated.Ok()) << repeated.Error();
    EXPECT_EQ(repeated.Get().at("a").id, 2);
    EXPECT_EQ(repeated.Get().at("a").hooks, 1);
    auto flags = json::FromJson<std::vector<bool>>("[true, false, true]");
    ASSERT_TRUE(flags.Ok());
    EXPECT_EQ(flags.Get(), (std::vector<bool>{true, false, true}));
}

// A hook that reads JSON itself while the outer text is still being read from the tape.
struct Nested {
    std::string inner;
    int innerId = 0;
    void OnDeserialized(const json::Options&) {
        json::Result<Row> row = json::FromJson<Row>(inner);
        if (row) innerId = row.Get().id;
    }
};
BOOST_DESCRIBE_STRUCT(Nested, (), (inner, innerId))

TEST(TapeReadTest, ReadsNestedInAHookUseTheirOwnParser) {
    json::Result<std::vector<Nested>> rows = json::FromJson<std::vector<Nested>>(
        R"([{"inner": "{\"id\": 11}"}, {"inner": "{\"id\": 12, \"levels\": [1]}"}, {"inner": "[1]"}])");
    ASSERT_TRUE(rows.Ok()) << rows.Error();
    ASSERT_EQ(rows.Get().size(), 3u);
    EXPECT_EQ(rows.Get()[0].innerId, 11);
    EXPECT_EQ(rows.Get()[1].innerId, 12);
    EXPECT_EQ(rows.Get()[2].innerId, 0);
    json::Document document;
    std::string error;
    ASSERT_TRUE(document.Parse(R"({"id": 1})", 8, error));
    EXPECT_EQ(document.Root().Find("id")->Text(), "1");
}

}  // namespace
