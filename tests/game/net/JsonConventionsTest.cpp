/*
 * Pins the exact JSON text that game records are written as and read from, along with the digest
 * and debug-text helpers beside them. Small structs are described to the JSON layer, and each test
 * sends literals through json::FromJson or json::ToJson and compares whole strings, single members
 * or the reported error. A read returns a result that is either good or carries an error, so
 * refusals are checked with Ok() and values are taken with Get(). The tests share no objects and
 * can run in any order; the one outside resource is a temporary file, which its own test removes.
 */
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/HashUtils.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/net/ObjectExtensions.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/net/SpecialNumberConverter.hpp"
#include "game/net/TcbUtil.hpp"

namespace nettest {
namespace json = engine::json;
using boost::multiprecision::cpp_int;

// One member for each kind of value the converter handles, so a single literal can exercise one
// kind while the others keep their defaults. The order of the members is the order of the keys in
// the written text, which the tests compare as one string.
struct Protected {
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    bool flag = false;
    float rate = 0;
    cpp_int big = 0;
    // Starts filled, as does the next member, so that a null read from JSON is seen to clear it;
    // with an empty start, a skipped key would look the same.
    std::optional<std::int32_t> maybe = 5;
    std::optional<cpp_int> maybeBig = cpp_int(9);
};
BOOST_DESCRIBE_STRUCT(Protected, (), (i32, u32, i64, u64, flag, rate, big, maybe, maybeBig))
ENGINE_JSON_FIELDS(Protected, json::With<game::SpecialNumberConverter>(&Protected::i32),
                   json::With<game::SpecialNumberConverter>(&Protected::u32),
                   json::With<game::SpecialNumberConverter>(&Protected::i64),
                   json::With<game::SpecialNumberConverter>(&Protected::u64),
                   json::With<game::SpecialNumberConverter>(&Protected::flag),
                   json::With<game::SpecialNumberConverter>(&Protected::rate),
                   json::With<game::SpecialNumberConverter>(&Protected::big),
                   json::With<game::SpecialNumberConverter>(&Protected::maybe),
                   json::With<game::SpecialNumberConverter>(&Protected::maybeBig))

struct Document {
    game::DateTimeOffset createdAt{};
};
BOOST_DESCRIBE_STRUCT(Document, (), (createdAt))
ENGINE_JSON_FIELDS(Document, json::With<game::MongoDBDateTimeConverter>(&Document::createdAt))

struct Bag {
    // Held by base pointer, so the concrete record type has to travel in the text as "$type" for
    // the reader to rebuild it.
    std::vector<std::shared_ptr<game::ItemDataBase>> items;
    // The enum key is written as its number inside quotes, since JSON object keys are strings.
    std::map<game::EntryType, float> entries;
};
BOOST_DESCRIBE_STRUCT(Bag, (), (items, entries))
}  // namespace nettest

namespace {
using namespace nettest;

TEST(JsonConventions, ProtectedNumbersAreWrittenAsTextAndReadFromTextOrNumbers) {
    struct Case {
        const char* json;
        bool ok;
        // Only labels the case in the failure output.
        const char* what;
    };
    // Each literal names one key, so a failed read can only come from that value. The numeric
    // bounds sit where a silent wrap would show: 9223372036854775808 is one more than the largest
    // signed 64-bit value, and 3000000000 fits an unsigned 32-bit integer but not a signed one.
    const Case cases[] = {
        {R"({"i32":7})", true, "number"},
        {R"({"i32":"7"})", true, "text"},
        {R"({"i32":"12x"})", false, "text that is not a number"},
        {R"({"i32":3000000000})", false, "above the 32-bit range"},
        {R"({"u32":-1})", false, "negative for unsigned"},
        {R"({"u64":"18446744073709551615"})", true, "largest unsigned 64-bit"},
        {R"({"i64":"9223372036854775808"})", false, "above the signed 64-bit range"},
        {R"({"flag":"True"})", true, "capitalised word"},
        {R"({"flag":true})", true, "JSON boolean"},
        {R"({"flag":"maybe"})", false, "not a boolean"},
        {R"({"rate":"1.5"})", true, "float text"},
        {R"({"rate":"1e999"})", false, "float out of range"},
        {R"({"big":"12x"})", true, "big integer that does not parse"},
    };
    for (const Case& c : cases) {
        auto result = json::FromJson<Protected>(c.json);
        EXPECT_EQ(result.Ok(), c.ok) << c.what << ": " << c.json << " " << result.Error();
    }
    // The loop above looks only at success, so the values are checked separately: a bare 7 and a
    // quoted "7" must give the same number.
    EXPECT_EQ(json::FromJson<Protected>(R"({"i32":7})").Get().i32, 7);
    EXPECT_EQ(json::FromJson<Protected>(R"({"i32":"7"})").Get().i32, 7);
    // A big integer that does not parse reads as 0 and the read still succeeds, unlike "12x" for a
    // 32-bit member, which fails the whole read.
    EXPECT_EQ(json::FromJson<Protected>(R"({"big":"12x"})").Get().big, 0);
    EXPECT_TRUE(json::FromJson<Protected>(R"({"flag":"True"})").Get().flag);
    EXPECT_EQ(json::FromJson<Protected>(R"({"u64":"18446744073709551615"})").Get().u64, UINT64_MAX);

    // A null leaves a nullable protected value without a value, not 0.
    Protected nulls = json::FromJson<Protected>(R"({"maybe":null,"maybeBig":null})").Get();
    EXPECT_FALSE(nulls.maybe.has_value());
    EXPECT_FALSE(nulls.maybeBig.has_value());

    Protected p;
    p.i32 = 1500;
    // Larger than the signed 32-bit maximum of 2147483647, so a detour through a signed integer
    // would show as a negative number.
    p.u32 = 4000000000u;
    p.i64 = -5;
    p.u64 = 12;
    p.flag = true;
    p.rate = 0.1f;
    p.big = cpp_int("123456789012345678901234567890");
    // An empty optional is written as a bare null, not as quoted text, while maybeBig keeps its
    // default and comes out as "9".
    p.maybe = std::nullopt;
    EXPECT_EQ(json::ToJson(p), R"({"i32":"1500","u32":"4000000000","i64":"-5","u64":"12","flag":"True","rate":"0.1",)"
                               R"("big":"123456789012345678901234567890","maybe":null,"maybeBig":"9"})");
    Protected back = json::FromJson<Protected>(json::ToJson(p)).Get();
    EXPECT_EQ(back.big, p.big);
    // Exact comparison is intended: the short text "0.1" must lead back to the very same float.
    EXPECT_EQ(back.rate, p.rate);
    EXPECT_EQ(back.u32, p.u32);
}

// Floats are written as the runtime's default text, exponent and all, and read back bit for bit.
TEST(JsonConventions, ProtectedFloatsUseTheDefaultNumberText) {
    struct Case {
        float value;
        const char* text;
    };
    // The exponent carries a sign and at least two digits, so 1e-7 becomes "1E-07", while 123456.7
    // stays in plain notation. The last value is the largest finite float, where rounding up while
    // reading would overflow.
    const Case cases[] = {
        {1e10f, "1E+10"},
        {1e-7f, "1E-07"},
        {-2.5e-5f, "-2.5E-05"},
        {123456.7f, "123456.7"},
        {3.4028235e38f, "3.4028235E+38"},
    };
    for (const Case& c : cases) {
        Protected p;
        p.rate = c.value;
        std::string text = json::ToJson(p);
        // The closing quote is part of the search, so a longer number that merely starts with the
        // expected digits does not match.
        EXPECT_NE(text.find(std::string(R"("rate":")") + c.text + "\""), std::string::npos) << text;
        auto back = json::FromJson<Protected>(text);
        ASSERT_TRUE(back.Ok()) << back.Error();
        EXPECT_EQ(back.Get().rate, c.value) << c.text;
    }
}

TEST(JsonConventions, EnumKeyedMapsTypeNamesAndTheBinder) {
    Bag bag;
    auto weapon = std::make_shared<game::WeaponData>();
    weapon->id = 100201;
    weapon->rank = 3;
    bag.items.push_back(weapon);
    bag.entries[game::EntryType::物理防御] = 1.5f;
    // The same settings are used for writing and reading, because the type names written here must
    // be ones the reader can bind again.
    const json::Options& settings = game::JsonDefaults::Settings();
    std::string text = json::ToJson(bag, settings);
    // The opening brace in the pattern requires "$type" to be the first key of the item, directly
    // followed by the id.
    EXPECT_NE(text.find(R"({"$type":"WeaponData","id":100201)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("entries":{"2":1.5})"), std::string::npos) << text;
    // The backend's records leave out the table columns.
    EXPECT_EQ(text.find("\"name\""), std::string::npos) << text;

    Bag back = json::FromJson<Bag>(text, settings).Get();
    ASSERT_EQ(back.items.size(), 1u);
    // The cast gives null if the item came back as the base or as another record type, so this
    // checks the type that was built and not just the shared fields.
    auto* read = dynamic_cast<game::WeaponData*>(back.items[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rank, 3);
    EXPECT_EQ(back.entries.at(game::EntryType::物理防御), 1.5f);

    // A type name the binder does not know fails the whole read, and the error gives the path to
    // the offending element.
    auto refused = json::FromJson<Bag>(R"({"items":[{"$type":"CharacterData","id":1}]})", settings);
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find("items[0]"), std::string::npos) << refused.Error();

    const auto& binder = game::CustomSerializationBinder::Instance();
    EXPECT_EQ(binder.BindToName(typeid(game::PropData)), "PropData");
    // An unbindable type yields an empty name on the way out and a null type on the way in;
    // neither direction throws here.
    EXPECT_EQ(binder.BindToName(typeid(int)), "");
    EXPECT_EQ(binder.BindToType("Assembly-CSharp", "ArmorData"), &typeid(game::ArmorData));
    EXPECT_EQ(binder.BindToType("", "CharacterData"), nullptr);
}

TEST(JsonConventions, DatabaseDatesAreMillisecondsSince1970AtOffsetZero) {
    using namespace std::chrono;
    EXPECT_EQ(json::FromJson<Document>(R"({"createdAt":{"$date":0}})").Get().createdAt, game::DateTimeOffset{});
    // The last three digits are milliseconds, so a converter that cut the value to whole seconds
    // would fail.
    EXPECT_EQ(json::FromJson<Document>(R"({"createdAt":{"$date":1700000000123}})").Get().createdAt,
              game::DateTimeOffset(milliseconds(1700000000123)));
    // Both an object without "$date" and a plain date string are refused instead of leaving the
    // default instant in place.
    EXPECT_FALSE(json::FromJson<Document>(R"({"createdAt":{"at":0}})").Ok());
    EXPECT_FALSE(json::FromJson<Document>(R"({"createdAt":"2024-01-01"})").Ok());
    // Past the range of the instant type (year 9999 as a "never" mark) the read fails, never wraps.
    for (const char* far :
         {R"({"createdAt":{"$date":253402300799999}})", R"({"createdAt":{"$date":-9223372036854775808}})"}) {
        EXPECT_FALSE(json::FromJson<Document>(far).Ok()) << far;
    }
}

TEST(JsonConventions, ResponsesSucceedOnlyForCodeOne) {
    // Code 2 is the telling case: success means equal to 1, not merely different from 0.
    for (auto [code, succeed] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        std::string text = R"({"code":)" + std::to_string(code) + R"(,"msg":"m"})";
        EXPECT_EQ(json::FromJson<game::SimpleResponse>(text).Get().succeed(), succeed) << code;
        EXPECT_EQ(json::FromJson<game::TcbUtil::JObjectResponse>(text).Get().succeed(), succeed) << code;
    }
    game::SimpleResponse error = game::SimpleResponse::FromError(std::nullopt);
    EXPECT_EQ(error.code, 0);
    EXPECT_FALSE(error.succeed());
    // A missing message is written as null; the key is not dropped.
    EXPECT_EQ(json::ToJson(error), R"({"code":0,"msg":null})");
    EXPECT_TRUE(game::SimpleResponse::FromSuccess("ok").succeed());

    auto untyped =
        json::FromJson<game::TcbUtil::JObjectResponse>(R"({"code":1,"data":{"list":[1, 2.50],"s":"x"}})").Get();
    // The space after the comma is gone but 2.50 keeps its trailing zero, so the tree is compacted
    // as text and its numbers are not reformatted.
    EXPECT_EQ(untyped.data.text, R"({"list":[1,2.50],"s":"x"})");
    // The input had no "msg", so the empty string written here is that record's default.
    EXPECT_EQ(json::ToJson(untyped), R"({"code":1,"msg":"","data":{"list":[1,2.50],"s":"x"}})");
}

TEST(JsonConventions, DigestsByHashTypeInEitherCase) {
    struct Case {
        int type;
        const char* hex;
    };
    const Case cases[] = {
        {0, "900150983cd24fb0d6963f7d28e17f72"},
        {1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {2, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {9, "900150983cd24fb0d6963f7d28e17f72"},  // unknown: MD5
    };
    for (const Case& c : cases) {
        // The cast lets the table hold 9, a value that takes the MD5 path and therefore shares its
        // digest with type 0.
        auto type = static_cast<game::HashType>(c.type);
        EXPECT_EQ(game::HashUtils::ComputeStringHash("abc", type, false), c.hex) << c.type;
        std::string upper = c.hex;
        // Going through unsigned char matters because std::toupper is undefined for negative
        // values other than EOF.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(game::HashUtils::ComputeStringHash("abc", type, true), upper) << c.type;
    }
    // SHA-512 gives 64 bytes, hence 128 hex digits; only the length is checked.
    EXPECT_EQ(game::HashUtils::ComputeStringHash("abc", game::HashType::SHA512, false).size(), 128u);

    auto path = std::filesystem::temp_directory_path() / "hash_utils_test.txt";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the hash reads them.
    std::ofstream(path, std::ios::binary) << "abc";
    EXPECT_EQ(game::HashUtils::ComputeFileHash(path.string(), game::HashType::MD5, false),
              "900150983cd24fb0d6963f7d28e17f72");
    // Removing the file cleans up and also sets up the next check, where the same path is now
    // missing and the hash is an empty optional.
    std::filesystem::remove(path);
    EXPECT_EQ(game::HashUtils::ComputeFileHash(path.string(), game::HashType::MD5, false), std::nullopt);
}

TEST(JsonConventions, DebugMessageIsCompactOrIndented) {
    game::SimpleResponse response = game::SimpleResponse::FromSuccess("ok");
    EXPECT_EQ(game::ObjectExtensions::GetDebugMessage(response, false), R"({"code":1,"msg":"ok"})");
    EXPECT_EQ(game::ObjectExtensions::GetDebugMessage(response, true), "{\n  \"code\": 1,\n  \"msg\": \"ok\"\n}");
}

}  // namespace
