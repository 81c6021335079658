// Checks of a personal name and a resident identity number for the identity verification, and the
// age an identity number gives.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

class IdCardUtil {
public:
    // At least two CJK ideographs; the middle dot or the vertical bar may stand between them.
    static bool CheckRealName(std::string_view realName);
    // A valid 15- or 18-character number; any other length is invalid.
    static bool CheckIDCard(std::string_view idCard);
    static bool CheckIDCard15(std::string_view idCard);
    static bool CheckIDCard18(std::string_view idCard);
    // Whole years on the device's local date; 0 for another length or a date that does not exist.
    static int GetAge(std::string_view idCard);
    // The same against a given local date.
    static int GetAge(std::string_view idCard, int year, int month, int day);

    static constexpr std::int64_t s_Verification17 = 10'000'000'000'000'000;  // 10^16
    static constexpr std::int64_t s_Verification15 = 100'000'000'000'000;     // 10^14
    static constexpr const char* REGION_CODES =
        "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
    static constexpr int WEIGHTS[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char CHECK_CHARACTERS[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};
};

}  // namespace game
