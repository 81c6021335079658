/*
 * Expands composite format strings in a single left-to-right pass and turns single values into
 * text. FormatArgs copies literal text, reads each item through an ItemReader cursor, and hands
 * the chosen argument to ToString, whose result is padded and appended. ToString picks the
 * formatter by the argument's stored kind. Bad syntax ends in a FormatError, so a partly built
 * string never reaches the caller.
 */
#include "engine/text/Format.hpp"

#include "engine/text/Utf.hpp"
#include "engine/text/detail/NumberFormat.hpp"

namespace engine::text {

namespace {

// Index and alignment below a million, as the runtime allows.
constexpr std::size_t ITEM_LIMIT = 1'000'000;

[[noreturn]] void Fail(std::string_view format, std::size_t offset, std::string_view reason) {
    throw FormatError("composite format \"" + std::string(format) + "\" at offset " + std::to_string(offset) + ": " +
                      std::string(reason));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class ItemReader {
public:
    explicit ItemReader(std::string_view format) : m_Format(format) {}

    bool AtEnd() const { return m_Pos >= m_Format.size(); }
    // The '\0' at the end matches no digit, space or brace, so callers can test the next character
    // without a bounds check.
    char Peek() const { return AtEnd() ? '\0' : m_Format[m_Pos]; }
    std::size_t Pos() const { return m_Pos; }
    void Skip(std::size_t n = 1) { m_Pos += n; }
    void SkipSpaces() {
        while (Peek() == ' ') ++m_Pos;
    }
    // Needs at least one digit; leading zeros are accepted.
    std::size_t Number(std::string_view what) {
        if (!IsDigit(Peek())) Fail(m_Format, m_Pos, std::string("expected ") + std::string(what));
        std::size_t value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + static_cast<std::size_t>(m_Format[m_Pos++] - '0');
            // Checked after each digit, so a long run of digits stops before `value` can overflow:
            // 999999 passes, 1000000 fails at its seventh digit.
            if (value >= ITEM_LIMIT) Fail(m_Format, m_Pos, std::string(what) + " too large");
        }
        return value;
    }
    // Stops at the first '}' and leaves it for the caller to check. Braces can't be escaped in
    // here: a '{' throws, and "}}" ends the item at its first brace.
    std::string_view ItemFormat() {
        const std::size_t start = m_Pos;
        while (!AtEnd() && Peek() != '}') {
            if (Peek() == '{') Fail(m_Format, m_Pos, "'{' inside a format item");
            ++m_Pos;
        }
        return m_Format.substr(start, m_Pos - start);
    }

private:
    std::string_view m_Format;
    std::size_t m_Pos = 0;
};

void AppendAligned(std::string& out, const std::string& text, std::size_t width, bool left) {
    if (width == 0) {
        out += text;
        return;
    }
    const std::size_t units = Utf16Length(text).value_or(text.size());
    // Text wider than the field is kept whole; without the test the unsigned subtraction would
    // wrap. Width 5 with "ab" pads 3, width 2 with "abc" pads 0.
    const std::size_t pad = width > units ? width - units : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    ItemReader in(format);
    for (;;) {
        while (!in.AtEnd()) {
            const char ch = in.Peek();
            if (ch == '{' || ch == '}') {
                // A doubled brace is tested before an item can start, so "{{0}}" comes out as
                // "{0}" and reads no argument.
                if (in.Pos() + 1 < format.size() && format[in.Pos() + 1] == ch) {
                    out += ch;
                    in.Skip(2);
                    continue;
                }
                if (ch == '}') Fail(format, in.Pos(), "'}' without '{' (write \"}}\" for a brace)");
                break;
            }
            out += ch;
            in.Skip();
        }
        if (in.AtEnd()) return out;

        // Kept so that an unclosed item or a bad index is reported at its '{', not where reading
        // stopped.
        const std::size_t itemStart = in.Pos();
        in.Skip();
        const std::size_t index = in.Number("an argument index");
        in.SkipSpaces();
        std::size_t width = 0;
        bool left = false;
        if (in.Peek() == ',') {
            in.Skip();
            in.SkipSpaces();
            if (in.Peek() == '-') {
                left = true;
                in.Skip();
            }
            width = in.Number("an alignment");
            in.SkipSpaces();
        }
        // Stays empty without a colon, so "{0}" and "{0:}" both give the default text.
        std::string_view itemFormat;
        if (in.Peek() == ':') {
            in.Skip();
            itemFormat = in.ItemFormat();
        }
        if (in.Peek() != '}') Fail(format, itemStart, "format item not closed by '}'");
        in.Skip();
        if (index >= args.size()) {
            Fail(format, itemStart,
                 "index " + std::to_string(index) + " but " + std::to_string(args.size()) + " argument(s)");
        }
        AppendAligned(out, ToString(args[index], itemFormat), width, left);
    }
}

std::string ToString(const FormatArg& value, std::string_view format) {
    using Kind = FormatArg::Kind;
    switch (value.m_Kind) {
        case Kind::Bool:
            return value.m_Bool ? "True" : "False";
        case Kind::Int32:
            // The bit count matters for hex: -1 under "X" is 8 digits here and 16 as an Int64.
            return detail::FormatSigned(value.m_Signed, 32, format);
        case Kind::Int64:
            return detail::FormatSigned(value.m_Signed, 64, format);
        case Kind::UInt32:
        case Kind::UInt64:
            return detail::FormatUnsigned(value.m_Unsigned, format);
        case Kind::BigInteger:
            return detail::FormatBigInteger(value.m_Owned, format);
        case Kind::Single:
            return detail::FormatSingle(value.m_Single, format);
        case Kind::Double:
            return detail::FormatDouble(value.m_Double, format);
        case Kind::String:
            // The format is ignored for strings, as for bools, so "{0:N2}" leaves a string
            // unchanged.
            return std::string(value.m_Text);
        case Kind::TimeSpan:
            return TimeSpan(value.m_Signed).ToString(format);
        case Kind::DateTime:
            return DateTime::FromTicks(value.m_Signed, value.m_Offset).ToString(format);
    }
    return {};
}

}  // namespace engine::text
