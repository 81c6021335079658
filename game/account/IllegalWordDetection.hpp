// The local sensitive-word detector: one shared word set with per-code-unit lookup tables, matched
// over UTF-16 code units with a set of characters skipped inside words.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game {

class IllegalWordDetection {
public:
    // Adds the non-empty words (ASCII capitals lowered); words are only ever added.
    static void Init(const std::vector<std::string>& badwords);
    // Start index to length, in UTF-16 units, of each match; a longer match at a start replaces a shorter.
    static std::map<int, int> DetectIllegalWords(std::string_view text);
    static std::map<int, int> DetectIllegalWords(std::u16string_view text);
    // A copy of the text with every unit of every match replaced by the first character of `mask`.
    static std::string Filter(std::string_view text, std::string_view mask);
    static std::string OriginalToLower(std::string_view text);
    // Whether the text holds an ASCII capital.
    static bool EnsuranceLower(std::string_view text);
    static bool EnsuranceLower(std::u16string_view text);

    // The words of a word list text: one a line, CR and LF both end a line (empty lines stay empty).
    static std::vector<std::string> SplitWordList(const std::string& text);
    static bool HasWord(const std::u16string& word) { return wordsSet.contains(word); }
    static std::size_t WordCount() { return wordsSet.size(); }
    static void Reset();

    // The address of the packaged word list, one word a line.
    static constexpr const char* WORD_LIST_ADDRESS = "IllegalWords";
    // Characters ignored inside a word while matching: white space, most ASCII punctuation, Greek
    // letters, CJK and full-width punctuation, and various symbols. Pairs of inclusive bounds.
    static constexpr std::array<char16_t, 152> SkipList = {
        0x0009, 0x000A, 0x000D, 0x000D, 0x0020, 0x002B, 0x002D, 0x002D, 0x003A, 0x003B, 0x003D, 0x003D, 0x0040, 0x0040,
        0x005E, 0x005F, 0x007B, 0x007E, 0x00A4, 0x00A4, 0x00A7, 0x00A8, 0x00B0, 0x00B1, 0x00B7, 0x00B7, 0x00D7, 0x00D7,
        0x00F7, 0x00F7, 0x02C9, 0x02C9, 0x0391, 0x03A1, 0x03A3, 0x03A9, 0x03B1, 0x03C1, 0x03C3, 0x03C9, 0x2014, 0x2016,
        0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x2026, 0x2030, 0x2030, 0x203B, 0x203B, 0x20AC, 0x20AC, 0x2103, 0x2103,
        0x2116, 0x2116, 0x2160, 0x216B, 0x2190, 0x2193, 0x2208, 0x2208, 0x220F, 0x220F, 0x2211, 0x2211, 0x221A, 0x221A,
        0x221D, 0x221E, 0x2220, 0x2220, 0x2225, 0x2225, 0x2227, 0x222B, 0x222E, 0x222E, 0x2234, 0x2237, 0x223D, 0x223D,
        0x2248, 0x2248, 0x224C, 0x224C, 0x2260, 0x2261, 0x2264, 0x2265, 0x226E, 0x226F, 0x2299, 0x2299, 0x22A5, 0x22A5,
        0x2312, 0x2312, 0x2460, 0x2469, 0x2474, 0x249B, 0x2500, 0x250E, 0x2510, 0x254B, 0x25A0, 0x25A1, 0x25B2, 0x25B3,
        0x25C6, 0x25C7, 0x25CB, 0x25CB, 0x25CE, 0x25CF, 0x2605, 0x2606, 0x2640, 0x2640, 0x2642, 0x2642, 0x3001, 0x3003,
        0x3005, 0x3005, 0x3008, 0x3011, 0x3013, 0x3017, 0x3220, 0x3229, 0xFE3F, 0xFE3F, 0xFF01, 0xFF03, 0xFF06, 0xFF09,
        0xFF0B, 0xFF0F, 0xFF1A, 0xFF20, 0xFF3B, 0xFF3D, 0xFF3F, 0xFF40, 0xFF5B, 0xFF5E, 0xFFE3, 0xFFE3,
    };
    static bool IsSkipped(char16_t c) { return SkipBitArray[c]; }

private:
    static constexpr std::size_t UNITS = 65536;
    static void MarkSkipSet();

    static std::unordered_set<std::u16string> wordsSet;
    static std::array<std::uint8_t, UNITS> fastCheck;   // bit k: some word has the unit at position min(k, 7)
    static std::array<std::uint8_t, UNITS> fastLength;  // for a first unit, bit k: a word of length min(k+1, 8)
    static std::array<std::uint8_t, UNITS> startCache;  // for a first unit, the greatest min(8, length)
    static std::bitset<UNITS> endCache;                 // the unit ends some word
    static std::bitset<UNITS> SkipBitArray;
    static std::u16string dectectedBuffer;  // scratch for a candidate word
    static std::size_t s_MaxWordLength;
};

}  // namespace game
