// The amplifications of the special event.
#pragma once

namespace game {

// The values are given by the amplification table.
enum class AmplificationType : int {};

}  // namespace game
