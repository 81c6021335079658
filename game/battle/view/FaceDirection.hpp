// Where a figure faces; mirroring is a half turn about the vertical axis.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class FaceDirection : int { Right = 0, Left = 1 };
BOOST_DESCRIBE_ENUM(FaceDirection, Right, Left)

struct FaceDirectionExtensions {
    // Right for Left, Left for every other value.
    static constexpr FaceDirection Reverse(FaceDirection direction) {
        return direction == FaceDirection::Left ? FaceDirection::Right : FaceDirection::Left;
    }
};

}  // namespace game
