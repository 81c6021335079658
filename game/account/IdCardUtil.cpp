/*
 * Validates names and identity numbers and derives an age from a number. CheckIDCard picks the
 * check by length; both checks test digits, leading zero, region and birth date in turn, and the
 * 18-character one adds a check character. ReadBirthDate serves these checks and GetAge alike, so
 * they agree on which dates exist. Everything works on the arguments and constants, with no stored
 * state.
 */
#include "game/account/IdCardUtil.hpp"

#include <cctype>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/text/Time.hpp"
#include "engine/text/Utf.hpp"

namespace game {

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// 29 February 2000 passes, since 2000 divides by 400; 29 February 1900 fails, since 1900 divides
// by 100 but not by 400. The month is checked before it indexes DAYS.
bool IsValidDate(int year, int month, int day) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int last = DAYS[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    return day <= last;
}

// The codes stand in one string, parted by x. A piece such as "1x" is found there too, hence the
// second test.
bool InRegionList(std::string_view idCard) {
    return std::string_view(IdCardUtil::REGION_CODES).find(idCard.substr(0, 2)) != std::string_view::npos &&
           idCard.substr(0, 2).find('x') == std::string_view::npos;
}

struct BirthDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Digits of the date part; a non-digit gives an impossible date.
bool ReadBirthDate(std::string_view idCard, BirthDate& out) {
    // In 18 characters the date is YYYYMMDD from index 6; in 15 it is YYMMDD with the century
    // fixed at 1900, so 850307 gives 7 March 1985.
    std::string_view part;
    if (idCard.size() == 18) part = idCard.substr(6, 8);
    else if (idCard.size() == 15) part = idCard.substr(6, 6);
    else return false;
    if (!AllDigits(part)) return false;
    if (part.size() == 8) out = {Number(part.substr(0, 4)), Number(part.substr(4, 2)), Number(part.substr(6, 2))};
    else out = {1900 + Number(part.substr(0, 2)), Number(part.substr(2, 2)), Number(part.substr(4, 2))};
    return IsValidDate(out.year, out.month, out.day);
}

}  // namespace

bool IdCardUtil::CheckRealName(std::string_view realName) {
    // Lengths count code points, not bytes: one ideograph takes three bytes in UTF-8 and still
    // fails the test for two.
    const auto chars = engine::text::DecodeUtf8(realName);
    if (chars.size() < 2) return false;
    auto ideograph = [](char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; };
    if (!ideograph(chars.front()) || !ideograph(chars.back())) return false;
    for (std::size_t i = 1; i + 1 < chars.size(); ++i)
        if (!ideograph(chars[i]) && chars[i] != U'\u00B7' && chars[i] != U'|') return false;
    return true;
}

bool IdCardUtil::CheckIDCard(std::string_view idCard) {
    if (idCard.size() == 18) return CheckIDCard18(idCard);
    if (idCard.size() == 15) return CheckIDCard15(idCard);
    return false;
}

bool IdCardUtil::CheckIDCard15(std::string_view idCard) {
    if (idCard.size() != 15 || !AllDigits(idCard)) return false;
    // The digit check has to come first, because stoll throws on text that holds no number. The
    // bound of 10^14 rejects a leading zero.
    if (std::stoll(std::string(idCard)) < s_Verification15) return false;
    if (!InRegionList(idCard)) return false;
    BirthDate birth;
    return ReadBirthDate(idCard, birth);
}

bool IdCardUtil::CheckIDCard18(std::string_view idCard) {
    if (idCard.size() != 18) return false;
    const std::string_view body = idCard.substr(0, 17);
    if (!AllDigits(body) || std::stoll(std::string(body)) < s_Verification17) return false;
    // Lowered because the check table holds a small x. The cast matters because tolower is
    // undefined for negative values other than EOF.
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(idCard[17])));
    if (!((last >= '0' && last <= '9') || last == 'x')) return false;
    if (!InRegionList(idCard)) return false;
    BirthDate birth;
    if (!ReadBirthDate(idCard, birth)) return false;
    int sum = 0;
    // The weights add up to 100, so the sum is at most 900. A sum of 189, for example, leaves 2
    // modulo 11, and entry 2 is x.
    for (std::size_t i = 0; i < 17; ++i) sum += WEIGHTS[i] * (body[i] - '0');
    return CHECK_CHARACTERS[sum % 11] == last;
}

int IdCardUtil::GetAge(std::string_view idCard) {
    const auto today =
        engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), engine::Clock::LocalOffsetMinutes());
    return GetAge(idCard, today.Year(), today.Month(), today.Day());
}

// Someone born on 10 May 2000 is 17 on 9 May 2018 and 18 a day later. Region and check character
// are not looked at, and 0 also stands for an unreadable date, so call CheckIDCard first where
// that difference matters.
int IdCardUtil::GetAge(std::string_view idCard, int year, int month, int day) {
    BirthDate birth;
    if (!ReadBirthDate(idCard, birth)) return 0;
    // Both dates are local calendar dates: no zone shift can move the birthday.
    int age = year - birth.year;
    if (month < birth.month || (month == birth.month && day < birth.day)) --age;
    return age < 0 ? 0 : age;
}

}  // namespace game
