// Constants of the game's formulas, single precision as the formulas are pinned to it.
#pragma once

namespace game {

struct FormulaValueDefine {
    static constexpr float oneHundred = 100.0f;
    static constexpr float pointZeroOne = 0.01f;
};

}  // namespace game
