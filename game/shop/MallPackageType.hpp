// The kinds of mall packages; the values are given by the mall tables.
#pragma once

namespace game {

enum class MallPackageType : int {};

}  // namespace game
