/*
 * Exercises the conversion between C++ records and JSON text. The record types come first:
 * Boost.Describe lists their members, and ENGINE_JSON_FIELDS adds renamed keys, ignored members
 * and converters for single members. The tests then write records with ToJson, compare the exact
 * text, and read it back through a helper that reports a failed read. Options carry the
 * indentation, the type binder for polymorphic records and the switch for ignored members.
 * Expected errors are compared whole, including the path to the value, so a change in wording or
 * member order breaks them.
 */
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"

namespace rec {
namespace json = engine::json;
using boost::multiprecision::cpp_int;
using TimePoint = std::chrono::system_clock::time_point;

// The gap between 2 and 7 makes sure that map keys follow the value of an enumerator and not its
// position.
enum class ItemType { Weapon = 1, Armor = 2, Prop = 7 };
BOOST_DESCRIBE_ENUM(ItemType, Weapon, Armor, Prop)
enum Plain : std::uint8_t { PlainLow = 3, PlainHigh = 200 };

struct Base {
    int id = 0;
    std::string name;
};
// This list decides which members take part and in what order they are written; the empty
// parentheses stand for no bases.
BOOST_DESCRIBE_STRUCT(Base, (), (id, name))

struct Derived : Base {
    float power = 0;
    std::vector<int> levels;
};
// Naming Base here is what brings id and name into the JSON of Derived. C++ inheritance alone is
// not seen by the description.
BOOST_DESCRIBE_STRUCT(Derived, (Base), (power, levels))

struct Defaults {
    // None of these defaults is zero or empty, so a member that was left alone can be told from
    // one that was reset.
    int level = 1;
    std::string msg = "hello";
    std::optional<int> opt = 5;
    std::shared_ptr<Base> ptr = std::make_shared<Base>();
    std::array<int, 3> slots{7, 8, 9};
};
BOOST_DESCRIBE_STRUCT(Defaults, (), (level, msg, opt, ptr, slots))

struct Renamed {
    std::string uid;
    int klass = 0;
};
BOOST_DESCRIBE_STRUCT(Renamed, (), (uid, klass))
ENGINE_JSON_FIELDS(Renamed, json::Key(&Renamed::uid, "_id"), json::Key(&Renamed::klass, "class"))

struct ItemBase {
    // The virtual destructor makes the type polymorphic. Without it typeid and dynamic_cast could
    // not see the real type, and deleting a derived item through a base pointer would be
    // undefined.
    virtual ~ItemBase() = default;
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(ItemBase, (), (id))
struct WeaponData : ItemBase {
    int attack = 0;
};
BOOST_DESCRIBE_STRUCT(WeaponData, (ItemBase), (attack))
struct ArmorData : ItemBase {
    int defence = 0;
};
BOOST_DESCRIBE_STRUCT(ArmorData, (ItemBase), (defence))
struct Bag {
    std::vector<std::shared_ptr<ItemBase>> items;
    std::unique_ptr<ItemBase> one;
};
BOOST_DESCRIBE_STRUCT(Bag, (), (items, one))

struct Maps {
    std::map<ItemType, int> byType;
    std::unordered_map<int, std::string> byInt;
    // Plain has no description, only an underlying 8-bit type, so its keys depend on the number
    // alone and have to fit 0 to 255.
    std::map<Plain, std::vector<int>> byPlain;
    std::map<std::string, double> byName;
};
BOOST_DESCRIBE_STRUCT(Maps, (), (byType, byInt, byPlain, byName))

struct Money {
    // The non-zero default separates null, which keeps 2000, from unusable text, which gives 0.
    cpp_int gold = 2000;
    std::vector<cpp_int> more;
};
BOOST_DESCRIBE_STRUCT(Money, (), (gold, more))

struct Character {
    int level = 0;
    std::uint8_t rarity = 0;
};
BOOST_DESCRIBE_STRUCT(Character, (), (level, rarity))
struct Game {
    std::vector<Character> characterDatas;
    std::map<ItemType, Character> dict;
    std::optional<float> ratio;
    bool flag = false;
};
BOOST_DESCRIBE_STRUCT(Game, (), (characterDatas, dict, ratio, flag))

// Protected numbers travel as text and are read from text or numbers.
struct ProtectedNumber {
    // Both functions deal in plain int. They also serve an optional<int> member, whose null is
    // settled before the converter is asked.
    static void Write(json::Writer& w, int value) { w.String(std::to_string(value)); }
    static bool Read(json::Reader& r, json::Value v, int& out) {
        std::int64_t wide = 0;
        // The kind is tested first because other kinds have no number text. The value is parsed
        // into 64 bits and only then checked against int, so 3000000000 fails the check and is not
        // cut down by the cast.
        if ((!v.IsString() && !v.IsNumber()) || json::ParseInteger(v.Text(), wide) != json::NumberStatus::Ok ||
            !std::in_range<int>(wide))
            return r.Fail("expected protected integer");
        out = static_cast<int>(wide);
        return true;
    }
};

// Database dates: {"$date": milliseconds}; never written in that form.
struct DatabaseDate {
    // There is no Write beside it, so a member using this converter is written in the default ISO
    // form.
    static bool Read(json::Reader& r, json::Value v, TimePoint& out) {
        std::optional<json::Value> ms = v.Find("$date");
        if (!ms) return r.Fail("expected {\"$date\": milliseconds}");
        std::int64_t count = 0;
        // AtKey adds the inner key to the path of the error, which is why a bad count is reported
        // at createTime.$date and not at createTime.
        if (!json::ReadValue(r, *ms, count)) return r.AtKey("$date");
        out = TimePoint(std::chrono::milliseconds(count));
        return true;
    }
};

struct Profile {
    int gold = 0;
    std::optional<int> gems;
    TimePoint createTime{};
    // Left out of the field list below, so it shows the default date handling next to the
    // converter of createTime.
    TimePoint silentTime{};
};
BOOST_DESCRIBE_STRUCT(Profile, (), (gold, gems, createTime, silentTime))
ENGINE_JSON_FIELDS(Profile, json::With<ProtectedNumber>(&Profile::gold), json::With<ProtectedNumber>(&Profile::gems),
                   json::With<DatabaseDate>(&Profile::createTime))

struct TableItem {
    int id = 0;
    std::string sprite;
};
BOOST_DESCRIBE_STRUCT(TableItem, (), (id, sprite))
ENGINE_JSON_FIELDS(TableItem, json::Ignore(&TableItem::sprite))

// Completes itself once read: the hook sees every member and the options of the read.
struct Filled {
    virtual ~Filled() = default;
    // Found by its name and signature. The counter tells one call from two, and total is right
    // only if both id and extra were read before the call.
    void OnDeserialized(const engine::json::Options& options) {
        ++hooks;
        total = id + extra;
        readAsTable = options.includeIgnored;
    }
    int id = 0;
    int extra = 0;
    // This and the two members after it are missing from the description, so JSON neither sets nor
    // shows them; they change only through the hook.
    int total = 0;
    int hooks = 0;
    bool readAsTable = false;
};
BOOST_DESCRIBE_STRUCT(Filled, (), (id, extra))

struct FilledDerived : Filled {
    // The type adds no hook of its own: the inherited one must run once for the whole record, not
    // once per level of inheritance.
    int more = 0;
};
BOOST_DESCRIBE_STRUCT(FilledDerived, (Filled), (more))

// Two members read from one key, and a member holding JSON text read by a nested read.
struct Embedded {
    static bool Read(json::Reader& r, json::Value v, Base& out) {
        if (!v.IsString()) return r.Expected("string", v.GetKind());
        std::string error;
        // Starts a second, complete read while the outer one is still under way. Its error text
        // becomes the failure of this member.
        if (!json::FromJsonInto(v.Text(), out, error)) return r.Fail(error);
        return true;
    }
};
struct Shared {
    // The default key of this member is "level", and the field list gives levelCopy the same one,
    // so a single value has to fill both.
    int level = 0;
    int levelCopy = 0;
    Base inner;
    // Described after inner, so it is read once the nested read is done and shows that the outer
    // document can still be used.
    int after = 0;
};
BOOST_DESCRIBE_STRUCT(Shared, (), (level, levelCopy, inner, after))
ENGINE_JSON_FIELDS(Shared, json::Key(&Shared::levelCopy, "level"), json::With<Embedded>(&Shared::inner))

struct FilledHolder {
    std::vector<Filled> rows;
    std::shared_ptr<Filled> tagged;
};
BOOST_DESCRIBE_STRUCT(FilledHolder, (), (rows, tagged))
}  // namespace rec

namespace {
using namespace rec;
using engine::json::FromJson;
using engine::json::Options;
using engine::json::ToJson;

// Reads a text that is expected to be valid. A failure is recorded with its error and the test
// goes on with a default T, since an ASSERT cannot be used in a function that returns a value.
template <class T>
T Read(const std::string& text, const Options& options = {}) {
    auto result = FromJson<T>(text, options);
    EXPECT_TRUE(result.Ok()) << text << " -> " << result.Error();
    return result ? std::move(result).Take() : T{};
}

TEST(Json, WritesInDeclarationOrderWithBaseMembersFirstAndRenamedKeys) {
    Derived d;
    d.id = 4;
    // The quote and the newline have to be escaped on writing and restored on reading.
    d.name = "a\"b\n";
    d.power = 1.5f;
    d.levels = {1, 2};
    EXPECT_EQ(ToJson(d), R"({"id":4,"name":"a\"b\n","power":1.5,"levels":[1,2]})");
    Derived back = Read<Derived>(ToJson(d));
    EXPECT_EQ(back.name, d.name);
    EXPECT_EQ(back.levels, d.levels);

    EXPECT_EQ(ToJson(Renamed{"u1", 3}), R"({"_id":"u1","class":3})");
    // Once renamed, a member answers to its new key only: "uid" is now an unknown key and is
    // skipped.
    Renamed r = Read<Renamed>(R"({"class":9,"_id":"u2","uid":"ignored"})");
    EXPECT_EQ(r.uid, "u2");
    EXPECT_EQ(r.klass, 9);

    Options indented;
    indented.indented = true;
    EXPECT_EQ(ToJson(Derived{}, indented), "{\n  \"id\": 0,\n  \"name\": \"\",\n  \"power\": 0,\n  \"levels\": []\n}");
}

TEST(Json, MissingKeysAndNullsKeepDefaultsUnknownKeysAreSkipped) {
    struct Case {
        const char* text;
        int level;
        const char* msg;
        std::optional<int> opt;
        bool hasPtr;
        std::array<int, 3> slots;
    };
    // Null keeps the default of a plain member but clears an optional or a pointer. Arrays of
    // fixed size are filled from the front, so [1] over 7, 8, 9 gives 1, 8, 9, and a null element
    // keeps its slot: [1,null,3] gives 1, 8, 3.
    const Case cases[] = {
        {"{}", 1, "hello", 5, true, {7, 8, 9}},
        {R"({"level":null,"msg":null,"slots":null})", 1, "hello", 5, true, {7, 8, 9}},
        {R"({"opt":null,"ptr":null})", 1, "hello", std::nullopt, false, {7, 8, 9}},
        {R"({"x":{"deep":[1,{"y":null}]},"level":4,"slots":[1],"zz":"q"})", 4, "hello", 5, true, {1, 8, 9}},
        {R"({"ptr":{"id":3,"more":1},"opt":2,"slots":[1,null,3]})", 1, "hello", 2, true, {1, 8, 3}},
    };
    for (const Case& c : cases) {
        Defaults d = Read<Defaults>(c.text);
        EXPECT_EQ(d.level, c.level) << c.text;
        EXPECT_EQ(d.msg, c.msg) << c.text;
        EXPECT_EQ(d.opt, c.opt) << c.text;
        EXPECT_EQ(d.ptr != nullptr, c.hasPtr) << c.text;
        EXPECT_EQ(d.slots, c.slots) << c.text;
    }
    EXPECT_EQ(Read<Defaults>(R"({"ptr":{"id":3}})").ptr->id, 3);
    EXPECT_EQ(ToJson(Defaults{.opt = std::nullopt, .ptr = nullptr}),
              R"({"level":1,"msg":"hello","opt":null,"ptr":null,"slots":[7,8,9]})");
}

TEST(Json, PolymorphicRecordsCarryTheirBareTypeNameFirst) {
    engine::json::TypeBinder binder;
    binder.Add<WeaponData>("WeaponData");
    binder.Add<ArmorData>("ArmorData");
    Options options;
    // Options hold only a pointer, so the binder must live as long as the reads and writes that
    // use it. Names added later, as below, take effect through the same options.
    options.binder = &binder;

    Bag bag;
    auto weapon = std::make_shared<WeaponData>();
    weapon->id = 1;
    weapon->attack = 30;
    // The second item is exactly the declared type, so it is written without $type and reads back
    // as a plain ItemBase.
    bag.items = {weapon, std::make_shared<ItemBase>()};
    auto armor = std::make_unique<ArmorData>();
    armor->defence = 5;
    bag.one = std::move(armor);
    const std::string text = ToJson(bag, options);
    EXPECT_EQ(text, R"({"items":[{"$type":"WeaponData","id":1,"attack":30},{"id":0}],)"
                    R"("one":{"$type":"ArmorData","id":0,"defence":5}})");

    Bag back = Read<Bag>(text, options);
    ASSERT_EQ(back.items.size(), 2u);
    auto* w = dynamic_cast<WeaponData*>(back.items[0].get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->attack, 30);
    const ItemBase& plain = *back.items[1];
    // On a reference to a polymorphic type, typeid gives the type of the object itself, so this
    // proves that no derived type was created.
    EXPECT_EQ(typeid(plain), typeid(ItemBase));
    auto* a = dynamic_cast<ArmorData*>(back.one.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->defence, 5);

    // A name outside the binder's list, a type that does not fit the declared one, and no binder at all.
    binder.Add<Derived>("Derived");
    // One unbindable name refuses the whole bag, although items[0] is valid, and the error gives
    // the index of the offending item.
    auto refused = FromJson<Bag>(R"({"items":[{"id":1},{"$type":"Hacker","id":2}]})", options);
    EXPECT_EQ(refused.Error(), R"(items[1].$type: type "Hacker" is not bindable)");
    EXPECT_EQ(FromJson<Bag>(R"({"one":{"$type":"Derived"}})", options).Error(),
              R"(one.$type: type "Derived" does not fit here)");
    // The text that was read above is refused without a binder: type names are resolved only
    // against a registered list.
    EXPECT_EQ(FromJson<Bag>(text).Error(), R"(items[0].$type: type "WeaponData" is not bindable)");
}

TEST(Json, MapsKeyedByEnumerationsAndIntegersUseDecimalKeys) {
    Maps m;
    // The map is sorted by enumerator value, so "2" precedes "7" in the text. The unordered map
    // gets a single entry to keep its output predictable.
    m.byType = {{ItemType::Armor, 5}, {ItemType::Prop, -1}};
    m.byInt = {{-12, "x"}};
    m.byPlain = {{PlainHigh, {1}}};
    m.byName = {{"k", 0.25}};
    const std::string text = ToJson(m);
    EXPECT_EQ(text, R"({"byType":{"2":5,"7":-1},"byInt":{"-12":"x"},"byPlain":{"200":[1]},"byName":{"k":0.25}})");
    Maps back = Read<Maps>(text);
    EXPECT_EQ(back.byType, m.byType);
    EXPECT_EQ(back.byInt, m.byInt);
    EXPECT_EQ(back.byPlain, m.byPlain);
    EXPECT_EQ(back.byName, m.byName);
    // Enumeration values outside the named ones are kept, as the backend may add values.
    EXPECT_EQ(Read<Maps>(R"({"byType":{"99":1}})").byType.at(static_cast<ItemType>(99)), 1);

    EXPECT_EQ(FromJson<Maps>(R"({"byType":{"Armor":1}})").Error(), R"(byType: expected an integer key, got "Armor")");
    // The key 256 is one above the largest 8-bit value and is refused, not wrapped round to 0.
    EXPECT_EQ(FromJson<Maps>(R"({"byPlain":{"256":[]}})").Error(), R"(byPlain: expected an integer key, got "256")");
}

TEST(Json, BigIntegersAreWrittenAsTextAndReadFromTextOrNumbers) {
    // Too large for any 64-bit type, so a detour through a built-in integer would lose the value.
    const cpp_int beyond64 = cpp_int(1) << 100;  // 1267650600228229401496703205376
    Money m;
    m.gold = -beyond64;
    m.more = {0, 1500, beyond64};
    EXPECT_EQ(ToJson(m),
              R"({"gold":"-1267650600228229401496703205376","more":["0","1500","1267650600228229401496703205376"]})");

    struct Case {
        const char* text;
        cpp_int gold;
    };
    // Leading zeros are dropped, so "-0089" is -89. Text that is no number, such as "12x" or "",
    // reads as 0 without an error, while null leaves the default of 2000.
    const Case cases[] = {
        {R"({"gold":"1267650600228229401496703205376"})", beyond64},
        {R"({"gold":1267650600228229401496703205376})", beyond64},
        {R"({"gold":-1267650600228229401496703205376})", -beyond64},
        {R"({"gold":7})", 7},
        {R"({"gold":"-7"})", -7},
        {R"({"gold":"-0089"})", -89},
        {R"({"gold":"12x"})", 0},
        {R"({"gold":""})", 0},
        {R"({"gold":null})", 2000},
    };
    for (const Case& c : cases) EXPECT_EQ(Read<Money>(c.text).gold, c.gold) << c.text;
    // The leniency covers text only: a boolean is the wrong kind and fails, with its position in
    // the list.
    EXPECT_EQ(FromJson<Money>(R"({"more":[1,true]})").Error(), "more[1]: expected big integer, got boolean");
}

TEST(Json, FloatsUseShortestTextAndReadBackBitForBit) {
    // The text must be the shortest for a float. Widened to double first, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(ToJson(0.1f), "0.1");
    EXPECT_EQ(ToJson(1.0f), "1");
    EXPECT_EQ(ToJson(16777216.0f), "16777216");
    // The smallest positive float; one digit is enough to tell it from its neighbours.
    EXPECT_EQ(ToJson(1e-45f), "1e-45");
    EXPECT_EQ(ToJson(0.1), "0.1");
    std::mt19937 rng(1234);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach every exponent, tiny subnormal values included, which a
        // uniform range of numbers would hardly touch. The cast fixes the size at 32 bits, as
        // bit_cast needs equal sizes and the generator's result type may be wider.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(f)) continue;
        const std::string text = ToJson(f);
        float back = Read<float>(text);
        // Comparing bits also catches a lost sign of zero, which == would let pass.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
        ++checked;
    }
    // One pattern in 256 is infinite or NaN, about 780 of the 200000, so falling below this count
    // would mean that the loop skipped values it should test.
    EXPECT_GT(checked, 190000);
    // Non-finite values have no JSON number; they travel as the runtime's names.
    EXPECT_EQ(ToJson(std::vector<float>{NAN, INFINITY, -INFINITY}), R"(["NaN","Infinity","-Infinity"])");
    auto special = Read<std::vector<double>>(R"(["NaN","Infinity","-Infinity"])");
    // NaN is unequal even to itself, so it needs isnan where the infinity can be compared
    // directly.
    EXPECT_TRUE(std::isnan(special[0]));
    EXPECT_EQ(special[2], -INFINITY);
}

TEST(Json, ConversionErrorsNameThePathOfTheValue) {
    struct Case {
        const char* text;
        const char* error;
    };
    // List positions appear as [3] and map keys as .2 in the path. The 8-bit rarity is checked
    // against its own range, so -1 fails and does not turn into 255.
    const Case cases[] = {
        {R"({"characterDatas":[{},{},{},{"level":"x"}]})", "characterDatas[3].level: expected integer, got string"},
        {R"({"characterDatas":[{"level":3000000000}]})", "characterDatas[0].level: integer out of range: 3000000000"},
        {R"({"characterDatas":[{"rarity":-1}]})", "characterDatas[0].rarity: integer out of range: -1"},
        {R"({"dict":{"2":{"level":1.5}}})", "dict.2.level: expected integer, got 1.5"},
        {R"({"ratio":"fast"})", R"(ratio: expected number, got "fast")"},
        {R"({"ratio":1e60})", "ratio: number out of range: 1e60"},
        {R"({"flag":1})", "flag: expected boolean, got number"},
        {R"({"characterDatas":{}})", "characterDatas: expected array, got object"},
        {"[1]", "expected object, got array"},
    };
    for (const Case& c : cases) EXPECT_EQ(FromJson<Game>(c.text).Error(), c.error) << c.text;
    // Integral texts of other forms are integers all the same.
    EXPECT_EQ(Read<Game>(R"({"characterDatas":[{"level":3.0},{"level":1e2}]})").characterDatas[1].level, 100);
    EXPECT_THROW(engine::json::FromJsonOrThrow<Game>("[1]"), engine::json::ParseError);
}

TEST(Json, MalformedOrHostileTextIsRefused) {
    const std::string cases[] = {
        "",
        "{",
        R"({"a":})",
        "[1,2",
        "nul",
        "{} x",
        R"("\u12")",
        "{\"a\":\"\xff\"}",
        R"({"a":1,})",
        std::string(100000, '['),
        std::string(65, '[') + std::string(65, ']'),
    };
    // These texts fail while being parsed, before any member of Game is looked at, so the errors
    // give an offset and not a path. Long inputs are cut to 20 characters in the failure message.
    for (const std::string& text : cases) {
        auto result = FromJson<Game>(text);
        EXPECT_FALSE(result.Ok()) << text.substr(0, 20);
        EXPECT_EQ(result.Error().rfind("malformed JSON at offset ", 0), 0u) << result.Error();
    }
    // The deepest nesting allowed parses; what fails then is the conversion.
    EXPECT_EQ(FromJson<std::vector<std::vector<int>>>(std::string(64, '[') + std::string(64, ']')).Error(),
              "[0][0]: expected integer, got array");
}

TEST(Json, FieldConvertersHookInPerMember) {
    Profile p;
    p.gold = 1500;
    p.gems = 3;
    // 1500 milliseconds are written as 01.5: the fraction drops its trailing zeros and disappears
    // when it is zero, as in silentTime.
    p.createTime = TimePoint(std::chrono::milliseconds(1500));
    EXPECT_EQ(ToJson(p), R"({"gold":"1500","gems":"3","createTime":"1970-01-01T00:00:01.5+00:00",)"
                         R"("silentTime":"1970-01-01T00:00:00+00:00"})");

    // Each member is tried once as a number and once as text, so both forms pass through the
    // converter for the plain and the optional member.
    for (const char* text : {R"({"gold":7,"gems":"7"})", R"({"gold":"7","gems":7})"}) {
        Profile q = Read<Profile>(text);
        EXPECT_EQ(q.gold, 7) << text;
        EXPECT_EQ(q.gems, 7) << text;
    }
    EXPECT_EQ(Read<Profile>(R"({"gems":null})").gems, std::nullopt);
    EXPECT_EQ(FromJson<Profile>(R"({"gold":"7a"})").Error(), "gold: expected protected integer");

    // The offset is taken off to reach UTC: 20:30 at +08:00 is 12:30, which is the instant built
    // by hand below.
    Profile dated = Read<Profile>(R"({"createTime":{"$date":0},"silentTime":"2024-05-01T20:30:00.25+08:00"})");
    EXPECT_EQ(dated.createTime, TimePoint{});
    EXPECT_EQ(dated.silentTime,
              TimePoint(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1) + std::chrono::hours(12) +
                        std::chrono::minutes(30) + std::chrono::milliseconds(250)));
    EXPECT_EQ(FromJson<Profile>(R"({"createTime":{"$date":"x"}})").Error(),
              "createTime.$date: expected integer, got string");
    EXPECT_EQ(FromJson<Profile>(R"({"silentTime":"2024-13-01T00:00:00Z"})").Error(),
              R"(silentTime: expected ISO 8601 date, got "2024-13-01T00:00:00Z")");
    EXPECT_EQ(Read<Profile>(R"({"silentTime":"2262-01-01T00:00:00Z"})").silentTime,
              TimePoint(std::chrono::sys_days(std::chrono::year(2262) / 1 / 1)));
}

// The offset is applied before the year is checked. 9999-12-31T23:59:59 at +08:00 is 15:59:59 UTC
// and still in range, while at -01:00 it falls into the year 10000 and is refused.
TEST(Json, InstantsOfTheYearsOneTo9999ReadOutsideTheClocksRangeAsItsEdges) {
    // The clock spans 1677 to 2262: earlier and later dates read as its first and last instant, never
    // wrapped around, and those edges write back as the years 1 and 9999.
    struct Case {
        const char* text;
        TimePoint read;
    };
    const Case cases[] = {
        {"9999-12-31T23:59:59+08:00", TimePoint::max()}, {"9999-12-31T23:59:59.9999999Z", TimePoint::max()},
        {"4048-01-02T03:04:05Z", TimePoint::max()},      {"2262-12-31T23:59:59-01:00", TimePoint::max()},
        {"1600-01-01T00:00:00Z", TimePoint::min()},      {"0001-01-01T00:00:00+00:00", TimePoint::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read<Profile>(std::string(R"({"silentTime":")") + c.text + R"("})").silentTime, c.read) << c.text;
    // Past the years 1 to 9999 in UTC a date is refused.
    for (const char* text : {"9999-12-31T23:59:59-01:00", "0001-01-01T00:00:00+01:00", "0000-12-31T00:00:00Z"})
        EXPECT_EQ(FromJson<Profile>(std::string(R"({"silentTime":")") + text + R"("})").Error(),
                  std::string(R"(silentTime: expected ISO 8601 date, got ")") + text + '"');
    Profile edges;
    edges.createTime = TimePoint::min();
    edges.silentTime = TimePoint::max();
    // The two edges are written as texts that the cases above read back as min and max, so extreme
    // values survive a round trip.
    const std::string text = ToJson(edges);
    EXPECT_NE(text.find(R"("createTime":"0001-01-01T00:00:00+00:00")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("silentTime":"9999-12-31T23:59:59.9999999+00:00")"), std::string::npos) << text;
}

TEST(Json, IgnoredMembersAreSkippedUnlessTheOptionClearsTheMarker) {
    TableItem item{5, "sword.png"};
    EXPECT_EQ(ToJson(item), R"({"id":5})");
    // The ignored key is skipped without an error on reading as well, and the member keeps its
    // empty default.
    EXPECT_EQ(Read<TableItem>(R"({"id":5,"sprite":"x"})").sprite, "");

    Options table;
    table.includeIgnored = true;
    EXPECT_EQ(ToJson(item, table), R"({"id":5,"sprite":"sword.png"})");
    EXPECT_EQ(Read<TableItem>(R"({"id":5,"sprite":"x"})", table).sprite, "x");
}
TEST(Json, TheDeserializedHookRunsOnceAfterTheMembersOfEachRecord) {
    engine::json::TypeBinder binder;
    binder.Add<FilledDerived>("FilledDerived");
    Options options;
    options.binder = &binder;
    // The first row lists extra before id and the second is empty, so the hook is tried with keys
    // out of order and with none at all.
    FilledHolder holder = Read<FilledHolder>(
        R"({"rows": [{"extra": 2, "id": 5}, {}], "tagged": {"$type": "FilledDerived", "id": 1, "more": 3}})", options);
    ASSERT_EQ(holder.rows.size(), 2u);
    EXPECT_EQ(holder.rows[0].total, 7);  // keys in any order are read before the hook
    EXPECT_EQ(holder.rows[0].hooks, 1);
    EXPECT_EQ(holder.rows[1].hooks, 1);
    ASSERT_NE(holder.tagged, nullptr);
    EXPECT_EQ(holder.tagged->hooks, 1);
    // The total is 1 + 0: the derived member more plays no part in it.
    EXPECT_EQ(holder.tagged->total, 1);
    EXPECT_FALSE(holder.tagged->readAsTable);

    Options table;
    table.includeIgnored = true;
    EXPECT_TRUE(Read<Filled>(R"({"id": 1})", table).readAsTable);
    // A failed read never runs the hook on a half-read record.
    Filled out;
    std::string error;
    // The number 1 for id is valid and extra then fails, so the record is abandoned partway.
    EXPECT_FALSE(engine::json::FromJsonInto(R"({"id": 1, "extra": "x"})", out, error));
    EXPECT_EQ(out.hooks, 0);
}

TEST(Json, MembersAreFoundByKeyInAnyOrderTheFirstOfARepeatedKeyWinning) {
    // The 9 inside x belongs to an unknown member and must not be taken for the outer id. Of the
    // two outer ids the first, 4, is kept.
    Derived d = Read<Derived>(R"({"levels":[1],"power":2.5,"x":{"id":9},"name":"n","id":4,"id":5,"name":"m"})");
    EXPECT_EQ(d.id, 4);
    EXPECT_EQ(d.name, "n");
    EXPECT_EQ(d.power, 2.5f);
    EXPECT_EQ(d.levels, std::vector<int>{1});

    // The keys come in the reverse of the declaration order, and inner is a string whose content
    // is JSON in its own right.
    Shared s = Read<Shared>(R"({"after":3,"inner":"{\"id\":7,\"name\":\"x\"}","level":6})");
    EXPECT_EQ(s.level, 6);
    EXPECT_EQ(s.levelCopy, 6);
    EXPECT_EQ(s.inner.id, 7);  // the nested read leaves the outer document intact
    EXPECT_EQ(s.after, 3);
    // Members fail in declaration order whatever order their keys come in.
    EXPECT_EQ(FromJson<Derived>(R"({"levels":"x","id":"y"})").Error(), "id: expected integer, got string");
}

TEST(Json, RowsReadIntoSharedPointersKeepTheirTypeNames) {
    engine::json::TypeBinder binder;
    binder.Add<WeaponData>("WeaponData");
    Options options;
    options.binder = &binder;
    // The rows are the root of the text, with no record around them, so the declared type comes
    // from the list's element and not from a described member.
    auto rows =
        Read<std::vector<std::shared_ptr<ItemBase>>>(R"([{"id":1},{"$type":"WeaponData","id":2,"attack":3}])", options);
    ASSERT_EQ(rows.size(), 2u);
    const ItemBase& first = *rows[0];
    EXPECT_EQ(typeid(first), typeid(ItemBase));
    auto* weapon = dynamic_cast<WeaponData*>(rows[1].get());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->attack, 3);
}

}  // namespace
