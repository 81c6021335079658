/*
 * Checks the JSON document reader by running the same text through Parse and ParsePortable and
 * comparing the outcomes. Each outcome is reduced to one string, the flattened document on success
 * or the error text on failure, so a difference in kind, key, text, order or error offset shows as
 * unequal strings. Fixed texts cover valid input, refused input and nesting limits. A seeded
 * generator then adds random documents, and one test reuses a single Document for several texts.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Value.hpp"

namespace {
using engine::json::Document;
using engine::json::Kind;
using engine::json::Value;

// Every key, string and number text of a value, in order, with the kinds: what ValueText could hide
// (it escapes strings again) is compared byte for byte.
void Flatten(Value v, std::string& out) {
    // The kind goes first as one character, so values of different kinds with the same text, such
    // as the number 7 and the string "7", flatten differently.
    out += static_cast<char>('0' + static_cast<int>(v.GetKind()));
    switch (v.GetKind()) {
        case Kind::Bool:
            out += v.AsBool() ? 'T' : 'F';
            break;
        case Kind::Number:
        case Kind::String:
            // The length prefix keeps the result unambiguous: a string holding ")" is written as
            // 1:) and cannot pass for the end of an array.
            out += std::to_string(v.Text().size()) + ':';
            out += v.Text();
            break;
        case Kind::Array:
        case Kind::Object:
            out += std::to_string(v.Size()) + '(';
            for (std::size_t i = 0; i < v.Size(); ++i) {
                // An element reached through an object also carries its key. Members are visited
                // by position, so their order in the source is part of the comparison.
                if (v.IsObject()) out += std::string(v[i].Key()) + '=';
                Flatten(v[i], out);
            }
            out += ')';
            break;
        case Kind::Null:
            break;
    }
}

struct Outcome {
    bool ok;
    std::string content;  // the flattened document, or the error
};

// Runs one reader on a fresh document. The flattening has to happen here, because the document
// goes away on return while the outcome owns its string.
Outcome ParseWith(bool portable, const std::string& text, std::size_t maxDepth = 64) {
    Document document;
    std::string error;
    bool ok = portable ? document.ParsePortable(text, maxDepth, error) : document.Parse(text, maxDepth, error);
    Outcome outcome{ok, error};
    // Flatten appends to content, which starts as the error text, so a message left behind by a
    // successful read would show up in the comparison.
    if (ok) Flatten(document.Root(), outcome.content);
    return outcome;
}

// Compares failures as strictly as successes: two readers that both refuse a text must also agree
// on the message and its offset.
void ExpectSameAsPortable(const std::string& text, std::size_t maxDepth = 64) {
    Outcome fast = ParseWith(false, text, maxDepth);
    Outcome portable = ParseWith(true, text, maxDepth);
    EXPECT_EQ(fast.ok, portable.ok) << text;
    EXPECT_EQ(fast.content, portable.content) << text;
}

TEST(DocumentParse, ReadsWhatThePortableReaderReads) {
    const std::vector<std::string> texts = {
        "7",
        "  -0.5e+3  ",
        "\"top\"",
        " \"top\"\n",
        "true",
        "null",
        "[]",
        "{}",
        "[[], {}, [[]], {\"a\": {}}]",
        R"({"weaponType": 3, "rank": 10, "baseAttribute": {"hp": 1000, "cri": 5.5, "criDamage": 150.25}})",
        "[1,2 , 3\t,\n4\r\n]",
        "{ \"a\" : 1 , \"b\" :\"x\" }",
        // Escapes: the unescaped text is shorter than the source, wherever the escape stands.
        R"(["a\nb", "\"", "\\", "x\\\"y", "a\n\"b", "\u00e9\u4e2d", "\ud83d\ude00", "\/\b\f\r\t", "\u0000"])",
        R"({"k\"ey": 1, "plain": 2, "\u00e9": 3, "": 4, "a\\": 5})",
        "[\"caf\xc3\xa9\", \"\xe4\xb8\xad\xe6\x96\x87\", \"\xf0\x9f\x98\x80\"]",
        R"({"a": 1, "a": 2})",
        R"([1E2, 1e-2, -0, 0.000, 123456789, -9223372036854775808, 18446744073709551615])",
        // Numbers beyond the fast reader's range are read by the portable one, texts kept.
        R"({"gold": 123456789012345678901234567890, "big": 1e400, "tiny": -1E-400})",
        "[-98765432109876543210, 0.10000000000000000555]",
    };
    for (const std::string& text : texts) ExpectSameAsPortable(text);
    // An escape at every place of keys and strings of every length up to a few words.
    for (std::size_t length = 1; length <= 26; ++length) {
        // The upper bound is inclusive, so the escape also stands right after the last letter.
        // Lengths 1 to 26 give 377 placements, each tried in an object and in an array.
        for (std::size_t at = 0; at <= length; ++at) {
            std::string s(length, 'a');
            s.insert(at, "\\n");
            // The two source characters of the escape become one. The unescaped k and b strings
            // beside it would reveal shortened text that spilled into a neighbour.
            ExpectSameAsPortable("{\"" + s + "\": \"" + s + "\", \"" + std::string(length, 'k') + "\": \"" + s + "\"}");
            ExpectSameAsPortable("[\"" + std::string(length, 'b') + "\",\"" + s + "\"]");
        }
    }
}

TEST(DocumentParse, RefusesWhatThePortableReaderRefusesWithItsError) {
    // The text with a NUL needs its explicit length of 7, as a plain literal would be cut off at
    // the NUL. The last text fits the JSON grammar and must be refused all the same.
    const std::vector<std::string> texts = {
        "",
        "   ",
        "{",
        "[1,2",
        "nul",
        "{} x",
        "1 2",
        R"("\u12")",
        "[1,]",
        "{\"a\":}",
        "{\"a\" 1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "\"a\x01\"",
        "\"\xff\"",
        "\"\xed\xa0\x80\"",
        R"("\ud800")",
        R"("\udc00x")",
        R"("\x")",
        "[true false]",
        "tru",
        "[1] ]",
        "{\"a\":1}}",
        std::string("[1,\0 2]", 7),
        "[123456789012300, -1E-400000000555, -0]",
    };
    for (const std::string& text : texts) {
        Outcome fast = ParseWith(false, text);
        EXPECT_FALSE(fast.ok) << text;
        EXPECT_EQ(fast.content, ParseWith(true, text).content) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(fast.content.rfind("malformed JSON at offset ", 0), 0u) << fast.content;
    }
}

TEST(DocumentParse, NestingLimitIsTheSameOnBothReaders) {
    for (std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{64}}) {
        // Tries each limit at its edge: with limit 1, [] is read and [[]] is refused.
        for (std::size_t depth : {limit, limit + 1}) {
            ExpectSameAsPortable(std::string(depth, '[') + std::string(depth, ']'), limit);
            std::string objects;
            // Depth 2 builds {"k":{"k":0}}. The number inside adds no level, so objects and arrays
            // meet the limit at the same depth.
            for (std::size_t i = 0; i < depth; ++i) objects += "{\"k\":";
            objects += "0" + std::string(depth, '}');
            ExpectSameAsPortable(objects, limit);
        }
        EXPECT_TRUE(ParseWith(false, std::string(limit, '[') + std::string(limit, ']'), limit).ok);
        EXPECT_FALSE(ParseWith(false, std::string(limit + 1, '[') + std::string(limit + 1, ']'), limit).ok);
    }
    // With the default limit of 64 this must come back as an ordinary failure; a reader that
    // recursed once per bracket could exhaust the stack instead.
    EXPECT_FALSE(ParseWith(false, std::string(100000, '[') + std::string(100000, ']')).ok);
}

TEST(DocumentParse, ADocumentReadAgainHoldsOnlyTheLastText) {
    Document document;
    std::string error;
    // The middle text holds a number beyond the fast reader's range, so the document passes
    // through both ways of reading and back. Anything left from an earlier text would appear in
    // flat.
    const char* texts[] = {R"({"a": [1, 2, "x\ty"]})", "[1e400, {\"b\": 2}]", "\"last\""};
    for (const char* text : texts) {
        ASSERT_TRUE(document.Parse(text, 64, error)) << text << ": " << error;
        std::string flat;
        Flatten(document.Root(), flat);
        EXPECT_EQ(flat, ParseWith(true, text).content) << text;
    }
}

// Seeded random documents with every token kind, escapes and irregular whitespace.
class RandomJson {
public:
    // A fixed seed repeats the same documents on each run with a given standard library, so a
    // failure can be reproduced. Other libraries may draw differently, as the distribution's
    // algorithm is not standardised.
    explicit RandomJson(unsigned seed) : m_Rng(seed) {}
    std::string Document() {
        std::string out;
        Space(out);
        Value(out, 0);
        Space(out);
        return out;
    }

private:
    // Returns 0 to n - 1, so n must be at least 1. The callers pass the sizes of their tables (7,
    // 12 and 14) as literals, which have to change together with the tables.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Rng); }
    void Space(std::string& out) {
        static const char* SPACES[] = {"", "", "", " ", "\n", "\t ", "\r\n  "};
        out += SPACES[Pick(7)];
    }
    void String(std::string& out) {
        static const char* PIECES[] = {"a",        "key", "\\\"", "\\\\", "\\n",   "\\u00e9", "\\ud83d\\ude00",
                                       "\xc3\xa9", "\\/", " ",    "\\t",  "x\\\"y"};
        out += '"';
        // Joins 0 to 4 pieces. The strings also serve as keys, so empty and repeated keys turn up
        // in the objects.
        for (int n = Pick(5); n > 0; --n) out += PIECES[Pick(12)];
        out += '"';
    }
    void Number(std::string& out) {
        static const char* NUMBERS[] = {"0",      "-0",
                                        "7",      "-12",
                                        "3.25",   "1e3",
                                        "-2E-7",  "1.50",
                                        "1e400",  "123456789012345678901234567890",
                                        "0.1e+2", "9007199254740993",
                                        "5E-0000000000001", "1E1000000000"};
        out += NUMBERS[Pick(14)];
    }
    // Inside this class the names Value and Document mean these methods and hide the engine's
    // types.
    void Value(std::string& out, int depth) {
        // Below depth 4 only the four scalar kinds are drawn, which ends the recursion. Containers
        // can stand at depths 0 to 4, so at most five nest, far under the default limit of 64.
        int kind = depth > 4 ? Pick(4) : Pick(6);
        switch (kind) {
            case 0:
                Number(out);
                break;
            case 1:
                String(out);
                break;
            case 2:
                out += Pick(2) ? "true" : "false";
                break;
            case 3:
                out += "null";
                break;
            case 4:
            case 5: {
                bool object = kind == 5;
                out += object ? '{' : '[';
                // The count of 0 to 4 children is drawn once, in the loop's initialiser; drawing
                // it in the condition would change it on every pass.
                for (int n = Pick(5), i = 0; i < n; ++i) {
                    if (i) out += ',';
                    Space(out);
                    if (object) {
                        String(out);
                        Space(out);
                        out += ':';
                        Space(out);
                    }
                    Value(out, depth + 1);
                    Space(out);
                }
                out += object ? '}' : ']';
            }
        }
    }
    std::mt19937 m_Rng;
};

TEST(DocumentParse, RandomDocumentsReadAsThePortableReaderReadsThem) {
    RandomJson generator(20240611);
    for (int i = 0; i < 3000; ++i) ExpectSameAsPortable(generator.Document());
}

}  // namespace
