/*
 * Converts single record fields between C++ values and the backend's JSON. Every Write puts the
 * value out as a JSON string, while Read takes strings or numbers, and the boolean Read takes JSON
 * booleans too. The four integer reads share one template that parses at 64 bits and then narrows.
 * Big integers are read by the JSON library's own converter.
 */
#include "game/net/SpecialNumberConverter.hpp"

#include <string>
#include <utility>

#include "engine/json/BigInteger.hpp"
#include "engine/text/Format.hpp"

namespace game {

namespace json = engine::json;

namespace {

// Shared by the four integer reads. The text is parsed the same way whether it came from a JSON
// number or a string. `out` is assigned only after all checks have passed, so a failed read leaves
// its earlier value alone.
template <class I>
bool ReadInteger(json::Reader& r, json::Value v, I& out) {
    if (!v.IsNumber() && !v.IsString())
        return r.Fail(std::string("expected integer, got ") + json::KindName(v.GetKind()));
    using Wide = std::conditional_t<std::is_signed_v<I>, std::int64_t, std::uint64_t>;
    Wide wide = 0;
    json::NumberStatus status = json::ParseInteger(v.Text(), wide);
    // For example 3000000000 fits the 64-bit `wide` but not an int32: without this test the cast
    // below would turn it into -1294967296. For the 64-bit kinds the test cannot fail.
    if (status == json::NumberStatus::Ok && !std::in_range<I>(wide)) status = json::NumberStatus::OutOfRange;
    if (status == json::NumberStatus::NotANumber)
        return r.Fail("expected integer, got \"" + std::string(v.Text()) + "\"");
    if (status == json::NumberStatus::OutOfRange) return r.Fail("integer out of range: " + std::string(v.Text()));
    out = static_cast<I>(wide);
    return true;
}

// Folds only ASCII A to Z and only in `text`, so `lower` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

// Number texts are the runtime's default texts of the values (a float of 1e10 is "1E+10").
void SpecialNumberConverter::Write(json::Writer& w, std::int32_t value) { w.String(engine::text::ToString(value)); }
void SpecialNumberConverter::Write(json::Writer& w, std::uint32_t value) { w.String(engine::text::ToString(value)); }
void SpecialNumberConverter::Write(json::Writer& w, std::int64_t value) { w.String(engine::text::ToString(value)); }
void SpecialNumberConverter::Write(json::Writer& w, std::uint64_t value) { w.String(engine::text::ToString(value)); }
// The backend reads booleans as the capitalised words.
void SpecialNumberConverter::Write(json::Writer& w, bool value) { w.String(value ? "True" : "False"); }
void SpecialNumberConverter::Write(json::Writer& w, float value) { w.String(engine::text::ToString(value)); }
void SpecialNumberConverter::Write(json::Writer& w, const boost::multiprecision::cpp_int& value) {
    w.String(engine::text::ToString(value));
}

bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, std::int32_t& out) { return ReadInteger(r, v, out); }
bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, std::uint32_t& out) { return ReadInteger(r, v, out); }
bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, std::int64_t& out) { return ReadInteger(r, v, out); }
bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, std::uint64_t& out) { return ReadInteger(r, v, out); }

// Accepts three forms: a JSON boolean, a number, or the words true and false in any letter case,
// which covers the "True" and "False" that Write produces. A number counts as true unless it is
// zero, so 0.5 is true, but the string "1" is refused because strings are matched as words only.
bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, bool& out) {
    if (v.IsBool()) {
        out = v.AsBool();
        return true;
    }
    if (v.IsNumber()) {
        double number = 0;
        if (json::ParseDouble(v.Text(), number) != json::NumberStatus::Ok)
            return r.Fail("expected boolean, got " + std::string(v.Text()));
        out = number != 0;
        return true;
    }
    if (v.IsString()) {
        if (EqualsIgnoringCase(v.Text(), "true")) out = true;
        else if (EqualsIgnoringCase(v.Text(), "false")) out = false;
        else return r.Fail("expected boolean, got \"" + std::string(v.Text()) + "\"");
        return true;
    }
    return r.Fail(std::string("expected boolean, got ") + json::KindName(v.GetKind()));
}

bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, float& out) {
    if (!v.IsNumber() && !v.IsString())
        return r.Fail(std::string("expected number, got ") + json::KindName(v.GetKind()));
    // The parser gets `out` itself, unlike the integer path, so callers should not count on the
    // old value after a failure.
    json::NumberStatus status = json::ParseFloat(v.Text(), out);
    if (status == json::NumberStatus::NotANumber)
        return r.Fail("expected number, got \"" + std::string(v.Text()) + "\"");
    if (status == json::NumberStatus::OutOfRange) return r.Fail("number out of range: " + std::string(v.Text()));
    return true;
}

bool SpecialNumberConverter::Read(json::Reader& r, json::Value v, boost::multiprecision::cpp_int& out) {
    return json::Converter<boost::multiprecision::cpp_int>::Read(r, v, out);
}

}  // namespace game
