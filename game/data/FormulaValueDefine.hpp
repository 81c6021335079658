// Constants that the game's formulas multiply with: floats where the formulas are single precision.
#pragma once

namespace game {

struct FormulaValueDefine {
    static constexpr float pointZeroOne = 0.01f;
    static constexpr float zero = 0.0f;
    static constexpr float one = 1.0f;
    static constexpr float onePointFive = 1.5f;
    static constexpr int two = 2;
    static constexpr int three = 3;
    static constexpr int oneHundred = 100;
};

}  // namespace game
