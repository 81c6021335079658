/*
 * Rounds floats and doubles half to even through two shared templates; the overloads with decimals
 * add only their range check and size limit.
 */
#include "engine/text/Rounding.hpp"

namespace engine {

namespace {

template <std::floating_point F>
F RoundEven(F value) {
    F rounded = std::round(value);  // ties away from zero
    // Halving breaks the tie: 2.5 / 2 = 1.25 rounds to 1 and doubles to 2, while 3.5 / 2 = 1.75
    // gives 4.
    if (std::fabs(value - std::trunc(value)) == F(0.5)) rounded = F(2) * std::round(value / F(2));
    return rounded;
}

template <std::floating_point F>
F RoundDecimals(F value, int decimals, F limit) {
    static constexpr F POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Written as a negated '<' so that NaN, like infinity, is returned unchanged.
    if (!(std::fabs(value) < limit)) return value;
    const F power = POWERS[decimals];
    return RoundEven(value * power) / power;
}

}  // namespace

double RoundHalfEven(double value) { return RoundEven(value); }
float RoundHalfEven(float value) { return RoundEven(value); }

double RoundHalfEven(double value, int decimals) {
    assert(decimals >= 0 && decimals <= 15);
    return RoundDecimals(value, decimals, 1e16);
}

float RoundHalfEven(float value, int decimals) {
    assert(decimals >= 0 && decimals <= 6);
    return RoundDecimals(value, decimals, 1e8f);
}

}  // namespace engine
