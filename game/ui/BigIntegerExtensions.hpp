// Short forms of big numbers with unit letters ("123K", "10AA"), and labels bound to observable numbers.
#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

class BigIntegerExtensions {
public:
    static constexpr std::array<const char*, 8> EN_NUMBER_UNIT = {"K", "M", "G", "T", "P", "E", "Z", "Y"};
    static constexpr int DEFAULT_START_DIGITS = 6;
    static constexpr char UNIT_START_CHAR = 'A';
    static constexpr char UNIT_END_CHAR = 'Z';

    static std::string ToUnitString(const BigInteger& bigInteger, int startDigits = DEFAULT_START_DIGITS);
    template <std::integral T>
    static std::string ToUnitString(T value, int startDigits = DEFAULT_START_DIGITS) {
        return ConvertToUnitString(std::to_string(value), startDigits);
    }
    // Keeps the leading 2 to 4 characters of a decimal text and appends the unit; no rounding.
    static std::string ConvertToUnitString(std::string_view originStr, int startDigits = DEFAULT_START_DIGITS);
    // The two-letter unit number `count` from 1: "AA", ..., "AZ", "BA", ..., "ZZ" (676).
    static std::string GetCustomUnitString(int count);
    // Shows each value of `source` in `text` as a unit string; disposing the result stops the updates.
    template <class T>
    static engine::Disposable SubscribeToTextAsBigInteger(engine::ReactiveProperty<T>& source, engine::TextBase* text);

    // An unparsable text gives 0.
    static BigInteger ParseOrZero(std::string_view decimal);
};

template <class T>
engine::Disposable BigIntegerExtensions::SubscribeToTextAsBigInteger(engine::ReactiveProperty<T>& source,
                                                                     engine::TextBase* text) {
    engine::Ref<engine::TextBase> label(text);
    return source.Subscribe([label](const T& value) {
        std::string decimal;
        if constexpr (std::integral<T>) decimal = std::to_string(value);
        else if constexpr (std::convertible_to<T, std::string_view>) decimal = std::string(std::string_view(value));
        else decimal = value.str();
        if (label) label->SetText(ToUnitString(ParseOrZero(decimal)));
    });
}

}  // namespace game
