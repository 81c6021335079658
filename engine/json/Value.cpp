/*
 * Turns JSON text into a flat list of nodes, writes JSON text back, and converts number text to
 * C++ types. Document::Parse tries the indexed parser first and falls back on Boost.JSON, whose
 * events DocumentBuilder turns into nodes that refer to one text buffer by offset and length.
 * Numbers stay text until ParseInteger, ParseFloat or ParseDouble is asked for a type. Writer's
 * methods share the state that places commas and line breaks, so Begin and End calls must pair up
 * and a Key must come right before its value. Reader keeps the first error and the path to it.
 */
#include "engine/json/Value.hpp"

#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::json {

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "boolean";
        case Kind::Number:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators, so that an error message still gets a name.
    return "?";
}

// A linear scan, so its cost grows with the number of members. With duplicate keys the first one
// wins; a value that is not an object simply finds nothing.
std::optional<Value> Value::Find(std::string_view key) const {
    if (!IsObject()) return std::nullopt;
    for (std::size_t i = 0; i < m_Node->length; ++i) {
        Value member = (*this)[i];
        if (member.Key() == key) return member;
    }
    return std::nullopt;
}

// Builds the node list from the parser's events. Containers wait on a stack until they end,
// then their children move to the document as one contiguous run.
struct DocumentBuilder {
    using error_code = boost::system::error_code;
    using string_view = boost::json::string_view;
    // Offsets are 32-bit; Parse refuses texts that could overflow them.
    static constexpr std::size_t max_object_size = std::numeric_limits<std::uint32_t>::max();
    // basic_parser demands these limits of its handler. Parse refuses texts of 2^31 - 1 bytes or
    // more, so none of them is reached first.
    static constexpr std::size_t max_array_size = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::uint32_t>::max();

    // The stack is borrowed from the document, so its capacity serves the next parse too.
    explicit DocumentBuilder(Document* doc) : m_Doc(doc), m_Stack(doc->m_Stack) {}

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) {
        // Only the root is left on the stack by now. It goes in last: "[1,[2]]" gives the nodes 2,
        // 1, [2] and then the outer array.
        m_Doc->m_Nodes.push_back(m_Stack.back());
        return true;
    }
    bool on_array_begin(error_code&) { return Push(Kind::Array); }
    bool on_array_end(std::size_t n, error_code&) { return End(n); }
    bool on_object_begin(error_code&) { return Push(Kind::Object); }
    bool on_object_end(std::size_t n, error_code&) { return End(n); }
    bool on_string_part(string_view s, std::size_t, error_code&) { return Append(s); }
    bool on_string(string_view s, std::size_t, error_code&) { return PushText(Kind::String, s); }
    bool on_key_part(string_view s, std::size_t, error_code&) { return Append(s); }
    // A key makes no node of its own. Its place in the text is held here until the next Push hands
    // it to the member's value, and the part is closed by hand so that the value's text starts a
    // new one.
    bool on_key(string_view s, std::size_t, error_code&) {
        Append(s);
        m_KeyOffset = m_PartOffset;
        m_KeyLength = Offset() - m_PartOffset;
        m_InPart = false;
        return true;
    }
    bool on_number_part(string_view s, error_code&) { return Append(s); }
    // The parsed number is dropped and its text kept: the target type is not known yet, and "1.50"
    // can be written back unchanged.
    bool on_int64(std::int64_t, string_view s, error_code&) { return PushText(Kind::Number, s); }
    bool on_uint64(std::uint64_t, string_view s, error_code&) { return PushText(Kind::Number, s); }
    bool on_double(double, string_view s, error_code&) { return PushText(Kind::Number, s); }
    bool on_bool(bool b, error_code&) {
        Push(Kind::Bool);
        m_Stack.back().boolean = b;
        return true;
    }
    bool on_null(error_code&) { return Push(Kind::Null); }
    // basic_parser requires these two handlers, though comments are not enabled in the parse
    // options and make the text malformed.
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

private:
    std::uint32_t Offset() const { return static_cast<std::uint32_t>(m_Doc->m_Text.size()); }
    // A string with escapes may arrive in several parts, the last of them with the closing event.
    // Only the first part sets the offset; the others extend the same run of text.
    bool Append(string_view s) {
        if (!m_InPart) {
            m_PartOffset = Offset();
            m_InPart = true;
        }
        m_Doc->m_Text.append(s.data(), s.size());
        return true;
    }
    bool Push(Kind kind) {
        detail::Node node;
        node.kind = kind;
        node.keyOffset = m_KeyOffset;
        node.keyLength = m_KeyLength;
        // Cleared so that the key is used once: in {"a":[1]} the array takes "a" and the element 1
        // gets an empty key.
        m_KeyLength = 0;
        m_Stack.push_back(node);
        return true;
    }
    bool PushText(Kind kind, string_view s) {
        Append(s);
        Push(kind);
        m_Stack.back().first = m_PartOffset;
        m_Stack.back().length = Offset() - m_PartOffset;
        m_InPart = false;
        return true;
    }
    bool End(std::size_t n) {
        auto& nodes = m_Doc->m_Nodes;
        // The n children lie on top of the stack with their container right below them. For an
        // object n counts members, since keys live in the value nodes, so arrays and objects end
        // alike.
        detail::Node& container = m_Stack[m_Stack.size() - n - 1];
        // Taken before the insert, while the size is still the index the first child will get.
        container.first = static_cast<std::uint32_t>(nodes.size());
        container.length = static_cast<std::uint32_t>(n);
        nodes.insert(nodes.end(), m_Stack.end() - static_cast<std::ptrdiff_t>(n), m_Stack.end());
        m_Stack.resize(m_Stack.size() - n);
        return true;
    }

    Document* m_Doc;
    std::vector<detail::Node>& m_Stack;
    std::uint32_t m_PartOffset = 0;
    bool m_InPart = false;
    std::uint32_t m_KeyOffset = 0;
    std::uint32_t m_KeyLength = 0;
};

namespace {
thread_local Document t_Shared;
// Says whether a Lease on this thread holds t_Shared; each thread has its own pair.
thread_local bool t_SharedInUse = false;
}  // namespace

Document::Lease::Lease() {
    if (t_SharedInUse) {
        // A nested lease, such as a parse started while another document is still being read, gets
        // its own document; sharing would clear the nodes under the outer reader.
        m_Document = &m_Own.emplace();
    } else {
        t_SharedInUse = true;
        m_Document = &t_Shared;
    }
}

Document::Lease::~Lease() {
    // A lease with its own document must not free the shared one, which the outer lease still
    // holds. A lease has to end on the thread that made it: elsewhere &t_Shared is another object
    // and the flag would stay set.
    if (m_Document == &t_Shared) t_SharedInUse = false;
}

bool Document::Parse(std::string_view text, std::size_t maxDepth, std::string& error) {
    // A failure of the indexed parser is not final and brings no message: the portable parser
    // starts over and decides both the result and the error text.
    if (text.size() < std::numeric_limits<std::uint32_t>::max() / 2 && ParseIndexed(text, maxDepth)) return true;
    return ParsePortable(text, maxDepth, error);
}

bool Document::ParsePortable(std::string_view text, std::size_t maxDepth, std::string& error) {
    m_Nodes.clear();
    m_Stack.clear();
    m_Text.clear();
    if (text.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
        error = "JSON text too large";
        return false;
    }
    // Unescaped strings, keys and numbers never take more room than their source text.
    m_Text.reserve(text.size());
    // Only a first guess at the node count; dense texts such as "[1,2,3]" hold more and let the
    // vector grow.
    m_Nodes.reserve(text.size() / 8 + 1);
    boost::json::parse_options options;
    options.max_depth = maxDepth;
    boost::json::basic_parser<DocumentBuilder> parser(options, this);
    boost::system::error_code ec;
    // The false says that no more text follows, so an unfinished value is an error here. Text left
    // over after a complete value is not, which is why the next line checks for it.
    std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    if (!ec && used != text.size()) ec = boost::json::error::extra_data;
    if (ec) {
        m_Nodes.clear();
        error = "malformed JSON at offset " + std::to_string(used) + ": " + ec.message();
        return false;
    }
    m_Root = m_Nodes.size() - 1;  // containers end after their children
    return true;
}

// ---- Writer

namespace {
// Copies runs of plain characters whole and breaks off only at one that needs an escape. For a"b
// it appends a, then \", and the append after the loop adds b.
void AppendQuoted(std::string& out, std::string_view s) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative, pass for control
        // characters and get escaped.
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 15];
        }
    }
    out.append(s.data() + start, s.size() - start);
    out += '"';
}

template <class T>
void AppendChars(std::string& out, T value) {
    // Ample for the shortest exact form: at most 20 characters for a 64-bit integer and 24 for a
    // double.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Non-finite values have no JSON number; they are written as the runtime's names for them.
template <class F>
const char* NonFiniteName(F value) {
    // NaN must be tested first: it compares false with 0 and would come out as "-Infinity". The
    // value must not be finite.
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}
}  // namespace

Writer::Writer(std::string& out, const Options& options) : m_Out(out), m_Options(options) {}

void Writer::NewLine() {
    m_Out += '\n';
    m_Out.append(static_cast<std::size_t>(m_Depth) * 2, ' ');
}

// Runs before every key and value. A value after its key needs neither comma nor line break, as
// Key has already placed them.
void Writer::Separate() {
    if (m_AfterKey) {
        m_AfterKey = false;
        return;
    }
    if (!m_First) m_Out += ',';
    if (m_Options.indented && m_Depth > 0) NewLine();
    m_First = false;
}

void Writer::Null() {
    Separate();
    m_Out += "null";
}

void Writer::Bool(bool value) {
    Separate();
    m_Out += value ? "true" : "false";
}

void Writer::Int(std::int64_t value) {
    Separate();
    AppendChars(m_Out, value);
}

void Writer::UInt(std::uint64_t value) {
    Separate();
    AppendChars(m_Out, value);
}

void Writer::Float(float value) {
    // Checked before Separate, because String calls it as well and a second call would add a stray
    // comma.
    if (!std::isfinite(value)) return String(NonFiniteName(value));
    Separate();
    // Formatted as a float, not widened: 0.1f gives 0.1, where the double would give
    // 0.10000000149011612.
    AppendChars(m_Out, value);
}

void Writer::Double(double value) {
    if (!std::isfinite(value)) return String(NonFiniteName(value));
    Separate();
    AppendChars(m_Out, value);
}

void Writer::String(std::string_view value) {
    Separate();
    AppendQuoted(m_Out, value);
}

// The text goes out unchecked and unquoted, so it must already be a valid JSON number.
void Writer::Number(std::string_view text) {
    Separate();
    m_Out += text;
}

void Writer::BeginObject() {
    Separate();
    m_Out += '{';
    ++m_Depth;
    m_First = true;
}

void Writer::Key(std::string_view key) {
    Separate();
    AppendQuoted(m_Out, key);
    m_Out += m_Options.indented ? ": " : ":";
    m_AfterKey = true;
}

void Writer::EndObject() {
    --m_Depth;
    // m_First is still true when nothing was written inside, which keeps an empty object as {} on
    // one line. The depth drops first so that the brace lines up with the line that opened it.
    if (m_Options.indented && !m_First) NewLine();
    m_Out += '}';
    // The closed object is itself an item of its parent, so whatever follows it there needs a
    // comma.
    m_First = false;
}

void Writer::BeginArray() {
    Separate();
    m_Out += '[';
    ++m_Depth;
    m_First = true;
}

void Writer::EndArray() {
    --m_Depth;
    if (m_Options.indented && !m_First) NewLine();
    m_Out += ']';
    m_First = false;
}

// Recurses once per nesting level. Members are copied by position, so their order and any
// duplicate keys survive.
void CopyValue(Writer& w, Value v) {
    switch (v.GetKind()) {
        case Kind::Null:
            w.Null();
            break;
        case Kind::Bool:
            w.Bool(v.AsBool());
            break;
        case Kind::Number:
            w.Number(v.Text());
            break;
        case Kind::String:
            w.String(v.Text());
            break;
        case Kind::Array:
            w.BeginArray();
            for (std::size_t i = 0; i < v.Size(); ++i) CopyValue(w, v[i]);
            w.EndArray();
            break;
        case Kind::Object:
            w.BeginObject();
            for (std::size_t i = 0; i < v.Size(); ++i) {
                w.Key(v[i].Key());
                CopyValue(w, v[i]);
            }
            w.EndObject();
            break;
    }
}

std::string ValueText(Value v) {
    std::string out;
    Options compact;
    Writer w(out, compact);
    CopyValue(w, v);
    return out;
}

// ---- Reader

bool Reader::Fail(std::string message) {
    // The first message wins, as it is the closest to the cause. The result is false in every
    // case, so a caller can return the call itself.
    if (m_Message.empty()) m_Message = std::move(message);
    return false;
}

bool Reader::Expected(std::string_view what, Kind got) {
    return Fail("expected " + std::string(what) + ", got " + KindName(got));
}

bool Reader::AtKey(std::string_view key) {
    // Steps are stored innermost first, as a failed read unwinds: "count", "[2]", "items" come out
    // of Error as items[2].count.
    m_Path.emplace_back(key);
    return false;
}

bool Reader::AtIndex(std::size_t index) {
    std::string& step = m_Path.emplace_back("[");
    step += std::to_string(index);
    step += ']';
    return false;
}

std::string Reader::Error() const {
    std::string path;
    for (auto it = m_Path.rbegin(); it != m_Path.rend(); ++it) {
        if (!path.empty() && (*it)[0] != '[') path += '.';
        // An index segment is stored with its brackets; a key that starts with "[" is rare enough.
        path += *it;
    }
    return path.empty() ? m_Message : path + ": " + m_Message;
}

// ---- Numbers

namespace {
template <class T>
NumberStatus FromChars(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    // Tested first, so "1e400" for a double is told apart from text that is no number.
    if (result.ec == std::errc::result_out_of_range) return NumberStatus::OutOfRange;
    // Trailing characters count as a failure, but the prefix has been stored by then: "2.5" read
    // as an integer leaves 2 in out. Use out only when the status is Ok.
    if (result.ec != std::errc{} || result.ptr != end) return NumberStatus::NotANumber;
    return NumberStatus::Ok;
}

// "3.0" or "1e3" hold integers too; they go through double, so only magnitudes up to 2^53 are exact.
template <class I>
NumberStatus IntegerFromDouble(std::string_view text, I& out) {
    double d = 0;
    // A text too large even for a double, such as "1e400", ends as NotANumber; "1e19" for a signed
    // target passes here and is OutOfRange below.
    if (FromChars(text, d) != NumberStatus::Ok || !std::isfinite(d)) return NumberStatus::NotANumber;
    if (d != std::floor(d)) return NumberStatus::NotANumber;
    // Bounds as doubles: -2^63 and 2^63 (or 2^64) are exact, the maximum itself is not.
    constexpr double LIMIT = std::numeric_limits<I>::digits == 63 ? 9223372036854775808.0 : 18446744073709551616.0;
    // Must come before the cast, which is undefined for a double outside the range of I.
    if (d >= LIMIT || d < static_cast<double>(std::numeric_limits<I>::min())) return NumberStatus::OutOfRange;
    out = static_cast<I>(d);
    return NumberStatus::Ok;
}

template <class I>
NumberStatus ParseIntegerText(std::string_view text, I& out) {
    NumberStatus status = FromChars(text, out);
    if (status == NumberStatus::Ok) return status;
    if (text.find_first_of(".eE") == std::string_view::npos) {
        // Plain digits that did not fit, or a negative text for an unsigned target.
        bool digits = !text.empty() && text.find_first_not_of("-0123456789") == std::string_view::npos;
        // "-5" for an unsigned target is OutOfRange, while "abc" and an empty text are NotANumber.
        return digits ? NumberStatus::OutOfRange : NumberStatus::NotANumber;
    }
    return IntegerFromDouble(text, out);
}

// Digits with an optional fraction whose digits, taken as an integer, and whose power of ten are
// both exact in F: one correctly rounded division is then the nearest F (the usual fast path).
template <class F>
bool ParseShortDecimal(std::string_view text, F& out) {
    constexpr std::uint64_t MAX_MANTISSA = std::uint64_t{1} << std::numeric_limits<F>::digits;
    constexpr F POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // 10^n is exact while 5^n fits the mantissa: 5^10 = 9765625 is below 2^24, 5^11 is not; for
    // double the last is 5^22.
    constexpr int MAX_POWER = std::is_same_v<F, float> ? 10 : 22;
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    std::uint64_t mantissa = 0;
    int whole = 0;
    int fraction = -1;  // digits after the point; -1 before it
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            // Checked at each digit, which also keeps the 64-bit mantissa from overflowing on long
            // texts.
            if (mantissa >= MAX_MANTISSA) return false;
            if (fraction < 0) ++whole;
            else ++fraction;
        } else if (c == '.' && fraction < 0 && whole > 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    // Refuses texts without digits and a point with nothing after it, as in "5.".
    if (whole == 0 || fraction == 0 || fraction > MAX_POWER) return false;
    F value = static_cast<F>(mantissa) / POWERS[fraction < 0 ? 0 : fraction];
    // The sign is applied to the floating value, since an integer mantissa would lose it for "-0".
    out = negative ? -value : value;
    return true;
}

template <class F>
NumberStatus ParseFloating(std::string_view text, F& out) {
    // The names tested next are those NonFiniteName writes, so non-finite values survive a round
    // trip.
    if (ParseShortDecimal(text, out)) return NumberStatus::Ok;
    if (text == "NaN") out = std::numeric_limits<F>::quiet_NaN();
    else if (text == "Infinity") out = std::numeric_limits<F>::infinity();
    else if (text == "-Infinity") out = -std::numeric_limits<F>::infinity();
    else return FromChars(text, out);
    return NumberStatus::Ok;
}
}  // namespace

NumberStatus ParseInteger(std::string_view text, std::int64_t& out) { return ParseIntegerText(text, out); }
NumberStatus ParseInteger(std::string_view text, std::uint64_t& out) { return ParseIntegerText(text, out); }
// Parsed straight to float: going through double could round twice and miss the nearest float.
NumberStatus ParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
NumberStatus ParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

}  // namespace engine::json
