/*
 * Finds listed words in a text, even with skippable characters between their letters, and can mask
 * them. Init turns the words into per-unit tables and a set; DetectIllegalWords tries each
 * possible start, lets the tables discard most candidates cheaply and asks the set for the final
 * answer. Filter overwrites the spans found. Positions and lengths count UTF-16 units. The tables
 * and the scratch buffer are static and shared, so Init must come before detection and calls must
 * not run at the same time.
 */
#include "game/account/IllegalWordDetection.hpp"

#include "engine/core/ResetRegistry.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/text/Utf.hpp"

namespace game {

namespace {
// The tables are static and outlive any object, so Reset is handed to the reset registry to clear
// them.
const engine::ResetHook s_IllegalWordDetectionReset{"IllegalWordDetection", &IllegalWordDetection::Reset};
}  // namespace

std::unordered_set<std::u16string> IllegalWordDetection::wordsSet;
std::array<std::uint8_t, IllegalWordDetection::UNITS> IllegalWordDetection::fastCheck{};
std::array<std::uint8_t, IllegalWordDetection::UNITS> IllegalWordDetection::fastLength{};
std::array<std::uint8_t, IllegalWordDetection::UNITS> IllegalWordDetection::startCache{};
std::bitset<IllegalWordDetection::UNITS> IllegalWordDetection::endCache;
std::bitset<IllegalWordDetection::UNITS> IllegalWordDetection::SkipBitArray;
std::u16string IllegalWordDetection::dectectedBuffer;
std::size_t IllegalWordDetection::s_MaxWordLength = 0;

namespace {

bool IsAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }

// Simple one-to-one lowering of the capitals of the common alphabets; the length never changes.
char16_t ToLowerUnit(char16_t c) {
    if (IsAsciiUpper(c)) return static_cast<char16_t>(c + 0x20);
    // Capitals and small letters lie 0x20 apart in these ranges, so U+00C0 becomes U+00E0. U+00D7
    // is the multiplication sign and U+03A2 is unassigned, so both stay as they are.
    if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) ||
        (c >= 0x0410 && c <= 0x042F) || (c >= 0xFF21 && c <= 0xFF3A))
        return static_cast<char16_t>(c + 0x20);
    // This Cyrillic row lies 0x50 from its small letters: U+0401 becomes U+0451.
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    return c;
}

std::u16string LowerAscii(std::u16string text) {
    for (char16_t& c : text)
        if (IsAsciiUpper(c)) c = static_cast<char16_t>(c + 0x20);
    return text;
}

}  // namespace

void IllegalWordDetection::Init(const std::vector<std::string>& badwords) {
    // Calls add to the tables; only Reset empties them.
    if (badwords.empty()) return;
    for (const std::string& utf8 : badwords) {
        auto converted = engine::text::Utf8ToUtf16(utf8);
        if (!converted || converted->empty()) continue;
        const std::u16string word = LowerAscii(std::move(*converted));
        s_MaxWordLength = std::max(s_MaxWordLength, word.size());
        // Bit k means that the unit occurs at index k of some word, with bit 7 for index 7 and
        // beyond. The word "abc" sets bit 0 for a, bit 1 for b and bit 2 for c.
        for (std::size_t k = 0; k < word.size(); ++k)
            fastCheck[word[k]] = static_cast<std::uint8_t>(fastCheck[word[k]] | (1u << std::min<std::size_t>(k, 7)));
        // Word lengths are kept by first unit, capped at 8 to fit a byte: "abc" sets bit 2 in
        // fastLength for a and raises its startCache to at least 3.
        const auto capped = static_cast<std::uint8_t>(std::min<std::size_t>(8, word.size()));
        const char16_t first = word.front();
        fastLength[first] = static_cast<std::uint8_t>(fastLength[first] | (1u << (capped - 1)));
        startCache[first] = std::max(startCache[first], capped);
        endCache[word.back()] = true;
        wordsSet.insert(word);
    }
    if (dectectedBuffer.size() < s_MaxWordLength) dectectedBuffer.resize(s_MaxWordLength);
    MarkSkipSet();
}

void IllegalWordDetection::MarkSkipSet() {
    // SkipList holds pairs of first and last character, both included. The 32-bit counter can pass
    // U+FFFF, where a 16-bit one would wrap and loop forever.
    for (std::size_t i = 0; i < SkipList.size(); i += 2)
        for (char32_t c = SkipList[i]; c <= SkipList[i + 1]; ++c) SkipBitArray[c] = true;
}

std::map<int, int> IllegalWordDetection::DetectIllegalWords(std::string_view text) {
    auto converted = engine::text::Utf8ToUtf16(text);
    if (!converted) return {};
    return DetectIllegalWords(std::u16string_view(*converted));
}

std::map<int, int> IllegalWordDetection::DetectIllegalWords(std::u16string_view text) {
    std::map<int, int> found;
    if (text.empty()) return found;
    std::u16string lowered(text);
    if (EnsuranceLower(text))
        for (char16_t& c : lowered) c = ToLowerUnit(c);
    // A candidate can grow as long as the text, and the writes below are unchecked, so the buffer
    // must be at least that long. Doubling keeps later regrowth rare.
    if (lowered.size() > dectectedBuffer.size())
        dectectedBuffer.resize(std::max(dectectedBuffer.size() * 2, lowered.size()));

    const std::size_t length = lowered.size();
    std::size_t pos = (fastCheck[lowered[0]] & 1) == 0 ? 1 : 0;
    while (pos < length) {
        while ((fastCheck[lowered[pos]] & 1) == 0 && pos < length - 1) ++pos;
        const char16_t first = lowered[pos];
        // Words of one unit are recorded here, since the inner loop starts at the second unit. The
        // startCache test also covers the last position, where the search for a start stops even
        // without a match.
        if (startCache[first] != 0 && (fastLength[first] & 1) != 0) found[static_cast<int>(pos)] = 1;

        std::size_t candidate = 0;
        dectectedBuffer[candidate++] = first;
        // The cache holds lengths only up to 8; longer words are bounded by the longest word instead.
        const std::size_t limit = startCache[first] < 8 ? startCache[first] : s_MaxWordLength;
        // Subtracting the skipped units from i gives the index within the candidate word.
        std::size_t skipped = 0;
        for (std::size_t i = 1; i < length - pos; ++i) {
            const char16_t c = lowered[pos + i];
            if (SkipBitArray[c]) {
                ++skipped;
                continue;
            }
            // Gives up once c occurs in no word at this index or later; indexes from 7 up share
            // one bit.
            if ((fastCheck[c] >> std::min<std::size_t>(i - skipped, 7)) == 0) break;
            dectectedBuffer[candidate++] = c;
            // A cheap test before hashing: some word with this first unit must be long enough, and
            // c must end some word. It can let a non-word through, so the set decides.
            if ((fastLength[first] >> std::min<std::size_t>(i - 1 - skipped, 7)) != 0 && endCache[c]) {
                if (wordsSet.contains(dectectedBuffer.substr(0, candidate))) {
                    int& recorded = found[static_cast<int>(pos)];
                    // The length includes skipped units: if * is skippable, "abc" found in "a*b*c"
                    // is recorded as 5. The scan for this start ends here, so with both "ab" and
                    // "abc" listed, the text "abc" gives 2 at position 0.
                    recorded = std::max(recorded, static_cast<int>(i + 1));
                    break;
                }
            } else if (i - skipped > limit) {
                break;
            }
        }
        // Moves on by one unit, not past the match, so recorded spans may overlap; Filter simply
        // masks the overlap twice.
        ++pos;
    }
    return found;
}

std::string IllegalWordDetection::Filter(std::string_view text, std::string_view mask) {
    auto converted = engine::text::Utf8ToUtf16(text);
    if (!converted) return std::string(text);
    const auto matches = DetectIllegalWords(std::u16string_view(*converted));
    if (matches.empty()) return std::string(text);
    // Checked only once there is something to mask, so an empty mask throws for a text with
    // matches and goes unnoticed otherwise. Only the first unit of the mask is used, repeated for
    // each unit masked.
    auto maskUnits = engine::text::Utf8ToUtf16(mask);
    if (!maskUnits || maskUnits->empty()) throw std::invalid_argument("the mask text is empty");
    std::u16string masked = std::move(*converted);
    for (const auto& [start, count] : matches)
        for (int i = start; i < start + count && i < static_cast<int>(masked.size()); ++i)
            masked[static_cast<std::size_t>(i)] = maskUnits->front();
    auto result = engine::text::Utf16ToUtf8(masked);
    if (!result) throw std::runtime_error("a match splits a character of the text");
    return *result;
}

// Touches ASCII capitals only. Bytes of longer UTF-8 characters lie outside A to Z, so they pass
// through whole.
std::string IllegalWordDetection::OriginalToLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    return lowered;
}

bool IllegalWordDetection::EnsuranceLower(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IllegalWordDetection::EnsuranceLower(std::u16string_view text) { return std::ranges::any_of(text, IsAsciiUpper); }

std::vector<std::string> IllegalWordDetection::SplitWordList(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs one step past the end to close the last line. "a\r\nb" gives "a", an empty entry and
    // "b"; Init ignores empty entries.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// Clears the skip marks as well, so nothing is detected until Init runs again.
void IllegalWordDetection::Reset() {
    wordsSet.clear();
    fastCheck.fill(0);
    fastLength.fill(0);
    startCache.fill(0);
    endCache.reset();
    SkipBitArray.reset();
    dectectedBuffer.clear();
    s_MaxWordLength = 0;
}

}  // namespace game
