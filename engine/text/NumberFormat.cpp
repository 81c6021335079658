// Number formatting by the rules of the runtime the game's texts are written for (invariant
// culture: '.' for decimals, ',' for groups of three), over a decimal digit buffer:
// - integers format their exact digits;
// - float and double standard formats (F, N, P, E, G with a precision) format the exact binary
//   value, rounded half away from zero at the last digit shown (2.5 "F0" is 3, 0.125 "F2" 0.13);
// - custom formats ("0.##", "+0;-0") first take 15 significant digits of a double (7 of a float),
//   then round that decimal text half away from zero to the digits the format shows, so 1.005
//   "0.00" is 1.01 while "F2" gives 1.00;
// - the default text is the shortest text that reads back as the same value, in the general
//   form: scientific ("1E+30", "1E-05") when the exponent is below -5 or at least 17 digits for a
//   double (9 for a float).
// The percent pattern is "n%" / "-n%" as the game's texts show it (the invariant culture would
// put a space before the sign). Negative zero keeps its sign in the standard formats and wherever
// the runtime writes it ("-0"), as a float's sign is part of its value there.
#include "engine/text/detail/NumberFormat.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <ios>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

#include "engine/text/FormatError.hpp"

namespace engine::text::detail {

namespace {

constexpr int MAX_PRECISION = 999;
constexpr int DOUBLE_CUSTOM_DIGITS = 15;
constexpr int SINGLE_CUSTOM_DIGITS = 7;
constexpr int DOUBLE_ROUND_TRIP_DIGITS = 17;
constexpr int SINGLE_ROUND_TRIP_DIGITS = 9;

// value = 0.digits × 10^scale; digits hold no leading or trailing zeros and are empty for zero.
struct Number {
    bool negative = false;
    bool floating = false;  // floats keep the sign of a value that rounds to zero
    std::string digits;
    int scale = 0;
};

// A standard format is one letter and an optional precision; anything else is custom (letter 0).
struct Spec {
    char letter = 0;
    int precision = -1;
};

[[noreturn]] void Fail(std::string_view format, std::string_view reason) {
    throw FormatError("numeric format \"" + std::string(format) + "\": " + std::string(reason));
}

Spec ParseSpec(std::string_view format) {
    if (format.empty()) return {'G', -1};
    const char c = format[0];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) return {};
    if (format.size() == 1) return {c, -1};
    if (format.size() > 10) return {};
    int precision = 0;
    for (char d : format.substr(1)) {
        if (d < '0' || d > '9') return {};
        precision = precision * 10 + (d - '0');
    }
    if (precision > MAX_PRECISION) Fail(format, "precision above 999");
    return {c, precision};
}

void Normalize(Number& n) {
    const auto lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
    } else {
        n.digits.erase(0, lead);
        n.scale -= static_cast<int>(lead);
        n.digits.erase(n.digits.find_last_not_of('0') + 1);
    }
    if (n.digits.empty()) {
        n.scale = 0;
        if (!n.floating) n.negative = false;
    }
}

// Keeps `pos` digits, rounding up when the first dropped digit is 5 or more.
void Round(Number& n, int pos) {
    if (pos < 0) {
        n.digits.clear();
    } else if (pos < static_cast<int>(n.digits.size())) {
        const bool up = n.digits[pos] >= '5';
        n.digits.resize(pos);
        if (up) {
            int i = pos - 1;
            while (i >= 0 && n.digits[i] == '9') --i;
            if (i < 0) {
                n.digits = "1";
                ++n.scale;
            } else {
                ++n.digits[i];
                n.digits.resize(i + 1);
            }
        }
    }
    Normalize(n);
}

// Reads "123.45" or "1.2345e+02" as written by std::to_chars.
Number ParseDecimal(std::string_view text, bool negative, bool floating) {
    Number n;
    n.negative = negative;
    n.floating = floating;
    int intDigits = 0;
    bool dot = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            n.digits += c;
            if (!dot) ++intDigits;
        } else if (c == '.') {
            dot = true;
        } else if (c == 'e') {
            std::size_t at = i + 1;
            if (at < text.size() && text[at] == '+') ++at;
            int exponent = 0;
            std::from_chars(text.data() + at, text.data() + text.size(), exponent);
            intDigits += exponent;
            break;
        }
    }
    n.scale = intDigits;
    Normalize(n);
    return n;
}

Number FromInteger(bool negative, std::uint64_t magnitude) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    return ParseDecimal(std::string_view(buf, end - buf), negative, false);
}

// Decimal places of the exact expansion of a positive finite double: 2^-k has k of them.
int ExactFractionDigits(double a) {
    int e;
    const double m = std::frexp(a, &e);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    const int lowestBit = e - 53 + std::countr_zero(mantissa);
    return lowestBit < 0 ? -lowestBit : 0;
}

// Big enough for every fixed text of a double the helpers below ask for.
using Buffer = std::array<char, 2200>;

Number Fixed(double a, int decimals, bool negative) {
    Buffer buf;
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, decimals).ptr;
    return ParseDecimal(std::string_view(buf.data(), end - buf.data()), negative, true);
}

// The digits of a finite double rounded half away from zero at `decimals` places. to_chars
// rounds the exact value correctly but ties to even; a tie needs an exact expansion of exactly
// decimals + 1 places, which is short, so that case is expanded and rounded here.
Number RoundedDecimals(double v, int decimals) {
    const double a = std::fabs(v);
    const bool negative = std::signbit(v);
    if (a == 0) return Number{negative, true, {}, 0};
    const int exact = ExactFractionDigits(a);
    if (exact > decimals + 1) return Fixed(a, decimals, negative);
    Number n = Fixed(a, exact, negative);
    Round(n, n.scale + decimals);
    return n;
}

// The same for `count` significant digits.
Number RoundedSignificant(double v, int count) {
    const double a = std::fabs(v);
    const bool negative = std::signbit(v);
    if (a == 0) return Number{negative, true, {}, 0};
    const int exact = ExactFractionDigits(a);
    if (exact > 0) {
        Buffer buf;
        const auto end =
            std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, count - 1).ptr;
        Number n = ParseDecimal(std::string_view(buf.data(), end - buf.data()), negative, true);
        // The exact value has (its decimal exponent + exact + 1) significant digits; the decimal
        // exponent is the one written or one below it. Only count + 1 of them can be a tie.
        if (exact + n.scale > count + 2) return n;
    }
    Number n = Fixed(a, exact, negative);
    Round(n, count);
    return n;
}

template <class F>
Number Shortest(F v) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific).ptr;
    return ParseDecimal(std::string_view(buf, end - buf), std::signbit(v), true);
}

class Writer {
public:
    explicit Writer(const Number& n) : m_N(n) {}
    char Next() { return m_Cur < m_N.digits.size() ? m_N.digits[m_Cur++] : '0'; }
    bool HasMore() const { return m_Cur < m_N.digits.size(); }

private:
    const Number& m_N;
    std::size_t m_Cur = 0;
};

void AppendExponent(std::string& out, int value, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < minDigits) out.append(minDigits - text.size(), '0');
    out += text;
}

void AppendSign(std::string& out, const Number& n) {
    if (n.negative) out += '-';
}

// F, N and P: the integer part (grouped by three for N and P) and exactly `decimals` places.
void AppendFixed(std::string& out, const Number& n, int decimals, bool groups) {
    Writer w(n);
    int digPos = n.scale;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            if (groups && i > 0 && (digPos - i) % 3 == 0) out += ',';
            out += w.Next();
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            if (digPos < 0) {
                out += '0';
                ++digPos;
            } else {
                out += w.Next();
            }
        }
    }
}

void AppendScientific(std::string& out, const Number& n, int digits, char letter) {
    Writer w(n);
    out += w.Next();
    if (digits != 1) {
        out += '.';
        for (int i = 1; i < digits; ++i) out += w.Next();
    }
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, letter, 3, true);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char letter) {
    Writer w(n);
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    if (digPos > 0) {
        do {
            out += w.Next();
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (w.HasMore() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (w.HasMore()) out += w.Next();
    }
    if (scientific) AppendExponent(out, n.scale - 1, letter, 2, true);
}

// Start of the given section (0 positive, 1 negative, 2 zero), or of the first when it is absent or empty.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {}
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';' && --section == 0) {
            return src < f.size() && f[src] != ';' ? src : 0;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view f, std::size_t at) { return f.substr(at, 3) == "\u2030"; }

// The picture of one section of a custom format.
struct Picture {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    int scaleAdjust = 0;
    bool scientific = false;
    bool thousandSeps = false;
};

Picture ReadPicture(std::string_view f, std::size_t src) {
    Picture p;
    int thousandPos = -1, thousandCount = 0;
    const auto at = [&](std::size_t i) { return i < f.size() ? f[i] : '\0'; };
    while (src < f.size() && f[src] != ';') {
        const char ch = f[src++];
        switch (ch) {
            case '#':
                ++p.digitCount;
                break;
            case '0':
                if (p.firstDigit == INT_MAX) p.firstDigit = p.digitCount;
                p.lastDigit = ++p.digitCount;
                break;
            case '.':
                if (p.decimalPos < 0) p.decimalPos = p.digitCount;
                break;
            case ',':
                // Commas right before the decimal point divide by 1000 each; others group.
                if (p.digitCount > 0 && p.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == p.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        p.thousandSeps = true;
                    }
                    thousandPos = p.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                p.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch) {}
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case 'E':
            case 'e':
                if (at(src) == '0' || ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
                    while (++src < f.size() && f[src] == '0') {}
                    p.scientific = true;
                }
                break;
            default:
                if (IsPerMille(f, src - 1)) {
                    p.scaleAdjust += 3;
                    src += 2;
                }
                break;
        }
    }
    if (p.decimalPos < 0) p.decimalPos = p.digitCount;
    if (thousandPos >= 0) {
        if (thousandPos == p.decimalPos) p.scaleAdjust -= thousandCount * 3;
        else p.thousandSeps = true;
    }
    return p;
}

std::string FormatCustom(Number number, std::string_view f) {
    std::size_t section = FindSection(f, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    Picture p;
    for (;;) {
        p = ReadPicture(f, section);
        if (number.digits.empty()) {
            Normalize(number);
            break;
        }
        number.scale += p.scaleAdjust;
        Round(number, p.scientific ? p.digitCount : number.scale + p.digitCount - p.decimalPos);
        // A value that rounds to zero takes the zero section when there is one.
        const std::size_t zero = FindSection(f, 2);
        if (!number.digits.empty() || zero == section) break;
        section = zero;
    }

    const int firstDigit = p.firstDigit < p.decimalPos ? p.decimalPos - p.firstDigit : 0;
    const int lastDigit = p.lastDigit > p.decimalPos ? p.decimalPos - p.lastDigit : 0;
    int digPos = p.scientific ? p.decimalPos : std::max(number.scale, p.decimalPos);
    // Digits the picture has no place for (positive) or places without digits (negative).
    int adjust = p.scientific ? 0 : number.scale - p.decimalPos;

    std::vector<int> groupAt;  // digit positions, from the right, after which a separator goes
    if (p.thousandSeps) {
        const int shown = std::max(firstDigit, digPos + std::min(adjust, 0));
        for (int g = 3; shown > g; g += 3) groupAt.push_back(g);
    }
    int group = static_cast<int>(groupAt.size()) - 1;

    std::string out;
    Writer w(number);
    const auto append = [&](char c) {
        out += c;
        if (p.thousandSeps && digPos > 1 && group >= 0 && digPos == groupAt[group] + 1) {
            out += ',';
            --group;
        }
    };
    const auto at = [&](std::size_t i) { return i < f.size() ? f[i] : '\0'; };
    bool decimalWritten = false;
    bool scientific = p.scientific;
    std::size_t src = section;
    while (src < f.size() && f[src] != ';') {
        const char ch = f[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos) append(w.Next());
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = w.HasMore() ? w.Next() : digPos > lastDigit ? '0' : '\0';
                }
                if (c) append(c);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (p.decimalPos < p.digitCount && w.HasMore())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out += f[src++];
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out += f[src++];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += ch;
                    if (at(src) == '+' || at(src) == '-') out += f[src++];
                    while (at(src) == '0') out += f[src++];
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (at(src) == '0') ++minDigits;
                else if (at(src) == '+' && at(src + 1) == '0') positiveSign = true;
                else if (!(at(src) == '-' && at(src + 1) == '0')) {
                    out += ch;
                    break;
                }
                while (++src < f.size() && f[src] == '0') ++minDigits;
                AppendExponent(out, number.digits.empty() ? 0 : number.scale - p.decimalPos, ch,
                               std::min(minDigits, 10), positiveSign);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    // The first section writes the sign itself; the others carry theirs as literal text. A format
    // with a negative section writes no sign of its own, also for a value that rounds to zero.
    const bool signedSections = FindSection(f, 1) != 0;
    if (number.negative && section == 0 && !signedSections && (number.scale != 0 || !out.empty()))
        out.insert(0, 1, '-');
    return out;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Hex(std::uint64_t value, char letter, int precision) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value, 16).ptr;
    std::string out(buf, end);
    if (letter == 'X') std::transform(out.begin(), out.end(), out.begin(), Upper);
    if (static_cast<int>(out.size()) < precision) out.insert(0, precision - out.size(), '0');
    return out;
}

// Standard formats of an integer other than X, and custom formats.
std::string FormatIntegerNumber(Number n, const Spec& spec, std::string_view format) {
    std::string out;
    const int precision = spec.precision;
    switch (Upper(spec.letter)) {
        case 'G':
            if (precision > 0) {
                Round(n, precision);
                AppendSign(out, n);
                AppendGeneral(out, n, precision, spec.letter == 'G' ? 'E' : 'e');
                return out;
            }
            [[fallthrough]];
        case 'D': {
            AppendSign(out, n);
            const int digits = std::max(n.scale, 1);
            if (precision > digits) out.append(precision - digits, '0');
            AppendFixed(out, n, 0, false);
            return out;
        }
        case 'F':
        case 'N':
            AppendSign(out, n);
            AppendFixed(out, n, precision < 0 ? 2 : precision, Upper(spec.letter) == 'N');
            return out;
        case 'E': {
            const int digits = (precision < 0 ? 6 : precision) + 1;
            Round(n, digits);
            AppendSign(out, n);
            AppendScientific(out, n, digits, spec.letter);
            return out;
        }
        case 'P':
            if (!n.digits.empty()) n.scale += 2;
            AppendSign(out, n);
            AppendFixed(out, n, precision < 0 ? 2 : precision, true);
            out += '%';
            return out;
        case 0:
            return FormatCustom(std::move(n), format);
        default:
            Fail(format, "not a format of integers");
    }
}

template <class F>
std::string FormatFloating(F value, std::string_view format, int customDigits, int roundTripDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Spec spec = ParseSpec(format);
    const double v = value;
    const int precision = spec.precision;
    std::string out;
    Number n;
    switch (Upper(spec.letter)) {
        case 'R':
        case 'G': {
            const char letter = spec.letter == 'G' || spec.letter == 'R' ? 'E' : 'e';
            if (precision > 0 && Upper(spec.letter) == 'G') {
                n = RoundedSignificant(v, precision);
                AppendSign(out, n);
                AppendGeneral(out, n, precision, letter);
            } else {
                n = Shortest(value);
                AppendSign(out, n);
                AppendGeneral(out, n, std::max(static_cast<int>(n.digits.size()), roundTripDigits), letter);
            }
            return out;
        }
        case 'E': {
            const int digits = (precision < 0 ? 6 : precision) + 1;
            n = RoundedSignificant(v, digits);
            AppendSign(out, n);
            AppendScientific(out, n, digits, spec.letter);
            return out;
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            n = RoundedDecimals(v, decimals);
            AppendSign(out, n);
            AppendFixed(out, n, decimals, Upper(spec.letter) == 'N');
            return out;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            n = RoundedDecimals(v, decimals + 2);
            if (!n.digits.empty()) n.scale += 2;
            AppendSign(out, n);
            AppendFixed(out, n, decimals, true);
            out += '%';
            return out;
        }
        case 0:
            return FormatCustom(RoundedSignificant(v, customDigits), format);
        default:
            Fail(format, "not a format of floating-point numbers");
    }
}

// The plain text and the all-zero custom formats ("0", "00", "000") are most of what the screens
// write: digits straight from to_chars, zero-padded, the sign in front ("-05").
bool TryFormatIntegerDirect(bool negative, std::uint64_t magnitude, std::string_view format, std::string& out) {
    if (format.size() > 32) return false;
    for (char c : format)
        if (c != '0') return false;
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    const auto digits = static_cast<std::size_t>(end - buf);
    out.reserve((negative ? 1 : 0) + std::max(digits, format.size()));
    if (negative) out += '-';
    if (format.size() > digits) out.append(format.size() - digits, '0');
    out.append(buf, digits);
    return true;
}

// The default text of a finite, non-zero float or double, laid out in place around the shortest
// digits to_chars gives: in full where the decimal point falls within max(digits, roundTripDigits)
// places and at most three zeros after it, else scientific ("1E+30", "1E-05"), as the general
// rules write it. The only copy is into the returned string; this is the text most screens write.
template <class F>
std::string ShortestText(F value, int roundTripDigits) {
    // Room in front of the digits for "-0.000".
    char text[48];
    char* const sci = text + 8;
    char* const sciEnd = std::to_chars(sci, text + sizeof text, std::fabs(value), std::chars_format::scientific).ptr;
    // "d[.ddd]e±XX": the mantissa's digits are sci[0] and those after the point.
    char* e = sci + 1;
    while (*e != 'e') ++e;
    const int digits = static_cast<int>(e - sci) - (e - sci > 1 ? 1 : 0);
    int exponent = 0;
    for (const char* c = e + 2; c != sciEnd; ++c) exponent = exponent * 10 + (*c - '0');
    if (e[1] == '-') exponent = -exponent;
    const int scale = exponent + 1;
    const bool negative = std::signbit(value);
    char* begin = sci;
    char* end = sciEnd;
    if (scale > std::max(digits, roundTripDigits) || scale < -3) {
        *e = 'E';
    } else if (scale <= 0) {
        // "0." and -scale zeros in front of the digits, which close up over the point.
        sci[1] = sci[0];
        begin = sci + 1;
        end = begin + digits;
        for (int z = scale; z < 0; ++z) *--begin = '0';
        *--begin = '.';
        *--begin = '0';
    } else if (digits > scale) {
        // The point moves right by scale - 1 places.
        std::memmove(sci + 1, sci + 2, static_cast<std::size_t>(scale - 1));
        sci[scale] = '.';
        end = e;
    } else {
        // The digits close up over the point, then zeros up to the point.
        std::memmove(sci + 1, sci + 2, static_cast<std::size_t>(digits - 1));
        end = sci + digits;
        end = std::fill_n(end, scale - digits, '0');
    }
    if (negative) *--begin = '-';
    return std::string(begin, end);
}

}  // namespace

std::string FormatSigned(std::int64_t value, int bits, std::string_view format) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (std::string out; TryFormatIntegerDirect(value < 0, magnitude, format, out)) return out;
    const Spec spec = ParseSpec(format);
    if (Upper(spec.letter) == 'X') {
        const auto raw = static_cast<std::uint64_t>(value);
        return Hex(bits == 32 ? raw & 0xFFFF'FFFFu : raw, spec.letter, spec.precision);
    }
    return FormatIntegerNumber(FromInteger(value < 0, magnitude), spec, format);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    if (std::string out; TryFormatIntegerDirect(false, value, format, out)) return out;
    const Spec spec = ParseSpec(format);
    if (Upper(spec.letter) == 'X') return Hex(value, spec.letter, spec.precision);
    return FormatIntegerNumber(FromInteger(false, value), spec, format);
}

std::string FormatBigInteger(std::string_view decimal, std::string_view format) {
    const Spec spec = ParseSpec(format);
    const bool negative = !decimal.empty() && decimal[0] == '-';
    if (Upper(spec.letter) != 'X') {
        return FormatIntegerNumber(ParseDecimal(decimal.substr(negative ? 1 : 0), negative, false), spec, format);
    }
    // Hex of a big integer is its shortest two's complement: a leading 0 keeps a positive value
    // whose top digit is 8 or more from reading as negative (255 is "0FF", -1 is "F").
    using boost::multiprecision::cpp_int;
    const cpp_int value{std::string(decimal)};
    const cpp_int magnitude = negative ? cpp_int(-value - 1) : value;
    std::string hex = magnitude.is_zero() ? std::string() : magnitude.str(0, std::ios_base::hex);
    if (hex.empty() || hex[0] >= '8') hex.insert(0, 1, '0');
    char pad = '0';
    if (negative) {
        for (char& c : hex) {
            const int nibble = c <= '9' ? c - '0' : c - 'a' + 10;
            c = "0123456789abcdef"[15 - nibble];
        }
        pad = 'f';
    }
    if (static_cast<int>(hex.size()) < spec.precision) hex.insert(0, spec.precision - hex.size(), pad);
    if (spec.letter == 'X') std::transform(hex.begin(), hex.end(), hex.begin(), Upper);
    return hex;
}

std::string FormatSingle(float value, std::string_view format) {
    if (format.empty() && std::isfinite(value) && value != 0) return ShortestText(value, SINGLE_ROUND_TRIP_DIGITS);
    return FormatFloating(value, format, SINGLE_CUSTOM_DIGITS, SINGLE_ROUND_TRIP_DIGITS);
}

std::string FormatDouble(double value, std::string_view format) {
    if (format.empty() && std::isfinite(value) && value != 0) return ShortestText(value, DOUBLE_ROUND_TRIP_DIGITS);
    return FormatFloating(value, format, DOUBLE_CUSTOM_DIGITS, DOUBLE_ROUND_TRIP_DIGITS);
}

}  // namespace engine::text::detail
