/*
 * Shortens decimal texts by keeping their leading characters and adding the unit for the dropped
 * groups of three, and reads decimal texts back into big integers. The shortening works on
 * characters, not on the value, so a minus sign counts towards the length.
 */
#include "game/ui/BigIntegerExtensions.hpp"

#include <cctype>

#include "engine/json/BigInteger.hpp"

namespace game {

std::string BigIntegerExtensions::ToUnitString(const BigInteger& bigInteger, int startDigits) {
    return ConvertToUnitString(bigInteger.str(), startDigits);
}

std::string BigIntegerExtensions::ConvertToUnitString(std::string_view originStr, int startDigits) {
    const int n = static_cast<int>(originStr.size());
    if (n < startDigits) return std::string(originStr);
    // The kept characters plus three per unit step add up to n: 7 characters give q = 2 and r = 1,
    // so 4 stay with unit 1 ("1234K"); 8 keep 2 with unit 2 ("12M").
    const int q = n / 3;
    const int r = n % 3;
    int keep = 3;
    int unit = q - 1;
    if (r == 1) keep = 4;
    else if (r == 2) {
        keep = 2;
        unit = q;
    }
    // A text shorter than what a unit keeps only arises with startDigits below 4.
    std::string out(originStr.substr(0, static_cast<std::size_t>(std::min(keep, n))));
    if (unit >= 1 && unit <= static_cast<int>(EN_NUMBER_UNIT.size())) out += EN_NUMBER_UNIT[unit - 1];
    else if (unit > static_cast<int>(EN_NUMBER_UNIT.size()))
        out += GetCustomUnitString(unit - static_cast<int>(EN_NUMBER_UNIT.size()));
    return out;
}

std::string BigIntegerExtensions::GetCustomUnitString(int count) {
    if (count < 1) return {};
    const int whole = count / 26;
    const int rest = count % 26;
    std::string out(2, UNIT_START_CHAR);
    // Z closes a group of 26: count 26 gives whole = 1, rest = 0 and "AZ", while 27 gives "BA".
    if (rest == 0) {
        out[0] = static_cast<char>(UNIT_START_CHAR + whole - 1);
        out[1] = UNIT_END_CHAR;
    } else {
        out[0] = static_cast<char>(UNIT_START_CHAR + whole);
        out[1] = static_cast<char>(UNIT_START_CHAR + rest - 1);
    }
    return out;
}

BigInteger BigIntegerExtensions::ParseOrZero(std::string_view decimal) {
    std::string_view digits = decimal;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    if (digits.empty()) return 0;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    try {
        // Only a leading plus is cut off; a minus stays and reaches the parser.
        return engine::json::ParseBigInteger(std::string(decimal[0] == '+' ? decimal.substr(1) : decimal));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace game
